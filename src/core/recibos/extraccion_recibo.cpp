/*
 * Reads a receipt's total, currency, date and merchant from recognised text lines. Lines are first
 * joined into text with word offsets and an accent-free upper-case copy, and the language is
 * guessed by counting keywords. The total is chosen from labelled lines and its amount's symbol
 * gives the currency. Decimal-comma usage and language decide whether dates are read day first,
 * and the merchant is looked for only once a total or a date was found. Each field carries a
 * confidence, lowered when the engine doubted the words it came from, and a reason code for any
 * doubt.
 */
#include "recibos/extraccion_recibo.h"

#include "utilidades/dinero.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace recibos {

namespace {

using Patron = QRegularExpression;

// Upper case without accents, so "Importe Total", "IMPORTE TOTAL" and a
// misread "Importé" meet the same label.
QString plegar(const QString &texto)
{
    // Form D splits an accented letter into its base and a combining mark, which the loop drops,
    // so "Importé" becomes "IMPORTE".
    const QString descompuesto = texto.normalized(QString::NormalizationForm_D);
    QString resultado;
    resultado.reserve(descompuesto.size());
    for (const QChar c : descompuesto) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        resultado += c.toUpper();
    }
    return resultado;
}

// A line's text with where each word starts, so a match in the text finds
// the words (and so the engine's confidence) it came from.
struct Linea {
    QString texto;
    QString plegado;
    QList<qsizetype> inicios;
    // Points into the TextoReconocido given to prepararLineas, so a Linea must not outlive that
    // text.
    const LineaReconocida *origen = nullptr;

    // Returns the lowest confidence among the words overlapping the range from desde up to hasta,
    // or 100 when no word overlaps. inicios and origen->palabras share their indices.
    double confianzaEntre(qsizetype desde, qsizetype hasta) const
    {
        double minima = 100;
        for (qsizetype i = 0; i < inicios.size(); ++i) {
            const qsizetype inicio = inicios.at(i);
            const qsizetype fin = inicio + origen->palabras.at(i).texto.size();
            if (fin > desde && inicio < hasta)
                minima = std::min(minima, origen->palabras.at(i).confianza);
        }
        return minima;
    }
};

QList<Linea> prepararLineas(const TextoReconocido &texto)
{
    QList<Linea> lineas;
    for (const LineaReconocida &l : texto.lineas) {
        Linea linea;
        linea.origen = &l;
        for (const PalabraReconocida &p : l.palabras) {
            // Words are joined by single spaces, and each start is noted before the word is
            // appended, so inicios[i] is where word i begins.
            if (!linea.texto.isEmpty())
                linea.texto += QLatin1Char(' ');
            linea.inicios << linea.texto.size();
            linea.texto += p.texto;
        }
        if (linea.texto.trimmed().isEmpty())
            continue;
        // Folding keeps the length of these texts (accents are single marks),
        // so offsets of the folded text are those of the original.
        linea.plegado = plegar(linea.texto);
        // If folding changed the length, offsets would not line up, so a plain upper-case copy is
        // used instead.
        if (linea.plegado.size() != linea.texto.size())
            linea.plegado = linea.texto.toUpper();
        lineas << linea;
    }
    return lineas;
}

// How much a reading is worth when the engine doubted its letters.
double factorOcr(double confianzaOcr)
{
    // Under 45 a reading keeps 55% of its confidence, from 45 to under 70 it keeps 85%, and
    // otherwise all of it.
    if (confianzaOcr < 45)
        return 0.55;
    if (confianzaOcr < 70)
        return 0.85;
    return 1.0;
}

// --- Language -------------------------------------------------------------

