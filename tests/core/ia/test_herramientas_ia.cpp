/*
 * Tests HerramientasIA's two steps against a prepared book. validarCrearTransaccion turns a loose
 * argument map into either a PropuestaTransaccion or a JSON refusal in motivo, and
 * ejecutarPropuesta writes a proposal as a row. Each validation row fills the book with
 * llenarLibro, runs the validator and compares a one-line summary from describir, so one string
 * states type, amount, date, category, space, account and description. Every row also checks four
 * things: validation writes nothing, motivo is empty exactly when a proposal exists, errorMonto is
 * set exactly for amount refusals, and dates that default to today follow the clock fixed through
 * Reloj.
 */
#include "comun/entorno_prueba.h"
#include "comun/marcado_sync.h"
#include "comun/libro_prueba.h"
#include "ia/herramientas_ia.h"
#include "utilidades/reloj.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace libro_prueba;

namespace {

// Builds the argument map the validator reads from literal pairs. QVariantMap::insert replaces an
// existing key, so if a key repeats, the last pair wins.
QVariantMap mapa(std::initializer_list<std::pair<const char *, QVariant>> pares)
{
    QVariantMap m;
    for (const auto &[clave, valor] : pares)
        m.insert(QString::fromLatin1(clave), valor);
    return m;
}

// Looks up a space's name by id, so summaries and checks show "Personal" or "Taller" rather than a
// number.
QString nombreAmbito(qint64 id)
{
    return sql::escalar(db(), QStringLiteral("SELECT nombre FROM ambitos WHERE id = ?"), {id}).toString();
}

// "tipo monto fecha categoría (espacio) cuenta | descripción", or the refusal's error text.
QString describir(const ResultadoValidacion &r)
{
    // A refusal carries motivo as a JSON object, and only its "error" text is kept here. The lists
    // that the same JSON holds are checked separately in motivoConListas.
    if (!r.propuesta)
        return QStringLiteral("rechazo: ") + QJsonDocument::fromJson(r.motivo.toUtf8()).object().value(QStringLiteral("error")).toString();
    const PropuestaTransaccion &p = *r.propuesta;
    // Format 'g' with 15 significant digits prints the tested amounts without trailing zeros or an
    // exponent: 12 gives "12", 1250.50 gives "1250.5" and 999999999.99 stays "999999999.99".
    return QStringLiteral("%1 %2 %3 %4 (%5) %6 | %7")
        .arg(p.tipo, QString::number(p.monto, 'g', 15), p.fecha, p.categoriaNombre, nombreAmbito(p.ambitoId), p.cuentaNombre,
             p.descripcion);
}

} // namespace

class PruebaHerramientasIA : public QObject {
    Q_OBJECT

private:
    // A business space after Personal, both with an expense category
    // "Comida"; accounts whose first by name is "Ahorros".
    void llenarLibro()
    {
        // Fixes the clock at 2025-03-13 10:00, the date that rows expect when no fecha is given.
        Reloj::establecer(QDateTime(QDate(2025, 3, 13), QTime(10, 0)));
        cuenta(QStringLiteral("Banco"));
        cuenta(QStringLiteral("Ahorros"));
        // Created with false as its third argument. Rows expect this account to be refused as
        // nonexistent and to be left out of cuentas_validas.
        cuenta(QStringLiteral("Archivada"), 0, false);
        const qint64 taller = ambito(QStringLiteral("Taller"), true, QStringLiteral("negocio"));
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET orden = 1 WHERE id = ?"), {taller});
        // Only Taller's categories and Dormida are created here. Rows that resolve "Comida",
        // "Salario" or "Otros ingresos" to Personal rely on categories the book already holds.
        categoria(taller, QStringLiteral("Comida"));
        categoria(taller, QStringLiteral("Herramientas"));
        // An income category in Taller, so the income list in motivoConListas spans both spaces.
        categoria(taller, QStringLiteral("Cobros"), std::nullopt, true, QStringLiteral("ingreso"));
        // Created with false as its last argument; rows expect "Dormida" to be refused as if it
        // did not exist.
        categoria(ambitoPersonal(), QStringLiteral("Dormida"), std::nullopt, false);
    }

private slots:
    // Runs before every test function. cleanup calls EntornoPrueba::reiniciar after each one, so
    // data rows do not see accounts or categories left by earlier rows.
    void init() { BaseDatos::instancia().db(); }
    void cleanup() { EntornoPrueba::reiniciar(); }

