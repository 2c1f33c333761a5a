/*
 * Screen that creates, edits or copies one transaction on top of an `EstadoFormTransaccion`. The
 * constructor builds the title-bar buttons, then `_cargarDatos` loads the state through the page's
 * `cargarDatos`. On success `_construir` builds the form once, and `_refrescar` redraws lists and
 * visibility from `_estado`, which every change handler updates first. Outside an edit, each
 * receipt the pending section reports is read in the background and may fill amount, date,
 * description and category unless `_tocados` marks them as the user's. `borrador` and
 * `restaurarBorrador` carry a new entry's typing across a lock.
 */
#include "features/transacciones/pantalla_form_transaccion.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "features/transacciones/pantalla_recibos.h"
#include "features/transacciones/piezas_transacciones.h"
#include "features/transacciones/seccion_recibos_pendientes.h"
#include "features/transacciones/textos_recibos.h"
#include "ui/navegacion/destinos.h"
#include "servicios/cambio_deshacible.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/aviso_deshacer.h"
#include "ui/navegacion/recibo_soltado.h"
#include "ui/navegacion/segundo_plano.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/estilo_categoria.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_lista.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/contador_caracteres.h"
#include "ui/widgets/dialogo_fecha.h"
#include "ui/widgets/indicador_progreso.h"
#include "ui/widgets/selector_segmentado.h"
#include "ui/widgets/tarjeta_app.h"
#include "importacion/historial_categorias.h"
#include "preferencias/preferencias_recibos.h"
#include "recibos/motor_ocr.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"
#include "ui/navegacion/texto_error.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QApplication>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Index order matches the segments added in `_construir` (income, expense, transfer), so a segment
// id and a type map to each other by position.
const QStringList kTipos{TipoTransaccion::ingreso, TipoTransaccion::gasto, TipoTransaccion::transferencia};

// Fields stand in line with the cards, whose shadow margin insets them.
constexpr int kSangria = 8;

template <typename T>
int indicePorId(const QList<T> &lista, const std::optional<qint64> &id)
{
    // -1 means no row: the id is unset or not in the list.
    if (!id)
        return -1;
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].id == id)
            return i;
    return -1;
}

template <typename T>
std::optional<qint64> idEn(const QList<T> &lista, int indice)
{
    // An index outside the list, such as -1 from an empty field, gives no id.
    if (indice < 0 || indice >= lista.size())
        return std::nullopt;
    return lista[indice].id;
}

QLabel *etiquetaCampo(const QString &texto)
{
    auto *l = new QLabel(texto);
    l->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    l->setProperty("rol", QStringLiteral("secundario"));
    l->setContentsMargins(4, 0, 0, 0);
    return l;
}

// The small line under a field that a receipt filled, or left empty.
QLabel *notaRecibo(const char *nombre)
{
    auto *nota = new QLabel;
    nota->setObjectName(QString::fromLatin1(nombre));
    nota->setProperty("rol", QStringLiteral("secundario"));
    nota->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    nota->setWordWrap(true);
    nota->setContentsMargins(16, 0, 16, 0);
    nota->hide();
    return nota;
}

template <typename T>
bool estaEn(const QList<T> &lista, const std::optional<qint64> &id)
{
    // An unset id never counts as present.
    return id && std::any_of(lista.begin(), lista.end(), [&](const T &x) { return x.id == id; });
}

QColor conAlfa(QColor c, qreal alfa)
{
    // Works on a copy; used for the disabled Cancel text at 40% opacity.
    c.setAlphaF(alfa);
    return c;
}

} // namespace

PantallaFormTransaccion::PantallaFormTransaccion(std::optional<Transaccion> transaccion, bool duplicar, QWidget *padre)
    : Pagina(QString(), false, padre), _transaccion(std::move(transaccion)), _duplicar(duplicar)
{
    setObjectName(QStringLiteral("pantallaFormTransaccion"));
    // The state holds the transaction, mode and today before loading, so it answers `esEdicion`
    // and has a date even if the load never succeeds.
    _estado.transaccion = _transaccion;
    _estado.duplicar = duplicar;
    _estado.fecha = Reloj::hoy();
    establecerTitulo(esEdicion() ? tr("Edit Transaction") : tr("New Transaction"));
    // The header comes before loading because `_cargarDatos` enables or disables `_botonGuardar`,
    // which must already exist.
    _construirCabecera();
    _cargarDatos();
    // A receipt dropped on a new transaction is attached to it; an edited
    // one keeps its receipts on their own screen.
    setAcceptDrops(true);
}

PantallaFormTransaccion::~PantallaFormTransaccion()
{
    // A reading still running stops at the engine's next check.
    if (_cancelarLectura)
        _cancelarLectura->store(true);
}

QList<ReciboPendiente> PantallaFormTransaccion::recibosPendientes() const
{
    // Empty in an edit, which builds no pending section, and before the form exists.
    return _recibos ? _recibos->pendientes() : QList<ReciboPendiente>{};
}

QString PantallaFormTransaccion::_formatearTamano(qint64 bytes)
{
    return piezas::formatearTamano(bytes);
}

// ---- Loading -----------------------------------------------------------

void PantallaFormTransaccion::_cargarDatos()
{
    // The loader gets copies, not `this`, of what it needs to build the state.
    const std::optional<Transaccion> transaccion = _transaccion;
    const bool duplicar = _duplicar;
    cargarDatos<EstadoFormTransaccion>(
        tr("Error loading transactions."), [transaccion, duplicar] { return EstadoFormTransaccion::cargar(transaccion, duplicar); },
        [this](const EstadoFormTransaccion &cargado) {
            // The loaded state replaces the seeded one whole, and the form is built only now, once
            // the lists are known.
            _estado = cargado;
            mostrarContenidoDesplazable(_construir());
            _refrescar();
            _botonGuardar->setEnabled(true);
            // A receipt attached before the form existed waits in `_reciboInicial`;
            // `std::exchange` empties it so it is added only once.
            if (_recibos && !_reciboInicial.isEmpty())
                _recibos->agregarArchivo(std::exchange(_reciboInicial, QString()));
        });
    // Unless the load already finished, Save stays disabled until the success handler turns it on.
    if (estado() != Estado::contenido)
        _botonGuardar->setEnabled(false);
}

