/*
 * Builds each month's budget for a space from stored assignments and transaction sums, carries
 * unspent or overspent amounts from month to month, and lists categories that are close to their
 * assignment. obtenerVistaCompleta and calcularSaldoAnterior share one path: leerHistorial reads a
 * set of categories' budget rows and monthly expenses in two queries, and saldoDesdeHistorial
 * walks that history month by month to a carry-over balance. Month keys are "yyyy-MM" text. The
 * calculations compare them as text and turn them into month counts through partirMes and
 * indiceMes, which refuse an unreadable key. The view's totals are derived from its rows on every
 * call.
 */
#include "database/repositorios/presupuesto_repositorio.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/sql.h"
#include "database/sync_esquema.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <utility>

namespace {

// Each table name is passed both to the insert helper and to the sync marking, so both always name
// the same table.
const QString kTablaCategoria = QStringLiteral("presupuesto_categoria");
const QString kTablaConfig = QStringLiteral("presupuesto_config");

// Money is held in binary doubles, so a sum of cents can land a hair off its
// exact value. A millionth of a dollar decides nothing real, and this margin
// keeps an amount that is exactly spent, exactly assigned or exactly at the
// alert threshold from reading as past it (or short of it).
constexpr double kHolgura = 1e-6;

// Spending at this fraction of the assignment or more makes obtenerAlertas report the category.
constexpr double kUmbralAlerta = 0.8;
// Upper bound of AlertaPresupuesto::porcentaje, so a tiny assignment with large spending still
// gives a bounded fraction.
constexpr double kTopePorcentajeAlerta = 9.99;

// Splits a key into year and month numbers, e.g. "2024-03" gives {2024, 3}. Unless there are
// exactly two dash-separated integers, it throws ErrorArgumentoInvalido.
std::pair<int, int> partirMes(const QString &mes)
{
    const QStringList partes = mes.split(QLatin1Char('-'));
    bool anioOk = false;
    bool mesOk = false;
    int anio = 0;
    int numero = 0;
    if (partes.size() == 2) {
        anio = partes[0].toInt(&anioOk);
        numero = partes[1].toInt(&mesOk);
    }
    if (!anioOk || !mesOk)
        throw ErrorArgumentoInvalido(QStringLiteral("Clave de mes inválida: \"%1\"").arg(mes));
    return {anio, numero};
}

// Inverse of partirMes, zero-padded to four and two digits: claveDe(2024, 3) gives "2024-03", the
// form that the stored keys and the text comparisons use.
QString claveDe(int anio, int mes)
{
    return QStringLiteral("%1-%2").arg(anio, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
}

// Months counted from year 0, so that two keys can be compared as numbers.
int indiceMes(const QString &mes)
{
    // For example, "2024-03" gives 2024 * 12 + 2 = 24290 and "2024-04" gives 24291, so consecutive
    // months differ by one.
    const auto [anio, numero] = partirMes(mes);
    return anio * 12 + (numero - 1);
}

// The carry-over walks month by month up to the requested key and compares
// keys as text, so it only accepts the canonical form.
void exigirClaveCanonica(const QString &mes)
{
    static const QRegularExpression patron(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$"));
    if (!patron.match(mes).hasMatch())
        throw ErrorArgumentoInvalido(QStringLiteral("Clave de mes inválida: \"%1\"").arg(mes));
}

// A comma-separated list of n "?" placeholders for an IN clause, e.g. n = 3 gives "?, ?, ?". The
// caller binds one value per id.
QString marcas(qsizetype n)
{
    QStringList r;
    for (qsizetype i = 0; i < n; ++i)
        r << QStringLiteral("?");
    return r.join(QStringLiteral(", "));
}

// What the carry-over of a set of categories needs, read in two queries: the
// budget rows up to the month (ascending) and the expenses per month.
struct Historial {
    // Per category id, its budget rows in ascending month order, as the first query sorts them.
    QHash<qint64, QList<PresupuestoCategoria>> filas;
    // Per category id, expense totals keyed by "yyyy-MM". A month with no expense has no entry and
    // reads as 0.
    QHash<qint64, QHash<QString, double>> gastos;
};

// The earliest month any of the rows starts a carry-over from, and never
// after `mes`, whose own expenses the view shows. A stored key that cannot be
// read leaves no lower bound rather than dropping months.
QString primerMesNecesario(const Historial &h, const QString &mes)
{
    // Starts from `mes` itself, so the expense query always covers the viewed month, even for a
    // category with no earlier row.
    int minimo = indiceMes(mes);
    for (const QList<PresupuestoCategoria> &filas : h.filas) {
        for (const PresupuestoCategoria &pc : filas) {
            try {
                minimo = std::min(minimo, indiceMes(pc.mes));
            } catch (const ErrorArgumentoInvalido &) {
                return QString();
            }
        }
    }
    // Turns a month count back into a key: 24289 gives 24289 / 12 = 2024 and 24289 % 12 + 1 = 2,
    // so "2024-02".
    return claveDe(minimo / 12, minimo % 12 + 1);
}

Historial leerHistorial(SQLite::Database &db, const QList<qint64> &ids, const QString &mes)
{
    Historial h;
    // With no ids, an IN () list would be empty, so both queries are skipped and the history stays
    // empty.
    if (ids.isEmpty())
        return h;
    QVariantList parametros;
    for (qint64 id : ids)
        parametros << id;
    // Ids come first and the month last, in the order the first query's placeholders appear.
    parametros << mes;

    const QString consultaFilas = QStringLiteral("SELECT * FROM presupuesto_categoria WHERE categoria_id IN (%1) AND mes <= ? "
                                                 "ORDER BY categoria_id, mes ASC")
                                      .arg(marcas(ids.size()));
    for (const Fila &f : sql::consultar(db, consultaFilas, parametros)) {
        const PresupuestoCategoria pc = PresupuestoCategoria::fromMap(f);
        // Rows arrive sorted by category and then by month, so each category's list ends up
        // ascending, as saldoDesdeHistorial requires.
        h.filas[pc.categoriaId].append(pc);
    }

    // A carry-over starts at the category's first budget row, so expenses
    // before the earliest row of all are never needed: a long ledger with a
    // young budget reads only the budgeted months.
    parametros.insert(parametros.size() - 1, primerMesNecesario(h, mes));
    // After the insert, the parameters read ids, lower bound, `mes`, matching the IN list and the
    // two month bounds. For example, ids 4 and 7 up to "2024-05" with the earliest row in
    // "2024-02" bind 4, 7, "2024-02", "2024-05". Only kind 'gasto' is summed, per category and
    // month.
    const QString consultaGastos = QStringLiteral("SELECT categoria_id, strftime('%Y-%m', fecha) AS mes, SUM(monto) AS total "
                                                  "FROM transacciones WHERE tipo = 'gasto' AND categoria_id IN (%1) "
                                                  "AND strftime('%Y-%m', fecha) >= ? AND strftime('%Y-%m', fecha) <= ? GROUP BY 1, 2")
                                       .arg(marcas(ids.size()));
    for (const Fila &f : sql::consultar(db, consultaGastos, parametros))
        h.gastos[campo::entero(f, "categoria_id")].insert(campo::texto(f, "mes"), campo::real(f, "total"));
    return h;
}

// `filas` holds the category's rows up to and including `mes`, ascending.
double saldoDesdeHistorial(const QList<PresupuestoCategoria> &filas, const QHash<QString, double> &gastos, const QString &mes)
{
    // Assignments of the months before `mes`, keyed by month. The walk looks each month up here,
    // and a month without a row adds nothing.
    QHash<QString, double> asignadoPorMes;
    const PresupuestoCategoria *primera = nullptr;
    const PresupuestoCategoria *delMes = nullptr;
    for (const PresupuestoCategoria &pc : filas) {
        // Plain text comparison orders these keys correctly because they are zero-padded
        // "yyyy-MM".
        if (pc.mes < mes) {
            if (!primera)
                primera = &pc;
            asignadoPorMes.insert(pc.mes, pc.asignado);
        } else if (pc.mes == mes) {
            delMes = &pc;
        }
    }
    // The category's first budgeted month carries exactly its opening balance.
    if (!primera)
        return delMes ? delMes->saldoInicial : 0.0;

    // Example: rows in 2024-01 (opening 100, assigned 200) and 2024-03 (assigned 150), with
    // expenses of 250 in January and 30 in February, and `mes` 2024-04. The walk gives 100 + 200 -
    // 250 = 50, then 50 - 30 = 20, then 20 + 150 = 170. The month `mes` itself is left out,
    // because the row shows its assignment and expenses separately.
    double saldo = primera->saldoInicial;
    QString cursor = primera->mes;
    const int fin = indiceMes(mes);
    // A month without a row still loses its expenses; the index guard ends
    // the walk even if an old stored key is not in canonical form.
    while (cursor != mes && indiceMes(cursor) < fin) {
        saldo += asignadoPorMes.value(cursor, 0.0);
        saldo -= gastos.value(cursor, 0.0);
        cursor = PresupuestoRepositorio::mesSiguiente(cursor);
    }
    return saldo;
}

} // namespace

// In the red when carried-in plus assigned minus spent falls below zero by more than kHolgura. For
// example, 20 + 100 - 120 = 0 is not in the red.
bool FilaPresupuesto::enRojo() const
{
    return saldoAnterior + asignado - gastado < -kHolgura;
}

double VistaPresupuestoMes::ingresosEfectivos() const
{
    // A stored override wins whenever it is set, even at 0. Otherwise the month's income
    // transactions are used.
    return ingresosOverride.value_or(ingresosTransacciones);
}

double VistaPresupuestoMes::totalAsignado() const
{
    // Sums the rows' assignments. In percentage mode, obtenerVistaCompleta has already turned
    // these into amounts.
    double total = 0;
    for (const FilaPresupuesto &f : filas)
        total += f.asignado;
    return total;
}

double VistaPresupuestoMes::sinAsignar() const
{
    // Negative when more is assigned than the effective income.
    return ingresosEfectivos() - totalAsignado();
}

double VistaPresupuestoMes::porcentajeAsignado() const
{
    const double ingresos = ingresosEfectivos();
    // Written as !(x > 0) so that zero, negative and NaN income all give 0.
    if (!(ingresos > 0))
        return 0;
    // Clamped to [0, 1]: income of 1000 with 1200 assigned gives 1.0, not 1.2.
    return std::clamp(totalAsignado() / ingresos, 0.0, 1.0);
}

bool VistaPresupuestoMes::sobrePasado() const
{
    // Only an excess larger than kHolgura counts, so assigning exactly the income is not flagged.
    return sinAsignar() < -kHolgura;
}

double AlertaPresupuesto::porcentaje() const
{
    // Without a positive assignment the result is 0, which also avoids dividing by zero.
    if (!(asignado > 0))
        return 0;
    // For example, 50 spent of 2 assigned is 25, which clamps to 9.99. A negative fraction clamps
    // to 0.
    return std::clamp(gastado / asignado, 0.0, kTopePorcentajeAlerta);
}

VistaPresupuestoMes PresupuestoRepositorio::obtenerVistaCompleta(qint64 ambitoId, const QString &mes, const QList<Categoria> &categorias) const
{
    exigirClaveCanonica(mes);
    SQLite::Database &db = BaseDatos::instancia().db();

    VistaPresupuestoMes vista;
    vista.ingresosTransacciones = obtenerIngresosTransacciones(ambitoId, mes);
    // Without a config row for the month, the view keeps its defaults: manual mode and no
    // override.
    const std::optional<PresupuestoConfig> config = obtenerConfig(ambitoId, mes);
    if (config) {
        vista.ingresosOverride = config->ingresosOverride;
        vista.modo = config->modo;
    }
    const bool enPorcentaje = config && config->modo == QStringLiteral("porcentaje");
    // Same value as VistaPresupuestoMes::ingresosEfectivos. It is computed here because the
    // percentage rows below need it before the view is complete.
    const double ingresosEfectivos = config && config->ingresosOverride ? *config->ingresosOverride : vista.ingresosTransacciones;

    QList<qint64> ids;
    QSet<qint64> vistos;
    for (const Categoria &c : categorias) {
        // Each id enters the IN list once, even if a category is passed twice. A category without
        // an id is not queried.
        if (c.id && !vistos.contains(*c.id)) {
            vistos.insert(*c.id);
            ids << *c.id;
        }
    }
    const Historial historial = leerHistorial(db, ids, mes);

    // Rows follow `categorias` one for one, duplicates included. A category without an id keeps
    // every amount at zero.
    for (const Categoria &c : categorias) {
        FilaPresupuesto fila;
        fila.categoria = c;
        if (c.id) {
            // value() returns an empty list or hash for a category with no rows or expenses, which
            // gives a zero carry-over and zero spent.
            const QList<PresupuestoCategoria> filas = historial.filas.value(*c.id);
            const QHash<QString, double> gastos = historial.gastos.value(*c.id);
            fila.saldoAnterior = saldoDesdeHistorial(filas, gastos, mes);
            // The expense range ends at `mes` and starts no later than it, so this month's total
            // is in the hash whenever there is one.
            fila.gastado = gastos.value(mes, 0.0);
            const auto delMes = std::find_if(filas.cbegin(), filas.cend(), [&](const PresupuestoCategoria &pc) { return pc.mes == mes; });
            if (delMes != filas.cend()) {
                fila.asignado = delMes->asignado;
                fila.porcentaje = delMes->porcentaje;
                // In percentage mode, a stored percentage replaces the stored amount: 15 % of an
                // effective income of 3000 gives 450. A row without a percentage keeps its stored
                // amount.
                if (enPorcentaje && delMes->porcentaje)
                    fila.asignado = ingresosEfectivos * *delMes->porcentaje / 100.0;
            }
        }
        vista.filas << fila;
    }
    return vista;
}

double PresupuestoRepositorio::obtenerIngresosTransacciones(qint64 ambitoId, const QString &mes) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // Only kind 'ingreso' of this space dated in the month is counted. COALESCE turns no rows into
    // 0.
    return sql::escalar(db,
                        QStringLiteral("SELECT COALESCE(SUM(monto), 0) AS total FROM transacciones "
                                       "WHERE ambito_id = ? AND tipo = 'ingreso' AND strftime('%Y-%m', fecha) = ?"),
                        {ambitoId, mes})
        .toDouble();
}

double PresupuestoRepositorio::obtenerGastadoCategoria(qint64 categoriaId, const QString &mes) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // Expenses of one category in the month, with no filter on space. The result is 0 when there
    // are none.
    return sql::escalar(db,
                        QStringLiteral("SELECT COALESCE(SUM(monto), 0) AS total FROM transacciones "
                                       "WHERE categoria_id = ? AND tipo = 'gasto' AND strftime('%Y-%m', fecha) = ?"),
                        {categoriaId, mes})
        .toDouble();
}

