/*
 * Builds the privacy page. A stack first shows a loading panel while the local account state is
 * read in the background, then _construir fills a scrolling column with information cards, a
 * receipt-reading switch and, when the state could be read, the protection card. That card's
 * switch and button call back into the page, either to open the account screen or to turn
 * protection off. Both paths end by reloading the state, which rebuilds the whole view.
 * _procesando blocks re-entry while a turn-off runs and keeps the card's controls disabled.
 */
#include "features/seguridad/pantalla_privacidad.h"

#include "features/seguridad/pantalla_cuenta_local.h"
#include "features/seguridad/piezas_seguridad.h"
#include "preferencias/preferencias_recibos.h"
#include "sync/servicio_sync.h"
#include "ui/navegacion/destinos.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/segundo_plano.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/etiquetas.h"
#include "ui/widgets/fila_interruptor.h"
#include "ui/widgets/interruptor.h"
#include "ui/widgets/tarjeta_app.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The banner at the top, on the primary colour.
class BannerPrivacidad : public QWidget {
public:
    // Text colours are fixed from the theme current at construction, while paintEvent reads the
    // theme again on every paint for the background.
    BannerPrivacidad()
    {
        setObjectName(QStringLiteral("bannerPrivacidad"));
        const Paleta &tema = AppTheme::actual();
        auto *l = new QHBoxLayout(this);
        l->setContentsMargins(20, 20, 20, 20);
        l->setSpacing(16);
        // Top alignment keeps the icon beside the title when the text wraps onto several lines.
        l->addWidget(iconos::etiqueta(QStringLiteral("privacy_tip"), 36, tema.onPrimary), 0, Qt::AlignTop);
        auto *textos = new QVBoxLayout;
        textos->setSpacing(6);
        auto *titulo = new QLabel(QCoreApplication::translate("PantallaPrivacidad", "Your data is yours"));
        titulo->setObjectName(QStringLiteral("tituloBanner"));
        QFont f = AppTheme::fuente(EstiloTexto::titleLarge);
        f.setBold(true);
        titulo->setFont(f);
        titulo->setWordWrap(true);
        // Both labels use the palette's onPrimary colour, so they stay readable on the primary
        // fill drawn in paintEvent.
        titulo->setStyleSheet(QStringLiteral("color: %1;").arg(tema.onPrimary.name()));
        textos->addWidget(titulo);
        auto *texto = new QLabel(QCoreApplication::translate("PantallaPrivacidad", "Ordavi Finance stores your financial information locally, does not require an email address, "
                                   "and does not use owned servers to store your personal data."));
        texto->setObjectName(QStringLiteral("textoBanner"));
        texto->setWordWrap(true);
        texto->setFont(AppTheme::fuente(EstiloTexto::bodyMedium));
        texto->setStyleSheet(QStringLiteral("color: %1;").arg(tema.onPrimary.name()));
        textos->addWidget(texto);
        l->addLayout(textos, 1);
    }

protected:
    // Fills the whole widget with a rounded rectangle of radius 16 in the primary colour, with no
    // outline, as the banner's only background.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::actual().primary);
        p.drawRoundedRect(QRectF(rect()), 16, 16);
    }
};

// One fact about how the data is kept: icon, bold title, text.
TarjetaApp *infoPrivacidad(const QString &icono, const QString &titulo, const QString &texto)
{
    auto *contenido = new QWidget;
    auto *l = new QHBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(16);
    l->addWidget(iconos::etiqueta(icono, 24, AppTheme::actual().primary), 0, Qt::AlignTop);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(4);
    textos->addWidget(etiquetas::titulo(titulo, EstiloTexto::titleSmall, QStringLiteral("tituloInfo")));
    textos->addWidget(etiquetas::parrafo(texto, EstiloTexto::bodyMedium, QStringLiteral("textoInfo")));
    l->addLayout(textos, 1);
    auto *tarjeta = new TarjetaApp(contenido);
    // Marks the card with a dynamic property so all information cards can be picked out by that
    // property, separately from their object names.
    tarjeta->setProperty("infoPrivacidad", true);
    return tarjeta;
}

} // namespace

