/*
 * Runs a bank statement import in steps: load accounts and spaces, pick a file, read it on a
 * worker, preview, write on a worker, then a summary that offers Undo. _paso records the step and
 * shows the footer only during the preview. _lecturaEnCurso is a turn counter. It rises when a
 * read starts and whenever the start view or a new preview is built, so a worker result that
 * arrives late is dropped. Every preview setting leads to _recalcular, which rebuilds the extract
 * and the model's rows. The model's marcasCambiadas then repaints the tally and the Import button.
 * After a successful write, the account, signs, CSV columns and date order are remembered under
 * the file's layout and proposed again for the next file of that layout.
 */
#include "features/importacion/pantalla_importacion.h"

#include "database/base_datos.h"
#include "importacion/lector_qif.h"
#include "importacion/servicio_importacion.h"
#include "preferencias/preferencias_importacion.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/destinos.h"
#include "ui/navegacion/segundo_plano.h"
#include "ui/plataforma/plataforma.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/estilo_categoria.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_lista.h"
#include "ui/widgets/circulo_icono.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/estado_vacio.h"
#include "ui/widgets/etiqueta_linea.h"
#include "ui/widgets/etiquetas.h"
#include "ui/widgets/indicador_progreso.h"
#include "ui/widgets/tarjeta_app.h"
#include "ui/navegacion/texto_error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The category column's editor: the space's categories of the row's kind.
class DelegadoCategoria : public QStyledItemDelegate {
public:
    // Holds a function rather than a list, so the categories offered follow whatever space is
    // chosen when the editor opens.
    DelegadoCategoria(std::function<QList<Categoria>(const QString &)> categorias, QObject *padre)
        : QStyledItemDelegate(padre), _categorias(std::move(categorias)) {}

    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &, const QModelIndex &indice) const override
    {
        auto *combo = new QComboBox(padre);
        combo->setObjectName(QStringLiteral("editorCategoria"));
        combo->setAccessibleName(ModeloImportacion::tr("Category"));
        combo->addItem(ModeloImportacion::tr("No category"), QVariant());
        // The row's kind comes from kRolTipo, so only categories of that kind follow the "No
        // category" item, whose data is a null QVariant.
        for (const Categoria &c : _categorias(indice.data(ModeloImportacion::kRolTipo).toString()))
            combo->addItem(EstiloCategoria::nombreLocalizado(c), c.id ? QVariant(*c.id) : QVariant());
        // createEditor is const while emitting the delegate's signals needs a non-const object.
        auto *yo = const_cast<DelegadoCategoria *>(this);
        // Commits and closes as soon as an item is picked, so one choice takes effect without
        // leaving the cell.
        QObject::connect(combo, &QComboBox::activated, combo, [yo, combo] {
            emit yo->commitData(combo);
            emit yo->closeEditor(combo);
        });
        return combo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        const QVariant actual = indice.data(ModeloImportacion::kRolCategoria);
        // findData gives -1 for an id not in the list, for example a category of another kind. It
        // is clamped to 0, so the editor then shows "No category".
        combo->setCurrentIndex(std::max(0, actual.isNull() ? 0 : combo->findData(actual)));
    }

    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        // Goes through setData with kRolCategoria, so the model's same-description rule applies to
        // the choice.
        modelo->setData(indice, static_cast<QComboBox *>(editor)->currentData(), ModeloImportacion::kRolCategoria);
    }

private:
    std::function<QList<Categoria>(const QString &)> _categorias;
};

QString textoOrden(OrdenFecha orden)
{
    switch (orden) {
    case OrdenFecha::mesDia:
        return PantallaImportacion::tr("Month/Day/Year");
    case OrdenFecha::diaMes:
        return PantallaImportacion::tr("Day/Month/Year");
    case OrdenFecha::anioMes:
        return PantallaImportacion::tr("Year-Month-Day");
    }
    return {};
}

// Drop-downs side by side must narrow with a small window.
CampoLista *estrecho(CampoLista *campo)
{
    // Lets the combo shrink to about six characters instead of its longest item, so two side by
    // side fit a small window.
    campo->combo()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    campo->combo()->setMinimumContentsLength(6);
    campo->setMinimumWidth(0);
    return campo;
}

// Item i of every date-order drop-down stands for kOrdenes.at(i).
const QList<OrdenFecha> kOrdenes = {OrdenFecha::mesDia, OrdenFecha::diaMes, OrdenFecha::anioMes};

// The date-order drop-down of a QIF's file card and a CSV's column card.
CampoLista *campoOrden(OrdenFecha actual, std::function<void(OrdenFecha)> alElegir)
{
    auto *campo = estrecho(new CampoLista(PantallaImportacion::tr("Date order"), QStringLiteral("campoOrdenFecha")));
    QStringList textos;
    for (OrdenFecha o : kOrdenes)
        textos << textoOrden(o);
    // An order missing from kOrdenes would give index -1, which shows no selection.
    campo->establecerOpciones(textos, int(kOrdenes.indexOf(actual)));
    QObject::connect(campo, &CampoLista::indiceCambiado, campo, [alElegir](int i) {
        // Index -1 means nothing is selected and is ignored, so clearing the choice sets no order.
        if (i >= 0)
            alElegir(kOrdenes.at(i));
    });
    return campo;
}

// What the worker hands back: the file read, or why it cannot be.
struct ResultadoLectura {
    // motivo and fila matter only when lectura is empty.
    std::optional<LecturaExtracto> lectura;
    ErrorImportacion::Motivo motivo = ErrorImportacion::Motivo::ilegible;
    int fila = 0;
};

// Turns the text stored in preferences back into an order. Unknown text gives none, so the stored
// value is ignored.
std::optional<OrdenFecha> ordenDeTexto(const QString &texto)
{
    if (texto == QLatin1String("mesDia"))
        return OrdenFecha::mesDia;
    if (texto == QLatin1String("diaMes"))
        return OrdenFecha::diaMes;
    if (texto == QLatin1String("anioMes"))
        return OrdenFecha::anioMes;
    return std::nullopt;
}

