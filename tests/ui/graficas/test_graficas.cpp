/*
 * Tests the chart code: the monotone curve helper, the sparkline widget and the doughnut chart.
 * The curve tests sample both the curve's evaluation function and the Bézier path built from it,
 * and require every sample to stay between the two data points around it, so the line never
 * overshoots. The widget tests size a widget, feed it values, read back computed points, angles or
 * hit results, and render it into a transparent image to check single pixels. Fonts are loaded
 * once before all tests because the doughnut's text fitting depends on real font metrics.
 */
#include "comun/entorno_prueba.h"
#include "ui/graficas/curva_monotona.h"
#include "ui/graficas/grafica_dona.h"
#include "ui/graficas/mini_grafica.h"
#include "ui/theme/app_theme.h"
#include "utilidades/formato_moneda.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>

// Registers the point list as a metatype so QTest can carry it in a data column.
Q_DECLARE_METATYPE(QList<QPointF>)

namespace {

// Builds points at x = 0, 1, 2 and so on from y values; for example, {3, -4} gives (0, 3) and (1,
// -4).
QList<QPointF> serie(const QList<double> &ys)
{
    QList<QPointF> p;
    for (qsizetype i = 0; i < ys.size(); ++i)
        p << QPointF(i, ys[i]);
    return p;
}

// Every sampled point of the drawn path lies within the y range of the two
// data points whose x range holds it.
QString revisarDentro(const QList<QPointF> &p, const QList<QPointF> &muestras)
{
    for (const QPointF &m : muestras) {
        qsizetype i = 0;
        // Advances to the segment whose right end reaches the sample's x, but never past the last
        // segment, so i + 1 stays valid; samples left of the first point use the first segment.
        while (i + 2 < p.size() && m.x() > p[i + 1].x())
            ++i;
        const double lo = std::min(p[i].y(), p[i + 1].y());
        const double hi = std::max(p[i].y(), p[i + 1].y());
        // Relative tolerance that never falls below 1e-9; for y near 13990 it allows about 1.4e-5,
        // which absorbs rounding in large values.
        const double tolerancia = 1e-9 * std::max({1.0, std::abs(lo), std::abs(hi)});
        if (m.y() < lo - tolerancia || m.y() > hi + tolerancia)
            return QStringLiteral("x=%1 y=%2 outside [%3, %4]").arg(m.x()).arg(m.y(), 0, 'g', 17).arg(lo, 0, 'g', 17).arg(hi, 0, 'g', 17);
    }
    // An empty string means every sample passed; callers test it with isEmpty.
    return QString();
}

// Cubic Bézier point in Bernstein form for t from 0 to 1; t = 0 gives a and t = 1 gives d.
QPointF bezier(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d, qreal t)
{
    const qreal u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// Renders the widget and its children into a transparent premultiplied image, so pixels that
// nothing painted read alpha 0.
QImage pintar(QWidget &w)
{
    QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

} // namespace

class PruebaGraficas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppTheme::cargarFuentes(); }

    void curvaSinSobrepaso_data()
    {
        QTest::addColumn<QList<QPointF>>("puntos");
        // Each row is a shape that can make a cubic spline overshoot: alternation, steps, an
        // isolated peak, flats next to jumps, large or negative values, a constant run, two
        // points, or uneven x spacing.
        QTest::newRow("zigzag") << serie({0, 10, 0, 10, 0, 10});
        QTest::newRow("escalon") << serie({0, 0, 100, 100, 100, 0});
        QTest::newRow("pico aislado") << serie({5, 5, 5, 80, 5, 5});
        QTest::newRow("subida brusca y llano") << serie({0, 1, 2, 100, 101, 101});
        QTest::newRow("saldos reales") << serie({12500.75, 12480.10, 13990.00, 13989.99, 9000.5, 15000.0});
        QTest::newRow("negativos") << serie({-200, -100, -150, -150, -300, 40});
        QTest::newRow("iguales") << serie({7, 7, 7, 7, 7, 7});
        QTest::newRow("dos puntos") << serie({3, -4});
        QTest::newRow("x irregulares") << QList<QPointF>{{0, 0}, {0.5, 10}, {3, 11}, {3.2, 0}, {9, 4}};
        QTest::newRow("coordenadas de pantalla") << QList<QPointF>{{1.5, 60}, {21.5, 4}, {41.5, 58}, {61.5, 57.9}, {81.5, 4.2}, {101.5, 60}};
    }

