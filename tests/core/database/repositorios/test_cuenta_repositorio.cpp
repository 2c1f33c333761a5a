/*
 * Qt Test cases for CuentaRepositorio on the BaseDatos singleton, reset before each test; a fresh
 * base has no accounts. Accounts are created through the repository, while transactions are
 * inserted raw with movimiento, so each test controls type, amount, origin, optional destination
 * and date. Besides creation, update, archiving and the deletion guards, the tests trace the
 * balance arithmetic. calcularSaldoActual starts from the initial balance and adds signed
 * movements. obtenerMovimientos is paged with a (fecha, id) cursor, and its per-row effects in
 * cents add up to that same balance. sumarEfectosDespuesDe covers later days only, and
 * calcularSaldoTotalEnFecha sums all accounts up to a day.
 */
#include "comun/entorno_prueba.h"
#include "comun/marcado_sync.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/sql.h"

#include <cmath>

namespace {

SQLite::Database &db() { return BaseDatos::instancia().db(); }

// Unsaved account with every optional field filled. saldoInicial is the starting point of each
// balance computed below.
Cuenta nuevaCuenta(const QString &nombre, double saldoInicial = 0, bool activa = true)
{
    Cuenta c;
    c.nombre = nombre;
    c.tipo = QStringLiteral("banco");
    c.numeroUltimos4 = QStringLiteral("1234");
    c.saldoInicial = saldoInicial;
    c.moneda = QStringLiteral("USD");
    c.activa = activa;
    c.notas = QStringLiteral("Notas de %1").arg(nombre);
    c.creadoEn = QStringLiteral("2025-01-01T10:00:00.000");
    return c;
}

// Inserts a transaction and returns its id. tipo doubles as the description, an empty destino
// stores a null cuenta_destino_id, and creado_en is built from fecha so the two timestamps agree.
qint64 movimiento(const QString &tipo, double monto, qint64 cuenta, const QVariant &destino = {},
                  const QString &fecha = QStringLiteral("2025-03-05"))
{
    return sql::insertar(db(), QStringLiteral("transacciones"),
                         {{QStringLiteral("fecha"), fecha}, {QStringLiteral("descripcion"), tipo},
                          {QStringLiteral("monto"), monto}, {QStringLiteral("tipo"), tipo},
                          {QStringLiteral("cuenta_id"), cuenta}, {QStringLiteral("cuenta_destino_id"), destino},
                          {QStringLiteral("creado_en"), fecha + QStringLiteral("T09:00:00.000")}});
}

QStringList nombres(const QList<Cuenta> &cuentas)
{
    QStringList r;
    for (const Cuenta &c : cuentas)
        r << c.nombre;
    return r;
}

qint64 existe(qint64 id)
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM cuentas WHERE id = ?"), {id}).toLongLong();
}

// Expected refusal texts. Which one appears depends on whether the account is an origin of
// transactions or only a destination.
const QString kConTransacciones = QStringLiteral(
    "No se puede eliminar la cuenta: tiene transacciones asociadas. Usa archivar() en su lugar para conservar el historial.");
const QString kDestino = QStringLiteral(
    "No se puede eliminar la cuenta: es destino de transferencias. Usa archivar() en su lugar para conservar el historial.");

} // namespace

