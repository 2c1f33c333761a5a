/*
 * Writes numbers into a field and reads typed numbers back, taking either comma or dot as the
 * decimal mark. leerTexto removes the sign and rejects any other character. It then decides which
 * separator is the decimal mark, checks the grouping of the whole part, and converts the cleaned
 * text written with a dot. escribir avoids texts that leerTexto would read as a different number.
 */
#include "utilidades/numero_campo.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace numero_campo {

namespace {

bool esDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Groups of a thousands-grouped whole part: a first group of one to three
// digits that is not a leading zero, then groups of exactly three.
bool agrupado(const QString &entero, QChar separador)
{
    // With fewer than two groups there is no separator, so the text is not counted as grouped.
    const QStringList grupos = entero.split(separador);
    if (grupos.size() < 2)
        return false;
    const QString &primero = grupos.first();
    if (primero.isEmpty() || primero.size() > 3 || primero.startsWith(QLatin1Char('0')))
        return false;
    for (qsizetype i = 1; i < grupos.size(); ++i)
        if (grupos.at(i).size() != 3)
            return false;
    return true;
}

Lectura falla(Falla f)
{
    return {std::nullopt, 0, f};
}

} // namespace

QString escribir(double valor)
{
    // Whole values below 1e15 go through qint64, so no exponent or ".0" appears: 150.0 gives
    // "150".
    if (std::isfinite(valor) && valor == std::trunc(valor) && std::abs(valor) < 1e15)
        return QString::number(static_cast<qint64>(valor));
    // With 'f' and FloatingPointShortest, the fewest decimals that read back as the same double
    // are written, with no exponent.
    QString t = QString::number(valor, 'f', QLocale::FloatingPointShortest);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    // Three decimals would read back as a thousands group.
    if (punto >= 0 && t.size() - punto - 1 == 3)
        t += QLatin1Char('0');
    return t;
}

Lectura leerTexto(const QString &texto)
{
    QString t = texto.trimmed();
    // Only one leading "-" is taken. Any later one is an unknown character and the text fails.
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    bool hayDigito = false;
    for (const QChar c : t) {
        if (esDigito(c))
            hayDigito = true;
        else if (c != QLatin1Char(',') && c != QLatin1Char('.'))
            return falla(Falla::ilegible);
    }
    if (!hayDigito)
        return falla(Falla::ilegible);

    const QChar coma(QLatin1Char(',')), punto(QLatin1Char('.'));
    const qsizetype comas = t.count(coma);
    const qsizetype puntos = t.count(punto);
    std::optional<QChar> decimal;
    if (comas > 0 && puntos > 0) {
        // With both kinds, the mark that appears last is the decimal mark, and it may appear only
        // once. "1.234,5,6" picks the comma, finds it twice and fails.
        decimal = t.lastIndexOf(coma) > t.lastIndexOf(punto) ? coma : punto;
        if (t.count(*decimal) > 1)
            return falla(Falla::ilegible);
    } else if (comas + puntos == 1) {
        const QChar separador = comas ? coma : punto;
        const qsizetype posicion = t.indexOf(separador);
        const QString antes = t.left(posicion);
        // Exactly three digits after a single separator could be a fraction or a group. Only a "0"
        // before it or a valid grouping settles it: "1,234" is grouped and keeps no decimal mark,
        // while "1234,500" is ambiguous.
        if (t.size() - posicion - 1 == 3) {
            // "0.500" has no thousands reading; "1234,500" and ",500" have two.
            if (antes == QLatin1String("0"))
                decimal = separador;
            else if (!agrupado(t, separador))
                return falla(Falla::ambiguo);
        } else {
            decimal = separador;
        }
    }

    const qsizetype marca = decimal ? t.lastIndexOf(*decimal) : t.size();
    QString entero = t.left(marca);
    const QString fraccion = decimal ? t.mid(marca + 1) : QString();
    // A trailing mark such as "12," has no fraction and fails.
    if (decimal && fraccion.isEmpty())
        return falla(Falla::ilegible);
    // The group separator is the other kind when there is a decimal mark; otherwise it is
    // whichever kind appears, as in "1,234,567".
    const QChar grupo = decimal ? (*decimal == coma ? punto : coma) : (comas ? coma : punto);
    if (entero.contains(grupo)) {
        if (!agrupado(entero, grupo))
            return falla(Falla::ilegible);
        entero.remove(grupo);
    }
    // An empty whole part becomes "0", so ".5" reads as 0.5.
    if (entero.isEmpty())
        entero = QStringLiteral("0");

    bool ok = false;
    const double valor = (entero + QLatin1Char('.') + (fraccion.isEmpty() ? QStringLiteral("0") : fraccion)).toDouble(&ok);
    // A conversion that fails or gives a value that is not finite is reported as desbordado.
    if (!ok || !std::isfinite(valor))
        return falla(Falla::desbordado);
    // decimales counts the fraction digits as typed, so "12,50" gives 12.5 with 2.
    return {negativo ? -valor : valor, int(fraccion.size()), std::nullopt};
}

std::optional<double> leer(const QString &texto)
{
    return leerTexto(texto).valor;
}

} // namespace numero_campo
