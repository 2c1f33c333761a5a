/*
 * Exercises the receipt repository against the test database. Each slot starts from a reset
 * environment and builds a parent account and transaction through the generic sql insert helpers.
 * It then checks that creating, reading, listing, deleting and counting receipts by path behave as
 * expected. Beside the repository calls, the tests read raw columns and the tombstone table
 * directly, to confirm the sync bookkeeping under each write.
 */
#include "comun/entorno_prueba.h"
#include "database/base_datos.h"
#include "database/modelos/cuenta.h"
#include "database/modelos/transaccion.h"
#include "database/repositorios/recibo_repositorio.h"
#include "database/sql.h"

namespace {

SQLite::Database &db() { return BaseDatos::instancia().db(); }

// Inserts an account and then a transaction that points at it, and returns the transaction id. The
// account must go in first because its returned id fills cuentaId. Each call adds its own account,
// so two calls give two unrelated parents.
qint64 nuevaTransaccion()
{
    Cuenta c;
    c.nombre = QStringLiteral("Banco");
    c.tipo = QStringLiteral("banco");
    c.moneda = QStringLiteral("USD");
    c.activa = true;
    c.creadoEn = QStringLiteral("2025-01-01T00:00:00.000");
    Transaccion t;
    t.fecha = QStringLiteral("2025-01-05");
    t.descripcion = QStringLiteral("Café");
    t.monto = 4.5;
    t.tipo = QStringLiteral("gasto");
    t.cuentaId = sql::insertar(db(), QStringLiteral("cuentas"), c.toMap());
    t.creadoEn = c.creadoEn;
    return sql::insertar(db(), QStringLiteral("transacciones"), t.toMap());
}

// Builds an unsaved receipt whose stored path is the month folder plus the name, so "a.pdf"
// becomes "recibos/2025-03/a.pdf". contarPorRuta and the deletion test both rely on that shape.
Recibo recibo(qint64 transaccionId, const QString &nombre, const QString &creadoEn)
{
    Recibo r;
    r.transaccionId = transaccionId;
    r.tipo = QStringLiteral("pdf");
    r.rutaArchivo = QStringLiteral("recibos/2025-03/") + nombre;
    r.nombreArchivo = nombre;
    r.tamanoBytes = 900;
    r.creadoEn = creadoEn;
    return r;
}

} // namespace

class PruebaReciboRepositorio : public QObject {
    Q_OBJECT

private slots:
    // Resetting before every slot gives each test empty tables, so counts such as the single
    // tombstone below are exact.
    void init() { EntornoPrueba::reiniciar(); }
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    void crearDevuelveElIdYMarcaLaFila()
    {
        const qint64 tx = nuevaTransaccion();
        // Triggers held off: only the repository's marking can stamp the row.
        sql::ejecutar(db(), QStringLiteral("UPDATE sync_control SET activo = 1 WHERE id = 1"));
        ReciboRepositorio repo;
        Recibo r = recibo(tx, QStringLiteral("a.pdf"), QStringLiteral("2025-03-01T10:00:00.000"));
        const qint64 id = repo.crear(r);
        // The returned id is copied into the local struct so that the whole record can be compared
        // with what the repository reads back.
        r.id = id;
        QCOMPARE(repo.obtenerPorId(id), std::optional<Recibo>(r));
        // A non-empty uuid while the triggers are held off shows that crear stamped the row
        // itself.
        QVERIFY(!sql::escalar(db(), QStringLiteral("SELECT uuid FROM recibos WHERE id = ?"), {id}).toString().isEmpty());
        // The next id has no row, so the lookup yields nullopt rather than throwing.
        QCOMPARE(repo.obtenerPorId(id + 1), std::nullopt);
    }

