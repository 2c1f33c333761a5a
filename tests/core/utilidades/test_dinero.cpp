#include "comun/entorno_prueba.h"
#include "utilidades/dinero.h"
#include "utilidades/formato_moneda.h"

Q_DECLARE_METATYPE(std::optional<dinero::ErrorMonto>)

class TestDinero : public QObject {
    Q_OBJECT

private slots:
    void leerMonto_data()
    {
        using dinero::ErrorMonto;
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("monto");
        QTest::addColumn<std::optional<ErrorMonto>>("error");
        const std::optional<ErrorMonto> bien;
        QTest::newRow("plain") << QStringLiteral("86.4") << 86.4 << bien;
        QTest::newRow("pasted thousands") << QStringLiteral("1,500.00") << 1500.0 << bien;
        QTest::newRow("dollar sign") << QStringLiteral(" $ 1,500.00 ") << 1500.0 << bien;
        QTest::newRow("comma only groups") << QStringLiteral("12,50") << 1250.0 << bien;
        QTest::newRow("cents") << QStringLiteral("0.07") << 0.07 << bien;
        QTest::newRow("zeros past the cents") << QStringLiteral("3.1000") << 3.1 << bien;
        QTest::newRow("largest") << QStringLiteral("999999999.99") << 999999999.99 << bien;
        QTest::newRow("three decimals") << QStringLiteral("12.345") << 0.0 << std::optional(ErrorMonto::demasiadosDecimales);
        QTest::newRow("tenth of a cent") << QStringLiteral("0.001") << 0.0 << std::optional(ErrorMonto::demasiadosDecimales);
        QTest::newRow("too large") << QStringLiteral("1000000000") << 0.0 << std::optional(ErrorMonto::demasiadoGrande);
        QTest::newRow("far too large") << QStringLiteral("1e15") << 0.0 << std::optional(ErrorMonto::demasiadoGrande);
        QTest::newRow("zero") << QStringLiteral("0.00") << 0.0 << std::optional(ErrorMonto::noPositivo);
        QTest::newRow("negative") << QStringLiteral("-3") << 0.0 << std::optional(ErrorMonto::noPositivo);
        QTest::newRow("words") << QStringLiteral("twelve") << 0.0 << std::optional(ErrorMonto::ilegible);
        QTest::newRow("two points") << QStringLiteral("1.2.3") << 0.0 << std::optional(ErrorMonto::ilegible);
        QTest::newRow("empty") << QString() << 0.0 << std::optional(ErrorMonto::ilegible);
        QTest::newRow("only the sign") << QStringLiteral("$") << 0.0 << std::optional(ErrorMonto::ilegible);
        QTest::newRow("nan") << QStringLiteral("nan") << 0.0 << std::optional(ErrorMonto::ilegible);
        QTest::newRow("infinity") << QStringLiteral("inf") << 0.0 << std::optional(ErrorMonto::ilegible);
    }

    void leerMonto()
    {
        QFETCH(QString, texto);
        QFETCH(double, monto);
        QFETCH(std::optional<dinero::ErrorMonto>, error);
        const dinero::LecturaMonto l = dinero::leerMonto(texto);
        QCOMPARE(l.error, error);
        QCOMPARE(l.monto.has_value(), !error.has_value());
        if (l.monto)
            QCOMPARE(*l.monto, monto);
    }

    // Cents round as formatearMoneda shows them, so a sum of cents is the sum
    // of the figures on screen.
    void centavosComoSeMuestran_data()
    {
        QTest::addColumn<double>("monto");
        QTest::addColumn<qint64>("centavos");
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
        QCOMPARE(dinero::redondear(monto), double(centavos) / 100.0);
    }

    void esCentavos_data()
    {
        QTest::addColumn<double>("monto");
        QTest::addColumn<bool>("entero");
        QTest::newRow("12.34") << 12.34 << true;
        QTest::newRow("0.07") << 0.07 << true;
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
