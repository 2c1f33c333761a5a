// The real keychain adapter against a private session bus: first with no
// keychain service on it, then with a stand-in wallet daemon that answers
// the KWallet interface, so the library's own jobs run end to end.
#include "comun/entorno_prueba.h"
#include "preferencias/almacen_preferencias.h"
#include "seguridad/almacen_seguro_local.h"
#include "seguridad/servicio_cuenta_local.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QLibrary>
#include <QMap>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtConcurrent>
#include <csignal>
#include <sys/prctl.h>

namespace {

// Folder the adapter uses in the wallet. Entries show up as this name, a slash and the key, which
// is how the checks on entradas() read them.
const QString kServicio = QStringLiteral("Ordavi Finance");
// Key the account service stores its credential under. The tests also use it directly with the
// adapter.
const QString kCredencial = QStringLiteral("cuenta_local_credencial");
// Preference key that holds the same credential when no keychain answers: the key above with a
// prefix.
const QString kRespaldo = QStringLiteral("seguro_local_cuenta_local_credencial");
// Name of the connection that owns the wallet's service names. It is kept apart from the default
// session connection the adapter uses, so calls cross the bus, and _quitarCartera can drop it by
// name.
const QString kConexionCartera = QStringLiteral("cartera_de_prueba");

AlmacenPreferencias &prefs() { return AlmacenPreferencias::instancia(); }

// The keychain library prefers libsecret or GNOME Keyring when the machine
// has them; the stand-in below only speaks for a wallet daemon.
bool hayOtroBackend()
{
    // QLibrary with version 0 looks for the major-versioned shared object. If either one loads,
    // the keychain library may use that backend rather than the wallet.
    return QLibrary(QStringLiteral("secret-1"), 0).load() || QLibrary(QStringLiteral("gnome-keyring"), 0).load();
}

} // namespace

// The stand-in wallet, or a skip where the library would not talk to it.
#define PONER_CARTERA()                                                                  \
    do {                                                                                 \
        if (hayOtroBackend())                                                            \
            QSKIP("the keychain library would use libsecret or GNOME Keyring here");    \
        _ponerCartera();                                                                 \
        if (QTest::currentTestFailed())                                                  \
            return;                                                                      \
    } while (false)

// A wallet daemon reduced to what the keychain library asks of it.
class CarteraFalsa : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWallet")

public:
    // A copy taken under the lock: the wallet runs on its own thread while the test thread reads
    // this.
    QMap<QString, QString> entradas()
    {
        QMutexLocker l(&_mutex);
        return _entradas;
    }
    // While set, open refuses, so every adapter call fails with access denied. The wallet lasts
    // across tests, so a test that sets this resets it.
    void denegar(bool d)
    {
        QMutexLocker l(&_mutex);
        _denegar = d;
    }

public slots:
    QString networkWallet() { return QStringLiteral("kdewallet"); }

    // Returns handle 7, or -1 to refuse. The other slots take the handle but ignore it.
    int open(const QString &, qlonglong, const QString &)
    {
        QMutexLocker l(&_mutex);
        return _denegar ? -1 : 7;
    }

    // Answers 1 when an entry exists under folder/key, 0 otherwise. Every slot builds the same
    // slash-joined key, so writes, reads and removals meet on one map entry.
    int entryType(int, const QString &carpeta, const QString &clave, const QString &)
    {
        QMutexLocker l(&_mutex);
        return _entradas.contains(carpeta + QLatin1Char('/') + clave) ? 1 : 0;
    }

    QString readPassword(int, const QString &carpeta, const QString &clave, const QString &)
    {
        QMutexLocker l(&_mutex);
        return _entradas.value(carpeta + QLatin1Char('/') + clave);
    }

    // Overwrites any earlier value and always reports 0.
    int writePassword(int, const QString &carpeta, const QString &clave, const QString &valor, const QString &)
    {
        QMutexLocker l(&_mutex);
        _entradas.insert(carpeta + QLatin1Char('/') + clave, valor);
        return 0;
    }

    // Answers 0 only when an entry was removed, -1 for a missing one.
    // conCarteraLaCredencialVaAlLlavero shows the adapter does not turn the second answer into a
    // failure.
    int removeEntry(int, const QString &carpeta, const QString &clave, const QString &)
    {
        QMutexLocker l(&_mutex);
        return _entradas.remove(carpeta + QLatin1Char('/') + clave) ? 0 : -1;
    }

