/*
 * Holds one row of millas_negocio: a dated distance in miles for an ambito, with optional origin,
 * destination and purpose. Equality compares every field, including id.
 */
#pragma once

#include "database/sql.h"

#include <QString>
#include <optional>

// A row of millas_negocio.
struct RegistroMillas {
    std::optional<qint64> id;
    qint64 ambitoId = 0;
    QString fecha;
    QString descripcion;
    std::optional<QString> origen;
    std::optional<QString> destino;
    double millas = 0;
    std::optional<QString> proposito;
    QString creadoEn;

    static constexpr const char *kTabla = "millas_negocio";
    static RegistroMillas fromMap(const Fila &fila);
    Columnas toMap() const;
    bool operator==(const RegistroMillas &) const = default;
};
