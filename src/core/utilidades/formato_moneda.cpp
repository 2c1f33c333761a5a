/*
 * Writes amounts in US notation. The amount is rounded to cents first, the sign is taken from the
 * rounded value, whole digits are grouped in threes with commas, and "$" goes in front. The signed
 * and compact forms are built on formatearMoneda and agrupar.
 */
#include "utilidades/formato_moneda.h"

#include <cmath>

namespace {

// Inserts a comma every three digits, counting from the right and moving left so earlier
// insertions do not shift later positions. "1234567" becomes "1,234,567"; three digits or fewer
// stay unchanged.
QString agrupar(QString entero)
{
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, QLatin1Char(','));
    return entero;
}

} // namespace

QString formatearMoneda(double monto)
{
    // Round to cents first so that -0.001 reads $0.00, not -$0.00.
    const double centavos = std::round(monto * 100.0);
    const bool negativo = centavos < 0;
    const QString numero = QString::number(std::fabs(centavos) / 100.0, 'f', 2);
    const qsizetype punto = numero.indexOf(QLatin1Char('.'));
    return (negativo ? QStringLiteral("-$") : QStringLiteral("$")) + agrupar(numero.left(punto)) + numero.mid(punto);
}

QString formatearMonedaConSigno(QStringView signo, double magnitud)
{
    const QString texto = formatearMoneda(std::fabs(magnitud));
    // The sign is dropped when the magnitude rounds to zero cents, e.g. 0.004.
    return std::round(std::fabs(magnitud) * 100.0) == 0 ? texto : signo.toString() + texto;
}

QString formatearMonedaCompacta(double monto)
{
    const double absoluto = std::fabs(monto);
    // Non-finite amounts and any below 1000 go to the full form.
    if (!std::isfinite(monto) || absoluto < 1000.0)
        return formatearMoneda(monto);
    const char sufijos[] = {'K', 'M', 'B', 'T'};
    int i = 0;
    double escala = 1e3;
    // Climbs one step per thousand and stops at T. For 4,500,000 the loop ends with escala 1e6 and
    // i 1, giving "4.5M".
    while (i < 3 && absoluto >= escala * 1000) {
        escala *= 1000;
        ++i;
    }
    double valor = absoluto / escala;
    // One decimal while it says something.
    QString numero = QString::number(valor, 'f', valor >= 100 ? 0 : 1);
    if (numero == QLatin1String("1000") && i < 3) {
        // "$999.95K" rounds to the next step: "$1.0M".
        escala *= 1000;
        ++i;
        valor = absoluto / escala;
        numero = QString::number(valor, 'f', 1);
    }
    const qsizetype punto = numero.indexOf(QLatin1Char('.'));
    // A whole part of four or more digits only happens at T, where it is grouped, e.g. "$1,000T".
    numero = punto < 0 ? agrupar(numero) : agrupar(numero.left(punto)) + numero.mid(punto);
    return (monto < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + numero + QLatin1Char(sufijos[i]);
}
