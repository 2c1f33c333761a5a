/*
 * Checks the QIF reader by passing raw file bytes to LectorQif::leer and comparing the Extracto it
 * returns. Table-driven cases check the movement count, the first and last dates and amounts, the
 * date order found and whether it was ambiguous. Other cases check how payee and memo become the
 * description, that split lines fold into a single movement, and that non-register sections add no
 * rows. They also check that one account's part comes out through extracto::deCuenta. The error
 * cases expect an ErrorImportacion with a given Motivo and a message that starts with a given line
 * reference.
 */
#include "comun/entorno_prueba.h"
#include "importacion/lector_extracto.h"
#include "importacion/lector_qif.h"

#include <optional>

// These declarations let OrdenFecha and Motivo serve as QTest column types and QFETCH targets.
Q_DECLARE_METATYPE(OrdenFecha)
Q_DECLARE_METATYPE(ErrorImportacion::Motivo)

namespace {

using Motivo = ErrorImportacion::Motivo;

// Literal bytes, NULs and all.
template <qsizetype N>
QByteArray bytes(const char (&texto)[N])
{
    // N - 1 drops the literal's closing NUL, and the explicit length keeps any NULs inside the
    // literal, so bytes("a\0b") is 3 bytes where a plain char* constructor would stop at 1.
    return QByteArray(texto, N - 1);
}

} // namespace

