#include "database/respaldo_migracion.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/esquema.h"
#include "database/sql.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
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

std::optional<QString> respaldarAntesDeMigrar(SQLite::Database &db, const QString &ruta)
{
    const int version = sql::userVersion(db);
    if (version < 1 || version > esquema::kVersionActual - 1)
        return std::nullopt;
    const QString copia = rutaRespaldoMigracion(ruta, version);
    if (QFileInfo::exists(copia))
        return copia;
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
