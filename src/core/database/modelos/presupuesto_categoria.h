/*
 * Holds one category's budget for one month: the amount assigned, the opening balance and an
 * optional percentage. With no id field, equality compares content only.
 */
#pragma once

#include "database/sql.h"

#include <QString>
#include <optional>

// A row of presupuesto_categoria.
struct PresupuestoCategoria {
    qint64 categoriaId = 0;
    QString mes;
    double asignado = 0;
    double saldoInicial = 0;
    std::optional<double> porcentaje;

    static constexpr const char *kTabla = "presupuesto_categoria";
    static PresupuestoCategoria fromMap(const Fila &fila);
    Columnas toMap() const;
    bool operator==(const PresupuestoCategoria &) const = default;
};
