#pragma once

#include "database/errores.h"

#include <QString>
#include <optional>
#include <qt6keychain/keychain.h>

// The keychain refused or failed: access denied, a locked wallet the user
// would not open, a broken daemon. The message is the keychain's own.
class ErrorAlmacenSeguro : public ErrorOrdavi {
public:
    using ErrorOrdavi::ErrorOrdavi;
};

// One text value per key in the user's keychain (Secret Service or KWallet).
// Where no keychain can be reached at all, the value lives in the preference
// store under "seguro_local_" + key instead; any other keychain failure
// reaches the caller. Calls are synchronous and may come from any thread.
class AlmacenSeguroLocalPlataforma {
public:
    AlmacenSeguroLocalPlataforma() = default;
    virtual ~AlmacenSeguroLocalPlataforma();

    virtual std::optional<QString> leer(const QString &clave);
    virtual void guardar(const QString &clave, const QString &valor);
    virtual void eliminar(const QString &clave);
    // Whether the value saved under `clave` outlives this session: one in
    // the keychain does; one in the preferences only while they can be saved.
    virtual bool duradero(const QString &clave);

    // The preference key that holds a value when there is no keychain.
    static QString clavePreferencia(const QString &clave);
    // The service name the entries are filed under in the keychain.
    static QString servicio();

protected:
    enum class Operacion { leer, guardar, eliminar };
    struct RespuestaLlavero {
        QKeychain::Error error = QKeychain::NoError;
        QString mensaje;
        QString valor;
    };

    // Whether a keychain service can be reached on the session bus. Without
    // a bus there is none, and asking would only wait for a time-out.
    virtual bool _llaveroAlcanzable();
    // One keychain job, run to its end.
    virtual RespuestaLlavero _ejecutarEnLlavero(Operacion operacion, const QString &clave, const QString &valor);

private:
    static bool _sinLlavero(const RespuestaLlavero &respuesta);
    [[noreturn]] static void _fallar(const RespuestaLlavero &respuesta);
};

// Biometric check of the platform. Linux offers no standard facility that a
// desktop program could rely on, so here biometrics are never available.
class AutenticadorBiometricoPlataforma {
public:
    AutenticadorBiometricoPlataforma() = default;
    virtual ~AutenticadorBiometricoPlataforma();

    virtual bool disponible();
    virtual bool autenticar(const QString &motivo);
};
