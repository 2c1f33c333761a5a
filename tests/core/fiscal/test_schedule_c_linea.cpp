/*
 * Tests ScheduleCLinea, a value type over an enumeration of 22 lines: income first, then 21
 * expense lines ending with otherExpenses. Each line has its own code text, and desdeCadena maps
 * optional text back to a line, sending anything unknown to otherExpenses. English display names
 * are looked up through translation in the ScheduleCLinea context. A marker translator, installed
 * only for one call, shows which context and source text that lookup uses. The file also checks
 * TarifaMillasIRS, which gives the mileage rate for a year and uses the latest rate outside the
 * known years.
 */
#include "comun/entorno_prueba.h"
#include "fiscal/schedule_c_linea.h"
#include "fiscal/tarifa_millas_irs.h"

#include <QSet>
#include <QTranslator>

namespace {

// Marks every text of one context, to see which context and source a name
// is looked up with.
class TraductorMarcador : public QTranslator {
public:
    // Prefixes "ES:" to the source text for the ScheduleCLinea context only. Any other context
    // gets an empty string, which leaves the text untranslated, so a prefixed result proves both
    // the context and the source text used.
    QString translate(const char *contexto, const char *fuente, const char *, int) const override
    {
        if (qstrcmp(contexto, "ScheduleCLinea") == 0)
            return QStringLiteral("ES:") + QString::fromUtf8(fuente);
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

// Registered so the optional types can serve as QTest data columns.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<ScheduleCLinea>)

class PruebaScheduleCLinea : public QObject {
    Q_OBJECT

private slots:
    // No code gives no line. Otherwise matching is exact and case-sensitive: "Meals", an empty
    // string, "_sin_clasificar" and any unknown text all fall back to otherExpenses.
    void desdeCadena_data()
    {
        QTest::addColumn<std::optional<QString>>("codigo");
        QTest::addColumn<std::optional<ScheduleCLinea>>("esperada");
        QTest::newRow("no code") << std::optional<QString>() << std::optional<ScheduleCLinea>();
        QTest::newRow("meals") << std::optional<QString>(QStringLiteral("meals")) << std::optional<ScheduleCLinea>(ScheduleCLinea::meals);
        QTest::newRow("case matters") << std::optional<QString>(QStringLiteral("Meals")) << std::optional<ScheduleCLinea>(ScheduleCLinea::otherExpenses);
        QTest::newRow("unknown code") << std::optional<QString>(QStringLiteral("gasolina")) << std::optional<ScheduleCLinea>(ScheduleCLinea::otherExpenses);
        QTest::newRow("empty text") << std::optional<QString>(QString()) << std::optional<ScheduleCLinea>(ScheduleCLinea::otherExpenses);
        QTest::newRow("income line") << std::optional<QString>(QStringLiteral("ingresos")) << std::optional<ScheduleCLinea>(ScheduleCLinea::ingresos);
        QTest::newRow("camel case code") << std::optional<QString>(QStringLiteral("carAndTruck")) << std::optional<ScheduleCLinea>(ScheduleCLinea::carAndTruck);
        QTest::newRow("not a line") << std::optional<QString>(QStringLiteral("_sin_clasificar")) << std::optional<ScheduleCLinea>(ScheduleCLinea::otherExpenses);
    }
    void desdeCadena()
    {
        QFETCH(std::optional<QString>, codigo);
        QFETCH(std::optional<ScheduleCLinea>, esperada);
        QVERIFY(ScheduleCLinea::desdeCadena(codigo) == esperada);
    }

    // valor() must equal the position in todas, every code must parse back to its own line, and
    // the set of codes must have 22 distinct entries.
    void todasEnOrdenConCodigosPropios()
    {
        const QList<ScheduleCLinea> todas = ScheduleCLinea::todas();
        QCOMPARE(todas.size(), 22);
        QStringList codigos;
        for (int i = 0; i < todas.size(); ++i) {
            QCOMPARE(int(todas[i].valor()), i);
            codigos << todas[i].codigo();
            QVERIFY(ScheduleCLinea::desdeCadena(todas[i].codigo()) == todas[i]);
        }
        QCOMPARE(codigos.first(), QStringLiteral("ingresos"));
        QCOMPARE(codigos.last(), QStringLiteral("otherExpenses"));
        QCOMPARE(QSet<QString>(codigos.begin(), codigos.end()).size(), 22);
        QCOMPARE(ScheduleCLinea(ScheduleCLinea::rentLeaseProperty).codigo(), QStringLiteral("rentLeaseProperty"));
    }

    // soloGastos is exactly todas without its first entry, the income line, so it has 21 lines
    // starting at advertising.
    void soloGastos()
    {
        const QList<ScheduleCLinea> gastos = ScheduleCLinea::soloGastos();
        QCOMPARE(gastos.size(), 21);
        QVERIFY(gastos.first() == ScheduleCLinea::advertising);
        QVERIFY(gastos.last() == ScheduleCLinea::otherExpenses);
        QVERIFY(!gastos.contains(ScheduleCLinea(ScheduleCLinea::ingresos)));
        QCOMPARE(gastos, ScheduleCLinea::todas().mid(1));
    }

    void nombres_data()
    {
        QTest::addColumn<int>("linea");
        QTest::addColumn<QString>("ingles");
        QTest::newRow("income") << int(ScheduleCLinea::ingresos) << "Business Income";
        QTest::newRow("car") << int(ScheduleCLinea::carAndTruck) << "Car & Truck";
        QTest::newRow("insurance") << int(ScheduleCLinea::insurance) << "Insurance (non-health)";
        QTest::newRow("mortgage") << int(ScheduleCLinea::interestMortgage) << "Interest — Mortgage";
        QTest::newRow("vehicles") << int(ScheduleCLinea::rentLeaseVehicles) << "Rent/Lease — Vehicles";
        QTest::newRow("meals") << int(ScheduleCLinea::meals) << "Meals (50% deductible)";
        QTest::newRow("other") << int(ScheduleCLinea::otherExpenses) << "Other Expenses";
    }
    void nombres()
    {
        QFETCH(int, linea);
        QFETCH(QString, ingles);
        // The data column holds an int, so it is cast back to the enumeration to build the line.
        const ScheduleCLinea l(static_cast<ScheduleCLinea::Valor>(linea));
        // With no translator installed, the English name comes back unchanged.
        QCOMPARE(l.nombreLocalizado(), ingles);
        TraductorMarcador traductor;
        QCoreApplication::installTranslator(&traductor);
        const QString traducido = l.nombreLocalizado();
        // The translator is removed before the comparison, because a failing QCOMPARE returns at
        // once and would leave a destroyed local translator still installed.
        QCoreApplication::removeTranslator(&traductor);
        QCOMPARE(traducido, QStringLiteral("ES:") + ingles);
    }

    // The rates for 2022 to 2025 are exact. Years before or after that range, here 2021 and 2030,
    // get the latest rate, 0.7.
    void tarifaPorAno_data()
    {
        QTest::addColumn<int>("anio");
        QTest::addColumn<double>("tarifa");
        QTest::newRow("2021 takes the latest") << 2021 << 0.7;
        QTest::newRow("2022") << 2022 << 0.585;
        QTest::newRow("2023") << 2023 << 0.655;
        QTest::newRow("2024") << 2024 << 0.67;
        QTest::newRow("2025") << 2025 << 0.7;
        QTest::newRow("2030 takes the latest") << 2030 << 0.7;
    }
    void tarifaPorAno()
    {
        QFETCH(int, anio);
        QFETCH(double, tarifa);
        QCOMPARE(TarifaMillasIRS::parAno(anio), tarifa);
    }
};

ORDAVI_TEST_MAIN(PruebaScheduleCLinea)
#include "test_schedule_c_linea.moc"
