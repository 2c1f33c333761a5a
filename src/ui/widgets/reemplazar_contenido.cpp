/*
 * Swaps the widget shown in a scroll area, hiding the old one first.
 */
#include "ui/widgets/reemplazar_contenido.h"

#include <QScrollArea>

void reemplazarContenido(QScrollArea *area, QWidget *nuevo)
{
    if (QWidget *viejo = area->takeWidget()) {
        viejo->hide();
        viejo->deleteLater();
    }
    area->setWidget(nuevo);
}
