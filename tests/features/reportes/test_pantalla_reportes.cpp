/*
 * Tests the reports screen and its PDF export, with the clock fixed at 18 March 2026 so March is
 * the current month. Each test builds a small ledger with the libro_prueba helpers (cuenta,
 * ingreso, gasto, categoria), opens PantallaReportes inside an interfaz::Ventana, and reads back
 * the donut, bar and line charts, the legend and the month header. init resets the environment,
 * the language, the destinations and the clock before every test, and cleanup resets the
 * environment again. Saving goes through PlataformaFalsa, so the test can inspect the shared path
 * and MIME type. The pure pdf_reportes helpers (tables, emoji stripping, print palette) are
 * checked without any database.
 */
#include "comun/destinos_prueba.h"
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "comun/libro_prueba.h"
#include "comun/plataforma_falsa.h"
#include "features/reportes/pantalla_reportes.h"
#include "features/reportes/pdf_reportes.h"
#include "features/reportes/preferencias_reportes.h"
#include "preferencias/idioma.h"
#include "ui/graficas/entrada_leyenda.h"
#include "ui/graficas/grafica_barras.h"
#include "ui/graficas/grafica_dona.h"
#include "ui/graficas/grafica_linea.h"
#include "ui/theme/app_theme.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"

#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QToolButton>

using namespace libro_prueba;

// Registers the type so tablasDelPdf_data can use QList<QStringList> as a QTest data column.
Q_DECLARE_METATYPE(QList<QStringList>)

namespace {

// How many pixels of the picture are (nearly) this colour.
int pixelesDe(const QImage &imagen, const QColor &color)
{
    // Counts every pixel of the image, so the cost grows with width times height. Only large
    // pictures are slow.
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            // The tolerance is the sum of the absolute red, green and blue differences, and alpha
            // is ignored. For example, (254, 253, 255) against white differs by 1 + 2 + 0 = 3 and
            // counts, while (250, 250, 250) differs by 15 and does not.
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) + std::abs(c.blue() - color.blue()) <= 6)
                ++n;
        }
    return n;
}

// Fixed figures for tablasDelPdf that touch no database. The two categories add up to totalMes (75
// + 25 = 100), and the second name begins with an emoji that the table must drop. Going by
// tablasDelPdf_data, a month's three numbers land in the Income, Expenses and month-end balance
// columns, and March ends negative.
DatosReportes datosDeTablas()
{
    DatosReportes d;
    d.mes = QDate(2026, 3, 1);
    d.categorias = {DatoCategoriaReporte{1, QStringLiteral("Food"), 75, Qt::green},
                    DatoCategoriaReporte{2, QStringLiteral("\U0001F355 Pizza night"), 25, Qt::red}};
    d.totalMes = 100;
    d.meses = {DatoMesReporte{QDate(2026, 2, 1), QStringLiteral("Feb"), 1234.56, 0, 2234.56},
               DatoMesReporte{QDate(2026, 3, 1), QStringLiteral("Mar"), 0, 100, -65.5}};
    return d;
}

// The headings pdf_reportes::tablas is given. tablasDelPdf expects Category, Amount and Share back
// as the first table's headers, Total as its footer label, and Month by month as the second
// table's title.
pdf_reportes::TextosTablas textosDeTablas()
{
    pdf_reportes::TextosTablas t;
    t.tituloCategorias = QStringLiteral("Spending by category");
    t.categoria = QStringLiteral("Category");
    t.monto = QStringLiteral("Amount");
    t.parte = QStringLiteral("Share");
    t.total = QStringLiteral("Total");
    t.tituloMeses = QStringLiteral("Month by month");
    t.mes = QStringLiteral("Month");
    t.ingresos = QStringLiteral("Income");
    t.gastos = QStringLiteral("Expenses");
    t.saldo = QStringLiteral("Month-end balance");
    return t;
}

// The date init pins the clock to. Because March 2026 is then the current month, the six-month
// trend window runs from October 2025 to March 2026 and the next-month button starts disabled.
const QDate kHoy(2026, 3, 18);

// Returns "(none)" when the header label is missing, so a failed QCOMPARE prints readable text
// instead of dereferencing null.
QString tituloMes(Pagina *p)
{
    auto *l = p->cuerpo()->findChild<QLabel *>(QStringLiteral("tituloMes"));
    return l ? l->text() : QStringLiteral("(none)");
}

// Looks a button up by objectName anywhere under the page body. It returns null when no such
// button exists.
QAbstractButton *botonMes(Pagina *p, const char *nombre)
{
    return p->cuerpo()->findChild<QAbstractButton *>(QString::fromLatin1(nombre));
}

