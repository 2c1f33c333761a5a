// A new user sets up a business from scratch — a space, an account and a
// category with a tax line — records an expense in it, and then tries to
// delete all three: each is archived instead and the expense keeps them.
#include "app/gestor_arranque.h"
#include "app/radorede_app.h"
#include "comun/destinos_prueba.h"
#include "comun/entorno_prueba.h"
#include "comun/libro_estructura.h"
#include "comun/pantallas_estructura.h"
#include "comun/usuario_prueba.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "features/configuracion/pantalla_ambitos.h"
#include "features/cuentas/pantalla_cuentas.h"
#include "features/presupuesto/pantalla_categorias.h"
#include "features/presupuesto/panel_principal.h"
#include "ui/navegacion/cajon_lateral.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_idioma.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_terminos.h"
#include "ui/navegacion/navegador.h"
#include "ui/widgets/estado_vacio.h"
#include "ui/widgets/selector_segmentado.h"
#include "utilidades/reloj.h"

#include <QToolButton>

using namespace estructura;

namespace {

// Opens a drawer entry and returns the page it pushed.
Pagina *desdeElCajon(PanelPrincipal *panel, const char *entrada)
{
    // The drawer is opened before the lookup, and the entry is searched inside panel->cajon() by
    // the object name the caller gives.
    panel->abrirCajon();
    auto *e = panel->cajon()->findChild<QAbstractButton *>(QString::fromLatin1(entrada));
    // A missing or disabled entry gives nullptr instead of a page. qobject_cast of nullptr is also
    // nullptr, so callers that check the cast with QVERIFY report it there.
    if (!e || !e->isEnabled())
        return nullptr;
    e->click();
    // The result is whatever page the panel's navigator holds after the click. It is the drawer's
    // target only if the click pushed that page at once.
    return Navegador::de(panel)->paginaActual();
}

// Leaves a page through its own back button. Precondition: the page must hold a QToolButton named
// botonVolver, because the findChild result is used without a check.
void volver(Pagina *pagina)
{
    pagina->findChild<QToolButton *>(QStringLiteral("botonVolver"))->click();
    // As after every action in this test, pantallas::asentar follows the click before callers look
    // at the navigator again, such as the depth check after leaving the spaces screen.
    pantallas::asentar();
}

} // namespace

