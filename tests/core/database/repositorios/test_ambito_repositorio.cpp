/*
 * Qt Test cases for AmbitoRepositorio, run against the shared BaseDatos singleton, which
 * EntornoPrueba::reiniciar resets before every test and once more after the last. Helpers in the
 * anonymous namespace build Ambito values in memory or insert raw rows through the sql helpers.
 * That lets a test set up states the repository alone would not create, such as a space with
 * transactions or goals pointing at it. Each test then drives crear, actualizar, archivar,
 * eliminar or obtenerTodos. It checks both what the repository returns and what it left in the
 * tables, including the sync_pendiente flags and the sync_tombstones rows.
 */
#include "comun/entorno_prueba.h"
#include "comun/marcado_sync.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/sql.h"

namespace {

// Shorthand for the singleton's connection, read again on every call so that no handle is kept
// across the resets that init performs.
SQLite::Database &db() { return BaseDatos::instancia().db(); }

// Builds an unsaved space with every optional field filled, so a round trip can show whether each
// column is written and read back. The id stays empty until the caller stores what crear returns.
Ambito nuevoAmbito(const QString &nombre, qint64 orden = 0, bool activo = true)
{
    Ambito a;
    a.nombre = nombre;
    a.tipo = QStringLiteral("negocio");
    a.descripcion = QStringLiteral("Descripción de %1").arg(nombre);
    a.icono = QStringLiteral("store");
    a.color = QStringLiteral("#112233");
    a.activo = activo;
    a.orden = orden;
    a.creadoEn = QStringLiteral("2025-01-01T10:00:00.000");
    return a;
}

// Keeps the list's order, which is what the ordering assertions compare.
QStringList nombres(const QList<Ambito> &ambitos)
{
    QStringList r;
    for (const Ambito &a : ambitos)
        r << a.nombre;
    return r;
}

// A transaction needs an account, so this inserts a minimal row straight into cuentas and returns
// its id. Each call adds a new account.
qint64 nuevaCuenta()
{
    return sql::insertar(db(), QStringLiteral("cuentas"), {{QStringLiteral("nombre"), QStringLiteral("Banco")},
                                                           {QStringLiteral("tipo"), QStringLiteral("banco")},
                                                           {QStringLiteral("creado_en"), QStringLiteral("2025-01-01T00:00:00.000")}});
}

// One dependent row of the given table pointing at the space.
void dependiente(const QString &tabla, qint64 ambito)
{
    // Each branch writes a fixed set of columns that includes ambito_id. The transacciones branch
    // also creates its own account, so every call for that table adds one more account.
    const QString creado = QStringLiteral("2025-01-01T00:00:00.000");
    if (tabla == QLatin1String("categorias")) {
        sql::insertar(db(), tabla, {{QStringLiteral("ambito_id"), ambito}, {QStringLiteral("nombre"), QStringLiteral("Ventas")},
                                    {QStringLiteral("tipo"), QStringLiteral("ingreso")}, {QStringLiteral("creado_en"), creado}});
    } else if (tabla == QLatin1String("transacciones")) {
        sql::insertar(db(), tabla, {{QStringLiteral("fecha"), QStringLiteral("2025-01-02")}, {QStringLiteral("descripcion"), QStringLiteral("x")},
                                    {QStringLiteral("monto"), 10.0}, {QStringLiteral("tipo"), QStringLiteral("gasto")},
                                    {QStringLiteral("cuenta_id"), nuevaCuenta()}, {QStringLiteral("ambito_id"), ambito},
                                    {QStringLiteral("creado_en"), creado}});
    } else if (tabla == QLatin1String("metas_ahorro")) {
        sql::insertar(db(), tabla, {{QStringLiteral("ambito_id"), ambito}, {QStringLiteral("nombre"), QStringLiteral("Meta")},
                                    {QStringLiteral("monto_objetivo"), 100.0}, {QStringLiteral("creado_en"), creado}});
    } else if (tabla == QLatin1String("documentos_fiscales")) {
        sql::insertar(db(), tabla, {{QStringLiteral("ambito_id"), ambito}, {QStringLiteral("tipo"), QStringLiteral("W-2")},
                                    {QStringLiteral("año_fiscal"), 2024}, {QStringLiteral("nombre_emisor"), QStringLiteral("Emisor")},
                                    {QStringLiteral("creado_en"), creado}});
    } else if (tabla == QLatin1String("millas_negocio")) {
        sql::insertar(db(), tabla, {{QStringLiteral("ambito_id"), ambito}, {QStringLiteral("fecha"), QStringLiteral("2025-01-02")},
                                    {QStringLiteral("descripcion"), QStringLiteral("Visita")}, {QStringLiteral("millas"), 12.0},
                                    {QStringLiteral("creado_en"), creado}});
    } else if (tabla == QLatin1String("cierre_mensual")) {
        sql::insertar(db(), tabla, {{QStringLiteral("ambito_id"), ambito}, {QStringLiteral("año"), 2024}, {QStringLiteral("mes"), 12},
                                    {QStringLiteral("saldo_inicio"), 0.0}, {QStringLiteral("total_ingresos"), 0.0},
                                    {QStringLiteral("total_gastos"), 0.0}, {QStringLiteral("saldo_final"), 0.0},
                                    {QStringLiteral("cerrado_en"), creado}});
    } else {
        // An unknown table name fails the running test. QFAIL returns from this void helper, so
        // nothing is inserted.
        QFAIL(qPrintable(QStringLiteral("tabla desconocida: %1").arg(tabla)));
    }
}

// Yields 0 or 1. The table name is spliced into the SQL text, while the id is bound as a
// parameter.
qint64 contar(const QString &tabla, qint64 id)
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = ?").arg(tabla), {id}).toLongLong();
}

} // namespace

