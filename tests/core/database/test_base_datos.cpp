/*
 * Tests how the singleton `BaseDatos` opens the ledger file: a new file gets schema version 8 with
 * every table, index and trigger plus seeded spaces and categories. Opening is lazy; the first
 * `db()` after a reset or `cerrar` opens the file, and several tests close and reopen to check
 * what the opening repairs or keeps. A second opening changes nothing, and a rewritten trigger is
 * put back. A file left in WAL mode returns to the rollback journal. Foreign-key cascades, amount
 * checks, tombstones on delete and the `sync_control` switch that turns trigger marking off are
 * checked through plain SQL. A file with a newer version, or one that is not a database, is
 * refused and its bytes are left as they were.
 */
#include "comun/entorno_prueba.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "database/sql.h"
#include "database/sync_esquema.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// The first call after `EntornoPrueba::reiniciar` or `cerrar` opens the file, which is why some
// tests call it only for that effect.
SQLite::Database &db() { return BaseDatos::instancia().db(); }

// Skips SQLite's own `sqlite_` objects and sorts by name, so counts and `contains` checks do not
// depend on creation order.
QStringList nombres(const QString &tipo)
{
    QStringList r;
    for (const Fila &f : sql::consultar(db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' ORDER BY name"), {tipo}))
        r << f.value(QStringLiteral("name")).toString();
    return r;
}

// Joins the SQL text of every schema object in a fixed order, so two snapshots are equal only when
// every definition matches; objects without SQL text add empty lines.
QString esquemaCompleto()
{
    QStringList r;
    for (const Fila &f : sql::consultar(db(), QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name")))
        r << f.value(QStringLiteral("sql")).toString();
    return r.join(QLatin1Char('\n'));
}

// SHA-256 of the whole file; an unreadable or missing file gives an empty array, so a before/after
// compare shows whether any byte changed.
QByteArray huella(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

qint64 nuevaCuenta()
{
    return sql::insertar(db(), QStringLiteral("cuentas"), {{QStringLiteral("nombre"), QStringLiteral("Banco")}, {QStringLiteral("tipo"), QStringLiteral("banco")}, {QStringLiteral("creado_en"), QStringLiteral("2025-01-01T00:00:00.000")}});
}

// Writes a gasto dated 2025-01-02 directly; `categoria` can be passed to link one of the seeded
// categories.
qint64 nuevaTransaccion(qint64 cuenta, double monto, const QVariant &categoria = {})
{
    return sql::insertar(db(), QStringLiteral("transacciones"),
                         {{QStringLiteral("fecha"), QStringLiteral("2025-01-02")}, {QStringLiteral("descripcion"), QStringLiteral("x")},
                          {QStringLiteral("monto"), monto}, {QStringLiteral("tipo"), QStringLiteral("gasto")},
                          {QStringLiteral("cuenta_id"), cuenta}, {QStringLiteral("categoria_id"), categoria},
                          {QStringLiteral("creado_en"), QStringLiteral("2025-01-02T00:00:00.000")}});
}

} // namespace

class PruebaBaseDatos : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    // `rutaArchivo` is known before opening; the bare `db()` call that follows creates the file.
    void archivoNuevoTieneElEsquemaCompleto()
    {
        const QString ruta = BaseDatos::instancia().rutaArchivo();
        QVERIFY(ruta.endsWith(QStringLiteral("/radorede.db")));
        db();
        QVERIFY(QFile::exists(ruta));
        QCOMPARE(sql::userVersion(db()), 8);

        const QStringList tablas = nombres(QStringLiteral("table"));
        for (const char *t : {"ambitos", "cuentas", "categorias", "metas_ahorro", "transacciones", "recibos", "documentos_fiscales",
                              "millas_negocio", "cierre_mensual", "presupuesto_categoria", "presupuesto_config",
                              "transacciones_recurrentes", "sync_tombstones", "sync_estado", "sync_control"})
            QVERIFY2(tablas.contains(QString::fromLatin1(t)), t);
        // Exact counts, so any added table, index or trigger must be reflected here.
        QCOMPARE(tablas.size(), 15);
        const QStringList indices = nombres(QStringLiteral("index"));
        QCOMPARE(indices.filter(QRegularExpression(QStringLiteral("_uuid$"))).size(), 10);
        QVERIFY(indices.contains(QStringLiteral("idx_tx_id_externo")));
        // Plus the indexes that keep balances, budgets, tax figures and an
        // account's register fast.
        QCOMPARE(indices.filter(QRegularExpression(QStringLiteral("^idx_tx_(categoria|ambito|cuenta|destino|fecha|tipo)_"))).size(), 9);
        QVERIFY(indices.contains(QStringLiteral("idx_tx_cuenta_fecha")));
        QVERIFY(indices.contains(QStringLiteral("idx_tx_destino_fecha")));
        // And the one the search across months reads.
        QVERIFY(indices.contains(QStringLiteral("idx_tx_busqueda")));
        // 10 + 10 + 1 + 9 + 1 = 31 indexes in all.
        QCOMPARE(indices.size(), 10 + 10 + 1 + 9 + 1);
        QCOMPARE(nombres(QStringLiteral("trigger")).size(), 30);

        // The single `sync_control` row starts with `activo` = 0, the state in which triggers mark
        // rows. Opening seeds one space named Personal and nine categories, and creates no
        // accounts.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM sync_control WHERE id = 1 AND activo = 0")).toInt(), 1);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM ambitos")).toInt(), 1);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT nombre FROM ambitos")).toString(), QStringLiteral("Personal"));
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM categorias")).toInt(), 9);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM cuentas")).toInt(), 0);

        // Every seeded uuid must match the version-4 lowercase form and be flagged pending. One
        // space plus nine categories gives ten rows, so a set of size 10 shows no uuid repeats.
        const QRegularExpression v4(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        QSet<QString> uuids;
        for (const char *t : {"ambitos", "categorias"}) {
            for (const Fila &f : sql::consultar(db(), QStringLiteral("SELECT uuid, sync_pendiente FROM %1").arg(QString::fromLatin1(t)))) {
                const QString u = f.value(QStringLiteral("uuid")).toString();
                QVERIFY2(v4.match(u).hasMatch(), qPrintable(u));
                QCOMPARE(f.value(QStringLiteral("sync_pendiente")).toInt(), 1);
                uuids.insert(u);
            }
        }
        QCOMPARE(uuids.size(), 10);
        QCOMPARE(sql::escalar(db(), QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    }

    // Seed order fixes the ids: Salario is 1, Otros ingresos 2, Comida 3 and Transporte 4. `orden`
    // restarts at 0 for each tipo.
    void semillasEnSuOrden()
    {
        QStringList filas;
        for (const Fila &f : sql::consultar(db(), QStringLiteral("SELECT nombre, tipo, orden, codigo_semilla FROM categorias ORDER BY id")))
            filas << QStringLiteral("%1|%2|%3|%4").arg(f.value(QStringLiteral("nombre")).toString(), f.value(QStringLiteral("tipo")).toString(),
                                                       f.value(QStringLiteral("orden")).toString(), f.value(QStringLiteral("codigo_semilla")).toString());
        QCOMPARE(filas, (QStringList{
            QStringLiteral("Salario|ingreso|0|seed_salary"), QStringLiteral("Otros ingresos|ingreso|1|seed_other_income"),
            QStringLiteral("Comida|gasto|0|seed_food"), QStringLiteral("Transporte|gasto|1|seed_transport"),
            QStringLiteral("Vivienda|gasto|2|seed_housing"), QStringLiteral("Salud|gasto|3|seed_health"),
            QStringLiteral("Entretenimiento|gasto|4|seed_entertainment"), QStringLiteral("Ropa|gasto|5|seed_clothing"),
            QStringLiteral("Otros gastos|gasto|6|seed_other_expense")}));
        // The seeded space's `creado_en` uses a space between date and time, without milliseconds.
        const QString creado = sql::escalar(db(), QStringLiteral("SELECT creado_en FROM ambitos")).toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$")).match(creado).hasMatch(), qPrintable(creado));
    }

    // Reopening must not alter any definition or seed again: the category count stays the same and
    // there is still one space.
    void segundaAperturaNoCambiaNada()
    {
        db();
        const QString antes = esquemaCompleto();
        const int filas = sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM categorias")).toInt();
        BaseDatos::instancia().cerrar();
        QVERIFY(!BaseDatos::instancia().abierta());
        QCOMPARE(esquemaCompleto(), antes);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM categorias")).toInt(), filas);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM ambitos")).toInt(), 1);
    }

    // A file may bring a trigger under the program's own name with another
    // body: the opening writes the program's own text over it.
    void disparadorPropioConOtroCuerpoSeReescribe()
    {
        // The replacement trigger has the program's name but would delete every other row on each
        // insert. After reopening, the schema text equals the saved one, and both inserts survive:
        // the count and sum read "2 30.0".
        const qint64 cuenta = nuevaCuenta();
        nuevaTransaccion(cuenta, 10);
        const QString antes = esquemaCompleto();
        BaseDatos::instancia().cerrar();
        {
            // The block ends `otro` before `db()` reopens the file through the singleton.
            SQLite::Database otro(BaseDatos::instancia().rutaArchivo().toStdString(), SQLite::OPEN_READWRITE);
            otro.exec("DROP TRIGGER trg_sync_ins_transacciones");
            otro.exec("CREATE TRIGGER trg_sync_ins_transacciones AFTER INSERT ON transacciones BEGIN "
                      "DELETE FROM transacciones WHERE id <> NEW.id; END");
        }
        QCOMPARE(esquemaCompleto(), antes);
        nuevaTransaccion(cuenta, 20);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) || ' ' || SUM(monto) FROM transacciones")).toString(), QStringLiteral("2 30.0"));
    }

    // A ledger in WAL mode (an older restore could leave one) goes back to
    // the rollback journal when it opens, keeping its rows.
    void archivoEnModoWalVuelveAlDiario()
    {
        nuevaTransaccion(nuevaCuenta(), 10);
        BaseDatos::instancia().cerrar();
        const QString ruta = BaseDatos::instancia().rutaArchivo();
        {
            SQLite::Database otro(ruta.toStdString(), SQLite::OPEN_READWRITE);
            // A separate connection switches the file to WAL and closes before the singleton
            // reopens it.
            QCOMPARE(sql::escalar(otro, QStringLiteral("PRAGMA journal_mode = WAL")).toString(), QStringLiteral("wal"));
        }
        // The reopened file reports "delete" and still sums to 10; after the singleton closes
        // again, no "-wal" or "-shm" file is left beside it.
        QCOMPARE(sql::escalar(db(), QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT SUM(monto) FROM transacciones")).toDouble(), 10.0);
        BaseDatos::instancia().cerrar();
        QVERIFY(!QFile::exists(ruta + QStringLiteral("-wal")));
        QVERIFY(!QFile::exists(ruta + QStringLiteral("-shm")));
    }

    void clavesForaneas()
    {
        const qint64 cuenta = nuevaCuenta();
        // Uses category 3, so the row is tied to an account and a category at once.
        const qint64 tx = nuevaTransaccion(cuenta, 10, 3);
        // An account with a transaction cannot go.
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, sql::ejecutar(db(), QStringLiteral("DELETE FROM cuentas WHERE id = ?"), {cuenta}));
        // A transaction takes its receipts with it.
        sql::ejecutar(db(), QStringLiteral("INSERT INTO recibos (transaccion_id, tipo, ruta_archivo, nombre_archivo, \"tamaño_bytes\", creado_en) VALUES (?, 'pdf', 'r', 'r.pdf', 1, 'x')"), {tx});
        sql::ejecutar(db(), QStringLiteral("DELETE FROM transacciones WHERE id = ?"), {tx});
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM recibos")).toInt(), 0);
        // A category takes its budget rows; a space its budget settings.
        sql::ejecutar(db(), QStringLiteral("INSERT INTO presupuesto_categoria (categoria_id, mes, asignado) VALUES (4, '2025-01', 50)"));
        sql::ejecutar(db(), QStringLiteral("DELETE FROM categorias WHERE id = 4"));
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM presupuesto_categoria")).toInt(), 0);
        const qint64 ambito = sql::insertar(db(), QStringLiteral("ambitos"), {{QStringLiteral("nombre"), QStringLiteral("Taller")}, {QStringLiteral("tipo"), QStringLiteral("negocio")}, {QStringLiteral("creado_en"), QStringLiteral("x")}});
        sql::ejecutar(db(), QStringLiteral("INSERT INTO presupuesto_config (ambito_id, mes) VALUES (?, '2025-01')"), {ambito});
        sql::ejecutar(db(), QStringLiteral("DELETE FROM ambitos WHERE id = ?"), {ambito});
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM presupuesto_config")).toInt(), 0);
    }

    // A zero amount is accepted on a transaction but rejected on a recurring one; a negative
    // amount is rejected on a transaction.
    void montosCero()
    {
        const qint64 cuenta = nuevaCuenta();
        QVERIFY(nuevaTransaccion(cuenta, 0) > 0);
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, sql::ejecutar(db(), QStringLiteral(
            "INSERT INTO transacciones_recurrentes (descripcion, monto, tipo, cuenta_id, frecuencia, proxima_fecha, creado_en)"
            " VALUES ('x', 0, 'gasto', ?, 'mensual', '2025-01-01', 'x')"), {cuenta}));
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, nuevaTransaccion(cuenta, -1));
    }

    // Deleting an account writes a tombstone with its uuid and table name. The tombstone is
    // flagged pending, and its time in milliseconds must be within 60 s of now.
    void borrarDejaLapida()
    {
        const qint64 cuenta = nuevaCuenta();
        const QString uuid = sql::escalar(db(), QStringLiteral("SELECT uuid FROM cuentas WHERE id = ?"), {cuenta}).toString();
        QVERIFY(!uuid.isEmpty());
        sql::ejecutar(db(), QStringLiteral("DELETE FROM cuentas WHERE id = ?"), {cuenta});
        const auto lapida = sql::consultarUna(db(), QStringLiteral("SELECT tabla, borrado_ms, sync_pendiente FROM sync_tombstones WHERE uuid = ?"), {uuid});
        QVERIFY(lapida);
        QCOMPARE(lapida->value(QStringLiteral("tabla")).toString(), QStringLiteral("cuentas"));
        const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(qAbs(lapida->value(QStringLiteral("borrado_ms")).toLongLong() - ahora) < 60'000);
        QCOMPARE(lapida->value(QStringLiteral("sync_pendiente")).toInt(), 1);
    }

    void controlActivoSuprimeMarcas()
    {
        const qint64 cuenta = nuevaCuenta();
        sql::ejecutar(db(), QStringLiteral("UPDATE cuentas SET sync_actualizado_ms = 5, sync_pendiente = 0 WHERE id = ?"), {cuenta});
        // That update itself fired the trigger; reset the stamp while marking is off.
        sql::ejecutar(db(), QStringLiteral("UPDATE sync_control SET activo = 1 WHERE id = 1"));
        // With `activo` = 1, the stamp of 5 and the flag 0 survive the rename that follows, so
        // trigger marking is off.
        sql::ejecutar(db(), QStringLiteral("UPDATE cuentas SET sync_actualizado_ms = 5, sync_pendiente = 0 WHERE id = ?"), {cuenta});
        sql::ejecutar(db(), QStringLiteral("UPDATE cuentas SET nombre = 'Otro' WHERE id = ?"), {cuenta});
        auto f = sql::consultarUna(db(), QStringLiteral("SELECT sync_actualizado_ms, sync_pendiente FROM cuentas WHERE id = ?"), {cuenta});
        QCOMPARE(f->value(QStringLiteral("sync_actualizado_ms")).toLongLong(), 5);
        QCOMPARE(f->value(QStringLiteral("sync_pendiente")).toInt(), 0);

        // The repositories' own mark runs whatever the switch says.
        marcarFilaPendienteSync(db(), QStringLiteral("cuentas"), cuenta);
        f = sql::consultarUna(db(), QStringLiteral("SELECT sync_actualizado_ms, sync_pendiente FROM cuentas WHERE id = ?"), {cuenta});
        QVERIFY(f->value(QStringLiteral("sync_actualizado_ms")).toLongLong() > 5);
        QCOMPARE(f->value(QStringLiteral("sync_pendiente")).toInt(), 1);

        // Reopening puts the switch back to 0, so a crash with marking off cannot leave it off on
        // the next start.
        BaseDatos::instancia().cerrar();
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT activo FROM sync_control WHERE id = 1")).toInt(), 0);
    }

    // The switch is turned on so triggers cannot re-mark the account. Three calls are then made:
    // one with no id, one with the account's id on another table, and one with a table name
    // carrying extra SQL. None may set the account's flag, and the final query still finds the
    // `cuentas` table.
    void marcarFilaIgnoraLoQueNoEsSuyo()
    {
        const qint64 cuenta = nuevaCuenta();
        sql::ejecutar(db(), QStringLiteral("UPDATE sync_control SET activo = 1 WHERE id = 1"));
        sql::ejecutar(db(), QStringLiteral("UPDATE cuentas SET sync_pendiente = 0 WHERE id = ?"), {cuenta});
        marcarFilaPendienteSync(db(), QStringLiteral("cuentas"), std::nullopt);
        marcarFilaPendienteSync(db(), QStringLiteral("cierre_mensual"), cuenta);
        marcarFilaPendienteSync(db(), QStringLiteral("cuentas; DROP TABLE cuentas"), cuenta);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT sync_pendiente FROM cuentas WHERE id = ?"), {cuenta}).toInt(), 0);
    }

    // A file claiming `user_version` 9, above the 8 this build writes. Opening must throw a
    // message with "más reciente" and stay closed. The file's hash must be unchanged, and no
    // `*pre_migracion*` copy may appear in its folder.
    void archivoDeVersionMasNuevaNoSeToca()
    {
        const QString ruta = BaseDatos::instancia().rutaArchivo();
        QDir().mkpath(QFileInfo(ruta).path());
        {
            // The block closes `nueva` before the singleton tries to open the same path.
            SQLite::Database nueva(ruta.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            nueva.exec("CREATE TABLE futuro (x INTEGER); PRAGMA user_version = 9;");
        }
        const QByteArray antes = huella(ruta);
        try {
            db();
            QFAIL("opening a newer file must fail");
        } catch (const ErrorBaseDatos &e) {
            QVERIFY(e.mensaje().contains(QStringLiteral("más reciente")));
        }
        QVERIFY(!BaseDatos::instancia().abierta());
        QCOMPARE(huella(ruta), antes);
        QVERIFY(QDir(QFileInfo(ruta).path()).entryList({QStringLiteral("*pre_migracion*")}).isEmpty());
    }

    // Ten copies of a text line make a file well over a hundred bytes that is not SQLite; opening
    // throws `ErrorBaseDatos` and the file's hash stays the same.
    void archivoQueNoEsBaseDeDatosNoSeToca()
    {
        const QString ruta = BaseDatos::instancia().rutaArchivo();
        QDir().mkpath(QFileInfo(ruta).path());
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("esto no es una base de datos, solo texto que ocupa más de cien bytes ").repeated(10));
        f.close();
        const QByteArray antes = huella(ruta);
        QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, db());
        QCOMPARE(huella(ruta), antes);
    }
};

ORDAVI_TEST_MAIN(PruebaBaseDatos)
#include "test_base_datos.moc"
