/*
 * Tests the tax centre screen, PantallaCentroFiscal. Each test seeds the test ledger with spaces,
 * movements, categories and trips, opens the screen in a Ventana, and reads back its labels, cards
 * and buttons by object name. The helpers only look at children visible to the screen, because
 * content a reload replaced stays behind as hidden children until it is deleted. init resets the
 * environment and the navigation destinations, fixes the clock at 14 Aug 2025 so the screen starts
 * on 2025, and installs a fake platform. The export tests read that platform's shared-file lists.
 */
#include "comun/destinos_prueba.h"
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "comun/plataforma_falsa.h"
#include "features/fiscal/libro_fiscal.h"
#include "features/fiscal/pantalla_centro_fiscal.h"
#include "features/fiscal/pantalla_registro_millas.h"
#include "ui/widgets/campo_lista.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

using namespace libro_fiscal;
using interfaz::aviso;
using interfaz::dialogoModal;
using interfaz::Ventana;

namespace {

// The shown child of that name: content a screen replaced lingers hidden
// until it is deleted, and is not what the user sees.
template <typename T = QWidget>
T *hijo(QWidget *w, const QString &nombre)
{
    // findChildren searches the whole subtree. isVisibleTo judges visibility relative to w, so a
    // hidden stale copy is skipped even when an older one comes first.
    for (T *h : w->findChildren<T *>(nombre))
        if (h->isVisibleTo(w))
            return h;
    // A null result lets tests assert that something is absent with !hijo(...), as they do for
    // notaMillas and tarjetaResultado.
    return nullptr;
}

// The visible cards of that name, each as "name=amount".
QStringList tarjetas(QWidget *w, const char *nombre)
{
    QStringList r;
    // Cards come back in the order findChildren yields them. Comparisons against a QStringList
    // therefore also fix the order in which the screen lays out its cards, as in
    // tarjetasSumanElTotal.
    for (TarjetaApp *t : w->findChildren<TarjetaApp *>(QString::fromLatin1(nombre)))
        if (t->isVisibleTo(w))
            r << QStringLiteral("%1=%2").arg(t->findChild<QLabel *>(QStringLiteral("nombreLinea"))->text(),
                                             t->findChild<QLabel *>(QStringLiteral("montoLinea"))->text());
    return r;
}

// The text of the shown label of that name (a replaced one may linger
// hidden until it is deleted).
QString texto(QWidget *w, const char *nombre)
{
    // The first visible label wins. The empty result when none is shown makes a comparison fail
    // with a readable diff instead of crashing.
    for (QLabel *l : w->findChildren<QLabel *>(QString::fromLatin1(nombre)))
        if (l->isVisibleTo(w))
            return l->text();
    return {};
}

// Gives the subtitle of the first visible card with that name. It is empty when either the card or
// its subtituloLinea label is missing, which is what the "loss" row of casos expects.
QString subtitulo(QWidget *w, const char *tarjeta)
{
    auto *t = hijo<TarjetaApp>(w, QString::fromLatin1(tarjeta));
    auto *l = t ? t->findChild<QLabel *>(QStringLiteral("subtituloLinea")) : nullptr;
    return l ? l->text() : QString();
}

// QVERIFY2 in a void helper only returns from the helper. The calling test carries on after a
// failed check, but the failure is already recorded.
void pulsar(QWidget *w, const char *nombre)
{
    auto *b = hijo<QAbstractButton>(w, QString::fromLatin1(nombre));
    QVERIFY2(b, nombre);
    QVERIFY2(b->isEnabled(), nombre);
    // click() emits clicked synchronously, so the screen has reacted by the time pulsar returns,
    // unless the reaction is deferred (those checks use QTRY_*).
    b->click();
}

// One small ledger per scenario, used by the casos rows and by tarjetasSumanElTotal.
enum class Caso { perdida, cocheYMillas, comidas, gastoEnIngresos };

// Builds a single space named Studio, which the screen then lists as a business, holding one
// income plus the scenario's expense or trip. It returns the space id so callers can add more
// movements.
qint64 preparar(Caso caso)
{
    const qint64 n = ambito(QStringLiteral("Studio"));
    switch (caso) {
    case Caso::perdida:
        movimiento(n, QStringLiteral("2025-02-01"), QStringLiteral("ingreso"), 100);
        // Worked case: 100 income minus 350 of supplies gives -250, which the screen shows as
        // "Estimated Net Loss" $250.00 with deductions -$350.00.
        movimiento(n, QStringLiteral("2025-02-02"), QStringLiteral("gasto"), 350, categoria(n, QStringLiteral("Stock"), QStringLiteral("supplies")));
        break;
    case Caso::cocheYMillas:
        movimiento(n, QStringLiteral("2025-03-03"), QStringLiteral("ingreso"), 1000);
        movimiento(n, QStringLiteral("2025-03-04"), QStringLiteral("gasto"), 150, categoria(n, QStringLiteral("Fuel"), QStringLiteral("carAndTruck")));
        // Worked case: 200 mi at the 2025 rate of 70¢ is 140, and adding the 150 of fuel gives 290
        // of deductions. The profit is 1000 - 290 = 710.
        viaje(n, QStringLiteral("2025-03-06"), 200);
        break;
    case Caso::comidas:
        movimiento(n, QStringLiteral("2025-02-01"), QStringLiteral("ingreso"), 500);
        // All 80 of the meal is deducted (profit 500 - 80 = 420). The 50% figure appears only in
        // the card's subtitle.
        movimiento(n, QStringLiteral("2025-02-02"), QStringLiteral("gasto"), 80, categoria(n, QStringLiteral("Lunch"), QStringLiteral("meals")));
        break;
    case Caso::gastoEnIngresos:
        movimiento(n, QStringLiteral("2025-02-01"), QStringLiteral("ingreso"), 500);
        // The category's line is the income line, yet the 40 is still counted as a deduction:
        // profit is 500 - 40 = 460.
        movimiento(n, QStringLiteral("2025-02-02"), QStringLiteral("gasto"), 40, categoria(n, QStringLiteral("Refunds"), QStringLiteral("ingresos")));
        break;
    }
    return n;
}

} // namespace

