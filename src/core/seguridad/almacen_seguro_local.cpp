#include "seguridad/almacen_seguro_local.h"

#include "preferencias/almacen_preferencias.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDebug>
#include <QFileInfo>
#include <QLibrary>
#include <QThread>
#include <future>
#include <memory>
#include <mutex>

namespace {

// QtKeychain queues every job through one executor object that belongs to
// the thread that first used it and is not safe across threads. So every
// job runs on one long-lived thread of its own, whichever thread asks, and
// the caller waits for the answer.
struct HiloLlavero {
    QThread *hilo = nullptr;
    QObject *contexto = nullptr;
};

HiloLlavero *g_hiloLlavero = nullptr;

void detenerHiloLlavero()
{
    if (!g_hiloLlavero)
        return;
    g_hiloLlavero->hilo->quit();
    // A job still waiting on the keychain must not hold the exit for long.
    g_hiloLlavero->hilo->wait(3000);
}

HiloLlavero &hiloLlavero()
{
    static HiloLlavero *unico = [] {
        auto *h = new HiloLlavero{new QThread, new QObject};
        h->hilo->setObjectName(QStringLiteral("llavero"));
        h->contexto->moveToThread(h->hilo);
        h->hilo->start();
        g_hiloLlavero = h;
        qAddPostRoutine(detenerHiloLlavero);
        return h;
    }();
    return *unico;
}

void avisarRespaldo()
{
    static std::once_flag una;
    std::call_once(una, [] {
        qDebug() << "[Seguridad local] No hay llavero del sistema; la credencial se guarda en las preferencias";
    });
}

} // namespace

AlmacenSeguroLocalPlataforma::~AlmacenSeguroLocalPlataforma() = default;

QString AlmacenSeguroLocalPlataforma::clavePreferencia(const QString &clave)
{
    return QStringLiteral("seguro_local_") + clave;
}

QString AlmacenSeguroLocalPlataforma::servicio()
{
    return QStringLiteral("Ordavi Finance");
}

bool AlmacenSeguroLocalPlataforma::_llaveroAlcanzable()
{
    // QtDBus needs the application object; after it is gone nothing is asked.
    if (!QCoreApplication::instance())
        return false;
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        // libdbus also finds the per-user bus at its usual place.
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty() || !QFileInfo::exists(runtime + QStringLiteral("/bus")))
            return false;
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // With no keychain service on the bus the library does not say so
    // plainly (it fails with an unspecific error), so look first.
    QDBusConnectionInterface *interfaz = bus.interface();
    const QDBusReply<QStringList> activables = interfaz->activatableServiceNames();
    const auto presente = [&](const QString &nombre) {
        return interfaz->isServiceRegistered(nombre).value() || (activables.isValid() && activables.value().contains(nombre));
    };
    // The Secret Service is reached through libsecret, loaded at run time;
    // KWallet is spoken to over the bus directly.
    static const bool hayLibsecret = QLibrary(QStringLiteral("secret-1"), 0).load();
    if (hayLibsecret && presente(QStringLiteral("org.freedesktop.secrets")))
        return true;
    return presente(QStringLiteral("org.kde.kwalletd5")) || presente(QStringLiteral("org.kde.kwalletd"));
}

AlmacenSeguroLocalPlataforma::RespuestaLlavero
AlmacenSeguroLocalPlataforma::_ejecutarEnLlavero(Operacion operacion, const QString &clave, const QString &valor)
{
    auto promesa = std::make_shared<std::promise<RespuestaLlavero>>();
    std::future<RespuestaLlavero> futuro = promesa->get_future();
    QMetaObject::invokeMethod(
        hiloLlavero().contexto,
        [promesa, operacion, clave, valor] {
            QKeychain::Job *job = nullptr;
            switch (operacion) {
            case Operacion::leer:
                job = new QKeychain::ReadPasswordJob(servicio());
                break;
            case Operacion::guardar: {
                auto *escritura = new QKeychain::WritePasswordJob(servicio());
                escritura->setTextData(valor);
                job = escritura;
                break;
            }
            case Operacion::eliminar:
                job = new QKeychain::DeletePasswordJob(servicio());
                break;
            }
            job->setKey(clave);
            job->setAutoDelete(true);
            QObject::connect(job, &QKeychain::Job::finished, job, [promesa, operacion](QKeychain::Job *terminado) {
                RespuestaLlavero r;
                r.error = terminado->error();
                r.mensaje = terminado->errorString();
                if (operacion == Operacion::leer && r.error == QKeychain::NoError)
                    r.valor = static_cast<QKeychain::ReadPasswordJob *>(terminado)->textData();
                promesa->set_value(r);
            });
            job->start();
        },
        Qt::QueuedConnection);
    return futuro.get();
}