class PruebaCuentaRepositorio : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    void obtenerTodosPorNombre()
    {
        CuentaRepositorio repo;
        // Unlike spaces and categories, a reset base seeds no accounts.
        QVERIFY(repo.obtenerTodos().isEmpty());
        repo.crear(nuevaCuenta(QStringLiteral("Tarjeta")));
        repo.crear(nuevaCuenta(QStringLiteral("Efectivo")));
        repo.crear(nuevaCuenta(QStringLiteral("Ahorros"), 0, false));
        const qint64 banco = repo.crear(nuevaCuenta(QStringLiteral("Banco")));
        repo.archivar(banco);
        // Active accounts come sorted by name. Ahorros was created inactive and Banco archived, so
        // both appear only with false.
        QCOMPARE(nombres(repo.obtenerTodos()), (QStringList{QStringLiteral("Efectivo"), QStringLiteral("Tarjeta")}));
        QCOMPARE(nombres(repo.obtenerTodos(false)),
                 (QStringList{QStringLiteral("Ahorros"), QStringLiteral("Banco"), QStringLiteral("Efectivo"), QStringLiteral("Tarjeta")}));
    }

    void crearActualizarArchivar()
    {
        CuentaRepositorio repo;
        Cuenta c = nuevaCuenta(QStringLiteral("Banco"), 250.5);
        c.id = repo.crear(c);
        QCOMPARE(repo.obtenerTodos(), QList<Cuenta>{c});

        // The equality and the notas check below show that the copy built here carries no notes.
        // The update must store that absence along with the cleared last four digits.
        Cuenta cambiada = c.copyWith(QStringLiteral("Banco Norte"), QStringLiteral("tarjeta_debito"), 99.25);
        cambiada.numeroUltimos4.reset();
        repo.actualizar(cambiada);
        QCOMPARE(repo.obtenerTodos(), QList<Cuenta>{cambiada});
        QVERIFY(!repo.obtenerTodos().first().notas.has_value());

        // Archiving hides the account from the default list but keeps every updated field, with
        // only activa turned off.
        repo.archivar(*c.id);
        QVERIFY(repo.obtenerTodos().isEmpty());
        Cuenta archivada = cambiada;
        archivada.activa = false;
        QCOMPARE(repo.obtenerTodos(false), QList<Cuenta>{archivada});
    }

    void actualizarSinIdFallaSinTocarLaBase()
    {
        // Closing the base first lets the last check show that the missing id is rejected without
        // the database being opened again.
        BaseDatos::instancia().cerrar();
        try {
            CuentaRepositorio().actualizar(nuevaCuenta(QStringLiteral("Banco")));
            QFAIL("an update without id must fail");
        } catch (const ErrorArgumentoInvalido &e) {
            QCOMPARE(e.mensaje(), QStringLiteral("No se puede actualizar una cuenta sin id."));
        }
        QVERIFY(!BaseDatos::instancia().abierta());
    }

    void escriturasMarcanLaFila_data() { marcado_sync::filasEscritura(); }

    void escriturasMarcanLaFila()
    {
        QFETCH(QString, operacion);
        CuentaRepositorio repo;
        Cuenta c = nuevaCuenta(QStringLiteral("Banco"));
        c.id = repo.crear(c);
        // The setup account exists before this call, so only the write under test is judged: the
        // new row for crear, the setup row otherwise.
        marcado_sync::retenerDisparadores(QStringLiteral("cuentas"));
        qint64 id = *c.id;
        if (operacion == QLatin1String("crear"))
            id = repo.crear(nuevaCuenta(QStringLiteral("Otra")));
        else if (operacion == QLatin1String("actualizar"))
            repo.actualizar(c.copyWith(QStringLiteral("Banco Sur"), c.tipo, 1));
        else
            repo.archivar(id);
        const QString problema = marcado_sync::problemaDeMarca(QStringLiteral("cuentas"), id);
        QVERIFY2(problema.isEmpty(), qPrintable(problema));
    }

    // When the account is both origin and destination, the origin message is expected, so the
    // origin check decides first.
    void eliminarRechazado_data()
    {
        QTest::addColumn<bool>("comoOrigen");
        QTest::addColumn<bool>("comoDestino");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("origen") << true << false << kConTransacciones;
        QTest::newRow("solo destino") << false << true << kDestino;
        QTest::newRow("origen y destino") << true << true << kConTransacciones;
    }

    void eliminarRechazado()
    {
        QFETCH(bool, comoOrigen);
        QFETCH(bool, comoDestino);
        QFETCH(QString, mensaje);
        CuentaRepositorio repo;
        const qint64 cuenta = repo.crear(nuevaCuenta(QStringLiteral("Banco")));
        const qint64 otra = repo.crear(nuevaCuenta(QStringLiteral("Efectivo")));
        if (comoOrigen)
            movimiento(QStringLiteral("gasto"), 10, cuenta);
        if (comoDestino)
            movimiento(QStringLiteral("transferencia"), 10, otra, cuenta);
        try {
            repo.eliminar(cuenta);
            QFAIL("deleting an account with transactions must be refused");
        } catch (const ErrorOperacion &e) {
            QCOMPARE(e.mensaje(), mensaje);
        }
        QCOMPARE(existe(cuenta), 1);
    }

    void eliminarSinTransacciones()
    {
        CuentaRepositorio repo;
        const qint64 cuenta = repo.crear(nuevaCuenta(QStringLiteral("Banco")));
        const qint64 otra = repo.crear(nuevaCuenta(QStringLiteral("Efectivo")));
        // A transaction on another account does not block deleting this one.
        movimiento(QStringLiteral("gasto"), 10, otra);
        repo.eliminar(cuenta);
        QCOMPARE(existe(cuenta), 0);
        QCOMPARE(existe(otra), 1);
    }

    void eliminarConPlantillaRecurrenteLoImpideLaBase()
    {
        CuentaRepositorio repo;
        const qint64 cuenta = repo.crear(nuevaCuenta(QStringLiteral("Banco")));
        sql::insertar(db(), QStringLiteral("transacciones_recurrentes"),
                      {{QStringLiteral("descripcion"), QStringLiteral("Alquiler")}, {QStringLiteral("monto"), 500.0},
                       {QStringLiteral("tipo"), QStringLiteral("gasto")}, {QStringLiteral("cuenta_id"), cuenta},
                       {QStringLiteral("frecuencia"), QStringLiteral("mensual")},
                       {QStringLiteral("proxima_fecha"), QStringLiteral("2025-02-01")}, {QStringLiteral("creado_en"), QStringLiteral("x")}});
        // A recurring template makes the delete fail with a SQLite::Exception from the database
        // rather than the repository's own error, and the account stays.
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, repo.eliminar(cuenta));
        QCOMPARE(existe(cuenta), 1);
    }

    void saldoActual()
    {
        CuentaRepositorio repo;
        const qint64 cuenta = repo.crear(nuevaCuenta(QStringLiteral("Banco"), 100));
        const qint64 otra = repo.crear(nuevaCuenta(QStringLiteral("Efectivo"), 0));
        QCOMPARE(repo.calcularSaldoActual(cuenta), 100.0);
        // Trace: 100 + 50 − 30 − 20 sent + 10 received = 110. The other account gets 20 − 10 = 10.
        movimiento(QStringLiteral("ingreso"), 50, cuenta);
        movimiento(QStringLiteral("gasto"), 30, cuenta);
        movimiento(QStringLiteral("transferencia"), 20, cuenta, otra);
        movimiento(QStringLiteral("transferencia"), 10, otra, cuenta);
        QCOMPARE(repo.calcularSaldoActual(cuenta), 110.0);
        QCOMPARE(repo.calcularSaldoActual(otra), 10.0);

        // Only a transfer brings money in through the destination column.
        movimiento(QStringLiteral("gasto"), 7, otra, cuenta);
        // The expense still takes 7 from otra, 10 − 7 = 3, but adds nothing to the account named
        // as its destination.
        QCOMPARE(repo.calcularSaldoActual(cuenta), 110.0);
        QCOMPARE(repo.calcularSaldoActual(otra), 3.0);

        // Future dates count, and archiving does not matter.
        movimiento(QStringLiteral("ingreso"), 5, cuenta, {}, QStringLiteral("2099-12-31"));
        repo.archivar(cuenta);
        // 110 + 5 dated far ahead = 115, so the balance has no date cut-off and ignores activa.
        QCOMPARE(repo.calcularSaldoActual(cuenta), 115.0);
    }

    // The movements that make up the balance, each once, with what it did to
    // the account; read whole or a row at a time, the same list.
    void movimientosDeLaCuenta_data()
    {
        // limite 1 forces one page per row through the cursor, while 20 fetches everything at
        // once. Both must give the same list.
        QTest::addColumn<int>("limite");
        QTest::newRow("de una en una") << 1;
        QTest::newRow("todas") << 20;
    }

    void movimientosDeLaCuenta()
    {
        QFETCH(int, limite);
        CuentaRepositorio repo;
        const qint64 cuenta = repo.crear(nuevaCuenta(QStringLiteral("Banco"), 100));
        const qint64 otra = repo.crear(nuevaCuenta(QStringLiteral("Efectivo"), 0));
        const qint64 ingreso = movimiento(QStringLiteral("ingreso"), 50, cuenta);
        const qint64 gasto = movimiento(QStringLiteral("gasto"), 30.25, cuenta);
        const qint64 sale = movimiento(QStringLiteral("transferencia"), 20, cuenta, otra);
        const qint64 entra = movimiento(QStringLiteral("transferencia"), 10, otra, cuenta, QStringLiteral("2025-03-04"));
        // A transfer from the account to itself appears once, with a zero effect.
        const qint64 aSiMisma = movimiento(QStringLiteral("transferencia"), 5, cuenta, cuenta, QStringLiteral("2025-03-06"));
        // An expense that names a destination moves nothing into it.
        movimiento(QStringLiteral("gasto"), 7, otra, cuenta);
        QList<MovimientoCuenta> todos;
        std::optional<PosicionRegistro> despues;
        // The loop is capped at 20 pages, so a cursor that never advances fails the comparison
        // instead of looping forever. Each page resumes after the date and id of the previous
        // page's last row.
        for (int vueltas = 0; vueltas < 20; ++vueltas) {
            const QList<MovimientoCuenta> pagina = repo.obtenerMovimientos(cuenta, limite, despues);
            QVERIFY(pagina.size() <= limite);
            if (pagina.isEmpty())
                break;
            todos << pagina;
            despues = PosicionRegistro{pagina.last().transaccion.fecha, *pagina.last().transaccion.id};
        }
        QList<qint64> ids;
        QList<qint64> efectos;
        qint64 suma = 0;
        for (const MovimientoCuenta &m : todos) {
            ids << *m.transaccion.id;
            efectos << m.efectoCentavos;
            suma += m.efectoCentavos;
        }
        // Newest date first and, within a date, higher id first: the self-transfer on the 6th;
        // then sale, gasto and ingreso on the 5th; then entra on the 4th. The expense from otra is
        // absent.
        QCOMPARE(ids, (QList<qint64>{aSiMisma, sale, gasto, ingreso, entra}));
        // Effects are signed cents: the 30.25 expense becomes −3025 and the incoming 10 becomes
        // +1000.
        QCOMPARE(efectos, (QList<qint64>{0, -2000, -3025, 5000, 1000}));
        // 10000 + (0 − 2000 − 3025 + 5000 + 1000) = 10975, matching 109.75 from
        // calcularSaldoActual. llround keeps floating-point error from shifting a cent.
        QCOMPARE(10000 + suma, std::llround(repo.calcularSaldoActual(cuenta) * 100));
        // After a day: the rows of later days only.
        QCOMPARE(repo.sumarEfectosDespuesDe(cuenta, QDate(2025, 3, 4)), qint64(-2000 - 3025 + 5000));
        // For otra after the 4th: +2000 from the transfer it received and −700 from its own
        // expense. The 10 it sent on the 4th is left out, so the bound is strict.
        QCOMPARE(repo.sumarEfectosDespuesDe(otra, QDate(2025, 3, 4)), qint64(2000 - 700));
        // Nothing is dated after the 6th.
        QCOMPARE(repo.sumarEfectosDespuesDe(cuenta, QDate(2025, 3, 6)), qint64(0));
        // A negative limit is refused with an error rather than being passed through, since SQLite
        // reads a negative LIMIT as no limit.
        QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, repo.obtenerMovimientos(cuenta, -1));
        QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, repo.sumarEfectosDespuesDe(cuenta, QDate()));
    }

    void saldoDeCuentaInexistente()
    {
        try {
            CuentaRepositorio().calcularSaldoActual(999);
            QFAIL("a missing account has no balance");
        } catch (const ErrorArgumentoInvalido &e) {
            // The message carries the requested id.
            QCOMPARE(e.mensaje(), QStringLiteral("Cuenta no encontrada: id 999"));
        }
    }

    void saldoTotalEnFecha_data()
    {
        QTest::addColumn<QDateTime>("fecha");
        QTest::addColumn<double>("esperado");
        // Before any movement, the total is the two initial balances, 100 + 50, the archived
        // account included.
        QTest::newRow("antes de todo") << QDateTime(QDate(2025, 2, 28), QTime(23, 59, 59)) << 150.0;
        // The day is inclusive: midnight on the 1st already counts that day's 200.
        QTest::newRow("primer día a medianoche") << QDateTime(QDate(2025, 3, 1), QTime(0, 0)) << 350.0;
        // On the 5th the total is 350 − 30. The 40 moved between the two accounts changes no
        // total.
        QTest::newRow("día de la transferencia") << QDateTime(QDate(2025, 3, 5), QTime(0, 0)) << 320.0;
        // The 15 that viejo transfers on the 7th with no destination still leaves the total at
        // 320.
        QTest::newRow("después de la transferencia") << QDateTime(QDate(2025, 3, 9), QTime(12, 0)) << 320.0;
        // The 5 received on the 10th brings the total to 325.
        QTest::newRow("fin de mes") << QDateTime(QDate(2025, 3, 31), QTime(0, 0)) << 325.0;
        // The day of the date-time's own zone, not the local one.
        QTest::newRow("en UTC") << QDateTime(QDate(2025, 3, 10), QTime(23, 30), Qt::UTC) << 325.0;
        // 23:30 at UTC−10 is 09:30 on the 10th in UTC, yet the day in its own zone is the 9th, so
        // the 5 from the 10th is not counted.
        QTest::newRow("con desfase") << QDateTime(QDate(2025, 3, 9), QTime(23, 30), Qt::OffsetFromUTC, -10 * 3600) << 320.0;
    }

    void saldoTotalEnFecha()
    {
        QFETCH(QDateTime, fecha);
        QFETCH(double, esperado);
        CuentaRepositorio repo;
        const qint64 banco = repo.crear(nuevaCuenta(QStringLiteral("Banco"), 100));
        const qint64 viejo = repo.crear(nuevaCuenta(QStringLiteral("Viejo"), 50));
        repo.archivar(viejo);
        movimiento(QStringLiteral("ingreso"), 200, banco, {}, QStringLiteral("2025-03-01"));
        movimiento(QStringLiteral("gasto"), 30, banco, {}, QStringLiteral("2025-03-05"));
        movimiento(QStringLiteral("transferencia"), 40, banco, viejo, QStringLiteral("2025-03-05"));
        movimiento(QStringLiteral("transferencia"), 15, viejo, {}, QStringLiteral("2025-03-07"));
        movimiento(QStringLiteral("ingreso"), 5, viejo, {}, QStringLiteral("2025-03-10"));
        QCOMPARE(repo.calcularSaldoTotalEnFecha(fecha), esperado);
        // The QDate overload must give the same figure as the date-time one for the same day.
        QCOMPARE(repo.calcularSaldoTotalEnFecha(fecha.date()), esperado);
    }

    void saldoTotalSinCuentas()
    {
        // With no accounts at all, the total is zero rather than an error.
        QCOMPARE(CuentaRepositorio().calcularSaldoTotalEnFecha(QDate(2025, 1, 1)), 0.0);
    }
};

ORDAVI_TEST_MAIN(PruebaCuentaRepositorio)
#include "test_cuenta_repositorio.moc"
