/*
 * Reads and writes the metas_ahorro table through the shared connection, and sums the transactions
 * linked to a goal to give its progress. Creating, updating and archiving mark the row pending
 * sync after writing. Deleting is refused while a transaction is still linked, so archiving is the
 * way to hide a goal that has history.
 */
#include "database/repositorios/meta_ahorro_repositorio.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/sql.h"
#include "database/sync_esquema.h"

namespace {
const QString kTabla = QStringLiteral("metas_ahorro");
}

QList<MetaAhorro> MetaAhorroRepositorio::obtenerPorAmbito(qint64 ambitoId) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    QList<MetaAhorro> r;
    // Only active goals of the space, oldest first by creado_en.
    for (const Fila &f : sql::consultar(db, QStringLiteral("SELECT * FROM metas_ahorro WHERE ambito_id = ? AND activa = 1"
                                                           " ORDER BY creado_en ASC"),
                                        {ambitoId}))
        r << MetaAhorro::fromMap(f);
    return r;
}

double MetaAhorroRepositorio::calcularProgreso(qint64 metaId) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // Every linked transaction adds its monto whatever its tipo, so an expense linked to a goal
    // raises progress too.
    const auto fila = sql::consultarUna(db, QStringLiteral("SELECT COALESCE(SUM(monto), 0) AS progreso FROM transacciones WHERE meta_id = ?"),
                                        {metaId});
    // The aggregate yields one row even with no matches, with COALESCE making it 0; the fallback
    // covers a missing row.
    return fila ? campo::real(*fila, "progreso") : 0.0;
}

qint64 MetaAhorroRepositorio::crear(const MetaAhorro &meta) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const qint64 id = sql::insertar(db, kTabla, meta.toMap());
    marcarFilaPendienteSync(db, kTabla, id);
    return id;
}

void MetaAhorroRepositorio::actualizar(const MetaAhorro &meta) const
{
    // Without an id the call throws before any write.
    if (!meta.id)
        throw ErrorArgumentoInvalido(QStringLiteral("No se puede actualizar una meta sin id."));
    SQLite::Database &db = BaseDatos::instancia().db();
    sql::actualizarPorId(db, kTabla, meta.toMap(), *meta.id);
    marcarFilaPendienteSync(db, kTabla, *meta.id);
}

void MetaAhorroRepositorio::archivar(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // The goal stays in the table, so transactions keep their meta_id; obtenerPorAmbito no longer
    // lists it.
    sql::ejecutar(db, QStringLiteral("UPDATE metas_ahorro SET activa = 0 WHERE id = ?"), {id});
    marcarFilaPendienteSync(db, kTabla, id);
}

void MetaAhorroRepositorio::eliminar(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // One linked transaction is enough to refuse, and LIMIT 1 stops at it.
    if (sql::consultarUna(db, QStringLiteral("SELECT id FROM transacciones WHERE meta_id = ? LIMIT 1"), {id}))
        throw ErrorOperacion(QStringLiteral("No se puede eliminar la meta: tiene transacciones vinculadas. "
                                            "Usa archivar() en su lugar para conservar el historial."));
    sql::ejecutar(db, QStringLiteral("DELETE FROM metas_ahorro WHERE id = ?"), {id});
}