// The card that shows whether the app asks for an unlock, and leads to the
// account screen or turns protection off.
class ProteccionLocalCard : public TarjetaApp {
public:
    // Built from a snapshot of the state and never updates its content afterwards; only
    // establecerProcesando changes it later, and the page replaces the whole card after each
    // reload.
    ProteccionLocalCard(const EstadoCuentaLocal &estado, bool procesando, std::function<void()> abrirCuenta,
                        std::function<void()> desactivar)
    {
        setObjectName(QStringLiteral("tarjetaProteccionLocal"));
        const Paleta &tema = AppTheme::actual();
        const bool cuenta = estado.configurada;
        // A stored choice is only news where the platform can check biometrics.
        const bool biometria = cuenta && estado.biometriaDisponible && estado.perfil && estado.perfil->biometria;
        auto *contenido = new QWidget;
        auto *l = new QVBoxLayout(contenido);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);

        auto *cabecera = new QHBoxLayout;
        cabecera->setSpacing(12);
        auto *icono = iconos::etiqueta(cuenta ? QStringLiteral("verified_user") : QStringLiteral("lock_open"), 28, tema.primary);
        icono->setObjectName(QStringLiteral("iconoProteccion"));
        icono->setProperty("ligadura", icono->text());
        cabecera->addWidget(icono);
        cabecera->addWidget(
            etiquetas::titulo(QCoreApplication::translate("PantallaPrivacidad", "Local protection"), EstiloTexto::titleSmall, QStringLiteral("tituloProteccion")),
            1);
        l->addLayout(cabecera);
        l->addWidget(etiquetas::parrafo(cuenta ? QCoreApplication::translate("PantallaPrivacidad", "The app will ask for local unlock before showing your data.")
                                               : QCoreApplication::translate("PantallaPrivacidad", "The app opens directly on this device."),
                                        EstiloTexto::bodyMedium, QStringLiteral("textoProteccion")));

        // Three cases in order: biometrics on and usable, account configured, or no account at
        // all, which shows an invitation instead.
        const QString subtitulo = biometria ? QCoreApplication::translate("PantallaPrivacidad", "Local PIN or password is on, with biometrics enabled.")
                                  : cuenta  ? QCoreApplication::translate("PantallaPrivacidad", "Local PIN or password is on.")
                                            : QCoreApplication::translate("PantallaPrivacidad", "Turn on a local PIN or password whenever you want an extra layer of protection.");
        _fila = new FilaInterruptor(QString(), QCoreApplication::translate("PantallaPrivacidad", "Require unlock when opening"), subtitulo);
        _fila->setObjectName(QStringLiteral("filaProteccion"));
        _fila->interruptor()->setObjectName(QStringLiteral("interruptorProteccion"));
        // The switch shows on exactly when an account is configured.
        _fila->interruptor()->establecer(cuenta);
        // While a turn-off is running, both the switch and its row reject input.
        _fila->interruptor()->setEnabled(!procesando);
        _fila->setEnabled(!procesando);
        // The switch asks; only the reloaded state moves it for good.
        Interruptor *interruptor = _fila->interruptor();
        // cuenta is captured by value, so every click snaps the switch back to the state the card
        // was built with. Example: with no account, a click turns it on (valor true); it is set
        // back off and the account screen opens. The reload after that screen closes builds a new
        // card showing on.
        QObject::connect(interruptor, &QAbstractButton::clicked, interruptor, [interruptor, cuenta, abrirCuenta, desactivar](bool valor) {
            interruptor->establecer(cuenta);
            if (valor)
                abrirCuenta();
            else
                desactivar();
        });
        l->addWidget(_fila);