    void validar_data()
    {
        QTest::addColumn<QVariantMap>("argumentos");
        QTest::addColumn<QString>("esperado");
        const QString hoy = QStringLiteral("2025-03-13");
        // With no tipo, cuenta, fecha or descripcion, the proposal defaults to an expense, today's
        // date, the first active account by name (Ahorros before Banco) and the category name as
        // description.
        QTest::newRow("sin tipo es gasto") << mapa({{"monto", 12}, {"categoria", "Comida"}})
                                           << "gasto 12 2025-03-13 Comida (Personal) Ahorros | Comida";
        // The type is trimmed and lowercased, and the category is matched regardless of case, so
        // "salario" resolves to the stored "Salario".
        QTest::newRow("tipo con espacios y mayúsculas") << mapa({{"tipo", " INGRESO "}, {"monto", 1500}, {"categoria", "salario"}})
                                                        << "ingreso 1500 2025-03-13 Salario (Personal) Ahorros | Salario";
        QTest::newRow("transferencia") << mapa({{"tipo", "transferencia"}, {"monto", 5}, {"categoria", "Comida"}})
                                       << "rechazo: tipo debe ser \"gasto\" o \"ingreso\" (transferencias no están soportadas por el asistente)";
        // Text amounts accept a currency sign and grouping: "$1,250.50" reads as 1250.5, and
        // Spanish-style "1.250,50" reads the same.
        QTest::newRow("monto en texto") << mapa({{"monto", "$1,250.50"}, {"categoria", "Comida"}})
                                        << "gasto 1250.5 2025-03-13 Comida (Personal) Ahorros | Comida";
        QTest::newRow("monto en texto con coma decimal") << mapa({{"monto", "12,50"}, {"categoria", "Comida"}})
                                                         << "gasto 12.5 2025-03-13 Comida (Personal) Ahorros | Comida";
        QTest::newRow("monto en texto a la española") << mapa({{"monto", "1.250,50"}, {"categoria", "Comida"}})
                                                      << "gasto 1250.5 2025-03-13 Comida (Personal) Ahorros | Comida";
        // The rules of every typed amount: never rounded or cut silently.
        const QString decimales = QStringLiteral("rechazo: argumento \"monto\" con más de dos decimales");
        const QString tope = QStringLiteral("rechazo: argumento \"monto\" mayor que el máximo de 999999999.99");
        // 0.125 has a third decimal, and 0.004 would round to 0.00. Both are refused for their
        // decimals rather than rounded, and 0.004 does not fall to the zero rule.
        QTest::newRow("fracción de céntimo") << mapa({{"monto", 0.125}, {"categoria", "Comida"}}) << decimales;
        QTest::newRow("menos de medio céntimo") << mapa({{"monto", 0.004}, {"categoria", "Comida"}}) << decimales;
        // The exact cap is accepted, so the limit is inclusive. 1e20, a grouped text of five
        // trillion and 1e307 all get the cap refusal rather than the generic one.
        QTest::newRow("máximo") << mapa({{"monto", 999999999.99}, {"categoria", "Comida"}})
                                << "gasto 999999999.99 2025-03-13 Comida (Personal) Ahorros | Comida";
        QTest::newRow("sobre el máximo") << mapa({{"monto", 1e20}, {"categoria", "Comida"}}) << tope;
        QTest::newRow("sobre el máximo en texto") << mapa({{"monto", "$5,000,000,000,000.00"}, {"categoria", "Comida"}}) << tope;
        QTest::newRow("enorme") << mapa({{"monto", 1e307}, {"categoria", "Comida"}}) << tope;
        // Three digits after a lone comma could be a thousands group or decimals, so "1234,500" is
        // refused rather than read either way.
        QTest::newRow("ambiguo en texto") << mapa({{"monto", "1234,500"}, {"categoria", "Comida"}})
                                          << "rechazo: argumento \"monto\" ambiguo: no se sabe si son miles o decimales";
        const QString sinMonto = QStringLiteral("rechazo: argumento \"monto\" requerido: número mayor que 0");
        // Zero, negative, unreadable, missing, boolean, infinite, NaN and exponent forms all share
        // one refusal text; "1e3" in text is not read as 1000.
        QTest::newRow("monto cero") << mapa({{"monto", 0}, {"categoria", "Comida"}}) << sinMonto;
        QTest::newRow("monto negativo") << mapa({{"monto", -5.0}, {"categoria", "Comida"}}) << sinMonto;
        QTest::newRow("monto ilegible") << mapa({{"monto", "doce"}, {"categoria", "Comida"}}) << sinMonto;
        QTest::newRow("monto ausente") << mapa({{"categoria", "Comida"}}) << sinMonto;
        QTest::newRow("monto booleano") << mapa({{"monto", true}, {"categoria", "Comida"}}) << sinMonto;
        QTest::newRow("monto infinito") << mapa({{"monto", "inf"}, {"categoria", "Comida"}}) << sinMonto;
        QTest::newRow("monto no numérico") << mapa({{"monto", "nan"}, {"categoria", "Comida"}}) << sinMonto;
        QTest::newRow("notación científica") << mapa({{"monto", "1e3"}, {"categoria", "Comida"}}) << sinMonto;
        QTest::newRow("fecha dada") << mapa({{"monto", 3}, {"categoria", "Comida"}, {"fecha", " 2025-03-01 "}})
                                    << "gasto 3 2025-03-01 Comida (Personal) Ahorros | Comida";
        // Month and day must have two digits each, so "2025-3-7" is refused. The spaces around "
        // 2025-03-01 " in the previous row are trimmed before the check.
        QTest::newRow("fecha sin ceros") << mapa({{"monto", 3}, {"categoria", "Comida"}, {"fecha", "2025-3-7"}})
                                         << "rechazo: argumento \"fecha\" con formato YYYY-MM-DD";
        // Only the YYYY-MM-DD shape is checked, so 2025-02-30 passes through unchanged.
        QTest::newRow("fecha con forma válida pasa") << mapa({{"monto", 3}, {"categoria", "Comida"}, {"fecha", "2025-02-30"}})
                                                     << "gasto 3 2025-02-30 Comida (Personal) Ahorros | Comida";
        // A date that is blank after trimming counts as absent and becomes today.
        QTest::newRow("fecha vacía es hoy") << mapa({{"monto", 3}, {"categoria", "Comida"}, {"fecha", "  "}})
                                            << "gasto 3 " + hoy + " Comida (Personal) Ahorros | Comida";
        QTest::newRow("sin categoría") << mapa({{"monto", 3}}) << "rechazo: argumento \"categoria\" requerido (nombre exacto)";
        QTest::newRow("categoría en blanco") << mapa({{"monto", 3}, {"categoria", "  "}})
                                             << "rechazo: argumento \"categoria\" requerido (nombre exacto)";
        QTest::newRow("categoría por mayúsculas") << mapa({{"monto", 3}, {"categoria", "comida"}})
                                                  << "gasto 3 2025-03-13 Comida (Personal) Ahorros | Comida";
        // "HERRAMIENTAS" exists only in Taller, so the proposal's space follows the matched
        // category.
        QTest::newRow("categoría del segundo espacio") << mapa({{"monto", 3}, {"categoria", "HERRAMIENTAS"}})
                                                       << "gasto 3 2025-03-13 Herramientas (Taller) Ahorros | Herramientas";
        // Salario exists as an income category. Asking for it as an expense gets a type-specific
        // refusal instead of "no existe".
        QTest::newRow("categoría de otro tipo") << mapa({{"monto", 3}, {"categoria", "Salario"}})
                                                << "rechazo: la categoría \"Salario\" es de tipo \"ingreso\", no \"gasto\"";
        QTest::newRow("categoría inexistente") << mapa({{"monto", 3}, {"categoria", "Nada"}}) << "rechazo: categoría \"Nada\" no existe";
        QTest::newRow("categoría archivada") << mapa({{"monto", 3}, {"categoria", "Dormida"}})
                                             << "rechazo: categoría \"Dormida\" no existe";
        // Case is folded but accents are not, so "Cómida" does not match "Comida".
        QTest::newRow("acentos cuentan") << mapa({{"monto", 3}, {"categoria", "Cómida"}}) << "rechazo: categoría \"Cómida\" no existe";
        QTest::newRow("cuenta por mayúsculas") << mapa({{"monto", 3}, {"categoria", "Comida"}, {"cuenta", " banco "}})
                                               << "gasto 3 2025-03-13 Comida (Personal) Banco | Comida";
        QTest::newRow("cuenta inexistente") << mapa({{"monto", 3}, {"categoria", "Comida"}, {"cuenta", "Nadie"}})
                                            << "rechazo: cuenta \"Nadie\" no existe";
        QTest::newRow("cuenta archivada") << mapa({{"monto", 3}, {"categoria", "Comida"}, {"cuenta", "Archivada"}})
                                          << "rechazo: cuenta \"Archivada\" no existe";
        // An empty cuenta counts as absent and falls back to the first active account by name.
        QTest::newRow("cuenta vacía es la primera") << mapa({{"monto", 3}, {"categoria", "Comida"}, {"cuenta", ""}})
                                                    << "gasto 3 2025-03-13 Comida (Personal) Ahorros | Comida";
        QTest::newRow("descripción propia") << mapa({{"monto", 3}, {"categoria", "Comida"}, {"descripcion", "  Pan y leche "}})
                                            << "gasto 3 2025-03-13 Comida (Personal) Ahorros | Pan y leche";
        // Descriptions are trimmed and cut to 200 UTF-16 units, so 250 x's become 200. In the next
        // row, 199 x's plus two emoji of two units each make 203 units; a cut at 200 would split
        // the first emoji, so the result stops at 199.
        QTest::newRow("descripción larga") << mapa({{"monto", 3}, {"categoria", "Comida"}, {"descripcion", QString(250, QLatin1Char('x'))}})
                                           << "gasto 3 2025-03-13 Comida (Personal) Ahorros | " + QString(200, QLatin1Char('x'));
        // A cut never leaves half of a character written as two code units.
        QTest::newRow("descripción cortada sin partir un carácter")
            << mapa({{"monto", 3}, {"categoria", "Comida"}, {"descripcion", QString(199, QLatin1Char('x')) + QStringLiteral("🙂🙂")}})
            << "gasto 3 2025-03-13 Comida (Personal) Ahorros | " + QString(199, QLatin1Char('x'));
    }
    void validar()
    {
        QFETCH(QVariantMap, argumentos);
        QFETCH(QString, esperado);
        llenarLibro();
        // The count is taken after llenarLibro, so the final comparison sees only what validation
        // itself wrote, which must be nothing.
        const qint64 antes = sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones")).toLongLong();
        const ResultadoValidacion r = HerramientasIA().validarCrearTransaccion(argumentos);
        QCOMPARE(describir(r), esperado);
        // An empty motivo goes with a proposal and a non-empty one with a refusal. errorMonto must
        // be set exactly for the rows whose expected text names "monto".
        QCOMPARE(r.motivo.isEmpty(), r.propuesta.has_value());
        // A refused amount says which rule, for the screen to tell.
        QCOMPARE(r.errorMonto.has_value(), esperado.contains(QStringLiteral("\"monto\"")));
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones")).toLongLong(), antes);
    }

