/*
 * Lists the recurring templates as cards and edits them in a modal dialog. The screen loads
 * DatosRecurrentes through cargarDatos and rebuilds every card on each load; the SuscripcionLibro
 * on the recurring table, each toggle, each delete and each accepted dialog call that reload.
 * Toggle and delete are posted with QTimer::singleShot and every card action is guarded by a
 * QPointer, so they run after the click handler returns and do nothing once the screen is gone.
 * The dialog keeps type, space, category and date as its own state, reloads categories when type
 * or space changes, checks input through reglas_recurrente and writes through the repository.
 */
#include "features/recurrentes/pantalla_recurrentes.h"

#include "database/errores.h"
#include "database/modelos/frecuencia.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/transaccion_recurrente_repositorio.h"
#include "servicios/cambio_deshacible.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/aviso_deshacer.h"
#include "ui/navegacion/suscripcion_libro.h"
#include "ui/navegacion/dialogos.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/estilo_categoria.h"
#include "ui/widgets/boton_flotante.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_lista.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/dialogo_fecha.h"
#include "ui/widgets/etiqueta_linea.h"
#include "ui/widgets/interruptor.h"
#include "ui/widgets/limite_nombre.h"
#include "ui/widgets/lista_tarjetas.h"
#include "ui/widgets/selector_segmentado.h"
#include "ui/widgets/tarjeta_elemento.h"
#include "ui/widgets/campo_notas.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"
#include "ui/navegacion/texto_error.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Position of the item with the given id, or -1 when the id is absent or not found; a QComboBox
// given -1 has no current item and shows its placeholder text.
template <typename T>
int indicePorId(const QList<T> &lista, std::optional<qint64> id)
{
    for (int i = 0; i < lista.size(); ++i)
        if (id && lista[i].id == id)
            return i;
    return -1;
}

} // namespace

// The floating button and the standard New shortcut both open an empty dialog.
PantallaRecurrentes::PantallaRecurrentes(QWidget *padre) : Pagina(tr("Recurring"), true, padre)
{
    setObjectName(QStringLiteral("pantallaRecurrentes"));
    _botonNueva = new BotonFlotante(QStringLiteral("add"), tr("New recurring"), this);
    _botonNueva->setObjectName(QStringLiteral("botonNuevo"));
    connect(_botonNueva, &QAbstractButton::clicked, this, [this] { abrirDialogo(); });
    auto *nueva = new QShortcut(QKeySequence::New, this);
    connect(nueva, &QShortcut::activated, this, [this] { abrirDialogo(); });
    // An undone delete comes back from the message, not from this screen.
    _suscripcion = new SuscripcionLibro(this, {QStringLiteral("transacciones_recurrentes")}, [this] { _cargar(); });
    // The first load runs during construction, once the subscription exists.
    _cargar();
}

void PantallaRecurrentes::_cargar()
{
    if (_suscripcion)
        _suscripcion->cargando();
    cargarDatos<DatosRecurrentes>(tr("Error loading recurring transactions."), &DatosRecurrentes::cargar,
                                  [this](const DatosRecurrentes &d) { _mostrar(d); });
    // Rebuilding the content can stack new widgets over the floating button, so it is raised again
    // after each load.
    _botonNueva->raise();
}

void PantallaRecurrentes::_mostrar(const DatosRecurrentes &datos)
{
    // Kept so cards can resolve account names and the dialog gets the same account and space
    // lists.
    _datos = datos;
    // An empty list shows a centred hint instead of an empty scroll area.
    if (datos.plantillas.isEmpty()) {
        auto *vacio = new QLabel(tr("No recurring transactions.\nAdd one with the + button."));
        vacio->setObjectName(QStringLiteral("recurrentesVacias"));
        vacio->setAlignment(Qt::AlignCenter);
        vacio->setWordWrap(true);
        vacio->setProperty("rol", QStringLiteral("secundario"));
        vacio->setContentsMargins(32, 32, 32, 32);
        mostrarVacio(vacio);
        return;
    }
    auto *lista = new ListaTarjetas;
    lista->setObjectName(QStringLiteral("listaRecurrentes"));
    for (const TransaccionRecurrente &r : datos.plantillas)
        lista->agregar(_tarjeta(r));
    mostrarContenidoDesplazable(lista);
}

