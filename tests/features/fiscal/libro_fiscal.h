/*
 * Seeds a test ledger for the tax tests: spaces, categories with an optional Schedule C line code,
 * transactions and mileage trips. Each helper writes its row straight to the database through db()
 * and returns the id the insert gives back, which the next helper takes as ambitoId or
 * categoriaId. All transactions share one business checking account that cuenta() finds or
 * creates, so the helpers can be called in any order after a reset. ejemplo2024 combines them into
 * the worked business year that many tests start from.
 */
#pragma once

// A small business ledger and the helpers the tax screens' tests share.

#include "comun/lectura_exportacion.h"
#include "comun/libro_prueba.h"
#include "database/repositorios/registro_millas_repositorio.h"

#include <optional>

namespace libro_fiscal {

using libro_prueba::contar;
using libro_prueba::db;
using libro_prueba::kCreado;

// A space with its place in the spaces' order (business by default).
inline qint64 ambito(const QString &nombre, const QString &tipo = QStringLiteral("negocio"), qint64 orden = 10, bool activo = true)
{
    Ambito a;
    a.nombre = nombre;
    a.tipo = tipo;
    a.activo = activo;
    a.orden = orden;
    a.creadoEn = kCreado;
    // The value returned here is what callers pass on as ambitoId.
    return sql::insertar(db(), QStringLiteral("ambitos"), a.toMap());
}

inline qint64 categoria(qint64 ambitoId, const QString &nombre, std::optional<QString> linea, const QString &tipo = QStringLiteral("gasto"))
{
    Categoria c;
    c.ambitoId = ambitoId;
    c.nombre = nombre;
    c.tipo = tipo;
    c.activa = true;
    // The line text is written as given, so a code the form does not know still reaches the
    // database unchanged.
    c.scheduleCLinea = std::move(linea);
    c.creadoEn = kCreado;
    return sql::insertar(db(), QStringLiteral("categorias"), c.toMap());
}

// The one account the business rows use.
inline qint64 cuenta()
{
    // Looks up by name first so that every transaction lands on the same account instead of a new
    // one per call.
    const auto existente = sql::consultarUna(db(), QStringLiteral("SELECT id FROM cuentas WHERE nombre = 'Business checking'"));
    return existente ? campo::entero(*existente, "id") : libro_prueba::cuenta(QStringLiteral("Business checking"));
}

// A transaction stored on a space, as the tax sums select them.
inline qint64 movimiento(qint64 ambitoId, const QString &fecha, const QString &tipo, double monto,
                         std::optional<qint64> categoriaId = std::nullopt)
{
    Transaccion t;
    t.fecha = fecha;
    t.descripcion = QStringLiteral("Movimiento");
    t.monto = monto;
    t.tipo = tipo;
    t.cuentaId = cuenta();
    t.categoriaId = categoriaId;
    t.ambitoId = ambitoId;
    t.creadoEn = kCreado;
    // A transfer also needs a destination account; the tax sums must leave such rows out, as the
    // ajenos ledger checks.
    if (tipo == QLatin1String("transferencia"))
        t.cuentaDestinoId = libro_prueba::cuenta(QStringLiteral("Savings"));
    return sql::insertar(db(), QStringLiteral("transacciones"), t.toMap());
}

inline qint64 viaje(qint64 ambitoId, const QString &fecha, double millas, const QString &descripcion = QStringLiteral("Client visit"),
                    std::optional<QString> origen = std::nullopt, std::optional<QString> destino = std::nullopt)
{
    RegistroMillas r;
    r.ambitoId = ambitoId;
    r.fecha = fecha;
    r.descripcion = descripcion;
    r.origen = std::move(origen);
    r.destino = std::move(destino);
    r.millas = millas;
    r.creadoEn = kCreado;
    // Trips are written through the mileage repository's crear rather than a raw insert.
    return RegistroMillasRepositorio().crear(r);
}

// The worked example of a business year: income 1,000, office 300,
// unclassified 100 and 1,000 miles in 2024.
struct Ejemplo {
    // Ids of the business space and its Office category, for tests that add more rows to them.
    qint64 negocio = 0;
    qint64 oficina = 0;
};

inline Ejemplo ejemplo2024(const QString &nombre = QStringLiteral("Design Studio"))
{
    Ejemplo e;
    e.negocio = ambito(nombre);
    // Office is tied to a line, so its 300 is deducted: 300 + 1,000 mi × 0.67 = 970 in deductions,
    // and 1,000 − 970 = 30 net.
    e.oficina = categoria(e.negocio, QStringLiteral("Office"), QStringLiteral("officeExpense"));
    movimiento(e.negocio, QStringLiteral("2024-03-10"), QStringLiteral("ingreso"), 1000);
    movimiento(e.negocio, QStringLiteral("2024-04-02"), QStringLiteral("gasto"), 300, e.oficina);
    // No category, so this 100 is reported as unclassified and not deducted.
    movimiento(e.negocio, QStringLiteral("2024-04-03"), QStringLiteral("gasto"), 100);
    viaje(e.negocio, QStringLiteral("2024-06-01"), 1000);
    return e;
}

using lectura_exportacion::leerCsv;
using lectura_exportacion::paginasPdf;

} // namespace libro_fiscal
