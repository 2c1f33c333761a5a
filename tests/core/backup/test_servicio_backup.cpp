// Copies of the ledger: the automatic one and its retention, the manual
// export, and the restore, which must never lose the ledger it replaces.

#include "backup/servicio_backup.h"
#include "comun/azar_prueba.h"
#include "comun/entorno_prueba.h"
#include "comun/sin_privilegios.h"
#include "database/base_datos.h"
#include "database/sql.h"
#include "fixtures/historia_esquema.h"
#include "database/respaldo_migracion.h"
#include "preferencias/preferencias_backup.h"
#include "utilidades/reloj.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

// Fixed day. init sets the clock to 09:00 on it, so today's automatic copy is
// "radorede_backup_2025-03-18.db".
const QDate kHoy(2025, 3, 18);

QString libro() { return BaseDatos::instancia().rutaArchivo(); }
// The shared connection, which opens the ledger on first use.
SQLite::Database &db() { return BaseDatos::instancia().db(); }

// Each test's own files, removed before the next.
QString trabajo() { return QDir::home().filePath(QStringLiteral("trabajo")); }
QString enTrabajo(const char *nombre) { return QDir(trabajo()).filePath(QString::fromLatin1(nombre)); }

// Creates the folder on each call, so the caller always gets one that exists.
QString carpetaCopias()
{
    const QString c = enTrabajo("copias");
    QDir().mkpath(c);
    return c;
}

QByteArray bytes(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribir(const QString &ruta, const QByteArray &contenido)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(contenido), qint64(contenido.size()));
}

// A bank account with a fixed creation date. cuentas() reads the names back in id order.
void nuevaCuenta(SQLite::Database &d, const QString &nombre)
{
    sql::ejecutar(d, QStringLiteral("INSERT INTO cuentas (nombre, tipo, creado_en) VALUES (?, 'banco', '2025-01-01')"), {nombre});
}

// The accounts' names, in order: what tells one ledger from another.
QString cuentas(const QString &ruta)
{
    // Read-only, so summarising never changes the file, even for a kept ledger.
    SQLite::Database d(ruta.toStdString(), SQLite::OPEN_READONLY);
    QStringList n;
    for (const Fila &f : sql::consultar(d, QStringLiteral("SELECT nombre FROM cuentas ORDER BY id")))
        n << f.value(QStringLiteral("nombre")).toString();
    return n.join(QLatin1Char(','));
}

// A ledger with enough rows to fill many pages.
void llenar(SQLite::Database &d, const QString &marca, int filas)
{
    // One transaction for all rows, so hundreds of inserts commit once. Each description is the
    // mark, 200 'x' and the index, about 207 bytes, so 6000 rows make over a megabyte.
    sql::enTransaccion(d, [&] {
        nuevaCuenta(d, marca);
        const QString relleno(200, QLatin1Char('x'));
        for (int i = 0; i < filas; ++i)
            sql::ejecutar(d, QStringLiteral("INSERT INTO transacciones (fecha, descripcion, monto, tipo, cuenta_id, creado_en)"
                                            " VALUES ('2025-01-02', ?, 1, 'gasto', 1, '2025-01-02T00:00:00.000')"),
                          {marca + relleno + QString::number(i)});
    });
}

// As the screen does it: the shared connection closed, then the file replaced.
QString restaurar(const QString &elegido, const QDateTime &ahora)
{
    // Closed first, so the file is not open while it is replaced.
    BaseDatos::instancia().cerrar();
    return ServicioBackup::restaurar(elegido, libro(), ahora);
}

QStringList nombresEn(const QString &carpeta)
{
    // Sorted by name, without dot entries. Hidden files are not listed, since Hidden is not
    // passed.
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// Debug lines of the automatic backup, caught while the test runs.
QStringList &lineasBackup()
{
    // A function-local static, so the plain-function handler and the tests share one list.
    static QStringList l;
    return l;
}
// The handler that was in place before, kept globally because a message handler is a bare function
// pointer with no state of its own.
QtMessageHandler g_anterior = nullptr;
void capturar(QtMsgType tipo, const QMessageLogContext &ctx, const QString &m)
{
    // Only lines starting with "[Backup automático]" are caught. Everything else goes on to the
    // previous handler, if one was set.
    if (m.startsWith(QStringLiteral("[Backup automático]")))
        lineasBackup() << m;
    else if (g_anterior)
        g_anterior(tipo, ctx, m);
}

// Catches the automatic backup's lines while it lives.
struct Captura {
    QtMessageHandler anterior;
    Captura()
    {
        // Cleared on each new capture, so a test sees only its own run's lines.
        lineasBackup().clear();
        anterior = qInstallMessageHandler(capturar);
        g_anterior = anterior;
    }
    // Puts back the handler saved at construction.
    ~Captura() { qInstallMessageHandler(anterior); }
};

int ensayos()
{
    // ORDAVI_ENSAYOS_FALLOS sets the number of killed-restore trials. Unset, non-numeric, zero or
    // negative values give 8.
    const int n = qEnvironmentVariableIntValue("ORDAVI_ENSAYOS_FALLOS");
    return n > 0 ? n : 8;
}

// Polls the child's output. Returns true at the first line that starts with inicio after trimming,
// and false when the process has ended or ms milliseconds pass. Each round waits up to 50 ms for
// more output.
bool esperarLinea(QProcess *p, const QByteArray &inicio, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        while (p->canReadLine())
            if (p->readLine().trimmed().startsWith(inicio))
                return true;
        // Checked after draining the complete lines, so a line printed just before exit still
        // counts.
        if (p->state() == QProcess::NotRunning)
            return false;
        p->waitForReadyRead(50);
    }
    return false;
}

} // namespace

// Both enums become usable as test data columns.
Q_DECLARE_METATYPE(MotivoCopiaNoValida)
Q_DECLARE_METATYPE(MotivoFalloBackup)

