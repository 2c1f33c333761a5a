#include "database/repositorios/transaccion_repositorio.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/sql.h"
#include "database/sync_esquema.h"
#include "utilidades/fechas.h"

namespace {

const QString kTabla = QStringLiteral("transacciones");

// A calendar date as a moment that keeps that date in its own zone.
QDateTime inicioDia(const QDate &fecha)
{
    return fecha.startOfDay(Qt::UTC);
}

} // namespace

QString TransaccionRepositorio::_formatearFecha(const QDateTime &fecha)
{
    // An invalid date-time would turn into an empty bound and silently match
    // everything or nothing.
    if (!fecha.isValid())
        throw ErrorArgumentoInvalido(QStringLiteral("Fecha inválida en el rango de transacciones."));
    // The same text as the first ten characters of its ISO form.
    return fechas::textoFecha(fecha.date());
}

QList<Transaccion> TransaccionRepositorio::obtenerPorRango(const QDateTime &desde, const QDateTime &hasta) const
{
    const QVariantList parametros{_formatearFecha(desde), _formatearFecha(hasta)};
    SQLite::Database &db = BaseDatos::instancia().db();
    QList<Transaccion> r;
    for (const Fila &f : sql::consultar(db, QStringLiteral("SELECT * FROM transacciones WHERE fecha >= ? AND fecha <= ?"
                                                           " ORDER BY fecha DESC, id DESC"),
                                        parametros))
        r << Transaccion::fromMap(f);
    return r;
}

QList<Transaccion> TransaccionRepositorio::obtenerPorRango(const QDate &desde, const QDate &hasta) const
{
    return obtenerPorRango(inicioDia(desde), inicioDia(hasta));
}

double TransaccionRepositorio::totalGastosPorRango(const QDateTime &desde, const QDateTime &hasta) const
{
    return _sumarPorTipo(QStringLiteral("gasto"), desde, hasta);
}

double TransaccionRepositorio::totalGastosPorRango(const QDate &desde, const QDate &hasta) const
{
    return totalGastosPorRango(inicioDia(desde), inicioDia(hasta));
}

double TransaccionRepositorio::totalIngresosPorRango(const QDateTime &desde, const QDateTime &hasta) const
{
    return _sumarPorTipo(QStringLiteral("ingreso"), desde, hasta);
}

double TransaccionRepositorio::totalIngresosPorRango(const QDate &desde, const QDate &hasta) const
{
    return totalIngresosPorRango(inicioDia(desde), inicioDia(hasta));
}

double TransaccionRepositorio::_sumarPorTipo(const QString &tipo, const QDateTime &desde, const QDateTime &hasta)
{
    const QVariantList parametros{tipo, _formatearFecha(desde), _formatearFecha(hasta)};
    SQLite::Database &db = BaseDatos::instancia().db();
    const auto fila = sql::consultarUna(db, QStringLiteral("SELECT COALESCE(SUM(monto), 0) AS total FROM transacciones"
                                                           " WHERE tipo = ? AND fecha >= ? AND fecha <= ?"),
                                        parametros);
    return fila ? campo::real(*fila, "total") : 0.0;
}

double TransaccionRepositorio::sumarPorCategoria(qint64 categoriaId, const QDateTime &desde, const QDateTime &hasta) const
{
    const QVariantList parametros{categoriaId, _formatearFecha(desde), _formatearFecha(hasta)};
    SQLite::Database &db = BaseDatos::instancia().db();
    return sql::escalar(db, QStringLiteral("SELECT COALESCE(SUM(monto), 0) AS total FROM transacciones"
                                           " WHERE categoria_id = ? AND fecha >= ? AND fecha <= ?"),
                        parametros).toDouble();
}

double TransaccionRepositorio::sumarPorCategoria(qint64 categoriaId, const QDate &desde, const QDate &hasta) const
{
    return sumarPorCategoria(categoriaId, inicioDia(desde), inicioDia(hasta));
}

qint64 TransaccionRepositorio::crear(const Transaccion &transaccion) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const qint64 id = sql::insertar(db, kTabla, transaccion.toMap());
    marcarFilaPendienteSync(db, kTabla, id);
    return id;
}

void TransaccionRepositorio::actualizar(const Transaccion &transaccion) const
{
    if (!transaccion.id)
        throw ErrorArgumentoInvalido(QStringLiteral("No se puede actualizar una transacción sin id."));
    SQLite::Database &db = BaseDatos::instancia().db();
    sql::actualizarPorId(db, kTabla, transaccion.toMap(), *transaccion.id);
    marcarFilaPendienteSync(db, kTabla, *transaccion.id);
}

void TransaccionRepositorio::eliminar(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    sql::ejecutar(db, QStringLiteral("DELETE FROM transacciones WHERE id = ?"), {id});
}