private:
    // Guards both fields: D-Bus calls run on the wallet's thread, while entradas() and denegar()
    // run on the test thread.
    QMutex _mutex;
    // Keyed "folder/key". The wallet lasts across tests, so each test removes what it writes and
    // the next one finds an empty map.
    QMap<QString, QString> _entradas;
    bool _denegar = false;
};

class PruebaAlmacenSeguroLocal : public QObject {
    Q_OBJECT

private slots:
    // Starts a private dbus-daemon and points the session bus at it before anything in the process
    // opens one. A skip here skips every test in the class.
    void initTestCase()
    {
        const QString programa = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (programa.isEmpty())
            QSKIP("dbus-daemon is not installed");
        // A bus of its own, without any activatable service.
        const QString dir = QDir::home().filePath(QStringLiteral("bus"));
        QDir().mkpath(dir);
        const QString config = dir + QStringLiteral("/sesion.conf");
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The policy lets any client own any name and send anywhere, and no service directory is
        // listed. So nothing is activated on demand, and a wallet name exists only while a test
        // owns it.
        f.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                               "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                               "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                               "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                    .arg(dir)
                    .toUtf8());
        f.close();
        // The bus ends with this test, even one that crashes.
        _daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // --nofork keeps the daemon as this QProcess's child. --print-address=1 writes its
        // listening address to standard output, which is read below.
        _daemon.start(programa, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY(_daemon.waitForStarted());
        // Waits up to ten seconds for the first full line, which holds the address.
        QTRY_VERIFY_WITH_TIMEOUT(_daemon.canReadLine(), 10000);
        _direccion = QString::fromUtf8(_daemon.readLine()).trimmed();
        QVERIFY(!_direccion.isEmpty());
        // Must be set before the first sessionBus() call below, which connects to the address in
        // this variable.
        qputenv("DBUS_SESSION_BUS_ADDRESS", _direccion.toUtf8());
        // The library picks its backend from the desktop once per process.
        for (const char *v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_SESSION_VERSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            qunsetenv(v);
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void cleanupTestCase()
    {
        // The wallet leaves the bus and its thread stops before the daemon is terminated.
        _quitarCartera();
        if (_daemon.state() != QProcess::NotRunning) {
            _daemon.terminate();
            _daemon.waitForFinished(5000);
        }
        EntornoPrueba::reiniciar();
    }

    void init() { EntornoPrueba::reiniciar(); }

    // With no wallet name owned on the bus, every operation falls back to the preference store
    // under kRespaldo, and eliminar removes that key.
    void busSinLlaveroUsaLasPreferencias()
    {
        AlmacenSeguroLocalPlataforma almacen;
        QVERIFY(!almacen.leer(kCredencial));
        almacen.guardar(kCredencial, QStringLiteral("{\"version\":1}"));
        QCOMPARE(prefs().texto(kRespaldo), std::optional<QString>(QStringLiteral("{\"version\":1}")));
        QCOMPARE(almacen.leer(kCredencial), std::optional<QString>(QStringLiteral("{\"version\":1}")));
        almacen.eliminar(kCredencial);
        QVERIFY(!prefs().contiene(kRespaldo));
        QVERIFY(!almacen.leer(kCredencial));
    }

    // A value with quotes written through the library reaches the wallet map unchanged, and the
    // preference key stays absent.
    void conCarteraLaCredencialVaAlLlavero()
    {
        PONER_CARTERA();
        AlmacenSeguroLocalPlataforma almacen;
        QVERIFY(!almacen.leer(kCredencial));
        almacen.guardar(kCredencial, QStringLiteral("valor \"uno\""));
        QCOMPARE(_cartera->entradas().value(kServicio + QStringLiteral("/") + kCredencial), QStringLiteral("valor \"uno\""));
        QVERIFY(!prefs().contiene(kRespaldo));
        QCOMPARE(almacen.leer(kCredencial), std::optional<QString>(QStringLiteral("valor \"uno\"")));
        almacen.eliminar(kCredencial);
        QVERIFY(_cartera->entradas().isEmpty());
        QVERIFY(!almacen.leer(kCredencial));
        // Removing what is not there is no failure.
        almacen.eliminar(kCredencial);
    }

    void cuentaCompletaPorElLlavero()
    {
        PONER_CARTERA();
        // Built with null adapters and three rounds, the service still stores its credential in
        // the wallet. After the preferences are reset, obtenerEstado rebuilds the profile from
        // that entry.
        ServicioCuentaLocal servicio(nullptr, nullptr, 3);
        servicio.crear(false, MetodoCuentaLocal::pin, QStringLiteral("Casa"), QStringLiteral("4321"));
        QVERIFY(_cartera->entradas().contains(kServicio + QStringLiteral("/") + kCredencial));
        QVERIFY(!prefs().contiene(kRespaldo));
        QVERIFY(servicio.validarSecreto(QStringLiteral("4321")));
        QVERIFY(!servicio.validarSecreto(QStringLiteral("4322")));
        // Preferences lost: the keychain brings the profile back.
        EntornoPrueba::reiniciar();
        const EstadoCuentaLocal e = servicio.obtenerEstado();
        QVERIFY(e.configurada);
        QCOMPARE(e.perfil->nombre, QStringLiteral("Casa"));
        servicio.desactivar();
        QVERIFY(_cartera->entradas().isEmpty());
        QVERIFY(!servicio.obtenerEstado().configurada);
    }

    void desdeVariosHilos()
    {
        PONER_CARTERA();
        QList<QFuture<bool>> tareas;
        // Six pool threads each make their own adapter and use a distinct key, which they write,
        // read and delete. Each returns true only if it read its own value and then found nothing.
        for (int i = 0; i < 6; ++i) {
            tareas << QtConcurrent::run([i] {
                AlmacenSeguroLocalPlataforma almacen;
                const QString clave = QStringLiteral("clave_%1").arg(i);
                const QString valor = QStringLiteral("valor %1").arg(i);
                almacen.guardar(clave, valor);
                const bool leido = almacen.leer(clave) == std::optional<QString>(valor);
                almacen.eliminar(clave);
                return leido && !almacen.leer(clave);
            });
        }
        // The interface thread may ask at the same time.
        AlmacenSeguroLocalPlataforma almacen;
        almacen.guardar(kCredencial, QStringLiteral("principal"));
        QCOMPARE(almacen.leer(kCredencial), std::optional<QString>(QStringLiteral("principal")));
        for (QFuture<bool> &t : tareas)
            QVERIFY(t.result());
        // The threads cleaned up their keys, so only the test thread's entry is left.
        QCOMPARE(_cartera->entradas().keys(), QStringList{kServicio + QStringLiteral("/") + kCredencial});
    }

    void accesoDenegadoLlegaAlLlamador()
    {
        // With open refused, every operation throws ErrorAlmacenSeguro instead of falling back.
        // The service passes the library's message through unchanged.
        PONER_CARTERA();
        _cartera->denegar(true);
        AlmacenSeguroLocalPlataforma almacen;
        QVERIFY_THROWS_EXCEPTION(ErrorAlmacenSeguro, almacen.guardar(kCredencial, QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(ErrorAlmacenSeguro, almacen.leer(kCredencial));
        QVERIFY_THROWS_EXCEPTION(ErrorAlmacenSeguro, almacen.eliminar(kCredencial));
        // No quiet fallback: nothing went to the preferences.
        QVERIFY(!prefs().contiene(kRespaldo));
        try {
            ServicioCuentaLocal(nullptr, nullptr, 3).obtenerEstado();
            QFAIL("the keychain's refusal did not reach the caller");
        } catch (const ErrorAlmacenSeguro &e) {
            QCOMPARE(e.mensaje(), QStringLiteral("Access to keychain denied"));
        }
        // Reset because the same wallet serves the tests that follow.
        _cartera->denegar(false);
    }

    void carteraQueSeVaDejaElRespaldo()
    {
        // The wallet is put up and then taken away, so guardar meets a bus without the wallet
        // names and falls back to the preferences.
        PONER_CARTERA();
        _quitarCartera();
        AlmacenSeguroLocalPlataforma almacen;
        almacen.guardar(kCredencial, QStringLiteral("y"));
        QCOMPARE(prefs().texto(kRespaldo), std::optional<QString>(QStringLiteral("y")));
        QCOMPARE(almacen.leer(kCredencial), std::optional<QString>(QStringLiteral("y")));
    }

private:
    void _ponerCartera()
    {
        // With a wallet already up, nothing is done, so later tests reuse it and its entries.
        if (_cartera)
            return;
        // The wallet gets its own thread, where calls from the bus are delivered, so it can answer
        // while the test thread waits inside an adapter call.
        _hiloCartera = new QThread(this);
        _cartera = new CarteraFalsa;
        _cartera->moveToThread(_hiloCartera);
        // Once quit() stops the thread, finished runs deleteLater, which deletes the wallet on its
        // own thread.
        connect(_hiloCartera, &QThread::finished, _cartera, &QObject::deleteLater);
        _hiloCartera->start();
        // A second connection, opened by name, so the names below belong to a different bus client
        // from the one the adapter talks through.
        QDBusConnection con = QDBusConnection::connectToBus(_direccion, kConexionCartera);
        QVERIFY(con.isConnected());
        // Both object paths and both service names are registered, so either daemon name the
        // library calls reaches this wallet.
        for (const char *ruta : {"/modules/kwalletd", "/modules/kwalletd5"})
            QVERIFY(con.registerObject(QLatin1String(ruta), _cartera, QDBusConnection::ExportAllSlots));
        for (const char *nombre : {"org.kde.kwalletd", "org.kde.kwalletd5"})
            QVERIFY(con.registerService(QLatin1String(nombre)));
    }

    void _quitarCartera()
    {
        if (!_cartera)
            return;
        {
            // The scoped connection handle is destroyed before disconnectFromBus drops the named
            // connection.
            QDBusConnection con(kConexionCartera);
            for (const char *nombre : {"org.kde.kwalletd", "org.kde.kwalletd5"})
                con.unregisterService(QLatin1String(nombre));
            con.unregisterObject(QStringLiteral("/modules/kwalletd"));
            con.unregisterObject(QStringLiteral("/modules/kwalletd5"));
        }
        QDBusConnection::disconnectFromBus(kConexionCartera);
        // The thread is stopped and waited for, and its finished signal deletes the wallet. Only
        // then are both pointers cleared, so the next _ponerCartera starts a new wallet with an
        // empty map.
        _hiloCartera->quit();
        _hiloCartera->wait();
        _cartera = nullptr;
        delete _hiloCartera;
        _hiloCartera = nullptr;
    }

    // Stopped in cleanupTestCase or, through the death signal, when this process dies.
    QProcess _daemon;
    // Address printed by the daemon; the wallet's own connection joins the bus through it.
    QString _direccion;
    QThread *_hiloCartera = nullptr;
    // Deleted through the thread's finished signal, not directly. Null means no wallet is on the
    // bus.
    CarteraFalsa *_cartera = nullptr;
};

ORDAVI_TEST_MAIN(PruebaAlmacenSeguroLocal)
#include "test_almacen_seguro_local.moc"
