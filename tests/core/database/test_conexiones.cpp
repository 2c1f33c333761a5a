/*
 * Checks the rules for connections to the ledger and the announcements that follow a commit. The
 * BaseDatos singleton's shared connection, opened here on the test thread, refuses any other
 * thread, while a worker opens its own ConexionPropia writer on the same file. Each test starts
 * from EntornoPrueba::reiniciar and calls db() before it makes any second connection.
 * NotificadorLibro delivers its announcements through the event loop, so tests drain the loop
 * before they attach a QSignalSpy and spin it again before they count.
 */
#include "comun/entorno_prueba.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "database/notificador_libro.h"
#include "database/sql.h"

#include <QSignalSpy>
#include <QtConcurrent>

namespace {

// The shared connection of the BaseDatos singleton, which in these tests belongs to the test
// thread.
SQLite::Database &db() { return BaseDatos::instancia().db(); }

// Inserts a bank account on the given connection and returns what sql::insertar returns, which the
// tests use as the new row's id.
qint64 cuenta(SQLite::Database &c, const QString &nombre)
{
    return sql::insertar(c, QStringLiteral("cuentas"), {{QStringLiteral("nombre"), nombre}, {QStringLiteral("tipo"), QStringLiteral("banco")}, {QStringLiteral("creado_en"), QStringLiteral("2026-01-01T00:00:00.000")}});
}

// The tables of every announcement the spy heard, joined.
QSet<QString> oidas(const QSignalSpy &espia)
{
    QSet<QString> r;
    // The first argument of each emission is a set of table names, and unite merges repeats, so
    // two signals that both name cuentas give it once.
    for (const QList<QVariant> &senal : espia)
        r.unite(senal.first().value<QSet<QString>>());
    return r;
}

} // namespace

