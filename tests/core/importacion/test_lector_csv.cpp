/*
 * Exercises the CSV import path with Qt Test: raw bytes are decoded to text, LectorCsv::analizar
 * guesses the delimiter, header, decimal mark, date order and a proposed column mapping, and
 * LectorCsv::aplicar turns that analysis plus a chosen mapping into an Extracto of movements. Most
 * cases pair a *_data table with a slot of the same name that fetches each row and compares.
 * Failures are checked through the ErrorImportacion motive and, where a row is given, through the
 * start of its message. Other slots cover mapping text round trips, dates with month names, amount
 * cells, layout strings and whether a remembered mapping fits a new file.
 */
#include "comun/entorno_prueba.h"
#include "importacion/codificacion.h"
#include "importacion/lector_csv.h"
#include "importacion/valores_extracto.h"

#include <functional>

// Registering these types lets QTest::addColumn and QFETCH carry them in data rows; without it the
// data tables below would not compile.
Q_DECLARE_METATYPE(OrdenFecha)
Q_DECLARE_METATYPE(ErrorImportacion::Motivo)
Q_DECLARE_METATYPE(MapeoCsv)

namespace QTest {
// QCOMPARE on two MapeoCsv values prints this text on a mismatch, so a failing mapping shows its
// text form instead of no values at all.
template <>
char *toString(const MapeoCsv &m)
{
    // The QByteArray is a temporary that dies at the end of the statement, so the text is copied
    // into a buffer allocated with new[], which QTest frees after printing.
    return qstrdup(m.aTexto().toUtf8().constData());
}
} // namespace QTest

namespace {

using Motivo = ErrorImportacion::Motivo;

// Literal bytes, NULs and all.
template <qsizetype N>
QByteArray bytes(const char (&texto)[N])
{
    // Passing the length keeps embedded NULs that a plain const char* constructor would stop at; N
    // - 1 drops only the terminator the literal adds, so bytes("a\0b") has N = 4 and gives 3
    // bytes.
    return QByteArray(texto, N - 1);
}

// Arguments follow the field order, and -1 stands for a column that is not mapped, as in mapeo(0,
// 1, -1, 2, 3, ...) where a debit and a credit column replace a signed amount.
MapeoCsv mapeo(int fecha, int descripcion, int monto, int debito, int credito, int id, OrdenFecha orden, char decimal)
{
    MapeoCsv m;
    m.fecha = fecha;
    m.descripcion = descripcion;
    m.monto = monto;
    m.debito = debito;
    m.credito = credito;
    m.id = id;
    m.orden = orden;
    // The decimal mark is stored as a character so it can be compared directly with
    // AnalisisCsv::decimal in extractos.
    m.decimal = QLatin1Char(decimal);
    return m;
}

// The motive of what `f` throws; a test fails when it throws nothing.
std::optional<Motivo> motivoDe(const std::function<void()> &f, QString *detalle = nullptr)
{
    // Only ErrorImportacion is caught; any other exception leaves this helper and QTest reports it
    // as an unexpected exception in the calling slot.
    try {
        f();
    } catch (const ErrorImportacion &e) {
        if (detalle)
            *detalle = e.mensaje();
        return e.motivo();
    }
    // A caller compares the result with std::optional(motive), so an empty optional here makes
    // that comparison fail.
    return std::nullopt;
}

} // namespace

// Each private slot is one test case; a slot ending in _data supplies the rows that its namesake
// runs once per row.
class TestLectorCsv : public QObject {
    Q_OBJECT

private slots:
    // The rows walk the decoding rules in turn: byte order marks for UTF-8 and both UTF-16 orders,
    // valid UTF-8, then Windows-1252 for the range 0x80 to 0x9F and Latin-1 values for bytes from
    // 0xA0 up.
    void decodificar_data()
    {
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<QString>("texto");
        QTest::newRow("ASCII") << bytes("Date,Amount") << QStringLiteral("Date,Amount");
        QTest::newRow("UTF-8") << bytes("Caf\xC3\xA9 \xE2\x82\xAC") << QStringLiteral("Café €");
        // The UTF-8 mark is consumed, so the text starts at "Caf" with no leading U+FEFF.
        QTest::newRow("UTF-8 mark dropped") << bytes("\xEF\xBB\xBF"
                                                     "Caf\xC3\xA9")
                                            << QStringLiteral("Café");
        // After the FF FE mark each character is two bytes low first, so "H\0" is H and "\xE9\0"
        // is é; the mark itself does not appear in the text.
        QTest::newRow("UTF-16 LE") << bytes("\xFF\xFEH\0\xE9\0,\0") << QStringLiteral("Hé,");
        // With the FE FF mark the high byte comes first, so "\x20\xAC" is U+20AC, the euro sign.
        QTest::newRow("UTF-16 BE") << bytes("\xFE\xFF\0H\0\xE9\x20\xAC") << QStringLiteral("Hé€");
        QTest::newRow("1252 accent") << bytes("Caf\xE9") << QStringLiteral("Café");
        QTest::newRow("1252 euro") << bytes("\x80"
                                            "5")
                                   << QStringLiteral("€5");
        QTest::newRow("1252 quotes and dash") << bytes("\x93"
                                                       "a\x94 \x96 \x85")
                                              << QStringLiteral("“a” – …");
        QTest::newRow("1252 last of the table") << bytes("\x9F\x8A\x9E") << QStringLiteral("ŸŠž");
        QTest::newRow("Latin-1 above the table") << bytes("\xA3\xF1\xFF") << QStringLiteral("£ñÿ");
        // Broken UTF-8 is not UTF-8: a lone lead byte reads as 1252.
        QTest::newRow("cut UTF-8 sequence") << bytes("Caf\xC3") << QStringLiteral("CafÃ");
    }

    // decodificar returns the text directly; the rows that must throw live in decodificarRechaza
    // instead.
    void decodificar()
    {
        QFETCH(QByteArray, entrada);
        QFETCH(QString, texto);
        QCOMPARE(importacion::decodificar(entrada), texto);
    }

