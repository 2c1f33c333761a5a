/*
 * Maps dashboard destinations to page factories. A function-local static table is built on first
 * use by tablaInicial, which registers only the screens whose header and source both exist at
 * build time; establecer replaces one entry and restablecer rebuilds the whole table, dropping
 * every replacement. disponible and crear treat a missing entry and an empty function alike, so a
 * destination without a factory reads as unavailable and yields nullptr. The table is shared by
 * all callers and has no locking.
 */
#include "features/presupuesto/destinos_panel.h"

#include "ui/navegacion/pagina.h"

#include <QMap>

// A screen is wired as soon as both its header and its source are part of
// the tree; until then its entries stay disabled. (A header alone, while its
// source is still being written, would leave the link without it.)
#if __has_include("features/transacciones/pantalla_transacciones.h") && __has_include("features/transacciones/pantalla_transacciones.cpp")
#include "features/transacciones/pantalla_transacciones.h"
#define ORDAVI_HAY_TRANSACCIONES 1
#endif
#if __has_include("features/transacciones/pantalla_form_transaccion.h") && __has_include("features/transacciones/pantalla_form_transaccion.cpp")
#include "features/transacciones/pantalla_form_transaccion.h"
#define ORDAVI_HAY_FORM_TRANSACCION 1
#endif
#if __has_include("features/seguridad/pantalla_privacidad.h") && __has_include("features/seguridad/pantalla_privacidad.cpp")
#include "features/seguridad/pantalla_privacidad.h"
#define ORDAVI_HAY_PRIVACIDAD 1
#endif
#if __has_include("features/legal/pantalla_terminos.h") && __has_include("features/legal/pantalla_terminos.cpp")
#include "features/legal/pantalla_terminos.h"
#define ORDAVI_HAY_TERMINOS 1
#endif

namespace destinos_panel {

namespace {

QMap<DestinoPanel, Fabrica> tablaInicial()
{
    QMap<DestinoPanel, Fabrica> t;
#ifdef ORDAVI_HAY_TRANSACCIONES
    t.insert(DestinoPanel::transacciones, [](const Contexto &) -> Pagina * { return new PantallaTransacciones(); });
#endif
#ifdef ORDAVI_HAY_FORM_TRANSACCION
    t.insert(DestinoPanel::formTransaccion, [](const Contexto &) -> Pagina * { return new PantallaFormTransaccion(); });
#endif
#ifdef ORDAVI_HAY_PRIVACIDAD
    // The privacy screen receives the dashboard's account-change callback from the context.
    t.insert(DestinoPanel::privacidad,
             [](const Contexto &c) -> Pagina * { return new PantallaPrivacidad(c.alCambiarCuentaLocal); });
#endif
#ifdef ORDAVI_HAY_TERMINOS
    t.insert(DestinoPanel::terminos, [](const Contexto &) -> Pagina * { return new PantallaTerminos({}, true); });
#endif
    return t;
}

QMap<DestinoPanel, Fabrica> &tabla()
{
    // Built once, on the first call to any of the public functions.
    static QMap<DestinoPanel, Fabrica> t = tablaInicial();
    return t;
}

} // namespace

bool disponible(DestinoPanel destino)
{
    const auto it = tabla().constFind(destino);
    // An entry holding an empty function counts as unavailable.
    return it != tabla().constEnd() && *it;
}

Pagina *crear(DestinoPanel destino, const Contexto &contexto)
{
    const auto it = tabla().constFind(destino);
    if (it == tabla().constEnd() || !*it)
        return nullptr;
    return (*it)(contexto);
}

void establecer(DestinoPanel destino, Fabrica fabrica)
{
    // insert overwrites an existing entry, including a built-in one.
    tabla().insert(destino, std::move(fabrica));
}

void restablecer()
{
    // Discards every factory set through establecer.
    tabla() = tablaInicial();
}

} // namespace destinos_panel
