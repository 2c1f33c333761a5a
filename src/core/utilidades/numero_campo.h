#pragma once

#include <QString>
#include <optional>

// Numbers as the dialogs write them into a field and read them back.
namespace numero_campo {

// 150 -> "150", 150.5 -> "150.5", 0.1 -> "0.1": a whole number without
// decimals, any other in the shortest text that reads back as the same number.
QString escribir(double valor);

// The trimmed text as a finite number; "," is no decimal mark here, and
// words, "inf" and "nan" are no numbers.
std::optional<double> leer(const QString &texto);

} // namespace numero_campo
