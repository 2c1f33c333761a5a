/*
 * Qt Test cases for CategoriaRepositorio, run on the BaseDatos singleton, reset before each test,
 * whose fresh state includes the Personal space with nine seeded categories. When a test needs a
 * space free of seeds, it inserts a second space straight into ambitos. Accounts, transactions,
 * recurring templates and budget rows are also written with raw sql calls, to build the states
 * that eliminar must refuse or clean up. The tests cover listing by space, kind and active flag,
 * and the round trip of every field through crear and actualizar. They also cover archiving, the
 * sync marks left by writes, and which related rows a delete keeps or removes.
 */
#include "comun/entorno_prueba.h"
#include "comun/marcado_sync.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/sql.h"

namespace {

SQLite::Database &db() { return BaseDatos::instancia().db(); }

// Finds the seeded space by name, so the tests do not depend on its id.
qint64 personal()
{
    return sql::escalar(db(), QStringLiteral("SELECT id FROM ambitos WHERE nombre = 'Personal'")).toLongLong();
}

// A space with no seeded categories, so its listings hold only what the test creates. It is
// written directly rather than through the space repository.
qint64 otroAmbito()
{
    return sql::insertar(db(), QStringLiteral("ambitos"), {{QStringLiteral("nombre"), QStringLiteral("Taller")},
                                                           {QStringLiteral("tipo"), QStringLiteral("negocio")},
                                                           {QStringLiteral("creado_en"), QStringLiteral("x")}});
}

// Unsaved category with every optional field set, so the update tests can clear some of them and
// see nulls stored.
Categoria nuevaCategoria(qint64 ambito, const QString &nombre, const QString &tipo, qint64 orden = 0)
{
    Categoria c;
    c.ambitoId = ambito;
    c.nombre = nombre;
    c.tipo = tipo;
    c.icono = QStringLiteral("work");
    c.color = QStringLiteral("#445566");
    c.activa = true;
    c.orden = orden;
    c.scheduleCLinea = QStringLiteral("L8");
    c.creadoEn = QStringLiteral("2025-01-01T10:00:00.000");
    return c;
}

QStringList nombres(const QList<Categoria> &categorias)
{
    QStringList r;
    for (const Categoria &c : categorias)
        r << c.nombre;
    return r;
}

// Minimal account row for the transactions and templates that need a cuenta_id.
qint64 nuevaCuenta()
{
    return sql::insertar(db(), QStringLiteral("cuentas"), {{QStringLiteral("nombre"), QStringLiteral("Banco")},
                                                           {QStringLiteral("tipo"), QStringLiteral("banco")},
                                                           {QStringLiteral("creado_en"), QStringLiteral("x")}});
}

// Returns 0 or 1, compared as a count.
qint64 existe(qint64 id)
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM categorias WHERE id = ?"), {id}).toLongLong();
}

} // namespace