    void motivoConListas()
    {
        llenarLibro();
        const HerramientasIA h;
        // An unknown income category lists income names only: Personal's Otros ingresos and
        // Salario, then Taller's Cobros.
        QJsonObject o = QJsonDocument::fromJson(
                            h.validarCrearTransaccion(mapa({{"tipo", "ingreso"}, {"monto", 3}, {"categoria", "Nada"}})).motivo.toUtf8())
                            .object();
        QCOMPARE(o.value(QStringLiteral("categorias_validas")).toArray().toVariantList(),
                 QVariantList({QStringLiteral("Otros ingresos"), QStringLiteral("Salario"), QStringLiteral("Cobros")}));
        o = QJsonDocument::fromJson(
                h.validarCrearTransaccion(mapa({{"monto", 3}, {"categoria", "Comida"}, {"cuenta", "Nadie"}})).motivo.toUtf8())
                .object();
        // Only active accounts are listed, in name order; Archivada is absent.
        QCOMPARE(o.value(QStringLiteral("cuentas_validas")).toArray().toVariantList(),
                 QVariantList({QStringLiteral("Ahorros"), QStringLiteral("Banco")}));
        // Each expense name once, Personal's first.
        const QStringList gastos = h._nombresCategorias(QStringLiteral("gasto"));
        // Comida exists in both spaces but appears once, and Taller-only Herramientas comes last.
        QCOMPARE(gastos.count(QStringLiteral("Comida")), 1);
        QCOMPARE(gastos.last(), QStringLiteral("Herramientas"));
    }

