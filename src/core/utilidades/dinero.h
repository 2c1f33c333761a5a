#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Money is whole cents. Amounts are stored as doubles in dollars; older rows
// (or other programs) may hold finer fractions, which every figure on screen
// rounds away. Sums are made of the rounded figures, so the totals shown add
// up with the amounts shown.
namespace dinero {

// Sums of doubles land a hair off their exact cents. A millionth of a dollar
// decides nothing real; comparisons of money against a limit allow this much,
// so an amount exactly spent or exactly reached never reads as past or short.
inline constexpr double kHolgura = 1e-6;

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
enum class ErrorMonto {
    ilegible,            // no number at all
    noPositivo,          // 0 or less
    demasiadosDecimales, // finer than a cent
    demasiadoGrande,     // above kMaximo
    ambiguo,             // a thousand or a fraction: "1234,500"
    malEscrito,          // digits, but not as an amount is written: "1e12", "12,"
};

struct LecturaMonto {
    std::optional<double> monto;    // set when it can be saved, in whole cents
    std::optional<ErrorMonto> error; // set otherwise
};

// Reads an amount as the user types or pastes it, in English or Spanish:
// trimmed, an optional "$", then the number as numero_campo::leerTexto reads
// it ("12,50" and "12.50" are 12.5; "1,234", "1.234,56" and "1,234.56" are
// grouped thousands). It must be above 0, in whole cents, and at most
// kMaximo. Every field where money is typed reads it here.
LecturaMonto leerMonto(const QString &texto);
// The same, where 0 is an amount too (an opening balance).
LecturaMonto leerMontoOCero(const QString &texto);
// The same rules for an amount that is already a number.
std::optional<ErrorMonto> revisar(double monto);

// The refusal the user reads, in the interface language.
QString mensaje(ErrorMonto error);

// The amount as an amount field shows it to be edited: 1500 -> "1500",
// 12.5 -> "12.50"; finer amounts of older rows round to cents as every
// screen shows them. It reads back as the same amount.
QString paraCampo(double monto);

} // namespace dinero