bool AlmacenSeguroLocalPlataforma::_sinLlavero(const RespuestaLlavero &respuesta)
{
    if (respuesta.error == QKeychain::NoBackendAvailable || respuesta.error == QKeychain::NotImplemented)
        return true;
    // Some backends report a bus without any keychain service only through
    // the D-Bus error name inside their message.
    static const char *const sinServicio[] = {
        "org.freedesktop.DBus.Error.ServiceUnknown",
        "org.freedesktop.DBus.Error.NameHasNoOwner",
        "org.freedesktop.DBus.Error.NoServer",
    };
    for (const char *nombre : sinServicio) {
        if (respuesta.mensaje.contains(QLatin1String(nombre)))
            return true;
    }
    return false;
}

void AlmacenSeguroLocalPlataforma::_fallar(const RespuestaLlavero &respuesta)
{
    if (respuesta.mensaje.isEmpty())
        throw ErrorAlmacenSeguro(QStringLiteral("Error del llavero (%1)").arg(int(respuesta.error)));
    throw ErrorAlmacenSeguro(respuesta.mensaje);
}

std::optional<QString> AlmacenSeguroLocalPlataforma::leer(const QString &clave)
{
    if (_llaveroAlcanzable()) {
        const RespuestaLlavero r = _ejecutarEnLlavero(Operacion::leer, clave, QString());
        if (r.error == QKeychain::NoError)
            return r.valor;
        if (r.error != QKeychain::EntryNotFound && !_sinLlavero(r))
            _fallar(r);
        // Not in the keychain: a value written while no keychain could be
        // reached is still the one in force.
    } else {
        avisarRespaldo();
    }
    return AlmacenPreferencias::instancia().texto(clavePreferencia(clave));
}

void AlmacenSeguroLocalPlataforma::guardar(const QString &clave, const QString &valor)
{
    AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
    const QString respaldo = clavePreferencia(clave);
    if (_llaveroAlcanzable()) {
        const RespuestaLlavero r = _ejecutarEnLlavero(Operacion::guardar, clave, valor);
        if (r.error == QKeychain::NoError) {
            // One copy only: an older value in the preferences would come
            // back the day the keychain cannot be reached.
            if (prefs.contiene(respaldo))
                prefs.eliminar(respaldo);
            return;
        }
        if (!_sinLlavero(r))
            _fallar(r);
    }
    avisarRespaldo();
    prefs.guardarTexto(respaldo, valor);
}

void AlmacenSeguroLocalPlataforma::eliminar(const QString &clave)
{
    if (_llaveroAlcanzable()) {
        const RespuestaLlavero r = _ejecutarEnLlavero(Operacion::eliminar, clave, QString());
        if (r.error != QKeychain::NoError && r.error != QKeychain::EntryNotFound && !_sinLlavero(r))
            _fallar(r);
    }
    // Removed wherever it may be, so no earlier value can come back.
    AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
    const QString respaldo = clavePreferencia(clave);
    if (prefs.contiene(respaldo))
        prefs.eliminar(respaldo);
}

bool AlmacenSeguroLocalPlataforma::duradero(const QString &clave)
{
    const AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
    return !prefs.soloEnMemoria() || !prefs.contiene(clavePreferencia(clave));
}

AutenticadorBiometricoPlataforma::~AutenticadorBiometricoPlataforma() = default;

bool AutenticadorBiometricoPlataforma::disponible()
{
    return false;
}

bool AutenticadorBiometricoPlataforma::autenticar(const QString &)
{
    return false;
}
