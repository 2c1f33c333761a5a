/*
 * Fills the open ledger with a fixed set of demo rows that the gallery screens are built over.
 * llenarLibroDemo writes through the singleton's database in three steps. First comes a batch with
 * two accounts, a business space and a month of spending. Then a second batch adds goals, an
 * earlier month, budgets and recurring items. Last comes a single transfer. Every row carries the
 * same creation timestamp, and rows point at accounts, categories, spaces and goals by literal
 * ids.
 */
#include "database/base_datos.h"
#include "database/sql.h"
#include "galeria.h"

// A small household: two accounts, a month of spending, a business space.
void llenarLibroDemo()
{
    // The database must already be open with its tables in place, since every statement below
    // writes to it directly.
    SQLite::Database &db = BaseDatos::instancia().db();
    sql::enTransaccion(db, [&] {
        // One fixed timestamp is bound to every creado_en placeholder, so each run writes
        // identical rows.
        const QString t = QStringLiteral("2026-01-05T09:00:00.000");
        // Placeholders are bound in order from the list, so the list needs one value per ?: two
        // rows here, two values.
        sql::ejecutar(db, QStringLiteral("INSERT INTO cuentas (nombre, tipo, saldo_inicial, creado_en) VALUES ('Checking', 'banco', 2450, ?), ('Wallet', 'efectivo', 120, ?)"), {t, t});
        sql::ejecutar(db, QStringLiteral("INSERT INTO ambitos (nombre, tipo, orden, creado_en) VALUES ('Studio', 'negocio', 1, ?)"), {t});
        sql::ejecutar(db, QStringLiteral(
            "INSERT INTO transacciones (fecha, descripcion, monto, tipo, cuenta_id, categoria_id, ambito_id, creado_en) VALUES"
            " ('2026-03-01', 'Salary', 3200, 'ingreso', 1, 1, 1, ?),"
            " ('2026-03-02', 'Groceries', 86.4, 'gasto', 1, 3, 1, ?),"
            " ('2026-03-04', 'Bus pass', 45, 'gasto', 2, 4, 1, ?),"
            " ('2026-03-09', 'Rent', 1100, 'gasto', 1, 5, 1, ?),"
            " ('2026-03-12', 'Cinema', 24, 'gasto', 2, 7, 1, ?)"), {t, t, t, t, t});
    });
    // The dashboard's month: a February to compare with, more categories,
    // two goals, budgets near and past their limit, a recurring bill due.
    sql::enTransaccion(db, [&] {
        // The same timestamp is declared again because each batch's lambda has its own scope.
        const QString t = QStringLiteral("2026-01-05T09:00:00.000");
        sql::ejecutar(db, QStringLiteral(
            "INSERT INTO metas_ahorro (ambito_id, nombre, monto_objetivo, activa, creado_en) VALUES"
            " (1, 'Emergency fund', 5000, 1, ?), (2, 'New laptop', 1800, 1, ?)"), {t, t});
        // Eight rows and eight values; meta_id ties the two savings deposits to goals 1 and 2, and
        // the other rows pass NULL.
        sql::ejecutar(db, QStringLiteral(
            "INSERT INTO transacciones (fecha, descripcion, monto, tipo, cuenta_id, categoria_id, ambito_id, meta_id, creado_en) VALUES"
            " ('2026-01-15', 'Laptop savings', 1800, 'ingreso', 1, 2, 1, 2, ?),"
            " ('2026-02-01', 'Salary', 3000, 'ingreso', 1, 1, 1, NULL, ?),"
            " ('2026-02-03', 'Groceries', 140.25, 'gasto', 1, 3, 1, NULL, ?),"
            " ('2026-02-09', 'Rent', 1100, 'gasto', 1, 5, 1, NULL, ?),"
            " ('2026-02-20', 'Emergency fund deposit', 1250, 'ingreso', 1, 2, 1, 1, ?),"
            " ('2026-03-06', 'Pharmacy', 32.8, 'gasto', 2, 6, 1, NULL, ?),"
            " ('2026-03-10', 'Winter jacket', 79.99, 'gasto', 1, 8, 1, NULL, ?),"
            " ('2026-03-14', 'Birthday gift', 25, 'gasto', 2, 9, 1, NULL, ?)"), {t, t, t, t, t, t, t, t});
        // Worked budgets for the budget month: category 3 gets 100 against 86.4 of groceries, so
        // it is near the limit; category 5 gets 1000 against 1100 of rent, so it is past it;
        // category 7 gets 150 against 24.
        sql::ejecutar(db, QStringLiteral(
            "INSERT INTO presupuesto_categoria (categoria_id, mes, asignado, saldo_inicial) VALUES"
            " (3, '2026-03', 100, 0), (5, '2026-03', 1000, 0), (7, '2026-03', 150, 0)"));
        // Two active monthly templates, one expense of 45 and one income of 600.
        sql::ejecutar(db, QStringLiteral(
            "INSERT INTO transacciones_recurrentes (descripcion, monto, tipo, cuenta_id, categoria_id, ambito_id, frecuencia, proxima_fecha, activa, creado_en) VALUES"
            " ('Internet', 45, 'gasto', 1, 9, 1, 'mensual', '2026-03-15', 1, ?),"
            " ('Freelance retainer', 600, 'ingreso', 1, 2, 1, 'mensual', '2026-03-17', 1, ?)"), {t, t});
    });
    // The transaction list: a transfer between the two accounts.
    sql::ejecutar(db, QStringLiteral(
        "INSERT INTO transacciones (fecha, descripcion, monto, tipo, cuenta_id, cuenta_destino_id, ambito_id, creado_en) VALUES"
        " ('2026-03-12', 'Cash for the week', 200, 'transferencia', 1, 2, 1, '2026-01-05T09:00:00.000')"));
}
