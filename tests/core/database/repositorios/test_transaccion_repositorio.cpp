/*
 * Tests the transaction repository against a database that `init` rebuilds before every test, so
 * each test seeds its own rows. Small helpers write accounts and a second space straight through
 * the `sql` helpers and build unsaved `Transaccion` values. `llenarMarzo` stores seven rows
 * through the repository, five in March 2025 plus one on each side. The tests then check range
 * queries in both date and date-time forms, the order of results, the recent-activity limit and
 * the totals. They also check date formatting, argument errors, create/update round trips, sync
 * marking and the cascade to receipts on delete.
 */
#include "comun/entorno_prueba.h"
#include "comun/marcado_sync.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "database/sql.h"

namespace {

// Every helper goes through the singleton's connection, so direct inserts and repository calls see
// the same rows.
SQLite::Database &db() { return BaseDatos::instancia().db(); }

// Inserts an account row directly, bypassing any repository, and returns its new id; the
// two-account tests pass a different name only to tell the rows apart.
qint64 nuevaCuenta(const QString &nombre = QStringLiteral("Banco"))
{
    return sql::insertar(db(), QStringLiteral("cuentas"), {{QStringLiteral("nombre"), nombre},
                                                           {QStringLiteral("tipo"), QStringLiteral("banco")},
                                                           {QStringLiteral("creado_en"), QStringLiteral("x")}});
}

// A second space of type negocio, so range queries and totals can be shown to include rows outside
// the first seeded space.
qint64 otroAmbito()
{
    return sql::insertar(db(), QStringLiteral("ambitos"), {{QStringLiteral("nombre"), QStringLiteral("Taller")},
                                                           {QStringLiteral("tipo"), QStringLiteral("negocio")},
                                                           {QStringLiteral("creado_en"), QStringLiteral("x")}});
}

// `creadoEn` is derived from `fecha`, e.g. "2025-03-15" gives "2025-03-15T08:00:00.000", so two
// rows on one day share the same creation stamp and cannot be ordered by it; the tests expect the
// later-inserted one first.
Transaccion nueva(const QString &fecha, const QString &descripcion, double monto, const QString &tipo, qint64 cuenta)
{
    Transaccion t;
    t.fecha = fecha;
    t.descripcion = descripcion;
    t.monto = monto;
    t.tipo = tipo;
    t.cuentaId = cuenta;
    t.creadoEn = fecha + QStringLiteral("T08:00:00.000");
    return t;
}

// Keeps list order, so a QCOMPARE against a QStringList checks ordering as well as membership.
QStringList descripciones(const QList<Transaccion> &lista)
{
    QStringList r;
    for (const Transaccion &t : lista)
        r << t.descripcion;
    return r;
}

} // namespace

class PruebaTransaccionRepositorio : public QObject {
    Q_OBJECT

private:
    // Ids filled by `llenarMarzo`: the account every seeded row uses, the destination given to
    // transfers, and the Taller space.
    qint64 _cuenta = 0;
    qint64 _otraCuenta = 0;
    qint64 _taller = 0;

