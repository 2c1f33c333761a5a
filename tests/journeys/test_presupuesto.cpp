// A month planned on the budget screen and spent through the transaction
// form: the budget card, the dashboard's alert and the notifications sheet
// tell the same story, and the dashboard catches up each time the user
// comes back to it.
#include "app/gestor_arranque.h"
#include "app/radorede_app.h"
#include "comun/entorno_prueba.h"
#include "comun/destinos_prueba.h"
#include "comun/libro_prueba.h"
#include "comun/usuario_prueba.h"
#include "features/presupuesto/panel_principal.h"
#include "features/presupuesto/contenido_notificaciones.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_idioma.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_terminos.h"
#include "ui/navegacion/hoja_inferior.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/reloj.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace libro_prueba;

namespace {

QString textoDe(QWidget *raiz, const char *nombre)
{
    auto *l = raiz->findChild<QLabel *>(QString::fromLatin1(nombre));
    if (!l)
        return QStringLiteral("<none: %1>").arg(QString::fromLatin1(nombre));
    return l->accessibleName().isEmpty() ? l->text() : l->accessibleName();
}

// Food is found by its codigo_semilla value rather than created by this test; the query runs again
// on every call.
qint64 idComida()
{
    return sql::escalar(db(), QStringLiteral("SELECT id FROM categorias WHERE codigo_semilla = 'seed_food'")).toLongLong();
}

// Only a visible card counts, so a hidden card with the same categoriaId is skipped. Returns
// nullptr when none is visible.
TarjetaApp *tarjetaComida(QWidget *pantalla)
{
    for (auto *t : pantalla->findChildren<TarjetaApp *>(QStringLiteral("tarjetaCategoria")))
        if (t->property("categoriaId").toLongLong() == idComida() && t->isVisible())
            return t;
    return nullptr;
}

QString metrica(QWidget *tarjeta, const char *celda)
{
    auto *c = tarjeta->findChild<QWidget *>(QString::fromLatin1(celda));
    return c ? c->findChild<QLabel *>(QStringLiteral("valorMetrica"))->text() : QStringLiteral("<none>");
}

// processEvents lets pending work run. Deferred deletions are not handled by it, so
// sendPostedEvents with DeferredDelete then destroys what was queued, and closed dialogs and pages
// no longer turn up in findChild.
void vaciarEliminados()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Assigns through the card's dialog, as the user does: a click on the card.
void asignarComida(Pagina *presupuesto, const QString &monto)
{
    TarjetaApp *tarjeta = tarjetaComida(presupuesto);
    QVERIFY(tarjeta);
    // A left click at the card's centre is what opens the assignment dialog.
    QTest::mouseClick(tarjeta, Qt::LeftButton, {}, tarjeta->rect().center());
    auto *dialogo = presupuesto->findChild<QDialog *>(QStringLiteral("dialogoAsignacion"));
    QVERIFY(dialogo && dialogo->isVisible());
    // The dialog is titled with the category's name.
    QCOMPARE(dialogo->windowTitle(), QStringLiteral("Food"));
    CampoTexto *campo = dialogo->findChild<CampoTexto *>(QStringLiteral("campoMonto"));
    // selectAll first so the typed amount replaces the current one instead of being appended; the
    // second assignment of 400 depends on this.
    campo->editor()->selectAll();
    QTest::keyClicks(campo->editor(), monto);
    // Return in the amount field submits the dialog.
    QTest::keyClick(campo->editor(), Qt::Key_Return);
    vaciarEliminados();
    // After the deferred deletions the dialog must be gone, which shows it closed on submit.
    QVERIFY(!presupuesto->findChild<QDialog *>(QStringLiteral("dialogoAsignacion")));
}

} // namespace

