/*
 * Builds the dashboard's one-time snapshot: cargarDatos reads the clock once, pulls accounts,
 * spaces, goals, categories, pending recurrences and budget alerts from the repositories, and runs
 * a few grouped SQL reads directly on the shared database. The raw rows then go through the pure
 * helpers in datos_dashboard (historialDesde, agruparGastos, ordenarMetas, resumirPrevision,
 * avisosSaldoNegativo), which take plain values and touch no database. The DatosDashboard
 * accessors derive the total balance, the percentage changes and the notification count from the
 * stored fields after the load. The forecast is only computed when at least one account exists.
 */
#include "features/presupuesto/datos_dashboard.h"

#include "database/base_datos.h"
#include "preferencias/preferencias_backup.h"
#include "database/modelos/cuenta.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/meta_ahorro_repositorio.h"
#include "database/repositorios/transaccion_recurrente_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "database/sql.h"
#include "preferencias/preferencias_prevision.h"
#include "ui/theme/estilo_categoria.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Months of history, current month last; cargarDatos always builds exactly this many, so the
// totals and history lists are never empty.
constexpr int kMesesHistorial = 6;
constexpr int kGruposMaximos = 5;
constexpr int kRecientes = 5;
constexpr int kMetasTop = 3;
constexpr int kDiasPrevision = 30;

// Last day of the month holding any day: first of that month, one month on, one day back; for a
// day in a leap-year February this gives the 29th.
QDate finDe(const QDate &primerDia)
{
    return QDate(primerDia.year(), primerDia.month(), 1).addMonths(1).addDays(-1);
}

struct TotalesMes {
    double ingresos = 0;
    double gastos = 0;
};

// Income and expense totals of each month in one pass over the range, by
// day, instead of two queries per month. Each day then counts in the month
// whose bounds hold it, exactly as a per-month sum would count it.
QList<TotalesMes> totalesPorMes(SQLite::Database &db, const QList<QDate> &meses)
{
    // Bounds as text, compared below as strings, so the text order of fechas::textoFecha must
    // follow date order.
    QList<std::pair<QString, QString>> limites;
    for (const QDate &m : meses)
        limites << std::pair{fechas::textoFecha(m), fechas::textoFecha(finDe(m))};
    QList<TotalesMes> r(meses.size());
    SQLite::Statement st(db, "SELECT fecha, tipo, SUM(monto) FROM transacciones"
                             " WHERE fecha >= ? AND fecha <= ? AND tipo IN ('ingreso', 'gasto') GROUP BY fecha, tipo ORDER BY fecha, tipo");
    // One read from the first month's start to the last month's end; `meses` must not be empty,
    // since first() and last() need an element.
    sql::enlazar(st, {limites.first().first, limites.last().second});
    // Rows arrive ordered by day, so the month index only ever moves forward and each row is
    // checked against a single month.
    qsizetype mes = 0;
    while (st.executeStep()) {
        const QString dia = QString::fromStdString(st.getColumn(0).getString());
        // Move past months that end before this day; once past the last month, nothing further can
        // count.
        while (mes < limites.size() && dia > limites[mes].second)
            ++mes;
        if (mes >= limites.size())
            break;
        // A day that falls between two non-contiguous months belongs to none of them and is
        // skipped.
        if (dia < limites[mes].first)
            continue;
        const double total = st.getColumn(2).getDouble();
        // The query keeps only "ingreso" and "gasto", so anything that is not income is an
        // expense.
        if (std::strcmp(st.getColumn(1).getText(), "ingreso") == 0)
            r[mes].ingresos += total;
        else
            r[mes].gastos += total;
    }
    return r;
}

// What has been put towards each goal, in one grouped read.
QHash<qint64, double> progresoPorMeta(SQLite::Database &db)
{
    QHash<qint64, double> r;
    // Goals with no contributions get no row; callers read the hash with a 0.0 default.
    SQLite::Statement st(db, "SELECT meta_id, SUM(monto) FROM transacciones WHERE meta_id IS NOT NULL GROUP BY meta_id");
    while (st.executeStep())
        r.insert(st.getColumn(0).getInt64(), st.getColumn(1).getDouble());
    return r;
}

