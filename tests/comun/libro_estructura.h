#pragma once

// Rows for the tests of the spaces, accounts, categories and recurring
// screens, written straight into the shared connection.

#include "database/base_datos.h"
#include "database/modelos/ambito.h"
#include "database/modelos/categoria.h"
#include "database/modelos/cuenta.h"
#include "database/modelos/transaccion.h"
#include "database/modelos/transaccion_recurrente.h"
#include "database/sql.h"

#include <optional>

namespace estructura {

inline SQLite::Database &db() { return BaseDatos::instancia().db(); }

// The seeded space and two of its categories.
constexpr qint64 kPersonal = 1;
constexpr qint64 kSalario = 1;
constexpr qint64 kComida = 3;

inline qint64 ambito(const QString &nombre, const QString &tipo = QStringLiteral("personal"), bool activo = true)
{
    Ambito a;
    a.nombre = nombre;
    a.tipo = tipo;
    a.activo = activo;
    a.creadoEn = QStringLiteral("2025-01-01T00:00:00.000");
    return sql::insertar(db(), QStringLiteral("ambitos"), a.toMap());
}

inline qint64 cuenta(const QString &nombre, double saldoInicial = 0, bool activa = true,
                     const QString &tipo = QStringLiteral("banco"))
{
    Cuenta c;
    c.nombre = nombre;
    c.tipo = tipo;
    c.saldoInicial = saldoInicial;
    c.moneda = QStringLiteral("USD");
    c.activa = activa;
    c.creadoEn = QStringLiteral("2025-01-01T00:00:00.000");
    return sql::insertar(db(), QStringLiteral("cuentas"), c.toMap());
}

inline qint64 categoria(qint64 ambitoId, const QString &nombre, const QString &tipo = QStringLiteral("gasto"),
                        bool activa = true, std::optional<QString> linea = std::nullopt)
{
    Categoria c;
    c.ambitoId = ambitoId;
    c.nombre = nombre;
    c.tipo = tipo;
    c.activa = activa;
    c.scheduleCLinea = linea;
    c.creadoEn = QStringLiteral("2025-01-01T00:00:00.000");
    return sql::insertar(db(), QStringLiteral("categorias"), c.toMap());
}

inline qint64 movimiento(qint64 cuentaId, const QString &tipo, double monto, std::optional<qint64> categoriaId = std::nullopt,
                         std::optional<qint64> destino = std::nullopt, std::optional<qint64> ambitoId = kPersonal,
                         const QString &fecha = QStringLiteral("2025-03-05"))
{
    Transaccion t;
    t.fecha = fecha;
    t.descripcion = QStringLiteral("Movement");
    t.monto = monto;
    t.tipo = tipo;
    t.cuentaId = cuentaId;
    t.cuentaDestinoId = destino;
    t.categoriaId = categoriaId;
    t.ambitoId = ambitoId;
    t.creadoEn = QStringLiteral("2025-01-02T08:00:00.000");
    return sql::insertar(db(), QStringLiteral("transacciones"), t.toMap());
}

inline TransaccionRecurrente plantilla(qint64 cuentaId, const QString &descripcion = QStringLiteral("Rent"),
                                       std::optional<qint64> categoriaId = std::nullopt,
                                       std::optional<qint64> ambitoId = std::nullopt,
                                       const QString &proximaFecha = QStringLiteral("2025-04-01"))
{
    TransaccionRecurrente r;
    r.descripcion = descripcion;
    r.monto = 900;
    r.tipo = QStringLiteral("gasto");
    r.cuentaId = cuentaId;
    r.categoriaId = categoriaId;
    r.ambitoId = ambitoId;
    r.frecuencia = QStringLiteral("mensual");
    r.proximaFecha = proximaFecha;
    r.activa = true;
    r.creadoEn = QStringLiteral("2025-01-01T00:00:00.000");
    return r;
}

inline qint64 guardarPlantilla(const TransaccionRecurrente &r)
{
    return sql::insertar(db(), QStringLiteral("transacciones_recurrentes"), r.toMap());
}

inline qint64 contar(const QString &tabla)
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(sql::comillas(tabla))).toLongLong();
}

inline qint64 contarDonde(const QString &tabla, const QString &condicion, const QVariantList &parametros)
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(sql::comillas(tabla), condicion), parametros)
        .toLongLong();
}

} // namespace estructura
