/*
 * Holds one row of the transacciones table as plain fields. fromMap and toMap convert it from and
 * to the SQL helpers' row and column maps, and each std::optional field stands for a column that
 * may be null.
 */
#pragma once

#include "database/sql.h"

#include <QString>
#include <optional>

// The stored codes of a transaction's `tipo`.
namespace TipoTransaccion {
inline constexpr QLatin1StringView ingreso{"ingreso"};
inline constexpr QLatin1StringView gasto{"gasto"};
inline constexpr QLatin1StringView transferencia{"transferencia"};
} // namespace TipoTransaccion

// A row of transacciones.
struct Transaccion {
    std::optional<qint64> id;
    QString fecha;
    QString descripcion;
    double monto = 0;
    QString tipo;
    qint64 cuentaId = 0;
    // The register and balance queries count this account only when tipo is transferencia; for
    // other kinds they ignore it.
    std::optional<qint64> cuentaDestinoId;
    std::optional<qint64> categoriaId;
    std::optional<qint64> ambitoId;
    std::optional<QString> tipoFiscal;
    std::optional<qint64> metaId;
    std::optional<QString> notas;
    QString creadoEn;
    std::optional<QString> actualizadoEn;

    static constexpr const char *kTabla = "transacciones";
    static Transaccion fromMap(const Fila &fila);
    Columnas toMap() const;
    QString toString() const;
    // The defaulted comparison checks every field, including id and the timestamps, so two saves
    // of the same data still differ.
    bool operator==(const Transaccion &) const = default;
};