// Needed so QTest::addColumn<Caso> and QFETCH can carry the enum through QVariant.
Q_DECLARE_METATYPE(Caso)

class PruebaPantallaCentroFiscal : public QObject {
    Q_OBJECT

    PlataformaFalsa *_plataforma = nullptr;

private slots:
    // Runs before every test, so each test starts from an empty ledger and default destinations.
    void init()
    {
        EntornoPrueba::reiniciar();
        destinos_prueba::restablecer();
        // Fixes "now", which sets the year the screen opens on and the last year the next chevron
        // can reach.
        Reloj::establecer(QDateTime(QDate(2025, 8, 14), QTime(9, 15)));
        // Kept so the export tests can read what was shared (compartidos, tiposCompartidos) and
        // can force a share failure (errorCompartir).
        _plataforma = PlataformaFalsa::instalar();
    }
    // Resets the destinations before the environment, mirroring init, so no replaced destination
    // leaks into the next test.
    void cleanup()
    {
        destinos_prueba::restablecer();
        EntornoPrueba::reiniciar();
    }

    void sinNegociosLlevaAAmbitos()
    {
        // A personal space alone does not count as a business, so the screen must show its empty
        // state.
        ambito(QStringLiteral("Home"), QStringLiteral("personal"));
        // While the spaces screen is not there, its button says so.
        destinos_prueba::establecer(Destino::ambitos, {});
        {
            // This screen and its window live only inside the block, so they are gone before the
            // spaces destination is replaced below.
            auto *p = new PantallaCentroFiscal;
            Ventana v(p);
            QCOMPARE(p->estado(), Pagina::Estado::vacio);
            QCOMPARE(texto(p, "textoSinNegocios"), QStringLiteral("No businesses configured.\nCreate a 'Business' space first."));
            auto *ir = hijo<QPushButton>(p, QStringLiteral("botonIrAmbitos"));
            QVERIFY(!ir->isEnabled());
            QCOMPARE(ir->toolTip(), QStringLiteral("The spaces screen is not available yet"));
            QVERIFY(!hijo<QToolButton>(p, QStringLiteral("botonExportar"))->isEnabled());
        }

        // The spaces screen creates a business; coming back shows its report.
        destinos_prueba::establecer(Destino::ambitos, [](const ParametrosDestino &) -> Pagina * {
            auto *pagina = new Pagina(QStringLiteral("Spaces"));
            pagina->setObjectName(QStringLiteral("paginaAmbitos"));
            return pagina;
        });
        auto *p = new PantallaCentroFiscal;
        Ventana v(p);
        pulsar(p, "botonIrAmbitos");
        QCOMPARE(v.actual()->objectName(), QStringLiteral("paginaAmbitos"));
        // The business and its income are created while the spaces page is on top. They can only
        // appear if the screen reloads when it comes back into view.
        const qint64 n = ambito(QStringLiteral("Bakery"));
        movimiento(n, QStringLiteral("2025-05-05"), QStringLiteral("ingreso"), 250);
        v.actual()->cerrar(true);
        // QTRY_COMPARE polls the event loop because the return from the closed page is not
        // immediate.
        QTRY_COMPARE(v.actual(), static_cast<Pagina *>(p));
        QCOMPARE(p->estado(), Pagina::Estado::contenido);
        QCOMPARE(p->negocioElegido(), std::optional<qint64>(n));
        // The only movement is 250 of income with no expenses, so the net result is $250.00.
        QTRY_COMPARE(texto(p, "montoResultado"), QStringLiteral("$250.00"));
    }

