#pragma once

#include <QString>
#include <optional>

// Numbers as the dialogs write them into a field and read them back.
namespace numero_campo {

// 150 -> "150", 150.5 -> "150.5", 0.1 -> "0.1": a whole number without
// decimals, any other in the shortest text that reads back as the same number
// (1.234 is written "1.2340", since "1.234" reads as a thousand).
QString escribir(double valor);

// Why a typed number cannot be taken.
enum class Falla {
    ilegible,  // not a number as people write one ("abc", "1e12", "12,", "1.2.3")
    ambiguo,   // a thousand or a fraction, and nothing tells which ("1234,500")
    desbordado // more digits than a double holds
};

struct Lectura {
    std::optional<double> valor;
    int decimales = 0; // digits after the decimal mark, as typed
    std::optional<Falla> falla;
};

// The one reader of a number the user typed, in English or Spanish: an
// optional leading "-", digits, "," and ".". One kind of separator followed
// by one or two digits at the end is the decimal mark ("12,50" and "12.50"
// are 12.5); one followed by exactly three is a thousands separator ("1,234"
// and "1.234" are 1234), as is one that repeats in groups of three; with
// both kinds the last one is the decimal mark ("1.234,56", "1,234.56").
// Anything else that could be read two ways is refused, never guessed.
Lectura leerTexto(const QString &texto);

// The value of leerTexto, when it has one.
std::optional<double> leer(const QString &texto);

} // namespace numero_campo
