/*
 * Tests the start-up manager through the whole application: the table that maps start-up state to
 * a route, the screens each route shows, locking on minimise, the daily backup, the start-up error
 * screens and their offer to put back a copy, warnings about a damaged ledger or unusable
 * settings, and receipts dropped on the window. Each test runs between environment resets, seeds
 * preferences or files before it constructs RadoredeApp, and waits until the manager stops
 * loading. Two helpers mark a local account as configured and wait for loading to end.
 */
#include "app/gestor_arranque.h"
#include "preferencias/idioma.h"
#include "preferencias/notificadores.h"
#include "app/radorede_app.h"
#include "app/ventana_principal.h"
#include "features/transacciones/pantalla_form_transaccion.h"
#include "features/configuracion/pantalla_error_inicio.h"
#include "backup/servicio_backup.h"
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "database/sql.h"
#include "database/base_datos.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_backup.h"
#include "preferencias/preferencias_idioma.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_recibos.h"
#include "preferencias/preferencias_tema.h"
#include "preferencias/preferencias_terminos.h"
#include "database/modelos/cuenta.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/destinos.h"
#include "ui/navegacion/navegador.h"
#include "ui/widgets/campo_texto.h"
#include "ui/navegacion/pagina.h"
#include "ui/theme/app_theme.h"
#include "utilidades/reloj.h"

#include <QCheckBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QThreadPool>

using Ruta = GestorArranque::Ruta;
// Registering the enums as metatypes lets them serve as columns in the data-driven tests.
Q_DECLARE_METATYPE(GestorArranque::Ruta)
Q_DECLARE_METATYPE(MotivoFalloApertura)

namespace {

void marcarCuentaLocal()
{
    // Sets the configured flag so that start-up routes to the lock screen rather than to account
    // creation.
    AlmacenPreferencias::instancia().guardarBooleano(QStringLiteral("cuenta_local_configurada"), true);
    // The credential is what counts; the fallback store holds it when no keychain is reachable.
    AlmacenPreferencias::instancia().guardarTexto(QStringLiteral("seguro_local_cuenta_local_credencial"),
                                                  QStringLiteral("{\"version\":1,\"salt\":\"AAAA\",\"hash\":\"AAAA\",\"iteraciones\":1}"));
}

void esperarArranque(RadoredeApp &app)
{
    // Polls for up to 10 seconds, since loading finishes asynchronously.
    QTRY_VERIFY_WITH_TIMEOUT(!app.gestor()->estado().cargando, 10000);
}

} // namespace