    // Each of these inputs must throw with the codificacion motive rather than decode to
    // something.
    void decodificarRechaza_data()
    {
        QTest::addColumn<QByteArray>("entrada");
        // These five bytes have no character in Windows-1252. addRow formats one row name per
        // byte, and the cast through unsigned char keeps 0x81 from printing as a sign-extended
        // negative number.
        for (const char b : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
            QTest::addRow("undefined 0x%02X", unsigned(static_cast<unsigned char>(b))) << (QByteArray("Caf") + b);
        // A NUL with no UTF-16 mark is refused rather than passed through into the text.
        QTest::newRow("NUL without a UTF-16 mark") << bytes("a,b\0c");
        // After the two-byte mark three bytes remain, one and a half UTF-16 units, and the odd
        // byte makes the whole input fail.
        QTest::newRow("UTF-16 cut in half") << bytes("\xFF\xFEH\0i");
    }

    void decodificarRechaza()
    {
        QFETCH(QByteArray, entrada);
        // The call's result is discarded; only whether it throws, and with which motive, is
        // checked.
        QCOMPARE(motivoDe([&] { importacion::decodificar(entrada); }), std::optional(Motivo::codificacion));
    }

    // Each row is a whole file together with what analysis should propose and what applying that
    // proposal should give; of the movements only the count and the first and last are compared.
    void extractos_data()
    {
        QTest::addColumn<QByteArray>("archivo");
        QTest::addColumn<QChar>("delimitador");
        QTest::addColumn<QStringList>("encabezados");
        // The expected mapping also carries the date order and the decimal mark, so one column
        // checks several guesses at once.
        QTest::addColumn<MapeoCsv>("propuesto");
        QTest::addColumn<bool>("ambiguo");
        QTest::addColumn<int>("cantidad");
        QTest::addColumn<QDate>("primera");
        QTest::addColumn<double>("primerMonto");
        QTest::addColumn<QString>("primeraDescripcion");
        // An empty string is expected whenever the mapping has no id column.
        QTest::addColumn<QString>("primerId");
        QTest::addColumn<QDate>("ultima");
        QTest::addColumn<double>("ultimoMonto");
        QTest::addColumn<QString>("ultimaDescripcion");

        // A debit the bank already writes negative is still money out.
        QTest::newRow("debit and credit") << bytes("Date,Description,Debit,Credit,Balance\n"
                                                   "03/15/2026,Coffee Shop,4.50,,995.50\n"
                                                   "03/16/2026,Payroll,,\"2,000.00\",\"2,995.50\"\n"
                                                   "03/17/2026,Card   reversal ,-12.00,,\"2,983.50\"\n")
                                          << QChar(',') << QStringList{"Date", "Description", "Debit", "Credit", "Balance"}
                                          << mapeo(0, 1, -1, 2, 3, -1, OrdenFecha::mesDia, '.') << false << 3 << QDate(2026, 3, 15) << -4.5
                                          << QStringLiteral("Coffee Shop") << QString() << QDate(2026, 3, 17) << -12.0
                                          << QStringLiteral("Card reversal");
        // With a decimal comma, the point in "1.987,50" and "1.234,56" is read as a thousands
        // separator; the balance column is left unmapped.
        QTest::newRow("semicolons and decimal commas, Spanish header")
            << bytes("Fecha;Concepto;Importe;Saldo\n"
                     "15/03/2026;Caf\xC3\xA9 Central;-12,50;1.987,50\n"
                     "16/03/2026;N\xC3\xB3mina;1.234,56;3.222,06\n")
            << QChar(';') << QStringList{"Fecha", "Concepto", "Importe", "Saldo"} << mapeo(0, 1, 2, -1, -1, -1, OrdenFecha::diaMes, ',') << false << 2
            << QDate(2026, 3, 15) << -12.5 << QStringLiteral("Café Central") << QString() << QDate(2026, 3, 16) << 1234.56
            << QStringLiteral("Nómina");
        // Split at the comma these rows agree on three columns too: the semicolon must still win.
        QTest::newRow("semicolons, no header") << bytes("15/03/2026;Bar;-12,50;100,00\n"
                                                        "16/03/2026;Shop;-1,00;99,00\n")
                                               << QChar(';') << QStringList() << mapeo(0, 1, 2, -1, -1, -1, OrdenFecha::diaMes, ',') << false << 2
                                               << QDate(2026, 3, 15) << -12.5 << QStringLiteral("Bar") << QString() << QDate(2026, 3, 16) << -1.0
                                               << QStringLiteral("Shop");
        // A time after the date is ignored, so "2026-03-01 08:15:00" gives 1 March; no header
        // means the names list is empty.
        QTest::newRow("tabs, no header, year first")
            << bytes("2026-03-01 08:15:00\tRent March\t-1500.00\n"
                     "2026-03-02\tSalary\t3000.00\n")
            << QChar('\t') << QStringList() << mapeo(0, 1, 2, -1, -1, -1, OrdenFecha::anioMes, '.') << false << 2 << QDate(2026, 3, 1) << -1500.0
            << QStringLiteral("Rent March") << QString() << QDate(2026, 3, 2) << 3000.0 << QStringLiteral("Salary");
        // A doubled quote inside quotes is one quote, and the delimiter and CRLF inside quotes
        // stay in the field. The line break in "Two\r\nlines" becomes a single space, "(1,250.00)"
        // reads as -1250 and "$12.00" as 12. Both dates read validly either way round, so the
        // order is flagged ambiguous.
        QTest::newRow("quoted commas, quotes and line breaks")
            << bytes("\"Date\",\"Payee\",\"Amount\",\"Reference\"\r\n"
                     "\"03/01/2026\",\"Smith, John \"\"JS\"\" Ltd\",\"(1,250.00)\",\"A1\"\r\n"
                     "\"03/02/2026\",\"Two\r\nlines\",$12.00,\"A2\"\r\n")
            << QChar(',') << QStringList{"Date", "Payee", "Amount", "Reference"} << mapeo(0, 1, 2, -1, -1, 3, OrdenFecha::mesDia, '.') << true << 2
            << QDate(2026, 3, 1) << -1250.0 << QStringLiteral("Smith, John \"JS\" Ltd") << QStringLiteral("A1") << QDate(2026, 3, 2) << 12.0
            << QStringLiteral("Two lines");
        // Decimal commas make a doubtful date day first.
        QTest::newRow("Windows-1252 accents") << bytes("Fecha;Descripci\xF3n;Importe\n"
                                                       "01/02/2026;Caf\xE9 \x80 bar;-3,20\n")
                                              << QChar(';') << QStringList{"Fecha", "Descripción", "Importe"}
                                              << mapeo(0, 1, 2, -1, -1, -1, OrdenFecha::diaMes, ',') << true << 1 << QDate(2026, 2, 1) << -3.2
                                              << QStringLiteral("Café € bar") << QString() << QDate(2026, 2, 1) << -3.2
                                              << QStringLiteral("Café € bar");
        // The mark before the header must not stick to "Date", or the header names would not
        // match.
        QTest::newRow("UTF-8 byte order mark") << bytes("\xEF\xBB\xBF"
                                                        "Date,Description,Amount\n"
                                                        "2026/01/31,Gym,-40\n")
                                               << QChar(',') << QStringList{"Date", "Description", "Amount"}
                                               << mapeo(0, 1, 2, -1, -1, -1, OrdenFecha::anioMes, '.') << false << 1 << QDate(2026, 1, 31) << -40.0
                                               << QStringLiteral("Gym") << QString() << QDate(2026, 1, 31) << -40.0 << QStringLiteral("Gym");
        // Columns are found by name, not position: date 1, payee 3, amount 4 and the transaction
        // id at 0. "Memo" is not taken as the description, and "£ -5.00" gives -5 with the
        // currency before the sign.
        QTest::newRow("names in another order") << bytes("Transaction ID,Posted Date,Memo,Payee,Amount (USD)\n"
                                                         "T-1,12/30/2025,card 1234,Hardware Store,-75.10\n"
                                                         "T-2,12/31/2025,,Bookshop,\xC2\xA3 -5.00\n")
                                                << QChar(',') << QStringList{"Transaction ID", "Posted Date", "Memo", "Payee", "Amount (USD)"}
                                                << mapeo(1, 3, 4, -1, -1, 0, OrdenFecha::mesDia, '.') << false << 2 << QDate(2025, 12, 30) << -75.1
                                                << QStringLiteral("Hardware Store") << QStringLiteral("T-1") << QDate(2025, 12, 31) << -5.0
                                                << QStringLiteral("Bookshop");
        // With no names, the cells decide: the longest text, and two money
        // columns that never share a row are money out and money in.
        QTest::newRow("no header, debit and credit by content")
            << bytes("15/03/2026,1042,Grocer on Main Street,45.10,\n"
                     "16/03/2026,1043,Salary,,1500.00\n")
            << QChar(',') << QStringList() << mapeo(0, 2, -1, 3, 4, -1, OrdenFecha::diaMes, '.') << false << 2 << QDate(2026, 3, 15) << -45.1
            << QStringLiteral("Grocer on Main Street") << QString() << QDate(2026, 3, 16) << 1500.0 << QStringLiteral("Salary");
        // The account line and the blank line above the header are skipped; the "||" row of empty
        // cells adds no movement, so the count is 2.
        QTest::newRow("lines before the table, blank rows, pipes")
            << bytes("Account|12345678\n"
                     "\n"
                     "Date|Details|Amount\n"
                     "1/20/2026|Bus|-2.75\n"
                     "||\n"
                     "1/21/2026|Train|-3.10\n")
            << QChar('|') << QStringList{"Date", "Details", "Amount"} << mapeo(0, 1, 2, -1, -1, -1, OrdenFecha::mesDia, '.') << false << 2
            << QDate(2026, 1, 20) << -2.75 << QStringLiteral("Bus") << QString() << QDate(2026, 1, 21) << -3.1 << QStringLiteral("Train");
        // Rows that end with a delimiter are wider than their header, which is still the header.
        QTest::newRow("trailing delimiter") << bytes("Date,Description,Amount\n"
                                                     "1/20/2026,Bus,-2.75,\n"
                                                     "1/21/2026,Train,-3.10,\n")
                                            << QChar(',') << QStringList{"Date", "Description", "Amount"}
                                            << mapeo(0, 1, 2, -1, -1, -1, OrdenFecha::mesDia, '.') << false << 2 << QDate(2026, 1, 20) << -2.75
                                            << QStringLiteral("Bus") << QString() << QDate(2026, 1, 21) << -3.1 << QStringLiteral("Train");
        // Chase: "Details" says DEBIT or CREDIT; the text is in "Description".
        QTest::newRow("details and description")
            << bytes("Details,Posting Date,Description,Amount,Type,Balance,Check or Slip #\n"
                     "DEBIT,11/03/2026,CORNER GROCERY 1123,-45.10,DEBIT_CARD,954.90,\n"
                     "CREDIT,11/15/2026,ACME PAYROLL PPD,1500.00,ACH_CREDIT,2454.90,\n"
                     "DEBIT,11/20/2026,CITY WATER UTIL,-30.00,ACH_DEBIT,2424.90,\n")
            << QChar(',') << QStringList{"Details", "Posting Date", "Description", "Amount", "Type", "Balance", "Check or Slip #"}
            << mapeo(1, 2, 3, -1, -1, -1, OrdenFecha::mesDia, '.') << false << 3 << QDate(2026, 11, 3) << -45.1
            << QStringLiteral("CORNER GROCERY 1123") << QString() << QDate(2026, 11, 20) << -30.0 << QStringLiteral("CITY WATER UTIL");
        // A card's export: the credit column printed negative is still money in.
        QTest::newRow("credit printed negative")
            << bytes("Transaction Date,Description,Debit,Credit\n"
                     "2026-11-02,COFFEE SHOP,4.50,\n"
                     "2026-11-09,PAYMENT THANK YOU,,-250.00\n")
            << QChar(',') << QStringList{"Transaction Date", "Description", "Debit", "Credit"} << mapeo(0, 1, -1, 2, 3, -1, OrdenFecha::anioMes, '.')
            << false << 2 << QDate(2026, 11, 2) << -4.5 << QStringLiteral("COFFEE SHOP") << QString() << QDate(2026, 11, 9) << 250.0
            << QStringLiteral("PAYMENT THANK YOU");
        // In both debit rows the column decides the sign, not the printed sign: 4.50 and -4.50
        // under Debit each give -4.5, and -250.00 under Credit gives +250.
        QTest::newRow("debit printed negative")
            << bytes("Date,Description,Debit,Credit\n"
                     "2026-11-02,COFFEE SHOP,-4.50,\n"
                     "2026-11-09,REFUND,,12.00\n")
            << QChar(',') << QStringList{"Date", "Description", "Debit", "Credit"} << mapeo(0, 1, -1, 2, 3, -1, OrdenFecha::anioMes, '.') << false
            << 2 << QDate(2026, 11, 2) << -4.5 << QStringLiteral("COFFEE SHOP") << QString() << QDate(2026, 11, 9) << 12.0 << QStringLiteral("REFUND");
        // A totals line under the table and an opening balance over it are no movements.
        QTest::newRow("totals row and opening balance")
            << bytes("Date,Description,Amount,Balance\n"
                     "11/13/2026,Opening balance,,1000.00\n"
                     "11/14/2026,Rent,-1200.00,-200.00\n"
                     "11/15/2026,Salary,3347.63,3147.63\n"
                     ",Total,2147.63,\n")
            << QChar(',') << QStringList{"Date", "Description", "Amount", "Balance"} << mapeo(0, 1, 2, -1, -1, -1, OrdenFecha::mesDia, '.') << false
            << 2 << QDate(2026, 11, 14) << -1200.0 << QStringLiteral("Rent") << QString() << QDate(2026, 11, 15) << 3347.63 << QStringLiteral("Salary");
        // "Statement date,11/30/2026,1543.20" has as many fields as the table and a date and a
        // number, yet it is neither taken as the header nor read as a movement.
        QTest::newRow("summary block before the table")
            << bytes("Account summary\n"
                     "Statement date,11/30/2026,1543.20\n"
                     "Account,****1234\n"
                     "\n"
                     "Date,Description,Amount\n"
                     "11/14/2026,Bookshop,-25.00\n"
                     "11/16/2026,Bakery,-9.40\n")
            << QChar(',') << QStringList{"Date", "Description", "Amount"} << mapeo(0, 1, 2, -1, -1, -1, OrdenFecha::mesDia, '.') << false << 2
            << QDate(2026, 11, 14) << -25.0 << QStringLiteral("Bookshop") << QString() << QDate(2026, 11, 16) << -9.4 << QStringLiteral("Bakery");
        // Preamble lines padded to four fields match the table's width, yet the header is still
        // the fourth line. Dotted dates such as 14.11.2026 are read day first.
        QTest::newRow("preamble padded with delimiters")
            << bytes("Account Name:;Everyday;;\n"
                     "Account Number:;12345678;;\n"
                     "Period:;01.11.2026 - 30.11.2026;;\n"
                     "Buchungstag;Verwendungszweck;Betrag;Saldo\n"
                     "14.11.2026;Bäckerei;-3,20;96,80\n"
                     "15.11.2026;Gehalt;2.100,00;2.196,80\n")
            << QChar(';') << QStringList{"Buchungstag", "Verwendungszweck", "Betrag", "Saldo"} << mapeo(0, 1, 2, -1, -1, -1, OrdenFecha::diaMes, ',')
            << false << 2 << QDate(2026, 11, 14) << -3.2 << QStringLiteral("Bäckerei") << QString() << QDate(2026, 11, 15) << 2100.0
            << QStringLiteral("Gehalt");
        // Every date names its month, so the order is not ambiguous, and the proposal comes back
        // as anioMes. The quoted "nov. 5, 2026" keeps its comma inside the field.
        QTest::newRow("month names")
            << bytes("Date,Description,Amount\n"
                     "05 Nov 2026,Shop,-1.00\n"
                     "4-Mar-2026,Shop,-2.00\n"
                     "\"nov. 5, 2026\",Shop,-3.00\n"
                     "5 nov 2026,Tienda,-4.00\n"
                     "12 de diciembre de 2026,Tienda,-5.00\n")
            << QChar(',') << QStringList{"Date", "Description", "Amount"} << mapeo(0, 1, 2, -1, -1, -1, OrdenFecha::anioMes, '.') << false << 5
            << QDate(2026, 11, 5) << -1.0 << QStringLiteral("Shop") << QString() << QDate(2026, 12, 12) << -5.0 << QStringLiteral("Tienda");
    }

    // The analysis is checked first, then the file is read with the proposal exactly as analizar
    // returned it.
    void extractos()
    {
        QFETCH(QByteArray, archivo);
        QFETCH(QChar, delimitador);
        QFETCH(QStringList, encabezados);
        QFETCH(MapeoCsv, propuesto);
        QFETCH(bool, ambiguo);
        QFETCH(int, cantidad);
        QFETCH(QDate, primera);
        QFETCH(double, primerMonto);
        QFETCH(QString, primeraDescripcion);
        QFETCH(QString, primerId);
        QFETCH(QDate, ultima);
        QFETCH(double, ultimoMonto);
        QFETCH(QString, ultimaDescripcion);

        const AnalisisCsv a = LectorCsv::analizar(archivo);
        QCOMPARE(a.delimitador, delimitador);
        // A header is expected exactly when the row lists header names.
        QCOMPARE(a.tieneEncabezado, !encabezados.isEmpty());
        QCOMPARE(a.encabezados, encabezados);
        QCOMPARE(a.decimal, propuesto.decimal);
        QCOMPARE(a.mapeo, propuesto);
        QCOMPARE(a.ordenAmbiguo, ambiguo);
        // The proposal must pass the same validity check a chosen mapping would.
        QVERIFY(a.mapeo.valido());

        // The Extracto carries the order and the ambiguity flag of the mapping and analysis it was
        // built from.
        const Extracto e = LectorCsv::aplicar(a, a.mapeo);
        QCOMPARE(e.formato, QStringLiteral("csv"));
        QCOMPARE(e.orden, propuesto.orden);
        QCOMPARE(e.ordenAmbiguo, ambiguo);
        // The count excludes blank rows, preamble lines and edge rows skipped for lacking a date
        // or an amount.
        QCOMPARE(e.movimientos.size(), cantidad);
        // first() and last() need at least one movement; every row in the table expects at least
        // one.
        QCOMPARE(e.movimientos.first().fecha, primera);
        QCOMPARE(e.movimientos.first().monto, primerMonto);
        QCOMPARE(e.movimientos.first().descripcion, primeraDescripcion);
        QCOMPARE(e.movimientos.first().idBanco, primerId);
        QCOMPARE(e.movimientos.last().fecha, ultima);
        QCOMPARE(e.movimientos.last().monto, ultimoMonto);
        QCOMPARE(e.movimientos.last().descripcion, ultimaDescripcion);
    }

    // The rows the preview shows are the table's, cut at the delimiter only outside quotes.
    void filasDelAnalisis()
    {
        // The preview rows come from the same quote-aware split: a comma inside quotes stays in
        // the field and "" becomes one quote.
        const AnalisisCsv a = LectorCsv::analizar(bytes("Date,Description,Amount\n"
                                                        "1/2/2026,\"a, \"\"b\"\"\",-1\n"
                                                        "1/3/2026,c,2\n"));
        // The header is held apart in encabezados, so filas has only the two data rows.
        QCOMPARE(a.filas.size(), 2);
        QCOMPARE(a.filas[0], (QStringList{"1/2/2026", "a, \"b\"", "-1"}));
        QCOMPARE(a.filas[1], (QStringList{"1/3/2026", "c", "2"}));
    }

    // The user's choices win over the proposal: another date order, another column.
    void mapeoElegido()
    {
        // 01/02 and 03/04 are valid dates in either order, which is what makes the proposal
        // ambiguous.
        const AnalisisCsv a = LectorCsv::analizar(bytes("Date,Payee,Memo,Amount\n"
                                                        "01/02/2026,Shop,Gift for Ann,-5\n"
                                                        "03/04/2026,Cafe,,-6\n"));
        QVERIFY(a.ordenAmbiguo);
        MapeoCsv m = a.mapeo;
        // With day first, 01/02/2026 becomes 1 February and 03/04/2026 becomes 3 April.
        m.orden = OrdenFecha::diaMes;
        // Column 2 is Memo; the second row's empty memo gives an empty description rather than
        // falling back to the payee.
        m.descripcion = 2;
        const Extracto e = LectorCsv::aplicar(a, m);
        // The ambiguity flag describes the file, so it stays set even after the user has settled
        // the order.
        QVERIFY(e.ordenAmbiguo);
        QCOMPARE(e.orden, OrdenFecha::diaMes);
        QCOMPARE(e.movimientos[0].fecha, QDate(2026, 2, 1));
        QCOMPARE(e.movimientos[0].descripcion, QStringLiteral("Gift for Ann"));
        QCOMPARE(e.movimientos[1].fecha, QDate(2026, 4, 3));
        QCOMPARE(e.movimientos[1].descripcion, QString());
    }

    // Each row is one amount cell read with the given decimal mark through the whole aplicar path.
    void importes_data()
    {
        QTest::addColumn<QString>("celda");
        QTest::addColumn<char>("decimal");
        QTest::addColumn<double>("monto");
        QTest::newRow("parentheses") << QStringLiteral("(12.50)") << '.' << -12.5;
        // With a comma as the decimal mark, the point groups thousands and the euro sign after the
        // number is ignored, so the cell reads 1234.56.
        QTest::newRow("euro after, comma") << QStringLiteral("1.234,56 €") << ',' << 1234.56;
        // The minus sign, the pound sign and the spaces before the digits are all accepted, and
        // "1,000" with a decimal point reads as one thousand.
        QTest::newRow("pound, space inside") << QStringLiteral("- £ 1,000") << '.' << -1000.0;
        QTest::newRow("sign after") << QStringLiteral("12.50-") << '.' << -12.5;
        QTest::newRow("plus") << QStringLiteral("+7") << '.' << 7.0;
        // U+2212, the typographic minus, counts as a minus sign just like the ASCII hyphen.
        QTest::newRow("typographic minus") << QStringLiteral("\u22123.00") << '.' << -3.0;
        // A no-break space can group thousands just as an ordinary separator does.
        QTest::newRow("no-break space groups") << QStringLiteral("1\u00A0234,5") << ',' << 1234.5;
    }

    void importes()
    {
        QFETCH(QString, celda);
        QFETCH(char, decimal);
        QFETCH(double, monto);
        // The analysis is built by hand with no header, so aplicar works on filas alone, without
        // going through analizar.
        AnalisisCsv a;
        a.filas = {{QStringLiteral("2026-01-05"), celda}};
        // Only a date at 0 and an amount at 1 are mapped, with no description; the date is year
        // first to match the cell in the row.
        MapeoCsv m = mapeo(0, -1, 1, -1, -1, -1, OrdenFecha::anioMes, decimal);
        const Extracto e = LectorCsv::aplicar(a, m);
        QCOMPARE(e.movimientos.size(), 1);
        QCOMPARE(e.movimientos.first().monto, monto);
    }

    // Each mapping must survive a trip to text and back unchanged, including its date order and
    // decimal mark.
    void mapeoTexto_data()
    {
        QTest::addColumn<MapeoCsv>("m");
        QTest::newRow("signed amount") << mapeo(0, 1, 2, -1, -1, -1, OrdenFecha::mesDia, '.');
        QTest::newRow("debit and credit, id") << mapeo(3, 0, -1, 1, 2, 4, OrdenFecha::diaMes, ',');
        // A mapping with only a credit column and no amount or debit still round trips, so it
        // counts as complete.
        QTest::newRow("credit only") << mapeo(1, -1, -1, -1, 0, -1, OrdenFecha::anioMes, '.');
    }

    void mapeoTexto()
    {
        QFETCH(MapeoCsv, m);
        // desdeTexto returns an empty optional for text it refuses, so has_value is checked before
        // dereferencing.
        const auto vuelta = MapeoCsv::desdeTexto(m.aTexto());
        QVERIFY(vuelta.has_value());
        QCOMPARE(*vuelta, m);
    }

    // The text is a JSON object whose column keys hold indexes; each row breaks one rule, such as
    // a missing date or money column, a reused column, a mixed signed amount and debit, a bad
    // index, a bad order name or a bad decimal mark.
    void mapeoTextoInvalido_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("empty") << QString();
        QTest::newRow("not JSON") << QStringLiteral("fecha=0");
        QTest::newRow("an array") << QStringLiteral("[0,1,2]");
        QTest::newRow("no date") << QStringLiteral(R"({"monto":1,"orden":"mesDia","decimal":"."})");
        QTest::newRow("no money") << QStringLiteral(R"({"fecha":0,"orden":"mesDia","decimal":"."})");
        // Index 0 is used for both the date and the amount, and one column may not fill two roles.
        QTest::newRow("a column twice") << QStringLiteral(R"({"fecha":0,"monto":0,"orden":"mesDia","decimal":"."})");
        // A signed amount column and a debit column may not appear together in one mapping.
        QTest::newRow("amount and debit") << QStringLiteral(R"({"fecha":0,"monto":1,"debito":2,"orden":"mesDia","decimal":"."})");
        // An index must be a JSON number; the same value written as text, "0", is refused.
        QTest::newRow("index as text") << QStringLiteral(R"({"fecha":"0","monto":1,"orden":"mesDia","decimal":"."})");
        QTest::newRow("fractional index") << QStringLiteral(R"({"fecha":0.5,"monto":1,"orden":"mesDia","decimal":"."})");
        QTest::newRow("negative index") << QStringLiteral(R"({"fecha":-3,"monto":1,"orden":"mesDia","decimal":"."})");
        QTest::newRow("unknown order") << QStringLiteral(R"({"fecha":0,"monto":1,"orden":"dayMonth","decimal":"."})");
        QTest::newRow("no order") << QStringLiteral(R"({"fecha":0,"monto":1,"decimal":"."})");
        // The semicolon is refused as a decimal mark.
        QTest::newRow("other decimal mark") << QStringLiteral(R"({"fecha":0,"monto":1,"orden":"mesDia","decimal":";"})");
    }

