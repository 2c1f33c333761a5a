#include "ui/widgets/validador_importe.h"

#include "utilidades/numero_campo.h"

#include <QRegularExpression>
#include <cmath>

namespace {

bool sobra(QChar c, ValidadorImporte::Tipo tipo)
{
    // isSpace matches any Unicode whitespace, so tabs and non-breaking spaces in pasted text are
    // dropped too.
    if (c.isSpace() || c == QLatin1Char('$'))
        return true;
    return tipo == ValidadorImporte::Tipo::porcentaje && c == QLatin1Char('%');
}

// While typing, any mix of digits and separators may still become a figure
// ("1.234." on the way to "1.234.567"); the reader judges it on save.
const QRegularExpression &patronEscrito(ValidadorImporte::Tipo tipo)
{
    static const QRegularExpression monto(QStringLiteral("^[0-9.,]*$"));
    // The percentage pattern allows at most one point: "12.5", ".5" and "12." pass, "1.2.3" does
    // not.
    static const QRegularExpression porcentaje(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    return tipo == ValidadorImporte::Tipo::monto ? monto : porcentaje;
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
    // Only kept characters before the cursor are counted: in "$ 12" with the cursor at the end
    // (4), it lands at 2.
    for (int i = 0; i < entrada.size() && i < posicion; ++i)
        if (!sobra(entrada.at(i), _tipo))
            ++nuevaPosicion;
    const QString limpio = normalizar(entrada, _tipo);
    // Rejected text leaves the field untouched, so the keystroke or paste is refused.
    if (!patronEscrito(_tipo).match(limpio).hasMatch())
        return Invalid;
    entrada = limpio;
    posicion = nuevaPosicion;
    // Intermediate is never returned: any text that fits, even an empty one, is Acceptable, and
    // leer judges whether it is a number.
    return Acceptable;
}

std::optional<double> ValidadorImporte::leer(const QString &texto, Tipo tipo)
{
    const QString limpio = normalizar(texto, tipo);
    // Text that normalises to nothing, such as "$ ", has no value.
    if (limpio.isEmpty() || !patronEscrito(tipo).match(limpio).hasMatch())
        return std::nullopt;
    if (tipo == Tipo::monto)
        return numero_campo::leer(limpio);
    bool ok = false;
    const double valor = limpio.toDouble(&ok);
    // A parse failure or an infinite result both give no value.
    if (!ok || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}