class PruebaAmbitoRepositorio : public QObject {
    Q_OBJECT

private slots:
    // Every test starts from a freshly reset base, so counts such as the single seeded space are
    // predictable.
    void init() { EntornoPrueba::reiniciar(); }
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    // A reset base already holds exactly one space: the active personal one, with an id assigned.
    void baseNuevaTieneSoloPersonal()
    {
        const QList<Ambito> todos = AmbitoRepositorio().obtenerTodos();
        QCOMPARE(todos.size(), 1);
        QCOMPARE(todos.first().nombre, QStringLiteral("Personal"));
        QCOMPARE(todos.first().tipo, QStringLiteral("personal"));
        QVERIFY(todos.first().activo);
        QVERIFY(todos.first().id.has_value());
    }

    // Trace of the default list: Personal and Zeta share orden 0 and sort by name, then Alfa at
    // orden 1. Beta was created inactive and Taller is archived, so neither appears. With false
    // all five appear, and the same rule puts Beta, Personal, Taller and Zeta ahead of Alfa.
    void ordenYArchivados()
    {
        AmbitoRepositorio repo;
        repo.crear(nuevoAmbito(QStringLiteral("Zeta"), 0));
        repo.crear(nuevoAmbito(QStringLiteral("Alfa"), 1));
        repo.crear(nuevoAmbito(QStringLiteral("Beta"), 0, false));
        const qint64 taller = repo.crear(nuevoAmbito(QStringLiteral("Taller"), 0));
        repo.archivar(taller);

        // orden first, then the name.
        QCOMPARE(nombres(repo.obtenerTodos()), (QStringList{QStringLiteral("Personal"), QStringLiteral("Zeta"), QStringLiteral("Alfa")}));
        QCOMPARE(nombres(repo.obtenerTodos(false)),
                 (QStringList{QStringLiteral("Beta"), QStringLiteral("Personal"), QStringLiteral("Taller"), QStringLiteral("Zeta"), QStringLiteral("Alfa")}));
    }

    // orden 3 is the highest, so the new space comes last. Comparing the whole struct after
    // copying in the id checks that every field survives the round trip.
    void crearYLeerDevuelveElMismoRegistro()
    {
        AmbitoRepositorio repo;
        Ambito a = nuevoAmbito(QStringLiteral("Taller"), 3);
        const qint64 id = repo.crear(a);
        a.id = id;
        QCOMPARE(repo.obtenerTodos().last(), a);
    }

