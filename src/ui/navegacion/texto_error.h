#pragma once

#include "database/errores.h"

#include <QString>
#include <exception>

// A failure whose message is already in the interface language (a platform
// dialog's words, Qt's own file errors), shown as it stands.
class ErrorMostrable : public ErrorOperacion {
public:
    using ErrorOperacion::ErrorOperacion;
};

// What a screen shows for a caught failure, always in the interface language.
// Repositories speak Spanish and SQLite speaks English; their own text goes to
// the log, and the person reads a sentence of the interface instead.
QString textoErrorPantalla(const std::exception &e);