Idioma detectarIdioma(const QList<Linea> &lineas)
{
    static const Patron espanol(QStringLiteral(
        "\\b(IVA|FECHA|CAMBIO|PROPINA|GRACIAS|EFECTIVO|TARJETA|CAJERO|IMPORTE|PAGAR|FACTURA|"
        "CANT|ARTICULOS?|HORA|ATENDIO|COMPRA|VUELTO|ENTREGADO|NIF|CIF|IMPUESTOS?|"
        "ENERO|FEBRERO|MARZO|ABRIL|MAYO|JUNIO|JULIO|AGOSTO|SEPTIEMBRE|OCTUBRE|NOVIEMBRE|DICIEMBRE|"
        "ENE|ABR|AGO|DIC|CALLE|AVDA|PRECIO|DESCUENTO)\\b"));
    static const Patron ingles(QStringLiteral(
        "\\b(TAX|CHANGE|TIP|THANK|THANKS|YOU|DATE|CASH|CARD|AMOUNT|DUE|CASHIER|ITEMS?|QTY|TIME|"
        "PURCHASE|CUSTOMER|EIN|STORE|VISIT|BALANCE|GRATUITY|JANUARY|FEBRUARY|MARCH|APRIL|JUNE|"
        "JULY|AUGUST|SEPTEMBER|OCTOBER|NOVEMBER|DECEMBER|JAN|APR|AUG|DEC|STREET|ST|AVE|PRICE|DISCOUNT)\\b"));
    // Each keyword match adds one; a tie, including no match at all, leaves the language unknown.
    int es = 0;
    int en = 0;
    for (const Linea &l : lineas) {
        for (auto it = espanol.globalMatch(l.plegado); it.hasNext(); it.next())
            ++es;
        for (auto it = ingles.globalMatch(l.plegado); it.hasNext(); it.next())
            ++en;
    }
    if (es > en)
        return Idioma::espanol;
    if (en > es)
        return Idioma::ingles;
    return Idioma::desconocido;
}

// --- Amounts --------------------------------------------------------------

struct Monto {
    qint64 centavos = 0;
    bool negativo = false;
    // The currency symbol beside the amount; empty when none.
    QString signo;
    qsizetype inicio = 0;
    qsizetype fin = 0;
    double confianzaOcr = 100;
};

