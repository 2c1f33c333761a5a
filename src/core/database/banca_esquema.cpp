/*
 * Adds the bank-import columns to a ledger's transacciones and cuentas tables, each only when it
 * is missing, so a second call changes nothing. A table for which columnasDe returns no columns is
 * skipped.
 */
#include "database/banca_esquema.h"

#include "database/sql.h"

void aplicarColumnasBanca(SQLite::Database &db)
{
    const QStringList tx = sql::columnasDe(db, QStringLiteral("transacciones"));
    if (!tx.isEmpty()) {
        // SQLite adds a NOT NULL column only with a default, so every existing row becomes
        // 'manual'.
        if (!tx.contains(QStringLiteral("origen")))
            sql::ejecutar(db, QStringLiteral("ALTER TABLE transacciones ADD COLUMN origen TEXT NOT NULL DEFAULT 'manual'"));
        if (!tx.contains(QStringLiteral("id_externo"))) {
            sql::ejecutar(db, QStringLiteral("ALTER TABLE transacciones ADD COLUMN id_externo TEXT"));
            // The index is made only together with a new column. It covers only rows that have an
            // external id and refuses a repeated one.
            sql::ejecutar(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS idx_tx_id_externo ON transacciones (id_externo) "
                                             "WHERE id_externo IS NOT NULL"));
        }
    }
    const QStringList cuentas = sql::columnasDe(db, QStringLiteral("cuentas"));
    if (!cuentas.isEmpty()) {
        if (!cuentas.contains(QStringLiteral("id_externo")))
            sql::ejecutar(db, QStringLiteral("ALTER TABLE cuentas ADD COLUMN id_externo TEXT"));
        if (!cuentas.contains(QStringLiteral("institucion")))
            sql::ejecutar(db, QStringLiteral("ALTER TABLE cuentas ADD COLUMN institucion TEXT"));
    }
}
