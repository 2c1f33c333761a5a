/*
 * Settings page for the local PIN or password lock, also used as a compulsory first-run form.
 * _cargar reads the account state in the background, and _construir swaps the stacked view for the
 * set-up form or the configured view, which holds the biometric switch, the change panel and the
 * turn-off row. Each rebuild deletes the previous view, so _construir first nulls every widget
 * pointer and the handlers check them. Saving, changing and turning off share _guardando, and the
 * callbacks use QPointer guards because _alConfigurar and _alCambiar may destroy this page.
 * Service errors go through _errorSeguridad, which logs the cause and shows a translated notice.
 */
#include "features/seguridad/pantalla_cuenta_local.h"

#include "features/seguridad/piezas_seguridad.h"
#include "seguridad/intentos_desbloqueo.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/dialogos.h"
#include "ui/navegacion/segundo_plano.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/boton_progreso.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/fila_interruptor.h"
#include "ui/widgets/interruptor.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/divisor.h"
#include "ui/widgets/etiquetas.h"
#include "ui/widgets/selector_segmentado.h"
#include "ui/widgets/tarjeta_app.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kAnchoMaximo = 560;

// A secondary paragraph in bodyMedium; nombre becomes its object name.
QLabel *textoSecundario(const QString &texto, const char *nombre)
{
    return etiquetas::parrafo(texto, EstiloTexto::bodyMedium, QString::fromLatin1(nombre));
}

// The verifier could not be saved anywhere lasting: the lock holds for this
// session, and the user must not believe it will be there next time.
void avisarSoloEstaSesion(QWidget *ventana)
{
    // The strings are translated through QCoreApplication under the PantallaCuentaLocal context,
    // since this free function has no tr of its own. The dialog opens without blocking and deletes
    // itself when closed, so the caller returns at once.
    auto *d = new dialogos::DialogoApp(QCoreApplication::translate("PantallaCuentaLocal", "Your PIN or password was not saved"), ventana);
    d->setObjectName(QStringLiteral("dialogoSoloEstaSesion"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *texto = new QLabel(QCoreApplication::translate(
        "PantallaCuentaLocal", "There is no system keyring and your settings file cannot be saved, so the lock protects this "
                               "session only. The next time Ordavi Finance starts it will not ask for it, and you will set "
                               "up protection again. Fix your settings file to keep it."));
    texto->setObjectName(QStringLiteral("textoSoloEstaSesion"));
    texto->setWordWrap(true);
    d->establecerContenido(texto);
    auto *ok = botones::relleno(QCoreApplication::translate("PantallaCuentaLocal", "OK"));
    ok->setObjectName(QStringLiteral("botonAceptarSoloEstaSesion"));
    d->agregarBoton(ok, true, true);
    d->open();
}

// A whole row that is one button: icon, title and subtitle.
QPushButton *filaBoton(const QString &icono, const QColor &color, const QString &titulo, const QString &subtitulo,
                       const QString &nombre, const QString &nombreTitulo, const QString &nombreSubtitulo)
{
    // The button's own text stays empty. Its labels are laid out by a QHBoxLayout set on it, and
    // the accessible name and description carry the title and subtitle.
    auto *boton = new QPushButton;
    boton->setObjectName(nombre);
    boton->setAccessibleName(titulo);
    boton->setAccessibleDescription(subtitulo);
    boton->setCursor(Qt::PointingHandCursor);
    boton->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 0; border-radius: 8px; }"
                                        "QPushButton:hover, QPushButton:focus { background: %1; }")
                             .arg(QColor(color.red(), color.green(), color.blue(), 20).name(QColor::HexArgb)));
    auto *fila = new QHBoxLayout(boton);
    fila->setContentsMargins(0, 8, 8, 8);
    fila->setSpacing(16);
    fila->addWidget(iconos::etiqueta(icono, 24, color), 0, Qt::AlignVCenter);
    auto *textosFila = new QVBoxLayout;
    textosFila->setSpacing(2);
    auto *tituloFila = new QLabel(titulo);
    tituloFila->setObjectName(nombreTitulo);
    tituloFila->setFont(AppTheme::fuente(EstiloTexto::bodyLarge));
    tituloFila->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    tituloFila->setWordWrap(true);
    textosFila->addWidget(tituloFila);
    auto *sub = textoSecundario(subtitulo, "");
    sub->setObjectName(nombreSubtitulo);
    sub->setFont(AppTheme::fuente(EstiloTexto::bodyMedium));
    textosFila->addWidget(sub);
    fila->addLayout(textosFila, 1);
    // The labels let mouse events pass through, so a click anywhere on the row reaches the button.
    for (QLabel *etiqueta : boton->findChildren<QLabel *>())
        etiqueta->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The minimum height follows the row's layout, so the button is at least as tall as its icon
    // and text.
    boton->setMinimumHeight(fila->sizeHint().height());
    return boton;
}

} // namespace

