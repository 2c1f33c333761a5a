/*
 * Shows the spaces as a list of cards and opens the dialog that creates or edits one.
 * PantallaAmbitos loads DatosAmbitos and keeps the result in _datos. It rebuilds the whole list
 * after an accepted dialog and after an archive or delete that reports success. Each dialog gets
 * that same list to check names against. DialogoAmbito validates its name through reglas_ambito.
 * It then saves either a new space or the edited one through the repository.
 */
#include "features/configuracion/pantalla_ambitos.h"

#include "database/repositorios/ambito_repositorio.h"
#include "ui/navegacion/eliminacion_archivo.h"
#include "ui/navegacion/informacion.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/boton_flotante.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/estado_vacio.h"
#include "ui/widgets/insignia.h"
#include "ui/widgets/limite_nombre.h"
#include "ui/widgets/lista_tarjetas.h"
#include "ui/widgets/selector_segmentado.h"
#include "ui/widgets/tarjeta_elemento.h"
#include "ui/widgets/campo_notas.h"
#include "utilidades/fechas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// "Personal" on the primary container, "Business" on the tertiary one.
Insignia *etiquetaTipo(const QString &tipo)
{
    // The colours follow the same business/personal split as the card icon in _tarjeta.
    const Paleta &tema = AppTheme::actual();
    const bool negocio = reglas_ambito::esNegocio(tipo);
    auto *i = new Insignia(reglas_ambito::etiquetaTipo(tipo), negocio ? tema.onTertiaryContainer : tema.onPrimaryContainer,
                           negocio ? tema.tertiaryContainer : tema.primaryContainer);
    i->setObjectName(QStringLiteral("etiquetaTipoAmbito"));
    return i;
}

} // namespace

PantallaAmbitos::PantallaAmbitos(QWidget *padre) : Pagina(tr("Spaces"), true, padre)
{
    setObjectName(QStringLiteral("pantallaAmbitos"));
    auto *info = botones::icono(QStringLiteral("info"), tr("About Spaces"));
    info->setObjectName(QStringLiteral("botonInformacion"));
    connect(info, &QToolButton::clicked, this, &PantallaAmbitos::mostrarInformacion);
    agregarAccion(info);
    _botonNuevo = new BotonFlotante(QStringLiteral("add"), tr("New Space"), this);
    _botonNuevo->setObjectName(QStringLiteral("botonNuevo"));
    // The floating button, the New shortcut and the empty state's button each open the dialog for
    // a new space.
    connect(_botonNuevo, &QAbstractButton::clicked, this, [this] { abrirDialogo(); });
    // QKeySequence::New is the platform's standard key for a new item.
    auto *nuevo = new QShortcut(QKeySequence::New, this);
    connect(nuevo, &QShortcut::activated, this, [this] { abrirDialogo(); });
    // Loading starts in the constructor, so the screen fills without any call from outside.
    _cargar();
}

void PantallaAmbitos::_cargar()
{
    cargarDatos<DatosAmbitos>(tr("Error loading spaces."), &DatosAmbitos::cargar, [this](const DatosAmbitos &d) { _mostrar(d); });
    // Keeps the floating button above the screen's other child widgets.
    _botonNuevo->raise();
}

void PantallaAmbitos::_mostrar(const DatosAmbitos &datos)
{
    // The data is kept before anything is drawn, so a dialog opened from the empty state also sees
    // the current list.
    _datos = datos;
    if (datos.ambitos.isEmpty()) {
        mostrarVacio(new EstadoVacio(QStringLiteral("category"), tr("No spaces yet"),
                                     tr("Create your first space to organize your finances"), tr("New Space"),
                                     [this] { abrirDialogo(); }));
        return;
    }
    auto *lista = new ListaTarjetas;
    lista->setObjectName(QStringLiteral("listaAmbitos"));
    for (const Ambito &a : datos.ambitos)
        lista->agregar(_tarjeta(a));
    mostrarContenidoDesplazable(lista);
}