void PantallaFormTransaccion::_avisarCarga(const QString &que, const std::exception &e)
{
    // The caller's message, then the error text on its own line.
    Aviso::mostrar(this, que + QLatin1Char('\n') + textoErrorPantalla(e));
}

// ---- Changes -----------------------------------------------------------

void PantallaFormTransaccion::_cambiarTipo(const QString &tipo)
{
    try {
        // On failure the state already holds the new type with emptied categories, so the redraw
        // shows no category list rather than the old type's.
        _estado.cambiarTipo(tipo);
    } catch (const std::exception &e) {
        _avisarCarga(tr("Error loading categories."), e);
    }
    _refrescar();
}

void PantallaFormTransaccion::_cambiarAmbito(int indice)
{
    // An index outside the list chooses no space, which leaves both lists empty.
    const std::optional<qint64> id = idEn(_estado.ambitos, indice);
    // The categories and goals reload one after the other: a failure of one
    // still leaves the other.
    _estado.ambitoId = id;
    _estado.categorias.clear();
    _estado.metas.clear();
    _estado.categoriaId.reset();
    _estado.metaId.reset();
    if (_estado.tipo != TipoTransaccion::transferencia) {
        try {
            _estado.cargarCategorias();
        } catch (const std::exception &e) {
            _avisarCarga(tr("Error loading categories."), e);
        }
    }
    try {
        _estado.cargarMetas();
    } catch (const std::exception &e) {
        _avisarCarga(tr("Error loading savings goals."), e);
    }
    _refrescar();
}

void PantallaFormTransaccion::_cambiarCuentaOrigen(int indice)
{
    // Serves both the plain account field and the transfer's origin, which share `cuentaId`.
    _estado.cambiarCuentaOrigen(idEn(_estado.cuentas, indice));
    _refrescar();
}

void PantallaFormTransaccion::_elegirFecha()
{
    // The picker does not open while saving.
    if (_guardando)
        return;
    const QDate maxima = _fechaMaxima(Reloj::hoy());
    // A stored date past the limit opens the picker at the limit, so the initial value stays
    // inside the range it allows.
    const QDate inicial = _estado.fecha > maxima ? maxima : _estado.fecha;
    QPointer<PantallaFormTransaccion> yo(this);
    const std::optional<QDate> elegida = DialogoFecha::elegir(this, inicial, fechaMinima(), maxima);
    // Checked after the dialog returns, so a page destroyed meanwhile is not touched; a cancelled
    // dialog changes nothing.
    if (!yo || !elegida)
        return;
    _estado.fecha = *elegida;
    // Marks the date as the user's, so a later receipt reading leaves it alone, and drops any
    // receipt note about it.
    _tocados.fecha = true;
    if (_notaReciboFecha)
        _notaReciboFecha->hide();
    _refrescar();
}

// ---- Reading a receipt -------------------------------------------------------

struct PantallaFormTransaccion::LecturaConCategoria {
    // Carries the reading back to the screen together with the space it was made for, so a
    // proposal made for another space can be dropped.
    recibos::ResultadoLectura lectura;
    std::optional<qint64> ambitoId; // the space it was proposed in
    // The proposed category, unset when none was looked up or found.
    std::optional<qint64> categoria;
};

void PantallaFormTransaccion::leerRecibo(const ReciboPendiente &recibo)
{
    // Readings only fill new entries and copies, need the status label that only those forms
    // build, and follow the preference.
    if (_estado.esEdicion() || !_estadoLectura || !PreferenciasRecibos().leerActivado())
        return;
    // A newer receipt replaces the reading of an older one.
    if (_cancelarLectura)
        _cancelarLectura->store(true);
    // Each reading gets its own flag; callbacks compare it with `_cancelarLectura` so only the
    // latest reading applies.
    auto cancelar = std::make_shared<std::atomic_bool>(false);
    _cancelarLectura = cancelar;
    // Counts readings still running; both callbacks decrement it, stale ones included.
    ++_lecturaEnCurso;
    _estadoLectura->setText(tr("Reading receipt…"));
    _estadoLectura->show();
    const QString ruta = recibo.ruta;
    const QDate hoy = Reloj::hoy();
    const std::optional<qint64> ambito = _estado.ambitoId;
    const QString tipo = _estado.tipo;
    // Everything the worker needs is copied here; it opens its own read connection from the ledger
    // path.
    const QString libro = BaseDatos::instancia().rutaArchivo();
    enSegundoPlano<LecturaConCategoria>(
        this,
        [ruta, hoy, cancelar, ambito, tipo, libro] {
            LecturaConCategoria r{recibos::leerRecibo(ruta, hoy, cancelar.get()), ambito, std::nullopt};
            const recibos::CampoLeido<QString> &comercio = r.lectura.datos.comercio;
            // A category is looked up only when a space was chosen at the start, the merchant
            // reading is reliable and the reading was not cancelled.
            if (ambito && comercio.fiable() && !cancelar->load()) {
                // The reading stands without a proposal: a busy or damaged
                // ledger only leaves the category as it was.
                try {
                    ConexionPropia lector(libro, ConexionPropia::Modo::lectura);
                    r.categoria = historial_categorias::propuesta(lector.db(), *ambito, tipo, *comercio.valor);
                } catch (const std::exception &e) {
                    qDebug() << "[Recibos] Sin propuesta de categoría:" << e.what();
                }
            }
            return r;
        },
        [this, cancelar](const LecturaConCategoria &r) {
            --_lecturaEnCurso;
            // A newer reading replaced this one's flag, so its result is dropped.
            if (cancelar != _cancelarLectura)
                return;
            _aplicarLectura(r.lectura);
            _proponerCategoria(r);
        },
        [this, cancelar](const QString &error) {
            --_lecturaEnCurso;
            if (cancelar != _cancelarLectura)
                return;
            _estadoLectura->setText(tr("Could not read the receipt: %1").arg(error));
        });
}