    // The equality with cambiado and the descripcion check below mean the value built by copyWith
    // here has no description. The update must store that absence rather than keep the old text.
    void actualizarReescribeTodasLasColumnas()
    {
        AmbitoRepositorio repo;
        Ambito a = nuevoAmbito(QStringLiteral("Taller"), 3);
        a.id = repo.crear(a);
        Ambito cambiado = a.copyWith(QStringLiteral("Tienda"), QStringLiteral("personal"));
        // Clearing icono checks that a null is written. Raising orden to 7 keeps the row at the
        // end, where last() finds it.
        cambiado.icono.reset();
        cambiado.orden = 7;
        repo.actualizar(cambiado);
        const QList<Ambito> todos = repo.obtenerTodos();
        QCOMPARE(todos.last(), cambiado);
        QVERIFY(!todos.last().descripcion.has_value());
        // The other space is untouched.
        QCOMPARE(todos.first().nombre, QStringLiteral("Personal"));
    }

    void actualizarSinIdFallaSinTocarLaBase()
    {
        // Closing the base first lets the last check show that the missing id is rejected without
        // the repository opening the database again.
        BaseDatos::instancia().cerrar();
        try {
            AmbitoRepositorio().actualizar(nuevoAmbito(QStringLiteral("Taller")));
            QFAIL("an update without id must fail");
        } catch (const ErrorArgumentoInvalido &e) {
            QCOMPARE(e.mensaje(), QStringLiteral("No se puede actualizar un ámbito sin id."));
        }
        QVERIFY(!BaseDatos::instancia().abierta());
    }

    // Rows come from a shared helper and fill the operacion column. The test handles crear and
    // actualizar by name and treats any other value as archivar.
    void escriturasMarcanLaFila_data() { marcado_sync::filasEscritura(); }

    void escriturasMarcanLaFila()
    {
        QFETCH(QString, operacion);
        AmbitoRepositorio repo;
        Ambito a = nuevoAmbito(QStringLiteral("Taller"));
        a.id = repo.crear(a);
        // The setup row is created before this call, so the check afterwards concerns only the
        // write done by the operation under test.
        marcado_sync::retenerDisparadores(QStringLiteral("ambitos"));
        qint64 id = *a.id;
        if (operacion == QLatin1String("crear"))
            id = repo.crear(nuevoAmbito(QStringLiteral("Otro")));
        else if (operacion == QLatin1String("actualizar"))
            repo.actualizar(a.copyWith(QStringLiteral("Tienda"), a.tipo));
        else
            repo.archivar(id);
        // id is the new row for crear and the setup row otherwise. An empty string from
        // problemaDeMarca means the mark is as expected; any text becomes the failure message.
        const QString problema = marcado_sync::problemaDeMarca(QStringLiteral("ambitos"), id);
        QVERIFY2(problema.isEmpty(), qPrintable(problema));
        // Only the written row.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM ambitos WHERE sync_pendiente = 1")).toLongLong(), 1);
    }

    // Archiving must change nothing but activo. The stored row equals the original with that one
    // field off, and the active list shrinks back to Personal alone.
    void archivarSoloApagaElIndicador()
    {
        AmbitoRepositorio repo;
        Ambito a = nuevoAmbito(QStringLiteral("Taller"));
        a.id = repo.crear(a);
        repo.archivar(*a.id);
        Ambito esperado = a;
        esperado.activo = false;
        QCOMPARE(repo.obtenerTodos(false).last(), esperado);
        QCOMPARE(repo.obtenerTodos().size(), 1);
    }

