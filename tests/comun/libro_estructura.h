/*
 * Adds ledger rows for the structure tests on top of libro_prueba, writing through the same shared
 * database handle. Each helper fills a model record, turns it into a column map with toMap and
 * inserts it with sql::insertar, returning the new id. plantilla is the exception: it returns an
 * unsaved template so a test can change fields before guardarPlantilla writes it. contarDonde
 * counts matching rows so a test can check what a screen wrote.
 */
#pragma once

// What the tests of the spaces, accounts, categories and recurring screens
// add to the shared ledger builder: categories with a type and a tax line,
// movements of any space, and templates with a category and a space.

#include "comun/libro_prueba.h"
#include "database/base_datos.h"
#include "database/modelos/ambito.h"
#include "database/modelos/categoria.h"
#include "database/modelos/cuenta.h"
#include "database/modelos/transaccion.h"
#include "database/modelos/transaccion_recurrente.h"
#include "database/sql.h"

#include <optional>

namespace estructura {

using libro_prueba::ambito;
using libro_prueba::contar;
using libro_prueba::cuenta;
using libro_prueba::db;
using libro_prueba::kComida;
using libro_prueba::kPersonal;
using libro_prueba::kSalario;

// Writes the account through libro_prueba::cuenta, which always sets "banco", then overwrites tipo
// in a second statement, so the requested type only holds after both writes.
inline qint64 cuentaDeTipo(const QString &nombre, const QString &tipo, double saldoInicial = 0)
{
    const qint64 id = cuenta(nombre, saldoInicial);
    sql::ejecutar(db(), QStringLiteral("UPDATE cuentas SET tipo = ? WHERE id = ?"), {tipo, id});
    return id;
}

// A category of either type, with a tax line when given; its id.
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

// Unlike libro_prueba::movimiento, this sets a space, the personal one by default, or any other or
// none; the description is always "Movement" and the date defaults to 2025-03-05.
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

// Returns the template without writing it; amount 900, expense, monthly and active are fixed, and
// category and space stay empty unless given.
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

// The table name is quoted with sql::comillas, but condicion is pasted into the SQL as given, so
// values belong in parametros behind ? placeholders.
inline qint64 contarDonde(const QString &tabla, const QString &condicion, const QVariantList &parametros)
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(sql::comillas(tabla), condicion), parametros)
        .toLongLong();
}

} // namespace estructura
