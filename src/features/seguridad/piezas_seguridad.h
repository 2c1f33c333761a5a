#pragma once

#include "seguridad/servicio_cuenta_local.h"

class CampoTexto;
class QWidget;

// Pieces the local-protection screens share.
namespace seguridad_ui {

// The one question before local protection is turned off.
bool confirmarDesactivacion(QWidget *padre);

// An obscured field for a PIN (digits keyboard) or a password.
void prepararCampoSecreto(CampoTexto *campo, MetodoCuentaLocal metodo, const QString &etiqueta);

// A centred circle for the time a screen waits for the account state.
QWidget *panelCarga();

} // namespace seguridad_ui
