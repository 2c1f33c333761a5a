/*
 * Inline helpers that insert ledger rows for tests straight into the shared database through
 * sql::insertar. Each builds a model, sets the fields tests tend to vary with fixed values for the
 * rest, and stores its toMap. Each returns the new row id, except categoria, which returns the
 * filled Categoria with its id, and asignar, which returns nothing. Rows that point to other rows
 * take ids from earlier calls, so spaces, categories, accounts and goals go in before the
 * transactions and budgets that refer to them. Every row shares one creation stamp unless a helper
 * lets it be overridden.
 */
#pragma once

// Small ledger rows for the dashboard's tests, written straight through the
// records so each test states only what it needs.

#include "database/base_datos.h"
#include "database/modelos/ambito.h"
#include "database/modelos/categoria.h"
#include "database/modelos/cuenta.h"
#include "database/modelos/meta_ahorro.h"
#include "database/modelos/presupuesto_categoria.h"
#include "database/modelos/transaccion.h"
#include "database/modelos/transaccion_recurrente.h"
#include "database/sql.h"

#include <optional>

namespace libro_prueba {

inline SQLite::Database &db() { return BaseDatos::instancia().db(); }

// A single fixed creation stamp keeps tests independent of the clock.
inline const QString kCreado = QStringLiteral("2024-01-01T00:00:00.000");

// The space every new ledger is seeded with.
inline qint64 ambitoPersonal()
{
    // The lowest id stays the seeded space however many spaces a test adds later with ambito.
    return sql::escalar(db(), QStringLiteral("SELECT id FROM ambitos ORDER BY id LIMIT 1")).toLongLong();
}

inline qint64 ambito(const QString &nombre, bool activo = true, const QString &tipo = QStringLiteral("personal"))
{
    Ambito a;
    a.nombre = nombre;
    a.tipo = tipo;
    a.activo = activo;
    a.creadoEn = kCreado;
    // activo and tipo are stored as given, so an inactive or non-personal space can be set up
    // directly.
    return sql::insertar(db(), QStringLiteral("ambitos"), a.toMap());
}

inline Categoria categoria(qint64 ambitoId, const QString &nombre, std::optional<QString> color = std::nullopt, bool activa = true,
                           const QString &tipo = QStringLiteral("gasto"))
{
    Categoria c;
    c.ambitoId = ambitoId;
    c.nombre = nombre;
    c.tipo = tipo;
    c.color = color;
    c.activa = activa;
    c.creadoEn = kCreado;
    // The id is copied back into the returned Categoria so tests can compare it with what the
    // screen loads.
    c.id = sql::insertar(db(), QStringLiteral("categorias"), c.toMap());
    return c;
}

inline qint64 cuenta(const QString &nombre, double saldoInicial = 0, bool activa = true)
{
    Cuenta c;
    c.nombre = nombre;
    // Every account is a bank account in USD; only name, opening balance and active flag vary.
    c.tipo = QStringLiteral("banco");
    c.moneda = QStringLiteral("USD");
    c.saldoInicial = saldoInicial;
    c.activa = activa;
    c.creadoEn = kCreado;
    return sql::insertar(db(), QStringLiteral("cuentas"), c.toMap());
}

// Callers fill this positionally as tipo, fecha, monto, cuentaId, categoriaId, cuentaDestinoId,
// metaId, descripcion, so reordering the members would shift every value in those initializers.
struct Movimiento {
    QString tipo = QStringLiteral("gasto");
    QString fecha;
    double monto = 0;
    qint64 cuentaId = 0;
    std::optional<qint64> categoriaId;
    std::optional<qint64> cuentaDestinoId;
    std::optional<qint64> metaId;
    QString descripcion = QStringLiteral("x");
};

inline qint64 movimiento(const Movimiento &m)
{
    Transaccion t;
    t.fecha = m.fecha;
    t.descripcion = m.descripcion;
    t.monto = m.monto;
    t.tipo = m.tipo;
    t.cuentaId = m.cuentaId;
    t.cuentaDestinoId = m.cuentaDestinoId;
    t.categoriaId = m.categoriaId;
    t.metaId = m.metaId;
    t.creadoEn = kCreado;
    return sql::insertar(db(), QStringLiteral("transacciones"), t.toMap());
}

inline qint64 gasto(qint64 cuentaId, const QString &fecha, double monto, std::optional<qint64> categoriaId = std::nullopt,
                    const QString &descripcion = QStringLiteral("x"))
{
    // An expense may carry a category but never a destination account or a goal.
    return movimiento({QStringLiteral("gasto"), fecha, monto, cuentaId, categoriaId, std::nullopt, std::nullopt, descripcion});
}

inline qint64 ingreso(qint64 cuentaId, const QString &fecha, double monto, const QString &descripcion = QStringLiteral("x"),
                      std::optional<qint64> metaId = std::nullopt)
{
    // Income never has a category here; metaId links it to a savings goal when given.
    return movimiento({QStringLiteral("ingreso"), fecha, monto, cuentaId, std::nullopt, std::nullopt, metaId, descripcion});
}

inline qint64 transferencia(qint64 desde, qint64 hacia, const QString &fecha, double monto)
{
    // A transfer leaves from desde and lands in hacia, stored as the destination account, with no
    // category or goal.
    return movimiento({QStringLiteral("transferencia"), fecha, monto, desde, std::nullopt, hacia, std::nullopt, QStringLiteral("t")});
}

inline qint64 meta(qint64 ambitoId, const QString &nombre, double objetivo, const QString &creado = kCreado)
{
    MetaAhorro m;
    m.ambitoId = ambitoId;
    m.nombre = nombre;
    m.montoObjetivo = objetivo;
    m.activa = true;
    // creado can be overridden for tests that need goals with different creation stamps.
    m.creadoEn = creado;
    return sql::insertar(db(), QStringLiteral("metas_ahorro"), m.toMap());
}

inline void asignar(qint64 categoriaId, const QString &mes, double asignado)
{
    PresupuestoCategoria pc;
    pc.categoriaId = categoriaId;
    pc.mes = mes;
    pc.asignado = asignado;
    // mes is stored exactly as passed; this adds a new row each call, so assigning the same
    // category and month twice depends on the table's own constraints.
    sql::insertar(db(), QStringLiteral("presupuesto_categoria"), pc.toMap());
}

inline qint64 recurrente(const QString &descripcion, double monto, const QString &tipo, qint64 cuentaId, const QString &proximaFecha)
{
    TransaccionRecurrente r;
    r.descripcion = descripcion;
    r.monto = monto;
    r.tipo = tipo;
    r.cuentaId = cuentaId;
    // Each recurring transaction is monthly and active; only description, amount, kind, account
    // and next due date vary.
    r.frecuencia = QStringLiteral("mensual");
    r.proximaFecha = proximaFecha;
    r.activa = true;
    r.creadoEn = kCreado;
    return sql::insertar(db(), QStringLiteral("transacciones_recurrentes"), r.toMap());
}

} // namespace libro_prueba
