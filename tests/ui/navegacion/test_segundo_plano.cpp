/*
 * Tests enSegundoPlano, which runs a job away from the interface thread and delivers either its
 * value or its error text to callbacks tied to an owner object. lanzar wraps it so that both
 * callbacks append to a Llegadas record. terminarTrabajos waits for the global thread pool, then
 * delivers posted events and deferred deletes, so once it returns everything the job produced has
 * either arrived or been dropped. The cases cover a value, a std::exception, a thrown
 * non-exception, and an owner deleted while the job runs or after it has finished but before
 * delivery.
 */
#include "comun/entorno_prueba.h"
#include "database/errores.h"
#include "ui/navegacion/segundo_plano.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QSemaphore>
#include <QThreadPool>
#include <stdexcept>

namespace {

// Lets every worker end, then delivers what they posted back.
void terminarTrabajos()
{
    // Waits ten seconds at most; a worker still running after that fails the test instead of
    // hanging it.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    QCoreApplication::sendPostedEvents();
    // A separate pass with QEvent::DeferredDelete runs pending deleteLater requests, so objects
    // scheduled for deletion are gone before the checks that follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What reached the interface thread.
struct Llegadas {
    QList<int> valores;
    QStringList errores;
};

void lanzar(QObject *dueno, std::function<int()> trabajo, Llegadas &llegadas)
{
    // The callbacks hold llegadas by reference, so the record must outlive any delivery; every
    // caller keeps it on the stack until terminarTrabajos has run.
    enSegundoPlano<int>(
        dueno, std::move(trabajo), [&llegadas](int v) { llegadas.valores << v; },
        [&llegadas](const QString &e) { llegadas.errores << e; });
}

} // namespace

class PruebaSegundoPlano : public QObject {
    Q_OBJECT

private slots:
    void resultadoOError_data()
    {
        // caso picks what the job does: 0 returns 42, 1 throws std::runtime_error, and 2 throws an
        // int.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QList<int>>("valores");
        QTest::addColumn<QStringList>("errores");
        QTest::newRow("value") << 0 << QList<int>{42} << QStringList{};
        QTest::newRow("error") << 1 << QList<int>{} << QStringList{QStringLiteral("disco lleno")};
        // Something thrown that is not a std::exception still arrives as an error, with a fixed
        // text in place of a message.
        QTest::newRow("not a std::exception") << 2 << QList<int>{} << QStringList{QStringLiteral("Error desconocido")};
    }

    void resultadoOError()
    {
        QFETCH(int, caso);
        QFETCH(QList<int>, valores);
        QFETCH(QStringList, errores);
        QObject dueno;
        Llegadas llegadas;
        lanzar(&dueno, [caso]() -> int {
            if (caso == 1)
                throw std::runtime_error("disco lleno");
            if (caso == 2)
                throw 7;
            return 42;
        }, llegadas);
        // QTRY_COMPARE runs the event loop until one callback has fired or it times out; exactly
        // one of the two lists may get an entry.
        QTRY_COMPARE(llegadas.valores.size() + llegadas.errores.size(), 1);
        QCOMPARE(llegadas.valores, valores);
        QCOMPARE(llegadas.errores, errores);
        // The watcher goes once it has reported.
        terminarTrabajos();
        // No QFutureWatcherBase may remain among dueno's children once the report and the deferred
        // deletes are done.
        QVERIFY(dueno.findChildren<QFutureWatcherBase *>().isEmpty());
    }

    // The screen that asked closes while the work runs: the work still ends,
    // nothing reaches the gone screen, nothing leaks (the sanitizer checks).
    void duenoBorradoMientrasTrabaja_data()
    {
        QTest::addColumn<bool>("falla");
        QTest::newRow("value") << false;
        QTest::newRow("error") << true;
    }

    void duenoBorradoMientrasTrabaja()
    {
        QFETCH(bool, falla);
        // empezado tells the test that the job has started, and soltar holds the job until the
        // owner is gone, so the deletion always happens mid-run.
        QSemaphore empezado;
        QSemaphore soltar;
        QAtomicInt terminado(0);
        auto *dueno = new QObject;
        QPointer<QObject> vigilado(dueno);
        Llegadas llegadas;
        // The semaphores and flag are captured by reference and falla by value; they live until
        // terminarTrabajos has waited for the worker.
        lanzar(dueno, [&, falla]() -> int {
            empezado.release();
            soltar.acquire();
            terminado = 1;
            if (falla)
                throw std::runtime_error("tarde");
            return 1;
        }, llegadas);
        // Waits up to ten seconds for the job to start; only then is the owner deleted.
        QVERIFY(empezado.tryAcquire(1, 10000));
        delete dueno;
        // QPointer confirms the owner is really destroyed before the job is let go.
        QVERIFY(!vigilado);
        soltar.release();
        terminarTrabajos();
        // The job ran to its end even though nobody will receive its result.
        QCOMPARE(terminado.loadRelaxed(), 1);
        // Neither callback fired: with the owner gone, both the value and the error are dropped.
        QVERIFY(llegadas.valores.isEmpty());
        QVERIFY(llegadas.errores.isEmpty());
    }

    // Also when the result is already on its way to the interface thread.
    void duenoBorradoConElResultadoEnCamino()
    {
        auto *dueno = new QObject;
        Llegadas llegadas;
        lanzar(dueno, [] { return 5; }, llegadas);
        // The pool is waited on without processing events, so the job has finished but its result
        // is not yet delivered when the owner is deleted.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        delete dueno;
        terminarTrabajos();
        QVERIFY(llegadas.valores.isEmpty());
        QVERIFY(llegadas.errores.isEmpty());
    }
};

ORDAVI_TEST_MAIN(PruebaSegundoPlano)
#include "test_segundo_plano.moc"
