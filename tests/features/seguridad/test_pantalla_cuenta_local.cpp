/*
 * Qt Test suite that drives PantallaCuentaLocal only through its widgets, found by object name,
 * against a fake local account whose servicio is handed to the screen. Each test builds the screen
 * with a mode flag, a set-up callback, a change callback and the service, then waits until
 * cargando() is false before touching anything. It then types, clicks or presses keys and checks
 * field errors, the notice from aviso(), the stored preferences and the service state. Data-driven
 * tests pair a _data slot, whose rows give inputs and expected messages, with a slot that fetches
 * them. Unlock failures and stored preferences persist between objects, so init resets the
 * environment before every test.
 */
#include "comun/cuenta_local_falsa.h"
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "comun/textos_plataforma.h"
#include "features/seguridad/pantalla_cuenta_local.h"
#include "ui/widgets/fila_interruptor.h"
#include "ui/widgets/interruptor.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/idioma.h"
#include "seguridad/intentos_desbloqueo.h"
#include "utilidades/reloj.h"
#include "ui/navegacion/aviso.h"
#include "ui/widgets/campo_texto.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH need in order
// to carry MetodoCuentaLocal values in data rows.
Q_DECLARE_METATYPE(MetodoCuentaLocal)

using namespace interfaz;

namespace {

// Looks up the biometrics switch by object name; callers dereference the result unchecked, so
// renaming the widget makes these tests crash rather than fail cleanly.
Interruptor *interruptor(QWidget *p) { return p->findChild<Interruptor *>(QStringLiteral("interruptorBiometria")); }

// With value_or(false), a missing key and an explicit false both read as off. Tests that expect
// biometrics to stay unsaved therefore pass in either case.
bool biometriaGuardada() { return AlmacenPreferencias::instancia().booleano(QStringLiteral("cuenta_local_biometria")).value_or(false); }

} // namespace

