/*
 * Holds one row of categorias. ambitoId is required; codigoSemilla and scheduleCLinea stay empty
 * for categories that have none. Equality compares all fields, including id.
 */
#pragma once

#include "database/sql.h"

#include <QString>
#include <optional>

// A row of categorias.
struct Categoria {
    std::optional<qint64> id;
    qint64 ambitoId = 0;
    QString nombre;
    QString tipo;
    std::optional<QString> icono;
    std::optional<QString> color;
    bool activa = false;
    qint64 orden = 0;
    std::optional<QString> codigoSemilla;
    std::optional<QString> scheduleCLinea;
    QString creadoEn;

    static constexpr const char *kTabla = "categorias";
    static Categoria fromMap(const Fila &fila);
    Columnas toMap() const;
    QString toString() const;
    bool operator==(const Categoria &) const = default;
};
