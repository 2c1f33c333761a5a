/*
 * Checks the forecast screen against a fixed ledger: two accounts with rent, salary and weekly
 * parking, and a clock fixed on Jan 15, 2026. Each test builds the ledger with the libro_prueba
 * helpers, opens a PantallaPrevision in a Ventana, and compares what it shows with
 * ServicioPrevision::calcular or with figures worked out by hand. The screen is read through its
 * accessible names, object names and the chart's labels, index and range. The tests also cover
 * reloading after writes from elsewhere, choosing one account, the remembered span, goals, the
 * empty ledger, CSV and PDF export, and Spanish text.
 */
#include "comun/accesibilidad_prueba.h"
#include "comun/destinos_prueba.h"
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "comun/lectura_exportacion.h"
#include "comun/libro_prueba.h"
#include "comun/plataforma_falsa.h"
#include "features/prevision/grafica_prevision.h"
#include "features/prevision/pantalla_prevision.h"
#include "preferencias/idioma.h"
#include "preferencias/preferencias_prevision.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/widgets/campo_lista.h"
#include "ui/widgets/interruptor.h"
#include "utilidades/reloj.h"

#include <QComboBox>
#include <QFile>
#include <QToolButton>
#include <QLabel>

using namespace libro_prueba;
using namespace interfaz;

namespace {

// Matches the clock set in init, so every date the screen computes starts here; a 30-day span ends
// on Feb 14, 2026.
const QDate kHoy(2026, 1, 15);

// Ids of the two accounts montar creates, for choosing one and looking up its series in the
// expected forecast.
struct Libro {
    qint64 banco = 0;
    qint64 cartera = 0;
};

// The recurrente helper takes no frequency, so the row it inserts is updated afterwards by id; the
// new id is returned.
qint64 recurrenteCon(const QString &descripcion, double monto, const QString &tipo, qint64 cuentaId, const QString &fecha, const QString &frecuencia)
{
    const qint64 id = recurrente(descripcion, monto, tipo, cuentaId, fecha);
    sql::ejecutar(db(), QStringLiteral("UPDATE transacciones_recurrentes SET frecuencia = ? WHERE id = ?"), {frecuencia, id});
    return id;
}

// Bank 1000: rent 600 on Jan 31, salary 800 on Feb 1. Wallet 50: parking 20
// every week from Jan 22, below zero on Feb 5. The total, by hand: 1050,
// 1030 (Jan 22), 1010 (Jan 29), 410 (Jan 31, the lowest), 1210 (Feb 1),
// 1190 (Feb 5), 1170 (Feb 12).
Libro montar()
{
    // Only the rent and salary are monthly, and their next dates fall after Feb 14, so each counts
    // once in a 30-day span. Parking lands on Jan 22, Jan 29, Feb 5 and Feb 12.
    Libro l;
    l.banco = cuenta(QStringLiteral("Bank"), 1000);
    l.cartera = cuenta(QStringLiteral("Wallet"), 50);
    recurrenteCon(QStringLiteral("Rent"), 600, QStringLiteral("gasto"), l.banco, QStringLiteral("2026-01-31"), QStringLiteral("mensual"));
    recurrenteCon(QStringLiteral("Salary"), 800, QStringLiteral("ingreso"), l.banco, QStringLiteral("2026-02-01"), QStringLiteral("mensual"));
    recurrenteCon(QStringLiteral("Parking"), 20, QStringLiteral("gasto"), l.cartera, QStringLiteral("2026-01-22"), QStringLiteral("semanal"));
    return l;
}

// A redraw leaves the old content hidden until the event loop deletes it.
void asentar()
{
    // A null receiver flushes deferred deletes for every object, so findChildren sees only the
    // rows and labels of the latest redraw.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

PantallaPrevision *pantalla(const Ventana &v)
{
    // Null when the window's current page is not a forecast screen.
    return qobject_cast<PantallaPrevision *>(v.actual());
}

QList<QWidget *> filas(QWidget *w, const char *nombre)
{
    // Finds every descendant with that object name, at any depth, in the order findChildren
    // returns them.
    return w->findChildren<QWidget *>(QString::fromLatin1(nombre));
}

QStringList nombresDe(const QList<QWidget *> &ws)
{
    QStringList r;
    for (QWidget *w : ws)
        r << w->accessibleName();
    return r;
}

bool enColorDeError(QWidget *w)
{
    // The error colour is found by searching the style sheet for the current theme's CSS text, so
    // the check depends on the loaded theme.
    return w->styleSheet().contains(colores::css(AppTheme::actual().error));
}

} // namespace

class PruebaPantallaPrevision : public QObject {
    Q_OBJECT

private slots:
    // Fonts load once for the whole class, not per test.
    void initTestCase() { AppTheme::cargarFuentes(); }

