/*
 * Converts a presupuesto_categoria row to and from PresupuestoCategoria. The struct has no id, so
 * toMap writes only the category, month and amounts. porcentaje is read and written as an optional
 * value.
 */
#include "database/modelos/presupuesto_categoria.h"

PresupuestoCategoria PresupuestoCategoria::fromMap(const Fila &fila)
{
    PresupuestoCategoria r;
    campo::enteroOpc(fila, "id"); // checked, then dropped: the record holds no id
    r.categoriaId = campo::entero(fila, "categoria_id");
    r.mes = campo::texto(fila, "mes");
    r.asignado = campo::real(fila, "asignado");
    r.saldoInicial = campo::real(fila, "saldo_inicial");
    r.porcentaje = campo::realOpc(fila, "porcentaje");
    return r;
}

Columnas PresupuestoCategoria::toMap() const
{
    return {
        {QStringLiteral("categoria_id"), QVariant::fromValue<qint64>(categoriaId)},
        {QStringLiteral("mes"), QVariant(mes)},
        {QStringLiteral("asignado"), QVariant(asignado)},
        {QStringLiteral("saldo_inicial"), QVariant(saldoInicial)},
        {QStringLiteral("porcentaje"), campo::opc(porcentaje)},
    };
}
