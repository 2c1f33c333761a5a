/*
 * Declares a recurring transaction: a template with an amount, account, frequency and next due
 * date. It is mapped from and to the SQL column maps, and copyWith changes only the due date or
 * the active flag.
 */
#pragma once

#include "database/sql.h"

#include <QString>
#include <optional>

// A row of transacciones_recurrentes.
struct TransaccionRecurrente {
    std::optional<qint64> id;
    QString descripcion;
    double monto = 0;
    QString tipo;
    qint64 cuentaId = 0;
    std::optional<qint64> categoriaId;
    std::optional<qint64> ambitoId;
    // siguienteFecha knows diaria, semanal, quincenal and anual, and treats any other value as
    // monthly.
    QString frecuencia;
    // Year-month-day text separated by '-', as siguienteFecha expects.
    QString proximaFecha;
    bool activa = false;
    std::optional<QString> notas;
    QString creadoEn;

    static constexpr const char *kTabla = "transacciones_recurrentes";
    static TransaccionRecurrente fromMap(const Fila &fila);
    Columnas toMap() const;
    TransaccionRecurrente copyWith(std::optional<QString> proximaFecha = std::nullopt, std::optional<bool> activa = std::nullopt) const;
    // The due date one period after proximaFecha (see siguienteFecha in the .cpp).
    QString siguienteFecha() const;
    bool operator==(const TransaccionRecurrente &) const = default;
};