void PantallaFormTransaccion::adjuntarRecibo(const QString &ruta)
{
    // Before the form exists the path waits for the load; a second call before then replaces the
    // first.
    if (_recibos)
        _recibos->agregarArchivo(ruta);
    else
        _reciboInicial = ruta;
}

void PantallaFormTransaccion::_mostrarNota(QLabel *nota, const QString &texto)
{
    nota->setText(texto);
    // Empty text hides the note.
    nota->setVisible(!texto.isEmpty());
}

void PantallaFormTransaccion::_aplicarLectura(const recibos::ResultadoLectura &lectura)
{
    if (lectura.error) {
        // A cancelled reading clears the status silently; other errors leave it showing the
        // reason.
        if (*lectura.error == recibos::ErrorLectura::cancelado) {
            _estadoLectura->hide();
            return;
        }
        _estadoLectura->setText(tr("Could not read the receipt: %1").arg(recibos::mensaje(*lectura.error)));
        return;
    }
    // Nothing read: the status stays with that message and no field changes.
    if (lectura.datos.vacio()) {
        _estadoLectura->setText(tr("Nothing could be read from this receipt."));
        return;
    }
    _estadoLectura->hide();
    // What the user typed while the engine read is theirs.
    RellenoRecibo::Tocados tocados = _tocados;
    // A field with text counts as the user's even if `textEdited` never fired for it.
    tocados.monto = tocados.monto || !_monto->texto().trimmed().isEmpty();
    tocados.descripcion = tocados.descripcion || !_descripcion->texto().trimmed().isEmpty();
    // Filled values are not marked in `_tocados`, so a later receipt's reading may replace them.
    const RellenoRecibo relleno =
        RellenoRecibo::desde(lectura.datos, tocados, fechaMinima(), _fechaMaxima(Reloj::hoy()));
    // Each field and its note change only when untouched; a fill with no value still updates the
    // note, which may hide it.
    if (!tocados.monto) {
        if (relleno.monto.texto)
            _monto->establecerTexto(*relleno.monto.texto);
        _mostrarNota(_notaReciboMonto, relleno.monto.nota);
    }
    if (!tocados.fecha) {
        if (relleno.fecha)
            _estado.fecha = *relleno.fecha;
        _mostrarNota(_notaReciboFecha, relleno.notaFecha);
    }
    if (!tocados.descripcion) {
        if (relleno.descripcion.texto)
            _descripcion->establecerTexto(*relleno.descripcion.texto);
        _mostrarNota(_notaReciboDescripcion, relleno.descripcion.nota);
    }
    _refrescar();
}

// The proposal must also be among the current categories, which a change of type since the reading
// may rule out. Taking it does not mark the category as the user's, so another receipt may replace
// it.
void PantallaFormTransaccion::_proponerCategoria(const LecturaConCategoria &r)
{
    // Only into the space the receipt was read for, and never over a choice.
    if (_tocados.categoria || !r.categoria || r.ambitoId != _estado.ambitoId || !estaEn(_estado.categorias, r.categoria))
        return;
    _estado.categoriaId = r.categoria;
    _mostrarNota(_notaReciboCategoria, tr("Used before for %1").arg(*r.lectura.datos.comercio.valor));
    _refrescar();
}

// ---- Validation and saving -------------------------------------------------

EstadoFormTransaccion::Entrada PantallaFormTransaccion::_entrada() const
{
    // Raw texts; trimming is left to `validar` and `construir`.
    return {_monto->texto(), _descripcion->texto(), _notas->toPlainText()};
}

void PantallaFormTransaccion::_mostrarValidacion(const EstadoFormTransaccion::Validacion &v)
{
    // Only amount and description errors show under their fields; notes, account and transfer
    // problems go to a message from `_guardar`. An empty text clears a field's error.
    const QString monto = v.monto ? dinero::mensaje(*v.monto) : QString();
    _monto->establecerError(monto);
    // An empty description wins over a long one, so only one message shows.
    if (v.descripcionVacia)
        _descripcion->establecerError(tr("Description is required."));
    else if (v.descripcionLarga)
        _descripcion->establecerError(tr("Description can have at most %1 characters.").arg(EstadoFormTransaccion::kMaxDescripcion));
    else
        _descripcion->establecerError(QString());
}

