#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

// A smooth curve through points ordered by x that never rises above or dips
// below its points: between two neighbours it stays within their y range
// (Steffen's monotone cubic interpolation). A plain cubic spline overshoots
// and would draw a balance the user never had.
namespace curva_monotona {

// The slope of the curve at each point.
QList<qreal> pendientes(const QList<QPointF> &puntos);

// The curve as cubic Bézier segments, starting at the first point. Fewer
// than two points give an empty path.
QPainterPath camino(const QList<QPointF> &puntos);

// The curve's y at x, clamped to the points' x range.
qreal evaluar(const QList<QPointF> &puntos, qreal x);

} // namespace curva_monotona
