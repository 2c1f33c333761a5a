/*
 * Holds one row of metas_ahorro: a savings target tied to an ambito, with an optional target date.
 * ProgresoMeta wraps it to add the amount saved so far.
 */
#pragma once

#include "database/sql.h"

#include <QString>
#include <optional>

// A row of metas_ahorro.
struct MetaAhorro {
    std::optional<qint64> id;
    qint64 ambitoId = 0;
    QString nombre;
    double montoObjetivo = 0;
    std::optional<QString> fechaObjetivo;
    std::optional<QString> descripcion;
    bool completada = false;
    bool activa = false;
    QString creadoEn;

    static constexpr const char *kTabla = "metas_ahorro";
    static MetaAhorro fromMap(const Fila &fila);
    Columnas toMap() const;
    QString toString() const;
    bool operator==(const MetaAhorro &) const = default;
};
