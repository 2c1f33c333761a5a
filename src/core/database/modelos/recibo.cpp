/*
 * Converts a recibos row to and from the Recibo struct and formats it for logs. The size column is
 * spelled tamaño_bytes, with ñ, in both directions, while the field is tamanoBytes. toMap leaves
 * out id.
 */
#include "database/modelos/recibo.h"

Recibo Recibo::fromMap(const Fila &fila)
{
    Recibo r;
    r.id = campo::enteroOpc(fila, "id");
    r.transaccionId = campo::entero(fila, "transaccion_id");
    r.tipo = campo::texto(fila, "tipo");
    r.rutaArchivo = campo::texto(fila, "ruta_archivo");
    r.nombreArchivo = campo::texto(fila, "nombre_archivo");
    r.tamanoBytes = campo::entero(fila, "tamaño_bytes");
    r.creadoEn = campo::texto(fila, "creado_en");
    return r;
}

Columnas Recibo::toMap() const
{
    return {
        {QStringLiteral("transaccion_id"), QVariant::fromValue<qint64>(transaccionId)},
        {QStringLiteral("tipo"), QVariant(tipo)},
        {QStringLiteral("ruta_archivo"), QVariant(rutaArchivo)},
        {QStringLiteral("nombre_archivo"), QVariant(nombreArchivo)},
        {QStringLiteral("tamaño_bytes"), QVariant::fromValue<qint64>(tamanoBytes)},
        {QStringLiteral("creado_en"), QVariant(creadoEn)},
    };
}

QString Recibo::toString() const
{
    // Prints the transaction id, file name and type, but not the path or size. A missing id prints
    // as null.
    return QStringLiteral("Recibo(id: %1, transaccionId: %2, nombreArchivo: %3, tipo: %4)").arg((id ? QString::number(*id) : QStringLiteral("null")), QString::number(transaccionId), nombreArchivo, tipo);
}