// An amount on a receipt always shows its cents; grouped thousands may use
// either mark ("1.234,56", "1,234.56"), which the money reader settles.
QList<Monto> montosDe(const Linea &linea)
{
    // The groups are: 1 a leading minus, 2 a leading symbol, 3 a minus after the symbol, 4 the
    // integer part with optional thousand groups, 5 the decimal mark, 6 exactly two decimals, 7 a
    // trailing symbol and 8 a trailing minus. The lookarounds reject numbers glued to other digits
    // and numbers followed by a percent sign.
    static const Patron patron(QStringLiteral(
        "(?<![\\d.,])(-\\s?)?([$€£])?\\s?(-)?(\\d{1,3}(?:[.,]\\d{3})+|\\d+)([.,])(\\d{2})"
        "(?![\\d%]|[.,]\\d|\\s?%)(\\s?[$€£])?(-)?"));
    QList<Monto> montos;
    for (auto it = patron.globalMatch(linea.texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Only the bare number goes to the money reader: "$1,234.56-" hands over "1,234.56", and
        // the trailing minus sets negativo.
        const QString numero = m.captured(4) + m.captured(5) + m.captured(6);
        const dinero::LecturaMonto lectura = dinero::leerMonto(numero);
        // A number the money reader cannot settle is skipped.
        if (!lectura.monto)
            continue;
        Monto monto;
        monto.centavos = dinero::centavos(*lectura.monto);
        monto.negativo = !m.captured(1).isEmpty() || !m.captured(3).isEmpty() || !m.captured(8).isEmpty();
        // A symbol before the number is preferred over one after it.
        monto.signo = !m.captured(2).isEmpty() ? m.captured(2) : m.captured(7).trimmed();
        monto.inicio = m.capturedStart(0);
        monto.fin = m.capturedEnd(0);
        // The offsets are in linea.texto, which confianzaEntre maps to the words they overlap.
        monto.confianzaOcr = linea.confianzaEntre(monto.inicio, monto.fin);
        montos << monto;
    }
    return montos;
}

// --- Total ----------------------------------------------------------------

enum class Etiqueta { ninguna, excluida, total, totalFuerte };

Etiqueta etiquetaDe(const QString &plegado)
{
    // A total "IVA incluido" still is the total.
    static const Patron incluido(QStringLiteral("\\b(IVA|I\\.V\\.A\\.?|TAX|IMPUESTOS?)\\s*(INC|INCL|INCLUIDO|INCLUDED)\\b\\.?"));
    QString t = plegado;
    // Removing phrases such as "IVA incluido" first keeps a line like "TOTAL IVA INCL." from being
    // excluded by its IVA word.
    t.remove(incluido);
    static const Patron excluida(QStringLiteral(
        "SUB\\s*-?\\s*T[O0]TAL|\\bTAX|\\bIVA\\b|I\\.V\\.A|IMPUESTO|\\bCHANGE\\b|\\bCAMBIO\\b|\\bTIP\\b|"
        "PROPINA|GRATUITY|DESCUENTO|DISCOUNT|SAVINGS|AHORRO|\\bCASH\\b|EFECTIVO|TENDER|ENTREGADO|"
        "RECIBIDO|VUELTO|BASE\\s+IMPONIBLE|\\bNETO\\b|\\bITEMS?\\b|ARTICULOS"));
    static const Patron fuerte(QStringLiteral(
        "T[O0]TAL\\s+A\\s+PAGAR|IMPORTE\\s+T[O0]TAL|AMOUNT\\s+DUE|BALANCE\\s+DUE|T[O0]TAL\\s+DUE|"
        "GRAND\\s+T[O0]TAL|T[O0]TAL\\s+GENERAL"));
    static const Patron total(QStringLiteral("\\bT[O0]TAL\\b"));
    // Exclusion is tested first, so "SUBTOTAL" or "TOTAL TAX" never counts as a total even though
    // it holds TOTAL; T[O0] also accepts a zero misread for O.
    if (excluida.match(t).hasMatch())
        return Etiqueta::excluida;
    if (fuerte.match(t).hasMatch())
        return Etiqueta::totalFuerte;
    if (total.match(t).hasMatch())
        return Etiqueta::total;
    return Etiqueta::ninguna;
}

// A label line alone on its row ("TOTAL", "Importe total:") gives its amount
// on the next line; a column header ("DESCRIPTION QTY TOTAL") does not.
bool soloEtiqueta(const QString &plegado)
{
    // Every run of two or more capitals must be a label word or a currency code, and one other
    // word makes the line a header. Digits and punctuation are ignored, so "IMPORTE TOTAL:"
    // passes, and so does a line with no such words.
    static const Patron palabras(QStringLiteral("[A-Z]{2,}"));
    static const Patron deEtiqueta(QStringLiteral(
        "^(T[O0]TAL|A|PAGAR|IMPORTE|AMOUNT|DUE|BALANCE|GRAND|GENERAL|USD|EUR|MXN)$"));
    int ajenas = 0;
    for (auto it = palabras.globalMatch(plegado); it.hasNext();) {
        if (!deEtiqueta.match(it.next().captured(0)).hasMatch())
            ++ajenas;
    }
    return ajenas == 0;
}

// base is the confidence before OCR doubt, prioridad is 2 for a strong label and 1 for a plain
// one, and orden is the label line's index.
struct Candidato {
    Monto monto;
    double base = 0;
    int prioridad = 0;
    qsizetype orden = 0;
};

CampoLeido<qint64> leerTotal(const QList<Linea> &lineas, QList<Monto> &montoElegido)
{
    std::optional<Candidato> mejor;
    auto considerar = [&mejor](const Candidato &c) {
        // A negative or zero amount is never a total.
        if (c.monto.negativo || c.monto.centavos <= 0)
            return;
        // A stronger label always wins; at equal strength, the candidate from the later line
        // replaces the earlier one.
        if (!mejor || c.prioridad > mejor->prioridad
            || (c.prioridad == mejor->prioridad && c.orden > mejor->orden))
            mejor = c;
    };

    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const Linea &linea = lineas.at(i);
        const Etiqueta etiqueta = etiquetaDe(linea.plegado);
        if (etiqueta != Etiqueta::total && etiqueta != Etiqueta::totalFuerte)
            continue;
        const int prioridad = etiqueta == Etiqueta::totalFuerte ? 2 : 1;
        const double extra = etiqueta == Etiqueta::totalFuerte ? 0.05 : 0.0;
        const QList<Monto> propios = montosDe(linea);
        if (!propios.isEmpty()) {
            // On the label's own line the last amount is taken, at a base of 0.9, or 0.95 for a
            // strong label.
            considerar({propios.last(), 0.9 + extra, prioridad, i});
            continue;
        }
        // The engine may split one printed row in two lines: the amount then
        // stands level with the label, to its right.
        const QRect caja = linea.origen->caja();
        bool hallado = false;
        for (qsizetype j = 0; j < lineas.size() && !hallado; ++j) {
            if (j == i)
                continue;
            const QRect otra = lineas.at(j).origen->caja();
            const int centro = otra.center().y();
            // Another line counts as the label's right-hand half when it starts past the label's
            // right edge and its vertical centre lies within the label's box.
            if (otra.left() > caja.right() && centro >= caja.top() && centro <= caja.bottom()) {
                const QList<Monto> montos = montosDe(lineas.at(j));
                // That line must carry no label of its own, so a neighbouring SUBTOTAL row is not
                // borrowed.
                if (!montos.isEmpty() && etiquetaDe(lineas.at(j).plegado) == Etiqueta::ninguna) {
                    considerar({montos.last(), 0.85 + extra, prioridad, i});
                    hallado = true;
                }
            }
        }
        // Only a line made of label words alone looks at the line below, and only when there is
        // one.
        if (hallado || !soloEtiqueta(linea.plegado) || i + 1 >= lineas.size())
            continue;
        const Linea &siguiente = lineas.at(i + 1);
        if (etiquetaDe(siguiente.plegado) != Etiqueta::ninguna)
            continue;
        const QList<Monto> debajo = montosDe(siguiente);
        if (!debajo.isEmpty())
            considerar({debajo.first(), 0.75 + extra, prioridad, i});
    }

    CampoLeido<qint64> campo;
    if (mejor) {
        const double factor = factorOcr(mejor->monto.confianzaOcr);
        campo.valor = mejor->monto.centavos;
        // For example, a strong label with its amount on the same line gives 0.95; if that
        // amount's words read at 60, 0.95 × 0.85 ≈ 0.81, marked ilegible.
        campo.confianza = std::min(1.0, mejor->base * factor);
        campo.motivo = factor < 1.0 ? Motivo::ilegible : Motivo::ninguno;
        // montoElegido carries the chosen amount out so that leerMoneda can use its symbol.
        montoElegido = {mejor->monto};
        return campo;
    }

    // No total line: the largest amount that is not cash handed over or
    // change is likely the total, but only likely.
    std::optional<Monto> mayor;
    for (const Linea &linea : lineas) {
        // Lines carrying an excluded label, such as cash handed over, change, tax or subtotals,
        // are skipped.
        if (etiquetaDe(linea.plegado) == Etiqueta::excluida)
            continue;
        for (const Monto &m : montosDe(linea))
            if (!m.negativo && m.centavos > 0 && (!mayor || m.centavos > mayor->centavos))
                mayor = m;
    }
    if (mayor) {
        campo.valor = mayor->centavos;
        // At most 0.35 and marked sinEtiqueta, below any labelled total, whose lowest possible
        // score is 0.75 × 0.55.
        campo.confianza = 0.35 * factorOcr(mayor->confianzaOcr);
        campo.motivo = Motivo::sinEtiqueta;
        montoElegido = {*mayor};
    }
    return campo;
}

