#include "ui/widgets/validador_importe.h"

#include <QRegularExpression>
#include <cmath>

namespace {

bool sobra(QChar c, ValidadorImporte::Tipo tipo)
{
    if (c.isSpace() || c == QLatin1Char('$'))
        return true;
    if (tipo == ValidadorImporte::Tipo::porcentaje)
        return c == QLatin1Char('%');
    return c == QLatin1Char(',');
}

const QRegularExpression &patronNumero()
{
    static const QRegularExpression p(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    return p;
}

} // namespace

ValidadorImporte::ValidadorImporte(Tipo tipo, QObject *padre) : QValidator(padre), _tipo(tipo) {}

QString ValidadorImporte::normalizar(const QString &texto, Tipo tipo)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (sobra(c, tipo))
            continue;
        r += tipo == Tipo::porcentaje && c == QLatin1Char(',') ? QLatin1Char('.') : c;
    }
    return r;
}

QValidator::State ValidadorImporte::validate(QString &entrada, int &posicion) const
{
    // The cursor stays after the same characters it was after.
    int nuevaPosicion = 0;
    for (int i = 0; i < entrada.size() && i < posicion; ++i)
        if (!sobra(entrada.at(i), _tipo))
            ++nuevaPosicion;
    const QString limpio = normalizar(entrada, _tipo);
    if (!patronNumero().match(limpio).hasMatch())
        return Invalid;
    entrada = limpio;
    posicion = nuevaPosicion;
    return Acceptable;
}

std::optional<double> ValidadorImporte::leer(const QString &texto, Tipo tipo)
{
    const QString limpio = normalizar(texto, tipo);
    if (limpio.isEmpty() || !patronNumero().match(limpio).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double valor = limpio.toDouble(&ok);
    if (!ok || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}
