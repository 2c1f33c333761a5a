#include "ia/interprete_rapido.h"

#include "utilidades/reloj.h"

#include <QRegularExpression>
#include <cmath>
#include <initializer_list>

namespace {

// Plain substring tests, as the Spanish vocabulary has always been read.
bool contieneAlguno(const QString &t, std::initializer_list<const char *> palabras)
{
    for (const char *p : palabras)
        if (t.contains(QLatin1String(p)))
            return true;
    return false;
}

// English words are read as whole words (or phrases), so they never turn up
// inside a Spanish word.
bool contieneAlgunaPalabra(const QString &t, std::initializer_list<const char *> palabras)
{
    for (const char *p : palabras)
        if (InterpreteRapido::_contienePalabra(t, QLatin1String(p)))
            return true;
    return false;
}

namespace ingles {

bool borrar(const QString &t)
{
    return contieneAlgunaPalabra(t, {"delete", "remove", "undo", "erase"}) && contieneAlgunaPalabra(t, {"last", "latest"});
}

bool pregunta(const QString &t)
{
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

// "balance" alone is also a Spanish word ("balance del año"), so only the
// English phrases, or "balance" with no period, ask for a balance.
bool saldo(const QString &t, bool anio, bool mes)
{
    return contieneAlgunaPalabra(t, {"how much do i have", "how much money do i have", "how much have i got",
                                     "how much is in", "how much is there", "how much is left", "my balance",
                                     "balance of", "balance in", "balance on", "account balance", "total balance",
                                     "balances"})
           || (!anio && !mes && contieneAlgunaPalabra(t, {"balance"}));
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

struct Candidato {
    QString forma;     // normalised, as searched for
    QString resultado; // as stored
    QString visto;     // the name as the user knows it
};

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

QList<Candidato> candidatosCategorias(const QList<CategoriaInterprete> &categorias, const QString *tipo)
{
    QList<Candidato> r;
    for (const CategoriaInterprete &c : categorias) {
        if (tipo && c.tipo != *tipo)
            continue;
        r.append({InterpreteRapido::_normalizar(c.nombre), c.nombre, c.nombre});
        for (const QString &a : c.alias)
            r.append({InterpreteRapido::_normalizar(a), c.nombre, a});
    }
    return r;
}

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
    const bool puerta = contieneAlguno(t, {"cuanto", "saldo", "como voy", "como van", "balance", "mayor gasto",
                                           "gaste mas", "mas gaste", "?"})
                        || t.startsWith(QLatin1String("que ")) || ingles::pregunta(t);
    if (!puerta)
        return std::nullopt;

    const bool anio = contieneAlguno(t, {"ano", "anio", "year"});
    const bool mes = contieneAlguno(t, {"mes", "month"});
    const Periodo periodo = contieneAlguno(t, {"mes pasado", "ultimo mes", "last month"}) || ingles::periodoPasado(t)
                                ? Periodo::mesPasado
                                : Periodo::esteMes;
    const bool gastoEs = contieneAlguno(t, {"gaste", "gasto", "gastado"});

    if (contieneAlguno(t, {"saldo", "cuanto tengo", "cuanto hay"}) || ingles::saldo(t, anio, mes)) {
        if (const std::optional<Candidato> c = mejor(t, candidatosCuentas(cuentas)))
            return IntencionConsulta{TipoConsulta::saldoCuenta, c->resultado, Periodo::esteMes};
        return IntencionConsulta{TipoConsulta::saldoTotal, std::nullopt, Periodo::esteMes};
    }
    if (contieneAlguno(t, {"gaste mas", "mas gaste", "mayor gasto", "top gasto", "en que gasto mas"})
        || ingles::mayorGasto(t)) {
        if (anio)
            return IntencionConsulta{TipoConsulta::balanceAnio, std::nullopt, Periodo::esteMes};
        return IntencionConsulta{TipoConsulta::topGastosMes, std::nullopt, periodo};
    }
    if (anio)
        return IntencionConsulta{TipoConsulta::balanceAnio, std::nullopt, Periodo::esteMes};
    if (gastoEs || ingles::gasto(t))
        if (const std::optional<Candidato> c = mejor(t, candidatosCategorias(categorias, nullptr)))
            return IntencionConsulta{TipoConsulta::gastoCategoriaMes, c->resultado, periodo};
    if (contieneAlguno(t, {"ingreso", "ingrese", "gane", "entrada"}) || ingles::ingresoPregunta(t))
        return IntencionConsulta{TipoConsulta::ingresosMes, std::nullopt, periodo};
    if (gastoEs || mes || ingles::gasto(t))
        return IntencionConsulta{TipoConsulta::gastosMes, std::nullopt, periodo};
    if (contieneAlguno(t, {"como voy", "como van"}) || ingles::comoVoy(t))
        return IntencionConsulta{TipoConsulta::balanceAnio, std::nullopt, Periodo::esteMes};
    return std::nullopt;
}

enum class Fecha { ninguna, hallada, fueraDeRango };

// Calendar days back from today: immune to clock changes. The date must stay
// within years 1 to 9999, the dates a four-digit text can write.
Fecha diasAtras(const QDate &hoy, const QString &numero, QDate &fecha)
{
    bool ok = false;
    const qint64 n = numero.toLongLong(&ok);
    constexpr qint64 kPrimerDia = 1721426; // Julian day of 0001-01-01
    if (!ok || n < 0 || n > hoy.toJulianDay() - kPrimerDia)
        return Fecha::fueraDeRango;
    fecha = QDate::fromJulianDay(hoy.toJulianDay() - n);
    return Fecha::hallada;
}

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
    if (const auto m = onThe.match(t); m.hasMatch())
        return diaDelMes(hoy, m.captured(1).isEmpty() ? m.captured(2) : m.captured(1), fecha);
    return Fecha::ninguna;
}

// nullopt: no transaction; a NoEntendido inside: the date cannot be written.
std::optional<Interpretacion> interpretarTransaccion(const QString &t, const QStringList &cuentas,
                                                     const QList<CategoriaInterprete> &categorias, const QDate &hoy)
{
    const std::optional<double> monto = InterpreteRapido::_extraerMonto(t);
    if (!monto)
        return std::nullopt;
    const QString tipo = InterpreteRapido::_esIngreso(t) ? QStringLiteral("ingreso") : QStringLiteral("gasto");
    const QList<Candidato> candidatos = candidatosCategorias(categorias, &tipo);
    const std::optional<Candidato> categoria = mejor(t, candidatos);
    if (!categoria)
        return std::nullopt;
    const std::optional<Candidato> cuenta = mejor(t, candidatosCuentas(cuentas));
    QDate fecha;
    const Fecha f = extraerFecha(t, hoy, fecha);
    if (f == Fecha::fueraDeRango)
        return Interpretacion(NoEntendido{});

    QVariantMap a;
    a.insert(QStringLiteral("tipo"), tipo);
    a.insert(QStringLiteral("monto"), *monto);
    a.insert(QStringLiteral("categoria"), categoria->resultado);
    if (cuenta)
        a.insert(QStringLiteral("cuenta"), cuenta->resultado);
    if (f == Fecha::hallada)
        a.insert(QStringLiteral("fecha"), fecha.toString(QStringLiteral("yyyy-MM-dd")));
    // Named as the user knows it: a seeded category's own-language name.
    a.insert(QStringLiteral("descripcion"), categoria->visto);
    return Interpretacion(IntencionTransaccion{a});
}

} // namespace

QString InterpreteRapido::_normalizar(const QString &texto)
{
    // Pasted text may carry its accents as separate marks.
    QString t = texto.normalized(QString::NormalizationForm_C).toLower().trimmed();
    static const QList<std::pair<QString, QChar>> acentos{
        {QStringLiteral(u"áàäâ"), QLatin1Char('a')}, {QStringLiteral(u"éèëê"), QLatin1Char('e')},
        {QStringLiteral(u"íìïî"), QLatin1Char('i')}, {QStringLiteral(u"óòöô"), QLatin1Char('o')},
        {QStringLiteral(u"úùüû"), QLatin1Char('u')}, {QStringLiteral(u"ñ"), QLatin1Char('n')},
    };
    for (QChar &c : t) {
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
    auto esPalabra = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
    };
    for (qsizetype i = texto.indexOf(palabra); i >= 0; i = texto.indexOf(palabra, i + 1)) {
        const qsizetype fin = i + palabra.size();
        const bool antes = i == 0 || !esPalabra(texto.at(i - 1));
        const bool despues = fin >= texto.size() || !esPalabra(texto.at(fin));
        if (antes && despues)
            return true;
    }
    return false;
}

std::optional<QString> InterpreteRapido::_mejorCoincidencia(const QString &texto, const QStringList &candidatos)
{
    if (const std::optional<Candidato> c = mejor(texto, candidatosCuentas(candidatos)))
        return c->resultado;
    return std::nullopt;
}

std::optional<double> InterpreteRapido::_extraerMonto(const QString &t)
{
    // The first number: digits with one or two decimals after "." or ",". A
    // grouped amount ("1,234.56", "1.234,56", "1,234,567") is read whole, and
    // an English ordinal ("the 5th") is a day, not an amount.
    static const QRegularExpression numero(QStringLiteral(
        R"((?<!\d)(\d{1,3}(?:,\d{3}(?!\d))+\.\d{1,2}|\d{1,3}(?:\.\d{3}(?!\d))+,\d{1,2})"
        R"(|\d{1,3}(?:,\d{3}(?!\d)){2,}|\d{1,3}(?:\.\d{3}(?!\d)){2,}|\d++(?:[.,]\d{1,2})?)(?!(?:st|nd|rd|th)\b))"));
    const QRegularExpressionMatch m = numero.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    QString s = m.captured(1);
    const qsizetype comas = s.count(QLatin1Char(','));
    const qsizetype puntos = s.count(QLatin1Char('.'));
    if (comas > 0 && puntos > 0) {
        const QChar decimal = s.lastIndexOf(QLatin1Char(',')) > s.lastIndexOf(QLatin1Char('.')) ? QLatin1Char(',') : QLatin1Char('.');
        s.remove(decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
        s.replace(decimal, QLatin1Char('.'));
    } else if (comas > 1 || puntos > 1) {
        s.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    } else {
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0)
        return std::nullopt;
    const double redondeado = std::round(v * 100) / 100;
    if (!std::isfinite(redondeado) || redondeado <= 0)
        return std::nullopt;
    return redondeado;
}

bool InterpreteRapido::_esIngreso(const QString &t)
{
    return contieneAlguno(t, {"ingreso", "ingrese", "ingresa", "cobre", "recibi", "deposito", "deposita", "gane",
                              "me pagaron", "entrada", "entro", "salario"})
           || ingles::ingresoTransaccion(t);
}

Interpretacion InterpreteRapido::interpretar(const QString &texto, const QList<CategoriaInterprete> &categorias,
                                             const QStringList &cuentas)
{
    return interpretar(texto, categorias, cuentas, Reloj::hoy());
}

Interpretacion InterpreteRapido::interpretar(const QString &texto, const QList<CategoriaInterprete> &categorias,
                                             const QStringList &cuentas, const QDate &hoy)
{
    const QString t = _normalizar(texto);
    if (t.isEmpty())
        return NoEntendido{};
    if ((contieneAlguno(t, {"borra", "elimina", "deshaz", "quita"}) && t.contains(QLatin1String("ultim")))
        || ingles::borrar(t))
        return IntencionBorrarUltima{};
    if (auto consulta = interpretarConsulta(t, cuentas, categorias))
        return *consulta;
    if (auto transaccion = interpretarTransaccion(t, cuentas, categorias, hoy))
        return *transaccion;
    return NoEntendido{};
}