    // The drawer's entry and a link to a business's log, through the
    // application's own wiring table.
    void destinosDeLaTabla()
    {
        // The application's destination table must build the real screens, not test doubles.
        const qint64 n = ambito(QStringLiteral("Courier"));
        // crear returns a new Pagina, held in a unique_ptr so it is deleted at the end of the
        // test.
        std::unique_ptr<Pagina> centro(destinos::crear(Destino::centroFiscal));
        QVERIFY(qobject_cast<PantallaCentroFiscal *>(centro.get()));

        ParametrosDestino parametros;
        parametros.idAmbito = n;
        parametros.titulo = QStringLiteral("Courier");
        // The year passed in the parameters must reach the log, which is checked below through
        // ano().
        parametros.ano = 2024;
        std::unique_ptr<Pagina> registro(destinos::crear(Destino::registroMillas, parametros));
        auto *r = qobject_cast<PantallaRegistroMillas *>(registro.get());
        QVERIFY(r);
        QCOMPARE(r->ano(), 2024);
        QCOMPARE(r->findChild<QLabel *>(QStringLiteral("tituloPagina"))->text(), QStringLiteral("Business Mileage — Courier"));
        // A log belongs to one business: without it there is nothing to open.
        QVERIFY(!destinos::crear(Destino::registroMillas));
    }

