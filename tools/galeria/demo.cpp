#include "database/base_datos.h"
#include "database/sql.h"
#include "galeria.h"

// A small household: two accounts, a month of spending, a business space.
void llenarLibroDemo()
{
    SQLite::Database &db = BaseDatos::instancia().db();
    sql::enTransaccion(db, [&] {
        const QString t = QStringLiteral("2026-01-05T09:00:00.000");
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
}