class PruebaCategoriaRepositorio : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    // A null tipo means no filter. The expected lists put both income categories before the seven
    // expense ones, each group sorted by name, nine in all. No transfer category is seeded.
    void semillasDelAmbitoPersonal_data()
    {
        QTest::addColumn<std::optional<QString>>("tipo");
        QTest::addColumn<QStringList>("esperadas");
        const QStringList ingresos{QStringLiteral("Otros ingresos"), QStringLiteral("Salario")};
        const QStringList gastos{QStringLiteral("Comida"), QStringLiteral("Entretenimiento"), QStringLiteral("Otros gastos"),
                                 QStringLiteral("Ropa"), QStringLiteral("Salud"), QStringLiteral("Transporte"), QStringLiteral("Vivienda")};
        QTest::newRow("todas") << std::optional<QString>() << ingresos + gastos;
        QTest::newRow("ingresos") << std::optional<QString>(QStringLiteral("ingreso")) << ingresos;
        QTest::newRow("gastos") << std::optional<QString>(QStringLiteral("gasto")) << gastos;
        QTest::newRow("transferencias") << std::optional<QString>(QStringLiteral("transferencia")) << QStringList{};
    }

    void semillasDelAmbitoPersonal()
    {
        QFETCH(std::optional<QString>, tipo);
        QFETCH(QStringList, esperadas);
        // Passing true asks for active categories only, which here is every seed.
        QCOMPARE(nombres(CategoriaRepositorio().obtenerPorAmbito(personal(), true, tipo)), esperadas);
    }

    void soloElAmbitoPedidoYSinArchivadas()
    {
        CategoriaRepositorio repo;
        const qint64 taller = otroAmbito();
        // orden plays no part: the name decides within a kind.
        repo.crear(nuevaCategoria(taller, QStringLiteral("Ventas"), QStringLiteral("ingreso"), 0));
        repo.crear(nuevaCategoria(taller, QStringLiteral("Anuncios"), QStringLiteral("gasto"), 9));
        repo.crear(nuevaCategoria(taller, QStringLiteral("Material"), QStringLiteral("gasto"), 1));
        const qint64 viajes = repo.crear(nuevaCategoria(taller, QStringLiteral("Viajes"), QStringLiteral("gasto"), 0));
        repo.archivar(viajes);

        // Income comes before expense: Ventas leads even though its name sorts last. The archived
        // Viajes shows up only when the second argument is false.
        QCOMPARE(nombres(repo.obtenerPorAmbito(taller)),
                 (QStringList{QStringLiteral("Ventas"), QStringLiteral("Anuncios"), QStringLiteral("Material")}));
        QCOMPARE(nombres(repo.obtenerPorAmbito(taller, false)),
                 (QStringList{QStringLiteral("Ventas"), QStringLiteral("Anuncios"), QStringLiteral("Material"), QStringLiteral("Viajes")}));
        // The kind filter and the active flag combine: false keeps Viajes among the expenses,
        // while true drops it.
        QCOMPARE(nombres(repo.obtenerPorAmbito(taller, false, QStringLiteral("gasto"))),
                 (QStringList{QStringLiteral("Anuncios"), QStringLiteral("Material"), QStringLiteral("Viajes")}));
        QCOMPARE(nombres(repo.obtenerPorAmbito(taller, true, QStringLiteral("gasto"))),
                 (QStringList{QStringLiteral("Anuncios"), QStringLiteral("Material")}));
        // Personal keeps its nine seeds untouched. A space id with no rows gives an empty list
        // rather than an error.
        QCOMPARE(repo.obtenerPorAmbito(personal()).size(), 9);
        QVERIFY(repo.obtenerPorAmbito(999).isEmpty());
    }

    void crearActualizarArchivar()
    {
        CategoriaRepositorio repo;
        const qint64 taller = otroAmbito();
        Categoria c = nuevaCategoria(taller, QStringLiteral("Ventas"), QStringLiteral("ingreso"), 2);
        c.id = repo.crear(c);
        // The new category is the only one in its space, so the list must equal it field for
        // field.
        QCOMPARE(repo.obtenerPorAmbito(taller), QList<Categoria>{c});

        Categoria cambiada = c;
        cambiada.nombre = QStringLiteral("Servicios");
        // Clearing two optional fields checks that actualizar writes nulls rather than skipping
        // absent values.
        cambiada.scheduleCLinea.reset();
        cambiada.color.reset();
        repo.actualizar(cambiada);
        QCOMPARE(repo.obtenerPorAmbito(taller), QList<Categoria>{cambiada});

        // After archiving, the row is hidden from the default listing but comes back with activa
        // false, and every other field as updated, when inactive rows are included.
        repo.archivar(*c.id);
        QVERIFY(repo.obtenerPorAmbito(taller).isEmpty());
        Categoria archivada = cambiada;
        archivada.activa = false;
        QCOMPARE(repo.obtenerPorAmbito(taller, false), QList<Categoria>{archivada});
    }

    void actualizarSinIdFallaSinTocarLaBase()
    {
        // Closing the base first lets the last check show that the missing id is rejected without
        // the database being opened again.
        BaseDatos::instancia().cerrar();
        try {
            CategoriaRepositorio().actualizar(nuevaCategoria(1, QStringLiteral("Ventas"), QStringLiteral("ingreso")));
            QFAIL("an update without id must fail");
        } catch (const ErrorArgumentoInvalido &e) {
            QCOMPARE(e.mensaje(), QStringLiteral("No se puede actualizar una categoría sin id."));
        }
        QVERIFY(!BaseDatos::instancia().abierta());
    }

    void escriturasMarcanLaFila_data() { marcado_sync::filasEscritura(); }

    void escriturasMarcanLaFila()
    {
        QFETCH(QString, operacion);
        CategoriaRepositorio repo;
        Categoria c = nuevaCategoria(personal(), QStringLiteral("Mascotas"), QStringLiteral("gasto"));
        c.id = repo.crear(c);
        // The setup write happens before this call, so only the write under test is judged.
        marcado_sync::retenerDisparadores(QStringLiteral("categorias"));
        qint64 id = *c.id;
        if (operacion == QLatin1String("crear")) {
            id = repo.crear(nuevaCategoria(personal(), QStringLiteral("Regalos"), QStringLiteral("gasto")));
        } else if (operacion == QLatin1String("actualizar")) {
            c.nombre = QStringLiteral("Animales");
            repo.actualizar(c);
        } else {
            repo.archivar(id);
        }
        // For crear the new row is checked; for actualizar and archivar it is the setup row.
        const QString problema = marcado_sync::problemaDeMarca(QStringLiteral("categorias"), id);
        QVERIFY2(problema.isEmpty(), qPrintable(problema));
    }

    void eliminarConTransaccionesRechazado()
    {
        CategoriaRepositorio repo;
        const qint64 id = repo.crear(nuevaCategoria(personal(), QStringLiteral("Mascotas"), QStringLiteral("gasto")));
        // A single transaction pointing at the category is enough to refuse the delete, and the
        // category must still exist after the error.
        sql::insertar(db(), QStringLiteral("transacciones"),
                      {{QStringLiteral("fecha"), QStringLiteral("2025-01-02")}, {QStringLiteral("descripcion"), QStringLiteral("Pienso")},
                       {QStringLiteral("monto"), 20.0}, {QStringLiteral("tipo"), QStringLiteral("gasto")},
                       {QStringLiteral("cuenta_id"), nuevaCuenta()}, {QStringLiteral("categoria_id"), id},
                       {QStringLiteral("creado_en"), QStringLiteral("x")}});
        try {
            repo.eliminar(id);
            QFAIL("deleting a category with transactions must be refused");
        } catch (const ErrorOperacion &e) {
            QCOMPARE(e.mensaje(), QStringLiteral("No se puede eliminar la categoría: tiene transacciones asociadas. "
                                                 "Usa archivar() en su lugar para conservar el historial."));
        }
        QCOMPARE(existe(id), 1);
    }

    void eliminarSeLlevaSusPresupuestos()
    {
        CategoriaRepositorio repo;
        const qint64 id = repo.crear(nuevaCategoria(personal(), QStringLiteral("Mascotas"), QStringLiteral("gasto")));
        sql::ejecutar(db(), QStringLiteral("INSERT INTO presupuesto_categoria (categoria_id, mes, asignado) VALUES (?, '2025-01', 50)"), {id});
        // A second budget row for a different category id must survive. This shows the delete
        // removes only the budgets of the category being deleted.
        sql::ejecutar(db(), QStringLiteral("INSERT INTO presupuesto_categoria (categoria_id, mes, asignado) VALUES (3, '2025-01', 70)"));
        repo.eliminar(id);
        QCOMPARE(existe(id), 0);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM presupuesto_categoria")).toLongLong(), 1);
        // Once the new category is gone, the nine seeds are all that is left in Personal.
        QCOMPARE(repo.obtenerPorAmbito(personal()).size(), 9);
    }

    void eliminarConPlantillaRecurrenteLoImpideLaBase()
    {
        CategoriaRepositorio repo;
        const qint64 id = repo.crear(nuevaCategoria(personal(), QStringLiteral("Mascotas"), QStringLiteral("gasto")));
        sql::insertar(db(), QStringLiteral("transacciones_recurrentes"),
                      {{QStringLiteral("descripcion"), QStringLiteral("Pienso")}, {QStringLiteral("monto"), 20.0},
                       {QStringLiteral("tipo"), QStringLiteral("gasto")}, {QStringLiteral("cuenta_id"), nuevaCuenta()},
                       {QStringLiteral("categoria_id"), id}, {QStringLiteral("frecuencia"), QStringLiteral("mensual")},
                       {QStringLiteral("proxima_fecha"), QStringLiteral("2025-02-01")}, {QStringLiteral("creado_en"), QStringLiteral("x")}});
        // Unlike transactions, a recurring template makes the delete fail with a SQLite::Exception
        // from the database, and the category survives.
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, repo.eliminar(id));
        QCOMPARE(existe(id), 1);
    }
};

ORDAVI_TEST_MAIN(PruebaCategoriaRepositorio)
#include "test_categoria_repositorio.moc"
