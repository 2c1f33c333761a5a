/*
 * Tests FiscalRepositorio's yearly income total and its expense totals grouped by Schedule C line,
 * against rows inserted straight into the tables with sql::insertar. The helpers in the anonymous
 * namespace build spaces, expense categories and transactions, all stamped with one fixed creation
 * time. Before each test, init resets the environment and creates one account and two spaces. The
 * account id goes into the file-level laCuenta, which movimiento reads, so transactions can only
 * be inserted after init has run.
 */
#include "comun/entorno_prueba.h"
#include "database/base_datos.h"
#include "database/modelos/ambito.h"
#include "database/modelos/categoria.h"
#include "database/modelos/cuenta.h"
#include "database/modelos/transaccion.h"
#include "database/repositorios/fiscal_repositorio.h"
#include "database/sql.h"

namespace {

// Every helper reads and writes through this shared connection of the BaseDatos singleton.
SQLite::Database &db() { return BaseDatos::instancia().db(); }

// A fixed creation stamp keeps the inserted rows independent of the clock.
const QString kCreado = QStringLiteral("2024-01-01T00:00:00.000");

// Inserts an active space of type "negocio" and returns the new row id from sql::insertar.
qint64 nuevoAmbito(const QString &nombre)
{
    Ambito a;
    a.nombre = nombre;
    a.tipo = QStringLiteral("negocio");
    a.activo = true;
    a.creadoEn = kCreado;
    return sql::insertar(db(), QStringLiteral("ambitos"), a.toMap());
}

// Inserts an active expense category under the given space. A nullopt linea leaves scheduleCLinea
// empty, and the expense test expects such categories under the "_sin_clasificar" key.
qint64 nuevaCategoria(qint64 ambitoId, const QString &nombre, std::optional<QString> linea)
{
    Categoria c;
    c.ambitoId = ambitoId;
    c.nombre = nombre;
    c.tipo = QStringLiteral("gasto");
    c.activa = true;
    c.scheduleCLinea = linea;
    c.creadoEn = kCreado;
    return sql::insertar(db(), QStringLiteral("categorias"), c.toMap());
}

// Set by init for each test; movimiento copies it into every transaction, so it must be assigned
// before any movimiento call.
qint64 laCuenta = 0;

// Inserts one transaction of the given kind, date and amount on laCuenta; a nullopt category or
// space leaves that column empty.
void movimiento(const QString &tipo, const QString &fecha, double monto, std::optional<qint64> categoriaId, std::optional<qint64> ambitoId)
{
    Transaccion t;
    t.fecha = fecha;
    t.descripcion = QStringLiteral("x");
    t.monto = monto;
    t.tipo = tipo;
    t.cuentaId = laCuenta;
    t.categoriaId = categoriaId;
    t.ambitoId = ambitoId;
    t.creadoEn = kCreado;
    sql::insertar(db(), QStringLiteral("transacciones"), t.toMap());
}

} // namespace

class PruebaFiscalRepositorio : public QObject {
    Q_OBJECT

    qint64 _negocio = 0;
    // Ids of the two spaces created by init; only _negocio is queried, while _otro holds rows that
    // must stay out of the totals.
    qint64 _otro = 0;

private slots:
    // QtTest runs init before every test function, so each test starts from a reset database
    // holding one account and the two spaces.
    void init()
    {
        EntornoPrueba::reiniciar();
        Cuenta c;
        c.nombre = QStringLiteral("Banco");
        c.tipo = QStringLiteral("banco");
        c.moneda = QStringLiteral("USD");
        c.activa = true;
        c.creadoEn = kCreado;
        laCuenta = sql::insertar(db(), QStringLiteral("cuentas"), c.toMap());
        _negocio = nuevoAmbito(QStringLiteral("Taller"));
        _otro = nuevoAmbito(QStringLiteral("Tienda"));
    }
    // Runs once after the last test and leaves the environment reset.
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    void totalIngresosDelAnoYDelAmbito()
    {
        // Only the first two rows count: 600 + 400 = 1000. Both year boundaries fall inside 2024,
        // while 2023-12-31 and 2025-01-01 fall outside it.
        movimiento(QStringLiteral("ingreso"), QStringLiteral("2024-01-01"), 600, std::nullopt, _negocio);
        movimiento(QStringLiteral("ingreso"), QStringLiteral("2024-12-31"), 400, std::nullopt, _negocio);
        movimiento(QStringLiteral("ingreso"), QStringLiteral("2023-12-31"), 50, std::nullopt, _negocio);
        movimiento(QStringLiteral("ingreso"), QStringLiteral("2025-01-01"), 50, std::nullopt, _negocio);
        // The other space's income, a transfer and an expense, all dated in 2024, add nothing to
        // _negocio's income.
        movimiento(QStringLiteral("ingreso"), QStringLiteral("2024-06-01"), 50, std::nullopt, _otro);
        movimiento(QStringLiteral("transferencia"), QStringLiteral("2024-06-01"), 50, std::nullopt, _negocio);
        movimiento(QStringLiteral("gasto"), QStringLiteral("2024-06-01"), 50, std::nullopt, _negocio);
        FiscalRepositorio repo;
        QCOMPARE(repo.totalIngresos(_negocio, 2024), 1000.0);
        // A year with no rows yields 0.0 rather than an error.
        QCOMPARE(repo.totalIngresos(_negocio, 2022), 0.0);
    }

