/*
 * Maps each navigation destination to a factory that builds its page from ParametrosDestino, and
 * provides constructors for the root screens the boot manager shows. instalarDestinos hands
 * fabricaDestino to the destinos registry, so a screen opening a Destino gets its page through the
 * switch below. Factories for destinations that need an id return nullptr when the parameters lack
 * it, and no page is built. The fabrica functions only construct screens, forwarding the callbacks
 * each screen uses to report its outcome.
 */
#include "app/tabla_destinos.h"

#include "features/configuracion/pantalla_ambitos.h"
#include "features/configuracion/pantalla_carga.h"
#include "features/configuracion/pantalla_copia_seguridad.h"
#include "features/configuracion/pantalla_error_inicio.h"
#include "features/configuracion/pantalla_idioma.h"
#include "features/cuentas/pantalla_cuentas.h"
#include "features/cuentas/pantalla_registro_cuenta.h"
#include "features/fiscal/pantalla_centro_fiscal.h"
#include "features/fiscal/pantalla_registro_millas.h"
#include "features/ia/pantalla_resumen_inteligente.h"
#include "features/importacion/pantalla_importacion.h"
#include "features/legal/pantalla_terminos.h"
#include "features/onboarding/pantalla_onboarding.h"
#include "features/presupuesto/panel_principal.h"
#include "features/presupuesto/pantalla_categorias.h"
#include "features/presupuesto/pantalla_metas.h"
#include "features/presupuesto/pantalla_presupuesto.h"
#include "features/prevision/pantalla_prevision.h"
#include "features/recurrentes/pantalla_recurrentes.h"
#include "features/reportes/pantalla_reportes.h"
#include "features/seguridad/pantalla_bloqueo_local.h"
#include "features/seguridad/pantalla_cuenta_local.h"
#include "features/seguridad/pantalla_privacidad.h"
#include "features/transacciones/pantalla_form_transaccion.h"
#include "features/transacciones/pantalla_recibos.h"
#include "features/transacciones/pantalla_transacciones.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_terminos.h"
#include "seguridad/servicio_cuenta_local.h"
#include "ui/navegacion/destinos.h"

#include <QCoreApplication>

void instalarDestinos()
{
    // RadoredeApp calls this before it creates the main window, so the table is in place before
    // any page can be opened.
    destinos::instalar(&fabricaDestino);
}

