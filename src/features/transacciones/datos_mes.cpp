/*
 * Filters and totals transactions for the month list. coincide is the one search rule; pasaCon
 * applies it together with the type, account and category filters, and aplicar runs that check
 * over a list after lower-casing the search once. cargar reads one month of rows plus the account
 * and category names, then totals the rows with resumir, which sums whole cents. porDia groups an
 * already ordered list by its date text without sorting it again.
 */
#include "features/transacciones/datos_mes.h"

#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "ui/theme/estilo_categoria.h"
#include "utilidades/dinero.h"

bool FiltrosTransacciones::activos() const
{
    return !busqueda.isEmpty() || algunFiltro();
}

bool FiltrosTransacciones::algunFiltro() const
{
    return tipo.has_value() || cuentaId.has_value() || categoriaId.has_value();
}

bool FiltrosTransacciones::coincide(const QString &descripcion, const QString &busquedaMinuscula)
{
    // An empty search matches every row. Otherwise the description is lower-cased and must contain
    // the search, so "Café Luna" matches "luna" but not "cafe", because accents are kept.
    return busquedaMinuscula.isEmpty() || descripcion.toLower().contains(busquedaMinuscula);
}

namespace {

bool pasaCon(const FiltrosTransacciones &f, const QString &busquedaMinuscula, const Transaccion &t)
{
    if (!FiltrosTransacciones::coincide(t.descripcion, busquedaMinuscula))
        return false;
    if (f.tipo && t.tipo != *f.tipo)
        return false;
    // Only the origin cuentaId is compared, so a transfer never passes a filter on its destination
    // account.
    if (f.cuentaId && t.cuentaId != *f.cuentaId)
        return false;
    if (f.categoriaId && t.categoriaId != f.categoriaId)
        return false;
    return true;
}

} // namespace

bool FiltrosTransacciones::pasa(const Transaccion &t) const
{
    return pasaCon(*this, busqueda.toLower(), t);
}

QList<Transaccion> FiltrosTransacciones::aplicar(const QList<Transaccion> &transacciones) const
{
    // With no search and no filter, the input list is returned unchanged and no copy is built.
    if (!activos())
        return transacciones;
    // The search is lower-cased once for the whole list, where pasa() lower-cases it on every
    // call.
    const QString minuscula = busqueda.toLower();
    QList<Transaccion> r;
    for (const Transaccion &t : transacciones)
        if (pasaCon(*this, minuscula, t))
            r << t;
    return r;
}

DatosMes DatosMes::cargar(const QDate &mes)
{
    const QDate desde(mes.year(), mes.month(), 1);
    // The last day comes from the first day of the next month minus one, so February in a leap
    // year runs from the 1st to the 29th.
    const QDate hasta = desde.addMonths(1).addDays(-1);

    DatosMes d;
    d.transacciones = TransaccionRepositorio().obtenerPorRango(desde, hasta);
    const QList<Cuenta> cuentas = CuentaRepositorio().obtenerTodos(false);
    const QList<Ambito> ambitos = AmbitoRepositorio().obtenerTodos(false);

    d.nombresCuentas.reserve(cuentas.size());
    for (const Cuenta &c : cuentas) {
        if (c.id)
            d.nombresCuentas.insert(*c.id, c.nombre);
        // True once any account is active, archived or not; with no accounts at all it stays
        // false.
        d.hayCuentaActiva = d.hayCuentaActiva || c.activa;
    }
    const CategoriaRepositorio categorias;
    // Categories are read one space at a time; spaces and categories without an id are skipped.
    for (const Ambito &a : ambitos) {
        if (!a.id)
            continue;
        for (const Categoria &c : categorias.obtenerPorAmbito(*a.id, false))
            if (c.id)
                d.nombresCategorias.insert(*c.id, EstiloCategoria::nombreLocalizado(c));
    }
    const ResumenMes r = resumir(d.transacciones);
    d.ingresos = r.ingresos;
    d.gastos = r.gastos;
    return d;
}

QList<GrupoDia> DatosMes::porDia(const QList<Transaccion> &transacciones)
{
    QList<GrupoDia> grupos;
    QHash<QString, qsizetype> indice;
    for (const Transaccion &t : transacciones) {
        // A date maps to its group's index, so each row costs one lookup. A date split apart by
        // other rows still joins its first group.
        auto it = indice.constFind(t.fecha);
        if (it == indice.cend()) {
            indice.insert(t.fecha, grupos.size());
            grupos.append(GrupoDia(t.fecha, {t}));
        } else {
            grupos[*it].second.append(t);
        }
    }
    return grupos;
}

ResumenMes DatosMes::resumir(const QList<Transaccion> &transacciones)
{
    // Sums of the figures the rows show, in cents: an older row of 12.345
    // counts as the $12.35 it shows, so the totals add up with the rows.
    qint64 ingresos = 0;
    qint64 gastos = 0;
    for (const Transaccion &t : transacciones) {
        // Transfers, and any other type, match neither branch and add to neither total.
        if (t.tipo == TipoTransaccion::ingreso)
            ingresos += dinero::centavos(t.monto);
        else if (t.tipo == TipoTransaccion::gasto)
            gastos += dinero::centavos(t.monto);
    }
    ResumenMes r;
    // Cents turn back into amounts only at the end, so 12.345 and 0.10 add as 1235 + 10 = 1245
    // cents, shown as 12.45.
    r.ingresos = double(ingresos) / 100.0;
    r.gastos = double(gastos) / 100.0;
    return r;
}
