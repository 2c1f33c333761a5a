#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Money is whole cents. Amounts are stored as doubles in dollars; older rows
// (or other programs) may hold finer fractions, which every figure on screen
// rounds away. Sums are made of the rounded figures, so the totals shown add
// up with the amounts shown.
namespace dinero {

// The largest amount one transaction may carry.
inline constexpr double kMaximo = 999'999'999.99;

// Cents of an amount, rounded half away from zero as formatearMoneda rounds.
qint64 centavos(double monto);
// The amount rounded to whole cents.
double redondear(double monto);
// True when the amount is whole cents (0.1 of a cent of tolerance for the
// binary form of decimal fractions).
bool esCentavos(double monto);

// Why a typed amount cannot be taken.
enum class ErrorMonto { ilegible, noPositivo, demasiadosDecimales, demasiadoGrande };

struct LecturaMonto {
    std::optional<double> monto;    // set when it can be saved, in whole cents
    std::optional<ErrorMonto> error; // set otherwise
};

// Reads an amount as the user types or pastes it: trimmed, an optional
// leading "$", "," taken as a thousands separator ("1,500.00" is 1500, and
// "12,50" 1250), "." the decimal mark. It must be a finite number above 0, in
// whole cents, and at most kMaximo.
LecturaMonto leerMonto(const QString &texto);

} // namespace dinero
