/*
 * Turns a computed forecast into what the forecast screen and its export show: the balance series
 * in focus, account names, the upcoming list and the summary texts. filas walks the forecast's
 * movements in their stored order, keeps those of the chosen account (or all of them), and folds
 * back-to-back budget movements of one day and account into a single row. exportable is built from
 * serie and filas, so the exported table and the on-screen list come from the same rows. cargar
 * runs the forecast service with the chosen days and goal setting and wraps its result.
 */
#include "features/prevision/datos_prevision.h"

#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"

namespace {

// Every date in the details, the summaries and the export uses the year, month and day skeleton.
QString fecha(const QDate &d)
{
    return fechas::formatear(d, QStringLiteral("yMMMd"));
}

} // namespace

const SerieSaldos &DatosPrevision::serie(std::optional<qint64> cuentaId) const
{
    // An id with no account in the forecast falls back to the total series, so the caller always
    // gets a series to read.
    if (cuentaId)
        if (const PrevisionCuenta *c = prevision.cuenta(*cuentaId))
            return c->serie;
    return prevision.total;
}

QString DatosPrevision::nombreCuenta(qint64 cuentaId) const
{
    const PrevisionCuenta *c = prevision.cuenta(cuentaId);
    // An id the forecast has no account for reads "?" instead of failing.
    return c ? c->cuenta.nombre : QStringLiteral("?");
}

QList<FilaPrevista> DatosPrevision::filas(std::optional<qint64> cuentaId) const
{
    QList<FilaPrevista> r;
    for (const MovimientoPrevisto &m : prevision.movimientos) {
        if (cuentaId && m.cuentaId != *cuentaId)
            continue;
        // With an account chosen, the running balance is that account's; otherwise it is the total
        // across every account.
        const double saldo = cuentaId ? m.saldoCuenta : m.saldoTotal;
        const QString cuenta = nombreCuenta(m.cuentaId);
        // Only a budget movement that follows a budget row of the same date and account merges.
        // For example, budget movements of 30.00 and 12.50 on one day for one account become one
        // row of 42.50. Any other row between them starts a new row.
        if (m.origen == OrigenPrevisto::presupuesto && !r.isEmpty()) {
            FilaPrevista &ultima = r.last();
            if (ultima.origen == OrigenPrevisto::presupuesto && ultima.fecha == m.fecha && ultima.cuentaId == m.cuentaId) {
                ultima.monto += m.monto;
                // The merged row takes the later movement's balance, which is the balance after
                // both are applied.
                ultima.saldo = saldo;
                continue;
            }
        }
        FilaPrevista f;
        f.fecha = m.fecha;
        f.cuentaId = m.cuentaId;
        f.origen = m.origen;
        f.monto = m.monto;
        f.saldo = saldo;
        switch (m.origen) {
        case OrigenPrevisto::recurrente:
            f.descripcion = m.descripcion;
            // A recurring item is overdue exactly when the forecast gives it a date it is overdue
            // since.
            f.vencida = m.vencidaDesde.has_value();
            f.detalle = f.vencida ? tr("Overdue since %1 · %2").arg(fecha(*m.vencidaDesde), cuenta) : tr("Recurring · %1").arg(cuenta);
            break;
        case OrigenPrevisto::presupuesto:
            f.descripcion = tr("Expected budget spending");
            f.detalle = tr("Budget · %1").arg(cuenta);
            break;
        case OrigenPrevisto::meta:
            f.descripcion = m.descripcion;
            f.detalle = tr("Goal saving · %1").arg(cuenta);
            break;
        }
        r << f;
    }
    // Merged amounts are sums of cents: keep them whole cents.
    for (FilaPrevista &f : r)
        f.monto = double(qRound64(f.monto * 100)) / 100;
    return r;
}

QString DatosPrevision::textoMinimo(const SerieSaldos &serie)
{
    return tr("Lowest balance %1 on %2").arg(formatearMoneda(serie.minimo.saldo), fecha(serie.minimo.fecha));
}

QString DatosPrevision::textoNegativo(const SerieSaldos &serie)
{
    return serie.primerDiaNegativo ? tr("Below zero on %1").arg(fecha(*serie.primerDiaNegativo)) : QString();
}

TablaExportable DatosPrevision::exportable(std::optional<qint64> cuentaId) const
{
    const SerieSaldos &s = serie(cuentaId);
    const QString foco = cuentaId ? nombreCuenta(*cuentaId) : tr("All accounts");
    // With no daily balances, the last day's figure falls back to today's balance.
    const double final = s.saldos.isEmpty() ? s.saldoHoy : s.saldos.last();
    TablaExportable t;
    t.titulo = tr("Forecast · %1 · %2 to %3").arg(foco, fecha(prevision.desde), fecha(prevision.hasta()));
    // The third value of each figure is true when its amount is below zero.
    t.cifras = {{tr("Today"), s.saldoHoy, s.saldoHoy < 0},
                {tr("Lowest, on %1").arg(fecha(s.minimo.fecha)), s.minimo.saldo, s.minimo.saldo < 0},
                {tr("On %1").arg(fecha(prevision.hasta())), final, final < 0}};
    t.tituloTabla = tr("Upcoming");
    t.columnas = {{tr("Date"), 70, 1, false, false},
                  {tr("Description"), 0, 3, true, false},
                  {tr("From"), 0, 3, true, false},
                  {tr("Amount"), 75, 1, true, true},
                  {tr("Balance"), 80, 1, true, true}};
    // The CSV has its own Account column, while the PDF only carries the detail text, which
    // already names the account.
    t.encabezadosCsv = {tr("Date"), tr("Description"), tr("Account"), tr("From"), tr("Amount"), tr("Balance")};
    for (const FilaPrevista &f : filas(cuentaId)) {
        // Positive amounts get an explicit "+"; zero and negative amounts are left to
        // formatearMoneda.
        t.filas.append({fecha(f.fecha), f.descripcion, f.detalle,
                        f.monto > 0 ? QStringLiteral("+") + formatearMoneda(f.monto) : formatearMoneda(f.monto),
                        formatearMoneda(f.saldo)});
        // ISO dates and fixed two-decimal numbers read the same whatever the interface language.
        t.filasCsv.append({f.fecha.toString(Qt::ISODate), f.descripcion, nombreCuenta(f.cuentaId), f.detalle,
                           QString::number(f.monto, 'f', 2), QString::number(f.saldo, 'f', 2)});
    }
    return t;
}

QString DatosPrevision::nombreExportacion(std::optional<qint64> cuentaId) const
{
    // Latin letters only survive the file name's slug: an account named in
    // another script still gets the days.
    return QStringLiteral("forecast %1 days %2").arg(prevision.dias).arg(cuentaId ? nombreCuenta(*cuentaId) : QStringLiteral("all"));
}

// The days and the goal flag are passed to the service in that order, and its result becomes
// prevision.
DatosPrevision DatosPrevision::cargar(int dias, bool incluirMetas)
{
    return {ServicioPrevision::calcular({dias, incluirMetas})};
}
