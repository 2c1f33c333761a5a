/*
 * Makes deletes and edits of ledger rows undoable. Each factory copies the affected row inside the
 * same database transaction that runs the repository's delete or update. For a transaction, it
 * also copies the receipt rows and their file paths. If the repository call throws, the rollback
 * leaves the ledger as it was. deshacer replays that copy in one transaction: a deleted row is
 * inserted again, and an edited row has its old columns written back by id. finalizar closes the
 * undo window exactly once and removes receipt files that no row names. The destructor calls
 * finalizar, so dropping the last shared pointer finishes a change that is still pending.
 */
#include "servicios/cambio_deshacible.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/repositorios/meta_ahorro_repositorio.h"
#include "database/repositorios/registro_millas_repositorio.h"
#include "database/repositorios/transaccion_recurrente_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "database/sync_esquema.h"
#include "utilidades/almacen_recibos.h"

#include <QDebug>

namespace {

const QString kId = QStringLiteral("id");
const QString kUuid = QStringLiteral("uuid");

// The table name is quoted and the id is bound as a parameter. The result is empty when no row has
// that id, which is how _reinsertar tells whether an old id is still free.
std::optional<Fila> filaPorId(SQLite::Database &db, const QString &tabla, qint64 id)
{
    return sql::consultarUna(db, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(sql::comillas(tabla)), {id});
}

// The row's columns in the table's order; a column the table no longer has
// is left out rather than guessed at.
Columnas columnasDe(SQLite::Database &db, const QString &tabla, const Fila &fila, bool conId)
{
    Columnas r;
    // With conId false the id column is dropped. An insert then lets the database pick a new id,
    // and an update never rewrites the key.
    for (const QString &c : sql::columnasDe(db, tabla))
        if (fila.contains(c) && (conId || c != kId))
            r.append({c, fila.value(c)});
    return r;
}

} // namespace

CambioDeshacible::~CambioDeshacible()
{
    finalizar();
}

// The copy is read before borrar runs and inside the same transaction, so it holds exactly what
// the delete removes. The main row goes first, then its receipts in id order; _reinsertar relies
// on index 0 being the parent.
std::shared_ptr<CambioDeshacible> CambioDeshacible::_eliminar(const QString &tabla, qint64 id, const std::function<void()> &borrar)
{
    std::shared_ptr<CambioDeshacible> cambio(new CambioDeshacible(Tipo::eliminacion, id));
    SQLite::Database &db = BaseDatos::instancia().db();
    try {
        sql::enTransaccion(db, [&] {
            if (const std::optional<Fila> fila = filaPorId(db, tabla, id))
                cambio->_filas.append({tabla, *fila});
            if (tabla == QLatin1String("transacciones")) {
                for (const Fila &r : sql::consultar(db, QStringLiteral("SELECT * FROM recibos WHERE transaccion_id = ? ORDER BY id"), {id})) {
                    cambio->_filas.append({QStringLiteral("recibos"), r});
                    // These stored paths are what finalizar hands to the receipts store once the
                    // undo window closes.
                    cambio->_archivos << r.value(QStringLiteral("ruta_archivo")).toString();
                }
            }
            // Inside this transaction the repository leaves the receipt files alone.
            borrar();
        });
    } catch (...) {
        // A refused or failed delete leaves every row, so no file may go.
        cambio->_pendiente = false;
        // The caller never receives the object. Its destructor runs finalizar, which finds it not
        // pending and touches no file.
        throw;
    }
    return cambio;
}

std::shared_ptr<CambioDeshacible> CambioDeshacible::eliminarTransaccion(qint64 id)
{
    // Only this table name makes _eliminar also save receipt rows and files.
    return _eliminar(QStringLiteral("transacciones"), id, [id] { TransaccionRepositorio().eliminar(id); });
}

std::shared_ptr<CambioDeshacible> CambioDeshacible::eliminarRecurrente(qint64 id)
{
    return _eliminar(QStringLiteral("transacciones_recurrentes"), id, [id] { TransaccionRecurrenteRepositorio().eliminar(id); });
}

std::shared_ptr<CambioDeshacible> CambioDeshacible::eliminarMeta(qint64 id)
{
    // Only a goal nothing links to goes, so the row is all there is to keep.
    return _eliminar(QStringLiteral("metas_ahorro"), id, [id] { MetaAhorroRepositorio().eliminar(id); });
}

std::shared_ptr<CambioDeshacible> CambioDeshacible::eliminarViaje(qint64 id)
{
    return _eliminar(QStringLiteral("millas_negocio"), id, [id] { RegistroMillasRepositorio().eliminar(id); });
}