    void mapeoTextoInvalido()
    {
        QFETCH(QString, texto);
        QVERIFY(!MapeoCsv::desdeTexto(texto).has_value());
    }

    // Files that are not tables of movements give noEsExtracto, while text in a bad encoding keeps
    // its own motive, codificacion.
    void analizarRechaza_data()
    {
        QTest::addColumn<QByteArray>("archivo");
        QTest::addColumn<Motivo>("motivo");
        QTest::newRow("nothing") << QByteArray() << Motivo::noEsExtracto;
        QTest::newRow("one column") << bytes("Groceries\nRent\nFuel\n") << Motivo::noEsExtracto;
        // A QIF file has one field per line, apart from the comma inside "PShop, Inc", so it is
        // not taken as a table.
        QTest::newRow("a QIF") << bytes("!Type:Bank\nD1/2/2026\nT-5.00\nPShop, Inc\n^\n") << Motivo::noEsExtracto;
        // Binary content with NULs is reported as noEsExtracto here, whereas decodificar alone
        // gives codificacion for a NUL without a mark.
        QTest::newRow("binary") << bytes("%PDF-1.4\n\0\0\x01\x02stream") << Motivo::noEsExtracto;
        // Byte 0x9D has no Windows-1252 character, so decoding fails even inside an otherwise good
        // table.
        QTest::newRow("byte undefined in 1252") << bytes("Date,Description,Amount\n1/2/2026,Caf\x9D,-1\n") << Motivo::codificacion;
    }

