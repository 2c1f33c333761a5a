/*
 * Upgrades an older database file, one step at a time, to the current schema. Each step runs only
 * if the file's old version is below that step, so a file at version 5 runs the steps for 6, 7 and
 * 8 in that order, and a file already at 8 runs none. Some steps add columns directly; others
 * reuse the creation statements from esquema or the sync and banking helpers. The seed-code step
 * logs category counts before and after its updates.
 */
#include "database/migraciones.h"

#include "database/banca_esquema.h"
#include "database/esquema.h"
#include "database/sql.h"
#include "database/sync_esquema.h"

#include <QDebug>

namespace {

// Counts categories with and without a seed code and formats the result as a bracketed list, for
// example [{sin_codigo: 2, con_codigo: 7}]. The aggregate query yields a single row, so the list
// has one entry.
QString conteoCodigos(SQLite::Database &db)
{
    const QList<Fila> filas = sql::consultar(db, QStringLiteral(
        "SELECT   SUM(CASE WHEN codigo_semilla IS NULL     THEN 1 ELSE 0 END) AS sin_codigo,"
        "   SUM(CASE WHEN codigo_semilla IS NOT NULL THEN 1 ELSE 0 END) AS con_codigo FROM categorias"));
    QStringList partes;
    for (const Fila &f : filas)
        partes << QStringLiteral("{sin_codigo: %1, con_codigo: %2}")
                      .arg(f.value(QStringLiteral("sin_codigo")).toString(), f.value(QStringLiteral("con_codigo")).toString());
    return QLatin1Char('[') + partes.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

void migrarEsquema(SQLite::Database &db, int versionAnterior)
{
    if (versionAnterior < 2)
        sql::ejecutar(db, QStringLiteral("ALTER TABLE categorias ADD COLUMN codigo_semilla TEXT"));

    if (versionAnterior < 3) {
        qDebug().noquote() << "[Migración v2→v3] Antes:" << conteoCodigos(db);
        static const char *const semillas[][3] = {
            {"seed_salary", "Salario", "ingreso"},
            {"seed_other_income", "Otros ingresos", "ingreso"},
            {"seed_food", "Comida", "gasto"},
            {"seed_transport", "Transporte", "gasto"},
            {"seed_housing", "Vivienda", "gasto"},
            {"seed_health", "Salud", "gasto"},
            {"seed_entertainment", "Entretenimiento", "gasto"},
            {"seed_clothing", "Ropa", "gasto"},
            {"seed_other_expense", "Otros gastos", "gasto"},
        };
        // Each UPDATE matches on name and type, and only where no code is set yet. A renamed
        // category therefore gets no code, and all categories that share a name and type get the
        // same code.
        for (const auto &s : semillas)
            sql::ejecutar(db, QStringLiteral("UPDATE categorias SET codigo_semilla = ? "
                                             "WHERE codigo_semilla IS NULL AND nombre = ? AND tipo = ?"),
                          {QString::fromUtf8(s[0]), QString::fromUtf8(s[1]), QString::fromUtf8(s[2])});
        qDebug().noquote() << "[Migración v2→v3] Después:" << conteoCodigos(db);
    }

    if (versionAnterior < 4)
        sql::ejecutar(db, QStringLiteral("ALTER TABLE categorias ADD COLUMN schedule_c_linea TEXT"));

    if (versionAnterior < 5) {
        sql::ejecutar(db, esquema::tablaPresupuestoCategoria());
        sql::ejecutar(db, esquema::tablaPresupuestoConfig());
        for (const QString &s : esquema::indicesPresupuesto())
            sql::ejecutar(db, s);
    }

    if (versionAnterior < 6)
        sql::ejecutar(db, esquema::tablaTransaccionesRecurrentes());

    if (versionAnterior < 7)
        aplicarFundacionSync(db);

    if (versionAnterior < 8)
        aplicarColumnasBanca(db);
}
