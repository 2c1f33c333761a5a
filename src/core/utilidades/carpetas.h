#pragma once

#include <QString>

namespace carpetas {

// Makes `carpeta` and each missing folder above it with mode 0700, so that
// nothing the program creates is readable by others even for a moment.
// Folders that already exist keep their mode. False when it cannot be made
// or something other than a folder stands in its place.
bool crearPrivada(const QString &carpeta);

} // namespace carpetas
