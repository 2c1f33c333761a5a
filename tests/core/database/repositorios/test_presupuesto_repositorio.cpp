/*
 * Tests PresupuestoRepositorio and the value types it returns: month-key arithmetic, the balance
 * carried into a month, the merged month view checked against the single-category queries,
 * percentage mode, derived totals, the red flag, alerts across spaces, and replace-on-save of
 * assignments and settings. Helpers insert spaces, categories, a shared account, transactions and
 * budget rows straight into the tables. Two small text formats let each data row spell out its
 * assignments and expenses. ContadorSentencias hooks SQLite's statement trace so one test can
 * bound how many queries the month view runs. init resets the environment before every test.
 */
#include "comun/entorno_prueba.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "database/modelos/ambito.h"
#include "database/modelos/categoria.h"
#include "database/modelos/cuenta.h"
#include "database/modelos/transaccion.h"
#include "database/repositorios/presupuesto_repositorio.h"
#include "database/sql.h"
#include "utilidades/reloj.h"

#include <sqlite3.h>

namespace {

// Shared connection of the BaseDatos singleton, used by every helper and by the statement
// counter's trace hook.
SQLite::Database &db() { return BaseDatos::instancia().db(); }

// A fixed creation stamp keeps the inserted rows independent of the clock.
const QString kCreado = QStringLiteral("2024-01-01T00:00:00.000");

// Inserts a space, personal and active by default; the alert test passes false to get an inactive
// space.
qint64 nuevoAmbito(const QString &nombre, const QString &tipo = QStringLiteral("personal"), bool activo = true)
{
    Ambito a;
    a.nombre = nombre;
    a.tipo = tipo;
    a.activo = activo;
    a.creadoEn = kCreado;
    return sql::insertar(db(), QStringLiteral("ambitos"), a.toMap());
}

// Returns the category with its id filled in from the insert. The result can then be handed to the
// repository and compared with the categories inside the view's rows.
Categoria nuevaCategoria(qint64 ambitoId, const QString &nombre, bool activa = true)
{
    Categoria c;
    c.ambitoId = ambitoId;
    c.nombre = nombre;
    c.tipo = QStringLiteral("gasto");
    c.activa = activa;
    c.creadoEn = kCreado;
    c.id = sql::insertar(db(), QStringLiteral("categorias"), c.toMap());
    return c;
}

// The cached id outlives each test, but its row may not survive the reset. The lookup inserts a
// fresh account whenever no row with that id exists, including the first call, when id is still 0.
qint64 cuenta()
{
    static qint64 id = 0;
    if (!sql::consultarUna(db(), QStringLiteral("SELECT id FROM cuentas WHERE id = ?"), {id})) {
        Cuenta c;
        c.nombre = QStringLiteral("Banco");
        c.tipo = QStringLiteral("banco");
        c.moneda = QStringLiteral("USD");
        c.activa = true;
        c.creadoEn = kCreado;
        id = sql::insertar(db(), QStringLiteral("cuentas"), c.toMap());
    }
    return id;
}

// Inserts one transaction on the shared account; a nullopt category or space leaves that column
// empty.
void movimiento(const QString &tipo, const QString &fecha, double monto, std::optional<qint64> categoriaId, std::optional<qint64> ambitoId)
{
    Transaccion t;
    t.fecha = fecha;
    t.descripcion = QStringLiteral("x");
    t.monto = monto;
    t.tipo = tipo;
    t.cuentaId = cuenta();
    t.categoriaId = categoriaId;
    t.ambitoId = ambitoId;
    t.creadoEn = kCreado;
    sql::insertar(db(), QStringLiteral("transacciones"), t.toMap());
}

// Files the expense under the category's own space.
void gasto(const Categoria &c, const QString &fecha, double monto) { movimiento(QStringLiteral("gasto"), fecha, monto, c.id, c.ambitoId); }

// Inserts one assignment row directly, bypassing guardarAsignacion. The opening balance defaults
// to 0 and the percentage to none.
void asignar(qint64 categoriaId, const QString &mes, double asignado, double saldoInicial = 0, std::optional<double> porcentaje = std::nullopt)
{
    PresupuestoCategoria pc;
    pc.categoriaId = categoriaId;
    pc.mes = mes;
    pc.asignado = asignado;
    pc.saldoInicial = saldoInicial;
    pc.porcentaje = porcentaje;
    sql::insertar(db(), QStringLiteral("presupuesto_categoria"), pc.toMap());
}

// Inserts the month settings row for a space directly; override is the typed income, or none.
void configurar(qint64 ambitoId, const QString &mes, const QString &modo, std::optional<double> override)
{
    PresupuestoConfig cfg;
    cfg.ambitoId = ambitoId;
    cfg.mes = mes;
    cfg.modo = modo;
    cfg.ingresosOverride = override;
    sql::insertar(db(), QStringLiteral("presupuesto_config"), cfg.toMap());
}

// "2024-01=50/100; 2024-03=50": month=asignado[/saldo_inicial]
void asignarDesdeTexto(qint64 categoriaId, const QString &texto)
{
    // For example, "2024-01=50/100" becomes asignar(id, "2024-01", 50, 100) and "2024-03=50" gets
    // opening balance 0. An empty text yields no parts because of SkipEmptyParts, so nothing is
    // inserted.
    for (const QString &parte : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList kv = parte.trimmed().split(QLatin1Char('='));
        const QStringList valores = kv[1].split(QLatin1Char('/'));
        asignar(categoriaId, kv[0], valores[0].toDouble(), valores.size() > 1 ? valores[1].toDouble() : 0.0);
    }
}

// "2024-01-15=30; 2024-02-10=80": date=amount
void gastarDesdeTexto(const Categoria &c, const QString &texto)
{
    // For example, "2024-01-15=30" becomes an expense of 30 on that date, in the category's space.
    for (const QString &parte : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList kv = parte.trimmed().split(QLatin1Char('='));
        gasto(c, kv[0], kv[1].toDouble());
    }
}

// Finds a row by category id, not by position; qFatal aborts the run if the category is absent.
const FilaPresupuesto &filaDe(const VistaPresupuestoMes &v, const Categoria &c)
{
    for (const FilaPresupuesto &f : v.filas)
        if (f.categoria.id == c.id)
            return f;
    qFatal("category missing from the view");
}

// Counts the statements the connection runs while it is installed.
class ContadorSentencias {
public:
    // SQLITE_TRACE_STMT makes SQLite call contar as each statement starts running, with the
    // address of _n as context. The object must therefore stay in place while installed. The
    // destructor removes the hook by passing a zero mask.
    ContadorSentencias() { sqlite3_trace_v2(db().getHandle(), SQLITE_TRACE_STMT, &ContadorSentencias::contar, &_n); }
    ~ContadorSentencias() { sqlite3_trace_v2(db().getHandle(), 0, nullptr, nullptr); }
    int total() const { return _n; }

private:
    static int contar(unsigned, void *n, void *, void *)
    {
        // The context pointer is the address of _n, so each traced statement adds one.
        ++*static_cast<int *>(n);
        return 0;
    }
    int _n = 0;
};

// The table name is formatted into the SQL text; callers pass only fixed table names.
qint64 cuantasFilas(const QString &tabla)
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toLongLong();
}

} // namespace