// The compulsory form has no title, hides the bar and names itself for accessibility; the optional
// page carries the Local Privacy title.
PantallaCuentaLocal::PantallaCuentaLocal(bool obligatoria, std::function<void()> alConfigurar, std::function<void()> alCambiar,
                                         ServicioCuentaLocal *servicio, QWidget *padre)
    : Pagina(obligatoria ? QString() : tr("Local Privacy"), !obligatoria, padre), _obligatoria(obligatoria),
      _alConfigurar(std::move(alConfigurar)), _alCambiar(std::move(alCambiar)), _servicioInyectado(servicio)
{
    setObjectName(QStringLiteral("pantallaCuentaLocal"));
    if (obligatoria) {
        ocultarBarra();
        setAccessibleName(tr("Protect Ordavi Finance"));
    }
    _pila = new QStackedWidget;
    _pila->addWidget(seguridad_ui::panelCarga());
    establecerCuerpo(_pila);
    _cargar();
}

ServicioCuentaLocal &PantallaCuentaLocal::_servicio() const
{
    return _servicioInyectado ? *_servicioInyectado : ServicioCuentaLocal::instance();
}

void PantallaCuentaLocal::_cargar()
{
    // Shows the loading panel again on every reload, as after turning protection on or off.
    _cargando = true;
    _pila->setCurrentIndex(0);
    ServicioCuentaLocal *servicio = &_servicio();
    enSegundoPlano<EstadoCuentaLocal>(
        this, [servicio] { return servicio->obtenerEstado(); },
        [this](EstadoCuentaLocal estado) {
            _estado = estado;
            // Unavailable biometrics always show as off.
            _usarBiometria = estado.biometriaDisponible && (!estado.configurada || (estado.perfil && estado.perfil->biometria));
            _cargando = false;
            _construir();
        },
        [this](const QString &error) {
            _cargando = false;
            _estado.reset();
            qDebug().noquote() << "[Seguridad local] No se pudo leer el estado de la cuenta:" << error;
            auto *texto = new QLabel(tr("Local protection could not be read. Check that your system keyring is unlocked, "
                                        "then open this screen again."));
            texto->setObjectName(QStringLiteral("errorCarga"));
            texto->setProperty("rol", QStringLiteral("error"));
            texto->setAlignment(Qt::AlignCenter);
            texto->setWordWrap(true);
            texto->setContentsMargins(24, 24, 24, 24);
            if (_vista) {
                _pila->removeWidget(_vista);
                _vista->deleteLater();
            }
            _vista = texto;
            _pila->addWidget(texto);
            _pila->setCurrentWidget(texto);
        });
}

void PantallaCuentaLocal::_construir()
{
    // The previous view is about to be deleted, so every pointer into it is cleared first. The
    // builder then sets only the pointers of the view it makes, and handlers such as _guardar,
    // _elegirMetodo and _mostrarCambio test them.
    _nombre = _secreto = _confirmacion = nullptr;
    _botonPin = _botonContrasena = _botonDesactivar = nullptr;
    _botonActivar = nullptr;
    _filaBiometria = nullptr;
    _botonCambiar = nullptr;
    _panelCambio = nullptr;
    _actual = _nuevo = _confirmacionNuevo = nullptr;
    _botonGuardarCambio = nullptr;

    auto *columna = new QWidget;
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(16, 16, 16, 24);
    l->setSpacing(8);
    const bool configurada = _estado && _estado->configurada;
    // An account that is already configured gets the settings view; otherwise the set-up form is
    // built.
    l->addWidget(configurada ? _buildConfigurada() : _buildFormulario());
    l->addStretch();
    auto *cuerpo = new CuerpoCentrado(columna);
    columna->setMaximumWidth(kAnchoMaximo);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(cuerpo);

    // deleteLater defers the deletion to the event loop, so an old view whose signal led here is
    // not destroyed while its handler is still running.
    if (_vista) {
        _pila->removeWidget(_vista);
        _vista->deleteLater();
    }
    _vista = scroll;
    _pila->addWidget(scroll);
    _pila->setCurrentWidget(scroll);
    // Only the set-up form has _nombre. It takes focus at once only when the page is showing.
    if (_nombre) {
        setFocusProxy(_nombre);
        if (isVisible())
            _nombre->setFocus();
    } else {
        setFocusProxy(nullptr);
    }
}

