#include "database/respaldo_migracion.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/esquema.h"
#include "database/sql.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString textoErrno(int e)
{
    return QString::fromLocal8Bit(std::strerror(e));
}

void sincronizar(const QByteArray &ruta, int banderas)
{
    const int fd = ::open(ruta.constData(), banderas | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        throw ErrorOrdavi(textoErrno(e));
    }
    const int r = ::fsync(fd);
    const int e = errno;
    ::close(fd);
    if (r != 0)
        throw ErrorOrdavi(textoErrno(e));
}

} // namespace

void copiarBaseDatos(SQLite::Database &origen, const QString &destino)
{
    const QString temporal = destino + QStringLiteral(".tmp");
    const QByteArray nombreTemporal = QFile::encodeName(temporal);
    // A copy killed half-way left its temporary file: it is nobody's.
    const auto quitarTemporales = [&] {
        for (const char *sufijo : {"", "-journal", "-wal", "-shm"})
            QFile::remove(temporal + QLatin1String(sufijo));
    };
    quitarTemporales();
    try {
        const int fd = ::open(nombreTemporal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int e = errno;
            throw ErrorOrdavi(QStringLiteral("%1: %2").arg(temporal, textoErrno(e)));
        }
        ::close(fd);
        {
            SQLite::Database copia(nombreTemporal.toStdString(), SQLite::OPEN_READWRITE);
            // The copy is flushed as a whole below; a journal of it would
            // only double the writes.
            copia.exec("PRAGMA journal_mode = OFF");
            copia.exec("PRAGMA synchronous = OFF");
            sqlite3_backup *respaldo = sqlite3_backup_init(copia.getHandle(), "main", origen.getHandle(), "main");
            if (!respaldo)
                throw SQLite::Exception(copia.getHandle());
            const int paso = sqlite3_backup_step(respaldo, -1);
            const int fin = sqlite3_backup_finish(respaldo);
            if (paso != SQLITE_DONE)
                throw SQLite::Exception(copia.getHandle(), paso);
            if (fin != SQLITE_OK)
                throw SQLite::Exception(copia.getHandle(), fin);
        }
        {
            // A copy of a file in WAL mode says so in its header and would
            // open in that mode; every copy gets the rollback journal the
            // program uses.
            SQLite::Database copia(nombreTemporal.toStdString(), SQLite::OPEN_READWRITE);
            copia.exec("PRAGMA journal_mode = DELETE");
        }
        sincronizar(nombreTemporal, O_RDONLY);
        if (::rename(nombreTemporal.constData(), QFile::encodeName(destino).constData()) != 0) {
            const int e = errno;
            throw ErrorOrdavi(QStringLiteral("%1: %2").arg(destino, textoErrno(e)));
        }
        // The new name lives in the folder: flush it too.
        try {
            sincronizar(QFile::encodeName(QFileInfo(destino).absolutePath()), O_RDONLY | O_DIRECTORY);
        } catch (const std::exception &) {
        }
    } catch (...) {
        quitarTemporales();
        throw;
    }
}

QString rutaRespaldoMigracion(const QString &ruta, int version)
{
    const QFileInfo info(ruta);
    const QString sufijo = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_pre_migracion_v") + QString::number(version) + sufijo);
}

namespace {

// The n-th name for the copy: the standard one, then "_2", "_3"... before
// the extension.
QString rutaRespaldoNumero(const QString &ruta, int version, int n)
{
    const QString estandar = rutaRespaldoMigracion(ruta, version);
    if (n < 2)
        return estandar;
    const QFileInfo info(ruta);
    const QString sufijo = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return estandar.chopped(sufijo.size()) + QLatin1Char('_') + QString::number(n) + sufijo;
}

// How many rows each table holds, by table name.
QMap<QString, qint64> conteos(SQLite::Database &db)
{
    QMap<QString, qint64> r;
    for (const Fila &f : sql::consultar(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        const QString tabla = f.value(QStringLiteral("name")).toString();
        r.insert(tabla, sql::escalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(sql::comillas(tabla))).toLongLong());
    }
    return r;
}

// Whether what lies at `copia` is this ledger's copy from before the
// upgrade: a regular file of its own (no link), an SQLite file of the same
// version with the same rows in every table. Anything else under the name
// is somebody else's, or half a file.
bool esCopiaDe(SQLite::Database &db, int version, const QString &copia)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(copia).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    try {
        SQLite::Database leida(QFile::encodeName(copia).toStdString(), SQLite::OPEN_READONLY);
        return sql::userVersion(leida) == version && conteos(leida) == conteos(db);
    } catch (const std::exception &) {
        return false;
    }
}

bool nombreLibre(const QString &ruta)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(ruta).constData(), &info) != 0 && errno == ENOENT;
}

} // namespace

std::optional<QString> respaldarAntesDeMigrar(SQLite::Database &db, const QString &ruta)
{
    const int version = sql::userVersion(db);
    if (version < 1 || version > esquema::kVersionActual - 1)
        return std::nullopt;
    // A name already taken is reused only by this very copy; an empty file,
    // a folder, a link or another ledger's copy stays as it is, and the copy
    // goes under the next free name. No upgrade runs without a real copy.
    QString copia;
    for (int n = 1; copia.isEmpty(); ++n) {
        const QString candidata = rutaRespaldoNumero(ruta, version, n);
        if (nombreLibre(candidata))
            copia = candidata;
        else if (esCopiaDe(db, version, candidata))
            return candidata;
        else if (n >= 1000)
            throw ErrorApertura(MotivoFalloApertura::copiaFallida,
                                QStringLiteral("No queda un nombre libre para la copia de seguridad de %1 antes de actualizarlo; "
                                               "el archivo no se ha modificado.").arg(ruta));
        else
            qDebug().noquote() << QStringLiteral("[BD] %1 no es la copia de este archivo; se deja como está.").arg(candidata);
    }
    try {
        copiarBaseDatos(db, copia);
    } catch (const std::exception &e) {
        const auto *s = dynamic_cast<const SQLite::Exception *>(&e);
        const QString causa = textoDeError(e);
        const bool sinEspacio = (s && (s->getErrorCode() & 0xff) == SQLITE_FULL) || causa.contains(textoErrno(ENOSPC));
        qDebug().noquote() << QStringLiteral("[BD] No se pudo respaldar antes de migrar: %1").arg(causa);
        throw ErrorApertura(sinEspacio ? MotivoFalloApertura::copiaSinEspacio : MotivoFalloApertura::copiaFallida,
                            QStringLiteral("No se pudo hacer la copia de seguridad %1 antes de actualizar %2 de la versión %3; "
                                           "el archivo no se ha modificado: %4")
                                .arg(copia, ruta).arg(version).arg(causa));
    }
    qDebug().noquote() << QStringLiteral("[BD] Respaldo pre-migración v%1→v%2: %3").arg(version).arg(esquema::kVersionActual).arg(copia);
    return copia;
}