class TestLectorQif : public QObject {
    Q_OBJECT

private slots:
    // Each row is one whole file plus the expected reading; only the first and last movements are
    // checked in detail.
    void leer_data()
    {
        QTest::addColumn<QByteArray>("archivo");
        QTest::addColumn<int>("cantidad");
        QTest::addColumn<QDate>("primera");
        QTest::addColumn<double>("primerMonto");
        QTest::addColumn<QString>("primeraDescripcion");
        QTest::addColumn<QDate>("ultima");
        QTest::addColumn<double>("ultimoMonto");
        QTest::addColumn<OrdenFecha>("orden");
        QTest::addColumn<bool>("ambiguo");

        // 25 cannot be a month, so the file reads month-first; "1,234.56" becomes 1234.56, with
        // the comma as a thousands mark.
        QTest::newRow("month first, thousands comma")
            << bytes("!Type:Bank\n"
                     "D12/25/2025\nT-45.00\nPGrocer\n^\n"
                     "D1/3/2026\nT1,234.56\nPPayroll\nMJanuary\n^\n")
            << 2 << QDate(2025, 12, 25) << -45.0 << QStringLiteral("Grocer") << QDate(2026, 1, 3) << 1234.56 << OrdenFecha::mesDia << false;
        // 25/12 only works day-first; the CRLF ends must be stripped, or "Kiosk" would keep a
        // trailing carriage return.
        QTest::newRow("day first, CRLF") << bytes("!Type:Bank\r\n"
                                                  "D25/12/2025\r\nT-9.99\r\nPKiosk\r\n^\r\n"
                                                  "D03/01/2026\r\nT20\r\nMCash back\r\n^\r\n")
                                         << 2 << QDate(2025, 12, 25) << -9.99 << QStringLiteral("Kiosk") << QDate(2026, 1, 3) << 20.0
                                         << OrdenFecha::diaMes << false;
        // Bare carriage returns alone must also split lines; the expected result matches the CRLF
        // case.
        QTest::newRow("old Mac line ends") << bytes("!Type:Bank\rD25/12/2025\rT-9.99\rPKiosk\r^\rD03/01/2026\rT20\rMCash back\r^\r") << 2
                                           << QDate(2025, 12, 25) << -9.99 << QStringLiteral("Kiosk") << QDate(2026, 1, 3) << 20.0
                                           << OrdenFecha::diaMes << false;
        // An apostrophe before a two-digit year and spaces inside the date are accepted ('05 gives
        // 2005); the second record has a U line and no T line, and its U value becomes the amount,
        // -20.5.
        QTest::newRow("century mark and spaces") << bytes("!Type:CCard\n"
                                                          "D 1/ 5'05\nT-10.00\nPBooks\n^\n"
                                                          "D12/31' 5\nU-20.50\nPFuel\n^\n")
                                                 << 2 << QDate(2005, 1, 5) << -10.0 << QStringLiteral("Books") << QDate(2005, 12, 31) << -20.5
                                                 << OrdenFecha::mesDia << false;
        // 00-49 are this century, 50-99 the last one.
        QTest::newRow("two-digit years pivot at 50")
            << bytes("!Type:Cash\n"
                     "D3-15-49\nT-1.00\nPA\n^\n"
                     "D3-16-50\nT-2.00\nPB\n^\n")
            << 2 << QDate(2049, 3, 15) << -1.0 << QStringLiteral("A") << QDate(1950, 3, 16) << -2.0 << OrdenFecha::mesDia << false;
        // Dotted dates pair with comma decimals: "-1.234,56" gives -1234.56 and "12,50" gives
        // 12.5; an "Oth A" header still counts as a register.
        QTest::newRow("dotted day first") << bytes("!Type:Oth A\n"
                                                   "D15.03.2026\nT-1.234,56\nPRent\n^\n"
                                                   "D1.4.2026\nT12,50\nPRefund\n^\n")
                                          << 2 << QDate(2026, 3, 15) << -1234.56 << QStringLiteral("Rent") << QDate(2026, 4, 1) << 12.5
                                          << OrdenFecha::diaMes << false;
        // A four-digit leading year makes the order anioMes with no ambiguity.
        QTest::newRow("year first") << bytes("!Type:Oth L\n"
                                             "D2026-03-04\nT-300\nPLoan\n^\n"
                                             "D2026-04-03\nT-300\nPLoan\n^\n")
                                    << 2 << QDate(2026, 3, 4) << -300.0 << QStringLiteral("Loan") << QDate(2026, 4, 3) << -300.0
                                    << OrdenFecha::anioMes << false;
        // Every day and month here is 12 or less, so both orders give valid dates; the reader
        // reads month-first and raises the ambiguity flag.
        QTest::newRow("ambiguous reads month first")
            << bytes("!Type:Bank\n"
                     "D01/02/2026\nT-5\nPA\n^\n"
                     "D03/04/2026\nT-6\nPB\n^\n")
            << 2 << QDate(2026, 1, 2) << -5.0 << QStringLiteral("A") << QDate(2026, 3, 4) << -6.0 << OrdenFecha::mesDia << true;
        // Abbreviated month names in either language, with dashes, dots or a comma, fix each date
        // by themselves; the expected order is anioMes and not ambiguous.
        QTest::newRow("month names, English and Spanish")
            << bytes("!Type:Bank\n"
                     "D05 Nov 2026\nT-1.00\nPA\n^\n"
                     "D4-Mar-2026\nT-2.00\nPB\n^\n"
                     "Dnov. 5, 2026\nT-3.00\nPC\n^\n"
                     "D6 dic 2026\nT-4.00\nPD\n^\n")
            << 4 << QDate(2026, 11, 5) << -1.0 << QStringLiteral("A") << QDate(2026, 12, 6) << -4.0 << OrdenFecha::anioMes << false;
        // A record the file does not close with ^ still counts; a lower-case header is a header.
        QTest::newRow("last record unclosed") << bytes("!type:bank \nD7/4/2026\nT-1.5\nPFireworks\n") << 1 << QDate(2026, 7, 4) << -1.5
                                              << QStringLiteral("Fireworks") << QDate(2026, 7, 4) << -1.5 << OrdenFecha::mesDia << true;
    }

    // Runs once per row of leer_data.
    void leer()
    {
        QFETCH(QByteArray, archivo);
        QFETCH(int, cantidad);
        QFETCH(QDate, primera);
        QFETCH(double, primerMonto);
        QFETCH(QString, primeraDescripcion);
        QFETCH(QDate, ultima);
        QFETCH(double, ultimoMonto);
        QFETCH(OrdenFecha, orden);
        QFETCH(bool, ambiguo);
        // No order is passed, so the reader must find the date order itself.
        const Extracto e = LectorQif::leer(archivo);
        QCOMPARE(e.formato, QStringLiteral("qif"));
        QCOMPARE(e.movimientos.size(), cantidad);
        QCOMPARE(e.movimientos.first().fecha, primera);
        QCOMPARE(e.movimientos.first().monto, primerMonto);
        QCOMPARE(e.movimientos.first().descripcion, primeraDescripcion);
        QCOMPARE(e.movimientos.last().fecha, ultima);
        QCOMPARE(e.movimientos.last().monto, ultimoMonto);
        QCOMPARE(e.orden, orden);
        QCOMPARE(e.ordenAmbiguo, ambiguo);
        // QIF records here carry no bank id, so every movement must leave idBanco empty.
        for (const MovimientoExtracto &m : e.movimientos)
            QVERIFY(m.idBanco.isEmpty());
    }

