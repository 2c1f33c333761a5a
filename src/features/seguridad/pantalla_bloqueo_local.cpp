/*
 * Lock screen widget that loads the local account state in the background, then builds a card with
 * a secret field, an unlock button and, where biometrics exist, a second button. A QStackedWidget
 * shows a loading panel until _construir adds and selects the card. The secret path and the
 * biometric path both run their checks through enSegundoPlano, and both call _alDesbloquear on
 * success. They share _validando, so only one check runs at a time. IntentosDesbloqueo holds the
 * back-off, and a one-second timer keeps the field disabled and the countdown current until the
 * wait ends.
 */
#include "features/seguridad/pantalla_bloqueo_local.h"

#include "features/seguridad/piezas_seguridad.h"
#include "seguridad/intentos_desbloqueo.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/segundo_plano.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/boton_progreso.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/tarjeta_app.h"

#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <memory>
#include <QVBoxLayout>

namespace {
constexpr int kAnchoMaximo = 420;
}

// The stack gets the loading panel at index 0, and the countdown timer is created before _cargar,
// so _construir can rely on both. Only _actualizarEspera starts the timer.
PantallaBloqueoLocal::PantallaBloqueoLocal(std::function<void()> alDesbloquear, ServicioCuentaLocal *servicio, QWidget *padre)
    : QWidget(padre), _alDesbloquear(std::move(alDesbloquear)), _servicioInyectado(servicio)
{
    setObjectName(QStringLiteral("pantallaBloqueoLocal"));
    setAccessibleName(tr("Protected app"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    _pila = new QStackedWidget;
    _pila->addWidget(seguridad_ui::panelCarga());
    l->addWidget(_pila);
    _cuentaAtras = new QTimer(this);
    _cuentaAtras->setInterval(1000);
    connect(_cuentaAtras, &QTimer::timeout, this, &PantallaBloqueoLocal::_actualizarEspera);
    _cargar();
}

// Uses the injected service when one was given, otherwise the process-wide instance; each call
// resolves it again.
ServicioCuentaLocal &PantallaBloqueoLocal::_servicio() const
{
    return _servicioInyectado ? *_servicioInyectado : ServicioCuentaLocal::instance();
}

// A plain QWidget does not fill its own background, so the theme's surface colour is painted here
// to cover what lies beneath the lock.
void PantallaBloqueoLocal::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::actual().surface);
}

void PantallaBloqueoLocal::_cargar()
{
    // Only the service pointer goes into the background task; the widget is touched only in the
    // callbacks.
    ServicioCuentaLocal *servicio = &_servicio();
    enSegundoPlano<EstadoCuentaLocal>(
        this, [servicio] { return servicio->obtenerEstado(); },
        [this](EstadoCuentaLocal estado) {
            _estado = estado;
            _cargando = false;
            _construir();
        },
        [this](const QString &error) {
            // Unlocking by the secret still works without the profile.
            qDebug().noquote() << "[Seguridad local] No se pudo leer el estado de la cuenta:" << error;
            // On failure _estado stays empty, so _construir shows a PIN field and no biometric
            // button.
            _cargando = false;
            _construir();
        });
}

