/*
 * Makes a folder and its missing parents top down, recursing toward the root first, each created
 * with mode 0700.
 */
#include "utilidades/carpetas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace carpetas {

bool crearPrivada(const QString &carpeta)
{
    const QString limpia = QDir::cleanPath(QDir(carpeta).absolutePath());
    if (QFileInfo(limpia).isDir())
        return true;
    const QString padre = QFileInfo(limpia).path();
    if (padre != limpia && !crearPrivada(padre))
        return false;
    if (::mkdir(QFile::encodeName(limpia).constData(), 0700) == 0)
        return true;
    // Made by another process in the meantime: success only if a folder now stands there.
    return errno == EEXIST && QFileInfo(limpia).isDir();
}

} // namespace carpetas
