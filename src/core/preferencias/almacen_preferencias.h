#pragma once

#include <QMutex>
#include <QString>
#include <optional>

class QSettings;

// The key-value store of small settings: text and boolean values under the
// application's keys. It lives in the platform's settings file, which only
// the user may read, since it can hold the local-account verifier.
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
    // Forgets the open settings object, so a test's new HOME takes effect.
    void reiniciar();

private:
    AlmacenPreferencias() = default;
    QSettings &ajustes() const;
    void escribir();
    void comprobarEscribible() const;

    // Start-up reads the account state on a worker while the interface
    // thread reads other keys: one lock keeps the settings object whole.
    mutable QRecursiveMutex _cerrojo;
    mutable QSettings *_ajustes = nullptr;
};
