/*
 * Holds one row of cuentas. numeroUltimos4 and notas are optional, and saldoInicial is a double
 * that starts at 0. The defaulted operator== compares every field, so two accounts that differ
 * only in creadoEn are unequal.
 */
#pragma once

#include "database/sql.h"

#include <QString>
#include <optional>

// A row of cuentas.
struct Cuenta {
    std::optional<qint64> id;
    QString nombre;
    QString tipo;
    std::optional<QString> numeroUltimos4;
    double saldoInicial = 0;
    QString moneda;
    bool activa = false;
    std::optional<QString> notas;
    QString creadoEn;

    static constexpr const char *kTabla = "cuentas";
    static Cuenta fromMap(const Fila &fila);
    Columnas toMap() const;
    QString toString() const;
    Cuenta copyWith(const QString &nombre, const QString &tipo, double saldoInicial, const std::optional<QString> &notas = std::nullopt) const;
    bool operator==(const Cuenta &) const = default;
};
