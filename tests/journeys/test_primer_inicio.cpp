/*
 * Drives the app's whole first run through its real widgets, starting from a reset test
 * environment: language choice, terms, the four-page onboarding and the mandatory PIN set-up. It
 * then checks the database rows that onboarding wrote. Next it destroys the app, closes the
 * database and starts a new instance, which must open on the lock screen, reject four wrong PINs
 * and accept the right one. Last, it pushes the privacy page onto the navigator and turns
 * protection off, after which the start-up manager must return to PIN set-up with the ledger
 * untouched. Each step relies on the route left by the one before, so the single test must run in
 * this order.
 */
#include "app/gestor_arranque.h"
#include "app/radorede_app.h"
#include "app/ventana_principal.h"
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "database/base_datos.h"
#include "database/sql.h"
#include "features/onboarding/pantalla_onboarding.h"
#include "features/seguridad/pantalla_bloqueo_local.h"
#include "features/seguridad/pantalla_privacidad.h"
#include "ui/widgets/fila_interruptor.h"
#include "ui/widgets/interruptor.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_terminos.h"
#include "seguridad/servicio_cuenta_local.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/navegador.h"
#include "ui/widgets/campo_texto.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>
#include <memory>

using Ruta = GestorArranque::Ruta;
using namespace interfaz;

namespace {

// One PIN is used both to set up local protection and to unlock after the restart; the wrong
// attempts type a different four-digit value.
const QString kPin = QStringLiteral("2580");

// Returns whatever screen the start-up manager shows now; it is re-read after each route change
// because each route shows a different widget.
QWidget *pantalla(RadoredeApp &app) { return app.gestor()->pantalla(); }

} // namespace

// Holds the app in a unique_ptr so the restart step can destroy one instance and build another
// inside the same test method.
class PruebaPrimerInicio : public QObject {
    Q_OBJECT

    std::unique_ptr<RadoredeApp> _app;

    // Builds and shows a new app, then waits up to ten seconds for the start-up manager to leave
    // its loading state, since the route is only settled after loading.
    void arrancar()
    {
        _app = std::make_unique<RadoredeApp>();
        _app->mostrar();
        // A timeout here only marks the test failed and returns from arrancar, which is why
        // callers check currentTestFailed right after.
        QTRY_VERIFY_WITH_TIMEOUT(!_app->gestor()->estado().cargando, 10000);
    }

    // Destroys the app first and only then closes the shared database instance, so the next
    // arrancar opens it again as a cold start would.
    void reiniciarApp()
    {
        _app.reset();
        BaseDatos::instancia().cerrar();
    }

private slots:
    // Resets the shared test environment before each test; the journey relies on this to begin at
    // the language route.
    void init() { EntornoPrueba::reiniciar(); }
    // Destroys the app before resetting the environment, so no live widget is left holding state
    // while it is cleared.
    void cleanup()
    {
        _app.reset();
        EntornoPrueba::reiniciar();
    }