// --- Currency -------------------------------------------------------------

CampoLeido<QString> leerMoneda(const QList<Linea> &lineas, const QList<Monto> &deTotal)
{
    CampoLeido<QString> campo;
    // The chosen total's own symbol wins outright at 0.9.
    if (!deTotal.isEmpty() && !deTotal.first().signo.isEmpty()) {
        campo.valor = deTotal.first().signo;
        campo.confianza = 0.9;
        campo.motivo = Motivo::ninguno;
        return campo;
    }
    // Otherwise every symbol or code in the text is counted, with EUR mapped to €, GBP to £ and
    // USD to $.
    static const Patron codigos(QStringLiteral("\\b(USD|EUR|GBP)\\b|([$€£])"));
    QHash<QString, int> cuentas;
    for (const Linea &l : lineas) {
        for (auto it = codigos.globalMatch(l.plegado); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QString signo = m.captured(2);
            if (signo.isEmpty()) {
                const QString codigo = m.captured(1);
                signo = codigo == QLatin1String("EUR") ? QStringLiteral("€")
                    : codigo == QLatin1String("GBP")   ? QStringLiteral("£")
                                                        : QStringLiteral("$");
            }
            ++cuentas[signo];
        }
    }
    int maximo = 0;
    // The most-counted symbol wins at 0.6; with no symbol or code found, the field stays empty.
    for (auto it = cuentas.cbegin(); it != cuentas.cend(); ++it) {
        if (it.value() > maximo) {
            maximo = it.value();
            campo.valor = it.key();
        }
    }
    if (campo.valor) {
        campo.confianza = 0.6;
        campo.motivo = Motivo::ninguno;
    }
    return campo;
}

