#include "comun/entorno_prueba.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "database/migraciones.h"
#include "database/respaldo_migracion.h"
#include "database/sql.h"
#include "fixtures/historia_esquema.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

QString ruta() { return BaseDatos::instancia().rutaArchivo(); }

void prepararCarpeta() { QDir().mkpath(QFileInfo(ruta()).path()); }

QByteArray huella(const QString &r)
{
    QFile f(r);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

} // namespace

class PruebaMigraciones : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    void actualizaDesdeCadaVersion_data()
    {
        QTest::addColumn<int>("version");
        for (int v = 1; v <= 7; ++v)
            QTest::addRow("v%d", v) << v;
    }

    void actualizaDesdeCadaVersion()
    {
        QFETCH(int, version);
        prepararCarpeta();
        historia::crearBaseVersion(ruta(), version);
        const QString filasAntes = historia::conteoFilas(ruta());

        SQLite::Database &db = BaseDatos::instancia().db();
        QCOMPARE(sql::userVersion(db), 8);

        // Every row kept; the tables added later exist, empty.
        const QString filasDespues = historia::conteoFilas(ruta());
        for (const QString &parte : filasAntes.split(QLatin1Char(' ')))
            QVERIFY2(filasDespues.contains(parte), qPrintable(filasDespues));
        for (const char *t : {"presupuesto_categoria", "presupuesto_config", "transacciones_recurrentes", "sync_control", "sync_tombstones"})
            QVERIFY(sql::existeTabla(db, QString::fromLatin1(t)));
        const QStringList cols = sql::columnasDe(db, QStringLiteral("categorias"));
        QVERIFY(cols.contains(QStringLiteral("codigo_semilla")) && cols.contains(QStringLiteral("schedule_c_linea")));
        QVERIFY(sql::columnasDe(db, QStringLiteral("transacciones")).contains(QStringLiteral("origen")));
        QVERIFY(sql::columnasDe(db, QStringLiteral("cuentas")).contains(QStringLiteral("institucion")));
        QCOMPARE(sql::escalar(db, QStringLiteral("SELECT COUNT(*) FROM transacciones WHERE uuid IS NULL OR origen <> 'manual'")).toInt(), 0);
        QCOMPARE(sql::escalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'")).toInt(), 30);
        QCOMPARE(sql::escalar(db, QStringLiteral("SELECT monto FROM transacciones WHERE descripcion = 'Mercado'")).toDouble(), 55.5);
        // No seed rows are added to an existing file.
        QCOMPARE(sql::escalar(db, QStringLiteral("SELECT COUNT(*) FROM categorias")).toInt(), 5);

        // The safety copy holds the file as it was: its version, its rows.
        const QString copia = QFileInfo(ruta()).dir().filePath(QStringLiteral("radorede_pre_migracion_v%1.db").arg(version));
        QVERIFY(QFile::exists(copia));
        QCOMPARE(historia::conteoFilas(copia), filasAntes);
        SQLite::Database leida(copia.toStdString(), SQLite::OPEN_READONLY);
        QCOMPARE(sql::userVersion(leida), version);
        QCOMPARE(sql::escalar(leida, QStringLiteral("SELECT monto FROM transacciones WHERE descripcion = 'Mercado'")).toDouble(), 55.5);
    }

    void v2CodificaTambienCategoriasDeNegocio()
    {
        prepararCarpeta();
        historia::crearBaseVersion(ruta(), 2);
        SQLite::Database &db = BaseDatos::instancia().db();
        QStringList filas;
        for (const Fila &f : sql::consultar(db, QStringLiteral("SELECT ambito_id, nombre, tipo, codigo_semilla FROM categorias ORDER BY id")))
            filas << QStringLiteral("%1 %2 %3 %4").arg(f.value(QStringLiteral("ambito_id")).toString(), f.value(QStringLiteral("nombre")).toString(),
                                                       f.value(QStringLiteral("tipo")).toString(), f.value(QStringLiteral("codigo_semilla")).toString());
        QCOMPARE(filas, (QStringList{
            QStringLiteral("1 Salario ingreso seed_salary"), QStringLiteral("1 Comida gasto seed_food"),
            QStringLiteral("1 Mascotas gasto "), QStringLiteral("2 Comida gasto seed_food"),
            QStringLiteral("2 Salario gasto ")})); // same name, other type: no code
    }

    void archivoActualNoSeCopia()
    {
        BaseDatos::instancia().db();
        BaseDatos::instancia().cerrar();
        {
            SQLite::Database db(ruta().toStdString(), SQLite::OPEN_READWRITE);
            QVERIFY(!respaldarAntesDeMigrar(db, ruta()).has_value());
        }
        BaseDatos::instancia().db();
        QVERIFY(QFileInfo(ruta()).dir().entryList({QStringLiteral("*pre_migracion*")}).isEmpty());
    }

    void nombreDeLaCopia_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("estandar") << "/d/radorede.db" << 5 << "/d/radorede_pre_migracion_v5.db";
        QTest::newRow("otra extension") << "/d/libro.sqlite" << 1 << "/d/libro_pre_migracion_v1.sqlite";
        QTest::newRow("sin extension") << "/d/libro" << 3 << "/d/libro_pre_migracion_v3";
    }

    void nombreDeLaCopia()
    {
        QFETCH(QString, ruta);
        QFETCH(int, version);
        QFETCH(QString, esperada);
        QCOMPARE(rutaRespaldoMigracion(ruta, version), esperada);
    }

    void copiaExistenteNoSeSobrescribe()
    {
        prepararCarpeta();
        historia::crearBaseVersion(ruta(), 5);
        const QString copia = rutaRespaldoMigracion(ruta(), 5);
        QFile vieja(copia);
        QVERIFY(vieja.open(QIODevice::WriteOnly));
        vieja.write("copia anterior");
        vieja.close();
        {
            SQLite::Database db(ruta().toStdString(), SQLite::OPEN_READWRITE);
            QCOMPARE(respaldarAntesDeMigrar(db, ruta()), std::optional<QString>(copia));
        }
        BaseDatos::instancia().db();
        QFile leida(copia);
        QVERIFY(leida.open(QIODevice::ReadOnly));
        QCOMPARE(leida.readAll(), QByteArray("copia anterior"));
        QVERIFY(QFileInfo(ruta()).dir().entryList({QStringLiteral("*.db.*"), QStringLiteral("*~")}).isEmpty());
    }

    void pasoFallidoNoCambiaNada()
    {
        prepararCarpeta();
        historia::crearBaseVersion(ruta(), 4);
        // A table the version-5 step will try to create with another shape
        // makes its index statement fail.
        {
            SQLite::Database db(ruta().toStdString(), SQLite::OPEN_READWRITE);
            db.exec("CREATE TABLE presupuesto_config (id INTEGER PRIMARY KEY, otra TEXT)");
        }
        const QString filasAntes = historia::conteoFilas(ruta());
        const QByteArray antes = huella(ruta());
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, BaseDatos::instancia().db());
        QVERIFY(!BaseDatos::instancia().abierta());
        {
            SQLite::Database db(ruta().toStdString(), SQLite::OPEN_READONLY);
            QCOMPARE(sql::userVersion(db), 4);
            QVERIFY(!sql::existeTabla(db, QStringLiteral("transacciones_recurrentes")));
        }
        QCOMPARE(historia::conteoFilas(ruta()), filasAntes);
        QCOMPARE(huella(ruta()), antes);
        // The safety copy made before the attempt stays.
        QVERIFY(QFile::exists(rutaRespaldoMigracion(ruta(), 4)));
    }
};

ORDAVI_TEST_MAIN(PruebaMigraciones)
#include "test_migraciones.moc"
