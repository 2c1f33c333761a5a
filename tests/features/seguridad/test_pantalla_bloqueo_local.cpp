/*
 * Tests the local lock screen against CuentaLocalFalsa. Its servicio is created with a biometrics
 * flag, a method (PIN or password), a name and a secret, and its plataforma stores values and
 * counts biometric prompts. The screen loads asynchronously, so the tests wait for cargando() to
 * turn false before typing, and unlocking shows up only as calls to the callback given to the
 * constructor. The failure count and wait live in IntentosDesbloqueo, outside the screen, and
 * depend on Reloj. That is why the tests set the clock, and why a new screen instance picks up a
 * wait already running.
 */
#include "comun/cuenta_local_falsa.h"
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "features/seguridad/pantalla_bloqueo_local.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/idioma.h"
#include "seguridad/intentos_desbloqueo.h"
#include "utilidades/reloj.h"
#include "ui/navegacion/aviso.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/indicador_progreso.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

// Registers the enum so it can be a QTest data column.
Q_DECLARE_METATYPE(MetodoCuentaLocal)

using namespace interfaz;

namespace {

// Finds the secret entry field by its object name.
CampoTexto *campoSecreto(QWidget *p) { return p->findChild<CampoTexto *>(QStringLiteral("campoSecreto")); }

} // namespace

class PruebaPantallaBloqueoLocal : public QObject {
    Q_OBJECT

private slots:
    // Only the environment is reset. Tests that depend on time set Reloj themselves.
    void init() { EntornoPrueba::reiniciar(); }

    void etiquetaSegunElMetodo_data()
    {
        QTest::addColumn<MetodoCuentaLocal>("metodo");
        QTest::addColumn<QString>("secreto");
        QTest::addColumn<QString>("etiqueta");
        // The PIN row must also get a digits-only input hint, and the password row must not.
        QTest::newRow("pin") << MetodoCuentaLocal::pin << QStringLiteral("0427") << QStringLiteral("Local PIN");
        QTest::newRow("contraseña") << MetodoCuentaLocal::contrasena << QStringLiteral("correct horse") << QStringLiteral("Local password");
    }