// --- Date -----------------------------------------------------------------

int mesPorNombre(const QString &nombre)
{
    static const QHash<QString, int> meses = [] {
        QHash<QString, int> h;
        const QList<QPair<int, QStringList>> tabla = {
            {1, {"ENERO", "ENE", "JANUARY", "JAN"}},
            {2, {"FEBRERO", "FEB", "FEBRUARY"}},
            {3, {"MARZO", "MAR", "MARCH"}},
            {4, {"ABRIL", "ABR", "APRIL", "APR"}},
            {5, {"MAYO", "MAY"}},
            {6, {"JUNIO", "JUN", "JUNE"}},
            {7, {"JULIO", "JUL", "JULY"}},
            {8, {"AGOSTO", "AGO", "AUGUST", "AUG"}},
            {9, {"SEPTIEMBRE", "SETIEMBRE", "SEPT", "SEP", "SET", "SEPTEMBER"}},
            {10, {"OCTUBRE", "OCT", "OCTOBER"}},
            {11, {"NOVIEMBRE", "NOV", "NOVEMBER"}},
            {12, {"DICIEMBRE", "DIC", "DECEMBER", "DEC"}},
        };
        for (const auto &[mes, nombres] : tabla)
            for (const QString &n : nombres)
                h.insert(n, mes);
        return h;
    }();
    // An unknown word gives 0, which callers use to reject the match.
    return meses.value(nombre, 0);
}

// A two-digit year is this century's unless that lands past next year.
int anioCompleto(const QString &texto, const QDate &hoy)
{
    const int valor = texto.toInt();
    if (texto.size() == 4)
        return valor;
    const int anio = 2000 + valor;
    // A two-digit value up to one more than this year's last two digits stays in this century;
    // anything higher goes back 100 years.
    return anio > hoy.year() + 1 ? anio - 100 : anio;
}

struct FechaCandidata {
    QList<QDate> lecturas; // the possible days, first the preferred
    // Set only when both numeric readings are real days and neither the language nor decimal
    // commas settle the order.
    bool ambigua = false;
    bool anioCorto = false;
    bool conEtiqueta = false;
    // The confidence before the adjustments in leerFecha; numeric readings set their own lower
    // values.
    double base = 0.9;
    double confianzaOcr = 100;
};

