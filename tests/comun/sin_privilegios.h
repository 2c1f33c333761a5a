#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <sys/fsuid.h>
#include <unistd.h>

// Runs this thread's file access as the unprivileged user "nobody" while it
// lives, so that permission faults (a file of mode 000, a read-only folder)
// show even when the tests run as root, as they do in CI. Only file access
// changes; the rest of the process stays as it was.
class SinPrivilegios {
public:
    static constexpr uid_t kNadie = 65534;

    SinPrivilegios()
    {
        if (::geteuid() == 0) {
            ::setfsgid(kNadie);
            ::setfsuid(kNadie);
            _activo = true;
        }
    }
    ~SinPrivilegios()
    {
        if (_activo) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    SinPrivilegios(const SinPrivilegios &) = delete;
    SinPrivilegios &operator=(const SinPrivilegios &) = delete;

    // Lets "nobody" walk down to `carpeta` (and write in it): every folder
    // from `desde` to it gains search permission for others, the last one
    // full access. Test folders only.
    static void abrirCamino(const QString &desde, const QString &carpeta)
    {
        QString actual = QDir::cleanPath(carpeta);
        const QString raiz = QDir::cleanPath(desde);
        QFile::setPermissions(actual, QFileDevice::Permissions(0x7777));
        while (actual.length() > raiz.length() && actual.startsWith(raiz)) {
            actual = QFileInfo(actual).path();
            QFile::setPermissions(actual, QFile::permissions(actual) | QFileDevice::ExeOther);
        }
    }

private:
    bool _activo = false;
};