QWidget *PantallaCuentaLocal::_buildFormulario()
{
    const Paleta &tema = AppTheme::actual();
    auto *vista = new QWidget;
    vista->setObjectName(QStringLiteral("formularioCuenta"));
    auto *v = new QVBoxLayout(vista);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);

    auto *intro = new QWidget;
    auto *li = new QVBoxLayout(intro);
    li->setContentsMargins(0, 0, 0, 0);
    li->setSpacing(8);
    auto *cabecera = new QHBoxLayout;
    cabecera->setSpacing(12);
    cabecera->addWidget(iconos::etiqueta(QStringLiteral("privacy_tip"), 28, tema.primary));
    auto *titulo = new QLabel(tr("Protect Ordavi Finance"));
    titulo->setObjectName(QStringLiteral("tituloFormulario"));
    QFont ft = AppTheme::fuente(EstiloTexto::titleMedium);
    ft.setBold(true);
    titulo->setFont(ft);
    titulo->setWordWrap(true);
    cabecera->addWidget(titulo, 1);
    li->addLayout(cabecera);
    li->addWidget(textoSecundario(tr("Create a PIN or password to protect the app on this computer."), "textoIntro"));
    auto *verificador = new QLabel(tr("The PIN or password itself is never stored. Only a salted verifier is kept, in the system keyring or, "
                                    "without one, in your settings file, which only you can read."));
    verificador->setObjectName(QStringLiteral("textoVerificador"));
    verificador->setWordWrap(true);
    verificador->setStyleSheet(QStringLiteral("color: %1;").arg(tema.primary.name()));
    li->addWidget(verificador);
    v->addWidget(new TarjetaApp(intro));

    auto *form = new QWidget;
    auto *lf = new QVBoxLayout(form);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->setSpacing(12);
    _nombre = new CampoTexto(tr("Local name (optional)"));
    _nombre->setObjectName(QStringLiteral("campoNombre"));
    _nombre->establecerIcono(QStringLiteral("person"));
    lf->addWidget(_nombre);

    auto *selector = new SelectorSegmentado;
    selector->setObjectName(QStringLiteral("selectorMetodo"));
    _botonPin = selector->agregar(tr("PIN"), QStringLiteral("botonMetodoPin"));
    _botonContrasena = selector->agregar(tr("Password"), QStringLiteral("botonMetodoContrasena"));
    // _metodo outlives rebuilds, so the form opens on the method last chosen.
    selector->establecerActual(_metodo == MetodoCuentaLocal::pin ? 0 : 1);
    connect(selector, &SelectorSegmentado::elegido, this, [this](int indice) {
        _elegirMetodo(indice == 0 ? MetodoCuentaLocal::pin : MetodoCuentaLocal::contrasena);
    });
    lf->addWidget(selector);

    _secreto = new CampoTexto(QString());
    _secreto->setObjectName(QStringLiteral("campoSecreto"));
    lf->addWidget(_secreto);
    _confirmacion = new CampoTexto(tr("Confirm"));
    _confirmacion->setObjectName(QStringLiteral("campoConfirmacion"));
    lf->addWidget(_confirmacion);
    // Called with the current method, so cambia is false: the fields get their setup and labels
    // without being cleared.
    _elegirMetodo(_metodo);
    // Confirming each field moves focus to the next one, and confirming the last one saves.
    connect(_nombre, &CampoTexto::confirmado, this, [this] { _secreto->setFocus(); });
    connect(_secreto, &CampoTexto::confirmado, this, [this] { _confirmacion->setFocus(); });
    connect(_confirmacion, &CampoTexto::confirmado, this, &PantallaCuentaLocal::_guardar);

    auto *nota = textoSecundario(tr("Ordavi Finance cannot recover this PIN or password. Keep backups before important changes."), "notaRecuperacion");
    nota->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    lf->addWidget(nota);

    const bool disponible = _biometriaDisponible();
    _filaBiometria = new FilaInterruptor(QStringLiteral("fingerprint"), tr("Unlock with biometrics when available"),
                                         disponible ? QString() : tr("Biometrics are not available on this device."));
    _filaBiometria->setObjectName(QStringLiteral("filaBiometria"));
    _filaBiometria->interruptor()->setObjectName(QStringLiteral("interruptorBiometria"));
    _filaBiometria->interruptor()->establecer(_usarBiometria);
    _filaBiometria->interruptor()->setEnabled(disponible);
    // Not offered where the platform has no biometric check.
    _filaBiometria->setVisible(disponible);
    // In the form, the switch only records the choice; nothing is sent until _guardar.
    connect(_filaBiometria->interruptor(), &QAbstractButton::toggled, this, [this](bool valor) { _usarBiometria = valor; });
    lf->addWidget(_filaBiometria);

    _botonActivar = new BotonProgreso(tr("Turn on protection"));
    _botonActivar->setObjectName(QStringLiteral("botonActivar"));
    _botonActivar->setIcon(iconos::icono(QStringLiteral("lock"), 20, tema.botonRellenoTexto));
    _botonActivar->setMinimumHeight(52);
    connect(_botonActivar, &QPushButton::clicked, this, &PantallaCuentaLocal::_guardar);
    lf->addWidget(_botonActivar);
    v->addWidget(new TarjetaApp(form));
    return vista;
}

