/*
 * Keeps the wiring table in a function-local static and routes every lookup through it. Creating a
 * page calls the factory the table returns for that destination, and opening hands the new page to
 * the navigator.
 */
#include "ui/navegacion/destinos.h"

#include "ui/navegacion/navegador.h"

namespace destinos {

namespace {
std::function<Fabrica(Destino)> &tablaInstalada()
{
    static std::function<Fabrica(Destino)> tabla;
    return tabla;
}

Fabrica fabricaDe(Destino destino)
{
    // Before instalar runs, or after an empty table is installed, every destination yields an
    // empty factory and so reads as unavailable.
    return tablaInstalada() ? tablaInstalada()(destino) : Fabrica{};
}
} // namespace

void instalar(std::function<Fabrica(Destino)> tabla)
{
    tablaInstalada() = std::move(tabla);
}

bool disponible(Destino destino)
{
    return bool(fabricaDe(destino));
}

Pagina *crear(Destino destino, const ParametrosDestino &parametros)
{
    const Fabrica f = fabricaDe(destino);
    return f ? f(parametros) : nullptr;
}

bool abrir(QWidget *desde, Destino destino, const ParametrosDestino &parametros, std::function<void(bool)> alCerrar)
{
    Pagina *pagina = crear(destino, parametros);
    if (!pagina)
        return false;
    Navegador::abrir(desde, pagina, std::move(alCerrar));
    return true;
}

} // namespace destinos
