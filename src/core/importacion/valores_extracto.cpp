/*
 * Reads the dates and amounts of statement rows. leerPartesFecha splits a date into its numbers,
 * falling back to conMesEscrito when the month is written as a word; detectarOrden then chooses
 * day-first or month-first from the whole set, and fechaEnOrden builds each QDate under that
 * choice. Amounts go through leerImporte with the decimal mark that detectarDecimal picks by
 * trying both marks on every amount. Calls share nothing but the regular expressions and the month
 * table, each built once on first use.
 */
#include "importacion/valores_extracto.h"

#include "utilidades/dinero.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace importacion {

namespace {

// A month's name as banks write it, accents and a closing dot gone.
int mesDeNombre(const QString &palabra)
{
    // Built once, on the first call; every spelling maps to its month number, 1 to 12.
    static const QHash<QString, int> kMeses = [] {
        QHash<QString, int> h;
        const QList<QStringList> nombres = {
            {"jan", "january", "ene", "enero"},
            {"feb", "february", "febrero"},
            {"mar", "march", "marzo"},
            {"apr", "april", "abr", "abril"},
            {"may", "mayo"},
            {"jun", "june", "junio"},
            {"jul", "july", "julio"},
            {"aug", "august", "ago", "agosto"},
            {"sep", "sept", "september", "set", "septiembre", "setiembre"},
            {"oct", "october", "octubre"},
            {"nov", "november", "noviembre"},
            {"dec", "december", "dic", "diciembre"},
        };
        for (int m = 0; m < nombres.size(); ++m)
            for (const QString &n : nombres[m])
                h.insert(n, m + 1);
        return h;
    }();
    // Decomposing to form D splits accented letters from their marks so the marks can be dropped:
    // "Setiembre." becomes "setiembre".
    QString p = palabra.normalized(QString::NormalizationForm_D).toLower();
    p.removeIf([](QChar c) { return c.isMark() || c == QLatin1Char('.'); });
    // 0 means the word is no month, which conMesEscrito rejects.
    return kMeses.value(p, 0);
}

// Gives a year its century: four digits as they stand, two digits pivoting at 50 ("49" is 2049,
// "50" is 1950), any other length 0, which the caller treats as no date.
int anioCompleto(const QString &anio)
{
    const int valor = anio.toInt();
    if (anio.size() == 4)
        return valor;
    if (anio.size() == 2)
        return valor < 50 ? 2000 + valor : 1900 + valor;
    return 0;
}

std::optional<PartesFecha> conMesEscrito(const QString &t)
{
    // Day, month, year ("05 Nov 2026", "4-Mar-2026", "5 de nov. de 2026"),
    // or month, day, year ("Nov 5, 2026", "nov. 5 2026").
    static const QRegularExpression kDiaMes(QStringLiteral(
        R"(^(\d{1,2})(?:\s*[-/ .]\s*|\s+de\s+)(\p{L}+\.?)(?:\s*[-/ .,]\s*|\s+de\s+)(\d{4}|\d{2})(?:[ T]+\d{1,2}:\d{2}.*)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kMesDia(QStringLiteral(R"(^(\p{L}+\.?)\s*[-/ ]?\s*(\d{1,2})\s*[-/ ,]\s*(\d{4})(?:[ T]+\d{1,2}:\d{2}.*)?$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Setting mesEscrito fixes the order, so primera holds the month whichever of the two patterns
    // matched.
    PartesFecha p;
    p.mesEscrito = true;
    // Day-first is tried before month-first; "5 de nov. de 2026" gives day 5, month 11, year 2026.
    if (const auto m = kDiaMes.match(t); m.hasMatch()) {
        p.primera = mesDeNombre(m.captured(2));
        p.segunda = m.captured(1).toInt();
        p.anio = anioCompleto(m.captured(3));
    } else if (const auto m2 = kMesDia.match(t); m2.hasMatch()) {
        p.primera = mesDeNombre(m2.captured(1));
        p.segunda = m2.captured(2).toInt();
        p.anio = anioCompleto(m2.captured(3));
    } else {
        return std::nullopt;
    }
    // A word that is not a month ("Total 5 2026" matches kMesDia, but "total" is no month) or a
    // year read as 0 rejects the whole date.
    if (p.primera == 0 || p.anio == 0)
        return std::nullopt;
    return p;
}

} // namespace

std::optional<PartesFecha> leerPartesFecha(const QString &texto)
{
    // Year first; or two numbers of one or two digits then the year, after
    // the same separator or Quicken's century mark. A time may follow.
    static const QRegularExpression kAnioPrimero(
        QStringLiteral(R"(^\s*(\d{4})\s*([-/.])\s*(\d{1,2})\s*\2\s*(\d{1,2})(?:[ T]+\d{1,2}:\d{2}.*)?\s*$)"));
    static const QRegularExpression kAnioUltimo(
        QStringLiteral(R"(^\s*(\d{1,2})\s*([-/.])\s*(\d{1,2})\s*(\2|')\s*(\d{1,4})(?:[ T]+\d{1,2}:\d{2}.*)?\s*$)"));
    PartesFecha p;
    // simplified trims the ends and collapses inner whitespace, so the digit checks below look at
    // the first real characters.
    const QString t = texto.simplified();
    const bool anioPrimero = t.size() >= 4 && t[0].isDigit() && t[1].isDigit() && t[2].isDigit() && t[3].isDigit();
    if (anioPrimero) {
        // The backreference \2 demands the same separator twice: "2026-03-04" matches,
        // "2026-03/04" does not.
        const auto m = kAnioPrimero.match(t);
        if (!m.hasMatch())
            return conMesEscrito(t);
        p.anioPrimero = true;
        p.anio = m.captured(1).toInt();
        p.primera = m.captured(3).toInt();
        p.segunda = m.captured(4).toInt();
        p.separador = m.captured(2).at(0);
        return p;
    }
    // Besides repeating the first separator, the second one may be an apostrophe, Quicken's
    // century mark.
    const auto m = kAnioUltimo.match(t);
    if (!m.hasMatch())
        return conMesEscrito(t);
    p.primera = m.captured(1).toInt();
    p.segunda = m.captured(3).toInt();
    p.separador = m.captured(2).at(0);
    const QString anio = m.captured(5);
    const int valor = anio.toInt();
    if (m.captured(4) == QStringLiteral("'")) {
        // Quicken writes years from 2000 on with an apostrophe: 1/5'05, 1/5' 5.
        if (anio.size() > 2)
            return std::nullopt;
        p.anio = 2000 + valor;
    } else if (anio.size() == 4) {
        p.anio = valor;
    } else if (anio.size() == 2) {
        // Two-digit years pivot at 50: 00-49 are 2000-2049, 50-99 are 1950-1999.
        p.anio = valor < 50 ? 2000 + valor : 1900 + valor;
    } else {
        // A one- or three-digit year after an ordinary separator, as in "3/4/202", is no date.
        return std::nullopt;
    }
    return p;
}

QDate fechaEnOrden(const PartesFecha &partes, OrdenFecha orden)
{
    // Year-first and written-month dates always carry the month in primera.
    if (partes.ordenFijo())
        return QDate(partes.anio, partes.primera, partes.segunda);
    switch (orden) {
    case OrdenFecha::mesDia: return QDate(partes.anio, partes.primera, partes.segunda);
    // "03/04/26" under diaMes is 3 April 2026; a number over 12 in the month place leaves the
    // QDate invalid.
    case OrdenFecha::diaMes: return QDate(partes.anio, partes.segunda, partes.primera);
    // anioMes only suits fixed-order dates, handled above, so any other date under it falls
    // through to an invalid QDate.
    case OrdenFecha::anioMes: break;
    }
    return {};
}

OrdenDetectado detectarOrden(const QList<PartesFecha> &fechas, OrdenFecha porDefecto)
{
    // Records whether any date left its order open.
    bool anioUltimo = false;
    for (const PartesFecha &f : fechas) {
        if (f.ordenFijo())
            continue;
        anioUltimo = true;
        // "25/03/26": 25 cannot be a month, so day first. The first such date returns at once and
        // later dates are not checked.
        if (f.primera > 12)
            return {OrdenFecha::diaMes, false};
        if (f.segunda > 12)
            return {OrdenFecha::mesDia, false};
    }
    // Every date fixed, or no dates at all: anioMes, not ambiguous.
    if (!anioUltimo)
        return {OrdenFecha::anioMes, false};
    return {porDefecto, true};
}

std::optional<double> leerImporte(const QString &texto, QChar decimal)
{
    QString t = texto.trimmed();
    bool negativo = false;
    // "(12.50)" is negative.
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negativo = true;
        t = t.sliced(1, t.size() - 2);
    }
    // Currency symbols and spaces (no-break ones too) say nothing of the value.
    t.removeIf([](QChar c) { return c.isSpace() || c == QLatin1Char('$') || c == QChar(0x20AC) || c == QChar(0x00A3); });
    t.replace(QChar(0x2212), QLatin1Char('-')); // the typographic minus
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        // A sign inside parentheses flips the result again: "(-5)" ends positive.
        negativo = negativo != (t.front() == QLatin1Char('-'));
        t.remove(0, 1);
    } else if (t.endsWith(QLatin1Char('-'))) {
        // Some banks print debits as "12.50-".
        negativo = !negativo;
        t.chop(1);
    }
    // Digits, or digits grouped in threes by the other mark; then a fraction.
    static const QRegularExpression kConPunto(QStringLiteral(R"(^(\d+|\d{1,3}(?:,\d{3})+)?(?:\.(\d+))?$)"));
    static const QRegularExpression kConComa(QStringLiteral(R"(^(\d+|\d{1,3}(?:\.\d{3})+)?(?:,(\d+))?$)"));
    const bool coma = decimal == QLatin1Char(',');
    const QChar miles = coma ? QLatin1Char('.') : QLatin1Char(',');
    const QRegularExpression &forma = coma ? kConComa : kConPunto;
    const auto m = forma.match(t);
    // An empty text matches with both groups empty and is rejected here; ".5" keeps its fraction
    // and reads as 0.5.
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return std::nullopt;
    QString normal = m.captured(1);
    // Trace with ',' as decimal: "1.234,56" gives "1.234" here, "1234" after removing the dots,
    // then "1234.56" below.
    normal.remove(miles);
    if (normal.isEmpty())
        normal = QStringLiteral("0");
    if (!m.captured(2).isEmpty())
        normal += QLatin1Char('.') + m.captured(2);
    bool ok = false;
    const double valor = normal.toDouble(&ok);
    // A result that is not finite, such as a digit run too long for a double, is rejected.
    if (!ok || !std::isfinite(valor))
        return std::nullopt;
    return negativo ? -valor : valor;
}

bool excedeMaximo(double monto)
{
    // NaN and infinities count as over; the limit is kMaximo widened by kHolgura.
    return !std::isfinite(monto) || std::abs(monto) > dinero::kMaximo + dinero::kHolgura;
}

QChar detectarDecimal(const QStringList &importes)
{
    int coma = 0;
    int punto = 0;
    for (const QString &i : importes) {
        // An amount that reads under both marks, such as "12" or "1,234", counts for neither side.
        const bool conPunto = leerImporte(i, QLatin1Char('.')).has_value();
        const bool conComa = leerImporte(i, QLatin1Char(',')).has_value();
        if (conComa && !conPunto)
            ++coma;
        else if (conPunto && !conComa)
            ++punto;
    }
    // A tie, no amounts included, gives the point.
    return coma > punto ? QLatin1Char(',') : QLatin1Char('.');
}

} // namespace importacion