QWidget *PantallaCuentaLocal::_buildConfigurada()
{
    const Paleta &tema = AppTheme::actual();
    auto *vista = new QWidget;
    vista->setObjectName(QStringLiteral("vistaConfigurada"));
    auto *v = new QVBoxLayout(vista);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);

    auto *resumen = new QWidget;
    auto *lr = new QHBoxLayout(resumen);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->setSpacing(16);
    lr->addWidget(iconos::etiqueta(QStringLiteral("verified_user"), 32, tema.primary), 0, Qt::AlignTop);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(4);
    auto *titulo = new QLabel(tr("Local protection is on"));
    titulo->setObjectName(QStringLiteral("tituloConfigurada"));
    QFont ft = AppTheme::fuente(EstiloTexto::titleMedium);
    ft.setBold(true);
    titulo->setFont(ft);
    titulo->setWordWrap(true);
    textos->addWidget(titulo);
    // The name is empty when no profile was loaded.
    const QString nombre = _estado && _estado->perfil ? _estado->perfil->nombre : QString();
    textos->addWidget(textoSecundario(tr("Protected profile: %1. The lock applies to this computer only.").arg(nombre),
                                      "textoPerfil"));
    lr->addLayout(textos, 1);
    v->addWidget(new TarjetaApp(resumen));

    auto *ajustes = new QWidget;
    auto *la = new QVBoxLayout(ajustes);
    la->setContentsMargins(0, 0, 0, 0);
    la->setSpacing(12);
    const bool disponible = _biometriaDisponible();
    _filaBiometria = new FilaInterruptor(QStringLiteral("fingerprint"), tr("Unlock with biometrics when available"),
                                         disponible ? QString() : tr("Biometrics are not available on this device."));
    _filaBiometria->setObjectName(QStringLiteral("filaBiometria"));
    _filaBiometria->interruptor()->setObjectName(QStringLiteral("interruptorBiometria"));
    _filaBiometria->interruptor()->establecer(_usarBiometria);
    _filaBiometria->interruptor()->setEnabled(disponible);
    _filaBiometria->setVisible(disponible);
    // Here each click goes straight to the service through _toggleBiometria, unlike the form's
    // switch.
    connect(_filaBiometria->interruptor(), &QAbstractButton::clicked, this, &PantallaCuentaLocal::_toggleBiometria);
    la->addWidget(_filaBiometria);
    QWidget *divisorBiometria = divisor::horizontal();
    // The divider follows the biometric row, so without biometrics no lone separator is left.
    divisorBiometria->setVisible(disponible);
    la->addWidget(divisorBiometria);

    // The change panel's labels and field setup follow the configured method, and default to PIN
    // when no profile is known.
    const bool pin = _esPin();
    _botonCambiar = filaBoton(QStringLiteral("password"), tema.primary, pin ? tr("Change PIN") : tr("Change password"),
                              pin ? tr("You will need the current PIN.") : tr("You will need the current password."),
                              QStringLiteral("botonCambiar"), QStringLiteral("tituloCambiar"), QStringLiteral("subtituloCambiar"));
    connect(_botonCambiar, &QPushButton::clicked, this, [this] { _mostrarCambio(true); });
    la->addWidget(_botonCambiar);

    _panelCambio = new QWidget;
    _panelCambio->setObjectName(QStringLiteral("panelCambio"));
    auto *lc = new QVBoxLayout(_panelCambio);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(12);
    const MetodoCuentaLocal metodo = pin ? MetodoCuentaLocal::pin : MetodoCuentaLocal::contrasena;
    _actual = new CampoTexto(QString());
    _actual->setObjectName(QStringLiteral("campoActual"));
    seguridad_ui::prepararCampoSecreto(_actual, metodo, pin ? tr("Current PIN") : tr("Current password"));
    _nuevo = new CampoTexto(QString());
    _nuevo->setObjectName(QStringLiteral("campoNuevo"));
    seguridad_ui::prepararCampoSecreto(_nuevo, metodo, pin ? tr("New PIN") : tr("New password"));
    _confirmacionNuevo = new CampoTexto(QString());
    _confirmacionNuevo->setObjectName(QStringLiteral("campoConfirmacionNuevo"));
    seguridad_ui::prepararCampoSecreto(_confirmacionNuevo, metodo, pin ? tr("Confirm new PIN") : tr("Confirm new password"));
    lc->addWidget(_actual);
    lc->addWidget(_nuevo);
    lc->addWidget(_confirmacionNuevo);
    connect(_actual, &CampoTexto::confirmado, this, [this] { _nuevo->setFocus(); });
    connect(_nuevo, &CampoTexto::confirmado, this, [this] { _confirmacionNuevo->setFocus(); });
    connect(_confirmacionNuevo, &CampoTexto::confirmado, this, &PantallaCuentaLocal::_cambiarSecreto);
    auto *botonesCambio = new QHBoxLayout;
    botonesCambio->addStretch();
    auto *cancelar = botones::texto(tr("Cancel"));
    cancelar->setObjectName(QStringLiteral("botonCancelarCambio"));
    connect(cancelar, &QPushButton::clicked, this, [this] { _mostrarCambio(false); });
    botonesCambio->addWidget(cancelar);
    _botonGuardarCambio = new BotonProgreso(pin ? tr("Change PIN") : tr("Change password"));
    _botonGuardarCambio->setObjectName(QStringLiteral("botonGuardarCambio"));
    connect(_botonGuardarCambio, &QPushButton::clicked, this, &PantallaCuentaLocal::_cambiarSecreto);
    botonesCambio->addWidget(_botonGuardarCambio);
    lc->addLayout(botonesCambio);
    // Hidden until the change row is clicked; _mostrarCambio swaps the two.
    _panelCambio->hide();
    la->addWidget(_panelCambio);
    la->addWidget(divisor::horizontal());

    // The subtitle mentions biometrics only when the device offers them.
    _botonDesactivar = filaBoton(QStringLiteral("lock_reset"), tema.error, tr("Turn off local protection"),
                                 disponible ? tr("The app will stop asking for PIN, password or biometrics when opened.")
                                            : tr("The app will stop asking for your PIN or password when opened."),
                                 QStringLiteral("botonDesactivar"), QStringLiteral("tituloDesactivar"),
                                 QStringLiteral("subtituloDesactivar"));
    connect(_botonDesactivar, &QPushButton::clicked, this, &PantallaCuentaLocal::_desactivar);
    la->addWidget(_botonDesactivar);
    v->addWidget(new TarjetaApp(ajustes));
    return vista;
}