class PruebaPresupuestoRepositorio : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, so each test sees a reset database.
    void init() { EntornoPrueba::reiniciar(); }
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    // Covers the year rollover in both directions and months that keep two digits, such as 2025-09
    // to 2025-10.
    void clavesDeMes_data()
    {
        QTest::addColumn<bool>("siguiente");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("December to January") << true << "2024-12" << "2025-01";
        QTest::newRow("September to October") << true << "2025-09" << "2025-10";
        QTest::newRow("within the year") << true << "2024-01" << "2024-02";
        QTest::newRow("January back to December") << false << "2025-01" << "2024-12";
        QTest::newRow("October back to September") << false << "2025-10" << "2025-09";
    }
    void clavesDeMes()
    {
        QFETCH(bool, siguiente);
        QFETCH(QString, mes);
        QFETCH(QString, esperado);
        QCOMPARE(siguiente ? PresupuestoRepositorio::mesSiguiente(mes) : PresupuestoRepositorio::mesAnteriorDe(mes), esperado);
    }

    // The fixed clock decides the key: the last second of March is still "2025-03", and the first
    // instant of 2026 gives "2026-01".
    void mesActualSaleDelReloj()
    {
        Reloj::establecer(QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59)));
        QCOMPARE(PresupuestoRepositorio::mesActual(), QStringLiteral("2025-03"));
        Reloj::establecer(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        QCOMPARE(PresupuestoRepositorio::mesActual(), QStringLiteral("2026-01"));
    }

    void claveMalFormadaSeRechaza()
    {
        PresupuestoRepositorio repo;
        // Keys not shaped like YYYY-MM, such as a month name or a slash separator, throw
        // ErrorArgumentoInvalido.
        QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, PresupuestoRepositorio::mesSiguiente(QStringLiteral("marzo")));
        QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, PresupuestoRepositorio::mesAnteriorDe(QStringLiteral("2024/03")));
        // An unpadded key would never be met by the month walk: refused, not looped on.
        const Categoria c = nuevaCategoria(nuevoAmbito(QStringLiteral("A")), QStringLiteral("Comida"));
        // The row gives the category history starting at 2024-01, so both calls below would have
        // months to walk toward "2024-4".
        asignar(*c.id, QStringLiteral("2024-01"), 50);
        QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, repo.calcularSaldoAnterior(*c.id, QStringLiteral("2024-4")));
        QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, repo.obtenerVistaCompleta(c.ambitoId, QStringLiteral("2024-4"), {c}));
    }

    // Each case is checked both through the single-category operation and
    // inside the merged month view.
    void saldoAnterior_data()
    {
        // The expected balance is the earliest row's opening balance plus, for each month from
        // that row up to the month before the target, the amount assigned (0 with no row) minus
        // the amount spent. In the first row: 100 + (50 − 30) + (50 − 80) + (50 − 20) = 120.
        QTest::addColumn<QString>("asignaciones");
        QTest::addColumn<QString>("gastos");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<double>("esperado");
        const QString tresMeses = QStringLiteral("2024-01=50/100; 2024-02=50; 2024-03=50");
        const QString gastosTres = QStringLiteral("2024-01-15=30; 2024-02-10=80; 2024-03-31=20");
        QTest::newRow("three months carried into April") << tresMeses << gastosTres << "2024-04" << 120.0;
        // February has no row, so it adds 0 − 80: 100 + 20 − 80 + 30 = 70.
        QTest::newRow("month without a row still loses its expenses")
            << "2024-01=50/100; 2024-03=50" << gastosTres << "2024-04" << 70.0;
        // The 500 spent in December 2023 comes before the earliest row, in 2024-01, so the result
        // stays 120.
        QTest::newRow("expenses before the earliest row never count")
            << tresMeses << gastosTres + QStringLiteral("; 2023-12-31=500") << "2024-04" << 120.0;
        // The 1000 spent in April belongs to the target month itself, so it is not carried.
        QTest::newRow("expenses of the month itself do not carry")
            << tresMeses << gastosTres + QStringLiteral("; 2024-04-01=1000") << "2024-04" << 120.0;
        // The 999 opening balances on later rows are ignored; only January's 100 counts.
        QTest::newRow("only the earliest opening balance counts")
            << "2024-01=50/100; 2024-02=50/999; 2024-03=50/999" << gastosTres << "2024-04" << 120.0;
        // A target before every row carries nothing.
        QTest::newRow("month before every row") << tresMeses << gastosTres << "2023-12" << 0.0;
        // With the only row in the target month, nothing is walked: the carry is that row's
        // opening balance, 100, and the earlier expense of 40 is ignored.
        QTest::newRow("only row is this month") << "2024-04=30/100" << "2024-03-01=40" << "2024-04" << 100.0;
        QTest::newRow("no rows at all") << "" << "2024-03-01=40" << "2024-04" << 0.0;
        // After the last row, months still subtract their spending: 50 − 10 − 5 = 35.
        QTest::newRow("months after the last row keep losing expenses")
            << "2024-01=50" << "2024-02-03=10; 2024-03-03=5" << "2024-04" << 35.0;
        // November: 100 − 0; December: 100 − 150. Together 50. The January expense falls in the
        // target month.
        QTest::newRow("across the new year") << "2024-11=100; 2024-12=100" << "2024-12-24=150; 2025-01-02=40" << "2025-01" << 50.0;
        // Spending past the assignment carries forward as a negative balance: 50 − 80 = −30.
        QTest::newRow("overspending carries as a negative balance")
            << "2024-01=50" << "2024-01-05=80" << "2024-02" << -30.0;
    }
    void saldoAnterior()
    {
        QFETCH(QString, asignaciones);
        QFETCH(QString, gastos);
        QFETCH(QString, mes);
        QFETCH(double, esperado);
        const qint64 ambito = nuevoAmbito(QStringLiteral("Casa"));
        const Categoria c = nuevaCategoria(ambito, QStringLiteral("Comida"));
        const Categoria otra = nuevaCategoria(ambito, QStringLiteral("Ropa"));
        asignarDesdeTexto(*c.id, asignaciones);
        gastarDesdeTexto(c, gastos);
        // Noise that must not leak in: another category, income and a
        // transfer filed under this one.
        asignar(*otra.id, QStringLiteral("2023-06"), 500, 500);
        // The other category's early opening balance and its 300 expense would show up if the
        // carry were not limited to c.
        gasto(otra, QStringLiteral("2024-02-01"), 300);
        movimiento(QStringLiteral("ingreso"), QStringLiteral("2024-02-01"), 999, c.id, ambito);
        movimiento(QStringLiteral("transferencia"), QStringLiteral("2024-02-01"), 999, c.id, ambito);

        PresupuestoRepositorio repo;
        QCOMPARE(repo.calcularSaldoAnterior(*c.id, mes), esperado);
        // The other category is passed first, and filaDe looks rows up by id, so the check does
        // not depend on position.
        const VistaPresupuestoMes vista = repo.obtenerVistaCompleta(ambito, mes, {otra, c});
        QCOMPARE(filaDe(vista, c).saldoAnterior, esperado);
    }

    // For four months, one before any row, one inside the history, one with spending and one after
    // it, every field of every row in the view must equal the matching single-category query.
    void vistaCoincideConLasOperacionesSueltas()
    {
        const qint64 casa = nuevoAmbito(QStringLiteral("Casa"));
        const qint64 negocio = nuevoAmbito(QStringLiteral("Taller"), QStringLiteral("negocio"));
        const Categoria comida = nuevaCategoria(casa, QStringLiteral("Comida"));
        const Categoria ropa = nuevaCategoria(casa, QStringLiteral("Ropa"));
        const Categoria ocio = nuevaCategoria(casa, QStringLiteral("Ocio"));
        const Categoria vacia = nuevaCategoria(casa, QStringLiteral("Vacía"));
        asignarDesdeTexto(*comida.id, QStringLiteral("2023-10=200/50; 2023-12=210; 2024-02=220; 2024-03=230"));
        gastarDesdeTexto(comida, QStringLiteral("2023-09-30=7; 2023-10-01=150.25; 2023-11-15=60.1; 2024-01-31=199.99; 2024-03-02=250"));
        asignarDesdeTexto(*ropa.id, QStringLiteral("2024-03=40/10"));
        gastarDesdeTexto(ropa, QStringLiteral("2024-03-09=12.5; 2024-03-10=0.3"));
        asignarDesdeTexto(*ocio.id, QStringLiteral("2022-01=10/5; 2025-01=10"));
        gastarDesdeTexto(ocio, QStringLiteral("2022-06-06=3.3; 2023-06-06=4.4"));
        gastarDesdeTexto(vacia, QStringLiteral("2024-03-01=5"));
        // Spending is counted by category whatever space the transaction names.
        movimiento(QStringLiteral("gasto"), QStringLiteral("2024-03-15"), 9.75, comida.id, negocio);
        // This income feeds only ingresosTransacciones, never a category's figures.
        movimiento(QStringLiteral("ingreso"), QStringLiteral("2024-03-01"), 1200, std::nullopt, casa);

        PresupuestoRepositorio repo;
        // This list is not in id order, and the view's rows must come back in exactly the order
        // given.
        const QList<Categoria> orden{ropa, vacia, comida, ocio};
        for (const QString &mes : {QStringLiteral("2023-09"), QStringLiteral("2024-01"), QStringLiteral("2024-03"), QStringLiteral("2024-07")}) {
            const VistaPresupuestoMes vista = repo.obtenerVistaCompleta(casa, mes, orden);
            QCOMPARE(vista.ingresosTransacciones, repo.obtenerIngresosTransacciones(casa, mes));
            QCOMPARE(vista.filas.size(), orden.size());
            for (int i = 0; i < orden.size(); ++i) {
                const FilaPresupuesto &f = vista.filas[i];
                const qint64 id = *orden[i].id;
                QCOMPARE(f.categoria, orden[i]);
                QCOMPARE(f.saldoAnterior, repo.calcularSaldoAnterior(id, mes));
                QCOMPARE(f.gastado, repo.obtenerGastadoCategoria(id, mes));
                const auto fila = repo.obtenerAsignacion(id, mes);
                QCOMPARE(f.asignado, fila ? fila->asignado : 0.0);
                QCOMPARE(f.porcentaje, fila ? fila->porcentaje : std::nullopt);
            }
        }
        const VistaPresupuestoMes marzo = repo.obtenerVistaCompleta(casa, QStringLiteral("2024-03"), orden);
        // March spending is 250 + 9.75 = 259.75; the 9.75 counts even though its transaction names
        // the other space.
        QCOMPARE(filaDe(marzo, comida).gastado, 259.75);
        // Opening 50, then October 200 − 150.25, November 0 − 60.1, December 210 − 0, January 0 −
        // 199.99 and February 220 − 0. The 7 spent in September 2023 comes before the earliest
        // row.
        QCOMPARE(filaDe(marzo, comida).saldoAnterior, 50 + 200 - 150.25 + 0 - 60.1 + 210 + 0 - 199.99 + 220);
        // A category with no rows: nothing carried, nothing assigned, red as
        // soon as it spends.
        QCOMPARE(filaDe(marzo, vacia).saldoAnterior, 0.0);
        QCOMPARE(filaDe(marzo, vacia).asignado, 0.0);
        QVERIFY(filaDe(marzo, vacia).enRojo());
        // Ropa has 10 + 40 − 12.8 left, so it is not in the red.
        QVERIFY(!filaDe(marzo, ropa).enRojo());
    }

    // The view must not pay one query per category or per month of history.
    void vistaConPocasConsultas()
    {
        const qint64 casa = nuevoAmbito(QStringLiteral("Casa"));
        QList<Categoria> categorias;
        // 6 categories × 53 months of inserts run inside one transaction.
        sql::enTransaccion(db(), [&] {
            for (int i = 0; i < 6; ++i) {
                const Categoria c = nuevaCategoria(casa, QStringLiteral("C%1").arg(i));
                categorias << c;
                // The loop compares keys as strings, so it stops before 2024-06 and covers 2020-01
                // to 2024-05: 4 × 12 + 5 = 53 months. Only the first month gets the opening
                // balance of 10.
                for (QString mes = QStringLiteral("2020-01"); mes < QStringLiteral("2024-06"); mes = PresupuestoRepositorio::mesSiguiente(mes)) {
                    asignar(*c.id, mes, 100, mes == QStringLiteral("2020-01") ? 10 : 0);
                    gasto(c, mes + QStringLiteral("-15"), 90 + i);
                }
            }
        });
        PresupuestoRepositorio repo;
        // The counter is installed after the setup, so only statements run by obtenerVistaCompleta
        // are counted. The total must stay at 4 however many categories and months there are.
        ContadorSentencias contador;
        const VistaPresupuestoMes vista = repo.obtenerVistaCompleta(casa, QStringLiteral("2024-06"), categorias);
        QCOMPARE(contador.total(), 4);
        QCOMPARE(vista.filas.size(), 6);
        // 53 months of 100 assigned and 90 + i spent, on top of the opening 10.
        QCOMPARE(vista.filas[0].saldoAnterior, 10 + 53 * 10.0);
        QCOMPARE(vista.filas[5].saldoAnterior, 10 + 53 * 5.0);
    }

    // An empty category list still computes the month's income, and yields no rows and 0 assigned.
    void vistaSinCategorias()
    {
        const qint64 casa = nuevoAmbito(QStringLiteral("Casa"));
        movimiento(QStringLiteral("ingreso"), QStringLiteral("2024-03-01"), 100, std::nullopt, casa);
        const VistaPresupuestoMes v = PresupuestoRepositorio().obtenerVistaCompleta(casa, QStringLiteral("2024-03"), {});
        QVERIFY(v.filas.isEmpty());
        QCOMPARE(v.ingresosTransacciones, 100.0);
        QCOMPARE(v.totalAsignado(), 0.0);
    }

    void ingresosDelMes()
    {
        const qint64 casa = nuevoAmbito(QStringLiteral("Casa"));
        const qint64 otro = nuevoAmbito(QStringLiteral("Otro"));
        movimiento(QStringLiteral("ingreso"), QStringLiteral("2024-03-01"), 1000, std::nullopt, casa);
        movimiento(QStringLiteral("ingreso"), QStringLiteral("2024-03-31"), 250.5, std::nullopt, casa);
        movimiento(QStringLiteral("ingreso"), QStringLiteral("2024-04-01"), 7, std::nullopt, casa);
        movimiento(QStringLiteral("ingreso"), QStringLiteral("2024-03-10"), 7, std::nullopt, otro);
        movimiento(QStringLiteral("transferencia"), QStringLiteral("2024-03-10"), 7, std::nullopt, casa);
        movimiento(QStringLiteral("gasto"), QStringLiteral("2024-03-10"), 7, std::nullopt, casa);

        const VistaPresupuestoMes v = PresupuestoRepositorio().obtenerVistaCompleta(casa, QStringLiteral("2024-03"), {});
        // 1000 + 250.5 = 1250.5. The April income, the other space's income, the transfer and the
        // expense are all left out.
        QCOMPARE(v.ingresosTransacciones, 1250.5);
        // No settings for the month.
        QCOMPARE(v.modo, QStringLiteral("manual"));
        QCOMPARE(v.ingresosOverride, std::nullopt);
        // With nothing assigned, all of the month's income is unassigned.
        QCOMPARE(v.sinAsignar(), 1250.5);
    }

    // Sentinels: an empty modo means no settings row, and negative override or porcentaje means
    // none. Only percentage mode with a row percentage replaces the stored 250. The base is the
    // typed income when present, else the recorded 1200: 2000 × 15 % = 300, 1200 × 10 % = 120, and
    // 1000 × 33.333 % is expected unrounded as 333.33.
    void modoPorcentaje_data()
    {
        QTest::addColumn<QString>("modo"); // empty: no settings row
        QTest::addColumn<double>("override"); // negative: none
        QTest::addColumn<bool>("conFila");
        QTest::addColumn<double>("porcentaje"); // negative: none
        QTest::addColumn<double>("esperado");
        QTest::newRow("percentage of the typed income") << "porcentaje" << 2000.0 << true << 15.0 << 300.0;
        QTest::newRow("manual mode keeps the stored amount") << "manual" << 2000.0 << true << 15.0 << 250.0;
        QTest::newRow("percentage mode, row without percentage") << "porcentaje" << 2000.0 << true << -1.0 << 250.0;
        QTest::newRow("manual mode, row without percentage") << "manual" << 2000.0 << true << -1.0 << 250.0;
        QTest::newRow("percentage of the recorded income") << "porcentaje" << -1.0 << true << 10.0 << 120.0;
        QTest::newRow("no settings row is manual") << "" << -1.0 << true << 15.0 << 250.0;
        QTest::newRow("percentage mode without a row") << "porcentaje" << 2000.0 << false << -1.0 << 0.0;
        QTest::newRow("no rounding") << "porcentaje" << 1000.0 << true << 33.333 << 333.33;
    }
    void modoPorcentaje()
    {
        QFETCH(QString, modo);
        QFETCH(double, override);
        QFETCH(bool, conFila);
        QFETCH(double, porcentaje);
        QFETCH(double, esperado);
        const qint64 casa = nuevoAmbito(QStringLiteral("Casa"));
        const Categoria c = nuevaCategoria(casa, QStringLiteral("Comida"));
        const QString mes = QStringLiteral("2024-05");
        movimiento(QStringLiteral("ingreso"), QStringLiteral("2024-05-02"), 1200, std::nullopt, casa);
        // Negative sentinel values become nullopt.
        const std::optional<double> ov = override >= 0 ? std::optional(override) : std::nullopt;
        // With an empty modo no settings row is written, which the view must treat as manual.
        if (!modo.isEmpty())
            configurar(casa, mes, modo, ov);
        const std::optional<double> pct = porcentaje >= 0 ? std::optional(porcentaje) : std::nullopt;
        // Without a row, the view shows 0 assigned even in percentage mode.
        if (conFila)
            asignar(*c.id, mes, 250, 0, pct);

        const VistaPresupuestoMes v = PresupuestoRepositorio().obtenerVistaCompleta(casa, mes, {c});
        QCOMPARE(v.filas.size(), 1);
        QCOMPARE(v.filas[0].asignado, esperado);
        // The row's percentage is passed through unchanged, and the settings fall back to "manual"
        // with no override when there is no settings row.
        QCOMPARE(v.filas[0].porcentaje, conFila ? pct : std::nullopt);
        QCOMPARE(v.modo, modo.isEmpty() ? QStringLiteral("manual") : modo);
        QCOMPARE(v.ingresosOverride, modo.isEmpty() ? std::nullopt : ov);
        QCOMPARE(v.ingresosTransacciones, 1200.0);
    }

    // Income base is the override when present, else the recorded income; sinAsignar = base −
    // total. porcentajeAsignado is total over base, capped at 1, and 0 when the base is 0.
    // sobrePasado is true when more than the base is assigned. For example, an override of 500
    // with 250 assigned gives 250 left and 0.5, and an override of 0 zeroes the base even with
    // 1000 recorded.
    void valoresDerivados_data()
    {
        QTest::addColumn<double>("ingresos");
        QTest::addColumn<double>("override"); // negative: none
        QTest::addColumn<QList<double>>("asignados");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("sinAsignar");
        QTest::addColumn<double>("porcentaje");
        QTest::addColumn<bool>("sobrePasado");
        QTest::newRow("no income, something assigned") << 0.0 << -1.0 << QList<double>{60, 40} << 100.0 << -100.0 << 0.0 << true;
        QTest::newRow("no income, nothing assigned") << 0.0 << -1.0 << QList<double>{} << 0.0 << 0.0 << 0.0 << false;
        QTest::newRow("twice the income is capped at 1") << 1000.0 << -1.0 << QList<double>{2000} << 2000.0 << -1000.0 << 1.0 << true;
        QTest::newRow("half assigned") << 1000.0 << -1.0 << QList<double>{250, 250} << 500.0 << 500.0 << 0.5 << false;
        QTest::newRow("typed income replaces the recorded one") << 1000.0 << 500.0 << QList<double>{250} << 250.0 << 250.0 << 0.5 << false;
        QTest::newRow("typed income of 0") << 1000.0 << 0.0 << QList<double>{250} << 250.0 << -250.0 << 0.0 << true;
        // 0.3 - (0.1 + 0.2) is -5.6e-17 in binary arithmetic: fully assigned, not over.
        QTest::newRow("exactly assigned cents") << 0.3 << -1.0 << QList<double>{0.1, 0.2} << 0.3 << 0.0 << 1.0 << false;
        // A single cent over the base is enough to mark the month as over.
        QTest::newRow("one cent over") << 100.0 << -1.0 << QList<double>{50, 50.01} << 100.01 << -0.01 << 1.0 << true;
    }
    void valoresDerivados()
    {
        QFETCH(double, ingresos);
        QFETCH(double, override);
        QFETCH(QList<double>, asignados);
        QFETCH(double, total);
        QFETCH(double, sinAsignar);
        QFETCH(double, porcentaje);
        QFETCH(bool, sobrePasado);
        VistaPresupuestoMes v;
        v.ingresosTransacciones = ingresos;
        if (override >= 0)
            v.ingresosOverride = override;
        for (double a : asignados) {
            FilaPresupuesto f;
            f.asignado = a;
            v.filas << f;
        }
        QCOMPARE(v.totalAsignado(), total);
        // A tolerance is used because sinAsignar can come out a few ulps away from the exact
        // value.
        QVERIFY(qAbs(v.sinAsignar() - sinAsignar) < 1e-9);
        QCOMPARE(v.porcentajeAsignado(), porcentaje);
        QCOMPARE(v.sobrePasado(), sobrePasado);
    }

    // A row is red when carried balance plus assigned minus spent falls below zero. 100 + 50 − 150
    // = 0 is not red, and −30 + 20 − 0 = −10 is red.
    void enRojo_data()
    {
        QTest::addColumn<double>("saldoAnterior");
        QTest::addColumn<double>("asignado");
        QTest::addColumn<double>("gastado");
        QTest::addColumn<bool>("rojo");
        QTest::newRow("nothing at all") << 0.0 << 0.0 << 0.0 << false;
        QTest::newRow("any expense without budget") << 0.0 << 0.0 << 0.01 << true;
        QTest::newRow("carry-over covers it") << 100.0 << 50.0 << 150.0 << false;
        QTest::newRow("one cent past") << 100.0 << 50.0 << 150.01 << true;
        QTest::newRow("negative carry-over") << -30.0 << 20.0 << 0.0 << true;
        // 10.1 + 0.2 - 10.3 is -1.8e-15 in binary arithmetic: spent exactly.
        QTest::newRow("exactly spent cents") << 10.1 << 0.2 << 10.3 << false;
    }
    void enRojo()
    {
        QFETCH(double, saldoAnterior);
        QFETCH(double, asignado);
        QFETCH(double, gastado);
        QFETCH(bool, rojo);
        FilaPresupuesto f;
        f.saldoAnterior = saldoAnterior;
        f.asignado = asignado;
        f.gastado = gastado;
        QCOMPARE(f.enRojo(), rojo);
    }

    // An alert needs something assigned and at least 80 % of it spent. porcentaje is spent over
    // assigned, and 120 / 10 = 12 comes back capped at 9.99. 1.2 / 1.5 must reach exactly 0.8
    // despite binary rounding.
    void umbralDeAlerta_data()
    {
        QTest::addColumn<double>("asignado");
        QTest::addColumn<double>("gastado");
        QTest::addColumn<bool>("alerta");
        QTest::addColumn<double>("porcentaje");
        QTest::newRow("exactly 80 %") << 100.0 << 80.0 << true << 0.8;
        QTest::newRow("79.9 %") << 100.0 << 79.9 << false << 0.0;
        // 101 * 0.8 is 80.80000000000001 in binary arithmetic.
        QTest::newRow("exactly 80 % of 101.00") << 101.0 << 80.8 << true << 0.8;
        QTest::newRow("exactly 80 % of 1.50") << 1.5 << 1.2 << true << 0.8;
        QTest::newRow("fully spent") << 100.0 << 100.0 << true << 1.0;
        QTest::newRow("nothing assigned never alerts") << 0.0 << 50.0 << false << 0.0;
        QTest::newRow("twelve times the assignment is capped") << 10.0 << 120.0 << true << 9.99;
    }
    void umbralDeAlerta()
    {
        QFETCH(double, asignado);
        QFETCH(double, gastado);
        QFETCH(bool, alerta);
        QFETCH(double, porcentaje);
        const qint64 casa = nuevoAmbito(QStringLiteral("Casa"));
        const Categoria c = nuevaCategoria(casa, QStringLiteral("Comida"));
        asignar(*c.id, QStringLiteral("2024-04"), asignado);
        gasto(c, QStringLiteral("2024-04-10"), gastado);

        // obtenerAlertas takes only a month, so it looks at every space.
        const QList<AlertaPresupuesto> alertas = PresupuestoRepositorio().obtenerAlertas(QStringLiteral("2024-04"));
        QCOMPARE(alertas.size(), alerta ? 1 : 0);
        if (alerta) {
            QCOMPARE(alertas[0].nombreCategoria, QStringLiteral("Comida"));
            QCOMPARE(alertas[0].nombreAmbito, QStringLiteral("Casa"));
            QCOMPARE(alertas[0].asignado, asignado);
            QCOMPARE(alertas[0].gastado, gastado);
            QCOMPARE(alertas[0].porcentaje(), porcentaje);
        }
    }

    // With nothing assigned the alert's percentage is 0.0 rather than a division by zero.
    void porcentajeDeAlertaSinAsignado()
    {
        AlertaPresupuesto a;
        a.gastado = 10;
        QCOMPARE(a.porcentaje(), 0.0);
    }

    void alertasDeTodosLosAmbitosOrdenadas()
    {
        const qint64 casa = nuevoAmbito(QStringLiteral("Casa"));
        // The space and its Herramientas category are both created inactive.
        const qint64 taller = nuevoAmbito(QStringLiteral("Taller"), QStringLiteral("negocio"), false);
        const Categoria comida = nuevaCategoria(casa, QStringLiteral("Comida"));
        const Categoria ropa = nuevaCategoria(casa, QStringLiteral("Ropa"));
        const Categoria ocio = nuevaCategoria(casa, QStringLiteral("Ocio"));
        const Categoria herramientas = nuevaCategoria(taller, QStringLiteral("Herramientas"), false);
        const QString mes = QStringLiteral("2024-04");
        asignar(*comida.id, mes, 100);
        asignar(*ropa.id, mes, 100);
        asignar(*ocio.id, mes, 100);
        asignar(*herramientas.id, mes, 200);
        // The whole month counts, first and last day included; the days
        // around it and other kinds do not.
        gastarDesdeTexto(comida, QStringLiteral("2024-04-01=40; 2024-04-30=45; 2024-03-31=500; 2024-05-01=500"));
        // Income filed under Ropa does not offset its spending: 120 of 100 is 120 %.
        movimiento(QStringLiteral("ingreso"), QStringLiteral("2024-04-15"), 500, ropa.id, casa);
        gastarDesdeTexto(ropa, QStringLiteral("2024-04-20=120"));
        // Ocio spends 10 of 100, only 10 %, so it raises no alert.
        gastarDesdeTexto(ocio, QStringLiteral("2024-04-20=10"));
        gastarDesdeTexto(herramientas, QStringLiteral("2024-04-02=190"));
        // Another month's assignment is not this month's alert.
        asignar(*ocio.id, QStringLiteral("2024-03"), 1);
        gastarDesdeTexto(ocio, QStringLiteral("2024-03-20=10"));

        const QList<AlertaPresupuesto> alertas = PresupuestoRepositorio().obtenerAlertas(mes);
        QStringList nombres;
        for (const AlertaPresupuesto &a : alertas)
            nombres << a.nombreCategoria + QLatin1Char('@') + a.nombreAmbito;
        // The archived category of the archived space still alerts.
        QCOMPARE(nombres, (QStringList{"Ropa@Casa", "Herramientas@Taller", "Comida@Casa"}));
        // 40 + 45 = 85: both month edges count, while the 500s on the neighbouring days do not.
        QCOMPARE(alertas[2].gastado, 85.0);
        // A category created by the user has no seed code.
        QCOMPARE(alertas[2].codigoSemilla, std::nullopt);

        // A seeded category carries its code, for its name in the interface language.
        const std::optional<Fila> semilla = sql::consultarUna(db(), QStringLiteral("SELECT * FROM categorias WHERE codigo_semilla = 'seed_food'"));
        QVERIFY(semilla);
        asignar(campo::entero(*semilla, "id"), mes, 10);
        gasto(Categoria::fromMap(*semilla), QStringLiteral("2024-04-03"), 30);
        // Spending 30 of 10 puts the seeded category above every other alert, so it comes first.
        const QList<AlertaPresupuesto> conSemilla = PresupuestoRepositorio().obtenerAlertas(mes);
        QCOMPARE(conSemilla.first().nombreCategoria, campo::texto(*semilla, "nombre"));
        QCOMPARE(conSemilla.first().codigoSemilla, std::optional<QString>(QStringLiteral("seed_food")));
    }

    // Saving twice for the same category and month leaves one row holding the second values, and a
    // different month adds a row.
    void guardarAsignacionReemplaza()
    {
        const Categoria c = nuevaCategoria(nuevoAmbito(QStringLiteral("Casa")), QStringLiteral("Comida"));
        PresupuestoRepositorio repo;
        QCOMPARE(repo.obtenerAsignacion(*c.id, QStringLiteral("2024-04")), std::nullopt);
        // With the triggers held off, only the repository's own marking can
        // stamp the row: it must reach the row the REPLACE created.
        sql::ejecutar(db(), QStringLiteral("UPDATE sync_control SET activo = 1 WHERE id = 1"));
        // The first save carries opening balance 20 and percentage 10; the second save must
        // overwrite both.
        repo.guardarAsignacion({*c.id, QStringLiteral("2024-04"), 100, 20, 10.0});
        const PresupuestoCategoria segunda{*c.id, QStringLiteral("2024-04"), 150, 0, std::nullopt};
        repo.guardarAsignacion(segunda);
        repo.guardarAsignacion({*c.id, QStringLiteral("2024-05"), 70, 0, std::nullopt});

        // April was replaced and May added, so the table holds two rows.
        QCOMPARE(cuantasFilas(QStringLiteral("presupuesto_categoria")), 2);
        QCOMPARE(repo.obtenerAsignacion(*c.id, QStringLiteral("2024-04")), segunda);
        // The replaced April row must carry a uuid, a pending-sync flag of 1 and a positive sync
        // timestamp.
        const auto marca = sql::consultarUna(db(), QStringLiteral("SELECT uuid, sync_pendiente, sync_actualizado_ms FROM presupuesto_categoria WHERE mes = '2024-04'"));
        QVERIFY(!marca->value(QStringLiteral("uuid")).toString().isEmpty());
        QCOMPARE(marca->value(QStringLiteral("sync_pendiente")).toLongLong(), 1);
        QVERIFY(marca->value(QStringLiteral("sync_actualizado_ms")).toLongLong() > 0);
    }

    // Saving settings twice for the same space and month leaves a single row with the second
    // values, and that row still has a uuid.
    void guardarConfigReemplaza()
    {
        const qint64 casa = nuevoAmbito(QStringLiteral("Casa"));
        PresupuestoRepositorio repo;
        QCOMPARE(repo.obtenerConfig(casa, QStringLiteral("2024-04")), std::nullopt);
        // As in the assignment test, the same sync_control setting is applied before the saves.
        sql::ejecutar(db(), QStringLiteral("UPDATE sync_control SET activo = 1 WHERE id = 1"));
        repo.guardarConfig({casa, QStringLiteral("2024-04"), 3000.0, QStringLiteral("porcentaje")});
        const PresupuestoConfig segunda{casa, QStringLiteral("2024-04"), std::nullopt, QStringLiteral("manual")};
        repo.guardarConfig(segunda);

        QCOMPARE(cuantasFilas(QStringLiteral("presupuesto_config")), 1);
        QCOMPARE(repo.obtenerConfig(casa, QStringLiteral("2024-04")), segunda);
        QVERIFY(!sql::escalar(db(), QStringLiteral("SELECT uuid FROM presupuesto_config")).toString().isEmpty());
    }
};

ORDAVI_TEST_MAIN(PruebaPresupuestoRepositorio)
#include "test_presupuesto_repositorio.moc"
