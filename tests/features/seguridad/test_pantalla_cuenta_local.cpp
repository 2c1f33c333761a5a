#include "comun/cuenta_local_falsa.h"
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "features/seguridad/pantalla_cuenta_local.h"
#include "ui/widgets/fila_interruptor.h"
#include "ui/widgets/interruptor.h"
#include "preferencias/almacen_preferencias.h"
#include "ui/navegacion/aviso.h"
#include "ui/widgets/campo_texto.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

Q_DECLARE_METATYPE(MetodoCuentaLocal)

using namespace interfaz;

namespace {

Interruptor *interruptor(QWidget *p) { return p->findChild<Interruptor *>(QStringLiteral("interruptorBiometria")); }

bool biometriaGuardada() { return AlmacenPreferencias::instancia().booleano(QStringLiteral("cuenta_local_biometria")).value_or(false); }

} // namespace

class PruebaPantallaCuentaLocal : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }

    void obligatoriaSinTituloNiVuelta()
    {
        CuentaLocalFalsa cuenta;
        PantallaCuentaLocal p(true, {}, {}, &cuenta.servicio);
        p.show();
        QVERIFY(p.barraTitulo()->isHidden());
        QTRY_VERIFY(!p.cargando());
        QVERIFY(p.findChild<QWidget *>(QStringLiteral("formularioCuenta")));
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("tituloFormulario"))->text(), QStringLiteral("Protect Ordavi Finance"));
        QSignalSpy cerrada(&p, &Pagina::cerrada);
        QTest::keyClick(&p, Qt::Key_Escape);
        QCOMPARE(cerrada.count(), 0);
    }

    void administradaConTitulo()
    {
        CuentaLocalFalsa cuenta;
        PantallaCuentaLocal p(false, {}, {}, &cuenta.servicio);
        QVERIFY(!p.barraTitulo()->isHidden());
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("tituloPagina"))->text(), QStringLiteral("Local Privacy"));
        QVERIFY(p.findChild<QToolButton *>(QStringLiteral("botonVolver")));
    }

    void validacion_data()
    {
        QTest::addColumn<MetodoCuentaLocal>("metodo");
        QTest::addColumn<QString>("secreto");
        QTest::addColumn<QString>("confirmacion");
        QTest::addColumn<QString>("errorSecreto");
        QTest::addColumn<QString>("errorConfirmacion");
        const QString digitos = QStringLiteral("Use at least 4 digits.");
        const QString caracteres = QStringLiteral("Use at least 8 characters.");
        const QString noCoincide = QStringLiteral("Does not match.");
        QTest::newRow("pin corto") << MetodoCuentaLocal::pin << QStringLiteral("123") << QStringLiteral("123") << digitos << QString();
        QTest::newRow("pin vacío") << MetodoCuentaLocal::pin << QString() << QString() << digitos << QString();
        QTest::newRow("pin con espacio") << MetodoCuentaLocal::pin << QStringLiteral("12 34") << QStringLiteral("12 34") << digitos << QString();
        QTest::newRow("pin con letras") << MetodoCuentaLocal::pin << QStringLiteral("12ab") << QStringLiteral("12ab") << digitos << QString();
        QTest::newRow("pin con dígitos árabes") << MetodoCuentaLocal::pin << QStringLiteral("١٢٣٤") << QStringLiteral("١٢٣٤") << digitos << QString();
        QTest::newRow("pin distinto") << MetodoCuentaLocal::pin << QStringLiteral("1234") << QStringLiteral("1235") << QString() << noCoincide;
        QTest::newRow("los dos mal") << MetodoCuentaLocal::pin << QStringLiteral("12") << QStringLiteral("1") << digitos << noCoincide;
        QTest::newRow("contraseña corta entre blancos") << MetodoCuentaLocal::contrasena << QStringLiteral("  1234567  ") << QStringLiteral("  1234567  ") << caracteres << QString();
        QTest::newRow("contraseña con blancos distintos") << MetodoCuentaLocal::contrasena << QStringLiteral("password1 ") << QStringLiteral("password1") << QString() << noCoincide;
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
        PantallaCuentaLocal p(true, [&] { ++configuradas; }, {}, &cuenta.servicio);
        p.show();
        QTRY_VERIFY(!p.cargando());
        if (metodo == MetodoCuentaLocal::contrasena)
            boton(&p, "botonMetodoContrasena")->click();
        campoTexto(&p, "campoSecreto")->establecerTexto(secreto);
        campoTexto(&p, "campoConfirmacion")->establecerTexto(confirmacion);
        // Nothing is judged while typing.
        QVERIFY(campoTexto(&p, "campoSecreto")->error().isEmpty());
        boton(&p, "botonActivar")->click();
        QCOMPARE(campoTexto(&p, "campoSecreto")->error(), errorSecreto);
        QCOMPARE(campoTexto(&p, "campoConfirmacion")->error(), errorConfirmacion);
        const bool valido = errorSecreto.isEmpty() && errorConfirmacion.isEmpty();
        if (valido) {
            QTRY_COMPARE(configuradas, 1);
            QVERIFY(cuenta.tieneCredencial());
            QVERIFY(cuenta.servicio.validarSecreto(secreto));
            QCOMPARE(cuenta.servicio.obtenerEstado().perfil->metodo, metodo);
            QCOMPARE(aviso(&p), QStringLiteral("Local protection turned on"));
        } else {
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
        boton(&p, "botonActivar")->click();
        QVERIFY(!campoTexto(&p, "campoSecreto")->error().isEmpty());
        boton(&p, "botonMetodoContrasena")->click();
        QCOMPARE(p.metodo(), MetodoCuentaLocal::contrasena);
        QCOMPARE(campoTexto(&p, "campoSecreto")->etiqueta(), QStringLiteral("Local password"));
        QVERIFY(campoTexto(&p, "campoSecreto")->texto().isEmpty());
        QVERIFY(campoTexto(&p, "campoConfirmacion")->texto().isEmpty());
        QVERIFY(campoTexto(&p, "campoSecreto")->error().isEmpty());
        QCOMPARE(campoTexto(&p, "campoNombre")->texto(), QStringLiteral("Ana"));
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
        QTest::keyClicks(campoTexto(&p, "campoNombre")->editor(), QStringLiteral("  Ana  "));
        QTest::keyClicks(campoTexto(&p, "campoSecreto")->editor(), QStringLiteral("5555"));
        // Enter in the secret field only moves on.
        QTest::keyClick(campoTexto(&p, "campoSecreto")->editor(), Qt::Key_Return);
        QVERIFY(!p.guardando());
        QTest::keyClicks(campoTexto(&p, "campoConfirmacion")->editor(), QStringLiteral("5555"));
        QTest::keyClick(campoTexto(&p, "campoConfirmacion")->editor(), Qt::Key_Return);
        QTRY_COMPARE(configuradas, 1);
        QCOMPARE(cuenta.servicio.obtenerEstado().perfil->nombre, QStringLiteral("Ana"));
    }

    void sinBiometriaElInterruptorSeExplicaYCrearLaDejaApagada()
    {
        CuentaLocalFalsa cuenta;
        int configuradas = 0;
        PantallaCuentaLocal p(true, [&] { ++configuradas; }, {}, &cuenta.servicio);
        QTRY_VERIFY(!p.cargando());
        QVERIFY(!interruptor(&p)->isEnabled());
        QVERIFY(!interruptor(&p)->isChecked());
        auto *fila = p.findChild<FilaInterruptor *>(QStringLiteral("filaBiometria"));
        QVERIFY(!fila->subtitulo()->isHidden());
        QCOMPARE(fila->subtitulo()->text(), QStringLiteral("Biometrics are not available on this device."));
        // A click on the row changes nothing.
        QTest::mouseClick(fila, Qt::LeftButton);
        QVERIFY(!p.usarBiometria());
        campoTexto(&p, "campoSecreto")->establecerTexto(QStringLiteral("1111"));
        campoTexto(&p, "campoConfirmacion")->establecerTexto(QStringLiteral("1111"));
        boton(&p, "botonActivar")->click();
        QTRY_COMPARE(configuradas, 1);
        QVERIFY(!biometriaGuardada());
    }

    void conBiometriaElInterruptorEmpiezaEncendido()
    {
        CuentaLocalFalsa cuenta;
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
        QVERIFY(biometriaGuardada());
    }

    void falloDelServicioSeMuestra()
    {
        CuentaLocalFalsa cuenta;
        int configuradas = 0;
        PantallaCuentaLocal p(false, {}, [&] { ++configuradas; }, &cuenta.servicio);
        p.show();
        QTRY_VERIFY(!p.cargando());
        cuenta.plataforma->fallo = QStringLiteral("llavero bloqueado");
        campoTexto(&p, "campoSecreto")->establecerTexto(QStringLiteral("1111"));
        campoTexto(&p, "campoConfirmacion")->establecerTexto(QStringLiteral("1111"));
        boton(&p, "botonActivar")->click();
        QVERIFY(p.guardando());
        QVERIFY(!boton(&p, "botonActivar")->isEnabled());
        QTRY_COMPARE(aviso(&p), QStringLiteral("Local security error: llavero bloqueado"));
        QVERIFY(!p.guardando());
        QVERIFY(boton(&p, "botonActivar")->isEnabled());
        QCOMPARE(configuradas, 0);
        // Nothing typed is ever shown in a message.
        QVERIFY(!aviso(&p).contains(QStringLiteral("1111")));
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
        QTRY_VERIFY(p.findChild<QWidget *>(QStringLiteral("vistaConfigurada")));
        QCOMPARE(cambios, 1);
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("tituloConfigurada"))->text(), QStringLiteral("Local protection is on"));
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("textoPerfil"))->text(),
                 QStringLiteral("Protected profile: Casa Ruiz. You can use this account on your devices with iCloud Keychain."));
        QVERIFY(!interruptor(&p)->isEnabled());
        QVERIFY(!interruptor(&p)->isChecked());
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
        interruptor(&p)->click();
        QTRY_COMPARE(aviso(&p), QStringLiteral("Local security error: biometria_no_disponible"));
        QVERIFY(!interruptor(&p)->isChecked());
        QVERIFY(!biometriaGuardada());
        QCOMPARE(cambios, 2);
    }

    void desactivarPideConfirmacion_data()
    {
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
        const auto visto = responder(confirmar ? "botonConfirmarDesactivar" : "botonCancelar", "dialogoDesactivar");
        desactivar->click();
        QVERIFY(visto->mostrado);
        if (!confirmar) {
            esperarTrabajos();
            QVERIFY(cuenta.tieneCredencial());
            QCOMPARE(cambios, 0);
            QVERIFY(p.findChild<QWidget *>(QStringLiteral("vistaConfigurada")));
            return;
        }
        QTRY_VERIFY(p.findChild<QWidget *>(QStringLiteral("formularioCuenta")));
        QVERIFY(!cuenta.tieneCredencial());
        QCOMPARE(cambios, 1);
        QCOMPARE(aviso(&p), QStringLiteral("Local protection turned off"));
        QVERIFY(!AlmacenPreferencias::instancia().booleano(QStringLiteral("cuenta_local_configurada")).value_or(true));
    }
};

ORDAVI_TEST_MAIN(PruebaPantallaCuentaLocal)
#include "test_pantalla_cuenta_local.moc"
