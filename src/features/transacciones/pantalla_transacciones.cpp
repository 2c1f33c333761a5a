/*
 * Shows one month's transactions with a month header, a search bar with a range selector, filter
 * chips, and a list that is built in batches. _cargar marks the screen as loading and redraws,
 * loads DatosMes for _mesActual, then redraws again. _dibujar rebuilds everything from _datos,
 * _filtros and the flags, and a wide search range swaps the month list for VistaBusqueda.
 * Title-bar actions, row actions and drops open other destinations, and the list reloads when they
 * report back. SuscripcionLibro also calls _cargar whenever one of its listed names changes.
 */
#include "features/transacciones/pantalla_transacciones.h"

#include "ui/navegacion/suscripcion_libro.h"

#include "database/errores.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "features/transacciones/pantalla_form_transaccion.h"
#include "features/transacciones/hoja_filtros.h"
#include "features/transacciones/piezas_transacciones.h"
#include "features/transacciones/selector_rango_busqueda.h"
#include "features/transacciones/tarjeta_resumen_mes.h"
#include "features/transacciones/tarjeta_transaccion.h"
#include "features/transacciones/textos_transaccion.h"
#include "features/transacciones/vista_busqueda.h"
#include "servicios/cambio_deshacible.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/aviso_deshacer.h"
#include "ui/navegacion/destinos.h"
#include "ui/navegacion/dialogos.h"
#include "ui/navegacion/informacion.h"
#include "ui/navegacion/recibo_soltado.h"
#include "ui/plataforma/compartir_exportacion.h"
#include "ui/plataforma/plataforma.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/boton_flotante.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/estado_vacio.h"
#include "ui/widgets/estado_carga.h"
#include "ui/widgets/picker_mes.h"
#include "ui/widgets/reemplazar_contenido.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/exportador.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"
#include "ui/navegacion/texto_error.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The number of list elements added per _dibujarMas call. Day headers and transaction cards both
// count. For example, 130 elements are drawn as 60, then 60, then 10.
constexpr qsizetype kPorTanda = 60;

// The small dot on the filter button while filters are in force; it keeps
// to the icon's top-right corner.
class PuntoFiltros : public QWidget {
public:
    // As a child of the button, the dot paints over it and is destroyed with it. Because it is
    // transparent to the mouse, clicks on the dot still reach the button.
    explicit PuntoFiltros(QWidget *boton) : QWidget(boton)
    {
        setFixedSize(8, 8);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        boton->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Only the button's Resize moves the dot. On a 40×44 button it lands at (26, 10): 6 px
        // right of the centre and 12 px above it, so the 8×8 dot covers x 26–34 and y 10–18.
        if (objeto == parentWidget() && evento->type() == QEvent::Resize)
            move(parentWidget()->width() / 2 + 6, parentWidget()->height() / 2 - 12);
        // The base filter returns false, so the event still goes on to the button.
        return QWidget::eventFilter(objeto, evento);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Paleta &tema = AppTheme::actual();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(tema.barraTitulo, 1.5));
        p.setBrush(tema.oscuro ? tema.primary : tema.primaryContainer);
        // The 0.75 inset is half the 1.5 pen width, which keeps the ring inside the 8×8 widget.
        // The title-bar coloured ring separates the dot from the icon beneath it.
        p.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
    }
};

// The title bar's actions: five and the title fit a 400-pixel window.
constexpr int kAnchoAccion = 40;

} // namespace

