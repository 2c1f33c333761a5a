/*
 * Adds the columns, tables and triggers that track row changes for sync in a fixed list of tables.
 * aplicarFundacionSync upgrades each listed table that exists in place, adding a uuid, a
 * last-change time in milliseconds and a pending flag. It then creates the tombstone, state and
 * control tables and rewrites the per-table triggers that stamp inserts and updates and record
 * deletions as tombstones. The triggers act only while sync_control.activo is 0;
 * desbloquearMarcadoSync sets it back to 0. marcarFilasPendientesSync stamps given rows by hand
 * with the same SQL expressions.
 */
#include "database/sync_esquema.h"

#include "database/sql.h"

namespace sync_esquema {

const QStringList &tablasSincronizadas()
{
    // Built once on first use. The names go into SQL unquoted, so they must stay plain
    // identifiers.
    static const QStringList tablas{
        QStringLiteral("ambitos"), QStringLiteral("cuentas"), QStringLiteral("categorias"),
        QStringLiteral("metas_ahorro"), QStringLiteral("transacciones"), QStringLiteral("millas_negocio"),
        QStringLiteral("presupuesto_categoria"), QStringLiteral("presupuesto_config"),
        QStringLiteral("transacciones_recurrentes"), QStringLiteral("recibos"),
    };
    return tablas;
}

QString expresionUuid()
{
    // Gives UUID version 4 text: a fixed "4" opens the third group, and one of 8, 9, a or b opens
    // the fourth. substr(…, 2) drops one of four hex digits so each group still has four. As
    // inline SQL, it is evaluated afresh for each row.
    return QStringLiteral(
        "lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)), 2) || '-' || "
        "substr('89ab', abs(random()) % 4 + 1, 1) || substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6)))");
}

QString expresionAhoraMs()
{
    // julianday 2440587.5 is the Unix epoch, so the difference times 86400000 is milliseconds
    // since the epoch.
    return QStringLiteral("CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER)");
}

} // namespace sync_esquema

using namespace sync_esquema;

