/*
 * Checks ServicioImportacion against a test ledger that is reset before every test.
 * prepararVistaPrevia turns an Extracto into preview rows, each with a state, a tick and a
 * proposed category. importar writes the ticked rows to one account and space, and returns ids and
 * counts that deshacer can take back. The tests always preview before importing, and pass importar
 * the same Extracto that was previewed. The cases cover external ids, description cleaning,
 * duplicate windows, repeated and failed imports, account number storage and sync flags.
 */
#include "comun/entorno_prueba.h"
#include "comun/libro_prueba.h"
#include "importacion/servicio_importacion.h"
#include "utilidades/reloj.h"

#include <QtTest>

using namespace libro_prueba;

namespace {

// The date string is read as ISO yyyy-MM-dd; the last member is left default-constructed.
MovimientoExtracto mov(const QString &fecha, double monto, const QString &descripcion, const QString &idBanco = {})
{
    return {QDate::fromString(fecha, Qt::ISODate), monto, descripcion, idBanco, {}};
}

// Only the format, bank account number and movements are set; every other Extracto field keeps its
// default.
Extracto hacerExtracto(const QString &formato, const QList<MovimientoExtracto> &movimientos, const QString &cuentaBanco = {})
{
    Extracto e;
    e.formato = formato;
    e.cuentaBanco = cuentaBanco;
    e.movimientos = movimientos;
    return e;
}

// Counts only rows whose origen is 'importacion', so manual entries made by a test do not count.
qint64 importadas()
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones WHERE origen = 'importacion'")).toLongLong();
}

} // namespace

// _cuenta and _otraCuenta are filled in by init before each test and row.
class PruebaServicioImportacion : public QObject {
    Q_OBJECT