    void ejemplo2024()
    {
        // Seeds the sample business whose data lies in 2024. The screen still opens on 2025, where
        // it shows only a no-transactions line.
        libro_fiscal::ejemplo2024();
        auto *p = new PantallaCentroFiscal;
        Ventana v(p);
        QCOMPARE(p->ano(), 2025);
        QCOMPARE(texto(p, "textoSinMovimientos"), QStringLiteral("No transactions recorded for 2025."));
        pulsar(p, "botonAnoAnterior");
        QCOMPARE(texto(p, "anoFiscal"), QStringLiteral("2024"));
        QCOMPARE(hijo<CampoLista>(p, QStringLiteral("campoNegocio"))->etiqueta(), QStringLiteral("Schedule C — Self-Employment"));
        QCOMPARE(hijo<QComboBox>(p, QStringLiteral("selectorNegocio"))->accessibleName(), QStringLiteral("Business"));
        QCOMPARE(hijo<QComboBox>(p, QStringLiteral("selectorNegocio"))->currentText(), QStringLiteral("Design Studio"));
        QCOMPARE(texto(p, "tituloResultado"), QStringLiteral("Estimated Net Profit"));
        // Worked figures: 1000 income minus 670 of mileage (1000 mi × 67¢) and 300 of office
        // expense leaves 30. The 100 unclassified is not deducted.
        QCOMPARE(texto(p, "montoResultado"), QStringLiteral("$30.00"));
        QCOMPARE(texto(p, "montoIngresosResumen"), QStringLiteral("$1,000.00"));
        QCOMPARE(texto(p, "montoDeducciones"), QStringLiteral("-$970.00"));
        // The result card flags a loss through a dynamic property; here the figure is a profit.
        QVERIFY(!hijo<TarjetaApp>(p, QStringLiteral("tarjetaResultado"))->property("perdida").toBool());
        QCOMPARE(tarjetas(p, "tarjetaIngresos"), QStringList{"Business Income=$1,000.00"});
        QCOMPARE(tarjetas(p, "tarjetaMillas"), QStringList{"Car & Truck — Mileage=$670.00"});
        QCOMPARE(subtitulo(p, "tarjetaMillas"), QStringLiteral("1000.0 mi · IRS Rate 2024: 67¢/mi"));
        QCOMPARE(tarjetas(p, "tarjetaLinea"), QStringList{"Office Expense=$300.00"});
        QCOMPARE(tarjetas(p, "tarjetaSinClasificar"), QStringList{"Unclassified expenses=$100.00"});
        QCOMPARE(subtitulo(p, "tarjetaSinClasificar"),
                 QStringLiteral("Assign Schedule C lines to your categories to include these expenses in the report."));
        // No mileage note here, because the sample has logged miles but no actual car-and-truck
        // expense.
        QVERIFY(!hijo(p, QStringLiteral("notaMillas")));
        // Export is enabled only when a report with figures is on screen; the tests for 2023, the
        // error case and the empty case expect it disabled.
        QVERIFY(hijo<QToolButton>(p, QStringLiteral("botonExportar"))->isEnabled());
    }

    // Each row gives the expected result title, amount, deductions, loss flag, line cards, the
    // first line card's subtitle and whether the mileage note shows.
    void casos_data()
    {
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("deducciones");
        QTest::addColumn<bool>("perdida");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("subtituloLinea");
        QTest::addColumn<bool>("nota");
        // An empty subtitle means the Supplies card has no subtitle label at all.
        QTest::newRow("loss") << Caso::perdida << "Estimated Net Loss" << "$250.00" << "-$350.00" << true << QStringList{"Supplies=$350.00"}
                              << "" << false;
        // Only this row has a car-and-truck expense beside logged miles, which is the one
        // combination that brings up the mileage note.
        QTest::newRow("car and truck with miles") << Caso::cocheYMillas << "Estimated Net Profit" << "$710.00" << "-$290.00" << false
                                                  << QStringList{"Car & Truck=$150.00"}
                                                  << "Actual vehicle expenses, counted beside the mileage" << true;
        QTest::newRow("meals") << Caso::comidas << "Estimated Net Profit" << "$420.00" << "-$80.00" << false
                               << QStringList{"Meals (50% deductible)=$80.00"} << "50% deductible → $40.00" << false;
        // Counted as a deduction, so listed: the total adds up to the cards.
        QTest::newRow("expense on the income line") << Caso::gastoEnIngresos << "Estimated Net Profit" << "$460.00" << "-$40.00" << false
                                                    << QStringList{"Business Income=$40.00"}
                                                    << "Expenses in categories assigned to the income line; give those categories an expense line."
                                                    << false;
    }
    void casos()
    {
        QFETCH(Caso, caso);
        QFETCH(QString, titulo);
        QFETCH(QString, monto);
        QFETCH(QString, deducciones);
        QFETCH(bool, perdida);
        QFETCH(QStringList, lineas);
        QFETCH(QString, subtituloLinea);
        QFETCH(bool, nota);
        // The space id is not needed, because the screen picks its only business by itself.
        preparar(caso);
        auto *p = new PantallaCentroFiscal;
        Ventana v(p);
        QCOMPARE(texto(p, "tituloResultado"), titulo);
        QCOMPARE(texto(p, "montoResultado"), monto);
        QCOMPARE(texto(p, "montoDeducciones"), deducciones);
        QCOMPARE(hijo<TarjetaApp>(p, QStringLiteral("tarjetaResultado"))->property("perdida").toBool(), perdida);
        QCOMPARE(tarjetas(p, "tarjetaLinea"), lineas);
        QCOMPARE(subtitulo(p, "tarjetaLinea"), subtituloLinea);
        // hijo with the default QWidget type, so any visible widget named notaMillas counts.
        QCOMPARE(hijo(p, QStringLiteral("notaMillas")) != nullptr, nota);
        if (nota)
            QCOMPARE(texto(p, "textoNotaMillas"), QStringLiteral("Note: IRS requires using miles OR actual vehicle expenses, not both."));
        // Every scenario puts each expense on a line, so no unclassified card may appear.
        QVERIFY(!hijo(p, QStringLiteral("tarjetaSinClasificar")));
    }