// The inverse of ordenDeTexto, used to store the order chosen for a file.
QString textoDeOrden(OrdenFecha o)
{
    switch (o) {
    case OrdenFecha::mesDia: return QStringLiteral("mesDia");
    case OrdenFecha::diaMes: return QStringLiteral("diaMes");
    case OrdenFecha::anioMes: return QStringLiteral("anioMes");
    }
    return {};
}

} // namespace

PantallaImportacion::PantallaImportacion(std::optional<qint64> cuentaPedida, QWidget *padre)
    : Pagina(tr("Import Statement"), true, padre), _cuentaPedida(cuentaPedida), _modelo(new ModeloImportacion(this))
{
    setObjectName(QStringLiteral("pantallaImportacion"));
    auto *abrir = new QShortcut(QKeySequence::Open, this);
    // The platform's Open shortcut works from any step. elegirArchivo itself refuses while reading
    // or writing.
    connect(abrir, &QShortcut::activated, this, &PantallaImportacion::elegirArchivo);

    _pie = new QWidget;
    _pie->setObjectName(QStringLiteral("pieImportacion"));
    auto *lp = new QHBoxLayout(_pie);
    lp->setContentsMargins(16, 8, 16, 12);
    auto *cancelar = botones::texto(tr("Cancel"));
    cancelar->setObjectName(QStringLiteral("botonCancelar"));
    connect(cancelar, &QPushButton::clicked, this, [this] { cerrar(false); });
    lp->addWidget(cancelar);
    lp->addStretch();
    _botonImportar = botones::relleno(tr("Import"));
    _botonImportar->setObjectName(QStringLiteral("botonImportar"));
    connect(_botonImportar, &QPushButton::clicked, this, &PantallaImportacion::importar);
    lp->addWidget(_botonImportar);
    establecerPie(_pie);
    // The tally and Import button are repainted whenever the model's ticks change, including after
    // each reset.
    connect(_modelo, &ModeloImportacion::marcasCambiadas, this, &PantallaImportacion::_pintarRecuento);
    _cargar();
}

void PantallaImportacion::_irA(Paso paso)
{
    _paso = paso;
    _pie->setVisible(paso == Paso::vistaPrevia);
    emit pasoCambiado(paso);
}

void PantallaImportacion::_cargar()
{
    // The callback receives the loaded accounts and spaces. With at least one account the start
    // view is shown; otherwise the empty state below explains what is missing.
    cargarDatos<DatosImportacion>(tr("Error loading accounts."), &DatosImportacion::cargar, [this](const DatosImportacion &d) {
        _datos = d;
        if (!d.cuentas.isEmpty()) {
            _mostrarInicio();
            return;
        }
        _irA(Paso::inicio);
        auto *vacio = new EstadoVacio(QStringLiteral("account_balance_wallet"), tr("No active accounts"),
                                      tr("A statement is imported into one of your accounts. Create an account first."),
                                      tr("Go to Accounts"), [this] {
                                          // Guards against the page being destroyed before the
                                          // accounts screen returns; on return the data is loaded
                                          // again.
                                          QPointer<PantallaImportacion> yo(this);
                                          destinos::abrir(this, Destino::cuentas, {}, [yo](bool) {
                                              if (yo)
                                                  yo->_cargar();
                                          });
                                      });
        // If the accounts screen cannot be reached, the action stays visible but disabled, with
        // the reason.
        if (!destinos::disponible(Destino::cuentas))
            vacio->desactivarAccion(tr("The accounts screen is not available yet"));
        mostrarVacio(vacio);
    });
    // After a failed load the footer is hidden so Cancel and Import do not sit under the error.
    if (estado() == Estado::error)
        _pie->hide();
}

void PantallaImportacion::_mostrarInicio()
{
    // Bumping the turn makes any read still in progress lose its result. The preview state is
    // dropped so nothing stale is recomputed.
    _lecturaEnCurso++;
    _lectura.reset();
    _lecturaCompleta.reset();
    _irA(Paso::inicio);
    auto *panel = new EstadoVacio(QStringLiteral("upload_file"), tr("Import a bank statement"),
                                  tr("Choose an OFX, QFX, QIF or CSV file exported from your bank's website. "
                                     "You will check every transaction before anything is saved."),
                                  tr("Choose File…"), [this] { elegirArchivo(); });
    panel->setObjectName(QStringLiteral("inicioImportacion"));
    panel->boton()->setObjectName(QStringLiteral("botonElegirArchivo"));
    mostrarVacio(panel);
}

void PantallaImportacion::elegirArchivo()
{
    // Ignored when there are no accounts, while a file is being read, and while rows are being
    // written.
    if (_datos.cuentas.isEmpty() || _paso == Paso::leyendo || _escribiendo)
        return;
    const std::optional<QString> ruta = Plataforma::actual().elegirArchivo(this, tr("Choose a bank statement"), false);
    if (ruta)
        leerArchivo(*ruta);
}

void PantallaImportacion::leerArchivo(const QString &ruta)
{
    // The turn taken here is compared by both callbacks, so only the latest read may change the
    // page.
    const int turno = ++_lecturaEnCurso;
    _irA(Paso::leyendo);
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("leyendoExtracto"));
    auto *l = new QVBoxLayout(panel);
    l->addStretch();
    l->addWidget(new IndicadorProgreso(48, 3), 0, Qt::AlignHCenter);
    auto *texto = etiquetas::parrafo(tr("Reading “%1”…").arg(QFileInfo(ruta).fileName()), EstiloTexto::bodyLarge);
    texto->setAlignment(Qt::AlignCenter);
    l->addWidget(texto);
    auto *cancelar = botones::texto(tr("Cancel"));
    cancelar->setObjectName(QStringLiteral("botonCancelarLectura"));
    // Going back to the start view bumps the turn, so this read's result is then ignored when it
    // arrives.
    connect(cancelar, &QPushButton::clicked, this, [this] { _mostrarInicio(); });
    l->addWidget(cancelar, 0, Qt::AlignHCenter);
    l->addStretch();
    panel->setAccessibleName(texto->text());
    mostrarContenido(panel);

    QPointer<PantallaImportacion> yo(this);
    enSegundoPlano<ResultadoLectura>(
        this,
        [ruta]() -> ResultadoLectura {
            try {
                return {lector_extracto::leer(ruta), {}};
            } catch (const ErrorImportacion &e) {
                qDebug().noquote() << "[Importación] Archivo rechazado:" << e.mensaje();
                return {std::nullopt, e.motivo(), e.fila()};
            }
        },
        [yo, turno](ResultadoLectura r) {
            // Dropped when the page is gone or when a later read, cancel or preview has taken the
            // turn.
            if (!yo || turno != yo->_lecturaEnCurso)
                return;
            if (r.lectura)
                yo->mostrarLectura(*r.lectura);
            else
                yo->_mostrarErrorArchivo(ReglasImportacion::textoError(r.motivo, r.fila));
        },
        [yo, turno](QString error) {
            // Any other failure arrives as text and is shown only if this read still holds the
            // turn.
            if (yo && turno == yo->_lecturaEnCurso)
                yo->_mostrarErrorArchivo(tr("The file could not be read: %1").arg(error));
        });
}

