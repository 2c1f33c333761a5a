/*
 * Writes ledger rows straight into the application's open database, skipping the repositories.
 * Each builder fills a model record with fixed defaults, converts it with toMap and inserts it
 * through sql::insertar, returning the new id. categoria instead returns the record with its id
 * set, and nueva returns an unsaved transaction for guardar. Movimiento and its wrappers gasto,
 * ingreso and transferencia write movements without a space, while nueva always sets the personal
 * one. archivoElegido and imagenElegida put files under the home folder for fake pickers to
 * return.
 */
#pragma once

// Ledger rows for tests, written straight through the records so that each
// test states only what it needs, and files as the user would pick them.

#include "database/base_datos.h"
#include "database/modelos/ambito.h"
#include "database/modelos/categoria.h"
#include "database/modelos/cuenta.h"
#include "database/modelos/meta_ahorro.h"
#include "database/modelos/presupuesto_categoria.h"
#include "database/modelos/transaccion.h"
#include "database/modelos/transaccion_recurrente.h"
#include "database/sql.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <concepts>
#include <optional>

namespace libro_prueba {

// Every helper goes through this singleton's connection, so rows land in whichever database the
// application has open at the time.
inline SQLite::Database &db() { return BaseDatos::instancia().db(); }

// Fixed creation stamp shared by most builders, so no row depends on the clock.
inline const QString kCreado = QStringLiteral("2024-01-01T00:00:00.000");

// The ids a new ledger's seed gives its space and first categories.
constexpr qint64 kPersonal = 1;
constexpr qint64 kSalario = 1;
constexpr qint64 kOtrosIngresos = 2;
constexpr qint64 kComida = 3;
constexpr qint64 kTransporte = 4;

// The space every new ledger is seeded with.
inline qint64 ambitoPersonal()
{
    // Reads the lowest space id from the table rather than relying on the kPersonal constant.
    return sql::escalar(db(), QStringLiteral("SELECT id FROM ambitos ORDER BY id LIMIT 1")).toLongLong();
}

// Writes a space that is active and of type "personal" unless told otherwise.
inline qint64 ambito(const QString &nombre, bool activo = true, const QString &tipo = QStringLiteral("personal"))
{
    Ambito a;
    a.nombre = nombre;
    a.tipo = tipo;
    a.activo = activo;
    a.creadoEn = kCreado;
    return sql::insertar(db(), QStringLiteral("ambitos"), a.toMap());
}

// Returns the whole record with the id from the insert filled in, so a test can reuse its fields.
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
    c.id = sql::insertar(db(), QStringLiteral("categorias"), c.toMap());
    return c;
}

// Always a USD bank account; a bool as second argument is refused by the deleted overload below.
inline qint64 cuenta(const QString &nombre, double saldoInicial = 0, bool activa = true)
{
    Cuenta c;
    c.nombre = nombre;
    c.tipo = QStringLiteral("banco");
    c.moneda = QStringLiteral("USD");
    c.saldoInicial = saldoInicial;
    c.activa = activa;
    c.creadoEn = kCreado;
    return sql::insertar(db(), QStringLiteral("cuentas"), c.toMap());
}

// cuenta("Old", false) would quietly be an active account with a zero
// balance: say cuenta("Old", 0, false).
template <typename T>
    requires std::same_as<T, bool>
qint64 cuenta(const QString &, T) = delete;

// A transaction of the personal space, not yet written.
inline Transaccion nueva(const QString &fecha, const QString &descripcion, double monto, const QString &tipo, qint64 cuentaId,
                         std::optional<qint64> categoriaId = std::nullopt, std::optional<qint64> destino = std::nullopt)
{
    Transaccion t;
    t.fecha = fecha;
    t.descripcion = descripcion;
    t.monto = monto;
    t.tipo = tipo;
    t.cuentaId = cuentaId;
    t.categoriaId = categoriaId;
    t.cuentaDestinoId = destino;
    t.ambitoId = kPersonal;
    t.creadoEn = QStringLiteral("2025-01-02T08:00:00.000");
    return t;
}

// t is taken by const reference and its id is left as it was, so the returned id is the only
// handle to the new row.
inline qint64 guardar(const Transaccion &t)
{
    return sql::insertar(db(), QStringLiteral("transacciones"), t.toMap());
}

// The result of consultarUna is dereferenced without a check, so the id must exist.
inline Transaccion leer(qint64 id)
{
    return Transaccion::fromMap(*sql::consultarUna(db(), QStringLiteral("SELECT * FROM transacciones WHERE id = ?"), {id}));
}

