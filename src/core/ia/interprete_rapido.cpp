/*
 * Turns one line of free text, Spanish or English, into a delete, query or transaction intent by
 * fixed rules. The text is first normalised to lower-case unaccented form. It is then tested in a
 * fixed order: delete first, then question, then a transaction with both an amount and a category.
 * Every keyword test is a whole-word search through _contienePalabra. Category and account names
 * compete as candidates, and the longest form found wins. Dates come from relative phrases
 * measured against the given today, and only compiled regular expressions persist between calls.
 */
#include "ia/interprete_rapido.h"

#include "utilidades/reloj.h"

#include <QRegularExpression>
#include <initializer_list>

namespace {

// Words are read whole (and phrases as a whole), so none turns up inside
// another word: "centro" holds no "entro", "mano" no "ano".
bool contieneAlgunaPalabra(const QString &t, std::initializer_list<const char *> palabras)
{
    // True at the first listed word found whole. The words are written unaccented and in lower
    // case, to match text passed through _normalizar.
    for (const char *p : palabras)
        if (InterpreteRapido::_contienePalabra(t, QLatin1String(p)))
            return true;
    return false;
}

namespace espanol {

// Needs both a delete verb and a "last" word: "borra el ultimo" qualifies, "borra cafe" does not.
bool borrar(const QString &t)
{
    return contieneAlgunaPalabra(t, {"borra", "borrar", "borre", "borralo", "borrala", "elimina", "eliminar", "elimine",
                                     "eliminalo", "eliminala", "deshaz", "deshacer", "quita", "quitar", "quite",
                                     "quitalo", "quitala"})
           && contieneAlgunaPalabra(t, {"ultimo", "ultima", "ultimos", "ultimas"});
}

bool pregunta(const QString &t)
{
    // Any question mark counts, so a typed transaction ending in "?" is taken as a question first.
    return t.contains(QLatin1Char('?')) || t.startsWith(QLatin1String("que "))
           || contieneAlgunaPalabra(t, {"cuanto", "cuanta", "cuantos", "cuantas", "saldo", "saldos", "como voy",
                                        "como van", "balance", "mayor gasto", "gaste mas", "mas gaste"});
}

// After accent folding, ano is how año is written, and the whole-word search keeps it out of words
// like mano.
bool anio(const QString &t)
{
    return contieneAlgunaPalabra(t, {"ano", "anio", "anos", "anual"});
}

bool mes(const QString &t)
{
    return contieneAlgunaPalabra(t, {"mes", "meses", "mensual"});
}

bool periodoPasado(const QString &t)
{
    // Only these phrases select the past month; mes on its own leaves this month.
    return contieneAlgunaPalabra(t, {"mes pasado", "ultimo mes", "mes anterior"});
}

bool gasto(const QString &t)
{
    return contieneAlgunaPalabra(t, {"gaste", "gasto", "gastos", "gastado", "gastamos", "gastaste"});
}

bool saldo(const QString &t)
{
    return contieneAlgunaPalabra(t, {"saldo", "saldos", "cuanto tengo", "cuanto hay"});
}

bool mayorGasto(const QString &t)
{
    return contieneAlgunaPalabra(t, {"gaste mas", "mas gaste", "mayor gasto", "top gasto", "en que gasto mas"});
}

bool ingresoPregunta(const QString &t)
{
    return contieneAlgunaPalabra(t, {"ingreso", "ingresos", "ingrese", "gane", "ganado", "entrada", "entradas"});
}

bool comoVoy(const QString &t)
{
    return contieneAlgunaPalabra(t, {"como voy", "como van", "como vamos"});
}

bool ingresoTransaccion(const QString &t)
{
    // Broader than ingresoPregunta, since it also catches words for being paid; it decides the
    // type of a typed transaction.
    return contieneAlgunaPalabra(t, {"ingreso", "ingresos", "ingrese", "ingresa", "ingresaron", "cobre", "cobramos",
                                     "recibi", "recibimos", "deposito", "deposita", "depositaron", "gane", "ganamos",
                                     "me pagaron", "nos pagaron", "entrada", "entro", "entraron", "salario"});
}

} // namespace espanol

namespace ingles {

bool borrar(const QString &t)
{
    // As in Spanish, a verb and a last/latest word are both required.
    return contieneAlgunaPalabra(t, {"delete", "remove", "undo", "erase"}) && contieneAlgunaPalabra(t, {"last", "latest"});
}

bool pregunta(const QString &t)
{
    // English questions still count through espanol::pregunta's question-mark test, because both
    // tests run on every text.
    return t.startsWith(QLatin1String("what ")) || t.startsWith(QLatin1String("how "))
           || contieneAlgunaPalabra(t, {"how much", "how many", "what's", "whats", "what is", "what was", "what did i",
                                        "how am i doing", "how are we doing", "how's it going", "how is it going",
                                        "am i on track", "show me", "tell me", "total balance", "total income",
                                        "total expenses", "total spent", "total spending", "top expense",
                                        "biggest expense", "spent the most", "spend the most", "most spent"});
}

bool periodoPasado(const QString &t)
{
    return contieneAlgunaPalabra(t, {"previous month", "past month"});
}

// "balance" alone is also a Spanish word: see balanceEsSujeto.
bool saldo(const QString &t)
{
    // A bare "balance" is left to balanceEsSujeto, which weighs the words around it.
    return contieneAlgunaPalabra(t, {"how much do i have", "how much money do i have", "how much have i got",
                                     "how much is in", "how much is there", "how much is left", "my balance",
                                     "account balance", "total balance",
                                     "balances"});
}

bool mayorGasto(const QString &t)
{
    return contieneAlgunaPalabra(t, {"spent the most", "spend the most", "spent most", "spend most", "most spent",
                                     "top expense", "top spending", "top category", "biggest expense",
                                     "biggest spending", "largest expense", "highest expense"});
}

bool gasto(const QString &t)
{
    return contieneAlgunaPalabra(t, {"spend", "spent", "spending", "expense", "expenses"});
}

bool ingresoPregunta(const QString &t)
{
    // made and received also mark an income question, as in "how much have i made".
    return contieneAlgunaPalabra(t, {"income", "earn", "earned", "earnings", "made", "received",
                                     "receive", "got paid"});
}

bool comoVoy(const QString &t)
{
    return contieneAlgunaPalabra(t, {"how am i doing", "how are we doing", "how's it going", "how is it going",
                                     "am i on track", "how are things"});
}

bool ingresoTransaccion(const QString &t)
{
    return contieneAlgunaPalabra(t, {"income", "earned", "received", "got paid", "paid me", "salary", "deposit",
                                     "deposited", "paycheck", "refund"});
}

} // namespace ingles

// "balance" asks for a balance when it is the subject ("balance", "balance
// de Banco", "my balance"); "balance de gastos en comida" and "balance del
// año" ask about what follows it.
bool balanceEsSujeto(const QString &t, bool anio, bool mes)
{
    // Any spending or income word makes the question about that instead. With a year or month word
    // present, balance counts only when followed by of, in, on, de or en: "balance of savings this
    // month" asks for a balance, "balance del ano" does not.
    if (!contieneAlgunaPalabra(t, {"balance"}) || espanol::gasto(t) || ingles::gasto(t) || espanol::ingresoPregunta(t)
        || ingles::ingresoPregunta(t))
        return false;
    return (!anio && !mes) || contieneAlgunaPalabra(t, {"balance of", "balance in", "balance on", "balance de", "balance en"});
}

struct Candidato {
    QString forma;     // normalised, as searched for
    QString resultado; // as stored
    QString mostrado;  // the name in the interface language
};

// The longest normalised form found as a whole word wins, so "tarjeta credito" beats "tarjeta"; on
// equal length the first listed stays. Empty forms never match.
std::optional<Candidato> mejor(const QString &t, const QList<Candidato> &candidatos)
{
    const Candidato *ganador = nullptr;
    for (const Candidato &c : candidatos) {
        if (c.forma.isEmpty() || !InterpreteRapido::_contienePalabra(t, c.forma))
            continue;
        if (!ganador || c.forma.size() > ganador->forma.size())
            ganador = &c;
    }
    return ganador ? std::optional<Candidato>(*ganador) : std::nullopt;
}

// A category yields one candidate for its stored name and one per alias, all resolving to the
// stored name; a null tipo admits both types.
QList<Candidato> candidatosCategorias(const QList<CategoriaInterprete> &categorias, const QString *tipo)
{
    QList<Candidato> r;
    for (const CategoriaInterprete &c : categorias) {
        if (tipo && c.tipo != *tipo)
            continue;
        const QString mostrado = c.mostrado.isEmpty() ? c.nombre : c.mostrado;
        r.append({InterpreteRapido::_normalizar(c.nombre), c.nombre, mostrado});
        for (const QString &a : c.alias)
            r.append({InterpreteRapido::_normalizar(a), c.nombre, mostrado});
    }
    return r;
}

// Accounts have no aliases, so the stored name is both the result and the shown form.
QList<Candidato> candidatosCuentas(const QStringList &cuentas)
{
    QList<Candidato> r;
    for (const QString &c : cuentas)
        r.append({InterpreteRapido::_normalizar(c), c, c});
    return r;
}

std::optional<IntencionConsulta> interpretarConsulta(const QString &t, const QStringList &cuentas,
                                                     const QList<CategoriaInterprete> &categorias)
{
    // Without a question marker the text goes on to the transaction path.
    if (!espanol::pregunta(t) && !ingles::pregunta(t))
        return std::nullopt;

    const bool anio = espanol::anio(t) || contieneAlgunaPalabra(t, {"year"});
    const bool mes = espanol::mes(t) || contieneAlgunaPalabra(t, {"month"});
    const Periodo periodo = espanol::periodoPasado(t) || contieneAlgunaPalabra(t, {"last month"}) || ingles::periodoPasado(t)
                                ? Periodo::mesPasado
                                : Periodo::esteMes;
    const bool gastoEs = espanol::gasto(t);

    // Balance wins over every other reading. It ignores the period, and it names a single account
    // only when one appears in the text.
    if (espanol::saldo(t) || ingles::saldo(t) || balanceEsSujeto(t, anio, mes)) {
        if (const std::optional<Candidato> c = mejor(t, candidatosCuentas(cuentas)))
            return IntencionConsulta{TipoConsulta::saldoCuenta, c->resultado, Periodo::esteMes};
        return IntencionConsulta{TipoConsulta::saldoTotal, std::nullopt, Periodo::esteMes};
    }
    // A biggest-expense question about the year becomes the year balance, since no yearly ranking
    // kind is produced.
    if (espanol::mayorGasto(t) || ingles::mayorGasto(t)) {
        if (anio)
            return IntencionConsulta{TipoConsulta::balanceAnio, std::nullopt, Periodo::esteMes};
        return IntencionConsulta{TipoConsulta::topGastosMes, std::nullopt, periodo};
    }
    // Any year word, with no balance or ranking asked, means the year balance.
    if (anio)
        return IntencionConsulta{TipoConsulta::balanceAnio, std::nullopt, Periodo::esteMes};
    // A spending question names a category only if one is found. Otherwise it drops to the later
    // rules, so "cuanto gaste" becomes gastosMes.
    if (gastoEs || ingles::gasto(t))
        if (const std::optional<Candidato> c = mejor(t, candidatosCategorias(categorias, nullptr)))
            return IntencionConsulta{TipoConsulta::gastoCategoriaMes, c->resultado, periodo};
    if (espanol::ingresoPregunta(t) || ingles::ingresoPregunta(t))
        return IntencionConsulta{TipoConsulta::ingresosMes, std::nullopt, periodo};
    // A bare month word also counts as asking for the month's expenses.
    if (gastoEs || mes || ingles::gasto(t))
        return IntencionConsulta{TipoConsulta::gastosMes, std::nullopt, periodo};
    if (espanol::comoVoy(t) || ingles::comoVoy(t))
        return IntencionConsulta{TipoConsulta::balanceAnio, std::nullopt, Periodo::esteMes};
    // A question with no recognised subject returns none, and interpretar then tries the text as a
    // transaction.
    return std::nullopt;
}

enum class Fecha { ninguna, hallada, fueraDeRango };

// Calendar days back from today: immune to clock changes. The date must stay
// within years 1 to 9999, the dates a four-digit text can write.
Fecha diasAtras(const QDate &hoy, const QString &numero, QDate &fecha)
{
    // n may be at most the number of days from 0001-01-01 to today, so the result never precedes
    // year 1. A count too large for qint64 fails to parse and is out of range. Example: hoy
    // 2024-03-10 with "hace 3 dias" gives 2024-03-07.
    bool ok = false;
    const qint64 n = numero.toLongLong(&ok);
    constexpr qint64 kPrimerDia = 1721426; // Julian day of 0001-01-01
    if (!ok || n < 0 || n > hoy.toJulianDay() - kPrimerDia)
        return Fecha::fueraDeRango;
    fecha = QDate::fromJulianDay(hoy.toJulianDay() - n);
    return Fecha::hallada;
}

// Only days of the current month are accepted. "el 31" in a 30-day month finds no date, so the
// transaction gets no fecha argument and validation uses today.
Fecha diaDelMes(const QDate &hoy, const QString &numero, QDate &fecha)
{
    const int d = numero.toInt();
    if (d < 1 || d > hoy.daysInMonth())
        return Fecha::ninguna;
    fecha = QDate(hoy.year(), hoy.month(), d);
    return Fecha::hallada;
}

Fecha extraerFecha(const QString &t, const QDate &hoy, QDate &fecha)
{
    static const QRegularExpression anteayer(QStringLiteral(R"(\bante\s?ayer\b|\bantier\b)"));
    static const QRegularExpression ayer(QStringLiteral(R"(\bayer\b)"));
    static const QRegularExpression hace(QStringLiteral(R"(hace (\d+) dias?)"));
    static const QRegularExpression elDia(QStringLiteral(R"(\bel (?:dia )?(\d{1,2})\b)"));
    static const QRegularExpression dayBefore(QStringLiteral(R"(\bday before yesterday\b)"));
    static const QRegularExpression yesterday(QStringLiteral(R"(\byesterday\b)"));
    static const QRegularExpression ago(QStringLiteral(R"(\b(\d+) days? ago\b)"));
    static const QRegularExpression onThe(QStringLiteral(R"(\bon the (\d{1,2})(?:st|nd|rd|th)?\b|\bon (\d{1,2})(?:st|nd|rd|th)\b)"));

    // Spanish patterns are tried before English ones, and the first that matches decides even when
    // it yields no date. anteayer is checked before ayer because \bayer\b also matches inside
    // "ante ayer".
    if (anteayer.match(t).hasMatch()) {
        fecha = hoy.addDays(-2);
        return Fecha::hallada;
    }
    if (ayer.match(t).hasMatch()) {
        fecha = hoy.addDays(-1);
        return Fecha::hallada;
    }
    if (const auto m = hace.match(t); m.hasMatch())
        return diasAtras(hoy, m.captured(1), fecha);
    if (const auto m = elDia.match(t); m.hasMatch())
        return diaDelMes(hoy, m.captured(1), fecha);

    // As with ayer, the longer phrase goes first, because yesterday also matches inside it.
    if (dayBefore.match(t).hasMatch()) {
        fecha = hoy.addDays(-2);
        return Fecha::hallada;
    }
    if (yesterday.match(t).hasMatch()) {
        fecha = hoy.addDays(-1);
        return Fecha::hallada;
    }
    if (const auto m = ago.match(t); m.hasMatch())
        return diasAtras(hoy, m.captured(1), fecha);
    // The second alternative needs a suffix ("on 5th"), so "on 5" alone gives no date; whichever
    // alternative matched supplies the digits.
    if (const auto m = onThe.match(t); m.hasMatch())
        return diaDelMes(hoy, m.captured(1).isEmpty() ? m.captured(2) : m.captured(1), fecha);
    return Fecha::ninguna;
}

// nullopt: no transaction; a NoEntendido inside: the date cannot be written.
std::optional<Interpretacion> interpretarTransaccion(const QString &t, const QStringList &cuentas,
                                                     const QList<CategoriaInterprete> &categorias, const QDate &hoy)
{
    // No amount, or a zero one, means no transaction. A malformed amount still goes on, so that
    // validation can explain it.
    const std::optional<MontoEnTexto> monto = InterpreteRapido::_extraerMonto(t);
    if (!monto)
        return std::nullopt;
    const QString tipo = InterpreteRapido::_esIngreso(t) ? QStringLiteral("ingreso") : QStringLiteral("gasto");
    const QList<Candidato> candidatos = candidatosCategorias(categorias, &tipo);
    const std::optional<Candidato> categoria = mejor(t, candidatos);
    // A category of the chosen type must appear in the text; otherwise the text is not a
    // transaction.
    if (!categoria)
        return std::nullopt;
    const std::optional<Candidato> cuenta = mejor(t, candidatosCuentas(cuentas));
    QDate fecha;
    const Fecha f = extraerFecha(t, hoy, fecha);
    // An impossible relative date stops here as not understood, instead of falling back to today.
    if (f == Fecha::fueraDeRango)
        return Interpretacion(NoEntendido{});

    QVariantMap a;
    a.insert(QStringLiteral("tipo"), tipo);
    // A parsed amount is passed as a number. An unparsed one is passed as its written text, so
    // validation reads it again and reports the same error.
    if (monto->lectura.monto)
        a.insert(QStringLiteral("monto"), *monto->lectura.monto);
    else
        a.insert(QStringLiteral("monto"), monto->escrito);
    a.insert(QStringLiteral("categoria"), categoria->resultado);
    if (cuenta)
        a.insert(QStringLiteral("cuenta"), cuenta->resultado);
    if (f == Fecha::hallada)
        a.insert(QStringLiteral("fecha"), fecha.toString(QStringLiteral("yyyy-MM-dd")));
    // Named as the user sees it, whatever name was typed: a seeded
    // category's name in the interface language.
    a.insert(QStringLiteral("descripcion"), categoria->mostrado);
    return Interpretacion(IntencionTransaccion{a});
}

} // namespace

