/*
 * A QLayout that places items left to right at their size hints. It starts a new row when the next
 * item would pass the right edge. colocar makes that walk once, either only measuring for
 * heightForWidth or also setting geometries for setGeometry.
 */
#include "ui/widgets/flujo_chips.h"

#include <QWidget>

FlujoChips::FlujoChips(QWidget *padre, int hueco) : QLayout(padre), _hueco(hueco)
{
    setContentsMargins(0, 0, 0, 0);
}

FlujoChips::~FlujoChips()
{
    // takeAt returns nullptr past the end, which stops the loop. The layout owns each item and
    // deletes it here.
    while (QLayoutItem *i = takeAt(0))
        delete i;
}

void FlujoChips::addItem(QLayoutItem *item)
{
    _items << item;
}

QLayoutItem *FlujoChips::takeAt(int i)
{
    return i >= 0 && i < _items.size() ? _items.takeAt(i) : nullptr;
}

int FlujoChips::heightForWidth(int ancho) const
{
    return colocar(QRect(0, 0, ancho, 0), false);
}

void FlujoChips::setGeometry(const QRect &r)
{
    QLayout::setGeometry(r);
    colocar(r, true);
}

QSize FlujoChips::minimumSize() const
{
    QSize s;
    for (QLayoutItem *i : _items)
        s = s.expandedTo(i->minimumSize());
    return s;
}

int FlujoChips::colocar(const QRect &r, bool aplicar) const
{
    int x = r.x();
    int y = r.y();
    int altoFila = 0;
    for (QLayoutItem *i : _items) {
        const QSize s = i->sizeHint();
        // The `altoFila > 0` test keeps the first item on its row even when it is wider than the
        // row, so no empty row is made. Example: width 100, chips of 60 and 50, gap 8. The second
        // chip would start at x 68, and 68 + 50 > 100, so it wraps.
        if (x + s.width() > r.right() + 1 && altoFila > 0) {
            x = r.x();
            y += altoFila + _hueco;
            altoFila = 0;
        }
        if (aplicar)
            i->setGeometry(QRect(QPoint(x, y), s));
        x += s.width() + _hueco;
        altoFila = std::max(altoFila, s.height());
    }
    // The result is the height used, measured from r's top edge.
    return y + altoFila - r.y();
}
