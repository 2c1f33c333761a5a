#pragma once

#include "database/base_datos.h"
#include "ui/navegacion/destinos.h"

#include <QString>
#include <functional>

class QWidget;
class NotificadorIdioma;
class NotificadorTema;

// The one place that knows which screen serves what: the root screens the
// boot manager shows, and the pages behind every destination (drawer entries,
// links, buttons). Screens never include one another; they name a Destino.
void instalarDestinos();
// The page behind one destination, or none while its screen does not exist.
destinos::Fabrica fabricaDestino(Destino destino);

namespace fabrica {

QWidget *carga();
QWidget *errorInicio(const QString &error, MotivoFalloApertura motivo, std::function<void()> alRecuperar);
QWidget *idioma(std::function<void(const QString &)> alElegir);
QWidget *terminos(std::function<void()> alAceptar);
QWidget *onboarding(std::function<void()> alCompletar);
QWidget *bloqueo(std::function<void()> alDesbloquear);
QWidget *panelPrincipal(NotificadorIdioma *idioma, NotificadorTema *tema, std::function<void()> alCuentaLocalConfigurada);
QWidget *cuentaLocalObligatoria(std::function<void()> alConfigurar);

} // namespace fabrica
