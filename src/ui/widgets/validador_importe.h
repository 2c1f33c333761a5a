#pragma once

#include <QValidator>
#include <optional>

// What an amount field takes from the keyboard or the clipboard: digits,
// "," and "."; "$" and spaces are dropped. The separators stay as typed, so
// the field reads them as every typed amount is read (numero_campo::leerTexto:
// "12,50" is 12.5, "1,500.00" and "1.500,00" are 1500): a pasted figure keeps
// its value. In a percentage field a comma is the decimal mark ("12,5" is 12.5).
class ValidadorImporte : public QValidator {
public:
    enum class Tipo { monto, porcentaje };

    explicit ValidadorImporte(Tipo tipo = Tipo::monto, QObject *padre = nullptr);

    State validate(QString &entrada, int &posicion) const override;

    // The text without what a figure carries besides its number ("$",
    // spaces; "%" in a percentage, whose comma becomes a point).
    static QString normalizar(const QString &texto, Tipo tipo = Tipo::monto);
    // The number the text stands for; none when it is empty or is not one.
    static std::optional<double> leer(const QString &texto, Tipo tipo = Tipo::monto);

private:
    Tipo _tipo;
};