    qint64 _cuenta = 0;
    qint64 _otraCuenta = 0;

private slots:
    // Runs before every test function and data row, so no test sees rows left by another; the
    // fixed clock keeps results independent of the real date.
    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(QDateTime(QDate(2026, 11, 30), QTime(9, 0)));
        _cuenta = cuenta(QStringLiteral("Checking"));
        _otraCuenta = cuenta(QStringLiteral("Card"));
    }

    void idExternoEsEstableYDistingueOcurrencias()
    {
        const MovimientoExtracto m = mov(QStringLiteral("2026-11-03"), -4.5, QStringLiteral("Coffee"));
        // The id is a pure function of its inputs: same arguments, same id.
        const QString primera = ServicioImportacion::idExterno(QStringLiteral("qif"), _cuenta, m, 0);
        QCOMPARE(ServicioImportacion::idExterno(QStringLiteral("qif"), _cuenta, m, 0), primera);
        // The occurrence index and the account each change the digest, so two identical movements,
        // or one in two accounts, get different ids.
        QVERIFY(ServicioImportacion::idExterno(QStringLiteral("qif"), _cuenta, m, 1) != primera);
        QVERIFY(ServicioImportacion::idExterno(QStringLiteral("qif"), _otraCuenta, m, 0) != primera);
        // The bank's own id wins, kept apart per account: two banks may both say "1".
        const MovimientoExtracto conId = mov(QStringLiteral("2026-11-03"), -4.5, QStringLiteral("Coffee"), QStringLiteral("1"));
        // With a bank id, the external id is "format:account:bank id", e.g. "ofx:7:1" for account
        // 7.
        QCOMPARE(ServicioImportacion::idExterno(QStringLiteral("ofx"), _cuenta, conId, 0),
                 QStringLiteral("ofx:%1:1").arg(_cuenta));
        QVERIFY(ServicioImportacion::idExterno(QStringLiteral("ofx"), _otraCuenta, conId, 0)
                != ServicioImportacion::idExterno(QStringLiteral("ofx"), _cuenta, conId, 0));
    }

    void limpiarDescripcion_data()
    {
        // Each pair must clean to the same string: case, digits, '#', doubled spaces and accents
        // must not count.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("card digits") << "STARBUCKS #1234 NEW YORK" << "Starbucks 99 New York";
        // The short codes after '*' differ but must not tell the two apart.
        QTest::newRow("punctuation and spaces") << "AMZN Mktp US*2K3" << "amzn  mktp us*7Q1";
        QTest::newRow("accents kept") << "Café Central" << "CAFÉ CENTRAL 02";
        QTest::newRow("accents a bank file dropped") << "Corner Café" << "CORNER CAFE #0412";
        QTest::newRow("tilde a bank file dropped") << "Panadería Núñez" << "PANADERIA NUNEZ 7";
    }

    void limpiarDescripcion()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QCOMPARE(ServicioImportacion::limpiarDescripcion(a), ServicioImportacion::limpiarDescripcion(b));
        // A non-empty result keeps the comparison from passing on two empty strings.
        QVERIFY(!ServicioImportacion::limpiarDescripcion(a).isEmpty());
    }

    // The imported row is always dated 2026-11-10 in _cuenta. Manual entries store a positive
    // amount with a kind, while imported amounts carry a sign. A match needs the same account, the
    // exact amount, the same direction of money, and a date within three days either side.
    void estados_data()
    {
        QTest::addColumn<QString>("manualTipo");
        QTest::addColumn<QString>("manualFecha");
        QTest::addColumn<double>("manualMonto");
        QTest::addColumn<bool>("otraCuenta");
        QTest::addColumn<double>("importado");
        QTest::addColumn<int>("estado");
        const int nueva = int(EstadoFilaImportacion::nueva);
        const int duplicado = int(EstadoFilaImportacion::posibleDuplicado);
        QTest::newRow("same day, same amount") << "gasto" << "2026-11-10" << 42.0 << false << -42.0 << duplicado;
        QTest::newRow("three days earlier") << "gasto" << "2026-11-07" << 42.0 << false << -42.0 << duplicado;
        QTest::newRow("three days later") << "gasto" << "2026-11-13" << 42.0 << false << -42.0 << duplicado;
        // 2026-11-14 is four days after the imported date, one past the window.
        QTest::newRow("four days away") << "gasto" << "2026-11-14" << 42.0 << false << -42.0 << nueva;
        QTest::newRow("a cent apart") << "gasto" << "2026-11-10" << 42.01 << false << -42.0 << nueva;
        QTest::newRow("another account") << "gasto" << "2026-11-10" << 42.0 << true << -42.0 << nueva;
        QTest::newRow("income against expense") << "ingreso" << "2026-11-10" << 42.0 << false << -42.0 << nueva;
        QTest::newRow("income against income") << "ingreso" << "2026-11-11" << 42.0 << false << 42.0 << duplicado;
        // A transfer out of _cuenta counts as money leaving, like an expense.
        QTest::newRow("transfer out") << "transferencia" << "2026-11-10" << 42.0 << false << -42.0 << duplicado;
    }

    void estados()
    {
        QFETCH(QString, manualTipo);
        QFETCH(QString, manualFecha);
        QFETCH(double, manualMonto);
        QFETCH(bool, otraCuenta);
        QFETCH(double, importado);
        QFETCH(int, estado);
        // For the transfer, the far side is whichever of the two accounts is not cuentaManual.
        const qint64 cuentaManual = otraCuenta ? _otraCuenta : _cuenta;
        if (manualTipo == QLatin1String("transferencia"))
            transferencia(cuentaManual, _otraCuenta == cuentaManual ? _cuenta : _otraCuenta, manualFecha, manualMonto);
        else
            movimiento({manualTipo, manualFecha, manualMonto, cuentaManual, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("x")});

        // The preview is always for _cuenta, so the "another account" row has no match.
        const auto filas = ServicioImportacion().prepararVistaPrevia(
            hacerExtracto(QStringLiteral("csv"), {mov(QStringLiteral("2026-11-10"), importado, QStringLiteral("Shop"))}), _cuenta, kPersonal);
        QCOMPARE(filas.size(), 1);
        QCOMPARE(int(filas.first().estado), estado);
        // Only new rows start ticked.
        QCOMPARE(filas.first().marcada, estado == int(EstadoFilaImportacion::nueva));
    }

    void unaFilaManualSenalaUnSoloDuplicado()
    {
        // One manual 4.5 expense on 11-10 faces two imported coffees on 11-12 and 11-10, and both
        // are inside the three-day window.
        gasto(_cuenta, QStringLiteral("2026-11-10"), 4.5);
        const auto filas = ServicioImportacion().prepararVistaPrevia(
            hacerExtracto(QStringLiteral("csv"), {mov(QStringLiteral("2026-11-12"), -4.5, QStringLiteral("Coffee")),
                                             mov(QStringLiteral("2026-11-10"), -4.5, QStringLiteral("Coffee"))}),
            _cuenta, kPersonal);
        // The closer date takes the match; the other is a second coffee.
        QCOMPARE(int(filas.at(0).estado), int(EstadoFilaImportacion::nueva));
        QCOMPARE(int(filas.at(1).estado), int(EstadoFilaImportacion::posibleDuplicado));
    }

    // The same movements in another format carry other external ids: a row
    // imported from another file is a possible duplicate when its day, amount
    // and payee agree, as banks word them.
    void otroFormatoDelMismoMovimiento_data()
    {
        // The columns describe a CSV row compared with one OFX movement already imported on
        // 2026-11-03 for -4.5.
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<double>("monto");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<int>("estado");
        const int nueva = int(EstadoFilaImportacion::nueva);
        const int duplicado = int(EstadoFilaImportacion::posibleDuplicado);
        // A differently worded payee on the same day still matches once both descriptions are
        // cleaned.
        QTest::newRow("same day, worded otherwise") << "2026-11-03" << -4.5 << "Starbucks" << duplicado;
        QTest::newRow("posted a day later") << "2026-11-04" << -4.5 << "STARBUCKS NEW YORK" << duplicado;
        // Against a row imported from another file the window is one day, narrower than the three
        // days used for manual entries.
        QTest::newRow("two days later") << "2026-11-05" << -4.5 << "Starbucks" << nueva;
        QTest::newRow("another payee") << "2026-11-03" << -4.5 << "Bakery" << nueva;
        QTest::newRow("another amount") << "2026-11-03" << -4.25 << "Starbucks" << nueva;
        // The same amount with the opposite sign is not the same movement.
        QTest::newRow("money in, not out") << "2026-11-03" << 4.5 << "Starbucks" << nueva;
    }

    void otroFormatoDelMismoMovimiento()
    {
        QFETCH(QString, fecha);
        QFETCH(double, monto);
        QFETCH(QString, descripcion);
        QFETCH(int, estado);
        const ServicioImportacion s;
        const Extracto ofx = hacerExtracto(QStringLiteral("ofx"), {mov(QStringLiteral("2026-11-03"), -4.5, QStringLiteral("STARBUCKS #1234 NEW YORK"), QStringLiteral("F1"))});
        // The OFX row carries bank id F1, so its external id cannot equal the digest the CSV row
        // gets.
        QCOMPARE(s.importar(s.prepararVistaPrevia(ofx, _cuenta, kPersonal), _cuenta, kPersonal, ofx).ids.size(), 1);

        const auto filas = s.prepararVistaPrevia(hacerExtracto(QStringLiteral("csv"), {mov(fecha, monto, descripcion)}), _cuenta, kPersonal);
        QCOMPARE(int(filas.first().estado), estado);
        QCOMPARE(filas.first().marcada, estado == int(EstadoFilaImportacion::nueva));
    }

    // A second identical coffee after the first came in from the same export
    // is a new payment, not a duplicate of the stored first one.
    void elRepetidoYaImportadoNoSenalaOtro()
    {
        const ServicioImportacion s;
        const MovimientoExtracto cafe = mov(QStringLiteral("2026-11-03"), -4.5, QStringLiteral("Coffee"));
        const Extracto uno = hacerExtracto(QStringLiteral("csv"), {cafe});
        // The first import stores the coffee's digest for occurrence 0.
        s.importar(s.prepararVistaPrevia(uno, _cuenta, kPersonal), _cuenta, kPersonal, uno);
        const auto filas = s.prepararVistaPrevia(hacerExtracto(QStringLiteral("csv"), {cafe, cafe}), _cuenta, kPersonal);
        // The first coffee in the new file gets occurrence 0 and meets the stored id; the second
        // gets occurrence 1, a new id, so it stays nueva and ticked.
        QCOMPARE(int(filas.at(0).estado), int(EstadoFilaImportacion::yaImportada));
        QCOMPARE(int(filas.at(1).estado), int(EstadoFilaImportacion::nueva));
        QVERIFY(filas.at(1).marcada);
    }

    void elMismoArchivoDosVecesNoAnadeNada_data()
    {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<bool>("conIds");
        QTest::newRow("ofx with FITIDs") << "ofx" << true;
        QTest::newRow("qif, digests") << "qif" << false;
        QTest::newRow("csv, digests") << "csv" << false;
    }

    // With bank ids A1 to A3 the ids come from the bank; without them, digests plus the occurrence
    // index keep the two equal coffees apart.
    void elMismoArchivoDosVecesNoAnadeNada()
    {
        QFETCH(QString, formato);
        QFETCH(bool, conIds);
        // Two identical coffees on one day are two real payments.
        const Extracto e = hacerExtracto(formato, {mov(QStringLiteral("2026-11-03"), -4.5, QStringLiteral("Coffee"), conIds ? QStringLiteral("A1") : QString()),
                                              mov(QStringLiteral("2026-11-03"), -4.5, QStringLiteral("Coffee"), conIds ? QStringLiteral("A2") : QString()),
                                              mov(QStringLiteral("2026-11-05"), 1200, QStringLiteral("Payroll"), conIds ? QStringLiteral("A3") : QString())});
        const ServicioImportacion s;
        const auto r = s.importar(s.prepararVistaPrevia(e, _cuenta, kPersonal), _cuenta, kPersonal, e);
        QCOMPARE(r.ids.size(), 3);
        QCOMPARE(importadas(), 3);

        // A second preview of the same file finds every row already stored and leaves none ticked.
        const auto otraVez = s.prepararVistaPrevia(e, _cuenta, kPersonal);
        for (const FilaImportacion &f : otraVez) {
            QCOMPARE(int(f.estado), int(EstadoFilaImportacion::yaImportada));
            QVERIFY(!f.marcada);
        }
        // Even ticked by hand, a row already there is not written twice.
        QList<FilaImportacion> forzadas = otraVez;
        for (FilaImportacion &f : forzadas)
            f.marcada = true;
        // importar rechecks each row against what is stored, so forced ticks write nothing and
        // count three in yaEstaban.
        const auto r2 = s.importar(forzadas, _cuenta, kPersonal, e);
        QCOMPARE(r2.ids.size(), 0);
        QCOMPARE(r2.yaEstaban, 3);
        QCOMPARE(importadas(), 3);
    }

    void escribeFilasComoElLibroLasGuarda()
    {
        const Categoria comida = categoria(kPersonal, QStringLiteral("Groceries"));
        const qint64 negocio = ambito(QStringLiteral("Business"));
        const Categoria software = categoria(negocio, QStringLiteral("Software"));
        // The bank account number "000123" becomes linked to the account the rows go into.
        const Extracto e = hacerExtracto(QStringLiteral("ofx"), {mov(QStringLiteral("2026-11-03"), -82.15, QStringLiteral("Market"), QStringLiteral("F1")),
                                                            mov(QStringLiteral("2026-11-04"), -12, QStringLiteral("Editor licence"), QStringLiteral("F2")),
                                                            mov(QStringLiteral("2026-11-05"), 1500, QStringLiteral("Payroll"), QStringLiteral("F3")),
                                                            mov(QStringLiteral("2026-11-06"), -3, QStringLiteral("Fee"), QStringLiteral("F4"))},
                                    QStringLiteral("000123"));
        const ServicioImportacion s;
        auto filas = s.prepararVistaPrevia(e, _cuenta, kPersonal);
        filas[0].categoriaId = comida.id;
        filas[1].categoriaId = software.id;
        // Unticking the fee makes omitidas 1 and leaves three ids in row order, so ids.at(2) is
        // the payroll.
        filas[3].marcada = false;
        const auto r = s.importar(filas, _cuenta, kPersonal, e);
        QCOMPARE(r.ids.size(), 3);
        QCOMPARE(r.omitidas, 1);

        const Transaccion mercado = leer(r.ids.at(0));
        QCOMPARE(mercado.fecha, QStringLiteral("2026-11-03"));
        // A negative bank amount is stored positive with kind gasto: -82.15 becomes 82.15.
        QCOMPARE(mercado.monto, 82.15);
        QCOMPARE(mercado.tipo, QStringLiteral("gasto"));
        QCOMPARE(mercado.cuentaId, _cuenta);
        QCOMPARE(mercado.categoriaId, comida.id);
        QCOMPARE(mercado.ambitoId, std::optional<qint64>(kPersonal));
        // A category of another space takes its row to that space.
        QCOMPARE(leer(r.ids.at(1)).ambitoId, std::optional<qint64>(negocio));
        const Transaccion nomina = leer(r.ids.at(2));
        QCOMPARE(nomina.tipo, QStringLiteral("ingreso"));
        QCOMPARE(nomina.monto, 1500.0);
        // No category was chosen for the payroll row and none is filled in on import.
        QCOMPARE(nomina.categoriaId, std::nullopt);
        // The stored external id follows the "format:account:bank id" form checked in
        // idExternoEsEstableYDistingueOcurrencias.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT id_externo FROM transacciones WHERE id = ?"), {r.ids.at(2)}).toString(),
                 QStringLiteral("ofx:%1:F3").arg(_cuenta));

        // The bank's number now leads to this account, and only to it.
        QCOMPARE(s.cuentaDeNumero(QStringLiteral("000123")), std::optional<qint64>(_cuenta));
        const Extracto otra = hacerExtracto(QStringLiteral("ofx"), {mov(QStringLiteral("2026-11-07"), -1, QStringLiteral("x"), QStringLiteral("G1"))},
                                       QStringLiteral("000123"));
        // Importing the same number into another account moves the link to that account.
        s.importar(s.prepararVistaPrevia(otra, _otraCuenta, kPersonal), _otraCuenta, kPersonal, otra);
        QCOMPARE(s.cuentaDeNumero(QStringLiteral("000123")), std::optional<qint64>(_otraCuenta));
        QCOMPARE(s.cuentaDeNumero(QStringLiteral("999")), std::nullopt);
    }

    // Past rows in this account: three coffee expenses whose descriptions differ only in digits,
    // one fun expense, one refund income, and five diner expenses in another space.
    void proponeLaCategoriaMasUsada()
    {
        const Categoria cafe = categoria(kPersonal, QStringLiteral("Coffee"));
        const Categoria ocio = categoria(kPersonal, QStringLiteral("Fun"));
        const Categoria reembolsos = categoria(kPersonal, QStringLiteral("Refunds"), std::nullopt, true, QStringLiteral("ingreso"));
        const qint64 otroEspacio = ambito(QStringLiteral("Business"));
        const Categoria ajena = categoria(otroEspacio, QStringLiteral("Client meals"));
        for (int i = 0; i < 3; ++i)
            guardar(nueva(QStringLiteral("2026-10-0%1").arg(i + 1), QStringLiteral("STARBUCKS #10%1").arg(i), 5, QStringLiteral("gasto"), _cuenta, cafe.id));
        guardar(nueva(QStringLiteral("2026-10-09"), QStringLiteral("Starbucks"), 5, QStringLiteral("gasto"), _cuenta, ocio.id));
        guardar(nueva(QStringLiteral("2026-10-10"), QStringLiteral("Starbucks"), 5, QStringLiteral("ingreso"), _cuenta, reembolsos.id));
        for (int i = 0; i < 5; ++i)
            guardar(nueva(QStringLiteral("2026-10-11"), QStringLiteral("Diner"), 9, QStringLiteral("gasto"), _cuenta, ajena.id));

        const auto filas = ServicioImportacion().prepararVistaPrevia(
            hacerExtracto(QStringLiteral("csv"), {mov(QStringLiteral("2026-11-03"), -6, QStringLiteral("Starbucks #555")),
                                             mov(QStringLiteral("2026-11-04"), 6, QStringLiteral("STARBUCKS")),
                                             mov(QStringLiteral("2026-11-05"), -9, QStringLiteral("Diner")),
                                             mov(QStringLiteral("2026-11-06"), -9, QStringLiteral("Unknown place"))}),
            _cuenta, kPersonal);
        // Three coffee uses beat one fun use for the cleaned payee.
        QCOMPARE(filas.at(0).categoriaId, cafe.id);
        // Kinds are kept apart: income proposes an income category.
        QCOMPARE(filas.at(1).categoriaId, reembolsos.id);
        // Another space's history proposes nothing here.
        QCOMPARE(filas.at(2).categoriaId, std::nullopt);
        // A payee with no history gets no proposal.
        QCOMPARE(filas.at(3).categoriaId, std::nullopt);
    }

    void deshacerQuitaSoloLoImportado()
    {
        // A manual entry and an earlier import sit next to the import that will be undone, which
        // makes 4 rows in all.
        const qint64 manual = gasto(_cuenta, QStringLiteral("2026-11-01"), 10);
        const ServicioImportacion s;
        const Extracto antes = hacerExtracto(QStringLiteral("ofx"), {mov(QStringLiteral("2026-11-02"), -1, QStringLiteral("Earlier"), QStringLiteral("E1"))});
        s.importar(s.prepararVistaPrevia(antes, _cuenta, kPersonal), _cuenta, kPersonal, antes);
        const Extracto e = hacerExtracto(QStringLiteral("ofx"), {mov(QStringLiteral("2026-11-03"), -2, QStringLiteral("A"), QStringLiteral("N1")),
                                                            mov(QStringLiteral("2026-11-04"), -3, QStringLiteral("B"), QStringLiteral("N2"))});
        const auto r = s.importar(s.prepararVistaPrevia(e, _cuenta, kPersonal), _cuenta, kPersonal, e);
        QCOMPARE(contar(QStringLiteral("transacciones")), 4);

        // deshacer removes only the ids in r and returns how many it removed.
        QCOMPARE(s.deshacer(r), 2);
        QCOMPARE(contar(QStringLiteral("transacciones")), 2);
        QCOMPARE(leer(manual).monto, 10.0);
        // The earlier import is the one imported row left.
        QCOMPARE(importadas(), 1);
        // Undone twice removes nothing more.
        QCOMPARE(s.deshacer(r), 0);
        // And the same file can be imported again.
        QCOMPARE(s.importar(s.prepararVistaPrevia(e, _cuenta, kPersonal), _cuenta, kPersonal, e).ids.size(), 2);
    }

    // An account keeps the last four digits and a digest; printed spaces
    // and dashes are the same number; the full number of older ledgers
    // still leads to its account and is replaced at the next import.
    void elNumeroSeGuardaComoHuella_data()
    {
        // Each row gives a number, the same number printed another way, and its last four
        // characters.
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("igual");
        QTest::addColumn<QString>("ultimos");
        QTest::newRow("digits") << "55501234" << "5550 1234" << "1234";
        QTest::newRow("card, dashes") << "4111-9999-8888-7777" << "4111999988887777" << "7777";
        QTest::newRow("letters") << "ab-0042" << "AB0042" << "0042";
    }

    void elNumeroSeGuardaComoHuella()
    {
        QFETCH(QString, numero);
        QFETCH(QString, igual);
        QFETCH(QString, ultimos);
        const ServicioImportacion s;
        const Extracto e = hacerExtracto(QStringLiteral("ofx"), {mov(QStringLiteral("2026-11-03"), -2, QStringLiteral("A"), QStringLiteral("N1"))}, numero);
        s.importar(s.prepararVistaPrevia(e, _cuenta, kPersonal), _cuenta, kPersonal, e);
        const QString guardado = sql::escalar(db(), QStringLiteral("SELECT id_externo FROM cuentas WHERE id = ?"), {_cuenta}).toString();
        // The first six normalized characters of the number must not appear in what is stored,
        // e.g. "555012" for the first row.
        QVERIFY2(!guardado.contains(QString(igual).remove(QLatin1Char(' ')).left(6), Qt::CaseInsensitive), qPrintable(guardado));
        QVERIFY(guardado.contains(ultimos, Qt::CaseInsensitive));
        QCOMPARE(s.cuentaDeNumero(igual), std::optional<qint64>(_cuenta));
        // The masked form is four bullets, a space and the last four in upper case, e.g. "••••
        // 0042".
        QCOMPARE(ServicioImportacion::numeroOculto(numero), QStringLiteral("•••• ") + ultimos.toUpper());

        // These two updates put a full number on the other account, as an older ledger would, and
        // clear the first account's entry.
        sql::ejecutar(db(), QStringLiteral("UPDATE cuentas SET id_externo = ? WHERE id = ?"), {numero, _otraCuenta});
        sql::ejecutar(db(), QStringLiteral("UPDATE cuentas SET id_externo = NULL WHERE id = ?"), {_cuenta});
        QCOMPARE(s.cuentaDeNumero(numero), std::optional<qint64>(_otraCuenta));
        const Extracto otra = hacerExtracto(QStringLiteral("ofx"), {mov(QStringLiteral("2026-11-04"), -3, QStringLiteral("B"), QStringLiteral("N2"))}, numero);
        s.importar(s.prepararVistaPrevia(otra, _otraCuenta, kPersonal), _otraCuenta, kPersonal, otra);
        // After an import with new rows, the full number is replaced by claveNumero's form.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT id_externo FROM cuentas WHERE id = ?"), {_otraCuenta}).toString(),
                 ServicioImportacion::claveNumero(numero));
    }

    // A file whose rows were all there already does not move the number.
    void sinFilasNuevasNoSeGuardaElNumero()
    {
        // The only row is unticked, so the import writes nothing.
        const ServicioImportacion s;
        const Extracto e = hacerExtracto(QStringLiteral("ofx"), {mov(QStringLiteral("2026-11-03"), -2, QStringLiteral("A"), QStringLiteral("N1"))}, QStringLiteral("900"));
        auto filas = s.prepararVistaPrevia(e, _cuenta, kPersonal);
        filas[0].marcada = false;
        s.importar(filas, _cuenta, kPersonal, e);
        // Without a new row the number is not linked to any account.
        QCOMPARE(s.cuentaDeNumero(QStringLiteral("900")), std::nullopt);
    }

    void unFalloNoDejaNadaEscrito()
    {
        // The third row's insert fails: the two before it go too.
        sql::ejecutar(db(), QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON transacciones WHEN NEW.descripcion = 'C'"
                                           " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        // Row C hits the trigger; A and B come before it and must be rolled back with it.
        const Extracto e = hacerExtracto(QStringLiteral("csv"), {mov(QStringLiteral("2026-11-03"), -2, QStringLiteral("A")),
                                                            mov(QStringLiteral("2026-11-04"), -3, QStringLiteral("B")),
                                                            mov(QStringLiteral("2026-11-05"), -4, QStringLiteral("C"))},
                                    QStringLiteral("42"));
        const ServicioImportacion s;
        const auto filas = s.prepararVistaPrevia(e, _cuenta, kPersonal);
        // The trigger's abort surfaces as an exception thrown out of importar.
        QVERIFY_THROWS_EXCEPTION(std::exception, s.importar(filas, _cuenta, kPersonal, e));
        // Zero rows shows the whole import ran as one unit: nothing from A or B stayed written.
        QCOMPARE(contar(QStringLiteral("transacciones")), 0);
        // The number link is undone with the rows.
        QCOMPARE(s.cuentaDeNumero(QStringLiteral("42")), std::nullopt);
        // Fixed, the same rows go in once.
        sql::ejecutar(db(), QStringLiteral("DROP TRIGGER falla"));
        // The same preview rows, reused, import all three once the trigger is gone.
        QCOMPARE(s.importar(filas, _cuenta, kPersonal, e).ids.size(), 3);
    }

    void filasMarcadasParaSincronizar_data()
    {
        QTest::addColumn<int>("seguimientoPausado");
        QTest::newRow("tracked by the triggers") << 0;
        QTest::newRow("triggers paused") << 1;
    }

    void filasMarcadasParaSincronizar()
    {
        QFETCH(int, seguimientoPausado);
        // The data value is written to sync_control's activo flag; both rows expect the same
        // result.
        sql::ejecutar(db(), QStringLiteral("UPDATE sync_control SET activo = ? WHERE id = 1"), {seguimientoPausado});
        const Extracto e = hacerExtracto(QStringLiteral("ofx"), {mov(QStringLiteral("2026-11-03"), -2, QStringLiteral("A"), QStringLiteral("S1")),
                                                                 mov(QStringLiteral("2026-11-04"), -3, QStringLiteral("B"), QStringLiteral("S2"))});
        const ServicioImportacion s;
        s.importar(s.prepararVistaPrevia(e, _cuenta, kPersonal), _cuenta, kPersonal, e);
        // Either way, every imported row must have a uuid, a pending sync flag and a positive
        // update time.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones WHERE uuid IS NOT NULL AND sync_pendiente = 1"
                                                   " AND sync_actualizado_ms > 0")).toInt(),
                 2);
    }

    void filasRepetidasDentroDelArchivo()
    {
        // A bank that sends one FITID twice: the second is not written twice.
        const Extracto e = hacerExtracto(QStringLiteral("ofx"), {mov(QStringLiteral("2026-11-03"), -2, QStringLiteral("A"), QStringLiteral("X")),
                                                            mov(QStringLiteral("2026-11-03"), -2, QStringLiteral("A"), QStringLiteral("X")),
                                                            mov(QStringLiteral("2026-11-04"), 0, QStringLiteral("Memo line"), QStringLiteral("Z"))});
        // Only a preview is run here: the repeated FITID is caught inside the file itself, before
        // anything is stored.
        const auto filas = ServicioImportacion().prepararVistaPrevia(e, _cuenta, kPersonal);
        QCOMPARE(int(filas.at(1).estado), int(EstadoFilaImportacion::yaImportada));
        QVERIFY(!filas.at(1).marcada);
        // A zero amount moves no money and is not ticked.
        QCOMPARE(int(filas.at(2).estado), int(EstadoFilaImportacion::nueva));
        QVERIFY(!filas.at(2).marcada);
    }
};

ORDAVI_TEST_MAIN(PruebaServicioImportacion)
#include "test_servicio_importacion.moc"