    void sinCuentas()
    {
        // llenarLibro is not called, so the only account is the inactive one. The expected refusal
        // is about accounts even though a category is given.
        Reloj::establecer(QDateTime(QDate(2025, 3, 13), QTime(10, 0)));
        cuenta(QStringLiteral("Archivada"), 0, false);
        const ResultadoValidacion r = HerramientasIA().validarCrearTransaccion(mapa({{"monto", 3}, {"categoria", "Comida"}}));
        QCOMPARE(describir(r), QStringLiteral("rechazo: no hay cuentas en la app"));
    }

    void nombreMostrado()
    {
        llenarLibro();
        // The constructor's callable supplies the shown name: any category with a codigoSemilla
        // shows as "Food", and others keep their stored name.
        const HerramientasIA h([](const Categoria &c) { return c.codigoSemilla ? QStringLiteral("Food") : c.nombre; });
        const ResultadoValidacion r = h.validarCrearTransaccion(mapa({{"monto", 3}, {"categoria", "Comida"}}));
        // Personal's Comida has a codigoSemilla, so only the shown name changes; categoriaNombre
        // keeps "Comida".
        QCOMPARE(r.propuesta->categoriaMostrada, QStringLiteral("Food"));
        QCOMPARE(r.propuesta->categoriaNombre, QStringLiteral("Comida"));
    }

