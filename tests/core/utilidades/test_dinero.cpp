/*
 * Table-driven tests of the dinero helpers that read and check money amounts. leerMonto turns
 * typed text in English or Spanish notation into a positive amount with at most two decimals, or
 * into a single ErrorMonto. leerMontoOCero relaxes only the rule against zero, and revisar applies
 * the same limits to a double that is already parsed. The other cases tie the helpers together:
 * paraCampo output reads back as the rounded amount, and centavos and redondear agree with what
 * formatearMoneda shows. mensaje gives the English text for each error, and esCentavos tells
 * whether a double is already whole cents.
 */
#include "comun/entorno_prueba.h"
#include "utilidades/dinero.h"
#include "utilidades/formato_moneda.h"

#include <cmath>

// Registers both types with Qt's meta-type system so that they can serve as QTest data columns.
Q_DECLARE_METATYPE(std::optional<dinero::ErrorMonto>)
Q_DECLARE_METATYPE(dinero::ErrorMonto)

class TestDinero : public QObject {
    Q_OBJECT

private slots:
    // One reader for English and Spanish: a separator followed by one or two
    // digits at the end is the decimal mark, one followed by three groups
    // thousands, and anything that reads two ways is refused.
    void leerMonto_data()
    {
        using dinero::ErrorMonto;
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("monto");
        QTest::addColumn<std::optional<ErrorMonto>>("error");
        // An empty optional means the text must read without any error.
        const std::optional<ErrorMonto> bien;
        auto falla = [](ErrorMonto e) { return std::optional<ErrorMonto>(e); };
        QTest::newRow("plain") << QStringLiteral("86.4") << 86.4 << bien;
        QTest::newRow("pasted thousands") << QStringLiteral("1,500.00") << 1500.0 << bien;
        QTest::newRow("dollar sign") << QStringLiteral(" $ 1,500.00 ") << 1500.0 << bien;
        QTest::newRow("comma decimal, two digits") << QStringLiteral("12,50") << 12.5 << bien;
        QTest::newRow("comma decimal, one digit") << QStringLiteral("12,5") << 12.5 << bien;
        QTest::newRow("point decimal") << QStringLiteral("12.50") << 12.5 << bien;
        QTest::newRow("comma decimal cents") << QStringLiteral("0,07") << 0.07 << bien;
        QTest::newRow("leading comma") << QStringLiteral(",5") << 0.5 << bien;
        QTest::newRow("cents") << QStringLiteral("0.07") << 0.07 << bien;
        // Zeros past the cents do not count against the two-decimal rule, so "3.1000" reads as 3.1
        // while "12,3456" is refused.
        QTest::newRow("zeros past the cents") << QStringLiteral("3.1000") << 3.1 << bien;
        // A lone separator followed by exactly three digits, with digits before it, reads as
        // thousands, so "1,234" is 1234.
        QTest::newRow("comma thousands") << QStringLiteral("1,234") << 1234.0 << bien;
        QTest::newRow("point thousands") << QStringLiteral("1.234") << 1234.0 << bien;
        QTest::newRow("point thousands, two-digit group") << QStringLiteral("12.345") << 12345.0 << bien;
        QTest::newRow("English grouped with cents") << QStringLiteral("1,234.56") << 1234.56 << bien;
        QTest::newRow("Spanish grouped with cents") << QStringLiteral("1.234,56") << 1234.56 << bien;
        QTest::newRow("English millions") << QStringLiteral("1,234,567") << 1234567.0 << bien;
        QTest::newRow("Spanish millions") << QStringLiteral("1.234.567") << 1234567.0 << bien;
        QTest::newRow("Spanish millions with cents") << QStringLiteral("$1.234.567,89") << 1234567.89 << bien;
        // With a single 0 before the separator, "0,500" reads as the fraction 0.5 and not as
        // thousands.
        QTest::newRow("zero point three digits") << QStringLiteral("0,500") << 0.5 << bien;
        QTest::newRow("largest") << QStringLiteral("999999999.99") << 999999999.99 << bien;
        QTest::newRow("largest, Spanish") << QStringLiteral("999.999.999,99") << 999999999.99 << bien;
        // The comma has already grouped thousands, so the point is the decimal mark, and three
        // digits after it are too many.
        QTest::newRow("three decimals after grouping") << QStringLiteral("1,234.567") << 0.0 << falla(ErrorMonto::demasiadosDecimales);
        QTest::newRow("four decimals") << QStringLiteral("12,3456") << 0.0 << falla(ErrorMonto::demasiadosDecimales);
        QTest::newRow("tenth of a cent") << QStringLiteral("0.001") << 0.0 << falla(ErrorMonto::demasiadosDecimales);
        QTest::newRow("tenth of a cent, comma") << QStringLiteral("0,001") << 0.0 << falla(ErrorMonto::demasiadosDecimales);
        // Three digits after a lone separator would mean thousands, but four digits before it
        // break the grouping. The text is therefore refused instead of guessed.
        QTest::newRow("thousand or fraction, comma") << QStringLiteral("1234,500") << 0.0 << falla(ErrorMonto::ambiguo);
        QTest::newRow("thousand or fraction, point") << QStringLiteral("1234.500") << 0.0 << falla(ErrorMonto::ambiguo);
        QTest::newRow("no digits before three") << QStringLiteral(",500") << 0.0 << falla(ErrorMonto::ambiguo);
        // One billion is past the largest amount, 999,999,999.99, which the message table also
        // states.
        QTest::newRow("too large") << QStringLiteral("1000000000") << 0.0 << falla(ErrorMonto::demasiadoGrande);
        QTest::newRow("too large, grouped") << QStringLiteral("1.000.000.000") << 0.0 << falla(ErrorMonto::demasiadoGrande);
        QTest::newRow("twenty digits") << QStringLiteral("99999999999999999999") << 0.0 << falla(ErrorMonto::demasiadoGrande);
        // 400 nines overflow a double, yet they are still reported as too large and not as
        // unreadable.
        QTest::newRow("beyond a double") << QStringLiteral("9").repeated(400) << 0.0 << falla(ErrorMonto::demasiadoGrande);
        // Exponent notation is refused even when the value it stands for is small.
        QTest::newRow("scientific") << QStringLiteral("1e15") << 0.0 << falla(ErrorMonto::malEscrito);
        QTest::newRow("scientific, small") << QStringLiteral("1e2") << 0.0 << falla(ErrorMonto::malEscrito);
        QTest::newRow("trailing point") << QStringLiteral("12.") << 0.0 << falla(ErrorMonto::malEscrito);
        QTest::newRow("trailing comma") << QStringLiteral("12,") << 0.0 << falla(ErrorMonto::malEscrito);
        QTest::newRow("two points") << QStringLiteral("1.2.3") << 0.0 << falla(ErrorMonto::malEscrito);
        QTest::newRow("groups of two") << QStringLiteral("1,23,456") << 0.0 << falla(ErrorMonto::malEscrito);
        QTest::newRow("two decimal commas") << QStringLiteral("1.234,5,6") << 0.0 << falla(ErrorMonto::malEscrito);
        QTest::newRow("inner space") << QStringLiteral("12 500") << 0.0 << falla(ErrorMonto::malEscrito);
        QTest::newRow("hex") << QStringLiteral("0x10") << 0.0 << falla(ErrorMonto::malEscrito);
        QTest::newRow("zero") << QStringLiteral("0.00") << 0.0 << falla(ErrorMonto::noPositivo);
        QTest::newRow("zero, comma") << QStringLiteral("0,00") << 0.0 << falla(ErrorMonto::noPositivo);
        // A minus sign is reported as not positive, even when it comes with "$" and a comma
        // decimal.
        QTest::newRow("negative") << QStringLiteral("-3") << 0.0 << falla(ErrorMonto::noPositivo);
        QTest::newRow("negative dollars") << QStringLiteral("-$3,50") << 0.0 << falla(ErrorMonto::noPositivo);
        QTest::newRow("words") << QStringLiteral("twelve") << 0.0 << falla(ErrorMonto::ilegible);
        // Text with no usable digits is unreadable, including "nan" and "inf", which a plain
        // double parser would accept.
        QTest::newRow("empty") << QString() << 0.0 << falla(ErrorMonto::ilegible);
        QTest::newRow("only the sign") << QStringLiteral("$") << 0.0 << falla(ErrorMonto::ilegible);
        QTest::newRow("nan") << QStringLiteral("nan") << 0.0 << falla(ErrorMonto::ilegible);
        QTest::newRow("infinity") << QStringLiteral("inf") << 0.0 << falla(ErrorMonto::ilegible);
    }