PantallaTransacciones::PantallaTransacciones(QWidget *padre) : Pagina(tr("Transactions"), true, padre)
{
    setObjectName(QStringLiteral("pantallaTransacciones"));
    const QDate hoy = Reloj::hoy();
    // Both month values are first days of a month, which lets later checks compare them directly.
    // The cap is the first of the month twelve months after today's month.
    _mesActual = QDate(hoy.year(), hoy.month(), 1);
    _limiteMax = _mesActual.addMonths(12);

    const Paleta &tema = AppTheme::actual();
    _botonBuscar = botones::icono(QStringLiteral("search"), tr("Search transactions…"));
    _botonBuscar->setObjectName(QStringLiteral("botonBuscar"));
    // Being checkable is what makes toggled drive _alternarBusqueda. The style tints the checked
    // state with the title text colour at 18% alpha.
    _botonBuscar->setCheckable(true);
    _botonBuscar->setFixedSize(kAnchoAccion, 44);
    _botonBuscar->setStyleSheet(QStringLiteral("QToolButton:checked { background: %1; }").arg(colores::conAlfa(tema.barraTituloTexto, 0.18).name(QColor::HexArgb)));
    connect(_botonBuscar, &QToolButton::toggled, this, &PantallaTransacciones::_alternarBusqueda);
    agregarAccion(_botonBuscar);

    _botonFiltros = botones::icono(QStringLiteral("filter_list"), tr("Filters"));
    _botonFiltros->setObjectName(QStringLiteral("botonFiltros"));
    _botonFiltros->setFixedSize(kAnchoAccion, 44);
    connect(_botonFiltros, &QToolButton::clicked, this, &PantallaTransacciones::_abrirFiltros);
    // Created hidden. _actualizarAcciones shows it whenever filters are active.
    _puntoFiltros = new PuntoFiltros(_botonFiltros);
    _puntoFiltros->setObjectName(QStringLiteral("puntoFiltros"));
    _puntoFiltros->hide();
    agregarAccion(_botonFiltros);

    // A shared disabled look (title text at 40% alpha) for the two buttons that
    // _actualizarAcciones disables.
    const QString apagado = QStringLiteral("QToolButton:disabled { color: %1; }").arg(colores::conAlfa(tema.barraTituloTexto, 0.4).name(QColor::HexArgb));
    _botonFiltros->setStyleSheet(apagado);
    _botonExportar = botones::icono(QStringLiteral("ios_share"), tr("Export"));
    _botonExportar->setStyleSheet(apagado);
    _botonExportar->setObjectName(QStringLiteral("botonExportar"));
    _botonExportar->setFixedSize(kAnchoAccion, 44);
    connect(_botonExportar, &QToolButton::clicked, this, &PantallaTransacciones::_exportar);
    agregarAccion(_botonExportar);

    auto *importar = botones::icono(QStringLiteral("upload_file"), tr("Import statement"));
    importar->setObjectName(QStringLiteral("botonImportar"));
    importar->setFixedSize(kAnchoAccion, 44);
    // Availability is checked only once, when the screen is built.
    importar->setEnabled(destinos::disponible(Destino::importarExtracto));
    connect(importar, &QToolButton::clicked, this, [this] {
        // The import says whether it added rows only from its Done button;
        // reloading is cheap, so the list reloads however it was left.
        QPointer<PantallaTransacciones> yo(this);
        // The callback's bool is ignored. yo turns the reload into a no-op if the screen was
        // destroyed while the import was open.
        destinos::abrir(this, Destino::importarExtracto, {}, [yo](bool) {
            if (yo)
                yo->_cargar();
        });
    });
    agregarAccion(importar);

    auto *desdeRecibo = botones::icono(QStringLiteral("document_scanner"), tr("New from receipt…"));
    desdeRecibo->setObjectName(QStringLiteral("botonNuevaDesdeRecibo"));
    desdeRecibo->setFixedSize(kAnchoAccion, 44);
    connect(desdeRecibo, &QToolButton::clicked, this, [this] {
        QPointer<PantallaTransacciones> yo(this);
        try {
            // yo is checked after the chooser returns because the screen can go away while it is
            // open. An empty result means nothing is opened. Anything the chooser throws is shown
            // as a notice.
            const std::optional<QString> ruta = Plataforma::actual().elegirArchivo(window(), tr("Choose a receipt"), false);
            if (yo && ruta)
                nuevaDesdeRecibo(*ruta);
        } catch (const std::exception &e) {
            if (yo)
                Aviso::mostrar(this, textoDeError(e));
        }
    });
    agregarAccion(desdeRecibo);
    // Enables the dragEnterEvent and dropEvent overrides below, which handle dropped receipts.
    setAcceptDrops(true);

    auto *info = botones::icono(QStringLiteral("info"), tr("About this screen"));
    info->setObjectName(QStringLiteral("botonInfo"));
    info->setFixedSize(kAnchoAccion, 44);
    connect(info, &QToolButton::clicked, this, &PantallaTransacciones::_mostrarInfo);
    agregarAccion(info);

    // This has to come before _cargar, because _dibujar uses the header, search and list widgets
    // built here. The floating button and _suscripcion must also exist first, since
    // _actualizarAcciones and _cargar use them.
    _construirCabecera();
    _botonNueva = new BotonFlotante(QStringLiteral("add"), tr("New transaction"), this);
    _botonNueva->setObjectName(QStringLiteral("botonNuevaTransaccion"));
    connect(_botonNueva, &QPushButton::clicked, this, [this] { _abrirFormulario(std::nullopt, false); });

    // The desktop's own keys: Find opens (or returns to) the search, New
    // records a transaction. Only while this screen is the one in front.
    auto *buscar = new QAction(this);
    buscar->setShortcuts(QKeySequence::Find);
    // The shortcut fires only while focus is inside this screen.
    buscar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(buscar, &QAction::triggered, this, [this] {
        // A second Find refocuses the open field instead of toggling the search closed.
        if (_botonBuscar->isChecked())
            _busqueda->setFocus();
        else
            _botonBuscar->setChecked(true);
    });
    addAction(buscar);
    auto *nueva = new QAction(this);
    nueva->setShortcuts(QKeySequence::New);
    nueva->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(nueva, &QAction::triggered, this, [this] {
        // This follows the floating button's state, so New does nothing while _actualizarAcciones
        // hides the button for lack of an active account.
        if (_botonNueva->isVisible() && _botonNueva->isEnabled())
            _botonNueva->click();
    });
    addAction(nueva);
    // A change to any of the five listed names reloads the month. It is created before the first
    // _cargar, which calls cargando() on it.
    _suscripcion = new SuscripcionLibro(this,
                                        {QStringLiteral("transacciones"), QStringLiteral("cuentas"), QStringLiteral("categorias"),
                                         QStringLiteral("ambitos"), QStringLiteral("recibos")},
                                        [this] { _cargar(); });
    _cargar();
}

