/*
 * Holds one row of ambitos. The id is optional for a row not yet stored, and the optional text
 * columns are std::optional. The defaulted operator== compares every field, including id and
 * creadoEn.
 */
#pragma once

#include "database/sql.h"

#include <QString>
#include <optional>

// A row of ambitos.
struct Ambito {
    std::optional<qint64> id;
    QString nombre;
    QString tipo;
    std::optional<QString> descripcion;
    std::optional<QString> icono;
    std::optional<QString> color;
    bool activo = false;
    qint64 orden = 0;
    QString creadoEn;

    static constexpr const char *kTabla = "ambitos";
    static Ambito fromMap(const Fila &fila);
    Columnas toMap() const;
    QString toString() const;
    Ambito copyWith(const QString &nombre, const QString &tipo, const std::optional<QString> &descripcion = std::nullopt) const;
    bool operator==(const Ambito &) const = default;
};
