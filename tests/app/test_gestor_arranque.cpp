#include "app/gestor_arranque.h"
#include "preferencias/idioma.h"
#include "preferencias/notificadores.h"
#include "app/radorede_app.h"
#include "app/ventana_principal.h"
#include "comun/entorno_prueba.h"
#include "database/base_datos.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_idioma.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_tema.h"
#include "preferencias/preferencias_terminos.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "ui/theme/app_theme.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using Ruta = GestorArranque::Ruta;
Q_DECLARE_METATYPE(GestorArranque::Ruta)

namespace {

void marcarCuentaLocal()
{
    AlmacenPreferencias::instancia().guardarBooleano(QStringLiteral("cuenta_local_configurada"), true);
    // The credential is what counts; the fallback store holds it when no keychain is reachable.
    AlmacenPreferencias::instancia().guardarTexto(QStringLiteral("seguro_local_cuenta_local_credencial"),
                                                  QStringLiteral("{\"version\":1,\"salt\":\"AAAA\",\"hash\":\"AAAA\",\"iteraciones\":1}"));
}

void esperarArranque(RadoredeApp &app)
{
    QTRY_VERIFY_WITH_TIMEOUT(!app.gestor()->estado().cargando, 10000);
}

} // namespace

class PruebaGestorArranque : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }
    void cleanup() { EntornoPrueba::reiniciar(); }

    void tablaDeRutas_data()
    {
        QTest::addColumn<bool>("cargando");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("idioma");
        QTest::addColumn<bool>("terminos");
        QTest::addColumn<bool>("onboarding");
        QTest::addColumn<bool>("cuenta");
        QTest::addColumn<bool>("desbloqueada");
        QTest::addColumn<Ruta>("ruta");
        QTest::newRow("1 cargando gana a todo") << true << true << true << true << true << true << true << Ruta::carga;
        QTest::newRow("2 error") << false << true << true << true << true << true << true << Ruta::error;
        QTest::newRow("3 idioma") << false << false << false << true << true << true << true << Ruta::idioma;
        QTest::newRow("4 terminos") << false << false << true << false << true << true << true << Ruta::terminos;
        QTest::newRow("5 onboarding") << false << false << true << true << false << true << false << Ruta::onboarding;
        QTest::newRow("6 bloqueo") << false << false << true << true << true << true << false << Ruta::bloqueo;
        QTest::newRow("7 panel") << false << false << true << true << true << true << true << Ruta::panel;
        QTest::newRow("8 sin cuenta") << false << false << true << true << true << false << true << Ruta::cuentaLocal;
        QTest::newRow("8 sin cuenta aunque bloqueada") << false << false << true << true << true << false << false << Ruta::cuentaLocal;
    }

    void tablaDeRutas()
    {
        GestorArranque::Estado e;
        QFETCH(bool, cargando);
        QFETCH(bool, error);
        QFETCH(bool, idioma);
        QFETCH(bool, terminos);
        QFETCH(bool, onboarding);
        QFETCH(bool, cuenta);
        QFETCH(bool, desbloqueada);
        QFETCH(Ruta, ruta);
        e.cargando = cargando;
        if (error)
            e.errorInicio = QStringLiteral("x");
        e.idiomaElegido = idioma;
        e.terminosAceptados = terminos;
        e.onboardingCompletado = onboarding;
        e.cuentaLocalConfigurada = cuenta;
        e.desbloqueada = desbloqueada;
        QCOMPARE(GestorArranque::rutaPara(e), ruta);
    }

    void primerInicioMuestraElIdioma()
    {
        RadoredeApp app;
        QCOMPARE(app.gestor()->rutaActual(), Ruta::carga);
        QCOMPARE(app.gestor()->pantalla()->objectName(), QStringLiteral("pantallaCarga"));
        esperarArranque(app);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::idioma);
        QCOMPARE(app.gestor()->pantalla()->objectName(), QStringLiteral("pantallaIdioma"));
        QCOMPARE(app.ventana()->windowTitle(), QStringLiteral("Ordavi Finance"));
        QVERIFY(QFile::exists(BaseDatos::instancia().rutaArchivo()));
        // Nothing stored: the theme starts dark.
        QVERIFY(AppTheme::actual().oscuro);
    }

    void elegirIdiomaLlevaALosTerminosEnEseIdioma()
    {
        RadoredeApp app;
        esperarArranque(app);
        auto *boton = app.gestor()->pantalla()->findChild<QPushButton *>(QStringLiteral("botonEspanol"));
        QVERIFY(boton);
        boton->click();
        QCOMPARE(app.gestor()->rutaActual(), Ruta::terminos);
        QCOMPARE(PreferenciasIdioma().obtenerIdioma(), std::optional<QString>(QStringLiteral("es")));
        QVERIFY(idioma::esEspanol());
        QCOMPARE(QLocale().language(), QLocale::Spanish);
        idioma::aplicar(QStringLiteral("en"));
    }

    void idiomaGuardadoSinTerminos()
    {
        PreferenciasIdioma().guardarIdioma(QStringLiteral("es"));
        RadoredeApp app;
        esperarArranque(app);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::terminos);
        QCOMPARE(app.notificadorIdioma()->valor(), std::optional<QString>(QStringLiteral("es")));
        QVERIFY(idioma::esEspanol());
        idioma::aplicar(QStringLiteral("en"));
    }

    void terminosAceptadosSinIdioma()
    {
        PreferenciasTerminos().aceptar();
        RadoredeApp app;
        esperarArranque(app);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::idioma);
        app.gestor()->onIdiomaElegido(QStringLiteral("en"));
        // The re-read acceptance skips the terms.
        QCOMPARE(app.gestor()->rutaActual(), Ruta::onboarding);
    }

    void temaGuardadoClaro()
    {
        PreferenciasTema().guardarTema(ModoTema::light);
        RadoredeApp app;
        esperarArranque(app);
        QCOMPARE(app.notificadorTema()->valor(), ModoTema::light);
        QVERIFY(!AppTheme::actual().oscuro);
        AppTheme::aplicar(AppTheme::dark());
    }

    void sinCuentaPideCrearla()
    {
        PreferenciasIdioma().guardarIdioma(QStringLiteral("en"));
        PreferenciasTerminos().aceptar();
        PreferenciasOnboarding().completar();
        RadoredeApp app;
        esperarArranque(app);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::cuentaLocal);
        QVERIFY(app.gestor()->estado().desbloqueada);
    }

    void cuentaExistenteEmpiezaBloqueadaYMinimizarVuelveABloquear()
    {
        PreferenciasIdioma().guardarIdioma(QStringLiteral("en"));
        PreferenciasTerminos().aceptar();
        PreferenciasOnboarding().completar();
        marcarCuentaLocal();
        RadoredeApp app;
        app.mostrar();
        esperarArranque(app);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::bloqueo);

        // Minimising on the lock screen changes nothing.
        int cambios = 0;
        connect(app.gestor(), &GestorArranque::estadoCambiado, this, [&] { ++cambios; });
        emit app.ventana()->ocultada();
        QCOMPARE(cambios, 0);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::bloqueo);

        app.gestor()->onCuentaLocalDesbloqueada();
        QCOMPARE(app.gestor()->rutaActual(), Ruta::panel);

        // A page and a dialog over the dashboard go before the lock screen shows.
        Navegador *nav = app.ventana()->navegador();
        auto *pagina = new Pagina(QStringLiteral("Cuentas"));
        bool entregado = false;
        nav->empujar(pagina, [&](bool) { entregado = true; });
        auto *dialogo = new QDialog(app.ventana());
        dialogo->setAttribute(Qt::WA_DeleteOnClose);
        dialogo->show();
        QCOMPARE(nav->profundidad(), 1);

        app.ventana()->showMinimized();
        QTRY_COMPARE(app.gestor()->rutaActual(), Ruta::bloqueo);
        QCOMPARE(nav->profundidad(), 0);
        QVERIFY(!dialogo->isVisible() || QPointer<QDialog>(dialogo).isNull());
        QVERIFY(!entregado);
        QCOMPARE(nav->currentWidget(), app.gestor());
    }

    void baseDeDatosIlegibleMuestraElError()
    {
        const QString ruta = BaseDatos::instancia().rutaArchivo();
        QDir().mkpath(QFileInfo(ruta).path());
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        RadoredeApp app;
        esperarArranque(app);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::error);
        QVERIFY(app.gestor()->estado().errorInicio.has_value());
        auto *detalle = app.gestor()->pantalla()->findChild<QLabel *>(QStringLiteral("detalleTecnico"));
        QVERIFY(detalle);
        QVERIFY(detalle->isHidden());
        QVERIFY(detalle->text().contains(QStringLiteral("no es una base de datos")));
        QVERIFY(detalle->textInteractionFlags() & Qt::TextSelectableByMouse);
        app.gestor()->pantalla()->findChild<QPushButton *>(QStringLiteral("botonDetalles"))->click();
        QVERIFY(!detalle->isHidden());
    }

    void desactivarProteccionLlevaALaCreacion()
    {
        PreferenciasIdioma().guardarIdioma(QStringLiteral("en"));
        PreferenciasTerminos().aceptar();
        PreferenciasOnboarding().completar();
        marcarCuentaLocal();
        RadoredeApp app;
        esperarArranque(app);
        app.gestor()->onCuentaLocalDesbloqueada();
        QCOMPARE(app.gestor()->rutaActual(), Ruta::panel);
        AlmacenPreferencias::instancia().eliminar(QStringLiteral("seguro_local_cuenta_local_credencial"));
        AlmacenPreferencias::instancia().guardarBooleano(QStringLiteral("cuenta_local_configurada"), false);
        app.gestor()->onCuentaLocalConfigurada();
        QTRY_COMPARE(app.gestor()->rutaActual(), Ruta::cuentaLocal);
    }
};

ORDAVI_TEST_MAIN(PruebaGestorArranque)
#include "test_gestor_arranque.moc"