QList<GastoDelMes> gastosDelMes(SQLite::Database &db, const QDate &desde, const QDate &hasta)
{
    QList<GastoDelMes> r;
    // Newest first: agruparGastos keys categories by first appearance, so on equal sums the
    // category with the most recent expense ends up first.
    SQLite::Statement st(db, "SELECT categoria_id, monto FROM transacciones WHERE tipo = 'gasto' AND fecha >= ? AND fecha <= ?"
                             " ORDER BY fecha DESC, id DESC");
    sql::enlazar(st, {fechas::textoFecha(desde), fechas::textoFecha(hasta)});
    while (st.executeStep()) {
        GastoDelMes g;
        // A NULL category stays empty and is grouped as its own key, which later lands in the
        // others group.
        if (!st.getColumn(0).isNull())
            g.categoriaId = st.getColumn(0).getInt64();
        g.monto = st.getColumn(1).getDouble();
        r << g;
    }
    return r;
}

} // namespace

double DatosDashboard::saldoTotal() const
{
    double total = 0;
    for (const SaldoCuenta &s : saldosCuentas)
        total += s.saldo;
    return total;
}

std::optional<double> DatosDashboard::deltaIngresos() const
{
    return datos_dashboard::variacion(ingresosMes, ingresosMesAnterior);
}

std::optional<double> DatosDashboard::deltaGastos() const
{
    return datos_dashboard::variacion(gastosMes, gastosMesAnterior);
}

std::optional<double> DatosDashboard::deltaSaldo() const
{
    // A change needs a previous month; with fewer than two points there is none.
    if (historialSaldo.size() < 2)
        return std::nullopt;
    return datos_dashboard::variacion(historialSaldo.last(), historialSaldo.at(historialSaldo.size() - 2));
}

int DatosDashboard::totalNotificaciones() const
{
    // A pending backup failure counts as one notification.
    return int(recurrentesPendientes.size() + alertasPresupuesto.size() + avisosSaldoNegativo.size()) + (falloBackup ? 1 : 0);
}

