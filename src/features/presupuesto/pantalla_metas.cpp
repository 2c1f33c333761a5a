/*
 * Shows the savings goals of one space at a time as cards with progress, and lets the user create,
 * edit, archive and delete them. The constructor calls cargarAmbitos, which passes the loaded
 * spaces to _mostrarAmbitos. That function keeps or picks the current space, builds the space
 * selector and an empty goals area, then calls cargarMetas, which loads that space's goals and has
 * _dibujarMetas rebuild the cards. Every write, whether from DialogoMeta, archiving or an undoable
 * delete, ends by calling cargarMetas, and a subscription keyed on "metas_ahorro" calls it too.
 * DialogoMeta validates and builds the record through ReglasMetas, then saves it with
 * MetaAhorroRepositorio, locking its inputs while it saves.
 */
#include "features/presupuesto/pantalla_metas.h"

#include "database/errores.h"
#include "database/repositorios/meta_ahorro_repositorio.h"
#include "features/presupuesto/reglas_metas.h"
#include "servicios/cambio_deshacible.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/aviso_deshacer.h"
#include "ui/navegacion/suscripcion_libro.h"
#include "ui/navegacion/destinos.h"
#include "ui/navegacion/dialogos.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/theme/colores.h"
#include "ui/widgets/barra_progreso.h"
#include "ui/widgets/boton_flotante.h"
#include "ui/widgets/boton_progreso.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_lista.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/dialogo_fecha.h"
#include "ui/widgets/etiqueta_linea.h"
#include "ui/widgets/estado_vacio.h"
#include "ui/widgets/etiquetas.h"
#include "ui/widgets/fila_interruptor.h"
#include "ui/widgets/interruptor.h"
#include "ui/widgets/limite_nombre.h"
#include "ui/widgets/menu_opciones.h"
#include "ui/widgets/tarjeta_app.h"
#include "ui/widgets/validador_importe.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"
#include "ui/navegacion/texto_error.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The notes editor has no length limit of its own, so the textChanged handler below cuts any text
// past this many characters.
constexpr int kLargoNotas = 200;

using colores::css;
using etiquetas::secundaria;

// The create and edit dialog of a goal.
class DialogoMeta : public dialogos::DialogoApp {
    // The dialog's tr() uses the PantallaMetas translation context, so its strings are translated
    // alongside the screen's.
    Q_DECLARE_TR_FUNCTIONS(PantallaMetas)

public:
    // When meta is set, the dialog edits that goal; when it is empty, the dialog creates a new
    // goal. lista holds the goals already loaded for the space and is only used to validate the
    // name. Fields are built first and filled afterwards, so the date switch's handler can be
    // connected after its initial state is set.
    DialogoMeta(const Ambito &ambito, const QList<ProgresoMeta> &lista, const std::optional<MetaAhorro> &meta, QWidget *padre)
        : DialogoApp(meta ? tr("Edit Goal") : tr("New Goal"), padre), _ambito(ambito), _lista(lista), _meta(meta)
    {
        setObjectName(QStringLiteral("dialogoMeta"));
        const Paleta &tema = AppTheme::actual();
        auto *contenido = new QWidget;
        auto *l = new QVBoxLayout(contenido);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);

        // Only a new goal shows which space it will be saved into, because the creator has no
        // other place to see that.
        if (!meta) {
            auto *franja = new QFrame;
            franja->setObjectName(QStringLiteral("franjaAmbito"));
            franja->setStyleSheet(QStringLiteral("QFrame#franjaAmbito { background: %1; border-radius: 10px; }").arg(css(tema.secondaryContainer)));
            auto *lf = new QHBoxLayout(franja);
            lf->setContentsMargins(12, 8, 12, 8);
            lf->setSpacing(8);
            lf->addWidget(iconos::etiqueta(QStringLiteral("info"), 18, tema.onSecondaryContainer));
            auto *t = etiquetas::texto(tr("Space: %1").arg(ambito.nombre), EstiloTexto::bodyMedium, QStringLiteral("textoAmbito"));
            t->setStyleSheet(QStringLiteral("color: %1;").arg(css(tema.onSecondaryContainer)));
            t->setWordWrap(true);
            lf->addWidget(t, 1);
            l->addWidget(franja);
        }

