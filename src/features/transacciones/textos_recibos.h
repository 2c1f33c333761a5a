#pragma once

#include "utilidades/almacen_recibos.h"

#include <QString>

// What the screens say when a receipt cannot be taken or stored, in the
// interface language (the error's own message is Spanish, for the log).
namespace textos_recibos {

QString motivo(ErrorRecibo::Motivo motivo, const QString &archivo);
QString de(const ErrorRecibo &error);

} // namespace textos_recibos
