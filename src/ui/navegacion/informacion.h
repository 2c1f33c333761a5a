#pragma once

#include <QString>

class QWidget;
namespace dialogos {
class DialogoApp;
}

namespace dialogos {

// "What is a Space?" and the like: a title, a text and "Got it".
// Opened without blocking; it deletes itself when closed.
DialogoApp *mostrarInformacion(QWidget *padre, const QString &titulo, const QString &texto);
// The same, modal: returns once it is closed.
void informar(QWidget *padre, const QString &titulo, const QString &texto);

} // namespace dialogos