    void etiquetaSegunElMetodo()
    {
        QFETCH(MetodoCuentaLocal, metodo);
        QFETCH(QString, secreto);
        QFETCH(QString, etiqueta);
        CuentaLocalFalsa cuenta;
        cuenta.servicio.crear(false, metodo, QStringLiteral("Ana"), secreto);
        // An empty callback, because this test never expects an unlock.
        PantallaBloqueoLocal p({}, &cuenta.servicio);
        // Right after construction the screen is still loading and shows its loading panel.
        QVERIFY(p.cargando());
        QVERIFY(p.findChild<QWidget *>(QStringLiteral("panelCarga")));
        QTRY_VERIFY(!p.cargando());
        QCOMPARE(campoSecreto(&p)->etiqueta(), etiqueta);
        QCOMPARE(campoSecreto(&p)->editor()->echoMode(), QLineEdit::Password);
        QCOMPARE(bool(campoSecreto(&p)->editor()->inputMethodHints() & Qt::ImhDigitsOnly), metodo == MetodoCuentaLocal::pin);
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("tituloBloqueo"))->text(), QStringLiteral("Protected app"));
        QCOMPARE(boton(&p, "botonDesbloquear")->text(), QStringLiteral("Unlock"));
    }

    // After five wrong PINs each attempt waits longer; the wait survives a
    // restart, counts down on screen, and a right PIN ends it.
    void esperaCreceTrasCincoFallos()
    {
        const QDateTime inicio(QDate(2026, 3, 1), QTime(9, 0));
        Reloj::establecer(inicio);
        CuentaLocalFalsa cuenta;
        cuenta.servicio.crear(false, MetodoCuentaLocal::pin, QString(), QStringLiteral("2468"));
        int desbloqueos = 0;
        const auto intentar = [](PantallaBloqueoLocal &p, const QString &pin) {
            // Hides any earlier notice, so the wait at the end is not satisfied by the notice from
            // the previous attempt.
            if (Aviso *a = Aviso::actual(&p))
                a->hide();
            QTest::keyClicks(campoSecreto(&p)->editor(), pin);
            // Sent, the field holds nothing of it.
            boton(&p, "botonDesbloquear")->click();
            // The field is emptied with no undo history, so the typed secret cannot be recovered
            // from the editor.
            QVERIFY(campoSecreto(&p)->editor()->text().isEmpty());
            QVERIFY(!campoSecreto(&p)->editor()->isUndoAvailable());
            QTRY_COMPARE(aviso(&p), QStringLiteral("Could not unlock."));
        };
        const auto espera = [](PantallaBloqueoLocal &p) {
            QLabel *l = p.findChild<QLabel *>(QStringLiteral("textoEspera"));
            // Returns empty when the wait label is missing or hidden, so "no wait" compares as an
            // empty string.
            return l && l->isVisible() ? l->text() : QString();
        };
        {
            PantallaBloqueoLocal p([&] { ++desbloqueos; }, &cuenta.servicio);
            p.show();
            QTRY_VERIFY(!p.cargando());
            // The first four failures leave the field usable with no wait.
            for (int i = 0; i < 4; ++i) {
                intentar(p, QStringLiteral("1111"));
                QCOMPARE(espera(p), QString());
                QVERIFY(campoSecreto(&p)->isEnabled());
            }
            intentar(p, QStringLiteral("1111"));
            // The fifth failure starts a 30-second wait and disables both the field and the
            // button.
            QCOMPARE(espera(p), QStringLiteral("Try again in 30 s"));
            QVERIFY(!campoSecreto(&p)->isEnabled());
            QVERIFY(!boton(&p, "botonDesbloquear")->isEnabled());
        }
        {
            // A restart ten seconds later: the wait goes on.
            Reloj::establecer(inicio.addSecs(10));
            PantallaBloqueoLocal p([&] { ++desbloqueos; }, &cuenta.servicio);
            p.show();
            QTRY_VERIFY(!p.cargando());
            // The new screen reads the stored wait: 30 − 10 = 20 seconds remain.
            QCOMPARE(espera(p), QStringLiteral("Try again in 20 s"));
            QVERIFY(!campoSecreto(&p)->isEnabled());
            Reloj::establecer(inicio.addSecs(30));
            // Polled, because the screen notices the clock change on its own countdown.
            QTRY_VERIFY(campoSecreto(&p)->isEnabled());
            QCOMPARE(espera(p), QString());
            intentar(p, QStringLiteral("1111"));
            // The next failure doubles the wait to 60 seconds, and no unlock has happened so far.
            QCOMPARE(espera(p), QStringLiteral("Try again in 60 s"));
            QCOMPARE(desbloqueos, 0);
            // 30 + 60 = 90 seconds after the start, the second wait is over.
            Reloj::establecer(inicio.addSecs(90));
            QTRY_VERIFY(campoSecreto(&p)->isEnabled());
            QTest::keyClicks(campoSecreto(&p)->editor(), QStringLiteral("2468"));
            boton(&p, "botonDesbloquear")->click();
            QTRY_COMPARE(desbloqueos, 1);
        }
        // Fresh IntentosDesbloqueo objects read the stored state: the correct PIN reset both the
        // count and the wait.
        QCOMPARE(IntentosDesbloqueo().fallos(), 0);
        QCOMPARE(IntentosDesbloqueo().segundosRestantes(), 0);
    }

    void esperaEnEspanol()
    {
        Reloj::establecer(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        // Records exactly the free number of failures before any screen exists, so the screen
        // opens already waiting 30 seconds.
        for (int i = 0; i < IntentosDesbloqueo::kLibres; ++i)
            IntentosDesbloqueo().registrarFallo();
        idioma::aplicar(QStringLiteral("es"));
        // The guard restores English even if a check below fails.
        const auto volver = qScopeGuard([] { idioma::aplicar(QStringLiteral("en")); });
        CuentaLocalFalsa cuenta;
        cuenta.servicio.crear(false, MetodoCuentaLocal::pin, QString(), QStringLiteral("2468"));
        PantallaBloqueoLocal p({}, &cuenta.servicio);
        p.show();
        QTRY_VERIFY(!p.cargando());
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("textoEspera"))->text(), QStringLiteral("Inténtalo de nuevo en 30 s"));
    }

    void pinErroneoNuncaDesbloqueaYElCorrectoSi()
    {
        CuentaLocalFalsa cuenta;
        cuenta.servicio.crear(false, MetodoCuentaLocal::pin, QString(), QStringLiteral("2468"));
        int desbloqueos = 0;
        PantallaBloqueoLocal p([&] { ++desbloqueos; }, &cuenta.servicio);
        p.show();
        QTRY_VERIFY(!p.cargando());
        QLineEdit *editor = campoSecreto(&p)->editor();
        // Three wrong PINs stay below the point where a wait begins, so each time the button is
        // enabled again and checking has ended.
        for (int i = 0; i < 3; ++i) {
            if (Aviso *a = Aviso::actual(&p))
                a->hide();
            // The wrong PIN differs from the right one only in its last digit.
            QTest::keyClicks(editor, QStringLiteral("2469"));
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_COMPARE(aviso(&p), QStringLiteral("Could not unlock."));
            QVERIFY(!p.validando());
            QVERIFY(editor->text().isEmpty());
            QVERIFY(boton(&p, "botonDesbloquear")->isEnabled());
        }
        QCOMPARE(desbloqueos, 0);
        // The check runs on the secret exactly as typed.
        QTest::keyClicks(editor, QStringLiteral("2468"));
        boton(&p, "botonDesbloquear")->click();
        QTRY_COMPARE(desbloqueos, 1);
    }

    void mientrasVerificaElBotonMuestraProgreso()
    {
        CuentaLocalFalsa cuenta;
        cuenta.servicio.crear(false, MetodoCuentaLocal::pin, QString(), QStringLiteral("2468"));
        int desbloqueos = 0;
        PantallaBloqueoLocal p([&] { ++desbloqueos; }, &cuenta.servicio);
        p.show();
        QTRY_VERIFY(!p.cargando());
        QTest::keyClicks(campoSecreto(&p)->editor(), QStringLiteral("2468"));
        QTest::keyClick(campoSecreto(&p)->editor(), Qt::Key_Return);
        // Checking is asynchronous: right after Enter the button is disabled and shows its
        // progress indicator.
        QVERIFY(p.validando());
        QVERIFY(!boton(&p, "botonDesbloquear")->isEnabled());
        auto *progreso = boton(&p, "botonDesbloquear")->findChild<IndicadorProgreso *>(QStringLiteral("progresoBoton"));
        QVERIFY(progreso && progreso->isVisible());
        // A second Enter while checking starts nothing more.
        QTest::keyClick(campoSecreto(&p)->editor(), Qt::Key_Return);
        QTRY_COMPARE(desbloqueos, 1);
        // After pending work has finished, the second Enter has still produced only one unlock.
        esperarTrabajos();
        QCOMPARE(desbloqueos, 1);
    }

    void entradaVaciaNoVerifica()
    {
        CuentaLocalFalsa cuenta;
        cuenta.servicio.crear(false, MetodoCuentaLocal::pin, QString(), QStringLiteral("2468"));
        int desbloqueos = 0;
        PantallaBloqueoLocal p([&] { ++desbloqueos; }, &cuenta.servicio);
        QTRY_VERIFY(!p.cargando());
        // With an empty field, the click starts no check and shows no notice.
        boton(&p, "botonDesbloquear")->click();
        QVERIFY(!p.validando());
        QVERIFY(aviso(&p).isEmpty());
        QCOMPARE(desbloqueos, 0);
    }

    void elCampoTieneElFoco()
    {
        CuentaLocalFalsa cuenta;
        cuenta.servicio.crear(false, MetodoCuentaLocal::pin, QString(), QStringLiteral("2468"));
        PantallaBloqueoLocal p({}, &cuenta.servicio);
        p.show();
        p.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        QTRY_VERIFY(!p.cargando());
        // Polled, because focus moves to the editor only after loading has ended.
        QTRY_VERIFY(campoSecreto(&p)->editor()->hasFocus());
    }

    void credencialIlegibleNoDesbloquea()
    {
        CuentaLocalFalsa cuenta;
        // The stored credential is not valid JSON, so no PIN can match, and the failure gives the
        // same generic notice as a wrong PIN.
        cuenta.plataforma->valores.insert(ServicioCuentaLocal::claveCredencial(), QStringLiteral("{no es json"));
        int desbloqueos = 0;
        PantallaBloqueoLocal p([&] { ++desbloqueos; }, &cuenta.servicio);
        p.show();
        QTRY_VERIFY(!p.cargando());
        QTest::keyClicks(campoSecreto(&p)->editor(), QStringLiteral("1234"));
        QTest::keyClick(campoSecreto(&p)->editor(), Qt::Key_Return);
        QTRY_COMPARE(aviso(&p), QStringLiteral("Could not unlock."));
        QVERIFY(!p.validando());
        QVERIFY(boton(&p, "botonDesbloquear")->isEnabled());
        QCOMPARE(desbloqueos, 0);
    }

    void sinBiometriaNoHayBotonBiometrico()
    {
        CuentaLocalFalsa cuenta;
        cuenta.servicio.crear(false, MetodoCuentaLocal::pin, QString(), QStringLiteral("2468"));
        PantallaBloqueoLocal p({}, &cuenta.servicio);
        QTRY_VERIFY(!p.cargando());
        // Without biometrics set up there is no biometric button, and the user is never prompted.
        QVERIFY(!boton(&p, "botonBiometria"));
        QCOMPARE(cuenta.plataforma->autenticaciones, 0);
    }

    void botonBiometrico_data()
    {
        QTest::addColumn<bool>("yaActiva");
        QTest::addColumn<bool>("pasa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("desbloqueos");
        const QString desbloquear = QStringLiteral("Unlock with biometrics");
        const QString ofrecer = QStringLiteral("Unlock with biometrics when available");
        // yaActiva sets whether biometrics is already on, which decides the button text. pasa sets
        // the fake prompt's result.
        QTest::newRow("activa, pasa") << true << true << desbloquear << 1;
        QTest::newRow("activa, no pasa") << true << false << desbloquear << 0;
        QTest::newRow("ofrecida, pasa") << false << true << ofrecer << 1;
        QTest::newRow("ofrecida, no pasa") << false << false << ofrecer << 0;
    }

    void botonBiometrico()
    {
        QFETCH(bool, yaActiva);
        QFETCH(bool, pasa);
        QFETCH(QString, texto);
        QFETCH(int, desbloqueos);
        CuentaLocalFalsa cuenta;
        // Makes biometrics available on the fake platform, with the prompt's outcome set by pasa.
        cuenta.biometria(true, pasa);
        cuenta.servicio.crear(yaActiva, MetodoCuentaLocal::pin, QString(), QStringLiteral("2468"));
        int llamadas = 0;
        PantallaBloqueoLocal p([&] { ++llamadas; }, &cuenta.servicio);
        p.show();
        QTRY_VERIFY(!p.cargando());
        // Nothing is asked before the user presses the button.
        QCOMPARE(cuenta.plataforma->autenticaciones, 0);
        QPushButton *b = boton(&p, "botonBiometria");
        QVERIFY(b);
        QCOMPARE(b->text(), texto);
        b->click();
        if (desbloqueos)
            QTRY_COMPARE(llamadas, 1);
        else
            QTRY_COMPARE(aviso(&p), QStringLiteral("Could not unlock."));
        QTRY_VERIFY(!p.validando());
        QCOMPARE(llamadas, desbloqueos);
        // Exactly one prompt is shown, with this reason.
        QCOMPARE(cuenta.plataforma->motivos, QStringList{QStringLiteral("Unlock Ordavi Finance")});
        // Passing the offered check turns biometrics on for later.
        QCOMPARE(AlmacenPreferencias::instancia().booleano(QStringLiteral("cuenta_local_biometria")).value_or(false), yaActiva || pasa);
    }
};

ORDAVI_TEST_MAIN(PruebaPantallaBloqueoLocal)
#include "test_pantalla_bloqueo_local.moc"
