/*
 * A bar painted in one colour: the track at 16 % opacity with the fill over it. The fraction is
 * set once at construction, clamped to 0..1, and given as the accessible name in whole percent.
 */
#include "ui/widgets/barra_progreso.h"

#include "ui/theme/colores.h"

#include <QPainter>

BarraProgreso::BarraProgreso(double fraccion, const QColor &color, int alto, QWidget *padre)
    : QWidget(padre), _fraccion(std::clamp(fraccion, 0.0, 1.0)), _color(color)
{
    setObjectName(QStringLiteral("barraProgreso"));
    setFixedHeight(alto);
    setMinimumWidth(40);
    setAccessibleName(tr("%1% complete").arg(qRound(_fraccion * 100)));
}

void BarraProgreso::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal r = height() / 2.0;
    p.setBrush(colores::conAlfa(_color, 0.16));
    p.drawRoundedRect(QRectF(rect()), r, r);
    if (_fraccion > 0) {
        p.setBrush(_color);
        // The fill is never narrower than the height, so a small fraction still shows a whole
        // rounded end. At 2 % of 200 px with a height of 8, it draws 8 px, not 4.
        p.drawRoundedRect(QRectF(0, 0, std::max<qreal>(height(), width() * _fraccion), height()), r, r);
    }
}
