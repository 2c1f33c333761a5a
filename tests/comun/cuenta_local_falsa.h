#pragma once

// A local-account service for screen tests: secure storage in memory, a
// biometric check that answers as told, and few derivation rounds. The test
// keeps the shared state and changes it while the service runs.

#include "seguridad/almacen_seguro_local.h"
#include "seguridad/servicio_cuenta_local.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QThreadPool>
#include <memory>
#include <optional>

struct PlataformaSeguraFalsa {
    QMutex cerrojo;
    QMap<QString, QString> valores;
    // When set, every storage call fails with this text.
    std::optional<QString> fallo;
    bool biometriaDisponible = false;
    bool biometriaPasa = false;
    QStringList motivos;
    int autenticaciones = 0;
};

class AlmacenMemoria : public AlmacenSeguroLocalPlataforma {
public:
    explicit AlmacenMemoria(std::shared_ptr<PlataformaSeguraFalsa> p) : _p(std::move(p)) {}
    std::optional<QString> leer(const QString &clave) override
    {
        QMutexLocker l(&_p->cerrojo);
        if (_p->fallo)
            throw ErrorAlmacenSeguro(*_p->fallo);
        if (!_p->valores.contains(clave))
            return std::nullopt;
        return _p->valores.value(clave);
    }
    void guardar(const QString &clave, const QString &valor) override
    {
        QMutexLocker l(&_p->cerrojo);
        if (_p->fallo)
            throw ErrorAlmacenSeguro(*_p->fallo);
        _p->valores.insert(clave, valor);
    }
    void eliminar(const QString &clave) override
    {
        QMutexLocker l(&_p->cerrojo);
        if (_p->fallo)
            throw ErrorAlmacenSeguro(*_p->fallo);
        _p->valores.remove(clave);
    }

private:
    std::shared_ptr<PlataformaSeguraFalsa> _p;
};

class BiometriaFalsa : public AutenticadorBiometricoPlataforma {
public:
    explicit BiometriaFalsa(std::shared_ptr<PlataformaSeguraFalsa> p) : _p(std::move(p)) {}
    bool disponible() override
    {
        QMutexLocker l(&_p->cerrojo);
        return _p->biometriaDisponible;
    }
    bool autenticar(const QString &motivo) override
    {
        QMutexLocker l(&_p->cerrojo);
        _p->motivos << motivo;
        ++_p->autenticaciones;
        return _p->biometriaDisponible && _p->biometriaPasa;
    }

private:
    std::shared_ptr<PlataformaSeguraFalsa> _p;
};

struct CuentaLocalFalsa {
    std::shared_ptr<PlataformaSeguraFalsa> plataforma = std::make_shared<PlataformaSeguraFalsa>();
    ServicioCuentaLocal servicio{std::make_unique<AlmacenMemoria>(plataforma), std::make_unique<BiometriaFalsa>(plataforma), 16};

    // A screen may still be asking the service on a worker when the test
    // ends: the service must outlive every such call.
    ~CuentaLocalFalsa() { QThreadPool::globalInstance()->waitForDone(); }

    bool tieneCredencial()
    {
        QMutexLocker l(&plataforma->cerrojo);
        return plataforma->valores.contains(ServicioCuentaLocal::claveCredencial());
    }
    void biometria(bool disponible, bool pasa = false)
    {
        QMutexLocker l(&plataforma->cerrojo);
        plataforma->biometriaDisponible = disponible;
        plataforma->biometriaPasa = pasa;
    }
};
