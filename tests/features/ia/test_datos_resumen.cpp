/*
 * Checks the data behind the smart summary and the texts built from it, against a clock fixed at
 * 2025-03-13 10:00 in init. The formatting tests come first: formatearMontoResumen for amounts,
 * and formatearConsulta for a single RespuestaConsulta in each language. The other tests fill a
 * ledger with the libro_prueba helpers and call DatosResumen::cargar for the fixed day. They then
 * compare its totals, top categories, accounts and month list, or the report built by
 * textoInforme. Each test starts with the database opened and ends with English restored and the
 * environment reset, so no language or data carries over between rows.
 */
#include "comun/entorno_prueba.h"
#include "features/ia/datos_resumen.h"
#include "features/ia/formato_consulta.h"
#include "comun/libro_prueba.h"
#include "preferencias/idioma.h"
#include "utilidades/reloj.h"

using namespace libro_prueba;

Q_DECLARE_METATYPE(TipoConsulta)
Q_DECLARE_METATYPE(Periodo)

namespace {

// Finds the id of a category by its stored name in the personal scope, which is how these tests
// reach the categories the ledger seeds by itself.
qint64 semilla(const QString &nombre)
{
    return sql::escalar(db(), QStringLiteral("SELECT id FROM categorias WHERE nombre = ? AND ambito_id = ?"),
                        {nombre, ambitoPersonal()})
        .toLongLong();
}

// Turns each top category into "name total". The total goes through QString::arg(double) with its
// default 'g' format, so 60.0 becomes "60", not "60.00".
QStringList topComoTexto(const DatosResumen &d)
{
    QStringList r;
    for (const auto &c : d.topCategorias)
        r << QStringLiteral("%1 %2").arg(c.nombre).arg(c.total);
    return r;
}

} // namespace