// Stacks, top to bottom: month header, search bar, chips, then the list and the search view. The
// last two both take the stretch, and _actualizarBusquedaAmplia shows only one of them at a time.
void PantallaTransacciones::_construirCabecera()
{
    const Paleta &tema = AppTheme::actual();
    auto *cuerpo = new QWidget;
    auto *l = new QVBoxLayout(cuerpo);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    // Month header.
    auto *mes = new QWidget;
    auto *lm = new QHBoxLayout(mes);
    lm->setContentsMargins(8, 8, 8, 4);
    lm->addStretch();
    _anterior = botones::icono(QStringLiteral("chevron_left"), tr("Previous month"));
    _anterior->setObjectName(QStringLiteral("mesAnterior"));
    connect(_anterior, &QToolButton::clicked, this, &PantallaTransacciones::irMesAnterior);
    lm->addWidget(_anterior);
    _botonMes = new QPushButton;
    _botonMes->setObjectName(QStringLiteral("botonMes"));
    _botonMes->setCursor(Qt::PointingHandCursor);
    // Right-to-left layout puts the drop-down arrow after the month text.
    _botonMes->setLayoutDirection(Qt::RightToLeft);
    _botonMes->setIcon(iconos::icono(QStringLiteral("arrow_drop_down"), 24, tema.texto));
    _botonMes->setIconSize(QSize(24, 24));
    // Arrows that stay put from month to month.
    _botonMes->setMinimumWidth(220);
    _botonMes->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 18px; font-weight: 600; padding: 8px 12px; }"
                                            "QPushButton:hover, QPushButton:focus { background: %2; }")
                                 .arg(tema.texto.name(), colores::conAlfa(tema.texto, 0.06).name(QColor::HexArgb)));
    connect(_botonMes, &QPushButton::clicked, this, &PantallaTransacciones::_abrirPicker);
    lm->addWidget(_botonMes);
    _siguiente = botones::icono(QStringLiteral("chevron_right"), tr("Next month"));
    _siguiente->setObjectName(QStringLiteral("mesSiguiente"));
    // Greys the next arrow while the month is at the cap.
    _siguiente->setStyleSheet(QStringLiteral("QToolButton:disabled { color: %1; }").arg(colores::conAlfa(tema.texto, 0.3).name(QColor::HexArgb)));
    connect(_siguiente, &QToolButton::clicked, this, &PantallaTransacciones::irMesSiguiente);
    lm->addWidget(_siguiente);
    lm->addStretch();
    _cabeceraMes = mes;
    l->addWidget(mes);

    // Search bar.
    _barraBusqueda = new QWidget;
    _barraBusqueda->setObjectName(QStringLiteral("barraBusqueda"));
    auto *lb = new QVBoxLayout(_barraBusqueda);
    lb->setContentsMargins(0, 4, 0, 4);
    auto *campo = new QWidget;
    auto *lc = new QHBoxLayout(campo);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(0);
    _busqueda = new QLineEdit;
    _busqueda->setObjectName(QStringLiteral("campoBusqueda"));
    _busqueda->setPlaceholderText(tr("Search transactions…"));
    _busqueda->setAccessibleName(tr("Search transactions…"));
    // The magnifier says what the field is for; a screen reader names it.
    auto *lupa = new QAction(iconos::icono(QStringLiteral("search"), 20, tema.onSurfaceVariant), tr("Search"), _busqueda);
    lupa->setObjectName(QStringLiteral("iconoBusqueda"));
    _busqueda->addAction(lupa, QLineEdit::LeadingPosition);
    // The 44 px right padding keeps typed text clear of the 36 px clear button, which is placed
    // over the field's right end.
    _busqueda->setStyleSheet(QStringLiteral("QLineEdit { border-radius: 20px; padding: 10px 44px 10px 12px; }"));
    lc->addWidget(_busqueda);
    // Esc in the search closes the search, not the screen.
    auto *cerrarBusqueda = new QShortcut(QKeySequence(Qt::Key_Escape), _busqueda, nullptr, nullptr, Qt::WidgetShortcut);
    connect(cerrarBusqueda, &QShortcut::activated, this, [this] {
        _botonBuscar->setChecked(false);
        _botonBuscar->setFocus(Qt::OtherFocusReason);
    });
    _limpiarBusqueda = botones::icono(QStringLiteral("close"), tr("Clear search"));
    _limpiarBusqueda->setObjectName(QStringLiteral("botonLimpiarBusqueda"));
    _limpiarBusqueda->setFixedSize(36, 36);
    // Parented to campo but not added to its layout, so it floats over the field and is positioned
    // by hand in the textChanged handler.
    _limpiarBusqueda->setParent(campo);
    _limpiarBusqueda->hide();
    campo->setContentsMargins(16, 0, 16, 0);
    lb->addWidget(new CuerpoCentrado(campo));
    _rango = new SelectorRangoBusqueda;
    _rango->setContentsMargins(16, 0, 16, 0);
    lb->addWidget(new CuerpoCentrado(_rango));
    // Starts on the current month, from its first day to the day before the next month's first
    // day.
    _rango->establecerFechas(_mesActual, _mesActual.addMonths(1).addDays(-1));
    connect(_rango, &SelectorRangoBusqueda::cambiado, this, [this] { _dibujar(); });
    // Uses WidgetWithChildrenShortcut here because focus sits in the selector's child widgets, not
    // the selector itself.
    auto *cerrarDesdeRango = new QShortcut(QKeySequence(Qt::Key_Escape), _rango, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(cerrarDesdeRango, &QShortcut::activated, this, [this] {
        _botonBuscar->setChecked(false);
        _botonBuscar->setFocus(Qt::OtherFocusReason);
    });
    connect(_busqueda, &QLineEdit::textChanged, this, [this, campo](const QString &texto) {
        _limpiarBusqueda->setVisible(!texto.isEmpty());
        // x is the field width, minus the 16 px right margin, minus the button's size hint, minus
        // 6. With a 400 px field and a 36 px hint that gives 400 − 16 − 36 − 6 = 342. y centres
        // the button vertically.
        _limpiarBusqueda->move(campo->width() - 16 - _limpiarBusqueda->sizeHint().width() - 6,
                               (campo->height() - _limpiarBusqueda->sizeHint().height()) / 2);
        _limpiarBusqueda->raise();
        // Every keystroke updates the filter text, rebuilds the chips and redraws the whole list.
        _filtros.busqueda = texto;
        _dibujarChips();
        _dibujar();
    });
    connect(_limpiarBusqueda, &QToolButton::clicked, this, [this] {
        // Clearing the text emits textChanged, and that handler hides this button and redraws.
        _busqueda->clear();
        _busqueda->setFocus();
    });
    _barraBusqueda->hide();
    l->addWidget(_barraBusqueda);

    // Filter chips.
    _chips = new QScrollArea;
    _chips->setObjectName(QStringLiteral("chipsFiltros"));
    _chips->setWidgetResizable(true);
    _chips->setFrameShape(QFrame::NoFrame);
    _chips->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A single fixed-height row with no vertical scroll. It stays hidden until a non-search filter
    // is set.
    _chips->setFixedHeight(52);
    _chips->hide();
    l->addWidget(_chips);

    // _dibujarMas is passed as the callback that appends the next batch.
    _desplazamiento = piezas::listaPorTandas(this, QStringLiteral("listaTransacciones"), [this] { _dibujarMas(); });
    l->addWidget(_desplazamiento, 1);
    // The search view's row actions go through the same _accion as the month list's cards.
    _vistaBusqueda = new VistaBusqueda([this](const Transaccion &t) { _accion(t, Accion::editar); },
                                       [this](const Transaccion &t) { _accion(t, Accion::duplicar); },
                                       [this](const Transaccion &t) { _accion(t, Accion::eliminar); });
    _vistaBusqueda->hide();
    l->addWidget(_vistaBusqueda, 1);
    establecerCuerpo(cuerpo);
}