        _nombre = new CampoTexto(tr("Name *"));
        _nombre->setObjectName(QStringLiteral("campoNombre"));
        // The error shown by accept() goes away as soon as the user edits the field, and it comes
        // back only on the next save attempt.
        connect(_nombre, &CampoTexto::textoCambiado, _nombre, [this] { _nombre->establecerError(QString()); });
        if (meta)
            _nombre->establecerTexto(meta->nombre);
        l->addWidget(limitarNombre(_nombre, ReglasMetas::pedirAcortar()));

        _monto = new CampoTexto(tr("Target amount *"));
        _monto->setObjectName(QStringLiteral("campoMonto"));
        _monto->establecerPrefijo(QStringLiteral("$"));
        _monto->editor()->setValidator(new ValidadorImporte(ValidadorImporte::Tipo::monto, _monto));
        _monto->editor()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // The validator restricts what can be typed, and this cap of 18 characters also limits
        // pasted input.
        _monto->editor()->setMaxLength(18);
        connect(_monto, &CampoTexto::textoCambiado, _monto, [this] { _monto->establecerError(QString()); });
        l->addWidget(_monto);

        // The switch only decides what is saved (e.conFecha in accept). Switching it off hides the
        // date without clearing _fecha, so switching it back on shows the same date again.
        _filaFecha = new FilaInterruptor(QStringLiteral("event"), tr("Set a target date"), tr("Required if you want a monthly savings estimate"));
        _filaFecha->setObjectName(QStringLiteral("filaFechaObjetivo"));
        _filaFecha->interruptor()->setObjectName(QStringLiteral("interruptorFecha"));
        l->addWidget(_filaFecha);

        _cajaFecha = new QWidget;
        _cajaFecha->setObjectName(QStringLiteral("cajaFecha"));
        auto *lc = new QHBoxLayout(_cajaFecha);
        lc->setContentsMargins(0, 0, 0, 0);
        lc->setSpacing(4);
        _botonFecha = botones::contorno(QString());
        _botonFecha->setObjectName(QStringLiteral("botonFecha"));
        _botonFecha->setIcon(iconos::icono(QStringLiteral("calendar_today"), 18, tema.primary));
        _botonFecha->setStyleSheet(QStringLiteral("text-align: left; padding: 12px 16px;"));
        connect(_botonFecha, &QPushButton::clicked, this, [this] { elegirFecha(); });
        lc->addWidget(_botonFecha, 1);
        _quitarFecha = botones::icono(QStringLiteral("close"), tr("Clear date"));
        _quitarFecha->setObjectName(QStringLiteral("botonQuitarFecha"));
        // Clearing resets only the date and leaves the switch on. pintarFecha then shows a dash
        // and hides this clear button.
        connect(_quitarFecha, &QToolButton::clicked, this, [this] {
            _fecha.reset();
            pintarFecha();
        });
        lc->addWidget(_quitarFecha);
        l->addWidget(_cajaFecha);

        auto *etiquetaNotas = secundaria(tr("Notes (optional)"), EstiloTexto::labelMedium);
        l->addWidget(etiquetaNotas);
        _notas = new QPlainTextEdit;
        _notas->setObjectName(QStringLiteral("campoNotas"));
        _notas->setAccessibleName(tr("Notes (optional)"));
        _notas->setTabChangesFocus(true);
        // The editor is sized to three lines of the current font plus 32 pixels.
        _notas->setFixedHeight(3 * QFontMetrics(_notas->font()).lineSpacing() + 32);
        // Typing stops at kLargoNotas, and a paste of 250 characters keeps its first 200. The
        // blocker stops setPlainText from firing this handler again. The cursor moves to the end
        // because it does not stay in place when the whole text is replaced.
        connect(_notas, &QPlainTextEdit::textChanged, this, [this] {
            const QString texto = _notas->toPlainText();
            if (texto.size() <= kLargoNotas)
                return;
            const QSignalBlocker bloqueo(_notas);
            _notas->setPlainText(texto.left(kLargoNotas));
            _notas->moveCursor(QTextCursor::End);
        });
        l->addWidget(_notas);
        establecerContenido(contenido);

        auto *cancelar = agregarBoton(botones::texto(tr("Cancel")), false);
        cancelar->setObjectName(QStringLiteral("botonCancelar"));
        _guardar = new BotonProgreso(tr("Save"));
        _guardar->setObjectName(QStringLiteral("botonGuardar"));
        agregarBoton(_guardar, true, true);

