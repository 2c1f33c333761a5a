#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

// The texts dates are stored as. Comparing them as text orders them in time.
namespace fechas {

// "yyyy-MM-dd"
QString textoFecha(const QDate &fecha);
// The budget month key "yyyy-MM".
QString claveMes(const QDate &fecha);
// Local ISO 8601 date-time without zone: three fractional digits, six when
// the microseconds are not zero.
QString isoLocal(const QDateTime &momento, int microsegundos = 0);
// Now as local ISO text, from the clock.
QString ahoraIso();
// A stored "yyyy-MM-dd" (or the start of a longer ISO text) as a date.
QDate desdeTexto(const QString &texto);

// A date for the screen, by pattern, in the current default locale's
// language: "yMMMd" (Mar 3, 2025 / 3 mar 2025), "yMMMM" (March 2025 /
// marzo de 2025), "MMMd", "EEEE d MMM", "MMMM yyyy", "MMM", "d".
QString formatear(const QDate &fecha, const QString &patron);
QString formatear(const QDate &fecha, const QString &patron, const QLocale &locale);

// First character upper-cased, the rest as it is ("marzo de 2025" -> "Marzo de 2025").
QString capitalizarPrimera(const QString &texto);

} // namespace fechas
