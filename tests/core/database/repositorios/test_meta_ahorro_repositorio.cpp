/*
 * Tests MetaAhorroRepositorio together with ProgresoMeta: progress sums, the capped progress
 * ratio, deletion versus archiving, listing order and sync marking of writes. Goals are built in
 * memory with nuevaMeta and stored through the repository. Accounts, a second space and
 * contributions are inserted straight into the tables, so the repository is only exercised through
 * its own calls. init resets the environment before every test. Goals are created in space 1
 * unless a test needs the second space from otroAmbito.
 */
#include "comun/entorno_prueba.h"
#include "comun/marcado_sync.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "database/modelos/progreso_meta.h"
#include "database/repositorios/meta_ahorro_repositorio.h"
#include "database/sql.h"

#include <limits>

namespace {

// Shared connection of the BaseDatos singleton, used by every direct insert and count.
SQLite::Database &db() { return BaseDatos::instancia().db(); }

// Returns an unsaved active goal with a target date and description. creadoEn defaults to a fixed
// stamp and is overridden when a test checks ordering by age; objetivo defaults to 1000.
MetaAhorro nuevaMeta(qint64 ambito, const QString &nombre, const QString &creadoEn = QStringLiteral("2025-01-01T10:00:00.000"),
                     double objetivo = 1000)
{
    MetaAhorro m;
    m.ambitoId = ambito;
    m.nombre = nombre;
    m.montoObjetivo = objetivo;
    m.fechaObjetivo = QStringLiteral("2025-12-31");
    m.descripcion = QStringLiteral("Para %1").arg(nombre);
    m.activa = true;
    m.creadoEn = creadoEn;
    return m;
}

// Keeps the list's order, so comparing the result checks both which goals came back and their
// order.
QStringList nombres(const QList<MetaAhorro> &metas)
{
    QStringList r;
    for (const MetaAhorro &m : metas)
        r << m.nombre;
    return r;
}

// Inserts an account with only nombre, tipo and creado_en set and returns its id.
qint64 nuevaCuenta(const QString &nombre)
{
    return sql::insertar(db(), QStringLiteral("cuentas"), {{QStringLiteral("nombre"), nombre},
                                                           {QStringLiteral("tipo"), QStringLiteral("banco")},
                                                           {QStringLiteral("creado_en"), QStringLiteral("x")}});
}

// Inserts a second space named "Taller" and returns its id; each call adds another row.
qint64 otroAmbito()
{
    return sql::insertar(db(), QStringLiteral("ambitos"), {{QStringLiteral("nombre"), QStringLiteral("Taller")},
                                                           {QStringLiteral("tipo"), QStringLiteral("negocio")},
                                                           {QStringLiteral("creado_en"), QStringLiteral("x")}});
}

// Inserts a transaction linked to a goal through meta_id. The space and destination account
// default to null QVariant values, and the date defaults to one fixed day.
void aportar(qint64 meta, const QString &tipo, double monto, qint64 cuenta, const QString &fecha = QStringLiteral("2025-03-05"),
             const QVariant &ambito = {}, const QVariant &destino = {})
{
    sql::insertar(db(), QStringLiteral("transacciones"),
                  {{QStringLiteral("fecha"), fecha}, {QStringLiteral("descripcion"), QStringLiteral("aporte")},
                   {QStringLiteral("monto"), monto}, {QStringLiteral("tipo"), tipo}, {QStringLiteral("cuenta_id"), cuenta},
                   {QStringLiteral("cuenta_destino_id"), destino}, {QStringLiteral("ambito_id"), ambito},
                   {QStringLiteral("meta_id"), meta}, {QStringLiteral("creado_en"), QStringLiteral("x")}});
}

// Counts the goal's row in the table directly, giving 1 or 0 whatever filter the repository
// applies to its listings.
qint64 existe(qint64 id)
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM metas_ahorro WHERE id = ?"), {id}).toLongLong();
}

} // namespace