        // When editing, the amount is shown with two decimals, so 1500 becomes "1500.00". A stored
        // date that does not parse leaves _fecha empty, so the switch starts off. A new goal
        // always starts with ReglasMetas' default date, so its switch starts on.
        const QDate hoy = Reloj::hoy();
        if (meta) {
            _monto->establecerTexto(QString::number(meta->montoObjetivo, 'f', 2));
            _notas->setPlainText(meta->descripcion.value_or(QString()));
            if (meta->fechaObjetivo) {
                const QDate f = fechas::desdeTexto(*meta->fechaObjetivo);
                if (f.isValid())
                    _fecha = f;
            }
        } else {
            _fecha = ReglasMetas::fechaPorDefecto(hoy);
        }
        // The switch is set before its toggled handler is connected, so this initial value cannot
        // run the handler. pintarFecha is called explicitly at the end of the constructor instead.
        _filaFecha->interruptor()->establecer(_fecha.has_value());
        connect(_filaFecha->interruptor(), &QAbstractButton::toggled, this, [this](bool activo) {
            // Turning the switch on with no date kept picks the default date, so the box never
            // opens empty.
            if (activo && !_fecha)
                _fecha = ReglasMetas::fechaPorDefecto(Reloj::hoy());
            pintarFecha();
        });
        pintarFecha();
        _nombre->editor()->setFocus(Qt::OtherFocusReason);
    }

    CampoTexto *campoNombre() const { return _nombre; }

    // The _guardando check stops a second Enter or click from saving twice while a save is
    // running. Both fields are validated and both errors are shown at once. Only when the
    // repository call succeeds does DialogoApp::accept close the dialog and emit accepted, which
    // the screen uses to reload. On a failure the inputs are unlocked again and the dialog stays
    // open with the typed values.
    void accept() override
    {
        if (_guardando)
            return;
        // The edited goal's own id, or none for a new goal, is passed along with the loaded list.
        // A missing space id is passed as 0.
        const QString errorNombre = ReglasMetas::validarNombre(_nombre->texto(), _lista, _ambito.id.value_or(0), _meta ? _meta->id : std::nullopt);
        const QString errorMonto = ReglasMetas::validarMonto(_monto->texto());
        _nombre->establecerError(errorNombre);
        _monto->establecerError(errorMonto);
        if (!errorNombre.isEmpty() || !errorMonto.isEmpty()) {
            (errorNombre.isEmpty() ? _monto : _nombre)->editor()->setFocus(Qt::OtherFocusReason);
            return;
        }
        EntradaMeta e;
        e.ambitoId = _ambito.id.value_or(0);
        e.nombre = _nombre->texto();
        e.monto = _monto->texto();
        e.notas = _notas->toPlainText();
        e.conFecha = _filaFecha->interruptor()->isChecked();
        e.fecha = _fecha;
        // ReglasMetas::construir turns the raw texts into the record. When editing, it starts from
        // the existing goal, and it uses the current time.
        const MetaAhorro meta = ReglasMetas::construir(e, _meta, Reloj::ahora());
        ponerGuardando(true);
        try {
            const MetaAhorroRepositorio repo;
            if (_meta)
                repo.actualizar(meta);
            else
                repo.crear(meta);
        } catch (const std::exception &ex) {
            ponerGuardando(false);
            Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(ex)));
            return;
        }
        DialogoApp::accept();
    }