QWidget *PantallaAmbitos::_tarjeta(const Ambito &a)
{
    const Paleta &tema = AppTheme::actual();
    const bool negocio = reglas_ambito::esNegocio(a.tipo);
    auto *t = new TarjetaElemento({negocio ? QStringLiteral("business_center") : QStringLiteral("person"),
                                   negocio ? tema.onTertiaryContainer : tema.onPrimaryContainer,
                                   negocio ? tema.tertiaryContainer : tema.primaryContainer},
                                  a.nombre);
    t->setObjectName(QStringLiteral("tarjetaAmbito"));
    // The id is stored on the card as a property, with 0 for a space that has none.
    t->setProperty("ambitoId", a.id.value_or(0));
    auto *detalles = new QWidget;
    auto *ld = new QHBoxLayout(detalles);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(8);
    ld->addWidget(etiquetaTipo(a.tipo));
    ld->addStretch();
    t->agregarDetalle(detalles);
    const QString descripcion = a.descripcion.value_or(QString()).trimmed();
    if (!descripcion.isEmpty())
        t->agregarTextoDetalle(descripcion, QStringLiteral("descripcionAmbito"));
    // Each callback captures a copy of the space and a guarded pointer, so a click that comes
    // after the screen is destroyed does nothing.
    QPointer<PantallaAmbitos> yo(this);
    // The three options call edit, archive and delete, in that order.
    t->establecerOpciones([yo, a] { if (yo) yo->abrirDialogo(a); },
                           [yo, a] { if (yo) yo->archivar(a); },
                           [yo, a] { if (yo) yo->eliminar(a); });
    // Activating the card itself opens the same edit dialog as the edit option.
    t->establecerAccion([yo, a] {
        if (yo)
            yo->abrirDialogo(a);
    });
    // The accessible name joins the name and the type label, e.g. "Home, Personal".
    t->setAccessibleName(QStringLiteral("%1, %2").arg(a.nombre, reglas_ambito::etiquetaTipo(a.tipo)));
    return t;
}

DialogoAmbito *PantallaAmbitos::abrirDialogo(const std::optional<Ambito> &ambito)
{
    // The dialog gets the list last loaded, which it copies to check names against.
    auto *d = new DialogoAmbito(_datos.ambitos, ambito, this);
    // The dialog deletes itself when closed, so the returned pointer is valid only until then.
    d->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<PantallaAmbitos> yo(this);
    // Only an accepted dialog reloads the list; cancelling leaves it as it is shown.
    connect(d, &QDialog::accepted, this, [yo] {
        if (yo)
            yo->_cargar();
    });
    // open() shows the dialog window-modal and returns at once, so the outcome arrives through the
    // accepted signal.
    d->open();
    return d;
}

void PantallaAmbitos::archivar(const Ambito &ambito)
{
    // A space without an id was never stored, so there is nothing to archive.
    if (!ambito.id)
        return;
    const qint64 id = *ambito.id;
    // The repository call is handed over as a callback, and the list reloads only when archivar
    // returns true.
    if (eliminacion_archivo::archivar(
            this, tr("Archive Space"),
            tr("Archiving \"%1\" will hide it from the list but keep its history. Continue?").arg(ambito.nombre),
            [id] { AmbitoRepositorio().archivar(id); }))
        _cargar();
}

void PantallaAmbitos::eliminar(const Ambito &ambito)
{
    if (!ambito.id)
        return;
    const qint64 id = *ambito.id;
    // Two callbacks are passed: a permanent delete, and an archive offered when the space has
    // associated data.
    const auto r = eliminacion_archivo::eliminar(
        this, textosEliminacion(ambito),
        [id] { AmbitoRepositorio().eliminar(id); }, [id] { AmbitoRepositorio().archivar(id); });
    // Any other result leaves the list as it is shown.
    if (r == eliminacion_archivo::Resultado::eliminado || r == eliminacion_archivo::Resultado::archivado)
        _cargar();
}

