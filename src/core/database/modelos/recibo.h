/*
 * Holds one row of recibos: a file attached to a transaction, with its path, name, type and size
 * in bytes. Equality compares every field.
 */
#pragma once

#include "database/sql.h"

#include <QString>
#include <optional>

// A row of recibos.
struct Recibo {
    std::optional<qint64> id;
    qint64 transaccionId = 0;
    QString tipo;
    QString rutaArchivo;
    QString nombreArchivo;
    qint64 tamanoBytes = 0;
    QString creadoEn;

    static constexpr const char *kTabla = "recibos";
    static Recibo fromMap(const Fila &fila);
    Columnas toMap() const;
    QString toString() const;
    bool operator==(const Recibo &) const = default;
};