    void analizarRechaza()
    {
        QFETCH(QByteArray, archivo);
        QFETCH(Motivo, motivo);
        QCOMPARE(motivoDe([&] { LectorCsv::analizar(archivo); }), std::optional(motivo));
    }

    void demasiadoGrande()
    {
        // The spaces alone reach kTamanoMaximo, so the 12-byte header puts the file over the
        // limit.
        const QByteArray archivo = "Date,Amount\n" + QByteArray(extracto::kTamanoMaximo, ' ');
        QCOMPARE(motivoDe([&] { LectorCsv::analizar(archivo); }), std::optional(Motivo::demasiadoGrande));
    }

    // Rows left out at the edges are counted, each with its cause.
    void filasOmitidasSeCuentan()
    {
        // The opening balance row has a date but no amount; the totals row has no date, and
        // "Closing balance" in the date cell is not a date.
        const AnalisisCsv a = LectorCsv::analizar(bytes("Date,Description,Amount,Balance\n"
                                                        "11/01/2026,Opening balance,,1000.00\n"
                                                        "11/02/2026,Rent,-1200.00,-200.00\n"
                                                        ",Total,-1200.00,\n"
                                                        "Closing balance,,,-200.00\n"));
        const Extracto e = LectorCsv::aplicar(a, a.mapeo);
        QCOMPARE(e.movimientos.size(), 1);
        // Two rows are left out for their dates and one for its amount; the single movement is
        // Rent.
        QCOMPARE(e.omitidasSinFecha, 2);
        QCOMPARE(e.omitidasSinImporte, 1);
    }