    void init()
    {
        // The clock is fixed at 10:00 on kHoy and the language set to English, so dates and money
        // read the same in every run.
        EntornoPrueba::reiniciar();
        idioma::aplicar(QStringLiteral("en"));
        destinos_prueba::restablecer();
        Reloj::establecer(QDateTime(kHoy, QTime(10, 0)));
    }
    // Resets again so no test's ledger or preferences reach the next test or case.
    void cleanup() { EntornoPrueba::reiniciar(); }

    void elCajonLlevaALaPrevision()
    {
        QVERIFY(destinos::disponible(Destino::prevision));
        // The created page is owned by the unique_ptr, which deletes it when the test ends.
        std::unique_ptr<Pagina> p(destinos::crear(Destino::prevision));
        QVERIFY(qobject_cast<PantallaPrevision *>(p.get()));
    }

    // What the screen draws and says is the core's forecast of the same ledger.
    void cifrasDeLaPrevision()
    {
        const Libro l = montar();
        // The expected forecast is computed from the same database the screen reads, with 30 days
        // and no goals.
        const Prevision esperada = ServicioPrevision::calcular({30, false});
        Ventana v(new PantallaPrevision);
        PantallaPrevision *p = pantalla(v);
        QCOMPARE(p->estado(), Pagina::Estado::contenido);
        QCOMPARE(p->dias(), 30);

        GraficaPrevision *g = p->grafica();
        QVERIFY(g);
        QCOMPARE(g->desde(), kHoy);
        // 31 labels: today plus 30 days, Jan 15 through Feb 14.
        QCOMPARE(g->etiquetas().size(), 31);
        // Jan 31 minus Jan 15 is 16 days, so the lowest point is at index 16, where the total
        // drops to 1010 - 600 = 410.
        QCOMPARE(g->indiceMinimo(), 16); // Jan 31
        QCOMPARE(esperada.total.minimo.fecha, QDate(2026, 1, 31));
        QCOMPARE(esperada.total.minimo.saldo, 410.0);
        QCOMPARE(g->accessibleName(), QStringLiteral("Balance forecast"));
        QCOMPARE(g->accessibleDescription(),
                 QStringLiteral("All accounts. Today $1,050.00. Lowest balance $410.00 on Jan 31, 2026. On Feb 14, 2026, $1,170.00."));
        QCOMPARE(textoDe(p, "textoMinimo"), QStringLiteral("Lowest balance $410.00 on Jan 31, 2026"));
        // A lowest balance of 410 is not negative, so the label keeps its normal colour.
        QVERIFY(!enColorDeError(hijo<QLabel>(p, "textoMinimo")));

        // The upcoming list: one line per movement, the running total after it.
        QCOMPARE(nombresDe(filas(p, "filaProximo")),
                 (QStringList{
                     QStringLiteral("Jan 22, Parking: -$20.00; balance $1,030.00"), QStringLiteral("Jan 29, Parking: -$20.00; balance $1,010.00"),
                     QStringLiteral("Jan 31, Rent: -$600.00; balance $410.00"), QStringLiteral("Feb 1, Salary: +$800.00; balance $1,210.00"),
                     QStringLiteral("Feb 5, Parking: -$20.00; balance $1,190.00"), QStringLiteral("Feb 12, Parking: -$20.00; balance $1,170.00")}));
        QCOMPARE(esperada.movimientos.size(), 6);
        QCOMPARE(esperada.movimientos.last().saldoTotal, 1170.0);

        // Each account: the wallet goes below zero, in the error colour.
        const QList<QWidget *> cuentas = filas(p, "filaCuenta");
        QCOMPARE(cuentas.size(), 2);
        // Bank ends at 1000 - 600 + 800 = 1200 and never drops below zero, so it has no warning
        // label.
        QCOMPARE(cuentas[0]->accessibleName(), QStringLiteral("Bank: today $1,000.00, on Feb 14, 2026 $1,200.00"));
        QVERIFY(!cuentas[0]->findChild<QLabel *>(QStringLiteral("avisoNegativo")));
        // Wallet goes 50, 30, 10, then -10 on Feb 5 and -30 on Feb 12, so the first negative day
        // is Feb 5.
        QCOMPARE(cuentas[1]->accessibleName(), QStringLiteral("Wallet: today $50.00, on Feb 14, 2026 -$30.00. Below zero on Feb 5, 2026"));
        auto *aviso = cuentas[1]->findChild<QLabel *>(QStringLiteral("avisoNegativo"));
        QVERIFY(aviso);
        QCOMPARE(aviso->text(), QStringLiteral("Below zero on Feb 5, 2026"));
        QVERIFY(enColorDeError(aviso));
        QVERIFY(enColorDeError(cuentas[1]->findChild<QLabel *>(QStringLiteral("saldoFinal"))));
        QCOMPARE(esperada.cuenta(l.cartera)->serie.primerDiaNegativo, std::optional<QDate>(QDate(2026, 2, 5)));
        QVERIFY(!esperada.cuenta(l.banco)->serie.primerDiaNegativo);

        // Checks the accessible names of everything under the navigation once the screen is
        // filled.
        accesibilidad_prueba::comprobarNombres(&v.nav);
    }

