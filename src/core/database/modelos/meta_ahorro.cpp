/*
 * Converts a metas_ahorro row to and from the MetaAhorro struct and formats it for logs.
 * fechaObjetivo and descripcion are optional text. completada and activa are separate flags, each
 * stored as 1 or 0, so a goal can be completed and still active. toMap leaves out id.
 */
#include "database/modelos/meta_ahorro.h"

MetaAhorro MetaAhorro::fromMap(const Fila &fila)
{
    MetaAhorro r;
    r.id = campo::enteroOpc(fila, "id");
    r.ambitoId = campo::entero(fila, "ambito_id");
    r.nombre = campo::texto(fila, "nombre");
    r.montoObjetivo = campo::real(fila, "monto_objetivo");
    r.fechaObjetivo = campo::textoOpc(fila, "fecha_objetivo");
    r.descripcion = campo::textoOpc(fila, "descripcion");
    r.completada = campo::booleano(fila, "completada");
    r.activa = campo::booleano(fila, "activa");
    r.creadoEn = campo::texto(fila, "creado_en");
    return r;
}

Columnas MetaAhorro::toMap() const
{
    return {
        {QStringLiteral("ambito_id"), QVariant::fromValue<qint64>(ambitoId)},
        {QStringLiteral("nombre"), QVariant(nombre)},
        {QStringLiteral("monto_objetivo"), QVariant(montoObjetivo)},
        {QStringLiteral("fecha_objetivo"), campo::opc(fechaObjetivo)},
        {QStringLiteral("descripcion"), campo::opc(descripcion)},
        {QStringLiteral("completada"), QVariant(qint64(completada ? 1 : 0))},
        {QStringLiteral("activa"), QVariant(qint64(activa ? 1 : 0))},
        {QStringLiteral("creado_en"), QVariant(creadoEn)},
    };
}

QString MetaAhorro::toString() const
{
    // The target amount is formatted with textoNumero, not QString::number, and a missing id
    // prints as null.
    return QStringLiteral("MetaAhorro(id: %1, nombre: %2, montoObjetivo: %3, completada: %4, activa: %5)").arg((id ? QString::number(*id) : QStringLiteral("null")), nombre, textoNumero(montoObjetivo), (completada ? QStringLiteral("true") : QStringLiteral("false")), (activa ? QStringLiteral("true") : QStringLiteral("false")));
}
