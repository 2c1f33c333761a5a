#include "utilidades/dinero.h"

#include <cmath>

namespace dinero {

qint64 centavos(double monto)
{
    return qint64(std::llround(monto * 100.0));
}

double redondear(double monto)
{
    return double(centavos(monto)) / 100.0;
}

bool esCentavos(double monto)
{
    const double escalado = monto * 100.0;
    return std::fabs(escalado - std::round(escalado)) < 1e-3;
}

LecturaMonto leerMonto(const QString &texto)
{
    QString limpio = texto.trimmed();
    if (limpio.startsWith(QLatin1Char('$')))
        limpio = limpio.mid(1).trimmed();
    limpio.remove(QLatin1Char(','));
    bool ok = false;
    const double valor = limpio.toDouble(&ok);
    // Infinity would be stored as an amount no sum survives.
    if (!ok || !std::isfinite(valor))
        return {std::nullopt, ErrorMonto::ilegible};
    if (valor <= 0)
        return {std::nullopt, ErrorMonto::noPositivo};
    if (valor > kMaximo)
        return {std::nullopt, ErrorMonto::demasiadoGrande};
    if (!esCentavos(valor))
        return {std::nullopt, ErrorMonto::demasiadosDecimales};
    return {redondear(valor), std::nullopt};
}

} // namespace dinero