double PresupuestoRepositorio::calcularSaldoAnterior(qint64 categoriaId, const QString &mes) const
{
    // Same path as the view, restricted to one category, so both compute the carry-over the same
    // way.
    exigirClaveCanonica(mes);
    SQLite::Database &db = BaseDatos::instancia().db();
    const Historial historial = leerHistorial(db, {categoriaId}, mes);
    return saldoDesdeHistorial(historial.filas.value(categoriaId), historial.gastos.value(categoriaId), mes);
}

std::optional<PresupuestoCategoria> PresupuestoRepositorio::obtenerAsignacion(qint64 categoriaId, const QString &mes) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const auto f = sql::consultarUna(db, QStringLiteral("SELECT * FROM presupuesto_categoria WHERE categoria_id = ? AND mes = ? LIMIT 1"),
                                     {categoriaId, mes});
    if (!f)
        return std::nullopt;
    return PresupuestoCategoria::fromMap(*f);
}

void PresupuestoRepositorio::guardarAsignacion(const PresupuestoCategoria &asignacion) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // Written with REPLACE, which replaces the category's row for that month. The id returned for
    // the written row is then marked pending sync.
    const qint64 id = sql::insertar(db, kTablaCategoria, asignacion.toMap(), QStringLiteral("REPLACE"));
    marcarFilaPendienteSync(db, kTablaCategoria, id);
}

