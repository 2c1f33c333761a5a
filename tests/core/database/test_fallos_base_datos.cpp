// What happens to the ledger when things go wrong: a write killed half-way,
// a file that cannot be opened, a safety copy that cannot be made.
//
// Some cases need a process that dies in the middle of a write. The test
// binary plays that process itself when started with one of the "--hijo-"
// arguments (see main at the end).
#include "comun/azar_prueba.h"
#include "comun/entorno_prueba.h"
#include "comun/sin_privilegios.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "database/modelos/transaccion.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "database/respaldo_migracion.h"
#include "database/sql.h"
#include "fixtures/historia_esquema.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The ledger file's path; carpeta() is its folder.
QString ruta() { return BaseDatos::instancia().rutaArchivo(); }
QString carpeta() { return QFileInfo(ruta()).path(); }
// mkpath also succeeds when the folder already exists, so tests that build the file themselves can
// call this before the first opening.
void prepararCarpeta() { QDir().mkpath(carpeta()); }

// SHA-256 of the whole file, or an empty array when it cannot be opened, so two missing files
// compare equal.
QByteArray huella(const QString &r)
{
    QFile f(r);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Permission bits plus the setuid, setgid and sticky bits from lstat, which does not follow a
// symlink; -1 when lstat fails. A file with rw for the owner alone gives 0600.
int modo(const QString &r)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(r).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The table name is pasted into the SQL text, so callers pass only literal names.
qint64 contar(SQLite::Database &db, const char *tabla)
{
    return sql::escalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabla))).toLongLong();
}

qint64 nuevaCuenta(SQLite::Database &db)
{
    return sql::insertar(db, QStringLiteral("cuentas"), {{QStringLiteral("nombre"), QStringLiteral("Banco")},
                                                         {QStringLiteral("tipo"), QStringLiteral("banco")},
                                                         {QStringLiteral("creado_en"), QStringLiteral("2025-01-01T00:00:00.000")}});
}

// n goes into both the description and the amount, so each saved row differs.
Transaccion gasto(qint64 cuenta, int n)
{
    Transaccion t;
    t.fecha = QStringLiteral("2025-01-02");
    t.descripcion = QStringLiteral("Gasto %1").arg(n);
    t.monto = n;
    t.tipo = QStringLiteral("gasto");
    t.cuentaId = cuenta;
    t.creadoEn = QStringLiteral("2025-01-02T00:00:00.000");
    return t;
}

// ---------------------------------------------------------------------------
// A VFS over the system's one that fails reads or writes of the files whose
// name contains a given text: a disk that reports errors, or one that is
// full, without needing either.
namespace vfs {

// SQLite allocates szOsFile bytes for each open file; this header sits first and the system VFS's
// own file object follows it (a + 1). base must be the first member so the sqlite3_file pointer
// SQLite hands over can be cast to Archivo.
struct Archivo {
    sqlite3_file base;
    sqlite3_file *real;
    // Whether the name given at open contained g_nombre.
    bool objetivo;
};

// State shared by the wrapper functions and set by Fallo's constructor; a second Fallo would
// overwrite it.
sqlite3_vfs *g_sistema = nullptr;
sqlite3_vfs g_fallos;
sqlite3_io_methods g_metodos;
QByteArray g_nombre;
int g_falloLectura = SQLITE_OK;
int g_falloEscritura = SQLITE_OK;

// The system VFS's file object, placed right after the wrapper header.
sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<Archivo *>(f)->real; }
bool objetivo(sqlite3_file *f) { return reinterpret_cast<Archivo *>(f)->objetivo; }