    void chevronesDelAno()
    {
        libro_fiscal::ejemplo2024();
        auto *p = new PantallaCentroFiscal;
        Ventana v(p);
        auto *siguiente = hijo<QToolButton>(p, QStringLiteral("botonAnoSiguiente"));
        // The screen starts on the clock's year, 2025, and cannot step past it.
        QVERIFY(!siguiente->isEnabled());
        pulsar(p, "botonAnoAnterior");
        QVERIFY(siguiente->isEnabled());
        pulsar(p, "botonAnoAnterior");
        // Two steps back from 2025. The sample has no 2023 data.
        QCOMPARE(p->ano(), 2023);
        // A year before any data: one line of text, no all-zero report.
        QCOMPARE(texto(p, "textoSinMovimientos"), QStringLiteral("No transactions recorded for 2023."));
        QVERIFY(!hijo(p, QStringLiteral("tarjetaResultado")));
        // Without figures there is nothing to export.
        QVERIFY(!hijo<QToolButton>(p, QStringLiteral("botonExportar"))->isEnabled());
        pulsar(p, "botonAnoSiguiente");
        pulsar(p, "botonAnoSiguiente");
        QCOMPARE(p->ano(), 2025);
        // Back on 2025 the next chevron turns off again.
        QVERIFY(!siguiente->isEnabled());
    }

    void elegirOtroNegocio()
    {
        const qint64 primero = ambito(QStringLiteral("Alpha"), QStringLiteral("negocio"), 1);
        const qint64 segundo = ambito(QStringLiteral("Beta"), QStringLiteral("negocio"), 2);
        movimiento(primero, QStringLiteral("2025-01-01"), QStringLiteral("ingreso"), 10);
        movimiento(segundo, QStringLiteral("2025-01-01"), QStringLiteral("ingreso"), 20);
        auto *p = new PantallaCentroFiscal;
        Ventana v(p);
        auto *selector = hijo<QComboBox>(p, QStringLiteral("selectorNegocio"));
        QCOMPARE(selector->count(), 2);
        // Both businesses are listed, and the screen starts on Alpha, whose single income of 10 is
        // shown.
        QCOMPARE(p->negocioElegido(), std::optional<qint64>(primero));
        QCOMPARE(texto(p, "montoResultado"), QStringLiteral("$10.00"));
        pulsar(p, "botonAnoAnterior");
        // Setting the combobox index is enough to switch business; no button press is needed.
        selector->setCurrentIndex(1);
        QCOMPARE(selector->currentText(), QStringLiteral("Beta"));
        // The year stays as chosen.
        QCOMPARE(p->ano(), 2024);
        QCOMPARE(texto(p, "textoSinMovimientos"), QStringLiteral("No transactions recorded for 2024."));
        pulsar(p, "botonAnoSiguiente");
        // Beta's 20 of 2025 income appears once the year returns to 2025.
        QCOMPARE(texto(p, "montoResultado"), QStringLiteral("$20.00"));
    }

