/*
 * Manages the categories of one space at a time, in two loading steps. _cargarAmbitos loads the
 * spaces through the page's cargarDatos. _mostrarAmbitos then builds a list with the space filter
 * on top and an empty area below. _cargarCategorias fills only that area, so a change of space, a
 * save, an archive or a delete reloads the categories without rebuilding the filter. Each card
 * offers edit, archive and delete. DialogoCategoria checks the name against the categories loaded
 * for the space and then creates or updates the category through CategoriaRepositorio.
 */
#include "features/presupuesto/pantalla_categorias.h"

#include "database/errores.h"
#include "database/repositorios/categoria_repositorio.h"
#include "features/presupuesto/filtro_ambito.h"
#include "ui/navegacion/destinos.h"
#include "ui/navegacion/eliminacion_archivo.h"
#include "ui/navegacion/informacion.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/estilo_categoria.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/boton_flotante.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_lista.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/estado_vacio.h"
#include "ui/widgets/indicador_progreso.h"
#include "ui/widgets/insignia.h"
#include "ui/widgets/limite_nombre.h"
#include "ui/widgets/lista_tarjetas.h"
#include "ui/widgets/selector_segmentado.h"
#include "ui/widgets/tarjeta_app.h"
#include "ui/widgets/tarjeta_elemento.h"
#include "utilidades/fechas.h"
#include "ui/navegacion/texto_error.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *etiquetaPequena(const QString &texto)
{
    auto *l = new QLabel(texto);
    l->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    l->setProperty("rol", QStringLiteral("secundario"));
    return l;
}

} // namespace

PantallaCategorias::PantallaCategorias(QWidget *padre) : Pagina(tr("Categories"), true, padre)
{
    setObjectName(QStringLiteral("pantallaCategorias"));
    auto *info = botones::icono(QStringLiteral("info"), tr("About Categories"));
    info->setObjectName(QStringLiteral("botonInformacion"));
    connect(info, &QToolButton::clicked, this, &PantallaCategorias::mostrarInformacion);
    agregarAccion(info);
    _botonNueva = new BotonFlotante(QStringLiteral("add"), tr("New category"), this);
    _botonNueva->setObjectName(QStringLiteral("botonNuevo"));
    // Hidden until a space is shown; _mostrarAmbitos shows it.
    _botonNueva->hide();
    connect(_botonNueva, &QAbstractButton::clicked, this, [this] { abrirDialogo(); });
    // The New shortcut opens the same dialog; abrirDialogo does nothing while there is no space or
    // area.
    auto *nueva = new QShortcut(QKeySequence::New, this);
    connect(nueva, &QShortcut::activated, this, [this] { abrirDialogo(); });
    _cargarAmbitos();
}

void PantallaCategorias::_cargarAmbitos()
{
    // The space chosen before is asked for again, so a reload keeps it; nullopt on the first load.
    const std::optional<qint64> preferido = _ambitos.elegido ? _ambitos.elegido->id : std::nullopt;
    // Cleared while the page reloads: abrirDialogo and _cargarCategorias return early, and the
    // filter callback ignores choices.
    _selector = nullptr;
    _area = nullptr;
    _botonNueva->hide();
    cargarDatos<AmbitosCategorias>(
        tr("Error loading categories."), [preferido] { return AmbitosCategorias::cargar(preferido); },
        [this](const AmbitosCategorias &a) { _mostrarAmbitos(a); });
}

void PantallaCategorias::_mostrarAmbitos(const AmbitosCategorias &ambitos)
{
    _ambitos = ambitos;
    _categorias.reset();
    _errorCategorias.reset();
    // Without a chosen space the page shows an empty state pointing to Spaces, its button disabled
    // when that screen is not available.
    if (!ambitos.elegido) {
        auto *vacio = new EstadoVacio(QStringLiteral("category"), tr("No active spaces"),
                                      tr("You need at least one space to manage categories"), tr("Go to Spaces"),
                                      [this] { _irAAmbitos(); });
        if (!destinos::disponible(Destino::ambitos))
            vacio->desactivarAccion(tr("The spaces screen is not available yet"));
        mostrarVacio(vacio);
        return;
    }

    auto *lista = new ListaTarjetas;
    lista->setObjectName(QStringLiteral("listaCategorias"));
    QPointer<PantallaCategorias> yo(this);
    // A space with no id is passed as 0; the callback does nothing once the page or the selector
    // has been cleared.
    auto *tarjetaFiltro = crearFiltroAmbito(ambitos.ambitos, ambitos.elegido->id.value_or(0), [yo](qint64 id) {
        if (yo && yo->_selector)
            yo->cambiarAmbito(id);
    }, &_selector);
    lista->agregarCabecera(tarjetaFiltro);

    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("areaCategorias"));
    _area = new QVBoxLayout(area);
    _area->setContentsMargins(0, 0, 0, 0);
    _area->setSpacing(0);
    lista->agregar(area);
    mostrarContenidoDesplazable(lista);
    _botonNueva->show();
    // Raised so the floating button sits above the new list.
    _botonNueva->raise();
    _cargarCategorias();
}