QList<FechaCandidata> fechasDe(const Linea &linea, const QDate &hoy, bool diaPrimero, bool idiomaClaro)
{
    // Year first, then month and day, with the same separator used both times.
    static const Patron iso(QStringLiteral("(?<!\\d)(\\d{4})([-/.])(\\d{1,2})\\2(\\d{1,2})(?!\\d)"));
    // Day and month in either order, then a two- or four-digit year; the lookarounds reject pieces
    // of amounts and of longer numbers.
    static const Patron numerica(QStringLiteral("(?<![\\d.,])(\\d{1,2})([-/.])(\\d{1,2})\\2(\\d{4}|\\d{2})(?![\\d]|[.,]\\d)"));
    // A day with an optional ordinal suffix, an optional DE, a month word of 3 to 10 letters, an
    // optional DE or DEL, then a year.
    static const Patron nombreDespues(QStringLiteral(
        "(?<![A-Z0-9])(\\d{1,2})(?:ST|ND|RD|TH)?[\\s/.-]*(?:DE\\s+)?([A-Z]{3,10})\\.?[\\s/.,-]*(?:DEL?\\s+)?(\\d{4}|\\d{2})(?!\\d)"));
    static const Patron nombreAntes(QStringLiteral(
        "(?<![A-Z0-9])([A-Z]{3,10})\\.?[\\s/.-]*(\\d{1,2})(?:ST|ND|RD|TH)?,?[\\s/.-]*(\\d{4}|\\d{2})(?!\\d)"));
    static const Patron etiqueta(QStringLiteral("\\b(FECHA|DATE|FEC)\\b"));
    const bool conEtiqueta = etiqueta.match(linea.plegado).hasMatch();

    QList<FechaCandidata> candidatas;
    auto agregar = [&](FechaCandidata c, const QRegularExpressionMatch &m) {
        // Impossible days, such as a 31st of February, are invalid QDates and are dropped; a
        // candidate left with no reading is discarded.
        c.lecturas.removeIf([](const QDate &d) { return !d.isValid(); });
        if (c.lecturas.isEmpty())
            return;
        c.conEtiqueta = conEtiqueta;
        c.confianzaOcr = linea.confianzaEntre(m.capturedStart(0), m.capturedEnd(0));
        candidatas << c;
    };

    for (auto it = iso.globalMatch(linea.plegado); it.hasNext();) {
        const auto m = it.next();
        FechaCandidata c;
        c.lecturas << QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        agregar(c, m);
    }
    for (auto it = numerica.globalMatch(linea.plegado); it.hasNext();) {
        const auto m = it.next();
        const int a = m.captured(1).toInt();
        const int b = m.captured(3).toInt();
        const int anio = anioCompleto(m.captured(4), hoy);
        const QDate dm(anio, b, a);
        const QDate md(anio, a, b);
        FechaCandidata c;
        c.anioCorto = m.captured(4).size() == 2;
        // Both readings are valid and different, as with 03/04, which is a real day read either
        // way.
        if (dm.isValid() && md.isValid() && dm != md) {
            // Both readings are days: the one that has not yet come wins, and
            // otherwise the receipt's language decides.
            const bool dmFuturo = dm > hoy;
            const bool mdFuturo = md > hoy;
            // When exactly one reading lies in the future, the other is kept alone at 0.75.
            if (dmFuturo != mdFuturo) {
                c.lecturas << (dmFuturo ? md : dm);
                c.base = 0.75;
            } else {
                // When both are past or both future, the language's order comes first; without a
                // clear order the pair is flagged ambiguous at 0.45.
                c.lecturas << (diaPrimero ? dm : md) << (diaPrimero ? md : dm);
                c.ambigua = !idiomaClaro;
                c.base = idiomaClaro ? 0.75 : 0.45;
            }
        } else {
            // Only one reading is valid, or both are equal as with 05/05, so it is taken at 0.85;
            // if neither is valid, agregar drops the candidate.
            c.lecturas << (dm.isValid() ? dm : md);
            c.base = 0.85;
        }
        agregar(c, m);
    }
    for (auto it = nombreDespues.globalMatch(linea.plegado); it.hasNext();) {
        const auto m = it.next();
        const int mes = mesPorNombre(m.captured(2));
        // A word such as TOTAL fits the pattern but names no month, so the match is skipped.
        if (mes == 0)
            continue;
        FechaCandidata c;
        c.anioCorto = m.captured(3).size() == 2;
        c.lecturas << QDate(anioCompleto(m.captured(3), hoy), mes, m.captured(1).toInt());
        agregar(c, m);
    }
    for (auto it = nombreAntes.globalMatch(linea.plegado); it.hasNext();) {
        const auto m = it.next();
        const int mes = mesPorNombre(m.captured(1));
        if (mes == 0)
            continue;
        FechaCandidata c;
        c.anioCorto = m.captured(3).size() == 2;
        c.lecturas << QDate(anioCompleto(m.captured(3), hoy), mes, m.captured(2).toInt());
        agregar(c, m);
    }
    return candidatas;
}

