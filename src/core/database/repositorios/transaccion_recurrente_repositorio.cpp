/*
 * Keeps recurring transaction templates and turns a due one into a real transaction, or skips it.
 * confirmar builds the transaction from the template, then, inside one database transaction,
 * creates it through TransaccionRepositorio and moves the template's due date with
 * _moverVencimiento. omitir only moves the date. Due dates and today are ISO date text, so the
 * pending query and the not-yet-due check compare them as text. Each template write in this file
 * except eliminar marks the row pending sync.
 */
#include "database/repositorios/transaccion_recurrente_repositorio.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "database/sql.h"
#include "database/sync_esquema.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

namespace {

const QString kTabla = QStringLiteral("transacciones_recurrentes");

// Maps each row to a template, keeping the query's order.
QList<TransaccionRecurrente> leer(const QList<Fila> &filas)
{
    QList<TransaccionRecurrente> r;
    for (const Fila &f : filas)
        r << TransaccionRecurrente::fromMap(f);
    return r;
}

// Shared error for the methods that need a template with an id.
ErrorArgumentoInvalido sinId()
{
    return ErrorArgumentoInvalido(QStringLiteral("No se puede actualizar una transacción recurrente sin id."));
}

} // namespace

QString TransaccionRecurrenteRepositorio::_hoy()
{
    // Today as date text, in the same form as proxima_fecha, so a text <= comparison works as a
    // date comparison.
    return fechas::textoFecha(Reloj::hoy());
}

QList<TransaccionRecurrente> TransaccionRecurrenteRepositorio::obtenerPendientes() const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // Templates with the same due date keep their insertion order by id.
    return leer(sql::consultar(db, QStringLiteral("SELECT * FROM transacciones_recurrentes WHERE proxima_fecha <= ? AND activa = 1"
                                                  " ORDER BY proxima_fecha ASC, id ASC"),
                               {_hoy()}));
}

QList<TransaccionRecurrente> TransaccionRecurrenteRepositorio::obtenerTodos() const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    return leer(sql::consultar(db, QStringLiteral("SELECT * FROM transacciones_recurrentes ORDER BY proxima_fecha ASC, id ASC")));
}

qint64 TransaccionRecurrenteRepositorio::crear(const TransaccionRecurrente &plantilla) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const qint64 id = sql::insertar(db, kTabla, plantilla.toMap());
    marcarFilaPendienteSync(db, kTabla, id);
    return id;
}

void TransaccionRecurrenteRepositorio::actualizar(const TransaccionRecurrente &plantilla) const
{
    if (!plantilla.id)
        throw sinId();
    SQLite::Database &db = BaseDatos::instancia().db();
    sql::actualizarPorId(db, kTabla, plantilla.toMap(), *plantilla.id);
    marcarFilaPendienteSync(db, kTabla, *plantilla.id);
}

void TransaccionRecurrenteRepositorio::eliminar(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    sql::ejecutar(db, QStringLiteral("DELETE FROM transacciones_recurrentes WHERE id = ?"), {id});
}

void TransaccionRecurrenteRepositorio::confirmar(const TransaccionRecurrente &plantilla,
                                                 const TransaccionRepositorio &transacciones, FechaRegistro fecha) const
{
    if (!plantilla.id)
        throw sinId();
    // Worked out before any write, so a bad due date records nothing.
    const QString siguiente = plantilla.siguienteFecha();
    const QString hoy = _hoy();
    // A future due date is refused only when recording on that date. Recording today may confirm
    // ahead of time. For example, due "2024-05-10" with today "2024-05-08" throws for vencimiento
    // but not for hoy.
    if (fecha == FechaRegistro::vencimiento && plantilla.proximaFecha > hoy)
        throw ErrorArgumentoInvalido(QStringLiteral("El vencimiento %1 aún no llega.").arg(plantilla.proximaFecha));

    Transaccion t;
    // Every other field is copied from the template, and the creation time is the current moment.
    t.fecha = fecha == FechaRegistro::vencimiento ? plantilla.proximaFecha : hoy;
    t.descripcion = plantilla.descripcion;
    t.monto = plantilla.monto;
    t.tipo = plantilla.tipo;
    t.cuentaId = plantilla.cuentaId;
    t.categoriaId = plantilla.categoriaId;
    t.ambitoId = plantilla.ambitoId;
    t.notas = plantilla.notas;
    t.creadoEn = fechas::ahoraIso();

    SQLite::Database &db = BaseDatos::instancia().db();
    // Both writes share one transaction. If moving the due date throws after the payment is
    // inserted, neither write is kept.
    sql::enTransaccion(db, [&] {
        transacciones.crear(t);
        _moverVencimiento(db, plantilla, siguiente);
    });
}

void TransaccionRecurrenteRepositorio::omitir(const TransaccionRecurrente &plantilla) const
{
    if (!plantilla.id)
        throw sinId();
    const QString siguiente = plantilla.siguienteFecha();
    SQLite::Database &db = BaseDatos::instancia().db();
    // A single update, so no surrounding transaction is needed.
    _moverVencimiento(db, plantilla, siguiente);
}

void TransaccionRecurrenteRepositorio::_moverVencimiento(SQLite::Database &db, const TransaccionRecurrente &plantilla,
                                                         const QString &siguiente)
{
    // A template deleted meanwhile must not leave a payment behind as if confirmed.
    if (sql::actualizarPorId(db, kTabla, plantilla.copyWith(siguiente).toMap(), *plantilla.id) == 0)
        throw ErrorArgumentoInvalido(QStringLiteral("Transacción recurrente no encontrada: id %1").arg(*plantilla.id));
    // Reached only after an update that matched a row.
    marcarFilaPendienteSync(db, kTabla, *plantilla.id);
}