// _metodo is stored even before the form exists, so the choice is kept for the next build. Once
// built, the matching segment is checked and both fields get the method's setup. An actual change
// clears them and their errors, so a typed PIN 1234 is dropped on switching to Password.
void PantallaCuentaLocal::_elegirMetodo(MetodoCuentaLocal metodo)
{
    const bool cambia = metodo != _metodo;
    _metodo = metodo;
    if (!_secreto)
        return;
    (metodo == MetodoCuentaLocal::pin ? _botonPin : _botonContrasena)->setChecked(true);
    seguridad_ui::prepararCampoSecreto(_secreto, metodo, metodo == MetodoCuentaLocal::pin ? tr("Local PIN") : tr("Local password"));
    seguridad_ui::prepararCampoSecreto(_confirmacion, metodo, tr("Confirm"));
    if (cambia) {
        _secreto->editor()->clear();
        _confirmacion->editor()->clear();
        _secreto->establecerError(QString());
        _confirmacion->establecerError(QString());
    }
}

bool PantallaCuentaLocal::_validarFormulario()
{
    const QString secreto = _secreto->texto();
    QString errorSecreto;
    // Example: 123 fails and 0123 passes; spaces or any other character also fail the pattern.
    if (_metodo == MetodoCuentaLocal::pin) {
        // ASCII digits, as the service checks them.
        static const QRegularExpression pin(QStringLiteral("^[0-9]{4,}$"));
        if (!pin.match(secreto).hasMatch())
            errorSecreto = tr("Use at least 4 digits.");
    } else if (secreto.trimmed().size() < 8) {
        errorSecreto = tr("Use at least 8 characters.");
    }
    // Password length counts after trimming, so a 10-character entry with 3 surrounding spaces has
    // 7 and fails. The confirmation is compared untrimmed, character for character.
    const QString errorConfirmacion = _confirmacion->texto() == secreto ? QString() : tr("Does not match.");
    _secreto->establecerError(errorSecreto);
    _confirmacion->establecerError(errorConfirmacion);
    // Both messages are set on every call, so an earlier error disappears once its field is valid.
    return errorSecreto.isEmpty() && errorConfirmacion.isEmpty();
}

