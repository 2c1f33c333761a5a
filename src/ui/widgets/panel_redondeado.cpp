/*
 * Paints the whole widget as one antialiased rounded rectangle in the stored colour and radius,
 * with no outline.
 */
#include "ui/widgets/panel_redondeado.h"

#include <QPainter>

PanelRedondeado::PanelRedondeado(const QColor &fondo, qreal radio, QWidget *padre) : QWidget(padre), _fondo(fondo), _radio(radio) {}

void PanelRedondeado::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_fondo);
    p.drawRoundedRect(QRectF(rect()), _radio, _radio);
}