QWidget *PantallaRecurrentes::_tarjeta(const TransaccionRecurrente &r)
{
    const Paleta &tema = AppTheme::actual();
    // Any type other than "ingreso" is drawn as an expense: error colour, downward icon and a
    // minus sign.
    const bool ingreso = r.tipo == reglas_recurrente::kIngreso;
    const QColor color = ingreso ? tema.primary : tema.error;
    QColor fondo = color;
    // The icon background is the same colour at 12% opacity.
    fondo.setAlphaF(0.12);
    auto *t = new TarjetaElemento({ingreso ? QStringLiteral("trending_up") : QStringLiteral("trending_down"), color, fondo, true},
                                  r.descripcion);
    t->setObjectName(QStringLiteral("tarjetaRecurrente"));
    t->setProperty("plantillaId", r.id.value_or(0));
    // Paused templates get their title in the muted onSurfaceVariant colour.
    if (!r.activa)
        t->titulo()->setStyleSheet(QStringLiteral("color: %1;").arg(tema.onSurfaceVariant.name()));
    const QString frecuencia = Frecuencia::desdeCodigo(r.frecuencia).etiqueta();
    // The detail line joins account name and frequency label, e.g. "Savings · Monthly".
    const QString cuenta = _datos.nombreCuenta(r.cuentaId);
    t->agregarTextoDetalle(QStringLiteral("%1 · %2").arg(cuenta, frecuencia), QStringLiteral("detalleRecurrente"));

    const QString monto = formatearMonedaConSigno(ingreso ? u"+" : u"-", r.monto);
    auto *derecha = new QWidget;
    auto *ld = new QVBoxLayout(derecha);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(2);
    auto *cantidad = new QLabel(monto);
    cantidad->setObjectName(QStringLiteral("montoRecurrente"));
    QFont f = AppTheme::fuente(EstiloTexto::titleSmall);
    f.setWeight(QFont::Bold);
    cantidad->setFont(f);
    cantidad->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    cantidad->setAlignment(Qt::AlignRight);
    ld->addWidget(cantidad);
    // The due date is stored as text and parsed back before being formatted with the yMMMd
    // pattern.
    const QString proxima = fechas::formatear(fechas::desdeTexto(r.proximaFecha), QStringLiteral("yMMMd"));
    auto *fecha = new QLabel(proxima);
    fecha->setObjectName(QStringLiteral("fechaRecurrente"));
    fecha->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    fecha->setProperty("rol", QStringLiteral("secundario"));
    fecha->setAlignment(Qt::AlignRight);
    ld->addWidget(fecha);
    t->establecerDerecha(derecha);

    // Every card action captures this guarded pointer and a copy of the template, so the data does
    // not depend on the card widget surviving.
    QPointer<PantallaRecurrentes> yo(this);
    auto *pie = new QWidget;
    auto *lp = new QHBoxLayout(pie);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setSpacing(8);
    auto *interruptor = new Interruptor;
    interruptor->setObjectName(QStringLiteral("interruptorActiva"));
    // Set before the toggled connection below, so the initial state reaches no handler.
    interruptor->establecer(r.activa);
    const QString estado = r.activa ? tr("Active") : tr("Paused");
    // Its name stays; on or off is its checked state.
    interruptor->setAccessibleName(tr("Active"));
    lp->addWidget(interruptor);
    auto *textoEstado = new QLabel(estado);
    textoEstado->setObjectName(QStringLiteral("estadoRecurrente"));
    textoEstado->setFont(AppTheme::fuente(EstiloTexto::labelLarge));
    textoEstado->setProperty("rol", QStringLiteral("secundario"));
    lp->addWidget(textoEstado);
    lp->addStretch();
    // Toggled, not clicked: a screen reader's toggle action sends no click.
    connect(interruptor, &QAbstractButton::toggled, this, [yo, r](bool activa) {
        // A toggle back to the state the template already has does nothing; r.activa stays as
        // loaded until the reload rebuilds the card.
        if (activa == r.activa)
            return;
        // Later: the reload replaces the card this click comes from.
        QTimer::singleShot(0, yo.data(), [yo, r] {
            if (yo)
                yo->alternarActiva(r);
        });
    });
    auto *editar = botones::icono(QStringLiteral("edit"), tr("Edit"));
    editar->setObjectName(QStringLiteral("botonEditar"));
    connect(editar, &QToolButton::clicked, this, [yo, r] {
        if (yo)
            yo->abrirDialogo(r);
    });
    lp->addWidget(editar);
    auto *borrar = botones::icono(QStringLiteral("delete"), tr("Delete"));
    borrar->setObjectName(QStringLiteral("botonEliminar"));
    borrar->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(tema.error.name()));
    // Deletion is posted too: it opens a modal question and then reloads, which removes this card.
    connect(borrar, &QToolButton::clicked, this, [yo, r] {
        QTimer::singleShot(0, yo.data(), [yo, r] {
            if (yo)
                yo->eliminar(r);
        });
    });
    lp->addWidget(borrar);
    t->establecerPie(pie);
    // Activating the card itself also opens it for editing.
    t->establecerAccion([yo, r] {
        if (yo)
            yo->abrirDialogo(r);
    });
    // The accessible name joins description, signed amount, frequency and the Active or Paused
    // word.
    t->setAccessibleName(QStringLiteral("%1, %2, %3, %4").arg(r.descripcion, monto, frecuencia, estado));
    return t;
}