void PantallaCuentaLocal::_guardar()
{
    // _botonActivar is null unless the set-up form is built, so a save cannot start from the
    // configured view.
    if (!_botonActivar || _guardando || !_validarFormulario())
        return;
    _guardando = true;
    _botonActivar->establecerOcupado(true);
    // Biometrics are requested only when the switch is on and the device still offers them.
    const bool biometria = _usarBiometria && _biometriaDisponible();
    // The values are copied out of the widgets, so the background task holds no widget pointers.
    const MetodoCuentaLocal metodo = _metodo;
    const QString nombre = _nombre->texto();
    const QString secreto = _secreto->texto();
    ServicioCuentaLocal *servicio = &_servicio();
    // The QPointer lets the callbacks tell whether the page still exists after the callbacks they
    // run.
    QPointer<PantallaCuentaLocal> yo(this);
    auto terminar = [yo] {
        if (!yo)
            return;
        yo->_guardando = false;
        if (yo->_botonActivar)
            yo->_botonActivar->establecerOcupado(false);
    };
    enSegundoPlano<bool>(
        this,
        [servicio, biometria, metodo, nombre, secreto] { return servicio->crear(biometria, metodo, nombre, secreto); },
        [this, yo, terminar](bool duradero) {
            // Said over the window, which outlives this screen.
            QWidget *ventana = window();
            // _alConfigurar runs first and may remove this page. _alCambiar is called only while
            // the page lives. The session-only dialog is shown over the window captured above in
            // either case.
            if (_alConfigurar)
                _alConfigurar();
            if (yo && _alCambiar)
                _alCambiar();
            if (!duradero)
                avisarSoloEstaSesion(ventana);
            if (!yo)
                return;
            // A lasting save gets the short notice; a session-only one has already got the dialog
            // instead.
            if (duradero)
                Aviso::mostrar(this, tr("Local protection turned on"));
            terminar();
            // The compulsory form is left as it is. The optional page clears the secrets and
            // reloads into the configured view.
            if (!_obligatoria) {
                _secreto->editor()->clear();
                _confirmacion->editor()->clear();
                _cargar();
            }
        },
        [this, terminar](const QString &error) {
            // On failure the form keeps its typed values for another try.
            _errorSeguridad(error);
            terminar();
        });
}

