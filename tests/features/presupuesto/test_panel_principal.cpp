/*
 * Qt Test suite that drives the dashboard panel as the root of a shown navigator and checks what
 * it renders and opens. The checks cover the forecast card, the motivational card, variation
 * chips, the notification sheet (pending recurring items, budget alerts, backup failures,
 * negative-balance warnings), the drawer, the theme and language dialogs, load errors, the legend
 * and recent activity. Each test builds its ledger first and then constructs an Escenario, because
 * the panel has already loaded by the time the test looks for its children. Screens the dashboard
 * opens are swapped through destinos_prueba for counting pages, and reloads are counted with a
 * QSignalSpy on datosCargados. Many steps end with vaciarEliminados, because an action can rebuild
 * the panel's body and leave the old widgets pending deletion.
 */
#include "backup/servicio_backup.h"
#include "preferencias/idioma.h"
#include "preferencias/preferencias_backup.h"
#include "preferencias/notificadores.h"
#include "comun/entorno_prueba.h"
#include "database/base_datos.h"
#include "database/repositorios/transaccion_recurrente_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "comun/destinos_prueba.h"
#include "comun/interfaz_prueba.h"
#include "comun/libro_prueba.h"
#include "features/presupuesto/panel_principal.h"
#include "features/presupuesto/chip_variacion.h"
#include "features/presupuesto/contenido_notificaciones.h"
#include "features/presupuesto/item_barra.h"
#include "preferencias/preferencias_idioma.h"
#include "preferencias/preferencias_tema.h"
#include "ui/widgets/caja_adaptable.h"
#include "ui/graficas/grafica_dona.h"
#include "ui/graficas/mini_grafica.h"
#include "ui/navegacion/cajon_lateral.h"
#include "ui/navegacion/hoja_inferior.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/widgets/barra_progreso.h"
#include "ui/widgets/etiqueta_linea.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/reloj.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtConcurrent>
#include <QToolButton>
#include <SQLiteCpp/Exception.h>
#include <memory>
#include <sqlite3.h>

using namespace libro_prueba;
using interfaz::textoDe;

namespace {

// The dashboard at the root of a navigator, as the boot manager shows it.
struct Escenario {
    // The notifiers are handed to the panel by address, and tests also drive and read them
    // directly: dialogoTema sets tema, and dialogoIdioma reads idioma.valor().
    NotificadorIdioma idioma;
    NotificadorTema tema;
    // Counts calls to the callback given as the panel's third constructor argument;
    // privacidadDevuelveLaLlamadaYRecarga expects it to reach 2.
    int llamadasCuenta = 0;
    // The panel is created with new and is never deleted here; only navegador is released,
    // explicitly, in the destructor.
    std::unique_ptr<Navegador> navegador;
    PanelPrincipal *panel = nullptr;

    // The order matters: the navigator exists before the panel is set as its root, and it is
    // resized to 1200x820 and shown so that isVisible checks and width-dependent layouts (chips,
    // legend) start from a wide, visible window.
    Escenario()
    {
        navegador = std::make_unique<Navegador>();
        // The lambda captures this, so the callback counts into this Escenario for as long as the
        // panel may call it.
        panel = new PanelPrincipal(&idioma, &tema, [this] { ++llamadasCuenta; });
        navegador->establecerRaiz(panel);
        navegador->resize(1200, 820);
        navegador->show();
    }
    // Resetting in the body releases the navigator before any member is destroyed, while the
    // notifiers and the counter that the panel points at still exist.
    ~Escenario() { navegador.reset(); }
};

// A page standing in for a screen that the dashboard opens.
struct DestinoSimulado {
    // Incremented by the factory each time the dashboard asks for this destination, so a test can
    // tell how many pages were opened.
    int abiertas = 0;
    // A QPointer becomes null once the page is deleted, so it never dangles after a page closes.
    QPointer<Pagina> ultima;
    // Holds the parameters of the most recent opening; the privacy test calls the
    // alCambiarCuentaLocal callback stored here.
    ParametrosDestino contexto;
};

// Registers a factory for destination d. The record is shared with the lambda, so the test and the
// factory see the same counter and last page for as long as the override stays registered.
void simular(Destino d, std::shared_ptr<DestinoSimulado> registro)
{
    destinos_prueba::establecer(d, [registro](const ParametrosDestino &c) -> Pagina * {
        ++registro->abiertas;
        registro->contexto = c;
        // Each opening builds a fresh page named paginaSimulada, so closing one with cerrar()
        // affects only that opening.
        auto *p = new Pagina(QStringLiteral("Simulada"));
        p->setObjectName(QStringLiteral("paginaSimulada"));
        registro->ultima = p;
        return p;
    });
}

// Lets a rebuilt body show and the old one go.
void vaciarEliminados()
{
    // processEvents runs queued work first, such as a rebuild scheduled by a click, a reload or a
    // close.
    QCoreApplication::processEvents();
    // Widgets scheduled with deleteLater are destroyed only by DeferredDelete events. Without
    // this, findChild could still return a child of the old body; recargaConservaElDesplazamiento
    // depends on this when it checks that a new scroll area replaced the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Switches an existing recurring item to a weekly frequency. It is used after recurrente() so that
// the parking and class items repeat every 7 days.
void semanal(qint64 id)
{
    // The id is passed as a bound parameter, not formatted into the SQL text.
    sql::ejecutar(db(), QStringLiteral("UPDATE transacciones_recurrentes SET frecuencia = 'semanal' WHERE id = ?"), {id});
}

// Ledgers for the forecast card, from Mar 18 for 30 days.
void montarPrevision(const QString &caso)
{
    // Bank alone with one 600 rent on Mar 31, so the total only drops once and no account crosses
    // zero.
    if (caso == QLatin1String("sinNegativas")) {
        const qint64 banco = cuenta(QStringLiteral("Bank"), 1000);
        recurrente(QStringLiteral("Rent"), 600, QStringLiteral("gasto"), banco, QStringLiteral("2026-03-31"));
    } else if (caso == QLatin1String("cartera") || caso == QLatin1String("dosNegativas")) {
        // Bank starts at 1000 for cartera and at 100 for dosNegativas; only the starting bank
        // balance and the extra rent differ between the two cases.
        const qint64 banco = cuenta(QStringLiteral("Bank"), caso == QLatin1String("cartera") ? 1000 : 100);
        const qint64 cartera = cuenta(QStringLiteral("Wallet"), 30);
        // Wallet 30 pays 20 every 7 days from Mar 20, which gives five payments by Apr 17 (Mar 20,
        // 27, Apr 3, 10, 17). That is 100 out: 1030 - 100 = 930 for cartera, and 130 - 100 - 600 =
        // -570 for dosNegativas.
        semanal(recurrente(QStringLiteral("Parking"), 20, QStringLiteral("gasto"), cartera, QStringLiteral("2026-03-20")));
        // The extra 600 rent on Bank turns Bank's 100 negative on Apr 1, which is later than the
        // wallet's Mar 27.
        if (caso == QLatin1String("dosNegativas"))
            recurrente(QStringLiteral("Rent"), 600, QStringLiteral("gasto"), banco, QStringLiteral("2026-04-01"));
    } else {
        // QFAIL records the failure and returns from this helper only; the data table uses just
        // the three known cases.
        QFAIL("unknown case");
    }
}

// True only for a non-null widget whose style sheet contains the current theme's error color as
// CSS text. A color set any other way, for example through the palette, is not detected.
bool enRojo(QWidget *w)
{
    return w && w->styleSheet().contains(colores::css(AppTheme::actual().error));
}

// Builds a budget alert by hand with the scope fixed to "Personal". semilla is the seed code; when
// set, the panel shows the category's name in the interface language, as
// alertasEnOrdenYPendientesEncima checks.
AlertaPresupuesto alerta(const QString &categoria, double asignado, double gastado, std::optional<QString> semilla = std::nullopt)
{
    AlertaPresupuesto a;
    a.nombreCategoria = categoria;
    a.codigoSemilla = semilla;
    a.nombreAmbito = QStringLiteral("Personal");
    a.asignado = asignado;
    a.gastado = gastado;
    return a;
}

} // namespace

class PruebaPanelPrincipal : public QObject {
    Q_OBJECT

private slots:
    // Runs once for the whole suite. Fonts are loaded and English applied before any widget is
    // built, and every expected string below is English.
    void initTestCase()
    {
        AppTheme::cargarFuentes();
        idioma::aplicar(QStringLiteral("en"));
    }

    void init()
    {
        // Each test starts from a reset environment and with no destination overrides, so a
        // factory registered by an earlier test cannot answer here.
        EntornoPrueba::reiniciar();
        destinos_prueba::restablecer();
        // Pins "now" to Mar 18, 2026 10:30. "This month" is March, "last month" is February, the
        // forecast window starts Mar 18, and due dates are owed relative to this day.
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
    }

    void cleanup()
    {
        // Overrides are cleared before the environment reset, so no factory lambda, with the
        // record it captured, outlives its test.
        destinos_prueba::restablecer();
        EntornoPrueba::reiniciar();
    }

    // The next 30 days in one card: the lowest total and the earliest
    // account to go below zero.
    void tarjetaDePrevision_data()
    {
        // caso picks the ledger from montarPrevision; minimoEnRojo says whether the lowest-balance
        // line uses the error color; negativa is the expected first-account-below-zero line.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("minimo");
        QTest::addColumn<bool>("minimoEnRojo");
        QTest::addColumn<QString>("negativa");
        // 1000, then 400 from Mar 31.
        QTest::newRow("no account below zero") << QStringLiteral("sinNegativas") << QStringLiteral("Lowest balance $400.00 on Mar 31") << false
                                               << QStringLiteral("No account goes below zero");
        // Wallet 30: 10 on Mar 20, -10 on Mar 27; the total falls 20 a week to 930.
        QTest::newRow("wallet below zero") << QStringLiteral("cartera") << QStringLiteral("Lowest balance $930.00 on Apr 17") << false
                                           << QStringLiteral("Wallet goes below zero on Mar 27");
        // Bank 100 goes to -500 on Apr 1, after the wallet: the wallet is named.
        QTest::newRow("the earliest of two") << QStringLiteral("dosNegativas") << QStringLiteral("Lowest balance -$570.00 on Apr 17") << true
                                             << QStringLiteral("Wallet goes below zero on Mar 27");
    }

    void tarjetaDePrevision()
    {
        QFETCH(QString, caso);
        QFETCH(QString, minimo);
        QFETCH(bool, minimoEnRojo);
        QFETCH(QString, negativa);
        // The ledger is written before the Escenario is built, because the card is read straight
        // after construction with no explicit reload.
        montarPrevision(caso);
        Escenario e;
        auto *tarjeta = e.panel->findChild<TarjetaApp *>(QStringLiteral("tarjetaPrevision"));
        QVERIFY(tarjeta);
        QCOMPARE(textoDe(tarjeta, "tituloPrevision"), QStringLiteral("Next 30 days"));
        QCOMPARE(textoDe(tarjeta, "minimoPrevision"), minimo);
        // The lowest balance is red only when the total itself goes negative (-570), not when a
        // single account does while the total stays positive (930).
        QCOMPARE(enRojo(tarjeta->findChild<QLabel *>(QStringLiteral("minimoPrevision"))), minimoEnRojo);
        QCOMPARE(textoDe(tarjeta, "negativaPrevision"), negativa);
        // The below-zero line is red whenever some account crosses zero, so only the sinNegativas
        // case stays plain.
        QCOMPARE(enRojo(tarjeta->findChild<QLabel *>(QStringLiteral("negativaPrevision"))), caso != QLatin1String("sinNegativas"));
        // The accessible name joins title, minimum and below-zero line with ". ", so a screen
        // reader hears the whole card as one item.
        QCOMPARE(tarjeta->accessibleName(), QStringLiteral("Next 30 days. %1. %2").arg(minimo, negativa));
    }

