/*
 * Tests the import screen end to end, from choosing a file through preview and saving to undo.
 * Before each test, init resets the environment, fixes the clock, installs a fake platform and
 * creates two accounts. Each test then writes a statement file, opens the screen on it with abrir
 * or enVistaPrevia, and acts through the screen's widgets and model. It checks the screen's step,
 * its texts and the rows in the database. Reading and saving run on workers, so tests wait on
 * paso() instead of expecting a result right after a click.
 */
#include "comun/accesibilidad_prueba.h"
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "comun/libro_prueba.h"
#include "comun/plataforma_falsa.h"
#include "features/importacion/pantalla_importacion.h"
#include "preferencias/preferencias_importacion.h"
#include "ui/widgets/campo_lista.h"
#include "utilidades/reloj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTableView>

using namespace interfaz;
using namespace libro_prueba;

namespace {

// One checking statement for account 77001: four USD movements, three debits and a credit. The two
// coffee names differ only in case and the number after '#', which the category test relies on.
const QByteArray kOfx = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
                        "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
                        "<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD\n"
                        "<BANKACCTFROM><BANKID>1<ACCTID>77001<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>\n"
                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261102<TRNAMT>-4.50<FITID>T1<NAME>CORNER COFFEE #12</STMTTRN>\n"
                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261105<TRNAMT>-3.75<FITID>T2<NAME>Corner Coffee #31</STMTTRN>\n"
                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261110<TRNAMT>-120.00<FITID>T3<NAME>Power company</STMTTRN>\n"
                        "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20261115<TRNAMT>2000.00<FITID>T4<NAME>ACME PAYROLL</STMTTRN>\n"
                        "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

// A Spanish bank's export: semicolons, decimal commas, day/month dates.
const QByteArray kCsv = "Fecha;Concepto;Importe;Saldo\n"
                        "03/11/2026;Mercado Central;-45,20;1.954,80\n"
                        "15/11/2026;Nómina;1.500,00;3.454,80\n"
                        "20/11/2026;Farmacia;-12,35;3.442,45\n";

// Counts only rows whose origen is 'importacion', so expenses typed by hand with gasto are never
// included.
qint64 importadas()
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones WHERE origen = 'importacion'")).toLongLong();
}