class PruebaConexiones : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }

    // A worker that reached for the interface thread's connection would run
    // inside whatever transaction the interface has open.
    void laConexionDeLaInterfazNoSeUsaDesdeOtroHilo()
    {
        // Opening the shared connection here binds it to the test thread before the worker reaches
        // for it.
        db();
        // The worker returns the error's message, or an empty string if nothing throws, which
        // makes the check below fail.
        const QString error = QtConcurrent::run([] {
                                  try {
                                      BaseDatos::instancia().db();
                                  } catch (const ErrorBaseDatos &e) {
                                      return e.mensaje();
                                  }
                                  return QString();
                              }).result();
        QVERIFY2(error.contains(QLatin1String("hilo")), qPrintable(error));
        // A worker's own writer is the way.
        const QString ruta = BaseDatos::instancia().rutaArchivo();
        // The id comes back through result(), and reading it through the shared connection shows
        // that the worker's commit is visible there.
        const qint64 id = QtConcurrent::run([ruta] {
                              ConexionPropia escritor(ruta, ConexionPropia::Modo::escritura);
                              return cuenta(escritor.db(), QStringLiteral("Worker"));
                          }).result();
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT nombre FROM cuentas WHERE id = ?"), {id}).toString(), QStringLiteral("Worker"));
    }

    // A writer's failed transaction takes back only its own rows.
    void elFalloDeUnEscritorNoDeshaceLoDeLaInterfaz()
    {
        db();
        ConexionPropia escritor(BaseDatos::instancia().rutaArchivo(), ConexionPropia::Modo::escritura);
        // Without an explicit transaction this row commits at once, before the writer's
        // transaction begins.
        cuenta(db(), QStringLiteral("Typed"));
        // enTransaccion must let the lambda's exception out after it rolls back "Imported", and
        // the macro fails the test otherwise.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, sql::enTransaccion(escritor.db(), [&] {
            cuenta(escritor.db(), QStringLiteral("Imported"));
            throw std::runtime_error("disk full");
        }));
        // group_concat over every name equals "Typed" only when exactly that one row is left.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT group_concat(nombre) FROM cuentas")).toString(), QStringLiteral("Typed"));
    }

    void unaRestauracionCierraLaConexionHastaQueTermina()
    {
        db();
        BaseDatos::instancia().suspender();
        QVERIFY(!BaseDatos::instancia().abierta());
        QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, db());
        QVERIFY(!BaseDatos::instancia().abierta());
        BaseDatos::instancia().reanudar();
        // reanudar reopens the file with its schema in place.
        QVERIFY(db().tableExists("transacciones"));
    }

    void seAnuncianLasTablasDeCadaConfirmacion_data()
    {
        QTest::addColumn<bool>("desdeUnEscritor");
        QTest::newRow("interface connection") << false;
        QTest::newRow("worker's writer") << true;
    }

    void seAnuncianLasTablasDeCadaConfirmacion()
    {
        QFETCH(bool, desdeUnEscritor);
        db();
        // What earlier tests wrote is announced first.
        QCoreApplication::processEvents();
        QSignalSpy espia(&NotificadorLibro::instancia(), &NotificadorLibro::cambiaron);
        const QString ruta = BaseDatos::instancia().rutaArchivo();
        // Runs f on the shared connection, or on a pool thread with its own writer;
        // waitForFinished makes each write complete before the next step.
        auto escribir = [ruta, desdeUnEscritor](const std::function<void(SQLite::Database &)> &f) {
            if (!desdeUnEscritor)
                return f(db());
            QtConcurrent::run([ruta, f] {
                ConexionPropia escritor(ruta, ConexionPropia::Modo::escritura);
                f(escritor.db());
            }).waitForFinished();
        };

        // A rolled back transaction announces nothing.
        escribir([](SQLite::Database &c) {
            try {
                sql::enTransaccion(c, [&] {
                    cuenta(c, QStringLiteral("Gone"));
                    throw std::runtime_error("no");
                });
            } catch (const std::runtime_error &) {
            }
        });
        // Lets any queued announcement arrive before it is counted.
        QCoreApplication::processEvents();
        QCOMPARE(espia.count(), 0);

        // Two commits in one turn of the event loop come as one announcement,
        // after the commits, on the interface thread.
        escribir([](SQLite::Database &c) { cuenta(c, QStringLiteral("One")); });
        escribir([](SQLite::Database &c) {
            sql::ejecutar(c, QStringLiteral("UPDATE ambitos SET nombre = nombre || ' 2'"));
        });
        // Right after both writes nothing has arrived yet; QTRY_COMPARE then spins the loop until
        // exactly one announcement comes.
        QCOMPARE(espia.count(), 0);
        QTRY_COMPARE(espia.count(), 1);
        const QSet<QString> tablas = oidas(espia);
        QVERIFY2(tablas.contains(QStringLiteral("cuentas")) && tablas.contains(QStringLiteral("ambitos")), qPrintable(QStringList(tablas.values()).join(u',')));
        QVERIFY(!tablas.contains(QStringLiteral("transacciones")));
        // tocaAlguna holds when any listed table is in the set, so ambitos alone satisfies it
        // although presupuestos is absent.
        QVERIFY(tocaAlguna(tablas, {QStringLiteral("ambitos"), QStringLiteral("presupuestos")}));
        QVERIFY(!tocaAlguna(tablas, {QStringLiteral("transacciones")}));
    }

    // A worker's commit hook runs before its commit is done: the news waits
    // until the writer closes, so a screen that reloads on it reads the rows.
    void unEscritorAnunciaAlCerrar()
    {
        db();
        QCoreApplication::processEvents();
        QSignalSpy espia(&NotificadorLibro::instancia(), &NotificadorLibro::cambiaron);
        // secuencia must stay at this value while the writer is open and grow only once the
        // writer's destructor has run.
        const quint64 antes = NotificadorLibro::instancia().secuencia();
        {
            ConexionPropia escritor(BaseDatos::instancia().rutaArchivo(), ConexionPropia::Modo::escritura);
            cuenta(escritor.db(), QStringLiteral("Imported"));
            QCoreApplication::processEvents();
            QCOMPARE(espia.count(), 0);
            QCOMPARE(NotificadorLibro::instancia().secuencia(), antes);
        }
        QVERIFY(NotificadorLibro::instancia().secuencia() > antes);
        QTRY_COMPARE(espia.count(), 1);
        QVERIFY(oidas(espia).contains(QStringLiteral("cuentas")));
    }

    void todoElLibroCambiaTrasRestaurar()
    {
        QSignalSpy espia(&NotificadorLibro::instancia(), &NotificadorLibro::cambiaron);
        // The announcement happens with no write, yet its set includes transacciones.
        NotificadorLibro::instancia().anunciarTodo();
        QTRY_COMPARE(espia.count(), 1);
        QVERIFY(tocaAlguna(oidas(espia), {QStringLiteral("transacciones")}));
    }
};

ORDAVI_TEST_MAIN(PruebaConexiones)
#include "test_conexiones.moc"