namespace datos_dashboard {

std::optional<double> variacion(double actual, double anterior)
{
    // No percentage from zero. Example: from -100 to 150 gives (150 - -100) / 100 * 100 = 250,
    // positive as the rise is.
    if (anterior == 0)
        return std::nullopt;
    return (actual - anterior) / std::abs(anterior) * 100.0;
}

const QList<QColor> &paleta()
{
    // Nine colours, picked by group position modulo the list size.
    static const QList<QColor> p{QColor(0x22D3A6), QColor(0xA78BFA), QColor(0x4F8DF7), QColor(0xE9A23B), QColor(0x2DD4BF),
                                 QColor(0xF472B6), QColor(0x818CF8), QColor(0xFB923C), QColor(0x94A3B8)};
    return p;
}

QColor colorOtros()
{
    // The same value as the palette's last entry.
    return QColor(0x94A3B8);
}

QList<GastoCategoria> agruparGastos(const QList<Transaccion> &transaccionesMes, const QHash<qint64, Categoria> &categorias)
{
    // Keeps only expenses and delegates to the overload that works on GastoDelMes.
    QList<GastoDelMes> gastos;
    for (const Transaccion &t : transaccionesMes)
        if (t.tipo == TipoTransaccion::gasto)
            gastos << GastoDelMes{t.categoriaId, t.monto};
    return agruparGastos(gastos, categorias);
}

QList<GastoCategoria> agruparGastos(const QList<GastoDelMes> &gastosMes, const QHash<qint64, Categoria> &categorias)
{
    // Keys in order of first appearance; no category is a key of its own.
    QList<std::optional<qint64>> claves;
    QList<double> sumas;
    for (const GastoDelMes &g : gastosMes) {
        // Linear lookup, so the cost grows with the square of the number of distinct categories;
        // an empty optional compares equal only to another empty one.
        const qsizetype i = claves.indexOf(g.categoriaId);
        if (i < 0) {
            claves << g.categoriaId;
            sumas << g.monto;
        } else {
            sumas[i] += g.monto;
        }
    }
    QList<qsizetype> orden;
    // Sums of zero or less are dropped altogether: they neither get a group nor add to the others.
    for (qsizetype i = 0; i < claves.size(); ++i)
        if (sumas[i] > 0)
            orden << i;
    // Largest first; the stable sort keeps first-appearance order among equal sums.
    std::stable_sort(orden.begin(), orden.end(), [&](qsizetype a, qsizetype b) { return sumas[a] > sumas[b]; });

    QList<GastoCategoria> grupos;
    double otros = 0;
    for (qsizetype i : orden) {
        const auto &clave = claves[i];
        const auto it = clave ? categorias.constFind(*clave) : categorias.constEnd();
        // A key with no category, one not in the map, or any key once five groups exist goes to
        // others. Example: known sums 50, 40, 30, 20, 10, 5 give five groups and others = 5.
        if (it == categorias.constEnd() || grupos.size() >= kGruposMaximos) {
            otros += sumas[i];
            continue;
        }
        GastoCategoria g;
        g.categoria = *it;
        g.total = sumas[i];
        // The category's own colour when it parses, else the palette by group position, so the
        // third group falls back to paleta()[2].
        g.color = EstiloCategoria::parseHex(it->color).value_or(paleta().at(grupos.size() % paleta().size()));
        g.icono = EstiloCategoria::icono(*it);
        grupos << g;
    }
    // The others group is appended last and only when something went into it.
    if (otros > 0) {
        GastoCategoria g;
        g.total = otros;
        g.color = colorOtros();
        g.icono = QStringLiteral("more_horiz");
        g.esOtros = true;
        grupos << g;
    }
    return grupos;
}

QList<double> historialDesde(double saldoActual, const QList<double> &ingresosPorMes, const QList<double> &gastosPorMes)
{
    // The result is as long as the shorter list.
    const qsizetype n = std::min(ingresosPorMes.size(), gastosPorMes.size());
    // Every entry starts at the current balance; the last one keeps it.
    QList<double> h(n, saldoActual);
    // Walks back: each month's closing balance is the next one's minus that next month's net.
    // Example: 1000 now, this month income 300 and expenses 100, so last month closed at 800. With
    // n below 2 the loop does not run.
    for (qsizetype i = n - 2; i >= 0; --i)
        h[i] = h[i + 1] - (ingresosPorMes[i + 1] - gastosPorMes[i + 1]);
    return h;
}

QList<ProgresoMeta> ordenarMetas(QList<ProgresoMeta> metas)
{
    // Stable, so goals with equal percentage keep their input order.
    std::stable_sort(metas.begin(), metas.end(),
                     [](const ProgresoMeta &a, const ProgresoMeta &b) { return a.porcentaje() > b.porcentaje(); });
    return metas;
}

ResumenPrevision resumirPrevision(const Prevision &prevision)
{
    ResumenPrevision r;
    r.dias = prevision.dias;
    r.minimo = prevision.total.minimo;
    for (const PrevisionCuenta &c : prevision.cuentas) {
        const std::optional<QDate> &dia = c.serie.primerDiaNegativo;
        // Strict < keeps the first account seen for a tied day.
        if (dia && (!r.diaNegativo || *dia < *r.diaNegativo)) {
            r.diaNegativo = dia;
            r.cuentaNegativa = c.cuenta.id;
        }
    }
    return r;
}

QList<AvisoSaldoNegativo> avisosSaldoNegativo(const Prevision &prevision, int dias)
{
    QList<AvisoSaldoNegativo> r;
    // The limit day itself is included.
    const QDate limite = prevision.desde.addDays(dias);
    for (const PrevisionCuenta &c : prevision.cuentas) {
        const std::optional<QDate> &dia = c.serie.primerDiaNegativo;
        // An account already negative today is left out; an account without an id is reported as
        // 0.
        if (dia && *dia <= limite && c.serie.saldoHoy >= 0)
            r << AvisoSaldoNegativo{c.cuenta.id.value_or(0), *dia};
    }
    // The accounts come by name: a stable sort keeps that within a day.
    std::stable_sort(r.begin(), r.end(), [](const AvisoSaldoNegativo &a, const AvisoSaldoNegativo &b) { return a.dia < b.dia; });
    return r;
}

DatosDashboard cargarDatos()
{
    return cargarDatos(Reloj::ahora());
}

DatosDashboard cargarDatos(const QDateTime &ahora)
{
    const QDate hoy = ahora.date();
    const QDate inicioMes(hoy.year(), hoy.month(), 1);
    const QDate finMes = finDe(inicioMes);
    QList<QDate> meses;
    // k runs 5 down to 0, so the list is oldest first and ends with the current month.
    for (int k = kMesesHistorial - 1; k >= 0; --k)
        meses << inicioMes.addMonths(-k);

    SQLite::Database &db = BaseDatos::instancia().db();
    const QList<Cuenta> cuentas = CuentaRepositorio().obtenerTodos();
    const QList<GastoDelMes> gastos = gastosDelMes(db, inicioMes, finMes);
    const QList<Transaccion> recientes = TransaccionRepositorio().obtenerRecientesPorRango(inicioMes, finMes, kRecientes);
    const QList<Ambito> ambitos = AmbitoRepositorio().obtenerTodos();
    DatosDashboard d;
    d.recurrentesPendientes = TransaccionRecurrenteRepositorio().obtenerPendientes();
    // Alerts are read for the current month's key.
    d.alertasPresupuesto = PresupuestoRepositorio().obtenerAlertas(fechas::claveMes(hoy));
    // Only while automatic backups are on: turned off, there is nothing to fix.
    if (PreferenciasBackup().obtenerCarpeta())
        d.falloBackup = ServicioBackup::falloPorAvisar();
    const QList<TotalesMes> totales = totalesPorMes(db, meses);

    const CuentaRepositorio repoCuentas;
    for (const Cuenta &c : cuentas) {
        // An account without an id is stored under 0.
        const qint64 id = c.id.value_or(0);
        d.saldosCuentas << SaldoCuenta{id, repoCuentas.calcularSaldoActual(id)};
        d.nombresCuentas.insert(id, c.nombre);
    }

    QList<double> ingresos, gastosMeses;
    for (const TotalesMes &t : totales) {
        ingresos << t.ingresos;
        gastosMeses << t.gastos;
    }
    // The history is anchored on the sum of today's balances, so its last point is today's total.
    d.historialSaldo = historialDesde(d.saldoTotal(), ingresos, gastosMeses);

    MetaAhorroRepositorio repoMetas;
    const QHash<qint64, double> progreso = progresoPorMeta(db);
    QList<ProgresoMeta> metas;
    // Goals from every space, each with its contributed sum or 0.
    for (const Ambito &a : ambitos)
        for (const MetaAhorro &m : repoMetas.obtenerPorAmbito(a.id.value_or(0)))
            metas << ProgresoMeta{m, progreso.value(m.id.value_or(0), 0.0)};
    // mid also copes with fewer than three goals.
    d.metasTop = ordenarMetas(metas).mid(0, kMetasTop);

    QHash<qint64, Categoria> categorias;
    CategoriaRepositorio repoCategorias;
    // Only these active expense categories of all spaces get groups; an expense filed under any
    // other category goes to others.
    for (const Ambito &a : ambitos)
        for (const Categoria &c : repoCategorias.obtenerPorAmbito(a.id.value_or(0), true, QStringLiteral("gasto")))
            categorias.insert(c.id.value_or(0), c);
    d.gastosPorCategoria = agruparGastos(gastos, categorias);

    // Safe: the six-month list is never empty.
    d.ingresosMes = ingresos.last();
    d.gastosMes = gastosMeses.last();
    // Kept for any history shorter than two months: the previous month then counts as 0, which
    // makes the delta empty.
    d.ingresosMesAnterior = ingresos.size() >= 2 ? ingresos.at(ingresos.size() - 2) : 0.0;
    d.gastosMesAnterior = gastosMeses.size() >= 2 ? gastosMeses.at(gastosMeses.size() - 2) : 0.0;
    d.transaccionesRecientes = recientes;
    // The same figures the forecast screen shows for its shortest span.
    if (!cuentas.isEmpty()) {
        // A 30-day forecast, including goals as the stored preference says; skipped without
        // accounts, so `prevision` stays empty.
        const Prevision p = ServicioPrevision::calcular({kDiasPrevision, PreferenciasPrevision().incluirMetas()});
        d.prevision = resumirPrevision(p);
        // Uses the default seven-day notice.
        d.avisosSaldoNegativo = avisosSaldoNegativo(p);
    }
    return d;
}

} // namespace datos_dashboard