    // Invalid month names and impossible days must give a null QDate, not some nearby date.
    void fechasConNombreDeMes_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("day, short month, year") << "05 Nov 2026" << QDate(2026, 11, 5);
        QTest::newRow("dashes") << "4-Mar-2026" << QDate(2026, 3, 4);
        QTest::newRow("month first, dot and comma") << "nov. 5, 2026" << QDate(2026, 11, 5);
        QTest::newRow("full month first") << "September 30, 2026" << QDate(2026, 9, 30);
        QTest::newRow("spanish") << "5 nov 2026" << QDate(2026, 11, 5);
        QTest::newRow("spanish, with de") << "5 de agosto de 2026" << QDate(2026, 8, 5);
        QTest::newRow("spanish, accents and dot") << "7 dic. 2026" << QDate(2026, 12, 7);
        // The two-digit year 26 is read as 2026.
        QTest::newRow("two-digit year") << "05-Jan-26" << QDate(2026, 1, 5);
        QTest::newRow("not a month") << "05 Foo 2026" << QDate();
        // November has 30 days, so "31 Nov 2026" gives a null QDate rather than rolling over into
        // December.
        QTest::newRow("day 31 of a short month") << "31 Nov 2026" << QDate();
    }

    void fechasConNombreDeMes()
    {
        QFETCH(QString, texto);
        QFETCH(QDate, fecha);
        // leerPartesFecha only splits the text into parts; fechaEnOrden then builds the date for a
        // given order.
        const auto partes = importacion::leerPartesFecha(texto);
        // When the text cannot be split, the result is a null QDate, which is what the failing
        // rows expect.
        const QDate leida = partes ? importacion::fechaEnOrden(*partes, OrdenFecha::diaMes) : QDate();
        QCOMPARE(leida, fecha);
        // Once a month is named, the order makes no difference: day first and month first give the
        // same date.
        if (partes)
            QCOMPARE(importacion::fechaEnOrden(*partes, OrdenFecha::mesDia), fecha);
    }

    // Over the largest amount a transaction may carry: refused, naming the row.
    void importeDemasiadoGrande_data()
    {
        QTest::addColumn<QByteArray>("archivo");
        QTest::addColumn<int>("fila");
        // The row name puts the limit a cent below this amount. Rows are numbered from 1 counting
        // the header, so the second data row is row 3.
        QTest::newRow("a cent over") << bytes("Date,Description,Amount\n11/01/2026,a,-1\n11/02/2026,b,1000000000.00\n11/03/2026,c,-1\n") << 3;
        // Three hundred nines still fail as too large, and row 2 is named, rather than the amount
        // being read as some huge number.
        QTest::newRow("three hundred digits") << (bytes("Date,Description,Amount\n11/01/2026,a,") + QByteArray(300, '9') + "\n11/02/2026,b,-1\n") << 2;
        // The limit holds in a debit column as well as in a signed amount column.
        QTest::newRow("in the debit column") << bytes("Date,Description,Debit,Credit\n11/01/2026,a,2000000000,\n11/02/2026,b,,1\n") << 2;
    }

    void importeDemasiadoGrande()
    {
        QFETCH(QByteArray, archivo);
        QFETCH(int, fila);
        const AnalisisCsv a = LectorCsv::analizar(archivo);
        try {
            // Any return from aplicar, however many movements it read, counts as a failure.
            LectorCsv::aplicar(a, a.mapeo);
            QFAIL("an amount over the maximum was read");
        } catch (const ErrorImportacion &e) {
            QCOMPARE(e.motivo(), Motivo::importeExcesivo);
            // fila() gives the file row, with the header as row 1.
            QCOMPARE(e.fila(), fila);
        }
    }

    // Files of one export share a layout whatever their rows; another header is another layout.
    void disposicion()
    {
        // The layout depends on the header alone: changed capitals, spaces around a name and the
        // number of rows leave it the same, while a different name or no header changes it.
        const QString una = LectorCsv::analizar("Date,Description,Amount\n11/01/2026,a,-1\n").disposicion();
        QCOMPARE(LectorCsv::analizar("DATE, Description ,Amount\n12/24/2026,b,-2\n12/25/2026,c,-3\n").disposicion(), una);
        QVERIFY(LectorCsv::analizar("Date,Payee,Amount\n11/01/2026,a,-1\n").disposicion() != una);
        QVERIFY(LectorCsv::analizar("11/01/2026,a,-1\n11/02/2026,b,-1\n").disposicion() != una);
    }

    // Each row is a file, an optional mapping to use instead of the proposal, the motive expected
    // and the text the message must start with.
    void aplicarRechaza_data()
    {
        QTest::addColumn<QByteArray>("archivo");
        QTest::addColumn<std::optional<MapeoCsv>>("elegido"); // the proposal when empty
        QTest::addColumn<Motivo>("motivo");
        QTest::addColumn<QString>("detalle");
        // An empty optional means aplicarRechaza falls back to the analysis's own proposal.
        const std::optional<MapeoCsv> propuesto;
        const QByteArray bueno = bytes("Date,Description,Amount\n1/2/2026,Shop,-1\n");
        // A header with no rows, or with rows of only empty or blank cells, gives vacio rather
        // than columnas.
        QTest::newRow("header only") << bytes("Date,Description,Amount\n") << propuesto << Motivo::vacio << QString();
        QTest::newRow("only empty rows") << bytes("Date,Description,Amount\n,,\n , ,\n") << propuesto << Motivo::vacio << QString();
        // With no date or amount to find, even the proposal cannot be applied and columnas is
        // raised.
        QTest::newRow("nothing to map") << bytes("Name,Note\nAnn,hello\nBob,bye\n") << propuesto << Motivo::columnas << QString();
        // Column 7 lies past the row's three fields; the message names row 2, the first data row.
        QTest::newRow("column past the row") << bueno << std::optional(mapeo(0, 1, 7, -1, -1, -1, OrdenFecha::mesDia, '.')) << Motivo::columnas
                                             << QStringLiteral("row 2");
        QTest::newRow("date column twice") << bueno << std::optional(mapeo(0, 0, 2, -1, -1, -1, OrdenFecha::mesDia, '.')) << Motivo::columnas
                                           << QString();
        // The two-field row is refused, and named as row 3, even though a good row comes before it
        // and another after it.
        QTest::newRow("a short row") << bytes("Date,Description,Amount\n1/2/2026,Shop,-1\n1/3/2026,Total\n1/4/2026,Shop,-1\n") << propuesto
                                     << Motivo::columnas << QStringLiteral("row 3");
        // February has no 30th, so the date is refused rather than rolled over into March.
        QTest::newRow("bad date") << bytes("Date,Description,Amount\n1/2/2026,Shop,-1\n2/30/2026,Shop,-1\n") << propuesto << Motivo::fechas
                                  << QStringLiteral("row 3");
        QTest::newRow("words for a date") << bytes("Date,Description,Amount\n1/2/2026,Shop,-1\nyesterday,Shop,-1\n") << propuesto << Motivo::fechas
                                          << QStringLiteral("row 3");
        // With a year-first order, a date such as 1/2/2026 does not parse and fails at the first
        // data row.
        QTest::newRow("year-last dates read year first")
            << bueno << std::optional(mapeo(0, 1, 2, -1, -1, -1, OrdenFecha::anioMes, '.')) << Motivo::fechas << QStringLiteral("row 2");
        // Text in a column chosen for a date or an amount is reported as otraColumna, separate
        // from a bad date or a bad amount.
        QTest::newRow("description chosen as the date") << bueno << std::optional(mapeo(1, 0, 2, -1, -1, -1, OrdenFecha::mesDia, '.'))
                                                        << Motivo::otraColumna << QStringLiteral("row 2");
        QTest::newRow("description chosen as the amount") << bueno << std::optional(mapeo(0, 2, 1, -1, -1, -1, OrdenFecha::mesDia, '.'))
                                                          << Motivo::otraColumna << QStringLiteral("row 2");
        // A second point in "12.5.3" makes the amount unreadable.
        QTest::newRow("bad amount") << bytes("Date,Description,Amount\n1/2/2026,Shop,-1\n1/3/2026,Shop,12.5.3\n") << propuesto << Motivo::importes
                                    << QStringLiteral("row 3");
        // A blank amount between good rows is refused as importes, whereas the same blank in an
        // edge row such as an opening balance is skipped and counted.
        QTest::newRow("blank amount") << bytes("Date,Description,Amount\n1/1/2026,Shop,-2\n1/2/2026,Shop,\n1/3/2026,Shop,-1\n") << propuesto
                                      << Motivo::importes << QStringLiteral("row 3");
        // A decimal comma read with the point is refused, never read as thousands.
        QTest::newRow("wrong decimal mark") << bytes("Fecha;Importe\n01/02/2026;-12,50\n")
                                            << std::optional(mapeo(0, -1, 1, -1, -1, -1, OrdenFecha::diaMes, '.')) << Motivo::importes
                                            << QStringLiteral("row 2");
    }

    void aplicarRechaza()
    {
        QFETCH(QByteArray, archivo);
        QFETCH(std::optional<MapeoCsv>, elegido);
        QFETCH(Motivo, motivo);
        QFETCH(QString, detalle);
        const AnalisisCsv a = LectorCsv::analizar(archivo);
        QString mensaje;
        // value_or puts the proposal in place when the row chose no mapping; the message is
        // captured for the prefix check.
        QCOMPARE(motivoDe([&] { LectorCsv::aplicar(a, elegido.value_or(a.mapeo)); }, &mensaje), std::optional(motivo));
        // On failure the whole message is printed, which shows the row it named.
        QVERIFY2(mensaje.startsWith(detalle), qPrintable(mensaje));
    }

    // A mapping remembered from one export is used for the next only if
    // that file has the columns it names.
    void admiteMapeo_data()
    {
        // The file used has four columns, indexes 0 to 3, with Amount at 2 and Balance at 3.
        QTest::addColumn<int>("fecha");
        QTest::addColumn<int>("monto");
        QTest::addColumn<int>("credito");
        QTest::addColumn<bool>("admitido");
        QTest::newRow("the file's own columns") << 0 << 2 << -1 << true;
        QTest::newRow("the last column") << 0 << 3 << -1 << true;
        // Index 4 is one past the last column, so a mapping remembered from a wider file does not
        // fit this one.
        QTest::newRow("a column the file lacks") << 0 << 4 << -1 << false;
        // A signed amount and a credit column may not be mapped together.
        QTest::newRow("amount and credit both") << 0 << 2 << 3 << false;
        QTest::newRow("no date") << -1 << 2 << -1 << false;
    }

    void admiteMapeo()
    {
        QFETCH(int, fecha);
        QFETCH(int, monto);
        QFETCH(int, credito);
        QFETCH(bool, admitido);
        const AnalisisCsv a = LectorCsv::analizar("Date,Description,Amount,Balance\n2026-11-01,Coffee,-3.00,97.00\n");
        QCOMPARE(a.numeroColumnas(), 4);
        // Only the fields set here differ from a default MapeoCsv; the rest keep their default
        // values.
        MapeoCsv m;
        m.fecha = fecha;
        m.descripcion = 1;
        m.monto = monto;
        m.credito = credito;
        // admite weighs the mapping against this file's column count as well as its own rules.
        QCOMPARE(a.admite(m), admitido);
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included at the end
// of the file.
ORDAVI_TEST_MAIN(TestLectorCsv)
#include "test_lector_csv.moc"