std::shared_ptr<CambioDeshacible> CambioDeshacible::actualizarTransaccion(const Transaccion &transaccion)
{
    if (!transaccion.id)
        throw ErrorArgumentoInvalido(QStringLiteral("No se puede actualizar una transacción sin id."));
    std::shared_ptr<CambioDeshacible> cambio(new CambioDeshacible(Tipo::edicion, *transaccion.id));
    SQLite::Database &db = BaseDatos::instancia().db();
    // The old values are read before actualizar in the same transaction. If the update throws, it
    // rolls back and the object is dropped with no files to remove.
    sql::enTransaccion(db, [&] {
        if (const std::optional<Fila> fila = filaPorId(db, QStringLiteral("transacciones"), *transaccion.id))
            cambio->_filas.append({QStringLiteral("transacciones"), *fila});
        TransaccionRepositorio().actualizar(transaccion);
    });
    return cambio;
}

void CambioDeshacible::deshacer()
{
    // A second undo, or an undo after finalizar, lands here.
    if (!_pendiente)
        throw ErrorEstado(QStringLiteral("El cambio ya no se puede deshacer."));
    try {
        SQLite::Database &db = BaseDatos::instancia().db();
        sql::enTransaccion(db, [&] {
            if (_tipo == Tipo::eliminacion)
                _reinsertar(db);
            else
                _restaurarValores(db);
        });
    } catch (...) {
        // The rollback leaves the rows deleted, so their receipt files are finished off too,
        // except those another row still names.
        finalizar();
        throw;
    }
    // Success skips finalizar: the files stay on disk, named again by the reinserted receipt rows.
    _pendiente = false;
}

void CambioDeshacible::_reinsertar(SQLite::Database &db)
{
    // Checked once per undo, because a ledger may have no tombstone table.
    const bool conLapidas = sql::existeTabla(db, QStringLiteral("sync_tombstones"));
    // Set only when the parent comes back under a different id, so its receipts can be pointed at
    // it.
    std::optional<qint64> nuevoPadre;
    for (qsizetype i = 0; i < _filas.size(); ++i) {
        const Guardada &g = _filas.at(i);
        Fila fila = g.fila;
        // For example, transaction 7 is deleted and id 7 is taken since. It returns as 12, and
        // each saved receipt with transaccion_id 7 is inserted with 12.
        if (g.tabla == QLatin1String("recibos") && nuevoPadre)
            fila.insert(QStringLiteral("transaccion_id"), *nuevoPadre);
        const qint64 idViejo = fila.value(kId).toLongLong();
        // A free id is kept, so the row returns under its own id. A taken one is left out, so the
        // database assigns a new one.
        const bool idLibre = !filaPorId(db, g.tabla, idViejo);
        const QVariant uuid = fila.value(kUuid);
        if (!uuid.isNull()) {
            // The row is back: its tombstone goes. A uuid another row took
            // since (a restored ledger) is left to that row.
            if (conLapidas)
                sql::ejecutar(db, QStringLiteral("DELETE FROM sync_tombstones WHERE uuid = ?"), {uuid});
            if (sql::consultarUna(db, QStringLiteral("SELECT 1 FROM %1 WHERE uuid = ?").arg(sql::comillas(g.tabla)), {uuid}))
                fila.remove(kUuid);
        }
        const qint64 id = sql::insertar(db, g.tabla, columnasDe(db, g.tabla, fila, idLibre));
        // The reinserted row is flagged for sync under whatever id it received.
        marcarFilaPendienteSync(db, g.tabla, id);
        // Index 0 is the main row, as _eliminar appended it. id() then reports where the row now
        // lives.
        if (i == 0) {
            _id = id;
            if (id != idViejo)
                nuevoPadre = id;
        }
    }
}

void CambioDeshacible::_restaurarValores(SQLite::Database &db)
{
    for (const Guardada &g : std::as_const(_filas)) {
        // The saved values are written back to _id without the id column. Zero rows updated means
        // the row was deleted since: the throw rolls back, and deshacer finishes the change.
        if (sql::actualizarPorId(db, g.tabla, columnasDe(db, g.tabla, g.fila, false), _id) == 0)
            throw ErrorOperacion(QStringLiteral("No se puede deshacer: el registro ya no existe."));
        marcarFilaPendienteSync(db, g.tabla, _id);
    }
}

void CambioDeshacible::finalizar()
{
    if (!_pendiente)
        return;
    // Cleared before any check, so the method does its work at most once even when the files are
    // left for later.
    _pendiente = false;
    // With the ledger closed (the program ending after it, a restore under
    // way) the start-up sweep takes the files instead.
    if (_archivos.isEmpty() || !BaseDatos::instancia().abierta() || BaseDatos::instancia().suspendida())
        return;
    // Paths still counted in the receipts table are kept, so a shared or reinserted file survives.
    AlmacenRecibos::quitarArchivosSinFila(_archivos);
}
