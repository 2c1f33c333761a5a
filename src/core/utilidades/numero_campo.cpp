#include "utilidades/numero_campo.h"

#include <QLocale>
#include <cmath>

namespace numero_campo {

QString escribir(double valor)
{
    if (std::isfinite(valor) && valor == std::trunc(valor) && std::abs(valor) < 1e15)
        return QString::number(static_cast<qint64>(valor));
    return QString::number(valor, 'f', QLocale::FloatingPointShortest);
}

std::optional<double> leer(const QString &texto)
{
    const QString limpio = texto.trimmed();
    if (limpio.contains(QLatin1Char(',')))
        return std::nullopt;
    bool ok = false;
    const double v = limpio.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace numero_campo
