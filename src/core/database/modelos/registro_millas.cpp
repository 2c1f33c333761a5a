/*
 * Converts a millas_negocio row to and from RegistroMillas. fecha and descripcion are required
 * text; origen, destino and proposito are optional; millas is a double. toMap writes every field
 * except id. Unlike most models here, this one has no toString.
 */
#include "database/modelos/registro_millas.h"

RegistroMillas RegistroMillas::fromMap(const Fila &fila)
{
    RegistroMillas r;
    r.id = campo::enteroOpc(fila, "id");
    r.ambitoId = campo::entero(fila, "ambito_id");
    r.fecha = campo::texto(fila, "fecha");
    r.descripcion = campo::texto(fila, "descripcion");
    r.origen = campo::textoOpc(fila, "origen");
    r.destino = campo::textoOpc(fila, "destino");
    r.millas = campo::real(fila, "millas");
    r.proposito = campo::textoOpc(fila, "proposito");
    r.creadoEn = campo::texto(fila, "creado_en");
    return r;
}

Columnas RegistroMillas::toMap() const
{
    // ambito_id is always written, so a record left at its default goes out with 0.
    return {
        {QStringLiteral("ambito_id"), QVariant::fromValue<qint64>(ambitoId)},
        {QStringLiteral("fecha"), QVariant(fecha)},
        {QStringLiteral("descripcion"), QVariant(descripcion)},
        {QStringLiteral("origen"), campo::opc(origen)},
        {QStringLiteral("destino"), campo::opc(destino)},
        {QStringLiteral("millas"), QVariant(millas)},
        {QStringLiteral("proposito"), campo::opc(proposito)},
        {QStringLiteral("creado_en"), QVariant(creadoEn)},
    };
}
