#pragma once

#include "app/tabla_destinos.h"
#include "ui/navegacion/destinos.h"

#include <QHash>
#include <optional>

// The application's wiring table with some destinations replaced, for tests
// that check where a screen sends the user without building the real page.
namespace destinos_prueba {

inline QHash<Destino, destinos::Fabrica> &cambios()
{
    static QHash<Destino, destinos::Fabrica> c;
    return c;
}

inline void instalar()
{
    destinos::instalar([](Destino d) -> destinos::Fabrica {
        const auto it = cambios().constFind(d);
        return it != cambios().constEnd() ? *it : fabricaDestino(d);
    });
}

// An empty function makes the destination unavailable.
inline void establecer(Destino destino, destinos::Fabrica fabrica)
{
    cambios().insert(destino, std::move(fabrica));
    instalar();
}

// Back to the application's own table.
inline void restablecer()
{
    cambios().clear();
    instalar();
}

} // namespace destinos_prueba