    // A write made anywhere else shows without the screen being asked: each
    // table the forecast reads. From the ledger above: lowest 410 on Jan 31,
    // 1170 on Feb 14.
    void recargaTrasUnaEscrituraDeOtroLugar_data()
    {
        // escritura picks the write made after the screen opens; metas is the saved goals
        // preference; minimo and alFinal are the expected lowest-balance text and the Feb 14
        // total.
        QTest::addColumn<QString>("escritura");
        QTest::addColumn<bool>("metas");
        QTest::addColumn<QString>("minimo");
        QTest::addColumn<double>("alFinal");
        // A 100 spend today lowers every day by 100: 410 becomes 310 and 1170 becomes 1070.
        QTest::newRow("a transaction") << QStringLiteral("gasto") << false << QStringLiteral("Lowest balance $310.00 on Jan 31, 2026") << 1070.0;
        // 500 on Jan 20 brings Jan 31 to -90; the next one is past Feb 14.
        QTest::newRow("a recurring item") << QStringLiteral("recurrente") << false << QStringLiteral("Lowest balance -$90.00 on Jan 31, 2026")
                                          << 670.0;
        // With rent inactive, the lowest point becomes Jan 29 at 1010, and the end gains 600,
        // giving 1770.
        QTest::newRow("a paused recurring item") << QStringLiteral("pausa") << false << QStringLiteral("Lowest balance $1,010.00 on Jan 29, 2026")
                                                 << 1770.0;
        // 170 over Jan 15..31, 10 a day.
        QTest::newRow("a budget") << QStringLiteral("presupuesto") << false << QStringLiteral("Lowest balance $240.00 on Jan 31, 2026") << 1000.0;
        // 1200 by Jul 15: 200 on Feb 1.
        QTest::newRow("a goal") << QStringLiteral("meta") << true << QStringLiteral("Lowest balance $410.00 on Jan 31, 2026") << 970.0;
        // A new 500 account raises every day: 410 + 500 = 910 and 1170 + 500 = 1670.
        QTest::newRow("an account") << QStringLiteral("cuenta") << false << QStringLiteral("Lowest balance $910.00 on Jan 31, 2026") << 1670.0;
    }