void PantallaFormTransaccion::_guardar()
{
    // Ignored while saving, before the form exists or outside the content state, which also keeps
    // the Save key and Enter from saving a half-loaded form.
    if (_guardando || !_formulario || estado() != Estado::contenido)
        return;
    const EstadoFormTransaccion::Entrada entrada = _entrada();
    const EstadoFormTransaccion::Validacion v = _estado.validar(entrada);
    _mostrarValidacion(v);
    // Message checks run in this order: no account, long notes, the field errors already shown,
    // then a transfer's accounts; the first failure stops the save.
    if (v.sinCuenta) {
        Aviso::mostrar(this, tr("There is no active account to record this in. Add an account first."));
        return;
    }
    if (v.notasLargas) {
        Aviso::mostrar(this, tr("Notes can have at most %1 characters.").arg(EstadoFormTransaccion::kMaxNotas));
        return;
    }
    if (!v.camposValidos())
        return;
    if (v.cuentasIguales) {
        Aviso::mostrar(this, tr("Origin and destination accounts must be different."));
        return;
    }
    // The form is disabled before storing; each failure path below turns it back on.
    _establecerGuardando(true);
    std::shared_ptr<CambioDeshacible> edicion;
    try {
        const Transaccion t = _estado.construir(entrada);
        // An edit goes through an undoable change, kept for the undo message; new entries and
        // copies are stored with their pending receipts. `_formulario` being set means
        // `_construir` ran, and outside an edit it creates `_recibos`.
        if (esEdicion())
            edicion = CambioDeshacible::actualizarTransaccion(t);
        else
            ServicioTransaccion().guardarConRecibos(t, _recibos->pendientes());
    } catch (const ErrorRecibo &e) {
        // Receipt errors are handled before the general case to get their own wording, and their
        // detail goes to the debug log.
        qDebug().noquote() << "[Recibos]" << e.mensaje();
        _establecerGuardando(false);
        Aviso::mostrar(this, tr("Error saving: %1").arg(textos_recibos::de(e)));
        return;
    } catch (const std::exception &e) {
        _establecerGuardando(false);
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    // The message stays over the window once the form has closed.
    if (edicion)
        aviso_deshacer::mostrar(this, tr("Transaction updated"), std::move(edicion));
    cerrar(true);
}

void PantallaFormTransaccion::_abrirRecibos()
{
    // Needs a stored transaction with an id, and does nothing while saving.
    if (!_transaccion || !_transaccion->id || _guardando)
        return;
    // The receipts screen opens for that id, titled with its description.
    ParametrosDestino p;
    p.idTransaccion = _transaccion->id;
    p.titulo = _transaccion->descripcion;
    destinos::abrir(this, Destino::recibos, p);
}

// ---- Building and drawing ----------------------------------------------------

void PantallaFormTransaccion::_construirCabecera()
{
    const Paleta &tema = AppTheme::actual();
    // A leading Cancel with a back arrow, a trailing Save.
    _botonCancelar = botones::texto(tr("Cancel"));
    _botonCancelar->setObjectName(QStringLiteral("botonCancelar"));
    _botonCancelar->setIcon(iconos::icono(QStringLiteral("arrow_back"), 20, tema.barraTituloTexto));
    _botonCancelar->setStyleSheet(QStringLiteral("QPushButton { color: %1; padding: 8px 12px; } QPushButton:disabled { color: %2; }")
                                      .arg(tema.barraTituloTexto.name(), conAlfa(tema.barraTituloTexto, 0.4).name(QColor::HexArgb)));
    connect(_botonCancelar, &QPushButton::clicked, this, [this] {
        if (!_guardando)
            cerrar(false);
    });
    // Cancel joins the title bar only when its layout is a horizontal one.
    if (auto *barra = qobject_cast<QHBoxLayout *>(barraTitulo()->layout())) {
        barra->setContentsMargins(4, 0, 8, 0);
        barra->insertWidget(0, _botonCancelar);
    }
    auto *accionGuardar = new QWidget;
    auto *lg = new QHBoxLayout(accionGuardar);
    lg->setContentsMargins(0, 0, 0, 0);
    _botonGuardar = botones::texto(tr("Save"));
    _botonGuardar->setObjectName(QStringLiteral("botonGuardar"));
    _botonGuardar->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 700; padding: 8px 16px; }")
                                     .arg(tema.barraTituloTexto.name()));
    connect(_botonGuardar, &QPushButton::clicked, this, &PantallaFormTransaccion::_guardar);
    // The desktop's Save key works whatever has the focus in the window: the
    // notes, where Enter starts a new line, or nothing after a failed save
    // disabled the field that had it. A page under another one is hidden,
    // and hidden pages take no keys.
    auto *guardar = new QAction(this);
    guardar->setObjectName(QStringLiteral("accionGuardar"));
    guardar->setShortcuts(QKeySequence::Save);
    guardar->setShortcutContext(Qt::WindowShortcut);
    connect(guardar, &QAction::triggered, this, [this] {
        // While saving, Save is hidden, and until the load succeeds it is disabled, so the
        // shortcut cannot save then.
        if (_botonGuardar->isVisible() && _botonGuardar->isEnabled())
            _guardar();
    });
    addAction(guardar);
    lg->addWidget(_botonGuardar);
    // The spinner takes Save's place while saving.
    _indicadorGuardar = new IndicadorProgreso(20, 2.0);
    _indicadorGuardar->establecerColor(tema.barraTituloTexto);
    _indicadorGuardar->hide();
    lg->addWidget(_indicadorGuardar);
    lg->addSpacing(8);
    agregarAccion(accionGuardar);
}

CampoLista *PantallaFormTransaccion::_campoLista(const QString &etiqueta, const char *nombreObjeto)
{
    auto *c = new CampoLista(etiqueta, QString::fromLatin1(nombreObjeto));
    // Inset by `kSangria` so the field lines up with the cards.
    c->setContentsMargins(kSangria, 0, kSangria, 0);
    return c;
}

