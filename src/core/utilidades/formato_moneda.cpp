#include "utilidades/formato_moneda.h"

#include <cmath>

QString formatearMoneda(double monto)
{
    // Round to cents first so that -0.001 reads $0.00, not -$0.00.
    const double centavos = std::round(monto * 100.0);
    const bool negativo = centavos < 0;
    const QString numero = QString::number(std::fabs(centavos) / 100.0, 'f', 2);
    const qsizetype punto = numero.indexOf(QLatin1Char('.'));
    QString entero = numero.left(punto);
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, QLatin1Char(','));
    return (negativo ? QStringLiteral("-$") : QStringLiteral("$")) + entero + numero.mid(punto);
}