destinos::Fabrica fabricaDestino(Destino destino)
{
        switch (destino) {
        case Destino::transacciones:
            return [](const ParametrosDestino &) -> Pagina * { return new PantallaTransacciones; };
        case Destino::formTransaccion:
            // The transaction and the duplicar flag pass straight through for editing, duplicating
            // or a new entry. A non-empty ruta, such as the path of a receipt dropped on the main
            // window, is attached to the form as its receipt.
            return [](const ParametrosDestino &p) -> Pagina * {
                auto *form = new PantallaFormTransaccion(p.transaccion, p.duplicar);
                if (!p.ruta.isEmpty())
                    form->adjuntarRecibo(p.ruta);
                return form;
            };
        case Destino::recibos:
            return [](const ParametrosDestino &p) -> Pagina * {
                // Without a transaction id there is no receipt list to show, so no page is built.
                if (!p.idTransaccion)
                    return nullptr;
                return new PantallaRecibos(*p.idTransaccion, p.titulo);
            };
        case Destino::vistaImagen:
            return [](const ParametrosDestino &p) -> Pagina * { return new VistaImagenCompleta(p.ruta, p.titulo); };
        case Destino::cuentaLocal:
            return [](const ParametrosDestino &p) -> Pagina * {
                // Passes false with an empty callback, while cuentaLocalObligatoria below passes
                // true with its configure callback.
                return new PantallaCuentaLocal(false, {}, p.alCambiarCuentaLocal, p.servicioCuentaLocal);
            };
        case Destino::privacidad:
            return [](const ParametrosDestino &p) -> Pagina * { return new PantallaPrivacidad(p.alCambiarCuentaLocal); };
        case Destino::centroFiscal:
            return [](const ParametrosDestino &) -> Pagina * { return new PantallaCentroFiscal; };
        case Destino::registroMillas:
            return [](const ParametrosDestino &p) -> Pagina * {
                // Mileage needs a scope. With no scope id no page is built; the year is passed on
                // as given.
                if (!p.idAmbito)
                    return nullptr;
                return new PantallaRegistroMillas(*p.idAmbito, p.titulo, p.ano);
            };
        case Destino::asistente:
            return [](const ParametrosDestino &) -> Pagina * { return new PantallaResumenInteligente; };
        case Destino::metas:
            return [](const ParametrosDestino &) -> Pagina * { return new PantallaMetas; };
        case Destino::presupuesto:
            return [](const ParametrosDestino &) -> Pagina * { return new PantallaPresupuesto; };
        case Destino::copiaSeguridad:
            return [](const ParametrosDestino &) -> Pagina * { return new PantallaCopiaSeguridad; };
        case Destino::reportes:
            return [](const ParametrosDestino &) -> Pagina * { return new PantallaReportes; };
        case Destino::prevision:
            return [](const ParametrosDestino &) -> Pagina * { return new PantallaPrevision; };
        case Destino::terminos:
            // Gets an empty accept callback and true, where the boot-time fabrica::terminos passes
            // a callback and false.
            return [](const ParametrosDestino &) -> Pagina * { return new PantallaTerminos({}, true); };
        case Destino::recurrentes:
            return [](const ParametrosDestino &) -> Pagina * { return new PantallaRecurrentes; };
        case Destino::categorias:
            return [](const ParametrosDestino &) -> Pagina * { return new PantallaCategorias; };
        case Destino::cuentas:
            return [](const ParametrosDestino &) -> Pagina * { return new PantallaCuentas; };
        case Destino::registroCuenta:
            return [](const ParametrosDestino &p) -> Pagina * {
                if (!p.idCuenta)
                    return nullptr;
                return new PantallaRegistroCuenta(*p.idCuenta, p.titulo);
            };
        case Destino::ambitos:
            return [](const ParametrosDestino &) -> Pagina * { return new PantallaAmbitos; };
        case Destino::importarExtracto:
            // The account id is passed even when empty, so, unlike registroCuenta, a missing
            // account does not stop the page from being built.
            return [](const ParametrosDestino &p) -> Pagina * { return new PantallaImportacion(p.idCuenta); };
        // No default: a destination without its page here fails the build.
        }
        // Reached only if destino holds a value outside the enum. The empty factory stands for no
        // page.
        return {};
}

namespace fabrica {

QWidget *carga() { return new PantallaCarga; }

QWidget *errorInicio(const QString &error, MotivoFalloApertura motivo, std::function<void()> alRecuperar)
{
    return new PantallaErrorInicio(error, motivo, nullptr, std::move(alRecuperar));
}

QWidget *idioma(std::function<void(const QString &)> alElegir) { return new PantallaIdioma(std::move(alElegir)); }

// The boot-time version of the terms screen, given the accept callback and false, unlike the
// terminos destination.
QWidget *terminos(std::function<void()> alAceptar) { return new PantallaTerminos(std::move(alAceptar), false); }

QWidget *onboarding(std::function<void()> alCompletar) { return new PantallaOnboarding(std::move(alCompletar)); }

QWidget *bloqueo(std::function<void()> alDesbloquear) { return new PantallaBloqueoLocal(std::move(alDesbloquear)); }

// The panel is the only root screen here that receives the language and theme notifiers.
QWidget *panelPrincipal(NotificadorIdioma *notificadorIdioma, NotificadorTema *notificadorTema,
                        std::function<void()> alCuentaLocalConfigurada)
{
    return new PanelPrincipal(notificadorIdioma, notificadorTema, std::move(alCuentaLocalConfigurada));
}

QWidget *cuentaLocalObligatoria(std::function<void()> alConfigurar)
{
    // Passes true for the required form, where the cuentaLocal destination builds the same screen
    // with false.
    return new PantallaCuentaLocal(true, std::move(alConfigurar));
}

} // namespace fabrica
