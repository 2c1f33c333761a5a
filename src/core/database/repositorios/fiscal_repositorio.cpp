/*
 * Gives yearly tax sums for one space from transacciones: the income total and the expense totals
 * grouped by the category's Schedule C line. The year is matched as text against strftime('%Y',
 * fecha), so textoAnio writes it the same way.
 */
#include "database/repositorios/fiscal_repositorio.h"

#include "database/base_datos.h"
#include "database/sql.h"

namespace {

// As strftime('%Y') writes it.
QString textoAnio(int anio)
{
    // Pads to four digits, so 999 becomes "0999", matching what strftime writes.
    return QStringLiteral("%1").arg(anio, 4, 10, QLatin1Char('0'));
}

} // namespace

double FiscalRepositorio::totalIngresos(qint64 ambitoId, int anio) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // COALESCE turns the NULL sum of a year without income into 0.
    return sql::escalar(db,
                        QStringLiteral("SELECT COALESCE(SUM(monto), 0) AS total FROM transacciones "
                                       "WHERE ambito_id = ? AND tipo = 'ingreso' AND strftime('%Y', fecha) = ?"),
                        {ambitoId, textoAnio(anio)})
        .toDouble();
}

QMap<QString, double> FiscalRepositorio::gastosPorLineaScheduleC(qint64 ambitoId, int anio) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    QMap<QString, double> r;
    // The LEFT JOIN keeps expenses with no category. COALESCE puts those, and categories without a
    // line, under one key.
    const QList<Fila> filas = sql::consultar(db,
                                             QStringLiteral("SELECT COALESCE(c.schedule_c_linea, '_sin_clasificar') AS linea, SUM(t.monto) AS total "
                                                            "FROM transacciones t LEFT JOIN categorias c ON t.categoria_id = c.id "
                                                            "WHERE t.ambito_id = ? AND t.tipo = 'gasto' AND strftime('%Y', t.fecha) = ? "
                                                            "GROUP BY linea"),
                                             {ambitoId, textoAnio(anio)});
    // Each line appears once because of GROUP BY, so insert never overwrites an entry.
    for (const Fila &f : filas)
        r.insert(campo::texto(f, "linea"), campo::real(f, "total"));
    return r;
}