class PruebaGestorArranque : public QObject {
    Q_OBJECT

private slots:
    // Resetting both before and after each test keeps one test's stored files and preferences from
    // reaching the next.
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
        // The rows set out the precedence: loading beats everything, then error, language, terms
        // and onboarding. Only after these do a missing account, the lock and finally the
        // dashboard come in.
        QTest::newRow("1 cargando gana a todo") << true << true << true << true << true << true << true << Ruta::carga;
        QTest::newRow("2 error") << false << true << true << true << true << true << true << Ruta::error;
        QTest::newRow("3 idioma") << false << false << false << true << true << true << true << Ruta::idioma;
        QTest::newRow("4 terminos") << false << false << true << false << true << true << true << Ruta::terminos;
        // Onboarding wins even while the state is locked, so the lock applies only once onboarding
        // is done.
        QTest::newRow("5 onboarding") << false << false << true << true << false << true << false << Ruta::onboarding;
        QTest::newRow("6 bloqueo") << false << false << true << true << true << true << false << Ruta::bloqueo;
        QTest::newRow("7 panel") << false << false << true << true << true << true << true << Ruta::panel;
        QTest::newRow("8 sin cuenta") << false << false << true << true << true << false << true << Ruta::cuentaLocal;
        // With no account the route is account creation even when the state is not unlocked.
        QTest::newRow("8 sin cuenta aunque bloqueada") << false << false << true << true << true << false << false << Ruta::cuentaLocal;
    }

    void tablaDeRutas()
    {
        // Only these fields are set on a default state; any non-empty errorInicio counts as an
        // error.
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
        // Right after construction, before the event loop runs, the route is already the loading
        // screen.
        QCOMPARE(app.gestor()->rutaActual(), Ruta::carga);
        QCOMPARE(app.gestor()->pantalla()->objectName(), QStringLiteral("pantallaCarga"));
        esperarArranque(app);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::idioma);
        QCOMPARE(app.gestor()->pantalla()->objectName(), QStringLiteral("pantallaIdioma"));
        QCOMPARE(app.ventana()->windowTitle(), QStringLiteral("Ordavi Finance"));
        // Start-up creates the ledger file even on a first run.
        QVERIFY(QFile::exists(BaseDatos::instancia().rutaArchivo()));
        // Nothing stored: the theme starts dark.
        QVERIFY(AppTheme::actual().oscuro);
    }

    void elegirIdiomaLlevaALosTerminosEnEseIdioma()
    {
        RadoredeApp app;
        esperarArranque(app);
        // Presses the language screen's Spanish button, as a user would.
        auto *boton = app.gestor()->pantalla()->findChild<QPushButton *>(QStringLiteral("botonEspanol"));
        QVERIFY(boton);
        boton->click();
        QCOMPARE(app.gestor()->rutaActual(), Ruta::terminos);
        QCOMPARE(PreferenciasIdioma().obtenerIdioma(), std::optional<QString>(QStringLiteral("es")));
        QVERIFY(idioma::esEspanol());
        QCOMPARE(QLocale().language(), QLocale::Spanish);
        // Switching back to English keeps the English texts compared by later tests valid.
        idioma::aplicar(QStringLiteral("en"));
    }

    // Start-up leaves the day's copy in the chosen folder without waiting for
    // it; a folder that is gone (a removed drive) changes nothing.
    void copiaDelDiaAlArrancar_data()
    {
        QTest::addColumn<bool>("carpetaPresente");
        QTest::newRow("folder present") << true;
        QTest::newRow("folder gone") << false;
    }

    void copiaDelDiaAlArrancar()
    {
        QFETCH(bool, carpetaPresente);
        // A fixed clock makes the day's backup file name predictable.
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(9, 0)));
        const QString carpeta = QDir::home().filePath(QStringLiteral("copias_arranque"));
        QDir(carpeta).removeRecursively();
        if (carpetaPresente)
            QVERIFY(QDir().mkpath(carpeta));
        PreferenciasBackup().guardarCarpeta(carpeta);
        RadoredeApp app;
        esperarArranque(app);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::idioma);
        // The copy runs on the global thread pool, so the test waits for it to drain before
        // looking for the file.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(20000));
        const QString copia = QDir(carpeta).filePath(QStringLiteral("radorede_backup_2026-03-18.db"));
        // The copy exists only when the folder did; with the folder gone, the next check also
        // shows start-up did not recreate it.
        QCOMPARE(QFileInfo::exists(copia), carpetaPresente);
        if (carpetaPresente)
            QCOMPARE(BaseDatos::comprobarIntegridad(copia), QString());
        else
            QVERIFY(!QFileInfo::exists(carpeta));
    }

    void idiomaGuardadoSinTerminos()
    {
        PreferenciasIdioma().guardarIdioma(QStringLiteral("es"));
        RadoredeApp app;
        esperarArranque(app);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::terminos);
        // A saved language is published through its notifier before the terms are shown.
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
        // The handler is called directly instead of through the language screen's button.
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
        // Restores the dark theme for the tests that follow.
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
        // With no account there is nothing to unlock, so the state counts as unlocked.
        QVERIFY(app.gestor()->estado().desbloqueada);
    }

    void cuentaExistenteEmpiezaBloqueadaYMinimizarVuelveABloquear()
    {
        PreferenciasIdioma().guardarIdioma(QStringLiteral("en"));
        PreferenciasTerminos().aceptar();
        PreferenciasOnboarding().completar();
        marcarCuentaLocal();
        RadoredeApp app;
        // The window is shown so that minimising it later has an effect.
        app.mostrar();
        esperarArranque(app);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::bloqueo);

        // Minimising on the lock screen changes nothing.
        int cambios = 0;
        // Counts state changes to prove that hiding the window on the lock screen causes none.
        connect(app.gestor(), &GestorArranque::estadoCambiado, this, [&] { ++cambios; });
        emit app.ventana()->ocultada();
        QCOMPARE(cambios, 0);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::bloqueo);

        // The unlock is simulated by calling the handler directly.
        app.gestor()->onCuentaLocalDesbloqueada();
        QCOMPARE(app.gestor()->rutaActual(), Ruta::panel);

        // A page and a dialog over the dashboard go before the lock screen shows.
        Navegador *nav = app.ventana()->navegador();
        auto *pagina = new Pagina(QStringLiteral("Cuentas"));
        bool entregado = false;
        // The completion callback must never run: the lock discards the page without delivering a
        // result.
        nav->empujar(pagina, [&](bool) { entregado = true; });
        auto *dialogo = new QDialog(app.ventana());
        dialogo->setAttribute(Qt::WA_DeleteOnClose);
        dialogo->show();
        // Depth counts only pushed pages; the dialog is not part of it.
        QCOMPARE(nav->profundidad(), 1);

        app.ventana()->showMinimized();
        // QTRY waits, since the minimise is reported to the manager after the call returns.
        QTRY_COMPARE(app.gestor()->rutaActual(), Ruta::bloqueo);
        QCOMPARE(nav->profundidad(), 0);
        // The dialog is either hidden or already deleted, as WA_DeleteOnClose may delete it once
        // closed.
        QVERIFY(!dialogo->isVisible() || QPointer<QDialog>(dialogo).isNull());
        QVERIFY(!entregado);
        // The navigator is back at the manager's own widget.
        QCOMPARE(nav->currentWidget(), app.gestor());
    }

    void baseDeDatosIlegibleMuestraElError()
    {
        const QString ruta = BaseDatos::instancia().rutaArchivo();
        QDir().mkpath(QFileInfo(ruta).path());
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of one letter give a file that exists but is not a database.
        f.write(QByteArray(4096, 'x'));
        f.close();
        RadoredeApp app;
        esperarArranque(app);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::error);
        QVERIFY(app.gestor()->estado().errorInicio.has_value());
        auto *detalle = app.gestor()->pantalla()->findChild<QLabel *>(QStringLiteral("detalleTecnico"));
        QVERIFY(detalle);
        // The technical detail starts hidden and can be selected with the mouse; the Details
        // button reveals it.
        QVERIFY(detalle->isHidden());
        QVERIFY(detalle->text().contains(QStringLiteral("no es una base de datos")));
        QVERIFY(detalle->textInteractionFlags() & Qt::TextSelectableByMouse);
        app.gestor()->pantalla()->findChild<QPushButton *>(QStringLiteral("botonDetalles"))->click();
        QVERIFY(!detalle->isHidden());
    }

    // A half-typed new transaction is closed by the lock (nothing stays
    // visible) and comes back, as typed, after the unlock; it is never
    // written anywhere.
    void formularioAMediasVuelveTrasDesbloquear()
    {
        PreferenciasIdioma().guardarIdioma(QStringLiteral("en"));
        PreferenciasTerminos().aceptar();
        PreferenciasOnboarding().completar();
        marcarCuentaLocal();
        {
            Cuenta c;
            c.nombre = QStringLiteral("Banco");
            c.tipo = QStringLiteral("banco");
            c.creadoEn = QStringLiteral("2025-01-01T00:00:00.000");
            CuentaRepositorio().crear(c);
        }
        RadoredeApp app;
        app.mostrar();
        esperarArranque(app);
        app.gestor()->onCuentaLocalDesbloqueada();
        QCOMPARE(app.gestor()->rutaActual(), Ruta::panel);
        Navegador *nav = app.ventana()->navegador();
        QVERIFY(destinos::abrir(app.gestor()->pantalla(), Destino::formTransaccion));
        QCOMPARE(nav->profundidad(), 1);
        // A distinctive text that can be searched for on disk.
        const QString secreto = QStringLiteral("Regalo sorpresa 7f3a");
        auto escribir = [&](const char *campo, const QString &texto) {
            auto *c = nav->paginaActual()->findChild<CampoTexto *>(QString::fromLatin1(campo));
            QVERIFY(c);
            c->editor()->setText(texto);
        };
        escribir("campoMonto", QStringLiteral("12.50"));
        escribir("campoDescripcion", secreto);

        // Hiding locks at once, so the route is checked without waiting.
        emit app.ventana()->ocultada();
        QCOMPARE(app.gestor()->rutaActual(), Ruta::bloqueo);
        QCOMPARE(nav->profundidad(), 0);
        // Only in memory: no file under HOME holds what was typed.
        QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                QVERIFY2(!f.readAll().contains(secreto.toUtf8()), qPrintable(f.fileName()));
        }

        app.gestor()->onCuentaLocalDesbloqueada();
        QCOMPARE(app.gestor()->rutaActual(), Ruta::panel);
        // The unlock pushes the form back, with its fields as typed.
        QCOMPARE(nav->profundidad(), 1);
        auto *monto = nav->paginaActual()->findChild<CampoTexto *>(QStringLiteral("campoMonto"));
        auto *descripcion = nav->paginaActual()->findChild<CampoTexto *>(QStringLiteral("campoDescripcion"));
        QCOMPARE(monto->texto(), QStringLiteral("12.50"));
        QCOMPARE(descripcion->texto(), secreto);

        // Taken back once: a second lock of an empty form keeps nothing.
        monto->editor()->clear();
        descripcion->editor()->clear();
        emit app.ventana()->ocultada();
        app.gestor()->onCuentaLocalDesbloqueada();
        // Depth 0 shows that an emptied form is dropped rather than brought back.
        QCOMPARE(nav->profundidad(), 0);
    }

    void erroresDeArranqueDicenQuePaso_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<MotivoFalloApertura>("motivo");
        QTest::addColumn<QString>("quePaso");
        QTest::addColumn<QString>("queHacer");
        QTest::newRow("bloqueada") << 0 << MotivoFalloApertura::bloqueada
                                   << "Your ledger is in use by another program, so it could not be opened."
                                   << "Close the other program (or the other Ordavi Finance window) that has radorede.db open, then open the app again.";
        QTest::newRow("carpeta") << 1 << MotivoFalloApertura::esCarpeta
                                 << "A folder stands where your ledger file radorede.db should be."
                                 << "Move or rename that folder, then open the app again. Nothing has been changed.";
        QTest::newRow("más nueva") << 2 << MotivoFalloApertura::versionMasNueva
                                   << "Your ledger was written by a newer version of Ordavi Finance."
                                   << "Install the newer version again to open it. The file has not been changed.";
        QTest::newRow("no es una base de datos") << 3 << MotivoFalloApertura::noEsBaseDatos
                                                 << "The file radorede.db in your documents folder is not an Ordavi Finance ledger."
                                                 << "Move that file aside or put a backup in its place, then open the app again. The file has not been changed.";
    }

    // The start-up error names what happened and what to do about it.
    void erroresDeArranqueDicenQuePaso()
    {
        QFETCH(int, caso);
        QFETCH(MotivoFalloApertura, motivo);
        QFETCH(QString, quePaso);
        QFETCH(QString, queHacer);
        const QString ruta = BaseDatos::instancia().rutaArchivo();
        QDir().mkpath(QFileInfo(ruta).path());
        std::unique_ptr<SQLite::Database> otro;
        // The locked and newer cases need a real ledger: BaseDatos creates it, closes it, and a
        // second connection reopens it.
        if (caso == 0 || caso == 2) {
            BaseDatos::instancia().db();
            BaseDatos::instancia().cerrar();
            otro = std::make_unique<SQLite::Database>(ruta.toStdString(), SQLite::OPEN_READWRITE);
            if (caso == 0) {
                // Shortening the lock wait to 200 ms makes start-up fail quickly while the other
                // connection holds an exclusive transaction.
                BaseDatos::instancia().establecerEsperaBloqueo(200);
                otro->exec("BEGIN EXCLUSIVE");
            } else {
                // Sets user_version to 9, which start-up must report as a ledger from a newer
                // version.
                otro->exec("PRAGMA user_version = 9");
                // Closing the second connection here leaves the version as the only obstacle.
                otro.reset();
            }
        } else if (caso == 1) {
            // mkpath on the ledger's own path puts a folder where the file should be.
            QVERIFY(QDir().mkpath(ruta));
        } else {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("no soy un libro de cuentas\n").repeated(40));
        }
        RadoredeApp app;
        esperarArranque(app);
        // The default wait is restored before any comparison can end the test early, so later
        // tests use it.
        BaseDatos::instancia().establecerEsperaBloqueo(BaseDatos::kEsperaBloqueoMs);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::error);
        QCOMPARE(app.gestor()->estado().motivoError, motivo);
        QWidget *pantalla = app.gestor()->pantalla();
        QCOMPARE(pantalla->findChild<QLabel *>(QStringLiteral("tituloError"))->text(), QStringLiteral("Failed to Start"));
        QCOMPARE(pantalla->findChild<QLabel *>(QStringLiteral("mensajeError"))->text(), quePaso);
        QCOMPARE(pantalla->findChild<QLabel *>(QStringLiteral("consejoError"))->text(), queHacer);
        // Removes the folder made in the ledger's place so later tests can create the file.
        if (caso == 1)
            QDir(ruta).removeRecursively();
    }

    // A ledger that does not open offers to put back the newest kept
    // ledger or backup, where that can help. It asks first; the file that
    // does not open is kept aside, and start-up begins again.
    void errorDeArranqueOfreceUnaCopia_data()
    {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<bool>("masNueva");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("rechazo");
        QTest::newRow("kept by a restore") << QStringLiteral("guardada") << false << QStringLiteral("botonRecuperarGuardada") << QString();
        QTest::newRow("newest backup") << QStringLiteral("copia") << false << QStringLiteral("botonRecuperarCopia") << QString();
        QTest::newRow("newest backup is no ledger") << QStringLiteral("copiaRota") << false << QStringLiteral("botonRecuperarCopia")
                                                    << QStringLiteral("Error: This file is not an Ordavi Finance backup. Nothing was changed.");
        QTest::newRow("nothing to put back") << QString() << false << QString() << QString();
        // Its own newer version reads it: a copy would only lose data.
        QTest::newRow("newer version") << QStringLiteral("copia") << true << QString() << QString();
    }

    void errorDeArranqueOfreceUnaCopia()
    {
        QFETCH(QString, origen);
        QFETCH(bool, masNueva);
        QFETCH(QString, boton);
        QFETCH(QString, rechazo);
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(9, 0)));
        const QString ruta = BaseDatos::instancia().rutaArchivo();
        // An account named Good is written first; finding it later proves the ledger put back is
        // the earlier one.
        sql::ejecutar(BaseDatos::instancia().db(), QStringLiteral("INSERT INTO cuentas (nombre, tipo, creado_en) VALUES ('Good', 'banco', '2026-01-01')"));
        const QString carpeta = QDir::home().filePath(QStringLiteral("copias_arranque"));
        QDir(carpeta).removeRecursively();
        QVERIFY(QDir().mkpath(carpeta));
        if (origen == QLatin1String("guardada")) {
            const QString copia = QDir(carpeta).filePath(QStringLiteral("elegida.db"));
            // Exporting and restoring over the ledger leaves a ledger kept by that restore, the
            // source the first row expects to be offered.
            ServicioBackup::exportar(ruta, copia);
            BaseDatos::instancia().cerrar();
            ServicioBackup::restaurar(copia, ruta, Reloj::ahora());
            QFile::remove(copia);
        } else if (origen == QLatin1String("copia")) {
            // The backup is named for the day before the fixed clock, in the backup folder that
            // start-up is told about.
            ServicioBackup::exportar(ruta, QDir(carpeta).filePath(QStringLiteral("radorede_backup_2026-03-17.db")));
            PreferenciasBackup().guardarCarpeta(carpeta);
        } else if (origen == QLatin1String("copiaRota")) {
            QFile copia(QDir(carpeta).filePath(QStringLiteral("radorede_backup_2026-03-17.db")));
            QVERIFY(copia.open(QIODevice::WriteOnly));
            // A backup-named file that holds only a text line, not a ledger.
            copia.write(QByteArray("fecha,monto\n"));
            copia.close();
            PreferenciasBackup().guardarCarpeta(carpeta);
        }
        BaseDatos::instancia().cerrar();
        // The newer case keeps a valid file with a high user_version; every other case overwrites
        // the ledger with text.
        if (masNueva) {
            SQLite::Database otro(ruta.toStdString(), SQLite::OPEN_READWRITE);
            otro.exec("PRAGMA user_version = 99");
        } else {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("no soy un libro de cuentas\n").repeated(40));
        }
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // roto keeps the broken bytes so the test can prove they are neither changed nor lost.
        const QByteArray roto = f.readAll();
        f.close();

        RadoredeApp app;
        esperarArranque(app);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::error);
        QWidget *pantalla = app.gestor()->pantalla();
        if (boton.isEmpty()) {
            // With nothing to put back, or with a newer-version ledger, no recovery card is shown
            // at all.
            QVERIFY(!pantalla->findChild<QWidget *>(QStringLiteral("tarjetaRecuperar")));
            return;
        }
        auto *b = pantalla->findChild<QPushButton *>(boton);
        QVERIFY(b);
        // Exactly one recovery button is offered, the one the row names.
        QCOMPARE(pantalla->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^botonRecuperar"))).size(), 1);

        // Cancelled: nothing changes.
        auto cancelado = interfaz::responder("botonCancelar", "dialogoConfirmarRecuperar");
        b->click();
        QVERIFY(cancelado->mostrado);
        // The test drains background work and pending events so that any change a cancel could
        // have started would already show.
        QThreadPool::globalInstance()->waitForDone(20000);
        QCoreApplication::processEvents();
        QCOMPARE(app.gestor()->rutaActual(), Ruta::error);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), roto);
        f.close();

        auto confirmado = interfaz::responder("botonConfirmarRecuperar", "dialogoConfirmarRecuperar");
        b->click();
        QVERIFY(confirmado->mostrado);
        if (!rechazo.isEmpty()) {
            auto *error = pantalla->findChild<QLabel *>(QStringLiteral("errorRecuperar"));
            QTRY_VERIFY_WITH_TIMEOUT(interfaz::visible(error), 20000);
            QCOMPARE(error->text(), rechazo);
            QVERIFY(b->isEnabled());
            QCOMPARE(app.gestor()->rutaActual(), Ruta::error);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), roto);
            // A rejected copy leaves no set-aside file next to the ledger.
            QCOMPARE(QDir(QFileInfo(ruta).path()).entryList({QStringLiteral("radorede_apartado_*")}), QStringList());
            return;
        }
        // A successful recovery restarts start-up, which reaches the language screen because no
        // preferences are stored.
        QTRY_COMPARE_WITH_TIMEOUT(app.gestor()->rutaActual(), Ruta::idioma, 20000);
        QCOMPARE(sql::escalar(BaseDatos::instancia().db(), QStringLiteral("SELECT group_concat(nombre) FROM cuentas")).toString(),
                 QStringLiteral("Good"));
        const QStringList apartados = QDir(QFileInfo(ruta).path()).entryList({QStringLiteral("radorede_apartado_*.db")});
        // The file that did not open is kept aside exactly once, byte for byte.
        QCOMPARE(apartados.size(), 1);
        QFile apartado(QDir(QFileInfo(ruta).path()).filePath(apartados.first()));
        QVERIFY(apartado.open(QIODevice::ReadOnly));
        QCOMPARE(apartado.readAll(), roto);
        QVERIFY(QThreadPool::globalInstance()->waitForDone(20000));
    }

    // A ledger that opens but is damaged: start-up goes on, and a warning
    // names the damage and the backup screen.
    void danoEncontradoTrasAbrirSeAvisa()
    {
        SQLite::Database &db = BaseDatos::instancia().db();
        // A table with an index over 2000 rows gives an index that has a root page of its own to
        // damage.
        db.exec("CREATE TABLE prueba (x TEXT); CREATE INDEX idx_prueba ON prueba (x);");
        db.exec("BEGIN");
        for (int i = 0; i < 2000; ++i)
            db.exec(QStringLiteral("INSERT INTO prueba VALUES ('valor %1')").arg(i).toStdString());
        db.exec("COMMIT");
        // rootpage counts from 1, so the page starts at (pagina - 1) * tam: page 3 of 4096-byte
        // pages starts at byte 8192.
        const qint64 pagina = db.execAndGet("SELECT rootpage FROM sqlite_master WHERE name = 'idx_prueba'").getInt64();
        const qint64 tam = db.execAndGet("PRAGMA page_size").getInt64();
        BaseDatos::instancia().cerrar();
        {
            QFile f(BaseDatos::instancia().rutaArchivo());
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek((pagina - 1) * tam);
            // Fills that whole page with one repeated byte, leaving the rest of the file intact so
            // the ledger still opens.
            f.write(QByteArray(int(tam), '\x7f'));
        }
        RadoredeApp app;
        esperarArranque(app);
        // Start-up goes on to its normal route despite the damage.
        QCOMPARE(app.gestor()->rutaActual(), Ruta::idioma);
        QDialog *aviso = nullptr;
        // QTRY waits because the warning dialog appears after start-up has finished.
        QTRY_VERIFY((aviso = app.ventana()->findChild<QDialog *>(QStringLiteral("dialogoDanoBaseDatos"))) != nullptr);
        QTRY_VERIFY(aviso->isVisible());
        const QString texto = aviso->findChild<QLabel *>(QStringLiteral("textoDano"))->text();
        QVERIFY(texto.contains(QStringLiteral("damage")));
        QVERIFY(texto.contains(QStringLiteral("Open Backup from the menu")));
        QVERIFY(!aviso->findChild<QLabel *>(QStringLiteral("detalleDano"))->text().isEmpty());
        aviso->findChild<QPushButton *>(QStringLiteral("botonAceptarDano"))->click();
        QCOMPARE(app.gestor()->rutaActual(), Ruta::idioma);
    }

    // Settings that cannot be read or saved: start-up goes on with what the
    // session keeps in memory, and the user is told once, in the interface
    // language, what is wrong and what to do. The terms are accepted.
    void preferenciasInutilizablesSeAvisanUnaVez_data()
    {
        QTest::addColumn<QString>("fallo");
        QTest::addColumn<QString>("quePaso");
        QTest::addColumn<QString>("queHacer");
        QTest::newRow("archivo basura") << "basura" << "cannot be read" << "Move it aside or fix its permissions.";
        QTest::newRow("archivo en lugar de la carpeta") << "carpeta" << "cannot be saved" << "move aside whatever stands in its place";
    }

    void preferenciasInutilizablesSeAvisanUnaVez()
    {
        QFETCH(QString, fallo);
        QFETCH(QString, quePaso);
        QFETCH(QString, queHacer);
        AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
        const QString archivo = prefs.rutaArchivo();
        const QString carpeta = QFileInfo(archivo).path();
        // The store is reset and its folder removed. The guard undoes both afterwards and also
        // removes a plain file left where the folder was.
        prefs.reiniciar();
        QDir(carpeta).removeRecursively();
        const auto limpiar = qScopeGuard([carpeta] {
            AlmacenPreferencias::instancia().reiniciar();
            QFile::remove(carpeta);
            QDir(carpeta).removeRecursively();
        });
        if (fallo == QLatin1String("basura")) {
            QVERIFY(QDir().mkpath(carpeta));
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Writes bytes that are not a valid settings file.
            f.write(QByteArray("\x01\x02 esto no es un archivo de ajustes\n[sin cerrar\n\xff\xfe"));
        } else {
            // A plain file at the folder's path means nothing can be saved there.
            QFile f(carpeta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        // Collects the visible top-level settings warnings, so the test can count them.
        const auto avisosVisibles = [] {
            QList<QWidget *> d;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("dialogoPreferencias") && w->isVisible())
                    d << w;
            return d;
        };
        RadoredeApp app;
        app.mostrar();
        esperarArranque(app);
        QCOMPARE(app.gestor()->rutaActual(), Ruta::idioma);
        app.gestor()->onIdiomaElegido(QStringLiteral("en"));
        QCOMPARE(app.gestor()->rutaActual(), Ruta::terminos);
        // One warning appears after the language is chosen, so it is shown in that language.
        QTRY_COMPARE(avisosVisibles().size(), 1);
        const QString texto = avisosVisibles().first()->findChild<QLabel *>(QStringLiteral("textoPreferencias"))->text();
        QVERIFY2(texto.contains(quePaso) && texto.contains(queHacer), qPrintable(texto));
        // The message names the settings file's full path.
        QVERIFY2(texto.contains(archivo), qPrintable(texto));
        avisosVisibles().first()->findChild<QPushButton *>(QStringLiteral("botonAceptarPreferencias"))->click();

        // "I agree" works, and nothing more is said.
        QWidget *terminos = app.gestor()->pantalla();
        terminos->findChild<QCheckBox *>(QStringLiteral("casillaAceptar"))->setChecked(true);
        // Accepting the terms works even though the settings cannot be saved, as the session keeps
        // them in memory.
        terminos->findChild<QPushButton *>(QStringLiteral("botonAceptar"))->click();
        QCOMPARE(app.gestor()->rutaActual(), Ruta::onboarding);
        // No further notice appears after the first warning.
        QVERIFY(!Aviso::actual(app.gestor()) || !Aviso::actual(app.gestor())->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(avisosVisibles().isEmpty());
    }

    // A ledger folder that takes no new file is named as such, in the
    // interface language; the technical text stays under the details.
    void carpetaSinEscrituraSeNombra()
    {
        const QString tecnico = QStringLiteral("No se puede crear el diario de /x/radorede.db en su carpeta: Permission denied");
        // The error screen is built directly, with a technical text and a reason, without starting
        // the app.
        PantallaErrorInicio p(tecnico, MotivoFalloApertura::carpetaSinEscritura);
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("mensajeError"))->text(),
                 QStringLiteral("The folder that holds your ledger file radorede.db does not let the app create files, so no change could be saved."));
        QVERIFY(p.findChild<QLabel *>(QStringLiteral("consejoError"))->text().contains(QStringLiteral("not only to radorede.db")));
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("detalleTecnico"))->text(), tecnico);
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
        // Removing the credential and the flag and then notifying the manager leads it back to
        // account creation.
        AlmacenPreferencias::instancia().eliminar(QStringLiteral("seguro_local_cuenta_local_credencial"));
        AlmacenPreferencias::instancia().guardarBooleano(QStringLiteral("cuenta_local_configurada"), false);
        app.gestor()->onCuentaLocalConfigurada();
        QTRY_COMPARE(app.gestor()->rutaActual(), Ruta::cuentaLocal);
    }

    // A receipt dropped anywhere on the window opens a new expense with it
    // attached, over whatever screen shows; not behind the lock screen, and
    // not over a page that is busy writing.
    void reciboSoltadoEnLaVentana_data()
    {
        QTest::addColumn<bool>("desbloquear");
        QTest::addColumn<bool>("paginaOcupada");
        QTest::addColumn<bool>("abre");
        QTest::newRow("on the dashboard") << true << false << true;
        QTest::newRow("on the lock screen") << false << false << false;
        QTest::newRow("over a busy page") << true << true << false;
    }

    void reciboSoltadoEnLaVentana()
    {
        QFETCH(bool, desbloquear);
        QFETCH(bool, paginaOcupada);
        QFETCH(bool, abre);
        PreferenciasIdioma().guardarIdioma(QStringLiteral("en"));
        PreferenciasTerminos().aceptar();
        PreferenciasOnboarding().completar();
        PreferenciasRecibos().establecerLeer(false);
        marcarCuentaLocal();
        RadoredeApp app;
        app.mostrar();
        esperarArranque(app);
        if (desbloquear)
            app.gestor()->onCuentaLocalDesbloqueada();
        Navegador *nav = app.ventana()->navegador();
        if (paginaOcupada) {
            auto *pagina = new Pagina(QStringLiteral("Import"));
            nav->empujar(pagina);
            // ocupar marks the page busy, which must block a drop over it.
            pagina->ocupar(QStringLiteral("Importing… please wait"));
        }
        const int profundidad = nav->profundidad();

        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("ticket.png"));
        // A small white image saved as a PNG gives a real file to drop.
        QImage imagen(40, 80, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        QVERIFY(imagen.save(ruta));
        QMimeData datos;
        datos.setUrls({QUrl::fromLocalFile(ruta)});
        QDragEnterEvent entrar(QPoint(50, 50), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        // The event starts unaccepted, so isAccepted shows only what the window's handler decided.
        entrar.setAccepted(false);
        QApplication::sendEvent(app.ventana(), &entrar);
        // The drag is accepted exactly when the drop will open a form.
        QCOMPARE(entrar.isAccepted(), abre);
        QDropEvent suelta(QPointF(50, 50), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(app.ventana(), &suelta);
        if (!abre) {
            // A refused drop changes neither the depth nor the page on top.
            QCOMPARE(nav->profundidad(), profundidad);
            QVERIFY(!qobject_cast<PantallaFormTransaccion *>(nav->paginaActual()));
            return;
        }
        PantallaFormTransaccion *form = nullptr;
        // QTRY waits because the form may open after the drop event returns.
        QTRY_VERIFY((form = qobject_cast<PantallaFormTransaccion *>(nav->paginaActual())) != nullptr);
        QVERIFY(!form->esEdicion());
        QCOMPARE(form->tipo(), QStringLiteral("gasto"));
        QTRY_COMPARE(form->recibosPendientes().size(), 1);
        QCOMPARE(form->recibosPendientes().first().ruta, ruta);

        // A second receipt dropped on that form joins it; no second form opens.
        const QString otra = dir.filePath(QStringLiteral("otro.png"));
        QVERIFY(imagen.save(otra));
        QMimeData masDatos;
        masDatos.setUrls({QUrl::fromLocalFile(otra)});
        QDragEnterEvent entrarForm(QPoint(10, 10), Qt::CopyAction, &masDatos, Qt::LeftButton, Qt::NoModifier);
        entrarForm.setAccepted(false);
        // The second drag goes straight to the form, which takes it itself.
        QApplication::sendEvent(form, &entrarForm);
        QVERIFY(entrarForm.isAccepted());
        QDropEvent soltarForm(QPointF(10, 10), Qt::CopyAction, &masDatos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &soltarForm);
        QTRY_COMPARE(form->recibosPendientes().size(), 2);
        QCOMPARE(nav->paginaActual(), form);
        // The window, asked directly, does not stack a form over the form.
        QDragEnterEvent entrarVentana(QPoint(50, 50), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        entrarVentana.setAccepted(false);
        QApplication::sendEvent(app.ventana(), &entrarVentana);
        // The window refuses the drag while a form is already on top.
        QVERIFY(!entrarVentana.isAccepted());
    }
};

ORDAVI_TEST_MAIN(PruebaGestorArranque)
#include "test_gestor_arranque.moc"
