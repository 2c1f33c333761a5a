/*
 * Builds the cash-flow forecast. It starts from each account's current balance and gathers
 * projected movements in cents from recurring items, from the unspent remainder of budgets and,
 * optionally, from goal suggestions. It sorts them by date, then walks day by day from today to
 * the end of the span, applying each movement to its account and to the total. The helpers only
 * produce raw Bruto entries; calcular alone turns them into dollars, and an Acumulador for each
 * account and one for the total record the end-of-day series, the minimum and the first negative
 * day.
 */
#include "prevision/servicio_prevision.h"

#include "database/errores.h"
#include "database/modelos/transaccion.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/meta_ahorro_repositorio.h"
#include "database/repositorios/presupuesto_repositorio.h"
#include "database/repositorios/transaccion_recurrente_repositorio.h"
#include "prevision/sugerencia_meta.h"
#include "utilidades/dinero.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

#include <QHash>
#include <algorithm>

namespace {

// Worked in cents, so a day's sum never drifts from the amounts listed.
struct Bruto {
    QDate fecha;
    qint64 cuentaId = 0;
    qint64 centavos = 0;
    OrigenPrevisto origen = OrigenPrevisto::recurrente;
    qint64 origenId = 0;
    QString descripcion;
    // Only budget entries carry a category's seed code.
    std::optional<QString> codigoSemilla;
    // Set only for a recurring occurrence that fell due before today.
    std::optional<QDate> vencidaDesde;
    // Set only for recurring expenses; presupuestoRestante uses it to subtract what is already
    // projected.
    std::optional<qint64> categoriaId;
};

double aDolares(qint64 centavos)
{
    // Used only when results are handed out, so sums stay exact in cents; for example, -1250
    // becomes -12.5.
    return double(centavos) / 100.0;
}

QDate fechaPlantilla(const QString &texto)
{
    const QDate d = fechas::desdeTexto(texto);
    // An unreadable due date stops the whole forecast rather than skipping that one item.
    if (!d.isValid())
        throw ErrorArgumentoInvalido(QStringLiteral("Fecha inválida: %1").arg(texto));
    return d;
}

// Every occurrence up to `limite`. One that fell due before today is not yet
// recorded: confirming it records it today, so it is projected today, each
// missed period once; the step is the one confirming takes.
QList<Bruto> ocurrencias(const TransaccionRecurrente &plantilla, const QDate &hoy, const QDate &limite)
{
    QList<Bruto> r;
    const qint64 centavos = dinero::centavos(plantilla.monto);
    // Income keeps its sign and any other type is negated, so a 50.00 expense becomes -5000 cents.
    const qint64 conSigno = plantilla.tipo == TipoTransaccion::ingreso ? centavos : -centavos;
    // A copy is advanced, so the caller's template is left unchanged; each next date is asked of
    // the updated due date.
    TransaccionRecurrente paso = plantilla;
    QDate fecha = fechaPlantilla(paso.proximaFecha);
    while (fecha <= limite) {
        Bruto b;
        // An overdue date moves to today. Three missed monthly occurrences therefore all land on
        // today, each with its own vencidaDesde.
        b.fecha = std::max(fecha, hoy);
        b.cuentaId = plantilla.cuentaId;
        b.centavos = conSigno;
        b.origen = OrigenPrevisto::recurrente;
        b.origenId = plantilla.id.value_or(0);
        b.descripcion = plantilla.descripcion;
        if (fecha < hoy)
            b.vencidaDesde = fecha;
        if (plantilla.tipo == TipoTransaccion::gasto)
            b.categoriaId = plantilla.categoriaId;
        r << b;
        paso.proximaFecha = paso.siguienteFecha();
        fecha = fechaPlantilla(paso.proximaFecha);
    }
    return r;
}

// What is left of each budget category this month, spread evenly over the
// month's days from today on: the first days take the odd cents. Recurring
// expenses of the same category that month are already projected, so they
// come off the rest rather than being counted twice.
QList<Bruto> presupuestoRestante(const QDate &hoy, const QDate &hasta, qint64 cuentaId, const QList<Bruto> &recurrentes)
{
    // Keyed by category and month, this sums the cents of recurring expenses; income and entries
    // without a category are left out.
    QHash<QPair<qint64, QString>, qint64> yaPrevisto;
    for (const Bruto &b : recurrentes)
        if (b.categoriaId && b.centavos < 0)
            yaPrevisto[{*b.categoriaId, fechas::claveMes(b.fecha)}] += -b.centavos;

    QList<Bruto> r;
    const PresupuestoRepositorio presupuesto;
    const CategoriaRepositorio categorias;
    for (const Ambito &ambito : AmbitoRepositorio().obtenerTodos()) {
        if (!ambito.id)
            continue;
        const QList<Categoria> deGasto = categorias.obtenerPorAmbito(*ambito.id, true, QString(TipoTransaccion::gasto));
        if (deGasto.isEmpty())
            continue;
        // Covers every month from the current one through the month holding hasta. The current
        // month starts today, and later months start on their 1st.
        for (QDate primero(hoy.year(), hoy.month(), 1); primero <= hasta; primero = primero.addMonths(1)) {
            const QString mes = fechas::claveMes(primero);
            const QDate inicio = std::max(primero, hoy);
            const QDate fin(primero.year(), primero.month(), primero.daysInMonth());
            // Days are counted inclusively from inicio: on the 20th of a 31-day month this gives
            // 12, and on the 1st of a 30-day month it gives 30.
            const qint64 diasMes = inicio.daysTo(fin) + 1;
            const VistaPresupuestoMes vista = presupuesto.obtenerVistaCompleta(*ambito.id, mes, deGasto);
            for (const FilaPresupuesto &fila : vista.filas) {
                if (!fila.categoria.id)
                    continue;
                // For example, 100.00 assigned, 40.00 spent and 20.00 of recurring expense already
                // projected leave 4000 cents.
                const qint64 resto = dinero::centavos(fila.asignado) - dinero::centavos(fila.gastado) - yaPrevisto.value({*fila.categoria.id, mes});
                if (resto <= 0)
                    continue;
                // 4000 cents over 12 days gives a base of 333 with 4 left over, so the first four
                // days take 334 and the rest 333.
                const qint64 base = resto / diasMes;
                const qint64 sobrante = resto % diasMes;
                for (qint64 i = 0; i < diasMes; ++i) {
                    const QDate dia = inicio.addDays(i);
                    // Days after hasta are dropped, not spread again, so the last month shows only
                    // its daily share up to the end of the span.
                    if (dia > hasta)
                        break;
                    const qint64 monto = base + (i < sobrante ? 1 : 0);
                    // When the rest is smaller than the number of days, the later days get 0 and
                    // add no entry.
                    if (monto == 0)
                        continue;
                    Bruto b;
                    b.fecha = dia;
                    // Every budget entry goes to the single account passed in, whatever space it
                    // came from.
                    b.cuentaId = cuentaId;
                    b.centavos = -monto;
                    b.origen = OrigenPrevisto::presupuesto;
                    b.origenId = *fila.categoria.id;
                    b.descripcion = fila.categoria.nombre;
                    b.codigoSemilla = fila.categoria.codigoSemilla;
                    r << b;
                }
            }
        }
    }
    return r;
}

// Each unreached dated goal's monthly suggestion, set aside on the 1st of
// every month until its date.
QList<Bruto> sugerenciasMetas(const QDate &hoy, const QDate &hasta, qint64 cuentaId)
{
    QList<Bruto> r;
    const MetaAhorroRepositorio metas;
    // The first 1st from today on: today itself if it is the 1st, otherwise the 1st of next month.
    const QDate primerUno = hoy.day() == 1 ? hoy : QDate(hoy.year(), hoy.month(), 1).addMonths(1);
    for (const Ambito &ambito : AmbitoRepositorio().obtenerTodos()) {
        if (!ambito.id)
            continue;
        for (const MetaAhorro &meta : metas.obtenerPorAmbito(*ambito.id)) {
            if (!meta.id || !meta.fechaObjetivo)
                continue;
            // The suggestion is computed from the current moment, not from hoy.
            const SugerenciaMeta s = SugerenciaMeta::calcular({meta, metas.calcularProgreso(*meta.id)}, Reloj::ahora());
            const qint64 monto = dinero::centavos(s.montoMensual);
            // Goals whose suggestion is not a monthly one, or is not positive, set nothing aside.
            if (s.tipo != SugerenciaMeta::Tipo::mensual || monto <= 0)
                continue;
            const QDate objetivo = fechas::desdeTexto(*meta.fechaObjetivo);
            int veces = 0;
            // The loop adds at most s.meses entries and stops at hasta and before the goal's date.
            // For example, a goal due on the 15th two months ahead, seen on the 10th, gets the
            // next two 1sts.
            for (QDate dia = primerUno; dia <= hasta && dia < objetivo && veces < s.meses; dia = dia.addMonths(1), ++veces) {
                Bruto b;
                b.fecha = dia;
                b.cuentaId = cuentaId;
                b.centavos = -monto;
                b.origen = OrigenPrevisto::meta;
                b.origenId = *meta.id;
                b.descripcion = meta.nombre;
                r << b;
            }
        }
    }
    return r;
}

// Running balance in cents for one account or for the total. cerrarDia must be called once per
// day, in order, so saldos gets one value per day.
struct Acumulador {
    qint64 saldo = 0;
    SerieSaldos serie;
    std::optional<qint64> minimo;

