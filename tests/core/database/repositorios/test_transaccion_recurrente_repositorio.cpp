/*
 * Tests the recurring-transaction templates: how frequency codes and their translated labels map,
 * how the next due date is computed, and how the repository lists, pauses, confirms, skips,
 * updates and deletes templates. The clock is pinned through Reloj so that "due today" and the
 * creation timestamps are predictable. Confirmation is checked end to end: it writes a real
 * transaction through TransaccionRepositorio and moves the template's next date a single step.
 * When it fails part way, it must leave no transaction, tombstone, moved date or open database
 * transaction behind.
 */
#include "comun/entorno_prueba.h"
#include "comun/marcado_sync.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "database/modelos/frecuencia.h"
#include "database/repositorios/transaccion_recurrente_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "database/sql.h"
#include "utilidades/reloj.h"

#include <QScopeGuard>
#include <QTranslator>
#include <ctime>
#include <sqlite3.h>

namespace {

SQLite::Database &db() { return BaseDatos::instancia().db(); }

// Inserts an account with only name, type and creation text, which is enough for the templates and
// transactions that refer to it.
qint64 nuevaCuenta()
{
    return sql::insertar(db(), QStringLiteral("cuentas"), {{QStringLiteral("nombre"), QStringLiteral("Banco")},
                                                           {QStringLiteral("tipo"), QStringLiteral("banco")},
                                                           {QStringLiteral("creado_en"), QStringLiteral("x")}});
}

// Builds an active template with fixed amount, category, scope and notes. Confirmation tests
// compare those fields one by one with the transaction produced.
TransaccionRecurrente plantilla(qint64 cuenta, const QString &proxima, const QString &frecuencia = QStringLiteral("mensual"),
                                const QString &descripcion = QStringLiteral("Alquiler"))
{
    TransaccionRecurrente r;
    r.descripcion = descripcion;
    r.monto = 850.25;
    r.tipo = QStringLiteral("gasto");
    r.cuentaId = cuenta;
    r.categoriaId = 5;
    r.ambitoId = 1;
    r.frecuencia = frecuencia;
    r.proximaFecha = proxima;
    r.activa = true;
    r.notas = QStringLiteral("piso");
    r.creadoEn = QStringLiteral("2025-01-01T10:00:00.000");
    return r;
}

QStringList descripciones(const QList<TransaccionRecurrente> &lista)
{
    QStringList r;
    for (const TransaccionRecurrente &t : lista)
        r << t.descripcion;
    return r;
}

// Reads every transaction ordered by id, so last() is the most recently inserted one.
QList<Transaccion> transacciones()
{
    QList<Transaccion> r;
    for (const Fila &f : sql::consultar(db(), QStringLiteral("SELECT * FROM transacciones ORDER BY id")))
        r << Transaccion::fromMap(f);
    return r;
}

// Reads the stored next date straight from the table, bypassing the repository, to see exactly
// what a write left behind.
QString proximaGuardada(qint64 id)
{
    return sql::escalar(db(), QStringLiteral("SELECT proxima_fecha FROM transacciones_recurrentes WHERE id = ?"), {id}).toString();
}

// Pins the clock at 09:30:15.250 on the given day. That is why a confirmed transaction's creadoEn
// is "2025-03-10T09:30:15.250".
void fijarHoy(const QDate &dia)
{
    Reloj::establecer(QDateTime(dia, QTime(9, 30, 15, 250)));
}

// Answers the frequency labels in Spanish, to prove they go through the
// translation with their own context.
class TraductorEspanol : public QTranslator {
public:
    // Translates only within the Frecuencia context and returns an empty string elsewhere. An
    // empty result is what QTranslator uses for "no translation", so other texts are left alone.
    QString translate(const char *contexto, const char *fuente, const char *, int) const override
    {
        if (qstrcmp(contexto, "Frecuencia") != 0)
            return {};
        static const QHash<QString, QString> es{
            {QStringLiteral("Daily"), QStringLiteral("Diaria")}, {QStringLiteral("Weekly"), QStringLiteral("Semanal")},
            {QStringLiteral("Biweekly"), QStringLiteral("Quincenal")}, {QStringLiteral("Monthly"), QStringLiteral("Mensual")},
            {QStringLiteral("Annual"), QStringLiteral("Anual")}};
        return es.value(QString::fromUtf8(fuente));
    }
    // Nothing is ever loaded into this translator, so it reports itself non-empty to be consulted
    // at all.
    bool isEmpty() const override { return false; }
};

} // namespace