    void leerMonto()
    {
        QFETCH(QString, texto);
        QFETCH(double, monto);
        QFETCH(std::optional<dinero::ErrorMonto>, error);
        const dinero::LecturaMonto l = dinero::leerMonto(texto);
        QCOMPARE(l.error, error);
        // An amount is present exactly when there is no error.
        QCOMPARE(l.monto.has_value(), !error.has_value());
        if (l.monto)
            QCOMPARE(*l.monto, monto);
    }

    // An opening balance may be 0; every other rule holds.
    void leerMontoOCero_data()
    {
        using dinero::ErrorMonto;
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("monto");
        QTest::addColumn<std::optional<ErrorMonto>>("error");
        const std::optional<ErrorMonto> bien;
        auto falla = [](ErrorMonto e) { return std::optional<ErrorMonto>(e); };
        QTest::newRow("zero") << QStringLiteral("0") << 0.0 << bien;
        // "-0" reads as zero, and the signbit check below requires the result to be +0 and not -0.
        QTest::newRow("minus zero") << QStringLiteral("-0") << 0.0 << bien;
        QTest::newRow("Spanish") << QStringLiteral("2.500,75") << 2500.75 << bien;
        QTest::newRow("scientific") << QStringLiteral("1e13") << 0.0 << falla(ErrorMonto::malEscrito);
        // The upper limit and the notation rules are the same as for leerMonto; only zero is
        // allowed.
        QTest::newRow("too large") << QStringLiteral("10000000000000") << 0.0 << falla(ErrorMonto::demasiadoGrande);
        QTest::newRow("fraction of a cent") << QStringLiteral("0.005") << 0.0 << falla(ErrorMonto::demasiadosDecimales);
        QTest::newRow("negative") << QStringLiteral("-5") << 0.0 << falla(ErrorMonto::noPositivo);
    }