    void cerrarDia(const QDate &dia)
    {
        serie.saldos << aDolares(saldo);
        // A strictly lower balance is needed to replace the minimum, so the earliest day of the
        // lowest balance is kept. The first call always sets it.
        if (!minimo || saldo < *minimo) {
            minimo = saldo;
            serie.minimo = {dia, aDolares(saldo)};
        }
        // Only the first negative end-of-day is noted; a dip within a day that recovers before
        // closing is not.
        if (saldo < 0 && !serie.primerDiaNegativo)
            serie.primerDiaNegativo = dia;
    }
};

} // namespace

const PrevisionCuenta *Prevision::cuenta(qint64 id) const
{
    // Linear search; the pointer returned points into cuentas and is valid only while that list is
    // unchanged.
    for (const PrevisionCuenta &c : cuentas)
        if (c.cuenta.id == id)
            return &c;
    return nullptr;
}

QList<MovimientoPrevisto> Prevision::movimientosDe(qint64 cuentaId) const
{
    QList<MovimientoPrevisto> r;
    for (const MovimientoPrevisto &m : movimientos)
        if (m.cuentaId == cuentaId)
            r << m;
    return r;
}

Prevision ServicioPrevision::calcular(const OpcionesPrevision &opciones)
{
    // The span is checked before any repository is touched.
    if (opciones.dias < 1 || opciones.dias > kDiasMaximos)
        throw ErrorArgumentoInvalido(QStringLiteral("Días de previsión fuera de rango: %1").arg(opciones.dias));

    Prevision p;
    p.desde = Reloj::hoy();
    p.dias = opciones.dias;
    // hasta is desde plus dias, so the walk below covers dias + 1 days, today included.
    const QDate hasta = p.hasta();

    // Today's balance is the accounts screen's: every movement, future-dated
    // ones and transfers included, so none of them is projected again.
    const CuentaRepositorio repoCuentas;
    QHash<qint64, Acumulador> porCuenta;
    Acumulador total;
    // Accounts without an id are skipped; the contains check below then also drops recurring items
    // of accounts not listed here.
    for (const Cuenta &c : repoCuentas.obtenerTodos()) {
        if (!c.id)
            continue;
        Acumulador a;
        a.saldo = dinero::centavos(repoCuentas.calcularSaldoActual(*c.id));
        a.serie.saldoHoy = aDolares(a.saldo);
        total.saldo += a.saldo;
        porCuenta.insert(*c.id, a);
        p.cuentas << PrevisionCuenta{c, {}};
    }
    total.serie.saldoHoy = aDolares(total.saldo);

    // Occurrences up to the last month's end, so that month's budget knows
    // every recurring expense it holds; only those up to `hasta` are shown.
    const QDate finUltimoMes(hasta.year(), hasta.month(), hasta.daysInMonth());
    QList<Bruto> recurrentes;
    for (const TransaccionRecurrente &r : TransaccionRecurrenteRepositorio().obtenerTodos()) {
        // Inactive templates, and templates on accounts not listed above, are ignored.
        if (r.activa && porCuenta.contains(r.cuentaId))
            recurrentes << ocurrencias(r, p.desde, finUltimoMes);
    }

    QList<Bruto> brutos;
    for (const Bruto &b : recurrentes)
        if (b.fecha <= hasta)
            brutos << b;
    // Accounts belong to no space, and a space has no account of its own:
    // its expected spending comes from the account the transaction form
    // preselects, the first active one by name.
    if (!p.cuentas.isEmpty()) {
        // This dereference relies on the loop above, which lists only accounts that have an id.
        const qint64 predeterminada = *p.cuentas.first().cuenta.id;
        brutos << presupuestoRestante(p.desde, hasta, predeterminada, recurrentes);
        if (opciones.incluirMetas)
            brutos << sugerenciasMetas(p.desde, hasta, predeterminada);
    }
    // The sort is stable, so equal dates keep the order in which the sources were appended; a
    // plain sort could mix the sources within a day.
    std::stable_sort(brutos.begin(), brutos.end(), [](const Bruto &a, const Bruto &b) { return a.fecha < b.fecha; });

    p.movimientos.reserve(brutos.size());
    // Every entry lies between desde and hasta, so the index below consumes each one on exactly
    // one day.
    qsizetype siguiente = 0;
    for (int d = 0; d <= p.dias; ++d) {
        const QDate dia = p.desde.addDays(d);
        for (; siguiente < brutos.size() && brutos[siguiente].fecha == dia; ++siguiente) {
            const Bruto &b = brutos[siguiente];
            // operator[] would insert an empty accumulator for an unknown account, but every
            // entry's account is already a key here.
            Acumulador &a = porCuenta[b.cuentaId];
            a.saldo += b.centavos;
            total.saldo += b.centavos;
            // Each movement records the balances after it is applied, both its account's and the
            // total.
            p.movimientos << MovimientoPrevisto{b.fecha,       b.cuentaId,      aDolares(b.centavos), b.origen,          b.origenId,
                                                b.descripcion, b.codigoSemilla, b.vencidaDesde,       aDolares(a.saldo), aDolares(total.saldo)};
        }
        // Every account closes every day, even one with no movement, so all series have the same
        // length.
        for (auto it = porCuenta.begin(); it != porCuenta.end(); ++it)
            it->cerrarDia(dia);
        total.cerrarDia(dia);
    }

    for (PrevisionCuenta &c : p.cuentas)
        c.serie = porCuenta.value(*c.cuenta.id).serie;
    p.total = total.serie;
    return p;
}