    // A month of March with neighbours on both sides, in two spaces and of every kind.
    void llenarMarzo()
    {
        TransaccionRepositorio repo;
        _cuenta = nuevaCuenta();
        _otraCuenta = nuevaCuenta(QStringLiteral("Efectivo"));
        _taller = otroAmbito();
        // Only rows of kind transferencia get a destination account; every other kind leaves
        // `cuentaDestinoId` unset.
        auto crear = [&](const QString &fecha, const QString &desc, double monto, const QString &tipo,
                         std::optional<qint64> categoria = std::nullopt, std::optional<qint64> ambito = std::nullopt) {
            Transaccion t = nueva(fecha, desc, monto, tipo, _cuenta);
            t.categoriaId = categoria;
            t.ambitoId = ambito;
            if (tipo == QLatin1String("transferencia"))
                t.cuentaDestinoId = _otraCuenta;
            repo.crear(t);
        };
        // Dates are inserted out of order (the 15th before the 1st), so any ordering the tests see
        // comes from the query. "quince a" is stored before "quince b" on the same day. Feb 28 and
        // Apr 1 sit just outside March to test the range edges.
        crear(QStringLiteral("2025-02-28"), QStringLiteral("febrero"), 1000, QStringLiteral("gasto"), 3);
        crear(QStringLiteral("2025-03-15"), QStringLiteral("quince a"), 40, QStringLiteral("gasto"), 3, _taller);
        crear(QStringLiteral("2025-03-01"), QStringLiteral("primero"), 2000, QStringLiteral("ingreso"), 1);
        crear(QStringLiteral("2025-03-31"), QStringLiteral("último"), 25.5, QStringLiteral("gasto"), 4);
        crear(QStringLiteral("2025-03-15"), QStringLiteral("quince b"), 300, QStringLiteral("transferencia"), 3);
        crear(QStringLiteral("2025-03-20"), QStringLiteral("veinte"), 150, QStringLiteral("ingreso"), 2, _taller);
        crear(QStringLiteral("2025-04-01"), QStringLiteral("abril"), 500, QStringLiteral("ingreso"), 1);
    }

private slots:
    // `init` runs before each test, so no rows or ids leak between tests; `cleanupTestCase` resets
    // once more after the last one.
    void init() { EntornoPrueba::reiniciar(); }
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    // Each row moves the time of day or the zone of a bound, yet all expect the same five March
    // rows, so only the calendar date of each bound matters. Even `desde` at 23:59 on March 1
    // keeps "primero".
    void rangoIncluyeAmbosExtremos_data()
    {
        QTest::addColumn<QDateTime>("desde");
        QTest::addColumn<QDateTime>("hasta");
        const QDateTime primero(QDate(2025, 3, 1), QTime(0, 0));
        QTest::newRow("hasta a medianoche") << primero << QDateTime(QDate(2025, 3, 31), QTime(0, 0));
        QTest::newRow("hasta al final del día") << primero << QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59, 999));
        QTest::newRow("hasta a mediodía") << primero << QDateTime(QDate(2025, 3, 31), QTime(12, 0));
        QTest::newRow("desde a última hora") << QDateTime(QDate(2025, 3, 1), QTime(23, 59)) << QDateTime(QDate(2025, 3, 31), QTime(0, 0));
        // Both bounds in UTC with March 1 and March 31 as written, so the date is read in the
        // value's own zone.
        QTest::newRow("en UTC") << QDateTime(QDate(2025, 3, 1), QTime(0, 0), Qt::UTC) << QDateTime(QDate(2025, 3, 31), QTime(23, 0), Qt::UTC);
    }

    void rangoIncluyeAmbosExtremos()
    {
        QFETCH(QDateTime, desde);
        QFETCH(QDateTime, hasta);
        llenarMarzo();
        // Newest day first; within a day the last recorded first; transfers
        // and every space included.
        const QStringList esperado{QStringLiteral("último"), QStringLiteral("veinte"), QStringLiteral("quince b"),
                                   QStringLiteral("quince a"), QStringLiteral("primero")};
        QCOMPARE(descripciones(TransaccionRepositorio().obtenerPorRango(desde, hasta)), esperado);
    }

    // A one-day range returns both rows of the 15th, later insert first. The range 31 Mar to 1 Apr
    // yields "último" and "abril". The gap from the 2nd to the 14th yields nothing. Reversed
    // bounds give an empty list rather than an exception.
    void rangoPorFechas()
    {
        llenarMarzo();
        TransaccionRepositorio repo;
        QCOMPARE(descripciones(repo.obtenerPorRango(QDate(2025, 3, 15), QDate(2025, 3, 15))),
                 (QStringList{QStringLiteral("quince b"), QStringLiteral("quince a")}));
        QCOMPARE(repo.obtenerPorRango(QDate(2025, 3, 31), QDate(2025, 4, 1)).size(), 2);
        QVERIFY(repo.obtenerPorRango(QDate(2025, 3, 2), QDate(2025, 3, 14)).isEmpty());
        QVERIFY(repo.obtenerPorRango(QDate(2025, 3, 31), QDate(2025, 3, 1)).isEmpty());
    }

    // The dashboard's recent activity: the first rows of the same list.
    void recientesSonElPrincipioDeLaLista_data()
    {
        QTest::addColumn<int>("limite");
        QTest::addColumn<QStringList>("esperado");
        // A limit of zero yields an empty list, not the whole range.
        QTest::newRow("none") << 0 << QStringList{};
        QTest::newRow("two") << 2 << QStringList{QStringLiteral("último"), QStringLiteral("veinte")};
        QTest::newRow("a tie on one day keeps its order")
            << 4
            << QStringList{QStringLiteral("último"), QStringLiteral("veinte"), QStringLiteral("quince b"), QStringLiteral("quince a")};
        QTest::newRow("more than the month has")
            << 50
            << QStringList{QStringLiteral("último"), QStringLiteral("veinte"), QStringLiteral("quince b"), QStringLiteral("quince a"),
                           QStringLiteral("primero")};
    }
    void recientesSonElPrincipioDeLaLista()
    {
        QFETCH(int, limite);
        QFETCH(QStringList, esperado);
        llenarMarzo();
        const TransaccionRepositorio repo;
        const QList<Transaccion> recientes = repo.obtenerRecientesPorRango(QDate(2025, 3, 1), QDate(2025, 3, 31), limite);
        QCOMPARE(descripciones(recientes), esperado);
        // Pins the recent list to the head of the full range list; with limit 50, `mid(0, 50)` on
        // five rows returns all five, so a limit above the count is harmless.
        QCOMPARE(recientes, repo.obtenerPorRango(QDate(2025, 3, 1), QDate(2025, 3, 31)).mid(0, limite));
    }

    // No rows are seeded; a negative limit is rejected with `ErrorArgumentoInvalido` instead of
    // being read as "no limit".
    void limiteNegativoEsUnError()
    {
        QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido,
                                 TransaccionRepositorio().obtenerRecientesPorRango(QDate(2025, 3, 1), QDate(2025, 3, 31), -1));
    }

    // The text is the value's own calendar date, with no conversion to local time or UTC. At +14,
    // April 1 01:00 is March 31 11:00 UTC yet gives "2025-04-01". At -12, March 31 22:00 is April
    // 1 10:00 UTC yet gives "2025-03-31".
    void formatearFecha_data()
    {
        QTest::addColumn<QDateTime>("fecha");
        QTest::addColumn<QString>("texto");
        QTest::newRow("local medianoche") << QDateTime(QDate(2025, 3, 31), QTime(0, 0)) << QStringLiteral("2025-03-31");
        QTest::newRow("local último instante") << QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999)) << QStringLiteral("2025-12-31");
        QTest::newRow("UTC tarde") << QDateTime(QDate(2025, 3, 31), QTime(23, 30), Qt::UTC) << QStringLiteral("2025-03-31");
        QTest::newRow("desfase +14") << QDateTime(QDate(2025, 4, 1), QTime(1, 0), Qt::OffsetFromUTC, 14 * 3600) << QStringLiteral("2025-04-01");
        QTest::newRow("desfase -12") << QDateTime(QDate(2025, 3, 31), QTime(22, 0), Qt::OffsetFromUTC, -12 * 3600) << QStringLiteral("2025-03-31");
        QTest::newRow("mes y día de una cifra") << QDateTime(QDate(2025, 1, 5), QTime(9, 0)) << QStringLiteral("2025-01-05");
    }

    void formatearFecha()
    {
        QFETCH(QDateTime, fecha);
        QFETCH(QString, texto);
        QCOMPARE(TransaccionRepositorio::_formatearFecha(fecha), texto);
        // States the rule for every row: the first ten characters of the ISO form, zero-padded, as
        // "2025-01-05" shows.
        QCOMPARE(TransaccionRepositorio::_formatearFecha(fecha), fecha.toString(Qt::ISODate).left(10));
    }

    // An invalid bound on either side throws, in both the date-time form of a query and the date
    // form of a total.
    void fechaInvalidaEsUnError()
    {
        QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, TransaccionRepositorio().obtenerPorRango(QDateTime(), QDateTime::currentDateTime()));
        QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, TransaccionRepositorio().totalGastosPorRango(QDate(2025, 1, 1), QDate()));
    }

    // Sums over the seeded rows. For March, gastos are 40 + 25.5 = 65.5 and ingresos are 2000 +
    // 150 = 2150. Category 3 gives 40 + 300 = 340, the 300 being the transfer. Feb 28 to Apr 1
    // adds the 1000 gasto and the 500 ingreso, giving 1065.5, 2650 and 1340. An empty year sums to
    // 0.0 rather than failing.
    void totales_data()
    {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<double>("gastos");
        QTest::addColumn<double>("ingresos");
        QTest::addColumn<double>("comida");
        QTest::newRow("marzo") << QDate(2025, 3, 1) << QDate(2025, 3, 31) << 65.5 << 2150.0 << 340.0;
        QTest::newRow("solo el 31") << QDate(2025, 3, 31) << QDate(2025, 3, 31) << 25.5 << 0.0 << 0.0;
        QTest::newRow("febrero a abril") << QDate(2025, 2, 28) << QDate(2025, 4, 1) << 1065.5 << 2650.0 << 1340.0;
        QTest::newRow("vacío") << QDate(2024, 1, 1) << QDate(2024, 12, 31) << 0.0 << 0.0 << 0.0;
    }

    void totales()
    {
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(double, gastos);
        QFETCH(double, ingresos);
        QFETCH(double, comida);
        llenarMarzo();
        TransaccionRepositorio repo;
        // Transfers are neither; every space counts.
        QCOMPARE(repo.totalGastosPorRango(desde, hasta), gastos);
        QCOMPARE(repo.totalIngresosPorRango(desde, hasta), ingresos);
        // A category sums every kind filed under it.
        QCOMPARE(repo.sumarPorCategoria(3, desde, hasta), comida);
        // The date-time forms agree, whatever the time of `hasta`.
        const QDateTime h(hasta, QTime(0, 0));
        QCOMPARE(repo.totalGastosPorRango(desde.startOfDay(), h), gastos);
        QCOMPARE(repo.totalIngresosPorRango(desde.startOfDay(), h), ingresos);
        QCOMPARE(repo.sumarPorCategoria(3, desde.startOfDay(), h), comida);
    }

    // Round trip: the row read back must equal the `Transaccion` written field for field,
    // including the optional category, space, notes and tax kind.
    void crearYActualizar()
    {
        TransaccionRepositorio repo;
        const qint64 cuenta = nuevaCuenta();
        const qint64 destino = nuevaCuenta(QStringLiteral("Efectivo"));
        Transaccion t = nueva(QStringLiteral("2025-03-10"), QStringLiteral("Cena"), 42.75, QStringLiteral("gasto"), cuenta);
        t.categoriaId = 3;
        t.ambitoId = 1;
        t.notas = QStringLiteral("con amigos");
        t.tipoFiscal = QStringLiteral("gasto_negocio");
        // The id returned by `crear` is stored before comparing, since the row read back carries
        // its id.
        t.id = repo.crear(t);
        QCOMPARE(repo.obtenerPorRango(QDate(2025, 3, 10), QDate(2025, 3, 10)), QList<Transaccion>{t});

        // The update turns the row into a transfer, clears two optional fields and moves it a day.
        // The old day must then be empty, and the new day must hold exactly the changed value,
        // cleared fields included.
        Transaccion cambiada = t;
        cambiada.tipo = QStringLiteral("transferencia");
        cambiada.cuentaDestinoId = destino;
        cambiada.categoriaId.reset();
        cambiada.notas.reset();
        cambiada.fecha = QStringLiteral("2025-03-11");
        cambiada.actualizadoEn = QStringLiteral("2025-03-11T10:00:00.000");
        repo.actualizar(cambiada);
        QVERIFY(repo.obtenerPorRango(QDate(2025, 3, 10), QDate(2025, 3, 10)).isEmpty());
        QCOMPARE(repo.obtenerPorRango(QDate(2025, 3, 11), QDate(2025, 3, 11)), QList<Transaccion>{cambiada});
    }

    // The connection is closed first; after the failed update it is still closed, which shows the
    // missing-id check throws before the repository touches the database.
    void actualizarSinIdFallaSinTocarLaBase()
    {
        BaseDatos::instancia().cerrar();
        try {
            TransaccionRepositorio().actualizar(nueva(QStringLiteral("2025-03-10"), QStringLiteral("x"), 1, QStringLiteral("gasto"), 1));
            QFAIL("an update without id must fail");
        } catch (const ErrorArgumentoInvalido &e) {
            QCOMPARE(e.mensaje(), QStringLiteral("No se puede actualizar una transacción sin id."));
        }
        QVERIFY(!BaseDatos::instancia().abierta());
    }

    // The rows come from the shared `marcado_sync` helper; the test only reads their `operacion`
    // column.
    void escriturasMarcanLaFila_data() { marcado_sync::filasEscritura(false); }

    void escriturasMarcanLaFila()
    {
        QFETCH(QString, operacion);
        TransaccionRepositorio repo;
        Transaccion t = nueva(QStringLiteral("2025-03-10"), QStringLiteral("Cena"), 10, QStringLiteral("gasto"), nuevaCuenta());
        // This first `crear` runs before `retenerDisparadores`, so only the write under test
        // happens after that call.
        t.id = repo.crear(t);
        marcado_sync::retenerDisparadores(QStringLiteral("transacciones"));
        qint64 id = *t.id;
        if (operacion == QLatin1String("crear")) {
            // `crear` is given `t` with its id already set, and the check uses the id it returns,
            // not the old one.
            id = repo.crear(t);
        } else {
            t.monto = 11;
            repo.actualizar(t);
        }
        // An empty text means the row's mark is right; otherwise the text explains what is wrong
        // and is printed by QVERIFY2.
        const QString problema = marcado_sync::problemaDeMarca(QStringLiteral("transacciones"), id);
        QVERIFY2(problema.isEmpty(), qPrintable(problema));
    }

    // Each of two transactions gets one receipt; deleting one must take only its own receipt,
    // leaving "Taxi" and a single receipt that points at `otra`.
    void eliminarSeLlevaSusRecibos()
    {
        TransaccionRepositorio repo;
        const qint64 cuenta = nuevaCuenta();
        const qint64 id = repo.crear(nueva(QStringLiteral("2025-03-10"), QStringLiteral("Cena"), 10, QStringLiteral("gasto"), cuenta));
        const qint64 otra = repo.crear(nueva(QStringLiteral("2025-03-10"), QStringLiteral("Taxi"), 8, QStringLiteral("gasto"), cuenta));
        for (qint64 tx : {id, otra})
            sql::ejecutar(db(), QStringLiteral("INSERT INTO recibos (transaccion_id, tipo, ruta_archivo, nombre_archivo, \"tamaño_bytes\", creado_en)"
                                               " VALUES (?, 'pdf', 'r', 'r.pdf', 1, 'x')"), {tx});
        repo.eliminar(id);
        QCOMPARE(descripciones(repo.obtenerPorRango(QDate(2025, 3, 10), QDate(2025, 3, 10))), QStringList{QStringLiteral("Taxi")});
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM recibos")).toLongLong(), 1);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT transaccion_id FROM recibos")).toLongLong(), otra);
    }
};

ORDAVI_TEST_MAIN(PruebaTransaccionRepositorio)
#include "test_transaccion_repositorio.moc"