    void gastosPorLinea()
    {
        // Two categories that share the officeExpense line are summed into one key: 200 + 100 =
        // 300.
        const qint64 oficina = nuevaCategoria(_negocio, QStringLiteral("Oficina"), QStringLiteral("officeExpense"));
        const qint64 papel = nuevaCategoria(_negocio, QStringLiteral("Papel"), QStringLiteral("officeExpense"));
        // An expense whose category has no line (60) and one with no category at all (40) both
        // land under "_sin_clasificar": 60 + 40 = 100.
        const qint64 sinLinea = nuevaCategoria(_negocio, QStringLiteral("Varios"), std::nullopt);
        // A line name that looks like income is still reported as an expense key when the
        // transaction kind is gasto: 25.
        const qint64 comoIngreso = nuevaCategoria(_negocio, QStringLiteral("Rara"), QStringLiteral("ingresos"));
        const qint64 ajena = nuevaCategoria(_otro, QStringLiteral("Comidas"), QStringLiteral("meals"));
        movimiento(QStringLiteral("gasto"), QStringLiteral("2024-02-01"), 200, oficina, _negocio);
        movimiento(QStringLiteral("gasto"), QStringLiteral("2024-03-01"), 100, papel, _negocio);
        movimiento(QStringLiteral("gasto"), QStringLiteral("2024-03-01"), 60, sinLinea, _negocio);
        movimiento(QStringLiteral("gasto"), QStringLiteral("2024-03-02"), 40, std::nullopt, _negocio);
        movimiento(QStringLiteral("gasto"), QStringLiteral("2024-04-01"), 25, comoIngreso, _negocio);
        // The transaction's own space decides, not its category's.
        movimiento(QStringLiteral("gasto"), QStringLiteral("2024-04-01"), 80, ajena, _negocio);
        // The oficina category is used here, but the transaction belongs to _otro, so its 999 is
        // left out.
        movimiento(QStringLiteral("gasto"), QStringLiteral("2024-04-01"), 999, oficina, _otro);
        // Other years, income and transfers are not expenses of the year.
        movimiento(QStringLiteral("gasto"), QStringLiteral("2023-12-31"), 999, oficina, _negocio);
        movimiento(QStringLiteral("ingreso"), QStringLiteral("2024-04-01"), 999, oficina, _negocio);
        movimiento(QStringLiteral("transferencia"), QStringLiteral("2024-04-01"), 999, oficina, _negocio);

        // QMap comparison checks both the set of keys and each sum, so an extra or missing line
        // fails the test.
        const QMap<QString, double> esperado{{QStringLiteral("officeExpense"), 300.0},
                                             {QStringLiteral("_sin_clasificar"), 100.0},
                                             {QStringLiteral("ingresos"), 25.0},
                                             {QStringLiteral("meals"), 80.0}};
        QCOMPARE(FiscalRepositorio().gastosPorLineaScheduleC(_negocio, 2024), esperado);
        // A year without expenses gives an empty map, not a map of zeros.
        QVERIFY(FiscalRepositorio().gastosPorLineaScheduleC(_negocio, 2022).isEmpty());
    }
};

ORDAVI_TEST_MAIN(PruebaFiscalRepositorio)
#include "test_fiscal_repositorio.moc"