// ---- Loading and navigation -------------------------------------------------

void PantallaTransacciones::_cargar()
{
    _suscripcion->cargando();
    // _datos is cleared before the first redraw so stale data never shows while loading. A failed
    // load leaves _datos empty and sets _errorCarga, and the second _dibujar shows whichever of
    // the two is set.
    _cargando = true;
    _errorCarga.reset();
    _datos.reset();
    _dibujar();
    try {
        _datos = DatosMes::cargar(_mesActual);
    } catch (const std::exception &e) {
        _errorCarga = textoErrorPantalla(e);
    }
    _cargando = false;
    _dibujar();
}

bool PantallaTransacciones::enLimiteMax() const
{
    // Compares only year and month, so the day part of either date cannot break the check.
    return _mesActual.year() == _limiteMax.year() && _mesActual.month() == _limiteMax.month();
}

void PantallaTransacciones::irMesAnterior()
{
    irMes(_mesActual.addMonths(-1));
}

void PantallaTransacciones::irMesSiguiente()
{
    // Only the forward step is capped. Going back has no lower bound.
    if (enLimiteMax())
        return;
    irMes(_mesActual.addMonths(1));
}

void PantallaTransacciones::irMes(const QDate &mes)
{
    // Any day is normalised to the first of its month, and months past the cap clamp to it: a date
    // fourteen months ahead lands on _limiteMax. The list scrolls to the top before the reload.
    QDate primero(mes.year(), mes.month(), 1);
    if (primero > _limiteMax)
        primero = _limiteMax;
    _mesActual = primero;
    _desplazamiento->verticalScrollBar()->setValue(0);
    _cargar();
}

