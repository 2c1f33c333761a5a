/*
 * Gives one test executable a throwaway home and puts shared application state back to its
 * defaults between test functions. The constructor points HOME, the XDG folders and TMPDIR into
 * the temporary directory before anything reads them. reiniciar resumes the database and clears
 * its data folder, deletes the documents folder and the preferences file, and restores the clock.
 * It then runs each step queued with alReiniciar, in the order the steps were added.
 */
#include "comun/entorno_prueba.h"

#include "database/base_datos.h"
#include "preferencias/almacen_preferencias.h"
#include "utilidades/reloj.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

EntornoPrueba::EntornoPrueba()
{
    const QString h = _dir.path();
    qputenv("HOME", h.toUtf8());
    qputenv("XDG_CONFIG_HOME", (h + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (h + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (h + QStringLiteral("/.cache")).toUtf8());
    const QString runtime = h + QStringLiteral("/.runtime");
    QDir().mkpath(runtime);
    // Owner-only permissions, the mode a desktop runtime folder is expected to have, so the folder
    // is accepted as the runtime location.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    qputenv("TMPDIR", (h + QStringLiteral("/tmp")).toUtf8());
    QDir().mkpath(h + QStringLiteral("/tmp"));
    // No keychain daemon in tests: the credential uses the preference fallback.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

namespace {

// A function-local static, so the list already exists when another file's static initializer calls
// alReiniciar, whatever order the files are initialized in.
QList<std::function<void()>> &pasosReinicio()
{
    static QList<std::function<void()>> p;
    return p;
}

} // namespace

void EntornoPrueba::alReiniciar(std::function<void()> paso)
{
    pasosReinicio().append(std::move(paso));
}

QString EntornoPrueba::documentos() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void EntornoPrueba::reiniciar()
{
    BaseDatos::instancia().reanudar();
    BaseDatos::instancia().establecerCarpetaDatos(QString());
    // The documents folder resolves under the HOME the constructor set, so this removes only the
    // test's own files.
    QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).removeRecursively();
    AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
    // The path is read before the preferences are reset, so the file can still be found and
    // deleted afterwards.
    const QString archivo = prefs.rutaArchivo();
    prefs.reiniciar();
    QFile::remove(archivo);
    Reloj::restablecer();
    // Registered steps run last, after the core state above is back to its defaults.
    for (const auto &paso : pasosReinicio())
        paso();
}