void PantallaImportacion::_mostrarErrorArchivo(const QString &texto)
{
    // Clears the reads so the preview cannot be rebuilt from a file that failed.
    _lectura.reset();
    _lecturaCompleta.reset();
    _irA(Paso::inicio);
    auto *panel = new EstadoVacio(QStringLiteral("error"), tr("This file cannot be imported"), texto, tr("Choose Another File…"),
                                  [this] { elegirArchivo(); });
    panel->setObjectName(QStringLiteral("errorArchivo"));
    panel->boton()->setObjectName(QStringLiteral("botonElegirArchivo"));
    mostrarVacio(panel);
}

void PantallaImportacion::mostrarLectura(const LecturaExtracto &lectura)
{
    // A file holding several accounts keeps its whole read and opens on the first one. A file with
    // one account drops any earlier whole read.
    if (lectura.extracto.cuentasArchivo.size() > 1) {
        _lecturaCompleta = lectura;
        elegirSeccion(0);
        return;
    }
    _lecturaCompleta.reset();
    _mostrarParte(lectura);
}

void PantallaImportacion::elegirSeccion(int indice)
{
    // An index outside the file's accounts is ignored.
    if (!_lecturaCompleta || indice < 0 || indice >= _lecturaCompleta->extracto.cuentasArchivo.size())
        return;
    _seccion = indice;
    // A copy narrowed to the chosen account is previewed. The whole read stays in _lecturaCompleta
    // so another account can be chosen later.
    LecturaExtracto parte = *_lecturaCompleta;
    parte.extracto = extracto::deCuenta(_lecturaCompleta->extracto, _lecturaCompleta->extracto.cuentasArchivo.at(indice));
    _mostrarParte(parte);
    // The card was just rebuilt, so focus goes back to the new section picker.
    if (_secciones)
        _secciones->combo()->setFocus();
}