eliminacion_archivo::Textos PantallaAmbitos::textosEliminacion(const Ambito &ambito) const
{
    // The third text is the offer to archive instead of deleting.
    return {tr("Delete Space"), tr("Permanently delete \"%1\"? This cannot be undone.").arg(ambito.nombre),
            tr("This space has associated data and cannot be deleted. Would you like to archive it instead?")};
}

void PantallaAmbitos::mostrarInformacion()
{
    dialogos::mostrarInformacion(
        this, tr("What is a Space?"),
        tr("A Space is a separate area of your finances. \"Personal\" covers your household expenses. Each business or "
           "activity can be its own Space (e.g. a side business, freelance work, or a ministry)."));
}

// ---- Dialog ----------------------------------------------------------------

DialogoAmbito::DialogoAmbito(const QList<Ambito> &cargados, const std::optional<Ambito> &ambito, QWidget *padre)
    : DialogoEdicion(ambito ? tr("Edit Space") : tr("New Space"), padre), _cargados(cargados), _ambito(ambito)
{
    setObjectName(QStringLiteral("dialogoAmbito"));
    _nombre = new CampoTexto(tr("Name *"));
    _nombre->setObjectName(QStringLiteral("campoNombre"));
    // An edit starts with the stored name; a new space starts empty.
    _nombre->establecerTexto(ambito ? ambito->nombre : QString());
    // limitarNombre wraps the field together with the shortening message from pedirAcortar.
    campos()->addWidget(limitarNombre(_nombre, reglas_ambito::pedirAcortar()));

    auto *titulo = new QLabel(tr("Type"));
    titulo->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    titulo->setProperty("rol", QStringLiteral("secundario"));
    campos()->addWidget(titulo);
    _tipo = new SelectorSegmentado;
    _tipo->setObjectName(QStringLiteral("selectorTipo"));
    _tipo->setAccessibleName(tr("Type"));
    // In this order: "personal", "negocio".
    _tipo->agregar(tr("Personal"), QStringLiteral("segmentoPersonal"), QStringLiteral("person"));
    _tipo->agregar(tr("Business"), QStringLiteral("segmentoNegocio"), QStringLiteral("business_center"));
    // Index 1 is business, and any stored type that is not personal selects it.
    _tipo->establecerActual(ambito && reglas_ambito::esNegocio(ambito->tipo) ? 1 : 0);
    campos()->addWidget(_tipo);

    _descripcion = new CampoNotas(tr("Description (optional)"), 200, 2, QStringLiteral("campoDescripcion"),
                                  ambito ? ambito->descripcion.value_or(QString()) : QString());
    campos()->addWidget(_descripcion);

    // The base dialog is given _validar and _guardar as callbacks.
    establecerValidacion([this] { return _validar(); });
    establecerGuardado([this] { _guardar(); });
    _nombre->setFocus();
}

QString DialogoAmbito::_tipoElegido() const
{
    // Maps the selector index back to the stored type text, following the segment order above.
    return _tipo->actual() == 1 ? reglas_ambito::kNegocio : reglas_ambito::kPersonal;
}

bool DialogoAmbito::_validar()
{
    const QString error =
        reglas_ambito::validarNombre(_nombre->texto(), _tipoElegido(), _cargados, _ambito ? _ambito->id : std::nullopt);
    _nombre->establecerError(error);
    // Focus goes back to the name field when there is an error.
    if (!error.isEmpty())
        _nombre->setFocus();
    return error.isEmpty();
}

void DialogoAmbito::_guardar()
{
    // construir trims the name and description. ahoraIso only matters as the creation time of a
    // new space.
    const Ambito a = reglas_ambito::construir({_nombre->texto(), _tipoElegido(), _descripcion->texto()}, _ambito, fechas::ahoraIso());
    const AmbitoRepositorio repo;
    // Whether a space is being edited decides between update and create.
    if (_ambito)
        repo.actualizar(a);
    else
        repo.crear(a);
}
