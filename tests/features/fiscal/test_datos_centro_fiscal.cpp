/*
 * Checks the tax center's data for one business and year. DatosCentroFiscal::cargar builds the
 * income, the visible Schedule C lines, the mileage deduction, warnings and the empty state, and
 * resumen turns that into a ResumenFiscal that Exportador writes as CSV or PDF. Each test resets
 * the environment, pins the clock, seeds a ledger through libro_fiscal, loads it and compares the
 * result against hand-computed figures. The informe table drives most cases through preparar,
 * which builds a named ledger and returns the business id to load.
 */
#include "comun/entorno_prueba.h"
#include "features/fiscal/datos_centro_fiscal.h"
#include "features/fiscal/libro_fiscal.h"
#include "utilidades/exportador.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"

#include <QRegularExpression>

using namespace libro_fiscal;

namespace {

// Names the ledgers that preparar can build, so the informe table can pick one per row as a column
// value.
enum class Libro { ejemplo2024, millas2022, finDeAno, comidas, cocheYMillas, perdida, vacio, ajenos, gastoEnIngresos };

// Each ledger of the table; returns the business the row looks at.
qint64 preparar(Libro libro)
{
    switch (libro) {
    case Libro::ejemplo2024:
        return ejemplo2024().negocio;
    case Libro::millas2022: {
        const qint64 n = ambito(QStringLiteral("Courier"));
        viaje(n, QStringLiteral("2022-05-05"), 100);
        return n;
    }
    case Libro::finDeAno: {
        const qint64 n = ambito(QStringLiteral("Courier"));
        // Trips on either side of the year boundary: loading 2024 must see only the 40 miles, and
        // loading 2025 only the 5.
        viaje(n, QStringLiteral("2024-12-31"), 40);
        viaje(n, QStringLiteral("2025-01-01"), 5);
        return n;
    }
    case Libro::comidas: {
        const qint64 n = ambito(QStringLiteral("Catering"));
        movimiento(n, QStringLiteral("2024-02-02"), QStringLiteral("ingreso"), 500);
        // Meals are deducted at their full 80; the 50% appears only in the subtitle.
        movimiento(n, QStringLiteral("2024-02-03"), QStringLiteral("gasto"), 80,
                   categoria(n, QStringLiteral("Lunches"), QStringLiteral("meals")));
        return n;
    }
    case Libro::cocheYMillas: {
        const qint64 n = ambito(QStringLiteral("Plumbing"));
        movimiento(n, QStringLiteral("2025-03-03"), QStringLiteral("ingreso"), 1000);
        // Car and truck expenses beside logged miles: both are deducted, 150 + 20 + 200 × 0.70 =
        // 310, and the miles-and-actual-expenses warning is raised.
        movimiento(n, QStringLiteral("2025-03-04"), QStringLiteral("gasto"), 150,
                   categoria(n, QStringLiteral("Fuel"), QStringLiteral("carAndTruck")));
        movimiento(n, QStringLiteral("2025-03-05"), QStringLiteral("gasto"), 20,
                   categoria(n, QStringLiteral("Ads"), QStringLiteral("advertising")));
        viaje(n, QStringLiteral("2025-03-06"), 200);
        return n;
    }
    case Libro::perdida: {
        const qint64 n = ambito(QStringLiteral("Shop"));
        // Expenses above income: 100 − 350 gives a result of −250, which is a loss.
        movimiento(n, QStringLiteral("2023-09-09"), QStringLiteral("ingreso"), 100);
        movimiento(n, QStringLiteral("2023-09-10"), QStringLiteral("gasto"), 350,
                   categoria(n, QStringLiteral("Stock"), QStringLiteral("supplies")));
        return n;
    }
    case Libro::vacio: {
        const qint64 n = ambito(QStringLiteral("Quiet"));
        // The only row is income in 2024, so 2023 is a year with nothing in it at all.
        movimiento(n, QStringLiteral("2024-06-06"), QStringLiteral("ingreso"), 10);
        return n;
    }
    case Libro::gastoEnIngresos: {
        const qint64 n = ambito(QStringLiteral("Studio"));
        movimiento(n, QStringLiteral("2024-02-02"), QStringLiteral("ingreso"), 500);
        movimiento(n, QStringLiteral("2024-02-03"), QStringLiteral("gasto"), 40,
                   categoria(n, QStringLiteral("Refunds"), QStringLiteral("ingresos")));
        return n;
    }
    case Libro::ajenos: {
        // Only what is stored on this business counts: not another space's
        // rows, not transfers.
        const qint64 n = ambito(QStringLiteral("Studio"));
        const qint64 otro = ambito(QStringLiteral("Other"));
        // The 999 of income and 99 miles on another space, and the 50 transfer on this one, must
        // all stay out of the sums; only the 10 of income counts.
        movimiento(otro, QStringLiteral("2024-01-01"), QStringLiteral("ingreso"), 999);
        viaje(otro, QStringLiteral("2024-01-01"), 99);
        movimiento(n, QStringLiteral("2024-01-02"), QStringLiteral("transferencia"), 50);
        movimiento(n, QStringLiteral("2024-01-03"), QStringLiteral("ingreso"), 10);
        return n;
    }
    }
    // Each enumerator returns inside the switch; this return is reached only for a value outside
    // the enum.
    return 0;
}

// Renders each line as code=total, so a whole list compares as strings; arg with a double prints
// 300 as "300".
QStringList lineas(const QList<LineaGasto> &l)
{
    QStringList r;
    for (const LineaGasto &x : l)
        r << QStringLiteral("%1=%2").arg(x.linea.codigo()).arg(x.total);
    return r;
}

} // namespace

