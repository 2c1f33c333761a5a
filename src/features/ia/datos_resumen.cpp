/*
 * Builds the smart summary's figures from the account and transaction repositories as of a given
 * day, and renders them as plain text for the report. cargar does four things in turn. It sums the
 * current balance of each account that has an id. It totals the calendar month's income and
 * expense. It groups that month's expenses by category to keep the five largest. It then queries
 * each month from January to the current one for the year totals and the monthly rows. Category
 * names come from the active categories, passed through the display-name function when one is
 * given. textoInforme reads only the filled struct and touches no repository.
 */
#include "features/ia/datos_resumen.h"

#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "features/ia/formato_consulta.h"
#include "ia/asistente_rapido.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>

namespace {

QString tr_(const char *texto)
{
    return QCoreApplication::translate("PantallaResumenInteligente", texto);
}

} // namespace

DatosResumen DatosResumen::cargar(const QDate &hoy, const NombreMostrado &nombreMostrado)
{
    DatosResumen d;
    const CuentaRepositorio repoCuentas;
    const TransaccionRepositorio repoTransacciones;

    // Accounts without an id are skipped, since no balance can be asked for them.
    for (const ::Cuenta &c : repoCuentas.obtenerTodos()) {
        if (!c.id)
            continue;
        const double saldo = repoCuentas.calcularSaldoActual(*c.id);
        d.cuentas.append({c.nombre, saldo, c.moneda});
        d.totalCuentas += saldo;
    }

    // Month bounds, for example with hoy = 2024-02-15: inicioMes is 2024-02-01, and finMes is
    // 2024-03-01 minus one day, 2024-02-29.
    const QDate inicioMes(hoy.year(), hoy.month(), 1);
    const QDate finMes = inicioMes.addMonths(1).addDays(-1);
    d.ingresosDelMes = repoTransacciones.totalIngresosPorRango(inicioMes, finMes);
    d.gastosDelMes = repoTransacciones.totalGastosPorRango(inicioMes, finMes);

    QHash<qint64, QString> nombres;
    // Only active categories get a name. If two entries share an id, the first one wins. Expenses
    // in any category missing here are shown as "—".
    for (const ::Categoria &c : AsistenteRapido::_categoriasActivas())
        if (c.id && !nombres.contains(*c.id))
            nombres.insert(*c.id, nombreMostrado ? nombreMostrado(c) : c.nombre);

    // Expense per category, the uncategorised ones as a group of their own.
    struct Grupo {
        std::optional<qint64> id;
        double total = 0;
    };
    QList<Grupo> grupos;
    QHash<qint64, qsizetype> indice;
    // Index of the uncategorised group in grupos; it stays -1 until the first expense without a
    // category appears.
    qsizetype sinCategoria = -1;
    for (const Transaccion &t : repoTransacciones.obtenerPorRango(inicioMes, finMes)) {
        // Only transactions typed "gasto" are grouped; income never enters the ranking.
        if (t.tipo != QLatin1String("gasto"))
            continue;
        // Finds this expense's group: by category id through indice, or the single uncategorised
        // slot. A result of -1 means none exists yet.
        qsizetype i = t.categoriaId ? indice.value(*t.categoriaId, -1) : sinCategoria;
        // The first expense of a group appends it and records its position, so later expenses of
        // the same group add to the same entry.
        if (i < 0) {
            i = grupos.size();
            grupos.append({t.categoriaId, 0});
            if (t.categoriaId)
                indice.insert(*t.categoriaId, i);
            else
                sinCategoria = i;
        }
        grupos[i].total += t.monto;
    }
    // Largest total first. The stable sort keeps ties in first-seen order, so totals of 50, 80 and
    // 50 end up as 80, then the first 50, then the second 50.
    std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo &a, const Grupo &b) { return a.total > b.total; });
    // mid(0, 5) returns all the groups when there are fewer than five.
    for (const Grupo &g : grupos.mid(0, 5))
        d.topCategorias.append({g.id && nombres.contains(*g.id) ? nombres.value(*g.id) : QStringLiteral("—"), g.total});

    // Two range queries per month, from January up to hoy's month; in March that is three pairs.
    // The year totals are the sum of these months, so they run to the end of the current month.
    for (int m = 1; m <= hoy.month(); ++m) {
        const QDate inicio(hoy.year(), m, 1);
        const QDate fin = inicio.addMonths(1).addDays(-1);
        const double ingresos = repoTransacciones.totalIngresosPorRango(inicio, fin);
        const double gastos = repoTransacciones.totalGastosPorRango(inicio, fin);
        d.ingresosDelAnio += ingresos;
        d.gastosDelAnio += gastos;
        // A month is left out only when both its income and its expense are exactly zero.
        if (ingresos != 0 || gastos != 0)
            d.meses.append({inicio.toString(QStringLiteral("yyyy-MM")), ingresos, gastos});
    }
    return d;
}

QString DatosResumen::textoInforme() const
{
    // Every amount in the report uses the summary's fixed "$#,##0.00" form, not the locale's.
    const auto m = formatearMontoResumen;
    QStringList l;
    l << tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "Smart summary")) << QString();
    l << tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "Accounts:"));
    for (const Cuenta &c : cuentas)
        l << QStringLiteral("- %1: %2 %3").arg(c.nombre, m(c.saldo), c.moneda);
    l << tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "Total balance: %1")).arg(m(totalCuentas));
    // titulo arrives as the untranslated source text marked with QT_TRANSLATE_NOOP, and tr_
    // translates it when the block is written.
    const auto bloque = [&](const char *titulo, double ingresos, double gastos) {
        l << QString() << tr_(titulo);
        l << tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "- Income: %1")).arg(m(ingresos));
        l << tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "- Expenses: %1")).arg(m(gastos));
        l << tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "- Net: %1")).arg(m(ingresos - gastos));
    };
    bloque(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "This month:"), ingresosDelMes, gastosDelMes);
    bloque(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "This year:"), ingresosDelAnio, gastosDelAnio);
    // The monthly section and its heading are omitted entirely when no month had any movement.
    if (!meses.isEmpty()) {
        l << QString() << tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "Monthly detail:"));
        for (const Mes &mes : meses)
            l << tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "- %1: +%2  -%3  (Net: %4)"))
                     .arg(mes.mes, m(mes.ingresos), m(mes.gastos), m(mes.ingresos - mes.gastos));
    }
    // join puts no break after the last line, so one is added to end the text with a line break.
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