void PantallaImportacion::_mostrarParte(const LecturaExtracto &lectura)
{
    // Bumps the turn so a read still pending cannot replace this preview. Then per-file state is
    // cleared before the remembered layout is applied.
    _lecturaEnCurso++;
    _lectura = lectura;
    _orden.reset();
    _mapeo.reset();
    _resultado.reset();
    _deshecho = false;

    _disposicion = lector_extracto::disposicion(lectura);
    _recuerdo = PreferenciasImportacion().formato(_disposicion);
    _ordenPendiente = false;
    // A remembered sign choice counts as already chosen, so no automatic proposal overrides it.
    _invertir = _recuerdo && _recuerdo->invertirSignos;
    _invertirElegido = _recuerdo.has_value();
    std::optional<qint64> deNumero;
    try {
        deNumero = ServicioImportacion().cuentaDeNumero(lectura.extracto.cuentaBanco);
    } catch (const std::exception &e) {
        qDebug().noquote() << "[Importación] No se pudo buscar la cuenta del extracto:" << e.what();
    }
    // Proposed for this file alone: nothing chosen for an earlier one counts.
    const std::optional<qint64> cuenta =
        ReglasImportacion::cuentaInicial(_datos.cuentas, deNumero, _cuentaPedida, _recuerdo ? _recuerdo->cuenta : std::nullopt);
    const std::optional<OrdenFecha> ordenRecordado = _recuerdo ? ordenDeTexto(_recuerdo->orden) : std::nullopt;
    if (lectura.csv) {
        const AnalisisCsv &csv = *lectura.csv;
        // Starts from the columns detected in the file.
        _mapeo = csv.mapeo;
        // A header the file names itself says what its columns are; the
        // columns the user chose are kept for files that do not.
        if (!csv.encabezadoCompleto && _recuerdo)
            if (const auto m = MapeoCsv::desdeTexto(_recuerdo->mapeoCsv); m && csv.admite(*m)) {
                // The remembered columns replace the detected ones only when the file's header is
                // incomplete and the file can hold them. Example: a remembered amount column 5 is
                // refused for a three-column file.
                _mapeo = m;
                // Even with remembered columns, a decimal separator or date order the reader is
                // sure of takes precedence.
                if (csv.decimalSeguro)
                    _mapeo->decimal = csv.decimal;
                if (!csv.ordenAmbiguo)
                    _mapeo->orden = csv.mapeo.orden;
            }
        if (csv.ordenAmbiguo) {
            // An ambiguous CSV uses a remembered order unless it is year-month-day. Otherwise the
            // order stays pending, which unticks every row and blocks Import until the user picks
            // one.
            if (ordenRecordado && *ordenRecordado != OrdenFecha::anioMes)
                _mapeo->orden = *ordenRecordado;
            else
                _ordenPendiente = true;
        }
    } else if (lectura.formato == FormatoExtracto::qif && lectura.extracto.ordenAmbiguo && ordenRecordado) {
        // An ambiguous QIF with a remembered order is read again in that order when _recalcular
        // runs.
        _orden = ordenRecordado;
    }

    auto *columna = new QWidget;
    columna->setObjectName(QStringLiteral("vistaPreviaImportacion"));
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(16, 12, 16, 8);
    l->setSpacing(12);
    l->addWidget(_tarjetaArchivo());
    // Cleared so _recalcular does not write into a label of an earlier card. Only _tarjetaColumnas
    // sets it, for CSV files.
    _errorColumnas = nullptr;
    if (lectura.csv)
        l->addWidget(_tarjetaColumnas());

    _recuento = etiquetas::secundaria(QString(), EstiloTexto::bodyMedium, QStringLiteral("recuentoImportacion"));
    _recuento->setWordWrap(true);
    l->addWidget(_recuento);
    _omitidas = etiquetas::secundaria(QString(), EstiloTexto::bodyMedium, QStringLiteral("omitidasImportacion"));
    _omitidas->setWordWrap(true);
    _omitidas->hide();
    l->addWidget(_omitidas);
    auto *fila = new QHBoxLayout;
    auto *iguales = new QCheckBox(tr("Same description, same category"));
    iguales->setObjectName(QStringLiteral("casillaIguales"));
    iguales->setToolTip(tr("A category chosen for one row goes to every row with the same description"));
    iguales->setChecked(_modelo->aplicarAIguales());
    // The checkbox drives the model's flag directly; it starts from the model's current value, so
    // the choice carries over between files.
    connect(iguales, &QCheckBox::toggled, this, [this](bool si) { _modelo->establecerAplicarAIguales(si); });
    fila->addWidget(iguales, 1);
    auto *todas = botones::icono(QStringLiteral("select_check_box"), tr("Select All"));
    todas->setObjectName(QStringLiteral("botonMarcarTodas"));
    connect(todas, &QToolButton::clicked, this, [this] { _modelo->marcarTodas(true); });
    auto *ninguna = botones::icono(QStringLiteral("check_box_outline_blank"), tr("Select None"));
    ninguna->setObjectName(QStringLiteral("botonMarcarNinguna"));
    connect(ninguna, &QToolButton::clicked, this, [this] { _modelo->marcarTodas(false); });
    fila->addWidget(todas);
    fila->addWidget(ninguna);
    l->addLayout(fila);

    _tabla = new QTableView;
    _tabla->setObjectName(QStringLiteral("tablaImportacion"));
    _tabla->setAccessibleName(tr("Transactions in the statement"));
    _tabla->setModel(_modelo);
    _tabla->setItemDelegateForColumn(ModeloImportacion::colCategoria,
                                     new DelegadoCategoria(
                                         [this](const QString &tipo) {
                                             // Asked when the editor opens, so it uses the space
                                             // chosen at that moment; with no space the list is
                                             // empty.
                                             const auto a = ambitoElegido();
                                             return a ? _datos.categoriasDe(*a, tipo) : QList<Categoria>();
                                         },
                                         _tabla));
    _tabla->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    _tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    _tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    _tabla->setAlternatingRowColors(true);
    _tabla->setWordWrap(false);
    _tabla->verticalHeader()->hide();
    _tabla->verticalHeader()->setDefaultSectionSize(34);
    QHeaderView *cabecera = _tabla->horizontalHeader();
    cabecera->setSectionResizeMode(ModeloImportacion::colDescripcion, QHeaderView::Stretch);
    for (int c : {int(ModeloImportacion::colMarca), int(ModeloImportacion::colFecha), int(ModeloImportacion::colMonto),
                  int(ModeloImportacion::colEstado)})
        cabecera->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    cabecera->setSectionResizeMode(ModeloImportacion::colCategoria, QHeaderView::Interactive);
    // The category column starts at 180 pixels and can then be resized by the user.
    cabecera->resizeSection(ModeloImportacion::colCategoria, 180);
    _tabla->setMinimumWidth(0);
    l->addWidget(_tabla);
    l->addStretch();

    // The whole preview scrolls, so a small window still reaches every
    // setting; the table keeps a height of its own and scrolls inside.
    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("desplazamientoImportacion"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(columna);
    mostrarContenido(area);
    if (cuenta)
        _cuenta->combo()->setCurrentIndex(int(_idsCuentas.indexOf(*cuenta)));
    // Without a remembered sign choice, a CSV is checked for a credit card's reversed signs.
    if (!_invertirElegido && lectura.csv)
        _proponerInvertir();
    // The step changes before _recalcular, which does nothing outside the preview. This way the
    // rows are built once, with the account and signs already set.
    _irA(Paso::vistaPrevia);
    _recalcular();
    _tabla->setFocus();
}

QWidget *PantallaImportacion::_tarjetaArchivo()
{
    auto *contenido = new QWidget;
    auto *g = new QGridLayout(contenido);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(16);
    g->setVerticalSpacing(12);

    auto *icono = new CirculoIcono(QStringLiteral("description"), AppTheme::actual().primary, 40, false);
    auto *nombre = new EtiquetaLinea(QFileInfo(_lectura->ruta).fileName());
    nombre->setObjectName(QStringLiteral("nombreArchivo"));
    nombre->setFont(AppTheme::fuente(EstiloTexto::titleMedium));
    const QString formato = _lectura->formato == FormatoExtracto::ofx   ? tr("OFX statement")
                            : _lectura->formato == FormatoExtracto::qif ? tr("QIF statement")
                                                                        : tr("CSV file");
    QString detalle = formato;
    if (!_lectura->extracto.cuentaBanco.isEmpty())
        detalle += QStringLiteral(" · ") + tr("Account %1").arg(ServicioImportacion::numeroOculto(_lectura->extracto.cuentaBanco));
    auto *tipo = etiquetas::secundaria(detalle, EstiloTexto::bodyMedium, QStringLiteral("formatoArchivo"));
    tipo->setWordWrap(true);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(nombre);
    textos->addWidget(tipo);
    auto *otro = botones::texto(tr("Change File…"));
    otro->setObjectName(QStringLiteral("botonOtroArchivo"));
    connect(otro, &QPushButton::clicked, this, &PantallaImportacion::elegirArchivo);
    auto *cabeza = new QHBoxLayout;
    cabeza->addWidget(icono);
    cabeza->addLayout(textos, 1);
    cabeza->addWidget(otro);
    g->addLayout(cabeza, 0, 0, 1, 2);

    // Reset so the focus call in elegirSeccion reaches a picker only when this card has one.
    _secciones = nullptr;
    if (_lecturaCompleta) {
        const Extracto &completo = _lecturaCompleta->extracto;
        QStringList opciones;
        for (const QString &c : completo.cuentasArchivo) {
            const qsizetype filas = std::count_if(completo.movimientos.cbegin(), completo.movimientos.cend(),
                                                  [&c](const MovimientoExtracto &m) { return m.cuentaArchivo == c; });
            // An unnamed account gets a fixed label, an OFX account its hidden number, and any
            // other format its name as the file gives it.
            const QString cual = c.isEmpty()                                       ? tr("Account without a name")
                                 : _lecturaCompleta->formato == FormatoExtracto::ofx ? tr("Account %1").arg(ServicioImportacion::numeroOculto(c))
                                                                                     : c;
            opciones << (filas == 1 ? tr("%1 · 1 transaction").arg(cual) : tr("%1 · %2 transactions").arg(cual).arg(filas));
        }
        _secciones = new CampoLista(tr("Statement in this file"), QStringLiteral("campoSeccion"));
        _secciones->establecerOpciones(opciones, _seccion);
        connect(_secciones, &CampoLista::indiceCambiado, this, [this] {
            const int i = _secciones->combo()->currentIndex();
            // Rebuilt from the chosen part: later, once this handler is done.
            QMetaObject::invokeMethod(this, [this, i] { elegirSeccion(i); }, Qt::QueuedConnection);
        });
        g->addWidget(_secciones, 1, 0);
        auto *nota = etiquetas::secundaria(tr("This file holds the statements of %1 accounts. Each one is imported on its own, "
                                              "into the account you choose for it.")
                                               .arg(completo.cuentasArchivo.size()),
                                           EstiloTexto::bodySmall, QStringLiteral("avisoSecciones"));
        nota->setWordWrap(true);
        g->addWidget(nota, 1, 1);
    }

    _cuenta = estrecho(new CampoLista(tr("Account"), QStringLiteral("campoCuenta")));
    QStringList nombres;
    _idsCuentas.clear();
    for (const Cuenta &c : std::as_const(_datos.cuentas)) {
        nombres << c.nombre;
        // An account without an id is listed as 0, keeping _idsCuentas aligned with the
        // drop-down's items.
        _idsCuentas << c.id.value_or(0);
    }
    // No account is selected until _mostrarParte sets the proposed one; the placeholder asks for a
    // choice.
    _cuenta->establecerOpciones(nombres, -1);
    _cuenta->establecerMarcador(tr("Choose an account"));
    connect(_cuenta, &CampoLista::indiceCambiado, this, &PantallaImportacion::_alCambiarCuenta);
    g->addWidget(_cuenta, 2, 0);

    _ambito = estrecho(new CampoLista(tr("Space"), QStringLiteral("campoAmbito")));
    nombres.clear();
    _idsAmbitos.clear();
    for (const Ambito &a : std::as_const(_datos.ambitos)) {
        nombres << a.nombre;
        _idsAmbitos << a.id.value_or(0);
    }
    // The first space is preselected when there is any, so categories can be edited at once.
    _ambito->establecerOpciones(nombres, nombres.isEmpty() ? -1 : 0);
    _ambito->establecerMarcador(tr("No spaces"));
    connect(_ambito, &CampoLista::indiceCambiado, this, [this] { _recalcular(); });
    g->addWidget(_ambito, 2, 1);

    _casillaInvertir = new QCheckBox(tr("Reverse signs"));
    _casillaInvertir->setObjectName(QStringLiteral("casillaInvertir"));
    _casillaInvertir->setToolTip(tr("For files that print money spent as positive amounts"));
    _casillaInvertir->setChecked(_invertir);
    connect(_casillaInvertir, &QCheckBox::toggled, this, [this](bool si) {
        // A manual toggle marks the choice as made, so changing the account no longer re-proposes
        // the signs.
        _invertirElegido = true;
        establecerInvertir(si);
    });
    g->addWidget(_casillaInvertir, 4, 0, 1, 2);
    const QString moneda = _lectura->extracto.moneda.trimmed().toUpper();
    // Only a named currency other than USD warns; an empty currency shows nothing.
    if (!moneda.isEmpty() && moneda != QLatin1String("USD")) {
        auto *avisoMoneda = etiquetas::texto(tr("This statement is in %1. Amounts are imported as they are, without conversion to USD.").arg(moneda),
                                             EstiloTexto::bodyMedium, QStringLiteral("avisoMoneda"));
        avisoMoneda->setWordWrap(true);
        avisoMoneda->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::actual().error.name()));
        g->addWidget(avisoMoneda, 5, 0, 1, 2);
    }

    // CSV files choose their order with their columns.
    _ordenFecha = nullptr;
    // Only an ambiguous QIF gets the order picker on this card; its current value is the order the
    // reader guessed.
    if (_lectura->formato == FormatoExtracto::qif && _lectura->extracto.ordenAmbiguo) {
        _ordenFecha = campoOrden(_lectura->extracto.orden, [this](OrdenFecha o) { establecerOrden(o); });
        g->addWidget(_ordenFecha, 3, 0);
        auto *aviso = etiquetas::secundaria(tr("Every date in this file fits more than one order. Check that the dates below are right."),
                                            EstiloTexto::bodySmall, QStringLiteral("avisoOrdenFecha"));
        aviso->setWordWrap(true);
        g->addWidget(aviso, 3, 1);
    }
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    auto *tarjeta = new TarjetaApp(contenido);
    tarjeta->setObjectName(QStringLiteral("tarjetaArchivo"));
    return tarjeta;
}

