#pragma once

#include <QString>
#include <functional>

class QWidget;
class NotificadorIdioma;
class NotificadorTema;

// The root screens the boot manager can show, one function each, so the boot
// manager does not depend on how each screen is built.
namespace fabrica {

QWidget *carga();
QWidget *errorInicio(const QString &error);
QWidget *idioma(std::function<void(const QString &)> alElegir);
QWidget *terminos(std::function<void()> alAceptar);
QWidget *onboarding(std::function<void()> alCompletar);
QWidget *bloqueo(std::function<void()> alDesbloquear);
QWidget *panelPrincipal(NotificadorIdioma *idioma, NotificadorTema *tema, std::function<void()> alCuentaLocalConfigurada);
QWidget *cuentaLocalObligatoria(std::function<void()> alConfigurar);

} // namespace fabrica
