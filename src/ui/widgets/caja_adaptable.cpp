/*
 * A widget whose box layout switches between left-to-right and top-to-bottom as its width crosses
 * the threshold. The direction is checked again on every resize and on every change of threshold.
 */
#include "ui/widgets/caja_adaptable.h"

#include <QBoxLayout>
#include <QResizeEvent>

// The threshold starts at 0, so the box stays side by side until establecerUmbral is called.
CajaAdaptable::CajaAdaptable(int espacio, QWidget *padre) : QWidget(padre), _caja(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    _caja->setContentsMargins(0, 0, 0, 0);
    _caja->setSpacing(espacio);
}

void CajaAdaptable::establecerUmbral(int umbral)
{
    _umbral = umbral;
    ajustar();
}

bool CajaAdaptable::apilada() const
{
    return _caja->direction() == QBoxLayout::TopToBottom;
}

void CajaAdaptable::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    ajustar();
}

void CajaAdaptable::ajustar()
{
    // Only the width decides, and stacking never widens the box: no loop.
    const QBoxLayout::Direction d = width() >= _umbral ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // The direction is set only when it differs, so a resize that stays on the same side of the
    // threshold leaves the layout alone.
    if (_caja->direction() != d)
        _caja->setDirection(d);
}
