#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <SQLiteCpp/Database.h>
#include <optional>

// Change tracking: a UUID and change stamp on every tracked row, kept by
// triggers and by the repositories, with tombstones for deleted rows.
namespace sync_esquema {

// The tracked tables, always handled in this order.
const QStringList &tablasSincronizadas();
// The SQL expression that yields a new lower-case version-4 UUID.
QString expresionUuid();
// The SQL expression for the current time in milliseconds since 1970 UTC.
QString expresionAhoraMs();

} // namespace sync_esquema

void aplicarFundacionSync(SQLite::Database &db);
void desbloquearMarcadoSync(SQLite::Database &db);
void marcarFilaPendienteSync(SQLite::Database &db, const QString &tabla, std::optional<qint64> id);
// The same for many rows, with the table's columns read once.
void marcarFilasPendientesSync(SQLite::Database &db, const QString &tabla, const QList<qint64> &ids);