// Counts every row of the table, with no condition.
inline qint64 contar(const QString &tabla)
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(sql::comillas(tabla))).toLongLong();
}

// A movement with no space, for the sums that do not look at spaces.
struct Movimiento {
    // gasto, ingreso and transferencia fill this struct by position, so reordering these fields
    // changes what their calls mean.
    QString tipo = QStringLiteral("gasto");
    QString fecha;
    double monto = 0;
    qint64 cuentaId = 0;
    std::optional<qint64> categoriaId;
    std::optional<qint64> cuentaDestinoId;
    // Ties the movement to a savings goal such as one written by meta; only ingreso passes it.
    std::optional<qint64> metaId;
    QString descripcion = QStringLiteral("x");
};

// ambitoId is never set here, so the movement has no space, unlike those from nueva.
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

// An expense with no destination account and no goal.
inline qint64 gasto(qint64 cuentaId, const QString &fecha, double monto, std::optional<qint64> categoriaId = std::nullopt,
                    const QString &descripcion = QStringLiteral("x"))
{
    return movimiento({QStringLiteral("gasto"), fecha, monto, cuentaId, categoriaId, std::nullopt, std::nullopt, descripcion});
}

inline qint64 ingreso(qint64 cuentaId, const QString &fecha, double monto, const QString &descripcion = QStringLiteral("x"),
                      std::optional<qint64> metaId = std::nullopt)
{
    return movimiento({QStringLiteral("ingreso"), fecha, monto, cuentaId, std::nullopt, std::nullopt, metaId, descripcion});
}

// desde becomes cuentaId and hacia cuentaDestinoId; the description is always "t".
inline qint64 transferencia(qint64 desde, qint64 hacia, const QString &fecha, double monto)
{
    return movimiento({QStringLiteral("transferencia"), fecha, monto, desde, std::nullopt, hacia, std::nullopt, QStringLiteral("t")});
}

inline qint64 meta(qint64 ambitoId, const QString &nombre, double objetivo, const QString &creado = kCreado)
{
    MetaAhorro m;
    m.ambitoId = ambitoId;
    m.nombre = nombre;
    m.montoObjetivo = objetivo;
    m.activa = true;
    m.creadoEn = creado;
    return sql::insertar(db(), QStringLiteral("metas_ahorro"), m.toMap());
}

// Writes one budget assignment for a category and month and returns nothing, since tests look it
// up by those two.
inline void asignar(qint64 categoriaId, const QString &mes, double asignado)
{
    PresupuestoCategoria pc;
    pc.categoriaId = categoriaId;
    pc.mes = mes;
    pc.asignado = asignado;
    sql::insertar(db(), QStringLiteral("presupuesto_categoria"), pc.toMap());
}

// A monthly, active template with no category and no space.
inline qint64 recurrente(const QString &descripcion, double monto, const QString &tipo, qint64 cuentaId, const QString &proximaFecha)
{
    TransaccionRecurrente r;
    r.descripcion = descripcion;
    r.monto = monto;
    r.tipo = tipo;
    r.cuentaId = cuentaId;
    r.frecuencia = QStringLiteral("mensual");
    r.proximaFecha = proximaFecha;
    r.activa = true;
    r.creadoEn = kCreado;
    return sql::insertar(db(), QStringLiteral("transacciones_recurrentes"), r.toMap());
}

// A file the user picks, outside the documents folder.
inline QString archivoElegido(const QString &nombre, const QByteArray &contenido, const QString &carpeta = QStringLiteral("elegidos"))
{
    // For example nombre "a.csv" with the default carpeta gives <home>/elegidos/a.csv; mkpath
    // creates any missing folders, and qFatal stops the whole test run if the file cannot be
    // opened.
    const QString dir = QDir::homePath() + QLatin1Char('/') + carpeta;
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + nombre);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write the picked file");
    f.write(contenido);
    return f.fileName();
}

// A small real picture the user picks.
inline QString imagenElegida(const QString &nombre)
{
    // A 40 by 30 solid dark green picture; QImage::save picks the file format from the extension
    // in nombre.
    QImage imagen(40, 30, QImage::Format_RGB32);
    imagen.fill(Qt::darkGreen);
    const QString dir = QDir::homePath() + QStringLiteral("/elegidos");
    QDir().mkpath(dir);
    const QString ruta = dir + QLatin1Char('/') + nombre;
    imagen.save(ruta);
    return ruta;
}

} // namespace libro_prueba