void PantallaRecurrentes::alternarActiva(const TransaccionRecurrente &plantilla)
{
    // A failed save shows the error, and the list reloads either way so the switch returns to the
    // stored state.
    try {
        TransaccionRecurrenteRepositorio().actualizar(reglas_recurrente::alternarActiva(plantilla));
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
    }
    _cargar();
}

void PantallaRecurrentes::eliminar(const TransaccionRecurrente &plantilla)
{
    // A template never saved has no id and nothing to delete.
    if (!plantilla.id)
        return;
    // The question dialog is owned here and destroyed on return; any result other than Accepted
    // cancels.
    std::unique_ptr<QDialog> pregunta(crearPreguntaEliminar());
    if (dialogos::ejecutar(pregunta.get()) != QDialog::Accepted)
        return;
    // The delete goes through CambioDeshacible so the message can undo it; on failure cambio stays
    // null and no undo message appears, but the list still reloads.
    std::shared_ptr<CambioDeshacible> cambio;
    try {
        cambio = CambioDeshacible::eliminarRecurrente(*plantilla.id);
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error deleting: %1").arg(textoErrorPantalla(e)));
    }
    _cargar();
    if (cambio)
        aviso_deshacer::mostrar(this, tr("Recurring transaction deleted"), std::move(cambio));
}

QDialog *PantallaRecurrentes::crearPreguntaEliminar()
{
    return dialogos::crearDialogoEliminacion(
        this, tr("Delete recurring?"),
        tr("The recurring transaction will be deleted. Already recorded transactions won't be affected."));
}

