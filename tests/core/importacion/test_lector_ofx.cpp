/*
 * Tests that LectorOfx::leer turns OFX 1 (SGML) and OFX 2 (XML) statements into an Extracto, and
 * that it refuses files it should not accept, each with the right ErrorImportacion motivo. The
 * helpers build statement bytes in memory. Each test writes those bytes into a temporary folder
 * through escribir, reads the file back, and compares either the fields or the motivo of the
 * thrown error. leerEn turns a throw into an empty Extracto plus a motivo, so one test can check
 * both. ZonaHoraria changes TZ for a single test, and init resets the shared environment before
 * every test.
 */
#include "comun/entorno_prueba.h"
#include "importacion/lector_extracto.h"
#include "importacion/lector_ofx.h"
#include "utilidades/exportador.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <ctime>

namespace {

// The header ends with an empty CRLF line, which separates the key:value header from the SGML
// body.
const QByteArray kCabeceraSgml = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
                                 "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n";

QByteArray firma()
{
    // Values are left open, as SGML allows, while the STATUS and FI aggregates are closed.
    return "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20261201120000"
           "<LANGUAGE>ENG<FI><ORG>Harbor Bank<FID>1001</FI></SONRS></SIGNONMSGSRSV1>\n";
}

// A bank statement in OFX 1 (SGML: no closing tags on values).
QByteArray bancoSgml(const QByteArray &movimientos)
{
    // An empty movimientos still gives a well-formed statement with no STMTTRN, which the vacio
    // row relies on. ACCTID 55501234 is the account that the tests expect in cuentaBanco.
    return kCabeceraSgml + "<OFX>\n" + firma()
           + "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD\n"
             "<BANKACCTFROM><BANKID>021000021<ACCTID>55501234<ACCTTYPE>CHECKING</BANKACCTFROM>\n"
             "<BANKTRANLIST><DTSTART>20261101<DTEND>20261130\n"
           + movimientos
           + "</BANKTRANLIST><LEDGERBAL><BALAMT>1520.10<DTASOF>20261130</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1>\n</OFX>\n";
}

QByteArray movSgml(const char *fecha, const char *monto, const char *fitid, const char *nombre, const char *memo = nullptr)
{
    // TRNTYPE follows the sign of the amount: "-42.17" gives DEBIT and "2450.00" gives CREDIT.
    QByteArray r = QByteArray("<STMTTRN><TRNTYPE>") + (QByteArray(monto).startsWith('-') ? "DEBIT" : "CREDIT") + "<DTPOSTED>" + fecha
                   + "<TRNAMT>" + monto + "<FITID>" + fitid + "<NAME>" + nombre;
    // MEMO is written only when given. The expected rows show that NAME and MEMO are joined with "
    // — " when they differ, and that only NAME is kept when the two are equal.
    if (memo)
        r += QByteArray("<MEMO>") + memo;
    return r + "</STMTTRN>\n";
}

// A credit-card statement in OFX 2 (XML, every element closed).
QByteArray tarjetaXml()
{
    // Unlike the SGML statement, this one has no BANKID, and one DTPOSTED carries a time with a
    // bracketed zone.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
           "<?OFX OFXHEADER=\"200\" VERSION=\"220\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n"
           "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
           "<DTSERVER>20261201</DTSERVER><LANGUAGE>ENG</LANGUAGE></SONRS></SIGNONMSGSRSV1>\n"
           "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>7</TRNUID><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
           "<CCSTMTRS><CURDEF>USD</CURDEF><CCACCTFROM><ACCTID>4111999988887777</ACCTID></CCACCTFROM>\n"
           "<BANKTRANLIST><DTSTART>20261101</DTSTART><DTEND>20261130</DTEND>\n"
           "<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20261104120000[-5:EST]</DTPOSTED><TRNAMT>-23.40</TRNAMT>"
           "<FITID>CC-0001</FITID><NAME>Corner Books</NAME></STMTTRN>\n"
           "<STMTTRN><TRNTYPE>CREDIT</TRNTYPE><DTPOSTED>20261120</DTPOSTED><TRNAMT>100.00</TRNAMT>"
           "<FITID>CC-0002</FITID><NAME>Payment, thank you</NAME></STMTTRN>\n"
           "</BANKTRANLIST><LEDGERBAL><BALAMT>-76.60</BALAMT><DTASOF>20261130</DTASOF></LEDGERBAL>"
           "</CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1></OFX>\n";
}

// Sixteen movements, each named after its number.
QByteArray dieciseis()
{
    QByteArray r;
    for (int i = 1; i <= 16; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Days are padded to two digits, so i = 8 gives date 20261108, FITID F8 and name "Merchant
        // number 8". Every amount is -1.00.
        r += movSgml(QByteArray("202611" + n.rightJustified(2, '0')).constData(), "-1.00", ("F" + n).constData(),
                     ("Merchant number " + n).constData());
    }
    return r;
}

// The computer's zone for one test, put back after it.
class ZonaHoraria {
public:
    // Whether TZ was set, and its old value, are saved before it is overwritten, so the destructor
    // can tell an unset TZ from an empty one.
    explicit ZonaHoraria(const QByteArray &zona) : _habia(qEnvironmentVariableIsSet("TZ")), _anterior(qgetenv("TZ"))
    {
        qputenv("TZ", zona);
        // tzset makes the C library read TZ again, so that local-time conversions inside the
        // reader see the new zone.
        tzset();
    }
    ~ZonaHoraria()
    {
        // When TZ was unset before, it is unset again rather than set to an empty value, which
        // would not mean the same thing.
        if (_habia)
            qputenv("TZ", _anterior);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool _habia;
    QByteArray _anterior;
};

// On success motivo is left untouched. Callers preset it to ilegible, so a comparison with any
// other motivo fails when nothing was thrown.
Extracto leerEn(const QString &ruta, ErrorImportacion::Motivo *motivo)
{
    try {
        return LectorOfx::leer(ruta);
    } catch (const ErrorImportacion &e) {
        *motivo = e.motivo();
    }
    // Reached only after a throw. The default Extracto has no movements, which the tests check
    // with size() == 0.
    return {};
}

} // namespace

// Each test writes into the same _carpeta, and files with the same name overwrite each other.
class PruebaLectorOfx : public QObject {
    Q_OBJECT

