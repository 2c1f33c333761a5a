#include "utilidades/fechas.h"

#include "utilidades/reloj.h"

namespace fechas {

static QString anio4(int anio)
{
    return QStringLiteral("%1").arg(anio, 4, 10, QLatin1Char('0'));
}

QString textoFecha(const QDate &fecha)
{
    return QStringLiteral("%1-%2-%3").arg(anio4(fecha.year())).arg(fecha.month(), 2, 10, QLatin1Char('0')).arg(fecha.day(), 2, 10, QLatin1Char('0'));
}

QString claveMes(const QDate &fecha)
{
    return QStringLiteral("%1-%2").arg(anio4(fecha.year())).arg(fecha.month(), 2, 10, QLatin1Char('0'));
}

QString isoLocal(const QDateTime &momento, int microsegundos)
{
    const QTime t = momento.time();
    QString fraccion = QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
    if (microsegundos != 0)
        fraccion += QStringLiteral("%1").arg(microsegundos % 1000, 3, 10, QLatin1Char('0'));
    return textoFecha(momento.date()) + QLatin1Char('T') + t.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('.') + fraccion;
}

QString ahoraIso()
{
    return isoLocal(Reloj::ahora());
}

QDate desdeTexto(const QString &texto)
{
    return QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
}

} // namespace fechas
