/*
 * Lays out the bar's items in one row and paints its background with a round notch cut from the
 * middle of the top edge. Calls to agregar must come in display order, because the gap is inserted
 * when the third item arrives: the first two items sit left of it and the rest sit right of it.
 */
#include "features/presupuesto/barra_inferior.h"

#include "features/presupuesto/item_barra.h"
#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

BarraInferior::BarraInferior(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("barraInferior"));
    setFixedHeight(kAlto);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(8, 0, 8, 0);
    l->setSpacing(0);
}

void BarraInferior::agregar(ItemBarra *item)
{
    auto *l = static_cast<QHBoxLayout *>(layout());
    // The middle stays free for the docked button.
    if (_items.size() == 2)
        l->addSpacing(kHueco);
    _items << item;
    l->addWidget(item, 1);
}

void BarraInferior::paintEvent(QPaintEvent *)
{
    const Paleta &tema = AppTheme::actual();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRect(QRectF(rect()));
    QPainterPath muesca;
    // The circle is centred on the top edge, so only its lower half cuts into the bar, leaving a
    // notch kRadioMuesca (34) deep and 68 wide.
    muesca.addEllipse(QPointF(width() / 2.0, 0), kRadioMuesca, kRadioMuesca);
    forma = forma.subtracted(muesca);
    p.fillPath(forma, tema.barraNavegacion);
    // A hairline along the top edge and the notch separates the bar from the
    // content scrolling behind it.
    QPainterPath borde;
    const qreal c = width() / 2.0;
    borde.moveTo(0, 0.5);
    borde.lineTo(c - kRadioMuesca, 0.5);
    // Starting at the circle's left point and sweeping 180 degrees counter-clockwise follows the
    // lower half, which is the same edge the notch cut.
    borde.arcTo(QRectF(c - kRadioMuesca, -kRadioMuesca, 2 * kRadioMuesca, 2 * kRadioMuesca), 180, 180);
    borde.lineTo(width(), 0.5);
    p.strokePath(borde, QPen(tema.divisor, 1));
}
