/*
 * Checks how the forecast preferences read and save the span in days and the goals flag: defaults,
 * refused or unreadable values, and values that survive a store reload.
 */
#include "comun/entorno_prueba.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_prevision.h"

class PruebaPreferenciasPrevision : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }

    void leeLoGuardado_data()
    {
        QTest::addColumn<QString>("guardado"); // empty: nothing stored
        QTest::addColumn<int>("dias");
        QTest::newRow("nothing stored") << QString() << 30;
        QTest::newRow("60") << QStringLiteral("60") << 60;
        QTest::newRow("90") << QStringLiteral("90") << 90;
        // A stored 45, like text that is not a number, reads as the 30-day default rather than as
        // an error.
        QTest::newRow("a span not offered") << QStringLiteral("45") << 30;
        QTest::newRow("edited by hand") << QStringLiteral("ninety") << 30;
    }

    void leeLoGuardado()
    {
        QFETCH(QString, guardado);
        QFETCH(int, dias);
        // An empty row leaves the key absent instead of storing an empty string.
        if (!guardado.isEmpty())
            AlmacenPreferencias::instancia().guardarTexto(QString::fromLatin1(PreferenciasPrevision::kClaveDias), guardado);
        QCOMPARE(PreferenciasPrevision().dias(), dias);
    }

    void guardaYSobrevive()
    {
        QVERIFY(!PreferenciasPrevision().incluirMetas());
        // The save functions return whether the value was accepted.
        QVERIFY(PreferenciasPrevision().guardarDias(90));
        QVERIFY(PreferenciasPrevision().guardarIncluirMetas(true));
        AlmacenPreferencias::instancia().reiniciar();
        QCOMPARE(PreferenciasPrevision().dias(), 90);
        QVERIFY(PreferenciasPrevision().incluirMetas());
    }

    void rechazaUnPlazoNoOfrecido()
    {
        QVERIFY(PreferenciasPrevision().guardarDias(60));
        // A refused span returns false and leaves the earlier 60 in place.
        QVERIFY(!PreferenciasPrevision().guardarDias(45));
        QCOMPARE(PreferenciasPrevision().dias(), 60);
    }
};

ORDAVI_TEST_MAIN(PruebaPreferenciasPrevision)
#include "test_preferencias_prevision.moc"