    void volverDelRegistroRecarga()
    {
        const qint64 n = ambito(QStringLiteral("Courier"));
        movimiento(n, QStringLiteral("2025-01-01"), QStringLiteral("ingreso"), 100);
        auto *p = new PantallaCentroFiscal;
        Ventana v(p);
        // With no trips the mileage subtitle carries only the rate, with no miles part.
        QCOMPARE(subtitulo(p, "tarjetaMillas"), QStringLiteral("IRS Rate 2025: 70¢/mi"));
        pulsar(p, "botonVerRegistro");
        auto *registro = qobject_cast<PantallaRegistroMillas *>(v.actual());
        QVERIFY(registro);
        QCOMPARE(registro->ano(), 2025);
        QCOMPARE(registro->findChild<QLabel *>(QStringLiteral("tituloPagina"))->text(), QStringLiteral("Business Mileage — Courier"));
        // The trip is added while the log is on top, so the figures below show that the tax centre
        // reloads on return.
        viaje(n, QStringLiteral("2025-02-02"), 50);
        registro->cerrar(false);
        QTRY_COMPARE(v.actual(), static_cast<Pagina *>(p));
        QCOMPARE(tarjetas(p, "tarjetaMillas"), QStringList{"Car & Truck — Mileage=$35.00"});
        QCOMPARE(subtitulo(p, "tarjetaMillas"), QStringLiteral("50.0 mi · IRS Rate 2025: 70¢/mi"));
        // 50 mi × 70¢ = 35 of deduction, leaving 100 - 35 = 65.
        QCOMPARE(texto(p, "montoResultado"), QStringLiteral("$65.00"));
    }

    void errorDeCifrasDejaLaCabecera()
    {
        libro_fiscal::ejemplo2024();
        auto *p = new PantallaCentroFiscal;
        Ventana v(p);
        // The table is dropped after the first load has succeeded, so only the next year's load
        // fails.
        sql::ejecutar(db(), QStringLiteral("DROP TABLE millas_negocio"));
        pulsar(p, "botonAnoAnterior");
        QVERIFY(texto(p, "errorDatos").startsWith(QStringLiteral("Error loading data.\n")));
        // The message must carry detail beyond its fixed first line.
        QVERIFY(texto(p, "errorDatos").size() > QStringLiteral("Error loading data.\n").size());
        // After a failed load the screen holds no figures, and export stays disabled.
        QVERIFY(!p->datos());
        QVERIFY(!hijo<QToolButton>(p, QStringLiteral("botonExportar"))->isEnabled());
        // The header still works.
        pulsar(p, "botonAnoSiguiente");
        QCOMPARE(p->ano(), 2025);
    }

    void errorDeNegociosPermiteReintentar()
    {
        // Renaming the spaces table before construction makes the business list itself fail, which
        // is a different error path from a figures error.
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE ambitos RENAME TO ambitos_fuera"));
        auto *p = new PantallaCentroFiscal;
        Ventana v(p);
        QCOMPARE(p->estado(), Pagina::Estado::error);
        QVERIFY(texto(p, "errorCarga").startsWith(QStringLiteral("Error loading data.")));
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE ambitos_fuera RENAME TO ambitos"));
        // Restores the table and adds a business, so the retry has something to select.
        libro_fiscal::ejemplo2024();
        pulsar(p, "botonReintentar");
        QCOMPARE(p->estado(), Pagina::Estado::contenido);
        QVERIFY(p->negocioElegido());
    }

