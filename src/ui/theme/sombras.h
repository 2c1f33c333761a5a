#pragma once

#include "ui/theme/app_theme.h"

#include <QRectF>

class QPainter;

namespace sombras {

// A soft shadow or glow behind a rounded rectangle, as stacked rounded
// rectangles: cheap, and close enough to a blur at these small radii.
void dibujar(QPainter &p, const QRectF &caja, qreal radio, const Sombra &s);

} // namespace sombras
