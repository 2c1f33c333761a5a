/*
 * Tests DatosFiscales, which turns a year's business income, expenses keyed by Schedule C line
 * code and miles driven into a mileage deduction, total deductions and a profit or loss. A data
 * table checks the arithmetic directly. A second test writes a space, a category, an account,
 * movements and a mileage entry to the database, then builds DatosFiscales from FiscalRepositorio
 * and RegistroMillasRepositorio sums and expects the same figures. The environment is reset before
 * each test, so the rows one test inserts never reach another.
 */
#include "comun/entorno_prueba.h"
#include "database/base_datos.h"
#include "database/modelos/ambito.h"
#include "database/modelos/categoria.h"
#include "database/modelos/cuenta.h"
#include "database/modelos/registro_millas.h"
#include "database/modelos/transaccion.h"
#include "database/repositorios/fiscal_repositorio.h"
#include "database/repositorios/registro_millas_repositorio.h"
#include "database/sql.h"
#include "fiscal/datos_fiscales.h"

namespace {

// Shortcut to the connection held by the BaseDatos singleton; every insert in this file goes
// through it.
SQLite::Database &db() { return BaseDatos::instancia().db(); }

// A fixed creation timestamp for the required creado_en columns.
const QString kCreado = QStringLiteral("2024-01-01T00:00:00.000");

} // namespace

using Gastos = QMap<QString, double>;

