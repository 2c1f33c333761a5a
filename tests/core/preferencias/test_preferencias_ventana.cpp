/*
 * Checks how a saved window rectangle is fitted to the screens present, and how the window's
 * geometry and maximized flag are saved, reloaded, and ignored when the stored text is damaged.
 * ajustarAPantallas() is static. It takes the saved rectangle, the screen rectangles and a minimum
 * size, and returns no value when there is no screen.
 */
#include "comun/entorno_prueba.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_ventana.h"

class PruebaPreferenciasVentana : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }

    void ajustarAPantallas_data()
    {
        QTest::addColumn<QRect>("guardada");
        QTest::addColumn<QList<QRect>>("pantallas");
        QTest::addColumn<QRect>("esperada");
        const QList<QRect> una{QRect(0, 0, 1920, 1080)};
        // Two screens side by side: the second starts at x 1920 and is 1280 x 1024.
        const QList<QRect> dos{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
        QTest::newRow("inside, kept") << QRect(100, 80, 1200, 820) << una << QRect(100, 80, 1200, 820);
        QTest::newRow("on the second screen, kept") << QRect(2000, 50, 1000, 900) << dos << QRect(2000, 50, 1000, 900);
        // Without the second screen, the 1000-wide window moves left until its right edge meets
        // 1920: x becomes 920, and y and size are kept.
        QTest::newRow("second screen unplugged") << QRect(2000, 50, 1000, 900) << una << QRect(920, 50, 1000, 900);
        // Nowhere near a screen: moved to the screen's corner at its own size.
        QTest::newRow("far off every screen") << QRect(-5000, -3000, 800, 700) << una << QRect(0, 0, 800, 700);
        // 1500 + 800 = 2300 passes 1920 by 380, so x becomes 1120.
        QTest::newRow("half past the right edge") << QRect(1500, 100, 800, 700) << una << QRect(1120, 100, 800, 700);
        // Too large: shrunk to the screen, 1920 x 1080.
        QTest::newRow("larger than the screen") << QRect(0, 0, 3000, 2000) << una << QRect(0, 0, 1920, 1080);
        // The 400 x 600 minimum yields to a 380 x 500 screen, and the window takes the screen's
        // size.
        QTest::newRow("screen smaller than the minimum") << QRect(0, 0, 1200, 820) << QList<QRect>{QRect(0, 0, 380, 500)}
                                                          << QRect(0, 0, 380, 500);
        // Of x 1700..2700, 220 pixels lie on the first screen and 780 on the second, so the window
        // moves onto the second at x 1920.
        QTest::newRow("straddling two, the larger part wins") << QRect(1700, 0, 1000, 800) << dos << QRect(1920, 0, 1000, 800);
    }

    void ajustarAPantallas()
    {
        QFETCH(QRect, guardada);
        QFETCH(QList<QRect>, pantallas);
        QFETCH(QRect, esperada);
        const auto r = PreferenciasVentana::ajustarAPantallas(guardada, pantallas, QSize(400, 600));
        QVERIFY(r.has_value());
        QCOMPARE(*r, esperada);
        // Whatever was saved, the window ends whole on one screen.
        bool dentro = false;
        for (const QRect &p : pantallas)
            dentro = dentro || p.contains(*r);
        QVERIFY(dentro);
    }

    void sinPantallasNoHayLugar()
    {
        QVERIFY(!PreferenciasVentana::ajustarAPantallas(QRect(0, 0, 800, 600), {}, QSize(400, 600)).has_value());
    }

    void idaYVuelta()
    {
        QVERIFY(!PreferenciasVentana().obtener().has_value());
        // A negative x is stored and read back as it is, together with the maximized flag.
        QVERIFY(PreferenciasVentana().guardar({QRect(-40, 25, 1300, 900), true}));
        AlmacenPreferencias::instancia().reiniciar();
        const auto g = PreferenciasVentana().obtener();
        QVERIFY(g.has_value());
        QCOMPARE(g->rect, QRect(-40, 25, 1300, 900));
        QVERIFY(g->maximizada);
    }

    void valorDanadoSeIgnora_data()
    {
        QTest::addColumn<QString>("texto");
        // Fewer than four numbers, non-numbers, a zero width and an empty value all read as no
        // saved geometry.
        QTest::newRow("three numbers") << QStringLiteral("1,2,3");
        QTest::newRow("letters") << QStringLiteral("a,b,c,d");
        QTest::newRow("zero width") << QStringLiteral("10,10,0,500");
        QTest::newRow("empty") << QString();
    }

    void valorDanadoSeIgnora()
    {
        QFETCH(QString, texto);
        AlmacenPreferencias::instancia().guardarTexto(QString::fromLatin1(PreferenciasVentana::kClaveRect), texto);
        QVERIFY(!PreferenciasVentana().obtener().has_value());
    }
};

ORDAVI_TEST_MAIN(PruebaPreferenciasVentana)
#include "test_preferencias_ventana.moc"
