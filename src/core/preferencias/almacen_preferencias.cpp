/*
 * Keeps small settings in one process-wide store backed by an INI QSettings that is opened lazily
 * under a recursive lock. Every read and write goes first through ajustes(), which opens the file
 * and, when it cannot be read, switches the store to an empty in-memory map; escribir switches the
 * same way when a save fails, but keeps what the object held. Once _memoria is set, reads and
 * writes touch only that map until reiniciar clears it. The notifier exists only once requested
 * and is moved to the application's thread.
 */
#include "preferencias/almacen_preferencias.h"

#include "utilidades/carpetas.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSettings>
#include <QThread>
#include <fcntl.h>
#include <unistd.h>

AlmacenPreferencias &AlmacenPreferencias::instancia()
{
    // A function-local static, built on the first call.
    static AlmacenPreferencias unico;
    return unico;
}

QSettings &AlmacenPreferencias::ajustes() const
{
    // The mutex is recursive because public methods that hold it call ajustes() and valor(), which
    // lock it again.
    QMutexLocker bloqueo(&_cerrojo);
    if (!_ajustes) {
        _ajustes = new QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ordavi"), QStringLiteral("Ordavi Finance"));
        // A file that could not be read whole (damaged, unreadable) is not
        // written over: what it still holds, the account's credential among
        // it, would be lost. The session starts from the defaults instead.
        if (_ajustes->status() != QSettings::NoError && !_memoria)
            pasarAMemoria(ProblemaPreferencias::ilegible, false);
    }
    return *_ajustes;
}

void AlmacenPreferencias::reiniciar()
{
    QMutexLocker bloqueo(&_cerrojo);
    // Deleting the object and clearing _memoria and _problema makes the next call reopen the file
    // and check it afresh.
    delete _ajustes;
    _ajustes = nullptr;
    _memoria.reset();
    _problema = ProblemaPreferencias::ninguno;
}

QString AlmacenPreferencias::rutaArchivo() const
{
    QMutexLocker bloqueo(&_cerrojo);
    return ajustes().fileName();
}

ProblemaPreferencias AlmacenPreferencias::problema() const
{
    QMutexLocker bloqueo(&_cerrojo);
    // Opening the settings first lets an unreadable file be detected before the problem is
    // reported.
    ajustes();
    return _problema;
}

NotificadorPreferencias *AlmacenPreferencias::notificador()
{
    QMutexLocker bloqueo(&_cerrojo);
    if (!_notificador) {
        _notificador = new NotificadorPreferencias;
        // Created from a worker, the notifier is given the application thread's affinity rather
        // than the worker's.
        if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread())
            _notificador->moveToThread(QCoreApplication::instance()->thread());
    }
    return _notificador;
}

void AlmacenPreferencias::pasarAMemoria(ProblemaPreferencias problema, bool conservar) const
{
    // With conservar, every key the object still has is copied, including the value whose save
    // just failed, since setValue ran before sync.
    QHash<QString, QVariant> valores;
    if (conservar) {
        for (const QString &clave : _ajustes->allKeys())
            valores.insert(clave, _ajustes->value(clave));
    }
    _memoria = valores;
    _problema = problema;
    qDebug().noquote() << QStringLiteral("[Preferencias] No se puede usar %1 (%2): las preferencias quedan en memoria durante esta sesión")
                              .arg(_ajustes->fileName(), problema == ProblemaPreferencias::ilegible ? QStringLiteral("no se puede leer")
                                                                                                    : QStringLiteral("no se puede guardar"));
    // Only a notifier already requested is told; problema() stays the way to ask later.
    if (_notificador)
        emit _notificador->problemaDetectado();
}

std::optional<QVariant> AlmacenPreferencias::valor(const QString &clave) const
{
    QMutexLocker bloqueo(&_cerrojo);
    QSettings &s = ajustes();
    QVariant v;
    // In memory mode the file is never read again this session.
    if (_memoria)
        v = _memoria->value(clave);
    else
        v = s.value(clave);
    if (!v.isValid())
        return std::nullopt;
    return v;
}

std::optional<QString> AlmacenPreferencias::texto(const QString &clave) const
{
    const std::optional<QVariant> v = valor(clave);
    if (!v)
        return std::nullopt;
    return v->toString();
}

std::optional<bool> AlmacenPreferencias::booleano(const QString &clave) const
{
    // Any stored value other than the text true, such as 1 or yes, reads as false.
    const std::optional<QVariant> v = valor(clave);
    if (!v)
        return std::nullopt;
    // The INI file keeps booleans as the words true and false.
    return v->toString() == QLatin1String("true");
}

bool AlmacenPreferencias::contiene(const QString &clave) const
{
    return valor(clave).has_value();
}

void AlmacenPreferencias::guardarTexto(const QString &clave, const QString &valor)
{
    escribir(clave, valor);
}

void AlmacenPreferencias::guardarBooleano(const QString &clave, bool valor)
{
    escribir(clave, valor);
}

void AlmacenPreferencias::eliminar(const QString &clave)
{
    // An invalid QVariant tells escribir to remove the key.
    escribir(clave, QVariant());
}


void AlmacenPreferencias::prepararArchivo() const
{
    // The file can hold the local-account verifier: its folder and the file
    // itself are the owner's from the moment they exist, never readable by
    // others for a while before a change of mode.
    const QString archivo = _ajustes->fileName();
    if (!carpetas::crearPrivada(QFileInfo(archivo).path()))
        return; // the save that follows fails and says so
    // O_EXCL makes the open fail when the file already exists, so an existing file keeps its
    // content and mode; only a missing one is created, with mode 0600.
    const int fd = ::open(QFile::encodeName(archivo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

void AlmacenPreferencias::escribir(const QString &clave, const QVariant &valor)
{
    QMutexLocker bloqueo(&_cerrojo);
    QSettings &s = ajustes();
    if (_memoria) {
        if (valor.isValid())
            _memoria->insert(clave, valor);
        else
            _memoria->remove(clave);
        return;
    }
    // Runs before the save so the folder and file already exist as the owner's when sync writes.
    prepararArchivo();
    if (valor.isValid())
        s.setValue(clave, valor);
    else
        s.remove(clave);
    // Writing now lets a failure show in the status here, where the store can switch to memory.
    s.sync();
    if (s.status() != QSettings::NoError) {
        pasarAMemoria(ProblemaPreferencias::noSeGuarda, true);
        return;
    }
    // Owner-only permissions are set again after each successful save, whatever mode the save
    // left.
    QFile::setPermissions(s.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