void PantallaCategorias::cambiarAmbito(qint64 ambitoId)
{
    // Picks the space with that id; when none matches, the previous choice stays and its
    // categories are reloaded.
    for (const Ambito &a : _ambitos.ambitos)
        if (a.id == ambitoId)
            _ambitos.elegido = a;
    if (_selector)
        _selector->setCurrentIndex(_selector->findData(ambitoId));
    _cargarCategorias();
}

void PantallaCategorias::_cargarCategorias()
{
    // Quietly returns while there is no area or the chosen space has no id.
    if (!_area || !_ambitos.elegido || !_ambitos.elegido->id)
        return;
    while (QLayoutItem *item = _area->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            // Later: the click that asked for the reload may come from inside.
            w->deleteLater();
        }
        // The layout item is freed separately from its widget.
        delete item;
    }
    _categorias.reset();
    _errorCategorias.reset();
    try {
        _categorias = DatosCategorias::cargar(*_ambitos.elegido->id);
    } catch (const std::exception &e) {
        // The area holds only the error and its Retry, so the list is empty until a retry
        // succeeds.
        _errorCategorias = textoErrorPantalla(e);
        // Under the space selector, which stays usable; with a retry of its own.
        auto *error = new QWidget;
        auto *le = new QVBoxLayout(error);
        le->setContentsMargins(24, 32, 24, 32);
        le->setSpacing(12);
        auto *texto = new QLabel(tr("Error loading categories.\n%1").arg(*_errorCategorias));
        texto->setObjectName(QStringLiteral("errorCategorias"));
        texto->setAlignment(Qt::AlignCenter);
        texto->setWordWrap(true);
        le->addWidget(texto);
        auto *reintentar = botones::contorno(tr("Retry"));
        reintentar->setObjectName(QStringLiteral("botonReintentarCategorias"));
        connect(reintentar, &QPushButton::clicked, this, &PantallaCategorias::_cargarCategorias);
        le->addWidget(reintentar, 0, Qt::AlignHCenter);
        _area->addWidget(error);
        return;
    }
    // An empty space gets its own empty state offering the dialog.
    if (_categorias->categorias.isEmpty()) {
        auto *vacio = new EstadoVacio(QStringLiteral("sell"), tr("No categories yet"),
                                      tr("Create your first category to classify your transactions"), tr("New category"),
                                      [this] { abrirDialogo(); });
        vacio->setObjectName(QStringLiteral("categoriasVacias"));
        _area->addWidget(vacio);
        return;
    }
    // One card per category, in the order loaded.
    for (const Categoria &c : _categorias->categorias)
        _area->addWidget(_tarjeta(c));
}

QWidget *PantallaCategorias::_tarjeta(const Categoria &c)
{
    const Paleta &tema = AppTheme::actual();
    // Any type other than kIngreso is drawn as an expense.
    const bool ingreso = c.tipo == reglas_categoria::kIngreso;
    const QString nombre = EstiloCategoria::nombreLocalizado(c);
    auto *t = new TarjetaElemento({ingreso ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"),
                                   ingreso ? tema.primary : tema.texto,
                                   ingreso ? tema.primaryContainer : tema.surfaceContainerHighest},
                                  nombre);
    t->setObjectName(QStringLiteral("tarjetaCategoria"));
    // The category id is set as a property on the card, 0 for a category without one.
    t->setProperty("categoriaId", c.id.value_or(0));
    auto *etiquetas = new QWidget;
    auto *le = new QHBoxLayout(etiquetas);
    le->setContentsMargins(0, 0, 0, 0);
    le->setSpacing(6);
    auto *tipo = new Insignia(reglas_categoria::etiquetaTipo(c.tipo), ingreso ? tema.primary : tema.onSurfaceVariant,
                              ingreso ? tema.primaryContainer : tema.surfaceContainerHighest);
    tipo->setObjectName(QStringLiteral("etiquetaTipoCategoria"));
    le->addWidget(tipo);
    // Accessible name: the category name, the type label and, when present, the Schedule C line,
    // joined with commas.
    QString accesible = QStringLiteral("%1, %2").arg(nombre, tipo->texto());
    if (const std::optional<QString> linea = reglas_categoria::etiquetaLinea(c.scheduleCLinea)) {
        auto *l = new Insignia(*linea, tema.onTertiaryContainer, tema.tertiaryContainer);
        l->setObjectName(QStringLiteral("etiquetaScheduleC"));
        le->addWidget(l, 1);
        accesible += QStringLiteral(", ") + *linea;
    }
    le->addStretch();
    t->agregarDetalle(etiquetas);
    QPointer<PantallaCategorias> yo(this);
    // Each action holds its own copy of the category, and checks that the page still exists before
    // acting.
    t->establecerOpciones([yo, c] { if (yo) yo->abrirDialogo(c); },
                           [yo, c] { if (yo) yo->archivar(c); },
                           [yo, c] { if (yo) yo->eliminar(c); });
    t->establecerAccion([yo, c] {
        if (yo)
            yo->abrirDialogo(c);
    });
    t->setAccessibleName(accesible);
    return t;
}