// valor is the switch's state after the click that led here.
void PantallaCuentaLocal::_toggleBiometria(bool valor)
{
    Interruptor *interruptor = _filaBiometria->interruptor();
    // A click during a pending change is undone at once, so only one request runs at a time.
    if (_cambiandoBiometria) {
        interruptor->establecer(!valor);
        return;
    }
    _cambiandoBiometria = true;
    interruptor->setEnabled(false);
    ServicioCuentaLocal *servicio = &_servicio();
    // The switch is guarded because a rebuild may delete it before the result arrives.
    QPointer<Interruptor> guardado(interruptor);
    enSegundoPlano<bool>(
        this,
        [servicio, valor] {
            // The true only marks that the call returned; failures arrive through the error
            // callback.
            servicio->activarBiometria(valor);
            return true;
        },
        [this, valor, guardado](bool) {
            QPointer<PantallaCuentaLocal> yo(this);
            // _alCambiar may destroy this page, so yo is checked before any member is touched.
            if (_alCambiar)
                _alCambiar();
            if (!yo)
                return;
            _cambiandoBiometria = false;
            _usarBiometria = valor;
            if (guardado) {
                guardado->establecer(valor);
                guardado->setEnabled(_biometriaDisponible());
            }
        },
        [this, valor, guardado](const QString &error) {
            _cambiandoBiometria = false;
            if (guardado) {
                // On failure the switch goes back to its state before the click.
                guardado->establecer(!valor);
                guardado->setEnabled(_biometriaDisponible());
            }
            _errorSeguridad(error);
        });
}

void PantallaCuentaLocal::_desactivar()
{
    // Asks for confirmation first, and tests _guardando again once the confirmation returns, in
    // case a save started meanwhile.
    if (_guardando || !seguridad_ui::confirmarDesactivacion(this))
        return;
    if (_guardando)
        return;
    _guardando = true;
    // Only the turn-off row is disabled while the request runs.
    if (_botonDesactivar)
        _botonDesactivar->setEnabled(false);
    ServicioCuentaLocal *servicio = &_servicio();
    enSegundoPlano<bool>(
        this,
        [servicio] {
            servicio->desactivar();
            return true;
        },
        [this](bool) {
            QPointer<PantallaCuentaLocal> yo(this);
            if (_alCambiar)
                _alCambiar();
            if (!yo)
                return;
            _guardando = false;
            Aviso::mostrar(this, tr("Local protection turned off"));
            // The reload rebuilds the page from the state the service reports now.
            _cargar();
        },
        [this](const QString &error) {
            // On failure the row becomes usable again for another try.
            _guardando = false;
            if (_botonDesactivar)
                _botonDesactivar->setEnabled(true);
            _errorSeguridad(error);
        });
}

// PIN unless a loaded profile says password, the same choice the lock screen makes.
bool PantallaCuentaLocal::_esPin() const
{
    return !(_estado && _estado->perfil && _estado->perfil->metodo == MetodoCuentaLocal::contrasena);
}

// Ignored while a save or change is running. On opening and on closing, the three fields and their
// errors are cleared, so no secret stays in a hidden panel. Focus then moves to the first field,
// or back to the row.
void PantallaCuentaLocal::_mostrarCambio(bool mostrar)
{
    if (!_panelCambio || _guardando)
        return;
    for (CampoTexto *campo : {_actual, _nuevo, _confirmacionNuevo}) {
        campo->editor()->clear();
        campo->establecerError(QString());
    }
    _panelCambio->setVisible(mostrar);
    _botonCambiar->setVisible(!mostrar);
    if (mostrar)
        _actual->setFocus();
    else
        _botonCambiar->setFocus();
}

// The current secret must be given and no wait may be pending; the new one follows the set-up
// form's rules.
bool PantallaCuentaLocal::_validarCambio()
{
    const bool pin = _esPin();
    const QString nuevo = _nuevo->texto();
    // A pending wait is reported here, before any request is sent.
    QString errorActual;
    if (_actual->texto().isEmpty())
        errorActual = pin ? tr("Enter your current PIN.") : tr("Enter your current password.");
    else if (const int segundos = IntentosDesbloqueo().segundosRestantes(); segundos > 0)
        errorActual = tr("Too many wrong attempts. Try again in %1 s.").arg(segundos);
    // The rules of the set-up form, word for word.
    QString errorNuevo;
    if (pin) {
        static const QRegularExpression patron(QStringLiteral("^[0-9]{4,}$"));
        if (!patron.match(nuevo).hasMatch())
            errorNuevo = tr("Use at least 4 digits.");
    } else if (nuevo.trimmed().size() < 8) {
        errorNuevo = tr("Use at least 8 characters.");
    }
    const QString errorConfirmacion = _confirmacionNuevo->texto() == nuevo ? QString() : tr("Does not match.");
    _actual->establecerError(errorActual);
    _nuevo->establecerError(errorNuevo);
    _confirmacionNuevo->establecerError(errorConfirmacion);
    return errorActual.isEmpty() && errorNuevo.isEmpty() && errorConfirmacion.isEmpty();
}