class PruebaRecorridoPresupuesto : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        destinos_prueba::restablecer();
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
    }
    void cleanup()
    {
        destinos_prueba::restablecer();
        EntornoPrueba::reiniciar();
    }

    void asignarGastarYVerLoMismoEnTodasPartes()
    {
        usuario_prueba::prepararUsuario();
        cuenta(QStringLiteral("Checking"), 2000);

        RadoredeApp app;
        app.mostrar();
        QTRY_VERIFY_WITH_TIMEOUT(!app.gestor()->estado().cargando, 10000);
        QTRY_COMPARE(app.gestor()->rutaActual(), GestorArranque::Ruta::bloqueo);
        app.gestor()->onCuentaLocalDesbloqueada();
        auto *panel = qobject_cast<PanelPrincipal *>(app.gestor()->pantalla());
        QVERIFY(panel);
        Navegador *navegador = Navegador::de(panel);
        QVERIFY(!panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones")));

        // The drawer's "Monthly Budget" opens the budget screen.
        panel->abrirCajon();
        auto *entrada = panel->window()->findChild<QAbstractButton *>(QStringLiteral("cajonPresupuesto"));
        QVERIFY(entrada && entrada->isEnabled());
        entrada->click();
        QTRY_COMPARE(navegador->profundidad(), 1);
        Pagina *presupuesto = navegador->paginaActual();
        QCOMPARE(presupuesto->objectName(), QStringLiteral("pantallaPresupuesto"));
        // Nothing is assigned yet, so the balance shows an em dash instead of an amount.
        QCOMPARE(textoDe(tarjetaComida(presupuesto), "balance"), QStringLiteral("\u2014"));

        asignarComida(presupuesto, QStringLiteral("300"));
        // Assigned amounts are shown with a leading plus sign.
        QCOMPARE(metrica(tarjetaComida(presupuesto), "celdaAsignado"), QStringLiteral("+$300.00"));
        QCOMPARE(textoDe(tarjetaComida(presupuesto), "balance"), QStringLiteral("$300.00"));
        // cerrar pops the budget screen; vaciarEliminados then clears it before the dashboard is
        // queried.
        presupuesto->cerrar();
        QTRY_COMPARE(navegador->profundidad(), 0);
        vaciarEliminados();

        // 250 of Food through the form.
        panel->findChild<QAbstractButton *>(QStringLiteral("botonNuevaTransaccion"))->click();
        QCOMPARE(navegador->profundidad(), 1);
        Pagina *form = navegador->paginaActual();
        QTest::keyClicks(form->findChild<CampoTexto *>(QStringLiteral("campoMonto"))->editor(), QStringLiteral("250"));
        QTest::keyClicks(form->findChild<CampoTexto *>(QStringLiteral("campoDescripcion"))->editor(), QStringLiteral("Groceries"));
        auto *categorias = form->findChild<QComboBox *>(QStringLiteral("campoCategoria"));
        QVERIFY(categorias->findText(QStringLiteral("Food")) >= 0);
        categorias->setCurrentIndex(categorias->findText(QStringLiteral("Food")));
        form->findChild<QPushButton *>(QStringLiteral("botonGuardar"))->click();
        QTRY_COMPARE(navegador->profundidad(), 0);
        vaciarEliminados();

        // The dashboard's alert and the sheet: Food at 83 % of 300.
        QVERIFY(panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones")));
        panel->findChild<QToolButton *>(QStringLiteral("botonNotificaciones"))->click();
        auto *contenido = panel->window()->findChild<ContenidoNotificaciones *>();
        QVERIFY(contenido);
        // Food is the only category past the threshold, so there is one alert.
        QCOMPARE(contenido->alertas().size(), 1);
        QCOMPARE(textoDe(contenido, "categoriaAlerta"), QStringLiteral("Food"));
        QCOMPARE(textoDe(contenido, "insigniaAlerta"), QStringLiteral("At 83%"));

        // "View budget" leads to the same figures on the budget card.
        auto *ver = contenido->findChild<QPushButton *>(QStringLiteral("botonVerPresupuesto"));
        QVERIFY(ver && ver->isEnabled());
        // The sheet's button pushes the budget screen onto the dashboard's navigator.
        ver->click();
        QTRY_COMPARE(navegador->profundidad(), 1);
        presupuesto = navegador->paginaActual();
        QCOMPARE(presupuesto->objectName(), QStringLiteral("pantallaPresupuesto"));
        TarjetaApp *comida = tarjetaComida(presupuesto);
        QCOMPARE(metrica(comida, "celdaAsignado"), QStringLiteral("+$300.00"));
        // Spending is shown with the Unicode minus sign U+2212, not an ASCII hyphen.
        QCOMPARE(metrica(comida, "celdaGastado"), QStringLiteral("\u2212$250.00"));
        // 300 − 250 = 50.
        QCOMPARE(textoDe(comida, "balance"), QStringLiteral("$50.00"));
        // Past 80 % of what the category had: amber.
        QCOMPARE(comida->findChild<QWidget *>(QStringLiteral("barraGasto"))->property("colorBarra").toInt(), 1);

        // More for Food here; back on the dashboard the alert is gone.
        asignarComida(presupuesto, QStringLiteral("400"));
        QCOMPARE(textoDe(tarjetaComida(presupuesto), "balance"), QStringLiteral("$150.00"));
        presupuesto->cerrar();
        QTRY_COMPARE(navegador->profundidad(), 0);
        vaciarEliminados();
        QVERIFY(!panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones")));
        // Still one row: the second assignment updated Food's month instead of adding another row.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM presupuesto_categoria")).toInt(), 1);
    }

    // The goals are one click away from the bottom bar, and the dashboard
    // reads them again on the way back.
    void metasDesdeLaBarraInferior()
    {
        usuario_prueba::prepararUsuario();
        cuenta(QStringLiteral("Checking"), 2000);
        RadoredeApp app;
        app.mostrar();
        QTRY_VERIFY_WITH_TIMEOUT(!app.gestor()->estado().cargando, 10000);
        QTRY_COMPARE(app.gestor()->rutaActual(), GestorArranque::Ruta::bloqueo);
        app.gestor()->onCuentaLocalDesbloqueada();
        auto *panel = qobject_cast<PanelPrincipal *>(app.gestor()->pantalla());
        Navegador *navegador = Navegador::de(panel);
        // No goals exist before this test creates one.
        QCOMPARE(textoDe(panel, "sinMetas"), QStringLiteral("No active goals"));

        // The bottom bar's goals item pushes the goals screen.
        auto *item = panel->findChild<QAbstractButton *>(QStringLiteral("itemMetas"));
        QVERIFY(item && item->isEnabled());
        item->click();
        QTRY_COMPARE(navegador->profundidad(), 1);
        Pagina *metas = navegador->paginaActual();
        QCOMPARE(metas->objectName(), QStringLiteral("pantallaMetas"));
        metas->findChild<QAbstractButton *>(QStringLiteral("botonNuevaMeta"))->click();
        auto *dialogo = metas->findChild<QDialog *>(QStringLiteral("dialogoMeta"));
        QVERIFY(dialogo);
        QTest::keyClicks(dialogo->findChild<CampoTexto *>(QStringLiteral("campoNombre"))->editor(), QStringLiteral("Vacation"));
        // The target is typed with a thousands separator; the dashboard's progress line must show
        // it read as 1,500.00.
        QTest::keyClicks(dialogo->findChild<CampoTexto *>(QStringLiteral("campoMonto"))->editor(), QStringLiteral("1,500"));
        dialogo->findChild<QPushButton *>(QStringLiteral("botonGuardar"))->click();
        // Flushes the closed dialog before the goals screen's labels are read.
        vaciarEliminados();
        QCOMPARE(textoDe(metas, "nombreMeta"), QStringLiteral("Vacation"));
        metas->cerrar();
        QTRY_COMPARE(navegador->profundidad(), 0);
        vaciarEliminados();
        QCOMPARE(textoDe(panel, "nombreMeta"), QStringLiteral("Vacation"));
        // A new goal starts at $0.00 of its $1,500.00 target.
        QCOMPARE(textoDe(panel, "progresoMeta"), QStringLiteral("$0.00 of $1,500.00"));
    }
};

ORDAVI_TEST_MAIN(PruebaRecorridoPresupuesto)
#include "test_presupuesto.moc"