    // Pressing the card (pointer or keyboard) opens the forecast; a write
    // shows on it at once; a hidden balance hides its amount too.
    void tarjetaDePrevisionAbreYSigueAlLibro()
    {
        // The forecast destination is simulated before the panel exists, so the card's press opens
        // a counted page instead of a real screen.
        auto registro = std::make_shared<DestinoSimulado>();
        simular(Destino::prevision, registro);
        montarPrevision(QStringLiteral("sinNegativas"));
        Escenario e;
        // The card is looked up afresh each time, because a reload or a balance toggle can rebuild
        // the body and delete the previous card.
        auto tarjeta = [&e] { return e.panel->findChild<TarjetaApp *>(QStringLiteral("tarjetaPrevision")); };
        QTest::mouseClick(tarjeta(), Qt::LeftButton);
        QCOMPARE(registro->abiertas, 1);
        // Closing with false after the page was opened; the ledger is unchanged at this point.
        registro->ultima->cerrar(false);
        vaciarEliminados();
        // Second path: a focused card activated with Return must open the page just like a mouse
        // click.
        tarjeta()->setFocus();
        QTest::keyClick(tarjeta(), Qt::Key_Return);
        QCOMPARE(registro->abiertas, 2);
        registro->ultima->cerrar(false);
        vaciarEliminados();

        // These writes happen while the panel is already shown; nothing calls cargar(), so the
        // card has to update on its own.
        const qint64 cartera = cuenta(QStringLiteral("Wallet"), 30);
        semanal(recurrente(QStringLiteral("Parking"), 20, QStringLiteral("gasto"), cartera, QStringLiteral("2026-03-20")));
        // QTRY_COMPARE keeps spinning the event loop, because the update arrives through it and
        // not inside the write calls.
        QTRY_COMPARE(textoDe(tarjeta(), "negativaPrevision"), QStringLiteral("Wallet goes below zero on Mar 27"));
        // 1030, less 20 a week from Mar 20 and the rent on Mar 31: 330 on Apr 17.
        QCOMPARE(textoDe(tarjeta(), "minimoPrevision"), QStringLiteral("Lowest balance $330.00 on Apr 17"));

        // Masking rebuilds the body, hence vaciarEliminados before the card is looked up again.
        e.panel->alternarSaldo();
        vaciarEliminados();
        // Both checks are needed: the amount must be gone and the bullet mask must be shown in its
        // place.
        QVERIFY(!textoDe(tarjeta(), "minimoPrevision").contains(QStringLiteral("330")));
        QVERIFY(textoDe(tarjeta(), "minimoPrevision").contains(QStringLiteral("••••")));
    }

    void sinCuentasNoHayTarjetaDePrevision()
    {
        Escenario e;
        // With no accounts the load still succeeds and datos() is set; only the forecast inside it
        // is empty.
        QVERIFY(e.panel->datos());
        QVERIFY(!e.panel->datos()->prevision);
        // An empty forecast means no card at all, not an empty card.
        QVERIFY(!e.panel->findChild<TarjetaApp *>(QStringLiteral("tarjetaPrevision")));
    }

    // A write made elsewhere (an import on a worker, the assistant) shows
    // without anyone asking; under a page it waits until the dashboard is
    // seen again, and the news of a write it already read costs no reload.
    void unaEscrituraDeOtroLugarSeMuestra()
    {
        // Bank 100 is the only account, so saldoTotal() is the bank balance.
        const qint64 banco = cuenta(QStringLiteral("Bank"), 100);
        Escenario e;
        // The spy is attached after construction, so the initial load is not counted and every
        // count below is a reload.
        QSignalSpy cargas(e.panel, &PanelPrincipal::datosCargados);
        QCOMPARE(e.panel->datos()->saldoTotal(), 100.0);

        const QString ruta = BaseDatos::instancia().rutaArchivo();
        // The insert runs on a worker thread through its own write connection to the same file, so
        // the panel learns of it only through whatever change news reaches it, not through a call
        // in this test.
        QtConcurrent::run([ruta, banco] {
            ConexionPropia escritor(ruta, ConexionPropia::Modo::escritura);
            sql::ejecutar(escritor.db(), QStringLiteral("INSERT INTO transacciones (fecha, descripcion, monto, tipo, cuenta_id, creado_en)"
                                                        " VALUES ('2026-03-17', 'Imported', 40, 'gasto', ?, '2026-03-17')"),
                          {banco});
        }).waitForFinished();
        // 100 - 40 = 60. The QTRY waits for the news to reach the panel through the event loop.
        QTRY_COMPARE(e.panel->datos()->saldoTotal(), 60.0);
        // Exactly one reload for one outside write.
        QCOMPARE(cargas.count(), 1);

        // Pushing a page covers the dashboard; a write made now must not reload it while it is
        // hidden.
        auto *pagina = new Pagina(QStringLiteral("Over"));
        e.navegador->empujar(pagina);
        gasto(banco, QStringLiteral("2026-03-18"), 10);
        // Events are processed so that any reload the write would trigger has had its chance to
        // run; the count must still be 1.
        QCoreApplication::processEvents();
        QCOMPARE(cargas.count(), 1);
        // Uncovering the dashboard applies the write it missed: 60 - 10 = 50, with a single
        // reload.
        pagina->cerrar(false);
        QTRY_COMPARE(e.panel->datos()->saldoTotal(), 50.0);
        QCOMPARE(cargas.count(), 2);

        // Its own reload already read this write: the news adds no second one.
        gasto(banco, QStringLiteral("2026-03-18"), 5);
        // An explicit reload counts immediately, since cargar() emits datosCargados before
        // returning.
        e.panel->cargar();
        QCOMPARE(cargas.count(), 3);
        QCoreApplication::processEvents();
        QCOMPARE(cargas.count(), 3);
        // 100 - 40 - 10 - 5 = 45: the explicit load already included the 5 expense.
        QCOMPARE(e.panel->datos()->saldoTotal(), 45.0);
    }

    void tarjetaMotivacional_data()
    {
        // ingresos and gastos are this month's totals; visible says whether the card exists at
        // all.
        QTest::addColumn<double>("ingresos");
        QTest::addColumn<double>("gastos");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("solo ingresos") << 1000.0 << 0.0 << true << QStringLiteral("You're on track!")
                                       << QStringLiteral("You've saved $1,000.00 this month. Keep it up to reach your goals.");
        // Saved amount is income minus expenses: 1500 - 200.5 = 1299.50, shown with a thousands
        // separator.
        QTest::newRow("ahorro") << 1500.0 << 200.5 << true << QStringLiteral("You're on track!")
                                << QStringLiteral("You've saved $1,299.50 this month. Keep it up to reach your goals.");
        // Equal income and expenses already count as overspending; only a positive difference gets
        // the "on track" wording.
        QTest::newRow("iguales") << 300.0 << 300.0 << true << QStringLiteral("Watch your spending this month")
                                 << QStringLiteral("You spent more than you earned. Review your categories.");
        QTest::newRow("solo gastos") << 0.0 << 80.0 << true << QStringLiteral("Watch your spending this month")
                                     << QStringLiteral("You spent more than you earned. Review your categories.");
        // A month with neither income nor expenses has no card, so titulo and texto are left
        // empty.
        QTest::newRow("mes vacio") << 0.0 << 0.0 << false << QString() << QString();
    }

    void tarjetaMotivacional()
    {
        QFETCH(double, ingresos);
        QFETCH(double, gastos);
        QFETCH(bool, visible);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        // The opening balance of 100 is not income for the month: the "solo ingresos" row expects
        // exactly $1,000.00 saved.
        const qint64 banco = cuenta(QStringLiteral("Banco"), 100);
        // Zero amounts are skipped so that "mes vacio" really has no transactions this month.
        if (ingresos > 0)
            ingreso(banco, QStringLiteral("2026-03-02"), ingresos);
        // Expense dated the day after the income, still inside March.
        if (gastos > 0)
            gasto(banco, QStringLiteral("2026-03-03"), gastos);
        Escenario e;
        auto *tarjeta = e.panel->findChild<TarjetaApp *>(QStringLiteral("tarjetaMotivacional"));
        // Whether the card exists is compared first; the row checks stop here for the empty month.
        QCOMPARE(tarjeta != nullptr, visible);
        if (!visible)
            return;
        QCOMPARE(textoDe(tarjeta, "tituloMotivacional"), titulo);
        QCOMPARE(textoDe(tarjeta, "textoMotivacional"), texto);
    }

    void tarjetaMotivacionalAbreSuDestino_data()
    {
        QTest::addColumn<double>("ingresos");
        QTest::addColumn<bool>("metas");
        // 900 income against a 100 expense is on track, so the card opens goals; 10 against 100 is
        // overspending, so it opens transactions.
        QTest::newRow("en camino: metas") << 900.0 << true;
        QTest::newRow("cuidado: transacciones") << 10.0 << false;
    }

    void tarjetaMotivacionalAbreSuDestino()
    {
        QFETCH(double, ingresos);
        QFETCH(bool, metas);
        // Both destinations are simulated so that the test can see which one was opened and that
        // the other stayed at zero.
        auto aMetas = std::make_shared<DestinoSimulado>();
        auto aTransacciones = std::make_shared<DestinoSimulado>();
        simular(Destino::metas, aMetas);
        simular(Destino::transacciones, aTransacciones);
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        ingreso(banco, QStringLiteral("2026-03-02"), ingresos);
        gasto(banco, QStringLiteral("2026-03-03"), 100);
        Escenario e;
        auto *tarjeta = e.panel->findChild<TarjetaApp *>(QStringLiteral("tarjetaMotivacional"));
        QVERIFY(tarjeta);
        tarjeta->setFocus();
        QTest::keyClick(tarjeta, Qt::Key_Return);
        QCOMPARE(aMetas->abiertas, metas ? 1 : 0);
        QCOMPARE(aTransacciones->abiertas, metas ? 0 : 1);
        // Depth 1 means exactly one page was pushed on top of the dashboard.
        QCOMPARE(e.navegador->profundidad(), 1);
    }