// Qt Test calls init before and cleanup after each test function, so the single journey below
// starts and ends with a reset environment.
class PruebaRecorridoEstructura : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        destinos_prueba::restablecer();
        // The clock is pinned to 18 March 2026, 10:30, so every date taken from Reloj during the
        // journey, the expense's included, is known in advance.
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
    }
    void cleanup()
    {
        // The environment is reset again after the test so the spaces, accounts and categories
        // written here do not reach the next test function.
        EntornoPrueba::reiniciar();
    }

    void montarUnNegocioYArchivarEnVezDeEliminar()
    {
        // The user is prepared before RadoredeApp is built; the app is then expected to stop at
        // the lock route, as checked below.
        usuario_prueba::prepararUsuario();
        RadoredeApp app;
        app.mostrar();
        // Startup loading may take time: wait up to 10 s for cargando to clear before the route is
        // compared.
        QTRY_VERIFY_WITH_TIMEOUT(!app.gestor()->estado().cargando, 10000);
        QTRY_COMPARE(app.gestor()->rutaActual(), GestorArranque::Ruta::bloqueo);
        // Unlocking is called directly instead of through lock-screen widgets. The screen the
        // manager then holds must be a PanelPrincipal, as the QVERIFY requires.
        app.gestor()->onCuentaLocalDesbloqueada();
        auto *panel = qobject_cast<PanelPrincipal *>(app.gestor()->pantalla());
        QVERIFY(panel);
        // Every page opened from the panel is pushed on this one navigator; depth 0 means the
        // dashboard is on top again.
        Navegador *navegador = Navegador::de(panel);

        // A business space.
        Pagina *pagina = desdeElCajon(panel, "cajonAmbitos");
        auto *ambitos = qobject_cast<PantallaAmbitos *>(pagina);
        QVERIFY(ambitos);
        // botonNuevo opens a DialogoAmbito as a child of the screen, found by type rather than by
        // name.
        ambitos->findChild<QAbstractButton *>(QStringLiteral("botonNuevo"))->click();
        auto *dAmbito = ambitos->findChild<DialogoAmbito *>();
        QVERIFY(dAmbito);
        QTest::keyClicks(dAmbito->findChild<CampoTexto *>(QStringLiteral("campoNombre"))->editor(), QStringLiteral("Print shop"));
        // Selects the business segment; the saved space must have tipo "negocio".
        pantallas::segmento(dAmbito, "segmentoNegocio");
        // The dialog is submitted with Return in the name field, not with a save button.
        QTest::keyClick(dAmbito->findChild<CampoTexto *>(QStringLiteral("campoNombre"))->editor(), Qt::Key_Return);
        pantallas::asentar();
        // Two spaces: the one the prepared user already has, plus the new one, which must come
        // last.
        QCOMPARE(ambitos->datos().ambitos.size(), 2);
        // Held as its own value because its id is needed later for the expense link and for the
        // archive checks, after this screen is gone.
        const Ambito tienda = ambitos->datos().ambitos.last();
        QCOMPARE(tienda.nombre, QStringLiteral("Print shop"));
        QCOMPARE(tienda.tipo, QStringLiteral("negocio"));
        volver(ambitos);
        QCOMPARE(navegador->profundidad(), 0);

        // An account, from the empty panel.
        auto *cuentas = qobject_cast<PantallaCuentas *>(desdeElCajon(panel, "cajonCuentas"));
        QVERIFY(cuentas);
        // A new user has no accounts, so the screen starts empty and the empty state's button is
        // the way to create one here.
        QCOMPARE(cuentas->estado(), Pagina::Estado::vacio);
        cuentas->findChild<EstadoVacio *>()->boton()->click();
        auto *dCuenta = cuentas->findChild<DialogoCuenta *>();
        QVERIFY(dCuenta);
        QTest::keyClicks(dCuenta->findChild<CampoTexto *>(QStringLiteral("campoNombre"))->editor(), QStringLiteral("Shop checking"));
        // Opening balance of 500 for the new account.
        pantallas::escribir(dCuenta, "campoSaldo", QStringLiteral("500"));
        pantallas::guardar(dCuenta);
        pantallas::asentar();
        QCOMPARE(cuentas->datos().cuentas.size(), 1);
        // Kept for its id, which the expense and the archiving checks compare against.
        const Cuenta cuenta = cuentas->datos().cuentas.first().cuenta;
        volver(cuentas);

        // A category with a tax line in the new space.
        auto *categorias = qobject_cast<PantallaCategorias *>(desdeElCajon(panel, "cajonCategorias"));
        QVERIFY(categorias);
        auto *selector = categorias->findChild<QComboBox *>(QStringLiteral("selectorAmbito"));
        selector->setCurrentIndex(selector->findText(QStringLiteral("Print shop")));
        // QComboBox::activated is emitted only on user interaction, not by setCurrentIndex. The
        // test emits it itself so the screen switches to the shop's space.
        emit selector->activated(selector->currentIndex());
        pantallas::asentar();
        QCOMPARE(categorias->ambitos().elegido->nombre, QStringLiteral("Print shop"));
        categorias->findChild<QAbstractButton *>(QStringLiteral("botonNuevo"))->click();
        auto *dCategoria = categorias->findChild<DialogoCategoria *>();
        QVERIFY(dCategoria);
        QTest::keyClicks(dCategoria->findChild<CampoTexto *>(QStringLiteral("campoNombre"))->editor(), QStringLiteral("Paper"));
        // The tax-line combo is picked by item data "supplies", not by its visible text, so the
        // check holds whatever wording the line shows.
        QComboBox *lineas = pantallas::lista(dCategoria, "campoLineaScheduleC");
        QVERIFY(lineas);
        lineas->setCurrentIndex(lineas->findData(QStringLiteral("supplies")));
        pantallas::guardar(dCategoria);
        pantallas::asentar();
        QCOMPARE(categorias->categorias()->categorias.size(), 1);
        const Categoria papel = categorias->categorias()->categorias.first();
        // The saved category carries the tax line as an optional string, compared as a whole.
        QCOMPARE(papel.scheduleCLinea, std::optional<QString>(QStringLiteral("supplies")));
        volver(categorias);

        // An expense in it, from the dashboard's form: all three are there at once.
        panel->nuevaTransaccion();
        Pagina *form = navegador->paginaActual();
        QCOMPARE(form->objectName(), QStringLiteral("pantallaFormTransaccion"));
        auto *campoAmbito = form->findChild<QComboBox *>(QStringLiteral("campoAmbito"));
        // The space is set first, and Paper, created under that space, must then be offered in the
        // category combo, as the next line requires.
        campoAmbito->setCurrentIndex(campoAmbito->findText(QStringLiteral("Print shop")));
        auto *campoCategoria = form->findChild<QComboBox *>(QStringLiteral("campoCategoria"));
        QVERIFY(campoCategoria->findText(QStringLiteral("Paper")) >= 0);
        campoCategoria->setCurrentIndex(campoCategoria->findText(QStringLiteral("Paper")));
        // The account is not chosen: Shop checking, the only account, must already be selected.
        QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("campoCuenta"))->currentText(), QStringLiteral("Shop checking"));
        QTest::keyClicks(form->findChild<CampoTexto *>(QStringLiteral("campoMonto"))->editor(), QStringLiteral("120"));
        QTest::keyClicks(form->findChild<CampoTexto *>(QStringLiteral("campoDescripcion"))->editor(), QStringLiteral("Printer paper"));
        form->findChild<QPushButton *>(QStringLiteral("botonGuardar"))->click();
        // Saving pops the form; QTRY waits until the navigator is back at the dashboard.
        QTRY_COMPARE(navegador->profundidad(), 0);
        pantallas::asentar();
        // The expense is read straight from the database by its description, so the link checks do
        // not depend on any screen.
        const auto gasto = sql::consultarUna(db(), QStringLiteral("SELECT * FROM transacciones WHERE descripcion = 'Printer paper'"));
        QVERIFY(gasto);
        const Transaccion t = Transaccion::fromMap(*gasto);
        QCOMPARE(t.cuentaId, *cuenta.id);
        QCOMPARE(t.categoriaId, papel.id);
        // One save links the expense to the new account, category and space at once.
        QCOMPARE(t.ambitoId, tienda.id);

        // Deleting each is refused and ends in archiving.
        categorias = qobject_cast<PantallaCategorias *>(desdeElCajon(panel, "cajonCategorias"));
        categorias->cambiarAmbito(*tienda.id);
        pantallas::asentar();
        // Built with two true answers before the menu action and kept alive to the end. Its
        // titulos() must then list two questions for this deletion: the delete prompt and "Cannot
        // Delete".
        const pantallas::Preguntas preguntasCategoria({true, true});
        // The card is found by its categoriaId property, and accionEliminar is triggered from its
        // menu.
        pantallas::menu(pantallas::tarjeta(categorias, "tarjetaCategoria", "categoriaId", *papel.id), "accionEliminar");
        pantallas::asentar();
        // No categories are shown in that space afterwards; the database checks at the end show
        // the row is still there.
        QCOMPARE(categorias->categorias()->categorias.size(), 0);
        volver(categorias);

        cuentas = qobject_cast<PantallaCuentas *>(desdeElCajon(panel, "cajonCuentas"));
        const pantallas::Preguntas preguntasCuenta({true, true});
        pantallas::menu(pantallas::tarjeta(cuentas, "tarjetaCuenta", "cuentaId", *cuenta.id), "accionEliminar");
        pantallas::asentar();
        // The screen is empty again because its only account is no longer listed.
        QCOMPARE(cuentas->estado(), Pagina::Estado::vacio);
        volver(cuentas);

        ambitos = qobject_cast<PantallaAmbitos *>(desdeElCajon(panel, "cajonAmbitos"));
        const pantallas::Preguntas preguntasAmbito({true, true});
        pantallas::menu(pantallas::tarjeta(ambitos, "tarjetaAmbito", "ambitoId", *tienda.id), "accionEliminar");
        pantallas::asentar();
        // Only the space the user started with remains listed.
        QCOMPARE(ambitos->datos().ambitos.size(), 1);
        volver(ambitos);

        // Concatenated in the order of the deletions: category, then account, then space.
        const QStringList preguntas = preguntasCategoria.titulos() + preguntasCuenta.titulos() + preguntasAmbito.titulos();
        QCOMPARE(preguntas, (QStringList{QStringLiteral("Delete Category"), QStringLiteral("Cannot Delete"),
                                         QStringLiteral("Delete Account"), QStringLiteral("Cannot Delete"),
                                         QStringLiteral("Delete Space"), QStringLiteral("Cannot Delete")}));
        // Archived, not gone: the expense still points at all three.
        QCOMPARE(contarDonde(QStringLiteral("ambitos"), QStringLiteral("id = ? AND activo = 0"), {*tienda.id}), qint64(1));
        QCOMPARE(contarDonde(QStringLiteral("cuentas"), QStringLiteral("id = ? AND activa = 0"), {*cuenta.id}), qint64(1));
        QCOMPARE(contarDonde(QStringLiteral("categorias"), QStringLiteral("id = ? AND activa = 0"), {*papel.id}), qint64(1));
        // The whole expense row, re-read by id, must equal the one read before the deletions, so
        // archiving left none of its links changed.
        QCOMPARE(Transaccion::fromMap(*sql::consultarUna(db(), QStringLiteral("SELECT * FROM transacciones WHERE id = ?"), {*t.id})), t);
        // Both repositories leave out archived rows: no accounts remain, and only the original
        // space.
        QVERIFY(CuentaRepositorio().obtenerTodos().isEmpty());
        QCOMPARE(AmbitoRepositorio().obtenerTodos().size(), 1);
    }
};

ORDAVI_TEST_MAIN(PruebaRecorridoEstructura)
#include "test_estructura.moc"