QWidget *PantallaFormTransaccion::_construir()
{
    const Paleta &tema = AppTheme::actual();
    _formulario = new QWidget;
    _formulario->setObjectName(QStringLiteral("formulario"));
    auto *l = new QVBoxLayout(_formulario);
    l->setContentsMargins(8, 16, 8, 96);
    l->setSpacing(16);

    _segmentos = new SelectorSegmentado;
    _segmentos->setObjectName(QStringLiteral("segmentosTipo"));
    _segmentos->agregar(QCoreApplication::translate("TipoTransaccion", "Income"), QStringLiteral("segmentoIngreso"), QStringLiteral("trending_up"));
    _segmentos->agregar(QCoreApplication::translate("TipoTransaccion", "Expense"), QStringLiteral("segmentoGasto"), QStringLiteral("trending_down"));
    _segmentos->agregar(QCoreApplication::translate("TipoTransaccion", "Transfer"), QStringLiteral("segmentoTransferencia"),
                        QStringLiteral("swap_horiz"));
    connect(_segmentos, &SelectorSegmentado::elegido, this, [this](int id) {
        // Picking the current type again does nothing, so categories are not reloaded for it.
        if (kTipos.value(id) != _estado.tipo)
            _cambiarTipo(kTipos.value(id));
    });
    auto *filaSegmentos = new QWidget;
    auto *lfs = new QHBoxLayout(filaSegmentos);
    lfs->setContentsMargins(kSangria, 0, kSangria, 0);
    lfs->addWidget(_segmentos);
    l->addWidget(filaSegmentos);

    auto *bloqueMonto = new QWidget;
    auto *lbm = new QVBoxLayout(bloqueMonto);
    lbm->setContentsMargins(kSangria, 0, kSangria, 0);
    lbm->setSpacing(4);
    _monto = new CampoTexto(tr("Amount *"));
    _monto->setObjectName(QStringLiteral("campoMonto"));
    _monto->establecerPrefijo(QStringLiteral("$ "));
    _monto->editor()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The filter selects the whole amount on a click.
    _monto->editor()->installEventFilter(this);
    lbm->addWidget(_monto);
    // An older row may hold fractions of a cent: the field shows it rounded,
    // as every list does, and says so, since saving keeps the rounded figure.
    _notaMonto = new QLabel;
    _notaMonto->setObjectName(QStringLiteral("notaMonto"));
    _notaMonto->setProperty("rol", QStringLiteral("secundario"));
    _notaMonto->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    _notaMonto->setWordWrap(true);
    _notaMonto->setContentsMargins(16, 0, 16, 0);
    _notaMonto->hide();
    lbm->addWidget(_notaMonto);
    _notaReciboMonto = notaRecibo("notaReciboMonto");
    lbm->addWidget(_notaReciboMonto);
    l->addWidget(bloqueMonto);
    // `textEdited` fires only for the user's typing, not for text set in code, so only typing
    // marks the amount as the user's.
    connect(_monto->editor(), &QLineEdit::textEdited, this, [this] {
        _tocados.monto = true;
        _notaReciboMonto->hide();
    });

    _campoFecha = new CampoTexto(tr("Date"));
    _campoFecha->setObjectName(QStringLiteral("campoFecha"));
    _campoFecha->establecerIcono(QStringLiteral("calendar_today"));
    // Read-only: the filter opens the date picker on a click, Enter or Space.
    _campoFecha->editor()->setReadOnly(true);
    _campoFecha->editor()->setCursor(Qt::PointingHandCursor);
    _campoFecha->editor()->installEventFilter(this);
    _campoFecha->setContentsMargins(kSangria, 0, kSangria, 0);
    l->addWidget(_campoFecha);
    _notaReciboFecha = notaRecibo("notaReciboFecha");
    _notaReciboFecha->setContentsMargins(kSangria + 16, 0, kSangria + 16, 0);
    l->addWidget(_notaReciboFecha);

    _ambito = _campoLista(tr("Space"), "campoAmbito");
    connect(_ambito, &CampoLista::indiceCambiado, this, &PantallaFormTransaccion::_cambiarAmbito);
    l->addWidget(_ambito);

    _cuenta = _campoLista(tr("Account"), "campoCuenta");
    connect(_cuenta, &CampoLista::indiceCambiado, this, &PantallaFormTransaccion::_cambiarCuentaOrigen);
    l->addWidget(_cuenta);

    _categoria = _campoLista(tr("Category"), "campoCategoria");
    connect(_categoria, &CampoLista::indiceCambiado, this, [this](int i) {
        // A user's choice marks the category touched, so receipt proposals no longer replace it.
        _estado.categoriaId = idEn(_estado.categorias, i);
        _tocados.categoria = true;
        _notaReciboCategoria->hide();
    });
    l->addWidget(_categoria);
    _notaReciboCategoria = notaRecibo("notaReciboCategoria");
    _notaReciboCategoria->setContentsMargins(kSangria + 16, 0, kSangria + 16, 0);
    l->addWidget(_notaReciboCategoria);

    _meta = _campoLista(tr("Savings goal (optional)"), "campoMeta");
    // Row 0 is "None" (added in `_refrescarListas`), so row i maps to goal i - 1; row 2 is the
    // second goal.
    connect(_meta, &CampoLista::indiceCambiado, this,
            [this](int i) { _estado.metaId = i <= 0 ? std::nullopt : idEn(_estado.metas, i - 1); });
    l->addWidget(_meta);

    // The two accounts of a transfer share the row's width alike, whatever
    // the length of their names; long names end in "…".
    auto *transferencia = new QWidget;
    auto *lt = new QHBoxLayout(transferencia);
    lt->setContentsMargins(kSangria, 0, kSangria, 0);
    lt->setSpacing(12);
    _cuentaOrigen = _campoLista(tr("From account"), "campoCuentaOrigen");
    connect(_cuentaOrigen, &CampoLista::indiceCambiado, this, &PantallaFormTransaccion::_cambiarCuentaOrigen);
    _cuentaDestino = _campoLista(tr("To account"), "campoCuentaDestino");
    _cuentaDestino->establecerMarcador(tr("Choose an account"));
    connect(_cuentaDestino, &CampoLista::indiceCambiado, this, [this](int i) {
        // The row counts within `cuentasDestino`, which leaves out the origin: with accounts A, B,
        // C and origin B, row 1 is C.
        _estado.cuentaDestinoId = idEn(_estado.cuentasDestino(), i);
        _refrescar();
    });
    _cuentaOrigen->setContentsMargins(0, 0, 0, 0);
    _cuentaDestino->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(_cuentaOrigen, 1);
    lt->addWidget(iconos::etiqueta(QStringLiteral("arrow_forward"), 20, tema.onSurfaceVariant), 0, Qt::AlignBottom);
    lt->addWidget(_cuentaDestino, 1);
    l->addWidget(transferencia);
    _filaTransferencia = transferencia;
    // With no active account both account fields show a placeholder instead of a name.
    if (_estado.cuentas.isEmpty()) {
        _cuenta->establecerMarcador(tr("No active account"));
        _cuentaOrigen->establecerMarcador(tr("No active account"));
    }

    // Saved values go into the inputs before their limits watch them: an
    // older text is never cut on opening.
    _descripcion = new CampoTexto(tr("Description *"));
    _descripcion->setObjectName(QStringLiteral("campoDescripcion"));
    _descripcion->setContentsMargins(kSangria, 0, kSangria, 0);
    _notas = new QPlainTextEdit;
    _notas->setObjectName(QStringLiteral("campoNotas"));
    _notas->setAccessibleName(tr("Notes (optional)"));
    _notas->setTabChangesFocus(true);
    const int linea = QFontMetrics(_notas->font()).lineSpacing();
    _notas->setFixedHeight(3 * linea + 32);
    if (_transaccion) {
        // Edits and copies start from the stored amount, description and notes; the amount goes
        // through `_montoParaCampo`.
        _monto->establecerTexto(_montoParaCampo(_transaccion->monto));
        _descripcion->establecerTexto(_transaccion->descripcion);
        _notas->setPlainText(_transaccion->notas.value_or(QString()));
        // A finite stored amount that is not whole cents, like 12.345, gets a note printing it
        // with up to 12 significant digits.
        if (std::isfinite(_transaccion->monto) && !dinero::esCentavos(_transaccion->monto)) {
            _notaMonto->setText(tr("The stored amount was %1; it is shown and saved rounded to cents.")
                                    .arg(QString::number(_transaccion->monto, 'g', 12)));
            _notaMonto->show();
        }
    }

    auto *bloqueDescripcion = new QWidget;
    auto *lbd = new QVBoxLayout(bloqueDescripcion);
    lbd->setContentsMargins(0, 0, 0, 0);
    lbd->setSpacing(2);
    lbd->addWidget(_descripcion);
    _notaReciboDescripcion = notaRecibo("notaReciboDescripcion");
    _notaReciboDescripcion->setContentsMargins(kSangria + 16, 0, kSangria + 16, 0);
    lbd->addWidget(_notaReciboDescripcion);
    connect(_descripcion->editor(), &QLineEdit::textEdited, this, [this] {
        _tocados.descripcion = true;
        _notaReciboDescripcion->hide();
    });
    auto *contadorDescripcion = new ContadorCaracteres(_descripcion->editor(), EstadoFormTransaccion::kMaxDescripcion, bloqueDescripcion);
    contadorDescripcion->setObjectName(QStringLiteral("contadorDescripcion"));
    contadorDescripcion->setContentsMargins(0, 0, kSangria + 16, 0);
    lbd->addWidget(contadorDescripcion);
    l->addWidget(bloqueDescripcion);

    auto *notas = new QWidget;
    auto *ln = new QVBoxLayout(notas);
    ln->setContentsMargins(kSangria, 0, kSangria, 0);
    ln->setSpacing(6);
    ln->addWidget(etiquetaCampo(tr("Notes (optional)")));
    ln->addWidget(_notas);
    auto *contadorNotas = new ContadorCaracteres(_notas, EstadoFormTransaccion::kMaxNotas, notas);
    contadorNotas->setObjectName(QStringLiteral("contadorNotas"));
    ln->addWidget(contadorNotas);
    l->addWidget(notas);

    auto *tituloRecibos = new QLabel(tr("Receipts"));
    tituloRecibos->setFont(AppTheme::fuente(EstiloTexto::titleSmall));
    tituloRecibos->setContentsMargins(kSangria, 8, kSangria, 0);
    l->addWidget(tituloRecibos);
    // An edit shows a card that opens the receipts screen; other forms get the reading status and
    // the pending section.
    if (esEdicion()) {
        auto *fila = new QWidget;
        auto *lf = new QHBoxLayout(fila);
        lf->setContentsMargins(0, 0, 0, 0);
        lf->setSpacing(12);
        lf->addWidget(piezas::mosaicoIcono(QStringLiteral("receipt_long"), tema.primary, 40, 22));
        auto *texto = new QLabel(tr("Tap to view and manage receipts"));
        texto->setWordWrap(true);
        lf->addWidget(texto, 1);
        lf->addWidget(iconos::etiqueta(QStringLiteral("chevron_right"), 22, tema.onSurfaceVariant));
        auto *tarjeta = new TarjetaApp(fila);
        tarjeta->setObjectName(QStringLiteral("tarjetaRecibos"));
        tarjeta->setAccessibleName(texto->text());
        tarjeta->establecerRelleno(12);
        tarjeta->establecerAccion([this] { _abrirRecibos(); });
        l->addWidget(tarjeta);
    } else {
        _estadoLectura = new QLabel(tr("Reading receipt…"));
        _estadoLectura->setObjectName(QStringLiteral("estadoLecturaRecibo"));
        _estadoLectura->setProperty("rol", QStringLiteral("secundario"));
        _estadoLectura->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
        _estadoLectura->setWordWrap(true);
        _estadoLectura->setContentsMargins(kSangria + 4, 0, kSangria, 0);
        _estadoLectura->hide();
        l->addWidget(_estadoLectura);
        _recibos = new SeccionRecibosPendientes;
        // Each receipt the section reports starts a reading.
        connect(_recibos, &SeccionRecibosPendientes::reciboAgregado, this, &PantallaFormTransaccion::leerRecibo);
        l->addWidget(_recibos);
    }
    l->addStretch();
    setTabOrder(_botonCancelar, _botonGuardar);
    return _formulario;
}