// Each private slot is a test function. Qt Test runs init before each one, and a slot named X_data
// supplies rows for slot X.
class PruebaPantallaCuentaLocal : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init automatically before every test function, so each test starts from a
    // reset environment instead of inheriting failure counts or preferences.
    void init() { EntornoPrueba::reiniciar(); }

    // With the first constructor argument true, the screen hides its title bar and ignores Escape,
    // so the user cannot leave before protecting the app.
    void obligatoriaSinTituloNiVuelta()
    {
        CuentaLocalFalsa cuenta;
        PantallaCuentaLocal p(true, {}, {}, &cuenta.servicio);
        p.show();
        QVERIFY(p.barraTitulo()->isHidden());
        // Loading finishes asynchronously; QTRY_VERIFY polls the event loop until cargando() turns
        // false, and only then does the form exist.
        QTRY_VERIFY(!p.cargando());
        QVERIFY(p.findChild<QWidget *>(QStringLiteral("formularioCuenta")));
        // Expected texts are English; hablaDeEstaPlataforma switches the language back to "en" on
        // exit so that later tests keep matching.
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("tituloFormulario"))->text(), QStringLiteral("Protect Ordavi Finance"));
        QSignalSpy cerrada(&p, &Pagina::cerrada);
        // Escape goes to the page itself, and the spy proves that cerrada is never emitted in this
        // mode.
        QTest::keyClick(&p, Qt::Key_Escape);
        QCOMPARE(cerrada.count(), 0);
    }

    void administradaConTitulo()
    {
        CuentaLocalFalsa cuenta;
        // With false, the screen shows the title bar with the page title and a back button. This
        // test never shows the widget or waits for loading, because both already hold right after
        // construction.
        PantallaCuentaLocal p(false, {}, {}, &cuenta.servicio);
        QVERIFY(!p.barraTitulo()->isHidden());
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("tituloPagina"))->text(), QStringLiteral("Local Privacy"));
        QVERIFY(p.findChild<QToolButton *>(QStringLiteral("botonVolver")));
    }

    // The rows encode the rules. A PIN needs at least 4 characters, all ASCII digits. A password
    // needs at least 8 characters once surrounding blanks are trimmed. Each field gets its own
    // error, and a row can fail both at once.
    void validacion_data()
    {
        QTest::addColumn<MetodoCuentaLocal>("metodo");
        QTest::addColumn<QString>("secreto");
        QTest::addColumn<QString>("confirmacion");
        QTest::addColumn<QString>("errorSecreto");
        QTest::addColumn<QString>("errorConfirmacion");
        // These exact strings are what the fields show; the empty QString in a row means that
        // field must show no error.
        const QString digitos = QStringLiteral("Use at least 4 digits.");
        const QString caracteres = QStringLiteral("Use at least 8 characters.");
        const QString noCoincide = QStringLiteral("Does not match.");
        QTest::newRow("pin corto") << MetodoCuentaLocal::pin << QStringLiteral("123") << QStringLiteral("123") << digitos << QString();
        QTest::newRow("pin vacío") << MetodoCuentaLocal::pin << QString() << QString() << digitos << QString();
        QTest::newRow("pin con espacio") << MetodoCuentaLocal::pin << QStringLiteral("12 34") << QStringLiteral("12 34") << digitos << QString();
        QTest::newRow("pin con letras") << MetodoCuentaLocal::pin << QStringLiteral("12ab") << QStringLiteral("12ab") << digitos << QString();
        // Arabic-Indic digits are rejected like letters, so a PIN is judged as ASCII digits rather
        // than by Unicode digit class.
        QTest::newRow("pin con dígitos árabes") << MetodoCuentaLocal::pin << QStringLiteral("١٢٣٤") << QStringLiteral("١٢٣٤") << digitos << QString();
        QTest::newRow("pin distinto") << MetodoCuentaLocal::pin << QStringLiteral("1234") << QStringLiteral("1235") << QString() << noCoincide;
        // "12" fails the length rule and "1" differs from it, so both errors appear together; one
        // field's error does not suppress the other's.
        QTest::newRow("los dos mal") << MetodoCuentaLocal::pin << QStringLiteral("12") << QStringLiteral("1") << digitos << noCoincide;
        // Worked example: "  1234567  " is 11 characters long but only 7 after trimming, so it
        // gets the 8-character error even though the raw length would pass.
        QTest::newRow("contraseña corta entre blancos") << MetodoCuentaLocal::contrasena << QStringLiteral("  1234567  ") << QStringLiteral("  1234567  ") << caracteres << QString();
        // The secret "password1 " is long enough, but the confirmation lacks the trailing space.
        // Matching compares the raw texts, not the trimmed ones, so only the confirmation gets an
        // error.
        QTest::newRow("contraseña con blancos distintos") << MetodoCuentaLocal::contrasena << QStringLiteral("password1 ") << QStringLiteral("password1") << QString() << noCoincide;
        // A leading zero is accepted, so the PIN is kept as text and never turned into a number.
        QTest::newRow("pin que empieza por cero") << MetodoCuentaLocal::pin << QStringLiteral("0123") << QStringLiteral("0123") << QString() << QString();
        QTest::newRow("pin largo") << MetodoCuentaLocal::pin << QStringLiteral("98765432") << QStringLiteral("98765432") << QString() << QString();
        QTest::newRow("contraseña de ocho") << MetodoCuentaLocal::contrasena << QStringLiteral("abcdefgh") << QStringLiteral("abcdefgh") << QString() << QString();
    }

    void validacion()
    {
        QFETCH(MetodoCuentaLocal, metodo);
        QFETCH(QString, secreto);
        QFETCH(QString, confirmacion);
        QFETCH(QString, errorSecreto);
        QFETCH(QString, errorConfirmacion);
        CuentaLocalFalsa cuenta;
        int configuradas = 0;
        // The set-up callback only increments a counter. The count tells whether set-up completed
        // and how often; valid rows expect exactly 1.
        PantallaCuentaLocal p(true, [&] { ++configuradas; }, {}, &cuenta.servicio);
        p.show();
        QTRY_VERIFY(!p.cargando());
        // The PIN method is selected by default (the secret label starts as "Local PIN"), so only
        // password rows switch methods.
        if (metodo == MetodoCuentaLocal::contrasena)
            boton(&p, "botonMetodoContrasena")->click();
        campoTexto(&p, "campoSecreto")->establecerTexto(secreto);
        campoTexto(&p, "campoConfirmacion")->establecerTexto(confirmacion);
        // Nothing is judged while typing.
        QVERIFY(campoTexto(&p, "campoSecreto")->error().isEmpty());
        // Validation runs synchronously inside the click: the errors are compared right after it,
        // without QTRY.
        boton(&p, "botonActivar")->click();
        QCOMPARE(campoTexto(&p, "campoSecreto")->error(), errorSecreto);
        QCOMPARE(campoTexto(&p, "campoConfirmacion")->error(), errorConfirmacion);
        const bool valido = errorSecreto.isEmpty() && errorConfirmacion.isEmpty();
        if (valido) {
            // Saving is asynchronous, so the callback count is polled. The lines after it check
            // that the credential exists, that the secret verifies and that the chosen method was
            // stored.
            QTRY_COMPARE(configuradas, 1);
            QVERIFY(cuenta.tieneCredencial());
            QVERIFY(cuenta.servicio.validarSecreto(secreto));
            QCOMPARE(cuenta.servicio.obtenerEstado().perfil->metodo, metodo);
            QCOMPARE(aviso(&p), QStringLiteral("Local protection turned on"));
        } else {
            // A rejected form never enters the saving state. esperarTrabajos then drains
            // background work, so any save started by mistake would show up in the counter or the
            // credential.
            QVERIFY(!p.guardando());
            esperarTrabajos();
            QCOMPARE(configuradas, 0);
            QVERIFY(!cuenta.tieneCredencial());
        }
    }

    void cambiarDeMetodoBorraLosSecretosPeroNoElNombre()
    {
        CuentaLocalFalsa cuenta;
        PantallaCuentaLocal p(true, {}, {}, &cuenta.servicio);
        QTRY_VERIFY(!p.cargando());
        QCOMPARE(campoTexto(&p, "campoSecreto")->etiqueta(), QStringLiteral("Local PIN"));
        campoTexto(&p, "campoNombre")->establecerTexto(QStringLiteral("Ana"));
        campoTexto(&p, "campoSecreto")->establecerTexto(QStringLiteral("12"));
        campoTexto(&p, "campoConfirmacion")->establecerTexto(QStringLiteral("1"));
        // An error is produced on purpose before switching methods. This makes the later
        // empty-error check prove that switching clears errors, not just that none existed.
        boton(&p, "botonActivar")->click();
        QVERIFY(!campoTexto(&p, "campoSecreto")->error().isEmpty());
        boton(&p, "botonMetodoContrasena")->click();
        QCOMPARE(p.metodo(), MetodoCuentaLocal::contrasena);
        QCOMPARE(campoTexto(&p, "campoSecreto")->etiqueta(), QStringLiteral("Local password"));
        // Both secret fields are emptied, because a value typed for one method's rules would be
        // misleading under the other's.
        QVERIFY(campoTexto(&p, "campoSecreto")->texto().isEmpty());
        QVERIFY(campoTexto(&p, "campoConfirmacion")->texto().isEmpty());
        QVERIFY(campoTexto(&p, "campoSecreto")->error().isEmpty());
        QCOMPARE(campoTexto(&p, "campoNombre")->texto(), QStringLiteral("Ana"));
        // In password mode the secret editor drops the digits-only input hint, and both editors
        // keep Password echo so the typed text stays masked.
        QVERIFY(!(campoTexto(&p, "campoSecreto")->editor()->inputMethodHints() & Qt::ImhDigitsOnly));
        QCOMPARE(campoTexto(&p, "campoSecreto")->editor()->echoMode(), QLineEdit::Password);
        QCOMPARE(campoTexto(&p, "campoConfirmacion")->editor()->echoMode(), QLineEdit::Password);
    }

    void enterEnLaConfirmacionActiva()
    {
        CuentaLocalFalsa cuenta;
        int configuradas = 0;
        PantallaCuentaLocal p(true, [&] { ++configuradas; }, {}, &cuenta.servicio);
        p.show();
        QTRY_VERIFY(!p.cargando());
        // keyClicks sends real key events to the editor, unlike establecerTexto. The padded name "
        // Ana  " checks that the stored name is trimmed.
        QTest::keyClicks(campoTexto(&p, "campoNombre")->editor(), QStringLiteral("  Ana  "));
        QTest::keyClicks(campoTexto(&p, "campoSecreto")->editor(), QStringLiteral("5555"));
        // Enter in the secret field only moves on.
        QTest::keyClick(campoTexto(&p, "campoSecreto")->editor(), Qt::Key_Return);
        QVERIFY(!p.guardando());
        QTest::keyClicks(campoTexto(&p, "campoConfirmacion")->editor(), QStringLiteral("5555"));
        // Return in the confirmation field submits the form, running the same validation and save
        // as clicking botonActivar.
        QTest::keyClick(campoTexto(&p, "campoConfirmacion")->editor(), Qt::Key_Return);
        QTRY_COMPARE(configuradas, 1);
        // The profile keeps "Ana" without the blanks typed around it.
        QCOMPARE(cuenta.servicio.obtenerEstado().perfil->nombre, QStringLiteral("Ana"));
    }

    void sinBiometriaElInterruptorSeExplicaYCrearLaDejaApagada()
    {
        CuentaLocalFalsa cuenta;
        int configuradas = 0;
        PantallaCuentaLocal p(true, [&] { ++configuradas; }, {}, &cuenta.servicio);
        QTRY_VERIFY(!p.cargando());
        // Without platform biometrics the switch starts disabled and unchecked.
        QVERIFY(!interruptor(&p)->isEnabled());
        QVERIFY(!interruptor(&p)->isChecked());
        auto *fila = p.findChild<FilaInterruptor *>(QStringLiteral("filaBiometria"));
        // Not offered at all where the platform has none.
        QVERIFY(fila->isHidden());
        // The row is hidden, yet its subtitle keeps the explanation. isHidden reads only the
        // widget's own flag, not its ancestors'.
        QVERIFY(!fila->subtitulo()->isHidden());
        QCOMPARE(fila->subtitulo()->text(), QStringLiteral("Biometrics are not available on this device."));
        // A click on the row changes nothing.
        QTest::mouseClick(fila, Qt::LeftButton);
        // Clicking the row would normally toggle the switch; here usarBiometria stays false.
        QVERIFY(!p.usarBiometria());
        campoTexto(&p, "campoSecreto")->establecerTexto(QStringLiteral("1111"));
        campoTexto(&p, "campoConfirmacion")->establecerTexto(QStringLiteral("1111"));
        boton(&p, "botonActivar")->click();
        QTRY_COMPARE(configuradas, 1);
        // After a successful set-up, nothing about biometrics is stored as on.
        QVERIFY(!biometriaGuardada());
    }

    void conBiometriaElInterruptorEmpiezaEncendido()
    {
        CuentaLocalFalsa cuenta;
        // The fake reports biometrics as available, so the switch is enabled and on by default,
        // and its explanatory subtitle is hidden.
        cuenta.biometria(true);
        int configuradas = 0;
        PantallaCuentaLocal p(true, [&] { ++configuradas; }, {}, &cuenta.servicio);
        QTRY_VERIFY(!p.cargando());
        QVERIFY(interruptor(&p)->isEnabled());
        QVERIFY(interruptor(&p)->isChecked());
        QVERIFY(p.findChild<FilaInterruptor *>(QStringLiteral("filaBiometria"))->subtitulo()->isHidden());
        campoTexto(&p, "campoSecreto")->establecerTexto(QStringLiteral("1111"));
        campoTexto(&p, "campoConfirmacion")->establecerTexto(QStringLiteral("1111"));
        boton(&p, "botonActivar")->click();
        QTRY_COMPARE(configuradas, 1);
        // Because the switch was on at set-up, the biometrics preference is saved as true.
        QVERIFY(biometriaGuardada());
    }

    void falloDelServicioSeMuestra()
    {
        CuentaLocalFalsa cuenta;
        int configuradas = 0;
        // Managed mode is used with the change callback counted, so a failed save must leave the
        // count at 0.
        PantallaCuentaLocal p(false, {}, [&] { ++configuradas; }, &cuenta.servicio);
        p.show();
        QTRY_VERIFY(!p.cargando());
        // The failure is injected after loading has finished, so only the save fails, not the
        // initial state query.
        cuenta.plataforma->fallo = QStringLiteral("llavero bloqueado");
        campoTexto(&p, "campoSecreto")->establecerTexto(QStringLiteral("1111"));
        campoTexto(&p, "campoConfirmacion")->establecerTexto(QStringLiteral("1111"));
        boton(&p, "botonActivar")->click();
        // Saving is already flagged inside the click, and the activate button stays disabled until
        // the attempt ends.
        QVERIFY(p.guardando());
        QVERIFY(!boton(&p, "botonActivar")->isEnabled());
        // The keychain's own words stay in the log.
        QTRY_COMPARE(aviso(&p), QStringLiteral("Local protection could not be changed. Check that your system keyring is unlocked, then try again."));
        QVERIFY(!p.guardando());
        // After the failure the button is enabled again, so the user can retry once the keyring is
        // unlocked.
        QVERIFY(boton(&p, "botonActivar")->isEnabled());
        QCOMPARE(configuradas, 0);
        // Nothing typed is ever shown in a message.
        QVERIFY(!aviso(&p).contains(QStringLiteral("1111")));
    }

    // Without a keychain the verifier lives in the settings file; when that
    // cannot be saved the set-up still ends, the lock holds for the session,
    // and the user is told plainly that it will not be there next time.
    void verificadorSinDondeGuardarseSeDice_data()
    {
        // The column selects whether the settings file is valid or unreadable before the service
        // runs.
        QTest::addColumn<bool>("archivoRoto");
        QTest::newRow("settings file sound") << false;
        QTest::newRow("settings file damaged") << true;
    }

    void verificadorSinDondeGuardarseSeDice()
    {
        QFETCH(bool, archivoRoto);
        AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
        // The path is read before reiniciar so the same file can be overwritten here and read back
        // after the dialog closes.
        const QString archivo = prefs.rutaArchivo();
        prefs.reiniciar();
        if (archivoRoto) {
            QVERIFY(QDir().mkpath(QFileInfo(archivo).path()));
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The bytes written are not a valid settings file; only their unreadability matters to
            // the test.
            f.write(QByteArray("\x01\x02 esto no es un archivo de ajustes\n[sin cerrar\n\xff\xfe"));
        }
        // A real ServicioCuentaLocal is built with the platform store and authenticator rather
        // than the fake, so saving goes through the platform path the existing comment describes.
        ServicioCuentaLocal servicio(std::make_unique<AlmacenSeguroLocalPlataforma>(), std::make_unique<AutenticadorBiometricoPlataforma>(), 16);
        QWidget ventana;
        int configuradas = 0;
        // The screen is created with new as a child of ventana, which owns and deletes it. The
        // session-only dialog is looked up among ventana's children.
        auto *p = new PantallaCuentaLocal(true, [&] { ++configuradas; }, {}, &servicio, &ventana);
        ventana.show();
        QTRY_VERIFY(!p->cargando());
        campoTexto(p, "campoSecreto")->establecerTexto(QStringLiteral("2580"));
        campoTexto(p, "campoConfirmacion")->establecerTexto(QStringLiteral("2580"));
        boton(p, "botonActivar")->click();
        // Even when the file cannot be written, set-up completes and the secret verifies for this
        // process.
        QTRY_COMPARE(configuradas, 1);
        QVERIFY(servicio.validarSecreto(QStringLiteral("2580")));
        auto *dialogo = ventana.findChild<QDialog *>(QStringLiteral("dialogoSoloEstaSesion"));
        // The dialog appears only when the file is damaged; when the file is sound, no dialog is
        // created.
        QCOMPARE(dialogo != nullptr, archivoRoto);
        if (archivoRoto) {
            QVERIFY(dialogo->isVisible());
            const QString texto = dialogo->findChild<QLabel *>(QStringLiteral("textoSoloEstaSesion"))->text();
            // QVERIFY2 prints the actual dialog text on failure, which helps when the wording
            // changes.
            QVERIFY2(texto.contains(QStringLiteral("protects this session only")), qPrintable(texto));
            // The usual success notice is not shown, so the user is not told that protection is
            // fully on.
            QVERIFY(aviso(p) != QStringLiteral("Local protection turned on"));
            dialogo->reject();
            // Nothing was written over the damaged file.
            prefs.reiniciar();
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Reading the file back shows that no credential entry was appended to the damaged
            // file.
            QVERIFY(!f.readAll().contains("credencial"));
        } else {
            QCOMPARE(aviso(p), QStringLiteral("Local protection turned on"));
        }
    }

    // What the screen says is true of this desktop: no iCloud, no Apple
    // account, no Face ID; where the verifier lives. In both languages.
    void hablaDeEstaPlataforma_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("llavero");
        // Each row pairs a language code with the keyring name expected in that language.
        QTest::newRow("en") << "en" << "system keyring";
        QTest::newRow("es") << "es" << "llavero del sistema";
    }

    void hablaDeEstaPlataforma()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, llavero);
        idioma::aplicar(codigo);
        // The scope guard restores English even when a failing QVERIFY returns early, so later
        // tests still match English strings.
        const auto volver = qScopeGuard([] { idioma::aplicar(QStringLiteral("en")); });
        CuentaLocalFalsa cuenta;
        // Both states are checked on the same fake account: first the unconfigured set-up form,
        // then the configured view after the second pass creates the account.
        for (bool configurada : {false, true}) {
            // A biometrics choice stored earlier is harmless where there are none.
            if (configurada)
                cuenta.servicio.crear(true, MetodoCuentaLocal::pin, QStringLiteral("Ana"), QStringLiteral("2580"));
            // Passing !configurada gives the mandatory set-up form when no account exists, and the
            // managed view once one does.
            PantallaCuentaLocal p(!configurada, {}, {}, &cuenta.servicio);
            p.show();
            QTRY_VERIFY(!p.cargando());
            if (configurada)
                boton(&p, "botonCambiar")->click();
            // Collects every visible string on the page; an empty result from
            // textos_plataforma::ajenoEn is the pass condition.
            const QString todo = textos_plataforma::visibles(&p);
            QVERIFY2(textos_plataforma::ajenoEn(todo).isEmpty(), qPrintable(todo));
            // Biometrics are not offered, nor spoken of.
            QVERIFY2(!todo.contains(QStringLiteral("biometr"), Qt::CaseInsensitive), qPrintable(todo));
            if (!configurada)
                QVERIFY2(todo.contains(llavero), qPrintable(todo));
            // isVisibleTo(&p) is false when the row or any ancestor up to p is hidden, so the row
            // is really absent from the page.
            QVERIFY(!p.findChild<QWidget *>(QStringLiteral("filaBiometria"))->isVisibleTo(&p));
        }
    }

    void administradaCreaYMuestraLaCuenta()
    {
        CuentaLocalFalsa cuenta;
        int cambios = 0;
        PantallaCuentaLocal p(false, {}, [&] { ++cambios; }, &cuenta.servicio);
        p.show();
        QTRY_VERIFY(!p.cargando());
        campoTexto(&p, "campoNombre")->establecerTexto(QStringLiteral("Casa Ruiz"));
        campoTexto(&p, "campoSecreto")->establecerTexto(QStringLiteral("2580"));
        campoTexto(&p, "campoConfirmacion")->establecerTexto(QStringLiteral("2580"));
        boton(&p, "botonActivar")->click();
        // After a successful save, the form is replaced by the configured view; its appearance is
        // polled because saving is asynchronous.
        QTRY_VERIFY(p.findChild<QWidget *>(QStringLiteral("vistaConfigurada")));
        QCOMPARE(cambios, 1);
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("tituloConfigurada"))->text(), QStringLiteral("Local protection is on"));
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("textoPerfil"))->text(),
                 QStringLiteral("Protected profile: Casa Ruiz. The lock applies to this computer only."));
        // The fake lacks biometrics, so the account's switch is disabled and off.
        QVERIFY(!interruptor(&p)->isEnabled());
        QVERIFY(!interruptor(&p)->isChecked());
    }

    // The secret is changed from the configured view: the current one, then
    // the new one twice, judged by the set-up's rules. A wrong current one
    // counts as a wrong unlock; nothing typed is ever shown back.
    void cambiarSecreto_data()
    {
        // The columns are: the method, the three typed values, the expected error for each field,
        // and the unlock failures expected afterwards.
        QTest::addColumn<bool>("contrasena");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<QString>("confirmacion");
        QTest::addColumn<QString>("errorActual");
        QTest::addColumn<QString>("errorNuevo");
        QTest::addColumn<QString>("errorConfirmacion");
        QTest::addColumn<int>("fallos");
        const QString noCoincide = QStringLiteral("Does not match.");
        QTest::newRow("pin correcto") << false << "2580" << "0147" << "0147" << QString() << QString() << QString() << 0;
        QTest::newRow("contraseña correcta") << true << "vieja clave" << "nueva clave 1" << "nueva clave 1" << QString() << QString()
                                            << QString() << 0;
        // Only a wrong current secret counts as an unlock failure (fallos 1); errors in the new
        // secret or its repeat leave the count at 0.
        QTest::newRow("pin actual incorrecto") << false << "2581" << "0147" << "0147" << "The current PIN is not right."
                                              << QString() << QString() << 1;
        QTest::newRow("contraseña actual incorrecta") << true << "vieja clav" << "nueva clave 1" << "nueva clave 1"
                                                     << "The current password is not right." << QString() << QString() << 1;
        QTest::newRow("repetición distinta") << false << "2580" << "0147" << "0148" << QString() << QString() << noCoincide << 0;
        QTest::newRow("pin nuevo con blanco") << false << "2580" << "01 47" << "01 47" << QString() << "Use at least 4 digits."
                                             << QString() << 0;
        QTest::newRow("pin nuevo corto y distinto") << false << "2580" << "014" << "0147" << QString() << "Use at least 4 digits."
                                                   << noCoincide << 0;
        QTest::newRow("contraseña nueva corta") << true << "vieja clave" << "  corta  " << "  corta  " << QString()
                                               << "Use at least 8 characters." << QString() << 0;
        // An empty current secret gets a prompt and no failure, so it is never sent to the service
        // as a wrong guess.
        QTest::newRow("sin el actual") << false << "" << "0147" << "0147" << "Enter your current PIN." << QString() << QString() << 0;
    }

    void cambiarSecreto()
    {
        QFETCH(bool, contrasena);
        QFETCH(QString, actual);
        QFETCH(QString, nuevo);
        QFETCH(QString, confirmacion);
        QFETCH(QString, errorActual);
        QFETCH(QString, errorNuevo);
        QFETCH(QString, errorConfirmacion);
        QFETCH(int, fallos);
        CuentaLocalFalsa cuenta;
        // The original secret depends on the method, and the wrong-current rows differ from it by
        // one character.
        const QString original = contrasena ? QStringLiteral("vieja clave") : QStringLiteral("2580");
        cuenta.servicio.crear(false, contrasena ? MetodoCuentaLocal::contrasena : MetodoCuentaLocal::pin, QStringLiteral("Ana"),
                              original);
        PantallaCuentaLocal p(false, {}, {}, &cuenta.servicio);
        p.show();
        QTRY_VERIFY(!p.cargando());
        const QString cambiar = contrasena ? QStringLiteral("Change password") : QStringLiteral("Change PIN");
        // The change row's accessible name follows the method, so screen readers announce PIN or
        // password correctly.
        QCOMPARE(boton(&p, "botonCambiar")->accessibleName(), cambiar);
        QVERIFY(!visible(hijo<QWidget>(&p, "panelCambio")));
        // Keyboard alone: focus the row and press Space.
        boton(&p, "botonCambiar")->setFocus();
        // Space on the focused button opens the panel, so the change is reachable without a mouse.
        QTest::keyClick(boton(&p, "botonCambiar"), Qt::Key_Space);
        QVERIFY(visible(hijo<QWidget>(&p, "panelCambio")));
        QCOMPARE(boton(&p, "botonGuardarCambio")->accessibleName(), cambiar);
        // All three fields need a non-empty accessible name and masked echo.
        for (const char *campo : {"campoActual", "campoNuevo", "campoConfirmacionNuevo"}) {
            QVERIFY(!campoTexto(&p, campo)->editor()->accessibleName().isEmpty());
            QCOMPARE(campoTexto(&p, campo)->editor()->echoMode(), QLineEdit::Password);
        }
        campoTexto(&p, "campoActual")->establecerTexto(actual);
        campoTexto(&p, "campoNuevo")->establecerTexto(nuevo);
        campoTexto(&p, "campoConfirmacionNuevo")->establecerTexto(confirmacion);
        // Enter on the last field submits.
        QTest::keyClick(campoTexto(&p, "campoConfirmacionNuevo")->editor(), Qt::Key_Return);
        // The save runs in the background, so the test first waits for it to end and then drains
        // the remaining work.
        QTRY_VERIFY(!p.guardando());
        esperarTrabajos();
        QCOMPARE(campoTexto(&p, "campoActual")->error(), errorActual);
        QCOMPARE(campoTexto(&p, "campoNuevo")->error(), errorNuevo);
        QCOMPARE(campoTexto(&p, "campoConfirmacionNuevo")->error(), errorConfirmacion);
        // A freshly built IntentosDesbloqueo reads the same stored count that the screen updated,
        // so failures outlive the object that registered them.
        QCOMPARE(IntentosDesbloqueo().fallos(), fallos);
        const bool cambia = errorActual.isEmpty() && errorNuevo.isEmpty() && errorConfirmacion.isEmpty();
        // Exactly one of the two secrets verifies. For "pin correcto", 0147 now verifies and 2580
        // no longer does; every failing row keeps 2580.
        QCOMPARE(cuenta.servicio.validarSecreto(nuevo), cambia);
        QCOMPARE(cuenta.servicio.validarSecreto(original), !cambia);
        if (cambia) {
            QCOMPARE(aviso(&p), contrasena ? QStringLiteral("Password changed") : QStringLiteral("PIN changed"));
            // After success the panel closes and the change button comes back; after a failure the
            // panel stays open with its errors.
            QVERIFY(!visible(hijo<QWidget>(&p, "panelCambio")));
            QVERIFY(visible(boton(&p, "botonCambiar")));
        } else {
            QVERIFY(visible(hijo<QWidget>(&p, "panelCambio")));
        }
        // The account itself stays: same kind, same name, still configured.
        const EstadoCuentaLocal e = cuenta.servicio.obtenerEstado();
        QVERIFY(e.configurada);
        QCOMPARE(e.perfil->nombre, QStringLiteral("Ana"));
        QCOMPARE(e.perfil->metodo, contrasena ? MetodoCuentaLocal::contrasena : MetodoCuentaLocal::pin);
        // What was typed is never shown: not in the messages, not in a label.
        QStringList mostrado{aviso(&p)};
        for (QLabel *l : p.findChildren<QLabel *>())
            mostrado << l->text();
        for (const QString &secreto : {actual, nuevo, confirmacion})
            if (!secreto.trimmed().isEmpty())
                QVERIFY2(!mostrado.join(QLatin1Char('\n')).contains(secreto), qPrintable(secreto));
    }

    // Wrong current secrets walk the lock's own count into its wait; while it
    // lasts even the right one is not checked.
    void cambioConFallosEsperaComoElBloqueo()
    {
        // The clock is frozen at a fixed moment so the remaining wait can be compared exactly; the
        // guard restores the real clock afterwards.
        Reloj::establecer(QDateTime(QDate(2025, 2, 3), QTime(12, 0)));
        const auto reloj = qScopeGuard([] { Reloj::restablecer(); });
        CuentaLocalFalsa cuenta;
        cuenta.servicio.crear(false, MetodoCuentaLocal::pin, QStringLiteral("Ana"), QStringLiteral("2580"));
        // kLibres minus one failures are recorded up front, so a single wrong current secret
        // reaches the limit.
        for (int i = 0; i < IntentosDesbloqueo::kLibres - 1; ++i)
            IntentosDesbloqueo().registrarFallo();
        PantallaCuentaLocal p(false, {}, {}, &cuenta.servicio);
        p.show();
        QTRY_VERIFY(!p.cargando());
        boton(&p, "botonCambiar")->click();
        auto intentar = [&](const QString &actual) {
            campoTexto(&p, "campoActual")->establecerTexto(actual);
            campoTexto(&p, "campoNuevo")->establecerTexto(QStringLiteral("0147"));
            campoTexto(&p, "campoConfirmacionNuevo")->establecerTexto(QStringLiteral("0147"));
            boton(&p, "botonGuardarCambio")->click();
            QTRY_VERIFY(!p.guardando());
            esperarTrabajos();
        };
        intentar(QStringLiteral("1111"));
        // Reaching kLibres failures starts the wait that esperaPara(kLibres) gives. With time
        // frozen, the full wait still remains.
        const int espera = IntentosDesbloqueo::esperaPara(IntentosDesbloqueo::kLibres);
        QCOMPARE(IntentosDesbloqueo().fallos(), IntentosDesbloqueo::kLibres);
        QCOMPARE(IntentosDesbloqueo().segundosRestantes(), espera);
        QCOMPARE(campoTexto(&p, "campoActual")->error(), QStringLiteral("Too many wrong attempts. Try again in %1 s.").arg(espera));
        // During the wait even the correct secret is not checked: the error is unchanged, the
        // count stays put, and 2580 is still the stored PIN.
        intentar(QStringLiteral("2580"));
        QCOMPARE(campoTexto(&p, "campoActual")->error(), QStringLiteral("Too many wrong attempts. Try again in %1 s.").arg(espera));
        QCOMPARE(IntentosDesbloqueo().fallos(), IntentosDesbloqueo::kLibres);
        QVERIFY(cuenta.servicio.validarSecreto(QStringLiteral("2580")));
        QVERIFY(!cuenta.servicio.validarSecreto(QStringLiteral("0147")));
        // Once the wait is over the right one goes through and ends the run.
        Reloj::establecer(QDateTime(QDate(2025, 2, 3), QTime(12, 0)).addSecs(espera));
        intentar(QStringLiteral("2580"));
        QCOMPARE(aviso(&p), QStringLiteral("PIN changed"));
        // A successful change resets the failure count to 0, just as a successful unlock would.
        QCOMPARE(IntentosDesbloqueo().fallos(), 0);
        QVERIFY(cuenta.servicio.validarSecreto(QStringLiteral("0147")));
    }

    void interruptorBiometricoDeLaCuenta()
    {
        CuentaLocalFalsa cuenta;
        cuenta.biometria(true);
        cuenta.servicio.crear(false, MetodoCuentaLocal::pin, QStringLiteral("Ana"), QStringLiteral("2580"));
        int cambios = 0;
        PantallaCuentaLocal p(false, {}, [&] { ++cambios; }, &cuenta.servicio);
        p.show();
        QTRY_VERIFY(!p.cargando());
        // The stored setting, not the availability, decides here.
        QVERIFY(!interruptor(&p)->isChecked());
        // Clicking turns biometrics on, calls the change callback once and stores the preference.
        interruptor(&p)->click();
        QTRY_COMPARE(cambios, 1);
        QVERIFY(biometriaGuardada());
        QVERIFY(interruptor(&p)->isChecked());

        // Biometrics went away meanwhile: turning them on is refused, the
        // switch keeps its value.
        interruptor(&p)->click();
        QTRY_COMPARE(cambios, 2);
        QVERIFY(!biometriaGuardada());
        cuenta.biometria(false);
        // With availability gone, turning biometrics on is refused with a notice. The switch stays
        // off and the callback count stays at 2.
        interruptor(&p)->click();
        QTRY_COMPARE(aviso(&p), QStringLiteral("Biometrics are not available on this device."));
        QVERIFY(!interruptor(&p)->isChecked());
        QVERIFY(!biometriaGuardada());
        QCOMPARE(cambios, 2);
    }

    void desactivarPideConfirmacion_data()
    {
        // The rows cancel or confirm the turn-off dialog.
        QTest::addColumn<bool>("confirmar");
        QTest::newRow("cancelar") << false;
        QTest::newRow("confirmar") << true;
    }

    void desactivarPideConfirmacion()
    {
        QFETCH(bool, confirmar);
        CuentaLocalFalsa cuenta;
        cuenta.servicio.crear(false, MetodoCuentaLocal::pin, QStringLiteral("Ana"), QStringLiteral("2580"));
        int cambios = 0;
        PantallaCuentaLocal p(false, {}, [&] { ++cambios; }, &cuenta.servicio);
        p.show();
        QTRY_VERIFY(!p.cargando());
        QPushButton *desactivar = boton(&p, "botonDesactivar");
        QVERIFY(desactivar);
        QCOMPARE(desactivar->accessibleName(), QStringLiteral("Turn off local protection"));
        // The answer is arranged before the click; by the time click() returns, visto->mostrado is
        // already set, so the dialog is shown and answered within the click.
        const auto visto = responder(confirmar ? "botonConfirmarDesactivar" : "botonCancelar", "dialogoDesactivar");
        desactivar->click();
        QVERIFY(visto->mostrado);
        if (!confirmar) {
            // On cancel, background work is drained before checking that the credential, the
            // callback count and the configured view are all unchanged.
            esperarTrabajos();
            QVERIFY(cuenta.tieneCredencial());
            QCOMPARE(cambios, 0);
            QVERIFY(p.findChild<QWidget *>(QStringLiteral("vistaConfigurada")));
            return;
        }
        // On confirm, the set-up form comes back once the asynchronous removal ends, the
        // credential is gone and the change callback has run once.
        QTRY_VERIFY(p.findChild<QWidget *>(QStringLiteral("formularioCuenta")));
        QVERIFY(!cuenta.tieneCredencial());
        QCOMPARE(cambios, 1);
        QCOMPARE(aviso(&p), QStringLiteral("Local protection turned off"));
        // With value_or(true), a missing key would fail this check, so the configured flag has to
        // be stored explicitly as false.
        QVERIFY(!AlmacenPreferencias::instancia().booleano(QStringLiteral("cuenta_local_configurada")).value_or(true));
    }
};

// Because this Q_OBJECT class is declared in a .cpp file, the moc output has to be included after
// it.
ORDAVI_TEST_MAIN(PruebaPantallaCuentaLocal)
#include "test_pantalla_cuenta_local.moc"