QWidget *PantallaImportacion::_tarjetaColumnas()
{
    const AnalisisCsv &csv = *_lectura->csv;
    auto *contenido = new QWidget;
    auto *g = new QGridLayout(contenido);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(16);
    g->setVerticalSpacing(12);
    g->addWidget(etiquetas::titulo(tr("Columns"), EstiloTexto::titleSmall), 0, 0, 1, 2);

    // Item 0 is "None", so item k stands for column k−1 and the mapping uses -1 for no column.
    // Example: the third column, index 2, is item 3.
    QStringList columnas{tr("None")};
    const int n = csv.numeroColumnas();
    for (int i = 0; i < n; ++i) {
        const QString cabecera = i < csv.encabezados.size() ? csv.encabezados.at(i).trimmed() : QString();
        columnas << (cabecera.isEmpty() ? tr("Column %1").arg(i + 1) : cabecera);
    }
    struct Campo {
        QString etiqueta, nombre;
        // A pointer to the member lets one loop build the six column pickers and write back to the
        // right field.
        int MapeoCsv::*miembro;
    };
    const QList<Campo> campos = {
        {tr("Date"), QStringLiteral("columnaFecha"), &MapeoCsv::fecha},
        {tr("Description"), QStringLiteral("columnaDescripcion"), &MapeoCsv::descripcion},
        {tr("Amount"), QStringLiteral("columnaMonto"), &MapeoCsv::monto},
        {tr("Debit (money out)"), QStringLiteral("columnaDebito"), &MapeoCsv::debito},
        {tr("Credit (money in)"), QStringLiteral("columnaCredito"), &MapeoCsv::credito},
        {tr("Reference"), QStringLiteral("columnaId"), &MapeoCsv::id},
    };
    int i = 0;
    for (const Campo &c : campos) {
        auto *campo = estrecho(new CampoLista(c.etiqueta, c.nombre));
        // Column index plus one, to step over "None".
        campo->establecerOpciones(columnas, (*_mapeo).*c.miembro + 1);
        const auto miembro = c.miembro;
        connect(campo, &CampoLista::indiceCambiado, this, [this, miembro](int indice) {
            MapeoCsv m = *_mapeo;
            // The inverse of the +1 above: item 0 becomes -1, meaning no column.
            m.*miembro = indice - 1;
            establecerMapeo(m);
        });
        // Two pickers per grid row, filling rows 1 to 3.
        g->addWidget(campo, 1 + i / 2, i % 2);
        ++i;
    }
    auto *decimal = estrecho(new CampoLista(tr("Decimal separator"), QStringLiteral("campoDecimal")));
    // Item 1 stands for a decimal comma; anything else is read as a point.
    decimal->establecerOpciones({tr("Point (1,234.56)"), tr("Comma (1.234,56)")}, _mapeo->decimal == QLatin1Char(',') ? 1 : 0);
    connect(decimal, &CampoLista::indiceCambiado, this, [this](int indice) {
        MapeoCsv m = *_mapeo;
        m.decimal = indice == 1 ? QLatin1Char(',') : QLatin1Char('.');
        establecerMapeo(m);
    });
    g->addWidget(decimal, 4, 0);
    auto *orden = campoOrden(_mapeo->orden, [this](OrdenFecha o) {
        MapeoCsv m = *_mapeo;
        m.orden = o;
        // Picking an order clears the pending state before recomputing, so the new rows can be
        // ticked and imported.
        _ordenPendiente = false;
        establecerMapeo(m);
    });
    g->addWidget(orden, 4, 1);
    _ordenFecha = orden;
    if (_ordenPendiente) {
        QStringList textos;
        for (int k = 0; k < orden->combo()->count(); ++k)
            textos << orden->combo()->itemText(k);
        // With the order pending, the items are kept but nothing is selected. campoOrden's handler
        // ignores the -1 this sets.
        orden->establecerOpciones(textos, -1);
        orden->establecerMarcador(tr("Choose…"));
        auto *aviso = etiquetas::secundaria(tr("Every date in this file fits more than one order. Choose the order; nothing is ticked until then."),
                                            EstiloTexto::bodySmall, QStringLiteral("avisoOrdenFecha"));
        aviso->setWordWrap(true);
        g->addWidget(aviso, 6, 0, 1, 2);
    }

    // For a CSV, _recalcular shows errors in this label instead of a passing notice.
    _errorColumnas = etiquetas::texto(QString(), EstiloTexto::bodyMedium, QStringLiteral("errorColumnas"));
    _errorColumnas->setWordWrap(true);
    _errorColumnas->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::actual().error.name()));
    _errorColumnas->hide();
    g->addWidget(_errorColumnas, 5, 0, 1, 2);
    for (int c = 0; c < 2; ++c)
        g->setColumnStretch(c, 1);
    auto *tarjeta = new TarjetaApp(contenido);
    tarjeta->setObjectName(QStringLiteral("tarjetaColumnas"));
    return tarjeta;
}