    void deMaquinaLimpiaAlPanelYDeVueltaAlBloqueo()
    {
        arrancar();
        // Stops instead of driving screens of an app that never finished loading.
        if (QTest::currentTestFailed())
            return;
        RadoredeApp &app = *_app;

        // Language.
        QCOMPARE(app.gestor()->rutaActual(), Ruta::idioma);
        // Picking English sets the language for the rest of the run, which is why later checks
        // compare English text such as category names and the unlock warning.
        boton(pantalla(app), "botonIngles")->click();

        // Terms: accepting needs the box.
        QCOMPARE(app.gestor()->rutaActual(), Ruta::terminos);
        QWidget *terminos = pantalla(app);
        QCOMPARE(terminos->objectName(), QStringLiteral("pantallaTerminos"));
        QVERIFY(!boton(terminos, "botonAceptar")->isEnabled());
        terminos->findChild<QCheckBox *>(QStringLiteral("casillaAceptar"))->click();
        boton(terminos, "botonAceptar")->click();
        // Acceptance is read back through a new PreferenciasTerminos object, not through the
        // screen.
        QVERIFY(PreferenciasTerminos().estaAceptado());

        // Onboarding.
        QCOMPARE(app.gestor()->rutaActual(), Ruta::onboarding);
        // The cast reaches the onboarding page index; a null result means another screen is shown,
        // and the next line stops the test.
        auto *onboarding = qobject_cast<PantallaOnboarding *>(pantalla(app));
        QVERIFY(onboarding);
        QPushButton *siguiente = boton(onboarding, "botonSiguiente");
        siguiente->click();
        QCOMPARE(onboarding->pagina(), 1);
        CampoTexto *espacio = campoTexto(onboarding, "campoNombreEspacio");
        // Selects any prefilled name so the typed text replaces it instead of being appended,
        // leaving exactly Hogar.
        espacio->editor()->selectAll();
        QTest::keyClicks(espacio->editor(), QStringLiteral("Hogar"));
        siguiente->click();
        QCOMPARE(onboarding->pagina(), 2);
        // On the account page the next button stays disabled until the account fields are filled.
        QVERIFY(!siguiente->isEnabled());
        QTest::keyClicks(campoTexto(onboarding, "campoNombreCuenta")->editor(), QStringLiteral("Checking"));
        // This chip's type is expected later as tarjeta_debito in the cuentas table.
        boton(onboarding, "chipTipo_tarjeta_debito")->click();
        // The typed 1200.50 is expected back as the double 1200.5 in saldo_inicial.
        QTest::keyClicks(campoTexto(onboarding, "campoSaldo")->editor(), QStringLiteral("1200.50"));
        siguiente->click();
        QCOMPARE(onboarding->pagina(), 3);
        // The click order sets the stored order: the ledger check expects these three categories
        // with orden 0, 1 and 2.
        boton(onboarding, "chipGasto0")->click(); // Food
        boton(onboarding, "chipGasto3")->click(); // Health
        boton(onboarding, "chipIngreso0")->click(); // Salary
        siguiente->click();
        // The last click finishes onboarding, and the completion flag must already be stored at
        // that point.
        QVERIFY(PreferenciasOnboarding().estaCompletado());

        // Mandatory PIN: no way back, then the dashboard, unlocked.
        QCOMPARE(app.gestor()->rutaActual(), Ruta::cuentaLocal);
        QWidget *cuenta = pantalla(app);
        QCOMPARE(cuenta->objectName(), QStringLiteral("pantallaCuentaLocal"));
        QVERIFY(!cuenta->findChild<QToolButton *>(QStringLiteral("botonVolver")));
        // The activate button appears asynchronously, so QTRY polls for it before the fields are
        // typed into.
        QTRY_VERIFY(cuenta->findChild<QPushButton *>(QStringLiteral("botonActivar")));
        QTest::keyClicks(campoTexto(cuenta, "campoSecreto")->editor(), kPin);
        QTest::keyClicks(campoTexto(cuenta, "campoConfirmacion")->editor(), kPin);
        // Return in the confirmation field submits the form without clicking botonActivar; the
        // move to the panel may take up to ten seconds.
        QTest::keyClick(campoTexto(cuenta, "campoConfirmacion")->editor(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(app.gestor()->rutaActual(), Ruta::panel, 10000);
        QCOMPARE(pantalla(app)->objectName(), QStringLiteral("panelPrincipal"));
        QVERIFY(app.gestor()->estado().desbloqueada);
        QVERIFY(ServicioCuentaLocal::instance().obtenerEstado().configurada);

        // The ledger: the seeded space untouched, the new one with its
        // account and categories in ticking order.
        SQLite::Database &db = BaseDatos::instancia().db();
        // Ordered by id, the seeded Personal space comes first and the space named during
        // onboarding second.
        const QList<Fila> espacios = sql::consultar(db, QStringLiteral("SELECT id, nombre, tipo FROM ambitos ORDER BY id"));
        QCOMPARE(espacios.size(), 2);
        QCOMPARE(espacios[0].value("nombre").toString(), QStringLiteral("Personal"));
        QCOMPARE(espacios[1].value("nombre").toString(), QStringLiteral("Hogar"));
        QCOMPARE(espacios[1].value("tipo").toString(), QStringLiteral("personal"));
        const qint64 sembrado = espacios[0].value("id").toLongLong();
        const qint64 nuevo = espacios[1].value("id").toLongLong();
        // The seeded space must still hold its nine categories, which shows that onboarding added
        // its choices only to the new space.
        QCOMPARE(sql::escalar(db, QStringLiteral("SELECT COUNT(*) FROM categorias WHERE ambito_id = ?"), {sembrado}).toLongLong(), 9);
        // Exactly one account exists in the whole table: the one made on the account page.
        const QList<Fila> cuentas = sql::consultar(db, QStringLiteral("SELECT nombre, tipo, saldo_inicial FROM cuentas"));
        QCOMPARE(cuentas.size(), 1);
        QCOMPARE(cuentas[0].value("nombre").toString(), QStringLiteral("Checking"));
        QCOMPARE(cuentas[0].value("tipo").toString(), QStringLiteral("tarjeta_debito"));
        QCOMPARE(cuentas[0].value("saldo_inicial").toDouble(), 1200.5);
        const QList<Fila> categorias = sql::consultar(
            db, QStringLiteral("SELECT nombre, tipo, orden FROM categorias WHERE ambito_id = ? ORDER BY orden"), {nuevo});
        QCOMPARE(categorias.size(), 3);
        const QStringList nombres{QStringLiteral("Food"), QStringLiteral("Health"), QStringLiteral("Salary")};
        const QStringList tipos{QStringLiteral("gasto"), QStringLiteral("gasto"), QStringLiteral("ingreso")};
        // Row i must match the i-th clicked chip and carry orden i; for example, Salary is third,
        // with type ingreso and orden 2.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(categorias[i].value("nombre").toString(), nombres[i]);
            QCOMPARE(categorias[i].value("tipo").toString(), tipos[i]);
            QCOMPARE(categorias[i].value("orden").toLongLong(), qint64(i));
        }

        // A restart asks for the PIN.
        reiniciarApp();
        // Same start-up as the first run, but with terms, onboarding and an account already
        // stored, the manager must land on the lock route.
        arrancar();
        if (QTest::currentTestFailed())
            return;
        RadoredeApp &otra = *_app;
        QCOMPARE(otra.gestor()->rutaActual(), Ruta::bloqueo);
        auto *bloqueo = qobject_cast<PantallaBloqueoLocal *>(pantalla(otra));
        QVERIFY(bloqueo);
        // Waits for the lock screen's own loading to end before any PIN is typed.
        QTRY_VERIFY(!bloqueo->cargando());
        QLineEdit *pin = campoTexto(bloqueo, "campoSecreto")->editor();
        // The PIN field must take focus by itself, so keystrokes sent to it match what a user
        // typing straight away would do.
        QTRY_VERIFY(pin->hasFocus());
        // Wrong PINs below the count that starts the wait (tested on the lock screen).
        for (int intento = 1; intento <= 4; ++intento) {
            // Hides the warning from the previous attempt so the next QTRY waits for a new one
            // instead of matching the old text at once.
            if (Aviso *a = Aviso::actual(bloqueo))
                a->hide();
            QTest::keyClicks(pin, QStringLiteral("0000"));
            QTest::keyClick(pin, Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(aviso(bloqueo), QStringLiteral("Could not unlock."), 10000);
            // Each failure must clear the field, or the next four digits would be appended; the
            // attempt number is the failure message.
            QVERIFY2(pin->text().isEmpty(), qPrintable(QString::number(intento)));
            QCOMPARE(otra.gestor()->rutaActual(), Ruta::bloqueo);
        }
        QTest::keyClicks(pin, kPin);
        QTest::keyClick(pin, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(otra.gestor()->rutaActual(), Ruta::panel, 10000);
        QVERIFY(otra.gestor()->estado().desbloqueada);

        // Protection turned off from the privacy page leads to the set-up.
        GestorArranque *gestor = otra.gestor();
        // Finds the navigator that holds the start-up manager; the privacy page is pushed onto it,
        // above the manager.
        Navegador *navegador = Navegador::de(gestor);
        QVERIFY(navegador);
        // The QPointer lets the callback skip the call if the manager has already been destroyed
        // when the privacy page invokes it.
        QPointer<GestorArranque> g(gestor);
        // The privacy page calls this callback, which runs the manager's onCuentaLocalConfigurada;
        // the test expects that to bring the manager back to the cuentaLocal route.
        auto *privacidad = new PantallaPrivacidad([g] {
            if (g)
                g->onCuentaLocalConfigurada();
        });
        navegador->empujar(privacidad);
        QTRY_VERIFY(!privacidad->cargando());
        auto *interruptor = privacidad->findChild<Interruptor *>(QStringLiteral("interruptorProteccion"));
        QVERIFY(interruptor && interruptor->isChecked());
        // Arms an answer for the confirmation dialog before the click that opens it; the returned
        // object's mostrado flag is checked after the click.
        const auto visto = responder("botonConfirmarDesactivar", "dialogoDesactivar");
        interruptor->click();
        QVERIFY(visto->mostrado);
        QTRY_COMPARE_WITH_TIMEOUT(gestor->rutaActual(), Ruta::cuentaLocal, 10000);
        QVERIFY(!ServicioCuentaLocal::instance().obtenerEstado().configurada);
        // The privacy page stays on top while the manager changes route beneath it.
        QCOMPARE(navegador->paginaActual(), privacidad);
        // Going back pops the privacy page, revealing the manager already showing the PIN set-up.
        privacidad->findChild<QToolButton *>(QStringLiteral("botonVolver"))->click();
        QCOMPARE(navegador->currentWidget(), gestor);
        QCOMPARE(gestor->pantalla()->objectName(), QStringLiteral("pantallaCuentaLocal"));
        // The ledger is untouched.
        QCOMPARE(sql::escalar(BaseDatos::instancia().db(), QStringLiteral("SELECT COUNT(*) FROM ambitos")).toLongLong(), 2);
    }
};

ORDAVI_TEST_MAIN(PruebaPrimerInicio)
#include "test_primer_inicio.moc"
