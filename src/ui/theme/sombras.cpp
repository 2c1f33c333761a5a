/*
 * Fakes a blur by layering translucent rounded rectangles around the offset box, drawn from the
 * widest to the narrowest. The faint layers overlap most near the box, where the shadow is
 * darkest.
 */
#include "ui/theme/sombras.h"

#include "ui/theme/colores.h"

#include <QPainter>

namespace sombras {

void dibujar(QPainter &p, const QRectF &caja, qreal radio, const Sombra &s)
{
    // A transparent colour or a zero blur draws nothing.
    if (s.color.alphaF() <= 0 || s.difuminado <= 0)
        return;
    // With a blur of 8 there are 4 layers, growing by 4, 3, 2 and 1 px. Their weights run from
    // 0.25 to 1.
    const int pasos = std::max(1, int(s.difuminado / 2));
    const QRectF base = caja.translated(s.desplazamiento).adjusted(-s.extension, -s.extension, s.extension, s.extension);
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = pasos; i >= 1; --i) {
        const qreal crecer = s.difuminado * 0.5 * i / pasos;
        const qreal peso = 1.0 - qreal(i - 1) / pasos;
        p.setBrush(colores::conAlfa(s.color, s.color.alphaF() * peso * 2.0 / pasos));
        p.drawRoundedRect(base.adjusted(-crecer, -crecer, crecer, crecer), radio + crecer, radio + crecer);
    }
    p.restore();
}

} // namespace sombras