    QTemporaryDir _carpeta;

    QString escribir(const QByteArray &contenido, const QString &nombre = QStringLiteral("extracto.ofx"))
    {
        const QString ruta = _carpeta.filePath(nombre);
        QFile f(ruta);
        // Truncate keeps bytes from a longer earlier file from trailing the new content. qFatal
        // stops the run when a write is short, so a partial file is never read back and mistaken
        // for the reader's own behavior.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenido) != contenido.size())
            qFatal("cannot write the test statement");
        return ruta;
    }

private slots:
    // Qt Test calls init before every test function.
    void init() { EntornoPrueba::reiniciar(); }

    void leeLoQueDiceElBanco_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("cuenta");
        // Each entry has the form date|amount|description|id, with an ISO date and an amount with
        // two decimals.
        QTest::addColumn<QStringList>("movimientos"); // date|amount|description|id

        // The time in 20261115120000 is dropped and only the day 2026-11-15 is kept.
        QTest::newRow("ofx 1 sgml, checking")
            << bancoSgml(movSgml("20261103", "-42.17", "2026110301", "WHOLE FOODS #101")
                         + movSgml("20261115120000", "2450.00", "2026111502", "ACME PAYROLL", "DIRECT DEP")
                         + movSgml("20261128", "-9.99", "2026112803", "STREAMING CO", "STREAMING CO"))
            << "55501234"
            << QStringList{"2026-11-03|-42.17|WHOLE FOODS #101|2026110301", "2026-11-15|2450.00|ACME PAYROLL — DIRECT DEP|2026111502",
                           "2026-11-28|-9.99|STREAMING CO|2026112803"};
        QTest::newRow("ofx 2 xml, credit card")
            << tarjetaXml() << "4111999988887777"
            << QStringList{"2026-11-04|-23.40|Corner Books|CC-0001", "2026-11-20|100.00|Payment, thank you|CC-0002"};
        // <INTU.BID> is an extra tag of the QFX variant, placed before the first movement. It must
        // not disturb the reading.
        QTest::newRow("qfx, intuit tags")
            << bancoSgml("<INTU.BID>3000\n" + movSgml("20261101", "-5.00", "Q1", "ATM FEE")) << "55501234"
            << QStringList{"2026-11-01|-5.00|ATM FEE|Q1"};
        // With no NAME, the description comes from MEMO alone.
        QTest::newRow("memo only")
            << bancoSgml("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261102<TRNAMT>-1.50<FITID>M1<MEMO>Service charge</STMTTRN>\n")
            << "55501234" << QStringList{"2026-11-02|-1.50|Service charge|M1"};
    }