class PruebaDatosFiscales : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    // Worked example from the first row: 1000 miles at the 2024 rate of 0.67 give 670, plus the
    // 300 office expense makes 970 in deductions, and the 100 under _sin_clasificar is left out;
    // 1000 − 970 leaves 30. Meals count in full, at 80.
    void cifras_data()
    {
        QTest::addColumn<double>("ingresos");
        QTest::addColumn<Gastos>("gastos");
        QTest::addColumn<double>("millas");
        QTest::addColumn<int>("anio");
        QTest::addColumn<double>("deduccionMillas");
        QTest::addColumn<double>("deducciones");
        QTest::addColumn<double>("resultado");
        QTest::newRow("unclassified does not count")
            << 1000.0 << Gastos{{"officeExpense", 300}, {"_sin_clasificar", 100}} << 1000.0 << 2024 << 670.0 << 970.0 << 30.0;
        QTest::newRow("meals count in full") << 500.0 << Gastos{{"meals", 80}} << 0.0 << 2024 << 0.0 << 80.0 << 420.0;
        // 200 miles at the 2025 rate of 0.7 give 140, which is added to the 150 car expense for
        // 290; 1000 − 290 is 710.
        QTest::newRow("car expenses count beside the miles")
            << 1000.0 << Gastos{{"carAndTruck", 150}} << 200.0 << 2025 << 140.0 << 290.0 << 710.0;
        QTest::newRow("an expense on the income line still deducts") << 100.0 << Gastos{{"ingresos", 25}} << 0.0 << 2024 << 0.0 << 25.0 << 75.0;
        // With no income and 100 miles at the 2022 rate of 0.585, the deduction is 58.5 and the
        // result is −58.5.
        QTest::newRow("the year picks the rate") << 0.0 << Gastos{} << 100.0 << 2022 << 58.5 << 58.5 << -58.5;
        QTest::newRow("a loss") << 100.0 << Gastos{{"supplies", 350}} << 0.0 << 2023 << 0.0 << 350.0 << -250.0;
        QTest::newRow("nothing at all") << 0.0 << Gastos{} << 0.0 << 2024 << 0.0 << 0.0 << 0.0;
    }
    void cifras()
    {
        QFETCH(double, ingresos);
        QFETCH(Gastos, gastos);
        QFETCH(double, millas);
        QFETCH(int, anio);
        QFETCH(double, deduccionMillas);
        QFETCH(double, deducciones);
        QFETCH(double, resultado);
        // The aggregate fields are filled in the order income, expenses by line, miles.
        const DatosFiscales d{ingresos, gastos, millas};
        QCOMPARE(d.deduccionMillas(anio), deduccionMillas);
        QCOMPARE(d.totalDeducciones(anio), deducciones);
        QCOMPARE(d.gananciaOPerdida(anio), resultado);
    }

    // The whole road: rows in the ledger, the two sums and the log, the figures.
    void ejemploDesdeLaBaseDeDatos()
    {
        Ambito a;
        a.nombre = QStringLiteral("Taller");
        a.tipo = QStringLiteral("negocio");
        a.activo = true;
        a.creadoEn = kCreado;
        // insertar returns the new row id. The category, the movements and the mileage entry all
        // refer to this business space through it.
        const qint64 negocio = sql::insertar(db(), QStringLiteral("ambitos"), a.toMap());
        Categoria c;
        c.ambitoId = negocio;
        c.nombre = QStringLiteral("Oficina");
        c.tipo = QStringLiteral("gasto");
        c.activa = true;
        c.scheduleCLinea = QStringLiteral("officeExpense");
        c.creadoEn = kCreado;
        const qint64 oficina = sql::insertar(db(), QStringLiteral("categorias"), c.toMap());
        Cuenta cuenta;
        cuenta.nombre = QStringLiteral("Banco");
        cuenta.tipo = QStringLiteral("banco");
        cuenta.moneda = QStringLiteral("USD");
        cuenta.activa = true;
        cuenta.creadoEn = kCreado;
        const qint64 cuentaId = sql::insertar(db(), QStringLiteral("cuentas"), cuenta.toMap());
        // Every movement shares a date in May 2024, the account and the business space; only the
        // type, the amount and the optional category differ.
        auto movimiento = [&](const QString &tipo, double monto, std::optional<qint64> categoria) {
            Transaccion t;
            t.fecha = QStringLiteral("2024-05-05");
            t.descripcion = QStringLiteral("x");
            t.monto = monto;
            t.tipo = tipo;
            t.cuentaId = cuentaId;
            t.categoriaId = categoria;
            t.ambitoId = negocio;
            t.creadoEn = kCreado;
            sql::insertar(db(), QStringLiteral("transacciones"), t.toMap());
        };
        // The income of 1000 has no category. The 300 expense goes to the officeExpense category,
        // and the uncategorized 100 is expected to come back under _sin_clasificar.
        movimiento(QStringLiteral("ingreso"), 1000, std::nullopt);
        movimiento(QStringLiteral("gasto"), 300, oficina);
        movimiento(QStringLiteral("gasto"), 100, std::nullopt);
        RegistroMillas viaje;
        viaje.ambitoId = negocio;
        viaje.fecha = QStringLiteral("2024-07-07");
        viaje.descripcion = QStringLiteral("Clientes");
        viaje.millas = 1000;
        viaje.creadoEn = kCreado;
        // Logs 1000 business miles dated in 2024, which gives the 670 deduction at that year's
        // rate.
        RegistroMillasRepositorio().crear(viaje);

        FiscalRepositorio fiscal;
        // All three sums are filtered to the business space and 2024. The result repeats the first
        // table row: 300 + 1000 × 0.67 = 970 in deductions, and 1000 − 970 = 30.
        const DatosFiscales d{fiscal.totalIngresos(negocio, 2024), fiscal.gastosPorLineaScheduleC(negocio, 2024),
                              RegistroMillasRepositorio().totalMillasPorAmbitoYAno(negocio, 2024)};
        QCOMPARE(d.gastosPorLinea.value(QStringLiteral("_sin_clasificar")), 100.0);
        QCOMPARE(d.totalDeducciones(2024), 970.0);
        QCOMPARE(d.gananciaOPerdida(2024), 30.0);
    }
};

ORDAVI_TEST_MAIN(PruebaDatosFiscales)
#include "test_datos_fiscales.moc"