    void curvaSinSobrepaso()
    {
        QFETCH(QList<QPointF>, puntos);
        // The formula, sampled densely.
        QList<QPointF> muestras;
        const qreal x0 = puntos.first().x(), x1 = puntos.last().x();
        // Takes 4001 evenly spaced samples from the first to the last x, both ends included.
        for (int k = 0; k <= 4000; ++k) {
            const qreal x = x0 + (x1 - x0) * k / 4000.0;
            muestras << QPointF(x, curva_monotona::evaluar(puntos, x));
        }
        QString fallo = revisarDentro(puntos, muestras);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));

        // The path that is drawn: its Bézier segments, sampled.
        const QPainterPath c = curva_monotona::camino(puntos);
        // The path is one moveTo plus three elements per cubic segment; for example, 6 points give
        // 1 + 3·5 = 16 elements.
        QCOMPARE(c.elementCount(), 1 + 3 * (puntos.size() - 1));
        muestras.clear();
        for (int s = 0; s + 1 < puntos.size(); ++s) {
            // Segment s starts at element 3s, the previous segment's end point, followed by its
            // two control points and its end point at 3s+1 to 3s+3.
            const QPointF a = c.elementAt(1 + 3 * s - 1), b = c.elementAt(1 + 3 * s), cc = c.elementAt(2 + 3 * s), d = c.elementAt(3 + 3 * s);
            // Each segment's ends must be the data points themselves, not points near them.
            QCOMPARE(QPointF(a), puntos[s]);
            QCOMPARE(QPointF(d), puntos[s + 1]);
            for (int k = 0; k <= 500; ++k)
                muestras << bezier(a, b, cc, d, k / 500.0);
        }
        fallo = revisarDentro(puntos, muestras);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));

        // It passes through every point.
        for (const QPointF &p : puntos)
            QVERIFY(std::abs(curva_monotona::evaluar(puntos, p.x()) - p.y()) < 1e-9 * std::max(1.0, std::abs(p.y())));
    }

    void curvaEsSuaveDondeSigueSubiendo()
    {
        // A steady rise keeps a slope at the middle point: a smooth curve,
        // not a polyline with corners.
        const QList<qreal> m = curva_monotona::pendientes(serie({0, 1, 3, 6}));
        QVERIFY(m[1] > 0);
        QVERIFY(m[2] > 0);
        // A peak or valley is flat there.
        const QList<qreal> pico = curva_monotona::pendientes(serie({0, 5, 0}));
        QCOMPARE(pico[1], 0.0);
    }

    void curvaConMenosDeDosPuntos()
    {
        // Fewer than two points give an empty path rather than a lone move.
        QVERIFY(curva_monotona::camino({}).isEmpty());
        QVERIFY(curva_monotona::camino({QPointF(1, 1)}).isEmpty());
    }

    void rangoMiniGrafica_data()
    {
        QTest::addColumn<QList<double>>("valores");
        QTest::addColumn<double>("minimo");
        QTest::addColumn<double>("maximo");
        // Rows spell out the margin: a fifth of the spread on each side, so 100..200 gives
        // 80..220, but one unit when the spread is below one, so 10..10.5 gives 9..11.5; a spread
        // of exactly one still uses a fifth, giving -0.2..1.2.
        QTest::newRow("un quinto de margen") << QList<double>{100, 200, 150} << 80.0 << 220.0;
        QTest::newRow("todos iguales: mas y menos uno") << QList<double>{500, 500, 500, 500, 500, 500} << 499.0 << 501.0;
        QTest::newRow("diferencia menor que uno") << QList<double>{10, 10.5} << 9.0 << 11.5;
        QTest::newRow("diferencia de uno") << QList<double>{0, 1} << -0.2 << 1.2;
    }

    void rangoMiniGrafica()
    {
        QFETCH(QList<double>, valores);
        QFETCH(double, minimo);
        QFETCH(double, maximo);
        // Compared within 1e-9, since fifths are not exact in binary floating point.
        const auto [mn, mx] = MiniGrafica::rango(valores);
        QVERIFY(std::abs(mn - minimo) < 1e-9);
        QVERIFY(std::abs(mx - maximo) < 1e-9);
    }

    void miniGraficaPlanaEnElCentroYPuntoFinal()
    {
        MiniGrafica g;
        // With a height of 64, the halfway line checked below is y = 32.
        g.resize(110, 64);
        g.establecerValores({500, 500, 500, 500, 500, 500});
        const QList<QPointF> p = g.puntos();
        QCOMPARE(p.size(), 6);
        for (const QPointF &q : p)
            QVERIFY(std::abs(q.y() - p.first().y()) < 1e-9);
        // The flat line sits halfway in the drawing area.
        QVERIFY(std::abs(p.first().y() - 32) < 1.0);
        QVERIFY(p.last().x() > p.first().x());
        const QImage img = pintar(g);
        // The pixel at the last point must be exactly this colour, which checks that a final
        // marker is painted there.
        const QColor punto = img.pixelColor(p.last().toPoint());
        QCOMPARE(punto.rgb(), QColor(0x49, 0xF0, 0xBE).rgb());
    }

    void miniGraficaConUnValorNoDibuja()
    {
        MiniGrafica g;
        g.resize(110, 64);
        g.establecerValores({42});
        // One value yields no points, and the whole rendered image must stay transparent.
        QVERIFY(g.puntos().isEmpty());
        const QImage img = pintar(g);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                QCOMPARE(img.pixelColor(x, y).alpha(), 0);
    }

    void donaEmpiezaArribaYGiraEnSentidoHorario()
    {
        GraficaDona d;
        d.setFixedSize(124, 124);
        d.establecerGeometria(38, 16, 20, 2);
        d.establecerSecciones({{75, QColor(Qt::red)}, {25, QColor(Qt::blue)}});
        // Angles follow QPainter's convention of degrees counter-clockwise from three o'clock, so
        // 90 is twelve o'clock and a negative sweep turns clockwise. A slice of 75 out of 100
        // sweeps -270, and the next slice starts at 90 - 270 = -180 and sweeps -90.
        const auto [inicio0, barrido0] = d.angulos(0);
        QCOMPARE(inicio0, 90.0);
        QCOMPARE(barrido0, -270.0);
        const auto [inicio1, barrido1] = d.angulos(1);
        QCOMPARE(inicio1, -180.0);
        QCOMPARE(barrido1, -90.0);
        // Right and bottom belong to the first slice, the upper left quarter
        // to the second.
        const QPointF c(62, 62);
        QCOMPARE(d.seccionEn(c + QPointF(46, 0)), 0);
        QCOMPARE(d.seccionEn(c + QPointF(0, 46)), 0);
        QCOMPARE(d.seccionEn(c + QPointF(-33, -33)), 1);
        // The centre, which is the hole, and a point 60 px to the right, which is beyond the ring,
        // hit no slice and return -1.
        QCOMPARE(d.seccionEn(c), -1);
        QCOMPARE(d.seccionEn(c + QPointF(60, 0)), -1);

        const QImage img = pintar(d);
        QCOMPARE(img.pixelColor((c + QPointF(46, 0)).toPoint()).rgb(), QColor(Qt::red).rgb());
        QCOMPARE(img.pixelColor((c + QPointF(-33, -33)).toPoint()).rgb(), QColor(Qt::blue).rgb());
        // The hole is empty, and so is the 2-wide gap at twelve o'clock.
        QCOMPARE(img.pixelColor(62, 62).alpha(), 0);
        // At the top of the ring, x 61 and 62 fall inside the gap and stay transparent, while x 65
        // already belongs to the first slice.
        QCOMPARE(img.pixelColor(61, 62 - 46).alpha(), 0);
        QCOMPARE(img.pixelColor(62, 62 - 46).alpha(), 0);
        QCOMPARE(img.pixelColor(65, 62 - 46).rgb(), QColor(Qt::red).rgb());
    }

    void donaResaltadaCrece()
    {
        GraficaDona d;
        d.setFixedSize(124, 124);
        d.establecerGeometria(38, 16, 20, 2);
        d.establecerSecciones({{1, QColor(Qt::red)}, {1, QColor(Qt::blue)}});
        // This point, 56 px right of the centre, lies outside the normal ring; highlighting slice
        // 0 must make the slice reach it, both in the painting and in the hit test.
        const QPoint borde(62 + 56, 62);
        QCOMPARE(pintar(d).pixelColor(borde).alpha(), 0);
        QCOMPARE(d.seccionEn(borde), -1);
        d.establecerSeccionResaltada(0);
        QCOMPARE(pintar(d).pixelColor(borde).rgb(), QColor(Qt::red).rgb());
        QCOMPARE(d.seccionEn(borde), 0);
    }

    void donaDeUnaSeccionEsUnAnilloSinCorte()
    {
        GraficaDona d;
        d.setFixedSize(124, 124);
        d.establecerGeometria(38, 16, 20, 2);
        // With one slice at zero, the other is the only one drawn, so red covers twelve and nine
        // o'clock with no gap at the top.
        d.establecerSecciones({{0, QColor(Qt::blue)}, {10, QColor(Qt::red)}});
        const QImage img = pintar(d);
        QCOMPARE(img.pixelColor(62, 62 - 46).rgb(), QColor(Qt::red).rgb());
        QCOMPARE(img.pixelColor(62 - 46, 62).rgb(), QColor(Qt::red).rgb());
    }

    // The hole's amount always fits: smaller, then short, never cut on both
    // sides. The whole amount stays the chart's name.
    void donaAjustaElTextoDelCentro_data()
    {
        QTest::addColumn<double>("monto");
        QTest::addColumn<QString>("mostrado");
        // $1,234.50 fits at full size, $9,876.54 fits only with a smaller font, and larger amounts
        // fall back to the compact form.
        QTest::newRow("cabe entero") << 1234.5 << "$1,234.50";
        QTest::newRow("cabe encogido") << 9876.54 << "$9,876.54";
        QTest::newRow("abreviado") << 1e15 << "$1,000T";
        QTest::newRow("millones abreviados") << 123456789.0 << "$123M";
    }

    void donaAjustaElTextoDelCentro()
    {
        QFETCH(double, monto);
        QFETCH(QString, mostrado);
        GraficaDona d;
        d.setFixedSize(124, 124);
        d.establecerGeometria(38, 16, 20, 2);
        d.establecerSecciones({{monto, QColor(Qt::red)}});
        // Gives the chart both the full amount and its compact form, so the fitting can choose
        // between them.
        d.establecerCentro(formatearMoneda(monto), QStringLiteral("Total"), QColor(), formatearMonedaCompacta(monto));
        const GraficaDona::Ajuste a = d.principalAjustado();
        QCOMPARE(a.texto, mostrado);
        // Whatever text is chosen must fit the centre's width, with a font no smaller than 10 px.
        QVERIFY(QFontMetricsF(a.fuente).horizontalAdvance(a.texto) <= d.anchoCentro());
        QVERIFY(a.fuente.pixelSize() >= 10);
        // The accessible name keeps the full amount and the label even when the compact form is
        // what is drawn.
        QCOMPARE(d.accessibleName(), formatearMoneda(monto) + QStringLiteral(" Total"));
    }

    // Without a short form, a text too long for the hole ends in an ellipsis.
    void donaSinFormaCortaRecorta()
    {
        GraficaDona d;
        // The widget is never resized here; the centre width comes from the geometry call alone.
        d.establecerGeometria(38, 16, 20, 2);
        d.establecerCentro(QStringLiteral("$1,000,000,000,000,000.00"), QStringLiteral("Total"));
        const GraficaDona::Ajuste a = d.principalAjustado();
        QVERIFY(a.texto.startsWith(QStringLiteral("$1,0")));
        // The kept text begins like the amount and ends in the ellipsis, so only the end is
        // trimmed.
        QVERIFY(a.texto.endsWith(QChar(0x2026)));
        QVERIFY(QFontMetricsF(a.fuente).horizontalAdvance(a.texto) <= d.anchoCentro());
    }
};

ORDAVI_TEST_MAIN(PruebaGraficas)
#include "test_graficas.moc"
