#include "ui/graficas/curva_monotona.h"

#include <algorithm>
#include <cmath>

namespace curva_monotona {

namespace {

qreal signo(qreal v)
{
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

} // namespace

QList<qreal> pendientes(const QList<QPointF> &p)
{
    const qsizetype n = p.size();
    QList<qreal> m(n, 0.0);
    if (n < 2)
        return m;
    QList<qreal> h(n - 1), d(n - 1);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        h[i] = p[i + 1].x() - p[i].x();
        d[i] = h[i] != 0 ? (p[i + 1].y() - p[i].y()) / h[i] : 0.0;
    }
    for (qsizetype i = 1; i + 1 < n; ++i) {
        // A local peak or valley is flat; elsewhere the slope is bounded by
        // twice the smaller neighbouring secant, which keeps each segment
        // inside its endpoints' range.
        const qreal parabola = (h[i - 1] + h[i]) != 0 ? (d[i - 1] * h[i] + d[i] * h[i - 1]) / (h[i - 1] + h[i]) : 0.0;
        m[i] = (signo(d[i - 1]) + signo(d[i])) * std::min({std::abs(d[i - 1]), std::abs(d[i]), 0.5 * std::abs(parabola)});
    }
    // The ends follow their secant; with the interior bound the end segments
    // stay monotone too.
    m[0] = d[0];
    m[n - 1] = d[n - 2];
    return m;
}

QPainterPath camino(const QList<QPointF> &p)
{
    QPainterPath c;
    if (p.size() < 2)
        return c;
    const QList<qreal> m = pendientes(p);
    c.moveTo(p[0]);
    for (qsizetype i = 0; i + 1 < p.size(); ++i) {
        const qreal h = p[i + 1].x() - p[i].x();
        // Control points a third of the way along x: the Bézier is then the
        // cubic Hermite segment with slopes m[i] and m[i+1].
        c.cubicTo(QPointF(p[i].x() + h / 3, p[i].y() + m[i] * h / 3),
                  QPointF(p[i + 1].x() - h / 3, p[i + 1].y() - m[i + 1] * h / 3), p[i + 1]);
    }
    return c;
}

qreal evaluar(const QList<QPointF> &p, qreal x)
{
    if (p.isEmpty())
        return 0;
    if (p.size() == 1 || x <= p.first().x())
        return p.first().y();
    if (x >= p.last().x())
        return p.last().y();
    const QList<qreal> m = pendientes(p);
    qsizetype i = 0;
    while (i + 2 < p.size() && x > p[i + 1].x())
        ++i;
    const qreal h = p[i + 1].x() - p[i].x();
    if (h == 0)
        return p[i].y();
    const qreal t = (x - p[i].x()) / h;
    const qreal t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * p[i].y() + (t3 - 2 * t2 + t) * h * m[i] + (-2 * t3 + 3 * t2) * p[i + 1].y()
           + (t3 - t2) * h * m[i + 1];
}

} // namespace curva_monotona
