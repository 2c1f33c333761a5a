#pragma once

#include <QValidator>
#include <optional>

// What an amount field takes from the keyboard or the clipboard: digits and
// one decimal point. A pasted figure keeps its value: "$1,500.00" becomes
// "1500.00" (commas are thousands separators), never 1.5 or nothing.
// In a percentage field a comma is the decimal mark ("12,5" is 12.5).
class ValidadorImporte : public QValidator {
public:
    enum class Tipo { monto, porcentaje };

    explicit ValidadorImporte(Tipo tipo = Tipo::monto, QObject *padre = nullptr);

    State validate(QString &entrada, int &posicion) const override;

    // The text without what a figure carries besides its number ("$",
    // spaces, thousands separators).
    static QString normalizar(const QString &texto, Tipo tipo = Tipo::monto);
    // The number the text stands for; none when it is empty or is not one.
    static std::optional<double> leer(const QString &texto, Tipo tipo = Tipo::monto);

private:
    Tipo _tipo;
};
