#pragma once

#include "importacion/extracto.h"

#include <QByteArray>
#include <optional>

// Quicken Interchange Format: the bank, cash and card registers of a file;
// investment, category, class and memorized lists are passed over.
class LectorQif {
public:
    // Throws ErrorImportacion. `orden` is the user's choice for a file whose
    // dates read both ways; without it the file's own dates decide.
    static Extracto leer(const QByteArray &bytes, std::optional<OrdenFecha> orden = std::nullopt);
};
