/*
 * Converts a row of transacciones_recurrentes to TransaccionRecurrente and back, copies one with a
 * new due date or active flag, and works out the next due date from frecuencia. The due date is
 * kept as year-month-day text. siguienteFecha splits it, steps it on a QDate and writes it back
 * through fechas::textoFecha, so only calendar dates are ever involved.
 */
#include "database/modelos/transaccion_recurrente.h"

#include "database/errores.h"
#include "utilidades/fechas.h"

#include <QDate>
#include <QStringList>
#include <algorithm>

TransaccionRecurrente TransaccionRecurrente::fromMap(const Fila &fila)
{
    TransaccionRecurrente r;
    r.id = campo::enteroOpc(fila, "id");
    r.descripcion = campo::texto(fila, "descripcion");
    r.monto = campo::real(fila, "monto");
    r.tipo = campo::texto(fila, "tipo");
    r.cuentaId = campo::entero(fila, "cuenta_id");
    r.categoriaId = campo::enteroOpc(fila, "categoria_id");
    r.ambitoId = campo::enteroOpc(fila, "ambito_id");
    r.frecuencia = campo::texto(fila, "frecuencia");
    r.proximaFecha = campo::texto(fila, "proxima_fecha");
    // activa is read as a boolean here and written back as the integer 1 or 0 in toMap.
    r.activa = campo::booleano(fila, "activa");
    r.notas = campo::textoOpc(fila, "notas");
    r.creadoEn = campo::texto(fila, "creado_en");
    return r;
}

Columnas TransaccionRecurrente::toMap() const
{
    // The map leaves out id, so the same map serves an insert and an update keyed by a separate
    // id.
    return {
        {QStringLiteral("descripcion"), QVariant(descripcion)},
        {QStringLiteral("monto"), QVariant(monto)},
        {QStringLiteral("tipo"), QVariant(tipo)},
        {QStringLiteral("cuenta_id"), QVariant::fromValue<qint64>(cuentaId)},
        {QStringLiteral("categoria_id"), campo::opc(categoriaId)},
        {QStringLiteral("ambito_id"), campo::opc(ambitoId)},
        {QStringLiteral("frecuencia"), QVariant(frecuencia)},
        {QStringLiteral("proxima_fecha"), QVariant(proximaFecha)},
        {QStringLiteral("activa"), QVariant(qint64(activa ? 1 : 0))},
        {QStringLiteral("notas"), campo::opc(notas)},
        {QStringLiteral("creado_en"), QVariant(creadoEn)},
    };
}

TransaccionRecurrente TransaccionRecurrente::copyWith(std::optional<QString> proximaFecha_, std::optional<bool> activa_) const
{
    // The copy keeps id and every other field, so saving it changes the same row.
    TransaccionRecurrente c = *this;
    if (proximaFecha_)
        c.proximaFecha = *proximaFecha_;
    if (activa_)
        c.activa = *activa_;
    return c;
}

// One period after the due date, on calendar dates only (never through a
// local time, so a day on which the clocks change still counts as one day).
QString TransaccionRecurrente::siguienteFecha() const
{
    // Anything without exactly two dashes throws here. A part that is not a number becomes 0
    // through toInt, gives an invalid QDate and throws below.
    const QStringList partes = proximaFecha.split(QLatin1Char('-'));
    if (partes.size() != 3)
        throw ErrorArgumentoInvalido(QStringLiteral("Fecha inválida: %1").arg(proximaFecha));
    const int anio = partes[0].toInt();
    const int mes = partes[1].toInt();
    const int dia = partes[2].toInt();
    QDate r;
    if (frecuencia == QLatin1String("diaria") || frecuencia == QLatin1String("semanal") || frecuencia == QLatin1String("quincenal")) {
        // Example: weekly from 2024-03-28 adds 7 days and gives 2024-04-04.
        const int dias = frecuencia == QLatin1String("diaria") ? 1 : frecuencia == QLatin1String("semanal") ? 7 : 14;
        r = QDate(anio, mes, dia).addDays(dias);
    } else if (frecuencia == QLatin1String("anual")) {
        // A day missing in the next year rolls into the next month (29 Feb -> 1 Mar).
        r = QDate(anio + 1, mes, 1).addDays(dia - 1);
    } else {
        // Every other frecuencia moves one calendar month, with December rolling into January of
        // the next year.
        const int mesSig = mes == 12 ? 1 : mes + 1;
        const int anioSig = mes == 12 ? anio + 1 : anio;
        const int ultimo = QDate(anioSig, mesSig, 1).daysInMonth();
        // The day is clamped to the month's length: 2024-01-31 becomes February 2024, which has 29
        // days, and gives 2024-02-29.
        r = QDate(anioSig, mesSig, std::min(dia, ultimo));
    }
    // A month outside 1 to 12 makes the first-of-month date invalid, so its length is 0 and the
    // clamped date is invalid too.
    if (!r.isValid())
        throw ErrorArgumentoInvalido(QStringLiteral("Fecha inválida: %1").arg(proximaFecha));
    return fechas::textoFecha(r);
}
