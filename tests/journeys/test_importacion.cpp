// A user brings a month of three banks' exports into three accounts: from
// the transaction list, through the preview, and back to the dashboard.
#include "comun/entorno_prueba.h"
#include "comun/libro_prueba.h"
#include "comun/plataforma_falsa.h"
#include "comun/usuario_prueba.h"
#include "features/importacion/pantalla_importacion.h"
#include "ui/navegacion/navegador.h"
#include "utilidades/reloj.h"

#include <QComboBox>
#include <QToolButton>

using namespace libro_prueba;

namespace {

const QByteArray kOfx = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
                        "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
                        "<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD\n"
                        "<BANKACCTFROM><BANKID>1<ACCTID>90001<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>\n"
                        "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20261101<TRNAMT>2500.00<FITID>K1<NAME>ACME PAYROLL</STMTTRN>\n"
                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261103<TRNAMT>-64.20<FITID>K2<NAME>FRESH MARKET #221</STMTTRN>\n"
                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261110<TRNAMT>-950.00<FITID>K3<NAME>Landlord LLC</STMTTRN>\n"
                        "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
const QByteArray kQif = "!Type:CCard\nD11/05/2026\nT-35.00\nPFRESH MARKET #9\n^\nD11/18/2026\nT-12.50\nPCinema\n^\n";
const QByteArray kCsv = "Date,Description,Debit,Credit\n2026-11-07,Interest,,4.10\n2026-11-20,Transfer fee,2.00,\n";

// A card's month as its bank prints it in CSV (charges positive), and the
// same month in the bank's OFX, posted in the bank's own zones.
const QByteArray kCsvTarjeta = "Transaction Date,Description,Amount\n11/03/2026,SHELL OIL 5521,45.10\n11/15/2026,FRESH MARKET,23.00\n"
                               "11/19/2026,PAYMENT THANK YOU,-100.00\n";
const QByteArray kOfxTarjeta = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
                               "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
                               "<OFX><CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><CCSTMTRS><CURDEF>USD\n"
                               "<CCACCTFROM><ACCTID>4111000011117001</CCACCTFROM><BANKTRANLIST>\n"
                               "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261103170200.000[-8:PST]<TRNAMT>-45.10<FITID>C1<NAME>SHELL OIL 5521 SAN JOSE</STMTTRN>\n"
                               "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261115120000[-5:EST]<TRNAMT>-23.00<FITID>C2<NAME>FRESH MARKET #9</STMTTRN>\n"
                               "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20261119<TRNAMT>100.00<FITID>C3<NAME>PAYMENT THANK YOU</STMTTRN>\n"
                               "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261130230000[-8:PST]<TRNAMT>-8.00<FITID>C4<NAME>CINEMA</STMTTRN>\n"
                               "</BANKTRANLIST></CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1></OFX>\n";

double suma(const char *tipo)
{
    return sql::escalar(db(), QStringLiteral("SELECT COALESCE(SUM(monto), 0) FROM transacciones WHERE tipo = ?"),
                        {QString::fromLatin1(tipo)})
        .toDouble();
}

} // namespace

class PruebaRecorridoImportacion : public QObject {
    Q_OBJECT

    PlataformaFalsa *_plataforma = nullptr;

    // From the list's import button through the preview to its summary.
    // Returns the rows added; `corregir` runs on the preview first.
    int importar(Navegador *navegador, const QString &ruta, const QString &cuenta,
                 const std::function<void(PantallaImportacion *)> &corregir = {})
    {
        Pagina *lista = navegador->paginaActual();
        auto *boton = lista->findChild<QToolButton *>(QStringLiteral("botonImportar"));
        if (!boton || !boton->isEnabled())
            return -1;
        boton->click();
        PantallaImportacion *p = nullptr;
        [&] { QTRY_VERIFY((p = qobject_cast<PantallaImportacion *>(navegador->paginaActual())) != nullptr); }();
        if (!p)
            return -1;
        _plataforma->archivo = ruta;
        p->elegirArchivo();
        [&] { QTRY_COMPARE_WITH_TIMEOUT(int(p->paso()), int(PantallaImportacion::Paso::vistaPrevia), 15000); }();
        auto *cuentas = p->findChild<QComboBox *>(QStringLiteral("campoCuenta"));
        cuentas->setCurrentIndex(cuentas->findText(cuenta));
        if (corregir)
            corregir(p);
        const int marcadas = ReglasImportacion::contar(p->modelo()->filas()).marcadas;
        if (marcadas > 0) {
            p->importar();
            [&] { QTRY_COMPARE_WITH_TIMEOUT(int(p->paso()), int(PantallaImportacion::Paso::resumen), 15000); }();
        }
        const int anadidas = p->resultado() ? int(p->resultado()->ids.size()) : 0;
        p->cerrar(anadidas > 0);
        [&] { QTRY_COMPARE(navegador->paginaActual(), lista); }();
        return anadidas;
    }