    // Payee alone, memo alone, both joined by an em dash, and a memo that only repeats the payee
    // in another case, which is dropped; number, category, cleared and address lines give no
    // description, so that case expects a null QString.
    void descripcion_data()
    {
        QTest::addColumn<QByteArray>("campos");
        QTest::addColumn<QString>("descripcion");
        QTest::newRow("payee") << QByteArray("PGrocer\n") << QStringLiteral("Grocer");
        QTest::newRow("memo alone") << QByteArray("MWeekly shop\n") << QStringLiteral("Weekly shop");
        QTest::newRow("both") << QByteArray("PGrocer\nMWeekly shop\n") << QStringLiteral("Grocer \u2014 Weekly shop");
        QTest::newRow("memo repeats payee") << QByteArray("PGrocer\nMGROCER\n") << QStringLiteral("Grocer");
        QTest::newRow("neither") << QByteArray("N1042\nLFood\nCX\nA12 Main St\n") << QString();
    }

    void descripcion()
    {
        QFETCH(QByteArray, campos);
        QFETCH(QString, descripcion);
        // Each case's fields go into one record with a fixed date and amount, so only the
        // description varies.
        const Extracto e = LectorQif::leer("!Type:Bank\nD12/25/2025\nT-1.00\n" + campos + "^\n");
        QCOMPARE(e.movimientos.size(), 1);
        QCOMPARE(e.movimientos.first().descripcion, descripcion);
    }

    // Split lines share out one transaction: they never add movements.
    void division_data()
    {
        // In the first row T equals the split sum; in the second there is no T line, so the total
        // must come from the $ lines: -60.25 + -39.75 = -100.
        QTest::addColumn<QByteArray>("archivo");
        QTest::addColumn<double>("total");
        QTest::newRow("total given") << bytes("!Type:Bank\nD3/14/2026\nT-100.00\nPHyper\nLFood\n"
                                              "SFood\nEweekly\n$-60.00\nSHome\n$-40.00\n^\n")
                                     << -100.0;
        QTest::newRow("total from the splits") << bytes("!Type:Bank\nD3/14/2026\nPHyper\n"
                                                        "SFood\n$-60.25\nSHome\n$-39.75\n^\n")
                                               << -100.0;
    }

    void division()
    {
        QFETCH(QByteArray, archivo);
        QFETCH(double, total);
        const Extracto e = LectorQif::leer(archivo);
        QCOMPARE(e.movimientos.size(), 1);
        QCOMPARE(e.movimientos.first().monto, total);
        // The S, E and L lines must not replace the payee as the description.
        QCOMPARE(e.movimientos.first().descripcion, QStringLiteral("Hyper"));
    }

    // Lists and investment registers look like transactions (D, T, N lines)
    // and must add nothing; the account block names the statement.
    void seccionesAjenas()
    {
        // The first !Account block is an account list under AutoSwitch, and the later one names
        // the account for the register after it. The Cat, Class, Invst and Memorized sections all
        // hold D, T or N lines, and only the two Bank records may become movements.
        const Extracto e = LectorQif::leer(bytes("!Option:AutoSwitch\n"
                                                 "!Account\nNSavings\nTBank\n^\nNChecking\nTBank\n^\n"
                                                 "!Clear:AutoSwitch\n"
                                                 "!Type:Cat\nNFood\nDGroceries and eating out\nE\n^\n"
                                                 "!Type:Class\nNHome\nDHousehold\n^\n"
                                                 "!Account\nNChecking\nTBank\n^\n"
                                                 "!Type:Bank\nD2/1/2026\nT-20.00\nPFirst\n^\n"
                                                 "!Type:Invst\nD2/2/2026\nNBuy\nYACME\nI10.00\nQ5\nT-50.00\n^\n"
                                                 "!Type:Memorized\nKC\nT-99.00\nPNetflix\n^\n"
                                                 "!Type:Bank\nD2/3/2026\nT35.00\nPSecond\n^\n"));
        QCOMPARE(e.movimientos.size(), 2);
        QCOMPARE(e.movimientos[0].descripcion, QStringLiteral("First"));
        QCOMPARE(e.movimientos[1].descripcion, QStringLiteral("Second"));
        // The second Bank section, coming after foreign sections, must still be read with its own
        // amount.
        QCOMPARE(e.movimientos[1].monto, 35.0);
        // A name, never taken for the bank's number.
        QCOMPARE(e.nombreCuenta, QStringLiteral("Checking"));
        QCOMPARE(e.cuentaBanco, QString());
        // An account list is not a second statement.
        QCOMPARE(e.cuentasArchivo, QStringList());
    }