    void chipsDeVariacion()
    {
        // Opening balance 0, so the balance chip compares only what the transactions add.
        const qint64 banco = cuenta(QStringLiteral("Banco"), 0);
        // February: income only; March: both.
        ingreso(banco, QStringLiteral("2026-02-10"), 1000);
        ingreso(banco, QStringLiteral("2026-03-10"), 1500);
        gasto(banco, QStringLiteral("2026-03-11"), 250);
        Escenario e;
        auto *tarjetaIngresos = e.panel->findChild<TarjetaApp *>(QStringLiteral("tarjetaIngresos"));
        auto *tarjetaGastos = e.panel->findChild<TarjetaApp *>(QStringLiteral("tarjetaGastos"));
        QVERIFY(tarjetaIngresos && tarjetaGastos);
        auto *chipIngresos = tarjetaIngresos->findChild<ChipVariacion *>(QStringLiteral("chipFlujo"));
        auto *chipGastos = tarjetaGastos->findChild<ChipVariacion *>(QStringLiteral("chipFlujo"));
        QVERIFY(chipIngresos->isVisible());
        // Income went from 1000 in February to 1500 in March: (1500 - 1000) / 1000 = 50.0%.
        QCOMPARE(chipIngresos->texto(), QStringLiteral("50.0% vs. last month"));
        // A rise uses the theme's primary color.
        QCOMPARE(chipIngresos->color(), AppTheme::actual().primary);
        // No expenses last month: no chip on the expense card.
        QVERIFY(!chipGastos->isVisible());
        // The chip holds no value at all, not a zero, when last month had nothing to compare
        // against.
        QVERIFY(!chipGastos->valor().has_value());
        // Balance: February ended at 1000, now 2250.
        auto *chipSaldo = e.panel->findChild<ChipVariacion *>(QStringLiteral("chipSaldo"));
        QVERIFY(chipSaldo->isVisible());
        // End of February 1000, now 1000 + 1500 - 250 = 2250: (2250 - 1000) / 1000 = 125.0%.
        QCOMPARE(chipSaldo->texto(), QStringLiteral("125.0% vs. last month"));
    }

    void chipTexto_data()
    {
        // valor is the percentage change; texto is the full text the chip reports; color is the
        // one it picks for that direction.
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QColor>("color");
        // One decimal, rounded: 12.34 shows as 12.3.
        QTest::newRow("sube") << 12.34 << QStringLiteral("12.3% vs. last month") << QColor(0x1FD79B);
        // A fall shows without its minus sign; the color alone tells the direction.
        QTest::newRow("baja") << -7.0 << QStringLiteral("7.0% vs. last month") << QColor(0xFF8A80);
        // Zero takes the same color as a rise.
        QTest::newRow("cero sube") << 0.0 << QStringLiteral("0.0% vs. last month") << QColor(0x1FD79B);
        QTest::newRow("mas de cien") << 250.0 << QStringLiteral("250.0% vs. last month") << QColor(0x1FD79B);
    }

    void chipTexto()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QFETCH(QColor, color);
        // Built without a parent: the color comes from the sign of the value.
        ChipVariacion chip(valor);
        QCOMPARE(chip.texto(), texto);
        QCOMPARE(chip.color(), color);
        // texto() reports the whole phrase, while the trailing words sit in their own label named
        // textoVariacion.
        QCOMPARE(chip.findChild<QLabel *>(QStringLiteral("textoVariacion"))->text(), QStringLiteral("vs. last month"));
        // An explicit color wins over the one chosen from the sign.
        ChipVariacion forzado(valor, QColor(Qt::magenta));
        QCOMPARE(forzado.color(), QColor(Qt::magenta));
        QWidget padre;
        // With no value the chip stays hidden even after its parent is shown.
        auto *ninguno = new ChipVariacion(std::nullopt, std::nullopt, false, &padre);
        padre.show();
        QVERIFY(!ninguno->isVisible());
    }

    // From 400 wide and back: the chips' trailing words come back whole
    // without a reload.
    void chipsVuelvenAlCrecerLaVentana()
    {
        // Both months have income and expenses, so both flow chips exist and carry their trailing
        // label.
        const qint64 banco = cuenta(QStringLiteral("Banco"), 0);
        ingreso(banco, QStringLiteral("2026-02-10"), 1000);
        gasto(banco, QStringLiteral("2026-02-11"), 100);
        ingreso(banco, QStringLiteral("2026-03-10"), 1500);
        gasto(banco, QStringLiteral("2026-03-11"), 250);
        Escenario e;
        // Counted from here: resizing must not cause any reload.
        QSignalSpy cargas(e.panel, &PanelPrincipal::datosCargados);
        auto textos = [&e] {
            QList<EtiquetaLinea *> r;
            // Each card's chip label is found by name within that card, giving one label per card.
            for (const char *tarjeta : {"tarjetaIngresos", "tarjetaGastos"})
                r << e.panel->findChild<TarjetaApp *>(QString::fromLatin1(tarjeta))->findChild<EtiquetaLinea *>(QStringLiteral("textoVariacion"));
            return r;
        };
        QCOMPARE(textos().size(), 2);
        for (EtiquetaLinea *t : textos())
            QTRY_VERIFY(!t->recortada());
        // At 400 wide the trailing words do not fit and are elided.
        e.navegador->resize(400, 820);
        for (EtiquetaLinea *t : textos())
            QTRY_VERIFY(t->recortada());
        // Widening again must give back the full text from the label itself, since no reload
        // rebuilt the chips in between.
        e.navegador->resize(1200, 820);
        for (EtiquetaLinea *t : textos()) {
            QTRY_VERIFY(!t->recortada());
            QCOMPARE(t->text(), QStringLiteral("vs. last month"));
        }
        QCOMPARE(cargas.count(), 0);
    }

    // An item confirmed or skipped takes its buttons away: focus stays in
    // the sheet, Escape still closes it, and the sheet shrinks to what is left.
    void hojaConservaElFocoYSeAjustaTrasConfirmar_data()
    {
        // Either button removes the item from the sheet, so both paths must keep focus and shrink
        // the sheet.
        QTest::addColumn<QString>("boton");
        QTest::newRow("confirmar") << QStringLiteral("botonConfirmar");
        QTest::newRow("omitir") << QStringLiteral("botonOmitir");
    }