void PantallaCuentaLocal::_cambiarSecreto()
{
    // Runs only with the change panel open; _validarCambio has set every field's message before
    // this returns.
    if (!_panelCambio || !_panelCambio->isVisible() || _guardando || !_validarCambio())
        return;
    // The copies are overwritten once the service is done with them, and the
    // current secret leaves its field at once.
    auto borrable = [](const QString &texto) {
        return std::shared_ptr<QString>(new QString(texto), [](QString *s) {
            secretos::borrar(*s);
            delete s;
        });
    };
    // Each copy is wiped by its deleter once the last shared_ptr holding it, the task's or a
    // callback's, lets go.
    std::shared_ptr<QString> actual = borrable(_actual->texto());
    std::shared_ptr<QString> nuevo = borrable(_nuevo->texto());
    // Only the current secret is cleared now. The new one and its confirmation stay until
    // _mostrarCambio(false) clears them on success.
    _actual->editor()->setText(QString());
    _guardando = true;
    _botonGuardarCambio->establecerOcupado(true);
    ServicioCuentaLocal *servicio = &_servicio();
    QPointer<PantallaCuentaLocal> yo(this);
    auto terminar = [yo] {
        if (!yo)
            return;
        yo->_guardando = false;
        if (yo->_botonGuardarCambio)
            yo->_botonGuardarCambio->establecerOcupado(false);
    };
    enSegundoPlano<ResultadoCambioSecreto>(
        this, [servicio, actual, nuevo] { return servicio->cambiarSecreto(*actual, *nuevo); },
        [this, terminar](ResultadoCambioSecreto resultado) {
            terminar();
            // The panel is gone if the page was rebuilt while the change ran, and there is then
            // nothing to update.
            if (!_panelCambio)
                return;
            const bool pin = _esPin();
            // Both successes close the panel; a session-only change gets the dialog instead of the
            // notice. A wrong current secret marks its field, and enEspera adds no message of its
            // own.
            switch (resultado) {
            case ResultadoCambioSecreto::cambiado:
            case ResultadoCambioSecreto::cambiadoSoloEstaSesion:
                _mostrarCambio(false);
                if (resultado == ResultadoCambioSecreto::cambiadoSoloEstaSesion)
                    avisarSoloEstaSesion(window());
                else
                    Aviso::mostrar(this, pin ? tr("PIN changed") : tr("Password changed"));
                return;
            case ResultadoCambioSecreto::actualIncorrecto:
                _actual->establecerError(pin ? tr("The current PIN is not right.") : tr("The current password is not right."));
                break;
            case ResultadoCambioSecreto::enEspera:
                break;
            }
            // Any wait now due replaces the field's message. For example, a wrong secret that
            // started a 30 s wait reads Too many wrong attempts. Try again in 30 s.
            if (const int segundos = IntentosDesbloqueo().segundosRestantes(); segundos > 0)
                _actual->establecerError(tr("Too many wrong attempts. Try again in %1 s.").arg(segundos));
            _actual->setFocus();
        },
        [this, terminar](const QString &error) {
            terminar();
            _errorSeguridad(error);
        });
}

void PantallaCuentaLocal::_errorSeguridad(const QString &error)
{
    // The cause is technical (the keychain's words, or the service's code):
    // the log keeps it, the user reads the interface language.
    qDebug().noquote() << "[Seguridad local] Falló una operación de la cuenta local:" << error;
    // Only a cause containing biometria_no_disponible gets its own message; any other cause gets
    // the keyring advice.
    if (error.contains(QLatin1String("biometria_no_disponible")))
        Aviso::mostrar(this, tr("Biometrics are not available on this device."));
    else
        Aviso::mostrar(this, tr("Local protection could not be changed. Check that your system keyring is unlocked, "
                                "then try again."));
}