    // What a tax preparer receives is what the screen shows.
    // Actual car expenses beside logged miles and a category whose stored
    // line names no line: both counted, so both on a card.
    void tarjetasSumanElTotal()
    {
        const qint64 n = preparar(Caso::cocheYMillas);
        // The category's stored line names no known line; its 33.25 still counts, and it lands on
        // the Other Expenses card.
        movimiento(n, QStringLiteral("2025-03-07"), QStringLiteral("gasto"), 33.25, categoria(n, QStringLiteral("Odd"), QStringLiteral("gasolina")));
        movimiento(n, QStringLiteral("2025-03-08"), QStringLiteral("gasto"), 80, categoria(n, QStringLiteral("Lunch"), QStringLiteral("meals")));
        // No category, so this 9.50 is unclassified and stays out of the deductions.
        movimiento(n, QStringLiteral("2025-03-09"), QStringLiteral("gasto"), 9.5);
        auto *p = new PantallaCentroFiscal;
        Ventana v(p);
        // 140 of miles, 150 of car, 33.25 odd, 80 meals; the unclassified 9.50 is not deducted.
        QCOMPARE(texto(p, "montoDeducciones"), QStringLiteral("-$403.25"));
        QCOMPARE(tarjetas(p, "tarjetaLinea"),
                 (QStringList{"Car & Truck=$150.00", "Meals (50% deductible)=$80.00", "Other Expenses=$33.25"}));
        // The card amounts are summed in integer cents, each rounded with qRound64, so
        // floating-point error cannot hide a mismatch: 14000 + 15000 + 8000 + 3325 = 40325.
        qint64 centavos = 0;
        for (const QString &t : tarjetas(p, "tarjetaMillas") + tarjetas(p, "tarjetaLinea")) {
            QString monto = t.section(QLatin1Char('='), 1);
            monto.remove(QLatin1Char('$')).remove(QLatin1Char(','));
            centavos += qRound64(monto.toDouble() * 100);
        }
        QCOMPARE(centavos, qint64(40325));
        QCOMPARE(tarjetas(p, "tarjetaSinClasificar"), QStringList{"Unclassified expenses=$9.50"});
    }

