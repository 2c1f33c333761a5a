#pragma once

#include <QDate>
#include <QDateTime>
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

} // namespace fechas
