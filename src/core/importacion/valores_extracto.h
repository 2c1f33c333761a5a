#pragma once

#include "importacion/extracto.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Dates and amounts as statement files write them, shared by the QIF and CSV
// readers so both read "03/04/26" and "1,234.56" the same way.
namespace importacion {

// A date split into its numbers before its order is known.
struct PartesFecha {
    int primera = 0; // month or day as written; the month when anioPrimero
    int segunda = 0;
    int anio = 0;             // with its century
    bool anioPrimero = false; // YYYY-MM-DD: its order is never in doubt
    bool mesEscrito = false;  // "5 Nov 2026": primera is the month, never in doubt either
    QChar separador;

    bool ordenFijo() const { return anioPrimero || mesEscrito; }
};

// The three numbers of a date: M/D/YY, D.M.YYYY, M-D-YY, Quicken's M/D'YY,
// YYYY-MM-DD and YYYY/MM/DD, with spaces inside and an optional time after;
// and the month by name, English or Spanish, full or short: "05 Nov 2026",
// "4-Mar-2026", "nov. 5, 2026", "5 de noviembre de 2026".
std::optional<PartesFecha> leerPartesFecha(const QString &texto);

// The date under an order; invalid when it is not a date under it. A date
// that leads with its year is read that way whatever the order.
QDate fechaEnOrden(const PartesFecha &partes, OrdenFecha orden);

struct OrdenDetectado {
    OrdenFecha orden = OrdenFecha::mesDia;
    bool ambiguo = false; // every date reads both ways
};

// The order a set of dates is written in: a first number over 12 says day
// first, a second over 12 month first. The first such date decides; a date
// saying otherwise is then invalid under that order, and its reader reports
// it. With no evidence, `porDefecto` (and ambiguo set).
OrdenDetectado detectarOrden(const QList<PartesFecha> &fechas, OrdenFecha porDefecto);

// An amount with `decimal` as decimal mark ('.' or ','): an optional sign
// before or after, parentheses for negative, currency symbols and spaces
// ignored, thousands grouped by the other mark in threes.
std::optional<double> leerImporte(const QString &texto, QChar decimal);

// Over the largest amount one transaction may carry (dinero::kMaximo).
bool excedeMaximo(double monto);

// Which decimal mark a set of amounts uses: ',' when more of them read only
// with a decimal comma ("-12,50", "1.234,56") than only with a point.
QChar detectarDecimal(const QStringList &importes);

} // namespace importacion
