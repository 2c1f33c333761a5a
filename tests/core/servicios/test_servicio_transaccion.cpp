/*
 * Tests that ServicioTransaccion::guardarConRecibos stores a transaction row, its receipt rows and
 * the copied receipt files together, or leaves none of them behind. Each test starts from init,
 * which resets the environment, fixes the clock and rebuilds the expense in _gasto against a
 * freshly inserted account. Helpers write picked files under the home folder and list what was
 * copied under the data folder's recibos tree. The checks can then compare row counts with the
 * files on disk after a success or a failure.
 */
#include "comun/entorno_prueba.h"
#include "database/base_datos.h"
#include "database/modelos/cuenta.h"
#include "database/sql.h"
#include "servicios/servicio_transaccion.h"
#include "utilidades/almacen_recibos.h"
#include "utilidades/reloj.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

SQLite::Database &db() { return BaseDatos::instancia().db(); }

// Counts every row of a table. The name is spliced into the SQL text, and only literals are passed
// here.
qint64 contar(const char *tabla)
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabla))).toLongLong();
}

// Writes a file as if the user had picked it, under home/elegidos and outside the data folder, and
// returns its full path. qFatal stops the whole run if the file cannot be written.
QString elegido(const QString &nombre, const QByteArray &contenido)
{
    const QString dir = QDir::homePath() + QStringLiteral("/elegidos");
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + nombre);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write the picked file");
    f.write(contenido);
    return f.fileName();
}

// Gives bare file names without their month folder, sorted so that comparisons do not depend on
// the order in which the directory is read.
QStringList archivosRecibos()
{
    QStringList r;
    QDirIterator it(BaseDatos::instancia().carpetaDatos() + QStringLiteral("/recibos"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QFileInfo(it.next()).fileName();
    r.sort();
    return r;
}

} // namespace

class TestServicioTransaccion : public QObject {
    Q_OBJECT

private:
    Transaccion _gasto;

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        // The fixed time decides the month folder that receipts are copied into.
        Reloj::establecer(QDateTime(QDate(2025, 3, 18), QTime(10, 30)));
        Cuenta c;
        c.nombre = QStringLiteral("Banco");
        c.tipo = QStringLiteral("banco");
        c.moneda = QStringLiteral("USD");
        c.creadoEn = QStringLiteral("2025-01-01T00:00:00.000");
        _gasto = Transaccion{};
        _gasto.fecha = QStringLiteral("2025-03-18");
        _gasto.descripcion = QStringLiteral("Lunch");
        _gasto.monto = 12.5;
        _gasto.tipo = TipoTransaccion::gasto;
        // The account is inserted first so that the transaction points at an account id that
        // exists.
        _gasto.cuentaId = sql::insertar(db(), QStringLiteral("cuentas"), c.toMap());
        _gasto.creadoEn = QStringLiteral("2025-03-18T10:30:00.000");
    }

    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    void guardaFilaYRecibos()
    {
        // Both receipts ask for the name ticket.pdf, so the second copy must take a suffix. In the
        // sorted list "ticket (1).pdf" comes first because a space sorts before a dot.
        const QList<ReciboPendiente> recibos{{elegido(QStringLiteral("a.pdf"), "1"), QStringLiteral("pdf"), QStringLiteral("ticket.pdf"), 1},
                                             {elegido(QStringLiteral("b.pdf"), "22"), QStringLiteral("pdf"), QStringLiteral("ticket.pdf"), 2}};
        const qint64 id = ServicioTransaccion().guardarConRecibos(_gasto, recibos);
        QCOMPARE(contar("transacciones"), 1);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM recibos WHERE transaccion_id = ?"), {id}).toLongLong(), 2);
        QCOMPARE(archivosRecibos(), (QStringList{QStringLiteral("ticket (1).pdf"), QStringLiteral("ticket.pdf")}));
    }

    // A picked file that is gone is found before anything is written.
    void archivoAusenteNoEscribeNada()
    {
        // The first receipt exists and could be copied. The second path is never created, so the
        // empty results below show that no copy or row is made until every source has been
        // checked.
        const QList<ReciboPendiente> recibos{{elegido(QStringLiteral("a.pdf"), "1"), QStringLiteral("pdf"), QStringLiteral("a.pdf"), 1},
                                             {QDir::homePath() + QStringLiteral("/elegidos/gone.pdf"), QStringLiteral("pdf"),
                                              QStringLiteral("gone.pdf"), 1}};
        try {
            ServicioTransaccion().guardarConRecibos(_gasto, recibos);
            QFAIL("a missing receipt must refuse the save");
        } catch (const ErrorRecibo &e) {
            QCOMPARE(e.motivo(), ErrorRecibo::Motivo::noEncontrado);
            // The error names the missing receipt by the name it was given, not by its full path.
            QCOMPARE(e.archivo(), QStringLiteral("gone.pdf"));
        }
        QCOMPARE(contar("transacciones"), 0);
        QCOMPARE(contar("recibos"), 0);
        QVERIFY(archivosRecibos().isEmpty());
    }

    // A receipt that fails once others are stored takes everything back: the
    // transaction row, the receipt rows and the files copied before it.
    void reciboQueFallaDeshaceTodo()
    {
        // The second receipt row cannot be written, as on a full disk.
        sql::ejecutar(db(), QStringLiteral("CREATE TEMP TRIGGER lleno BEFORE INSERT ON recibos WHEN (SELECT COUNT(*) FROM recibos) >= 1"
                                           " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        const QList<ReciboPendiente> recibos{{elegido(QStringLiteral("a.pdf"), "1"), QStringLiteral("pdf"), QStringLiteral("a.pdf"), 1},
                                             {elegido(QStringLiteral("b.pdf"), "2"), QStringLiteral("pdf"), QStringLiteral("b.pdf"), 1}};
        // The temporary trigger lets the first receipt row in and aborts the second, so the
        // failure comes after part of the work is done.
        QVERIFY_THROWS_EXCEPTION(std::exception, ServicioTransaccion().guardarConRecibos(_gasto, recibos));
        QCOMPARE(contar("transacciones"), 0);
        QCOMPARE(contar("recibos"), 0);
        QVERIFY2(archivosRecibos().isEmpty(), qPrintable(archivosRecibos().join(QLatin1Char(' '))));
        // The picked files are untouched, and saving again records it once.
        sql::ejecutar(db(), QStringLiteral("DROP TRIGGER lleno"));
        ServicioTransaccion().guardarConRecibos(_gasto, recibos);
        QCOMPARE(contar("transacciones"), 1);
        QCOMPARE(contar("recibos"), 2);
        // No " (1)" suffix appears, so the copies from the failed attempt were removed and did not
        // block these names.
        QCOMPARE(archivosRecibos(), (QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}));
    }

    void sinRecibos()
    {
        // An empty list still saves the transaction, and the returned id is that of the new row.
        const qint64 id = ServicioTransaccion().guardarConRecibos(_gasto, {});
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT descripcion FROM transacciones WHERE id = ?"), {id}).toString(),
                 QStringLiteral("Lunch"));
        QCOMPARE(contar("recibos"), 0);
    }
};

ORDAVI_TEST_MAIN(TestServicioTransaccion)
#include "test_servicio_transaccion.moc"