DialogoRecurrente *PantallaRecurrentes::abrirDialogo(const std::optional<TransaccionRecurrente> &plantilla)
{
    // The dialog gets the loaded accounts and spaces, deletes itself on close, and open() shows it
    // window-modal and returns at once; the returned pointer is valid only until it closes.
    auto *d = new DialogoRecurrente(_datos.cuentas, _datos.ambitos, plantilla, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<PantallaRecurrentes> yo(this);
    // Only acceptance reloads; a cancelled dialog leaves the list as it is.
    connect(d, &QDialog::accepted, this, [yo] {
        if (yo)
            yo->_cargar();
    });
    d->open();
    return d;
}

// ---- Dialog ----------------------------------------------------------------

DialogoRecurrente::DialogoRecurrente(const QList<Cuenta> &cuentas, const QList<Ambito> &ambitos,
                                     const std::optional<TransaccionRecurrente> &plantilla, QWidget *padre)
    : DialogoEdicion(plantilla ? tr("Edit recurring") : tr("New recurring"), padre), _cuentas(cuentas), _ambitos(ambitos),
      _plantilla(plantilla)
{
    setObjectName(QStringLiteral("dialogoRecurrente"));
    // A new template starts as an expense; type, date and space are worked out before the widgets
    // that show them.
    _tipo = plantilla ? plantilla->tipo : reglas_recurrente::kGasto;
    _fecha = reglas_recurrente::fechaInicial(plantilla, Reloj::hoy());
    _ambitoId = reglas_recurrente::ambitoInicial(plantilla, ambitos);

    _selectorTipo = new SelectorSegmentado;
    _selectorTipo->setObjectName(QStringLiteral("selectorTipo"));
    // In this order: "gasto", "ingreso".
    _selectorTipo->agregar(tr("Expense"), QStringLiteral("segmentoGasto"), QStringLiteral("trending_down"));
    _selectorTipo->agregar(tr("Income"), QStringLiteral("segmentoIngreso"), QStringLiteral("trending_up"));
    // Index 1 is income and 0 expense, following the order the segments are added.
    _selectorTipo->establecerActual(_tipo == reglas_recurrente::kIngreso ? 1 : 0);
    connect(_selectorTipo, &SelectorSegmentado::elegido, this,
            [this](int i) { cambiarTipo(i == 1 ? reglas_recurrente::kIngreso : reglas_recurrente::kGasto); });
    campos()->addWidget(_selectorTipo);

    _descripcion = new CampoTexto(tr("Description *"));
    _descripcion->setObjectName(QStringLiteral("campoDescripcion"));
    _descripcion->establecerTexto(plantilla ? plantilla->descripcion : QString());
    campos()->addWidget(limitarNombre(_descripcion, reglas_recurrente::pedirAcortar()));

    _monto = new CampoTexto(tr("Amount *"));
    _monto->setObjectName(QStringLiteral("campoMonto"));
    _monto->establecerPrefijo(QStringLiteral("$ "));
    _monto->editor()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _monto->establecerTexto(plantilla ? reglas_recurrente::montoParaCampo(plantilla->monto) : QString());
    seleccionarTodoAlEnfocar(_monto->editor());
    campos()->addWidget(_monto);

    _cuenta = new CampoLista(tr("Account"), QStringLiteral("campoCuenta"));
    for (const Cuenta &c : cuentas)
        _cuenta->combo()->addItem(c.nombre, c.id.value_or(0));
    _cuenta->combo()->setPlaceholderText(tr("Select an account"));
    // With no accounts, cuentaInicial gives nullopt and the index is -1: no selection and the
    // placeholder shows, and validation then asks for an account.
    _cuenta->combo()->setCurrentIndex(indicePorId(cuentas, reglas_recurrente::cuentaInicial(plantilla, cuentas)));
    campos()->addWidget(_cuenta);
    _errorCuenta = new QLabel;
    _errorCuenta->setObjectName(QStringLiteral("errorCuenta"));
    _errorCuenta->setProperty("rol", QStringLiteral("error"));
    _errorCuenta->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    _errorCuenta->setContentsMargins(16, 0, 16, 0);
    // Hidden until validation finds no account chosen.
    _errorCuenta->hide();
    campos()->addWidget(_errorCuenta);

    // With no spaces no space field is built and _ambitoId is already empty, so no categories load
    // and none is written.
    if (!ambitos.isEmpty()) {
        _ambito = new CampoLista(tr("Space"), QStringLiteral("campoAmbito"));
        for (const Ambito &a : ambitos)
            _ambito->combo()->addItem(a.nombre, a.id.value_or(0));
        _ambito->combo()->setCurrentIndex(indicePorId(ambitos, _ambitoId));
        connect(_ambito, &CampoLista::indiceCambiado, this, [this](int i) {
            // Changing space clears the category and reloads the list for the new space; index -1
            // clears the space.
            _ambitoId = i >= 0 ? std::optional<qint64>(_ambitos[i].id) : std::nullopt;
            _categoriaId.reset();
            _cargarCategorias();
        });
        campos()->addWidget(_ambito);
    }

    _categoria = new CampoLista(tr("Category"), QStringLiteral("campoCategoria"));
    connect(_categoria->combo(), &QComboBox::activated, this, [this](int i) {
        // Item 0 is "None", so combo item i maps to _categorias[i - 1]; activated fires only on a
        // user choice, not during the rebuild in _pintarCategorias.
        _categoriaId = i <= 0 ? std::nullopt : std::optional<qint64>(_categorias.value(i - 1).id);
    });
    campos()->addWidget(_categoria);

    _frecuencia = new CampoLista(tr("Frequency"), QStringLiteral("campoFrecuencia"));
    for (const Frecuencia &f : Frecuencia::valores())
        _frecuencia->combo()->addItem(f.etiqueta(), f.codigo());
    // A new template defaults to the monthly code; the stored code goes through
    // Frecuencia::desdeCodigo before it is matched against the items' data.
    _frecuencia->combo()->setCurrentIndex(
        _frecuencia->combo()->findData(Frecuencia::desdeCodigo(plantilla ? plantilla->frecuencia : QStringLiteral("mensual")).codigo()));
    campos()->addWidget(_frecuencia);

    _campoFecha = new CampoTexto(plantilla ? tr("Next date") : tr("Start date"));
    _campoFecha->setObjectName(QStringLiteral("campoFecha"));
    _campoFecha->establecerIcono(QStringLiteral("calendar_today"));
    // Read-only: the date is chosen only through the picker, which the event filter installed here
    // opens.
    _campoFecha->editor()->setReadOnly(true);
    _campoFecha->editor()->setCursor(Qt::PointingHandCursor);
    _campoFecha->editor()->installEventFilter(this);
    campos()->addWidget(_campoFecha);
    establecerFecha(_fecha);

    _notas = new CampoNotas(tr("Notes (optional)"), 200, 2, QStringLiteral("campoNotas"), plantilla ? plantilla->notas.value_or(QString()) : QString());
    campos()->addWidget(_notas);

    // Validation and saving are handed to DialogoEdicion as callbacks.
    establecerValidacion([this] { return _validar(); });
    establecerGuardado([this] { _guardar(); });
    // Categories load last, once type, space and the template are set, so an edited template's
    // category can be selected.
    _cargarCategorias();
    _descripcion->setFocus();
}

void DialogoRecurrente::cambiarTipo(const QString &tipo)
{
    // The same type is a no-op; otherwise the selector follows, the category is cleared because
    // categories are fetched per type, and the list reloads.
    if (tipo == _tipo)
        return;
    _tipo = tipo;
    _selectorTipo->establecerActual(tipo == reglas_recurrente::kIngreso ? 1 : 0);
    _categoriaId.reset();
    _cargarCategorias();
}

void DialogoRecurrente::_cargarCategorias()
{
    // Cleared first, so with no space or a failed read the list is empty and the category field
    // hides.
    _categorias.clear();
    if (_ambitoId) {
        try {
            _categorias = CategoriaRepositorio().obtenerPorAmbito(*_ambitoId, true, _tipo);
            EstiloCategoria::ordenar(_categorias);
        } catch (const std::exception &e) {
            Aviso::mostrar(this, tr("Error loading categories: %1").arg(textoErrorPantalla(e)));
        }
    }
    // Reconciles the chosen category with the new list before drawing it.
    _categoriaId = reglas_recurrente::categoriaTrasCargar(_categoriaId, _categorias, _plantilla);
    _pintarCategorias();
}

void DialogoRecurrente::_pintarCategorias()
{
    QComboBox *combo = _categoria->combo();
    // Signals are blocked while the items are rebuilt, then restored to their previous blocked
    // state.
    const bool bloqueadas = combo->blockSignals(true);
    combo->clear();
    combo->addItem(tr("None"));
    combo->setItemData(0, AppTheme::actual().onSurfaceVariant, Qt::ForegroundRole);
    for (const Categoria &c : _categorias)
        combo->addItem(EstiloCategoria::nombreLocalizado(c), c.id.value_or(0));
    const int i = indicePorId(_categorias, _categoriaId);
    // Example: categories with ids 3 and 5 and 5 chosen gives i = 1 and combo index 2; no match
    // selects "None" at 0.
    combo->setCurrentIndex(i < 0 ? 0 : i + 1);
    combo->blockSignals(bloqueadas);
    // Only with categories on offer.
    _categoria->setVisible(!_categorias.isEmpty());
}

void DialogoRecurrente::establecerFecha(const QDate &fecha)
{
    _fecha = fecha;
    _campoFecha->establecerTexto(fechas::formatear(fecha, QStringLiteral("yMMMd")));
}

void DialogoRecurrente::_elegirFecha()
{
    // The picker is bounded from 1 Jan 2000 to 1 Jan 2100; with no result the current date stays.
    if (const std::optional<QDate> elegida = DialogoFecha::elegir(this, _fecha, QDate(2000, 1, 1), QDate(2100, 1, 1)))
        establecerFecha(*elegida);
}

bool DialogoRecurrente::eventFilter(QObject *objeto, QEvent *evento)
{
    // Space, Down or a mouse release on the date editor opens the picker and the event is
    // consumed; everything else passes on to DialogoEdicion.
    if (_campoFecha && objeto == _campoFecha->editor() && _campoFecha->isEnabled()) {
        const bool tecla = evento->type() == QEvent::KeyPress
                           && (static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Space
                               || static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Down);
        if (evento->type() == QEvent::MouseButtonRelease || tecla) {
            // After the click: the picker is a dialog of its own.
            QTimer::singleShot(0, this, &DialogoRecurrente::_elegirFecha);
            return true;
        }
    }
    return DialogoEdicion::eventFilter(objeto, evento);
}

bool DialogoRecurrente::_validar()
{
    const QString errorDescripcion = reglas_recurrente::validarDescripcion(_descripcion->texto());
    const QString errorMonto = reglas_recurrente::validarMonto(_monto->texto());
    // Index -1 means no account is picked.
    const QString errorCuenta = _cuenta->combo()->currentIndex() < 0 ? tr("Select an account") : QString();
    _descripcion->establecerError(errorDescripcion);
    _monto->establecerError(errorMonto);
    _errorCuenta->setText(errorCuenta);
    _errorCuenta->setVisible(!errorCuenta.isEmpty());
    _cuenta->combo()->setAccessibleDescription(errorCuenta);
    // Focus goes to the first invalid field in form order, while all three messages are set or
    // cleared together.
    if (!errorDescripcion.isEmpty())
        _descripcion->setFocus();
    else if (!errorMonto.isEmpty())
        _monto->setFocus();
    else if (!errorCuenta.isEmpty())
        _cuenta->combo()->setFocus();
    return errorDescripcion.isEmpty() && errorMonto.isEmpty() && errorCuenta.isEmpty();
}

void DialogoRecurrente::_guardar()
{
    reglas_recurrente::Entrada e;
    e.descripcion = _descripcion->texto();
    e.monto = _monto->texto();
    e.tipo = _tipo;
    const int cuenta = _cuenta->combo()->currentIndex();
    // The combo was filled from _cuentas in the same order, so its index addresses the same
    // account.
    e.cuentaId = cuenta >= 0 ? _cuentas[cuenta].id : std::nullopt;
    // Without a space no category is written.
    e.categoriaId = _ambitoId ? _categoriaId : std::nullopt;
    e.ambitoId = _ambitoId;
    e.frecuencia = _frecuencia->combo()->currentData().toString();
    e.fecha = _fecha;
    e.notas = _notas->texto();
    // The current time is used only as the creation time of a new template.
    const TransaccionRecurrente r = reglas_recurrente::construir(e, _plantilla, fechas::ahoraIso());
    const TransaccionRecurrenteRepositorio repo;
    // An edited template keeps its id through construir and is updated; otherwise a new row is
    // created. Repository exceptions are not caught here.
    if (_plantilla)
        repo.actualizar(r);
    else
        repo.crear(r);
}
