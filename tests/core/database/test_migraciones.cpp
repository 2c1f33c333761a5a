#include "comun/entorno_prueba.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "database/esquema.h"
#include "database/migraciones.h"
#include "database/respaldo_migracion.h"
#include "database/sql.h"
#include "fixtures/historia_esquema.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Every test works on the path the singleton reports; the fixtures write there and the copy checks
// look beside it.
QString ruta() { return BaseDatos::instancia().rutaArchivo(); }

// The fixtures write straight to ruta(), so its parent folder must exist before crearBaseVersion;
// mkpath also succeeds when the folder is already there.
void prepararCarpeta() { QDir().mkpath(QFileInfo(ruta()).path()); }

QByteArray huella(const QString &r)
{
    QFile f(r);
    // SHA-256 of the whole file, used to prove a file was left byte-for-byte the same; a file that
    // cannot be opened gives an empty array, so two unreadable files compare equal.
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

QString normalizar(QString sql)
{
    // Static, so the pattern is built once for all calls.
    static const QRegularExpression espacios(QStringLiteral("\\s+"));
    // Whitespace is collapsed first so the paren trims can work: "UNIQUE(\n  a, b\n)" becomes
    // "UNIQUE( a, b )" and then "UNIQUE(a, b)", so layout differences between statements do not
    // count.
    sql.replace(espacios, QStringLiteral(" "));
    sql.replace(QStringLiteral("( "), QStringLiteral("("));
    sql.replace(QStringLiteral(" )"), QStringLiteral(")"));
    return sql.trimmed();
}

// The column definitions of a CREATE TABLE statement: what lies between its
// outer parentheses, cut at the commas that are not inside parentheses or
// quotes.
QStringList definiciones(const QString &crear)
{
    // The body is bounded by the first "(" and the last ")": for "CREATE TABLE t (a INT, b TEXT
    // DEFAULT (1))" the loop reads "a INT, b TEXT DEFAULT (1)".
    const qsizetype inicio = crear.indexOf(QLatin1Char('('));
    const qsizetype fin = crear.lastIndexOf(QLatin1Char(')'));
    QStringList r;
    QString actual;
    int profundidad = 0;
    QChar comilla;
    for (qsizetype i = inicio + 1; i < fin; ++i) {
        const QChar c = crear.at(i);
        // Inside quotes every character is kept as is, commas and parentheses included, until the
        // same quote character closes it.
        if (!comilla.isNull()) {
            if (c == comilla)
                comilla = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            comilla = c;
        } else if (c == QLatin1Char('(')) {
            ++profundidad;
        } else if (c == QLatin1Char(')')) {
            --profundidad;
        } else if (c == QLatin1Char(',') && profundidad == 0) {
            r << normalizar(actual);
            actual.clear();
            continue;
        }
        actual += c;
    }
    // The text after the last comma is the final definition and is pushed even when empty.
    r << normalizar(actual);
    return r;
}

// Everything of a file's schema that an upgrade must get right, one line
// per item, sorted: each table's columns and their definitions (an upgrade
// adds columns at the end, so their order is left out), its foreign keys,
// and every index and trigger with its statement.
QStringList esquemaDe(SQLite::Database &db)
{
    QStringList r;
    const QList<Fila> objetos = sql::consultar(
        db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    for (const Fila &o : objetos) {
        const QString tipo = campo::texto(o, "type");
        const QString nombre = campo::texto(o, "name");
        const QString tabla = campo::texto(o, "tbl_name");
        const QString crear = o.value(QStringLiteral("sql")).toString();
        // Indexes and triggers are listed with the table they belong to and their normalized
        // CREATE text.
        if (tipo != QLatin1String("table")) {
            r << QStringLiteral("%1 %2 on %3: %4").arg(tipo, nombre, tabla, normalizar(crear));
            continue;
        }
        r << QStringLiteral("table %1").arg(nombre);
        for (const QString &d : definiciones(crear))
            r << QStringLiteral("table %1 definition: %2").arg(nombre, d);
        // notnull is quoted in the query; a column with no default prints as "default=" because a
        // null value converts to an empty string.
        for (const Fila &c : sql::consultar(db, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"), {nombre}))
            r << QStringLiteral("table %1 column %2 %3 notnull=%4 default=%5 pk=%6")
                     .arg(nombre, campo::texto(c, "name"), campo::texto(c, "type"), c.value(QStringLiteral("notnull")).toString(),
                          c.value(QStringLiteral("dflt_value")).toString(), c.value(QStringLiteral("pk")).toString());
        for (const Fila &f : sql::consultar(db, QStringLiteral("SELECT \"from\", \"table\", \"to\", on_delete FROM pragma_foreign_key_list(?)"), {nombre}))
            r << QStringLiteral("table %1 key %2 -> %3(%4) on delete %5")
                     .arg(nombre, f.value(QStringLiteral("from")).toString(), f.value(QStringLiteral("table")).toString(),
                          f.value(QStringLiteral("to")).toString(), f.value(QStringLiteral("on_delete")).toString());
    }
    // Sorting makes the list independent of sqlite_master order and of where an upgrade appended a
    // column, so two lists compare with ==.
    r.sort();
    return r;
}

// What one schema has and the other lacks, for the failure message.
QString diferencias(const QStringList &actualizado, const QStringList &nuevo)
{
    QStringList r;
    // Lines are matched with contains, so order does not matter; upgraded-only lines come first,
    // each group in its list's sorted order.
    for (const QString &l : actualizado)
        if (!nuevo.contains(l))
            r << QStringLiteral("  only upgraded: ") + l;
    for (const QString &l : nuevo)
        if (!actualizado.contains(l))
            r << QStringLiteral("  only new:      ") + l;
    return r.join(QLatin1Char('\n'));
}

// The schema of a new file, made in a folder of its own.
QStringList esquemaNuevo()
{
    QTemporaryDir carpeta;
    // Pointing the singleton at an empty folder makes db() build a brand-new file there, which is
    // why the result is the new-file schema.
    BaseDatos::instancia().establecerCarpetaDatos(carpeta.path());
    const QStringList r = esquemaDe(BaseDatos::instancia().db());
    // The data folder is reset before returning, and carpeta deletes the temporary folder when it
    // goes out of scope.
    BaseDatos::instancia().establecerCarpetaDatos(QString());
    return r;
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
        // Rows run from v1 to one below the current version; a file that is already current is
        // covered by mismoEsquemaQueUnArchivoNuevo.
        for (int v = 1; v < esquema::kVersionActual; ++v)
            QTest::addRow("v%d", v) << v;
    }

    void actualizaDesdeCadaVersion()
    {
        QFETCH(int, version);
        prepararCarpeta();
        historia::crearBaseVersion(ruta(), version);
        // Counted before db(), because opening is expected to upgrade the file in place.
        const QString filasAntes = historia::conteoFilas(ruta());

        SQLite::Database &db = BaseDatos::instancia().db();
        QCOMPARE(sql::userVersion(db), esquema::kVersionActual);

        // Every row kept; the tables added later exist, empty.
        const QString filasDespues = historia::conteoFilas(ruta());
        // Each space-separated part of the earlier count must appear in the later text, which may
        // hold extra parts for tables added since.
        for (const QString &parte : filasAntes.split(QLatin1Char(' ')))
            QVERIFY2(filasDespues.contains(parte), qPrintable(filasDespues));
        for (const char *t : {"presupuesto_categoria", "presupuesto_config", "transacciones_recurrentes", "sync_control", "sync_tombstones"})
            QVERIFY(sql::existeTabla(db, QString::fromLatin1(t)));
        const QStringList cols = sql::columnasDe(db, QStringLiteral("categorias"));
        QVERIFY(cols.contains(QStringLiteral("codigo_semilla")) && cols.contains(QStringLiteral("schedule_c_linea")));
        QVERIFY(sql::columnasDe(db, QStringLiteral("transacciones")).contains(QStringLiteral("origen")));
        QVERIFY(sql::columnasDe(db, QStringLiteral("cuentas")).contains(QStringLiteral("institucion")));
        // Rows that existed before the upgrade are expected to have a uuid and an origen of
        // 'manual'.
        QCOMPARE(sql::escalar(db, QStringLiteral("SELECT COUNT(*) FROM transacciones WHERE uuid IS NULL OR origen <> 'manual'")).toInt(), 0);
        // The same trigger count that laComparacionVeCadaDiferencia expects of a new file.
        QCOMPARE(sql::escalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'")).toInt(), 30);
        QCOMPARE(sql::escalar(db, QStringLiteral("SELECT monto FROM transacciones WHERE descripcion = 'Mercado'")).toDouble(), 55.5);
        // No seed rows are added to an existing file.
        QCOMPARE(sql::escalar(db, QStringLiteral("SELECT COUNT(*) FROM categorias")).toInt(), 5);

        // The safety copy holds the file as it was: its version, its rows.
        const QString copia = QFileInfo(ruta()).dir().filePath(QStringLiteral("radorede_pre_migracion_v%1.db").arg(version));
        // For version 3 the copy is radorede_pre_migracion_v3.db in the ledger's folder.
        QVERIFY(QFile::exists(copia));
        QCOMPARE(historia::conteoFilas(copia), filasAntes);
        // Opened read-only, so checking the copy cannot change it.
        SQLite::Database leida(copia.toStdString(), SQLite::OPEN_READONLY);
        QCOMPARE(sql::userVersion(leida), version);
        QCOMPARE(sql::escalar(leida, QStringLiteral("SELECT monto FROM transacciones WHERE descripcion = 'Mercado'")).toDouble(), 55.5);
    }

    // A file of any version ends with exactly the schema of a new file: a
    // column, index or trigger that only today's CREATE statements have is
    // a missing upgrade step. The current version is a row too: its file
    // must need no step at all.
    void mismoEsquemaQueUnArchivoNuevo_data()
    {
        QTest::addColumn<int>("version");
        for (int v = 1; v <= esquema::kVersionActual; ++v)
            QTest::addRow("v%d", v) << v;
    }

    void mismoEsquemaQueUnArchivoNuevo()
    {
        QFETCH(int, version);
        // The new-file schema is read first, because esquemaNuevo moves the data folder and resets
        // it, before the old file is built at ruta().
        const QStringList nuevo = esquemaNuevo();
        prepararCarpeta();
        historia::crearBaseVersion(ruta(), version);
        SQLite::Database &db = BaseDatos::instancia().db();
        QCOMPARE(sql::userVersion(db), esquema::kVersionActual);
        const QStringList actualizado = esquemaDe(db);
        QVERIFY2(actualizado == nuevo, qPrintable(QStringLiteral("\n") + diferencias(actualizado, nuevo)));
    }

    // The comparison above sees what it must: every kind of object, and a
    // single column too many.
    void laComparacionVeCadaDiferencia()
    {
        const QStringList nuevo = esquemaNuevo();
        for (const char *esperada : {"table cuentas column institucion TEXT notnull=0 default= pk=0",
                                     "table recibos key transaccion_id -> transacciones(id) on delete CASCADE",
                                     "table presupuesto_config definition: UNIQUE(ambito_id, mes)",
                                     "index idx_categorias_ambito on categorias: CREATE INDEX idx_categorias_ambito ON categorias (ambito_id)"})
            QVERIFY2(nuevo.contains(QString::fromUtf8(esperada)), esperada);
        // Triggers have no definition lines, so the filter counts one line per trigger.
        QCOMPARE(nuevo.filter(QRegularExpression(QStringLiteral("^trigger trg_sync_"))).size(), 30);

        prepararCarpeta();
        historia::crearBaseVersion(ruta(), esquema::kVersionActual);
        {
            // The column is added on a separate connection that closes at the end of the block,
            // before the singleton opens the file; a current file gets no upgrade step that could
            // touch it.
            SQLite::Database db(ruta().toStdString(), SQLite::OPEN_READWRITE);
            db.exec("ALTER TABLE cuentas ADD COLUMN sobrante TEXT");
        }
        const QStringList cambiado = esquemaDe(BaseDatos::instancia().db());
        QCOMPARE(diferencias(cambiado, nuevo), QStringLiteral("  only upgraded: table cuentas column sobrante TEXT notnull=0 default= pk=0\n"
                                                              "  only upgraded: table cuentas definition: sobrante TEXT"));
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
        // A row gets a code only when its name and type both match: Salario as gasto in ambito 2
        // gets none, and Mascotas gets none either.
        QCOMPARE(filas, (QStringList{
            QStringLiteral("1 Salario ingreso seed_salary"), QStringLiteral("1 Comida gasto seed_food"),
            QStringLiteral("1 Mascotas gasto "), QStringLiteral("2 Comida gasto seed_food"),
            QStringLiteral("2 Salario gasto ")})); // same name, other type: no code
    }

    void archivoActualNoSeCopia()
    {
        // Opening creates a current file; closing it lets the second connection below open the
        // same path.
        BaseDatos::instancia().db();
        BaseDatos::instancia().cerrar();
        {
            SQLite::Database db(ruta().toStdString(), SQLite::OPEN_READWRITE);
            // A file already at the current version needs no copy, so no path comes back.
            QVERIFY(!respaldarAntesDeMigrar(db, ruta()).has_value());
        }
        BaseDatos::instancia().db();
        // Reopening shows that a current file also leaves no copy behind.
        QVERIFY(QFileInfo(ruta()).dir().entryList({QStringLiteral("*pre_migracion*")}).isEmpty());
    }

    void nombreDeLaCopia_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("esperada");
        // The suffix goes before the last extension, or at the end when there is none.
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

    // Whatever occupies the copy's name is left as it is; only this file's
    // own copy is taken for the copy, anything else makes a new one under
    // the next name. The upgrade never runs without a real copy.
    void ocupanteDelNombreDeLaCopia_data()
    {
        QTest::addColumn<QString>("ocupante");
        QTest::addColumn<bool>("reutilizada");
        QTest::newRow("this file's own copy") << "propia" << true;
        QTest::newRow("zero-byte file") << "vacio" << false;
        QTest::newRow("text file") << "texto" << false;
        QTest::newRow("folder") << "carpeta" << false;
        QTest::newRow("link to this file's copy") << "enlace" << false;
        QTest::newRow("link to nowhere") << "enlaceRoto" << false;
        QTest::newRow("another ledger's copy") << "otroLibro" << false;
        QTest::newRow("same rows, other version") << "otraVersion" << false;
    }

    void ocupanteDelNombreDeLaCopia()
    {
        QFETCH(QString, ocupante);
        QFETCH(bool, reutilizada);
        prepararCarpeta();
        historia::crearBaseVersion(ruta(), 5);
        const QString filas = historia::conteoFilas(ruta());
        const QString estandar = rutaRespaldoMigracion(ruta(), 5);
        const QString aparte = QFileInfo(ruta()).dir().filePath(QStringLiteral("aparte.db"));
        if (ocupante == QLatin1String("propia") || ocupante == QLatin1String("enlace")) {
            // For "enlace" the real copy sits at aparte.db and the standard name is a symlink to
            // it.
            QVERIFY(QFile::copy(ruta(), ocupante == QLatin1String("propia") ? estandar : aparte));
            if (ocupante == QLatin1String("enlace"))
                QVERIFY(QFile::link(aparte, estandar));
        } else if (ocupante == QLatin1String("vacio") || ocupante == QLatin1String("texto")) {
            QFile f(estandar);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (ocupante == QLatin1String("texto"))
                f.write("copia anterior");
        } else if (ocupante == QLatin1String("carpeta")) {
            QVERIFY(QDir().mkpath(estandar));
        } else if (ocupante == QLatin1String("enlaceRoto")) {
            // aparte.db is not created in this branch, so the link points at nothing.
            QVERIFY(QFile::link(aparte, estandar));
        } else {
            // Both remaining cases start from an exact copy and then differ in one way: one
            // transaction fewer, or a user_version of 4 instead of 5.
            QVERIFY(QFile::copy(ruta(), estandar));
            SQLite::Database d(estandar.toStdString(), SQLite::OPEN_READWRITE);
            if (ocupante == QLatin1String("otroLibro"))
                d.exec("DELETE FROM transacciones WHERE id = (SELECT MAX(id) FROM transacciones)");
            else
                d.exec("PRAGMA user_version = 4");
        }
        const QFileInfo antes(estandar);
        // Only a regular file is hashed; links and folders are checked later by their kind and
        // target.
        const QByteArray huellaAntes = antes.isFile() && !antes.isSymLink() ? huella(estandar) : QByteArray();

        std::optional<QString> copia;
        {
            SQLite::Database db(ruta().toStdString(), SQLite::OPEN_READWRITE);
            copia = respaldarAntesDeMigrar(db, ruta());
        }
        // When the standard name is not reused, the copy goes to the same name with "_2" before
        // the extension.
        const QString esperada = reutilizada ? estandar : QFileInfo(ruta()).dir().filePath(QStringLiteral("radorede_pre_migracion_v5_2.db"));
        QCOMPARE(copia, std::optional<QString>(esperada));
        // The copy is a real file holding the ledger as it was.
        QVERIFY(QFileInfo(esperada).isFile() && !QFileInfo(esperada).isSymLink());
        QCOMPARE(historia::conteoFilas(esperada), filas);
        {
            SQLite::Database leida(esperada.toStdString(), SQLite::OPEN_READONLY);
            QCOMPARE(sql::userVersion(leida), 5);
        }
        // The occupant is as it was.
        const QFileInfo despues(estandar);
        QCOMPARE(despues.isSymLink(), antes.isSymLink());
        QCOMPARE(despues.isDir(), antes.isDir());
        if (antes.isFile() && !antes.isSymLink())
            QCOMPARE(huella(estandar), huellaAntes);
        if (antes.isSymLink())
            QCOMPARE(despues.symLinkTarget(), antes.symLinkTarget());

        QCOMPARE(sql::userVersion(BaseDatos::instancia().db()), esquema::kVersionActual);
        // No temporary file is left, and no third name was needed.
        QVERIFY(QFileInfo(ruta()).dir().entryList({QStringLiteral("*.tmp"), QStringLiteral("*_3.db")}).isEmpty());
    }

    void pasoFallidoNoCambiaNada()
    {
        prepararCarpeta();
        historia::crearBaseVersion(ruta(), 4);
        // A table the version-5 step will try to create with another shape
        // makes its index statement fail.
        {
            SQLite::Database db(ruta().toStdString(), SQLite::OPEN_READWRITE);
            // The file is built as v4 first, and then this table is added with a different shape.
            db.exec("CREATE TABLE presupuesto_config (id INTEGER PRIMARY KEY, otra TEXT)");
        }
        const QString filasAntes = historia::conteoFilas(ruta());
        const QByteArray antes = huella(ruta());
        // The error from the failing step reaches the caller, and the singleton stays closed
        // rather than half-open.
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, BaseDatos::instancia().db());
        QVERIFY(!BaseDatos::instancia().abierta());
        {
            SQLite::Database db(ruta().toStdString(), SQLite::OPEN_READONLY);
            QCOMPARE(sql::userVersion(db), 4);
            QVERIFY(!sql::existeTabla(db, QStringLiteral("transacciones_recurrentes")));
        }
        QCOMPARE(historia::conteoFilas(ruta()), filasAntes);
        // A matching hash shows the failed step left no change at all, not just the same counts.
        QCOMPARE(huella(ruta()), antes);
        // The safety copy made before the attempt stays.
        QVERIFY(QFile::exists(rutaRespaldoMigracion(ruta(), 4)));
    }
};

ORDAVI_TEST_MAIN(PruebaMigraciones)
#include "test_migraciones.moc"
