/*
 * Loads the budget screen's month and the assignment dialog's extra facts.
 * DatosPresupuesto::cargar keeps the active spaces that have an id, chooses the preferred one or
 * else the first personal one, and builds that space's month view over its expense categories in
 * EstiloCategoria order. DatosAsignacion::cargar decides whether the month is a category's first
 * budgeted one and then reads its opening balance.
 */
#include "features/presupuesto/datos_presupuesto.h"
#include "ui/theme/estilo_categoria.h"

#include "database/base_datos.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/sql.h"

DatosPresupuesto DatosPresupuesto::cargar(const QString &mes, std::optional<qint64> ambitoPreferido)
{
    DatosPresupuesto d;
    d.mes = mes;
    for (const Ambito &a : AmbitoRepositorio().obtenerTodos())
        if (a.id)
            d.ambitos << a;
    for (const Ambito &a : d.ambitos)
        if (ambitoPreferido && a.id == ambitoPreferido)
            d.ambito = a;
    // A space archived or deleted since it was chosen gives way to the
    // first personal one.
    for (const Ambito &a : d.ambitos) {
        if (d.ambito)
            break;
        // Only the first personal space is taken; a business space is never the fallback.
        if (a.tipo == QLatin1String("personal"))
            d.ambito = a;
    }
    // Without a space there is no view, which sinAmbito reports.
    if (!d.ambito)
        return d;
    QList<Categoria> categorias = CategoriaRepositorio().obtenerPorAmbito(*d.ambito->id, true, QStringLiteral("gasto"));
    EstiloCategoria::ordenar(categorias);
    d.vista = PresupuestoRepositorio().obtenerVistaCompleta(*d.ambito->id, mes, categorias);
    return d;
}

DatosAsignacion DatosAsignacion::cargar(qint64 categoriaId, const QString &mes)
{
    DatosAsignacion d;
    SQLite::Database &db = BaseDatos::instancia().db();
    // First month when no row of the category has an earlier month key; the keys are compared as
    // text.
    d.primerMes = !sql::consultarUna(db, QStringLiteral("SELECT id FROM presupuesto_categoria WHERE categoria_id = ? AND mes < ? LIMIT 1"),
                                     {categoriaId, mes});
    if (d.primerMes) {
        // The opening balance is read only in the first month; otherwise it stays 0.
        if (const auto fila = PresupuestoRepositorio().obtenerAsignacion(categoriaId, mes))
            d.saldoInicial = fila->saldoInicial;
    }
    return d;
}
