/*
 * Converts an ambitos row to and from the Ambito struct, formats it for logs and makes edited
 * copies. fromMap reads each column through the campo helpers. toMap writes back every field
 * except id, storing activo as the integer 1 or 0.
 */
#include "database/modelos/ambito.h"

Ambito Ambito::fromMap(const Fila &fila)
{
    Ambito r;
    r.id = campo::enteroOpc(fila, "id");
    r.nombre = campo::texto(fila, "nombre");
    r.tipo = campo::texto(fila, "tipo");
    r.descripcion = campo::textoOpc(fila, "descripcion");
    r.icono = campo::textoOpc(fila, "icono");
    r.color = campo::textoOpc(fila, "color");
    r.activo = campo::booleano(fila, "activo");
    r.orden = campo::entero(fila, "orden");
    r.creadoEn = campo::texto(fila, "creado_en");
    return r;
}

Columnas Ambito::toMap() const
{
    return {
        {QStringLiteral("nombre"), QVariant(nombre)},
        {QStringLiteral("tipo"), QVariant(tipo)},
        {QStringLiteral("descripcion"), campo::opc(descripcion)},
        {QStringLiteral("icono"), campo::opc(icono)},
        {QStringLiteral("color"), campo::opc(color)},
        {QStringLiteral("activo"), QVariant(qint64(activo ? 1 : 0))},
        {QStringLiteral("orden"), QVariant::fromValue<qint64>(orden)},
        {QStringLiteral("creado_en"), QVariant(creadoEn)},
    };
}

QString Ambito::toString() const
{
    // A missing id prints as null, for example Ambito(id: null, nombre: Casa, tipo: x, activo:
    // true).
    return QStringLiteral("Ambito(id: %1, nombre: %2, tipo: %3, activo: %4)").arg((id ? QString::number(*id) : QStringLiteral("null")), nombre, tipo, (activo ? QStringLiteral("true") : QStringLiteral("false")));
}

// Starts from a full copy and replaces only nombre, tipo and descripcion. Because descripcion
// defaults to nullopt, a call with just two arguments clears it.
Ambito Ambito::copyWith(const QString &nombre_, const QString &tipo_, const std::optional<QString> &descripcion_) const
{
    Ambito c = *this;
    c.nombre = nombre_;
    c.tipo = tipo_;
    c.descripcion = descripcion_;
    return c;
}
