/*
 * Checks the business mileage repository against a reset test database, using scopes inserted
 * through the generic sql helpers. Trips are grouped by scope and calendar year, and the tests
 * check the listing order, the mileage total, full round trips of every field, and updates. They
 * also check the sync columns and tombstones that writes leave behind. A small helper turns result
 * lists into their descriptions so that ordering can be compared as plain string lists.
 */
#include "comun/entorno_prueba.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "database/modelos/ambito.h"
#include "database/repositorios/registro_millas_repositorio.h"
#include "database/sql.h"

namespace {

SQLite::Database &db() { return BaseDatos::instancia().db(); }

// Inserts an active business-type scope and returns its id. The two scopes made per test keep one
// scope's trips out of the other's results.
qint64 nuevoAmbito(const QString &nombre)
{
    Ambito a;
    a.nombre = nombre;
    a.tipo = QStringLiteral("negocio");
    a.activo = true;
    a.creadoEn = QStringLiteral("2024-01-01T00:00:00.000");
    return sql::insertar(db(), QStringLiteral("ambitos"), a.toMap());
}

// Builds an unsaved trip with no id and no origin or destination. Tests that need those fields set
// them afterwards.
RegistroMillas viaje(qint64 ambitoId, const QString &fecha, double millas, const QString &descripcion)
{
    RegistroMillas r;
    r.ambitoId = ambitoId;
    r.fecha = fecha;
    r.descripcion = descripcion;
    r.millas = millas;
    r.creadoEn = QStringLiteral("2024-01-01T00:00:00.000");
    return r;
}

// Reduces a list to its descriptions, in the same order, so order checks read as string
// comparisons.
QStringList descripciones(const QList<RegistroMillas> &lista)
{
    QStringList r;
    for (const RegistroMillas &m : lista)
        r << m.descripcion;
    return r;
}

} // namespace

class PruebaRegistroMillasRepositorio : public QObject {
    Q_OBJECT

private slots:
    // Every slot starts on empty tables, so single-row queries without a WHERE clause, as in
    // actualizar, are unambiguous.
    void init() { EntornoPrueba::reiniciar(); }
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    void viajesDelAnoMasRecientesPrimero()
    {
        const qint64 taller = nuevoAmbito(QStringLiteral("Taller"));
        const qint64 tienda = nuevoAmbito(QStringLiteral("Tienda"));
        RegistroMillasRepositorio repo;
        // For Taller in 2024 the trips are 10 + 12.5 + 5 + 1 = 28.5. The 2023-12-31 and 2025-01-01
        // trips fall outside the year, and the Tienda trip belongs to the other scope.
        repo.crear(viaje(taller, QStringLiteral("2024-03-01"), 10, QStringLiteral("marzo")));
        repo.crear(viaje(taller, QStringLiteral("2024-12-31"), 12.5, QStringLiteral("nochevieja")));
        repo.crear(viaje(taller, QStringLiteral("2024-03-01"), 5, QStringLiteral("marzo, después")));
        repo.crear(viaje(taller, QStringLiteral("2024-01-01"), 1, QStringLiteral("año nuevo")));
        repo.crear(viaje(taller, QStringLiteral("2023-12-31"), 100, QStringLiteral("año anterior")));
        repo.crear(viaje(taller, QStringLiteral("2025-01-01"), 100, QStringLiteral("año siguiente")));
        repo.crear(viaje(tienda, QStringLiteral("2024-05-05"), 100, QStringLiteral("otro negocio")));

        // Dates sort newest first. The two 2024-03-01 trips come out with the later-created
        // "marzo, después" ahead of "marzo".
        QCOMPARE(descripciones(repo.obtenerPorAmbitoYAno(taller, 2024)),
                 (QStringList{"nochevieja", "marzo, después", "marzo", "año nuevo"}));
        QCOMPARE(descripciones(repo.obtenerPorAmbitoYAno(taller, 2023)), QStringList{"año anterior"});
        QCOMPARE(repo.totalMillasPorAmbitoYAno(taller, 2024), 28.5);
        // A year with no trips totals 0.0 and lists nothing, rather than failing.
        QCOMPARE(repo.totalMillasPorAmbitoYAno(taller, 2022), 0.0);
        QVERIFY(repo.obtenerPorAmbitoYAno(taller, 2022).isEmpty());
    }

    void crearGuardaTodoYMarcaLaFila()
    {
        const qint64 taller = nuevoAmbito(QStringLiteral("Taller"));
        // As in the receipt test, setting this flag holds the triggers off, so a uuid on the new
        // row can only come from the repository's own marking.
        sql::ejecutar(db(), QStringLiteral("UPDATE sync_control SET activo = 1 WHERE id = 1"));
        RegistroMillas r = viaje(taller, QStringLiteral("2024-06-01"), 12.5, QStringLiteral("Visita a cliente"));
        r.origen = QStringLiteral("Oficina");
        r.destino = QStringLiteral("Cliente");
        const qint64 id = RegistroMillasRepositorio().crear(r);
        r.id = id;
        // Origin and destination survive the round trip along with the id the repository returned.
        QCOMPARE(RegistroMillasRepositorio().obtenerPorAmbitoYAno(taller, 2024), QList<RegistroMillas>{r});
        QVERIFY(!sql::escalar(db(), QStringLiteral("SELECT uuid FROM millas_negocio WHERE id = ?"), {id}).toString().isEmpty());
    }

    void actualizar()
    {
        const qint64 taller = nuevoAmbito(QStringLiteral("Taller"));
        RegistroMillasRepositorio repo;
        RegistroMillas r = viaje(taller, QStringLiteral("2024-06-01"), 10, QStringLiteral("ida"));
        // Updating a trip that has no id is rejected before any row exists.
        QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, repo.actualizar(r));
        r.id = repo.crear(r);
        // Clearing the pending flag first means the 1 read at the end can only come from
        // actualizar.
        sql::ejecutar(db(), QStringLiteral("UPDATE millas_negocio SET sync_pendiente = 0"));
        r.millas = 20;
        r.destino = QStringLiteral("Puerto");
        repo.actualizar(r);
        QCOMPARE(repo.obtenerPorAmbitoYAno(taller, 2024), QList<RegistroMillas>{r});
        // The query has no WHERE clause and relies on the table holding this single trip.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT sync_pendiente FROM millas_negocio")).toLongLong(), 1);
    }

    void eliminar()
    {
        const qint64 taller = nuevoAmbito(QStringLiteral("Taller"));
        RegistroMillasRepositorio repo;
        const qint64 a = repo.crear(viaje(taller, QStringLiteral("2024-06-01"), 10, QStringLiteral("a")));
        repo.crear(viaje(taller, QStringLiteral("2024-06-02"), 20, QStringLiteral("b")));
        // Removing trip a leaves b alone: the list, the total of 20.0 and one tombstone for
        // millas_negocio all reflect the delete.
        repo.eliminar(a);
        QCOMPARE(descripciones(repo.obtenerPorAmbitoYAno(taller, 2024)), QStringList{"b"});
        QCOMPARE(repo.totalMillasPorAmbitoYAno(taller, 2024), 20.0);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM sync_tombstones WHERE tabla = 'millas_negocio'")).toLongLong(), 1);
    }
};

ORDAVI_TEST_MAIN(PruebaRegistroMillasRepositorio)
#include "test_registro_millas_repositorio.moc"