// Returns the legend entries in the order findChildren yields them. The tests index this list as
// if it matched the donut's section order.
QList<EntradaLeyenda *> leyenda(Pagina *p)
{
    return p->cuerpo()->findChildren<EntradaLeyenda *>(QStringLiteral("entradaLeyenda"));
}

// Ten expense categories of a new space with 10, 20 … 100 in March.
void diezCategorias(qint64 cuentaId)
{
    // All ten categories go under one new scope named Home.
    const qint64 casa = ambito(QStringLiteral("Home"));
    for (int i = 0; i < 10; ++i) {
        // Dereferences the optional id that categoria returns.
        const qint64 id = *categoria(casa, QStringLiteral("Cat %1").arg(QChar('A' + i))).id;
        // Zero-pads the day to two digits, so i = 0 gives 2026-03-01 with an amount of 10, and i =
        // 9 gives 2026-03-10 with 100. Cat A therefore spends 10 and Cat J spends 100, for a March
        // total of 550.
        gasto(cuentaId, QStringLiteral("2026-03-%1").arg(i + 1, 2, 10, QLatin1Char('0')), 10.0 * (i + 1), id);
    }
}

} // namespace

class PruebaPantallaReportes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Loads the application fonts once for the whole run rather than in each test.
        AppTheme::cargarFuentes();
    }

    void init()
    {
        // Every test starts from a reset environment, in English, with default destinations and
        // the clock at 10:30 on kHoy.
        EntornoPrueba::reiniciar();
        idioma::aplicar(QStringLiteral("en"));
        destinos_prueba::restablecer();
        Reloj::establecer(QDateTime(kHoy, QTime(10, 30)));
    }
    void cleanup() { EntornoPrueba::reiniciar(); }

    void elCajonAbreLosReportes()
    {
        // The reports destination must be registered, and even on empty books it must open as a
        // PantallaReportes in the content state.
        QVERIFY(destinos::disponible(Destino::reportes));
        std::unique_ptr<Pagina> p(destinos::crear(Destino::reportes));
        QVERIFY(qobject_cast<PantallaReportes *>(p.get()));
        QCOMPARE(p->estado(), Pagina::Estado::contenido);
    }

    void siguienteInerteEnElMesActual()
    {
        interfaz::Ventana v(new PantallaReportes);
        auto *p = static_cast<PantallaReportes *>(v.actual());
        QCOMPARE(p->mes(), QDate(2026, 3, 1));
        QCOMPARE(tituloMes(p), QStringLiteral("March 2026"));
        // In the current month the next button is disabled, and calling irMesSiguiente directly
        // also leaves the month unchanged.
        QVERIFY(!botonMes(p, "mesSiguiente")->isEnabled());
        p->irMesSiguiente();
        QCOMPARE(p->mes(), QDate(2026, 3, 1));

        botonMes(p, "mesAnterior")->click();
        QCOMPARE(tituloMes(p), QStringLiteral("February 2026"));
        QVERIFY(botonMes(p, "mesSiguiente")->isEnabled());
        // Back across the new year and forward again.
        botonMes(p, "mesAnterior")->click();
        botonMes(p, "mesAnterior")->click();
        QCOMPARE(tituloMes(p), QStringLiteral("December 2025"));
        botonMes(p, "mesSiguiente")->click();
        QCOMPARE(tituloMes(p), QStringLiteral("January 2026"));
        botonMes(p, "mesSiguiente")->click();
        botonMes(p, "mesSiguiente")->click();
        QCOMPARE(tituloMes(p), QStringLiteral("March 2026"));
        QVERIFY(!botonMes(p, "mesSiguiente")->isEnabled());
    }

    void mesSinGastosConservaLasTendencias()
    {
        // The opening balance is 1000, then 300 comes in and 120 goes out, so March's bar pair is
        // {300, 120} and the last balance is 1000 + 300 − 120 = 1180.
        const qint64 c = cuenta(QStringLiteral("Bank"), 1000);
        ingreso(c, QStringLiteral("2026-03-01"), 300);
        gasto(c, QStringLiteral("2026-03-02"), 120, kComida);
        interfaz::Ventana v(new PantallaReportes);
        auto *p = static_cast<PantallaReportes *>(v.actual());
        QVERIFY(p->dona());
        const QList<QList<double>> barras = p->barras()->valores();
        const QList<double> saldos = p->linea()->valores();
        QCOMPARE(barras.size(), 6);
        QCOMPARE(barras.last(), (QList<double>{300, 120}));
        QCOMPARE(saldos.last(), 1180.0);

        // February has no spending, so the donut goes away (dona() returns null) and the "no
        // spending" label and an empty legend take its place.
        p->irMesAnterior();
        QVERIFY(!p->dona());
        // Polled, because the label's visibility may only settle after the event loop has run.
        QTRY_VERIFY(interfaz::visible(p->cuerpo()->findChild<QLabel *>(QStringLiteral("sinGastos"))));
        QCOMPARE(p->cuerpo()->findChild<QLabel *>(QStringLiteral("sinGastos"))->text(), QStringLiteral("No spending this month"));
        QVERIFY(leyenda(p).isEmpty());
        // The trend charts ignore the donut's month: the bars and line keep the same values and
        // still end at Mar.
        QCOMPARE(p->barras()->valores(), barras);
        QCOMPARE(p->linea()->valores(), saldos);
        QCOMPARE(p->barras()->etiquetas().last(), QStringLiteral("Mar"));
    }

    void leyendaResaltaYRestaura()
    {
        diezCategorias(cuenta(QStringLiteral("Bank")));
        interfaz::Ventana v(new PantallaReportes);
        auto *p = static_cast<PantallaReportes *>(v.actual());
        const QList<EntradaLeyenda *> entradas = leyenda(p);
        QStringList nombres;
        for (EntradaLeyenda *e : entradas)
            nombres << e->text();
        // Of the ten categories, the seven largest are listed in descending order (Cat J = 100
        // down to Cat D = 40). Cat A, B and C are folded into Other: 10 + 20 + 30 = 60, which
        // makes 8 sections in all.
        QCOMPARE(nombres, (QStringList{QStringLiteral("Cat J"), QStringLiteral("Cat I"), QStringLiteral("Cat H"), QStringLiteral("Cat G"),
                                       QStringLiteral("Cat F"), QStringLiteral("Cat E"), QStringLiteral("Cat D"), QStringLiteral("Other")}));
        QCOMPARE(p->dona()->secciones().size(), 8);
        QCOMPARE(p->dona()->secciones().last().valor, 60.0);
        QCOMPARE(p->dona()->textoPrincipal(), formatearMoneda(550));
        QCOMPARE(p->dona()->textoSecundario(), QStringLiteral("Expenses"));

        // Entry 2 is Cat H, so the donut centre switches from the 550 total to Cat H's 80 and the
        // category name.
        entradas[2]->click();
        QCOMPARE(p->porcionResaltada(), 2);
        QCOMPARE(p->dona()->seccionResaltada(), 2);
        QVERIFY(entradas[2]->isChecked());
        QCOMPARE(p->dona()->textoPrincipal(), formatearMoneda(80));
        QCOMPARE(p->dona()->textoSecundario(), QStringLiteral("Cat H"));

        // Another entry moves the highlight; the same one twice restores the total.
        entradas[7]->click();
        QCOMPARE(p->porcionResaltada(), 7);
        QVERIFY(!entradas[2]->isChecked());
        QCOMPARE(p->dona()->textoSecundario(), QStringLiteral("Other"));
        entradas[7]->click();
        QCOMPARE(p->porcionResaltada(), -1);
        QCOMPARE(p->dona()->seccionResaltada(), -1);
        QVERIFY(!entradas[7]->isChecked());
        QCOMPARE(p->dona()->textoPrincipal(), formatearMoneda(550));
        QCOMPARE(p->dona()->textoSecundario(), QStringLiteral("Expenses"));

        // A new month starts without a highlight.
        entradas[0]->click();
        p->irMesAnterior();
        p->irMesSiguiente();
        QCOMPARE(p->porcionResaltada(), -1);
        QCOMPARE(p->dona()->seccionResaltada(), -1);
    }

    void leyendaConTeclado_data()
    {
        // Space and Return must each toggle a legend entry, just as a click does.
        QTest::addColumn<int>("tecla");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }

    void leyendaConTeclado()
    {
        QFETCH(int, tecla);
        diezCategorias(cuenta(QStringLiteral("Bank")));
        interfaz::Ventana v(new PantallaReportes);
        auto *p = static_cast<PantallaReportes *>(v.actual());
        // The window has to be active for keyboard focus and Tab navigation to behave as they
        // would for a user.
        v.nav.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v.nav));
        const QList<EntradaLeyenda *> entradas = leyenda(p);
        // Entries must accept Tab focus, or the Tab press below could not reach entries[1].
        QVERIFY(entradas[1]->focusPolicy() & Qt::TabFocus);
        // Tab walks from one entry to the next.
        entradas[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), entradas[1]);
        // The first press highlights entry 1 and a second press on the same entry clears the
        // highlight back to −1.
        QTest::keyClick(entradas[1], Qt::Key(tecla));
        QCOMPARE(p->porcionResaltada(), 1);
        QTest::keyClick(entradas[1], Qt::Key(tecla));
        QCOMPARE(p->porcionResaltada(), -1);
    }

    void pasarSobreLaDonaResalta()
    {
        diezCategorias(cuenta(QStringLiteral("Bank")));
        interfaz::Ventana v(new PantallaReportes);
        auto *p = static_cast<PantallaReportes *>(v.actual());
        GraficaDona *dona = p->dona();
        // Inside the ring at the middle of the first slice.
        const auto [inicio, barrido] = dona->angulos(0);
        const qreal a = qDegreesToRadians(inicio + barrido / 2);
        // Halfway between the hole's radius and the outer edge, so the point falls inside the ring
        // itself.
        const qreal r = dona->radioHueco() + dona->grosor() / 2;
        const QPointF c = QRectF(dona->rect()).center();
        // The sine is negated because screen y grows downward, while the angles run
        // counter-clockwise.
        const QPoint sobre = (c + QPointF(std::cos(a), -std::sin(a)) * r).toPoint();
        // Checks the hit test on its own before the mouse move, so a failure shows which half is
        // wrong.
        QCOMPARE(dona->seccionEn(sobre), 0);
        QTest::mouseMove(dona, sobre);
        QTRY_COMPARE(p->porcionResaltada(), 0);
        QCOMPARE(dona->textoPrincipal(), formatearMoneda(100));
        QVERIFY(leyenda(p)[0]->isChecked());
        // The share is 100 / 550 = 18.18 %, which is shown with one decimal as 18.2%.
        QCOMPARE(dona->secciones()[0].descripcion, QStringLiteral("Cat J: %1 (18.2%)").arg(formatearMoneda(100)));
        // The centre lies in the hole and hits no slice, so the highlight clears.
        QTest::mouseMove(dona, c.toPoint());
        QTRY_COMPARE(p->porcionResaltada(), -1);
    }

    void cifrasExactasAlPasar()
    {
        // The opening balance is 1000, March has 1234.56 in and 99.99 out, and January has 10 out.
        // The window runs from Oct to Mar, so index 5 is March and index 3 is January.
        const qint64 c = cuenta(QStringLiteral("Bank"), 1000);
        ingreso(c, QStringLiteral("2026-03-01"), 1234.56);
        gasto(c, QStringLiteral("2026-03-02"), 99.99, kComida);
        gasto(c, QStringLiteral("2026-01-20"), 10, kComida);
        interfaz::Ventana v(new PantallaReportes);
        auto *p = static_cast<PantallaReportes *>(v.actual());
        GraficaBarras *b = p->barras();
        // In rectBarra(month, series), series 0 is income and series 1 is expenses. The tooltip
        // text is the series name and the exact amount on two lines.
        QCOMPARE(b->textoEn(b->rectBarra(5, 0).center()), QStringLiteral("Income\n%1").arg(formatearMoneda(1234.56)));
        QCOMPARE(b->textoEn(b->rectBarra(5, 1).center()), QStringLiteral("Expenses\n%1").arg(formatearMoneda(99.99)));
        // A bar of zero height still answers in its column.
        QCOMPARE(b->textoEn(QPointF(b->rectBarra(0, 1).center().x(), b->areaTrazado().center().y())),
                 QStringLiteral("Expenses\n%1").arg(formatearMoneda(0)));
        GraficaLinea *l = p->linea();
        // Oct, Nov and Dec stay at 1000 and January drops by 10 to 990. March is 990 + 1234.56 −
        // 99.99 = 2124.57.
        QCOMPARE(l->textoEn(l->punto(3)), formatearMoneda(990));
        QCOMPARE(l->textoEn(l->punto(5)), formatearMoneda(2124.57));
        // A point outside the plot returns an empty string.
        QCOMPARE(l->textoEn(QPointF(-5, 10)), QString());
        // What a screen reader says: month, series and amount.
        QVERIFY(b->accessibleDescription().contains(QStringLiteral("Mar: Income %1, Expenses %2").arg(formatearMoneda(1234.56), formatearMoneda(99.99))));
        QVERIFY(l->accessibleDescription().contains(QStringLiteral("Jan: %1").arg(formatearMoneda(990))));
        QVERIFY(p->dona()->accessibleDescription().startsWith(QStringLiteral("March 2026. Food: %1").arg(formatearMoneda(99.99))));
        QCOMPARE(b->accessibleName(), QStringLiteral("Income vs Expenses · Last 6 months"));
        QCOMPARE(l->accessibleName(), QStringLiteral("Balance evolution · Last 6 months"));
    }

    void escalaDeBarras_data()
    {
        QTest::addColumn<double>("maximo");
        QTest::addColumn<double>("escala");
        // The rows expect a quarter of headroom above the maximum (400 → 500, 0.01 → 0.0125), and
        // a scale of 100 when everything is zero.
        QTest::newRow("all zero") << 0.0 << 100.0;
        QTest::newRow("a quarter above") << 400.0 << 500.0;
        QTest::newRow("a cent") << 0.01 << 0.0125;
    }

    void escalaDeBarras()
    {
        QFETCH(double, maximo);
        QFETCH(double, escala);
        QCOMPARE(GraficaBarras::escala(maximo), escala);
    }

    void rangoDeLinea_data()
    {
        QTest::addColumn<QList<double>>("saldos");
        QTest::addColumn<double>("desde");
        QTest::addColumn<double>("hasta");
        // The rows expect padding of a fifth of the span on each side. For {100, 300, 200} the
        // span is 200 and a fifth is 40, giving 60 to 340. For {−500, −1000} the span is 500,
        // giving −1100 to −400. When the span is zero, the padding is 100.
        QTest::newRow("six equal balances") << QList<double>(6, 500.0) << 400.0 << 600.0;
        QTest::newRow("all zero") << QList<double>(6, 0.0) << -100.0 << 100.0;
        QTest::newRow("a fifth of the span") << QList<double>{100, 300, 200} << 60.0 << 340.0;
        QTest::newRow("negative balances") << QList<double>{-500, -1000} << -1100.0 << -400.0;
    }

    void rangoDeLinea()
    {
        QFETCH(QList<double>, saldos);
        QFETCH(double, desde);
        QFETCH(double, hasta);
        const auto r = GraficaLinea::rangoDe(saldos);
        QCOMPARE(r.first, desde);
        QCOMPARE(r.second, hasta);
    }

    // No movement at all: the bars stand against 100 and the flat line of
    // the opening balance sits mid-height in 400 – 600.
    void librosSinMovimientos()
    {
        cuenta(QStringLiteral("Bank"), 500);
        interfaz::Ventana v(new PantallaReportes);
        auto *p = static_cast<PantallaReportes *>(v.actual());
        // With no movements, the bar range {0, 100} is escala(0) from the rows above.
        QCOMPARE(p->barras()->rango(), (std::pair<double, double>{0, 100}));
        QCOMPARE(p->linea()->rango(), (std::pair<double, double>{400, 600}));
        // The line sits at a constant 500, in the middle of 400 to 600, so its first point lies at
        // the plot area's vertical centre.
        QCOMPARE(p->linea()->punto(0).y(), p->linea()->areaTrazado().center().y());
        QVERIFY(!p->dona());
    }

    void etiquetasEnElIdiomaDeLaInterfaz_data()
    {
        QTest::addColumn<QString>("lengua");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("meses");
        QTest::addColumn<QString>("sinGastos");
        // Month abbreviations and the empty-month text follow the interface language: Spanish
        // gives Dic and Ene where English has Dec and Jan.
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("March 2026")
                            << QStringList{QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec"), QStringLiteral("Jan"),
                                           QStringLiteral("Feb"), QStringLiteral("Mar")}
                            << QStringLiteral("No spending this month");
        QTest::newRow("es") << QStringLiteral("es") << QStringLiteral("Marzo 2026")
                            << QStringList{QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dic"), QStringLiteral("Ene"),
                                           QStringLiteral("Feb"), QStringLiteral("Mar")}
                            << QStringLiteral("Sin gastos este mes");
    }

    void etiquetasEnElIdiomaDeLaInterfaz()
    {
        QFETCH(QString, lengua);
        QFETCH(QString, titulo);
        QFETCH(QStringList, meses);
        QFETCH(QString, sinGastos);
        // The language is applied before the screen is built, so the labels are created in it.
        idioma::aplicar(lengua);
        interfaz::Ventana v(new PantallaReportes);
        auto *p = static_cast<PantallaReportes *>(v.actual());
        QCOMPARE(tituloMes(p), titulo);
        QCOMPARE(p->barras()->etiquetas(), meses);
        QCOMPARE(p->linea()->etiquetas(), meses);
        QCOMPARE(p->cuerpo()->findChild<QLabel *>(QStringLiteral("sinGastos"))->text(), sinGastos);
    }

    void errorDeCargaSeMuestra()
    {
        // Dropping the transactions table makes loading fail.
        sql::ejecutar(db(), QStringLiteral("DROP TABLE transacciones"));
        interfaz::Ventana v(new PantallaReportes);
        auto *p = v.actual();
        QCOMPARE(p->estado(), Pagina::Estado::error);
        bool dicho = false;
        // Scans every label on the page, because the error text is not looked up by object name.
        for (QLabel *l : p->cuerpo()->findChildren<QLabel *>())
            dicho = dicho || l->text().startsWith(QStringLiteral("Error loading reports"));
        QVERIFY(dicho);
    }

    // Twelve months are a choice the next opening remembers; the donut's
    // month stays where it was.
    void tendenciasDeDoceMeses()
    {
        const qint64 c = cuenta(QStringLiteral("Bank"), 100);
        // April 2025 falls outside the six-month window (Oct to Mar) but is the first month of the
        // twelve-month window (Apr to Mar).
        ingreso(c, QStringLiteral("2025-04-10"), 50);
        {
            interfaz::Ventana v(new PantallaReportes);
            auto *p = static_cast<PantallaReportes *>(v.actual());
            QCOMPARE(p->barras()->etiquetas().size(), 6);
            // Moving the donut to February before switching shows that the switch leaves the
            // donut's month alone, while the trends still end at March.
            p->irMesAnterior();
            interfaz::pulsar(p, "doceMeses");
            QCOMPARE(p->mesesTendencia(), 12);
            QCOMPARE(p->mes(), QDate(2026, 2, 1));
            QCOMPARE(p->barras()->etiquetas().size(), 12);
            QCOMPARE(p->barras()->etiquetas().first(), QStringLiteral("Apr"));
            QCOMPARE(p->barras()->valores().first(), (QList<double>{50, 0}));
            // April's balance is the opening 100 plus the 50 income, which is 150.
            QCOMPARE(p->linea()->valores().first(), 150.0);
            QCOMPARE(p->barras()->accessibleName(), QStringLiteral("Income vs Expenses · Last 12 months"));
            QCOMPARE(p->linea()->accessibleName(), QStringLiteral("Balance evolution · Last 12 months"));
        }
        // Checked after the first window is destroyed: the preference saved by the choice is what
        // the next screen opens with.
        QCOMPARE(preferencias_reportes::mesesTendencia(), 12);
        interfaz::Ventana v(new PantallaReportes);
        auto *p = static_cast<PantallaReportes *>(v.actual());
        QCOMPARE(p->linea()->etiquetas().size(), 12);
        interfaz::pulsar(p, "seisMeses");
        QCOMPARE(p->linea()->etiquetas().size(), 6);
        QCOMPARE(preferencias_reportes::mesesTendencia(), 6);
    }

    // The saved page holds the same figures as the screen, as text.
    void guardarComoPdf()
    {
        // Installing the fake platform means sharing records the path and MIME type instead of
        // handing the file to the system.
        PlataformaFalsa *plataforma = PlataformaFalsa::instalar();
        const qint64 c = cuenta(QStringLiteral("Bank"), 1000);
        ingreso(c, QStringLiteral("2026-03-01"), 1234.56);
        gasto(c, QStringLiteral("2026-03-02"), 99.99, kComida);
        interfaz::Ventana v(new PantallaReportes);
        auto *p = static_cast<PantallaReportes *>(v.actual());
        interfaz::pulsar(p, "botonGuardarPdf");
        // The flag is still set right after the press, so the save finishes later and the checks
        // below poll for its outcome.
        QVERIFY(p->guardando());
        QTRY_COMPARE(plataforma->compartidos.size(), 1);
        const QString ruta = plataforma->compartidos.first();
        // The file name is built from the shown month, in lower case and in English.
        QVERIFY2(ruta.endsWith(QStringLiteral("ordavi_reports_march_2026.pdf")), qPrintable(ruta));
        QCOMPARE(plataforma->tiposCompartidos.first(), QStringLiteral("application/pdf"));
        QTRY_COMPARE(interfaz::aviso(p), QStringLiteral("File ready"));
        QVERIFY(!p->guardando());
        QVERIFY(interfaz::hijo(p, "botonGuardarPdf")->isEnabled());

        // Text extraction needs the external pdftotext tool, and without it the remaining checks
        // are skipped rather than failed.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        QProcess proceso;
        proceso.start(pdftotext, {ruta, QStringLiteral("-")});
        QVERIFY(proceso.waitForFinished(30000));
        const QString texto = QString::fromUtf8(proceso.readAllStandardOutput());
        // The balance is 1000 + 1234.56 − 99.99 = 2134.57. "March 2026" is listed twice but
        // contains() only needs to find it once.
        for (const QString &esperado : {QStringLiteral("March 2026"), QStringLiteral("Spending by category"), QStringLiteral("Food"),
                                        formatearMoneda(99.99), QStringLiteral("Balance evolution"), QStringLiteral("Income"),
                                        // The tables after the charts: the month's income and its balance.
                                        QStringLiteral("Month by month"), QStringLiteral("March 2026"), formatearMoneda(1234.56),
                                        formatearMoneda(2134.57)})
            QVERIFY2(texto.contains(esperado), qPrintable(esperado + QStringLiteral(" not in: ") + texto));
    }

    // The figures behind the charts, every category and every month, as
    // the PDF's tables hold them.
    void tablasDelPdf_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QList<QStringList>>("categorias");
        QTest::addColumn<QList<QStringList>>("meses");
        // Percentages and month names follow the given locale (75.0% against 75,0%, March against
        // Marzo), while the amounts keep formatearMoneda's format in both rows.
        QTest::newRow("en") << QLocale(QLocale::English, QLocale::UnitedStates)
                            << QList<QStringList>{{QStringLiteral("Food"), QStringLiteral("$75.00"), QStringLiteral("75.0%")},
                                                  {QStringLiteral("Pizza night"), QStringLiteral("$25.00"), QStringLiteral("25.0%")},
                                                  {QStringLiteral("Total"), QStringLiteral("$100.00"), QStringLiteral("100.0%")}}
                            << QList<QStringList>{{QStringLiteral("February 2026"), QStringLiteral("$1,234.56"), QStringLiteral("$0.00"), QStringLiteral("$2,234.56")},
                                                  {QStringLiteral("March 2026"), QStringLiteral("$0.00"), QStringLiteral("$100.00"), formatearMoneda(-65.5)}};
        QTest::newRow("es") << QLocale(QLocale::Spanish)
                            << QList<QStringList>{{QStringLiteral("Food"), QStringLiteral("$75.00"), QStringLiteral("75,0%")},
                                                  {QStringLiteral("Pizza night"), QStringLiteral("$25.00"), QStringLiteral("25,0%")},
                                                  {QStringLiteral("Total"), QStringLiteral("$100.00"), QStringLiteral("100,0%")}}
                            << QList<QStringList>{{QStringLiteral("Febrero 2026"), QStringLiteral("$1,234.56"), QStringLiteral("$0.00"), QStringLiteral("$2,234.56")},
                                                  {QStringLiteral("Marzo 2026"), QStringLiteral("$0.00"), QStringLiteral("$100.00"), formatearMoneda(-65.5)}};
    }

    void tablasDelPdf()
    {
        QFETCH(QLocale, locale);
        QFETCH(QList<QStringList>, categorias);
        QFETCH(QList<QStringList>, meses);
        const QList<pdf_reportes::Tabla> t = pdf_reportes::tablas(datosDeTablas(), textosDeTablas(), locale);
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[0].encabezados, (QStringList{QStringLiteral("Category"), QStringLiteral("Amount"), QStringLiteral("Share")}));
        // The Total footer is appended to the rows, so the whole category table is compared in one
        // QCOMPARE. The emoji has gone from Pizza night.
        QCOMPARE(t[0].filas + QList<QStringList>{t[0].pie}, categorias);
        QCOMPARE(t[1].titulo, QStringLiteral("Month by month"));
        QCOMPARE(t[1].encabezados.size(), 4);
        QCOMPARE(t[1].filas, meses);
    }

    void sinEmoji_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // The rows expect emoji to be removed together with joined sequences, variation selectors
        // and flag pairs, the leftover spaces to be trimmed, accented letters to be kept, and a
        // string of only emoji to become empty.
        QTest::newRow("leading") << QStringLiteral("\U0001F355 Pizza") << QStringLiteral("Pizza");
        QTest::newRow("accents stay") << QStringLiteral("Café Niño") << QStringLiteral("Café Niño");
        QTest::newRow("joined family") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467 Family") << QStringLiteral("Family");
        QTest::newRow("heart with selector") << QStringLiteral("Kids \u2764\uFE0F") << QStringLiteral("Kids");
        QTest::newRow("flag") << QStringLiteral("\U0001F1FA\U0001F1F8 Trip") << QStringLiteral("Trip");
        QTest::newRow("only emoji") << QStringLiteral("\U0001F355") << QString();
    }

    void sinEmoji()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(pdf_reportes::sinEmoji(texto), esperado);
    }

    // Paper is white: a dark theme on screen still records light cards,
    // the screen keeps its theme and the legend its emoji.
    void imprimeConPaletaClara()
    {
        // The current theme is saved so that the dark theme applied here can be undone at the end.
        const Paleta antes = AppTheme::actual();
        AppTheme::aplicar(AppTheme::dark());
        // The print palette must be light even while the screen uses the dark theme.
        QVERIFY(!pdf_reportes::paletaImpresion().oscuro);
        const qint64 c = cuenta(QStringLiteral("Bank"), 1000);
        const qint64 pizza = *categoria(ambito(QStringLiteral("Home")), QStringLiteral("\U0001F355 Pizza")).id;
        gasto(c, QStringLiteral("2026-03-02"), 40, pizza);
        interfaz::Ventana v(new PantallaReportes);
        auto *p = static_cast<PantallaReportes *>(v.actual());
        const QList<QPicture> secciones = p->seccionesParaImprimir();
        QVERIFY(!secciones.isEmpty());
        const QRect caja = secciones.first().boundingRect();
        // The image is filled white like paper. Translating by the negative top-left of the
        // bounding rect brings the picture's contents to the image origin.
        QImage imagen(caja.size(), QImage::Format_ARGB32);
        imagen.fill(Qt::white);
        {
            QPainter pintor(&imagen);
            pintor.translate(-caja.topLeft());
            pintor.drawPicture(0, 0, secciones.first());
        }
        const int claros = pixelesDe(imagen, AppTheme::light().tarjeta);
        const int oscuros = pixelesDe(imagen, AppTheme::dark().tarjeta);
        // The light card colour must cover more than a quarter of the pixels, and the dark card
        // colour fewer than a tenth of the light count.
        QVERIFY2(claros > imagen.width() * imagen.height() / 4 && oscuros < claros / 10,
                 qPrintable(QStringLiteral("light %1, dark %2").arg(claros).arg(oscuros)));
        QVERIFY(AppTheme::actual().oscuro);
        // Only the printed copy drops emoji: the on-screen legend still reads the full name.
        QCOMPARE(leyenda(p).first()->text(), QStringLiteral("\U0001F355 Pizza"));
        AppTheme::aplicar(antes);
    }

    void guardarComoPdfFallido()
    {
        PlataformaFalsa *plataforma = PlataformaFalsa::instalar();
        // Makes the fake share fail with this message, which must reach the notice after "Error
        // saving:".
        plataforma->errorCompartir = QStringLiteral("disk full");
        interfaz::Ventana v(new PantallaReportes);
        auto *p = static_cast<PantallaReportes *>(v.actual());
        interfaz::pulsar(p, "botonGuardarPdf");
        QTRY_COMPARE(interfaz::aviso(p), QStringLiteral("Error saving: disk full"));
        // After a failure the saving flag clears and the button is enabled again, so the user can
        // retry.
        QVERIFY(!p->guardando());
        QVERIFY(interfaz::hijo(p, "botonGuardarPdf")->isEnabled());
    }

    // Every control has a name a screen reader can say, and no icon is read
    // as its ligature.
    void controlesConNombre()
    {
        diezCategorias(cuenta(QStringLiteral("Bank")));
        interfaz::Ventana v(new PantallaReportes);
        auto *p = v.actual();
        for (QAbstractButton *b : p->findChildren<QAbstractButton *>()) {
            // Hidden buttons are skipped, because only what is on screen needs a spoken name.
            if (!b->isVisibleTo(p))
                continue;
            // Falls back to the visible text when no accessible name is set.
            const QString nombre = b->accessibleName().isEmpty() ? b->text() : b->accessibleName();
            QVERIFY2(!nombre.isEmpty(), qPrintable(b->objectName()));
            // Icon buttons may render their glyph from a word such as chevron, and that word must
            // not become the spoken name.
            QVERIFY2(!nombre.contains(QLatin1String("chevron")), qPrintable(nombre));
        }
        QCOMPARE(botonMes(p, "mesAnterior")->accessibleName(), QStringLiteral("Previous month"));
        QCOMPARE(botonMes(p, "mesSiguiente")->accessibleName(), QStringLiteral("Next month"));
    }
};

ORDAVI_TEST_MAIN(PruebaPantallaReportes)
#include "test_pantalla_reportes.moc"