private:
    // The date box follows the switch. The button shows the date in "yMMMd" form, or a dash when
    // there is none. Its accessible name repeats that text. adjustSize lets the dialog shrink or
    // grow as the box and the clear button appear or disappear.
    void pintarFecha()
    {
        const bool conFecha = _filaFecha->interruptor()->isChecked();
        _cajaFecha->setVisible(conFecha);
        _botonFecha->setText(_fecha ? fechas::formatear(*_fecha, QStringLiteral("yMMMd")) : QStringLiteral("\u2014"));
        _botonFecha->setAccessibleName(tr("Target date") + QStringLiteral(": ") + _botonFecha->text());
        _quitarFecha->setVisible(_fecha.has_value());
        adjustSize();
    }

    // A new goal's date must be tomorrow or later. An edited goal may go back to 2000-01-01, so an
    // existing past date stays selectable. A starting date below the minimum opens the picker at
    // the minimum instead; for a new goal whose date is today, the picker opens at tomorrow.
    void elegirFecha()
    {
        if (_guardando)
            return;
        const QDate hoy = Reloj::hoy();
        const QDate minimo = _meta ? QDate(2000, 1, 1) : hoy.addDays(1);
        const QDate maximo(2100, 1, 1);
        QDate inicial = _fecha.value_or(ReglasMetas::fechaPorDefecto(hoy));
        if (inicial < minimo)
            inicial = minimo;
        // The picker runs its own loop, and this dialog may be destroyed meanwhile. The guard then
        // stops any access to it, and a cancelled picker leaves the date unchanged.
        QPointer<DialogoMeta> yo(this);
        const std::optional<QDate> elegida = DialogoFecha::elegir(this, inicial, minimo, maximo);
        if (!yo || !elegida)
            return;
        _fecha = *elegida;
        pintarFecha();
    }

    // Every button, line edit and plain text edit in the dialog is disabled or enabled, except the
    // save button, which shows a busy state instead. The flag also blocks accept() and elegirFecha
    // while a save is running.
    void ponerGuardando(bool guardando)
    {
        _guardando = guardando;
        for (QWidget *w : findChildren<QWidget *>()) {
            if (w == _guardar || qobject_cast<QLabel *>(w))
                continue;
            if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w))
                w->setEnabled(!guardando);
        }
        _guardar->establecerOcupado(guardando);
    }

    Ambito _ambito;
    // These are the goals loaded when the dialog was opened, and they are used only for the
    // duplicate-name check.
    QList<ProgresoMeta> _lista;
    std::optional<MetaAhorro> _meta;
    // _fecha is kept separate from the switch and survives turning the switch off.
    std::optional<QDate> _fecha;
    CampoTexto *_nombre;
    CampoTexto *_monto;
    FilaInterruptor *_filaFecha;
    QWidget *_cajaFecha;
    QPushButton *_botonFecha;
    QToolButton *_quitarFecha;
    QPlainTextEdit *_notas;
    BotonProgreso *_guardar;
    bool _guardando = false;
};

} // namespace

PantallaMetas::PantallaMetas(QWidget *padre) : Pagina(tr("Goals"), true, padre)
{
    setObjectName(QStringLiteral("pantallaMetas"));
    auto *info = botones::icono(QStringLiteral("info"), tr("About Goals"));
    info->setObjectName(QStringLiteral("botonInfo"));
    connect(info, &QToolButton::clicked, this, [this] { mostrarInfo(); });
    agregarAccion(info);

    // The floating button stays hidden until _mostrarAmbitos finds a space.
    auto *nueva = new BotonFlotante(QStringLiteral("add"), tr("New goal"), this);
    nueva->setObjectName(QStringLiteral("botonNuevaMeta"));
    nueva->hide();
    connect(nueva, &QAbstractButton::clicked, this, [this] { abrirDialogo(); });
    _botonNueva = nueva;

    // The New shortcut does nothing while no space is chosen; abrirDialogo checks for a space as
    // well.
    auto *atajoNueva = new QShortcut(QKeySequence::New, this);
    connect(atajoNueva, &QShortcut::activated, this, [this] {
        if (_ambito)
            abrirDialogo();
    });
    // Refresh reloads the spaces, which in turn reloads the goals of the kept or newly picked
    // space.
    auto *recargar = new QShortcut(QKeySequence::Refresh, this);
    connect(recargar, &QShortcut::activated, this, &PantallaMetas::cargarAmbitos);
    // An undone delete comes back from the message, not from this screen.
    _suscripcion = new SuscripcionLibro(this, {QStringLiteral("metas_ahorro")}, [this] { cargarMetas(); });
    cargarAmbitos();
}

// cargarDatos shows the error text when loading fails and calls _mostrarAmbitos with the result
// when it succeeds. The page state is checked after the call, so the floating button is hidden
// whenever the load ended in error.
void PantallaMetas::cargarAmbitos()
{
    cargarDatos<DatosAmbitosMetas>(tr("Error loading goals."), [] { return DatosAmbitosMetas::cargar(); },
                                   [this](const DatosAmbitosMetas &d) { _mostrarAmbitos(d); });
    if (estado() == Estado::error)
        _botonNueva->hide();
}