    // Exactly one row, with the proposal's own date, stamped for sync.
    void ejecutarPropuesta()
    {
        llenarLibro();
        // Moving the clock after validation keeps the two dates apart: the row's fecha comes from
        // the proposal (2025-03-02), and creadoEn comes from the clock.
        Reloj::establecer(QDateTime(QDate(2025, 3, 13), QTime(10, 15, 30)));
        const HerramientasIA h;
        const PropuestaTransaccion p =
            *h.validarCrearTransaccion(mapa({{"monto", "$1,250.50"}, {"categoria", "Herramientas"}, {"fecha", "2025-03-02"},
                                             {"cuenta", "Banco"}, {"descripcion", "Taladro"}}))
                 .propuesta;
        // Called before the insert so that problemaDeMarca can then examine the new row's sync
        // marking; an empty answer means it found no problem.
        marcado_sync::retenerDisparadores(QStringLiteral("transacciones"));
        const qint64 id = h.ejecutarPropuesta(p);
        // A count of 1 holds because llenarLibro creates no transactions and validation writes
        // none.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones")).toLongLong(), 1);
        const Transaccion t = Transaccion::fromMap(
            *sql::consultarUna(db(), QStringLiteral("SELECT * FROM transacciones WHERE id = ?"), {id}));
        QCOMPARE(t.fecha, QStringLiteral("2025-03-02"));
        QCOMPARE(t.monto, 1250.5);
        QCOMPARE(t.tipo, QStringLiteral("gasto"));
        QCOMPARE(t.descripcion, QStringLiteral("Taladro"));
        QCOMPARE(t.cuentaId, p.cuentaId);
        QCOMPARE(t.categoriaId, p.categoriaId);
        QCOMPARE(t.ambitoId, p.ambitoId);
        QCOMPARE(nombreAmbito(*t.ambitoId), QStringLiteral("Taller"));
        QCOMPARE(t.cuentaDestinoId, std::nullopt);
        // The timestamp has millisecond precision and comes from the clock set above, not from the
        // proposal's date.
        QCOMPARE(t.creadoEn, QStringLiteral("2025-03-13T10:15:30.000"));
        const QString problema = marcado_sync::problemaDeMarca(QStringLiteral("transacciones"), id);
        QVERIFY2(problema.isEmpty(), qPrintable(problema));
    }
};

ORDAVI_TEST_MAIN(PruebaHerramientasIA)
#include "test_herramientas_ia.moc"
