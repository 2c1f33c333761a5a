#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

class QSettings;

// Why the settings file is not in use this session.
enum class ProblemaPreferencias {
    ninguno,
    ilegible,   // damaged or unreadable: not read, and never written over
    noSeGuarda, // a save failed (no permission, something in its place)
};

// Says, on the thread that listens, that the store stopped using its file.
class NotificadorPreferencias : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void problemaDetectado();
};

// The key-value store of small settings: text and boolean values under the
// application's keys. It lives in the platform's settings file, which only
// the user may read, since it can hold the local-account verifier. When that
// file cannot be read or saved, the values live in memory for the rest of
// the session and the store says so once through its notifier.
class AlmacenPreferencias {
public:
    static AlmacenPreferencias &instancia();

    std::optional<QString> texto(const QString &clave) const;
    std::optional<bool> booleano(const QString &clave) const;
    void guardarTexto(const QString &clave, const QString &valor);
    void guardarBooleano(const QString &clave, bool valor);
    void eliminar(const QString &clave);
    bool contiene(const QString &clave) const;
    QString rutaArchivo() const;
    // Forgets the open settings object and any in-memory values, so a
    // test's new HOME takes effect.
    void reiniciar();

    ProblemaPreferencias problema() const;
    // True when what is saved now is gone at the next start.
    bool soloEnMemoria() const { return problema() != ProblemaPreferencias::ninguno; }
    NotificadorPreferencias *notificador();

private:
    AlmacenPreferencias() = default;
    QSettings &ajustes() const;
    std::optional<QVariant> valor(const QString &clave) const;
    void escribir(const QString &clave, const QVariant &valor);
    void pasarAMemoria(ProblemaPreferencias problema, bool conservar) const;
    void prepararArchivo() const;

    // Start-up reads the account state on a worker while the interface
    // thread reads other keys: one lock keeps the settings object whole.
    mutable QRecursiveMutex _cerrojo;
    mutable QSettings *_ajustes = nullptr;
    mutable std::optional<QHash<QString, QVariant>> _memoria;
    mutable ProblemaPreferencias _problema = ProblemaPreferencias::ninguno;
    NotificadorPreferencias *_notificador = nullptr;
};
