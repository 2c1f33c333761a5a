/*
 * Tests the program's single-instance behaviour by starting the built executable as child
 * processes and reading their merged output for log markers. Each child gets HOME and XDG folders
 * inside one temporary directory, so all children share the same run folder. iniciar builds a
 * child with entorno, esperarTexto collects its output until a marker appears, and terminar kills
 * and frees it. initTestCase must run first, because it finds the executable and creates the
 * owner-only run folder. Two tests also set XDG_RUNTIME_DIR in this process before asking
 * nombreSocket for the path, so the path matches the children's run folder.
 */
#include "app/instancia_unica.h"
#include "comun/entorno_prueba.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Starts the real program twice in a private home and runtime folder.
class PruebaInstanciaUnica : public QObject {
    Q_OBJECT

private:
    // Home for every child; QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir _casa;
    QString _ejecutable;

    QProcessEnvironment entorno() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("HOME"), _casa.path());
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), _casa.path() + QStringLiteral("/.config"));
        e.insert(QStringLiteral("XDG_DATA_HOME"), _casa.path() + QStringLiteral("/.local/share"));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), _casa.path() + QStringLiteral("/run"));
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Without a session bus address, the children cannot reach the bus of whoever runs the
        // tests.
        e.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        // The processes are ended from outside; what they hold at that moment is not a leak.
        e.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        return e;
    }

    QProcess *iniciar()
    {
        // Parenting to this frees any process that no code path deletes along with the test
        // object.
        auto *p = new QProcess(this);
        p->setProcessEnvironment(entorno());
        // Merged channels let readAll find markers whether the child writes them to stdout or
        // stderr.
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(_ejecutable, {});
        return p;
    }

    // leido keeps everything read so far, so a later call on the same buffer still sees earlier
    // output; it returns whether texto arrived before the timeout or before the process stopped.
    static bool esperarTexto(QProcess *p, QByteArray &leido, const QByteArray &texto, int ms = 60000)
    {
        QElapsedTimer reloj;
        reloj.start();
        while (!leido.contains(texto)) {
            if (reloj.elapsed() > ms || p->state() == QProcess::NotRunning)
                return leido.contains(texto);
            // Waiting at most 200 ms keeps the timeout and exit checks running even when the child
            // is silent.
            p->waitForReadyRead(200);
            leido += p->readAll();
        }
        return true;
    }

    static void terminar(QProcess *p)
    {
        // kill gives the child no chance to clean up, which is why entorno turns off leak reports.
        p->kill();
        p->waitForFinished(10000);
        delete p;
    }

private slots:
    void initTestCase()
    {
        _ejecutable = qEnvironmentVariable("ORDAVI_EJECUTABLE");
        if (_ejecutable.isEmpty() || !QFile::exists(_ejecutable))
            QSKIP("ORDAVI_EJECUTABLE does not name the built program");
        QVERIFY(QDir().mkpath(_casa.path() + QStringLiteral("/run")));
        // Owner-only access (read, write, search), as a runtime folder is expected to have.
        QFile::setPermissions(_casa.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void segundoInicioTraeLaVentanaDelPrimero()
    {
        QProcess *primero = iniciar();
        QByteArray salidaPrimero;
        QVERIFY2(esperarTexto(primero, salidaPrimero, "[Instancia] Escuchando"), salidaPrimero.constData());

        QProcess *segundo = iniciar();
        // The second start must end on its own with code 0 after handing off to the first.
        QVERIFY(segundo->waitForFinished(60000));
        QCOMPARE(segundo->exitStatus(), QProcess::NormalExit);
        QCOMPARE(segundo->exitCode(), 0);
        QVERIFY(segundo->readAll().contains("[Instancia] Ya hay una instancia"));
        // Reusing salidaPrimero keeps output from before the second start in the search.
        QVERIFY2(esperarTexto(primero, salidaPrimero, "Otra instancia pidió mostrar la ventana"), salidaPrimero.constData());
        QCOMPARE(primero->state(), QProcess::Running);
        delete segundo;
        terminar(primero);
    }

    void socketAbandonadoNoImpideIniciar()
    {
        // What a crash leaves: the socket's file, with nobody listening.
        qputenv("XDG_RUNTIME_DIR", (_casa.path() + QStringLiteral("/run")).toUtf8());
        const QByteArray ruta = InstanciaUnica::nombreSocket().toLocal8Bit();
        QFile::remove(QString::fromLocal8Bit(ruta));
        // Binding without listening, then closing, leaves the socket file with no listener.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un dir{};
        dir.sun_family = AF_UNIX;
        // Strictly less leaves room for the terminating zero that dir{} already supplies.
        QVERIFY(size_t(ruta.size()) < sizeof(dir.sun_path));
        std::memcpy(dir.sun_path, ruta.constData(), size_t(ruta.size()));
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&dir), sizeof(dir)), 0);
        ::close(fd);
        QVERIFY(QFileInfo::exists(QString::fromLocal8Bit(ruta)));

        QProcess *p = iniciar();
        QByteArray salida;
        QVERIFY2(esperarTexto(p, salida, "[Instancia] Escuchando"), salida.constData());
        QCOMPARE(p->state(), QProcess::Running);
        terminar(p);
    }

    // Something other than a socket at the socket's name (a folder someone
    // put there): nobody can listen, yet only one process opens the ledger.
    // The other says why and leaves it closed.
    void sinGuardiaNoSeAbreElLibroDosVeces()
    {
        qputenv("XDG_RUNTIME_DIR", (_casa.path() + QStringLiteral("/run")).toUtf8());
        const QString ruta = InstanciaUnica::nombreSocket();
        QFile::remove(ruta);
        // Creating a folder with a subfolder at the socket's name means a plain file remove cannot
        // clear it.
        QVERIFY(QDir().mkpath(ruta + QStringLiteral("/plantada")));
        // The guard runs on every exit from the test, including a failed check, so the next run
        // finds the name free.
        const auto limpiar = qScopeGuard([ruta] {
            QDir(ruta).removeRecursively();
            QFile::remove(ruta + QStringLiteral(".lock"));
        });

        QProcess *primero = iniciar();
        QByteArray salidaPrimero;
        QVERIFY2(esperarTexto(primero, salidaPrimero, "[BD] Base de datos abierta"), salidaPrimero.constData());

        QProcess *segundo = iniciar();
        QByteArray salidaSegundo;
        QElapsedTimer reloj;
        reloj.start();
        // Stopping on either marker lets the checks below tell refusal from a second open.
        while (!salidaSegundo.contains("no se abre el libro") && !salidaSegundo.contains("[BD] Base de datos abierta")
               && segundo->state() != QProcess::NotRunning && reloj.elapsed() < 60000) {
            segundo->waitForReadyRead(200);
            salidaSegundo += segundo->readAll();
        }
        QVERIFY2(salidaSegundo.contains("no se abre el libro"), salidaSegundo.constData());
        QVERIFY2(!salidaSegundo.contains("[BD] Base de datos abierta"), salidaSegundo.constData());
        QCOMPARE(primero->state(), QProcess::Running);
        // The second process may still be running after it refuses, so it is killed like the
        // first.
        terminar(segundo);
        terminar(primero);
    }
};

ORDAVI_TEST_MAIN(PruebaInstanciaUnica)
#include "test_instancia_unica.moc"
