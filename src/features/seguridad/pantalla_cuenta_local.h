/*
 * Declares the local account page: a Pagina built from the mandatory flag, two optional callbacks
 * and an optional service, with read-only getters for its loading and saving flags, the chosen
 * method, the biometrics choice and the last state read. Private methods split the work into
 * loading, building either the creation form or the configured view, validating and saving,
 * toggling biometrics, turning protection off and changing the secret. The widget pointers are
 * filled by the builders, and the flags record work in progress.
 */
#pragma once

#include "seguridad/servicio_cuenta_local.h"
#include "ui/navegacion/pagina.h"

#include <functional>
#include <optional>

// Forward declarations are enough here because the members below only hold pointers to these
// widgets.
class CampoTexto;
class FilaInterruptor;
class BotonProgreso;
class QPushButton;
class QStackedWidget;

// Creates the local account, or shows the existing one with its biometrics
// switch and the way to turn protection off. Mandatory at the root while no
// account exists (no title bar, no way back); managed when opened from the
// privacy screen.
class PantallaCuentaLocal : public Pagina {
    Q_OBJECT
public:
    // Without a service the process-wide one is used.
    explicit PantallaCuentaLocal(bool obligatoria, std::function<void()> alConfigurar = {},
                                 std::function<void()> alCambiar = {}, ServicioCuentaLocal *servicio = nullptr,
                                 QWidget *padre = nullptr);

    bool obligatoria() const { return _obligatoria; }
    bool cargando() const { return _cargando; }
    bool guardando() const { return _guardando; }
    MetodoCuentaLocal metodo() const { return _metodo; }
    bool usarBiometria() const { return _usarBiometria; }
    const std::optional<EstadoCuentaLocal> &estado() const { return _estado; }

private:
    void _cargar();
    void _construir();
    QWidget *_buildFormulario();
    QWidget *_buildConfigurada();
    void _elegirMetodo(MetodoCuentaLocal metodo);
    bool _validarFormulario();
    void _guardar();
    void _toggleBiometria(bool valor);
    void _desactivar();
    void _mostrarCambio(bool mostrar);
    bool _validarCambio();
    void _cambiarSecreto();
    bool _esPin() const;
    void _errorSeguridad(const QString &error);
    // Reports false until a state has been read, so biometrics stays hidden while loading.
    bool _biometriaDisponible() const { return _estado && _estado->biometriaDisponible; }
    ServicioCuentaLocal &_servicio() const;

    bool _obligatoria;
    std::function<void()> _alConfigurar;
    std::function<void()> _alCambiar;
    // May be null; _servicio() then resolves to the process-wide service.
    ServicioCuentaLocal *_servicioInyectado;

    // The creation form starts on PIN until _elegirMetodo picks another method.
    MetodoCuentaLocal _metodo = MetodoCuentaLocal::pin;
    bool _usarBiometria = false;
    std::optional<EstadoCuentaLocal> _estado;
    // Starts true, so the page begins in its loading state.
    bool _cargando = true;
    bool _guardando = false;
    bool _cambiandoBiometria = false;

    // The stack that swaps between the loading panel and the built view.
    QStackedWidget *_pila;
    // Widget pointers start null and are only valid once the matching builder has run.
    QWidget *_vista = nullptr;
    CampoTexto *_nombre = nullptr;
    CampoTexto *_secreto = nullptr;
    CampoTexto *_confirmacion = nullptr;
    QPushButton *_botonPin = nullptr;
    QPushButton *_botonContrasena = nullptr;
    FilaInterruptor *_filaBiometria = nullptr;
    BotonProgreso *_botonActivar = nullptr;
    QPushButton *_botonDesactivar = nullptr;
    QPushButton *_botonCambiar = nullptr;
    QWidget *_panelCambio = nullptr;
    CampoTexto *_actual = nullptr;
    CampoTexto *_nuevo = nullptr;
    CampoTexto *_confirmacionNuevo = nullptr;
    BotonProgreso *_botonGuardarCambio = nullptr;
};
