#pragma once

#include "seguridad/servicio_cuenta_local.h"

#include <QWidget>
#include <functional>
#include <optional>

class CampoTexto;
class BotonProgreso;
class QPushButton;
class QLabel;
class QStackedWidget;
class QTimer;

// Stands at the root while an account exists and the application is locked:
// one field for the PIN or password, and the biometric check where there is
// one. After a few wrong secrets each attempt waits longer, across restarts.
class PantallaBloqueoLocal : public QWidget {
    Q_OBJECT
public:
    // Without a service the process-wide one is used.
    explicit PantallaBloqueoLocal(std::function<void()> alDesbloquear, ServicioCuentaLocal *servicio = nullptr,
                                  QWidget *padre = nullptr);

    bool cargando() const { return _cargando; }
    bool validando() const { return _validando; }
    const std::optional<EstadoCuentaLocal> &estado() const { return _estado; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void _cargar();
    void _construir();
    void _validar();
    void _biometria(bool yaActiva);
    void _noDesbloqueada();
    // Shows the wait still due, if any, and holds the field until it ends.
    void _actualizarEspera();
    ServicioCuentaLocal &_servicio() const;

    std::function<void()> _alDesbloquear;
    ServicioCuentaLocal *_servicioInyectado;
    std::optional<EstadoCuentaLocal> _estado;
    bool _cargando = true;
    bool _validando = false;

    QStackedWidget *_pila;
    CampoTexto *_campo = nullptr;
    BotonProgreso *_boton = nullptr;
    QPushButton *_botonBiometria = nullptr;
    QLabel *_espera = nullptr;
    QTimer *_cuentaAtras = nullptr;
};