    void leerMontoOCero()
    {
        QFETCH(QString, texto);
        QFETCH(double, monto);
        QFETCH(std::optional<dinero::ErrorMonto>, error);
        const dinero::LecturaMonto l = dinero::leerMontoOCero(texto);
        QCOMPARE(l.error, error);
        if (!error) {
            QVERIFY(l.monto);
            QCOMPARE(*l.monto, monto);
            QVERIFY(!std::signbit(*l.monto));
        }
    }

    void revisar_data()
    {
        using dinero::ErrorMonto;
        QTest::addColumn<double>("monto");
        QTest::addColumn<std::optional<ErrorMonto>>("error");
        // revisar works on a double: infinity counts as too large, NaN as unreadable, and a third
        // decimal as too many decimals.
        QTest::newRow("cents") << 12.34 << std::optional<ErrorMonto>();
        QTest::newRow("largest") << dinero::kMaximo << std::optional<ErrorMonto>();
        QTest::newRow("zero") << 0.0 << std::optional(ErrorMonto::noPositivo);
        QTest::newRow("1e20") << 1e20 << std::optional(ErrorMonto::demasiadoGrande);
        QTest::newRow("infinity") << qInf() << std::optional(ErrorMonto::demasiadoGrande);
        QTest::newRow("not a number") << qQNaN() << std::optional(ErrorMonto::ilegible);
        QTest::newRow("tenth of a cent") << 12.345 << std::optional(ErrorMonto::demasiadosDecimales);
    }

    void revisar()
    {
        QFETCH(double, monto);
        QFETCH(std::optional<dinero::ErrorMonto>, error);
        QCOMPARE(dinero::revisar(monto), error);
    }

