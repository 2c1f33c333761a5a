/*
 * Runs the dashboard. It holds either the latest DatosDashboard or an error text from the
 * replaceable loader, and on every load it throws the body away and builds a new one. Loads come
 * from the constructor, the Refresh action, the Dashboard bar item and the backup-failure and sync
 * signals while the panel is visible. They also come from the watched ledger tables and from
 * returns from other screens. The bottom bar, the drawer (rebuilt on each opening) and the
 * floating button lead elsewhere through destinos::abrir. Theme and language choices are saved to
 * preferences first and only then handed to the notifiers.
 */
#include "features/presupuesto/panel_principal.h"

#include "ui/navegacion/suscripcion_libro.h"

#include "preferencias/idioma.h"
#include "preferencias/notificadores.h"
#include "database/errores.h"
#include "features/presupuesto/barra_inferior.h"
#include "features/presupuesto/contenido_notificaciones.h"
#include "features/presupuesto/cuerpo_panel.h"
#include "features/presupuesto/dialogos_apariencia.h"
#include "features/presupuesto/item_barra.h"
#include "ui/navegacion/aviso.h"
#include "preferencias/preferencias_idioma.h"
#include "sync/servicio_sync.h"
#include "ui/navegacion/cajon_lateral.h"
#include "ui/navegacion/hoja_inferior.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "ui/widgets/boton_flotante.h"
#include "ui/widgets/indicador_progreso.h"
#include "ui/navegacion/texto_error.h"

