/*
 * Checks the settings store and the small preference classes built on it: defaults on an empty
 * store, values that survive a reload from the file, exact matching of theme names, and owner-only
 * modes on the folder and file. The main data-driven test breaks the settings file or its folder
 * in six ways. For each of six writes, it expects the store to keep working in memory, report one
 * problem and leave the disk as it was. Every test goes through the AlmacenPreferencias singleton,
 * whose reiniciar() makes the next read come from the file.
 */
#include "comun/entorno_prueba.h"
#include "comun/sin_privilegios.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_backup.h"
#include "preferencias/preferencias_idioma.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_tema.h"
#include "preferencias/preferencias_terminos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <functional>
#include <sys/stat.h>
#include <tuple>
#include <memory>

namespace {

// Ways to break the stored settings. The data table pairs the first three with a file the store
// cannot read, and the last three with a file or folder it cannot write.
enum class FalloPreferencias { basura, carpeta, modo000, soloLectura, carpetaSoloLectura, archivoEnLugarDeCarpeta };

// Returns the SHA-256 of the file at r, or an empty array when it cannot be opened, so a
// before-and-after pair shows whether a test changed the file.
QByteArray huella(const QString &r)
{
    QFile f(r);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(FalloPreferencias)
Q_DECLARE_METATYPE(ProblemaPreferencias)

class PruebaPreferencias : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before every test function and before each data row, so each row starts
    // from the environment EntornoPrueba::reiniciar() sets up rather than from what the previous
    // row stored.
    void init() { EntornoPrueba::reiniciar(); }

    void almacenVacio()
    {
        // With nothing stored, each reader returns its default: no language, the dark theme, terms
        // and onboarding not done, no backup folder.
        QVERIFY(!PreferenciasIdioma().obtenerIdioma().has_value());
        QCOMPARE(PreferenciasTema().obtenerTema(), ModoTema::dark);
        QVERIFY(!PreferenciasTerminos().estaAceptado());
        QVERIFY(!PreferenciasOnboarding().estaCompletado());
        QVERIFY(!PreferenciasBackup().obtenerCarpeta().has_value());
        // booleano() gives an optional; value_or(false) makes an absent key read as false.
        QVERIFY(!AlmacenPreferencias::instancia().booleano(QStringLiteral("cuenta_local_configurada")).value_or(false));
    }

    void guardaYLee()
    {
        PreferenciasIdioma().guardarIdioma(QStringLiteral("es"));
        PreferenciasTerminos().aceptar();
        PreferenciasOnboarding().completar();
        PreferenciasBackup().guardarCarpeta(QStringLiteral("/copias"));
        // A fresh store reads what the file holds, not a cache.
        AlmacenPreferencias::instancia().reiniciar();
        QCOMPARE(PreferenciasIdioma().obtenerIdioma(), std::optional<QString>(QStringLiteral("es")));
        QVERIFY(PreferenciasTerminos().estaAceptado());
        QVERIFY(PreferenciasOnboarding().estaCompletado());
        QCOMPARE(PreferenciasBackup().obtenerCarpeta(), std::optional<QString>(QStringLiteral("/copias")));
        PreferenciasBackup().limpiarCarpeta();
        QVERIFY(!PreferenciasBackup().obtenerCarpeta().has_value());
        // Only the user may read the file.
        QCOMPARE(QFile::permissions(AlmacenPreferencias::instancia().rutaArchivo()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QVERIFY(AlmacenPreferencias::instancia().rutaArchivo().endsWith(QStringLiteral("Ordavi/Ordavi Finance.ini")));
    }

    void nombresDeTema_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<int>("esperado");
        QTest::newRow("system") << "system" << int(ModoTema::system);
        QTest::newRow("light") << "light" << int(ModoTema::light);
        QTest::newRow("dark") << "dark" << int(ModoTema::dark);
        // Names are matched exactly: "Light" with a capital, an empty string and an unknown name
        // all fall back to dark, the same default an empty store gives.
        QTest::newRow("Light") << "Light" << int(ModoTema::dark);
        QTest::newRow("vacio") << "" << int(ModoTema::dark);
        QTest::newRow("otro") << "sepia" << int(ModoTema::dark);
    }

    void nombresDeTema()
    {
        QFETCH(QString, guardado);
        QFETCH(int, esperado);
        // Writes the raw text under the theme key, bypassing guardarTema(), as a hand-edited file
        // would hold it, then reads it through obtenerTema().
        AlmacenPreferencias::instancia().guardarTexto(QString::fromLatin1(PreferenciasTema::kClave), guardado);
        QCOMPARE(int(PreferenciasTema().obtenerTema()), esperado);
    }

    void escrituraQueFallaQuedaEnMemoria_data()
    {
        QTest::addColumn<FalloPreferencias>("fallo");
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<ProblemaPreferencias>("problema");
        const QList<std::tuple<const char *, FalloPreferencias, ProblemaPreferencias>> fallos{
            {"archivo basura", FalloPreferencias::basura, ProblemaPreferencias::ilegible},
            {"carpeta en su lugar", FalloPreferencias::carpeta, ProblemaPreferencias::ilegible},
            {"modo 000", FalloPreferencias::modo000, ProblemaPreferencias::ilegible},
            {"archivo de solo lectura", FalloPreferencias::soloLectura, ProblemaPreferencias::noSeGuarda},
            {"carpeta de solo lectura", FalloPreferencias::carpetaSoloLectura, ProblemaPreferencias::noSeGuarda},
            {"archivo en lugar de la carpeta", FalloPreferencias::archivoEnLugarDeCarpeta, ProblemaPreferencias::noSeGuarda},
        };
        // Every failure is paired with every operation: 6 x 6 = 36 rows, named like "modo 000,
        // tema".
        for (const auto &[nombre, fallo, problema] : fallos)
            for (const char *operacion : {"idioma", "tema", "terminos", "onboarding", "carpeta de backup", "quitar backup"})
                QTest::addRow("%s, %s", nombre, operacion) << fallo << QString::fromLatin1(operacion) << problema;
    }

    // A store whose file cannot be read or saved keeps working in memory for
    // the session: every write reads back, the file stays as it was, and the
    // store says once why. A file that cannot be read is not used at all.
    void escrituraQueFallaQuedaEnMemoria()
    {
        QFETCH(FalloPreferencias, fallo);
        QFETCH(QString, operacion);
        QFETCH(ProblemaPreferencias, problema);
        AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
        // Seeds the file with a language and a backup folder so a readable value is on disk before
        // it is broken; reiniciar() then makes the store load from disk again after the damage.
        PreferenciasIdioma().guardarIdioma(QStringLiteral("en"));
        PreferenciasBackup().guardarCarpeta(QStringLiteral("/copias"));
        const QString archivo = prefs.rutaArchivo();
        const QString carpeta = QFileInfo(archivo).path();
        prefs.reiniciar();

        std::unique_ptr<SinPrivilegios> sinPrivilegios;
        switch (fallo) {
        case FalloPreferencias::basura: {
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("\x01\x02 esto no es un archivo de ajustes\n[sin cerrar\n\xff\xfe"));
            break;
        }
        case FalloPreferencias::carpeta:
            // Replaces the file with a directory at the same path.
            QVERIFY(QFile::remove(archivo));
            QVERIFY(QDir().mkpath(archivo));
            break;
        case FalloPreferencias::archivoEnLugarDeCarpeta: {
            // Deletes the whole settings folder, the file with it, and writes a plain file where
            // the folder was, so the settings file can be neither read nor created.
            QVERIFY(QDir(carpeta).removeRecursively());
            QFile f(carpeta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("no soy una carpeta\n");
            break;
        }
        case FalloPreferencias::modo000:
        case FalloPreferencias::soloLectura:
        case FalloPreferencias::carpetaSoloLectura:
            SinPrivilegios::abrirCamino(QDir::homePath(), carpeta);
            if (fallo == FalloPreferencias::modo000) {
                // Another size, so that Qt reads the file again rather than
                // trusting what it read before, as a new process would.
                QFile f(archivo);
                QVERIFY(f.open(QIODevice::Append));
                f.write("\n");
                f.close();
                // No permission bits at all: mode 000.
                QFile::setPermissions(archivo, QFileDevice::Permissions());
            }
            else
                QFile::setPermissions(archivo, QFileDevice::Permissions(0x4444));
            if (fallo == FalloPreferencias::carpetaSoloLectura)
                QFile::setPermissions(carpeta, QFileDevice::Permissions(0x5555));
            break;
        }
        // QVERIFY and QCOMPARE return from the function on failure. The guard still reloads the
        // store, removes the plain file at the folder's path or the directory at the file's path,
        // and restores the folder to 0x7700 (0700), so a failing row does not break the rows after
        // it.
        const auto limpiar = qScopeGuard([&] {
            sinPrivilegios.reset();
            prefs.reiniciar();
            if (QFileInfo(carpeta).isFile())
                QFile::remove(carpeta);
            QFile::setPermissions(carpeta, QFileDevice::Permissions(0x7700));
            if (QFileInfo(archivo).isDir())
                QDir(archivo).removeRecursively();
        });
        // Fingerprint of whatever sits at the settings path: the file, or in the last case the
        // plain file at the folder's path. It is taken before any write, so the final comparison
        // shows the disk did not change.
        const QByteArray antes = huella(fallo == FalloPreferencias::archivoEnLugarDeCarpeta ? carpeta : archivo);
        if (fallo != FalloPreferencias::basura && fallo != FalloPreferencias::carpeta && fallo != FalloPreferencias::archivoEnLugarDeCarpeta)
            sinPrivilegios = std::make_unique<SinPrivilegios>();
        // Counts problemaDetectado from here on; the two writes below must raise exactly one.
        QSignalSpy avisos(prefs.notificador(), &NotificadorPreferencias::problemaDetectado);

        // What could be read stays; a file that cannot be read gives the defaults.
        const bool legible = problema != ProblemaPreferencias::ilegible && fallo != FalloPreferencias::archivoEnLugarDeCarpeta;
        QCOMPARE(PreferenciasIdioma().obtenerIdioma().has_value(), legible);

        // One write per operation name. Every name in the data table has an entry here, so value()
        // never returns an empty function.
        const QHash<QString, std::function<void()>> escrituras{
            {QStringLiteral("idioma"), [] { PreferenciasIdioma().guardarIdioma(QStringLiteral("es")); }},
            {QStringLiteral("tema"), [] { PreferenciasTema().guardarTema(ModoTema::light); }},
            {QStringLiteral("terminos"), [] { PreferenciasTerminos().aceptar(); }},
            {QStringLiteral("onboarding"), [] { PreferenciasOnboarding().completar(); }},
            {QStringLiteral("carpeta de backup"), [] { PreferenciasBackup().guardarCarpeta(QStringLiteral("/otra")); }},
            {QStringLiteral("quitar backup"), [] { PreferenciasBackup().limpiarCarpeta(); }},
        };
        escrituras.value(operacion)();
        // A second write goes to memory without a second word.
        PreferenciasTerminos().aceptar();
        // The problem kind depends only on the failure, not on which write came first.
        QCOMPARE(prefs.problema(), problema);
        QVERIFY(prefs.soloEnMemoria());
        QCOMPARE(avisos.count(), 1);
        QVERIFY(PreferenciasTerminos().estaAceptado());
        // Each write reads back from memory; "terminos" needs no branch, because the check above
        // already covers it.
        if (operacion == QLatin1String("idioma"))
            QCOMPARE(PreferenciasIdioma().obtenerIdioma(), std::optional<QString>(QStringLiteral("es")));
        else if (operacion == QLatin1String("tema"))
            QCOMPARE(PreferenciasTema().obtenerTema(), ModoTema::light);
        else if (operacion == QLatin1String("onboarding"))
            QVERIFY(PreferenciasOnboarding().estaCompletado());
        else if (operacion == QLatin1String("carpeta de backup"))
            QCOMPARE(PreferenciasBackup().obtenerCarpeta(), std::optional<QString>(QStringLiteral("/otra")));
        else if (operacion == QLatin1String("quitar backup"))
            QVERIFY(!PreferenciasBackup().obtenerCarpeta().has_value());

        // Releases SinPrivilegios, drops the store and restores the folder mode before
        // fingerprinting, so a write made as the store is dropped would also show in the
        // comparison.
        sinPrivilegios.reset();
        prefs.reiniciar();
        QFile::setPermissions(carpeta, QFileDevice::Permissions(0x7700));
        QCOMPARE(huella(fallo == FalloPreferencias::archivoEnLugarDeCarpeta ? carpeta : archivo), antes);
    }

    // The settings folder and file are the owner's from their creation.
    void carpetaYArchivoSoloDelDueno()
    {
        AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
        const QString archivo = prefs.rutaArchivo();
        const QString carpeta = QFileInfo(archivo).path();
        prefs.reiniciar();
        // Deletes the settings folder so the first write must create both the folder and the file.
        QVERIFY(QDir(carpeta).removeRecursively());
        // Under a umask of 022, default creation would give 0755 and 0644; getting 0700 and 0600
        // shows the store sets the modes itself.
        const mode_t anterior = ::umask(022);
        // Restores the previous umask even when a check fails and returns early.
        const auto restaurar = qScopeGuard([anterior] { ::umask(anterior); });
        PreferenciasTerminos().aceptar();
        QVERIFY(!prefs.soloEnMemoria());
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(carpeta).constData(), &info), 0);
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
        QCOMPARE(info.st_mode & 07777, mode_t(0700));
        QCOMPARE(::stat(QFile::encodeName(archivo).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0600));
    }

    void temaGuardadoSeLeeIgual()
    {
        // Each mode is saved and read back through the same store, without a reload.
        for (ModoTema m : {ModoTema::system, ModoTema::light, ModoTema::dark}) {
            PreferenciasTema().guardarTema(m);
            QCOMPARE(PreferenciasTema().obtenerTema(), m);
        }
    }
};

ORDAVI_TEST_MAIN(PruebaPreferencias)
#include "test_preferencias.moc"
