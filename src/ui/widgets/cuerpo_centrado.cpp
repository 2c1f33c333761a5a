/*
 * Centres its content in a horizontal row and caps the content's width, so width beyond the cap
 * goes to the stretches on either side.
 */
#include "ui/widgets/cuerpo_centrado.h"

#include <QHBoxLayout>

CuerpoCentrado::CuerpoCentrado(QWidget *contenido, QWidget *padre) : QWidget(padre), _contenido(contenido)
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    contenido->setMaximumWidth(kAnchoMaximo);
    l->addStretch(0);
    l->addWidget(contenido, 1);
    l->addStretch(0);
}
