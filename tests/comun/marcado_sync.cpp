/*
 * Implements the shared check that a repository write marks its row for sync. A test calls
 * retenerDisparadores on the table first, which sets the sync_control flag and resets every row's
 * marks to a known baseline. It then performs one repository write and asks problemaDeMarca about
 * that row, and filasEscritura supplies the data rows naming which write to run.
 */
#include "comun/marcado_sync.h"

#include "database/base_datos.h"
#include "database/sql.h"

#include <QTest>

namespace marcado_sync {

void filasEscritura(bool conArchivar)
{
    QTest::addColumn<QString>("operacion");
    QTest::newRow("crear") << QStringLiteral("crear");
    QTest::newRow("actualizar") << QStringLiteral("actualizar");
    if (conArchivar)
        QTest::newRow("archivar") << QStringLiteral("archivar");
}

void retenerDisparadores(const QString &tabla)
{
    SQLite::Database &db = BaseDatos::instancia().db();
    sql::ejecutar(db, QStringLiteral("UPDATE sync_control SET activo = 1 WHERE id = 1"));
    // Baseline for every row: not pending, change time 5, no uuid, so each mark must be set again
    // by the write under test.
    sql::ejecutar(db, QStringLiteral("UPDATE %1 SET sync_pendiente = 0, sync_actualizado_ms = 5, uuid = NULL").arg(sql::comillas(tabla)));
}

QString problemaDeMarca(const QString &tabla, qint64 id)
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const auto f = sql::consultarUna(
        db, QStringLiteral("SELECT uuid, sync_pendiente, sync_actualizado_ms FROM %1 WHERE id = ?").arg(sql::comillas(tabla)), {id});
    if (!f)
        return QStringLiteral("no row %1 in %2").arg(id).arg(tabla);
    if (f->value(QStringLiteral("uuid")).toString().isEmpty())
        return QStringLiteral("the row has no uuid");
    if (f->value(QStringLiteral("sync_pendiente")).toLongLong() != 1)
        return QStringLiteral("the row is not pending");
    // 5 is the change time retenerDisparadores wrote, so a value not above it was never stamped.
    if (f->value(QStringLiteral("sync_actualizado_ms")).toLongLong() <= 5)
        return QStringLiteral("the row's change time was not stamped");
    // One pending row and no more proves the write marked no other row.
    const qint64 pendientes =
        sql::escalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE sync_pendiente = 1").arg(sql::comillas(tabla))).toLongLong();
    if (pendientes != 1)
        return QStringLiteral("%1 rows are pending, not only the one written").arg(pendientes);
    return {};
}

} // namespace marcado_sync