void PantallaFormTransaccion::_refrescar()
{
    // Does nothing until the form is built, such as during or after a failed load.
    if (!_formulario)
        return;
    // The segment's index is the type's position in `kTipos`.
    _segmentos->establecerActual(int(kTipos.indexOf(_estado.tipo)));
    _campoFecha->establecerTexto(fechas::formatear(_estado.fecha, QStringLiteral("yMMMd")));

    if (_estado.tipo == TipoTransaccion::ingreso)
        _descripcion->establecerPista(tr("e.g. Biweekly salary"));
    else if (_estado.tipo == TipoTransaccion::transferencia)
        _descripcion->establecerPista(tr("e.g. Monthly savings"));
    else
        _descripcion->establecerPista(tr("e.g. Sunday grocery run"));

    _refrescarListas();

    _ambito->setVisible(_estado.muestraAmbito());
    _cuenta->setVisible(_estado.muestraCuenta());
    _categoria->setVisible(_estado.muestraCategoria());
    // A hidden category field takes its receipt note with it.
    if (!_estado.muestraCategoria())
        _notaReciboCategoria->hide();
    _meta->setVisible(_estado.muestraMeta());
    _filaTransferencia->setVisible(_estado.muestraTransferencia());
}

void PantallaFormTransaccion::_refrescarListas()
{
    QStringList ambitos;
    for (const Ambito &a : _estado.ambitos)
        ambitos << a.nombre;
    _ambito->establecerOpciones(ambitos, indicePorId(_estado.ambitos, _estado.ambitoId));

    QStringList cuentas;
    for (const Cuenta &c : _estado.cuentas)
        cuentas << c.nombre;
    _cuenta->establecerOpciones(cuentas, indicePorId(_estado.cuentas, _estado.cuentaId));
    // Both account fields show the same choice, since origin and account share `cuentaId`.
    _cuentaOrigen->establecerOpciones(cuentas, indicePorId(_estado.cuentas, _estado.cuentaId));

    const QList<Cuenta> destinos = _estado.cuentasDestino();
    QStringList nombresDestino;
    for (const Cuenta &c : destinos)
        nombresDestino << c.nombre;
    // Selected by position in the filtered list, which differs from `cuentas` once the origin is
    // left out.
    _cuentaDestino->establecerOpciones(nombresDestino, indicePorId(destinos, _estado.cuentaDestinoId));

    QStringList categorias;
    for (const Categoria &c : _estado.categorias)
        categorias << EstiloCategoria::nombreLocalizado(c);
    _categoria->establecerOpciones(categorias, indicePorId(_estado.categorias, _estado.categoriaId));

    QStringList metas{tr("None")};
    for (const MetaAhorro &m : _estado.metas)
        metas << m.nombre;
    // Offset by one for "None": no goal gives 0, and a goal not in the list gives -1 + 1 = 0,
    // showing "None" too.
    _meta->establecerOpciones(metas, _estado.metaId ? indicePorId(_estado.metas, _estado.metaId) + 1 : 0);
}