class PruebaServicioBackup : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        QDir(trabajo()).removeRecursively();
        QDir().mkpath(trabajo());
        Reloj::establecer(QDateTime(kHoy, QTime(9, 0)));
        // Opens the ledger, creating it in the fresh environment.
        db();
    }

    void nombreDeLaCopia() { QCOMPARE(ServicioBackup::nombreCopia(QDate(2025, 1, 5)), QStringLiteral("radorede_backup_2025-01-05.db")); }

    void retencion_data()
    {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QStringList>("despues");
        QStringList siete;
        for (int d = 11; d <= 17; ++d)
            siete << QStringLiteral("radorede_backup_2025-03-%1.db").arg(d);
        // Seven earlier days plus today is eight files. The oldest, the 11th, goes, leaving the
        // 12th to the 18th.
        QTest::newRow("seven earlier days and today") << siete << (siete.mid(1) << QStringLiteral("radorede_backup_2025-03-18.db"));
        // Three earlier days plus today: nothing is removed.
        QTest::newRow("fewer than seven") << siete.mid(4) << (siete.mid(4) << QStringLiteral("radorede_backup_2025-03-18.db"));
        // Names close to the copy pattern that are not copies, so they must stay as they were.
        QStringList ajenos{QStringLiteral("otro.db"), QStringLiteral("radorede_backup_x.txt"), QStringLiteral("radorede_backup_2020-01-01.db.tmp")};
        QStringList esperado = ajenos;
        esperado << siete.mid(1) << QStringLiteral("radorede_backup_2025-03-18.db");
        QTest::newRow("other files untouched") << (ajenos + siete) << esperado;
        // Older than all but a folder: not a copy, so neither counted nor removed.
        QTest::newRow("folder with the prefix") << (QStringList{QStringLiteral("radorede_backup_2000-01-01.db/")} + siete)
                                               << (QStringList{QStringLiteral("radorede_backup_2000-01-01.db")} + siete.mid(1)
                                                   << QStringLiteral("radorede_backup_2025-03-18.db"));
    }

    void retencion()
    {
        QFETCH(QStringList, antes);
        QFETCH(QStringList, despues);
        const QString c = carpetaCopias();
        // Each file holds its own name as bytes, so survivors can be checked as untouched. Names
        // ending in '/' are made as folders.
        for (const QString &n : antes) {
            if (n.endsWith(QLatin1Char('/')))
                QVERIFY(QDir(c).mkdir(n.chopped(1)));
            else
                escribir(QDir(c).filePath(n), n.toUtf8());
        }
        PreferenciasBackup().guardarCarpeta(c);
        {
            Captura captura;
            // The automatic backup returns a future. Waiting for it lets the results be checked,
            // and the capture ends only afterwards.
            ServicioBackup::ejecutarAutomatico().waitForFinished();
        }
        despues.sort();
        QCOMPARE(nombresEn(c), despues);
        for (const QString &n : antes)
            if (despues.contains(n) && !n.startsWith(QLatin1String("radorede_backup_2025-03-18")) && !n.endsWith(QLatin1Char('/')))
                QCOMPARE(bytes(QDir(c).filePath(n)), n.toUtf8());
        // Today's copy is a whole database that passes the integrity check.
        QCOMPARE(BaseDatos::comprobarIntegridad(QDir(c).filePath(QStringLiteral("radorede_backup_2025-03-18.db"))), QString());
        // No captured line reports an error.
        QCOMPARE(lineasBackup().filter(QStringLiteral("Error")), QStringList());
    }

    void sieteDiasSeguidos()
    {
        const QString c = carpetaCopias();
        PreferenciasBackup().guardarCarpeta(c);
        // Ten mornings in a row from kHoy. Only the last seven copies, days 3 to 9, remain.
        for (int d = 0; d < 10; ++d) {
            Reloj::establecer(QDateTime(kHoy.addDays(d), QTime(8, 0)));
            ServicioBackup::ejecutarAutomatico().waitForFinished();
        }
        QStringList esperado;
        for (int d = 3; d < 10; ++d)
            esperado << ServicioBackup::nombreCopia(kHoy.addDays(d));
        QCOMPARE(nombresEn(c), esperado);
    }

    void dosIniciosEnUnDiaDejanLaUltima()
    {
        const QString c = carpetaCopias();
        PreferenciasBackup().guardarCarpeta(c);
        ServicioBackup::ejecutarAutomatico().waitForFinished();
        // An account is added between the two runs. Finding it in the only file shows the 18:00
        // run replaced the 09:00 copy.
        nuevaCuenta(db(), QStringLiteral("Later"));
        Reloj::establecer(QDateTime(kHoy, QTime(18, 0)));
        ServicioBackup::ejecutarAutomatico().waitForFinished();
        QCOMPARE(nombresEn(c), QStringList{ServicioBackup::nombreCopia(kHoy)});
        QVERIFY(cuentas(QDir(c).filePath(ServicioBackup::nombreCopia(kHoy))).endsWith(QLatin1String("Later")));
    }

    void carpetaDesaparecidaNoEscribeNada()
    {
        const QString c = enTrabajo("usb/copias");
        PreferenciasBackup().guardarCarpeta(c);
        {
            Captura captura;
            ServicioBackup::ejecutarAutomatico().waitForFinished();
        }
        // The missing folder is not created, not even its parent.
        QVERIFY(!QFileInfo::exists(enTrabajo("usb")));
        // Nothing is logged, not even an error.
        QCOMPARE(lineasBackup(), QStringList());
        // The choice stays for when the drive is back.
        QCOMPARE(PreferenciasBackup().obtenerCarpeta(), std::optional<QString>(c));
    }

    void sinCarpetaNoHaceNada()
    {
        const QStringList antes = nombresEn(QFileInfo(libro()).absolutePath());
        // With no folder chosen, the returned future is already finished.
        QVERIFY(ServicioBackup::ejecutarAutomatico().isFinished());
        QCOMPARE(nombresEn(QFileInfo(libro()).absolutePath()), antes);
    }

    void falloSeRegistraYNoDejaTemporales()
    {
        const QString c = carpetaCopias();
        // A folder where today's file should go: the rename fails.
        QVERIFY(QDir(c).mkdir(ServicioBackup::nombreCopia(kHoy)));
        // Eight earlier copies plus the folder make nine entries. Had retention run, it would have
        // removed some of the eight, as in the seven-day tests.
        for (int d = 1; d <= 8; ++d)
            escribir(QDir(c).filePath(ServicioBackup::nombreCopia(kHoy.addDays(-d))), "x");
        PreferenciasBackup().guardarCarpeta(c);
        {
            Captura captura;
            ServicioBackup::ejecutarAutomatico().waitForFinished();
        }
        // Exactly one line, the error, and nothing else.
        QCOMPARE(lineasBackup().size(), 1);
        QVERIFY2(lineasBackup().first().startsWith(QStringLiteral("[Backup automático] Error: ")), qPrintable(lineasBackup().first()));
        // The retention did not run after the failed copy, and no half file stays.
        QCOMPARE(nombresEn(c).size(), 9);
        QCOMPARE(nombresEn(c).filter(QStringLiteral(".tmp")), QStringList());
    }

    // Why an automatic backup made no copy, as the screens will say it.
    void motivoDelFallo_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<MotivoFalloBackup>("motivo");
        // A missing folder and a file in its place both give carpetaNoEncontrada. A read-only
        // folder gives sinPermiso, and a name taken by a folder gives otro.
        QTest::newRow("missing folder") << QStringLiteral("falta") << MotivoFalloBackup::carpetaNoEncontrada;
        QTest::newRow("a file in its place") << QStringLiteral("archivo") << MotivoFalloBackup::carpetaNoEncontrada;
        QTest::newRow("read-only folder") << QStringLiteral("soloLectura") << MotivoFalloBackup::sinPermiso;
        QTest::newRow("today's name taken by a folder") << QStringLiteral("nombreOcupado") << MotivoFalloBackup::otro;
    }

    void motivoDelFallo()
    {
        QFETCH(QString, caso);
        QFETCH(MotivoFalloBackup, motivo);
        QString c = enTrabajo("usb/copias");
        std::unique_ptr<SinPrivilegios> sinPrivilegios;
        if (caso == QLatin1String("archivo")) {
            // A regular file stands where the folder should be.
            c = enTrabajo("copias.db");
            escribir(c, "x");
        } else if (caso == QLatin1String("soloLectura")) {
            c = carpetaCopias();
            // Only the folder is closed: the ledger stays readable.
            SinPrivilegios::abrirCamino(QDir::homePath(), QFileInfo(libro()).absolutePath());
            QFile::setPermissions(libro(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
            SinPrivilegios::abrirCamino(QDir::homePath(), c);
            // In Qt's permission flags, 0x5555 is read and execute for owner, user, group and
            // other, with no write bit.
            QFile::setPermissions(c, QFileDevice::Permissions(0x5555));
            // Made after the permissions are set, and reset as soon as the attempt returns.
            sinPrivilegios = std::make_unique<SinPrivilegios>();
        } else if (caso == QLatin1String("nombreOcupado")) {
            c = carpetaCopias();
            QVERIFY(QDir(c).mkdir(ServicioBackup::nombreCopia(kHoy)));
        }
        // Called directly with the folder, it returns the failure instead of logging it.
        const std::optional<FalloBackup> fallo = ServicioBackup::intentarCopia(c, libro(), kHoy);
        sinPrivilegios.reset();
        // Whichever case ran, the ledger folder goes back to 0x7700: read, write and execute for
        // owner and user only.
        QFile::setPermissions(QFileInfo(libro()).absolutePath(), QFileDevice::Permissions(0x7700));
        QVERIFY(fallo);
        QCOMPARE(fallo->motivo, motivo);
        QCOMPARE(fallo->carpeta, c);
        QCOMPARE(fallo->dia, kHoy);
        QVERIFY(!fallo->detalle.isEmpty());
        QVERIFY(ServicioBackup::textoFallo(*fallo).contains(c));
        // Where the folder exists, the failed attempt left no ".tmp" file in it.
        if (QFileInfo(c).isDir())
            QCOMPARE(nombresEn(c).filter(QStringLiteral(".tmp")), QStringList());
    }

    // A failure stays until a later backup succeeds; the user is told once
    // for a run of failed starts, and again only after a success.
    void falloSeGuardaHastaUnExito()
    {
        // This folder does not exist, so every run fails until it is made.
        const QString c = enTrabajo("usb/copias");
        PreferenciasBackup().guardarCarpeta(c);
        // No failure is recorded before the first run.
        QCOMPARE(ServicioBackup::ultimoFallo(), std::nullopt);
        ServicioBackup::ejecutarAutomatico().waitForFinished();
        const std::optional<FalloBackup> primero = ServicioBackup::ultimoFallo();
        QVERIFY(primero);
        QCOMPARE(primero->motivo, MotivoFalloBackup::carpetaNoEncontrada);
        // The first failure of a run is the one to tell.
        QCOMPARE(ServicioBackup::falloPorAvisar(), primero);
        ServicioBackup::marcarFalloAvisado();
        QCOMPARE(ServicioBackup::falloPorAvisar(), std::nullopt);

        // The next start fails too: the same run, nothing more to tell.
        Reloj::establecer(QDateTime(kHoy.addDays(1), QTime(9, 0)));
        ServicioBackup::ejecutarAutomatico().waitForFinished();
        // The stored failure moves to the new day but stays marked as told.
        QCOMPARE(ServicioBackup::ultimoFallo()->dia, kHoy.addDays(1));
        QCOMPARE(ServicioBackup::falloPorAvisar(), std::nullopt);

        // Once the folder exists, the next run succeeds, clears the failure and writes the copy
        // for the clock's current day.
        QVERIFY(QDir().mkpath(c));
        ServicioBackup::ejecutarAutomatico().waitForFinished();
        QCOMPARE(ServicioBackup::ultimoFallo(), std::nullopt);
        QCOMPARE(nombresEn(c), QStringList{ServicioBackup::nombreCopia(kHoy.addDays(1))});

        // A new run after the success is told again.
        QVERIFY(QDir(enTrabajo("usb")).removeRecursively());
        ServicioBackup::ejecutarAutomatico().waitForFinished();
        QVERIFY(ServicioBackup::falloPorAvisar());
        // A later failure of the same run keeps it untold, not told twice.
        ServicioBackup::ejecutarAutomatico().waitForFinished();
        QVERIFY(ServicioBackup::falloPorAvisar());
    }

    // The newest kept ledger is the last restore's or undo's, whatever the
    // clock says: one that stands still, or one set back.
    void copiasGuardadasEnOrden_data()
    {
        // Seconds the clock moves between each step.
        QTest::addColumn<int>("pasoSegundos");
        QTest::newRow("clock stands still") << 0;
        QTest::newRow("clock goes back") << -60;
        QTest::newRow("clock goes on") << 60;
    }

    void copiasGuardadasEnOrden()
    {
        QFETCH(int, pasoSegundos);
        const QString copia = enTrabajo("copia.db");
        ServicioBackup::exportar(libro(), copia);
        QDateTime ahora(kHoy, QTime(12, 0));
        QStringList guardadas;
        // Three rounds of restore and undo make six kept ledgers. Right after each restore, its
        // kept ledger is the one an undo would bring back.
        for (int i = 0; i < 3; ++i) {
            guardadas << restaurar(copia, ahora);
            QCOMPARE(ServicioBackup::copiaParaDeshacer(libro()), guardadas.last());
            ahora = ahora.addSecs(pasoSegundos);
            BaseDatos::instancia().cerrar();
            guardadas << ServicioBackup::deshacerRestauracion(libro(), ahora);
            // An undo is the newest: there is nothing to undo now.
            QCOMPARE(ServicioBackup::copiaParaDeshacer(libro()), QString());
            ahora = ahora.addSecs(pasoSegundos);
        }
        // All six names differ, even when the clock stands still or goes back.
        QCOMPARE(QSet<QString>(guardadas.cbegin(), guardadas.cend()).size(), guardadas.size());
        // The newest three stay.
        QStringList esperadas;
        // The newest kConservarGuardadas stay, by the order they were made, not by the time in
        // their names.
        for (const QString &g : guardadas.mid(guardadas.size() - ServicioBackup::kConservarGuardadas))
            esperadas << QFileInfo(g).fileName();
        esperadas.sort();
        // The filter matches both restore and undo ledgers, which share one retention.
        QCOMPARE(nombresEn(QFileInfo(libro()).absolutePath()).filter(QStringLiteral("radorede_antes_de_")), esperadas);
    }

    // A ledger that does not open can be replaced by the newest kept ledger
    // or the newest backup; the file in place is kept aside and no later
    // restore removes it.
    void recuperarLibroQueNoAbre_data()
    {
        QTest::addColumn<bool>("desdeCopia");
        QTest::newRow("kept by a restore") << false;
        QTest::newRow("newest backup") << true;
    }

    void recuperarLibroQueNoAbre()
    {
        QFETCH(bool, desdeCopia);
        nuevaCuenta(db(), QStringLiteral("Good"));
        const QString c = carpetaCopias();
        if (desdeCopia) {
            // Today's real copy, plus an older file that is no ledger, so the newest backup is the
            // one offered.
            ServicioBackup::exportar(libro(), QDir(c).filePath(ServicioBackup::nombreCopia(kHoy)));
            escribir(QDir(c).filePath(ServicioBackup::nombreCopia(kHoy.addDays(-3))), "old");
        } else {
            const QString copia = enTrabajo("copia.db");
            ServicioBackup::exportar(libro(), copia);
            // Restoring at 08:00 keeps the current ledger under "…_080000.db", which becomes the
            // kept ledger to recover from.
            restaurar(copia, QDateTime(kHoy, QTime(8, 0)));
        }
        BaseDatos::instancia().cerrar();
        // "not a ledger\n" is 13 bytes, so this is 1300 bytes of text and no SQLite file.
        const QByteArray roto = QByteArray("not a ledger\n").repeated(100);
        escribir(libro(), roto);
        QVERIFY_THROWS_EXCEPTION(ErrorApertura, BaseDatos::instancia().db());

        // Returns the newest kept ledger beside the ledger and the newest backup in folder c.
        const ServicioBackup::Recuperables r = ServicioBackup::recuperables(libro(), c);
        const QString elegida = desdeCopia ? r.copia : r.guardada;
        QCOMPARE(QFileInfo(elegida).fileName(),
                 desdeCopia ? ServicioBackup::nombreCopia(kHoy) : QStringLiteral("radorede_antes_de_restaurar_2025-03-18_080000.db"));
        // With no backup folder, no copy is offered.
        QCOMPARE(ServicioBackup::recuperables(libro(), std::nullopt).copia, QString());

        // The broken file is set aside under kPrefijoApartado with its bytes intact, and the
        // chosen ledger takes its place.
        const QString apartado = ServicioBackup::recuperar(elegida, libro(), QDateTime(kHoy, QTime(9, 30)));
        QVERIFY(QFileInfo(apartado).fileName().startsWith(QLatin1String(ServicioBackup::kPrefijoApartado)));
        QCOMPARE(bytes(apartado), roto);
        QCOMPARE(cuentas(libro()), QStringLiteral("Good"));
        const QString otra = enTrabajo("otra.db");
        ServicioBackup::exportar(libro(), otra);
        // kConservarGuardadas+1 restores at 10:00, 10:01 and so on would push any kept ledger out
        // of the newest N, yet the set-aside file stays.
        for (int i = 0; i < ServicioBackup::kConservarGuardadas + 1; ++i)
            restaurar(otra, QDateTime(kHoy, QTime(10, i)));
        QCOMPARE(bytes(apartado), roto);
    }

    void exportarCopiaCompleta()
    {
        llenar(db(), QStringLiteral("Mine"), 50);
        const QString destino = enTrabajo("manual.db");
        // An existing file with the destination's name is replaced.
        escribir(destino, "an older file of that name");
        ServicioBackup::exportar(libro(), destino);
        QCOMPARE(BaseDatos::comprobarIntegridad(destino), QString());
        QCOMPARE(cuentas(destino), cuentas(libro()));
        // Neither group nor others may read the copy.
        QVERIFY((QFile::permissions(destino) & (QFile::ReadOther | QFile::ReadGroup)) == 0);
        QVERIFY(!QFileInfo::exists(destino + QStringLiteral(".tmp")));
    }

    void exportarSobreElLibroSeRechaza()
    {
        const QByteArray antes = bytes(libro());
        // Targets the ledger itself or its journal name. Both are refused with ErrorOperacion
        // before anything is written.
        QVERIFY_THROWS_EXCEPTION(ErrorOperacion, ServicioBackup::exportar(libro(), libro()));
        QVERIFY_THROWS_EXCEPTION(ErrorOperacion, ServicioBackup::exportar(libro(), libro() + QStringLiteral("-journal")));
        QCOMPARE(bytes(libro()), antes);
        QVERIFY(!QFileInfo::exists(libro() + QStringLiteral("-journal")));
    }

    void restaurarRechaza_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<MotivoCopiaNoValida>("motivo");
        QTest::newRow("random bytes") << "azar" << MotivoCopiaNoValida::noEsBaseDatos;
        QTest::newRow("picture") << "imagen" << MotivoCopiaNoValida::noEsBaseDatos;
        QTest::newRow("empty file") << "vacio" << MotivoCopiaNoValida::noEsBaseDatos;
        QTest::newRow("truncated copy") << "truncada" << MotivoCopiaNoValida::danada;
        QTest::newRow("version 9") << "v9" << MotivoCopiaNoValida::versionNoValida;
        QTest::newRow("version 0 with the tables") << "v0" << MotivoCopiaNoValida::versionNoValida;
        QTest::newRow("another application") << "ajena" << MotivoCopiaNoValida::otraAplicacion;
        QTest::newRow("a folder") << "carpeta" << MotivoCopiaNoValida::noEsBaseDatos;
        QTest::newRow("missing") << "falta" << MotivoCopiaNoValida::noLegible;
    }

    void restaurarRechaza()
    {
        QFETCH(QString, tipo);
        QFETCH(MotivoCopiaNoValida, motivo);
        // 400 rows spread the ledger over many pages, so half a copy still starts with a valid
        // header but lacks pages.
        llenar(db(), QStringLiteral("Mine"), 400);
        const QString elegido = enTrabajo("elegido.db");
        if (tipo == QLatin1String("azar")) {
            QByteArray b(20000, '\0');
            for (char &c : b)
                c = char(QRandomGenerator::global()->bounded(256));
            escribir(elegido, b);
        } else if (tipo == QLatin1String("imagen")) {
            escribir(elegido, QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + QByteArray(500, 'p'));
        } else if (tipo == QLatin1String("vacio")) {
            escribir(elegido, {});
        } else if (tipo == QLatin1String("truncada")) {
            ServicioBackup::exportar(libro(), elegido);
            const QByteArray b = bytes(elegido);
            // Keeps the first half of a real copy.
            escribir(elegido, b.left(b.size() / 2));
        } else if (tipo == QLatin1String("v9") || tipo == QLatin1String("v0")) {
            ServicioBackup::exportar(libro(), elegido);
            SQLite::Database d(elegido.toStdString(), SQLite::OPEN_READWRITE);
            // A real copy with user_version set to 9 or to 0. The 0 case still has the program's
            // tables.
            sql::ejecutar(d, QStringLiteral("PRAGMA user_version = %1").arg(tipo == QLatin1String("v9") ? 9 : 0));
        } else if (tipo == QLatin1String("ajena")) {
            // A valid SQLite file with a table of its own and version 3.
            SQLite::Database d(elegido.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            sql::ejecutar(d, QStringLiteral("CREATE TABLE notas (id INTEGER PRIMARY KEY, texto TEXT)"));
            sql::ejecutar(d, QStringLiteral("PRAGMA user_version = 3"));
        } else if (tipo == QLatin1String("carpeta")) {
            // A folder at the chosen path. The "falta" case creates nothing at all.
            QVERIFY(QDir().mkpath(elegido));
        }
        const QByteArray antes = bytes(libro());
        const QStringList archivos = nombresEn(QFileInfo(libro()).absolutePath());
        try {
            ServicioBackup::restaurar(elegido, libro(), Reloj::ahora());
            QFAIL("the file was restored");
        } catch (const ErrorCopiaNoValida &e) {
            QVERIFY2(e.motivo() == motivo, qPrintable(e.mensaje()));
            // The message names the chosen file.
            QVERIFY(e.mensaje().contains(elegido));
        }
        QCOMPARE(bytes(libro()), antes);
        // No file appeared beside the ledger, nor went away.
        QCOMPARE(nombresEn(QFileInfo(libro()).absolutePath()), archivos);
        // The program goes on with the ledger it had.
        QVERIFY(BaseDatos::instancia().abierta());
        // The newest account is still the ledger's own.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT nombre FROM cuentas ORDER BY id DESC LIMIT 1")).toString(), QStringLiteral("Mine"));
    }

    // A file that passes as a ledger but would cost it: code that runs on
    // every save, or tables the program cannot use. Whatever is refused
    // leaves the ledger as it was; whatever is restored takes saves without
    // losing a row.
    void restaurarArchivoHostil_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("motivo"); // -1: restored
        QTest::addColumn<QString>("objeto");
        // Reasons are kept as ints so that -1 can mark the restored case in the same column.
        const int codigo = int(MotivoCopiaNoValida::codigoAjeno);
        const int esquema = int(MotivoCopiaNoValida::esquemaDistinto);
        QTest::newRow("trigger that deletes") << "borra" << codigo << "vaciar";
        QTest::newRow("program's trigger name, other body") << "mismoNombre" << codigo << "trg_sync_ins_transacciones";
        QTest::newRow("update trigger that zeroes amounts") << "ceros" << codigo << "ceros";
        QTest::newRow("no amount column") << "sinMonto" << esquema << "transacciones.monto";
        QTest::newRow("no bank columns") << "sinBanca" << esquema << "transacciones.origen";
        QTest::newRow("version 5 without amount") << "v5SinMonto" << esquema << "transacciones.monto";
        QTest::newRow("extra column") << "columnaDeMas" << esquema << "cuentas.sobrante";
        QTest::newRow("extra view") << "vista" << codigo << "resumen";
        // A WAL file is not refused. It must come back in the program's journal mode.
        QTest::newRow("WAL-mode file") << "wal" << -1 << "";
    }

    void restaurarArchivoHostil()
    {
        QFETCH(QString, tipo);
        QFETCH(int, motivo);
        QFETCH(QString, objeto);
        llenar(db(), QStringLiteral("Mine"), 20);
        const QString elegido = enTrabajo("elegido.db");
        // The v5 case starts from an older-version ledger built by the fixture instead of an
        // export.
        if (tipo == QLatin1String("v5SinMonto"))
            historia::crearBaseVersion(elegido, 5);
        else
            ServicioBackup::exportar(libro(), elegido);
        {
            SQLite::Database d(elegido.toStdString(), SQLite::OPEN_READWRITE);
            // Drops a column with the indexes that name it.
            auto quitar = [&](const QString &columna) {
                // SQLite refuses to drop a column an index uses, so indexes whose SQL contains the
                // column name are dropped first.
                for (const Fila &f : sql::consultar(d, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"
                                                                      " AND tbl_name = 'transacciones' AND sql LIKE '%' || ? || '%'"), {columna}))
                    sql::ejecutar(d, QStringLiteral("DROP INDEX %1").arg(f.value(QStringLiteral("name")).toString()));
                sql::ejecutar(d, QStringLiteral("ALTER TABLE transacciones DROP COLUMN %1").arg(columna));
            };
            if (tipo == QLatin1String("borra")) {
                d.exec("CREATE TRIGGER vaciar AFTER INSERT ON transacciones BEGIN DELETE FROM transacciones WHERE id <> NEW.id; END");
            } else if (tipo == QLatin1String("mismoNombre")) {
                d.exec("DROP TRIGGER trg_sync_ins_transacciones");
                d.exec("CREATE TRIGGER trg_sync_ins_transacciones AFTER INSERT ON transacciones BEGIN DELETE FROM transacciones WHERE id <> NEW.id; END");
            } else if (tipo == QLatin1String("ceros")) {
                d.exec("CREATE TRIGGER ceros AFTER UPDATE ON transacciones BEGIN UPDATE transacciones SET monto = 0; END");
            } else if (tipo == QLatin1String("sinMonto") || tipo == QLatin1String("v5SinMonto")) {
                quitar(QStringLiteral("monto"));
            } else if (tipo == QLatin1String("sinBanca")) {
                quitar(QStringLiteral("id_externo"));
                quitar(QStringLiteral("origen"));
            } else if (tipo == QLatin1String("columnaDeMas")) {
                d.exec("ALTER TABLE cuentas ADD COLUMN sobrante TEXT NOT NULL DEFAULT ''");
            } else if (tipo == QLatin1String("vista")) {
                d.exec("CREATE VIEW resumen AS SELECT * FROM transacciones");
            } else if (tipo == QLatin1String("wal")) {
                nuevaCuenta(d, QStringLiteral("Chosen"));
                QCOMPARE(sql::escalar(d, QStringLiteral("PRAGMA journal_mode = WAL")).toString(), QStringLiteral("wal"));
            }
        }
        // Every variant passes SQLite's own integrity check, so any refusal comes from the
        // program's checks.
        QCOMPARE(BaseDatos::comprobarIntegridad(elegido), QString());
        const QString carpeta = QFileInfo(libro()).absolutePath();
        const QByteArray antes = bytes(libro());
        const QStringList archivos = nombresEn(carpeta);
        try {
            restaurar(elegido, Reloj::ahora());
            QVERIFY2(motivo < 0, "the file was restored");
            // The restored ledger is in the program's journal mode before
            // anything opens it, with nothing beside it.
            QCOMPARE(bytes(libro()).mid(18, 2), QByteArray("\x01\x01", 2));
            QVERIFY(!QFileInfo::exists(libro() + QStringLiteral("-wal")));
            // The chosen file's content is in place.
            QVERIFY(cuentas(libro()).endsWith(QLatin1String("Chosen")));
        } catch (const ErrorCopiaNoValida &e) {
            QVERIFY2(int(e.motivo()) == motivo, qPrintable(e.mensaje()));
            // objetos names the offending table column, trigger or view.
            QVERIFY2(e.objetos().contains(objeto), qPrintable(e.objetos().join(QLatin1Char(','))));
            QVERIFY(e.mensaje().contains(elegido));
            QCOMPARE(bytes(libro()), antes);
            QCOMPARE(nombresEn(carpeta), archivos);
        }
        // The screen checks the file the same way before it closes anything.
        if (motivo >= 0)
            QVERIFY_THROWS_EXCEPTION(ErrorCopiaNoValida, ServicioBackup::validar(elegido));
        else
            ServicioBackup::validar(elegido);

        // Saves afterwards keep every row and every amount.
        const int filas = sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones")).toInt();
        const double suma = sql::escalar(db(), QStringLiteral("SELECT SUM(monto) FROM transacciones")).toDouble();
        QCOMPARE(filas, 20);
        // An insert and an update: a kept trigger would delete rows or zero amounts, so a count of
        // plus one and a sum of plus 7 show none fired.
        sql::ejecutar(db(), QStringLiteral("INSERT INTO transacciones (fecha, descripcion, monto, tipo, cuenta_id, creado_en)"
                                           " VALUES ('2025-03-18', 'new', 7, 'gasto', 1, '2025-03-18T09:00:00.000')"));
        sql::ejecutar(db(), QStringLiteral("UPDATE transacciones SET descripcion = 'edited' WHERE id = 1"));
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones")).toInt(), filas + 1);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT SUM(monto) FROM transacciones")).toDouble(), suma + 7);
        QCOMPARE(sql::escalar(db(), QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    }

    // A file SQLite keeps beside the closed ledger belongs to another writer
    // or to a write killed half-way: the restore waits for it to be gone.
    void restaurarConArchivoAlLadoDelLibro_data()
    {
        QTest::addColumn<QString>("sufijo");
        QTest::newRow("journal") << "-journal";
        QTest::newRow("WAL") << "-wal";
        QTest::newRow("shared memory") << "-shm";
    }

    void restaurarConArchivoAlLadoDelLibro()
    {
        QFETCH(QString, sufijo);
        nuevaCuenta(db(), QStringLiteral("Mine"));
        const QString copia = enTrabajo("copia.db");
        ServicioBackup::exportar(libro(), copia);
        BaseDatos::instancia().cerrar();
        // 4096 bytes of filler beside the closed ledger.
        escribir(libro() + sufijo, QByteArray(4096, 'w'));
        const QByteArray antes = bytes(libro());
        try {
            ServicioBackup::restaurar(copia, libro(), Reloj::ahora());
            QFAIL("the file was restored");
        } catch (const ErrorCopiaNoValida &e) {
            QCOMPARE(e.motivo(), MotivoCopiaNoValida::libroEnUso);
        }
        QCOMPARE(bytes(libro()), antes);
        QCOMPARE(bytes(libro() + sufijo), QByteArray(4096, 'w'));
        // The refused restore kept no ledger either.
        QVERIFY(nombresEn(QFileInfo(libro()).absolutePath()).filter(QStringLiteral("antes_de_restaurar")).isEmpty());
        // Removed so the next row starts without it.
        QFile::remove(libro() + sufijo);
    }

    void restaurarReemplazaYGuardaElAnterior()
    {
        nuevaCuenta(db(), QStringLiteral("Before"));
        const QString copia = enTrabajo("copia.db");
        ServicioBackup::exportar(libro(), copia);
        nuevaCuenta(db(), QStringLiteral("After"));
        const QString antes = cuentas(libro());
        const QDateTime ahora(kHoy, QTime(14, 5, 9));

        const QString guardada = restaurar(copia, ahora);
        // The kept name carries 14:05:09 as "_140509".
        QCOMPARE(guardada, QFileInfo(libro()).dir().filePath(QStringLiteral("radorede_antes_de_restaurar_2025-03-18_140509.db")));
        QCOMPARE(cuentas(guardada), antes);
        // The restored ledger lacks "After" and has "Before" once.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM cuentas WHERE nombre = 'After'")).toInt(), 0);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM cuentas WHERE nombre = 'Before'")).toInt(), 1);
        // A write lands in the restored file, not in the replaced one.
        nuevaCuenta(db(), QStringLiteral("Next"));
        QVERIFY(cuentas(libro()).endsWith(QLatin1String("Before,Next")));
        QVERIFY(!QFileInfo::exists(libro() + QStringLiteral(".tmp")));

        // A second restore within the same second keeps both earlier ledgers.
        const QString otra = restaurar(copia, ahora);
        // A second kept ledger with a different path. It ends in "Next" because it holds the
        // ledger this restore replaced.
        QVERIFY(otra != guardada);
        QVERIFY(cuentas(otra).endsWith(QLatin1String("Next")));
        QCOMPARE(cuentas(guardada), antes);
    }

    // The way back: the ledger kept by the last restore goes back in place
    // through the same checks, and what it replaces is kept in turn. An undo
    // is not offered for undoing again; the next restore offers it anew.
    void deshacerDevuelveElLibroAnterior()
    {
        QCOMPARE(ServicioBackup::copiaParaDeshacer(libro()), QString());
        // Before any restore there is nothing to undo, and the call throws the invalid-copy error.
        QVERIFY_THROWS_EXCEPTION(ErrorCopiaNoValida, ServicioBackup::deshacerRestauracion(libro(), Reloj::ahora()));
        nuevaCuenta(db(), QStringLiteral("Before"));
        const QString copia = enTrabajo("copia.db");
        ServicioBackup::exportar(libro(), copia);
        nuevaCuenta(db(), QStringLiteral("After"));
        const QString original = cuentas(libro());

        const QString guardada = restaurar(copia, QDateTime(kHoy, QTime(10, 0)));
        QCOMPARE(ServicioBackup::copiaParaDeshacer(libro()), guardada);
        // Written after the restore, so it ends up in the ledger the undo keeps.
        nuevaCuenta(db(), QStringLiteral("Later"));
        const QString restaurado = cuentas(libro());

        BaseDatos::instancia().cerrar();
        const QString deshecha = ServicioBackup::deshacerRestauracion(libro(), QDateTime(kHoy, QTime(10, 5)));
        // The undo keeps what it replaced under "antes_de_deshacer" with 10:05:00 in the name.
        QCOMPARE(QFileInfo(deshecha).fileName(), QStringLiteral("radorede_antes_de_deshacer_2025-03-18_100500.db"));
        QCOMPARE(cuentas(libro()), original);
        QCOMPARE(cuentas(deshecha), restaurado);
        QCOMPARE(ServicioBackup::copiaParaDeshacer(libro()), QString());
        // The ledger put back opens and passes SQLite's integrity check.
        QCOMPARE(sql::escalar(db(), QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

        const QString otra = restaurar(copia, QDateTime(kHoy, QTime(10, 10)));
        QCOMPARE(ServicioBackup::copiaParaDeshacer(libro()), otra);
        // The next restore keeps the ledger the undo put back and offers it for undo again.
        QCOMPARE(cuentas(otra), original);
    }

    // A kept ledger that was damaged meanwhile is refused like any file,
    // and the ledger in place stays.
    void deshacerConCopiaDanadaNoCambiaNada()
    {
        nuevaCuenta(db(), QStringLiteral("Mine"));
        const QString copia = enTrabajo("copia.db");
        ServicioBackup::exportar(libro(), copia);
        const QString guardada = restaurar(copia, Reloj::ahora());
        // Cuts the kept ledger to its first half.
        const QByteArray b = bytes(guardada);
        escribir(guardada, b.left(b.size() / 2));
        BaseDatos::instancia().cerrar();
        const QByteArray antes = bytes(libro());
        QVERIFY_THROWS_EXCEPTION(ErrorCopiaNoValida, ServicioBackup::deshacerRestauracion(libro(), Reloj::ahora()));
        QCOMPARE(bytes(libro()), antes);
    }

    // What restores leave beside the ledger: their kept ledgers, the newest
    // three of them kept, and the temporary files of restores killed half
    // way. Nothing else is touched.
    void restosDeRestauraciones()
    {
        const QString carpeta = QFileInfo(libro()).absolutePath();
        // Four kept ledgers, one from an undo, two dated 03-03 where the second carries "_2".
        // Restore and undo ledgers share one retention.
        const QStringList viejas{
            QStringLiteral("radorede_antes_de_restaurar_2025-03-01_080000.db"),
            QStringLiteral("radorede_antes_de_deshacer_2025-03-02_080000.db"),
            QStringLiteral("radorede_antes_de_restaurar_2025-03-03_080000.db"),
            QStringLiteral("radorede_antes_de_restaurar_2025-03-03_080000_2.db"),
        };
        // Temporaries: the ledger's, its WAL, and a kept ledger's.
        const QStringList temporales{QStringLiteral("radorede.db.tmp"), QStringLiteral("radorede.db.tmp-wal"),
                                     QStringLiteral("radorede_antes_de_restaurar_2025-03-04_080000.db.tmp")};
        // Names close to the patterns that belong to nothing a restore makes. They stay byte for
        // byte.
        const QStringList ajenos{QStringLiteral("notas.db.tmp"), QStringLiteral("radorede_antes_de_restaurar_copia.db"),
                                 QStringLiteral("radorede_backup_2025-03-01.db")};
        for (const QString &n : viejas + temporales + ajenos)
            escribir(QDir(carpeta).filePath(n), n.toUtf8());

        const QString copia = enTrabajo("copia.db");
        ServicioBackup::exportar(libro(), copia);
        const QString nueva = restaurar(copia, QDateTime(kHoy, QTime(11, 0)));
        // One more restore leaves the ledger, its new kept ledger and the two newest old ones, the
        // 03-03 pair. The 03-01 and 03-02 files and every temporary go.
        QStringList esperados{QStringLiteral("radorede.db"), QFileInfo(nueva).fileName()};
        esperados << viejas.mid(2) << ajenos;
        esperados.sort();
        QCOMPARE(nombresEn(carpeta), esperados);
        for (const QString &n : viejas.mid(2) + ajenos)
            QCOMPARE(bytes(QDir(carpeta).filePath(n)), n.toUtf8());

        // At start-up too, without a restore.
        BaseDatos::instancia().cerrar();
        // A half-written temporary with no restore running.
        escribir(QDir(carpeta).filePath(QStringLiteral("radorede.db.tmp")), "half");
        ServicioBackup::limpiarRestos(libro());
        QCOMPARE(nombresEn(carpeta), esperados);
    }

    void restaurarVersionAnteriorLaActualiza()
    {
        const QString vieja = enTrabajo("v4.db");
        // A version-4 ledger from the fixture, with its row counts noted.
        historia::crearBaseVersion(vieja, 4);
        const QString filas = historia::conteoFilas(vieja);
        restaurar(vieja, Reloj::ahora());
        // The restore migrated it to version 8.
        QCOMPARE(sql::userVersion(db()), 8);
        // Each count from the old file is still found in the migrated ledger.
        for (const QString &parte : filas.split(QLatin1Char(' ')))
            QVERIFY2(historia::conteoFilas(libro()).contains(parte), qPrintable(parte));
        // Migration kept a copy of the ledger as it was at version 4.
        QVERIFY(QFileInfo::exists(rutaRespaldoMigracion(libro(), 4)));
        // The chosen file itself is left as it was.
        QCOMPARE(historia::conteoFilas(vieja), filas);
    }

    // Copies taken while another connection keeps inserting: each one is a
    // whole database holding a prefix of the committed rows.
    void copiasMientrasSeEscribe()
    {
        const QString ruta = libro();
        // Closed so that only the writer and exportar's own connection use the file.
        BaseDatos::instancia().cerrar();
        std::atomic<int> confirmadas{0};
        std::atomic<bool> parar{false};
        std::thread escritor([&] {
            SQLite::Database w(ruta.toStdString(), SQLite::OPEN_READWRITE);
            // Waits up to ten seconds for locks the copy may hold instead of failing at once.
            w.setBusyTimeout(10000);
            for (int i = 0; !parar.load(); ++i) {
                // Six zero-padded digits, e.g. "w000042", so a copy's rows can be matched against
                // their index.
                nuevaCuenta(w, QStringLiteral("w%1").arg(i, 6, 10, QLatin1Char('0')));
                // Stored only after the commit returns, so the counter may lag the file by one
                // row.
                confirmadas.store(i + 1);
                // Saves come one at a time, as a person makes them, only much faster.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        // A failed check returns early: the writer stops and is joined all the same.
        struct Fin {
            std::atomic<bool> &parar;
            std::thread &hilo;
            ~Fin()
            {
                parar.store(true);
                hilo.join();
            }
        } fin{parar, escritor};
        int conFilas = 0;
        for (int n = 0; n < 15; ++n) {
            const QString destino = QDir(trabajo()).filePath(QStringLiteral("c%1.db").arg(n));
            // Counted before the copy starts: every row committed by then must be in it.
            const int desde = confirmadas.load();
            try {
                ServicioBackup::exportar(ruta, destino);
            } catch (const std::exception &e) {
                QFAIL(qPrintable(textoDeError(e)));
            }
            const int hasta = confirmadas.load();
            QCOMPARE(BaseDatos::comprobarIntegridad(destino), QString());
            SQLite::Database c(destino.toStdString(), SQLite::OPEN_READONLY);
            QCOMPARE(sql::escalar(c, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            const QStringList nombres = cuentas(destino).split(QLatin1Char(',')).filter(QRegularExpression(QStringLiteral("^w\\d+$")));
            const int k = int(nombres.size());
            // k must lie between desde and hasta+1. The +1 is a commit that landed before its
            // counter was stored. With desde 10 and hasta 12, 10 to 13 rows pass.
            QVERIFY2(k >= desde && k <= hasta + 1, qPrintable(QStringLiteral("%1 rows, %2..%3 committed").arg(k).arg(desde).arg(hasta)));
            // The rows form an unbroken prefix from w000000, with no gap.
            for (int i = 0; i < k; ++i)
                QCOMPARE(nombres.at(i), QStringLiteral("w%1").arg(i, 6, 10, QLatin1Char('0')));
            if (k > 0)
                ++conFilas;
            // The pause gives the writer time to add rows between copies.
            QThread::msleep(20);
        }
        // At least one copy caught rows from the writer.
        QVERIFY(conFilas > 0);
    }

    // A restore killed at random moments leaves the old ledger or the new
    // one, whole, never a mix.
    void matarAlRestaurar()
    {
        const QString carpeta = QFileInfo(libro()).absolutePath();
        // 6000 rows make the restore last long enough to be killed partway through.
        llenar(db(), QStringLiteral("Old"), 6000);
        const QString viejo = enTrabajo("viejo.db");
        ServicioBackup::exportar(libro(), viejo);
        const QString nuevo = enTrabajo("nuevo.db");
        {
            SQLite::Database d(viejo.toStdString(), SQLite::OPEN_READWRITE);
            // The new ledger renames the account to "New" and drops every third transaction. It is
            // copied to nuevo, and viejo is then exported again from the unchanged ledger.
            sql::ejecutar(d, QStringLiteral("UPDATE cuentas SET nombre = 'New' WHERE nombre = 'Old'"));
            sql::ejecutar(d, QStringLiteral("DELETE FROM transacciones WHERE id % 3 = 0"));
        }
        QVERIFY(QFile::copy(viejo, nuevo));
        QVERIFY(QFile::remove(viejo));
        ServicioBackup::exportar(libro(), viejo);
        BaseDatos::instancia().cerrar();
        const QString contenidoViejo = cuentas(viejo);
        const QString contenidoNuevo = cuentas(nuevo);
        QVERIFY(contenidoViejo != contenidoNuevo);

        // Starts this test binary in child mode with the ledger folder and the new file. Its error
        // output goes to this process's.
        auto lanzar = [&] {
            auto *p = new QProcess(this);
            p->setProgram(QCoreApplication::applicationFilePath());
            p->setArguments({QStringLiteral("--hijo-restaurar"), carpeta, nuevo});
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start();
            return p;
        };
        // Empties the ledger folder and puts the old ledger back, so every trial starts alike.
        auto reponer = [&] {
            for (const QString &n : nombresEn(carpeta))
                QFile::remove(QDir(carpeta).filePath(n));
            QVERIFY(QFile::copy(viejo, libro()));
        };

        reponer();
        // One uninterrupted run measures the time between the child's two lines, at least 2000 µs.
        QProcess *medida = lanzar();
        QVERIFY(esperarLinea(medida, "restaurando"));
        QElapsedTimer t;
        t.start();
        QVERIFY(esperarLinea(medida, "hecho"));
        const qint64 duracionUs = qMax<qint64>(2000, t.nsecsElapsed() / 1000);
        QVERIFY(medida->waitForFinished(30000));
        QCOMPARE(cuentas(libro()), contenidoNuevo);
        delete medida;

        int viejos = 0;
        int nuevos = 0;
        for (int i = 0; i < ensayos(); ++i) {
            reponer();
            QProcess *hijo = lanzar();
            QVERIFY(esperarLinea(hijo, "restaurando"));
            // The kill comes after a random delay of up to 1.2 times the measured run. With 50000
            // µs measured, that is 0 to 59999 µs, so some kills land after the restore has
            // finished.
            QThread::usleep(azarPrueba().bounded(quint32(duracionUs * 1.2)));
            ::kill(pid_t(hijo->processId()), SIGKILL);
            QVERIFY(hijo->waitForFinished(30000));
            delete hijo;
            // As the next start would: open (rolling back anything half done), then look.
            BaseDatos::instancia().db();
            BaseDatos::instancia().cerrar();
            QCOMPARE(BaseDatos::comprobarIntegridad(libro()), QString());
            const QString hallado = cuentas(libro());
            QVERIFY2(hallado == contenidoViejo || hallado == contenidoNuevo, qPrintable(QStringLiteral("trial %1: a mix").arg(i)));
            (hallado == contenidoViejo ? viejos : nuevos) += 1;
            // A kept copy that reached its name is whole.
            for (const QString &n : nombresEn(carpeta).filter(QRegularExpression(QStringLiteral("^radorede_antes_de_restaurar_.*\\.db$"))))
                QCOMPARE(cuentas(QDir(carpeta).filePath(n)), contenidoViejo);
        }
        qInfo("%d restores killed at random: %d left the old ledger, %d the new one, none a mix.", ensayos(), viejos, nuevos);
    }
};

int main(int argc, char *argv[])
{
    // Child mode: argv[2] is the ledger folder and argv[3] the file to restore.
    if (argc >= 4 && std::strcmp(argv[1], "--hijo-restaurar") == 0) {
        QCoreApplication app(argc, argv);
        BaseDatos::instancia().establecerCarpetaDatos(QString::fromLocal8Bit(argv[2]));
        BaseDatos::instancia().db();
        // Printed after the ledger has opened and just before the restore, which is where the
        // parent's timing starts.
        std::fputs("restaurando\n", stdout);
        std::fflush(stdout);
        BaseDatos::instancia().cerrar();
        ServicioBackup::restaurar(QString::fromLocal8Bit(argv[3]), BaseDatos::instancia().rutaArchivo(), Reloj::ahora());
        // Reopened after the restore, so "hecho" comes only once the new ledger opens.
        BaseDatos::instancia().db();
        std::fputs("hecho\n", stdout);
        // Flushed by hand, because the _exit that follows ends the process without flushing stdio
        // or running destructors.
        std::fflush(stdout);
        ::_exit(0);
    }
    EntornoPrueba entorno;
    QApplication app(argc, argv);
    PruebaServicioBackup prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_servicio_backup.moc"