QString InterpreteRapido::_normalizar(const QString &texto)
{
    // Pasted text may carry its accents as separate marks.
    QString t = texto.normalized(QString::NormalizationForm_C).toLower().trimmed();
    // Folds lower-case accented vowels and ñ to plain letters. Composing to form C first turns a
    // letter followed by a combining accent into one character the table knows. Example: " Café "
    // becomes "cafe".
    static const QList<std::pair<QString, QChar>> acentos{
        {QStringLiteral(u"áàäâ"), QLatin1Char('a')}, {QStringLiteral(u"éèëê"), QLatin1Char('e')},
        {QStringLiteral(u"íìïî"), QLatin1Char('i')}, {QStringLiteral(u"óòöô"), QLatin1Char('o')},
        {QStringLiteral(u"úùüû"), QLatin1Char('u')}, {QStringLiteral(u"ñ"), QLatin1Char('n')},
    };
    for (QChar &c : t) {
        // ASCII characters are skipped at once; other non-ASCII characters not in the table, such
        // as ç, are kept as they are.
        if (c.unicode() < 0x80)
            continue;
        for (const auto &[letras, llana] : acentos)
            if (letras.contains(c)) {
                c = llana;
                break;
            }
    }
    return t;
}

bool InterpreteRapido::_contienePalabra(const QString &texto, const QString &palabra)
{
    if (palabra.isEmpty())
        return false;
    // Only ASCII letters and digits join words, so leftover accented characters and punctuation
    // count as boundaries.
    auto esPalabra = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
    };
    // Every occurrence is tried, not just the first. In "entrocentro entro" the first two hits
    // fail the boundary test and the third passes.
    for (qsizetype i = texto.indexOf(palabra); i >= 0; i = texto.indexOf(palabra, i + 1)) {
        const qsizetype fin = i + palabra.size();
        const bool antes = i == 0 || !esPalabra(texto.at(i - 1));
        const bool despues = fin >= texto.size() || !esPalabra(texto.at(fin));
        if (antes && despues)
            return true;
    }
    return false;
}

