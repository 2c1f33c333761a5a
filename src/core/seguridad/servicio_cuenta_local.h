#pragma once

#include "database/errores.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

class AlmacenSeguroLocalPlataforma;
class AutenticadorBiometricoPlataforma;

enum class MetodoCuentaLocal { pin, contrasena };

MetodoCuentaLocal metodoDesdePersistido(const std::optional<QString> &texto);
QString metodoPersistido(MetodoCuentaLocal metodo);

struct PerfilLocal {
    QString nombre;
    MetodoCuentaLocal metodo = MetodoCuentaLocal::pin;
    bool biometria = false;
};

// How a change of the PIN or password ended.
enum class ResultadoCambioSecreto {
    cambiado,
    // Changed, but the new verifier lasts for this session only.
    cambiadoSoloEstaSesion,
    // The current secret was wrong: counted as a wrong unlock.
    actualIncorrecto,
    // Too many wrong secrets lately: nothing was checked.
    enEspera,
};

struct EstadoCuentaLocal {
    bool configurada = false;
    bool biometriaDisponible = false;
    std::optional<PerfilLocal> perfil;
};

// A stored credential that cannot be read: not JSON, not an object, or
// without a usable salt, hash or iteration count.
class ErrorCredencial : public ErrorOrdavi {
public:
    using ErrorOrdavi::ErrorOrdavi;
};

// The local account that locks the application. It keeps a salted, slowly
// derived verifier of the PIN or password, never the secret itself. Calls
// that derive a key take a noticeable moment: screens run them off the
// interface thread.
class ServicioCuentaLocal {
public:
    static ServicioCuentaLocal &instance();

    EstadoCuentaLocal obtenerEstado();
    // False when the verifier could be kept for this session only: the
    // account is gone at the next start.
    bool crear(bool biometria, MetodoCuentaLocal metodo, const QString &nombre, const QString &secreto);
    bool validarSecreto(const QString &secreto);
    // Replaces the secret, keeping its kind, once the current one is proven.
    // Wrong current secrets share the lock screen's count and wait.
    ResultadoCambioSecreto cambiarSecreto(const QString &actual, const QString &nuevo);
    void activarBiometria(bool activar);
    bool desbloquearConBiometria(const QString &motivo);
    bool activarYDesbloquearConBiometria(const QString &motivo);
    void desactivar();

    // A null adapter stands for the platform's own.
    ServicioCuentaLocal(std::unique_ptr<AlmacenSeguroLocalPlataforma> almacen,
                        std::unique_ptr<AutenticadorBiometricoPlataforma> biometria, int iteraciones);
    ~ServicioCuentaLocal();
    ServicioCuentaLocal(const ServicioCuentaLocal &) = delete;
    ServicioCuentaLocal &operator=(const ServicioCuentaLocal &) = delete;

    static constexpr int iteracionesPorDefecto = 60000;
    // The key the credential is stored under in secure storage.
    static QString claveCredencial();

    // PBKDF2 with HMAC-SHA-256 over the UTF-8 bytes of the secret as typed.
    static QByteArray derivarClave(const QString &secreto, const QByteArray &salt, int iteraciones, int longitud);
    // Equal or not, in a time that depends only on the two lengths.
    static bool comparacionConstante(const QByteArray &a, const QByteArray &b);

private:
    static void _validarFormato(const QString &secreto, MetodoCuentaLocal metodo);
    static QByteArray _bytesAleatorios();
    void _guardarCredencial(const QString &secreto, const QString &nombre, const QString &creadoEn, const QString &metodo);
    static std::optional<QJsonObject> _decodificarCredencial(const std::optional<QString> &texto);
    static void _restaurarPerfilDesdeCredencial(const std::optional<QJsonObject> &credencial);

    std::unique_ptr<AlmacenSeguroLocalPlataforma> _almacen;
    std::unique_ptr<AutenticadorBiometricoPlataforma> _biometria;
    int _iteraciones;
};