int cerrar(sqlite3_file *f)
{
    // When the real open failed its pMethods is null and there is nothing to close.
    const int r = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    return r;
}
int leer(sqlite3_file *f, void *p, int n, sqlite3_int64 o)
{
    // A targeted file returns the configured code without touching the disk; every other file
    // passes through.
    if (objetivo(f) && g_falloLectura != SQLITE_OK)
        return g_falloLectura;
    return real(f)->pMethods->xRead(real(f), p, n, o);
}
int escribir(sqlite3_file *f, const void *p, int n, sqlite3_int64 o)
{
    if (objetivo(f) && g_falloEscritura != SQLITE_OK)
        return g_falloEscritura;
    return real(f)->pMethods->xWrite(real(f), p, n, o);
}
// The remaining methods forward unchanged; the shared-memory and fetch ones are present because
// g_metodos declares version 3 of the method table.
int truncar(sqlite3_file *f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); }
int sincronizar(sqlite3_file *f, int b) { return real(f)->pMethods->xSync(real(f), b); }
int tamano(sqlite3_file *f, sqlite3_int64 *n) { return real(f)->pMethods->xFileSize(real(f), n); }
int bloquear(sqlite3_file *f, int n) { return real(f)->pMethods->xLock(real(f), n); }
int desbloquear(sqlite3_file *f, int n) { return real(f)->pMethods->xUnlock(real(f), n); }
int reservado(sqlite3_file *f, int *n) { return real(f)->pMethods->xCheckReservedLock(real(f), n); }
int control(sqlite3_file *f, int op, void *a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int sector(sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); }
int caracteristicas(sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int shmMap(sqlite3_file *f, int i, int t, int e, void volatile **p) { return real(f)->pMethods->xShmMap(real(f), i, t, e, p); }
int shmLock(sqlite3_file *f, int o, int n, int b) { return real(f)->pMethods->xShmLock(real(f), o, n, b); }
void shmBarrier(sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shmUnmap(sqlite3_file *f, int b) { return real(f)->pMethods->xShmUnmap(real(f), b); }
int fetch(sqlite3_file *f, sqlite3_int64 o, int n, void **p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
int unfetch(sqlite3_file *f, sqlite3_int64 o, void *p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

// Temporary files can have a null name and are then never targeted. pMethods stays null unless the
// real open installed its own, so SQLite only closes files that really opened, and the real open's
// result is passed through.
int abrir(sqlite3_vfs *, const char *nombre, sqlite3_file *f, int banderas, int *salida)
{
    auto *a = reinterpret_cast<Archivo *>(f);
    a->real = reinterpret_cast<sqlite3_file *>(a + 1);
    a->objetivo = nombre && std::strstr(nombre, g_nombre.constData()) != nullptr;
    a->base.pMethods = nullptr;
    const int r = g_sistema->xOpen(g_sistema, nombre, a->real, banderas, salida);
    if (a->real->pMethods)
        a->base.pMethods = &g_metodos;
    return r;
}

// Fails reads or writes (with the given SQLite codes) of files whose name
// contains `nombre`, until it goes out of scope.
class Fallo {
public:
    Fallo(const QByteArray &nombre, int lectura, int escritura)
    {
        // sqlite3_vfs_find(nullptr) gives the current default VFS; copying it keeps all its entry
        // points except the name, the per-file size and xOpen.
        g_sistema = sqlite3_vfs_find(nullptr);
        g_fallos = *g_sistema;
        g_fallos.zName = "ordavi-fallos";
        // Room for the wrapper header followed by the system's file object.
        g_fallos.szOsFile = int(sizeof(Archivo)) + g_sistema->szOsFile;
        g_fallos.xOpen = abrir;
        g_metodos = sqlite3_io_methods{3, cerrar, leer, escribir, truncar, sincronizar, tamano, bloquear, desbloquear,
                                       reservado, control, sector, caracteristicas, shmMap, shmLock, shmBarrier,
                                       shmUnmap, fetch, unfetch};
        g_nombre = nombre;
        g_falloLectura = lectura;
        g_falloEscritura = escritura;
        // Registering as the default makes every connection opened afterwards, BaseDatos'
        // included, go through this VFS without being told.
        sqlite3_vfs_register(&g_fallos, 1);
    }
    ~Fallo()
    {
        sqlite3_vfs_unregister(&g_fallos);
        // The system VFS becomes the default again for later openings.
        sqlite3_vfs_register(g_sistema, 1);
    }
};

} // namespace vfs

// ---------------------------------------------------------------------------
// The child processes.

void escribirLinea(const QByteArray &linea)
{
    // ::write can write less than asked, so it loops until the whole line is out. On an error or a
    // zero write the child exits at once with 9.
    const QByteArray l = linea + '\n';
    qint64 hecho = 0;
    while (hecho < l.size()) {
        // An unbuffered system write puts each line in the pipe right away, which matters because
        // the parent kills with SIGKILL and buffered output would be lost.
        const ssize_t r = ::write(STDOUT_FILENO, l.constData() + hecho, size_t(l.size() - hecho));
        if (r <= 0)
            ::_exit(9);
        hecho += r;
    }
}

// Commits one account, then dies inside a transaction whose pages have
// already reached the file: the journal left beside it is hot.
[[noreturn]] void hijoTransaccionAbierta()
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // Committed on its own, outside the transaction below.
    nuevaCuenta(db);
    // A small cache makes SQLite write changed pages to the file before the
    // commit, as it does for any large write.
    sql::ejecutar(db, QStringLiteral("PRAGMA cache_size = 10"));
    sql::ejecutar(db, QStringLiteral("BEGIN"));
    // 500 rows of 400 characters are far more than ten cached pages hold, so changed pages spill
    // into the file.
    const QString relleno(400, QLatin1Char('x'));
    for (int i = 0; i < 500; ++i)
        sql::ejecutar(db, QStringLiteral("INSERT INTO cuentas (nombre, tipo, creado_en) VALUES (?, 'banco', '2025-01-01')"), {relleno});
    // Also changed so the parent can check that the old name came back.
    sql::ejecutar(db, QStringLiteral("UPDATE ambitos SET nombre = 'a medias'"));
    // _exit runs no destructors or exit handlers, so no rollback or close happens; the parent
    // checks for exit code 3.
    escribirLinea("muriendo");
    ::_exit(3);
}

// Saves transactions one by one through the repository, printing each id
// once its save returned, until it is killed.
[[noreturn]] void hijoGuardar()
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // The account the parent created before starting this child.
    const qint64 cuenta = sql::escalar(db, QStringLiteral("SELECT MIN(id) FROM cuentas")).toLongLong();
    // Tells the parent the ledger is open, so its random delay counts from here.
    escribirLinea("abierta");
    TransaccionRepositorio repo;
    // Each id is printed only after crear returned, which is what the parent treats as saved.
    for (int i = 0; i < 1000000; ++i)
        escribirLinea(QByteArray::number(repo.crear(gasto(cuenta, i))));
    ::_exit(0);
}

// Opens (and so upgrades) the ledger, printing how long it took.
[[noreturn]] void hijoActualizar()
{
    // Printed before opening, so the parent's delay covers the opening itself.
    escribirLinea("abriendo");
    QElapsedTimer reloj;
    reloj.start();
    BaseDatos::instancia().db();
    // Microseconds; the parent reads the number after "listo ".
    escribirLinea("listo " + QByteArray::number(reloj.nsecsElapsed() / 1000));
    ::_exit(0);
}

// Starts this binary as a child of the given kind over the test's ledger.
QProcess *lanzarHijo(const QString &tipo, QObject *padre)
{
    // padre owns the process and callers delete it themselves after each trial. The arguments
    // match what main parses, and the child's stderr goes to the test log while its stdout is read
    // here.
    auto *p = new QProcess(padre);
    p->setProgram(QCoreApplication::applicationFilePath());
    p->setArguments({QStringLiteral("--hijo-") + tipo, carpeta()});
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start();
    return p;
}

// Polls for up to ms milliseconds for a line that begins with inicio, dropping every other line.
// It returns false at once when the child has ended without that line, waiting in steps of 100 ms.
bool esperarLinea(QProcess *p, const QByteArray &inicio, QByteArray *linea = nullptr, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        while (p->canReadLine()) {
            const QByteArray l = p->readLine().trimmed();
            if (l.startsWith(inicio)) {
                if (linea)
                    *linea = l;
                return true;
            }
        }
        if (p->state() == QProcess::NotRunning)
            return false;
        p->waitForReadyRead(100);
    }
    return false;
}