    // Two accounts' registers in one file: each row keeps its account, and
    // each account's part reads as a statement of its own.
    void dosCuentasPorSeparado()
    {
        // Each !Account block comes before its own register, so each movement takes the account
        // declared last.
        const Extracto e = LectorQif::leer(bytes("!Account\nNChecking\nTBank\n^\n"
                                                 "!Type:Bank\nD2/1/2026\nT-20.00\nPRent share\n^\n"
                                                 "!Account\nNVisa\nTCCard\n^\n"
                                                 "!Type:CCard\nD2/2/2026\nT-5.00\nPCoffee\n^\nD2/3/2026\nT-7.00\nPLunch\n^\n"));
        // cuentasArchivo lists the accounts in the order the file declares them.
        QCOMPARE(e.cuentasArchivo, (QStringList{QStringLiteral("Checking"), QStringLiteral("Visa")}));
        // deCuenta keeps only the named account's movements and gives an Extracto with no account
        // list of its own.
        const Extracto visa = extracto::deCuenta(e, QStringLiteral("Visa"));
        QCOMPARE(visa.movimientos.size(), 2);
        QCOMPARE(visa.nombreCuenta, QStringLiteral("Visa"));
        QCOMPARE(visa.cuentasArchivo, QStringList());
        QCOMPARE(visa.movimientos[0].descripcion, QStringLiteral("Coffee"));
        const Extracto corriente = extracto::deCuenta(e, QStringLiteral("Checking"));
        QCOMPARE(corriente.movimientos.size(), 1);
        QCOMPARE(corriente.movimientos[0].monto, -20.0);
    }

    // The user's choice for a file that reads both ways; the file stays ambiguous.
    void ordenElegido()
    {
        // Both dates are valid in either order, so only the passed order decides: day-first makes
        // 01/02 into 1 February.
        const QByteArray archivo = bytes("!Type:Bank\nD01/02/2026\nT-5\nPA\n^\nD03/04/2026\nT-6\nPB\n^\n");
        const Extracto e = LectorQif::leer(archivo, OrdenFecha::diaMes);
        QCOMPARE(e.orden, OrdenFecha::diaMes);
        QVERIFY(e.ordenAmbiguo);
        QCOMPARE(e.movimientos.first().fecha, QDate(2026, 2, 1));
        QCOMPARE(e.movimientos.last().fecha, QDate(2026, 4, 3));
    }

