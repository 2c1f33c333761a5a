#include "ui/widgets/lista_tarjetas.h"

#include <QVBoxLayout>

ListaTarjetas::ListaTarjetas(QWidget *padre) : QWidget(padre)
{
    _columna = new QVBoxLayout(this);
    // Each card keeps a margin of its own for its shadow: the cards stand
    // apart by those margins, as in every other list of the application.
    _columna->setContentsMargins(8, 8, 8, 96);
    _columna->setSpacing(0);
    _columna->addStretch();
}

void ListaTarjetas::agregar(QWidget *tarjeta)
{
    _columna->insertWidget(_columna->count() - 1, tarjeta);
}

void ListaTarjetas::agregarCabecera(QWidget *cabecera)
{
    _columna->insertWidget(_cabeceras++, cabecera);
}
