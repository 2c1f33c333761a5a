#pragma once

#include "preferencias/preferencias_tema.h"

#include <QString>
#include <functional>

class QDialog;
class QWidget;

// The dashboard's Appearance and Language dialogs: one choice per line, the
// one in force checked. A choice closes the dialog and then runs `alElegir`;
// Escape leaves everything as it was. The dialogs delete themselves.
namespace dialogos_apariencia {

QDialog *abrirTema(QWidget *padre, ModoTema actual, std::function<void(ModoTema)> alElegir);
QDialog *abrirIdioma(QWidget *padre, const QString &actual, std::function<void(const QString &)> alElegir);

} // namespace dialogos_apariencia