CampoLeido<QDate> leerFecha(const QList<Linea> &lineas, const QDate &hoy, Idioma idioma, bool comaDecimal)
{
    // Day first for Spanish, or for an unknown language when amounts use a decimal comma; English
    // means month first.
    const bool diaPrimero = idioma == Idioma::espanol || (idioma == Idioma::desconocido && comaDecimal);
    const bool idiomaClaro = idioma != Idioma::desconocido || comaDecimal;
    CampoLeido<QDate> mejor;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        for (const FechaCandidata &c : fechasDe(lineas.at(i), hoy, diaPrimero, idiomaClaro)) {
            // Only the preferred reading is scored; the alternate reading of an ambiguous date is
            // not used here.
            const QDate fecha = c.lecturas.first();
            // Readings before 1990 are discarded.
            if (fecha.year() < 1990)
                continue;
            double confianza = c.base;
            Motivo motivo = c.ambigua ? Motivo::ambiguo : Motivo::ninguno;
            if (c.anioCorto)
                confianza -= 0.05;
            if (c.conEtiqueta)
                confianza += 0.05;
            const double factor = factorOcr(c.confianzaOcr);
            if (factor < 1.0) {
                confianza *= factor;
                motivo = Motivo::ilegible;
            }
            // For example, a labelled date scored 0.85 and read cleanly reaches 0.9; in the future
            // it drops to 0.27 and is marked futuro.
            if (fecha > hoy) {
                confianza *= 0.3;
                motivo = Motivo::futuro;
            } else if (fecha < hoy.addYears(-2)) {
                confianza *= 0.5;
                motivo = Motivo::antiguo;
            } else if (fecha < hoy.addYears(-1)) {
                // A date between one and two years old loses 15% but keeps its reason.
                confianza *= 0.85;
            }
            confianza = std::clamp(confianza, 0.0, 1.0);
            // A later candidate must beat the current one by more than a tiny margin, so on a tie
            // the earlier line or earlier candidate stays.
            if (!mejor.valor || confianza > mejor.confianza + 1e-9) {
                mejor.valor = fecha;
                mejor.confianza = confianza;
                mejor.motivo = motivo;
            }
        }
    }
    return mejor;
}

// --- Merchant -------------------------------------------------------------

bool noEsComercio(const Linea &linea)
{
    const QString &t = linea.plegado;
    int letras = 0;
    int digitos = 0;
    for (const QChar c : t) {
        if (c.isLetter())
            ++letras;
        else if (c.isDigit())
            ++digitos;
    }
    // Fewer than two letters, or more digits than letters, marks a number line rather than a name.
    if (letras < 2 || letras < digitos)
        return true;
    static const Patron web(QStringLiteral("WWW\\.|HTTPS?:|@|\\.(COM|ES|MX|NET|ORG|CO)\\b"));
    static const Patron telefono(QStringLiteral("\\b(TEL|TELEFONO|TFNO|TLF|PHONE|PH|FAX|MOVIL)\\b"));
    static const Patron numeroLargo(QStringLiteral("[+(]?\\d[\\d\\s().-]{5,}\\d"));
    static const Patron fiscal(QStringLiteral(
        "\\b(R\\.?\\s?F\\.?\\s?C|N\\.?\\s?I\\.?\\s?F|C\\.?\\s?I\\.?\\s?F|E\\.?\\s?I\\.?\\s?N|VAT|TAX\\s*ID|RUC|CUIT)\\b"));
    static const Patron calle(QStringLiteral(
        "\\b(ST|STREET|AVE|AVENUE|BLVD|RD|ROAD|DR|DRIVE|LN|LANE|HWY|SUITE|STE|CALLE|C/|AVDA|AV|AVENIDA|"
        "PLAZA|PZA|PASEO|CARRERA|COL|COLONIA|CP|C\\.P|CARRETERA|CTRA|NO|NUM)\\b|\\bC/"));
    static const Patron postal(QStringLiteral("(?<!\\d)\\d{5}(-\\d{4})?(?!\\d)"));
    static const Patron calleNumero(QStringLiteral("^#?\\d+[A-Z]?\\s+[A-Z]"));
    static const Patron aviso(QStringLiteral(
        "^\\W*(RECEIPT|SALES RECEIPT|TICKET|FACTURA|FACTURA SIMPLIFICADA|WELCOME|BIENVENIDOS?|"
        "COPIA|CUSTOMER COPY|COPIA CLIENTE|GRACIAS|THANK YOU)\\W*$"));
    // Web addresses, phone and tax-id labels, greeting or receipt-title lines and any five-digit
    // postal code rule a line out.
    if (web.match(t).hasMatch() || telefono.match(t).hasMatch() || fiscal.match(t).hasMatch()
        || aviso.match(t).hasMatch() || postal.match(t).hasMatch())
        return true;
    const QRegularExpressionMatch numero = numeroLargo.match(t);
    if (numero.hasMatch()) {
        int enNumero = 0;
        for (const QChar c : numero.captured(0))
            enNumero += c.isDigit() ? 1 : 0;
        // A run holding seven or more digits reads as a phone or id number.
        if (enNumero >= 7)
            return true;
    }
    // Street words or a leading house number rule out only a line that also holds digits, so a
    // name containing such a word alone stays.
    if (digitos > 0 && (calle.match(t).hasMatch() || calleNumero.match(t).hasMatch()))
        return true;
    return false;
}