    void errores_data()
    {
        QTest::addColumn<QByteArray>("archivo");
        // An empty optional means the reader picks the order; otherwise the given order is forced.
        QTest::addColumn<std::optional<OrdenFecha>>("orden");
        QTest::addColumn<Motivo>("motivo");
        QTest::addColumn<QString>("detalle");
        const std::optional<OrdenFecha> sinOrden;
        // Input that is not QIF at all gives noEsExtracto; an empty detail matches any message.
        QTest::newRow("a CSV") << bytes("Date,Amount\n1/2/2026,-5\n") << sinOrden << Motivo::noEsExtracto << QString();
        QTest::newRow("nothing") << QByteArray() << sinOrden << Motivo::noEsExtracto << QString();
        QTest::newRow("binary") << bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR") << sinOrden << Motivo::noEsExtracto << QString();
        // A header with no records, or only a list section, gives vacio rather than noEsExtracto.
        QTest::newRow("header only") << bytes("!Type:Bank\n") << sinOrden << Motivo::vacio << QString();
        QTest::newRow("only a category list") << bytes("!Type:Cat\nNFood\nDFood\n^\n") << sinOrden << Motivo::vacio << QString();
        QTest::newRow("no such date") << bytes("!Type:Bank\nD13/13/2026\nT-1\n^\n") << sinOrden << Motivo::fechas << QStringLiteral("line 2");
        QTest::newRow("February 30") << bytes("!Type:Bank\nD2/30/2026\nT-1\n^\n") << sinOrden << Motivo::fechas << QStringLiteral("line 2");
        QTest::newRow("words for a date") << bytes("!Type:Bank\nDyesterday\nT-1\n^\n") << sinOrden << Motivo::fechas << QStringLiteral("line 2");
        // With the D line missing, the error points at the record's first line.
        QTest::newRow("no date") << bytes("!Type:Bank\nT-1\nPShop\n^\n") << sinOrden << Motivo::fechas << QStringLiteral("line 2");
        QTest::newRow("both orders in one file") << bytes("!Type:Bank\nD13/01/2026\nT-1\n^\nD01/13/2026\nT-1\n^\n") << sinOrden << Motivo::fechas
                                                 << QStringLiteral("line 5");
        QTest::newRow("chosen order the file contradicts") << bytes("!Type:Bank\nD1/2/2026\nT-1\n^\nD12/25/2026\nT-1\n^\n")
                                                           << std::optional(OrdenFecha::diaMes) << Motivo::fechas << QStringLiteral("line 5");
        QTest::newRow("words for an amount") << bytes("!Type:Bank\nD1/2/2026\nTten\n^\n") << sinOrden << Motivo::importes << QStringLiteral("line 3");
        QTest::newRow("two decimal points") << bytes("!Type:Bank\nD1/2/2026\nT1.2.3\n^\n") << sinOrden << Motivo::importes
                                            << QStringLiteral("line 3");
        // With the T line missing, the error points at the record's first line, like a missing
        // date.
        QTest::newRow("no amount") << bytes("!Type:Bank\nD1/2/2026\nPShop\n^\n") << sinOrden << Motivo::importes << QStringLiteral("line 2");
        // The first record is fine; the second record's one-billion amount is refused at its first
        // line.
        QTest::newRow("over the largest amount") << bytes("!Type:Bank\nD1/2/2026\nT-1\n^\nD1/3/2026\nT1,000,000,000.00\n^\n") << sinOrden
                                                 << Motivo::importeExcesivo << QStringLiteral("line 5");
        // Two split lines of 600,000,000 sum to 1,200,000,000, and that total is refused at the
        // record's start.
        QTest::newRow("over the largest amount, in splits")
            << bytes("!Type:Bank\nD1/2/2026\n$600000000\n$600000000\n^\n") << sinOrden << Motivo::importeExcesivo << QStringLiteral("line 2");
        // This payee byte must be refused with codificacion, with no fixed message prefix.
        QTest::newRow("byte undefined in 1252") << bytes("!Type:Bank\nD1/2/2026\nT-1\nPCaf\x81\n^\n") << sinOrden << Motivo::codificacion
                                                << QString();
    }

    void demasiadoGrande()
    {
        // The header plus kTamanoMaximo spaces is longer than the limit by the header's length, so
        // the size check must fail.
        const QByteArray archivo = "!Type:Bank\n" + QByteArray(extracto::kTamanoMaximo, ' ');
        try {
            LectorQif::leer(archivo);
            // Reached only if leer returns instead of throwing.
            QFAIL("a file over the limit must be refused");
        } catch (const ErrorImportacion &e) {
            QCOMPARE(e.motivo(), Motivo::demasiadoGrande);
        }
    }

    void errores()
    {
        QFETCH(QByteArray, archivo);
        QFETCH(std::optional<OrdenFecha>, orden);
        QFETCH(Motivo, motivo);
        QFETCH(QString, detalle);
        try {
            LectorQif::leer(archivo, orden);
            QFAIL("the file must be refused");
        } catch (const ErrorImportacion &e) {
            QCOMPARE(e.motivo(), motivo);
            // startsWith("") is always true, so rows with an empty detail check only the Motivo;
            // QVERIFY2 prints the actual message on failure.
            QVERIFY2(e.mensaje().startsWith(detalle), qPrintable(e.mensaje()));
        }
    }
};

ORDAVI_TEST_MAIN(TestLectorQif)
#include "test_lector_qif.moc"
