/*
 * Reads and writes the transactions table: lists and sums over date ranges, plus create, update
 * and delete. The QDate overloads go through inicioDia, and every bound becomes "yyyy-MM-dd" text
 * in _formatearFecha. That text is compared with fecha, inclusive at both ends. Lists read a fixed
 * column order by position in leerLista, while sums use the generic sql helpers. Deleting a
 * transaction also removes its receipt files, but only when no outer transaction is open.
 */
#include "database/repositorios/transaccion_repositorio.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/sql.h"
#include "database/sync_esquema.h"
#include "utilidades/almacen_recibos.h"
#include "utilidades/fechas.h"

#include <sqlite3.h>

namespace {

const QString kTabla = QStringLiteral("transacciones");

// A calendar date as a moment that keeps that date in its own zone.
QDateTime inicioDia(const QDate &fecha)
{
    // Example: QDate 2024-03-05 becomes 2024-03-05T00:00Z, whose date() is still 2024-03-05
    // whatever the local zone.
    return fecha.startOfDay(Qt::UTC);
}

QString texto(const SQLite::Column &c)
{
    // Decodes the column's bytes as UTF-8, using the length the column reports.
    return QString::fromUtf8(static_cast<const char *>(c.getBlob()), c.getBytes());
}

// Lists are read by column straight into records: a month of thousands of
// rows cost several times more through a name-keyed map per row than the
// query itself, and the month list must open at once.
const char *const kSeleccionLista =
    "SELECT id, fecha, descripcion, monto, tipo, cuenta_id, cuenta_destino_id, categoria_id, ambito_id,"
    " tipo_fiscal, meta_id, notas, creado_en, actualizado_en FROM transacciones"
    " WHERE fecha >= ? AND fecha <= ? ORDER BY fecha DESC, id DESC";

// The column positions below must follow the column order of kSeleccionLista. Adding or moving a
// column there means renumbering here.
QList<Transaccion> leerLista(SQLite::Statement &st)
{
    // A mandatory column throws ErrorTipo on NULL, naming the column, instead of yielding 0 or
    // empty text.
    const auto requerido = [&st](int i, const char *nombre) {
        SQLite::Column c = st.getColumn(i);
        if (c.isNull())
            throw ErrorTipo(QStringLiteral("Valor nulo o ausente en la columna obligatoria %1").arg(QString::fromLatin1(nombre)));
        return c;
    };
    // Optional columns map NULL to nullopt.
    const auto entero = [&st](int i) -> std::optional<qint64> {
        SQLite::Column c = st.getColumn(i);
        return c.isNull() ? std::nullopt : std::optional<qint64>(c.getInt64());
    };
    const auto textoOpc = [&st](int i) -> std::optional<QString> {
        SQLite::Column c = st.getColumn(i);
        return c.isNull() ? std::nullopt : std::optional<QString>(texto(c));
    };
    QList<Transaccion> r;
    while (st.executeStep()) {
        Transaccion t;
        t.id = requerido(0, "id").getInt64();
        t.fecha = texto(requerido(1, "fecha"));
        t.descripcion = texto(requerido(2, "descripcion"));
        t.monto = requerido(3, "monto").getDouble();
        t.tipo = texto(requerido(4, "tipo"));
        t.cuentaId = requerido(5, "cuenta_id").getInt64();
        t.cuentaDestinoId = entero(6);
        t.categoriaId = entero(7);
        t.ambitoId = entero(8);
        t.tipoFiscal = textoOpc(9);
        t.metaId = entero(10);
        t.notas = textoOpc(11);
        t.creadoEn = texto(requerido(12, "creado_en"));
        t.actualizadoEn = textoOpc(13);
        r.append(std::move(t));
    }
    return r;
}

} // namespace

// The time of day is dropped, so an upper bound of 2024-03-05 23:59 and one of 00:00 give the same
// text, "2024-03-05".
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
    SQLite::Statement st(BaseDatos::instancia().db(), kSeleccionLista);
    // Bound as text in placeholder order: lower bound, then upper bound.
    sql::enlazar(st, {_formatearFecha(desde), _formatearFecha(hasta)});
    return leerLista(st);
}

QList<Transaccion> TransaccionRepositorio::obtenerPorRango(const QDate &desde, const QDate &hasta) const
{
    return obtenerPorRango(inicioDia(desde), inicioDia(hasta));
}

QList<Transaccion> TransaccionRepositorio::obtenerRecientesPorRango(const QDate &desde, const QDate &hasta, int limite) const
{
    // SQLite reads a negative LIMIT as no limit, so a negative count would return the whole range.
    // A limit of 0 returns no rows.
    if (limite < 0)
        throw ErrorArgumentoInvalido(QStringLiteral("Límite negativo: %1").arg(limite));
    // LIMIT applies after the ORDER BY, so these are the range's newest rows.
    SQLite::Statement st(BaseDatos::instancia().db(), std::string(kSeleccionLista) + " LIMIT ?");
    sql::enlazar(st, {_formatearFecha(inicioDia(desde)), _formatearFecha(inicioDia(hasta)), limite});
    return leerLista(st);
}

double TransaccionRepositorio::totalGastosPorRango(const QDateTime &desde, const QDateTime &hasta) const
{
    return _sumarPorTipo(TipoTransaccion::gasto, desde, hasta);
}

double TransaccionRepositorio::totalGastosPorRango(const QDate &desde, const QDate &hasta) const
{
    return totalGastosPorRango(inicioDia(desde), inicioDia(hasta));
}

double TransaccionRepositorio::totalIngresosPorRango(const QDateTime &desde, const QDateTime &hasta) const
{
    return _sumarPorTipo(TipoTransaccion::ingreso, desde, hasta);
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
    // COALESCE already gives 0 when no rows match. The fallback covers a missing result row.
    return fila ? campo::real(*fila, "total") : 0.0;
}

double TransaccionRepositorio::sumarPorCategoria(qint64 categoriaId, const QDateTime &desde, const QDateTime &hasta) const
{
    // Sums every kind of transaction in the category, incomes and expenses alike.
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
    // Marked after the insert, which supplies the new row's id.
    marcarFilaPendienteSync(db, kTabla, id);
    return id;
}

void TransaccionRepositorio::actualizar(const Transaccion &transaccion) const
{
    if (!transaccion.id)
        throw ErrorArgumentoInvalido(QStringLiteral("No se puede actualizar una transacción sin id."));
    SQLite::Database &db = BaseDatos::instancia().db();
    // Requires an id, checked above, because the update is keyed by it.
    sql::actualizarPorId(db, kTabla, transaccion.toMap(), *transaccion.id);
    marcarFilaPendienteSync(db, kTabla, *transaccion.id);
}

void TransaccionRepositorio::eliminar(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    QStringList archivos;
    // Paths are read before the delete, because the cascade removes the rows that name them.
    for (const Fila &f : sql::consultar(db, QStringLiteral("SELECT ruta_archivo FROM recibos WHERE transaccion_id = ?"), {id}))
        archivos << f.value(QStringLiteral("ruta_archivo")).toString();
    // The receipt rows go with it (cascade).
    sql::ejecutar(db, QStringLiteral("DELETE FROM transacciones WHERE id = ?"), {id});
    // Their files only once that is committed; inside a caller's transaction
    // it is not yet, and the start-up sweep takes them later.
    if (!archivos.isEmpty() && sqlite3_get_autocommit(db.getHandle()))
        AlmacenRecibos::quitarArchivosSinFila(archivos);
}