void PantallaTransacciones::_abrirPicker()
{
    // The picker lives in a QPointer so the callback and the final delete see null if the dialog
    // is already gone. Deleting null does nothing. The explicit delete frees the dialog at once
    // instead of leaving it parented to the screen.
    QPointer<PantallaTransacciones> yo(this);
    QPointer<PickerMes> picker;
    picker = new PickerMes(_mesActual, _limiteMax, [yo, &picker](QDate mes) {
        // The picker never closes itself on a choice.
        if (picker)
            picker->accept();
        // The dialog is accepted first, then the month changes, and that change reloads the list.
        if (yo)
            yo->irMes(mes);
    }, this);
    picker->setObjectName(QStringLiteral("pickerMes"));
    dialogos::ejecutar(picker);
    delete picker.data();
}

QString PantallaTransacciones::_tituloMes() const
{
    // Some locales produce month names in lower case, so only the first letter is raised.
    return fechas::capitalizarPrimera(fechas::formatear(_mesActual, QStringLiteral("MMMM yyyy")));
}

QList<Transaccion> PantallaTransacciones::transaccionesVisibles() const
{
    // Empty before the first successful load. Afterwards, the current filters and search text are
    // applied to the loaded month.
    if (!_datos)
        return {};
    return _filtros.aplicar(_datos->transacciones);
}

// ---- Drawing -----------------------------------------------------------

void PantallaTransacciones::_dibujarCabeceraMes()
{
    const QString titulo = _tituloMes();
    _botonMes->setText(titulo);
    _botonMes->setAccessibleName(titulo);
    _siguiente->setEnabled(!enLimiteMax());
}

void PantallaTransacciones::_actualizarAcciones()
{
    // True only after a load has finished with data, never while loading or after an error.
    const bool cargado = !_cargando && _datos.has_value();
    _botonFiltros->setEnabled(cargado);
    _puntoFiltros->setVisible(_filtros.activos());
    // The export is the month's; a wider search's results are not what it writes.
    _botonExportar->setEnabled(cargado && !_datos->transacciones.isEmpty() && !_exportando && !_busquedaAmplia());
    // Hidden only when data loaded and no account is active, so the button stays shown while
    // loading and on error. raise keeps it stacked above sibling widgets created after it.
    _botonNueva->setVisible(!(cargado && !_datos->hayCuentaActiva));
    _botonNueva->raise();
}

void PantallaTransacciones::_dibujarChips()
{
    const Paleta &tema = AppTheme::actual();
    // The row is rebuilt from scratch on every call.
    if (!_filtros.activos()) {
        _chips->hide();
        return;
    }
    // activos() can be true because of the search text alone. algunFiltro() covers the type,
    // account and category filters that get chips.
    if (!_filtros.algunFiltro()) {
        // The search alone has no chip: its text is in the bar above.
        _chips->hide();
        return;
    }
    auto *fila = new QWidget;
    auto *l = new QHBoxLayout(fila);
    l->setContentsMargins(16, 6, 16, 6);
    l->setSpacing(8);
    auto chip = [&](const char *nombre, const QString &texto, std::function<void()> quitar) {
        auto *c = botones::chip(texto, false);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setLayoutDirection(Qt::RightToLeft);
        c->setIcon(iconos::icono(QStringLiteral("close"), 16, tema.onSurfaceVariant));
        c->setToolTip(tr("Remove filter"));
        connect(c, &QPushButton::clicked, this, [this, quitar] {
            quitar();
            _dibujarChips();
            _dibujar();
        });
        l->addWidget(c);
    };
    // Stands in for the name tables when no data is loaded. The references bind to it, and it
    // lives until the function returns.
    const QHash<qint64, QString> sinNombres;
    const QHash<qint64, QString> &cuentas = _datos ? _datos->nombresCuentas : sinNombres;
    const QHash<qint64, QString> &categorias = _datos ? _datos->nombresCategorias : sinNombres;
    if (_filtros.tipo)
        chip("chipTipo", textos_transaccion::tipo(*_filtros.tipo), [this] { _filtros.tipo.reset(); });
    if (_filtros.cuentaId)
        chip("chipCuenta", textos_transaccion::nombreO(cuentas, _filtros.cuentaId), [this] { _filtros.cuentaId.reset(); });
    if (_filtros.categoriaId)
        chip("chipCategoria", textos_transaccion::nombreO(categorias, _filtros.categoriaId), [this] { _filtros.categoriaId.reset(); });
    if (_filtros.algunFiltro()) {
        auto *limpiar = botones::texto(tr("Clear filters"));
        limpiar->setObjectName(QStringLiteral("botonLimpiarFiltros"));
        limpiar->setStyleSheet(QStringLiteral("QPushButton { color: %1; padding: 6px 10px; }").arg(tema.error.name()));
        connect(limpiar, &QPushButton::clicked, this, &PantallaTransacciones::_limpiarFiltros);
        l->addWidget(limpiar);
    }
    l->addStretch();
    reemplazarContenido(_chips, new CuerpoCentrado(fila));
    _chips->show();
}