    void recargaTrasUnaEscrituraDeOtroLugar()
    {
        QFETCH(QString, escritura);
        QFETCH(bool, metas);
        QFETCH(QString, minimo);
        QFETCH(double, alFinal);
        const Libro l = montar();
        // The goals preference is saved before the screen opens, so only the goal case includes
        // the Trip saving (1170 - 200 = 970).
        QVERIFY(PreferenciasPrevision().guardarIncluirMetas(metas));
        Ventana v(new PantallaPrevision);
        PantallaPrevision *p = pantalla(v);
        // The Feb 14 total before any write, as traced above montar.
        QCOMPARE(p->datos()->prevision.total.saldos.last(), 1170.0);

        if (escritura == QLatin1String("gasto")) {
            gasto(l.banco, QStringLiteral("2026-01-15"), 100);
        } else if (escritura == QLatin1String("recurrente")) {
            recurrente(QStringLiteral("Car"), 500, QStringLiteral("gasto"), l.banco, QStringLiteral("2026-01-20"));
        } else if (escritura == QLatin1String("pausa")) {
            // Changed in SQL directly, not through the screen, to show that the screen notices
            // writes that reach the table.
            sql::ejecutar(db(), QStringLiteral("UPDATE transacciones_recurrentes SET activa = 0 WHERE descripcion = 'Rent'"));
        } else if (escritura == QLatin1String("presupuesto")) {
            asignar(kComida, QStringLiteral("2026-01"), 170);
        } else if (escritura == QLatin1String("meta")) {
            const qint64 viaje = meta(kPersonal, QStringLiteral("Trip"), 1200);
            // The goal helper sets no target date, so it is set here; the forecast step this gives
            // is stated in the data comments.
            sql::ejecutar(db(), QStringLiteral("UPDATE metas_ahorro SET fecha_objetivo = '2026-07-15' WHERE id = ?"), {viaje});
        } else {
            cuenta(QStringLiteral("Savings"), 500);
        }
        // Polls until the screen has reloaded on its own; nothing here asks it to refresh.
        QTRY_COMPARE(p->datos()->prevision.total.saldos.last(), alFinal);
        // The reload redraws the labels, so the old lowest-balance label is deleted before reading
        // its text.
        asentar();
        QCOMPARE(textoDe(p, "textoMinimo"), minimo);
    }

    // Choosing an account draws it over the total and lists only its steps.
    void unaCuentaElegida()
    {
        const Libro l = montar();
        Ventana v(new PantallaPrevision);
        PantallaPrevision *p = pantalla(v);
        auto *combo = hijo<QComboBox>(p, "campoCuenta");
        QVERIFY(combo);
        // "All accounts" first, then one entry per account; index 2 is Wallet, which cuentaElegida
        // confirms.
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0), QStringLiteral("All accounts"));
        combo->setCurrentIndex(2);
        asentar();
        QCOMPARE(p->cuentaElegida(), std::optional<qint64>(l.cartera));