std::optional<qint64> PantallaImportacion::cuentaElegida() const
{
    if (!_cuenta)
        return std::nullopt;
    const int i = _cuenta->indiceActual();
    // No picker, no selection or an index past the list all give no account.
    return i >= 0 && i < _idsCuentas.size() ? std::optional<qint64>(_idsCuentas.at(i)) : std::nullopt;
}

std::optional<qint64> PantallaImportacion::ambitoElegido() const
{
    if (!_ambito)
        return std::nullopt;
    const int i = _ambito->indiceActual();
    return i >= 0 && i < _idsAmbitos.size() ? std::optional<qint64>(_idsAmbitos.at(i)) : std::nullopt;
}

void PantallaImportacion::_alCambiarCuenta()
{
    // The account's type can change the sign proposal, so it is redone unless the user has already
    // chosen.
    if (!_invertirElegido && _lectura && _lectura->csv)
        _proponerInvertir();
    _recalcular();
}

void PantallaImportacion::_proponerInvertir()
{
    // The proposal reads the file as it is, before any reversing.
    const auto cuenta = cuentaElegida();
    bool si = false;
    if (cuenta && _mapeo) {
        try {
            // Built from the columns alone, without _invertir, so the rule judges the signs the
            // file itself prints.
            const Extracto e = LectorCsv::aplicar(*_lectura->csv, *_mapeo);
            for (const Cuenta &c : std::as_const(_datos.cuentas))
                if (c.id == cuenta)
                    si = ReglasImportacion::proponerInvertir(c, e);
        } catch (const ErrorImportacion &) {
            // Columns that do not read yet propose nothing; the preview says why.
        }
    }
    _invertir = si;
    if (_casillaInvertir) {
        // Blocked so the toggled handler does not treat the proposal as the user's own choice.
        const QSignalBlocker bloqueo(_casillaInvertir);
        _casillaInvertir->setChecked(si);
    }
}

