#pragma once

// A user past the first start, for the journeys that begin at the lock
// screen: language chosen, terms accepted, onboarding done and a local
// account set up (with a throwaway verifier the test unlocks around).

#include "app/gestor_arranque.h"
#include "app/radorede_app.h"
#include "features/presupuesto/panel_principal.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_idioma.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_terminos.h"

#include <QString>
#include <QtTest>

namespace usuario_prueba {

inline void prepararUsuario(const QString &idioma = QStringLiteral("en"))
{
    PreferenciasIdioma().guardarIdioma(idioma);
    PreferenciasTerminos().aceptar();
    PreferenciasOnboarding().completar();
    AlmacenPreferencias::instancia().guardarBooleano(QStringLiteral("cuenta_local_configurada"), true);
    AlmacenPreferencias::instancia().guardarTexto(QStringLiteral("seguro_local_cuenta_local_credencial"),
                                                  QStringLiteral("{\"version\":1,\"salt\":\"AAAA\",\"hash\":\"AAAA\",\"iteraciones\":1}"));
}

// One start of the program, up to the unlocked dashboard (none when the
// start never ends).
inline PanelPrincipal *arrancar(RadoredeApp &app)
{
    app.mostrar();
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!app.gestor()->estado().cargando, 10000); }();
    app.gestor()->onCuentaLocalDesbloqueada();
    return qobject_cast<PanelPrincipal *>(app.gestor()->pantalla());
}

} // namespace usuario_prueba