    void exportarCsvDaLasCifrasDeLaPantalla()
    {
        const Ejemplo e = libro_fiscal::ejemplo2024();
        // An extra 80 meal in 2024 puts a second line card beside Office Expense. The on-screen
        // cards are then income, mileage, office, meals and unclassified, five in all.
        movimiento(e.negocio, QStringLiteral("2024-08-08"), QStringLiteral("gasto"), 80,
                   categoria(e.negocio, QStringLiteral("Lunch"), QStringLiteral("meals")));
        auto *p = new PantallaCentroFiscal;
        Ventana v(p);
        pulsar(p, "botonAnoAnterior");
        // Pre-answers the export choice dialog with its CSV button, so pulsar does not block on
        // it.
        interfaz::responder("exportarCsv", "dialogoExportar");
        pulsar(p, "botonExportar");
        // The export finishes asynchronously, so the share and the toast are awaited with QTRY.
        QTRY_COMPARE(_plataforma->compartidos.size(), 1);
        QTRY_COMPARE(aviso(p), QStringLiteral("File ready"));
        const QString ruta = _plataforma->compartidos.first();
        // The file name is built from the year and the business name.
        QVERIFY(ruta.endsWith(QStringLiteral("/ordavi_schedule_c_2024_design_studio.csv")));
        QCOMPARE(_plataforma->tiposCompartidos.first(), QStringLiteral("text/csv"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QStringList> filas = leerCsv(QString::fromUtf8(f.readAll()));

        // Every figure read back, written as the screen writes money.
        QHash<QString, QString> leidas;
        QString subtituloMillas;
        // The first row is the header. Each data row has six columns: section, name, value, then
        // for the mileage row the miles, the rate and the subtitle.
        for (const QStringList &fila : filas.mid(1)) {
            QCOMPARE(fila.size(), qsizetype(6));
            const double valor = fila[2].toDouble();
            // Values are turned back into screen-style money, with negatives written as "-" before
            // the amount. For example, 970 office and mileage plus 80 meals becomes "-$1,050.00",
            // comparable with montoDeducciones.
            leidas.insert(fila[0] + QLatin1Char('|') + fila[1], valor < 0 ? QStringLiteral("-") + formatearMoneda(-valor) : formatearMoneda(valor));
            if (fila[1] == QStringLiteral("Car & Truck — Mileage")) {
                subtituloMillas = fila[5];
                // 1000 mi times the 0.67 rate must give the 670 shown on the card.
                QCOMPARE(fila[3].toDouble() * fila[4].toDouble(), 670.0);
            }
        }
        // Summary rows are keyed by section and name, so the result row's name has to match the
        // title the screen shows.
        QCOMPARE(leidas.value(QStringLiteral("Summary|") + texto(p, "tituloResultado")), texto(p, "montoResultado"));
        QCOMPARE(leidas.value(QStringLiteral("Summary|Part I — Gross Income")), texto(p, "montoIngresosResumen"));
        QCOMPARE(leidas.value(QStringLiteral("Summary|Total Deductions")), texto(p, "montoDeducciones"));
        QStringList enPantalla = tarjetas(p, "tarjetaIngresos") + tarjetas(p, "tarjetaMillas") + tarjetas(p, "tarjetaLinea")
                                 + tarjetas(p, "tarjetaSinClasificar");
        QCOMPARE(enPantalla.size(), 5);
        for (const QString &tarjeta : enPantalla) {
            const QString nombre = tarjeta.section(QLatin1Char('='), 0, 0);
            const QString monto = tarjeta.section(QLatin1Char('='), 1);
            bool hallada = false;
            // A card name is matched as a suffix of any row key. Every matching row must carry the
            // card's amount, and at least one must exist.
            for (auto it = leidas.cbegin(); it != leidas.cend(); ++it)
                if (it.key().endsWith(QLatin1Char('|') + nombre)) {
                    QCOMPARE(it.value(), monto);
                    hallada = true;
                }
            QVERIFY2(hallada, qPrintable(nombre));
        }
        QCOMPARE(subtituloMillas, subtitulo(p, "tarjetaMillas"));
        QVERIFY(hijo<QToolButton>(p, QStringLiteral("botonExportar"))->isEnabled());
    }

    void exportarPdfDeUnaPagina()
    {
        libro_fiscal::ejemplo2024();
        auto *p = new PantallaCentroFiscal;
        Ventana v(p);
        pulsar(p, "botonAnoAnterior");
        interfaz::responder("exportarPdf", "dialogoExportar");
        pulsar(p, "botonExportar");
        QTRY_COMPARE(_plataforma->compartidos.size(), 1);
        QTRY_COMPARE(aviso(p), QStringLiteral("File ready"));
        QCOMPARE(_plataforma->tiposCompartidos.first(), QStringLiteral("application/pdf"));
        QVERIFY(_plataforma->compartidos.first().endsWith(QStringLiteral("/ordavi_schedule_c_2024_design_studio.pdf")));
        QFile f(_plataforma->compartidos.first());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // paginasPdf gives nullopt when the text extractor is unavailable, and the test is then
        // skipped rather than failed.
        const std::optional<QStringList> paginas = paginasPdf(f.readAll());
        if (!paginas)
            QSKIP("pdftotext (poppler-utils) is not installed");
        QCOMPARE(paginas->size(), qsizetype(1));
        QVERIFY(paginas->first().contains(QStringLiteral("$670.00")));
        QVERIFY(paginas->first().contains(QStringLiteral("Design Studio · Schedule C 2024")));
    }

    void exportarFallido()
    {
        libro_fiscal::ejemplo2024();
        auto *p = new PantallaCentroFiscal;
        Ventana v(p);
        pulsar(p, "botonAnoAnterior");
        // Makes the fake platform's share step fail with this message, which the screen must pass
        // on in its toast.
        _plataforma->errorCompartir = QStringLiteral("disk full");
        interfaz::responder("exportarCsv", "dialogoExportar");
        pulsar(p, "botonExportar");
        QTRY_COMPARE(aviso(p), QStringLiteral("Export error: disk full"));
        // The button comes back once the failed export has finished, which also happens
        // asynchronously.
        QTRY_VERIFY(hijo<QToolButton>(p, QStringLiteral("botonExportar"))->isEnabled());
    }
};

// Expands to the test program's entry point. The moc include is needed because the Q_OBJECT class
// is defined in this .cpp.
ORDAVI_TEST_MAIN(PruebaPantallaCentroFiscal)
#include "test_pantalla_centro_fiscal.moc"