void PantallaImportacion::establecerInvertir(bool si)
{
    _invertir = si;
    // Set only when different, and blocked, so the toggled handler is not re-entered.
    if (_casillaInvertir && _casillaInvertir->isChecked() != si) {
        const QSignalBlocker bloqueo(_casillaInvertir);
        _casillaInvertir->setChecked(si);
    }
    _recalcular();
}

void PantallaImportacion::establecerMapeo(const MapeoCsv &mapeo)
{
    _mapeo = mapeo;
    _recalcular();
}

void PantallaImportacion::establecerOrden(OrdenFecha orden)
{
    _orden = orden;
    _recalcular();
}

void PantallaImportacion::_recalcular()
{
    // Does nothing without a file or outside the preview, so settings made while a card is being
    // built cost nothing.
    if (!_lectura || _paso != Paso::vistaPrevia)
        return;
    _errorVista.reset();
    _filaError = 0;
    QList<FilaImportacion> filas;
    try {
        switch (_lectura->formato) {
        case FormatoExtracto::ofx:
            _extracto = _lectura->extracto;
            break;
        case FormatoExtracto::qif:
            // With a chosen order the QIF is read again from its raw bytes; otherwise the first
            // read is used as it is.
            _extracto = _orden ? LectorQif::leer(_lectura->bytes, _orden) : _lectura->extracto;
            // Read again whole: only the chosen account's rows stay.
            if (_lecturaCompleta && _extracto.cuentasArchivo.size() > 1)
                _extracto = extracto::deCuenta(_extracto, _lecturaCompleta->extracto.cuentasArchivo.value(_seccion));
            break;
        case FormatoExtracto::csv:
            _extracto = LectorCsv::aplicar(*_lectura->csv, *_mapeo);
            break;
        }
        // Signs are reversed before the rows are prepared, so already-imported and duplicate
        // checks compare the amounts that would be written.
        if (_invertir)
            for (MovimientoExtracto &m : _extracto.movimientos)
                m.monto = -m.monto;
        // Without an account the rows are shown as they are; nothing goes in
        // until the user chooses one.
        const auto cuenta = cuentaElegida();
        // With no account, 0 is passed and the rows are still shown.
        filas = ServicioImportacion().prepararVistaPrevia(_extracto, cuenta.value_or(0), ambitoElegido());
        // A pending date order or a missing account unticks every row, so nothing can be imported
        // yet.
        if (_ordenPendiente || !cuenta)
            for (FilaImportacion &f : filas)
                f.marcada = false;
    } catch (const ErrorImportacion &e) {
        qDebug().noquote() << "[Importación] Vista previa rechazada:" << e.mensaje();
        _errorVista = e.motivo();
        _filaError = e.fila();
        // A rejected extract is emptied, so the table shows no rows and Import stays disabled.
        _extracto = Extracto();
    } catch (const std::exception &e) {
        qDebug().noquote() << "[Importación] No se pudo preparar la vista previa:" << e.what();
        _errorVista = ErrorImportacion::Motivo::ilegible;
        _extracto = Extracto();
        // Unexpected failures count as unreadable and are also reported in a notice.
        Aviso::mostrar(this, tr("Error loading the preview: %1").arg(textoErrorPantalla(e)));
    }
    // A CSV shows the error under its columns, where the user fixes it; other formats show a
    // notice.
    if (_errorColumnas) {
        _errorColumnas->setText(_errorVista ? ReglasImportacion::textoError(*_errorVista, _filaError) : QString());
        _errorColumnas->setVisible(_errorVista.has_value());
    } else if (_errorVista) {
        Aviso::mostrar(this, ReglasImportacion::textoError(*_errorVista, _filaError));
    }
    if (_omitidas) {
        // The skipped-rows line is hidden while there is an error, since the extract was emptied.
        const QString omitidas = _errorVista ? QString() : ReglasImportacion::textoOmitidas(_extracto);
        _omitidas->setText(omitidas);
        _omitidas->setVisible(!omitidas.isEmpty());
    }
    // Setting the rows emits marcasCambiadas, which repaints the tally and the Import button.
    _modelo->establecer(filas, &_datos, ambitoElegido());
    if (_tabla) {
        // Sized for 4 to 14 rows. Example: 30 rows make it 14 rows tall and scroll inside; 2 rows
        // still leave room for 4.
        const int visibles = std::clamp(int(filas.size()), 4, 14);
        _tabla->setFixedHeight(_tabla->horizontalHeader()->sizeHint().height() + visibles * _tabla->verticalHeader()->defaultSectionSize()
                               + 2 * _tabla->frameWidth());
    }
}

void PantallaImportacion::_pintarRecuento()
{
    const auto r = ReglasImportacion::contar(_modelo->filas());
    if (_recuento)
        _recuento->setText(tr("In the file: %1 · New: %2 · Already imported: %3 · Possible duplicates: %4")
                               .arg(_modelo->filas().size())
                               .arg(r.nuevas)
                               .arg(r.yaImportadas)
                               .arg(r.duplicados));
    // The text counts ticked rows, not all rows.
    _botonImportar->setText(r.marcadas == 1 ? tr("Import 1 Transaction") : tr("Import %1 Transactions").arg(r.marcadas));
    _botonImportar->setAccessibleName(_botonImportar->text());
    // Import is enabled only with ticked rows, a readable extract, an account and a settled date
    // order.
    _botonImportar->setEnabled(r.marcadas > 0 && !_errorVista && cuentaElegida() && !_ordenPendiente);
}