class PruebaDatosResumen : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        BaseDatos::instancia().db();
        // Every period below depends on this date: "this month" is March 2025, "last month" is
        // February and "this year" is 2025.
        Reloj::establecer(QDateTime(QDate(2025, 3, 13), QTime(10, 0)));
    }
    void cleanup()
    {
        // The language is reset before the environment so that a Spanish row cannot change the
        // texts of the next test.
        idioma::aplicar(QStringLiteral("en"));
        EntornoPrueba::reiniciar();
    }

    void montoResumen_data()
    {
        QTest::addColumn<double>("monto");
        QTest::addColumn<QString>("texto");
        QTest::newRow("miles") << 1234.5 << "$1,234.50";
        // The minus sign follows the currency symbol: -80 gives "$-80.00".
        QTest::newRow("negativo") << -80.0 << "$-80.00";
        QTest::newRow("negativo con miles") << -1234.5 << "$-1,234.50";
        QTest::newRow("cero") << 0.0 << "$0.00";
        // A value that rounds to zero loses its sign: -0.001 gives "$0.00", not "$-0.00".
        QTest::newRow("casi cero negativo") << -0.001 << "$0.00";
        QTest::newRow("millones") << 1234567.891 << "$1,234,567.89";
        // Rounding happens before grouping, so 999.999 carries into a new thousands group and
        // gives "$1,000.00".
        QTest::newRow("tres cifras") << 999.999 << "$1,000.00";
        // Very large values are written out in full with grouping, never in exponent form.
        QTest::newRow("enorme") << 1e21 << "$1,000,000,000,000,000,000,000.00";
    }
    void montoResumen()
    {
        QFETCH(double, monto);
        QFETCH(QString, texto);
        QCOMPARE(formatearMontoResumen(monto), texto);
    }

    void respuestas_data()
    {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<TipoConsulta>("tipo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("hayDatos");
        QTest::addColumn<Periodo>("periodo");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        const auto este = Periodo::esteMes;
        const auto pasado = Periodo::mesPasado;
        // Each case is added once per language, and the row name gets the language as a prefix, as
        // in "es saldo de cuenta". fila keeps only the expected text for that language.
        for (const char *i : {"en", "es"}) {
            const bool es = QLatin1String(i) == QLatin1String("es");
            const auto fila = [&](const char *caso, TipoConsulta t, const QString &n, bool hay, Periodo p, double v, const QString &en,
                                  const QString &esp) {
                QTest::addRow("%s %s", i, caso) << QString::fromLatin1(i) << t << n << hay << p << v << (es ? esp : en);
            };
            fila("saldo de cuenta", TipoConsulta::saldoCuenta, "Banco Azul", true, este, 840, "Banco Azul: $840.00", "Banco Azul: $840.00");
            // When hayDatos is false, the value and period are ignored and the answer only repeats
            // the name that was searched for.
            fila("cuenta no hallada", TipoConsulta::saldoCuenta, "Nadie", false, este, 0, "I couldn't find: Nadie", "No encontré: Nadie");
            fila("saldo total", TipoConsulta::saldoTotal, "", true, este, -1234.5, "Total balance: $-1,234.50", "Saldo total: $-1,234.50");
            fila("categoría", TipoConsulta::gastoCategoriaMes, "Comida", true, pasado, 25, "Comida (Last month): $25.00",
                 "Comida (Mes pasado): $25.00");
            fila("categoría no hallada", TipoConsulta::gastoCategoriaMes, "Nada", false, este, 0, "I couldn't find: Nada",
                 "No encontré: Nada");
            fila("gastos", TipoConsulta::gastosMes, "", true, este, 150, "Expenses (This month): $150.00", "Gastos (Este mes): $150.00");
            fila("ingresos", TipoConsulta::ingresosMes, "", true, pasado, 300, "Income (Last month): $300.00",
                 "Ingresos (Mes pasado): $300.00");
            fila("mayor gasto", TipoConsulta::topGastosMes, "Comida", true, este, 60, "Top expense (This month): Comida $60.00",
                 "Mayor gasto (Este mes): Comida $60.00");
            // An answer with no name shows the top expense under "—". The next row gives the same
            // mark for the not-found case.
            fila("mayor gasto sin categoría", TipoConsulta::topGastosMes, "", true, este, 90, "Top expense (This month): — $90.00",
                 "Mayor gasto (Este mes): — $90.00");
            fila("nada que ordenar", TipoConsulta::topGastosMes, "", false, este, 0, "I couldn't find: —", "No encontré: —");
            // A net of exactly 0 gets the "earned more" sentence, so only a negative net gets the
            // "spent more" one. The label reads "This year" even though periodo is this month.
            fila("año positivo", TipoConsulta::balanceAnio, "", true, este, 0, "Net (This year): $0.00\nYou have earned more than you spent this year.",
                 "Neto (Este año): $0.00\nHas ingresado más de lo que has gastado este año.");
            fila("año negativo", TipoConsulta::balanceAnio, "", true, este, -5, "Net (This year): $-5.00\nYou have spent more than you earned this year.",
                 "Neto (Este año): $-5.00\nHas gastado más de lo que ha entrado este año.");
            // A name is never read as a placeholder.
            fila("nombre con marcador", TipoConsulta::saldoCuenta, "Caja %1", true, este, 5, "Caja %1: $5.00", "Caja %1: $5.00");
        }
    }
    void respuestas()
    {
        QFETCH(QString, idioma);
        QFETCH(TipoConsulta, tipo);
        QFETCH(QString, nombre);
        QFETCH(bool, hayDatos);
        QFETCH(Periodo, periodo);
        QFETCH(double, valor);
        QFETCH(QString, texto);
        idioma::aplicar(idioma);
        RespuestaConsulta r;
        r.tipo = tipo;
        r.valor = valor;
        r.hayDatos = hayDatos;
        r.periodo = periodo;
        // Rows with an empty name leave r.nombre untouched. This is how the saldoTotal, gastos,
        // ingresos and unnamed top-expense rows are built.
        if (!nombre.isEmpty())
            r.nombre = nombre;
        QCOMPARE(formatearConsulta(r), texto);
    }

    // The answer names a seeded category as the user sees it.
    void respuestaConNombreMostrado()
    {
        RespuestaConsulta r;
        r.tipo = TipoConsulta::gastoCategoriaMes;
        r.valor = 3;
        r.hayDatos = true;
        r.nombre = QStringLiteral("Comida");
        r.nombreMostrado = QStringLiteral("Food");
        // nombreMostrado wins over nombre: "Comida" is stored, but the answer says "Food".
        QCOMPARE(formatearConsulta(r), QStringLiteral("Food (This month): $3.00"));
    }

    void mesSinMovimientos()
    {
        // The opening balance of 10 counts toward totalCuentas even with no transactions. All
        // month figures stay at zero, and meses stays empty instead of listing March with zeros.
        cuenta(QStringLiteral("Banco"), 10);
        const DatosResumen d = DatosResumen::cargar(Reloj::hoy());
        QCOMPARE(d.ingresosDelMes, 0.0);
        QCOMPARE(d.gastosDelMes, 0.0);
        QCOMPARE(d.netoDelMes(), 0.0);
        QVERIFY(d.topCategorias.isEmpty());
        QVERIFY(d.meses.isEmpty());
        QCOMPARE(d.totalCuentas, 10.0);
    }

    void cincoMayoresCategorias()
    {
        const qint64 c = cuenta(QStringLiteral("Banco"));
        const QStringList nombres{QStringLiteral("Comida"), QStringLiteral("Transporte"), QStringLiteral("Vivienda"),
                                  QStringLiteral("Salud"), QStringLiteral("Entretenimiento"), QStringLiteral("Ropa")};
        // Dates run from 2025-03-01 to 03-06 with amounts 10 to 60, so Ropa is the largest at 60
        // and Comida the smallest at 10.
        for (int i = 0; i < nombres.size(); ++i)
            gasto(c, QStringLiteral("2025-03-0%1").arg(i + 1), 10.0 * (i + 1), semilla(nombres.at(i)));
        gasto(c, QStringLiteral("2025-03-10"), 35); // no category
        // "Vieja" is created with false as the last argument of categoria. The expected list shows
        // its 45 under "—", kept apart from the uncategorised 35.
        const qint64 vieja = *categoria(ambitoPersonal(), QStringLiteral("Vieja"), std::nullopt, false).id;
        gasto(c, QStringLiteral("2025-03-11"), 45, vieja);
        ingreso(c, QStringLiteral("2025-03-12"), 1000);
        // This 999 is dated in February, so it must not lift Comida into the top five.
        gasto(c, QStringLiteral("2025-02-28"), 999, semilla(QStringLiteral("Comida"))); // last month
        // The callback supplies the name shown for each category. Only the seeded clothing one is
        // renamed, which proves that cargar uses the callback for its top categories.
        const DatosResumen d = DatosResumen::cargar(Reloj::hoy(), [](const Categoria &cat) {
            return cat.codigoSemilla == QStringLiteral("seed_clothing") ? QStringLiteral("Clothing") : cat.nombre;
        });
        // The top five come in descending order, 60, 50, 45, 40, 35. Vivienda 30, Transporte 20
        // and Comida 10 fall off the list.
        QCOMPARE(topComoTexto(d), QStringList({QStringLiteral("Clothing 60"), QStringLiteral("Entretenimiento 50"),
                                               QStringLiteral("— 45"), QStringLiteral("Salud 40"), QStringLiteral("— 35")}));
        // Monthly spending adds up every March expense, in the top five or not: 10+20+30+40+50+60
        // = 210, plus 35 and 45, gives 290.
        QCOMPARE(d.gastosDelMes, 210.0 + 35 + 45);
        QCOMPARE(d.ingresosDelMes, 1000.0);
    }

    void cuentasYAnio()
    {
        const qint64 banco = cuenta(QStringLiteral("Banco"), 100);
        const qint64 azul = cuenta(QStringLiteral("Azul"), 50);
        // The third argument is false, and the expected list holds only two accounts. So this
        // account and its 1000 are left out of both cuentas and totalCuentas.
        cuenta(QStringLiteral("Archivada"), 1000, false);
        ingreso(banco, QStringLiteral("2025-01-05"), 500);
        gasto(azul, QStringLiteral("2025-03-02"), 80);
        transferencia(banco, azul, QStringLiteral("2025-03-03"), 30);
        gasto(banco, QStringLiteral("2024-12-31"), 7); // last year
        gasto(banco, QStringLiteral("2025-06-01"), 9); // a later month of this year: balance, not the year so far
        const DatosResumen d = DatosResumen::cargar(Reloj::hoy());
        // Accounts are sorted by name, so Azul comes before Banco.
        QCOMPARE(d.cuentas.size(), 2);
        QCOMPARE(d.cuentas.at(0).nombre, QStringLiteral("Azul"));
        // Azul: 50 - 80 + 30 from the transfer = 0. Balances include transfers.
        QCOMPARE(d.cuentas.at(0).saldo, 50.0 - 80 + 30);
        // Banco: 100 + 500 - 30 - 7 - 9 = 554. The 2024 and June movements count toward the
        // balance even though they don't count toward the year totals.
        QCOMPARE(d.cuentas.at(1).saldo, 100.0 + 500 - 30 - 7 - 9);
        QCOMPARE(d.cuentas.at(1).moneda, QStringLiteral("USD"));
        QCOMPARE(d.totalCuentas, 554.0);
        QCOMPARE(d.ingresosDelAnio, 500.0);
        // Only the March expense of 80 counts. The 2024 expense is last year, the June one falls
        // after today, and the transfer is not an expense.
        QCOMPARE(d.gastosDelAnio, 80.0);
        // Only months with movements up to today appear: January and March, with no empty February
        // and no June.
        QCOMPARE(d.meses.size(), 2);
        QCOMPARE(d.meses.at(0).mes, QStringLiteral("2025-01"));
        QCOMPARE(d.meses.at(1).mes, QStringLiteral("2025-03"));
        QCOMPARE(d.meses.at(1).gastos, 80.0);
    }

    void textoInforme_data()
    {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("texto");
        QTest::newRow("en") << "en"
                            << "Smart summary\n\nAccounts:\n- Azul: $-30.00 USD\n- Banco: $1,600.00 USD\nTotal balance: $1,570.00\n"
                               "\nThis month:\n- Income: $100.00\n- Expenses: $1,234.50\n- Net: $-1,134.50\n"
                               "\nThis year:\n- Income: $100.00\n- Expenses: $1,234.50\n- Net: $-1,134.50\n"
                               "\nMonthly detail:\n- 2025-03: +$100.00  -$1,234.50  (Net: $-1,134.50)\n";
        QTest::newRow("es") << "es"
                            << "Resumen inteligente\n\nCuentas:\n- Azul: $-30.00 USD\n- Banco: $1,600.00 USD\nSaldo total: $1,570.00\n"
                               "\nEste mes:\n- Ingresos: $100.00\n- Gastos: $1,234.50\n- Neto: $-1,134.50\n"
                               "\nEste año:\n- Ingresos: $100.00\n- Gastos: $1,234.50\n- Neto: $-1,134.50\n"
                               "\nDetalle mensual:\n- 2025-03: +$100.00  -$1,234.50  (Neto: $-1,134.50)\n";
    }
    // Movement only this month: the card shows no detail, the PDF text
    // still lists the month.
    void textoInforme()
    {
        QFETCH(QString, idioma);
        QFETCH(QString, texto);
        idioma::aplicar(idioma);
        // Once the April expense is counted, Banco ends at 2834.5 - 1234.5 = 1600 and Azul at 70 +
        // 100 - 200 = -30, for a total of 1570. The month and year totals stay at 100 in and
        // 1234.5 out, because April comes after the fixed today.
        const qint64 banco = cuenta(QStringLiteral("Banco"), 2834.5);
        const qint64 azul = cuenta(QStringLiteral("Azul"), 70);
        gasto(banco, QStringLiteral("2025-03-02"), 1234.5);
        ingreso(azul, QStringLiteral("2025-03-03"), 100);
        gasto(azul, QStringLiteral("2025-04-03"), 200); // a later month
        const DatosResumen d = DatosResumen::cargar(Reloj::hoy());
        QCOMPARE(d.meses.size(), 1);
        QCOMPARE(d.textoInforme(), texto);
    }

    void informeSinMeses()
    {
        const DatosResumen d = DatosResumen::cargar(Reloj::hoy());
        // With no months, the "Monthly detail" section is left out entirely and the report ends on
        // the year's net line.
        QVERIFY(!d.textoInforme().contains(QStringLiteral("Monthly detail")));
        QVERIFY(d.textoInforme().endsWith(QStringLiteral("- Net: $0.00\n")));
    }

    void noEntendidoDaEjemplos()
    {
        // The not-understood text must not contain "⋮", and its examples follow the interface
        // language.
        QVERIFY(!textoNoEntendido().contains(QStringLiteral("⋮")));
        QVERIFY(textoNoEntendido().contains(QStringLiteral("spent 40 on food yesterday")));
        idioma::aplicar(QStringLiteral("es"));
        QVERIFY(textoNoEntendido().contains(QStringLiteral("gasté 40 en comida ayer")));
    }
};

ORDAVI_TEST_MAIN(PruebaDatosResumen)
#include "test_datos_resumen.moc"