void PantallaFormTransaccion::_establecerGuardando(bool guardando)
{
    // Disabling the form drops the focus; a failed save gives it back so
    // the keyboard (Esc, Tab, typing) still works on the form.
    if (guardando)
        _focoAntes = QApplication::focusWidget();
    _guardando = guardando;
    if (_formulario)
        _formulario->setEnabled(!guardando);
    if (_recibos)
        _recibos->establecerGuardando(guardando);
    _botonCancelar->setEnabled(!guardando);
    _botonGuardar->setEnabled(!guardando);
    // Save is hidden, not just disabled, while the spinner shows.
    _botonGuardar->setVisible(!guardando);
    _indicadorGuardar->setVisible(guardando);
    if (!guardando) {
        // The earlier focus returns only if it is still enabled, visible and inside this page;
        // otherwise Save takes it.
        QWidget *foco = _focoAntes && _focoAntes->isEnabled() && _focoAntes->isVisible() && isAncestorOf(_focoAntes) ? _focoAntes.data()
                                                                                                                    : _botonGuardar;
        foco->setFocus(Qt::OtherFocusReason);
        _focoAntes = nullptr;
    }
}

// ---- Events ------------------------------------------------------------

bool PantallaFormTransaccion::eventFilter(QObject *objeto, QEvent *evento)
{
    if (_campoFecha && objeto == _campoFecha->editor()) {
        if (evento->type() == QEvent::MouseButtonRelease) {
            // Opened after the release is done; the event is consumed so the read-only editor does
            // nothing else with it.
            QTimer::singleShot(0, this, &PantallaFormTransaccion::_elegirFecha);
            return true;
        }
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            // Enter, Return and Space open the picker at once.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) {
                _elegirFecha();
                return true;
            }
        }
    } else if (_monto && objeto == _monto->editor() && evento->type() == QEvent::MouseButtonRelease) {
        // A tap on the amount selects all of it, ready to be typed over.
        QTimer::singleShot(0, _monto->editor(), &QLineEdit::selectAll);
    }
    return Pagina::eventFilter(objeto, evento);
}

void PantallaFormTransaccion::keyPressEvent(QKeyEvent *e)
{
    // Esc is consumed even while saving, when it does nothing.
    if (e->key() == Qt::Key_Escape) {
        if (!_guardando)
            cerrar(false);
        return;
    }
    // Enter from any single-line field reaches here and saves; on a focused
    // button it presses that button (Cancel must not save).
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && estado() == Estado::contenido) {
        if (auto *boton = qobject_cast<QAbstractButton *>(focusWidget()))
            boton->click();
        else
            _guardar();
        return;
    }
    Pagina::keyPressEvent(e);
}