// Polls for up to 15 seconds because the step changes only when a worker's answer arrives. It then
// flushes deferred deletions so widgets removed with deleteLater are gone before later findChild
// lookups.
void esperarPaso(PantallaImportacion *p, PantallaImportacion::Paso paso)
{
    QTRY_COMPARE_WITH_TIMEOUT(int(p->paso()), int(paso), 15000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Several panels can hold buttons with the same object name, and hidden ones stay children of the
// screen. This returns the first visible match, or null when none is shown.
QPushButton *botonVisible(QWidget *w, const char *nombre)
{
    for (auto *b : w->findChildren<QPushButton *>(QString::fromLatin1(nombre)))
        if (visible(b))
            return b;
    return nullptr;
}

} // namespace

// Each private slot is a Qt Test case, and init runs before every one of them. The members hold
// the fake platform and the two account ids init creates, which abrir, enVistaPrevia and the tests
// share.
class PruebaPantallaImportacion : public QObject {
    Q_OBJECT

    PlataformaFalsa *_plataforma = nullptr;
    // Id of the account named Checking, created afresh by init for each test.
    qint64 _corriente = 0;
    // Id of the account named Card, also created by init.
    qint64 _tarjeta = 0;

    // The screen in its window, the file chosen from its first panel.
    struct Abierta {
        // Owns the window built around the screen, so leaving the scope of an Abierta destroys
        // both. Tests use that to end one visit before the next.
        std::unique_ptr<Ventana> ventana;
        PantallaImportacion *p = nullptr;
    };

    // The fake platform's archivo is what the file chooser returns, so it is set before the choose
    // button is pressed. Returns right after the click, while the screen may still be in the
    // leyendo step; the cancel and bad-file tests depend on that.
    Abierta abrir(const QString &ruta, std::optional<qint64> cuenta = std::nullopt)
    {
        Abierta a;
        a.p = new PantallaImportacion(cuenta);
        a.ventana = std::make_unique<Ventana>(a.p);
        _plataforma->archivo = ruta;
        [&] { pulsar(a.p, "botonElegirArchivo"); }();
        return a;
    }

    // The same, once the file is read and its preview shown.
    Abierta enVistaPrevia(const QString &ruta, std::optional<qint64> cuenta = std::nullopt)
    {
        // Waits for the vistaPrevia step, so a file the screen refuses makes the calling test time
        // out here.
        Abierta a = abrir(ruta, cuenta);
        [&] { esperarPaso(a.p, PantallaImportacion::Paso::vistaPrevia); }();
        return a;
    }

private slots:
    // The fixed clock keeps dates and remembered choices independent of the day the tests run.
    // Plataforma::establecer takes the unique_ptr, and _plataforma keeps a plain pointer so tests
    // can set archivo and read llamadas.
    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(QDateTime(QDate(2026, 11, 30), QTime(9, 0)));
        auto p = std::make_unique<PlataformaFalsa>();
        _plataforma = p.get();
        Plataforma::establecer(std::move(p));
        _corriente = cuenta(QStringLiteral("Checking"));
        _tarjeta = cuenta(QStringLiteral("Card"));
    }

    // One category choice spreads to the matching coffee row, an unticked row is skipped, and undo
    // removes every imported row.
    void importaCorrigeCategoriasYDeshace()
    {
        const Categoria cafe = categoria(kPersonal, QStringLiteral("Coffee"));
        const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("noviembre.ofx"), kOfx), _corriente);
        auto *p = a.p;
        QCOMPARE(p->modelo()->rowCount(), 4);
        QCOMPARE(textoDe(p, "recuentoImportacion"), QStringLiteral("In the file: 4 · New: 4 · Already imported: 0 · Possible duplicates: 0"));
        QCOMPARE(boton(p, "botonImportar")->text(), QStringLiteral("Import 4 Transactions"));

        // One choice files both coffees: the same place, other card digits.
        QVERIFY(p->findChild<QCheckBox *>(QStringLiteral("casillaIguales"))->isChecked());
        auto *tabla = p->findChild<QTableView *>(QStringLiteral("tablaImportacion"));
        // Sets row 0's category through the view's model. With casillaIguales ticked, row 1 (the
        // other coffee shop number) gets it too, but row 2, the power bill, stays without one.
        tabla->model()->setData(tabla->model()->index(0, ModeloImportacion::colCategoria), *cafe.id, ModeloImportacion::kRolCategoria);
        QCOMPARE(p->modelo()->filas().at(0).categoriaId, cafe.id);
        QCOMPARE(p->modelo()->filas().at(1).categoriaId, cafe.id);
        QCOMPARE(p->modelo()->filas().at(2).categoriaId, std::nullopt);
        QCOMPARE(tabla->model()->index(1, ModeloImportacion::colCategoria).data().toString(), QStringLiteral("Coffee"));

        // Unticking a row leaves it out.
        tabla->model()->setData(tabla->model()->index(2, ModeloImportacion::colMarca), Qt::Unchecked, Qt::CheckStateRole);
        QCOMPARE(boton(p, "botonImportar")->text(), QStringLiteral("Import 3 Transactions"));
        pulsar(p, "botonImportar");
        esperarPaso(p, PantallaImportacion::Paso::resumen);
        QCOMPARE(textoDe(p, "textoResumen"), QStringLiteral("3 added, 0 already there, 1 skipped"));
        QCOMPARE(importadas(), 3);
        // Exactly the two coffee rows reached the database with the Coffee category.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones WHERE categoria_id = ?"), {*cafe.id}).toInt(), 2);

        pulsar(p, "botonDeshacer");
        // Undo replaces the summary's widgets, so deferred deletions are flushed before the title
        // and the hidden undo button are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(importadas(), 0);
        QCOMPARE(textoDe(p, "tituloResumen"), QStringLiteral("Import undone"));
        QVERIFY(!botonVisible(p, "botonDeshacer"));
        pulsar(p, "botonListo");
        QVERIFY(a.ventana->cerrada);
    }

    // Importing the same file twice adds nothing the second time.
    void elMismoArchivoOtraVezNoAnadeNada()
    {
        const QString ruta = archivoElegido(QStringLiteral("noviembre.ofx"), kOfx);
        {
            const Abierta a = enVistaPrevia(ruta, _corriente);
            auto *p = a.p;
            pulsar(p, "botonImportar");
            esperarPaso(p, PantallaImportacion::Paso::resumen);
            QCOMPARE(importadas(), 4);
            // The same file again from the summary: nothing new, nothing ticked.
            pulsar(p, "botonOtroArchivo");
            esperarPaso(p, PantallaImportacion::Paso::vistaPrevia);
            QCOMPARE(textoDe(p, "recuentoImportacion"), QStringLiteral("In the file: 4 · New: 0 · Already imported: 4 · Possible duplicates: 0"));
            QVERIFY(!boton(p, "botonImportar")->isEnabled());
        }
        // The screen is destroyed at the end of the block, and the count is still 4.
        QCOMPARE(importadas(), 4);
    }

    // Importing into Card links the statement's account number to Card. The second visit passes no
    // account, and the screen still picks Card from that number.
    void laCuentaDelBancoSeRecuerda()
    {
        const QString ruta = archivoElegido(QStringLiteral("noviembre.ofx"), kOfx);
        {
            const Abierta a = enVistaPrevia(ruta, _tarjeta);
            auto *p = a.p;
            QCOMPARE(p->cuentaElegida(), std::optional<qint64>(_tarjeta));
            pulsar(p, "botonImportar");
            esperarPaso(p, PantallaImportacion::Paso::resumen);
        }
        // Opened from the list, the statement's number picks the account.
        const Abierta a = enVistaPrevia(ruta);
        auto *p = a.p;
        QCOMPARE(p->cuentaElegida(), std::optional<qint64>(_tarjeta));
        // The account list widget shows the proposed account by name, not only in cuentaElegida.
        QCOMPARE(p->findChild<CampoLista *>()->combo()->currentText(), QStringLiteral("Card"));
    }

    void unMovimientoEscritoAManoSeSenala()
    {
        // An expense of 120 typed on 12 November in Checking, two days after the file's 120.00
        // power bill of 10 November.
        gasto(_corriente, QStringLiteral("2026-11-12"), 120);
        const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("noviembre.ofx"), kOfx), _corriente);
        auto *p = a.p;
        const auto &filas = p->modelo()->filas();
        // Row 2 is the 120.00 bill: flagged as a possible duplicate of the typed expense and left
        // unticked.
        QCOMPARE(int(filas.at(2).estado), int(EstadoFilaImportacion::posibleDuplicado));
        QVERIFY(!filas.at(2).marcada);
        QCOMPARE(p->modelo()->index(2, ModeloImportacion::colEstado).data().toString(), QStringLiteral("Possible duplicate"));
        // Choosing another account, where nothing was typed, clears the flag.
        auto *cuentas = p->findChild<QComboBox *>(QStringLiteral("campoCuenta"));
        // Card holds no typed expense, so the duplicate check runs again and row 2 becomes new.
        cuentas->setCurrentIndex(cuentas->findText(QStringLiteral("Card")));
        QCOMPARE(p->cuentaElegida(), std::optional<qint64>(_tarjeta));
        QCOMPARE(int(p->modelo()->filas().at(2).estado), int(EstadoFilaImportacion::nueva));
    }

    // The columns the user chose are remembered for the layout of a file
    // that does not name them; a header that names them is read as it says.
    void csvConColumnasQueSeRecuerdan()
    {
        // Drops everything up to and including the first newline, so the file starts at the first
        // data row with no header.
        const QByteArray sinEncabezado = kCsv.mid(kCsv.indexOf('\n') + 1);
        const QString ruta = archivoElegido(QStringLiteral("sin-encabezado.csv"), sinEncabezado);
        {
            const Abierta a = enVistaPrevia(ruta, _corriente);
            auto *p = a.p;
            QVERIFY(p->mapeo());
            // With no header, the columns are guessed from the values: date in column 0, amount in
            // column 2.
            QCOMPARE(p->mapeo()->fecha, 0);
            QCOMPARE(p->mapeo()->monto, 2);
            // "1.500,00" reads as 1500.0 with '.' as thousands separator and ',' as decimal mark;
            // "03/11/2026" reads day first, as 3 November.
            QCOMPARE(p->modelo()->filas().at(1).movimiento.monto, 1500.0);
            QCOMPARE(p->modelo()->filas().at(0).movimiento.fecha, QDate(2026, 11, 3));
            // The user says the amount is the last column: a wrong choice,
            // but the user's, and it is remembered with the layout.
            MapeoCsv m = *p->mapeo();
            // Column 3 is the balance, so row 0's amount becomes "1.954,80", that is 1954.8.
            m.monto = 3;
            p->establecerMapeo(m);
            QCOMPARE(p->modelo()->filas().at(0).movimiento.monto, 1954.8);
            pulsar(p, "botonImportar");
            esperarPaso(p, PantallaImportacion::Paso::resumen);
        }
        {
            // The same headerless layout with December dates, into Card: the amount column 3
            // chosen for that layout is recalled.
            const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("otra.csv"), QByteArray(sinEncabezado).replace("/11/", "/12/")), _tarjeta);
            QCOMPARE(a.p->mapeo()->monto, 3);
        }
        {
            // Other days than the first file's, or its rows would all be already imported.
            const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("movimientos.csv"), QByteArray(kCsv).replace("/11/", "/09/")), _corriente);
            MapeoCsv m = *a.p->mapeo();
            m.monto = 3;
            a.p->establecerMapeo(m);
            pulsar(a.p, "botonImportar");
            esperarPaso(a.p, PantallaImportacion::Paso::resumen);
        }
        // This file's header names its columns, so the amount is read from Importe (column 2),
        // even though the same header layout was last imported with column 3.
        const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("movimientos2.csv"), QByteArray(kCsv).replace("/11/", "/10/")), _corriente);
        QCOMPARE(a.p->mapeo()->monto, 2);
        QCOMPARE(a.p->findChild<QComboBox *>(QStringLiteral("columnaMonto"))->currentText(), QStringLiteral("Importe"));
    }

    void importeDemasiadoGrandeNoSeImporta()
    {
        // The 1000000000.00 amount sits on the file's third line when the header is counted, which
        // is the row the error message names.
        const QByteArray csv = "Date,Description,Amount\n11/01/2026,a,-1.00\n11/02/2026,b,1000000000.00\n11/03/2026,c,-2.00\n";
        const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("enorme.csv"), csv), _corriente);
        auto *error = a.p->findChild<QLabel *>(QStringLiteral("errorColumnas"));
        QVERIFY(visible(error));
        // The limit is 999,999,999.99 per transaction. The whole import is refused, not just that
        // row.
        QCOMPARE(error->text(), QStringLiteral("The amount in row 3 is over $999,999,999.99, the most one transaction can hold."));
        QVERIFY(!boton(a.p, "botonImportar")->isEnabled());
    }

    void unaEscrituraRechazadaLoDice()
    {
        // Makes every insert into transacciones abort with the message 'disk full', so the save
        // fails. The notice must carry the database's message.
        sql::ejecutar(db(), QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON transacciones BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("noviembre.ofx"), kOfx), _corriente);
        auto *p = a.p;
        pulsar(p, "botonImportar");
        QTRY_VERIFY_WITH_TIMEOUT(aviso(p).startsWith(QLatin1String("Error saving: ")), 15000);
        QVERIFY(aviso(p).contains(QLatin1String("disk full")));
        // Nothing written, and the preview can be used again.
        QCOMPARE(contar(QStringLiteral("transacciones")), 0);
        QCOMPARE(int(p->paso()), int(PantallaImportacion::Paso::vistaPrevia));
        QVERIFY(p->cuerpo()->isEnabled());
        QVERIFY(boton(p, "botonImportar")->isEnabled());
        // With the trigger gone, importing again from the same preview writes all four rows, so
        // the failed attempt left nothing behind that blocks a retry.
        sql::ejecutar(db(), QStringLiteral("DROP TRIGGER falla"));
        pulsar(p, "botonImportar");
        esperarPaso(p, PantallaImportacion::Paso::resumen);
        QCOMPARE(importadas(), 4);
    }

    // Leaving while the rows go in would let the screens below read and
    // write in the middle of the import: the page waits, and an import that
    // fails takes back its own rows only.
    void dejarLaPaginaMientrasEscribeEspera()
    {
        // Only the payroll row fails, so the import breaks part way and must take back the rows it
        // already wrote.
        sql::ejecutar(db(), QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON transacciones WHEN NEW.descripcion = 'ACME PAYROLL'"
                                           " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("noviembre.ofx"), kOfx), _corriente);
        auto *p = a.p;
        pulsar(p, "botonImportar");
        // ocupada() is true right after the click. Escape and cerrar(false) are both refused while
        // it is, and a wait notice is shown instead.
        QVERIFY(p->ocupada());
        QTest::keyClick(p, Qt::Key_Escape);
        QVERIFY(!a.ventana->cerrada);
        QCOMPARE(aviso(p), QStringLiteral("Importing… please wait"));
        p->cerrar(false);
        QVERIFY(!a.ventana->cerrada);
        // A row typed meanwhile, on the interface thread's connection.
        const qint64 escrita = gasto(_tarjeta, QStringLiteral("2026-11-29"), 8.25);

        QTRY_VERIFY_WITH_TIMEOUT(aviso(p).startsWith(QLatin1String("Error saving: ")), 15000);
        QVERIFY(!p->ocupada());
        QCOMPARE(importadas(), 0);
        // The one remaining row is the expense typed meanwhile, with its 8.25 intact. The rollback
        // took back only the import's own rows.
        QCOMPARE(contar(QStringLiteral("transacciones")), 1);
        QCOMPARE(leer(escrita).monto, 8.25);
        // Once the screen is no longer busy, the same Escape closes the window.
        QTest::keyClick(p, Qt::Key_Escape);
        QVERIFY(a.ventana->cerrada);
    }

    // Both dates, 03/04 and 05/06, are valid in either order. At first they read month first, so
    // row 0 is 4 March; choosing diaMes makes it 3 April.
    void qifConOrdenDeFechaDudoso()
    {
        // Every date reads both ways: the user is asked, and the answer counts.
        const QByteArray qif = "!Type:Bank\nD03/04/2026\nT-25.00\nPBookshop\n^\nD05/06/2026\nT-9.40\nPBakery\n^\n";
        const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("cartera.qif"), qif), _corriente);
        auto *p = a.p;
        QVERIFY(visible(p->findChild<QWidget *>(QStringLiteral("campoOrdenFecha"))));
        QCOMPARE(p->modelo()->filas().at(0).movimiento.fecha, QDate(2026, 3, 4));
        p->establecerOrden(OrdenFecha::diaMes);
        QCOMPARE(p->modelo()->filas().at(0).movimiento.fecha, QDate(2026, 4, 3));
        pulsar(p, "botonImportar");
        esperarPaso(p, PantallaImportacion::Paso::resumen);
        // The earliest stored date shows that the order answered, not the first reading, was
        // saved.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT MIN(fecha) FROM transacciones WHERE origen = 'importacion'")).toString(),
                 QStringLiteral("2026-04-03"));
    }

    // Swapping the columns, with dates taken from Concepto (1) and descriptions from Fecha (0),
    // makes every row unreadable.
    void columnasQueNoSirvenNoDejanImportar()
    {
        const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("movimientos.csv"), kCsv), _corriente);
        auto *p = a.p;
        MapeoCsv m = *p->mapeo();
        // The description column read as dates, and the dates as descriptions.
        m.fecha = 1;
        m.descripcion = 0;
        p->establecerMapeo(m);
        auto *error = p->findChild<QLabel *>(QStringLiteral("errorColumnas"));
        QVERIFY(visible(error));
        // Row 2 is the first data row, counting the header as row 1. The model is emptied and
        // import disabled.
        QCOMPARE(error->text(), QStringLiteral("Row 2 has words where the chosen columns should hold a date and an amount. Check which columns hold them."));
        QVERIFY(!boton(p, "botonImportar")->isEnabled());
        QCOMPARE(p->modelo()->rowCount(), 0);
        // Calling importar directly, bypassing the disabled button, still writes nothing.
        // esperarTrabajos lets any started work finish before counting.
        p->importar();
        esperarTrabajos();
        QCOMPARE(importadas(), 0);
    }

    // Each row gives a file name, its contents, an optional size to grow the file to, and the
    // message the error panel must show.
    void archivosQueNoSeImportan_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<qint64>("tamano");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("a table without dates") << "lista.csv" << QByteArray("Name,Phone\nAna,555-0101\nLuis,555-0102\n") << qint64(0)
                                               << "This file is not a bank statement. Export an OFX, QFX, QIF or CSV file from your bank's website and try again.";
        QTest::newRow("a letter") << "carta.txt" << QByteArray("Dear customer,\nthanks.\n") << qint64(0)
                                  << "This file is not a bank statement. Export an OFX, QFX, QIF or CSV file from your bank's website and try again.";
        QTest::newRow("an empty file") << "vacio.csv" << QByteArray("\n\n") << qint64(0) << "This statement has no transactions.";
        QTest::newRow("ofx without movements")
            << "vacio.ofx" << QByteArray(kOfx).replace(kOfx.mid(kOfx.indexOf("<STMTTRN>"), kOfx.lastIndexOf("</STMTTRN>") + 11 - kOfx.indexOf("<STMTTRN>")), "")
            << qint64(0) << "This statement has no transactions.";
        // The Caf row holds the single byte \x81, which cannot start a UTF-8 character.
        QTest::newRow("unknown encoding") << "raro.csv" << QByteArray("Date,Description,Amount\n2026-11-01,Caf\x81,-3.00\n") << qint64(0)
                                          << "The file's text is in an encoding Ordavi cannot read. Save it as UTF-8 and try again.";
        // Cuts the file five characters into "Power company", in the middle of a movement and
        // before the closing tags.
        QTest::newRow("ofx cut short") << "cortado.ofx" << kOfx.left(kOfx.indexOf("Power company") + 5) << qint64(0)
                                       << "This file is incomplete (cut short). Download it again.";
        // 50 × 1024 × 1024 = 52,428,800 bytes. Only the header is written, and the test then grows
        // the file to that size, past the 20 MB limit.
        QTest::newRow("fifty megabytes") << "enorme.csv" << QByteArray("Date,Description,Amount\n") << qint64(50) * 1024 * 1024
                                         << "This file is too large to be a bank statement (over 20 MB).";
    }

    void archivosQueNoSeImportan()
    {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        QFETCH(qint64, tamano);
        QFETCH(QString, mensaje);
        const QString ruta = archivoElegido(nombre, contenido);
        // QFile::resize pads the file with zero bytes up to tamano, so a large file needs no large
        // data row.
        if (tamano > 0) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(tamano));
        }
        const qint64 antes = contar(QStringLiteral("transacciones"));
        const Abierta a = abrir(ruta);
        auto *p = a.p;
        // The read is asynchronous, so this waits for the error panel to appear before checking
        // the step.
        QTRY_VERIFY_WITH_TIMEOUT(p->findChild<QWidget *>(QStringLiteral("errorArchivo")), 15000);
        QCOMPARE(int(p->paso()), int(PantallaImportacion::Paso::inicio));
        bool dicho = false;
        // The message may be any of the panel's labels, so all of them are searched.
        for (auto *l : p->findChild<QWidget *>(QStringLiteral("errorArchivo"))->findChildren<QLabel *>())
            dicho = dicho || l->text() == mensaje;
        QVERIFY2(dicho, qPrintable(mensaje));
        QCOMPARE(contar(QStringLiteral("transacciones")), antes);
        // Another file can be chosen from there.
        QVERIFY(botonVisible(p, "botonElegirArchivo"));
    }

    void sinCuentasLlevaALasCuentas()
    {
        // With every account inactive there is nowhere to import into.
        sql::ejecutar(db(), QStringLiteral("UPDATE cuentas SET activa = 0"));
        auto *p = new PantallaImportacion;
        Ventana v(p);
        // The screen is in its empty state with no choose button, and calling elegirArchivo
        // directly does not reach the platform's file chooser.
        QCOMPARE(int(p->estado()), int(Pagina::Estado::vacio));
        QVERIFY(!p->findChild<QWidget *>(QStringLiteral("botonElegirArchivo")));
        p->elegirArchivo();
        QVERIFY(!_plataforma->llamadas.contains(QStringLiteral("elegirArchivo")));
    }

    void cancelarLaLecturaVuelveAlInicio()
    {
        // abrir returns right after the click, so the read has started but its answer has not been
        // handled.
        const Abierta a = abrir(archivoElegido(QStringLiteral("noviembre.ofx"), kOfx));
        auto *p = a.p;
        // The worker's answer comes through the event loop, which has not
        // run yet: cancelled now, that answer must be dropped.
        QCOMPARE(int(p->paso()), int(PantallaImportacion::Paso::leyendo));
        pulsar(p, "botonCancelarLectura");
        QCOMPARE(int(p->paso()), int(PantallaImportacion::Paso::inicio));
        // Lets the worker finish and delivers its queued answer; the screen must ignore it and
        // stay at inicio with an empty model.
        esperarTrabajos();
        QCoreApplication::processEvents();
        QCOMPARE(int(p->paso()), int(PantallaImportacion::Paso::inicio));
        QCOMPARE(p->modelo()->rowCount(), 0);
    }

    void seLeeConLectorDePantalla()
    {
        const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("noviembre.ofx"), kOfx), _corriente);
        auto *p = a.p;
        // Checks the screen's widgets for accessible names.
        accesibilidad_prueba::comprobarNombres(p);
        // The tick of a row is a check box a screen reader can read and flip.
        const QModelIndex marca = p->modelo()->index(0, ModeloImportacion::colMarca);
        QCOMPARE(marca.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(marca.flags() & Qt::ItemIsUserCheckable);
        // Column 0's header gives the tick column the accessible text "Import".
        QCOMPARE(p->modelo()->headerData(0, Qt::Horizontal, Qt::AccessibleTextRole).toString(), QStringLiteral("Import"));

        // From the keyboard: Space flips the tick of the current row.
        auto *tabla = p->findChild<QTableView *>(QStringLiteral("tablaImportacion"));
        // Key events reach the table only once its window is active, so the test waits for
        // activation before pressing Space.
        a.ventana->nav.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&a.ventana->nav));
        tabla->setFocus();
        tabla->setCurrentIndex(marca);
        QTest::keyClick(tabla, Qt::Key_Space);
        QCOMPARE(marca.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(boton(p, "botonImportar")->text(), QStringLiteral("Import 3 Transactions"));
        // The button's accessible name follows its text, so a screen reader hears the new count of
        // 3.
        QCOMPARE(boton(p, "botonImportar")->accessibleName(), QStringLiteral("Import 3 Transactions"));
    }

    // Each file gets its own proposal: the bank's number, else where its
    // layout went last, else none; a choice made for one file is not forced
    // on the next.
    void laCuentaSeProponePorArchivo()
    {
        const QString ofx = archivoElegido(QStringLiteral("noviembre.ofx"), kOfx);
        const QString csv = archivoElegido(QStringLiteral("movimientos.csv"), kCsv);
        // No account is passed, and in a fresh environment number 77001 is linked to no account,
        // so nothing is proposed.
        const Abierta a = enVistaPrevia(ofx);
        auto *p = a.p;
        // An unknown number: the user chooses, and nothing goes in before.
        QCOMPARE(p->cuentaElegida(), std::nullopt);
        QVERIFY(!boton(p, "botonImportar")->isEnabled());
        QCOMPARE(p->modelo()->rowCount(), 4);
        // importar called directly while no account is chosen writes nothing.
        p->importar();
        esperarTrabajos();
        QCOMPARE(importadas(), 0);
        auto *cuentas = p->findChild<QComboBox *>(QStringLiteral("campoCuenta"));
        cuentas->setCurrentIndex(cuentas->findText(QStringLiteral("Card")));
        QVERIFY(boton(p, "botonImportar")->isEnabled());
        pulsar(p, "botonImportar");
        esperarPaso(p, PantallaImportacion::Paso::resumen);

        // A CSV next, in the same visit: Card is not carried over to it.
        _plataforma->archivo = csv;
        pulsar(p, "botonOtroArchivo");
        esperarPaso(p, PantallaImportacion::Paso::vistaPrevia);
        QCOMPARE(p->cuentaElegida(), std::nullopt);
        cuentas = p->findChild<QComboBox *>(QStringLiteral("campoCuenta"));
        cuentas->setCurrentIndex(cuentas->findText(QStringLiteral("Checking")));
        pulsar(p, "botonImportar");
        esperarPaso(p, PantallaImportacion::Paso::resumen);

        // Another export of the same bank goes where its layout went.
        _plataforma->archivo = archivoElegido(QStringLiteral("diciembre.csv"), "Fecha;Concepto;Importe;Saldo\n02/12/2026;Panadería;-3,10;100,00\n");
        pulsar(p, "botonOtroArchivo");
        esperarPaso(p, PantallaImportacion::Paso::vistaPrevia);
        QCOMPARE(p->cuentaElegida(), std::optional<qint64>(_corriente));

        // The OFX again: its number wins over what was chosen last.
        _plataforma->archivo = ofx;
        // Read directly, not through the chooser. Number 77001 is now linked to Card, and that
        // wins over Checking, chosen last.
        p->leerArchivo(ofx);
        esperarPaso(p, PantallaImportacion::Paso::vistaPrevia);
        QCOMPARE(p->cuentaElegida(), std::optional<qint64>(_tarjeta));
    }

    // A checking account and a card in one OFX: each statement is shown and
    // written on its own, into the account chosen for it, never merged.
    void dosCuentasEnUnArchivo()
    {
        QByteArray dos = kOfx;
        // Adds a card statement for account 88002 with two movements after the checking one. The
        // file then holds two sections.
        dos.replace("</BANKMSGSRSV1>",
                    "</BANKMSGSRSV1><CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>2<STATUS><CODE>0<SEVERITY>INFO</STATUS>"
                    "<CCSTMTRS><CURDEF>USD<CCACCTFROM><ACCTID>88002</CCACCTFROM><BANKTRANLIST>\n"
                    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261103<TRNAMT>-60.00<FITID>C1<NAME>Gas station</STMTTRN>\n"
                    "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20261120<TRNAMT>250.00<FITID>C2<NAME>Payment thank you</STMTTRN>\n"
                    "</BANKTRANLIST></CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1>");
        const QString ruta = archivoElegido(QStringLiteral("dos.ofx"), dos);
        const Abierta a = enVistaPrevia(ruta);
        auto *p = a.p;
        auto *secciones = p->findChild<QComboBox *>(QStringLiteral("campoSeccion"));
        QVERIFY(secciones);
        QCOMPARE(secciones->count(), 2);
        // The section list shows only the last four digits of 88002. The model starts on section 0
        // and its four rows.
        QCOMPARE(secciones->itemText(1), QStringLiteral("Account •••• 8002 · 2 transactions"));
        QCOMPARE(p->modelo()->rowCount(), 4);
        auto elegirCuenta = [p](const QString &nombre) {
            auto *cuentas = p->findChild<QComboBox *>(QStringLiteral("campoCuenta"));
            cuentas->setCurrentIndex(cuentas->findText(nombre));
        };
        elegirCuenta(QStringLiteral("Checking"));
        pulsar(p, "botonImportar");
        esperarPaso(p, PantallaImportacion::Paso::resumen);

        // The file again, its card's statement this time: the checking
        // account's number does not carry over to it.
        pulsar(p, "botonOtroArchivo");
        esperarPaso(p, PantallaImportacion::Paso::vistaPrevia);
        // Number 77001 is now linked to Checking, so section 0 proposes it again.
        QCOMPARE(p->cuentaElegida(), std::optional<qint64>(_corriente));
        p->findChild<QComboBox *>(QStringLiteral("campoSeccion"))->setCurrentIndex(1);
        // The section change reloads the rows, and the test waits until section 1's two rows are
        // shown.
        QTRY_COMPARE(p->seccion(), 1);
        QTRY_COMPARE(p->modelo()->rowCount(), 2);
        // Switching to the card's section drops the proposal: its number 88002 is linked to no
        // account.
        QCOMPARE(p->cuentaElegida(), std::nullopt);
        QVERIFY(!boton(p, "botonImportar")->isEnabled());
        elegirCuenta(QStringLiteral("Card"));
        pulsar(p, "botonImportar");
        esperarPaso(p, PantallaImportacion::Paso::resumen);

        const auto filasDe = [](qint64 cuentaId) {
            // Returns "count sum" for one account, with the sum to two decimals.
            return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) || ' ' || printf('%.2f', SUM(monto)) FROM transacciones WHERE cuenta_id = ?"),
                                {cuentaId})
                .toString();
        };
        // 4.50 + 3.75 + 120.00 + 2000.00 = 2128.25 and 60.00 + 250.00 = 310.00. The sums add the
        // amounts without their signs.
        QCOMPARE(filasDe(_corriente), QStringLiteral("4 2128.25"));
        QCOMPARE(filasDe(_tarjeta), QStringLiteral("2 310.00"));
        QCOMPARE(importadas(), 6);
    }

    // The number is kept as its last digits and a digest, and shown masked;
    // the full number an older ledger kept still finds its account.
    void elNumeroSeGuardaOculto()
    {
        const QString ofx = archivoElegido(QStringLiteral("noviembre.ofx"), kOfx);
        {
            const Abierta a = enVistaPrevia(ofx, _tarjeta);
            // The file's label shows account 77001 as •••• 7001.
            QCOMPARE(textoDe(a.p, "formatoArchivo"), QStringLiteral("OFX statement · Account •••• 7001"));
            pulsar(a.p, "botonImportar");
            esperarPaso(a.p, PantallaImportacion::Paso::resumen);
        }
        const QString guardado = sql::escalar(db(), QStringLiteral("SELECT id_externo FROM cuentas WHERE id = ?"), {_tarjeta}).toString();
        // The stored external id must not hold the full number 77001, but must hold its last four
        // digits.
        QVERIFY2(!guardado.contains(QLatin1String("77001")), qPrintable(guardado));
        QVERIFY(guardado.contains(QLatin1String("7001")));

        sql::ejecutar(db(), QStringLiteral("UPDATE cuentas SET id_externo = NULL"));
        // Stores an old-style full number on Checking after clearing every account's external id.
        sql::ejecutar(db(), QStringLiteral("UPDATE cuentas SET id_externo = '77001' WHERE id = ?"), {_corriente});
        // The transactions get other ids than those already imported. With no account passed,
        // Checking must be found from the full number.
        const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("otro.ofx"), QByteArray(kOfx).replace("<FITID>T", "<FITID>U")));
        QCOMPARE(a.p->cuentaElegida(), std::optional<qint64>(_corriente));
    }

    // A US file after a Spanish one: its own columns, marks and order.
    void otroFormatoNoHeredaNada()
    {
        {
            const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("movimientos.csv"), kCsv), _corriente);
            // The Spanish file uses ',' as its decimal mark.
            QCOMPARE(a.p->mapeo()->decimal, QLatin1Char(','));
            pulsar(a.p, "botonImportar");
            esperarPaso(a.p, PantallaImportacion::Paso::resumen);
        }
        // A quoted amount with a thousands comma, "-1,250.00", must read as -1250.0 once the
        // decimal mark is '.'.
        const QByteArray eeuu = "Date,Description,Amount\n12/01/2026,Bookshop,\"-1,250.00\"\n12/03/2026,Bakery,-9.40\n12/08/2026,Salary,2000.00\n";
        const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("us.csv"), eeuu), _corriente);
        auto *p = a.p;
        QCOMPARE(p->mapeo()->decimal, QLatin1Char('.'));
        // Every date reads both ways: asked, and nothing ticked until answered.
        QVERIFY(p->ordenPendiente());
        QVERIFY(visible(p->findChild<QWidget *>(QStringLiteral("avisoOrdenFecha"))));
        QCOMPARE(p->findChild<QComboBox *>(QStringLiteral("campoOrdenFecha"))->currentIndex(), -1);
        QCOMPARE(ReglasImportacion::contar(p->modelo()->filas()).marcadas, 0);
        QVERIFY(!boton(p, "botonImportar")->isEnabled());
        // Choosing index 0 reads the dates month first: 12/01 becomes 1 December and 12/08 becomes
        // 8 December, and all three rows become ticked.
        p->findChild<QComboBox *>(QStringLiteral("campoOrdenFecha"))->setCurrentIndex(0);
        QVERIFY(!p->ordenPendiente());
        QCOMPARE(p->modelo()->filas().at(0).movimiento.fecha, QDate(2026, 12, 1));
        QCOMPARE(p->modelo()->filas().at(0).movimiento.monto, -1250.0);
        QCOMPARE(p->modelo()->filas().at(2).movimiento.fecha, QDate(2026, 12, 8));
        QCOMPARE(ReglasImportacion::contar(p->modelo()->filas()).marcadas, 3);
    }

    // A card's CSV that prints charges positive: reversing is proposed, and remembered.
    void tarjetaConCargosPositivos()
    {
        // Marks Card as a credit card account so its positive amounts count as charges.
        sql::ejecutar(db(), QStringLiteral("UPDATE cuentas SET tipo = 'tarjeta_credito' WHERE id = ?"), {_tarjeta});
        const QByteArray csv = "Transaction Date,Description,Amount\n2026-11-02,COFFEE,4.50\n2026-11-05,BOOKS,23.00\n2026-11-09,PAYMENT,-100.00\n";
        {
            const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("tarjeta.csv"), csv), _tarjeta);
            auto *p = a.p;
            // Reversing is proposed and ticked: 4.50 becomes -4.5 and the payment -100.00 becomes
            // 100.0.
            QVERIFY(p->invertirSignos());
            QVERIFY(p->findChild<QCheckBox *>(QStringLiteral("casillaInvertir"))->isChecked());
            QCOMPARE(p->modelo()->filas().at(0).movimiento.monto, -4.5);
            QCOMPARE(p->modelo()->filas().at(2).movimiento.monto, 100.0);
            pulsar(p, "botonImportar");
            esperarPaso(p, PantallaImportacion::Paso::resumen);
            // Only the two charges, COFFEE and BOOKS, are stored as expenses (gasto).
            QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones WHERE tipo = 'gasto'")).toInt(), 2);
        }
        // The same layout into a checking account: remembered, not re-proposed.
        const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("tarjeta2.csv"), QByteArray(csv).replace("2026-11", "2026-12")), _corriente);
        QVERIFY(a.p->invertirSignos());
        // A checking account's own CSV is left as it is.
        const Abierta b = enVistaPrevia(archivoElegido(QStringLiteral("banco.csv"), "Posted,Memo,Amount\n2026-11-02,ATM,40.00\n2026-11-03,Fee,2.00\n"), _corriente);
        QVERIFY(!b.p->invertirSignos());
        // Ticking the box by hand flips 40.00 to -40.0.
        b.p->findChild<QCheckBox *>(QStringLiteral("casillaInvertir"))->setChecked(true);
        QCOMPARE(b.p->modelo()->filas().at(0).movimiento.monto, -40.0);
    }

    void filasOmitidasSeDicen()
    {
        // The last row has no date but holds the total 2146.63. It must be skipped and reported,
        // not imported.
        const QByteArray csv = "Date,Description,Amount\n11/14/2026,Bookshop,-25.00\n11/16/2026,Bakery,-9.40\n11/18/2026,Salary,2181.03\n,Total,2146.63\n";
        const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("con-total.csv"), csv), _corriente);
        QCOMPARE(a.p->modelo()->rowCount(), 3);
        QCOMPARE(textoDe(a.p, "omitidasImportacion"), QStringLiteral("1 row skipped: no date"));
        // Skipped rows do not block importing the other three.
        QVERIFY(boton(a.p, "botonImportar")->isEnabled());
    }

    void monedaDistintaSeAvisa()
    {
        const Abierta a = enVistaPrevia(archivoElegido(QStringLiteral("euros.ofx"), QByteArray(kOfx).replace("<CURDEF>USD", "<CURDEF>EUR")), _corriente);
        // A statement in EUR imported into this USD ledger shows a notice and is not converted.
        QCOMPARE(textoDe(a.p, "avisoMoneda"), QStringLiteral("This statement is in EUR. Amounts are imported as they are, without conversion to USD."));
        const Abierta b = enVistaPrevia(archivoElegido(QStringLiteral("dolares.ofx"), kOfx), _corriente);
        // When the currency matches, the notice widget does not exist at all.
        QVERIFY(!b.p->findChild<QWidget *>(QStringLiteral("avisoMoneda")));
    }
};

// The moc output is included after this line because PruebaPantallaImportacion declares Q_OBJECT
// in this .cpp file.
ORDAVI_TEST_MAIN(PruebaPantallaImportacion)
#include "test_pantalla_importacion.moc"