// The previously chosen space id is passed to elegir, so a reload keeps the same space when
// possible. The goals and the area pointers are cleared because the page content is about to be
// replaced. While _layoutMetas is null, cargarMetas does nothing, so the empty state is never
// drawn over.
void PantallaMetas::_mostrarAmbitos(const DatosAmbitosMetas &d)
{
    _ambitos = d;
    _ambito = d.elegir(_ambito ? _ambito->id : std::nullopt);
    _metas.reset();
    _areaMetas = nullptr;
    _layoutMetas = nullptr;
    _botonNueva->setVisible(_ambito.has_value());
    if (!_ambito) {
        auto *vacio = new EstadoVacio(QStringLiteral("flag"), tr("No active spaces"), tr("Goals belong to a space. Create one to start."),
                                      tr("Go to Spaces"), [this] { _irAAmbitos(); });
        vacio->setObjectName(QStringLiteral("sinAmbitos"));
        vacio->boton()->setObjectName(QStringLiteral("botonIrAmbitos"));
        // The empty state's button is kept but disabled when the spaces destination cannot be
        // opened.
        if (!destinos::disponible(Destino::ambitos))
            vacio->desactivarAccion(tr("The spaces screen is not available yet."));
        mostrarVacio(vacio);
        return;
    }
    auto *columna = new QWidget;
    columna->setObjectName(QStringLiteral("columnaMetas"));
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(16, 8, 16, 96);
    l->setSpacing(12);
    l->addWidget(_selectorAmbito());
    _areaMetas = new QWidget;
    _areaMetas->setObjectName(QStringLiteral("areaMetas"));
    _layoutMetas = new QVBoxLayout(_areaMetas);
    _layoutMetas->setContentsMargins(0, 0, 0, 0);
    _layoutMetas->setSpacing(8);
    l->addWidget(_areaMetas);
    l->addStretch();
    mostrarContenidoDesplazable(columna);
    // The floating button is raised again so the newly set content does not cover it.
    _botonNueva->raise();
    cargarMetas();
}

// The current space's position is looked up by id; if no space matches, the selector gets -1.
// Choices are checked against the list's bounds before being passed to cambiarAmbito as an id.
QWidget *PantallaMetas::_selectorAmbito()
{
    auto *selector = new CampoLista(tr("Space"), QStringLiteral("comboAmbito"));
    selector->setObjectName(QStringLiteral("selectorAmbito"));
    QStringList nombres;
    int actual = -1;
    for (const Ambito &a : _ambitos->ambitos) {
        if (a.id == _ambito->id)
            actual = int(nombres.size());
        nombres << a.nombre;
    }
    selector->establecerOpciones(nombres, actual);
    connect(selector, &CampoLista::indiceCambiado, this, [this](int indice) {
        if (_ambitos && indice >= 0 && indice < _ambitos->ambitos.size())
            cambiarAmbito(_ambitos->ambitos.at(indice).id.value_or(0));
    });
    auto *tarjeta = new TarjetaApp(selector);
    tarjeta->setObjectName(QStringLiteral("tarjetaAmbito"));
    tarjeta->establecerRelleno(12);
    return tarjeta;
}

// An id not found among the loaded spaces is ignored. The selector's options are rebuilt only when
// its index differs. A change coming from the selector itself, such as picking index 2 while it
// already shows 2, therefore reloads the goals without resetting the list.
void PantallaMetas::cambiarAmbito(qint64 ambitoId)
{
    if (!_ambitos)
        return;
    for (const Ambito &a : _ambitos->ambitos) {
        if (a.id == ambitoId) {
            _ambito = a;
            // Chosen from elsewhere than the list: the list follows.
            auto *selector = findChild<CampoLista *>(QStringLiteral("selectorAmbito"));
            const int indice = int(_ambitos->ambitos.indexOf(a));
            if (selector && selector->indiceActual() != indice) {
                QStringList nombres;
                for (const Ambito &x : _ambitos->ambitos)
                    nombres << x.nombre;
                selector->establecerOpciones(nombres, indice);
            }
            cargarMetas();
            return;
        }
    }
}

