/*
 * Converts a categorias row to and from the Categoria struct and formats it for logs. fromMap
 * reads the two columns added by later migrations, codigo_semilla and schedule_c_linea, as
 * optional text. toMap writes every field except id, storing activa as 1 or 0.
 */
#include "database/modelos/categoria.h"

Categoria Categoria::fromMap(const Fila &fila)
{
    Categoria r;
    r.id = campo::enteroOpc(fila, "id");
    r.ambitoId = campo::entero(fila, "ambito_id");
    r.nombre = campo::texto(fila, "nombre");
    r.tipo = campo::texto(fila, "tipo");
    r.icono = campo::textoOpc(fila, "icono");
    r.color = campo::textoOpc(fila, "color");
    r.activa = campo::booleano(fila, "activa");
    r.orden = campo::entero(fila, "orden");
    r.codigoSemilla = campo::textoOpc(fila, "codigo_semilla");
    r.scheduleCLinea = campo::textoOpc(fila, "schedule_c_linea");
    r.creadoEn = campo::texto(fila, "creado_en");
    return r;
}

Columnas Categoria::toMap() const
{
    // ambito_id is not optional, so it is always written; a struct left at its default writes 0.
    return {
        {QStringLiteral("ambito_id"), QVariant::fromValue<qint64>(ambitoId)},
        {QStringLiteral("nombre"), QVariant(nombre)},
        {QStringLiteral("tipo"), QVariant(tipo)},
        {QStringLiteral("icono"), campo::opc(icono)},
        {QStringLiteral("color"), campo::opc(color)},
        {QStringLiteral("activa"), QVariant(qint64(activa ? 1 : 0))},
        {QStringLiteral("orden"), QVariant::fromValue<qint64>(orden)},
        {QStringLiteral("codigo_semilla"), campo::opc(codigoSemilla)},
        {QStringLiteral("schedule_c_linea"), campo::opc(scheduleCLinea)},
        {QStringLiteral("creado_en"), QVariant(creadoEn)},
    };
}

QString Categoria::toString() const
{
    // A missing id or seed code prints as null. ambitoId always prints as a number, which is 0
    // when unset.
    return QStringLiteral("Categoria(id: %1, nombre: %2, tipo: %3, ambitoId: %4, codigoSemilla: %5, activa: %6)").arg((id ? QString::number(*id) : QStringLiteral("null")), nombre, tipo, QString::number(ambitoId), codigoSemilla.value_or(QStringLiteral("null")), (activa ? QStringLiteral("true") : QStringLiteral("false")));
}