#include <QAction>
#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The loader defaults to the dashboard data source; establecerCargador can swap it and reload.
PanelPrincipal::PanelPrincipal(NotificadorIdioma *idioma, NotificadorTema *tema, std::function<void()> alCuentaLocalConfigurada,
                               QWidget *padre)
    : QWidget(padre), _idioma(idioma), _tema(tema), _alCuentaLocalConfigurada(std::move(alCuentaLocalConfigurada)),
      _cargador([] { return datos_dashboard::cargarDatos(); })
{
    setObjectName(QStringLiteral("panelPrincipal"));
    setAccessibleName(tr("Dashboard"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    auto *zona = new QWidget;
    _layoutCuerpo = new QVBoxLayout(zona);
    _layoutCuerpo->setContentsMargins(0, 0, 0, 0);
    // Stretch 1: the body takes all the height the bottom bar leaves.
    raiz->addWidget(zona, 1);
    construirBarraInferior();
    raiz->addWidget(_barra);

    // A child of the panel outside any layout; colocarBotonNueva places it on each resize and
    // show.
    _botonNueva = new BotonFlotante(QStringLiteral("add"), tr("New transaction"), this, BotonFlotante::Anclaje::libre);
    _botonNueva->setObjectName(QStringLiteral("botonNuevaTransaccion"));
    // Disabled when the transaction form is not an available destination.
    _botonNueva->setEnabled(destinos::disponible(Destino::formTransaccion));
    connect(_botonNueva, &QAbstractButton::clicked, this, &PanelPrincipal::nuevaTransaccion);

    // Desktop stands in for the pull gesture with F5 and a context-menu entry.
    _actualizar = new QAction(tr("Refresh"), this);
    _actualizar->setObjectName(QStringLiteral("accionActualizar"));
    // If the platform's Refresh bindings lack F5, it is put first, so the action answers both.
    QList<QKeySequence> teclas = QKeySequence::keyBindings(QKeySequence::Refresh);
    if (!teclas.contains(QKeySequence(Qt::Key_F5)))
        teclas.prepend(QKeySequence(Qt::Key_F5));
    _actualizar->setShortcuts(teclas);
    // Fires only while focus is inside this panel, not in other pages or dialogs.
    _actualizar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(_actualizar, &QAction::triggered, this, &PanelPrincipal::cargar);
    addAction(_actualizar);

    // A failure of the start's backup comes after the first load.
    connect(&NotificadorBackup::instancia(), &NotificadorBackup::falloCambiado, this, [this] {
        // A hidden panel is not reloaded by these two signals.
        if (isVisible())
            cargar();
    });
    connect(&ServicioSync::instance(), &ServicioSync::llegadasCambiadas, this, [this] {
        if (isVisible())
            cargar();
    });
    // A write made anywhere (the assistant, an import, another page) shows
    // here without its opener asking.
    _suscripcion = new SuscripcionLibro(this,
                                        {QStringLiteral("transacciones"), QStringLiteral("cuentas"), QStringLiteral("categorias"),
                                         QStringLiteral("ambitos"), QStringLiteral("presupuesto_categoria"),
                                         QStringLiteral("presupuesto_config"), QStringLiteral("metas_ahorro"),
                                         QStringLiteral("transacciones_recurrentes"), QStringLiteral("cierre_mensual")},
                                        [this] { cargar(); });

    // The first load; it builds the first body.
    cargar();
}

void PanelPrincipal::establecerCargador(Cargador cargador)
{
    _cargador = std::move(cargador);
    cargar();
}

void PanelPrincipal::cargar()
{
    _suscripcion->cargando();
    // Read before construirCuerpo, which replaces the scroll area.
    const int desplazamiento = _scroll ? _scroll->verticalScrollBar()->value() : 0;
    try {
        // Any std::exception from the loader becomes the shown error; clearing _datos makes
        // construirCuerpo build the error box.
        _datos = _cargador();
        _error.reset();
    } catch (const std::exception &e) {
        _datos.reset();
        _error = textoErrorPantalla(e);
        qDebug().noquote() << "[Panel] Error al cargar los datos:" << *_error;
    }
    construirCuerpo();
    conservarDesplazamiento(desplazamiento);
    // Emitted after both a successful and a failed load.
    emit datosCargados();
}

void PanelPrincipal::alternarSaldo()
{
    // Rebuilds from the data already held; nothing is reloaded.
    _saldoVisible = !_saldoVisible;
    const int desplazamiento = _scroll ? _scroll->verticalScrollBar()->value() : 0;
    construirCuerpo();
    conservarDesplazamiento(desplazamiento);
    // Keyboard users stay on the eye once the new body is shown.
    QTimer::singleShot(0, this, [this] {
        if (auto *ojo = findChild<QToolButton *>(QStringLiteral("botonOjoSaldo")))
            ojo->setFocus();
    });
}

void PanelPrincipal::conservarDesplazamiento(int valor)
{
    // The new body gets its height once laid out; a reload keeps the place
    // the user was reading.
    if (!_scroll || valor <= 0)
        return;
    // The body may be replaced again before the timer fires; the guarded pointer skips a scroll
    // area already gone.
    QPointer<QScrollArea> scroll(_scroll);
    QTimer::singleShot(0, scroll, [scroll, valor] {
        if (scroll)
            scroll->verticalScrollBar()->setValue(valor);
    });
}

void PanelPrincipal::construirCuerpo()
{
    if (_cuerpo) {
        _layoutCuerpo->removeWidget(_cuerpo);
        _cuerpo->hide();
        // Out of the tree at once: nothing looks the old body up any more.
        _cuerpo->setParent(nullptr);
        // Deleted later, not now: this may run inside a slot of the old body, such as its
        // alternarSaldoPedido.
        _cuerpo->deleteLater();
    }
    // Only a CuerpoPanel sets it again, so an error body keeps no scroll position.
    _scroll = nullptr;
    if (!_datos) {
        if (_error) {
            auto *caja = new QWidget;
            auto *l = new QVBoxLayout(caja);
            l->setContentsMargins(24, 24, 24, 24);
            auto *texto = new QLabel(*_error);
            texto->setObjectName(QStringLiteral("errorPanel"));
            texto->setWordWrap(true);
            texto->setAlignment(Qt::AlignCenter);
            texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
            texto->setContextMenuPolicy(Qt::NoContextMenu);
            l->addWidget(texto, 1);
            // The label's own menu is off, so a right-click anywhere in the box offers Refresh.
            caja->setContextMenuPolicy(Qt::ActionsContextMenu);
            caja->addAction(_actualizar);
            _cuerpo = caja;
        } else {
            auto *caja = new QWidget;
            auto *l = new QVBoxLayout(caja);
            l->addWidget(new IndicadorProgreso, 0, Qt::AlignCenter);
            _cuerpo = caja;
        }
        _layoutCuerpo->addWidget(_cuerpo);
        return;
    }

    // The body is built with the current visibility of the balance and the Refresh action; it is
    // also the scroll area whose position is kept.
    auto *cuerpo = new CuerpoPanel(*_datos, _saldoVisible, _actualizar);
    connect(cuerpo, &CuerpoPanel::alternarSaldoPedido, this, &PanelPrincipal::alternarSaldo);
    connect(cuerpo, &CuerpoPanel::notificacionesPedidas, this, [this] { mostrarNotificaciones(); });
    connect(cuerpo, &CuerpoPanel::destinoPedido, this, &PanelPrincipal::irA);
    _scroll = cuerpo;
    _cuerpo = cuerpo;
    _layoutCuerpo->addWidget(_cuerpo);
}

void PanelPrincipal::construirBarraInferior()
{
    _barra = new BarraInferior;
    // The Dashboard item is the highlighted one and reloads instead of navigating.
    auto *panel = new ItemBarra(QStringLiteral("home"), tr("Dashboard"), true);
    panel->setObjectName(QStringLiteral("itemPanel"));
    connect(panel, &QAbstractButton::clicked, this, &PanelPrincipal::cargar);
    _barra->agregar(panel);
    auto *transacciones = new ItemBarra(QStringLiteral("swap_horiz"), tr("Transactions"), false);
    transacciones->setObjectName(QStringLiteral("itemTransacciones"));
    // Items for destinations not available are disabled.
    transacciones->setEnabled(destinos::disponible(Destino::transacciones));
    connect(transacciones, &QAbstractButton::clicked, this, [this] { irA(Destino::transacciones); });
    _barra->agregar(transacciones);
    auto *metas = new ItemBarra(QStringLiteral("flag"), tr("Goals"), false);
    metas->setObjectName(QStringLiteral("itemMetas"));
    metas->setEnabled(destinos::disponible(Destino::metas));
    connect(metas, &QAbstractButton::clicked, this, [this] { irA(Destino::metas); });
    _barra->agregar(metas);
    auto *mas = new ItemBarra(QStringLiteral("more_horiz"), tr("More"), false);
    mas->setObjectName(QStringLiteral("itemMas"));
    connect(mas, &QAbstractButton::clicked, this, &PanelPrincipal::abrirCajon);
    _barra->agregar(mas);
}

void PanelPrincipal::construirCajon()
{
    // The previous drawer is deleted later, once the event loop returns.
    if (_cajon)
        _cajon->deleteLater();
    _cajon = new CajonLateral(this);
    // Gives an empty action for a destination not available, a bound irA call otherwise.
    auto destino = [this](Destino d) -> std::function<void()> {
        if (!destinos::disponible(d))
            return {};
        return [this, d] { irA(d); };
    };
    _cajon->agregarEntrada(QStringLiteral("cajonTransacciones"), QStringLiteral("receipt_long"), tr("Transactions"), destino(Destino::transacciones));
    _cajon->agregarEntrada(QStringLiteral("cajonCuentas"), QStringLiteral("account_balance_wallet"), tr("Accounts"), destino(Destino::cuentas));
    _cajon->agregarEntrada(QStringLiteral("cajonAmbitos"), QStringLiteral("category"), tr("Spaces"), destino(Destino::ambitos));
    _cajon->agregarEntrada(QStringLiteral("cajonCategorias"), QStringLiteral("sell"), tr("Categories"), destino(Destino::categorias));
    _cajon->agregarEntrada(QStringLiteral("cajonMetas"), QStringLiteral("flag"), tr("Goals"), destino(Destino::metas));
    _cajon->agregarEntrada(QStringLiteral("cajonPresupuesto"), QStringLiteral("donut_large"), tr("Monthly Budget"), destino(Destino::presupuesto));
    _cajon->agregarEntrada(QStringLiteral("cajonReportes"), QStringLiteral("bar_chart"), tr("Reports"), destino(Destino::reportes));
    _cajon->agregarEntrada(QStringLiteral("cajonPrevision"), QStringLiteral("timeline"), tr("Cash-flow forecast"), destino(Destino::prevision));
    _cajon->agregarEntrada(QStringLiteral("cajonRecurrentes"), QStringLiteral("repeat"), tr("Recurring"), destino(Destino::recurrentes));
    _cajon->agregarDivisor();
    _cajon->agregarEntrada(QStringLiteral("cajonAsistente"), QStringLiteral("auto_awesome"), tr("AI Assistant"), destino(Destino::asistente));
    _cajon->agregarEntrada(QStringLiteral("cajonCentroFiscal"), QStringLiteral("calculate"), tr("Tax Center"), destino(Destino::centroFiscal));
    _cajon->agregarDivisor();
    _cajon->agregarEntrada(QStringLiteral("cajonIdioma"), QStringLiteral("language"), tr("Change language"), [this] { mostrarDialogoIdioma(); });
    _cajon->agregarEntrada(QStringLiteral("cajonApariencia"), QStringLiteral("brightness_medium"), tr("Appearance"), [this] { mostrarDialogoTema(); });
    _cajon->agregarEntrada(QStringLiteral("cajonPrivacidad"), QStringLiteral("gpp_maybe"), tr("Privacy"), destino(Destino::privacidad));
    _cajon->agregarEntrada(QStringLiteral("cajonCopiaSeguridad"), QStringLiteral("cloud_upload"), tr("Backup"), destino(Destino::copiaSeguridad));
    _cajon->agregarEntrada(QStringLiteral("cajonTerminos"), QStringLiteral("gavel"), tr("Terms of use"), destino(Destino::terminos));
}

void PanelPrincipal::abrirCajon()
{
    // Built anew each time, so entries follow the screens available now.
    construirCajon();
    _cajon->abrir();
}

void PanelPrincipal::irA(Destino destino)
{
    ParametrosDestino contexto;
    // Every destination gets the account callback.
    contexto.alCambiarCuentaLocal = _alCuentaLocalConfigurada;
    // The privacy screen may have turned protection off: the boot manager
    // reads the account again on the way back.
    std::function<void()> alVolver = destino == Destino::privacidad ? _alCuentaLocalConfigurada : std::function<void()>();
    // The panel may be destroyed while the destination is open; alVolver still runs, but only a
    // living panel reloads.
    QPointer<PanelPrincipal> yo(this);
    destinos::abrir(this, destino, contexto, [yo, alVolver](bool) {
        if (alVolver)
            alVolver();
        if (yo)
            yo->cargar();
    });
}

void PanelPrincipal::nuevaTransaccion()
{
    QPointer<PanelPrincipal> yo(this);
    destinos::abrir(this, Destino::formTransaccion, {}, [yo](bool guardado) {
        // Reloads only when the form reports a save.
        if (guardado && yo)
            yo->cargar();
    });
}

HojaInferior *PanelPrincipal::mostrarNotificaciones()
{
    // Before any data, or after a failed load, the sheet is built from an empty DatosDashboard.
    const DatosDashboard vacios;
    const DatosDashboard &d = _datos ? *_datos : vacios;
    auto *contenido = new ContenidoNotificaciones(d.recurrentesPendientes, d.alertasPresupuesto, d.nombresCuentas,
                                                  destinos::disponible(Destino::presupuesto));
    contenido->mostrarFalloBackup(d.falloBackup);
    contenido->mostrarAvisosSaldoNegativo(d.avisosSaldoNegativo, destinos::disponible(Destino::prevision));
    QPointer<PanelPrincipal> yo(this);
    QPointer<ContenidoNotificaciones> visto(contenido);
    // What the sheet records shows once it closes, not under it.
    _suscripcion->retener();
    HojaInferior *hoja = HojaInferior::abrir(
        this, contenido,
        [yo, visto] {
            // Reloads on closing only when the sheet's content reports a change.
            if (yo && visto && visto->cambiado())
                yo->cargar();
        },
        0.70);
    // However it goes (closed, or closed by the lock), the news is let go.
    connect(hoja, &QObject::destroyed, _suscripcion, &SuscripcionLibro::soltar);
    QPointer<HojaInferior> h(hoja);
    // Each link closes the sheet first and then navigates; h is null if the sheet has already been
    // destroyed.
    connect(contenido, &ContenidoNotificaciones::verPresupuesto, this, [this, h] {
        if (h)
            h->cerrar();
        irA(Destino::presupuesto);
    });
    connect(contenido, &ContenidoNotificaciones::verCopiaSeguridad, this, [this, h] {
        if (h)
            h->cerrar();
        irA(Destino::copiaSeguridad);
    });
    connect(contenido, &ContenidoNotificaciones::verPrevision, this, [this, h] {
        if (h)
            h->cerrar();
        irA(Destino::prevision);
    });
    return hoja;
}

QDialog *PanelPrincipal::mostrarDialogoTema()
{
    // Falls back to the stored preference when the theme notifier is gone.
    const ModoTema actual = _tema ? _tema->valor() : PreferenciasTema().obtenerTema();
    QPointer<PanelPrincipal> yo(this);
    return dialogos_apariencia::abrirTema(this, actual, [yo](ModoTema modo) {
        if (yo)
            yo->cambiarTema(modo);
    });
}

QDialog *PanelPrincipal::mostrarDialogoIdioma()
{
    QPointer<PanelPrincipal> yo(this);
    return dialogos_apariencia::abrirIdioma(this, idioma::actual(), [yo](const QString &codigo) {
        if (yo)
            yo->cambiarIdioma(codigo);
    });
}

void PanelPrincipal::cambiarTema(ModoTema modo)
{
    try {
        // Saved before the notifier is told; on failure a notice is shown and the theme stays as
        // it was.
        PreferenciasTema().guardarTema(modo);
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    // The root restyles and rebuilds its screen.
    if (_tema)
        _tema->establecer(modo);
}

void PanelPrincipal::cambiarIdioma(const QString &codigo)
{
    try {
        PreferenciasIdioma().guardarIdioma(codigo);
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    // As with the theme: only a saved language reaches the notifier.
    if (_idioma)
        _idioma->establecer(codigo);
}

void PanelPrincipal::colocarBotonNueva()
{
    // Docked: the button's centre sits on the bar's top edge, in its notch.
    const int y = height() - BarraInferior::kAlto - _botonNueva->height() / 2;
    _botonNueva->move((width() - _botonNueva->width()) / 2, y);
    _botonNueva->raise();
    // The drawer is raised after the button, so an open drawer stays above it.
    if (_cajon && _cajon->isVisible())
        _cajon->raise();
}

void PanelPrincipal::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Repositioned on every resize and again on show, so the button follows the panel's size.
    colocarBotonNueva();
}

void PanelPrincipal::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    colocarBotonNueva();
}