class PruebaTransaccionRecurrenteRepositorio : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    void frecuencias()
    {
        QStringList codigos;
        for (const Frecuencia &f : Frecuencia::valores())
            codigos << f.codigo();
        QCOMPARE(codigos, (QStringList{QStringLiteral("diaria"), QStringLiteral("semanal"), QStringLiteral("quincenal"),
                                       QStringLiteral("mensual"), QStringLiteral("anual")}));
        // Every code parses back to the same frequency value.
        for (const Frecuencia &f : Frecuencia::valores())
            QCOMPARE(Frecuencia::desdeCodigo(f.codigo()).valor(), f.valor());
        // An empty string, wrong case, a trailing space and an unknown word all fall back to
        // mensual, with no error.
        for (const QString &desconocido : {QString(), QStringLiteral("Semanal"), QStringLiteral("semanal "), QStringLiteral("trimestral")})
            QCOMPARE(Frecuencia::desdeCodigo(desconocido).valor(), Frecuencia::mensual);
        QCOMPARE(Frecuencia().valor(), Frecuencia::mensual);
    }

    void etiquetas()
    {
        QStringList ingles;
        for (const Frecuencia &f : Frecuencia::valores())
            ingles << f.etiqueta();
        QCOMPARE(ingles, (QStringList{QStringLiteral("Daily"), QStringLiteral("Weekly"), QStringLiteral("Biweekly"),
                                      QStringLiteral("Monthly"), QStringLiteral("Annual")}));
        TraductorEspanol traductor;
        QCoreApplication::installTranslator(&traductor);
        // The guard removes the translator even when a failed QCOMPARE returns early, so later
        // slots see the English labels again.
        const auto quitar = qScopeGuard([&] { QCoreApplication::removeTranslator(&traductor); });
        QStringList espanol;
        for (const Frecuencia &f : Frecuencia::valores())
            espanol << f.etiqueta();
        QCOMPARE(espanol, (QStringList{QStringLiteral("Diaria"), QStringLiteral("Semanal"), QStringLiteral("Quincenal"),
                                       QStringLiteral("Mensual"), QStringLiteral("Anual")}));
    }

    void siguienteFecha_data()
    {
        QTest::addColumn<QString>("frecuencia");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("esperada");
        auto fila = [](const char *nombre, const char *f, const char *d, const char *e) {
            QTest::newRow(nombre) << QString::fromLatin1(f) << QString::fromLatin1(d) << QString::fromLatin1(e);
        };
        fila("diaria fin de febrero", "diaria", "2025-02-28", "2025-03-01");
        fila("diaria bisiesto", "diaria", "2024-02-28", "2024-02-29");
        fila("diaria fin de año", "diaria", "2025-12-31", "2026-01-01");
        // The daily rows around 2025-03-09 and 2025-11-02 fall on days of 23 and 25 hours in the
        // zone set below. They still must step exactly one calendar day.
        fila("diaria cambio de hora de primavera", "diaria", "2025-03-09", "2025-03-10");
        fila("diaria víspera del cambio", "diaria", "2025-03-08", "2025-03-09");
        fila("diaria cambio de hora de otoño", "diaria", "2025-11-02", "2025-11-03");
        fila("semanal cruza el mes", "semanal", "2025-02-25", "2025-03-04");
        fila("semanal cruza el cambio de hora", "semanal", "2025-03-05", "2025-03-12");
        fila("semanal cruza el año", "semanal", "2024-12-28", "2025-01-04");
        fila("quincenal cruza el año", "quincenal", "2025-12-25", "2026-01-08");
        fila("quincenal bisiesto", "quincenal", "2024-02-20", "2024-03-05");
        fila("quincenal cambio de hora de otoño", "quincenal", "2025-10-26", "2025-11-09");
        // Monthly clips to the last day of a shorter month: January 31 gives February 28, or 29 in
        // a leap year.
        fila("mensual 31 de enero", "mensual", "2025-01-31", "2025-02-28");
        fila("mensual 31 de enero bisiesto", "mensual", "2024-01-31", "2024-02-29");
        // The clipped day is not remembered: from 2025-02-28 the next date is 03-28, not 03-31.
        fila("mensual sigue desde el día recortado", "mensual", "2025-02-28", "2025-03-28");
        fila("mensual diciembre", "mensual", "2025-12-15", "2026-01-15");
        fila("mensual 31 de diciembre", "mensual", "2025-12-31", "2026-01-31");
        fila("mensual 31 de marzo", "mensual", "2025-03-31", "2025-04-30");
        fila("mensual día corriente", "mensual", "2025-10-02", "2025-11-02");
        // 2100 is not a leap year and 2000 is, so the clip lands on the 28th and the 29th
        // respectively.
        fila("mensual siglo no bisiesto", "mensual", "2100-01-31", "2100-02-28");
        fila("mensual 2000 bisiesto", "mensual", "2000-01-30", "2000-02-29");
        // Unlike monthly, annual rolls a February 29 forward to March 1 in a non-leap year. The
        // next row shows it then stays on March 1.
        fila("anual 29 de febrero", "anual", "2024-02-29", "2025-03-01");
        fila("anual tras el 29 sigue en marzo", "anual", "2025-03-01", "2026-03-01");
        fila("anual fin de año", "anual", "2025-12-31", "2026-12-31");
        fila("anual hacia bisiesto", "anual", "2023-02-28", "2024-02-28");
        // An unknown code behaves as monthly, matching the desdeCodigo fallback.
        fila("código desconocido es mensual", "trimestral", "2025-01-31", "2025-02-28");
    }

    void siguienteFecha()
    {
        QFETCH(QString, frecuencia);
        QFETCH(QString, desde);
        QFETCH(QString, esperada);
        // A zone whose clocks change, so a day of 23 or 25 hours would show.
        const QByteArray tzAnterior = qgetenv("TZ");
        // The previous TZ value and whether it was set at all are both kept, so the guard can
        // restore either state exactly.
        const bool habiaTz = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "America/New_York");
        // tzset makes the C library reread TZ, so the new zone takes effect within this process.
        tzset();
        const auto restaurar = qScopeGuard([&] {
            if (habiaTz)
                qputenv("TZ", tzAnterior);
            else
                qunsetenv("TZ");
            tzset();
        });
        // Confirms the zone is really in effect, since March 9 2025 lasts 23 hours in New York. If
        // the zone could not be set, the slot fails here instead of passing without testing
        // anything.
        QCOMPARE(QDate(2025, 3, 9).startOfDay().secsTo(QDate(2025, 3, 10).startOfDay()), 23 * 3600);

        // siguienteFecha is computed on the struct alone, so the account id here needs no row.
        TransaccionRecurrente r = plantilla(1, desde, frecuencia);
        QCOMPARE(r.siguienteFecha(), esperada);
    }

    void pendientes()
    {
        TransaccionRecurrenteRepositorio repo;
        const qint64 cuenta = nuevaCuenta();
        const qint64 taller = sql::insertar(db(), QStringLiteral("ambitos"), {{QStringLiteral("nombre"), QStringLiteral("Taller")},
                                                                              {QStringLiteral("tipo"), QStringLiteral("negocio")},
                                                                              {QStringLiteral("creado_en"), QStringLiteral("x")}});
        // With today 2025-03-10, templates dated 03-10 or earlier are due; "mañana" is not, and
        // "pausada" is inactive.
        fijarHoy(QDate(2025, 3, 10));
        repo.crear(plantilla(cuenta, QStringLiteral("2025-03-11"), QStringLiteral("mensual"), QStringLiteral("mañana")));
        repo.crear(plantilla(cuenta, QStringLiteral("2025-03-10"), QStringLiteral("mensual"), QStringLiteral("hoy")));
        TransaccionRecurrente negocio = plantilla(cuenta, QStringLiteral("2025-03-09"), QStringLiteral("semanal"), QStringLiteral("ayer"));
        negocio.ambitoId = taller;
        repo.crear(negocio);
        repo.crear(plantilla(cuenta, QStringLiteral("2024-03-10"), QStringLiteral("anual"), QStringLiteral("hace un año")));
        TransaccionRecurrente pausada = plantilla(cuenta, QStringLiteral("2025-03-01"), QStringLiteral("mensual"), QStringLiteral("pausada"));
        pausada.activa = false;
        repo.crear(pausada);

        // Due templates come out by next date ascending. The template with a business scope is
        // listed like any other.
        QCOMPARE(descripciones(repo.obtenerPendientes()),
                 (QStringList{QStringLiteral("hace un año"), QStringLiteral("ayer"), QStringLiteral("hoy")}));
        // obtenerTodos keeps the same date order but includes the paused and future ones.
        QCOMPARE(descripciones(repo.obtenerTodos()),
                 (QStringList{QStringLiteral("hace un año"), QStringLiteral("pausada"), QStringLiteral("ayer"), QStringLiteral("hoy"),
                              QStringLiteral("mañana")}));

        // Tomorrow it is due too; the paused one never.
        fijarHoy(QDate(2025, 3, 11));
        // On 03-11 "mañana" becomes due and, having the latest date, sorts last.
        QCOMPARE(descripciones(repo.obtenerPendientes()).last(), QStringLiteral("mañana"));
        fijarHoy(QDate(2030, 1, 1));
        QVERIFY(!descripciones(repo.obtenerPendientes()).contains(QStringLiteral("pausada")));
        // By 2030 all four active templates are due, and the paused one still is not.
        QCOMPARE(repo.obtenerPendientes().size(), 4);
    }

    void pausarYReanudar()
    {
        TransaccionRecurrenteRepositorio repo;
        fijarHoy(QDate(2025, 3, 10));
        TransaccionRecurrente r = plantilla(nuevaCuenta(), QStringLiteral("2025-03-01"));
        r.id = repo.crear(r);
        QCOMPARE(repo.obtenerTodos(), QList<TransaccionRecurrente>{r});
        // Writing the copy with false as its second argument removes the template from pendientes
        // while obtenerTodos still returns it. Writing r back then makes it due again.
        repo.actualizar(r.copyWith(std::nullopt, false));
        QVERIFY(repo.obtenerPendientes().isEmpty());
        QCOMPARE(repo.obtenerTodos(), QList<TransaccionRecurrente>{r.copyWith(std::nullopt, false)});
        repo.actualizar(r);
        QCOMPARE(repo.obtenerPendientes(), QList<TransaccionRecurrente>{r});
    }

    void confirmarPlantillaAtrasada()
    {
        TransaccionRecurrenteRepositorio repo;
        TransaccionRepositorio repoTx;
        const qint64 cuenta = nuevaCuenta();
        fijarHoy(QDate(2025, 3, 10));
        TransaccionRecurrente r = plantilla(cuenta, QStringLiteral("2025-01-31"));
        r.id = repo.crear(r);

        // With the default, the transaction is dated today rather than on the overdue 2025-01-31.
        repo.confirmar(r, repoTx);
        QList<Transaccion> hechas = transacciones();
        QCOMPARE(hechas.size(), 1);
        const Transaccion &t = hechas.first();
        QCOMPARE(t.fecha, QStringLiteral("2025-03-10"));
        QCOMPARE(t.descripcion, r.descripcion);
        QCOMPARE(t.monto, r.monto);
        QCOMPARE(t.tipo, r.tipo);
        QCOMPARE(t.cuentaId, cuenta);
        QCOMPARE(t.categoriaId, r.categoriaId);
        QCOMPARE(t.ambitoId, r.ambitoId);
        QCOMPARE(t.notas, r.notas);
        QCOMPARE(t.creadoEn, QStringLiteral("2025-03-10T09:30:15.250"));
        // Transfer, fiscal, goal and update fields are not carried over from the template.
        QVERIFY(!t.cuentaDestinoId && !t.tipoFiscal && !t.metaId && !t.actualizadoEn);
        // Only one step is taken: 01-31 moves to 02-28, still before today.
        QCOMPARE(proximaGuardada(*r.id), QStringLiteral("2025-02-28"));

        // Still behind, so still pending: confirm what the list gives now.
        const QList<TransaccionRecurrente> pendientes = repo.obtenerPendientes();
        QCOMPARE(pendientes.size(), 1);
        // The pending entry differs from r only in its date, so the second confirm works from
        // 02-28.
        QCOMPARE(pendientes.first(), r.copyWith(QStringLiteral("2025-02-28")));
        repo.confirmar(pendientes.first(), repoTx);
        hechas = transacciones();
        QCOMPARE(hechas.size(), 2);
        QCOMPARE(hechas.last().fecha, QStringLiteral("2025-03-10"));
        // The second step goes from 02-28 to 03-28, following the clipped day. That is past today,
        // so nothing is pending any more.
        QCOMPARE(proximaGuardada(*r.id), QStringLiteral("2025-03-28"));
        QVERIFY(repo.obtenerPendientes().isEmpty());
        // Nothing else of the template changed.
        QCOMPARE(repo.obtenerTodos(), QList<TransaccionRecurrente>{r.copyWith(QStringLiteral("2025-03-28"))});
    }

    void confirmarEnSuFecha_data()
    {
        QTest::addColumn<QString>("vencimiento");
        QTest::addColumn<bool>("registrado");
        QTest::newRow("atrasada") << QStringLiteral("2025-01-31") << true;
        QTest::newRow("vence hoy") << QStringLiteral("2025-03-10") << true;
        QTest::newRow("aún no vence") << QStringLiteral("2025-03-11") << false;
    }

    // A catch-up recorded on the day it fell due, and only one that did.
    void confirmarEnSuFecha()
    {
        QFETCH(QString, vencimiento);
        QFETCH(bool, registrado);
        TransaccionRecurrenteRepositorio repo;
        TransaccionRepositorio repoTx;
        fijarHoy(QDate(2025, 3, 10));
        TransaccionRecurrente r = plantilla(nuevaCuenta(), vencimiento);
        r.id = repo.crear(r);
        if (!registrado) {
            QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, repo.confirmar(r, repoTx, FechaRegistro::vencimiento));
            QVERIFY(transacciones().isEmpty());
            QCOMPARE(proximaGuardada(*r.id), vencimiento);
            return;
        }
        repo.confirmar(r, repoTx, FechaRegistro::vencimiento);
        const QList<Transaccion> hechas = transacciones();
        QCOMPARE(hechas.size(), 1);
        QCOMPARE(hechas.first().fecha, vencimiento);
        QCOMPARE(hechas.first().monto, r.monto);
        // The stored date becomes the template's own next date, for example 2025-03-10 to
        // 2025-04-10.
        QCOMPARE(proximaGuardada(*r.id), r.siguienteFecha());
    }

    void confirmarAMediasNoDejaNada_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("la base rechaza mover la fecha") << QStringLiteral("disparador");
        QTest::newRow("plantilla borrada") << QStringLiteral("borrada");
        QTest::newRow("plantilla sin id") << QStringLiteral("sin id");
        QTest::newRow("fecha ilegible") << QStringLiteral("fecha");
    }

    void confirmarAMediasNoDejaNada()
    {
        QFETCH(QString, caso);
        TransaccionRecurrenteRepositorio repo;
        TransaccionRepositorio repoTx;
        fijarHoy(QDate(2025, 3, 10));
        TransaccionRecurrente r = plantilla(nuevaCuenta(), QStringLiteral("2025-01-31"));
        r.id = repo.crear(r);
        if (caso == QLatin1String("disparador")) {
            // A temporary trigger aborts every update of the templates, so moving the date fails
            // inside the database.
            sql::ejecutar(db(), QStringLiteral("CREATE TEMP TRIGGER falla BEFORE UPDATE ON transacciones_recurrentes"
                                               " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
            QVERIFY_THROWS_EXCEPTION(SQLite::Exception, repo.confirmar(r, repoTx));
        } else if (caso == QLatin1String("borrada")) {
            // With the row deleted there is no stored date, so the date check below is skipped for
            // this case.
            repo.eliminar(*r.id);
            QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, repo.confirmar(r, repoTx));
        } else if (caso == QLatin1String("sin id")) {
            TransaccionRecurrente sinId = r;
            sinId.id.reset();
            QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, repo.confirmar(sinId, repoTx));
        } else {
            // "ayer" is not a readable date, so confirmation is refused as an invalid argument.
            QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, repo.confirmar(r.copyWith(QStringLiteral("ayer")), repoTx));
        }
        // After any of the four failures, no transaction exists and no tombstone for one was
        // recorded.
        QVERIFY(transacciones().isEmpty());
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM sync_tombstones WHERE tabla = 'transacciones'")).toLongLong(), 0);
        if (caso != QLatin1String("borrada"))
            QCOMPARE(proximaGuardada(*r.id), QStringLiteral("2025-01-31"));
        // The connection is not left inside a transaction.
        QVERIFY(sqlite3_get_autocommit(db().getHandle()) != 0);

        // Once the fault is gone, the confirmation goes through.
        if (caso == QLatin1String("disparador")) {
            // Dropping the trigger shows the connection stays usable, and the same template then
            // confirms one step normally.
            sql::ejecutar(db(), QStringLiteral("DROP TRIGGER falla"));
            repo.confirmar(r, repoTx);
            QCOMPARE(transacciones().size(), 1);
            QCOMPARE(proximaGuardada(*r.id), QStringLiteral("2025-02-28"));
        }
    }

    void omitirSoloMueveLaFecha()
    {
        TransaccionRecurrenteRepositorio repo;
        fijarHoy(QDate(2025, 3, 10));
        // A weekly template due on 03-09; skipping it should move it to 03-16 without recording
        // anything.
        TransaccionRecurrente r = plantilla(nuevaCuenta(), QStringLiteral("2025-03-09"), QStringLiteral("semanal"));
        r.id = repo.crear(r);
        sql::ejecutar(db(), QStringLiteral("UPDATE sync_control SET activo = 1 WHERE id = 1"));
        // Clearing the pending flag and setting a small timestamp means the values read afterwards
        // can only come from omitir.
        sql::ejecutar(db(), QStringLiteral("UPDATE transacciones_recurrentes SET sync_pendiente = 0, sync_actualizado_ms = 5"));
        repo.omitir(r);
        QVERIFY(transacciones().isEmpty());
        QCOMPARE(repo.obtenerTodos(), QList<TransaccionRecurrente>{r.copyWith(QStringLiteral("2025-03-16"))});
        // 03-16 is after today, so the skipped template is no longer due.
        QVERIFY(repo.obtenerPendientes().isEmpty());
        const auto f = sql::consultarUna(db(), QStringLiteral("SELECT sync_pendiente, sync_actualizado_ms FROM transacciones_recurrentes"));
        QCOMPARE(f->value(QStringLiteral("sync_pendiente")).toLongLong(), 1);
        QVERIFY(f->value(QStringLiteral("sync_actualizado_ms")).toLongLong() > 5);
    }

    void escriturasMarcanLaFila_data() { marcado_sync::filasEscritura(false); }

    void escriturasMarcanLaFila()
    {
        QFETCH(QString, operacion);
        TransaccionRecurrenteRepositorio repo;
        TransaccionRecurrente r = plantilla(nuevaCuenta(), QStringLiteral("2025-03-01"));
        r.id = repo.crear(r);
        // From here the check covers only the row written next: either a fresh create or an update
        // of the existing template.
        marcado_sync::retenerDisparadores(QStringLiteral("transacciones_recurrentes"));
        qint64 id = *r.id;
        if (operacion == QLatin1String("crear")) {
            id = repo.crear(r);
        } else {
            r.monto = 900;
            repo.actualizar(r);
        }
        const QString problema = marcado_sync::problemaDeMarca(QStringLiteral("transacciones_recurrentes"), id);
        // An empty result means the row's marking is correct. Otherwise the text is shown as the
        // failure message.
        QVERIFY2(problema.isEmpty(), qPrintable(problema));
    }

    void actualizarSinIdFallaSinTocarLaBase()
    {
        // Closing the database first shows that the missing id is rejected before any database
        // access.
        BaseDatos::instancia().cerrar();
        try {
            TransaccionRecurrenteRepositorio().actualizar(plantilla(1, QStringLiteral("2025-03-01")));
            QFAIL("an update without id must fail");
        } catch (const ErrorArgumentoInvalido &e) {
            QCOMPARE(e.mensaje(), QStringLiteral("No se puede actualizar una transacción recurrente sin id."));
        }
        // The database is still closed, so the failed update did not reopen it.
        QVERIFY(!BaseDatos::instancia().abierta());
    }

    void eliminarDejaLasTransaccionesHechas()
    {
        TransaccionRecurrenteRepositorio repo;
        TransaccionRepositorio repoTx;
        fijarHoy(QDate(2025, 3, 10));
        TransaccionRecurrente r = plantilla(nuevaCuenta(), QStringLiteral("2025-03-10"));
        r.id = repo.crear(r);
        repo.confirmar(r, repoTx);
        // Deleting the template leaves the transaction it already produced in place.
        repo.eliminar(*r.id);
        QVERIFY(repo.obtenerTodos().isEmpty());
        QCOMPARE(transacciones().size(), 1);
    }
};

ORDAVI_TEST_MAIN(PruebaTransaccionRecurrenteRepositorio)
#include "test_transaccion_recurrente_repositorio.moc"