    void hojaConservaElFocoYSeAjustaTrasConfirmar()
    {
        QFETCH(QString, boton);
        const qint64 banco = cuenta(QStringLiteral("Banco"), 500);
        // Two items with their due dates fit below the sheet's height limit,
        // so one fewer shows as a smaller sheet.
        recurrente(QStringLiteral("Internet"), 45, QStringLiteral("gasto"), banco, QStringLiteral("2026-03-10"));
        recurrente(QStringLiteral("Sueldo"), 900, QStringLiteral("ingreso"), banco, QStringLiteral("2026-03-15"));
        Escenario e;
        // The window must be active for setFocus and QApplication::focusWidget to report real
        // keyboard focus.
        e.navegador->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.navegador.get()));
        // The sheet is measured only after its opening has finished (progress 1.0); during the
        // animation its height is not final.
        HojaInferior *hoja = e.panel->mostrarNotificaciones();
        QTRY_COMPARE(hoja->progreso(), 1.0);
        const int alto = hoja->panel()->height();
        // The first matching button belongs to the first item, so the item that had focus is the
        // one removed.
        auto *primero = hoja->findChildren<QPushButton *>(boton).first();
        primero->setFocus();
        QVERIFY(primero->hasFocus());
        QTest::keyClick(primero, Qt::Key_Return);
        vaciarEliminados();
        auto *contenido = hoja->findChild<ContenidoNotificaciones *>();
        QCOMPARE(contenido->pendientes().size(), 1);
        // After the item goes, focus must have moved somewhere and not simply been lost.
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(foco);
        // On failure the message names the class of the widget that took focus, which shows where
        // it went.
        QVERIFY2(hoja->isAncestorOf(foco), foco->metaObject()->className());
        // Must shrink by more than 40 px, so a layout that barely moves is not accepted.
        QTRY_VERIFY(hoja->panel()->height() < alto - 40);
        // The panel stays flush with the sheet's bottom edge after shrinking, rather than leaving
        // a gap underneath.
        QCOMPARE(hoja->panel()->geometry().bottom(), hoja->height() - 1);
        // The spy is attached before Escape, so the close that follows is counted exactly once.
        QSignalSpy cerrada(hoja, &HojaInferior::cerrada);
        QTest::keyClick(foco, Qt::Key_Escape);
        QTRY_COMPARE(cerrada.count(), 1);
    }

    // Three rents behind: each step says which due date it records, records
    // it today or on that date as chosen, and shows what is still owed.
    void pendienteAtrasadoPasoAPaso_data()
    {
        // boton picks how each due date is recorded; registradas lists the dates expected in the
        // ledger afterwards, in insertion order.
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QStringList>("registradas");
        const QString hoy = QStringLiteral("2026-03-18");
        QTest::newRow("hoy") << QStringLiteral("botonConfirmar") << QStringList{hoy, hoy, hoy};
        QTest::newRow("en su fecha") << QStringLiteral("botonRegistrarEnSuFecha")
                                     << QStringList{QStringLiteral("2026-01-01"), QStringLiteral("2026-02-01"), QStringLiteral("2026-03-01")};
    }

    void pendienteAtrasadoPasoAPaso()
    {
        QFETCH(QString, boton);
        QFETCH(QStringList, registradas);
        const qint64 banco = cuenta(QStringLiteral("Banco"), 500);
        // Rent due Jan 1; with today pinned to Mar 18, three monthly due dates are owed: Jan 1,
        // Feb 1 and Mar 1.
        const qint64 renta = recurrente(QStringLiteral("Rent"), 1200, QStringLiteral("gasto"), banco, QStringLiteral("2026-01-01"));
        // The content is built on its own, with no panel or sheet, from the repository's pending
        // list and a map of account names.
        ContenidoNotificaciones c(TransaccionRecurrenteRepositorio().obtenerPendientes(), {}, {{banco, QStringLiteral("Banco")}}, true);
        const QStringList vence{QStringLiteral("Due Jan 1, 2026"), QStringLiteral("Due Feb 1, 2026"), QStringLiteral("Due Mar 1, 2026")};
        // On the last step no other due date is left, so that label is absent and textoDe returns
        // its placeholder for a missing child.
        const QStringList mas{QStringLiteral("Also pending: Feb 1, 2026, Mar 1, 2026"), QStringLiteral("Also pending: Mar 1, 2026"),
                              QStringLiteral("<none: masPendientes>")};
        // Each step still shows a single item, the oldest date owed, until the last one is
        // handled.
        for (int paso = 0; paso < 3; ++paso) {
            QCOMPARE(c.pendientes().size(), 1);
            QVERIFY(!c.findChild<QWidget *>(QStringLiteral("alDia")));
            QCOMPARE(textoDe(&c, "vencimientoPendiente"), vence.at(paso));
            QCOMPARE(textoDe(&c, "masPendientes"), mas.at(paso));
            c.findChild<QPushButton *>(boton)->click();
            // Each click rebuilds the item, so the old widgets are flushed before the next step
            // reads them.
            vaciarEliminados();
        }
        QVERIFY(c.pendientes().isEmpty());
        QVERIFY(c.findChild<QWidget *>(QStringLiteral("alDia")));
        // cambiado() is set once anything was written, which is how the caller knows a reload is
        // due.
        QVERIFY(c.cambiado());
        QStringList fechas;
        // Ordering by id gives insertion order, so the dates match the order in which the steps
        // recorded them.
        for (const Fila &f : sql::consultar(db(), QStringLiteral("SELECT fecha FROM transacciones ORDER BY id")))
            fechas << f.value("fecha").toString();
        QCOMPARE(fechas, registradas);
        // After three records the next due date is Apr 1, the first one after today.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT proxima_fecha FROM transacciones_recurrentes WHERE id = ?"), {renta}).toString(),
                 QStringLiteral("2026-04-01"));
    }

    // A skip moves on to the next due date too, and a long tail is counted.
    void omitirMuestraLoQueQuedaYResumeLaCola()
    {
        const qint64 banco = cuenta(QStringLiteral("Banco"), 500);
        // Class due Feb 4, weekly once changed to that frequency below.
        const qint64 clase = recurrente(QStringLiteral("Class"), 20, QStringLiteral("gasto"), banco, QStringLiteral("2026-02-04"));
        sql::ejecutar(db(), QStringLiteral("UPDATE transacciones_recurrentes SET frecuencia = 'semanal' WHERE id = ?"), {clase});
        ContenidoNotificaciones c(TransaccionRecurrenteRepositorio().obtenerPendientes(), {}, {{banco, QStringLiteral("Banco")}}, true);
        // Feb 4, 11, 18, 25, Mar 4, 11 and today: seven owed.
        QCOMPARE(textoDe(&c, "vencimientoPendiente"), QStringLiteral("Due Feb 4, 2026"));
        // Of seven owed, one is shown as due, three are listed, and the remaining 3 are counted.
        QCOMPARE(textoDe(&c, "masPendientes"), QStringLiteral("Also pending: Feb 11, 2026, Feb 18, 2026, Feb 25, 2026 and 3 more"));
        c.findChild<QPushButton *>(QStringLiteral("botonOmitir"))->click();
        vaciarEliminados();
        // The skip advanced to Feb 11, and six are left: 1 due, 3 listed and 2 counted.
        QCOMPARE(textoDe(&c, "vencimientoPendiente"), QStringLiteral("Due Feb 11, 2026"));
        QCOMPARE(textoDe(&c, "masPendientes"), QStringLiteral("Also pending: Feb 18, 2026, Feb 25, 2026, Mar 4, 2026 and 2 more"));
        // Skipping records nothing in the ledger.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones")).toLongLong(), 0);
    }

    // A confirmation the ledger refuses keeps the item and says why.
    void confirmarFallidoLoDice()
    {
        const qint64 banco = cuenta(QStringLiteral("Banco"), 500);
        recurrente(QStringLiteral("Internet"), 45, QStringLiteral("gasto"), banco, QStringLiteral("2026-03-10"));
        // This temporary trigger aborts every insert on the connection that created it, so
        // confirming fails inside the ledger.
        db().exec("CREATE TEMP TRIGGER lleno BEFORE INSERT ON transacciones "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        Escenario e;
        HojaInferior *hoja = e.panel->mostrarNotificaciones();
        QTRY_COMPARE(hoja->progreso(), 1.0);
        auto *contenido = hoja->findChild<ContenidoNotificaciones *>();
        // Confirming by index, the same action the first item's confirm button performs.
        contenido->confirmar(0);
        // The failed confirmation leaves the item in the list.
        QCOMPARE(contenido->pendientes().size(), 1);
        // The notice carries a readable reason rather than the raw SQLite message.
        QCOMPARE(interfaz::aviso(contenido), QStringLiteral("Error saving: the ledger refused the change"));
        // Dropped before the test ends, so the trigger is gone before cleanup runs.
        db().exec("DROP TRIGGER temp.lleno");
    }

    void ocultarSaldoConservaChipYGrafica()
    {
        // 1000 opening + 500 + 234.50 = 1734.50 shown as the total.
        const qint64 banco = cuenta(QStringLiteral("Banco"), 1000);
        ingreso(banco, QStringLiteral("2026-02-10"), 500);
        ingreso(banco, QStringLiteral("2026-03-10"), 234.5);
        Escenario e;
        QCOMPARE(textoDe(e.panel, "montoSaldoTotal"), QStringLiteral("$1,734.50"));
        // The eye's text is the icon name, which changes with the state; its accessible name stays
        // the same in both states.
        auto *ojo = e.panel->findChild<QToolButton *>(QStringLiteral("botonOjoSaldo"));
        QCOMPARE(ojo->accessibleName(), QStringLiteral("Show or hide balance"));
        QCOMPARE(ojo->text(), QStringLiteral("visibility"));
        // A screen reader hears whether the balance shows.
        QVERIFY(QAccessible::queryAccessibleInterface(ojo)->state().checkable);
        QVERIFY(QAccessible::queryAccessibleInterface(ojo)->state().checked);
        // The click rebuilds the body, so the button is looked up again below instead of reusing
        // ojo.
        ojo->click();
        vaciarEliminados();
        QVERIFY(!e.panel->saldoVisible());
        // Masked text keeps the currency sign and replaces the digits with bullets.
        QCOMPARE(textoDe(e.panel, "montoSaldoTotal"), QStringLiteral("$ ••••••"));
        QCOMPARE(e.panel->findChild<QToolButton *>(QStringLiteral("botonOjoSaldo"))->text(), QStringLiteral("visibility_off"));
        QVERIFY(!QAccessible::queryAccessibleInterface(e.panel->findChild<QToolButton *>(QStringLiteral("botonOjoSaldo")))->state().checked);
        // Masking hides only the amount: the variation chip and the mini chart stay visible.
        QVERIFY(e.panel->findChild<ChipVariacion *>(QStringLiteral("chipSaldo"))->isVisible());
        auto *mini = e.panel->findChild<MiniGrafica *>(QStringLiteral("miniGrafica"));
        QVERIFY(mini && mini->isVisible());
        // The mini chart holds six values.
        QCOMPARE(mini->valores().size(), 6);
        // Masking survives a reload and is undone by the eye again.
        e.panel->cargar();
        vaciarEliminados();
        QCOMPARE(textoDe(e.panel, "montoSaldoTotal"), QStringLiteral("$ ••••••"));
        e.panel->findChild<QToolButton *>(QStringLiteral("botonOjoSaldo"))->click();
        vaciarEliminados();
        QCOMPARE(textoDe(e.panel, "montoSaldoTotal"), QStringLiteral("$1,734.50"));
    }

    void pantallaCerradaSinCambiosRecarga()
    {
        // The accounts screen is simulated so the drawer entry is enabled and its opening can be
        // counted.
        auto cuentas = std::make_shared<DestinoSimulado>();
        simular(Destino::cuentas, cuentas);
        const qint64 banco = cuenta(QStringLiteral("Banco"), 100);
        Escenario e;
        QSignalSpy cargas(e.panel, &PanelPrincipal::datosCargados);
        // The drawer is opened through the panel, and its entries are looked up in cajon(), not
        // among the body's children.
        e.panel->abrirCajon();
        auto *entrada = e.panel->cajon()->findChild<QAbstractButton *>(QStringLiteral("cajonCuentas"));
        QVERIFY(entrada && entrada->isEnabled());
        // Choosing an entry must also close the drawer, or it would stay over the pushed page.
        entrada->click();
        QVERIFY(!e.panel->cajon()->isVisible());
        QCOMPARE(cuentas->abiertas, 1);
        QCOMPARE(e.navegador->profundidad(), 1);
        // Something changes meanwhile; the screen then closes with false.
        gasto(banco, QStringLiteral("2026-03-05"), 40);
        // No reload while the accounts page covers the dashboard.
        QCOMPARE(cargas.count(), 0);
        cuentas->ultima->cerrar(false);
        // Closing with false still reloads, and at once, because the ledger changed while the page
        // was open.
        QCOMPARE(cargas.count(), 1);
        vaciarEliminados();
        // 100 - 40 = 60.
        QCOMPARE(textoDe(e.panel, "montoSaldoTotal"), QStringLiteral("$60.00"));
    }

    void formularioCanceladoNoRecargaGuardadoSi()
    {
        // The form destination is simulated, so the "+" button opens a counted page instead of the
        // real form.
        auto form = std::make_shared<DestinoSimulado>();
        simular(Destino::formTransaccion, form);
        const qint64 banco = cuenta(QStringLiteral("Banco"), 100);
        Escenario e;
        QSignalSpy cargas(e.panel, &PanelPrincipal::datosCargados);
        auto *mas = e.panel->findChild<QAbstractButton *>(QStringLiteral("botonNuevaTransaccion"));
        QVERIFY(mas->isEnabled());
        // The button's tooltip names its action.
        QCOMPARE(mas->toolTip(), QStringLiteral("New transaction"));
        mas->click();
        QCOMPARE(form->abiertas, 1);
        // Cancelled with nothing written: no reload and the same $100.00.
        form->ultima->cerrar(false);
        vaciarEliminados();
        QCOMPARE(cargas.count(), 0);
        QCOMPARE(textoDe(e.panel, "montoSaldoTotal"), QStringLiteral("$100.00"));

        mas->click();
        QCOMPARE(form->abiertas, 2);
        gasto(banco, QStringLiteral("2026-03-05"), 40);
        // Closing with true after a save reloads exactly once.
        form->ultima->cerrar(true);
        QCOMPARE(cargas.count(), 1);
        vaciarEliminados();
        // 100 - 40 = 60.
        QCOMPARE(textoDe(e.panel, "montoSaldoTotal"), QStringLiteral("$60.00"));
        // The news of the save it has already read costs no second load.
        QCOMPARE(cargas.count(), 1);

        // A write made while a cancelled form was open still shows.
        mas->click();
        // Written while the form is open, and the form then closes with false.
        gasto(banco, QStringLiteral("2026-03-06"), 10);
        form->ultima->cerrar(false);
        // The reload here arrives through the event loop, hence QTRY; 60 - 10 = 50 is then shown.
        QTRY_COMPARE(cargas.count(), 2);
        vaciarEliminados();
        QCOMPARE(textoDe(e.panel, "montoSaldoTotal"), QStringLiteral("$50.00"));
    }

    void privacidadDevuelveLaLlamadaYRecarga()
    {
        auto privacidad = std::make_shared<DestinoSimulado>();
        // The privacy screen is simulated so its opening parameters can be inspected.
        simular(Destino::privacidad, privacidad);
        Escenario e;
        QSignalSpy cargas(e.panel, &PanelPrincipal::datosCargados);
        e.panel->abrirCajon();
        // Opened from the drawer entry, like a user would.
        e.panel->cajon()->findChild<QAbstractButton *>(QStringLiteral("cajonPrivacidad"))->click();
        QCOMPARE(privacidad->abiertas, 1);
        // The screen receives the boot manager's callback…
        QVERIFY(privacidad->contexto.alCambiarCuentaLocal);
        privacidad->contexto.alCambiarCuentaLocal();
        QCOMPARE(e.llamadasCuenta, 1);
        // …and on the way back it runs once more, then the dashboard reloads.
        privacidad->ultima->cerrar(false);
        // Closing the screen ran the callback a second time, and the dashboard reloaded once.
        QCOMPARE(e.llamadasCuenta, 2);
        QCOMPARE(cargas.count(), 1);
    }

    void hojaDeNotificacionesRecargaUnaVezTrasConfirmar()
    {
        // Two items owed before today (Mar 10 and Mar 15), so the bell shows its dot.
        const qint64 banco = cuenta(QStringLiteral("Banco"), 500);
        recurrente(QStringLiteral("Internet"), 45, QStringLiteral("gasto"), banco, QStringLiteral("2026-03-10"));
        recurrente(QStringLiteral("Sueldo"), 900, QStringLiteral("ingreso"), banco, QStringLiteral("2026-03-15"));
        Escenario e;
        QVERIFY(e.panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones")));
        QSignalSpy cargas(e.panel, &PanelPrincipal::datosCargados);

        // The bell button opens the sheet, whose content is found under the navigator's window
        // rather than under the panel.
        e.panel->findChild<QToolButton *>(QStringLiteral("botonNotificaciones"))->click();
        auto *contenido = e.navegador->window()->findChild<ContenidoNotificaciones *>();
        QVERIFY(contenido);
        QCOMPARE(contenido->pendientes().size(), 2);
        QStringList detalles;
        for (QLabel *l : contenido->findChildren<QLabel *>(QStringLiteral("detallePendiente")))
            detalles << l->text();
        // Each detail is account name, a middle dot and the signed amount: minus for the expense,
        // plus for the income.
        QCOMPARE(detalles, (QStringList{QStringLiteral("Banco · -$45.00"), QStringLiteral("Banco · +$900.00")}));

        // The first confirm button belongs to Internet, the earlier of the two.
        contenido->findChildren<QPushButton *>(QStringLiteral("botonConfirmar")).first()->click();
        vaciarEliminados();
        QCOMPARE(contenido->pendientes().size(), 1);
        QCOMPARE(contenido->pendientes().first().descripcion, QStringLiteral("Sueldo"));
        QCOMPARE(contenido->findChildren<QPushButton *>(QStringLiteral("botonConfirmar")).size(), 1);
        // Confirming wrote one transaction for Internet.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones WHERE descripcion = 'Internet'")).toInt(), 1);
        // The figures wait for the sheet to close.
        QCOMPARE(cargas.count(), 0);
        // The balance still shows 500 while the sheet is open.
        QCOMPARE(textoDe(e.panel, "montoSaldoTotal"), QStringLiteral("$500.00"));

        // A QPointer lets the test see the sheet being deleted after it closes.
        QPointer<HojaInferior> hoja = e.navegador->window()->findChild<HojaInferior *>();
        hoja->cerrar();
        // Gone once its closing has run to the end: it cannot reload again.
        QTRY_VERIFY(!hoja);
        // One reload for the whole session in the sheet, however many items were confirmed.
        QCOMPARE(cargas.count(), 1);
        vaciarEliminados();
        // 500 - 45 = 455, and one pending item (Sueldo) remains in the reloaded data.
        QCOMPARE(textoDe(e.panel, "montoSaldoTotal"), QStringLiteral("$455.00"));
        QCOMPARE(e.panel->datos()->recurrentesPendientes.size(), 1);
    }

    void hojaSinAccionesNoRecarga()
    {
        const qint64 banco = cuenta(QStringLiteral("Banco"), 500);
        recurrente(QStringLiteral("Internet"), 45, QStringLiteral("gasto"), banco, QStringLiteral("2026-03-10"));
        Escenario e;
        QSignalSpy cargas(e.panel, &PanelPrincipal::datosCargados);
        // Opened and closed with no item touched.
        QPointer<HojaInferior> hoja = e.panel->mostrarNotificaciones();
        QSignalSpy cerrada(hoja, &HojaInferior::cerrada);
        hoja->cerrar();
        QTRY_VERIFY(!hoja);
        QCOMPARE(cerrada.count(), 1);
        // A sheet closed without any action does not reload the dashboard.
        QCOMPARE(cargas.count(), 0);
    }

    void omitirSoloMueveElVencimiento()
    {
        const qint64 banco = cuenta(QStringLiteral("Banco"), 500);
        const qint64 id = recurrente(QStringLiteral("Internet"), 45, QStringLiteral("gasto"), banco, QStringLiteral("2026-03-10"));
        Escenario e;
        e.panel->mostrarNotificaciones();
        auto *contenido = e.navegador->window()->findChild<ContenidoNotificaciones *>();
        // Skip moves only the due date: Mar 10 becomes Apr 10 and no transaction is written.
        contenido->findChild<QPushButton *>(QStringLiteral("botonOmitir"))->click();
        vaciarEliminados();
        // A skip still counts as a change, so the dashboard reloads when the sheet closes.
        QVERIFY(contenido->cambiado());
        QVERIFY(contenido->pendientes().isEmpty());
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones")).toInt(), 0);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT proxima_fecha FROM transacciones_recurrentes WHERE id = ?"), {id}).toString(),
                 QStringLiteral("2026-04-10"));
        // Nothing left: the sheet says so.
        QCOMPARE(textoDe(contenido, "textoAlDia"), QStringLiteral("You're all caught up"));
        // With nothing left, the pending card itself goes away and the caught-up text takes its
        // place.
        QVERIFY(!contenido->findChild<QWidget *>(QStringLiteral("tarjetaRecurrentesPendientes")));
    }

    void fallaAlConfirmarDejaElElemento()
    {
        const qint64 banco = cuenta(QStringLiteral("Banco"), 500);
        recurrente(QStringLiteral("Internet"), 45, QStringLiteral("gasto"), banco, QStringLiteral("2026-03-10"));
        Escenario e;
        e.panel->mostrarNotificaciones();
        auto *contenido = e.navegador->window()->findChild<ContenidoNotificaciones *>();
        // The ledger refuses every new transaction.
        sql::ejecutar(db(), QStringLiteral("CREATE TRIGGER no_insertar BEFORE INSERT ON transacciones BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
        // The trigger makes the insert fail, so the confirm must not advance the due date either.
        contenido->findChild<QPushButton *>(QStringLiteral("botonConfirmar"))->click();
        vaciarEliminados();
        QCOMPARE(contenido->pendientes().size(), 1);
        // cambiado() stays false, so closing the sheet will not reload.
        QVERIFY(!contenido->cambiado());
        // The due date is still Mar 10: the transaction and the advance of the date either both
        // happen or neither does.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT proxima_fecha FROM transacciones_recurrentes")).toString(),
                 QStringLiteral("2026-03-10"));
    }

    // A failed automatic backup is one notification for a run of failed
    // starts: the bell's dot and a card in the sheet, until it is dismissed
    // or followed to the Backup screen. Later failures of the same run stay
    // quiet; the first failure after a success is told again.
    void falloDeBackupUnaNotificacion_data()
    {
        // The failure card can be left by dismissing it or by following it to the Backup screen;
        // both paths must clear the dot.
        QTest::addColumn<QString>("boton");
        QTest::newRow("dismissed") << QStringLiteral("botonDescartarFalloBackup");
        QTest::newRow("opened") << QStringLiteral("botonVerCopiaSeguridad");
    }

    void falloDeBackupUnaNotificacion()
    {
        QFETCH(QString, boton);
        auto copias = std::make_shared<DestinoSimulado>();
        simular(Destino::copiaSeguridad, copias);
        cuenta(QStringLiteral("Banco"), 500);
        // The backup folder is set to a path under home whose parent was just removed, so every
        // automatic run fails to find it.
        const QString carpeta = QDir::home().filePath(QStringLiteral("usb/copias"));
        QDir(QDir::home().filePath(QStringLiteral("usb"))).removeRecursively();
        PreferenciasBackup().guardarCarpeta(carpeta);
        Escenario e;
        // No run has happened yet, so there is nothing to notify.
        QVERIFY(!e.panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones")));
        QSignalSpy cargas(e.panel, &PanelPrincipal::datosCargados);
        // One simulated app start: run the automatic backup, wait for it, then wait for the reload
        // it brings and flush the rebuilt body.
        const auto arrancar = [&] {
            const qsizetype antes = cargas.count();
            ServicioBackup::ejecutarAutomatico().waitForFinished();
            // The start's copy ends after the dashboard loaded: it shows unasked.
            QTRY_VERIFY(cargas.count() > antes);
            vaciarEliminados();
        };

        arrancar();
        // The first failure lights the dot and is the only notification.
        QVERIFY(e.panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones")));
        QCOMPARE(e.panel->datos()->totalNotificaciones(), 1);
        QPointer<HojaInferior> hoja = e.panel->mostrarNotificaciones();
        auto *contenido = e.navegador->window()->findChild<ContenidoNotificaciones *>();
        QCOMPARE(textoDe(contenido, "tituloFalloBackup"), QStringLiteral("Automatic backup failed"));
        QCOMPARE(textoDe(contenido, "textoFalloBackup"),
                 QStringLiteral("The backup folder %1 was not found. If it is on an external drive, connect it.").arg(carpeta));
        // With a failure card present, the sheet does not say it is caught up.
        QVERIFY(!contenido->findChild<QWidget *>(QStringLiteral("alDia")));
        contenido->findChild<QPushButton *>(boton)->click();
        vaciarEliminados();
        if (boton == QLatin1String("botonVerCopiaSeguridad")) {
            // Following the card closes the sheet and opens the Backup screen once.
            QTRY_VERIFY(!hoja);
            QCOMPARE(copias->abiertas, 1);
            copias->ultima->cerrar(false);
        } else {
            // Dismissing removes the failure from the content, which is then caught up, and the
            // sheet is closed by hand.
            QVERIFY(!contenido->hayFalloBackup());
            QCOMPARE(textoDe(contenido, "textoAlDia"), QStringLiteral("You're all caught up"));
            hoja->cerrar();
            QTRY_VERIFY(!hoja);
        }
        vaciarEliminados();
        QVERIFY(!e.panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones")));

        // The next start fails the same way: nothing new to tell.
        arrancar();
        QVERIFY(!e.panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones")));
        // The repeated failure of the same run of starts yields no falloBackup in the data.
        QCOMPARE(e.panel->datos()->falloBackup, std::nullopt);

        // With the folder back, the next run succeeds and clears the recorded failure.
        QVERIFY(QDir().mkpath(carpeta));
        arrancar();
        QCOMPARE(ServicioBackup::ultimoFallo(), std::nullopt);
        // Removing it again makes the next failure the first after a success, so it is notified
        // again.
        QVERIFY(QDir(QDir::home().filePath(QStringLiteral("usb"))).removeRecursively());
        arrancar();
        QVERIFY(e.panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones")));
        QCOMPARE(e.panel->datos()->totalNotificaciones(), 1);

        // Turned off, there is nothing to fix and nothing to tell.
        PreferenciasBackup().limpiarCarpeta();
        e.panel->cargar();
        vaciarEliminados();
        QVERIFY(!e.panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones")));
    }

    // An account the forecast sees below zero within a week is a
    // notification that opens the forecast; later, or never, it is not.
    void cuentaEnNegativoProntoNotifica_data()
    {
        // saldo is the wallet's opening balance; vence is when a 50 phone charge falls on the
        // wallet.
        QTest::addColumn<double>("saldo");
        QTest::addColumn<QString>("vence");
        QTest::addColumn<QString>("aviso");
        // 30 less 50 on Mar 21, three days after Mar 18.
        QTest::newRow("in 3 days") << 30.0 << QStringLiteral("2026-03-21") << QStringLiteral("Wallet may go below zero on Mar 21");
        // Mar 25 is 7 days after Mar 18 and is still inside the notice window.
        QTest::newRow("on the 7th day") << 30.0 << QStringLiteral("2026-03-25") << QStringLiteral("Wallet may go below zero on Mar 25");
        // Mar 28 is 10 days out: the forecast sees it, but it is too far ahead for a notice.
        QTest::newRow("in 10 days") << 30.0 << QStringLiteral("2026-03-28") << QString();
        // 200 - 50 = 150, so the wallet never goes below zero.
        QTest::newRow("never") << 200.0 << QStringLiteral("2026-03-21") << QString();
        // Already below zero before anything projected: nothing to foresee.
        QTest::newRow("already below zero") << -10.0 << QStringLiteral("2026-03-21") << QString();
    }

    void cuentaEnNegativoProntoNotifica()
    {
        QFETCH(double, saldo);
        QFETCH(QString, vence);
        QFETCH(QString, aviso);
        auto registro = std::make_shared<DestinoSimulado>();
        simular(Destino::prevision, registro);
        // A separate bank account with 1000 keeps the total positive, so only the wallet can warn.
        cuenta(QStringLiteral("Bank"), 1000);
        recurrente(QStringLiteral("Phone"), 50, QStringLiteral("gasto"), cuenta(QStringLiteral("Wallet"), saldo), vence);
        Escenario e;
        // Either exactly one notification or none.
        QCOMPARE(e.panel->datos()->totalNotificaciones(), aviso.isEmpty() ? 0 : 1);
        QCOMPARE(bool(e.panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones"))), !aviso.isEmpty());
        QPointer<HojaInferior> hoja = e.panel->mostrarNotificaciones();
        auto *contenido = e.navegador->window()->findChild<ContenidoNotificaciones *>();
        QVERIFY(contenido);
        // Each warning is a pressable row in its own card.
        const QList<QPushButton *> filas = contenido->findChildren<QPushButton *>(QStringLiteral("filaAvisoPrevision"));
        if (aviso.isEmpty()) {
            QVERIFY(filas.isEmpty());
            QVERIFY(!contenido->findChild<QWidget *>(QStringLiteral("tarjetaAvisosPrevision")));
            QCOMPARE(textoDe(contenido, "textoAlDia"), QStringLiteral("You're all caught up"));
            return;
        }
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas.first()->text(), aviso);
        // The row is enabled because the forecast destination exists.
        QVERIFY(filas.first()->isEnabled());
        QVERIFY(!contenido->findChild<QWidget *>(QStringLiteral("alDia")));
        // Pressing the row closes the sheet and opens the forecast once.
        filas.first()->click();
        QTRY_VERIFY(!hoja);
        QCOMPARE(registro->abiertas, 1);
        registro->ultima->cerrar(false);
        vaciarEliminados();
    }

    // Earliest first, and the same day by the accounts' names; without the
    // forecast screen the rows cannot be pressed.
    void avisosDeNegativoEnOrden()
    {
        // A forecast built by hand, with no ledger, to test only how warnings are chosen and
        // ordered.
        Prevision p;
        p.desde = QDate(2026, 3, 18);
        p.dias = 30;
        // Adds one account with today's balance and the first day, if any, on which it goes
        // negative.
        const auto agregar = [&p](qint64 id, double hoy, std::optional<QDate> negativo) {
            PrevisionCuenta c;
            c.cuenta.id = id;
            c.serie.saldoHoy = hoy;
            c.serie.primerDiaNegativo = negativo;
            p.cuentas << c;
        };
        // Accounts 1 and 3 cross on the same day, Mar 24; account 2 crosses earlier, on Mar 20.
        agregar(1, 10, QDate(2026, 3, 24));
        agregar(2, 10, QDate(2026, 3, 20));
        agregar(3, 10, QDate(2026, 3, 24));
        // Mar 26 is 8 days ahead, past the 7-day window, so account 4 gets no warning.
        agregar(4, 10, QDate(2026, 3, 26));
        // Account 5 is already below zero today, and account 6 never crosses, so neither warns.
        agregar(5, -5, QDate(2026, 3, 18));
        agregar(6, 10, std::nullopt);
        const QList<AvisoSaldoNegativo> avisos = datos_dashboard::avisosSaldoNegativo(p);
        // Three warnings: account 2, then 1 and 3 on the same day.
        QCOMPARE(avisos.size(), 3);
        QCOMPARE(avisos.at(0).cuentaId, 2);
        QCOMPARE(avisos.at(1).cuentaId, 1);
        QCOMPARE(avisos.at(2).cuentaId, 3);
        QCOMPARE(avisos.at(2).dia, QDate(2026, 3, 24));

        // The name map covers only ids 1 and 2, so account 3 is shown as "?".
        ContenidoNotificaciones c({}, {}, {{1, QStringLiteral("Bank")}, {2, QStringLiteral("Cash")}}, true);
        // false says the forecast cannot be opened, so every row is built disabled.
        c.mostrarAvisosSaldoNegativo(avisos, false);
        const QList<QPushButton *> filas = c.findChildren<QPushButton *>(QStringLiteral("filaAvisoPrevision"));
        QCOMPARE(filas.size(), 3);
        QCOMPARE(filas.at(0)->text(), QStringLiteral("Cash may go below zero on Mar 20"));
        QCOMPARE(filas.at(1)->text(), QStringLiteral("Bank may go below zero on Mar 24"));
        QCOMPARE(filas.at(2)->text(), QStringLiteral("? may go below zero on Mar 24"));
        QVERIFY(std::ranges::none_of(filas, &QWidget::isEnabled));
    }

    void hojaVaciaEstaAlDia()
    {
        cuenta(QStringLiteral("Banco"), 500);
        Escenario e;
        QVERIFY(!e.panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones")));
        e.panel->mostrarNotificaciones();
        auto *contenido = e.navegador->window()->findChild<ContenidoNotificaciones *>();
        QCOMPARE(textoDe(contenido, "tituloNotificaciones"), QStringLiteral("Notifications"));
        QCOMPARE(textoDe(contenido, "textoAlDia"), QStringLiteral("You're all caught up"));
    }

    void insigniaDeAlerta_data()
    {
        // insignia is the badge text, excedida whether the budget is used up, and relleno the
        // progress bar's fill fraction.
        QTest::addColumn<double>("asignado");
        QTest::addColumn<double>("gastado");
        QTest::addColumn<QString>("insignia");
        QTest::addColumn<bool>("excedida");
        QTest::addColumn<double>("relleno");
        // 79.6% is rounded to the nearest whole percent for the badge, while the bar keeps the
        // exact fraction 0.796.
        QTest::newRow("79.6 por ciento") << 100.0 << 79.6 << QStringLiteral("At 80%") << false << 0.796;
        QTest::newRow("80 por ciento") << 100.0 << 80.0 << QStringLiteral("At 80%") << false << 0.8;
        // 99.4 rounds down to 99, so the badge only says "Over budget" once spending reaches the
        // amount assigned.
        QTest::newRow("99.4 por ciento") << 100.0 << 99.4 << QStringLiteral("At 99%") << false << 0.994;
        // Spending exactly the assigned amount already counts as over budget.
        QTest::newRow("justo lo asignado") << 100.0 << 100.0 << QStringLiteral("Over budget") << true << 1.0;
        // The fill is capped at 1.0 however far spending goes past the assignment.
        QTest::newRow("250 por ciento") << 100.0 << 250.0 << QStringLiteral("Over budget") << true << 1.0;
        // 0.1 + 0.2 is a hair over 0.3 in binary: spending 0.3 still uses it all.
        QTest::newRow("redondeo binario") << (0.1 + 0.2) << 0.3 << QStringLiteral("Over budget") << true << 1.0;
    }

    void insigniaDeAlerta()
    {
        QFETCH(double, asignado);
        QFETCH(double, gastado);
        QFETCH(QString, insignia);
        QFETCH(bool, excedida);
        QFETCH(double, relleno);
        const AlertaPresupuesto a = alerta(QStringLiteral("Food"), asignado, gastado);
        // insignia() is static, so the badge text can be checked without building any widget.
        QCOMPARE(ContenidoNotificaciones::insignia(a), insignia);
        QCOMPARE(a.excedida(), excedida);

        // A content built only from this alert: no pending items and no account names.
        ContenidoNotificaciones c({}, {a}, {}, false);
        QCOMPARE(textoDe(&c, "insigniaAlerta"), insignia);
        auto *barra = c.findChild<BarraProgreso *>(QStringLiteral("barraProgreso"));
        // Compared with a tolerance, since fractions such as 0.796 come from a division.
        QVERIFY(std::abs(barra->fraccion() - relleno) < 1e-9);
        // Error color when over budget, tertiary otherwise.
        QCOMPARE(barra->color(), excedida ? AppTheme::actual().error : AppTheme::actual().tertiary);
        auto *tarjeta = c.findChild<QWidget *>(QStringLiteral("tarjetaAlertasPresupuesto"));
        // The card carries an excedida property matching the alert.
        QCOMPARE(tarjeta->property("excedida").toBool(), excedida);
        // The card's icon switches with the state; its text is an icon name.
        QCOMPARE(c.findChild<QLabel *>(QStringLiteral("iconoAlertas"))->text(),
                 excedida ? QStringLiteral("warning") : QStringLiteral("notifications_active"));
        // An alert exists, so the caught-up text is absent.
        QVERIFY(!c.findChild<QWidget *>(QStringLiteral("textoAlDia")));
    }

    void alertasEnOrdenYPendientesEncima()
    {
        TransaccionRecurrente r;
        r.id = 1;
        r.descripcion = QStringLiteral("Gym");
        r.monto = 30;
        r.tipo = QStringLiteral("gasto");
        // Account 77 is not in the empty name map, so its name shows as "?".
        r.cuentaId = 77;
        // A seeded category shows its name in the interface language, not the
        // one stored with the ledger.
        ContenidoNotificaciones c({r},
                                  {alerta(QStringLiteral("Comida"), 100, 120, QStringLiteral("seed_food")),
                                   alerta(QStringLiteral("Fun"), 100, 85)},
                                  {}, true);
        QStringList nombres;
        for (QLabel *l : c.findChildren<QLabel *>(QStringLiteral("categoriaAlerta")))
            nombres << l->text();
        // The alert spending 120 of 100 comes before the one at 85 of 100, and the seeded one
        // shows the English name.
        QCOMPARE(nombres, (QStringList{QStringLiteral("Food"), QStringLiteral("Fun")}));
        // An unknown account shows as "?".
        QCOMPARE(textoDe(&c, "detallePendiente"), QStringLiteral("? · -$30.00"));
        QWidget *pendientes = c.findChild<QWidget *>(QStringLiteral("tarjetaRecurrentesPendientes"));
        QWidget *alertas = c.findChild<QWidget *>(QStringLiteral("tarjetaAlertasPresupuesto"));
        // The widget is sized and shown so that the cards' positions are real when compared.
        c.resize(600, 800);
        c.show();
        // Pending items sit above budget alerts.
        QVERIFY(pendientes->mapTo(&c, QPoint()).y() < alertas->mapTo(&c, QPoint()).y());
        // The button to open the budget is enabled.
        QVERIFY(c.findChild<QPushButton *>(QStringLiteral("botonVerPresupuesto"))->isEnabled());
    }

    void cajonConDieciseisEntradas()
    {
        auto cuentas = std::make_shared<DestinoSimulado>();
        simular(Destino::cuentas, cuentas);
        // An empty factory makes Reports unavailable, so its entry should be disabled.
        destinos_prueba::establecer(Destino::reportes, {});
        Escenario e;
        e.panel->abrirCajon();
        CajonLateral *cajon = e.panel->cajon();
        QVERIFY(cajon->isVisible());
        // Expected names and labels, listed in the order they must appear from top to bottom.
        const QList<std::pair<const char *, QString>> esperadas{
            {"cajonTransacciones", QStringLiteral("Transactions")}, {"cajonCuentas", QStringLiteral("Accounts")},
            {"cajonAmbitos", QStringLiteral("Spaces")},             {"cajonCategorias", QStringLiteral("Categories")},
            {"cajonMetas", QStringLiteral("Goals")},                {"cajonPresupuesto", QStringLiteral("Monthly Budget")},
            {"cajonReportes", QStringLiteral("Reports")},           {"cajonPrevision", QStringLiteral("Cash-flow forecast")},
            {"cajonRecurrentes", QStringLiteral("Recurring")},
            {"cajonAsistente", QStringLiteral("AI Assistant")},     {"cajonCentroFiscal", QStringLiteral("Tax Center")},
            {"cajonIdioma", QStringLiteral("Change language")},     {"cajonApariencia", QStringLiteral("Appearance")},
            {"cajonPrivacidad", QStringLiteral("Privacy")},         {"cajonCopiaSeguridad", QStringLiteral("Backup")},
            {"cajonTerminos", QStringLiteral("Terms of use")},
        };
        QList<QAbstractButton *> entradas;
        // Only buttons named with the drawer prefix are entries; any other button inside the
        // drawer is not counted.
        for (QAbstractButton *b : cajon->findChildren<QAbstractButton *>())
            if (b->objectName().startsWith(QLatin1String("cajon")))
                entradas << b;
        QCOMPARE(entradas.size(), 16);
        // Each entry must sit strictly lower than the previous one, so the list order is the
        // visual order.
        int anterior = -1;
        for (const auto &[nombre, texto] : esperadas) {
            auto *b = cajon->findChild<QAbstractButton *>(QString::fromLatin1(nombre));
            QVERIFY2(b, nombre);
            QCOMPARE(b->text(), texto);
            QVERIFY(b->isVisible());
            const int y = b->mapTo(cajon, QPoint()).y();
            QVERIFY2(y > anterior, nombre);
            anterior = y;
        }
        // Entries follow the screens that can be opened.
        QVERIFY(cajon->findChild<QAbstractButton *>(QStringLiteral("cajonCuentas"))->isEnabled());
        QVERIFY(!cajon->findChild<QAbstractButton *>(QStringLiteral("cajonReportes"))->isEnabled());
        // Language and Appearance stay enabled: they open the panel's own dialogs rather than a
        // destination.
        QVERIFY(cajon->findChild<QAbstractButton *>(QStringLiteral("cajonIdioma"))->isEnabled());
        QVERIFY(cajon->findChild<QAbstractButton *>(QStringLiteral("cajonApariencia"))->isEnabled());
        // Escape closes it.
        QTest::keyClick(cajon, Qt::Key_Escape);
        QTRY_VERIFY(!cajon->isVisible());
    }

    void dialogoTema()
    {
        Escenario e;
        // The theme is set to dark first, so the dark option is the one marked current.
        e.tema.establecer(ModoTema::dark);
        QDialog *d = e.panel->mostrarDialogoTema();
        QTRY_VERIFY(d->isVisible());
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("tituloDialogo"))->text(), QStringLiteral("Appearance"));
        auto *sistema = d->findChild<QAbstractButton *>(QStringLiteral("opcionTemaSistema"));
        auto *claro = d->findChild<QAbstractButton *>(QStringLiteral("opcionTemaClaro"));
        auto *oscuro = d->findChild<QAbstractButton *>(QStringLiteral("opcionTemaOscuro"));
        QCOMPARE(sistema->text(), QStringLiteral("Automatic (system)"));
        QCOMPARE(claro->text(), QStringLiteral("Light"));
        QCOMPARE(oscuro->text(), QStringLiteral("Dark"));
        // The current choice is exposed through the actual property on the option button.
        QVERIFY(oscuro->property("actual").toBool());
        QVERIFY(!claro->property("actual").toBool());
        QPointer<QDialog> vigilado(d);
        // Choosing light closes the dialog and changes both the stored preference and the
        // notifier.
        claro->click();
        // The dialog may be deleted or only hidden; either one passes.
        QTRY_VERIFY(!vigilado || !vigilado->isVisible());
        QCOMPARE(PreferenciasTema().obtenerTema(), ModoTema::light);
        QCOMPARE(e.tema.valor(), ModoTema::light);
    }

    void dialogoTemaConTeclado()
    {
        Escenario e;
        e.tema.establecer(ModoTema::light);
        QDialog *d = e.panel->mostrarDialogoTema();
        QTRY_VERIFY(d->isVisible());
        auto *oscuro = d->findChild<QAbstractButton *>(QStringLiteral("opcionTemaOscuro"));
        // Keyboard path: the focused option is activated with Return.
        oscuro->setFocus();
        QTest::keyClick(oscuro, Qt::Key_Return);
        QCOMPARE(e.tema.valor(), ModoTema::dark);
        QCOMPARE(PreferenciasTema().obtenerTema(), ModoTema::dark);
        // Escape leaves the theme as it is.
        QPointer<QDialog> otro = e.panel->mostrarDialogoTema();
        QTRY_VERIFY(otro->isVisible());
        QTest::keyClick(otro, Qt::Key_Escape);
        QTRY_VERIFY(!otro || !otro->isVisible());
        // After Escape the theme is still the dark one chosen just before.
        QCOMPARE(e.tema.valor(), ModoTema::dark);
    }

    void dialogoIdioma()
    {
        Escenario e;
        QDialog *d = e.panel->mostrarDialogoIdioma();
        QTRY_VERIFY(d->isVisible());
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("tituloDialogo"))->text(), QStringLiteral("Language"));
        // The two options are compared by position: Spanish is listed above English.
        auto *espanol = d->findChild<QAbstractButton *>(QStringLiteral("opcionEspanol"));
        auto *ingles = d->findChild<QAbstractButton *>(QStringLiteral("opcionIngles"));
        QCOMPARE(espanol->text(), QStringLiteral("Español"));
        QCOMPARE(ingles->text(), QStringLiteral("English"));
        QVERIFY(espanol->mapTo(d, QPoint()).y() < ingles->mapTo(d, QPoint()).y());
        // With English applied for the suite, English is the one marked current.
        QVERIFY(ingles->property("actual").toBool());
        QVERIFY(!espanol->property("actual").toBool());
        // The language in use is still stored.
        ingles->click();
        QCOMPARE(PreferenciasIdioma().obtenerIdioma(), std::optional<QString>(QStringLiteral("en")));
        QCOMPARE(e.idioma.valor(), std::optional<QString>(QStringLiteral("en")));

        // Attached after the first choice, so only the change to Spanish is counted, and it fires
        // exactly once.
        QSignalSpy cambios(&e.idioma, &NotificadorIdioma::cambiado);
        // A new dialog is opened for the second choice.
        e.panel->mostrarDialogoIdioma()->findChild<QAbstractButton *>(QStringLiteral("opcionEspanol"))->click();
        QCOMPARE(PreferenciasIdioma().obtenerIdioma(), std::optional<QString>(QStringLiteral("es")));
        QCOMPARE(e.idioma.valor(), std::optional<QString>(QStringLiteral("es")));
        QCOMPARE(cambios.count(), 1);
    }

    void cargaFallidaMuestraSoloElErrorYF5Recarga()
    {
        cuenta(QStringLiteral("Banco"), 10);
        Escenario e;
        bool fallar = true;
        // Replaces the panel's loader; while fallar is true every load throws an SQLite corruption
        // error.
        e.panel->establecerCargador([&fallar]() -> DatosDashboard {
            if (fallar)
                throw SQLite::Exception("database disk image is malformed", SQLITE_CORRUPT);
            return datos_dashboard::cargarDatos();
        });
        vaciarEliminados();
        // The corruption code is turned into a plain message shown in the error label.
        QCOMPARE(textoDe(e.panel, "errorPanel"), QStringLiteral("the ledger file is damaged"));
        // The header and balance card are not built at all while loading fails.
        QVERIFY(!e.panel->findChild<QWidget *>(QStringLiteral("encabezadoPanel")));
        QVERIFY(!e.panel->findChild<QWidget *>(QStringLiteral("tarjetaSaldoTotal")));
        // The frame stays usable.
        QVERIFY(e.panel->findChild<QWidget *>(QStringLiteral("barraInferior"))->isVisible());
        QVERIFY(e.panel->findChild<QAbstractButton *>(QStringLiteral("itemMas"))->isEnabled());
        fallar = false;
        // The window is made active and the panel focused so that the F5 key press reaches the
        // panel.
        e.navegador->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.navegador.get()));
        e.panel->setFocus();
        // F5 reloads, now through the loader that succeeds, and the error and its label go away.
        QTest::keyClick(e.panel, Qt::Key_F5);
        vaciarEliminados();
        QVERIFY(!e.panel->error());
        QCOMPARE(textoDe(e.panel, "montoSaldoTotal"), QStringLiteral("$10.00"));
        QVERIFY(!e.panel->findChild<QLabel *>(QStringLiteral("errorPanel")));
    }

    void itemPanelRecarga()
    {
        Escenario e;
        QSignalSpy cargas(e.panel, &PanelPrincipal::datosCargados);
        auto *item = e.panel->findChild<ItemBarra *>(QStringLiteral("itemPanel"));
        // The Dashboard item is the highlighted one, since this panel is the screen shown.
        QVERIFY(item->resaltado());
        QCOMPARE(item->text(), QStringLiteral("Dashboard"));
        // Pressing it while already on the dashboard reloads once.
        item->click();
        QCOMPARE(cargas.count(), 1);
        for (const char *nombre : {"itemTransacciones", "itemMetas", "itemMas"})
            QVERIFY(!e.panel->findChild<ItemBarra *>(QString::fromLatin1(nombre))->resaltado());
        // The "more" item opens the drawer.
        e.panel->findChild<ItemBarra *>(QStringLiteral("itemMas"))->click();
        QVERIFY(e.panel->cajon()->isVisible());
    }

    // At the window's narrowest with the largest amounts, the legend goes
    // under the chart and keeps every category's name whole; with room it
    // stays beside the chart.
    void leyendaEstrechaConservaLosNombres_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("apilada");
        QTest::newRow("narrowest window") << 400 << true;
        QTest::newRow("wide window") << 1200 << false;
    }

    void leyendaEstrechaConservaLosNombres()
    {
        QFETCH(int, ancho);
        QFETCH(bool, apilada);
        // Two categories in the personal scope, with the largest amounts the test uses, so the
        // legend's amounts are as wide as they get.
        const qint64 personal = ambitoPersonal();
        const qint64 banco = cuenta(QStringLiteral("Banco"), 0);
        const Categoria vivienda = categoria(personal, QStringLiteral("Housing costs"));
        const Categoria comida = categoria(personal, QStringLiteral("Groceries"));
        gasto(banco, QStringLiteral("2026-03-02"), 999999999.99, vivienda.id);
        gasto(banco, QStringLiteral("2026-03-03"), 123456789.01, comida.id);
        Escenario e;
        // The width comes from the row; the height is 700.
        e.navegador->resize(ancho, 700);
        QCoreApplication::processEvents();
        auto *caja = e.panel->findChild<CajaAdaptable *>(QStringLiteral("cajaGastosCategoria"));
        QVERIFY(caja);
        // At 400 the box is stacked, with the legend under the chart; at 1200 it is not stacked
        // and the legend stays beside it.
        QTRY_COMPARE(caja->apilada(), apilada);
        const QList<EtiquetaLinea *> nombres = e.panel->findChildren<EtiquetaLinea *>(QStringLiteral("nombreLeyenda"));
        QCOMPARE(nombres.size(), 2);
        // On failure the message names the category whose label was elided.
        for (EtiquetaLinea *n : nombres)
            QVERIFY2(!n->recortada(), qPrintable(n->text()));
    }

    void leyendaConSieteCategorias()
    {
        const qint64 personal = ambitoPersonal();
        const qint64 banco = cuenta(QStringLiteral("Banco"), 0);
        for (int i = 0; i < 7; ++i) {
            const Categoria c = categoria(personal, QStringLiteral("Cat %1").arg(i));
            // Amounts are 10.33, 20.33 up to 70.33 on Mar 1 to Mar 7; together 280 + 7 * 0.33 =
            // 282.31.
            gasto(banco, QStringLiteral("2026-03-0%1").arg(i + 1), 10.0 * (i + 1) + 0.33, c.id);
        }
        Escenario e;
        const QList<QWidget *> filas = e.panel->findChildren<QWidget *>(QStringLiteral("filaLeyenda"));
        // Seven categories give six rows: the last row is Others, so five categories keep rows of
        // their own.
        QCOMPARE(filas.size(), 6);
        QCOMPARE(textoDe(filas.last(), "nombreLeyenda"), QStringLiteral("Others"));
        // The largest category, Cat 6 at 70.33, comes first.
        QCOMPARE(textoDe(filas.first(), "nombreLeyenda"), QStringLiteral("Cat 6"));
        double suma = 0;
        for (QWidget *f : filas) {
            const QString p = textoDe(f, "porcentajeLeyenda");
            QVERIFY(p.endsWith(QLatin1Char('%')));
            suma += p.chopped(1).toDouble();
        }
        // Each percentage is rounded, so the sum may drift from 100 by up to 0.3.
        QVERIFY2(std::abs(suma - 100.0) <= 0.3, qPrintable(QString::number(suma)));
        auto *dona = e.panel->findChild<GraficaDona *>(QStringLiteral("donaGastos"));
        QCOMPARE(dona->secciones().size(), 6);
        // The center of the donut shows the month's whole total of 282.31.
        QCOMPARE(dona->textoPrincipal(), QStringLiteral("$282.31"));
        QCOMPARE(dona->textoSecundario(), QStringLiteral("Total"));
        QCOMPARE(dona->radioHueco(), 38.0);
        QCOMPARE(dona->grosor(), 16.0);
        QCOMPARE(dona->separacion(), 2.0);
        QVERIFY(e.panel->findChild<QPushButton *>(QStringLiteral("botonVerCategorias")));
    }

    void mesVacioYSinMetas()
    {
        // An account with no transactions, so March is empty.
        cuenta(QStringLiteral("Banco"), 0);
        Escenario e;
        QCOMPARE(textoDe(e.panel, "sinGastos"), QStringLiteral("No expenses this month"));
        QCOMPARE(textoDe(e.panel, "sinMovimientos"), QStringLiteral("No transactions this month"));
        QCOMPARE(textoDe(e.panel, "sinMetas"), QStringLiteral("No active goals"));
        QVERIFY(!e.panel->findChild<QPushButton *>(QStringLiteral("botonVerCategorias")));
        // With no expenses there is no donut and no button to see categories.
        QVERIFY(!e.panel->findChild<GraficaDona *>());
        QCOMPARE(textoDe(e.panel, "saludo"), QStringLiteral("Hello!"));
        QCOMPARE(textoDe(e.panel, "subtituloSaludo"), QStringLiteral("Here's your financial summary"));
        // The month label follows the pinned clock.
        QCOMPARE(textoDe(e.panel, "etiquetaMes"), QStringLiteral("March 2026"));
    }

    void filasDeActividadReciente()
    {
        const qint64 banco = cuenta(QStringLiteral("Banco"), 0);
        const qint64 caja = cuenta(QStringLiteral("Caja"), 0);
        ingreso(banco, QStringLiteral("2026-03-01"), 1500);
        gasto(banco, QStringLiteral("2026-03-05"), 100);
        // The transfer from Banco to Caja appears once, as a single row with no sign.
        transferencia(banco, caja, QStringLiteral("2026-03-06"), 200);
        // An account archived later: its name is no longer in the map.
        const qint64 vieja = cuenta(QStringLiteral("Vieja"), 0, false);
        // A 5 expense on an account that is no longer in the name map.
        gasto(vieja, QStringLiteral("2026-03-07"), 5);
        Escenario e;
        const QList<QWidget *> filas = e.panel->findChildren<QWidget *>(QStringLiteral("filaTransaccion"));
        // Four rows, newest first.
        QCOMPARE(filas.size(), 4);
        QStringList montos, detalles;
        for (QWidget *f : filas) {
            montos << textoDe(f, "montoTransaccion");
            detalles << textoDe(f, "detalleTransaccion");
        }
        // Expenses show a minus, income a plus, and the transfer no sign.
        QCOMPARE(montos, (QStringList{QStringLiteral("-$5.00"), QStringLiteral("$200.00"), QStringLiteral("-$100.00"), QStringLiteral("+$1,500.00")}));
        // The account that is not in the map shows an empty name before the dot.
        QCOMPARE(detalles, (QStringList{QStringLiteral(" · Mar 7"), QStringLiteral("Banco · Mar 6"), QStringLiteral("Banco · Mar 5"),
                                        QStringLiteral("Banco · Mar 1")}));
    }

    void metaCompletada()
    {
        const qint64 personal = ambitoPersonal();
        const qint64 banco = cuenta(QStringLiteral("Banco"), 0);
        // Two goals in the personal scope: one with a target of 300, one with 1000.
        const qint64 lograda = meta(personal, QStringLiteral("Bike"), 300);
        const qint64 a_medias = meta(personal, QStringLiteral("Trip"), 1000);
        // The last argument links each income to a goal; both are dated 2025, outside the current
        // month, and still count toward their goals.
        ingreso(banco, QStringLiteral("2025-05-01"), 300, QStringLiteral("a"), lograda);
        ingreso(banco, QStringLiteral("2025-05-01"), 250, QStringLiteral("b"), a_medias);
        Escenario e;
        const QList<TarjetaApp *> tarjetas = e.panel->findChildren<TarjetaApp *>(QStringLiteral("tarjetaMeta"));
        QCOMPARE(tarjetas.size(), 2);
        QCOMPARE(textoDe(tarjetas[0], "nombreMeta"), QStringLiteral("Bike"));
        QCOMPARE(textoDe(tarjetas[0], "insigniaCompletada"), QStringLiteral("Completed"));
        // Progress is shown as saved of target.
        QCOMPARE(textoDe(tarjetas[0], "progresoMeta"), QStringLiteral("$300.00 of $300.00"));
        auto *barra = tarjetas[0]->findChild<BarraProgreso *>();
        // A reached goal fills the bar completely, in the tertiary color.
        QCOMPARE(barra->fraccion(), 1.0);
        QCOMPARE(barra->color(), AppTheme::actual().tertiary);
        QVERIFY(!tarjetas[1]->findChild<QLabel *>(QStringLiteral("insigniaCompletada")));
        QCOMPARE(textoDe(tarjetas[1], "progresoMeta"), QStringLiteral("$250.00 of $1,000.00"));
        // A goal still under way has no badge and uses the primary color.
        QCOMPARE(tarjetas[1]->findChild<BarraProgreso *>()->color(), AppTheme::actual().primary);
    }

    void recargaConservaElDesplazamiento()
    {
        const qint64 banco = cuenta(QStringLiteral("Banco"), 0);
        // Five expenses lengthen the body, so a 500-high window can scroll.
        for (int i = 1; i <= 5; ++i)
            gasto(banco, QStringLiteral("2026-03-0%1").arg(i), 10 * i);
        Escenario e;
        e.navegador->resize(1200, 500);
        auto *scroll = e.panel->findChild<QScrollArea *>(QStringLiteral("desplazamientoPanel"));
        // Waits until the content can be scrolled past 150.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 150);
        scroll->verticalScrollBar()->setValue(150);
        e.panel->cargar();
        vaciarEliminados();
        auto *nuevo = e.panel->findChild<QScrollArea *>(QStringLiteral("desplazamientoPanel"));
        // A reload builds a new scroll area rather than reusing the old one.
        QVERIFY(nuevo != scroll);
        // The new scroll area is restored to the position of the old one, 150.
        QTRY_COMPARE(nuevo->verticalScrollBar()->value(), 150);
    }

    void entradasSinPantallaDeshabilitadas()
    {
        // Empty factories make these four destinations unavailable.
        for (Destino d : {Destino::transacciones, Destino::metas, Destino::asistente, Destino::formTransaccion})
            destinos_prueba::establecer(d, {});
        Escenario e;
        QVERIFY(!e.panel->findChild<QAbstractButton *>(QStringLiteral("botonNuevaTransaccion"))->isEnabled());
        QVERIFY(!e.panel->findChild<QToolButton *>(QStringLiteral("botonAsistente"))->isEnabled());
        QVERIFY(!e.panel->findChild<ItemBarra *>(QStringLiteral("itemTransacciones"))->isEnabled());
        QVERIFY(!e.panel->findChild<ItemBarra *>(QStringLiteral("itemMetas"))->isEnabled());
        QVERIFY(!e.panel->findChild<QPushButton *>(QStringLiteral("botonVerTransacciones"))->isEnabled());
        // Nothing is pushed for them.
        e.panel->irA(Destino::transacciones);
        e.panel->nuevaTransaccion();
        QCOMPARE(e.navegador->profundidad(), 0);
    }
};

ORDAVI_TEST_MAIN(PruebaPanelPrincipal)
#include "test_panel_principal.moc"