// How many trials the random-kill tests run; tools/prueba-fallos asks for more.
int ensayos()
{
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so zero,
    // negatives and junk all give 10.
    const int n = qEnvironmentVariableIntValue("ORDAVI_ENSAYOS_FALLOS");
    return n > 0 ? n : 10;
}

// The kinds of start-up fault, as rows of one table.
enum class Falla { bloqueada, carpeta, sinPermiso, soloLectura, carpetaSinEscritura, errorDisco, discoLleno, danada, masNueva, noEsBaseDatos };

} // namespace

// Lets these enums serve as QTest data columns.
Q_DECLARE_METATYPE(Falla)
Q_DECLARE_METATYPE(MotivoFalloApertura)

class PruebaFallosBaseDatos : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        // Undoes the 200 ms wait the bloqueada row sets.
        BaseDatos::instancia().establecerEsperaBloqueo(BaseDatos::kEsperaBloqueoMs);
    }
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    // A write killed inside its transaction leaves a hot journal; the next
    // opening rolls it back and finds every committed row.
    void diarioCalienteDeUnHijoMatado()
    {
        SQLite::Database &db = BaseDatos::instancia().db();
        const qint64 cuenta = nuevaCuenta(db);
        for (int i = 1; i <= 3; ++i)
            TransaccionRepositorio().crear(gasto(cuenta, i));
        // Closed so the child is the only writer and the hash taken next stays valid.
        BaseDatos::instancia().cerrar();
        const QByteArray antes = huella(ruta());

        QProcess *hijo = lanzarHijo(QStringLiteral("transaccion-abierta"), this);
        // Exit code 3 shows the child reached its _exit after printing, not some earlier failure.
        QVERIFY(hijo->waitForFinished(120000));
        QCOMPARE(hijo->exitCode(), 3);
        const QString diario = ruta() + QStringLiteral("-journal");
        // A non-empty journal beside the file is the one the rollback needs.
        QVERIFY2(QFileInfo(diario).size() > 0, "the child left no journal");
        // The uncommitted pages reached the file: without the journal it
        // would not be the committed ledger.
        QVERIFY(huella(ruta()) != antes);

        // Reopening through BaseDatos has to roll the hot journal back.
        SQLite::Database &reabierta = BaseDatos::instancia().db();
        QCOMPARE(contar(reabierta, "cuentas"), 2); // ours and the child's committed one
        QCOMPARE(contar(reabierta, "transacciones"), 3);
        // The name from before the child's UPDATE, so that change was undone.
        QCOMPARE(sql::escalar(reabierta, QStringLiteral("SELECT nombre FROM ambitos")).toString(), QStringLiteral("Personal"));
        QVERIFY(!QFileInfo::exists(diario) || QFileInfo(diario).size() == 0);
        // An empty string means the check found nothing wrong.
        QCOMPARE(BaseDatos::comprobarIntegridad(ruta()), QString());
    }

    void fallosDeArranque_data()
    {
        QTest::addColumn<Falla>("falla");
        QTest::addColumn<MotivoFalloApertura>("motivo");
        // False only for the two rows that create no ledger first, where there is no earlier file
        // to keep.
        QTest::addColumn<bool>("intacto");
        QTest::newRow("bloqueada por otro programa") << Falla::bloqueada << MotivoFalloApertura::bloqueada << true;
        QTest::newRow("una carpeta en su lugar") << Falla::carpeta << MotivoFalloApertura::esCarpeta << false;
        QTest::newRow("sin permiso (modo 000)") << Falla::sinPermiso << MotivoFalloApertura::sinPermiso << true;
        QTest::newRow("solo lectura") << Falla::soloLectura << MotivoFalloApertura::sinPermiso << true;
        QTest::newRow("carpeta sin escritura (0500)") << Falla::carpetaSinEscritura << MotivoFalloApertura::carpetaSinEscritura << true;
        QTest::newRow("error de disco") << Falla::errorDisco << MotivoFalloApertura::errorDisco << true;
        QTest::newRow("disco lleno") << Falla::discoLleno << MotivoFalloApertura::discoLleno << false;
        QTest::newRow("dañada") << Falla::danada << MotivoFalloApertura::danada << true;
        QTest::newRow("de una versión más nueva") << Falla::masNueva << MotivoFalloApertura::versionMasNueva << true;
        QTest::newRow("no es una base de datos") << Falla::noEsBaseDatos << MotivoFalloApertura::noEsBaseDatos << true;
    }

    // Every fault says what it is; a file that must stay as it was does.
    void fallosDeArranque()
    {
        QFETCH(Falla, falla);
        QFETCH(MotivoFalloApertura, motivo);
        QFETCH(bool, intacto);
        prepararCarpeta();
        // These two rows start with no file: one puts a folder at the path, the other must fail
        // while the file is first written.
        if (falla != Falla::carpeta && falla != Falla::discoLleno) {
            BaseDatos::instancia().db();
            // One account and one saved transaction, then close, so the fault hits the next
            // opening.
            TransaccionRepositorio().crear(gasto(nuevaCuenta(BaseDatos::instancia().db()), 1));
            BaseDatos::instancia().cerrar();
        }

        // Each holds its fault for the opening attempt and is reset in a fixed order below.
        std::unique_ptr<SQLite::Database> otro;
        std::unique_ptr<vfs::Fallo> fallo;
        std::unique_ptr<SinPrivilegios> sinPrivilegios;
        switch (falla) {
        case Falla::bloqueada:
            // The wait is shortened so the opening gives up soon against the exclusive lock `otro`
            // keeps until the test ends.
            BaseDatos::instancia().establecerEsperaBloqueo(200);
            otro = std::make_unique<SQLite::Database>(ruta().toStdString(), SQLite::OPEN_READWRITE);
            otro->exec("BEGIN EXCLUSIVE");
            break;
        case Falla::carpeta:
            QVERIFY(QDir().mkpath(ruta()));
            break;
        case Falla::sinPermiso:
        case Falla::soloLectura:
            SinPrivilegios::abrirCamino(QDir::homePath(), carpeta());
            // An empty permission set gives mode 000; the other case leaves read for owner and
            // others only.
            QFile::setPermissions(ruta(), falla == Falla::sinPermiso ? QFileDevice::Permissions()
                                                                      : QFileDevice::ReadOwner | QFileDevice::ReadOther);
            break;
        case Falla::carpetaSinEscritura:
            // The file may be written; its folder takes no new file.
            SinPrivilegios::abrirCamino(QDir::homePath(), carpeta());
            // As Qt flags 0x6666 is read and write for everyone (0666) and 0x5555 is read and
            // enter for everyone (0555).
            QFile::setPermissions(ruta(), QFileDevice::Permissions(0x6666));
            QFile::setPermissions(carpeta(), QFileDevice::Permissions(0x5555));
            break;
        case Falla::errorDisco:
            // strstr matching also catches the journal and any other file whose name contains this
            // text.
            fallo = std::make_unique<vfs::Fallo>("radorede.db", SQLITE_IOERR_READ, SQLITE_OK);
            break;
        case Falla::discoLleno:
            // Every write to the targeted files fails as full, so creating the new ledger cannot
            // succeed.
            fallo = std::make_unique<vfs::Fallo>("radorede.db", SQLITE_OK, SQLITE_FULL);
            break;
        case Falla::danada: {
            // The 100-byte file header stays; the schema's page after it is
            // overwritten.
            QFile f(ruta());
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(100);
            // Overwrites bytes 100 through 4095, the rest of a 4096-byte first page.
            f.write(QByteArray(4096 - 100, '\x5a'));
            break;
        }
        case Falla::masNueva: {
            SQLite::Database nueva(ruta().toStdString(), SQLite::OPEN_READWRITE);
            nueva.exec("PRAGMA user_version = 9");
            break;
        }
        case Falla::noEsBaseDatos: {
            QFile f(ruta());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // CSV text repeated 20 times, with no SQLite header.
            f.write(QByteArray("fecha,descripcion,monto\n2025-01-02,Mercado,55.50\n").repeated(20));
            break;
        }
        }
        // Taken after the fault is set up, so it records only what the opening itself may change.
        const QByteArray antes = huella(ruta());
        if (falla == Falla::sinPermiso || falla == Falla::soloLectura || falla == Falla::carpetaSinEscritura)
            sinPrivilegios = std::make_unique<SinPrivilegios>();

        try {
            BaseDatos::instancia().db();
            QFAIL("the opening had to fail");
        } catch (const ErrorApertura &e) {
            QCOMPARE(e.motivo(), motivo);
            QVERIFY(!e.mensaje().contains(QStringLiteral("no es una base de datos válida"))
                    || motivo == MotivoFalloApertura::noEsBaseDatos);
        }
        // Reset before the folder's mode is restored; 0x7700 gives the owner alone full access
        // (0700) so the folder can be cleaned up.
        sinPrivilegios.reset();
        fallo.reset();
        QFile::setPermissions(carpeta(), QFileDevice::Permissions(0x7700));
        // A failed opening leaves BaseDatos closed.
        QVERIFY(!BaseDatos::instancia().abierta());
        if (intacto)
            QCOMPARE(huella(ruta()), antes);
        // A failed opening leaves no pre-upgrade copy behind.
        QVERIFY(QDir(carpeta()).entryList({QStringLiteral("*pre_migracion*")}).isEmpty());
    }

    // A lock that ends within the wait is no error: the opening, and a save
    // made while another program writes, wait for it.
    void bloqueoBreveSeEspera()
    {
        BaseDatos::instancia().db();
        BaseDatos::instancia().cerrar();
        // Set by the thread once its exclusive lock is held, so the main thread acts only while
        // the lock is on.
        std::atomic<bool> bloqueado{false};
        auto sostener = [&] {
            SQLite::Database otro(ruta().toStdString(), SQLite::OPEN_READWRITE);
            otro.exec("BEGIN EXCLUSIVE");
            bloqueado = true;
            // The openings below are expected to succeed, so the wait restored in init must
            // outlast these 400 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            otro.exec("COMMIT");
        };
        std::thread hilo(sostener);
        while (!bloqueado)
            std::this_thread::yield();
        // Blocks under the lock and returns after the other thread commits.
        SQLite::Database &db = BaseDatos::instancia().db();
        hilo.join();

        bloqueado = false;
        std::thread otroHilo(sostener);
        while (!bloqueado)
            std::this_thread::yield();
        // A write on the already open connection must wait in the same way.
        const qint64 id = nuevaCuenta(db);
        otroHilo.join();
        QVERIFY(id > 0);
    }

    void sinCopiaNoHayActualizacion_data()
    {
        QTest::addColumn<int>("falloEscritura");
        QTest::addColumn<bool>("carpetaEnElTemporal");
        QTest::addColumn<MotivoFalloApertura>("motivo");
        QTest::newRow("disco lleno") << SQLITE_FULL << false << MotivoFalloApertura::copiaSinEspacio;
        QTest::newRow("error al escribir la copia") << SQLITE_IOERR_WRITE << false << MotivoFalloApertura::copiaFallida;
        // A folder at the copy's temporary name blocks the copy with no write error at all.
        QTest::newRow("nombre temporal ocupado") << SQLITE_OK << true << MotivoFalloApertura::copiaFallida;
    }

    // When the copy before an upgrade cannot be made the upgrade does not
    // run: the file keeps its version and its bytes, and nothing is left.
    void sinCopiaNoHayActualizacion()
    {
        QFETCH(int, falloEscritura);
        QFETCH(bool, carpetaEnElTemporal);
        QFETCH(MotivoFalloApertura, motivo);
        prepararCarpeta();
        // An old-version file that the opening will try to upgrade.
        historia::crearBaseVersion(ruta(), 4);
        const QString copia = rutaRespaldoMigracion(ruta(), 4);
        if (carpetaEnElTemporal)
            QVERIFY(QDir().mkpath(copia + QStringLiteral(".tmp/x")));
        const QByteArray antes = huella(ruta());
        {
            std::unique_ptr<vfs::Fallo> fallo;
            if (falloEscritura != SQLITE_OK)
                fallo = std::make_unique<vfs::Fallo>("_pre_migracion", SQLITE_OK, falloEscritura);
            try {
                BaseDatos::instancia().db();
                QFAIL("the opening had to fail");
            } catch (const ErrorApertura &e) {
                QCOMPARE(e.motivo(), motivo);
            }
        }
        // The Fallo has ended at the closing brace, so the file is checked and reopened through
        // the system VFS.
        QCOMPARE(huella(ruta()), antes);
        QVERIFY(!QFileInfo::exists(copia));
        if (!carpetaEnElTemporal)
            QVERIFY(!QFileInfo::exists(copia + QStringLiteral(".tmp")));
        SQLite::Database db(ruta().toStdString(), SQLite::OPEN_READONLY);
        QCOMPARE(sql::userVersion(db), 4);
    }

    // The copy is a whole database of the old version, and only its owner
    // may read it.
    void copiaPreviaEsUnaBaseCompleta()
    {
        prepararCarpeta();
        historia::crearBaseVersion(ruta(), 5);
        const QString filas = historia::conteoFilas(ruta());
        // The opening upgrades the file and leaves the copy beside it.
        BaseDatos::instancia().db();
        const QString copia = rutaRespaldoMigracion(ruta(), 5);
        QCOMPARE(modo(copia), 0600);
        QCOMPARE(historia::conteoFilas(copia), filas);
        SQLite::Database db(copia.toStdString(), SQLite::OPEN_READONLY);
        QCOMPARE(sql::userVersion(db), 5);
        QCOMPARE(BaseDatos::comprobarIntegridad(copia), QString());
    }

    void archivosSoloDelDueno()
    {
        ::umask(022);
        BaseDatos::instancia().db();
        QCOMPARE(modo(ruta()), 0600);
        // The documents folder the program made is the owner's alone.
        QCOMPARE(modo(carpeta()), 0700);
        BaseDatos::instancia().cerrar();

        // 0x6644 as Qt flags is read and write for the owner, read for group and others: 0644, the
        // value the log line expects.
        QFile::setPermissions(ruta(), QFileDevice::Permissions(0x6644));
        // Registered before the call that logs; the test fails if that message never comes.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^\\[BD\\] Permisos de .*radorede\\.db ajustados de 0644 a 0600")));
        BaseDatos::instancia().db();
        QCOMPARE(modo(ruta()), 0600);
    }

    void comprobacionRapida()
    {
        SQLite::Database &db = BaseDatos::instancia().db();
        QCOMPARE(BaseDatos::comprobarIntegridad(ruta()), QString());
        // A table of our own whose index pages get overwritten: the file
        // still opens, the check finds the damage.
        sql::ejecutar(db, QStringLiteral("CREATE TABLE prueba (x TEXT)"));
        sql::ejecutar(db, QStringLiteral("CREATE INDEX idx_prueba ON prueba (x)"));
        sql::enTransaccion(db, [&] {
            for (int i = 0; i < 2000; ++i)
                sql::ejecutar(db, QStringLiteral("INSERT INTO prueba VALUES (?)"), {QStringLiteral("valor %1").arg(i)});
        });
        // rootpage counts from 1, so page p starts at (p - 1) × page size: page 5 at 4096 bytes
        // starts at byte 16384.
        const qint64 pagina = sql::escalar(db, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'idx_prueba'")).toLongLong();
        const qint64 tamPagina = sql::escalar(db, QStringLiteral("PRAGMA page_size")).toLongLong();
        // Closed before the raw write so no open connection still holds the old page.
        BaseDatos::instancia().cerrar();
        {
            QFile f(ruta());
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek((pagina - 1) * tamPagina);
            f.write(QByteArray(int(tamPagina), '\x7f'));
        }
        // The opening still succeeds because only the index's page was overwritten.
        BaseDatos::instancia().db();
        QVERIFY(!BaseDatos::comprobarIntegridad(ruta()).isEmpty());
    }

    void motivosDeSqlite_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("errnoSistema");
        QTest::addColumn<MotivoFalloApertura>("motivo");
        // motivoDeSqlite maps a code plus errno; extended codes such as SQLITE_BUSY_SNAPSHOT map
        // like their primary code.
        QTest::newRow("busy") << SQLITE_BUSY << 0 << MotivoFalloApertura::bloqueada;
        QTest::newRow("busy snapshot") << SQLITE_BUSY_SNAPSHOT << 0 << MotivoFalloApertura::bloqueada;
        QTest::newRow("readonly") << SQLITE_READONLY << 0 << MotivoFalloApertura::sinPermiso;
        QTest::newRow("cantopen eacces") << SQLITE_CANTOPEN << EACCES << MotivoFalloApertura::sinPermiso;
        QTest::newRow("cantopen eisdir") << SQLITE_CANTOPEN_ISDIR << EISDIR << MotivoFalloApertura::esCarpeta;
        QTest::newRow("full") << SQLITE_FULL << 0 << MotivoFalloApertura::discoLleno;
        // With ENOSPC a write error reads as a full disk, so errno decides over the code here.
        QTest::newRow("ioerr enospc") << SQLITE_IOERR_WRITE << ENOSPC << MotivoFalloApertura::discoLleno;
        QTest::newRow("ioerr") << SQLITE_IOERR_READ << EIO << MotivoFalloApertura::errorDisco;
        QTest::newRow("corrupt") << SQLITE_CORRUPT << 0 << MotivoFalloApertura::danada;
        QTest::newRow("notadb") << SQLITE_NOTADB << 0 << MotivoFalloApertura::danada;
        QTest::newRow("error de sql") << SQLITE_ERROR << 0 << MotivoFalloApertura::desconocido;
    }

    void motivosDeSqlite()
    {
        QFETCH(int, codigo);
        QFETCH(int, errnoSistema);
        QFETCH(MotivoFalloApertura, motivo);
        QCOMPARE(BaseDatos::motivoDeSqlite(codigo, errnoSistema), motivo);
    }

    // Saving killed at random moments: every next opening finds every row
    // whose save had returned, and at most the one in flight besides.
    void matarAlGuardar()
    {
        SQLite::Database &db = BaseDatos::instancia().db();
        // The account each child finds through MIN(id).
        nuevaCuenta(db);
        BaseDatos::instancia().cerrar();
        const int n = ensayos();
        // Ids the children reported as saved, carried over from trial to trial.
        QSet<qint64> guardadas;
        int ensayosConEscrituras = 0;
        for (int i = 0; i < n; ++i) {
            QProcess *hijo = lanzarHijo(QStringLiteral("guardar"), this);
            QVERIFY(esperarLinea(hijo, "abierta"));
            QThread::usleep(azarPrueba().bounded(300000));
            ::kill(pid_t(hijo->processId()), SIGKILL);
            QVERIFY(hijo->waitForFinished(30000));
            // Lines that do not parse as a number, such as "abierta", are skipped.
            const QList<QByteArray> lineas = hijo->readAllStandardOutput().split('\n');
            int nuevas = 0;
            for (const QByteArray &l : lineas) {
                bool ok = false;
                const qint64 id = l.trimmed().toLongLong(&ok);
                if (ok) {
                    guardadas.insert(id);
                    ++nuevas;
                }
            }
            if (nuevas > 0)
                ++ensayosConEscrituras;
            delete hijo;

            SQLite::Database &reabierta = BaseDatos::instancia().db();
            QSet<qint64> halladas;
            for (const Fila &f : sql::consultar(reabierta, QStringLiteral("SELECT id FROM transacciones")))
                halladas.insert(f.value(QStringLiteral("id")).toLongLong());
            // QSet::contains with a set is true only when every reported id is present.
            QVERIFY2(halladas.contains(guardadas), qPrintable(QStringLiteral("trial %1: a saved row is missing").arg(i)));
            // At most the save in flight when it was killed went in unreported.
            QVERIFY(halladas.size() <= guardadas.size() + 1);
            // Taking what was found makes any unreported row part of the next trial's baseline.
            guardadas = halladas;
            QCOMPARE(BaseDatos::comprobarIntegridad(ruta()), QString());
            BaseDatos::instancia().cerrar();
        }
        qInfo("%d trials of saving killed at random: every next start opened the ledger with every saved row "
              "(%d trials killed it after some saves, %lld rows in the end).",
              n, ensayosConEscrituras, qlonglong(guardadas.size()));
        // At least one trial must kill after a save, or no trial tested a saved row.
        QVERIFY(ensayosConEscrituras > 0);
    }

    // An upgrade killed at random moments: every next opening finishes it
    // and finds every row the old file had.
    void matarAlActualizar()
    {
        prepararCarpeta();
        historia::crearBaseVersion(ruta(), 4);
        {
            // Enough rows that the upgrade takes a while to kill it in.
            SQLite::Database db(ruta().toStdString(), SQLite::OPEN_READWRITE);
            sql::enTransaccion(db, [&] {
                // Rows to make the upgrade long enough to be killed partway.
                for (int i = 0; i < 4000; ++i)
                    sql::ejecutar(db, QStringLiteral("INSERT INTO transacciones (fecha, descripcion, monto, tipo, cuenta_id, creado_en)"
                                                     " VALUES ('2024-06-01', ?, 1, 'gasto', 1, '2024-06-01T00:00:00.000')"),
                                  {QStringLiteral("fila %1").arg(i)});
            });
        }
        const QString filas = historia::conteoFilas(ruta());
        const QString original = carpeta() + QStringLiteral("/original.db");
        // Each trial restarts from this copy of the old file.
        QVERIFY(QFile::copy(ruta(), original));

        // One run to the end tells how long an upgrade takes.
        QProcess *medida = lanzarHijo(QStringLiteral("actualizar"), this);
        QByteArray linea;
        QVERIFY(esperarLinea(medida, "listo", &linea));
        QVERIFY(medida->waitForFinished(60000));
        // mid(6) skips "listo ", so "listo 250000" gives 250000; the floor of 1000 µs keeps the
        // random bound from being tiny.
        const qint64 duracionUs = qMax<qint64>(1000, linea.mid(6).toLongLong());
        delete medida;

        const int n = ensayos();
        int interrumpidas = 0;
        for (int i = 0; i < n; ++i) {
            // The ledger, its journal and earlier copies go, so every trial starts from the same
            // old file.
            QFile::remove(ruta());
            QFile::remove(ruta() + QStringLiteral("-journal"));
            for (const QString &c : QDir(carpeta()).entryList({QStringLiteral("*pre_migracion*")}))
                QFile::remove(carpeta() + QLatin1Char('/') + c);
            QVERIFY(QFile::copy(original, ruta()));

            QProcess *hijo = lanzarHijo(QStringLiteral("actualizar"), this);
            QVERIFY(esperarLinea(hijo, "abriendo"));
            // Up to 1.2 times the measured run, so some kills land after the upgrade has ended.
            QThread::usleep(azarPrueba().bounded(quint32(duracionUs * 1.2)));
            ::kill(pid_t(hijo->processId()), SIGKILL);
            QVERIFY(hijo->waitForFinished(30000));
            // No "listo" means the child died before its opening returned.
            if (!hijo->readAllStandardOutput().contains("listo"))
                ++interrumpidas;
            delete hijo;

            SQLite::Database &db = BaseDatos::instancia().db();
            // Reopening has to finish any upgrade the kill interrupted.
            QCOMPARE(sql::userVersion(db), 8);
            const QString despues = historia::conteoFilas(ruta());
            // Each space-separated piece of the old counts must still appear in the new ones.
            for (const QString &parte : filas.split(QLatin1Char(' ')))
                QVERIFY2(despues.contains(parte), qPrintable(despues));
            QCOMPARE(BaseDatos::comprobarIntegridad(ruta()), QString());
            const QString copia = rutaRespaldoMigracion(ruta(), 4);
            QCOMPARE(historia::conteoFilas(copia), filas);
            BaseDatos::instancia().cerrar();
        }
        qInfo("%d trials of upgrading killed at random (%d of them before the upgrade ended): every next start "
              "opened the ledger at version 8 with every row, and the safety copy held the old file.",
              n, interrumpidas);
    }
};

int main(int argc, char *argv[])
{
    // Child mode: argv[1] names the kind after "--hijo-" and argv[2] gives the ledger folder.
    if (argc >= 3 && std::strncmp(argv[1], "--hijo-", 7) == 0) {
        QCoreApplication app(argc, argv);
        // Set before any db() call so the child opens the parent's ledger.
        BaseDatos::instancia().establecerCarpetaDatos(QString::fromLocal8Bit(argv[2]));
        const QByteArray tipo(argv[1] + 7);
        if (tipo == "transaccion-abierta")
            hijoTransaccionAbierta();
        if (tipo == "guardar")
            hijoGuardar();
        if (tipo == "actualizar")
            hijoActualizar();
        // Unknown kinds return 2; the known ones end in _exit and never return here.
        return 2;
    }
    // Built only in the test process, before the application object; children never reach this.
    EntornoPrueba entorno;
    QApplication app(argc, argv);
    PruebaFallosBaseDatos prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_fallos_base_datos.moc"
