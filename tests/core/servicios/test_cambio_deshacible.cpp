/*
 * Tests undoable changes: deleting a transaction, recurring item, goal or trip, and editing a
 * transaction, each return a shared CambioDeshacible that can put the old rows back with deshacer,
 * while finalizar or dropping the last pointer ends the offer. Each test starts from a reset
 * ledger with a fixed clock and a checking account. It compares whole rows, minus their sync
 * columns, before and after, counts tombstones by uuid and reads receipt file bytes. It also
 * listens to NotificadorLibro::cambiaron. The expected order is change, then deshacer or
 * finalizar; a deshacer after the offer is over throws ErrorEstado.
 */
#include "comun/entorno_prueba.h"
#include "comun/libro_prueba.h"
#include "database/errores.h"
#include "database/modelos/registro_millas.h"
#include "database/notificador_libro.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/recibo_repositorio.h"
#include "servicios/cambio_deshacible.h"
#include "utilidades/almacen_recibos.h"
#include "utilidades/reloj.h"

#include <QSignalSpy>

using namespace libro_prueba;

namespace {

// What a restored row must give back: every column but the change stamp,
// which a row coming back renews.
Fila sinSello(Fila f)
{
    // Both sync columns are dropped, not only the timestamp, because a restored row rewrites them;
    // comparing full rows would otherwise fail even when every data column came back.
    f.remove(QStringLiteral("sync_actualizado_ms"));
    f.remove(QStringLiteral("sync_pendiente"));
    return f;
}

QList<Fila> filas(const QString &tabla, const QString &donde, qint64 id)
{
    QList<Fila> r;
    // The table and column names are spliced into the SQL and only the id is bound. ORDER BY id
    // keeps lists comparable element by element, so the two receipts always compare in the same
    // order.
    for (const Fila &f : sql::consultar(db(), QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY id").arg(tabla, donde), {id}))
        r << sinSello(f);
    return r;
}

QByteArray bytes(const QString &rutaArchivo)
{
    QFile f(AlmacenRecibos::rutaCompleta(rutaArchivo));
    // A file that cannot be opened yields empty bytes, so callers assert non-empty content first;
    // otherwise two missing files would compare equal.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qint64 lapidas(const QVariant &uuid)
{
    // Expected to be 1 right after a delete and 0 once deshacer has restored the row.
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM sync_tombstones WHERE uuid = ?"), {uuid}).toLongLong();
}

QSet<QString> oidas(const QSignalSpy &espia)
{
    QSet<QString> r;
    // Each emission's first argument is a set of table names; all emissions are merged because the
    // undo may announce in more than one signal.
    for (const QList<QVariant> &senal : espia)
        r.unite(senal.first().value<QSet<QString>>());
    return r;
}

} // namespace

class PruebaCambioDeshacible : public QObject {
    Q_OBJECT

private:
    // Account id created in init; every transaction and recurring item here is written against it.
    qint64 _cuenta = 0;
    // Id of the expense written by gastoConRecibos; receipts are looked up by it even when another
    // table is under test.
    qint64 _gasto = 0;
    // Stored receipt paths, image at index 0 and PDF at index 1, resolved through
    // AlmacenRecibos::rutaCompleta.
    QStringList _rutas;

    // A filled-in expense with two receipts: a picture and a PDF.
    void gastoConRecibos()
    {
        Transaccion t = nueva(QStringLiteral("2025-03-05"), QStringLiteral("Hardware store"), 42.17, QStringLiteral("gasto"), _cuenta, kComida);
        t.notas = QStringLiteral("screws");
        t.tipoFiscal = QStringLiteral("gasto_negocio");
        t.actualizadoEn = QStringLiteral("2025-03-06T09:00:00.000");
        // The expense is saved before attaching, so both receipts reference its id.
        _gasto = guardar(t);
        const AlmacenRecibos almacen;
        _rutas = {almacen.adjuntar(_gasto, imagenElegida(QStringLiteral("ticket.png")), QStringLiteral("imagen"), QStringLiteral("ticket.png")).rutaArchivo,
                  almacen.adjuntar(_gasto, archivoElegido(QStringLiteral("bill.pdf"), "%PDF-1.4 bill"), QStringLiteral("pdf"), QStringLiteral("bill.pdf")).rutaArchivo};
    }

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        // A fixed clock keeps any timestamps the code writes the same on every run.
        Reloj::establecer(QDateTime(QDate(2025, 3, 18), QTime(10, 30)));
        _cuenta = cuenta(QStringLiteral("Checking"));
    }

    void deshacerEliminacion_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::newRow("transaction with two receipts") << QStringLiteral("transacciones");
        QTest::newRow("recurring item") << QStringLiteral("transacciones_recurrentes");
        QTest::newRow("goal") << QStringLiteral("metas_ahorro");
        QTest::newRow("trip") << QStringLiteral("millas_negocio");
    }

    // The row comes back whole, under its id, with its receipts and their
    // very files, its tombstone gone, and the change announced.
    void deshacerEliminacion()
    {
        QFETCH(QString, tabla);
        // The expense and its receipts exist in every row, so the receipt checks also show that
        // deleting a recurring item, goal or trip leaves them alone.
        gastoConRecibos();
        qint64 id = 0;
        std::function<std::shared_ptr<CambioDeshacible>()> eliminar;
        if (tabla == QLatin1String("transacciones")) {
            id = _gasto;
            eliminar = [id] { return CambioDeshacible::eliminarTransaccion(id); };
        } else if (tabla == QLatin1String("transacciones_recurrentes")) {
            id = recurrente(QStringLiteral("Rent"), 900, QStringLiteral("gasto"), _cuenta, QStringLiteral("2025-04-01"));
            eliminar = [id] { return CambioDeshacible::eliminarRecurrente(id); };
        } else if (tabla == QLatin1String("metas_ahorro")) {
            id = meta(kPersonal, QStringLiteral("Bike"), 1200);
            // Optional columns are filled so the restored goal must carry them back, not just the
            // required ones.
            sql::ejecutar(db(), QStringLiteral("UPDATE metas_ahorro SET fecha_objetivo = '2025-09-01', descripcion = 'red' WHERE id = ?"), {id});
            eliminar = [id] { return CambioDeshacible::eliminarMeta(id); };
        } else {
            RegistroMillas r;
            r.ambitoId = kPersonal;
            r.fecha = QStringLiteral("2025-03-10");
            r.descripcion = QStringLiteral("Client visit");
            r.origen = QStringLiteral("Office");
            r.millas = 12.4;
            r.creadoEn = kCreado;
            id = sql::insertar(db(), QStringLiteral("millas_negocio"), r.toMap());
            eliminar = [id] { return CambioDeshacible::eliminarViaje(id); };
        }
        // Snapshot taken before the delete; exactly one row must match the id.
        const QList<Fila> antes = filas(tabla, QStringLiteral("id"), id);
        QCOMPARE(antes.size(), 1);
        const QList<Fila> recibosAntes = filas(QStringLiteral("recibos"), QStringLiteral("transaccion_id"), _gasto);
        QCOMPARE(recibosAntes.size(), 2);
        const QByteArray imagen = bytes(_rutas[0]), pdf = bytes(_rutas[1]);
        QVERIFY(!imagen.isEmpty());
        const QVariant uuid = antes.first().value(QStringLiteral("uuid"));
        QVERIFY(!uuid.isNull());

        const std::shared_ptr<CambioDeshacible> cambio = eliminar();
        QVERIFY(filas(tabla, QStringLiteral("id"), id).isEmpty());
        QCOMPARE(lapidas(uuid), 1);
        // Only a transaction delete removes its receipt rows; the other tables leave the count at
        // 2.
        if (tabla == QLatin1String("transacciones"))
            QCOMPARE(contar(QStringLiteral("recibos")), 0);
        // The files wait for the offer to end.
        QCOMPARE(bytes(_rutas[0]), imagen);
        QCOMPARE(bytes(_rutas[1]), pdf);

        // Events queued by the delete are delivered before the spy attaches, so the spy records
        // what follows deshacer.
        QCoreApplication::processEvents();
        QSignalSpy espia(&NotificadorLibro::instancia(), &NotificadorLibro::cambiaron);
        cambio->deshacer();
        // The id was free, so the row comes back under its old id.
        QCOMPARE(cambio->id(), id);
        QCOMPARE(filas(tabla, QStringLiteral("id"), id), antes);
        QCOMPARE(filas(QStringLiteral("recibos"), QStringLiteral("transaccion_id"), _gasto), recibosAntes);
        QCOMPARE(lapidas(uuid), 0);
        // QTRY_VERIFY keeps processing events until the condition holds or times out, so a
        // notification delivered later still counts.
        QTRY_VERIFY(oidas(espia).contains(tabla));
        // Over: ending it now removes nothing.
        QVERIFY(!cambio->pendiente());
        cambio->finalizar();
        QCOMPARE(bytes(_rutas[0]), imagen);
        QCOMPARE(bytes(_rutas[1]), pdf);
        // A second deshacer on a finished change throws ErrorEstado.
        QVERIFY_THROWS_EXCEPTION(ErrorEstado, cambio->deshacer());
    }

    void finalizarQuitaLosArchivos_data()
    {
        QTest::addColumn<bool>("porDestructor");
        QTest::newRow("offer ended") << false;
        QTest::newRow("dropped") << true;
    }

    // Once the offer is over the files go, except one another row names.
    void finalizarQuitaLosArchivos()
    {
        QFETCH(bool, porDestructor);
        gastoConRecibos();
        const qint64 otro = guardar(nueva(QStringLiteral("2025-03-07"), QStringLiteral("Other"), 1, QStringLiteral("gasto"), _cuenta));
        // A copy of one receipt is attached to another transaction with the same file path;
        // clearing the id makes crear insert a new row.
        Recibo compartido = ReciboRepositorio().obtenerPorTransaccion(_gasto).constFirst();
        compartido.id.reset();
        compartido.transaccionId = otro;
        ReciboRepositorio().crear(compartido);
        const QString sigue = compartido.rutaArchivo;
        // Whichever path is not shared is the one expected to be deleted.
        const QString va = _rutas[0] == sigue ? _rutas[1] : _rutas[0];

        std::shared_ptr<CambioDeshacible> cambio = CambioDeshacible::eliminarTransaccion(_gasto);
        QVERIFY(QFile::exists(AlmacenRecibos::rutaCompleta(va)));
        // Resetting the only shared_ptr runs the destructor, which must have the same effect as
        // finalizar.
        if (porDestructor)
            cambio.reset();
        else
            cambio->finalizar();
        QVERIFY(!QFile::exists(AlmacenRecibos::rutaCompleta(va)));
        QVERIFY(QFile::exists(AlmacenRecibos::rutaCompleta(sigue)));
        // Only the other transaction is left; the deleted expense did not come back.
        QCOMPARE(contar(QStringLiteral("transacciones")), 1);
        // After reset the pointer is null, so the deshacer check runs only in the finalizar row.
        if (cambio)
            QVERIFY_THROWS_EXCEPTION(ErrorEstado, cambio->deshacer());
    }

    void deshacerEdicion()
    {
        gastoConRecibos();
        const QList<Fila> antes = filas(QStringLiteral("transacciones"), QStringLiteral("id"), _gasto);
        Transaccion t = leer(_gasto);
        t.descripcion = QStringLiteral("Bakery");
        t.monto = 3.5;
        t.notas.reset();
        t.tipoFiscal.reset();
        t.fecha = QStringLiteral("2025-03-01");
        // The edit is written at once; the returned change holds what is needed to revert it.
        const std::shared_ptr<CambioDeshacible> cambio = CambioDeshacible::actualizarTransaccion(t);
        QCOMPARE(leer(_gasto).descripcion, QStringLiteral("Bakery"));
        QCOMPARE(leer(_gasto).notas, std::nullopt);

        cambio->deshacer();
        QCOMPARE(filas(QStringLiteral("transacciones"), QStringLiteral("id"), _gasto), antes);
        // An edit does not touch receipt rows.
        QCOMPARE(contar(QStringLiteral("recibos")), 2);
        // An edit keeps the files whatever happens to the offer.
        cambio->finalizar();
        QVERIFY(!bytes(_rutas[0]).isEmpty());
        QVERIFY(!bytes(_rutas[1]).isEmpty());
    }

    void edicionDeUnaFilaQueYaNoEsta()
    {
        gastoConRecibos();
        Transaccion t = leer(_gasto);
        t.descripcion = QStringLiteral("Bakery");
        const std::shared_ptr<CambioDeshacible> cambio = CambioDeshacible::actualizarTransaccion(t);
        // The row is removed behind the change's back; deshacer then throws ErrorOperacion and
        // does not recreate it.
        sql::ejecutar(db(), QStringLiteral("DELETE FROM transacciones WHERE id = ?"), {_gasto});
        QVERIFY_THROWS_EXCEPTION(ErrorOperacion, cambio->deshacer());
        QCOMPARE(contar(QStringLiteral("transacciones")), 0);
    }

    // A goal with money linked to it is refused as before: nothing changes.
    void metaVinculadaRechazada()
    {
        const qint64 id = meta(kPersonal, QStringLiteral("Bike"), 1200);
        // This income is linked to the goal, which is what makes eliminarMeta throw.
        ingreso(_cuenta, QStringLiteral("2025-03-01"), 50, QStringLiteral("saved"), id);
        QVERIFY_THROWS_EXCEPTION(ErrorOperacion, CambioDeshacible::eliminarMeta(id));
        QCOMPARE(contar(QStringLiteral("metas_ahorro")), 1);
    }

    // An undo the ledger refuses (its account went in the meantime) changes
    // nothing; the delete stands and its files go.
    void deshacerRechazadoTerminaLaEliminacion()
    {
        gastoConRecibos();
        const std::shared_ptr<CambioDeshacible> cambio = CambioDeshacible::eliminarTransaccion(_gasto);
        // The account is removed while the undo is still on offer.
        CuentaRepositorio().eliminar(_cuenta);
        QVERIFY_THROWS_EXCEPTION(std::exception, cambio->deshacer());
        QCOMPARE(contar(QStringLiteral("transacciones")), 0);
        QCOMPARE(contar(QStringLiteral("recibos")), 0);
        // A refused undo also ends the offer: it is no longer pending and both files are gone.
        QVERIFY(!cambio->pendiente());
        QVERIFY(!QFile::exists(AlmacenRecibos::rutaCompleta(_rutas[0])));
        QVERIFY(!QFile::exists(AlmacenRecibos::rutaCompleta(_rutas[1])));
    }

    // A row written under the same id since comes first: the undone one
    // takes a new id and its receipts follow it.
    void idOcupadoDaOtro()
    {
        gastoConRecibos();
        const std::shared_ptr<CambioDeshacible> cambio = CambioDeshacible::eliminarTransaccion(_gasto);
        Transaccion intrusa = nueva(QStringLiteral("2025-03-09"), QStringLiteral("Same id"), 7, QStringLiteral("gasto"), _cuenta);
        Columnas columnas = intrusa.toMap();
        // Prepending the id column forces the new row onto the freed id.
        columnas.prepend({QStringLiteral("id"), _gasto});
        sql::insertar(db(), QStringLiteral("transacciones"), columnas);
        cambio->deshacer();
        QVERIFY(cambio->id() != _gasto);
        QCOMPARE(leer(cambio->id()).descripcion, QStringLiteral("Hardware store"));
        QCOMPARE(leer(_gasto).descripcion, QStringLiteral("Same id"));
        // Both receipts are reattached under the new id.
        QCOMPARE(ReciboRepositorio().obtenerPorTransaccion(cambio->id()).size(), 2);
    }
};

ORDAVI_TEST_MAIN(PruebaCambioDeshacible)
#include "test_cambio_deshacible.moc"
