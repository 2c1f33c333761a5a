/*
 * Tests InterpreteRapido, which reads one typed line, in Spanish or English, into one of four
 * results: not understood, delete the last entry, a query with a kind, an optional name and a
 * period, or the argument map for a transaction proposal. Table rows feed text, accounts,
 * categories and today's date to interpretar, and describir flattens each result to one line so
 * each row compares a single string. Helper checks cover text normalizing, whole-word matching and
 * picking the longest name. Further functions pin date arithmetic across clock changes set through
 * Reloj and run thousands of generated lines against the money and date rules the proposal relies
 * on.
 */
#include "comun/entorno_prueba.h"
#include "ia/interprete_rapido.h"
#include "utilidades/reloj.h"

#include <QRandomGenerator>
#include <QTimeZone>

namespace {

// "Comida/gasto" -> a category of that type; "Comida/gasto/Food" adds the
// name it is shown by (a seeded one's in English), which is also matched.
QList<CategoriaInterprete> categorias(const QStringList &filas)
{
    QList<CategoriaInterprete> r;
    for (const QString &f : filas) {
        const QStringList partes = f.split(QLatin1Char('/'));
        // The third part fills both the fourth member and the alias list. Without a third part,
        // value(2) yields an empty string and no alias is added; a row without a slash gets an
        // empty type.
        CategoriaInterprete c{partes.value(0), partes.value(1), {}, partes.value(2)};
        if (partes.size() > 2)
            c.alias << partes.mid(2);
        r << c;
    }
    return r;
}

QString nombreTipo(TipoConsulta t)
{
    // Names each of the seven query kinds for the summary line. A value with no case returns an
    // empty string, which makes the row's text differ from the expected one.
    switch (t) {
    case TipoConsulta::saldoCuenta: return QStringLiteral("saldoCuenta");
    case TipoConsulta::saldoTotal: return QStringLiteral("saldoTotal");
    case TipoConsulta::gastoCategoriaMes: return QStringLiteral("gastoCategoriaMes");
    case TipoConsulta::gastosMes: return QStringLiteral("gastosMes");
    case TipoConsulta::ingresosMes: return QStringLiteral("ingresosMes");
    case TipoConsulta::topGastosMes: return QStringLiteral("topGastosMes");
    case TipoConsulta::balanceAnio: return QStringLiteral("balanceAnio");
    }
    return {};
}

// One line per interpretation, so a table row states the whole result:
// "consulta gastoCategoriaMes Comida mesPasado",
// "transaccion gasto 25 Gasolina cuenta=Banco fecha=2025-03-06 descripcion=Gasolina".
QString describir(const Interpretacion &i)
{
    // The last branch assumes a transaction; std::get throws std::bad_variant_access if the
    // variant held anything else.
    if (std::holds_alternative<NoEntendido>(i))
        return QStringLiteral("no entendido");
    if (std::holds_alternative<IntencionBorrarUltima>(i))
        return QStringLiteral("borrar");
    if (const auto *c = std::get_if<IntencionConsulta>(&i)) {
        QStringList p{QStringLiteral("consulta"), nombreTipo(c->tipo)};
        if (c->nombre)
            p << *c->nombre;
        // Any period other than esteMes prints as mesPasado. Every query prints a period, so
        // balance and year rows read esteMes too.
        p << (c->periodo == Periodo::esteMes ? QStringLiteral("esteMes") : QStringLiteral("mesPasado"));
        return p.join(QLatin1Char(' '));
    }
    const QVariantMap a = std::get<IntencionTransaccion>(i).argumentos;
    // A figure the money rules refuse travels as typed, in «».
    const QVariant monto = a.value(QStringLiteral("monto"));
    // A string amount is a figure the money rules refused, wrapped in «» so that "«1e12»" differs
    // from a number. A numeric amount prints with 15 significant digits, so 12.5 stays "12.5".
    QStringList p{QStringLiteral("transaccion"), a.value(QStringLiteral("tipo")).toString(),
                  monto.typeId() == QMetaType::QString ? QStringLiteral("«%1»").arg(monto.toString())
                                                       : QString::number(monto.toDouble(), 'g', 15),
                  a.value(QStringLiteral("categoria")).toString()};
    // cuenta and fecha appear only when present, and descripcion always, so a row also shows which
    // optional keys were set.
    if (a.contains(QStringLiteral("cuenta")))
        p << QStringLiteral("cuenta=") + a.value(QStringLiteral("cuenta")).toString();
    if (a.contains(QStringLiteral("fecha")))
        p << QStringLiteral("fecha=") + a.value(QStringLiteral("fecha")).toString();
    // Any unexpected key is appended after the description as "clave?=" in the map's key order, so
    // an extra argument makes the row's text differ.
    p << QStringLiteral("descripcion=") + a.value(QStringLiteral("descripcion")).toString();
    // Every key the proposal reads, and no other.
    for (const QString &k : a.keys())
        if (!QStringList{"tipo", "monto", "categoria", "cuenta", "fecha", "descripcion"}.contains(k))
            p << QStringLiteral("clave?=") + k;
    return p.join(QLatin1Char(' '));
}

// "Banco" is a whole word inside "Banco Azul", so rows can check that the longer account name
// wins.
const QStringList kCuentas{QStringLiteral("Banco"), QStringLiteral("Banco Azul"), QStringLiteral("Efectivo")};
// Gas and Gasolina overlap in the same way, and the two income categories let rows check income
// verbs.
const QStringList kCategorias{QStringLiteral("Salario/ingreso"), QStringLiteral("Ventas/ingreso"),
                              QStringLiteral("Comida/gasto"), QStringLiteral("Gasolina/gasto"),
                              QStringLiteral("Gas/gasto")};
// A Thursday in the middle of a 31-day month.
const QDate kHoy(2025, 3, 13);

} // namespace