// Refreshes the header and buttons first, then decides between wide search and month list.
// Clearing _elementos, _dibujados and _lista makes a late _dibujarMas a no-op until _dibujarLista
// sets up a new list. Loading, error and no-active-account states are tried in that order before
// the list.
void PantallaTransacciones::_dibujar()
{
    const Paleta &tema = AppTheme::actual();
    _dibujarCabeceraMes();
    _actualizarAcciones();
    _actualizarBusquedaAmplia();
    _elementos.clear();
    _dibujados = 0;
    _lista = nullptr;

    if (_cargando) {
        reemplazarContenido(_desplazamiento, estado_carga::cargando());
        return;
    }
    if (_errorCarga) {
        reemplazarContenido(_desplazamiento, estado_carga::error(tr("Error loading transactions.\n%1").arg(*_errorCarga),
                                                                 [this] { _cargar(); }));
        return;
    }
    // _datos is known to be set here: _cargar only clears _loading after either filling _datos or
    // setting _errorCarga.
    if (!_datos->hayCuentaActiva) {
        auto *vacio = new EstadoVacio(QStringLiteral("account_balance_wallet"), tr("No active accounts"),
                                      tr("You need at least one active account to record transactions"), tr("Go to Accounts"), [this] {
                                          QPointer<PantallaTransacciones> yo(this);
                                          destinos::abrir(this, Destino::cuentas, {}, [yo](bool) {
                                              if (yo)
                                                  yo->_cargar();
                                          });
                                      });
        // The button stays visible but is disabled, with a reason given, when the accounts
        // destination cannot be opened.
        if (!destinos::disponible(Destino::cuentas))
            vacio->desactivarAccion(tr("The accounts screen is not available yet"));
        reemplazarContenido(_desplazamiento, vacio);
        return;
    }

    const QList<Transaccion> visibles = transaccionesVisibles();
    auto *columna = new QWidget;
    columna->setObjectName(QStringLiteral("columnaTransacciones"));
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(8, 4, 8, 96);
    l->setSpacing(0);
    // The summary adds up only the visible, filtered transactions, not the whole month.
    auto *resumen = new TarjetaApp(new TarjetaResumenMes(DatosMes::resumir(visibles)));
    resumen->setObjectName(QStringLiteral("tarjetaResumen"));
    l->addWidget(resumen);

    if (!visibles.isEmpty()) {
        _dibujarLista(l, visibles);
    } else if (_filtros.activos()) {
        auto *vacio = new QWidget;
        vacio->setObjectName(QStringLiteral("sinResultados"));
        auto *lv = new QVBoxLayout(vacio);
        lv->setContentsMargins(32, 32, 32, 32);
        lv->setSpacing(12);
        lv->addWidget(iconos::etiqueta(QStringLiteral("search_off"), 56, colores::conAlfa(tema.onSurfaceVariant, 0.5)), 0, Qt::AlignHCenter);
        // Names the search text when there is one. Otherwise the month's wording is used.
        auto *texto = new QLabel(_filtros.busqueda.isEmpty() ? tr("No transactions this month")
                                                             : tr("No results for \"%1\"").arg(_filtros.busqueda));
        texto->setObjectName(QStringLiteral("textoSinResultados"));
        texto->setAlignment(Qt::AlignCenter);
        texto->setWordWrap(true);
        texto->setProperty("rol", QStringLiteral("secundario"));
        lv->addWidget(texto);
        auto *limpiar = botones::texto(tr("Clear filters"));
        limpiar->setObjectName(QStringLiteral("botonLimpiarFiltrosVacio"));
        connect(limpiar, &QPushButton::clicked, this, &PantallaTransacciones::_limpiarFiltros);
        lv->addWidget(limpiar, 0, Qt::AlignHCenter);
        l->addWidget(vacio);
        l->addStretch();
    } else {
        auto *vacio = new EstadoVacio(QStringLiteral("receipt_long"), tr("No transactions this month"),
                                      tr("Record your first transaction by tapping the + button"), tr("New transaction"),
                                      [this] { _abrirFormulario(std::nullopt, false); });
        l->addWidget(vacio, 1);
    }
    reemplazarContenido(_desplazamiento, new CuerpoCentrado(columna));
}