void PantallaBloqueoLocal::_construir()
{
    const Paleta &tema = AppTheme::actual();
    // The field is set up for a password only when a loaded profile says so. Every other case, an
    // unreadable state included, gets the PIN field.
    const bool contrasena = _estado && _estado->perfil && _estado->perfil->metodo == MetodoCuentaLocal::contrasena;

    auto *contenido = new QWidget;
    auto *c = new QVBoxLayout(contenido);
    c->setContentsMargins(8, 8, 8, 8);
    c->setSpacing(0);
    c->addWidget(iconos::etiqueta(QStringLiteral("lock"), 56, tema.primary), 0, Qt::AlignHCenter);
    c->addSpacing(16);
    auto *titulo = new QLabel(tr("Protected app"));
    titulo->setObjectName(QStringLiteral("tituloBloqueo"));
    QFont ft = AppTheme::fuente(EstiloTexto::headlineSmall);
    ft.setBold(true);
    titulo->setFont(ft);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setWordWrap(true);
    c->addWidget(titulo);
    c->addSpacing(8);
    auto *texto = new QLabel(tr("Unlock Ordavi Finance to view your data."));
    texto->setObjectName(QStringLiteral("textoBloqueo"));
    texto->setProperty("rol", QStringLiteral("secundario"));
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    c->addWidget(texto);
    c->addSpacing(24);

    _campo = new CampoTexto(QString());
    _campo->setObjectName(QStringLiteral("campoSecreto"));
    seguridad_ui::prepararCampoSecreto(_campo, contrasena ? MetodoCuentaLocal::contrasena : MetodoCuentaLocal::pin,
                                       contrasena ? tr("Local password") : tr("Local PIN"));
    // The field's confirmado signal and the button both lead to _validar, whose guards keep a
    // repeated submit from starting a second check.
    connect(_campo, &CampoTexto::confirmado, this, &PantallaBloqueoLocal::_validar);
    c->addWidget(_campo);
    c->addSpacing(16);

    _boton = new BotonProgreso(tr("Unlock"));
    _boton->setObjectName(QStringLiteral("botonDesbloquear"));
    _boton->setIcon(iconos::icono(QStringLiteral("lock_open"), 20, tema.botonRellenoTexto));
    _boton->setMinimumHeight(52);
    connect(_boton, &QPushButton::clicked, this, &PantallaBloqueoLocal::_validar);
    c->addWidget(_boton);
    _espera = new QLabel;
    _espera->setObjectName(QStringLiteral("textoEspera"));
    _espera->setProperty("rol", QStringLiteral("error"));
    _espera->setAlignment(Qt::AlignCenter);
    _espera->setWordWrap(true);
    _espera->hide();
    c->addSpacing(8);
    c->addWidget(_espera);

    // yaActiva chooses between unlocking with biometrics the profile already has on, and turning
    // them on while unlocking. The button text follows that choice.
    if (_estado && _estado->biometriaDisponible) {
        const bool yaActiva = _estado->perfil && _estado->perfil->biometria;
        c->addSpacing(12);
        _botonBiometria = botones::contorno(yaActiva ? tr("Unlock with biometrics") : tr("Unlock with biometrics when available"));
        _botonBiometria->setObjectName(QStringLiteral("botonBiometria"));
        _botonBiometria->setIcon(iconos::icono(QStringLiteral("fingerprint"), 20, tema.primary));
        _botonBiometria->setMinimumHeight(52);
        connect(_botonBiometria, &QPushButton::clicked, this, [this, yaActiva] { _biometria(yaActiva); });
        c->addWidget(_botonBiometria);
    }

    auto *tarjeta = new TarjetaApp(contenido);
    auto *cuerpo = new CuerpoCentrado(tarjeta);
    tarjeta->setMaximumWidth(kAnchoMaximo);
    auto *centro = new QWidget;
    auto *lc = new QVBoxLayout(centro);
    lc->setContentsMargins(16, 24, 16, 24);
    lc->addStretch();
    lc->addWidget(cuerpo);
    lc->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("desplazamientoBloqueo"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(centro);
    // The card is added as a second page and selected; the loading panel stays at index 0 but is
    // no longer shown.
    _pila->addWidget(scroll);
    _pila->setCurrentWidget(scroll);

    setFocusProxy(_campo);
    _campo->setFocus();
    // Applies a wait that is already due when the screen opens, since attempts are counted across
    // restarts.
    _actualizarEspera();
}

void PantallaBloqueoLocal::_actualizarEspera()
{
    // There is no field, button or label to update before _construir has built the card.
    if (!_campo)
        return;
    // The seconds are read again from IntentosDesbloqueo on each tick instead of being counted
    // here, so the label follows the stored deadline. Example: with 3 s left, field and button are
    // disabled and the label reads Try again in 3 s. At 0 the timer stops, the label is cleared
    // and, when the screen is shown, the field takes focus.
    const int segundos = IntentosDesbloqueo().segundosRestantes();
    const bool esperando = segundos > 0;
    _campo->setEnabled(!esperando);
    _boton->setEnabled(!esperando);
    _espera->setVisible(esperando);
    if (esperando) {
        _espera->setText(tr("Try again in %1 s").arg(segundos));
        if (!_cuentaAtras->isActive())
            _cuentaAtras->start();
    } else {
        _cuentaAtras->stop();
        _espera->clear();
        if (isVisible())
            _campo->setFocus();
    }
}

void PantallaBloqueoLocal::_validar()
{
    if (!_campo || _validando)
        return;
    // An empty field or a pending wait starts no check. The display is refreshed so that a wait
    // which has just begun is shown.
    if (_campo->texto().isEmpty() || IntentosDesbloqueo().segundosRestantes() > 0) {
        _actualizarEspera();
        return;
    }
    // One copy of the secret, overwritten once the check is done with it,
    // whichever way it ends; the field lets go of its text (and its undo
    // history) at once.
    std::shared_ptr<QString> secreto(new QString(_campo->texto()), [](QString *s) {
        secretos::borrar(*s);
        delete s;
    });
    // Clearing through the editor drops the field's own copy before the check starts.
    _campo->editor()->setText(QString());
    // _validando also blocks _biometria until this check ends.
    _validando = true;
    _boton->establecerOcupado(true);
    ServicioCuentaLocal *servicio = &_servicio();
    auto terminar = [this] {
        _validando = false;
        _boton->establecerOcupado(false);
    };
    enSegundoPlano<bool>(
        this, [servicio, secreto] { return servicio->validarSecreto(*secreto); },
        [this, terminar, secreto](bool valido) {
            // The copy is wiped here at once, without waiting for the last shared_ptr to be
            // released, which may be the background task's.
            secretos::borrar(*secreto);
            terminar();
            if (valido) {
                IntentosDesbloqueo().registrarExito();
                if (_alDesbloquear)
                    _alDesbloquear();
                return;
            }
            // A wrong secret is recorded, which may start or lengthen the wait that
            // _noDesbloqueada then shows. A service error below records nothing.
            IntentosDesbloqueo().registrarFallo();
            _noDesbloqueada();
        },
        [this, terminar, secreto](const QString &error) {
            secretos::borrar(*secreto);
            // An unreadable credential: the check ends, and nobody is let in.
            qDebug().noquote() << "[Seguridad local] La verificación falló:" << error;
            terminar();
            _noDesbloqueada();
        });
}

// Runs the platform check without the secret field. A failure or error here records nothing in
// IntentosDesbloqueo and only shows the message.
void PantallaBloqueoLocal::_biometria(bool yaActiva)
{
    if (_validando)
        return;
    _validando = true;
    // Only the biometric button is disabled; the field stays usable, but _validar returns early
    // while _validando is set.
    _botonBiometria->setEnabled(false);
    ServicioCuentaLocal *servicio = &_servicio();
    const QString motivo = tr("Unlock Ordavi Finance");
    auto terminar = [this] {
        _validando = false;
        _botonBiometria->setEnabled(true);
    };
    enSegundoPlano<bool>(
        this,
        [servicio, motivo, yaActiva] {
            return yaActiva ? servicio->desbloquearConBiometria(motivo) : servicio->activarYDesbloquearConBiometria(motivo);
        },
        [this, terminar](bool valido) {
            terminar();
            if (valido) {
                if (_alDesbloquear)
                    _alDesbloquear();
                return;
            }
            _noDesbloqueada();
        },
        [this, terminar](const QString &error) {
            qDebug().noquote() << "[Seguridad local] La verificación biométrica falló:" << error;
            terminar();
            _noDesbloqueada();
        });
}

// Shared end of every failed attempt: it clears and focuses the field and shows a short notice. It
// then refreshes the wait, so a back-off just started by registrarFallo disables the field at
// once.
void PantallaBloqueoLocal::_noDesbloqueada()
{
    _campo->editor()->setText(QString());
    _campo->setFocus();
    Aviso::mostrar(this, tr("Could not unlock."));
    _actualizarEspera();
}