class PruebaInterpreteRapido : public QObject {
    Q_OBJECT

private:
    // Adds one interpretar row. The values are streamed in column order (texto, cuentas,
    // categories, hoy, esperado), which must match interpretar_data's addColumn calls. The
    // defaults give most rows the standard accounts, categories and date.
    void fila(const char *nombre, const QString &texto, const QString &esperado, const QDate &hoy = kHoy,
              const QStringList &cuentas = kCuentas, const QStringList &cats = kCategorias)
    {
        QTest::newRow(nombre) << texto << cuentas << cats << hoy << esperado;
    }

private slots:
    // diasAlCambiarLaHora sets the clock, and restoring it after every function keeps later
    // functions from reading that fixed time.
    void cleanup() { Reloj::restablecer(); }

    void normalizar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // Outer spaces are trimmed, letters lowercased and accents removed: "¿CUÁNTO" becomes
        // "¿cuanto" and Ñ becomes n, while ¿ and ? stay.
        QTest::newRow("acentos y mayúsculas") << QStringLiteral("  ¿CUÁNTO Gasté en Ñandú?  ") << QStringLiteral("¿cuanto gaste en nandu?");
        QTest::newRow("todas las vocales") << QStringLiteral("áàäâ éèëê íìïî óòöô úùüû") << QStringLiteral("aaaa eeee iiii oooo uuuu");
        // A combining acute written as a separate code point after the letter is dropped too.
        QTest::newRow("marcas separadas") << QStringLiteral("cafe\u0301") << QStringLiteral("cafe");
        // Ç and ß are kept and only change case (Ç becomes ç); accent stripping does not touch
        // them.
        QTest::newRow("otras letras quedan") << QStringLiteral("Çava ß") << QStringLiteral("çava ß");
        // Inner runs of spaces and tabs stay as they are; only the ends are trimmed.
        QTest::newRow("espacios interiores") << QStringLiteral("a   b\t!") << QStringLiteral("a   b\t!");
    }
    void normalizar()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(InterpreteRapido::_normalizar(texto), esperado);
    }

    void contienePalabra_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<bool>("esperado");
        // Plain letters or digits next to the word block a match ("gasolina", "gas2"), while
        // punctuation such as the final period does not.
        QTest::newRow("con punto") << "pon 25 en gas." << "gas" << true;
        QTest::newRow("dentro de otra") << "pon 25 en gasolina" << "gas" << false;
        // A failed match inside "gasolina" does not end the search; the later standalone "gas" is
        // found.
        QTest::newRow("la segunda aparición vale") << "gasolina y gas" << "gas" << true;
        QTest::newRow("pegada a un número") << "gas2" << "gas" << false;
        QTest::newRow("al principio") << "gas y luz" << "gas" << true;
        // An ñ right before the word counts as a boundary, unlike a plain letter.
        QTest::newRow("letra acentuada es frontera") << "ñgas" << "gas" << true;
        // A phrase matches as a whole, with its inner space.
        QTest::newRow("frase") << "saldo de banco azul hoy" << "banco azul" << true;
        // An empty word never matches, even though the empty string occurs everywhere.
        QTest::newRow("vacía") << "algo" << "" << false;
    }
    void contienePalabra()
    {
        QFETCH(QString, texto);
        QFETCH(QString, palabra);
        QFETCH(bool, esperado);
        QCOMPARE(InterpreteRapido::_contienePalabra(texto, palabra), esperado);
    }

    void mejorCoincidencia()
    {
        const QString t = QStringLiteral("saldo de banco azul");
        // Both names occur as whole words, and the longer one wins.
        QCOMPARE(InterpreteRapido::_mejorCoincidencia(t, {QStringLiteral("Banco"), QStringLiteral("Banco Azul")}),
                 QStringLiteral("Banco Azul"));
        // Equal length: the first in the list.
        QCOMPARE(InterpreteRapido::_mejorCoincidencia(QStringLiteral("caja o cama"), {QStringLiteral("Cama"), QStringLiteral("Caja")}),
                 QStringLiteral("Cama"));
        // Blank candidates are skipped, and "Azulejo" does not occur as a whole word, so there is
        // no match at all.
        QCOMPARE(InterpreteRapido::_mejorCoincidencia(t, {QStringLiteral("  "), QStringLiteral("Azulejo")}), std::nullopt);
        // Matching compares the trimmed, normalized candidate ("cafe" against "cafe"), but the
        // result is the candidate exactly as given, spaces and accent included.
        QCOMPARE(InterpreteRapido::_mejorCoincidencia(QStringLiteral("ahorro en cafe"), {QStringLiteral("  Café ")}),
                 QStringLiteral("  Café "));
    }

    void interpretar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("cuentas");
        QTest::addColumn<QStringList>("cats");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QString>("esperado");

        // Nothing, and delete requests.
        fila("vacío", QString(), QStringLiteral("no entendido"));
        fila("en blanco", QStringLiteral(" \t\n "), QStringLiteral("no entendido"));
        // A delete request needs a word for "last"; the fourth row, "borra el gasto", lacks one
        // and is not understood.
        fila("borra lo último", QStringLiteral("Borra lo último"), QStringLiteral("borrar"));
        fila("elimina la ultima transaccion", QStringLiteral("elimina la ultima transaccion"), QStringLiteral("borrar"));
        fila("deshaz lo ultimo", QStringLiteral("deshaz lo ultimo"), QStringLiteral("borrar"));
        fila("borra el gasto sigue", QStringLiteral("borra el gasto"), QStringLiteral("no entendido"));
        // Without a word for "last", the delete verb is ignored and the rest is read as a 25
        // expense in Comida.
        fila("borra el gasto de 25 en comida", QStringLiteral("borra el gasto de 25 en comida"),
             QStringLiteral("transaccion gasto 25 Comida descripcion=Comida"));

        // Questions.
        fila("gasto de categoría este mes", QStringLiteral("¿Cuánto gasté en Comida este mes?"),
             QStringLiteral("consulta gastoCategoriaMes Comida esteMes"));
        fila("gasto de categoría mes pasado", QStringLiteral("¿Cuánto gasté en Comida el mes pasado?"),
             QStringLiteral("consulta gastoCategoriaMes Comida mesPasado"));
        // "ultimo mes" counts as the previous month, like "mes pasado".
        fila("último mes", QStringLiteral("cuanto gaste en comida el ultimo mes"),
             QStringLiteral("consulta gastoCategoriaMes Comida mesPasado"));
        fila("saldo solo", QStringLiteral("saldo"), QStringLiteral("consulta saldoTotal esteMes"));
        fila("saldo de banco azul", QStringLiteral("saldo de banco azul"), QStringLiteral("consulta saldoCuenta Banco Azul esteMes"));
        fila("saldo de banco", QStringLiteral("Saldo de Banco?"), QStringLiteral("consulta saldoCuenta Banco esteMes"));
        // Total balance is reported with esteMes even when the line names a past month.
        fila("cuanto tengo mes pasado", QStringLiteral("cuanto tengo el mes pasado"), QStringLiteral("consulta saldoTotal esteMes"));
        fila("cuanto hay en efectivo", QStringLiteral("cuánto hay en efectivo"), QStringLiteral("consulta saldoCuenta Efectivo esteMes"));
        // Mentioning the year turns a spending question into balanceAnio.
        fila("en qué gasté más este año", QStringLiteral("¿En qué gasté más este año?"), QStringLiteral("consulta balanceAnio esteMes"));
        fila("mayor gasto", QStringLiteral("mayor gasto"), QStringLiteral("consulta topGastosMes esteMes"));
        fila("mayor gasto del mes pasado", QStringLiteral("¿mayor gasto del mes pasado?"), QStringLiteral("consulta topGastosMes mesPasado"));
        fila("top gasto", QStringLiteral("¿top gasto?"), QStringLiteral("consulta topGastosMes esteMes"));
        fila("cuanto ingrese", QStringLiteral("cuanto ingrese"), QStringLiteral("consulta ingresosMes esteMes"));
        fila("ingresos del mes pasado", QStringLiteral("¿ingresos del mes pasado?"), QStringLiteral("consulta ingresosMes mesPasado"));
        fila("cuanto gaste", QStringLiteral("cuanto gaste"), QStringLiteral("consulta gastosMes esteMes"));
        fila("que tal este mes", QStringLiteral("que tal este mes"), QStringLiteral("consulta gastosMes esteMes"));
        fila("como voy", QStringLiteral("¿cómo voy?"), QStringLiteral("consulta balanceAnio esteMes"));
        fila("como van las cuentas", QStringLiteral("como van las cuentas"), QStringLiteral("consulta balanceAnio esteMes"));
        fila("balance del año", QStringLiteral("balance del año"), QStringLiteral("consulta balanceAnio esteMes"));
        // A question word with nothing to ask about is not understood.
        fila("cuanto? sin nada", QStringLiteral("cuanto?"), QStringLiteral("no entendido"));
        fila("año entero", QStringLiteral("¿cuánto gasté este año?"), QStringLiteral("consulta balanceAnio esteMes"));
        // The question mark makes this a query about the category, and the 25 is dropped.
        fila("pregunta con categoría", QStringLiteral("gaste 25 en gasolina?"), QStringLiteral("consulta gastoCategoriaMes Gasolina esteMes"));
        // The category's type is not checked in questions, so an income category still yields
        // gastoCategoriaMes.
        fila("categoría de ingreso en pregunta", QStringLiteral("¿cuanto gasto en ventas?"),
             QStringLiteral("consulta gastoCategoriaMes Ventas esteMes"));
        // A question mark alone does not force a query: no query rule matches, so the line is read
        // as a transaction.
        fila("pregunta sin regla pasa a transacción", QStringLiteral("¿pon 25 en gasolina?"),
             QStringLiteral("transaccion gasto 25 Gasolina descripcion=Gasolina"));
        // With no category and no past-month words, an English spending question gives gastosMes
        // for this month.
        fila("inglés sin palabra clave", QStringLiteral("how much did I spend this month"),
             QStringLiteral("consulta gastosMes esteMes"));

        // Transactions.
        fila("pon 25 en gasolina", QStringLiteral("pon 25 en gasolina"),
             QStringLiteral("transaccion gasto 25 Gasolina descripcion=Gasolina"));
        // The trailing period does not stop "gas" from matching, and Gasolina is not chosen
        // because "gasolina" is absent.
        fila("gas más corto", QStringLiteral("pon 25 en gas."), QStringLiteral("transaccion gasto 25 Gas descripcion=Gas"));
        // The verb "cobre" makes the proposal an income, matching Salario's type.
        fila("cobre salario", QStringLiteral("cobre 1500 de salario"),
             QStringLiteral("transaccion ingreso 1500 Salario descripcion=Salario"));
        // An account named in the text is added as cuenta; rows without one have no cuenta key.
        fila("con cuenta", QStringLiteral("gaste 12 en comida con banco azul"),
             QStringLiteral("transaccion gasto 12 Comida cuenta=Banco Azul descripcion=Comida"));
        fila("entro es ingreso", QStringLiteral("entro 20 de ventas"), QStringLiteral("transaccion ingreso 20 Ventas descripcion=Ventas"));
        // An unknown category, or a line with no number, leaves nothing to propose.
        fila("sin categoría", QStringLiteral("pon 25 en ropa"), QStringLiteral("no entendido"));
        fila("sin número", QStringLiteral("pon algo en comida"), QStringLiteral("no entendido"));
        // A lone comma followed by one or two digits is decimal, so 12,5 and 12,50 both give 12.5.
        fila("coma decimal", QStringLiteral("pon 12,5 en comida"), QStringLiteral("transaccion gasto 12.5 Comida descripcion=Comida"));
        fila("coma decimal con dos cifras", QStringLiteral("gasté 12,50 en comida"),
             QStringLiteral("transaccion gasto 12.5 Comida descripcion=Comida"));
        // A lone dot followed by three digits is a thousands separator, so 12.345 gives 12345.
        fila("miles con punto", QStringLiteral("pon 12.345 en comida"), QStringLiteral("transaccion gasto 12345 Comida descripcion=Comida"));
        fila("medio sin cero", QStringLiteral("pon .5 en comida"), QStringLiteral("transaccion gasto 0.5 Comida descripcion=Comida"));
        // A period or comma that closes the number in the sentence is punctuation, not a decimal
        // mark.
        fila("punto final de la frase", QStringLiteral("gaste en comida 25."), QStringLiteral("transaccion gasto 25 Comida descripcion=Comida"));
        fila("coma de la frase", QStringLiteral("gaste 25, en comida"), QStringLiteral("transaccion gasto 25 Comida descripcion=Comida"));
        // Grouped forms read the same in both styles (1,234.56 and 1.234,56 give 1234.56), and
        // repeated groups such as 1,234,567.8 are accepted.
        fila("agrupado inglés", QStringLiteral("pon 1,234.56 en comida"),
             QStringLiteral("transaccion gasto 1234.56 Comida descripcion=Comida"));
        fila("agrupado español", QStringLiteral("pon 1.234,56 en comida"),
             QStringLiteral("transaccion gasto 1234.56 Comida descripcion=Comida"));
        fila("agrupado largo", QStringLiteral("spent 1,234,567.8 on comida"),
             QStringLiteral("transaccion gasto 1234567.8 Comida descripcion=Comida"));
        // Repeated dots with no decimal part are all thousands separators: 2.500.000 gives
        // 2500000.
        fila("millones sin decimales", QStringLiteral("pon 2.500.000 en comida"),
             QStringLiteral("transaccion gasto 2500000 Comida descripcion=Comida"));
        // A zero amount, even written 0,00, is not a transaction, while 0,05 is.
        fila("cero", QStringLiteral("pon 0 en comida"), QStringLiteral("no entendido"));
        fila("cero con coma", QStringLiteral("pon 0,00 en comida"), QStringLiteral("no entendido"));
        fila("céntimos", QStringLiteral("pon 0,05 en comida"), QStringLiteral("transaccion gasto 0.05 Comida descripcion=Comida"));
        // A figure the money rules refuse is proposed as typed, so the
        // proposal says why; it is never read as another amount.
        fila("cifra enorme", QStringLiteral("pon ") + QString(400, QLatin1Char('9')) + QStringLiteral(" en comida"),
             QStringLiteral("transaccion gasto «%1» Comida descripcion=Comida").arg(QString(400, QLatin1Char('9'))));
        // Twenty nines exceed the cap and are proposed as the typed text, as are the 400 nines of
        // the previous row, so that validation can give the cap refusal.
        fila("veinte cifras", QStringLiteral("gasté 99999999999999999999 en comida"),
             QStringLiteral("transaccion gasto «99999999999999999999» Comida descripcion=Comida"));
        fila("sobre el máximo", QStringLiteral("spent $5,000,000,000,000.00 on comida"),
             QStringLiteral("transaccion gasto «5,000,000,000,000.00» Comida descripcion=Comida"));
        // A third decimal, an ambiguous comma group ("1234,500") and exponent notation are
        // likewise kept as typed rather than read as some other amount.
        fila("tres decimales", QStringLiteral("pon 1,234.567 en comida"), QStringLiteral("transaccion gasto «1,234.567» Comida descripcion=Comida"));
        fila("mil o fracción", QStringLiteral("pon 1234,500 en comida"), QStringLiteral("transaccion gasto «1234,500» Comida descripcion=Comida"));
        fila("notación científica", QStringLiteral("pon 1e12 en comida"), QStringLiteral("transaccion gasto «1e12» Comida descripcion=Comida"));

        // Dates.
        fila("ayer", QStringLiteral("gaste 40 en comida ayer"),
             QStringLiteral("transaccion gasto 40 Comida fecha=2025-03-12 descripcion=Comida"));
        // anteayer, "ante ayer" and antier all mean two days back.
        fila("anteayer", QStringLiteral("anteayer gaste 40 en comida"),
             QStringLiteral("transaccion gasto 40 Comida fecha=2025-03-11 descripcion=Comida"));
        fila("ante ayer", QStringLiteral("gaste 40 en comida ante ayer"),
             QStringLiteral("transaccion gasto 40 Comida fecha=2025-03-11 descripcion=Comida"));
        fila("antier", QStringLiteral("antier gaste 40 en comida"),
             QStringLiteral("transaccion gasto 40 Comida fecha=2025-03-11 descripcion=Comida"));
        fila("hace 3 dias", QStringLiteral("gaste 40 en comida hace 3 dias"),
             QStringLiteral("transaccion gasto 40 Comida fecha=2025-03-10 descripcion=Comida"));
        fila("hace 1 dia", QStringLiteral("gaste 40 en comida hace 1 dia"),
             QStringLiteral("transaccion gasto 40 Comida fecha=2025-03-12 descripcion=Comida"));
        // "hace 0 dias" still writes today's date explicitly as fecha.
        fila("hace 0 dias", QStringLiteral("gaste 40 en comida hace 0 dias"),
             QStringLiteral("transaccion gasto 40 Comida fecha=2025-03-13 descripcion=Comida"));
        // A lone day number after "el" becomes the date (the 15th of this month) and, as the first
        // number in the line, also the amount; the 40 is not used.
        fila("el 15 es importe y fecha", QStringLiteral("el 15 gaste 40 en comida"),
             QStringLiteral("transaccion gasto 15 Comida fecha=2025-03-15 descripcion=Comida"));
        fila("el dia 05", QStringLiteral("gaste 40 en comida el dia 05"),
             QStringLiteral("transaccion gasto 40 Comida fecha=2025-03-05 descripcion=Comida"));
        // On 2025-04-10 the 31st does not exist, so the date is dropped and the transaction is
        // kept without fecha.
        fila("el 31 en abril", QStringLiteral("gaste 40 en comida el 31"), QStringLiteral("transaccion gasto 40 Comida descripcion=Comida"),
             QDate(2025, 4, 10));
        // Day 0 is dropped in the same way.
        fila("el 0", QStringLiteral("gaste 40 en comida el 0"), QStringLiteral("transaccion gasto 40 Comida descripcion=Comida"));
        fila("ayer el 1 de marzo", QStringLiteral("gaste 40 en comida ayer"),
             QStringLiteral("transaccion gasto 40 Comida fecha=2025-02-28 descripcion=Comida"), QDate(2025, 3, 1));
        fila("ayer en año bisiesto", QStringLiteral("gaste 40 en comida ayer"),
             QStringLiteral("transaccion gasto 40 Comida fecha=2024-02-29 descripcion=Comida"), QDate(2024, 3, 1));
        fila("anteayer en año nuevo", QStringLiteral("anteayer gaste 40 en comida"),
             QStringLiteral("transaccion gasto 40 Comida fecha=2024-12-30 descripcion=Comida"), QDate(2025, 1, 1));
        // From 2025-03-03, 3 days back reach 2025-02-28 and 28 more reach 2025-01-31: 31 days in
        // all, across the whole of February.
        fila("hace 31 dias cruza dos meses", QStringLiteral("gaste 40 en comida hace 31 dias"),
             QStringLiteral("transaccion gasto 40 Comida fecha=2025-01-31 descripcion=Comida"), QDate(2025, 3, 3));
        // 2025 has no February 29, so no date is set; in leap 2024 the same text gives 2024-02-29.
        fila("el 29 de febrero no bisiesto", QStringLiteral("gaste 40 en comida el 29"),
             QStringLiteral("transaccion gasto 40 Comida descripcion=Comida"), QDate(2025, 2, 3));
        fila("el 29 de febrero bisiesto", QStringLiteral("gaste 40 en comida el 29"),
             QStringLiteral("transaccion gasto 40 Comida fecha=2024-02-29 descripcion=Comida"), QDate(2024, 2, 3));
        // A later day of the current month is kept even though it lies in the future.
        fila("fecha futura", QStringLiteral("gaste 40 en comida el 30"),
             QStringLiteral("transaccion gasto 40 Comida fecha=2025-03-30 descripcion=Comida"));
        // A day count too large to use makes the whole line not understood, unlike an impossible
        // day number, which only drops the date.
        fila("hace demasiados dias", QStringLiteral("gaste 40 en comida hace 99999999999999999999999 dias"),
             QStringLiteral("no entendido"));
        fila("hace más días que la era", QStringLiteral("gaste 40 en comida hace 800000 dias"), QStringLiteral("no entendido"));
        // From 2025-03-13, 739322 days back lands exactly on 0001-01-01, while 800000 days in the
        // previous row falls before that and is refused.
        fila("hace hasta el año 1", QStringLiteral("gaste 40 en comida hace 739322 dias"),
             QStringLiteral("transaccion gasto 40 Comida fecha=0001-01-01 descripcion=Comida"));

        // Names that contain each other.
        fila("la cuenta más larga gana", QStringLiteral("gaste 9 en comida desde banco azul"),
             QStringLiteral("transaccion gasto 9 Comida cuenta=Banco Azul descripcion=Comida"));
        // "desde banco azul" matches both Banco and Banco Azul, and the longer account wins;
        // likewise Gasolina beats Gas when both words appear.
        fila("gasolina y gas", QStringLiteral("pon 9 en gasolina y gas"),
             QStringLiteral("transaccion gasto 9 Gasolina descripcion=Gasolina"));

        // English, beside the Spanish.
        fila("delete last", QStringLiteral("delete last"), QStringLiteral("borrar"));
        fila("delete the last one", QStringLiteral("Delete the last one"), QStringLiteral("borrar"));
        fila("remove latest", QStringLiteral("remove the latest transaction"), QStringLiteral("borrar"));
        // Without a word for "last", an English delete is not understood either.
        fila("delete without last", QStringLiteral("delete the food one"), QStringLiteral("no entendido"));
        // English queries match the category's shown name "Food" and report the stored name
        // Comida.
        fila("how much spent on food", QStringLiteral("How much did I spend on food this month?"),
             QStringLiteral("consulta gastoCategoriaMes Comida esteMes"), kHoy, kCuentas,
             {QStringLiteral("Comida/gasto/Food")});
        // "last month" and "previous month" both give mesPasado.
        fila("spent last month", QStringLiteral("how much did I spend last month"), QStringLiteral("consulta gastosMes mesPasado"));
        fila("previous month", QStringLiteral("what were my expenses in the previous month"),
             QStringLiteral("consulta gastosMes mesPasado"));
        fila("income this month", QStringLiteral("how much income this month"), QStringLiteral("consulta ingresosMes esteMes"));
        fila("earned", QStringLiteral("what did I earn"), QStringLiteral("consulta ingresosMes esteMes"));
        // "balance of" followed by an account name gives saldoCuenta, matched regardless of case.
        fila("balance of bank", QStringLiteral("balance of Banco Azul"), QStringLiteral("consulta saldoCuenta Banco Azul esteMes"));
        fila("total balance", QStringLiteral("total balance"), QStringLiteral("consulta saldoTotal esteMes"));
        fila("balance alone", QStringLiteral("Balance"), QStringLiteral("consulta saldoTotal esteMes"));
        fila("how much do I have", QStringLiteral("how much do I have"), QStringLiteral("consulta saldoTotal esteMes"));
        fila("this year", QStringLiteral("how much did I spend this year"), QStringLiteral("consulta balanceAnio esteMes"));
        fila("top expense", QStringLiteral("what did I spend the most on"), QStringLiteral("consulta topGastosMes esteMes"));
        fila("top expense last month", QStringLiteral("biggest expense last month?"), QStringLiteral("consulta topGastosMes mesPasado"));
        fila("how am I doing", QStringLiteral("How am I doing?"), QStringLiteral("consulta balanceAnio esteMes"));
        // The transaction reports the stored category name, but its description uses the shown
        // name.
        fila("spent yesterday", QStringLiteral("spent 40 on food yesterday"),
             QStringLiteral("transaccion gasto 40 Comida fecha=2025-03-12 descripcion=Food"), kHoy, kCuentas,
             {QStringLiteral("Comida/gasto/Food")});
        // "12.50" with two digits after the dot is decimal, and "3 days ago" is a day count rather
        // than the amount.
        fila("days ago", QStringLiteral("spent 12.50 on gas 3 days ago"),
             QStringLiteral("transaccion gasto 12.5 Gas fecha=2025-03-10 descripcion=Gas"));
        fila("a day ago", QStringLiteral("spent 12 on gas 1 day ago"),
             QStringLiteral("transaccion gasto 12 Gas fecha=2025-03-12 descripcion=Gas"));
        fila("day before yesterday", QStringLiteral("paid 8 for gas the day before yesterday"),
             QStringLiteral("transaccion gasto 8 Gas fecha=2025-03-11 descripcion=Gas"));
        fila("on the 5th", QStringLiteral("spent 30 on gas on the 5th"),
             QStringLiteral("transaccion gasto 30 Gas fecha=2025-03-05 descripcion=Gas"));
        // An ordinal such as "2nd" is taken as the day, so 30 stays the amount, unlike Spanish "el
        // 15", where the day number also becomes the amount.
        fila("ordinal first is a day", QStringLiteral("on the 2nd I spent 30 on gas"),
             QStringLiteral("transaccion gasto 30 Gas fecha=2025-03-02 descripcion=Gas"));
        // As in the Spanish row, the 31st in April leaves the transaction without a date.
        fila("on the 31st in April", QStringLiteral("spent 30 on gas on the 31st"),
             QStringLiteral("transaccion gasto 30 Gas descripcion=Gas"), QDate(2025, 4, 10));
        // "got paid" makes an income, and the description uses Salario's shown name.
        fila("got paid salary", QStringLiteral("got paid 2000 salary"),
             QStringLiteral("transaccion ingreso 2000 Salario descripcion=Salary"), kHoy, kCuentas,
             {QStringLiteral("Salario/ingreso/Salary"), QStringLiteral("Comida/gasto/Food")});
        fila("days ago too many", QStringLiteral("spent 5 on gas 9999999999999999999999 days ago"), QStringLiteral("no entendido"));
        // Typing the stored name still gives the shown name as the description.
        fila("stored name typed, shown name described", QStringLiteral("spent 40 on comida"),
             QStringLiteral("transaccion gasto 40 Comida descripcion=Food"), kHoy, kCuentas,
             {QStringLiteral("Comida/gasto/Food")});
        // "other expenses" also contains the whole word "other", Ropa's alias. The longer alias
        // wins, and its stored name "Otros gastos" is reported.
        fila("alias longer wins", QStringLiteral("spent 5 on other expenses"),
             QStringLiteral("transaccion gasto 5 Otros gastos descripcion=Other expenses"), kHoy, kCuentas,
             {QStringLiteral("Otros gastos/gasto/Other expenses"), QStringLiteral("Ropa/gasto/Other")});
    }
    void interpretar()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, cuentas);
        QFETCH(QStringList, cats);
        QFETCH(QDate, hoy);
        QFETCH(QString, esperado);
        // hoy is passed explicitly, so these rows do not depend on the clock.
        QCOMPARE(describir(InterpreteRapido::interpretar(texto, categorias(cats), cuentas, hoy)), esperado);
    }

    // Keywords are whole words: one inside another word ("entro" in
    // "centro", "ano" in "mano") means nothing, and "balance" asks for a
    // balance only when it is the subject.
    void palabrasEnteras_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        auto f = [](const char *nombre, const QString &texto, const char *esperado) {
            QTest::newRow(nombre) << texto << QString::fromUtf8(esperado);
        };
        // "centro" and "encuentro" contain the income verb "entro" but not as a word, so the lines
        // stay expenses.
        f("centro no es entro", QStringLiteral("gasté 20 en comida en el centro"), "transaccion gasto 20 Comida descripcion=Food");
        f("encuentro no es entro", QStringLiteral("pon 30 en comida del encuentro"), "transaccion gasto 30 Comida descripcion=Food");
        // After normalizing, "año" becomes "ano", which occurs inside "mano" and "anoche".
        // Whole-word matching keeps these as monthly category queries.
        f("mano no es año", QStringLiteral("¿cuánto gasté en comida a mano este mes?"), "consulta gastoCategoriaMes Comida esteMes");
        f("anoche no es año", QStringLiteral("¿cuánto gasté en comida anoche?"), "consulta gastoCategoriaMes Comida esteMes");
        f("año sí es año", QStringLiteral("¿cuánto gasté este año?"), "consulta balanceAnio esteMes");
        // "penultimo" contains "ultimo" once accents are removed, but not as a whole word, so it
        // is not a delete.
        f("penúltimo no es último", QStringLiteral("borra el penúltimo"), "no entendido");
        f("recibí es ingreso", QStringLiteral("recibí 300 de ventas"), "transaccion ingreso 300 Ventas descripcion=Sales");
        // "balance" followed by gastos, ingresos, an account or año takes that subject's query
        // kind; on its own it means the total balance.
        f("balance de gastos", QStringLiteral("balance de gastos en comida"), "consulta gastoCategoriaMes Comida esteMes");
        f("balance de ingresos", QStringLiteral("balance de ingresos del mes pasado"), "consulta ingresosMes mesPasado");
        f("balance de una cuenta", QStringLiteral("balance de banco azul"), "consulta saldoCuenta Banco Azul esteMes");
        f("balance solo", QStringLiteral("¿balance?"), "consulta saldoTotal esteMes");
        f("balance del año", QStringLiteral("balance del año"), "consulta balanceAnio esteMes");
        f("en centre", QStringLiteral("spent 25 on food in the centre"), "transaccion gasto 25 Comida descripcion=Food");
        f("balance of expenses", QStringLiteral("balance of expenses on food"), "consulta gastoCategoriaMes Comida esteMes");
        f("my balance", QStringLiteral("what's my balance"), "consulta saldoTotal esteMes");
        f("balance of an account", QStringLiteral("balance of banco"), "consulta saldoCuenta Banco esteMes");
        f("food this month", QStringLiteral("how much did I spend on food this month"), "consulta gastoCategoriaMes Comida esteMes");
        f("income words whole", QStringLiteral("got 40 of sales income"), "transaccion ingreso 40 Ventas descripcion=Sales");
    }

    void palabrasEnteras()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        // These categories carry shown names, so transaction descriptions read Food and Sales.
        const QStringList cats{QStringLiteral("Comida/gasto/Food"), QStringLiteral("Ventas/ingreso/Sales")};
        QCOMPARE(describir(InterpreteRapido::interpretar(texto, categorias(cats), kCuentas, kHoy)), esperado);
    }

    // The clock's own date decides, so a day counts as a calendar day even
    // when the clocks changed in between.
    void diasAlCambiarLaHora_data()
    {
        QTest::addColumn<QDateTime>("ahora");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("fecha");
        // In 2025, Madrid moves its clocks forward on the night into March 30 and back on the
        // night into October 26, so those days last 23 and 25 hours.
        const QTimeZone madrid("Europe/Madrid");
        // At 00:30 on March 31, exactly 24 hours earlier is 23:30 on March 29, because March 30
        // had only 23 hours. The expected "ayer" is the calendar day March 30.
        QTest::newRow("ayer tras adelantar la hora") << QDateTime(QDate(2025, 3, 31), QTime(0, 30), madrid)
                                                     << QStringLiteral("pon 5 en gas ayer") << QStringLiteral("2025-03-30");
        QTest::newRow("hace 2 dias tras adelantar la hora") << QDateTime(QDate(2025, 3, 31), QTime(0, 30), madrid)
                                                            << QStringLiteral("pon 5 en gas hace 2 dias") << QStringLiteral("2025-03-29");
        QTest::newRow("ayer tras retrasar la hora") << QDateTime(QDate(2025, 10, 27), QTime(23, 30), madrid)
                                                    << QStringLiteral("pon 5 en gas ayer") << QStringLiteral("2025-10-26");
        // At 23:59 on October 26, exactly 48 hours earlier is 00:59 on October 25, because October
        // 26 had 25 hours. antier must still be October 24.
        QTest::newRow("antier en el día del cambio") << QDateTime(QDate(2025, 10, 26), QTime(23, 59), madrid)
                                                     << QStringLiteral("pon 5 en gas antier") << QStringLiteral("2025-10-24");
    }
    void diasAlCambiarLaHora()
    {
        QFETCH(QDateTime, ahora);
        QFETCH(QString, texto);
        QFETCH(QString, fecha);
        // Without Madrid's rules in the time-zone data the rows would not cross a clock change, so
        // the row fails instead.
        QVERIFY(ahora.timeZone().isValid());
        Reloj::establecer(ahora);
        // No date is passed here, so today is taken from the clock set just above.
        const Interpretacion i = InterpreteRapido::interpretar(texto, categorias(kCategorias), kCuentas);
        // std::get throws if the line was not read as a transaction, which fails the row.
        QCOMPARE(std::get<IntencionTransaccion>(i).argumentos.value(QStringLiteral("fecha")).toString(), fecha);
    }

    // Thousands of generated lines: nothing throws, and whatever comes out
    // keeps the promises the proposal relies on.
    void lineasGeneradas()
    {
        // A fixed seed makes the 3000 lines the same on every run, so a reported line index can be
        // reproduced.
        QRandomGenerator azar(20250313);
        const QStringList piezas{QStringLiteral("gaste"), QStringLiteral("pon"), QStringLiteral("en"),
                                 QStringLiteral("comida"), QStringLiteral("gas"), QStringLiteral("gasolina"),
                                 QStringLiteral("banco"), QStringLiteral("banco azul"), QStringLiteral("ayer"),
                                 QStringLiteral("hace"), QStringLiteral("dias"), QStringLiteral("el"),
                                 QStringLiteral("borra"), QStringLiteral("ultimo"), QStringLiteral("saldo"),
                                 QStringLiteral("?"), QStringLiteral("¿"), QStringLiteral("cuánto"),
                                 QStringLiteral("1,234.56"), QStringLiteral("1.234,5"), QStringLiteral("on the"),
                                 QStringLiteral("days ago"), QStringLiteral("spent"), QStringLiteral("5th"),
                                 QStringLiteral("99999999999999999999999999999"), QStringLiteral("0"),
                                 QStringLiteral("\u0301"), QStringLiteral("🙂"), QStringLiteral("\U0001F600"),
                                 QStringLiteral("mes pasado"), QStringLiteral("año")};
        // The categories include an empty name, an emoji name and three nested names (Gas,
        // Gasolina, Gasolina Extra). The accounts include a null and a blank name, all of which
        // matching must cope with.
        const QStringList cats{QStringLiteral("Comida/gasto/Food"), QStringLiteral("Gas/gasto"),
                               QStringLiteral("Gasolina/gasto"), QStringLiteral("Gasolina Extra/gasto"),
                               QStringLiteral("Salario/ingreso/Salary"), QStringLiteral("/gasto"),
                               QStringLiteral("🙂/gasto")};
        const QList<CategoriaInterprete> categoriasAzar = categorias(cats);
        const QStringList cuentas{QStringLiteral("Banco"), QStringLiteral("Banco Azul"), QStringLiteral("Banco Azul Plus"),
                                  QString(), QStringLiteral("   ")};
        const QDate hoy(2025, 3, 13);
        auto generar = [&](int i) {
            QString s;
            // Each line shape comes round on every sixth index, so each of the six shapes appears
            // 500 times.
            switch (i % 6) {
            case 0: // random code points, surrogates and controls included
                // Between 1 and 39 units, each any 16-bit value.
                for (int k = azar.bounded(1, 40); k > 0; --k)
                    s += QChar(static_cast<char16_t>(azar.bounded(0, 0x10000)));
                break;
            case 1: // words of the vocabulary in any order
                for (int k = azar.bounded(1, 12); k > 0; --k)
                    s += piezas.at(azar.bounded(piezas.size())) + QLatin1Char(' ');
                break;
            case 2: // only punctuation
                for (int k = azar.bounded(1, 30); k > 0; --k)
                    s += QChar(QLatin1Char("?!¿¡.,;:-()'\"$%"[azar.bounded(15)]));
                break;
            case 3: // huge numbers
                // Amounts of 1 to 599 nines and day counts of 1 to 39 sevens, well past the money
                // cap and any usable date range.
                s = QStringLiteral("gaste ") + QString(azar.bounded(1, 600), QLatin1Char('9')) + QStringLiteral(" en comida hace ")
                    + QString(azar.bounded(1, 40), QLatin1Char('7')) + QStringLiteral(" dias");
                break;
            case 4: // a very long line
                // 2000 words make the line thousands of characters long; failure messages print
                // only its first 200.
                for (int k = 0; k < 2000; ++k)
                    s += piezas.at(azar.bounded(piezas.size())) + QLatin1Char(' ');
                break;
            default: // numbers in every shape
                // Each number is a fraction times 10 to a power from 0 to 29, printed with 0 to 3
                // decimals, so small, huge, whole and over-precise figures all occur.
                for (int k = azar.bounded(1, 6); k > 0; --k)
                    s += QString::number(azar.generateDouble() * std::pow(10.0, azar.bounded(0, 30)), 'f', azar.bounded(0, 4))
                         + QLatin1Char(' ') + piezas.at(azar.bounded(piezas.size())) + QLatin1Char(' ');
            }
            return s;
        };
        for (int i = 0; i < 3000; ++i) {
            const QString linea = generar(i);
            Interpretacion r;
            // Any std::exception becomes a failure that names the line index and the message.
            try {
                r = InterpreteRapido::interpretar(linea, categoriasAzar, cuentas, hoy);
            } catch (const std::exception &e) {
                QFAIL(qPrintable(QStringLiteral("line %1 threw: %2").arg(i).arg(QString::fromUtf8(e.what()))));
            }
            if (const auto *t = std::get_if<IntencionTransaccion>(&r)) {
                const QVariantMap &a = t->argumentos;
                // An amount by the money rules, or a figure they refuse.
                const QVariant v = a.value(QStringLiteral("monto"));
                // A string amount must be one that dinero::leerMonto yields no amount for, and a
                // numeric one must draw nothing from dinero::revisar. This is the same split that
                // describir marks with «».
                if (v.typeId() == QMetaType::QString) {
                    QVERIFY2(!dinero::leerMonto(v.toString()).monto, qPrintable(linea.left(200)));
                } else {
                    QVERIFY2(!dinero::revisar(v.toDouble()), qPrintable(linea.left(200)));
                }
                // Every transaction names a category, even though the list holds one with an empty
                // name.
                QVERIFY(!a.value(QStringLiteral("categoria")).toString().isEmpty());
                // A date, when present, must be a real calendar day in yyyy-MM-dd form, so dropped
                // days such as April 31 never reach the proposal.
                if (a.contains(QStringLiteral("fecha")))
                    QVERIFY2(QDate::fromString(a.value(QStringLiteral("fecha")).toString(), QStringLiteral("yyyy-MM-dd")).isValid(),
                             qPrintable(a.value(QStringLiteral("fecha")).toString()));
            }
        }
    }
};

ORDAVI_TEST_MAIN(PruebaInterpreteRapido)
#include "test_interprete_rapido.moc"