    // What a field shows to be edited reads back as the amount shown.
    void paraCampoSeLeeIgual_data()
    {
        QTest::addColumn<double>("monto");
        QTest::addColumn<QString>("texto");
        // Whole amounts show without decimals, others with exactly two, with no grouping and no
        // currency sign.
        QTest::newRow("whole") << 1500.0 << QStringLiteral("1500");
        QTest::newRow("half") << 12.5 << QStringLiteral("12.50");
        QTest::newRow("thousands with cents") << 1234.5 << QStringLiteral("1234.50");
        // A finer amount is shown rounded, so reading the text back gives redondear(monto) and not
        // monto itself.
        QTest::newRow("finer rounds as shown") << 12.345 << QStringLiteral("12.35");
        QTest::newRow("largest") << dinero::kMaximo << QStringLiteral("999999999.99");
    }

    void paraCampoSeLeeIgual()
    {
        QFETCH(double, monto);
        QFETCH(QString, texto);
        QCOMPARE(dinero::paraCampo(monto), texto);
        QCOMPARE(dinero::leerMonto(texto).monto, std::optional<double>(dinero::redondear(monto)));
    }

    // Every refusal says why (the Spanish texts are checked with the
    // screens, which carry the translations).
    void mensajes_data()
    {
        using dinero::ErrorMonto;
        QTest::addColumn<ErrorMonto>("error");
        QTest::addColumn<QString>("texto");
        QTest::newRow("ambiguous") << ErrorMonto::ambiguo
                                   << "Unclear amount: write cents with one or two digits (1234.50) or thousands in "
                                      "groups of three (1,234).";
        QTest::newRow("largest") << ErrorMonto::demasiadoGrande << "Amount must be at most $999,999,999.99.";
        QTest::newRow("cents") << ErrorMonto::demasiadosDecimales << "Use at most two decimals (cents).";
        QTest::newRow("notation") << ErrorMonto::malEscrito << "Write the amount in digits, such as 1234.56 or 1,234.56.";
        QTest::newRow("zero") << ErrorMonto::noPositivo << "Amount must be greater than 0.";
    }

    void mensajes()
    {
        QFETCH(dinero::ErrorMonto, error);
        QFETCH(QString, texto);
        QCOMPARE(dinero::mensaje(error), texto);
    }

    // Cents round as formatearMoneda shows them, so a sum of cents is the sum
    // of the figures on screen.
    void centavosComoSeMuestran_data()
    {
        QTest::addColumn<double>("monto");
        QTest::addColumn<qint64>("centavos");
        // In these rows half cents round up as they are shown: 12.345 gives 1235 and 999.995 gives
        // 100000, while 1.005 gives 100 and 0.004 gives 0.
        QTest::newRow("12.345") << 12.345 << qint64(1235);
        QTest::newRow("999.995") << 999.995 << qint64(100000);
        QTest::newRow("1.005") << 1.005 << qint64(100);
        QTest::newRow("0.125") << 0.125 << qint64(13);
        QTest::newRow("0.004") << 0.004 << qint64(0);
        QTest::newRow("19.999") << 19.999 << qint64(2000);
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << qint64(30);
    }

    void centavosComoSeMuestran()
    {
        QFETCH(double, monto);
        QFETCH(qint64, centavos);
        QCOMPARE(dinero::centavos(monto), centavos);
        // The same figure as the one shown.
        const QString mostrado = formatearMoneda(monto).remove(QLatin1Char('$')).remove(QLatin1Char(','));
        QCOMPARE(qRound64(mostrado.toDouble() * 100), centavos);
        // redondear must equal the cent count divided by 100.
        QCOMPARE(dinero::redondear(monto), double(centavos) / 100.0);
    }

    void esCentavos_data()
    {
        QTest::addColumn<double>("monto");
        QTest::addColumn<bool>("entero");
        QTest::newRow("12.34") << 12.34 << true;
        QTest::newRow("0.07") << 0.07 << true;
        // The double sum 0.1 + 0.2 is not exactly 0.3, but it still counts as whole cents.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << true;
        QTest::newRow("999999999.99") << 999999999.99 << true;
        QTest::newRow("12.345") << 12.345 << false;
        QTest::newRow("0.001") << 0.001 << false;
    }

    void esCentavos()
    {
        QFETCH(double, monto);
        QFETCH(bool, entero);
        QCOMPARE(dinero::esCentavos(monto), entero);
    }
};

ORDAVI_TEST_MAIN(TestDinero)
#include "test_dinero.moc"
