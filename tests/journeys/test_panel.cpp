// An expense recorded from the dashboard's "+" shows everywhere the
// dashboard reports it: the totals, the donut, recent activity and, at 80 %
// of its category's budget, the notifications.
#include "app/gestor_arranque.h"
#include "app/radorede_app.h"
#include "comun/entorno_prueba.h"
#include "comun/destinos_prueba.h"
#include "comun/interfaz_prueba.h"
#include "comun/libro_prueba.h"
#include "comun/usuario_prueba.h"
#include "features/presupuesto/panel_principal.h"
#include "features/presupuesto/contenido_notificaciones.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_idioma.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_terminos.h"
#include "ui/graficas/grafica_dona.h"
#include "ui/navegacion/hoja_inferior.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "ui/widgets/campo_texto.h"
#include "utilidades/reloj.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace libro_prueba;
using interfaz::textoDe;

// Qt Test runs init before and cleanup after the test function; both reset destinos_prueba and the
// environment so nothing from this run reaches another.
class PruebaRecorridoPanel : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        destinos_prueba::restablecer();
        // The pinned day is why the budget is assigned to month "2026-03" and why recent activity
        // reads "Mar 18".
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
    }
    void cleanup()
    {
        destinos_prueba::restablecer();
        EntornoPrueba::reiniciar();
    }

    void gastoDesdeElBotonNuevo()
    {
        usuario_prueba::prepararUsuario();
        cuenta(QStringLiteral("Checking"), 1000);
        // The colour given here is the one the donut's section must carry.
        const Categoria groceries = categoria(ambitoPersonal(), QStringLiteral("Groceries"), QStringLiteral("#4F8DF7"));
        // A budget of 100 for Groceries in March. The 80 expense below is 80 % of it, which raises
        // the alert checked at the end.
        asignar(*groceries.id, QStringLiteral("2026-03"), 100);

        RadoredeApp app;
        app.mostrar();
        QTRY_VERIFY_WITH_TIMEOUT(!app.gestor()->estado().cargando, 10000);
        // The lock screen first; unlocking leads to the dashboard.
        QTRY_COMPARE(app.gestor()->rutaActual(), GestorArranque::Ruta::bloqueo);
        app.gestor()->onCuentaLocalDesbloqueada();
        // The route changes as soon as the account is unlocked, so a plain QCOMPARE is enough
        // here, without QTRY.
        QCOMPARE(app.gestor()->rutaActual(), GestorArranque::Ruta::panel);
        auto *panel = qobject_cast<PanelPrincipal *>(app.gestor()->pantalla());
        QVERIFY(panel);
        // The opening 1000 shown as currency, before any expense.
        QCOMPARE(textoDe(panel, "montoSaldoTotal"), QStringLiteral("$1,000.00"));
        QCOMPARE(textoDe(panel, "sinGastos"), QStringLiteral("No expenses this month"));
        // No notification dot before anything is spent.
        QVERIFY(!panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones")));

        // "+" opens the transaction form for a new expense.
        auto *nueva = panel->findChild<QAbstractButton *>(QStringLiteral("botonNuevaTransaccion"));
        QVERIFY(nueva->isEnabled());
        nueva->click();
        Navegador *navegador = Navegador::de(panel);
        // The click pushes the form at once: depth is 1 without waiting.
        QCOMPARE(navegador->profundidad(), 1);
        Pagina *form = navegador->paginaActual();
        QCOMPARE(form->objectName(), QStringLiteral("pantallaFormTransaccion"));
        QTest::keyClicks(form->findChild<CampoTexto *>(QStringLiteral("campoMonto"))->editor(), QStringLiteral("80"));
        QTest::keyClicks(form->findChild<CampoTexto *>(QStringLiteral("campoDescripcion"))->editor(), QStringLiteral("Weekly groceries"));
        auto *categorias = form->findChild<QComboBox *>(QStringLiteral("campoCategoria"));
        QVERIFY(categorias->findText(QStringLiteral("Groceries")) >= 0);
        categorias->setCurrentIndex(categorias->findText(QStringLiteral("Groceries")));
        // The account is not chosen: Checking, the only account, must already be selected.
        QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("campoCuenta"))->currentText(), QStringLiteral("Checking"));
        form->findChild<QPushButton *>(QStringLiteral("botonGuardar"))->click();
        QTRY_COMPARE(navegador->profundidad(), 0);
        // Destroys objects queued for deferred deletion, such as those closed with the form,
        // before the dashboard's labels are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Totals.
        QCOMPARE(textoDe(panel, "montoSaldoTotal"), QStringLiteral("$920.00"));
        QCOMPARE(textoDe(panel->findChild<QWidget *>(QStringLiteral("tarjetaGastos")), "montoFlujo"), QStringLiteral("$80.00"));
        // The donut and its legend.
        auto *dona = panel->findChild<GraficaDona *>(QStringLiteral("donaGastos"));
        QVERIFY(dona);
        QCOMPARE(dona->secciones().size(), 1);
        QCOMPARE(dona->secciones().first().valor, 80.0);
        QCOMPARE(dona->secciones().first().color, QColor(0x4F8DF7));
        QCOMPARE(textoDe(panel, "nombreLeyenda"), QStringLiteral("Groceries"));
        // Groceries holds all 80 of the month's spending, hence 100.0%.
        QCOMPARE(textoDe(panel, "porcentajeLeyenda"), QStringLiteral("100.0%"));
        // Recent activity.
        QCOMPARE(textoDe(panel, "descripcionTransaccion"), QStringLiteral("Weekly groceries"));
        QCOMPARE(textoDe(panel, "montoTransaccion"), QStringLiteral("-$80.00"));
        // The account's name and the pinned clock's day.
        QCOMPARE(textoDe(panel, "detalleTransaccion"), QStringLiteral("Checking · Mar 18"));
        // The budget alert: the bell's dot, then the sheet.
        QVERIFY(panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones")));
        panel->findChild<QToolButton *>(QStringLiteral("botonNotificaciones"))->click();
        auto *contenido = panel->window()->findChild<ContenidoNotificaciones *>();
        QVERIFY(contenido);
        QCOMPARE(textoDe(contenido, "categoriaAlerta"), QStringLiteral("Groceries"));
        // 80 spent of 100 budgeted is shown as "At 80%".
        QCOMPARE(textoDe(contenido, "insigniaAlerta"), QStringLiteral("At 80%"));
        // Exactly one row: the single save added one transaction.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones")).toInt(), 1);
    }
};

ORDAVI_TEST_MAIN(PruebaRecorridoPanel)
#include "test_panel.moc"