    void leeLoQueDiceElBanco()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, cuenta);
        QFETCH(QStringList, movimientos);
        const Extracto e = LectorOfx::leer(escribir(contenido));
        QCOMPARE(e.formato, QStringLiteral("ofx"));
        QCOMPARE(e.cuentaBanco, cuenta);
        QCOMPARE(e.moneda, QStringLiteral("USD"));
        QStringList leidos;
        for (const MovimientoExtracto &m : e.movimientos)
            leidos << QStringLiteral("%1|%2|%3|%4").arg(m.fecha.toString(Qt::ISODate), QString::number(m.monto, 'f', 2), m.descripcion, m.idBanco);
        QCOMPARE(leidos, movimientos);
    }

    void rechazaLoQueNoEsUnExtracto_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("motivo");
        const int noEs = int(ErrorImportacion::Motivo::noEsExtracto);
        QTest::newRow("plain text") << QByteArray("Dear customer,\nyour statement is attached.\n") << noEs;
        // A header with no body, or a body that is not OFX, is noEsExtracto. A real statement with
        // zero movements is the separate reason vacio.
        QTest::newRow("header, then nothing") << QByteArray(kCabeceraSgml) << noEs;
        QTest::newRow("header, then garbage") << QByteArray(kCabeceraSgml + "<OFX>\x01\x02 not really</OFX>") << noEs;
        QTest::newRow("a statement without movements") << bancoSgml(QByteArray()) << int(ErrorImportacion::Motivo::vacio);
    }

    void rechazaLoQueNoEsUnExtracto()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(int, motivo);
        try {
            LectorOfx::leer(escribir(contenido));
            // Reached only if leer returns instead of throwing.
            QFAIL("read a file that is not a statement");
        } catch (const ErrorImportacion &e) {
            QCOMPARE(int(e.motivo()), motivo);
        }
    }

    void archivoQueNoSePuedeAbrir()
    {
        try {
            // A file that cannot be opened is ilegible, which is kept apart from noEsExtracto.
            LectorOfx::leer(_carpeta.filePath(QStringLiteral("missing.ofx")));
            QFAIL("read a missing file");
        } catch (const ErrorImportacion &e) {
            QCOMPARE(int(e.motivo()), int(ErrorImportacion::Motivo::ilegible));
        }
    }

    // A download cut short reads as a shorter statement: refused instead.
    void archivoCortado_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        const QByteArray completo = bancoSgml(dieciseis());
        // The 12 bytes after the match are "Merchant num", so the file ends in the middle of the
        // eighth NAME.
        const qsizetype corte = completo.indexOf("Merchant number 8") + 12;
        QTest::newRow("sgml, cut in a description") << completo.left(corte);
        // The cut falls just before the ninth STMTTRN, so eight movements are complete but
        // BANKTRANLIST is never closed.
        QTest::newRow("sgml, cut after a movement") << completo.left(completo.indexOf("<STMTTRN>", corte));
        // BANKTRANLIST is closed, but LEDGERBAL and every closing tag after it are missing.
        QTest::newRow("sgml, list closed, document not") << completo.left(completo.indexOf("<LEDGERBAL>"));
        QTest::newRow("sgml, no closing tag at all") << QByteArray(completo).replace("</OFX>", "");
        // The cut falls inside the second transaction, just before its FITID value.
        QTest::newRow("xml, cut in the list") << tarjetaXml().left(tarjetaXml().indexOf("CC-0002"));
        QTest::newRow("xml, cut before the end") << tarjetaXml().left(tarjetaXml().indexOf("</CCSTMTRS>"));
    }

    void archivoCortado()
    {
        QFETCH(QByteArray, contenido);
        // Preset to a reason other than incompleto, so the comparison fails both when leer
        // succeeds and when it throws for another reason.
        auto motivo = ErrorImportacion::Motivo::ilegible;
        const Extracto e = leerEn(escribir(contenido), &motivo);
        QCOMPARE(e.movimientos.size(), 0);
        QCOMPARE(int(motivo), int(ErrorImportacion::Motivo::incompleto));
    }

    void archivoCompletoSeLeeEntero()
    {
        // The counterpart of archivoCortado: the same sixteen movements, left uncut, are all read.
        QCOMPARE(LectorOfx::leer(escribir(bancoSgml(dieciseis()))).movimientos.size(), 16);
    }

    // The posting day is the bank's, written in the file, wherever the
    // computer is and whatever zone the time carries.
    void elDiaEsElDelBanco_data()
    {
        QTest::addColumn<QByteArray>("zona");
        QTest::addColumn<QByteArray>("fecha");
        QTest::addColumn<QDate>("dia");
        // The zones run from UTC-10 to UTC+14, so each row's moment falls on a different calendar
        // day in some of them. For example, 17:02 on the 3rd at -8 is 01:02 on the 4th in UTC, yet
        // the expected day stays the 3rd.
        const QList<QByteArray> zonas = {"America/Los_Angeles", "Pacific/Honolulu", "UTC", "Europe/Madrid", "Asia/Kolkata", "Pacific/Kiritimati"};
        for (const QByteArray &z : zonas) {
            // This row also carries fractional seconds, ".000", before the zone.
            QTest::addRow("%s, evening in PST", z.constData()) << z << QByteArray("20261103170200.000[-8:PST]") << QDate(2026, 11, 3);
            QTest::addRow("%s, late at night in EST", z.constData()) << z << QByteArray("20261103233000[-5:EST]") << QDate(2026, 11, 3);
            // 01:00 on the 4th at +13 is 12:00 on the 3rd in UTC. The expected day is still the
            // 4th, as written in the file.
            QTest::addRow("%s, early in Auckland", z.constData()) << z << QByteArray("20261104010000[+13:NZDT]") << QDate(2026, 11, 4);
            QTest::addRow("%s, day only", z.constData()) << z << QByteArray("20261103") << QDate(2026, 11, 3);
            // 23:59:59 with no zone would become the next day if it were read as UTC and shown in
            // any zone east of it.
            QTest::addRow("%s, time without zone", z.constData()) << z << QByteArray("20261130235959") << QDate(2026, 11, 30);
        }
    }

    void elDiaEsElDelBanco()
    {
        QFETCH(QByteArray, zona);
        QFETCH(QByteArray, fecha);
        QFETCH(QDate, dia);
        // z restores TZ when the function ends, including when a failing QCOMPARE returns early.
        const ZonaHoraria z(zona);
        const Extracto e = LectorOfx::leer(escribir(bancoSgml(movSgml(fecha.constData(), "-12.00", "Z1", "Gas station"))));
        QCOMPARE(e.movimientos.size(), 1);
        QCOMPARE(e.movimientos.at(0).fecha, dia);
    }

    void textoConAmpersand_data()
    {
        QTest::addColumn<QByteArray>("nombre");
        QTest::addColumn<QString>("leido");
        // A bare ampersand is not a valid entity start, yet it must be kept literally in the
        // description.
        QTest::newRow("bare, short") << QByteArray("H&M") << QStringLiteral("H&M");
        QTest::newRow("bare, with spaces") << QByteArray("AT&T WIRELESS") << QStringLiteral("AT&T WIRELESS");
        QTest::newRow("bare, before a space") << QByteArray("BARNES & NOBLE") << QStringLiteral("BARNES & NOBLE");
        // An escaped &amp; is decoded to a single &.
        QTest::newRow("already escaped") << QByteArray("B&amp;Q") << QStringLiteral("B&Q");
    }

    void textoConAmpersand()
    {
        QFETCH(QByteArray, nombre);
        QFETCH(QString, leido);
        const Extracto e = LectorOfx::leer(escribir(bancoSgml(movSgml("20261103", "-5.00", "A1", nombre.constData()))));
        QCOMPARE(e.movimientos.size(), 1);
        QCOMPARE(e.movimientos.at(0).descripcion, leido);
    }

    void importeDemasiadoGrande_data()
    {
        QTest::addColumn<QByteArray>("monto");
        QTest::addColumn<bool>("admitido");
        // -999999999.99 is admitted, and one more cent is refused with importeExcesivo.
        QTest::newRow("the largest") << QByteArray("-999999999.99") << true;
        QTest::newRow("a cent more") << QByteArray("-1000000000.00") << false;
        // 300 digits are refused for the same reason.
        QTest::newRow("three hundred digits") << QByteArray(300, '9') << false;
    }

    void importeDemasiadoGrande()
    {
        QFETCH(QByteArray, monto);
        QFETCH(bool, admitido);
        auto motivo = ErrorImportacion::Motivo::ilegible;
        const Extracto e = leerEn(escribir(bancoSgml(movSgml("20261103", monto.constData(), "G1", "Big"))), &motivo);
        // An admitted amount gives one movement. A refused one leaves the empty Extracto returned
        // by leerEn.
        QCOMPARE(e.movimientos.size(), admitido ? 1 : 0);
        if (!admitido)
            QCOMPARE(int(motivo), int(ErrorImportacion::Motivo::importeExcesivo));
    }

    // Thousands of unclosed aggregates keep the SGML parser busy for
    // seconds: refused before it sees them.
    void anidamientoAbsurdo()
    {
        QByteArray contenido = kCabeceraSgml + "<OFX>\n";
        // 4000 STMTRS aggregates are opened and none is closed.
        for (int i = 0; i < 4000; ++i)
            contenido += "<STMTRS>\n";
        auto motivo = ErrorImportacion::Motivo::ilegible;
        leerEn(escribir(contenido), &motivo);
        // Deep nesting counts as noEsExtracto.
        QCOMPARE(int(motivo), int(ErrorImportacion::Motivo::noEsExtracto));
    }

    // Only the ACCTID is a number to remember, and only when the file has one;
    // two statements in one file come apart by account, never merged.
    void dosCuentasPorSeparado()
    {
        QByteArray dos = bancoSgml(movSgml("20261103", "-1.00", "D1", "One"));
        // A second statement, for account 55509999, with one movement.
        const QByteArray segunda = "<STMTTRNRS><TRNUID>2<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD\n"
                                   "<BANKACCTFROM><BANKID>021000021<ACCTID>55509999<ACCTTYPE>SAVINGS</BANKACCTFROM>\n"
                                   "<BANKTRANLIST><DTSTART>20261101<DTEND>20261130\n"
                                   + movSgml("20261104", "-2.00", "D2", "Two") + "</BANKTRANLIST></STMTRS></STMTTRNRS>";
        // The second statement is spliced in before the message set closes, so both statements
        // share one BANKMSGSRSV1.
        dos.replace("</BANKMSGSRSV1>", segunda + "</BANKMSGSRSV1>");
        const Extracto e = LectorOfx::leer(escribir(dos));
        QCOMPARE(e.movimientos.size(), 2);
        // With two accounts in the file, cuentaBanco stays empty and cuentasArchivo lists the
        // accounts in file order.
        QCOMPARE(e.cuentaBanco, QString());
        QCOMPARE(e.cuentasArchivo, (QStringList{QStringLiteral("55501234"), QStringLiteral("55509999")}));
        // deCuenta picks the movements of one account and sets that account as cuentaBanco.
        const Extracto ahorro = extracto::deCuenta(e, QStringLiteral("55509999"));
        QCOMPARE(ahorro.cuentaBanco, QStringLiteral("55509999"));
        QCOMPARE(ahorro.movimientos.size(), 1);
        QCOMPARE(ahorro.movimientos[0].idBanco, QStringLiteral("D2"));
        QCOMPARE(extracto::deCuenta(e, QStringLiteral("55501234")).movimientos[0].idBanco, QStringLiteral("D1"));
    }

    // The parser's copies live in this user's own folder and are gone after.
    void copiasTemporalesSeBorran()
    {
        // The reader's copies go in the export folder under "ofx".
        const QString carpeta = Exportador::carpetaExportacion() + QStringLiteral("/ofx");
        LectorOfx::leer(escribir(bancoSgml(movSgml("20261103", "-1.00", "C1", "A"))));
        // After leer returns, the folder exists, cannot be read by group or others nor written by
        // others, and holds no files, hidden ones included.
        QVERIFY(QFileInfo(carpeta).isDir());
        QVERIFY(!(QFileInfo(carpeta).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::WriteOther)));
        QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void rutaConEspaciosYAcentos()
    {
        // A file name with spaces, a non-ASCII letter and the .qfx extension must be read like any
        // other.
        const Extracto e = LectorOfx::leer(escribir(bancoSgml(movSgml("20261103", "-1.00", "X1", "A")), QStringLiteral("extracto de noviembre ñ.qfx")));
        QCOMPARE(e.movimientos.size(), 1);
    }
};

ORDAVI_TEST_MAIN(PruebaLectorOfx)
#include "test_lector_ofx.moc"
