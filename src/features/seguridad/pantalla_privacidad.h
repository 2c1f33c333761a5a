#pragma once

#include "seguridad/servicio_cuenta_local.h"
#include "ui/navegacion/pagina.h"

#include <functional>
#include <optional>

class QStackedWidget;
class ProteccionLocalCard;

// How the data is kept, in plain words, and the local protection card from
// which the account is opened or protection turned off.
class PantallaPrivacidad : public Pagina {
    Q_OBJECT
public:
    // `alCambiarCuentaLocal` tells the boot manager to read the account again.
    // Without a service the process-wide one is used.
    explicit PantallaPrivacidad(std::function<void()> alCambiarCuentaLocal, ServicioCuentaLocal *servicio = nullptr,
                                QWidget *padre = nullptr);

    bool cargando() const { return _cargando; }
    bool procesando() const { return _procesando; }
    const std::optional<EstadoCuentaLocal> &estado() const { return _estado; }
    bool syncActivado() const { return _syncActivado; }

private:
    void _cargar();
    void _construir();
    void _abrirCuentaLocal();
    void _desactivarProteccion();
    void _fijarProcesando(bool valor);
    ServicioCuentaLocal &_servicio() const;

    std::function<void()> _alCambiarCuentaLocal;
    ServicioCuentaLocal *_servicioInyectado;
    std::optional<EstadoCuentaLocal> _estado;
    bool _syncActivado = false;
    bool _cargando = true;
    bool _procesando = false;

    QStackedWidget *_pila;
    QWidget *_vista = nullptr;
    ProteccionLocalCard *_tarjetaProteccion = nullptr;
};
