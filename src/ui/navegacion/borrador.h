#pragma once

#include "ui/navegacion/destinos.h"

#include <QList>
#include <QVariant>

// What the user typed on a page and had not saved when the application
// locked: the destination that reopens the page and the page's own values.
// Held in memory only, never written anywhere, so nothing stays visible
// behind the lock screen and nothing reaches the disk.
struct Borrador {
    Destino destino;
    QVariant datos;
};

// The drafts of the pages closed by the last lock, until the unlock takes
// them back.
namespace borradores {

void guardar(const Borrador &borrador);
// The kept drafts, oldest first; the registry is empty afterwards.
QList<Borrador> tomar();
bool hay();

} // namespace borradores