    void listaDeUnaTransaccionMasRecientePrimero()
    {
        const qint64 tx = nuevaTransaccion();
        const qint64 otra = nuevaTransaccion();
        ReciboRepositorio repo;
        // Receipts are inserted as viejo, nuevo, medio, but the expected list follows creadoEn
        // descending: 03-02 09:00, then 03-01 23:00, then 03-01 10:00. The receipt on the other
        // transaction must not leak in.
        repo.crear(recibo(tx, QStringLiteral("viejo.pdf"), QStringLiteral("2025-03-01T10:00:00.000")));
        repo.crear(recibo(tx, QStringLiteral("nuevo.pdf"), QStringLiteral("2025-03-02T09:00:00.000")));
        repo.crear(recibo(tx, QStringLiteral("medio.pdf"), QStringLiteral("2025-03-01T23:00:00.000")));
        repo.crear(recibo(otra, QStringLiteral("ajeno.pdf"), QStringLiteral("2025-03-05T10:00:00.000")));
        QStringList nombres;
        for (const Recibo &r : repo.obtenerPorTransaccion(tx))
            nombres << r.nombreArchivo;
        QCOMPARE(nombres, (QStringList{"nuevo.pdf", "medio.pdf", "viejo.pdf"}));
        // An id with no transaction gives an empty list, not an error.
        QVERIFY(repo.obtenerPorTransaccion(otra + 1).isEmpty());
    }

    void eliminarBorraSoloLaFila()
    {
        const qint64 tx = nuevaTransaccion();
        ReciboRepositorio repo;
        const qint64 id = repo.crear(recibo(tx, QStringLiteral("a.pdf"), QStringLiteral("2025-03-01T10:00:00.000")));
        // Creates a real file under the data folder at the same relative path the row stores.
        const QString carpeta = BaseDatos::instancia().carpetaDatos() + QStringLiteral("/recibos/2025-03");
        QVERIFY(QDir().mkpath(carpeta));
        QFile archivo(carpeta + QStringLiteral("/a.pdf"));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write("pdf");
        archivo.close();

        repo.eliminar(id);
        QCOMPARE(repo.obtenerPorId(id), std::nullopt);
        // The file survives the delete: eliminar removes the database row only.
        QVERIFY(QFile::exists(archivo.fileName()));
        // The delete trigger leaves its tombstone.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM sync_tombstones WHERE tabla = 'recibos'")).toLongLong(), 1);
    }

    void contarPorRuta()
    {
        const qint64 tx = nuevaTransaccion();
        ReciboRepositorio repo;
        // With no rows at all, the count is zero.
        QCOMPARE(repo.contarPorRuta(QStringLiteral("recibos/2025-03/a.pdf")), 0);
        repo.crear(recibo(tx, QStringLiteral("a.pdf"), QStringLiteral("2025-03-01T10:00:00.000")));
        repo.crear(recibo(tx, QStringLiteral("a.pdf"), QStringLiteral("2025-03-01T11:00:00.000")));
        repo.crear(recibo(tx, QStringLiteral("b.pdf"), QStringLiteral("2025-03-01T11:00:00.000")));
        // Two rows share the a.pdf path, and the b.pdf row is not counted. The upper-case variant
        // then gives 0, so path matching is case-sensitive.
        QCOMPARE(repo.contarPorRuta(QStringLiteral("recibos/2025-03/a.pdf")), 2);
        QCOMPARE(repo.contarPorRuta(QStringLiteral("recibos/2025-03/A.pdf")), 0);
    }

    void borrarLaTransaccionBorraSusRecibos()
    {
        const qint64 tx = nuevaTransaccion();
        ReciboRepositorio repo;
        repo.crear(recibo(tx, QStringLiteral("a.pdf"), QStringLiteral("2025-03-01T10:00:00.000")));
        // Deletes the parent through plain SQL, bypassing the repository. The empty list
        // afterwards shows that the receipts go with their transaction at the schema level.
        sql::ejecutar(db(), QStringLiteral("DELETE FROM transacciones WHERE id = ?"), {tx});
        QVERIFY(repo.obtenerPorTransaccion(tx).isEmpty());
    }
};

ORDAVI_TEST_MAIN(PruebaReciboRepositorio)
#include "test_recibo_repositorio.moc"