void PantallaFormTransaccion::dragEnterEvent(QDragEnterEvent *e)
{
    // Accepted only outside an edit, while not saving, and for data `reciboSoltado` recognizes as
    // a receipt.
    if (!esEdicion() && !_guardando && reciboSoltado(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void PantallaFormTransaccion::dropEvent(QDropEvent *e)
{
    const std::optional<QString> ruta = reciboSoltado(e->mimeData());
    // The same checks run again at drop time, since saving may have started after the drag
    // entered.
    if (esEdicion() || _guardando || !ruta) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    adjuntarRecibo(*ruta);
}

void PantallaFormTransaccion::showEvent(QShowEvent *e)
{
    Pagina::showEvent(e);
    // A new transaction starts at the amount; edit and copy modes do not.
    if (!_enfocado && _monto && !_transaccion) {
        _enfocado = true;
        // Focus is set after showing completes; `_enfocado` limits it to the first show.
        QTimer::singleShot(0, _monto->editor(), [editor = _monto->editor()] { editor->setFocus(Qt::OtherFocusReason); });
    }
}

// ---- Draft kept over a lock --------------------------------------------

namespace {

QVariant idVariante(const std::optional<qint64> &id)
{
    // An unset id becomes an invalid QVariant; `idDe` reads invalid and null values back as unset.
    return id ? QVariant(*id) : QVariant();
}

std::optional<qint64> idDe(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
}

} // namespace

std::optional<Borrador> PantallaFormTransaccion::borrador() const
{
    // Edits of a stored transaction reopen from the list; a new one's typing
    // is what a lock would otherwise lose.
    if (_estado.esEdicion() || !_monto || estado() != Estado::contenido)
        return std::nullopt;
    const QList<ReciboPendiente> pendientes = recibosPendientes();
    // Choices alone make no draft: only typed text in a field or a pending receipt does.
    const bool escrito = !_monto->texto().trimmed().isEmpty() || !_descripcion->texto().trimmed().isEmpty()
                         || !_notas->toPlainText().trimmed().isEmpty() || !pendientes.isEmpty();
    if (!escrito)
        return std::nullopt;
    QVariantList recibos;
    // Receipts are stored as maps with the keys `restaurarBorrador` reads back.
    for (const ReciboPendiente &r : pendientes)
        recibos << QVariantMap{{QStringLiteral("ruta"), r.ruta}, {QStringLiteral("tipo"), r.tipo},
                               {QStringLiteral("nombre"), r.nombre}, {QStringLiteral("tamano"), r.tamano}};
    const QVariantMap datos{
        {QStringLiteral("tipo"), _estado.tipo},
        {QStringLiteral("fecha"), _estado.fecha},
        {QStringLiteral("ambito"), idVariante(_estado.ambitoId)},
        {QStringLiteral("cuenta"), idVariante(_estado.cuentaId)},
        {QStringLiteral("cuentaDestino"), idVariante(_estado.cuentaDestinoId)},
        {QStringLiteral("categoria"), idVariante(_estado.categoriaId)},
        {QStringLiteral("meta"), idVariante(_estado.metaId)},
        {QStringLiteral("monto"), _monto->texto()},
        {QStringLiteral("descripcion"), _descripcion->texto()},
        {QStringLiteral("notas"), _notas->toPlainText()},
        {QStringLiteral("recibos"), recibos},
    };
    return Borrador{Destino::formTransaccion, datos};
}

void PantallaFormTransaccion::restaurarBorrador(const QVariant &datos)
{
    // Same guard as `borrador`: only a loaded form that is not an edit restores.
    if (_estado.esEdicion() || !_monto || estado() != Estado::contenido)
        return;
    const QVariantMap m = datos.toMap();
    // The type and the space first (the lists follow them), then the
    // choices that are still there, then what was typed.
    try {
        // A draft without a type keeps the current one; the space changes only when the saved one
        // is still active and differs from the current one.
        _estado.cambiarTipo(m.value(QStringLiteral("tipo"), _estado.tipo).toString());
        if (const std::optional<qint64> a = idDe(m.value(QStringLiteral("ambito"))); estaEn(_estado.ambitos, a) && a != _estado.ambitoId)
            _estado.cambiarAmbito(a);
    } catch (const std::exception &e) {
        _avisarCarga(tr("Error loading categories."), e);
    }
    if (const QDate f = m.value(QStringLiteral("fecha")).toDate(); f.isValid())
        _estado.fecha = f;
    // Each saved choice is applied only if the reloaded lists still hold it; the restored category
    // is marked as the user's so receipt proposals leave it.
    if (const std::optional<qint64> c = idDe(m.value(QStringLiteral("categoria"))); estaEn(_estado.categorias, c))
    {
        _estado.categoriaId = c;
        _tocados.categoria = true;
    }
    if (const std::optional<qint64> g = idDe(m.value(QStringLiteral("meta"))); estaEn(_estado.metas, g))
        _estado.metaId = g;
    // The origin goes through `cambiarCuentaOrigen`, which may move the destination, before the
    // saved destination is checked against the accounts left.
    if (const std::optional<qint64> c = idDe(m.value(QStringLiteral("cuenta"))); estaEn(_estado.cuentas, c))
        _estado.cambiarCuentaOrigen(c);
    if (const std::optional<qint64> d = idDe(m.value(QStringLiteral("cuentaDestino"))); estaEn(_estado.cuentasDestino(), d))
        _estado.cuentaDestinoId = d;
    _monto->establecerTexto(m.value(QStringLiteral("monto")).toString());
    _descripcion->establecerTexto(m.value(QStringLiteral("descripcion")).toString());
    // Restored non-empty texts are marked as the user's here, so a receipt read later leaves them.
    _tocados.monto = _tocados.monto || !_monto->texto().trimmed().isEmpty();
    _tocados.descripcion = _tocados.descripcion || !_descripcion->texto().trimmed().isEmpty();
    // The date counts as the user's only when the draft held a valid one.
    _tocados.fecha = _tocados.fecha || m.value(QStringLiteral("fecha")).toDate().isValid();
    _notas->setPlainText(m.value(QStringLiteral("notas")).toString());
    QList<ReciboPendiente> recibos;
    // A receipt entry missing a key gets an empty text or zero size.
    for (const QVariant &v : m.value(QStringLiteral("recibos")).toList()) {
        const QVariantMap r = v.toMap();
        recibos << ReciboPendiente{r.value(QStringLiteral("ruta")).toString(), r.value(QStringLiteral("tipo")).toString(),
                                   r.value(QStringLiteral("nombre")).toString(), r.value(QStringLiteral("tamano")).toLongLong()};
    }
    if (_recibos)
        _recibos->establecerPendientes(recibos);
    _refrescar();
}