class PruebaMetaAhorroRepositorio : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, so ids and rows never carry over between
    // tests.
    void init() { EntornoPrueba::reiniciar(); }
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    void progresoSumaTodoLoVinculado()
    {
        MetaAhorroRepositorio repo;
        const qint64 banco = nuevaCuenta(QStringLiteral("Banco"));
        const qint64 efectivo = nuevaCuenta(QStringLiteral("Efectivo"));
        const qint64 meta = repo.crear(nuevaMeta(1, QStringLiteral("Viaje")));
        const qint64 otra = repo.crear(nuevaMeta(1, QStringLiteral("Coche")));
        // A goal with no linked transactions has progress 0.0.
        QCOMPARE(repo.calcularProgreso(meta), 0.0);

        // Every kind, account, space and date counts; other goals' money does not.
        aportar(meta, QStringLiteral("ingreso"), 100, banco);
        // The expense adds to progress rather than subtracting from it, even with a far-future
        // date and another space; with the transfer, 100 + 30 + 20 = 150.
        aportar(meta, QStringLiteral("gasto"), 30, efectivo, QStringLiteral("2099-01-01"), otroAmbito());
        aportar(meta, QStringLiteral("transferencia"), 20, banco, QStringLiteral("2020-06-30"), {}, efectivo);
        // This 999 is linked to the other goal, so it shows only in that goal's progress.
        aportar(otra, QStringLiteral("ingreso"), 999, banco);
        QCOMPARE(repo.calcularProgreso(meta), 150.0);
        QCOMPARE(repo.calcularProgreso(otra), 999.0);
        // An id with no goal gives 0.0 instead of throwing.
        QCOMPARE(repo.calcularProgreso(12345), 0.0);
    }

    // The expected ratio is progress over target, capped at 1. A zero or negative target gives 0.
    // With target denorm_min, 1 divided by it exceeds the largest double, and 1.0 is still
    // expected.
    void porcentaje_data()
    {
        QTest::addColumn<double>("objetivo");
        QTest::addColumn<double>("progreso");
        QTest::addColumn<double>("esperado");
        QTest::newRow("un cuarto") << 1000.0 << 250.0 << 0.25;
        QTest::newRow("superada") << 1000.0 << 1500.0 << 1.0;
        QTest::newRow("justa") << 1000.0 << 1000.0 << 1.0;
        QTest::newRow("sin aportes") << 1000.0 << 0.0 << 0.0;
        QTest::newRow("objetivo cero") << 0.0 << 100.0 << 0.0;
        QTest::newRow("objetivo cero sin aportes") << 0.0 << 0.0 << 0.0;
        QTest::newRow("objetivo negativo") << -50.0 << 100.0 << 0.0;
        QTest::newRow("objetivo diminuto") << std::numeric_limits<double>::denorm_min() << 1.0 << 1.0;
    }

    void porcentaje()
    {
        QFETCH(double, objetivo);
        QFETCH(double, progreso);
        QFETCH(double, esperado);
        // The creation stamp "x" has no effect on porcentaje; only the target and progress feed
        // it.
        const ProgresoMeta p{nuevaMeta(1, QStringLiteral("Viaje"), QStringLiteral("x"), objetivo), progreso};
        QCOMPARE(p.porcentaje(), esperado);
    }

    // A goal with linked transactions cannot be deleted: eliminar throws ErrorOperacion with a
    // message pointing to archivar. Archiving hides the goal from its space's listing but keeps
    // the row and its progress.
    void eliminarVinculadaRechazadaYArchivarLaOculta()
    {
        MetaAhorroRepositorio repo;
        const qint64 meta = repo.crear(nuevaMeta(1, QStringLiteral("Viaje")));
        aportar(meta, QStringLiteral("ingreso"), 100, nuevaCuenta(QStringLiteral("Banco")));
        try {
            repo.eliminar(meta);
            // Reached only if eliminar returns normally, which must not happen here.
            QFAIL("deleting a goal with linked transactions must be refused");
        } catch (const ErrorOperacion &e) {
            QCOMPARE(e.mensaje(), QStringLiteral("No se puede eliminar la meta: tiene transacciones vinculadas. "
                                                 "Usa archivar() en su lugar para conservar el historial."));
        }
        // The refused delete leaves the row in place and the goal still listed.
        QCOMPARE(existe(meta), 1);
        QCOMPARE(nombres(repo.obtenerPorAmbito(1)), QStringList{QStringLiteral("Viaje")});

        repo.archivar(meta);
        // After archivar the goal drops out of obtenerPorAmbito, yet existe still finds the row
        // and the linked 100 still counts as progress.
        QVERIFY(repo.obtenerPorAmbito(1).isEmpty());
        QCOMPARE(existe(meta), 1);
        QCOMPARE(repo.calcularProgreso(meta), 100.0);
    }

    // Deleting a goal without transactions removes its row, even when another goal in the same
    // space has linked money; only the remaining goal stays listed.
    void eliminarSinVinculos()
    {
        MetaAhorroRepositorio repo;
        const qint64 meta = repo.crear(nuevaMeta(1, QStringLiteral("Viaje")));
        const qint64 otra = repo.crear(nuevaMeta(1, QStringLiteral("Coche")));
        aportar(otra, QStringLiteral("ingreso"), 10, nuevaCuenta(QStringLiteral("Banco")));
        repo.eliminar(meta);
        QCOMPARE(existe(meta), 0);
        QCOMPARE(nombres(repo.obtenerPorAmbito(1)), QStringList{QStringLiteral("Coche")});
    }

    // obtenerPorAmbito lists one space's goals ordered from the oldest creadoEn to the newest,
    // whatever the insertion order. Completed goals stay in the list, while archived goals and
    // goals of other spaces are left out.
    void listadasDelAmbitoPorAntiguedad()
    {
        MetaAhorroRepositorio repo;
        const qint64 taller = otroAmbito();
        repo.crear(nuevaMeta(1, QStringLiteral("Reciente"), QStringLiteral("2025-03-01T08:00:00.000")));
        MetaAhorro completada = nuevaMeta(1, QStringLiteral("Completada"), QStringLiteral("2024-06-01T08:00:00.000"));
        completada.completada = true;
        repo.crear(completada);
        repo.crear(nuevaMeta(1, QStringLiteral("Antigua"), QStringLiteral("2023-01-15T08:00:00.000")));
        const qint64 archivada = repo.crear(nuevaMeta(1, QStringLiteral("Archivada"), QStringLiteral("2022-01-01T08:00:00.000")));
        repo.archivar(archivada);
        repo.crear(nuevaMeta(taller, QStringLiteral("Del taller"), QStringLiteral("2021-01-01T08:00:00.000")));

        QCOMPARE(nombres(repo.obtenerPorAmbito(1)),
                 (QStringList{QStringLiteral("Antigua"), QStringLiteral("Completada"), QStringLiteral("Reciente")}));
        QCOMPARE(nombres(repo.obtenerPorAmbito(taller)), QStringList{QStringLiteral("Del taller")});
        // The middle entry is "Completada", and its completada flag survives the round trip.
        QVERIFY(repo.obtenerPorAmbito(1).at(1).completada);
    }

    // Once the id returned by crear is copied into m, the whole record, stored fields included,
    // must compare equal to what the repository returns.
    void crearYActualizar()
    {
        MetaAhorroRepositorio repo;
        MetaAhorro m = nuevaMeta(1, QStringLiteral("Viaje"));
        m.id = repo.crear(m);
        QCOMPARE(repo.obtenerPorAmbito(1), QList<MetaAhorro>{m});

        MetaAhorro cambiada = m;
        cambiada.nombre = QStringLiteral("Viaje a Lima");
        cambiada.montoObjetivo = 2500.5;
        // Resetting the optional target date and description checks that actualizar writes them
        // back as empty.
        cambiada.fechaObjetivo.reset();
        cambiada.descripcion.reset();
        cambiada.completada = true;
        repo.actualizar(cambiada);
        QCOMPARE(repo.obtenerPorAmbito(1), QList<MetaAhorro>{cambiada});
    }

    // The database is closed first, so the test only passes if actualizar throws
    // ErrorArgumentoInvalido for a goal without id before using the connection; abierta() then
    // confirms the connection is still closed.
    void actualizarSinIdFallaSinTocarLaBase()
    {
        BaseDatos::instancia().cerrar();
        try {
            MetaAhorroRepositorio().actualizar(nuevaMeta(1, QStringLiteral("Viaje")));
            QFAIL("an update without id must fail");
        } catch (const ErrorArgumentoInvalido &e) {
            QCOMPARE(e.mensaje(), QStringLiteral("No se puede actualizar una meta sin id."));
        }
        QVERIFY(!BaseDatos::instancia().abierta());
    }

    // Rows come from marcado_sync::filasEscritura and supply the "operacion" column fetched below.
    void escriturasMarcanLaFila_data() { marcado_sync::filasEscritura(); }

    void escriturasMarcanLaFila()
    {
        QFETCH(QString, operacion);
        MetaAhorroRepositorio repo;
        MetaAhorro m = nuevaMeta(1, QStringLiteral("Viaje"));
        m.id = repo.crear(m);
        // The goal is stored before retenerDisparadores is called, so only the write under test is
        // judged. The last branch covers archivar on that same goal.
        marcado_sync::retenerDisparadores(QStringLiteral("metas_ahorro"));
        qint64 id = *m.id;
        if (operacion == QLatin1String("crear")) {
            id = repo.crear(nuevaMeta(1, QStringLiteral("Coche")));
        } else if (operacion == QLatin1String("actualizar")) {
            m.montoObjetivo = 10;
            repo.actualizar(m);
        } else {
            repo.archivar(id);
        }
        // problemaDeMarca returns an empty string when the row's mark is right; otherwise its text
        // is printed by QVERIFY2.
        const QString problema = marcado_sync::problemaDeMarca(QStringLiteral("metas_ahorro"), id);
        QVERIFY2(problema.isEmpty(), qPrintable(problema));
    }
};

ORDAVI_TEST_MAIN(PruebaMetaAhorroRepositorio)
#include "test_meta_ahorro_repositorio.moc"