    // The list, opened from the drawer of a started window.
    Navegador *abrirLista(RadoredeApp &app, PanelPrincipal *&panel)
    {
        panel = usuario_prueba::arrancar(app);
        if (!panel)
            return nullptr;
        Navegador *navegador = Navegador::de(panel);
        panel->abrirCajon();
        auto *entrada = panel->window()->findChild<QAbstractButton *>(QStringLiteral("cajonTransacciones"));
        if (!entrada)
            return nullptr;
        entrada->click();
        [&] { QTRY_COMPARE(navegador->profundidad(), 1); }();
        return navegador;
    }

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(QDateTime(QDate(2026, 11, 28), QTime(18, 0)));
        auto p = std::make_unique<PlataformaFalsa>();
        _plataforma = p.get();
        Plataforma::establecer(std::move(p));
    }

    void tresBancosDosVeces()
    {
        usuario_prueba::prepararUsuario();
        cuenta(QStringLiteral("Checking"), 1000);
        cuenta(QStringLiteral("Visa"));
        cuenta(QStringLiteral("Savings"), 5000);
        const Categoria mercado = categoria(kPersonal, QStringLiteral("Market"));
        const Categoria vivienda = categoria(kPersonal, QStringLiteral("Housing"));

        RadoredeApp app;
        PanelPrincipal *panel = nullptr;
        Navegador *navegador = abrirLista(app, panel);
        QVERIFY(navegador);

        const QString ofx = archivoElegido(QStringLiteral("checking.ofx"), kOfx);
        const QString qif = archivoElegido(QStringLiteral("visa.qif"), kQif);
        const QString csv = archivoElegido(QStringLiteral("savings.csv"), kCsv);

        // Two categories fixed in the preview: the market (on both cards, by
        // its cleaned name) and the rent.
        QCOMPARE(importar(navegador, ofx, QStringLiteral("Checking"),
                          [&](PantallaImportacion *p) {
                              p->modelo()->cambiarCategoria(1, mercado.id, true);
                              p->modelo()->cambiarCategoria(2, vivienda.id, true);
                          }),
                 3);
        // The market learnt from the first file is proposed for the card.
        QCOMPARE(importar(navegador, qif, QStringLiteral("Visa"),
                          [&](PantallaImportacion *p) { QCOMPARE(p->modelo()->filas().at(0).categoriaId, mercado.id); }),
                 2);
        QCOMPARE(importar(navegador, csv, QStringLiteral("Savings")), 2);
        QCOMPARE(contar(QStringLiteral("transacciones")), 7);

        // The same three files again add nothing.
        QCOMPARE(importar(navegador, ofx, QStringLiteral("Checking")), 0);
        QCOMPARE(importar(navegador, qif, QStringLiteral("Visa")), 0);
        QCOMPARE(importar(navegador, csv, QStringLiteral("Savings")), 0);
        QCOMPARE(contar(QStringLiteral("transacciones")), 7);

        // Back on the dashboard, its month agrees with the files.
        navegador->paginaActual()->cerrar(false);
        QTRY_COMPARE(navegador->profundidad(), 0);
        QTRY_VERIFY(panel->datos() && panel->datos()->gastosMes > 0);
        QCOMPARE(panel->datos()->ingresosMes, 2500 + 4.10);
        QCOMPARE(panel->datos()->gastosMes, 64.20 + 950 + 35 + 12.50 + 2);
        QCOMPARE(panel->datos()->ingresosMes, suma("ingreso"));
        QCOMPARE(panel->datos()->saldoTotal(), 1000 + 5000 + suma("ingreso") - suma("gasto"));
        double enMercado = 0;
        for (const auto &g : panel->datos()->gastosPorCategoria)
            if (g.categoria && g.categoria->nombre == QLatin1String("Market"))
                enMercado = g.total;
        QCOMPARE(enMercado, 64.20 + 35);
    }

    // Far from the bank's zone (the test runs in Sydney's), a card's month
    // as CSV with its charges positive, then the same month as OFX: the days
    // stay the bank's, the signs right, and nothing comes in twice.
    void unaTarjetaEnDosFormatos()
    {
        QVERIFY2(QDateTime::currentDateTime().offsetFromUtc() >= 10 * 3600, "run with TZ=Australia/Sydney");
        usuario_prueba::prepararUsuario();
        const qint64 visa = cuenta(QStringLiteral("Visa"));
        sql::ejecutar(db(), QStringLiteral("UPDATE cuentas SET tipo = 'tarjeta_credito' WHERE id = ?"), {visa});

        RadoredeApp app;
        PanelPrincipal *panel = nullptr;
        Navegador *navegador = abrirLista(app, panel);
        QVERIFY(navegador);

        QCOMPARE(importar(navegador, archivoElegido(QStringLiteral("visa.csv"), kCsvTarjeta), QStringLiteral("Visa"),
                          [](PantallaImportacion *p) { QVERIFY(p->invertirSignos()); }),
                 3);
        // The OFX's first three are the CSV's, worded and posted the bank's
        // other way: held back for the user; only the cinema is new.
        QCOMPARE(importar(navegador, archivoElegido(QStringLiteral("visa.ofx"), kOfxTarjeta), QStringLiteral("Visa"),
                          [](PantallaImportacion *p) {
                              const auto filas = p->modelo()->filas();
                              QCOMPARE(filas.size(), 4);
                              for (int i = 0; i < 3; ++i)
                                  QCOMPARE(int(filas.at(i).estado), int(EstadoFilaImportacion::posibleDuplicado));
                              QCOMPARE(int(filas.at(3).estado), int(EstadoFilaImportacion::nueva));
                          }),
                 1);
        QCOMPARE(contar(QStringLiteral("transacciones")), 4);
        const auto dia = [](const char *descripcion) {
            return sql::escalar(db(), QStringLiteral("SELECT substr(fecha, 1, 10) FROM transacciones WHERE descripcion LIKE ?"),
                                {QString::fromLatin1(descripcion) + QLatin1Char('%')})
                .toString();
        };
        QCOMPARE(dia("SHELL"), QStringLiteral("2026-11-03"));
        QCOMPARE(dia("CINEMA"), QStringLiteral("2026-11-30"));
        // Charges out of the card, the payment into it.
        QCOMPARE(suma("gasto"), 45.10 + 23 + 8);
        QCOMPARE(suma("ingreso"), 100.0);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(DISTINCT cuenta_id) FROM transacciones")).toInt(), 1);
    }
};

ORDAVI_TEST_MAIN(PruebaRecorridoImportacion)
#include "test_importacion.moc"