void PantallaTransacciones::_dibujarLista(QVBoxLayout *columna, const QList<Transaccion> &visibles)
{
    // Flattens the days into a single sequence: a header carrying the day's net, then that day's
    // transactions. Two days with 3 and 2 transactions give 7 elements, which all fit in the first
    // batch.
    for (const GrupoDia &dia : DatosMes::porDia(visibles)) {
        _elementos.append(Elemento{true, dia.first, DatosMes::resumir(dia.second).neto(), {}});
        for (const Transaccion &t : dia.second)
            _elementos.append(Elemento{false, dia.first, 0, t});
    }
    auto *lista = new QWidget;
    lista->setObjectName(QStringLiteral("listaDias"));
    _lista = new QVBoxLayout(lista);
    _lista->setContentsMargins(0, 0, 0, 0);
    _lista->setSpacing(0);
    columna->addWidget(lista);
    // The stretch after the list keeps the rows pinned to the top.
    columna->addStretch();
    _dibujarMas();
}

void PantallaTransacciones::_dibujarMas()
{
    // Does nothing when no list exists (loading, error or empty states) or when every element is
    // already drawn.
    if (!_lista || _dibujados >= _elementos.size())
        return;
    // With 130 elements and 120 drawn, hasta is 130, so only the last 10 are added.
    const qsizetype hasta = std::min(_elementos.size(), _dibujados + kPorTanda);
    QPointer<PantallaTransacciones> yo(this);
    for (; _dibujados < hasta; ++_dibujados) {
        const Elemento &e = _elementos[_dibujados];
        if (e.esDia) {
            _lista->addWidget(piezas::encabezadoDia(e.fecha, e.neto));
            continue;
        }
        // Each card keeps its own copy of the transaction, because _elementos is cleared on every
        // redraw. yo keeps a card's callbacks harmless once the screen is gone.
        const Transaccion t = e.transaccion;
        _lista->addWidget(new TarjetaTransaccion(
            t, _datos->nombresCuentas, _datos->nombresCategorias,
            [yo, t] { if (yo) yo->_accion(t, Accion::editar); },
            [yo, t] { if (yo) yo->_accion(t, Accion::duplicar); },
            [yo, t] { if (yo) yo->_accion(t, Accion::eliminar); }));
    }
}

// ---- Search and filters ------------------------------------------------------

void PantallaTransacciones::_alternarBusqueda(bool mostrar)
{
    _barraBusqueda->setVisible(mostrar);
    if (mostrar) {
        _busqueda->setFocus();
        return;
    }
    // Closed, the search is the month's again.
    const bool amplia = _rango->amplio();
    {
        const QSignalBlocker bloqueo(_rango);
        _rango->establecerRango(RangoBusqueda::esteMes);
    }
    if (!_busqueda->text().isEmpty())
        _busqueda->clear();
    else if (amplia)
        _dibujar();
}

bool PantallaTransacciones::_busquedaAmplia() const
{
    // A wide search needs the bar open, a wide range, finished loading, and an active account.
    // Otherwise the month list shows.
    return _botonBuscar->isChecked() && _rango->amplio() && !_cargando && _datos && _datos->hayCuentaActiva;
}

void PantallaTransacciones::_actualizarBusquedaAmplia()
{
    const bool amplia = _busquedaAmplia();
    _cabeceraMes->setVisible(!amplia);
    _desplazamiento->setVisible(!amplia);
    _vistaBusqueda->setVisible(amplia);
    // This runs on every _dibujar, so each keystroke or range change starts a new search. When the
    // search is not wide, the view is stopped instead.
    if (!amplia) {
        _vistaBusqueda->detener();
        return;
    }
    _vistaBusqueda->establecerNombres(_datos->nombresCuentas, _datos->nombresCategorias);
    // The period comes from the selector, worked out from the shown month and today.
    _vistaBusqueda->buscar(ConsultaBusqueda{_filtros, _rango->periodo(_mesActual, Reloj::hoy())});
}

void PantallaTransacciones::_limpiarFiltros()
{
    _filtros = FiltrosTransacciones{};
    {
        // The blocker stops textChanged from redrawing a second time. That is also why the clear
        // button is hidden by hand afterwards.
        const QSignalBlocker bloqueo(_busqueda);
        _busqueda->clear();
    }
    _limpiarBusqueda->hide();
    _dibujarChips();
    _dibujar();
}

void PantallaTransacciones::_abrirFiltros()
{
    // Nothing can be filtered before data loads, and _actualizarAcciones also keeps the button
    // disabled until then.
    if (!_datos)
        return;
    QPointer<PantallaTransacciones> yo(this);
    HojaFiltros::abrir(this, _filtros, *_datos, [yo](const FiltrosTransacciones &elegidos) {
        if (!yo)
            return;
        // Only the sheet's three fields are copied, so the search text typed in the bar survives.
        yo->_filtros.tipo = elegidos.tipo;
        yo->_filtros.cuentaId = elegidos.cuentaId;
        yo->_filtros.categoriaId = elegidos.categoriaId;
        yo->_dibujarChips();
        yo->_dibujar();
    });
}

// ---- Row actions -------------------------------------------------------

void PantallaTransacciones::_accion(const Transaccion &t, Accion accion)
{
    switch (accion) {
    case Accion::editar:
        _abrirFormulario(t, false);
        break;
    case Accion::duplicar:
        _abrirFormulario(t, true);
        break;
    case Accion::eliminar:
        _eliminar(t);
        break;
    }
}