    // Single-table rows name their own table. The paired rows insert the later table first and
    // still expect the earlier one, so the name in the message depends on which tables hold rows,
    // not on insertion order. For example, transacciones then categorias still names categorias.
    void eliminarRechazadoNombraLaPrimeraTabla_data()
    {
        QTest::addColumn<QStringList>("tablas");
        QTest::addColumn<QString>("nombrada");
        for (const char *t : {"categorias", "transacciones", "metas_ahorro", "documentos_fiscales", "millas_negocio", "cierre_mensual"})
            QTest::newRow(t) << QStringList{QString::fromLatin1(t)} << QString::fromLatin1(t);
        QTest::newRow("categorias y transacciones") << QStringList{QStringLiteral("transacciones"), QStringLiteral("categorias")} << QStringLiteral("categorias");
        QTest::newRow("transacciones y metas") << QStringList{QStringLiteral("metas_ahorro"), QStringLiteral("transacciones")} << QStringLiteral("transacciones");
        QTest::newRow("fiscales y cierres") << QStringList{QStringLiteral("cierre_mensual"), QStringLiteral("documentos_fiscales")} << QStringLiteral("documentos_fiscales");
    }

    void eliminarRechazadoNombraLaPrimeraTabla()
    {
        QFETCH(QStringList, tablas);
        QFETCH(QString, nombrada);
        AmbitoRepositorio repo;
        const qint64 id = repo.crear(nuevoAmbito(QStringLiteral("Taller")));
        for (const QString &t : tablas)
            dependiente(t, id);
        // Counting tombstones beforehand lets the test prove that a refused delete adds none,
        // besides leaving the space row in place.
        const qint64 lapidas = sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM sync_tombstones")).toLongLong();
        try {
            repo.eliminar(id);
            QFAIL("deleting a space with history must be refused");
        } catch (const ErrorOperacion &e) {
            QCOMPARE(e.mensaje(), QStringLiteral("No se puede eliminar el ámbito: tiene registros en \"%1\". "
                                                 "Usa archivar() en su lugar para conservar el historial.").arg(nombrada));
        }
        QCOMPARE(contar(QStringLiteral("ambitos"), id), 1);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM sync_tombstones")).toLongLong(), lapidas);
    }

    void eliminarSinHistorial()
    {
        AmbitoRepositorio repo;
        const qint64 id = repo.crear(nuevoAmbito(QStringLiteral("Taller")));
        // Budget settings are not history: they go with the space.
        sql::ejecutar(db(), QStringLiteral("INSERT INTO presupuesto_config (ambito_id, mes) VALUES (?, '2025-01')"), {id});
        // The uuid must be read before the delete, because the row it comes from is gone
        // afterwards and the tombstone is looked up by it.
        const QString uuid = sql::escalar(db(), QStringLiteral("SELECT uuid FROM ambitos WHERE id = ?"), {id}).toString();
        repo.eliminar(id);
        QCOMPARE(contar(QStringLiteral("ambitos"), id), 0);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM presupuesto_config")).toLongLong(), 0);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT tabla FROM sync_tombstones WHERE uuid = ?"), {uuid}).toString(), QStringLiteral("ambitos"));
        // Only the seeded space remains, even when inactive spaces are included.
        QCOMPARE(nombres(repo.obtenerTodos(false)), QStringList{QStringLiteral("Personal")});
    }

    void eliminarConPlantillaRecurrenteLoImpideLaBase()
    {
        AmbitoRepositorio repo;
        const qint64 id = repo.crear(nuevoAmbito(QStringLiteral("Taller")));
        sql::insertar(db(), QStringLiteral("transacciones_recurrentes"),
                      {{QStringLiteral("descripcion"), QStringLiteral("Alquiler")}, {QStringLiteral("monto"), 500.0},
                       {QStringLiteral("tipo"), QStringLiteral("gasto")}, {QStringLiteral("cuenta_id"), nuevaCuenta()},
                       {QStringLiteral("ambito_id"), id}, {QStringLiteral("frecuencia"), QStringLiteral("mensual")},
                       {QStringLiteral("proxima_fecha"), QStringLiteral("2025-02-01")}, {QStringLiteral("creado_en"), QStringLiteral("x")}});
        // This refusal is expected as a SQLite::Exception rather than the repository's
        // ErrorOperacion, so it comes from the database itself. The space row must still exist
        // afterwards.
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, repo.eliminar(id));
        QCOMPARE(contar(QStringLiteral("ambitos"), id), 1);
    }
};

ORDAVI_TEST_MAIN(PruebaAmbitoRepositorio)
#include "test_ambito_repositorio.moc"