void aplicarFundacionSync(SQLite::Database &db)
{
    // Collects only the tables that exist, so triggers are never created for an absent table.
    QStringList existentes;
    for (const QString &tabla : tablasSincronizadas()) {
        const QStringList columnas = sql::columnasDe(db, tabla);
        // An empty column list means the table does not exist in this file.
        if (columnas.isEmpty())
            continue;
        existentes << tabla;
        if (!columnas.contains(QStringLiteral("uuid"))) {
            // ALTER TABLE ADD COLUMN cannot add a UNIQUE column, so uuid is added nullable and
            // filled row by row. The unique index comes after, once every row has its own value.
            sql::ejecutar(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN uuid TEXT").arg(tabla));
            sql::ejecutar(db, QStringLiteral("UPDATE %1 SET uuid = %2 WHERE uuid IS NULL").arg(tabla, expresionUuid()));
        }
        if (!columnas.contains(QStringLiteral("sync_actualizado_ms"))) {
            sql::ejecutar(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN sync_actualizado_ms INTEGER NOT NULL DEFAULT 0").arg(tabla));
            // Rows that predate the column get the upgrade time in whole seconds, scaled to
            // milliseconds; 0 marks rows not yet stamped.
            sql::ejecutar(db, QStringLiteral("UPDATE %1 SET sync_actualizado_ms = CAST(strftime('%s','now') AS INTEGER) * 1000 "
                                             "WHERE sync_actualizado_ms = 0").arg(tabla));
        }
        if (!columnas.contains(QStringLiteral("sync_pendiente")))
            sql::ejecutar(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN sync_pendiente INTEGER NOT NULL DEFAULT 1").arg(tabla));
        // IF NOT EXISTS lets every opening run this again without failing.
        sql::ejecutar(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS idx_%1_uuid ON %1 (uuid)").arg(tabla));
    }

    sql::ejecutar(db, QStringLiteral("CREATE TABLE IF NOT EXISTS sync_tombstones ("
                                     " uuid TEXT PRIMARY KEY,"
                                     " tabla TEXT NOT NULL,"
                                     " borrado_ms INTEGER NOT NULL,"
                                     " sync_pendiente INTEGER NOT NULL DEFAULT 1)"));
    sql::ejecutar(db, QStringLiteral("CREATE TABLE IF NOT EXISTS sync_estado (clave TEXT PRIMARY KEY, valor TEXT)"));
    sql::ejecutar(db, QStringLiteral("CREATE TABLE IF NOT EXISTS sync_control ("
                                     " id INTEGER PRIMARY KEY CHECK (id = 1),"
                                     " activo INTEGER NOT NULL DEFAULT 0)"));
    // OR IGNORE keeps the activo value of an existing row; the CHECK keeps the table to that
    // single row.
    sql::ejecutar(db, QStringLiteral("INSERT OR IGNORE INTO sync_control (id, activo) VALUES (1, 0)"));

    // Dropped and written again from this text at every opening: a file may
    // bring a trigger of the same name whose body does something else.
    const QString activo = QStringLiteral("(SELECT activo FROM sync_control WHERE id = 1) = 0");
    for (const QString &tabla : existentes) {
        for (const char *prefijo : {"trg_sync_ins_", "trg_sync_upd_", "trg_sync_del_"})
            sql::ejecutar(db, QStringLiteral("DROP TRIGGER IF EXISTS %1%2").arg(QLatin1String(prefijo), tabla));
        // Keeps a uuid the insert supplied and generates one otherwise.
        sql::ejecutar(db, QStringLiteral(
            "CREATE TRIGGER trg_sync_ins_%1 AFTER INSERT ON %1 WHEN %2 BEGIN "
            "UPDATE %1 SET uuid = COALESCE(uuid, %3), sync_actualizado_ms = %4, sync_pendiente = 1 WHERE id = NEW.id; END")
            .arg(tabla, activo, expresionUuid(), expresionAhoraMs()));
        sql::ejecutar(db, QStringLiteral(
            "CREATE TRIGGER trg_sync_upd_%1 AFTER UPDATE ON %1 WHEN %2 BEGIN "
            "UPDATE %1 SET sync_actualizado_ms = %3, sync_pendiente = 1 WHERE id = NEW.id; END")
            .arg(tabla, activo, expresionAhoraMs()));
        // Only rows that have a uuid leave a tombstone. OR REPLACE overwrites an earlier tombstone
        // for the same uuid with the new time.
        sql::ejecutar(db, QStringLiteral(
            "CREATE TRIGGER trg_sync_del_%1 AFTER DELETE ON %1 WHEN OLD.uuid IS NOT NULL AND %2 BEGIN "
            "INSERT OR REPLACE INTO sync_tombstones (uuid, tabla, borrado_ms, sync_pendiente) VALUES (OLD.uuid, '%1', %3, 1); END")
            .arg(tabla, activo, expresionAhoraMs()));
    }
}

void desbloquearMarcadoSync(SQLite::Database &db)
{
    // Checking first lets this run on a file that never received the sync tables.
    if (sql::existeTabla(db, QStringLiteral("sync_control")))
        sql::ejecutar(db, QStringLiteral("UPDATE sync_control SET activo = 0 WHERE id = 1"));
}

void marcarFilaPendienteSync(SQLite::Database &db, const QString &tabla, std::optional<qint64> id)
{
    // A missing id does nothing.
    if (id)
        marcarFilasPendientesSync(db, tabla, {*id});
}

void marcarFilasPendientesSync(SQLite::Database &db, const QString &tabla, const QList<qint64> &ids)
{
    // The table name only ever comes from this fixed list, never from input.
    if (ids.isEmpty() || !tablasSincronizadas().contains(tabla))
        return;
    const QStringList columnas = sql::columnasDe(db, tabla);
    // A table not yet upgraded is left untouched instead of failing on a missing column.
    if (!columnas.contains(QStringLiteral("uuid")) || !columnas.contains(QStringLiteral("sync_actualizado_ms"))
        || !columnas.contains(QStringLiteral("sync_pendiente")))
        return;
    // Prepared once and rebound for each id; reset makes the statement ready to run again.
    SQLite::Statement st(db, QStringLiteral("UPDATE %1 SET uuid = COALESCE(uuid, %2), sync_actualizado_ms = %3, sync_pendiente = 1 WHERE id = ?")
                                 .arg(tabla, expresionUuid(), expresionAhoraMs())
                                 .toStdString());
    for (const qint64 id : ids) {
        st.bind(1, static_cast<int64_t>(id));
        st.exec();
        st.reset();
    }
}