        // Only the wording, style and icon differ by state: outlined "Manage" when configured,
        // filled "Turn on" otherwise.
        if (cuenta) {
            _boton = botones::contorno(QCoreApplication::translate("PantallaPrivacidad", "Manage local protection"));
            _boton->setObjectName(QStringLiteral("botonAdministrarProteccion"));
            _boton->setIcon(iconos::icono(QStringLiteral("settings"), 20, tema.primary));
        } else {
            _boton = botones::relleno(QCoreApplication::translate("PantallaPrivacidad", "Turn on local protection"));
            _boton->setObjectName(QStringLiteral("botonActivarProteccion"));
            _boton->setIcon(iconos::icono(QStringLiteral("lock"), 20, tema.botonRellenoTexto));
        }
        _boton->setMinimumHeight(48);
        _boton->setEnabled(!procesando);
        // Both button variants open the account screen; protection can be turned off from here
        // only through the switch.
        QObject::connect(_boton, &QPushButton::clicked, _boton, [abrirCuenta] { abrirCuenta(); });
        l->addWidget(_boton);
        establecerContenido(contenido);
    }

    // Changes only the enabled state, letting the page lock and unlock the controls without a
    // rebuild.
    void establecerProcesando(bool procesando)
    {
        _fila->setEnabled(!procesando);
        _fila->interruptor()->setEnabled(!procesando);
        _boton->setEnabled(!procesando);
    }

private:
    FilaInterruptor *_fila;
    QPushButton *_boton;
};

// The loading panel is the first page of the stack and stays there; _construir adds each built
// view on top of it.
PantallaPrivacidad::PantallaPrivacidad(std::function<void()> alCambiarCuentaLocal, ServicioCuentaLocal *servicio, QWidget *padre)
    : Pagina(tr("Privacy"), true, padre), _alCambiarCuentaLocal(std::move(alCambiarCuentaLocal)), _servicioInyectado(servicio)
{
    setObjectName(QStringLiteral("pantallaPrivacidad"));
    _pila = new QStackedWidget;
    _pila->addWidget(seguridad_ui::panelCarga());
    establecerCuerpo(_pila);
    _cargar();
}

// The same injected service is handed on to the account screen, so both screens use one service.
ServicioCuentaLocal &PantallaPrivacidad::_servicio() const
{
    return _servicioInyectado ? *_servicioInyectado : ServicioCuentaLocal::instance();
}

// The service is captured as a raw pointer, so the background task reads the state without
// touching the page; the result handlers run with the page as context.
void PantallaPrivacidad::_cargar()
{
    _cargando = true;
    _syncActivado = ServicioSync::instance().estaActivado();
    ServicioCuentaLocal *servicio = &_servicio();
    enSegundoPlano<EstadoCuentaLocal>(
        this, [servicio] { return servicio->obtenerEstado(); },
        [this](EstadoCuentaLocal estado) {
            // On success the new state is stored and the view is rebuilt from it.
            _estado = estado;
            _cargando = false;
            _construir();
        },
        [this](const QString &error) {
            qDebug().noquote() << "[Seguridad local] No se pudo leer el estado de la cuenta:" << error;
            _cargando = false;
            // On failure the state is cleared, so the rebuilt view leaves out the protection card,
            // and the user is told what to check.
            _estado.reset();
            _construir();
            Aviso::mostrar(this, QCoreApplication::translate("PantallaPrivacidad", "Local protection could not be read. Check that your "
                                                                                  "system keyring is unlocked, then open this screen again."));
        });
}

