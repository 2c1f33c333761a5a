/*
 * Converts a cuentas row to and from the Cuenta struct, formats it for logs and makes edited
 * copies. toMap leaves out id, stores activa as 1 or 0, and writes saldo_inicial as a double.
 */
#include "database/modelos/cuenta.h"

Cuenta Cuenta::fromMap(const Fila &fila)
{
    Cuenta r;
    r.id = campo::enteroOpc(fila, "id");
    r.nombre = campo::texto(fila, "nombre");
    r.tipo = campo::texto(fila, "tipo");
    r.numeroUltimos4 = campo::textoOpc(fila, "numero_ultimos_4");
    r.saldoInicial = campo::real(fila, "saldo_inicial");
    r.moneda = campo::texto(fila, "moneda");
    r.activa = campo::booleano(fila, "activa");
    r.notas = campo::textoOpc(fila, "notas");
    r.creadoEn = campo::texto(fila, "creado_en");
    return r;
}

Columnas Cuenta::toMap() const
{
    return {
        {QStringLiteral("nombre"), QVariant(nombre)},
        {QStringLiteral("tipo"), QVariant(tipo)},
        {QStringLiteral("numero_ultimos_4"), campo::opc(numeroUltimos4)},
        {QStringLiteral("saldo_inicial"), QVariant(saldoInicial)},
        {QStringLiteral("moneda"), QVariant(moneda)},
        {QStringLiteral("activa"), QVariant(qint64(activa ? 1 : 0))},
        {QStringLiteral("notas"), campo::opc(notas)},
        {QStringLiteral("creado_en"), QVariant(creadoEn)},
    };
}

QString Cuenta::toString() const
{
    return QStringLiteral("Cuenta(id: %1, nombre: %2, tipo: %3, activa: %4)").arg((id ? QString::number(*id) : QStringLiteral("null")), nombre, tipo, (activa ? QStringLiteral("true") : QStringLiteral("false")));
}

// Copies the whole account, then replaces name, type, opening balance and notes. Omitting notas
// from a call sets it to nullopt, so existing notes are dropped. numeroUltimos4, moneda and activa
// are kept from the copy.
Cuenta Cuenta::copyWith(const QString &nombre_, const QString &tipo_, double saldoInicial_, const std::optional<QString> &notas_) const
{
    Cuenta c = *this;
    c.nombre = nombre_;
    c.tipo = tipo_;
    c.saldoInicial = saldoInicial_;
    c.notas = notas_;
    return c;
}