// Nothing happens without a space or a goals area. The subscription is told a load is starting
// before any data is read. _metas is reset first, so a failed load leaves it empty: _dibujarMetas
// then only clears the area, and the error label is added in its place.
void PantallaMetas::cargarMetas()
{
    if (!_ambito || !_layoutMetas)
        return;
    if (_suscripcion)
        _suscripcion->cargando();
    _metas.reset();
    try {
        _metas = DatosMetas::cargar(_ambito->id.value_or(0));
    } catch (const std::exception &e) {
        _dibujarMetas();
        auto *error = new QLabel(tr("Error loading goals.") + QLatin1Char('\n') + textoErrorPantalla(e));
        error->setObjectName(QStringLiteral("errorMetas"));
        error->setProperty("rol", QStringLiteral("error"));
        error->setAlignment(Qt::AlignCenter);
        error->setWordWrap(true);
        error->setContentsMargins(16, 32, 16, 32);
        _layoutMetas->addWidget(error);
        // The area is already visible, so the new label is shown explicitly.
        error->show();
        return;
    }
    _dibujarMetas();
}

// Old items are hidden at once and deleted later rather than right away. A card's own menu action
// or click can be what led here through archivar, eliminar or the dialog, and deleting the card
// immediately would destroy the widget that is still handling that event.
void PantallaMetas::_dibujarMetas()
{
    while (QLayoutItem *item = _layoutMetas->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (!_metas)
        return;
    // An empty but successfully loaded list shows an invitation to create the first goal instead
    // of a blank area.
    if (_metas->metas.isEmpty()) {
        auto *vacio = new EstadoVacio(QStringLiteral("flag"), tr("No goals yet"), tr("Create a goal to start saving with purpose"), tr("New goal"),
                                      [this] { abrirDialogo(); });
        vacio->setObjectName(QStringLiteral("sinMetas"));
        vacio->boton()->setObjectName(QStringLiteral("botonPrimeraMeta"));
        _layoutMetas->addWidget(vacio);
        vacio->show();
        return;
    }
    // Shown now, not on the layout's next turn: the list never flashes empty.
    for (const ProgresoMeta &m : _metas->metas)
        _layoutMetas->addWidget(_tarjetaMeta(m));
    // Only widgets are added to this layout, so every item has a widget.
    for (int i = 0; i < _layoutMetas->count(); ++i)
        _layoutMetas->itemAt(i)->widget()->show();
}

// A card shows the name, a Completed badge when ReglasMetas counts the goal as reached, the
// options menu, the progress line and a bar. The bar uses the tertiary color when the goal is
// reached and the primary color otherwise. A suggestion line is added only when there is one, and
// an overdue one is shown in the error color.
QWidget *PantallaMetas::_tarjetaMeta(const ProgresoMeta &meta)
{
    const Paleta &tema = AppTheme::actual();
    const bool alcanzada = ReglasMetas::alcanzada(meta);
    auto *contenido = new QWidget;
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);

    auto *cabecera = new QHBoxLayout;
    cabecera->setSpacing(8);
    auto *nombre = new EtiquetaLinea(meta.meta.nombre);
    nombre->setObjectName(QStringLiteral("nombreMeta"));
    QFont f = AppTheme::fuente(EstiloTexto::titleSmall);
    f.setWeight(QFont::Bold);
    nombre->setFont(f);
    cabecera->addWidget(nombre, 1);
    if (alcanzada) {
        auto *insignia = etiquetas::texto(tr("Completed"), EstiloTexto::labelSmall, QStringLiteral("insigniaCompletada"), true);
        insignia->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 3px 8px; }")
                                    .arg(css(tema.onTertiaryContainer), css(tema.tertiaryContainer)));
        cabecera->addWidget(insignia);
    }
    auto *opciones = botones::icono(QStringLiteral("more_vert"), tr("Options"));
    opciones->setObjectName(QStringLiteral("botonOpciones"));
    auto *menu = new MenuOpciones(opciones);
    menu->setObjectName(QStringLiteral("menuMeta"));
    // The menu and card actions hold a guarded pointer and their own copy of the goal. They stay
    // valid after a reload replaces _metas, and they do nothing once the screen is gone.
    QPointer<PantallaMetas> yo(this);
    const ProgresoMeta copia = meta;
    menu->agregar(QStringLiteral("accionEditar"), QStringLiteral("edit"), tr("Edit"), [yo, copia] {
        if (yo)
            yo->abrirDialogo(copia);
    });
    menu->agregar(QStringLiteral("accionArchivar"), QStringLiteral("archive"), tr("Archive"), [yo, copia] {
        if (yo)
            yo->archivar(copia);
    });
    menu->agregarPeligro(QStringLiteral("accionEliminar"), QStringLiteral("delete"), tr("Delete"), [yo, copia] {
        if (yo)
            yo->eliminar(copia);
    });
    menu->asociar(opciones);
    cabecera->addWidget(opciones);
    l->addLayout(cabecera);

    auto *progreso = secundaria(ReglasMetas::lineaProgreso(meta), EstiloTexto::bodyMedium, QStringLiteral("lineaProgreso"));
    progreso->setWordWrap(true);
    l->addWidget(progreso);
    auto *barra = new BarraProgreso(meta.porcentaje(), alcanzada ? tema.tertiary : tema.primary, 8);
    barra->setObjectName(QStringLiteral("barraMeta"));
    l->addWidget(barra);
    const ReglasMetas::Sugerencia s = ReglasMetas::sugerencia(meta, Reloj::ahora());
    if (s.tipo != ReglasMetas::Sugerencia::Tipo::ninguna) {
        auto *sugerencia = etiquetas::texto(ReglasMetas::textoSugerencia(s), EstiloTexto::bodySmall, QStringLiteral("sugerencia"), true);
        sugerencia->setStyleSheet(
            QStringLiteral("color: %1;").arg(css(s.tipo == ReglasMetas::Sugerencia::Tipo::vencida ? tema.error : tema.primary)));
        sugerencia->setWordWrap(true);
        l->addWidget(sugerencia);
    }

    auto *tarjeta = new TarjetaApp(contenido);
    tarjeta->setObjectName(QStringLiteral("tarjetaMeta"));
    tarjeta->setAccessibleName(meta.meta.nombre);
    // metaId and alcanzada are stored as properties on the card, with 0 standing in for a goal
    // that has no id.
    tarjeta->setProperty("metaId", meta.meta.id.value_or(0));
    tarjeta->setProperty("alcanzada", alcanzada);
    tarjeta->establecerAccion([yo, copia] {
        if (yo)
            yo->abrirDialogo(copia);
    });
    return tarjeta;
}