std::optional<PresupuestoConfig> PresupuestoRepositorio::obtenerConfig(qint64 ambitoId, const QString &mes) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const auto f = sql::consultarUna(db, QStringLiteral("SELECT * FROM presupuesto_config WHERE ambito_id = ? AND mes = ? LIMIT 1"),
                                     {ambitoId, mes});
    if (!f)
        return std::nullopt;
    return PresupuestoConfig::fromMap(*f);
}

void PresupuestoRepositorio::guardarConfig(const PresupuestoConfig &config) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // Same REPLACE write and sync marking as guardarAsignacion, keyed by space and month.
    const qint64 id = sql::insertar(db, kTablaConfig, config.toMap(), QStringLiteral("REPLACE"));
    marcarFilaPendienteSync(db, kTablaConfig, id);
}

QList<AlertaPresupuesto> PresupuestoRepositorio::obtenerAlertas(const QString &mes) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // Spending is summed by date text from "mes-01" to "mes-31", which in text order spans every
    // day of any month. Categories of every space are included. Only rows with a positive
    // assignment are returned, so the ORDER BY never divides by zero.
    const QList<Fila> filas = sql::consultar(
        db,
        QStringLiteral("SELECT pc.categoria_id, c.nombre AS cat_nombre, c.codigo_semilla AS cat_codigo, a.nombre AS amb_nombre, pc.asignado, "
                       "COALESCE((SELECT SUM(t.monto) FROM transacciones t WHERE t.categoria_id = pc.categoria_id "
                       "AND t.tipo = 'gasto' AND t.fecha >= ? || '-01' AND t.fecha <= ? || '-31'), 0.0) AS gastado "
                       "FROM presupuesto_categoria pc "
                       "JOIN categorias c ON c.id = pc.categoria_id "
                       "JOIN ambitos a ON a.id = c.ambito_id "
                       "WHERE pc.mes = ? AND pc.asignado > 0 "
                       "ORDER BY (gastado / pc.asignado) DESC"),
        {mes, mes, mes});
    QList<AlertaPresupuesto> alertas;
    for (const Fila &f : filas) {
        AlertaPresupuesto a;
        a.nombreCategoria = campo::texto(f, "cat_nombre");
        a.codigoSemilla = campo::textoOpc(f, "cat_codigo");
        a.nombreAmbito = campo::texto(f, "amb_nombre");
        a.asignado = campo::real(f, "asignado");
        a.gastado = campo::real(f, "gastado");
        // Threshold example: with 500 assigned, 400 spent is enough, and 399.9999995 still counts
        // because of kHolgura.
        if (a.asignado > 0 && a.gastado >= a.asignado * kUmbralAlerta - kHolgura)
            alertas << a;
    }
    return alertas;
}

QString PresupuestoRepositorio::mesActual()
{
    return fechas::claveMes(Reloj::hoy());
}

QString PresupuestoRepositorio::mesSiguiente(const QString &mes)
{
    auto [anio, numero] = partirMes(mes);
    // Rolls over the year: "2024-12" gives "2025-01".
    if (++numero > 12) {
        numero = 1;
        ++anio;
    }
    return claveDe(anio, numero);
}

QString PresupuestoRepositorio::mesAnteriorDe(const QString &mes)
{
    auto [anio, numero] = partirMes(mes);
    // Rolls back the year: "2024-01" gives "2023-12".
    if (--numero < 1) {
        numero = 12;
        --anio;
    }
    return claveDe(anio, numero);
}
