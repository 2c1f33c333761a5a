/*
 * Builds each root screen for the boot manager. The loading, start-up error and language screens
 * have their own classes. The terms, onboarding, lock, dashboard and local-account screens are
 * each a PantallaProvisional, given an object name, a translated title, a button text and an
 * action. The terms and onboarding actions record the step in preferences, and the dashboard's
 * action turns protection off, before each calls the boot manager back; the lock and local-account
 * screens pass the callback straight through. Each function returns a new widget with no parent,
 * owned by whoever places it.
 */
#include "app/fabrica_pantallas.h"

#include "features/configuracion/pantalla_carga.h"
#include "features/configuracion/pantalla_error_inicio.h"
#include "features/configuracion/pantalla_idioma.h"
#include "features/provisionales/pantalla_provisional.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_terminos.h"
#include "seguridad/servicio_cuenta_local.h"

#include <QCoreApplication>

namespace fabrica {

namespace {
// Looks up under the context "fabrica", the same context every QT_TRANSLATE_NOOP below marks, so
// the extracted strings and the run-time lookup match.
QString t(const char *texto) { return QCoreApplication::translate("fabrica", texto); }
} // namespace

QWidget *carga() { return new PantallaCarga; }

QWidget *errorInicio(const QString &error) { return new PantallaErrorInicio(error); }

QWidget *idioma(std::function<void(const QString &)> alElegir) { return new PantallaIdioma(std::move(alElegir)); }

QWidget *terminos(std::function<void()> alAceptar)
{
    return new PantallaProvisional(QStringLiteral("pantallaTerminos"), t(QT_TRANSLATE_NOOP("fabrica", "Terms and Privacy")),
                                   t(QT_TRANSLATE_NOOP("fabrica", "I agree and continue")), [alAceptar] {
                                       // The acceptance is stored before the callback runs, so
                                       // anything the boot manager reads from preferences
                                       // afterwards already sees it.
                                       PreferenciasTerminos().aceptar();
                                       alAceptar();
                                   });
}

QWidget *onboarding(std::function<void()> alCompletar)
{
    return new PantallaProvisional(QStringLiteral("pantallaOnboarding"), t(QT_TRANSLATE_NOOP("fabrica", "Welcome")),
                                   t(QT_TRANSLATE_NOOP("fabrica", "Go to Ordavi Finance")), [alCompletar] {
                                       // Stored first for the same reason: the boot manager's next
                                       // routing must not send the user back to this screen.
                                       PreferenciasOnboarding().completar();
                                       alCompletar();
                                   });
}

QWidget *bloqueo(std::function<void()> alDesbloquear)
{
    return new PantallaProvisional(QStringLiteral("pantallaBloqueoLocal"), t(QT_TRANSLATE_NOOP("fabrica", "Locked")),
                                   t(QT_TRANSLATE_NOOP("fabrica", "Unlock")), std::move(alDesbloquear));
}

QWidget *panelPrincipal(NotificadorIdioma *, NotificadorTema *, std::function<void()> alCuentaLocalConfigurada)
{
    return new PantallaProvisional(QStringLiteral("panelPrincipal"), t(QT_TRANSLATE_NOOP("fabrica", "Dashboard")),
                                   t(QT_TRANSLATE_NOOP("fabrica", "Turn protection off")), [alCuentaLocalConfigurada] {
                                       // Protection is turned off before the callback, which then
                                       // reads the account state again and routes by it.
                                       ServicioCuentaLocal::instance().desactivar();
                                       alCuentaLocalConfigurada();
                                   });
}

QWidget *cuentaLocalObligatoria(std::function<void()> alConfigurar)
{
    return new PantallaProvisional(QStringLiteral("pantallaCuentaLocal"), t(QT_TRANSLATE_NOOP("fabrica", "Protect Ordavi Finance")),
                                   t(QT_TRANSLATE_NOOP("fabrica", "Create")), std::move(alConfigurar));
}

} // namespace fabrica
