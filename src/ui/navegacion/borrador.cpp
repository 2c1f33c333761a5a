/*
 * Keeps drafts in a function-local static list; tomar hands over the whole list by swapping it
 * with an empty one.
 */
#include "ui/navegacion/borrador.h"

namespace borradores {

namespace {
QList<Borrador> &lista()
{
    static QList<Borrador> l;
    return l;
}
} // namespace

void guardar(const Borrador &borrador)
{
    lista().append(borrador);
}

QList<Borrador> tomar()
{
    QList<Borrador> r;
    r.swap(lista());
    return r;
}

bool hay()
{
    return !lista().isEmpty();
}

} // namespace borradores