        const Prevision esperada = ServicioPrevision::calcular({30, false});
        // Feb 12 is 16 + 12 = 28 days after Jan 15; the wallet only falls, so its last step is its
        // lowest.
        QCOMPARE(p->grafica()->indiceMinimo(), 28); // Feb 12, the wallet's lowest
        // Scaled to the wallet (-30 to 50), not to the total's thousand.
        const auto [menor, mayor] = p->grafica()->rango();
        // The upper bound of 500 fails if the chart keeps scaling to the total's thousand-sized
        // balances while showing the wallet.
        QVERIFY2(menor <= -30 && mayor >= 50 && mayor < 500, qPrintable(QStringLiteral("%1..%2").arg(menor).arg(mayor)));
        QCOMPARE(textoDe(p, "textoMinimo"), QStringLiteral("Lowest balance -$30.00 on Feb 12, 2026"));
        QCOMPARE(esperada.cuenta(l.cartera)->serie.minimo.saldo, -30.0);
        // A negative lowest balance (-30) turns the label to the error colour.
        QVERIFY(enColorDeError(hijo<QLabel>(p, "textoMinimo")));
        QVERIFY(p->grafica()->accessibleDescription().startsWith(QStringLiteral("Wallet. Today $50.00. Lowest balance -$30.00")));
        QCOMPARE(
            nombresDe(filas(p, "filaProximo")),
            (QStringList{QStringLiteral("Jan 22, Parking: -$20.00; balance $30.00"), QStringLiteral("Jan 29, Parking: -$20.00; balance $10.00"),
                         QStringLiteral("Feb 5, Parking: -$20.00; balance -$10.00"), QStringLiteral("Feb 12, Parking: -$20.00; balance -$30.00")}));
        // The choice survives the redraw without snapping back to All accounts.
        QCOMPARE(hijo<QComboBox>(p, "campoCuenta")->currentIndex(), 2);
        accesibilidad_prueba::comprobarNombres(&v.nav);
    }

    // The span is remembered for the next time the screen opens.
    void elPlazoSeRecuerda_data()
    {
        // segmento is the object name of the span button to press; dias is the span it should
        // select.
        QTest::addColumn<QString>("segmento");
        QTest::addColumn<int>("dias");
        QTest::newRow("60") << QStringLiteral("sesentaDias") << 60;
        QTest::newRow("90") << QStringLiteral("noventaDias") << 90;
    }

    void elPlazoSeRecuerda()
    {
        QFETCH(QString, segmento);
        QFETCH(int, dias);
        montar();
        {
            Ventana v(new PantallaPrevision);
            pulsar(pantalla(v), segmento.toLatin1().constData());
            asentar();
            QCOMPARE(pantalla(v)->dias(), dias);
            // One label per day plus today, as with the 31 labels for 30 days.
            QCOMPARE(pantalla(v)->grafica()->etiquetas().size(), dias + 1);
            QCOMPARE(pantalla(v)->datos()->prevision.total.saldos, ServicioPrevision::calcular({dias, false}).total.saldos);
        }
        // Pressing the span button stored it in the preferences.
        QCOMPARE(PreferenciasPrevision().dias(), dias);
        Ventana v(new PantallaPrevision);
        QCOMPARE(pantalla(v)->dias(), dias);
        QVERIFY(hijo<QAbstractButton>(pantalla(v), segmento.toLatin1().constData())->isChecked());
    }

    void lasMetasSoloCuandoSePiden()
    {
        // One account and one goal, with no recurring items, so goals are the only thing that
        // could put a row in the list.
        cuenta(QStringLiteral("Bank"), 1000);
        const qint64 viaje = meta(kPersonal, QStringLiteral("Trip"), 1200);
        sql::ejecutar(db(), QStringLiteral("UPDATE metas_ahorro SET fecha_objetivo = '2026-07-15' WHERE id = ?"), {viaje});
        Ventana v(new PantallaPrevision);
        PantallaPrevision *p = pantalla(v);
        QVERIFY(!p->incluirMetas());
        // Goals are off by default, so the list is empty and the empty-list text shows.
        QVERIFY(filas(p, "filaProximo").isEmpty());
        QCOMPARE(textoDe(p, "sinProximos"), QStringLiteral("Nothing scheduled in these days"));

        pulsar(p, "interruptorMetas");
        asentar();
        QVERIFY(p->incluirMetas());
        // Turning the switch on also saves the preference.
        QVERIFY(PreferenciasPrevision().incluirMetas());
        // The goal saving takes 200 from Bank on Feb 1: 1000 - 200 = 800.
        QCOMPARE(nombresDe(filas(p, "filaProximo")), QStringList{QStringLiteral("Feb 1, Trip: -$200.00; balance $800.00")});
        QCOMPARE(hijo<QLabel>(filas(p, "filaProximo").first(), "detalleProximo")->text(), QStringLiteral("Goal saving · Bank"));
    }

    void sinCuentasLoDice()
    {
        // No montar: a ledger with no accounts.
        Ventana v(new PantallaPrevision);
        QCOMPARE(pantalla(v)->estado(), Pagina::Estado::vacio);
        // The empty state builds no chart, so grafica returns null.
        QVERIFY(!pantalla(v)->grafica());
        // Nothing to export either.
        QVERIFY(!hijo<QToolButton>(pantalla(v), "botonExportar")->isEnabled());
    }

    // The export writes what the screen shows, for all accounts or the
    // chosen one: the list with its running balance, and the headline figures.
    void exportarLoQueSeVe_data()
    {
        // soloCartera chooses the wallet before exporting; formato is the file type picked in the
        // dialog.
        QTest::addColumn<bool>("soloCartera");
        QTest::addColumn<QString>("formato");
        QTest::newRow("all accounts, CSV") << false << QStringLiteral("csv");
        QTest::newRow("the wallet, CSV") << true << QStringLiteral("csv");
        QTest::newRow("all accounts, PDF") << false << QStringLiteral("pdf");
        QTest::newRow("the wallet, PDF") << true << QStringLiteral("pdf");
    }

    void exportarLoQueSeVe()
    {
        QFETCH(bool, soloCartera);
        QFETCH(QString, formato);
        // The fake platform records each shared file path and its MIME type instead of sharing it.
        PlataformaFalsa *plataforma = PlataformaFalsa::instalar();
        const Libro l = montar();
        Ventana v(new PantallaPrevision);
        PantallaPrevision *p = pantalla(v);
        // Chosen in code, not through the combo; the file name and contents must follow this
        // choice.
        if (soloCartera)
            p->elegirCuenta(l.cartera);
        auto *boton = hijo<QToolButton>(p, "botonExportar");
        QVERIFY(boton->isEnabled());
        // Answers the export dialog ahead of time by naming the button to press, so the click
        // below does not wait on a person.
        interfaz::responder(formato == QLatin1String("csv") ? "exportarCsv" : "exportarPdf", "dialogoExportar");
        QTest::mouseClick(boton, Qt::LeftButton);
        // The export runs asynchronously; the test waits for exactly one share, the "File ready"
        // notice and the button being enabled again.
        QTRY_COMPARE(plataforma->compartidos.size(), 1);
        QTRY_COMPARE(aviso(p), QStringLiteral("File ready"));
        QTRY_VERIFY(boton->isEnabled());
        const QString ruta = plataforma->compartidos.first();
        // The file name carries the span in days and "wallet" or "all", followed by the chosen
        // format as the extension.
        QVERIFY2(ruta.endsWith(QStringLiteral("/ordavi_forecast_30_days_%1.%2").arg(soloCartera ? "wallet" : "all", formato)),
                 qPrintable(ruta));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));

        if (formato == QLatin1String("csv")) {
            QCOMPARE(plataforma->tiposCompartidos.first(), QStringLiteral("text/csv"));
            // The first row is the header; every later row is one movement.
            const QList<QStringList> filas = lectura_exportacion::leerCsv(QString::fromUtf8(f.readAll()));
            QCOMPARE(filas.first(), (QStringList{QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Account"),
                                                 QStringLiteral("From"), QStringLiteral("Amount"), QStringLiteral("Balance")}));
            // By hand (see montar): the wallet alone, or every account.
            const QStringList esperadas =
                soloCartera ? QStringList{QStringLiteral("2026-01-22|Parking|Wallet|-20.00|30.00"),
                                          QStringLiteral("2026-01-29|Parking|Wallet|-20.00|10.00"),
                                          QStringLiteral("2026-02-05|Parking|Wallet|-20.00|-10.00"),
                                          QStringLiteral("2026-02-12|Parking|Wallet|-20.00|-30.00")}
                            : QStringList{QStringLiteral("2026-01-22|Parking|Wallet|-20.00|1030.00"),
                                          QStringLiteral("2026-01-29|Parking|Wallet|-20.00|1010.00"),
                                          QStringLiteral("2026-01-31|Rent|Bank|-600.00|410.00"),
                                          QStringLiteral("2026-02-01|Salary|Bank|800.00|1210.00"),
                                          QStringLiteral("2026-02-05|Parking|Wallet|-20.00|1190.00"),
                                          QStringLiteral("2026-02-12|Parking|Wallet|-20.00|1170.00")};
            QStringList leidas;
            // Column 3 ("From") is read but left out of the comparison; every row must still have
            // all six columns.
            for (const QStringList &fila : filas.mid(1)) {
                QCOMPARE(fila.size(), qsizetype(6));
                // Amounts are written without currency signs or thousands separators, so the
                // expected strings use plain numbers.
                leidas << QStringList{fila[0], fila[1], fila[2], fila[4], fila[5]}.join(QLatin1Char('|'));
            }
            QCOMPARE(leidas, esperadas);
            return;
        }
        QCOMPARE(plataforma->tiposCompartidos.first(), QStringLiteral("application/pdf"));
        const std::optional<QStringList> paginas = lectura_exportacion::paginasPdf(f.readAll());
        // Reading the PDF needs the external pdftotext tool; without it the case is skipped rather
        // than failed.
        if (!paginas)
            QSKIP("pdftotext (poppler-utils) is not installed");
        QCOMPARE(paginas->size(), qsizetype(1));
        const QString t = paginas->first();
        QVERIFY2(t.contains(soloCartera ? QStringLiteral("Forecast · Wallet · Jan 15, 2026 to Feb 14, 2026")
                                        : QStringLiteral("Forecast · All accounts · Jan 15, 2026 to Feb 14, 2026")),
                 qPrintable(t));
        // Headline figures: all accounts shows today 1050, lowest 410, end 1170 and the salary's
        // +800; the wallet shows today 50 and lowest -30.
        for (const QString &cifra : soloCartera ? QStringList{QStringLiteral("$50.00"), QStringLiteral("-$30.00")}
                                                : QStringList{QStringLiteral("$1,050.00"), QStringLiteral("$410.00"), QStringLiteral("$1,170.00"),
                                                              QStringLiteral("+$800.00")})
            QVERIFY2(t.contains(cifra), qPrintable(cifra));
        QVERIFY(t.contains(soloCartera ? QStringLiteral("Lowest, on Feb 12, 2026") : QStringLiteral("Lowest, on Jan 31, 2026")));
        // Rent is a Bank item, so it is in the file only when all accounts are exported.
        QCOMPARE(t.contains(QStringLiteral("Rent")), !soloCartera);
    }

    void enEspanol()
    {
        // Set after init's English, so the screen is built in Spanish from the start.
        idioma::aplicar(QStringLiteral("es"));
        montar();
        Ventana v(new PantallaPrevision);
        PantallaPrevision *p = pantalla(v);
        QVERIFY(textoDe(p, "textoMinimo").startsWith(QStringLiteral("Saldo más bajo ")));
        // The Spanish date is checked for day, short month and year; the amount in between is not
        // checked.
        QVERIFY(textoDe(p, "textoMinimo").endsWith(QStringLiteral(" el 31 ene 2026")));
        QCOMPARE(hijo<QAbstractButton>(p, "treintaDias")->text(), QStringLiteral("30 días"));
        QCOMPARE(hijo<QComboBox>(p, "campoCuenta")->itemText(0), QStringLiteral("Todas las cuentas"));
        accesibilidad_prueba::comprobarNombres(&v.nav);
    }
};

// The moc include below is needed because this Q_OBJECT class is declared in the .cpp file.
ORDAVI_TEST_MAIN(PruebaPantallaPrevision)
#include "test_pantalla_prevision.moc"