// Builds a complete new column on each call instead of patching the previous one.
void PantallaPrivacidad::_construir()
{
    auto *columna = new QWidget;
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(16, 16, 16, 24);
    l->setSpacing(4);
    // Inset like the cards, whose margins hold their shadows.
    auto *marcoBanner = new QWidget;
    auto *lb = new QVBoxLayout(marcoBanner);
    // Top and side insets match the cards' shadow margin, and the bottom inset is zero so the
    // following spacing alone sets the gap.
    lb->setContentsMargins(TarjetaApp::kMargenSombra, TarjetaApp::kMargenSombra, TarjetaApp::kMargenSombra, 0);
    lb->addWidget(new BannerPrivacidad);
    l->addWidget(marcoBanner);
    l->addSpacing(8);
    l->addWidget(infoPrivacidad(QStringLiteral("folder_copy"), QCoreApplication::translate("PantallaPrivacidad", "Local data"),
                                QCoreApplication::translate("PantallaPrivacidad", "Your accounts, transactions, budgets, goals, receipts, reports, mileage, language, theme, and "
                                  "preferences are stored in the local database and files on this device. You can use the app "
                                  "without an internet connection.")));
    l->addWidget(infoPrivacidad(QStringLiteral("dns"), QCoreApplication::translate("PantallaPrivacidad", "No owned servers"),
                                QCoreApplication::translate("PantallaPrivacidad", "Brenvik Software does not store users, email addresses, passwords, transactions, receipts, "
                                  "reports, or tax information on owned servers. The app works without creating a remote account.")));
    l->addWidget(infoPrivacidad(QStringLiteral("account_circle"), QCoreApplication::translate("PantallaPrivacidad", "Local account"),
                                QCoreApplication::translate("PantallaPrivacidad", "The local account only protects this installation with a PIN or password, of which only a "
                                  "verifier is kept, in the system keyring or your settings file. It does not create a remote user "
                                  "or send credentials to servers.")));
    // Said plainly, so that nobody takes the lock for encryption.
    auto *limites = infoPrivacidad(QStringLiteral("lock"), QCoreApplication::translate("PantallaPrivacidad", "What the lock protects"),
                                   QCoreApplication::translate("PantallaPrivacidad", "The lock keeps a person at this computer out of the app. It does not encrypt "
                                     "your data: anyone who can read your files can open the ledger with another program, and can try "
                                     "every 4-digit PIN against the stored verifier in minutes. Use a password rather than a PIN, and "
                                     "turn on your system's disk encryption to protect the files themselves."));
    limites->setObjectName(QStringLiteral("tarjetaLimitesBloqueo"));
    l->addWidget(limites);
    l->addWidget(infoPrivacidad(QStringLiteral("share"), QCoreApplication::translate("PantallaPrivacidad", "Backups and exports"),
                                QCoreApplication::translate("PantallaPrivacidad", "Backups, CSV files, PDFs, and receipts leave the app only when you choose to save, open, or share "
                                  "them. Keep backups if you need to recover your data.")));
    l->addWidget(infoPrivacidad(QStringLiteral("cloud_off"), QCoreApplication::translate("PantallaPrivacidad", "No sync"),
                                QCoreApplication::translate("PantallaPrivacidad", "This desktop version does not sync. Your data stays on this computer; to move it or "
                                  "keep a copy, use manual backups.")));
    // Reading receipts runs on this computer; the switch is here beside the
    // other promises about the user's data.
    auto *filaRecibos = new FilaInterruptor(
        QStringLiteral("document_scanner"), QCoreApplication::translate("PantallaPrivacidad", "Read attached receipts"),
        QCoreApplication::translate("PantallaPrivacidad", "Receipt pictures and PDFs you attach are read on this computer to fill in "
                                    "the amount, date and description. Nothing is sent anywhere."));
    filaRecibos->interruptor()->setObjectName(QStringLiteral("interruptorLeerRecibos"));
    // Reads the preference when the view is built; each click writes the new value straight
    // through a fresh PreferenciasRecibos, without any reload.
    filaRecibos->interruptor()->establecer(PreferenciasRecibos().leerActivado());
    connect(filaRecibos->interruptor(), &QAbstractButton::clicked, this,
            [](bool activado) { PreferenciasRecibos().establecerLeer(activado); });
    auto *tarjetaRecibos = new TarjetaApp(filaRecibos);
    tarjetaRecibos->setObjectName(QStringLiteral("tarjetaLeerRecibos"));
    l->addWidget(tarjetaRecibos);
    // Without a readable state there is no card, and the pointer is cleared so _fijarProcesando
    // has nothing stale to touch.
    if (_estado) {
        // Passing _procesando keeps the controls disabled if a rebuild happens while a turn-off is
        // still running.
        _tarjetaProteccion = new ProteccionLocalCard(*_estado, _procesando, [this] { _abrirCuentaLocal(); },
                                                     [this] { _desactivarProteccion(); });
        l->addWidget(_tarjetaProteccion);
    } else {
        _tarjetaProteccion = nullptr;
    }
    l->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(new CuerpoCentrado(columna));
    // The old view is taken out of the stack at once, but its deletion is deferred to the event
    // loop, so widgets still in a call further up the stack remain valid.
    if (_vista) {
        _pila->removeWidget(_vista);
        _vista->deleteLater();
    }
    _vista = scroll;
    _pila->addWidget(scroll);
    // The new view is shown over the loading panel, which is kept at index 0.
    _pila->setCurrentWidget(scroll);
}