// Normalises each candidate and returns the original spelling of the longest one found as a whole
// word; texto must already be normalised.
std::optional<QString> InterpreteRapido::_mejorCoincidencia(const QString &texto, const QStringList &candidatos)
{
    if (const std::optional<Candidato> c = mejor(texto, candidatosCuentas(candidatos)))
        return c->resultado;
    return std::nullopt;
}

std::optional<MontoEnTexto> InterpreteRapido::_extraerMonto(const QString &t)
{
    // A run of digits and separators, a leading one too (".5" is half, not
    // five); a sentence's own comma or full stop after it is no part of it.
    static const QRegularExpression cifra(QStringLiteral(R"((?<![0-9.,])[.,]?[0-9][0-9.,]*)"));
    static const QRegularExpression ordinal(QStringLiteral(R"(^(?:st|nd|rd|th)(?![a-z]))"));
    static const QRegularExpression pegado(QStringLiteral(R"(^[a-z0-9]+)"));
    // Only the first figure that is not a day ordinal is considered. No later figure is tried,
    // whether or not that first one parses.
    for (QRegularExpressionMatchIterator it = cifra.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString escrito = m.captured();
        // Trailing separators are dropped: in "gaste 20." the figure is 20.
        while (escrito.endsWith(QLatin1Char('.')) || escrito.endsWith(QLatin1Char(',')))
            escrito.chop(1);
        const qsizetype fin = m.capturedStart() + escrito.size();
        const QString resto = t.mid(fin);
        // Only a figure that lost nothing to chopping can be an ordinal or have letters stuck to
        // it: "5th" is skipped, while "5." is read as 5.
        if (escrito.size() == m.capturedLength() && ordinal.match(resto).hasMatch())
            continue; // "the 5th" is a day
        if (escrito.size() == m.capturedLength()) {
            // Letters stuck to the figure ("1e12", "20usd") are no amount
            // the money rules read.
            if (const QRegularExpressionMatch p = pegado.match(resto); p.hasMatch())
                return MontoEnTexto{escrito + p.captured(), {std::nullopt, dinero::ErrorMonto::malEscrito}};
        }
        const dinero::LecturaMonto l = dinero::leerMonto(escrito);
        // A zero amount ends the search with no amount at all; other errors are returned for the
        // caller to report.
        if (l.error == dinero::ErrorMonto::noPositivo)
            return std::nullopt;
        return MontoEnTexto{escrito, l};
    }
    return std::nullopt;
}