// Lets Libro travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Libro)

class PruebaDatosCentroFiscal : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        // A fixed clock keeps the dates that reports print stable, such as 2025-08-14 in the PDF.
        Reloj::establecer(QDateTime(QDate(2025, 8, 14), QTime(9, 15)));
    }
    void cleanup() { EntornoPrueba::reiniciar(); }

    void soloNegociosActivosEnSuOrden()
    {
        // The expected order is by orden, then by name: First at 1, then Alpha and Zeta, which
        // share 2. The personal space and the inactive business are left out.
        ambito(QStringLiteral("Zeta"), QStringLiteral("negocio"), 2);
        ambito(QStringLiteral("Home"), QStringLiteral("personal"), 0);
        ambito(QStringLiteral("Alpha"), QStringLiteral("negocio"), 2);
        ambito(QStringLiteral("First"), QStringLiteral("negocio"), 1);
        ambito(QStringLiteral("Closed"), QStringLiteral("negocio"), 0, false);
        QStringList nombres;
        for (const Ambito &a : DatosCentroFiscal::cargarNegocios())
            nombres << a.nombre;
        QCOMPARE(nombres, (QStringList{"First", "Alpha", "Zeta"}));
    }

    void sinNegocios()
    {
        // A new ledger has only its personal space.
        QVERIFY(DatosCentroFiscal::cargarNegocios().isEmpty());
    }

    void informe_data()
    {
        // One row per ledger and year. An unclassified amount of −1 stands for none, and the last
        // two columns are the warning flag and the empty flag.
        QTest::addColumn<Libro>("libro");
        QTest::addColumn<int>("ano");
        QTest::addColumn<double>("ingresos");
        QTest::addColumn<double>("deducciones");
        QTest::addColumn<double>("resultado");
        QTest::addColumn<double>("millas");
        QTest::addColumn<QString>("subtitulo");
        QTest::addColumn<QStringList>("visibles");
        QTest::addColumn<double>("sinClasificar");
        QTest::addColumn<bool>("aviso");
        QTest::addColumn<bool>("vacio");

        // Mileage of 1,000 × 0.67 = 670 plus 300 office gives 970 in deductions and 30 net; the
        // 100 without a category shows as unclassified.
        QTest::newRow("2024 example") << Libro::ejemplo2024 << 2024 << 1000.0 << 970.0 << 30.0 << 670.0
                                      << "1000.0 mi · IRS Rate 2024: 67¢/mi" << QStringList{"officeExpense=300"} << 100.0 << false << false;
        // The 2022 rate is 0.585, so 100 miles deducts 58.5 while the subtitle rounds it to 59¢.
        QTest::newRow("2022 shows 59¢, deducts 0.585") << Libro::millas2022 << 2022 << 0.0 << 58.5 << -58.5 << 58.5
                                                       << "100.0 mi · IRS Rate 2022: 59¢/mi" << QStringList{} << -1.0 << false << false;
        QTest::newRow("31 December under its own year") << Libro::finDeAno << 2024 << 0.0 << 26.8 << -26.8 << 26.8
                                                        << "40.0 mi · IRS Rate 2024: 67¢/mi" << QStringList{} << -1.0 << false << false;
        QTest::newRow("1 January under the next") << Libro::finDeAno << 2025 << 0.0 << 3.5 << -3.5 << 3.5
                                                  << "5.0 mi · IRS Rate 2025: 70¢/mi" << QStringList{} << -1.0 << false << false;
        // With no miles the subtitle drops the miles part and shows only the year's rate.
        QTest::newRow("meals count in full") << Libro::comidas << 2024 << 500.0 << 80.0 << 420.0 << 0.0 << "IRS Rate 2024: 67¢/mi"
                                             << QStringList{"meals=80"} << -1.0 << false << false;
        QTest::newRow("car and truck with miles") << Libro::cocheYMillas << 2025 << 1000.0 << 310.0 << 690.0 << 140.0
                                                  << "200.0 mi · IRS Rate 2025: 70¢/mi"
                                                  << QStringList{"advertising=20", "carAndTruck=150"} << -1.0 << true << false;
        QTest::newRow("loss") << Libro::perdida << 2023 << 100.0 << 350.0 << -250.0 << 0.0 << "IRS Rate 2023: 66¢/mi"
                              << QStringList{"supplies=350"} << -1.0 << false << false;
        // A year before any rows is empty; in the next row a single income in 2024 is enough to
        // clear that flag.
        QTest::newRow("a year before any data") << Libro::vacio << 2023 << 0.0 << 0.0 << 0.0 << 0.0 << "IRS Rate 2023: 66¢/mi"
                                                << QStringList{} << -1.0 << false << true;
        QTest::newRow("income alone is not empty") << Libro::vacio << 2024 << 10.0 << 0.0 << 10.0 << 0.0 << "IRS Rate 2024: 67¢/mi"
                                                   << QStringList{} << -1.0 << false << false;
        QTest::newRow("an expense on the income line counts, and shows") << Libro::gastoEnIngresos << 2024 << 500.0 << 40.0 << 460.0 << 0.0
                                                                         << "IRS Rate 2024: 67¢/mi" << QStringList{"ingresos=40"} << -1.0
                                                                         << false << false;
        QTest::newRow("other spaces and transfers") << Libro::ajenos << 2024 << 10.0 << 0.0 << 10.0 << 0.0 << "IRS Rate 2024: 67¢/mi"
                                                    << QStringList{} << -1.0 << false << false;
    }
    void informe()
    {
        QFETCH(Libro, libro);
        QFETCH(int, ano);
        QFETCH(double, ingresos);
        QFETCH(double, deducciones);
        QFETCH(double, resultado);
        QFETCH(double, millas);
        QFETCH(QString, subtitulo);
        QFETCH(QStringList, visibles);
        QFETCH(double, sinClasificar);
        QFETCH(bool, aviso);
        QFETCH(bool, vacio);

        // preparar seeds the ledger first; cargar then reads it back for that business and year.
        const DatosCentroFiscal d = DatosCentroFiscal::cargar(preparar(libro), ano);
        QCOMPARE(d.ano, ano);
        QCOMPARE(d.fiscales.ingresosDelAno, ingresos);
        // Amounts are compared in whole cents, so products such as 1,000 × 0.67 are not tripped up
        // by floating-point remainders.
        QCOMPARE(qRound64(d.totalDeducciones() * 100), qRound64(deducciones * 100));
        QCOMPARE(qRound64(d.gananciaOPerdida() * 100), qRound64(resultado * 100));
        QCOMPARE(d.esPerdida(), resultado < 0);
        QCOMPARE(qRound64(d.deduccionMillas() * 100), qRound64(millas * 100));
        QCOMPARE(d.subtituloMillas(), subtitulo);
        QCOMPARE(lineas(d.lineasConEntrada()), visibles);
        // The cards add up to the total.
        double suma = d.deduccionMillas();
        for (const LineaGasto &l : d.lineasConEntrada())
            suma += l.total;
        QCOMPARE(qRound64(suma * 100), qRound64(deducciones * 100));
        // An absent unclassified amount maps to −1, the table's marker for none.
        QCOMPARE(d.sinClasificar().value_or(-1), sinClasificar);
        QCOMPARE(d.avisoMillasYGastosReales(), aviso);
        QCOMPARE(d.sinMovimientos(), vacio);
    }

    void cocheSinMillasSeMuestra()
    {
        const qint64 n = ambito(QStringLiteral("Plumbing"));
        movimiento(n, QStringLiteral("2025-03-04"), QStringLiteral("gasto"), 150,
                   categoria(n, QStringLiteral("Fuel"), QStringLiteral("carAndTruck")));
        const DatosCentroFiscal d = DatosCentroFiscal::cargar(n, 2025);
        QCOMPARE(lineas(d.lineasConEntrada()), QStringList{"carAndTruck=150"});
        // With no miles, the car line carries no detail text and no warning is raised.
        QCOMPARE(d.detalleLinea(d.lineasConEntrada().first()), QString());
        QVERIFY(!d.avisoMillasYGastosReales());
    }

    void lineasEnElOrdenDelFormulario()
    {
        const qint64 n = ambito(QStringLiteral("Studio"));
        // The lines are inserted out of form order, to show that cargar reorders them.
        for (const char *linea : {"wages", "advertising", "utilities", "officeExpense"})
            movimiento(n, QStringLiteral("2024-05-05"), QStringLiteral("gasto"), 10,
                       categoria(n, QString::fromLatin1(linea), QString::fromLatin1(linea)));
        // A line code no longer known lands on other expenses, as the
        // category reads it, beside what is there already.
        movimiento(n, QStringLiteral("2024-05-05"), QStringLiteral("gasto"), 5, categoria(n, QStringLiteral("Odd"), QStringLiteral("gasolina")));
        // The 5 from the unknown code and this 7 merge into otherExpenses = 12, listed last, for a
        // total of 4 × 10 + 12 = 52.
        movimiento(n, QStringLiteral("2024-05-07"), QStringLiteral("gasto"), 7,
                   categoria(n, QStringLiteral("Misc"), QStringLiteral("otherExpenses")));
        const DatosCentroFiscal d = DatosCentroFiscal::cargar(n, 2024);
        QCOMPARE(lineas(d.lineasConEntrada()),
                 (QStringList{"advertising=10", "officeExpense=10", "utilities=10", "wages=10", "otherExpenses=12"}));
        QCOMPARE(d.totalDeducciones(), 52.0);
        // Every expense has a category with a line, so no unclassified amount is reported.
        QVERIFY(!d.sinClasificar());
    }

    void subtituloDeComidas_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("texto");
        QTest::newRow("80") << 80.0 << "50% deductible → $40.00";
        // Half of 80.05 is 40.025, which is shown as $40.03.
        QTest::newRow("odd cents") << 80.05 << "50% deductible → $40.03";
        // Thousands get a separator in the amount.
        QTest::newRow("thousands") << 3000.0 << "50% deductible → $1,500.00";
    }
    void subtituloDeComidas()
    {
        QFETCH(double, total);
        QFETCH(QString, texto);
        QCOMPARE(DatosCentroFiscal::subtituloComidas(total), texto);
    }

    void resumenParaExportar()
    {
        const qint64 n = preparar(Libro::cocheYMillas);
        // Adds 80 of meals and 12.50 with no category to the car-and-miles ledger: deductions come
        // to 140 + 20 + 150 + 80 = 390, and the net to 1,000 − 390 = 610.
        movimiento(n, QStringLiteral("2025-04-01"), QStringLiteral("gasto"), 80, categoria(n, QStringLiteral("Lunch"), QStringLiteral("meals")));
        movimiento(n, QStringLiteral("2025-04-02"), QStringLiteral("gasto"), 12.5);
        const DatosCentroFiscal d = DatosCentroFiscal::cargar(n, 2025);
        // A name with a comma, quotes and an ampersand must come through verbatim in the title.
        const ResumenFiscal r = d.resumen(QStringLiteral("Plumbing, \"Joe\" & Co"));
        QCOMPARE(r.titulo, QStringLiteral("Plumbing, \"Joe\" & Co · Schedule C 2025"));
        QVERIFY(!r.perdida);

        // leerCsv parses the quoting back, so the rows compare field by field.
        const QList<QStringList> csv = leerCsv(QString::fromUtf8(Exportador::generarResumenFiscalCsv(r)));
        // Totals appear once under Summary and again under each part. Meals stay at 80, with the
        // half only in the note, and the unclassified 12.50 sits apart under Not deducted.
        const QList<QStringList> esperado{
            {"Section", "Line", "Amount", "Miles", "Rate per mile", "Note"},
            {"Summary", "Part I — Gross Income", "1000.00", "", "", ""},
            {"Summary", "Total Deductions", "-390.00", "", "", ""},
            {"Summary", "Estimated Net Profit", "610.00", "", "", ""},
            {"Part I — Gross Income", "Business Income", "1000.00", "", "", ""},
            {"Part II — Deductible Expenses", "Car & Truck — Mileage", "140.00", "200", "0.7", "200.0 mi · IRS Rate 2025: 70¢/mi"},
            {"Part II — Deductible Expenses", "Advertising", "20.00", "", "", ""},
            {"Part II — Deductible Expenses", "Car & Truck", "150.00", "", "", "Actual vehicle expenses, counted beside the mileage"},
            {"Part II — Deductible Expenses", "Meals (50% deductible)", "80.00", "", "", "50% deductible → $40.00"},
            {"Not deducted", "Unclassified expenses", "12.50", "", "",
             "Assign Schedule C lines to your categories to include these expenses in the report."},
        };
        QCOMPARE(csv, esperado);
        // What Part II lists adds up to the total deductions.
        double parteII = 0;
        for (const QStringList &f : csv)
            if (f[0] == QStringLiteral("Part II — Deductible Expenses"))
                parteII += f[2].toDouble();
        // Part II sums to the 390 shown as Total Deductions; the Not deducted row falls outside
        // that section.
        QCOMPARE(parteII, 390.0);
        QCOMPARE(r.notas.first(), QStringLiteral("Note: IRS requires using miles OR actual vehicle expenses, not both."));
    }

    void resumenDeUnaPerdida()
    {
        const DatosCentroFiscal d = DatosCentroFiscal::cargar(preparar(Libro::perdida), 2023);
        const ResumenFiscal r = d.resumen(QStringLiteral("Shop"));
        QVERIFY(r.perdida);
        // A loss is reported as a positive 250 under its own label rather than as a negative
        // amount.
        QCOMPARE(r.resultado.concepto, QStringLiteral("Estimated Net Loss"));
        QCOMPARE(r.resultado.monto, 250.0);
        QVERIFY(!r.resultado.negativo);
        // Without miles the mileage row is still there, at zero.
        const QList<QStringList> csv = leerCsv(QString::fromUtf8(Exportador::generarResumenFiscalCsv(r)));
        // Row 3 is the result, after the header, the gross income and the deductions.
        QCOMPARE(csv[3], (QStringList{"Summary", "Estimated Net Loss", "250.00", "", "", ""}));
        // The 2023 rate is 0.655, which the note shows rounded to 66¢.
        QCOMPARE(csv[5], (QStringList{"Part II — Deductible Expenses", "Car & Truck — Mileage", "0.00", "0", "0.655", "IRS Rate 2023: 66¢/mi"}));
    }

    // Every line of the form at once still fits on one page.
    void pdfDeUnaPagina_data()
    {
        QTest::addColumn<bool>("todas");
        QTest::newRow("a few lines") << false;
        QTest::newRow("every line with long names") << true;
    }
    void pdfDeUnaPagina()
    {
        QFETCH(bool, todas);
        const qint64 n = ejemplo2024().negocio;
        if (todas)
            for (const ScheduleCLinea &l : ScheduleCLinea::soloGastos())
                movimiento(n, QStringLiteral("2024-05-05"), QStringLiteral("gasto"), 1234.56,
                           categoria(n, l.codigo(), l.codigo()));
        // The all-lines case also uses a 200-character name to stretch the title.
        const ResumenFiscal r = DatosCentroFiscal::cargar(n, 2024).resumen(todas ? QString(200, QLatin1Char('W')) : QStringLiteral("Studio"));
        const QByteArray pdf = Exportador::generarResumenFiscalPdf(r);
        QVERIFY(pdf.startsWith("%PDF"));
        const std::optional<QStringList> paginas = paginasPdf(pdf);
        // paginasPdf relies on pdftotext; without it the pages cannot be read, so the test skips.
        if (!paginas)
            QSKIP("pdftotext (poppler-utils) is not installed");
        QCOMPARE(paginas->size(), qsizetype(1));
        const QString texto = paginas->first();
        // The figures come from the 2024 example: $670.00 of mileage, $100.00 unclassified, and
        // the pinned clock's date.
        for (const char *esperado : {"Ordavi Finance", "Part I — Gross Income", "Total Deductions", "Estimated Net", "Business Income",
                                     "Car & Truck — Mileage", "1000.0 mi · IRS Rate 2024: 67¢/mi", "Office Expense", "Unclassified expenses",
                                     "$670.00", "$100.00", "2025-08-14"})
            QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);
        // The totals match the example only when no extra lines were added.
        if (!todas) {
            QVERIFY(texto.contains(QStringLiteral("-$970.00")));
            QVERIFY(texto.contains(QStringLiteral("$30.00")));
        } else {
            // Every line is on the page, the last one too.
            QVERIFY(texto.contains(QStringLiteral("Other Expenses")));
            QVERIFY(texto.contains(QStringLiteral("An estimate from the transactions")));
        }
    }

    void exportarEscribeConNombreDelNegocioYAno()
    {
        const DatosCentroFiscal d = DatosCentroFiscal::cargar(ejemplo2024().negocio, 2024);
        const ResumenFiscal r = d.resumen(QStringLiteral("Design Studio"));
        // Both exports write a file and return its path.
        const QString csv = Exportador::exportarResumenFiscalCsv(r);
        const QString pdf = Exportador::exportarResumenFiscalPdf(r);
        // The file name puts the year first, then the business name in lowercase with its space
        // turned into an underscore.
        QCOMPARE(QFileInfo(csv).fileName(), QStringLiteral("ordavi_schedule_c_2024_design_studio.csv"));
        QCOMPARE(QFileInfo(pdf).fileName(), QStringLiteral("ordavi_schedule_c_2024_design_studio.pdf"));
        QCOMPARE(QFileInfo(csv).absolutePath(), Exportador::carpetaExportacion());
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        // The file ends with a newline after its last row.
        QVERIFY(bytes.endsWith('\n'));
    }
};

ORDAVI_TEST_MAIN(PruebaDatosCentroFiscal)
#include "test_datos_centro_fiscal.moc"