// Keeps the flag and the card's enabled state in step; it does nothing to the card while none
// exists.
void PantallaPrivacidad::_fijarProcesando(bool valor)
{
    _procesando = valor;
    if (_tarjetaProteccion)
        _tarjetaProteccion->establecerProcesando(valor);
}

void PantallaPrivacidad::_abrirCuentaLocal()
{
    // Ignored while a turn-off is running.
    if (_procesando)
        return;
    // The page may be destroyed before the account screen closes, so the close handler checks this
    // guard before reloading.
    QPointer<PantallaPrivacidad> yo(this);
    // A copy of the callback goes into both the parameters and the close handler, so neither
    // depends on the page still existing.
    auto alCambiar = _alCambiarCuentaLocal;
    ParametrosDestino p;
    p.alCambiarCuentaLocal = alCambiar;
    p.servicioCuentaLocal = _servicioInyectado;
    // Whatever the screen reports, the owner is notified and the state is reloaded, so the card
    // shows whatever the account screen changed.
    destinos::abrir(this, Destino::cuentaLocal, p, [yo, alCambiar](bool) {
        if (alCambiar)
            alCambiar();
        if (yo)
            yo->_cargar();
    });
}

void PantallaPrivacidad::_desactivarProteccion()
{
    // _procesando is checked again after the confirmation returns, in case a turn-off started
    // while the dialog was open.
    if (_procesando || !seguridad_ui::confirmarDesactivacion(this) || _procesando)
        return;
    // The controls are disabled before the background work starts, so a second click cannot start
    // another turn-off.
    _fijarProcesando(true);
    ServicioCuentaLocal *servicio = &_servicio();
    enSegundoPlano<bool>(
        this,
        [servicio] {
            // The returned value carries no information; the success handler ignores it.
            servicio->desactivar();
            return true;
        },
        [this](bool) {
            // The guard is taken before calling the owner's callback, because that callback may
            // destroy this page; if it did, nothing more runs.
            QPointer<PantallaPrivacidad> yo(this);
            if (_alCambiarCuentaLocal)
                _alCambiarCuentaLocal();
            if (!yo)
                return;
            // Controls are re-enabled before the reload, which then rebuilds the card from the new
            // state.
            _fijarProcesando(false);
            Aviso::mostrar(this, QCoreApplication::translate("PantallaPrivacidad", "Local protection turned off"));
            _cargar();
        },
        [this](const QString &error) {
            qDebug().noquote() << "[Seguridad local] No se pudo desactivar la protección:" << error;
            // On failure there is no reload, so the card keeps showing the state it was built
            // with, now with its controls enabled again.
            _fijarProcesando(false);
            Aviso::mostrar(this, QCoreApplication::translate("PantallaPrivacidad", "Local protection could not be changed. Check that "
                                                                                  "your system keyring is unlocked, then try again."));
        });
}