bool InterpreteRapido::_esIngreso(const QString &t)
{
    // Income words in either language make the transaction an ingreso; otherwise it is a gasto.
    return espanol::ingresoTransaccion(t) || ingles::ingresoTransaccion(t);
}

Interpretacion InterpreteRapido::interpretar(const QString &texto, const QList<CategoriaInterprete> &categorias,
                                             const QStringList &cuentas)
{
    // Uses the clock's date; the four-argument form lets a fixed today be passed in.
    return interpretar(texto, categorias, cuentas, Reloj::hoy());
}

Interpretacion InterpreteRapido::interpretar(const QString &texto, const QList<CategoriaInterprete> &categorias,
                                             const QStringList &cuentas, const QDate &hoy)
{
    const QString t = _normalizar(texto);
    if (t.isEmpty())
        return NoEntendido{};
    // Delete is tested first, so "delete the last one?" is a delete even though it has a question
    // mark.
    if (espanol::borrar(t) || ingles::borrar(t))
        return IntencionBorrarUltima{};
    // A recognised question never becomes a transaction, even when it holds an amount and a
    // category.
    if (auto consulta = interpretarConsulta(t, cuentas, categorias))
        return *consulta;
    if (auto transaccion = interpretarTransaccion(t, cuentas, categorias, hoy))
        return *transaccion;
    return NoEntendido{};
}
