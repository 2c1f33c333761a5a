/*
 * Turns dates into the fixed texts they are stored as and back, and into screen texts that depend
 * on the locale. textoFecha, claveMes and isoLocal zero-pad every field, so stored texts stay
 * fixed-width and sort in time order. ahoraIso takes its moment from Reloj, not from the system
 * clock. formatear builds a fixed set of patterns by hand, putting day, month and year in Spanish
 * or English order, and hands any other pattern to QLocale.
 */
#include "utilidades/fechas.h"

#include "utilidades/reloj.h"

namespace fechas {

// The field width is a minimum, so year 800 gives "0800" while 12345 keeps all five digits.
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
    // The milliseconds always give three digits. Only the last three digits of microsegundos are
    // appended, so msec 45 with microsegundos 45678 gives ".045678".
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
    // Only the first ten characters are read, so "2025-03-07T10:00:00.000" gives 7 March 2025.
    // Text that does not match gives an invalid QDate.
    return QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
}

} // namespace fechas

namespace fechas {

namespace {

bool espanol(const QLocale &l) { return l.language() == QLocale::Spanish; }

// Abbreviated month without the trailing dot some locales add.
QString mesCorto(const QLocale &l, int mes)
{
    QString m = l.standaloneMonthName(mes, QLocale::ShortFormat);
    if (m.endsWith(QLatin1Char('.')))
        m.chop(1);
    // Spanish month names are lowered so they read "mar" inside a date. Other languages keep the
    // locale's case.
    return espanol(l) ? m.toLower() : m;
}

QString mesLargo(const QLocale &l, int mes)
{
    const QString m = l.standaloneMonthName(mes, QLocale::LongFormat);
    return espanol(l) ? m.toLower() : m;
}

} // namespace

QString formatear(const QDate &fecha, const QString &patron)
{
    return formatear(fecha, patron, QLocale());
}

QString formatear(const QDate &fecha, const QString &patron, const QLocale &l)
{
    // Day and year are not padded: 3 March 2025 gives "3" and "2025".
    const QString d = QString::number(fecha.day());
    const QString y = QString::number(fecha.year());
    const bool es = espanol(l);
    // Each known pattern is assembled in the language's word order, e.g. "MMMd" gives "3 mar" in
    // Spanish and "Mar 3" otherwise.
    if (patron == QLatin1String("yMMMd"))
        return es ? QStringLiteral("%1 %2 %3").arg(d, mesCorto(l, fecha.month()), y)
                  : QStringLiteral("%1 %2, %3").arg(mesCorto(l, fecha.month()), d, y);
    if (patron == QLatin1String("yMMMM"))
        return es ? QStringLiteral("%1 de %2").arg(mesLargo(l, fecha.month()), y) : QStringLiteral("%1 %2").arg(mesLargo(l, fecha.month()), y);
    if (patron == QLatin1String("MMMd"))
        return es ? QStringLiteral("%1 %2").arg(d, mesCorto(l, fecha.month())) : QStringLiteral("%1 %2").arg(mesCorto(l, fecha.month()), d);
    // The weekday is lowered only in Spanish. Weekday, day and short month then follow in the same
    // order for every language.
    if (patron == QLatin1String("EEEE d MMM")) {
        QString dia = l.standaloneDayName(fecha.dayOfWeek(), QLocale::LongFormat);
        if (es)
            dia = dia.toLower();
        return QStringLiteral("%1 %2 %3").arg(dia, d, mesCorto(l, fecha.month()));
    }
    // Unlike "yMMMM", Spanish gets no "de" here. Only the month's case differs by language.
    if (patron == QLatin1String("MMMM yyyy"))
        return QStringLiteral("%1 %2").arg(mesLargo(l, fecha.month()), y);
    if (patron == QLatin1String("MMM"))
        return mesCorto(l, fecha.month());
    if (patron == QLatin1String("d"))
        return d;
    // Any other pattern uses QLocale's own formatting, with Qt's date format letters.
    return l.toString(fecha, patron);
}

QString capitalizarPrimera(const QString &texto)
{
    if (texto.isEmpty())
        return texto;
    // Only the first UTF-16 unit is upper-cased; the rest is kept exactly as given.
    return texto.left(1).toUpper() + texto.mid(1);
}

} // namespace fechas
