#include "preferencias/almacen_preferencias.h"

#include "database/errores.h"

#include <QFile>
#include <QMutexLocker>
#include <QSettings>

AlmacenPreferencias &AlmacenPreferencias::instancia()
{
    static AlmacenPreferencias unico;
    return unico;
}

QSettings &AlmacenPreferencias::ajustes() const
{
    QMutexLocker bloqueo(&_cerrojo);
    if (!_ajustes)
        _ajustes = new QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ordavi"), QStringLiteral("Ordavi Finance"));
    return *_ajustes;
}

void AlmacenPreferencias::reiniciar()
{
    QMutexLocker bloqueo(&_cerrojo);
    delete _ajustes;
    _ajustes = nullptr;
}

QString AlmacenPreferencias::rutaArchivo() const
{
    QMutexLocker bloqueo(&_cerrojo);
    return ajustes().fileName();
}

std::optional<QString> AlmacenPreferencias::texto(const QString &clave) const
{
    QMutexLocker bloqueo(&_cerrojo);
    const QVariant v = ajustes().value(clave);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<bool> AlmacenPreferencias::booleano(const QString &clave) const
{
    QMutexLocker bloqueo(&_cerrojo);
    const QVariant v = ajustes().value(clave);
    if (!v.isValid())
        return std::nullopt;
    // The INI file keeps booleans as the words true and false.
    return v.toString() == QLatin1String("true");
}

bool AlmacenPreferencias::contiene(const QString &clave) const
{
    QMutexLocker bloqueo(&_cerrojo);
    return ajustes().contains(clave);
}

void AlmacenPreferencias::guardarTexto(const QString &clave, const QString &valor)
{
    QMutexLocker bloqueo(&_cerrojo);
    comprobarEscribible();
    ajustes().setValue(clave, valor);
    escribir();
}

void AlmacenPreferencias::guardarBooleano(const QString &clave, bool valor)
{
    QMutexLocker bloqueo(&_cerrojo);
    comprobarEscribible();
    ajustes().setValue(clave, valor);
    escribir();
}

void AlmacenPreferencias::eliminar(const QString &clave)
{
    QMutexLocker bloqueo(&_cerrojo);
    comprobarEscribible();
    ajustes().remove(clave);
    escribir();
}

namespace {

QString motivo(QSettings::Status estado)
{
    return estado == QSettings::FormatError ? QStringLiteral("el archivo no tiene un formato válido")
                                             : QStringLiteral("no se puede leer o escribir el archivo");
}

} // namespace

void AlmacenPreferencias::comprobarEscribible() const
{
    // A file that could not be read whole (damaged, unreadable) is not
    // written over: what it still holds, the account's credential among
    // it, would be lost. Each save reports it instead.
    QSettings &s = ajustes();
    if (s.status() != QSettings::NoError)
        throw ErrorOrdavi(QStringLiteral("No se pudieron guardar las preferencias en %1: %2").arg(s.fileName(), motivo(s.status())));
}

void AlmacenPreferencias::escribir()
{
    QMutexLocker bloqueo(&_cerrojo);
    QSettings &s = ajustes();
    s.sync();
    if (s.status() != QSettings::NoError)
        throw ErrorOrdavi(QStringLiteral("No se pudieron guardar las preferencias en %1: %2").arg(s.fileName(), motivo(s.status())));
    QFile::setPermissions(s.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
