/*
 * Holds one ambito's budget settings for one month: a mode and an optional income figure. Equality
 * compares all four fields.
 */
#pragma once

#include "database/sql.h"

#include <QString>
#include <optional>

// A row of presupuesto_config.
struct PresupuestoConfig {
    qint64 ambitoId = 0;
    QString mes;
    std::optional<double> ingresosOverride;
    QString modo;

    static constexpr const char *kTabla = "presupuesto_config";
    static PresupuestoConfig fromMap(const Fila &fila);
    Columnas toMap() const;
    bool operator==(const PresupuestoConfig &) const = default;
};
