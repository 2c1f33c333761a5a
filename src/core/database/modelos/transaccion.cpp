/*
 * Converts a transaction row to and from the Transaccion struct and formats it for logs. Only
 * fecha, descripcion, monto, tipo, cuentaId and creadoEn are required. The destination account,
 * category, ambito, fiscal type, goal, notes and update time are all optional. toMap writes every
 * field except id.
 */
#include "database/modelos/transaccion.h"

Transaccion Transaccion::fromMap(const Fila &fila)
{
    Transaccion r;
    r.id = campo::enteroOpc(fila, "id");
    r.fecha = campo::texto(fila, "fecha");
    r.descripcion = campo::texto(fila, "descripcion");
    r.monto = campo::real(fila, "monto");
    r.tipo = campo::texto(fila, "tipo");
    r.cuentaId = campo::entero(fila, "cuenta_id");
    // Read as optional, unlike cuentaId above, so a transaction can have no destination account.
    r.cuentaDestinoId = campo::enteroOpc(fila, "cuenta_destino_id");
    r.categoriaId = campo::enteroOpc(fila, "categoria_id");
    r.ambitoId = campo::enteroOpc(fila, "ambito_id");
    r.tipoFiscal = campo::textoOpc(fila, "tipo_fiscal");
    r.metaId = campo::enteroOpc(fila, "meta_id");
    r.notas = campo::textoOpc(fila, "notas");
    r.creadoEn = campo::texto(fila, "creado_en");
    r.actualizadoEn = campo::textoOpc(fila, "actualizado_en");
    return r;
}

Columnas Transaccion::toMap() const
{
    return {
        {QStringLiteral("fecha"), QVariant(fecha)},
        {QStringLiteral("descripcion"), QVariant(descripcion)},
        {QStringLiteral("monto"), QVariant(monto)},
        {QStringLiteral("tipo"), QVariant(tipo)},
        {QStringLiteral("cuenta_id"), QVariant::fromValue<qint64>(cuentaId)},
        {QStringLiteral("cuenta_destino_id"), campo::opc(cuentaDestinoId)},
        {QStringLiteral("categoria_id"), campo::opc(categoriaId)},
        {QStringLiteral("ambito_id"), campo::opc(ambitoId)},
        {QStringLiteral("tipo_fiscal"), campo::opc(tipoFiscal)},
        {QStringLiteral("meta_id"), campo::opc(metaId)},
        {QStringLiteral("notas"), campo::opc(notas)},
        {QStringLiteral("creado_en"), QVariant(creadoEn)},
        {QStringLiteral("actualizado_en"), campo::opc(actualizadoEn)},
    };
}

QString Transaccion::toString() const
{
    // Shows the amount through textoNumero and the account by id only; category, ambito and notes
    // are left out. A missing id prints as null.
    return QStringLiteral("Transaccion(id: %1, fecha: %2, descripcion: %3, monto: %4, tipo: %5, cuentaId: %6)").arg((id ? QString::number(*id) : QStringLiteral("null")), fecha, descripcion, textoNumero(monto), tipo, QString::number(cuentaId));
}