// Returns null when no space is chosen. Otherwise it passes the currently loaded goals, or an
// empty list if none are loaded, for the duplicate-name check. open() does not block, so the
// dialog is returned at once; it deletes itself on close and reloads the goals only when accepted.
// Focus is set on the name again after opening.
QDialog *PantallaMetas::abrirDialogo(const std::optional<ProgresoMeta> &meta)
{
    if (!_ambito)
        return nullptr;
    const QList<ProgresoMeta> lista = _metas ? _metas->metas : QList<ProgresoMeta>();
    auto *d = new DialogoMeta(*_ambito, lista, meta ? std::optional<MetaAhorro>(meta->meta) : std::nullopt, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<PantallaMetas> yo(this);
    connect(d, &QDialog::accepted, this, [yo] {
        if (yo)
            yo->cargarMetas();
    });
    d->open();
    d->campoNombre()->editor()->setFocus(Qt::OtherFocusReason);
    return d;
}

// This dialog only explains; it saves nothing, deletes itself on close and is returned already
// open.
QDialog *PantallaMetas::mostrarInfo()
{
    auto *d = new dialogos::DialogoApp(tr("What is a savings goal?"), this);
    d->setObjectName(QStringLiteral("dialogoInfoMetas"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *texto = secundaria(tr("A goal is a savings target with an amount and an optional deadline. "
                                "Link transactions to a goal to watch your progress in real time."),
                             EstiloTexto::bodyMedium, QStringLiteral("mensajeDialogo"));
    texto->setWordWrap(true);
    d->establecerContenido(texto);
    auto *entendido = d->agregarBoton(botones::relleno(tr("Got it")), true, true);
    entendido->setObjectName(QStringLiteral("botonEntendido"));
    d->open();
    return d;
}

// The confirmation is built but not opened; archivar runs it with dialogos::ejecutar and reads the
// result.
QDialog *PantallaMetas::crearDialogoArchivar(const ProgresoMeta &meta)
{
    auto *d = new dialogos::DialogoApp(tr("Archive Goal"), this);
    d->setObjectName(QStringLiteral("dialogoArchivar"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *texto = secundaria(tr("Archiving \"%1\" will hide it from the list but keep its history. Continue?").arg(meta.meta.nombre),
                             EstiloTexto::bodyMedium, QStringLiteral("mensajeDialogo"));
    texto->setWordWrap(true);
    d->establecerContenido(texto);
    auto *cancelar = d->agregarBoton(botones::texto(tr("Cancel")), false, true);
    cancelar->setObjectName(QStringLiteral("botonCancelar"));
    auto *si = d->agregarBoton(botones::relleno(tr("Archive")), true);
    si->setObjectName(QStringLiteral("botonArchivar"));
    return d;
}

// The deletion confirmation comes from the shared helper, and this screen only adds
// delete-on-close.
QDialog *PantallaMetas::crearDialogoEliminar(const ProgresoMeta &meta)
{
    QDialog *d = dialogos::crearDialogoEliminacion(this, tr("Delete Goal"),
                                                   tr("Permanently delete \"%1\"? This cannot be undone.").arg(meta.meta.nombre));
    d->setAttribute(Qt::WA_DeleteOnClose);
    return d;
}

// This dialog is shown when a delete fails, and accepting it means "archive instead".
QDialog *PantallaMetas::crearDialogoNoSePuedeEliminar()
{
    auto *d = new dialogos::DialogoApp(tr("Cannot Delete"), this);
    d->setObjectName(QStringLiteral("dialogoNoSePuedeEliminar"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *texto = secundaria(tr("This goal has linked transactions and cannot be deleted. Would you like to archive it instead?"),
                             EstiloTexto::bodyMedium, QStringLiteral("mensajeDialogo"));
    texto->setWordWrap(true);
    d->establecerContenido(texto);
    auto *cancelar = d->agregarBoton(botones::texto(tr("Cancel")), false);
    cancelar->setObjectName(QStringLiteral("botonCancelar"));
    auto *si = d->agregarBoton(botones::relleno(tr("Yes, Archive")), true, true);
    si->setObjectName(QStringLiteral("botonArchivar"));
    return d;
}

// The confirmation runs a nested loop in which the screen can be destroyed. The archive happens
// only when the user confirmed and the screen still exists.
void PantallaMetas::archivar(const ProgresoMeta &meta)
{
    QPointer<PantallaMetas> yo(this);
    const bool si = dialogos::ejecutar(crearDialogoArchivar(meta)) == QDialog::Accepted;
    if (si && yo)
        _archivarYa(meta.meta.id.value_or(0));
}

// The delete goes through CambioDeshacible, which returns the change so the message shown
// afterwards can undo it. Any exception, whatever its reason, leads to the offer to archive
// instead. The screen is checked again after that second dialog.
void PantallaMetas::eliminar(const ProgresoMeta &meta)
{
    QPointer<PantallaMetas> yo(this);
    if (dialogos::ejecutar(crearDialogoEliminar(meta)) != QDialog::Accepted || !yo)
        return;
    std::shared_ptr<CambioDeshacible> cambio;
    try {
        cambio = CambioDeshacible::eliminarMeta(meta.meta.id.value_or(0));
    } catch (const std::exception &) {
        // Linked transactions keep a goal; whatever the reason, the way out
        // is to archive it.
        const bool archivarla = dialogos::ejecutar(crearDialogoNoSePuedeEliminar()) == QDialog::Accepted;
        if (archivarla && yo)
            _archivarYa(meta.meta.id.value_or(0));
        return;
    }
    // The goals are reloaded before the message appears, so the deleted card is already gone when
    // "Goal deleted" shows.
    cargarMetas();
    aviso_deshacer::mostrar(this, tr("Goal deleted"), std::move(cambio));
}

// A failure shows a notice and leaves the list as it is. A success reloads the goals, so the
// archived goal disappears from them.
void PantallaMetas::_archivarYa(qint64 id)
{
    try {
        MetaAhorroRepositorio().archivar(id);
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    cargarMetas();
}

// When the spaces screen returns, the spaces are reloaded whatever its result is, so a space
// created there appears here. Nothing is reloaded if this screen was destroyed meanwhile.
void PantallaMetas::_irAAmbitos()
{
    QPointer<PantallaMetas> yo(this);
    destinos::abrir(this, Destino::ambitos, {}, [yo](bool) {
        if (yo)
            yo->cargarAmbitos();
    });
}
