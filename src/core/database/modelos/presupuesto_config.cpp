/*
 * Converts a presupuesto_config row to and from PresupuestoConfig. Like the category budget, it
 * carries no id. ingresos_override is optional, and modo is plain text written back unchanged.
 */
#include "database/modelos/presupuesto_config.h"

PresupuestoConfig PresupuestoConfig::fromMap(const Fila &fila)
{
    PresupuestoConfig r;
    campo::enteroOpc(fila, "id"); // checked, then dropped: the record holds no id
    r.ambitoId = campo::entero(fila, "ambito_id");
    r.mes = campo::texto(fila, "mes");
    r.ingresosOverride = campo::realOpc(fila, "ingresos_override");
    r.modo = campo::texto(fila, "modo");
    return r;
}

Columnas PresupuestoConfig::toMap() const
{
    return {
        {QStringLiteral("ambito_id"), QVariant::fromValue<qint64>(ambitoId)},
        {QStringLiteral("mes"), QVariant(mes)},
        {QStringLiteral("ingresos_override"), campo::opc(ingresosOverride)},
        {QStringLiteral("modo"), QVariant(modo)},
    };
}