// With no transaction the form creates a new one. With duplicar set it starts from a copy of t.
// The list reloads only when the form reports a save.
void PantallaTransacciones::_abrirFormulario(const std::optional<Transaccion> &t, bool duplicar)
{
    ParametrosDestino p;
    p.transaccion = t;
    p.duplicar = duplicar;
    QPointer<PantallaTransacciones> yo(this);
    destinos::abrir(this, Destino::formTransaccion, p, [yo](bool guardado) {
        if (yo && guardado)
            yo->_cargar();
    });
}

void PantallaTransacciones::nuevaDesdeRecibo(const QString &ruta)
{
    ParametrosDestino p;
    p.ruta = ruta;
    QPointer<PantallaTransacciones> yo(this);
    destinos::abrir(this, Destino::formTransaccion, p, [yo](bool guardado) {
        if (yo && guardado)
            yo->_cargar();
    });
}

void PantallaTransacciones::dragEnterEvent(QDragEnterEvent *e)
{
    // The drag is accepted only when reciboSoltado finds a receipt path in the data. Anything else
    // goes to the base page.
    if (reciboSoltado(e->mimeData()))
        e->acceptProposedAction();
    else
        Pagina::dragEnterEvent(e);
}

void PantallaTransacciones::dropEvent(QDropEvent *e)
{
    if (const std::optional<QString> ruta = reciboSoltado(e->mimeData())) {
        e->acceptProposedAction();
        nuevaDesdeRecibo(*ruta);
        return;
    }
    Pagina::dropEvent(e);
}

void PantallaTransacciones::_eliminar(const Transaccion &t)
{
    // A transaction without an id is ignored.
    if (!t.id)
        return;
    QPointer<PantallaTransacciones> yo(this);
    const bool si = dialogos::confirmarEliminacion(this, tr("Delete Transaction"),
                                                   tr("Permanently delete \"%1\"? This cannot be undone.").arg(t.descripcion));
    // yo is checked after the modal question, since the screen can be destroyed while it is open.
    if (!yo || !si)
        return;
    std::shared_ptr<CambioDeshacible> cambio;
    try {
        // The deletion is made as an undoable change. If it fails, a notice is shown and the list
        // is not reloaded. On success the list reloads first, then the undo notice takes ownership
        // of the change.
        cambio = CambioDeshacible::eliminarTransaccion(*t.id);
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error deleting: %1").arg(textoErrorPantalla(e)));
        return;
    }
    _cargar();
    aviso_deshacer::mostrar(this, tr("Transaction deleted"), std::move(cambio));
}

// ---- Export and about ----------------------------------------------------------

void PantallaTransacciones::_exportar()
{
    // Repeats the export button's own conditions, so a direct call during an export or on an empty
    // month does nothing.
    if (!_datos || _datos->transacciones.isEmpty() || _exportando)
        return;
    // Texts and rows are taken here, in the interface language; the file is written on a worker.
    const QString titulo = _tituloMes();
    const QList<Transaccion> filas = transaccionesVisibles();
    const Exportador::Nombres categorias = _datos->nombresCategorias;
    const Exportador::Nombres cuentas = _datos->nombresCuentas;
    const QStringList encabezados{tr("Date"), tr("Description"), tr("Account"), tr("Category"), tr("Amount"), tr("Type")};
    const Exportador::Etiquetas etiquetas{
        {QStringLiteral("date"), tr("Date")},         {QStringLiteral("description"), tr("Description")},
        {QStringLiteral("account"), tr("Account")},   {QStringLiteral("category"), tr("Category")},
        {QStringLiteral("amount"), tr("Amount")},     {QStringLiteral("income"), tr("Income")},
        {QStringLiteral("expenses"), tr("Expenses")}, {QStringLiteral("net"), tr("Net")},
        {QStringLiteral("transactions"), tr("Transactions")}};
    QPointer<PantallaTransacciones> yo(this);
    // The writers capture only local copies, so the work never reads the screen's members. The
    // busy callback sets _exportando and refreshes the buttons, which keeps Export disabled until
    // the export finishes. The rows written are the filtered, visible ones.
    exportacion::exportarCsvOPdf(
        this, exportacion::origenCompartir(this),
        [=] { return Exportador::exportarCsv(encabezados, categorias, cuentas, titulo, filas); },
        [=] { return Exportador::exportarPdf(categorias, cuentas, etiquetas, titulo, filas); },
        [yo](bool ocupado) {
            if (!yo)
                return;
            yo->_exportando = ocupado;
            yo->_actualizarAcciones();
        });
}

void PantallaTransacciones::_mostrarInfo()
{
    dialogos::informar(this, tr("Transactions"), tr("Here you record every money movement: income you receive, expenses you make, and transfers between your "
                                "own accounts. Movements are grouped by day and you can browse month by month."));
}