QString limpiarNombre(const QString &texto)
{
    // Strips leading non-word characters and trailing ones other than . ) ! and ', so "***
    // MERCADO. ***" becomes "MERCADO.".
    static const Patron bordes(QStringLiteral("^[^\\w]+|[^\\w.)!']+$"), Patron::UseUnicodePropertiesOption);
    QString t = texto.simplified();
    t.remove(bordes);
    return t.simplified();
}

CampoLeido<QString> leerComercio(const QList<Linea> &lineas)
{
    CampoLeido<QString> campo;
    // The name is printed above the items: the first lines, up to the first
    // amount or date.
    QList<const Linea *> candidatas;
    QList<int> alturas;
    for (const Linea &l : lineas)
        alturas << l.origen->altura();
    std::sort(alturas.begin(), alturas.end());
    // The median height of all lines, taking the upper middle for an even count.
    const int alturaComun = alturas.isEmpty() ? 0 : alturas.at(alturas.size() / 2);

    // Only the first eight lines are looked at, stopping at the first line with an amount.
    for (qsizetype i = 0; i < lineas.size() && i < 8; ++i) {
        const Linea &l = lineas.at(i);
        if (!montosDe(l).isEmpty())
            break;
        if (noEsComercio(l) || limpiarNombre(l.texto).size() < 2)
            continue;
        candidatas << &l;
    }
    if (candidatas.isEmpty())
        return campo;
    int masAlta = 0;
    for (const Linea *l : candidatas)
        masAlta = std::max(masAlta, l->origen->altura());
    for (const Linea *l : candidatas) {
        const int altura = l->origen->altura();
        // Candidates shorter than 85% of the tallest are passed over, and the first one tall
        // enough is chosen.
        if (altura * 100 < masAlta * 85)
            continue;
        // A name printed more than 15% taller than the median line gets 0.85, otherwise 0.65.
        double confianza = altura * 100 > alturaComun * 115 ? 0.85 : 0.65;
        double ocr = 100;
        // The lowest confidence over all of the line's words, not only part of it as for amounts.
        for (const PalabraReconocida &p : l->origen->palabras)
            ocr = std::min(ocr, p.confianza);
        const double factor = factorOcr(ocr);
        campo.valor = limpiarNombre(l->texto);
        campo.confianza = confianza * factor;
        campo.motivo = factor < 1.0 ? Motivo::ilegible : Motivo::ninguno;
        break;
    }
    return campo;
}

} // namespace

bool DatosRecibo::vacio() const
{
    // Currency and language alone do not make the result non-empty.
    return !totalCentavos.valor && !fecha.valor && !comercio.valor;
}

DatosRecibo extraerDatos(const TextoReconocido &texto, const QDate &hoy)
{
    DatosRecibo datos;
    const QList<Linea> lineas = prepararLineas(texto);
    if (lineas.isEmpty())
        return datos;
    datos.idioma = detectarIdioma(lineas);

    QList<Monto> deTotal;
    datos.totalCentavos = leerTotal(lineas, deTotal);
    // The order matters: leerTotal fills deTotal, which leerMoneda looks at first.
    datos.moneda = leerMoneda(lineas, deTotal);

    // Amounts written with a decimal comma mark a day-first receipt.
    int comas = 0;
    int puntos = 0;
    for (const Linea &l : lineas) {
        for (const Monto &m : montosDe(l)) {
            // Only the matched amount's own text is checked, so a comma elsewhere on the line does
            // not count.
            const QString parte = l.texto.mid(m.inicio, m.fin - m.inicio);
            static const Patron coma(QStringLiteral(",\\d{2}(?!\\d)"));
            if (coma.match(parte).hasMatch())
                ++comas;
            else
                ++puntos;
        }
    }
    // A euro symbol alone also sets the flag, whatever the counts.
    const bool comaDecimal = comas > puntos || datos.moneda.valor == QStringLiteral("€");
    datos.fecha = leerFecha(lineas, hoy, datos.idioma, comaDecimal);
    // Every receipt shows an amount or a day; a name alone is some other text.
    if (datos.totalCentavos.valor || datos.fecha.valor)
        datos.comercio = leerComercio(lineas);
    return datos;
}

} // namespace recibos