void PantallaCategorias::_irAAmbitos()
{
    QPointer<PantallaCategorias> yo(this);
    // Returning from Spaces reloads the spaces too, with whatever result the screen reports.
    destinos::abrir(this, Destino::ambitos, {}, [yo](bool) {
        if (yo)
            yo->_cargarAmbitos();
    });
}

DialogoCategoria *PantallaCategorias::abrirDialogo(const std::optional<Categoria> &categoria)
{
    // Needs a chosen space and a built area; otherwise nullptr.
    if (!_ambitos.elegido || !_area)
        return nullptr;
    // The loaded categories go to the dialog for name checks; an empty list when the load failed.
    auto *d = new DialogoCategoria(*_ambitos.elegido, _categorias ? _categorias->categorias : QList<Categoria>(), categoria, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<PantallaCategorias> yo(this);
    // Only an accepted dialog reloads the list.
    connect(d, &QDialog::accepted, this, [yo] {
        if (yo)
            yo->_cargarCategorias();
    });
    d->open();
    return d;
}

void PantallaCategorias::archivar(const Categoria &categoria)
{
    if (!categoria.id)
        return;
    const qint64 id = *categoria.id;
    // Reloads only when the helper reports that the archive went through.
    if (eliminacion_archivo::archivar(this, tr("Archive Category"),
                                      tr("Archiving \"%1\" will hide it from the list but keep its history. Continue?")
                                          .arg(EstiloCategoria::nombreLocalizado(categoria)),
                                      [id] { CategoriaRepositorio().archivar(id); }))
        _cargarCategorias();
}

void PantallaCategorias::eliminar(const Categoria &categoria)
{
    if (!categoria.id)
        return;
    const qint64 id = *categoria.id;
    // The second action archives instead; the third text offers it when the category has
    // transactions and cannot be deleted.
    const auto r = eliminacion_archivo::eliminar(
        this, textosEliminacion(categoria),
        [id] { CategoriaRepositorio().eliminar(id); }, [id] { CategoriaRepositorio().archivar(id); });
    // Either outcome changes the list; any other result leaves it as it is.
    if (r == eliminacion_archivo::Resultado::eliminado || r == eliminacion_archivo::Resultado::archivado)
        _cargarCategorias();
}

eliminacion_archivo::Textos PantallaCategorias::textosEliminacion(const Categoria &categoria) const
{
    return {tr("Delete Category"),
            tr("Permanently delete \"%1\"? This cannot be undone.").arg(EstiloCategoria::nombreLocalizado(categoria)),
            tr("This category has associated transactions and cannot be deleted. Would you like to archive it instead?")};
}

void PantallaCategorias::mostrarInformacion()
{
    dialogos::mostrarInformacion(this, tr("What is a Category?"),
                                 tr("A category classifies your transactions within a space: 'Groceries', 'Paycheck', 'Gas'. "
                                    "Each transaction has one category."));
}

// ---- Dialog ----------------------------------------------------------------

DialogoCategoria::DialogoCategoria(const Ambito &ambito, const QList<Categoria> &cargadas, const std::optional<Categoria> &categoria,
                                   QWidget *padre)
    : DialogoEdicion(categoria ? tr("Edit Category") : tr("New Category"), padre), _ambito(ambito), _cargadas(cargadas),
      _categoria(categoria), _nombreInicial(reglas_categoria::nombreInicial(categoria))
{
    setObjectName(QStringLiteral("dialogoCategoria"));
    const Paleta &tema = AppTheme::actual();
    // The strip naming the space appears only for a new category.
    if (!categoria) {
        auto *franja = new QWidget;
        franja->setObjectName(QStringLiteral("franjaAmbito"));
        franja->setAttribute(Qt::WA_StyledBackground);
        franja->setStyleSheet(QStringLiteral("QWidget#franjaAmbito { background: %1; border-radius: 10px; }")
                                  .arg(tema.secondaryContainer.name()));
        auto *lf = new QHBoxLayout(franja);
        lf->setContentsMargins(12, 8, 12, 8);
        lf->setSpacing(8);
        lf->addWidget(iconos::etiqueta(QStringLiteral("info"), 18, tema.onSecondaryContainer));
        auto *texto = new QLabel(tr("Space: %1").arg(ambito.nombre));
        texto->setObjectName(QStringLiteral("textoAmbito"));
        texto->setStyleSheet(QStringLiteral("color: %1;").arg(tema.onSecondaryContainer.name()));
        texto->setWordWrap(true);
        lf->addWidget(texto, 1);
        campos()->addWidget(franja);
    }

    _nombre = new CampoTexto(tr("Name *"));
    _nombre->setObjectName(QStringLiteral("campoNombre"));
    _nombre->establecerTexto(_nombreInicial);
    campos()->addWidget(limitarNombre(_nombre, reglas_categoria::pedirAcortar()));

    campos()->addWidget(etiquetaPequena(tr("Type")));
    _tipo = new SelectorSegmentado;
    _tipo->setObjectName(QStringLiteral("selectorTipo"));
    _tipo->setAccessibleName(tr("Type"));
    // In this order: "ingreso", "gasto".
    _tipo->agregar(tr("Income"), QStringLiteral("segmentoIngreso"), QStringLiteral("arrow_upward"));
    _tipo->agregar(tr("Expense"), QStringLiteral("segmentoGasto"), QStringLiteral("arrow_downward"));
    // Index 0 is income and 1 is expense; a new category starts as expense.
    _tipo->establecerActual(categoria && categoria->tipo == reglas_categoria::kIngreso ? 0 : 1);
    campos()->addWidget(_tipo);

    // The Schedule C line field exists only for spaces that offer it; otherwise _linea stays null.
    if (reglas_categoria::ofreceLineaFiscal(ambito)) {
        _linea = new CampoLista(tr("Schedule C Line"), QStringLiteral("campoLineaScheduleC"));
        QComboBox *combo = _linea->combo();
        // "Unclassified" carries an empty code, which _guardar reads as no line.
        combo->addItem(tr("Unclassified"), QString());
        combo->setItemData(0, tema.onSurfaceVariant, Qt::ForegroundRole);
        for (const ScheduleCLinea &l : reglas_categoria::lineasOfrecidas())
            combo->addItem(l.nombreLocalizado(), l.codigo());
        const std::optional<ScheduleCLinea> actual =
            ScheduleCLinea::desdeCadena(categoria ? categoria->scheduleCLinea : std::nullopt);
        // With no stored line, or one that ScheduleCLinea::desdeCadena does not recognise,
        // "Unclassified" is selected.
        combo->setCurrentIndex(actual ? combo->findData(actual->codigo()) : 0);
        combo->setToolTip(tr("Optional — business only"));
        campos()->addWidget(_linea);
        auto *pista = etiquetaPequena(tr("Optional — business only"));
        pista->setObjectName(QStringLiteral("pistaLinea"));
        pista->setContentsMargins(4, 0, 0, 0);
        campos()->addWidget(pista);
    }

    // The base dialog is given the check and the save to use.
    establecerValidacion([this] { return _validar(); });
    establecerGuardado([this] { _guardar(); });
    _nombre->setFocus();
}

QString DialogoCategoria::_tipoElegido() const
{
    // Index 0 maps to income; any other index to expense.
    return _tipo->actual() == 0 ? reglas_categoria::kIngreso : reglas_categoria::kGasto;
}

bool DialogoCategoria::_validar()
{
    // The check takes the chosen type, the space's id (0 if none), the loaded categories and the
    // edited category's id (nullopt for a new one).
    const QString error = reglas_categoria::validarNombre(_nombre->texto(), _tipoElegido(), _ambito.id.value_or(0), _cargadas,
                                                          _categoria ? _categoria->id : std::nullopt);
    _nombre->establecerError(error);
    // On error the focus goes back to the name.
    if (!error.isEmpty())
        _nombre->setFocus();
    return error.isEmpty();
}

void DialogoCategoria::_guardar()
{
    std::optional<ScheduleCLinea> linea;
    if (_linea) {
        const QString codigo = _linea->combo()->currentData().toString();
        // An empty code ("Unclassified") leaves the line empty.
        if (!codigo.isEmpty())
            linea = ScheduleCLinea::desdeCadena(codigo);
    }
    // The last flag tells construir whether the line field was shown at all.
    const Categoria c = reglas_categoria::construir({_nombre->texto(), _tipoElegido(), linea, _linea != nullptr},
                                                    _ambito.id.value_or(0), _categoria, _nombreInicial, fechas::ahoraIso());
    const CategoriaRepositorio repo;
    // Updates when editing and creates otherwise, with any repository exception left to the
    // caller.
    if (_categoria)
        repo.actualizar(c);
    else
        repo.crear(c);
}