void PantallaImportacion::importar()
{
    const auto cuenta = cuentaElegida();
    // Repeats the button's conditions, so a direct call cannot import in a state the button would
    // refuse.
    if (_paso != Paso::vistaPrevia || !cuenta || _errorVista || _escribiendo || _ordenPendiente)
        return;
    // Covers the case where every row was unticked by hand.
    if (ReglasImportacion::contar(_modelo->filas()).marcadas == 0) {
        Aviso::mostrar(this, tr("Tick at least one row to import."));
        return;
    }
    // Thousands of rows take a moment to write into a large ledger: the
    // write runs on a worker and the preview waits, unchanged, until it ends.
    _escribiendo = true;
    if (cuerpo())
        cuerpo()->setEnabled(false);
    _botonImportar->setEnabled(false);
    _botonImportar->setText(tr("Importing…"));
    // Everything the worker needs is copied here, so it never reads the page's state while the
    // user waits.
    const QList<FilaImportacion> filas = _modelo->filas();
    const std::optional<qint64> ambito = ambitoElegido();
    const Extracto extracto = _extracto;
    const qint64 idCuenta = *cuenta;
    const QString libro = BaseDatos::instancia().rutaArchivo();
    // Leaving mid-write would let the list below reload while the rows go
    // in: the page stays until the write ends.
    ocupar(tr("Importing… please wait"));
    QPointer<PantallaImportacion> yo(this);
    enSegundoPlano<ResultadoImportacion>(
        this,
        [filas, idCuenta, ambito, extracto, libro] {
            // The worker opens its own writing connection to the ledger file rather than using the
            // UI thread's.
            ConexionPropia escritor(libro, ConexionPropia::Modo::escritura);
            return ServicioImportacion(escritor.db()).importar(filas, idCuenta, ambito, extracto);
        },
        [yo, idCuenta](ResultadoImportacion r) {
            if (!yo)
                return;
            // The page was disabled for the write; here it is released before the result is kept.
            yo->liberar();
            yo->_escribiendo = false;
            yo->_resultado = r;
            // Remembered under this file's layout: the account, the signs, the CSV columns, and
            // the date order only when it was ambiguous or chosen for a QIF.
            RecuerdoFormato recuerdo;
            recuerdo.cuenta = idCuenta;
            recuerdo.invertirSignos = yo->_invertir;
            if (yo->_lectura->csv && yo->_mapeo) {
                recuerdo.mapeoCsv = yo->_mapeo->aTexto();
                if (yo->_lectura->csv->ordenAmbiguo)
                    recuerdo.orden = textoDeOrden(yo->_mapeo->orden);
            } else if (yo->_orden) {
                recuerdo.orden = textoDeOrden(*yo->_orden);
            }
            // A failure to remember the layout is only logged; the import itself has already
            // succeeded.
            if (!PreferenciasImportacion().guardarFormato(yo->_disposicion, recuerdo))
                qDebug().noquote() << "[Importación] El formato del archivo no se recordará";
            yo->_deshecho = false;
            yo->_mostrarResumen();
        },
        [yo](QString error) {
            if (!yo)
                return;
            yo->liberar();
            yo->_escribiendo = false;
            if (yo->cuerpo())
                yo->cuerpo()->setEnabled(true);
            // After a failed write the button's text and state are rebuilt from the unchanged
            // rows.
            yo->_pintarRecuento();
            Aviso::mostrar(yo, tr("Error saving: %1").arg(error));
        });
}

void PantallaImportacion::deshacer()
{
    // Undo works once per import.
    if (!_resultado || _deshecho)
        return;
    try {
        // Runs on the UI thread with the result's ids. On failure the summary stays as it was.
        ServicioImportacion().deshacer(*_resultado);
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    _deshecho = true;
    _mostrarResumen();
}

void PantallaImportacion::_mostrarResumen()
{
    _irA(Paso::resumen);
    const Paleta &tema = AppTheme::actual();
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("resumenImportacion"));
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(32, 32, 32, 32);
    l->setSpacing(12);
    l->addStretch();
    l->addWidget(new CirculoIcono(_deshecho ? QStringLiteral("undo") : QStringLiteral("task_alt"), tema.primary, 72, !_deshecho), 0,
                 Qt::AlignHCenter);
    auto *titulo = etiquetas::titulo(_deshecho ? tr("Import undone") : tr("Import complete"), EstiloTexto::headlineSmall,
                                     QStringLiteral("tituloResumen"));
    titulo->setAlignment(Qt::AlignCenter);
    l->addWidget(titulo);
    // The undone text counts the ids the import added, in singular or plural.
    const QString texto = !_deshecho                      ? ReglasImportacion::resumen(*_resultado)
                          : _resultado->ids.size() == 1 ? tr("The 1 transaction this import added was removed.")
                                                        : tr("The %1 transactions this import added were removed.").arg(_resultado->ids.size());
    auto *detalle = etiquetas::parrafo(texto, EstiloTexto::bodyLarge, QStringLiteral("textoResumen"));
    detalle->setAlignment(Qt::AlignCenter);
    l->addWidget(detalle);
    // One above the other: three side by side do not fit a narrow window.
    auto *botonesColumna = new QVBoxLayout;
    botonesColumna->setSpacing(8);
    auto *listo = botones::relleno(tr("Done"));
    listo->setObjectName(QStringLiteral("botonListo"));
    connect(listo, &QPushButton::clicked, this, [this] { cerrar(true); });
    QList<QPushButton *> todos{listo};
    // Undo is offered only when the import added rows and has not been undone yet.
    if (!_deshecho && !_resultado->ids.isEmpty()) {
        auto *deshacerBoton = botones::contorno(tr("Undo"));
        deshacerBoton->setObjectName(QStringLiteral("botonDeshacer"));
        connect(deshacerBoton, &QPushButton::clicked, this, &PantallaImportacion::deshacer);
        todos << deshacerBoton;
    }
    auto *otro = botones::texto(tr("Import Another File…"));
    otro->setObjectName(QStringLiteral("botonOtroArchivo"));
    connect(otro, &QPushButton::clicked, this, &PantallaImportacion::elegirArchivo);
    todos << otro;
    for (QPushButton *b : std::as_const(todos)) {
        b->setMinimumWidth(240);
        botonesColumna->addWidget(b, 0, Qt::AlignHCenter);
    }
    l->addSpacing(8);
    l->addLayout(botonesColumna);
    l->addStretch();
    panel->setAccessibleName(titulo->text() + QStringLiteral(". ") + texto);
    mostrarContenido(panel);
    listo->setFocus();
}
