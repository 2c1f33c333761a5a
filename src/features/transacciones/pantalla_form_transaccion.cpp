#include "features/transacciones/pantalla_form_transaccion.h"

#include "database/errores.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/meta_ahorro_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "features/transacciones/pantalla_recibos.h"
#include "features/transacciones/piezas_transacciones.h"
#include "ui/navegacion/aviso.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/estilo_categoria.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/dialogo_fecha.h"
#include "ui/widgets/indicador_progreso.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/almacen_recibos.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kIngreso = QStringLiteral("ingreso");
const QString kGasto = QStringLiteral("gasto");
const QString kTransferencia = QStringLiteral("transferencia");
const QStringList kTipos{kIngreso, kGasto, kTransferencia};

constexpr int kMaxDescripcion = 200;

// A list field with nothing chosen shows its placeholder dimmed, as a text
// field does; the style sheet keys on this property.
void marcarVacio(QComboBox *combo)
{
    const bool vacio = combo->currentIndex() < 0;
    if (combo->property("vacio").toBool() == vacio)
        return;
    combo->setProperty("vacio", vacio);
    combo->style()->unpolish(combo);
    combo->style()->polish(combo);
}
constexpr int kMaxNotas = 500;
// Fields stand in line with the cards, whose shadow margin insets them.
constexpr int kSangria = 8;

template <typename T>
int indicePorId(const QList<T> &lista, const std::optional<qint64> &id)
{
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
    if (indice < 0 || indice >= lista.size())
        return std::nullopt;
    return lista[indice].id;
}

template <typename T>
bool contiene(const QList<T> &lista, const std::optional<qint64> &id)
{
    return indicePorId(lista, id) >= 0;
}

QLabel *etiquetaCampo(const QString &texto)
{
    auto *l = new QLabel(texto);
    l->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    l->setProperty("rol", QStringLiteral("secundario"));
    l->setContentsMargins(4, 0, 0, 0);
    return l;
}

} // namespace

PantallaFormTransaccion::PantallaFormTransaccion(std::optional<Transaccion> transaccion, bool duplicar, QWidget *padre)
    : Pagina(QString(), false, padre), _transaccion(std::move(transaccion)), _duplicar(duplicar),
      _esEdicion(_transaccion.has_value() && !duplicar)
{
    setObjectName(QStringLiteral("pantallaFormTransaccion"));
    establecerTitulo(_esEdicion ? tr("Edit Transaction") : tr("New Transaction"));
    _fecha = Reloj::hoy();

    // Header: a leading Cancel with a back arrow, a trailing Save.
    _botonCancelar = botones::texto(tr("Cancel"));
    _botonCancelar->setObjectName(QStringLiteral("botonCancelar"));
    _botonCancelar->setIcon(iconos::icono(QStringLiteral("arrow_back"), 20, AppTheme::actual().barraTituloTexto));
    _botonCancelar->setStyleSheet(QStringLiteral("QPushButton { color: %1; padding: 8px 12px; } QPushButton:disabled { color: %2; }")
                                      .arg(AppTheme::actual().barraTituloTexto.name(),
                                           [] { QColor c = AppTheme::actual().barraTituloTexto; c.setAlphaF(0.4); return c.name(QColor::HexArgb); }()));
    connect(_botonCancelar, &QPushButton::clicked, this, [this] {
        if (!_guardando)
            cerrar(false);
    });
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
                                     .arg(AppTheme::actual().barraTituloTexto.name()));
    connect(_botonGuardar, &QPushButton::clicked, this, &PantallaFormTransaccion::_guardar);
    // The desktop's Save key works from every field, the notes included,
    // where Enter starts a new line.
    auto *guardar = new QAction(this);
    guardar->setShortcuts(QKeySequence::Save);
    guardar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(guardar, &QAction::triggered, this, [this] {
        if (!_errorCarga && _botonGuardar->isVisible() && _botonGuardar->isEnabled())
            _guardar();
    });
    addAction(guardar);
    lg->addWidget(_botonGuardar);
    _indicadorGuardar = new IndicadorProgreso(20, 2.0);
    _indicadorGuardar->establecerColor(AppTheme::actual().barraTituloTexto);
    _indicadorGuardar->hide();
    lg->addWidget(_indicadorGuardar);
    lg->addSpacing(8);
    agregarAccion(accionGuardar);

    _cargarDatos();
    if (_errorCarga) {
        _botonGuardar->setEnabled(false);
        auto *error = new QLabel(tr("Error loading transactions.\n%1").arg(*_errorCarga));
        error->setObjectName(QStringLiteral("errorCarga"));
        error->setAlignment(Qt::AlignCenter);
        error->setWordWrap(true);
        error->setContentsMargins(24, 24, 24, 24);
        establecerCuerpo(error);
        return;
    }
    _construir();
    _refrescar();
}

// ---- Loading -----------------------------------------------------------

void PantallaFormTransaccion::_cargarDatos()
{
    _cargando = true;
    try {
        _ambitos = AmbitoRepositorio().obtenerTodos();
        _cuentas = CuentaRepositorio().obtenerTodos();

        _tipo = kGasto;
        _fecha = Reloj::hoy();
        _ambitoId = _ambitos.isEmpty() ? std::nullopt : _ambitos.first().id;
        _cuentaId = _cuentas.isEmpty() ? std::nullopt : _cuentas.first().id;
        _cuentaDestinoId.reset();

        if (_transaccion) {
            const Transaccion &t = *_transaccion;
            _tipo = t.tipo;
            if (!_duplicar) {
                const QDate guardada = fechas::desdeTexto(t.fecha);
                if (guardada.isValid())
                    _fecha = guardada;
            }
            if (t.ambitoId)
                _ambitoId = contiene(_ambitos, t.ambitoId) ? t.ambitoId : std::nullopt;
            // An archived account gives way to the first active one.
            if (contiene(_cuentas, std::optional<qint64>(t.cuentaId)))
                _cuentaId = t.cuentaId;
            if (t.cuentaDestinoId && contiene(_cuentas, t.cuentaDestinoId))
                _cuentaDestinoId = t.cuentaDestinoId;
        }

        _categorias.clear();
        _metas.clear();
        _categoriaId.reset();
        _metaId.reset();
        if (_ambitoId) {
            const std::optional<QString> tipoCategorias = _tipo == kTransferencia ? std::nullopt : std::optional<QString>(_tipo);
            _categorias = CategoriaRepositorio().obtenerPorAmbito(*_ambitoId, true, tipoCategorias);
            _metas = MetaAhorroRepositorio().obtenerPorAmbito(*_ambitoId);
            if (!_transaccion || !_transaccion->categoriaId)
                _categoriaId = _categorias.isEmpty() ? std::nullopt : _categorias.first().id;
            else
                _categoriaId = contiene(_categorias, _transaccion->categoriaId) ? _transaccion->categoriaId
                                                                                : (_categorias.isEmpty() ? std::nullopt : _categorias.first().id);
            if (_transaccion && _transaccion->metaId && contiene(_metas, _transaccion->metaId))
                _metaId = _transaccion->metaId;
        }
    } catch (const std::exception &e) {
        _errorCarga = textoDeError(e);
    }
    _cargando = false;
}

void PantallaFormTransaccion::_cargarCategorias()
{
    if (!_ambitoId) {
        _categorias.clear();
        _categoriaId.reset();
        return;
    }
    try {
        const std::optional<QString> tipoCategorias = _tipo == kTransferencia ? std::nullopt : std::optional<QString>(_tipo);
        _categorias = CategoriaRepositorio().obtenerPorAmbito(*_ambitoId, true, tipoCategorias);
    } catch (const std::exception &e) {
        _categorias.clear();
        Aviso::mostrar(this, tr("Error loading transactions.\n%1").arg(textoDeError(e)));
    }
    if (!contiene(_categorias, _categoriaId))
        _categoriaId.reset();
    if (!_categoriaId && !_categorias.isEmpty())
        _categoriaId = _categorias.first().id;
}

void PantallaFormTransaccion::_cargarMetas()
{
    if (!_ambitoId) {
        _metas.clear();
        _metaId.reset();
        return;
    }
    try {
        _metas = MetaAhorroRepositorio().obtenerPorAmbito(*_ambitoId);
    } catch (const std::exception &e) {
        _metas.clear();
        Aviso::mostrar(this, tr("Error loading transactions.\n%1").arg(textoDeError(e)));
    }
    if (!contiene(_metas, _metaId))
        _metaId.reset();
}

// ---- Changes -----------------------------------------------------------

void PantallaFormTransaccion::_cambiarTipo(const QString &tipo)
{
    _tipo = tipo;
    _categorias.clear();
    _categoriaId.reset();
    if (tipo != kIngreso)
        _metaId.reset();
    if (tipo != kTransferencia)
        _cargarCategorias();
    _refrescar();
}

void PantallaFormTransaccion::_cambiarAmbito(int indice)
{
    _ambitoId = idEn(_ambitos, indice);
    _categorias.clear();
    _metas.clear();
    _categoriaId.reset();
    _metaId.reset();
    if (_tipo != kTransferencia)
        _cargarCategorias();
    _cargarMetas();
    _refrescar();
}

void PantallaFormTransaccion::_cambiarCuentaOrigen(int indice)
{
    _cuentaId = idEn(_cuentas, indice);
    if (_cuentaDestinoId && _cuentaDestinoId == _cuentaId) {
        _cuentaDestinoId.reset();
        for (const Cuenta &c : _cuentas)
            if (c.id != _cuentaId) {
                _cuentaDestinoId = c.id;
                break;
            }
    }
    _refrescar();
}

QList<Cuenta> PantallaFormTransaccion::_cuentasDestino() const
{
    QList<Cuenta> r;
    for (const Cuenta &c : _cuentas)
        if (c.id != _cuentaId)
            r << c;
    return r;
}

QDate PantallaFormTransaccion::_fechaMaxima(const QDate &hoy)
{
    // Year, month + 1 and day, as a calendar that rolls an overflowing day
    // into the following month (31 January -> 3 March).
    const QDate primero = QDate(hoy.year(), hoy.month(), 1).addMonths(1);
    return primero.addDays(hoy.day() - 1);
}

void PantallaFormTransaccion::_elegirFecha()
{
    if (_guardando)
        return;
    const QDate maxima = _fechaMaxima(Reloj::hoy());
    const QDate inicial = _fecha > maxima ? maxima : _fecha;
    QPointer<PantallaFormTransaccion> yo(this);
    const std::optional<QDate> elegida = DialogoFecha::elegir(this, inicial, fechaMinima(), maxima);
    if (!yo || !elegida)
        return;
    _fecha = *elegida;
    _refrescar();
}

// ---- Validation and saving -------------------------------------------------

std::optional<double> PantallaFormTransaccion::_leerMonto(const QString &texto)
{
    QString limpio = texto.trimmed();
    limpio.remove(QLatin1Char(','));
    bool ok = false;
    const double valor = limpio.toDouble(&ok);
    // Infinity would be stored as an amount no sum survives.
    if (!ok || !std::isfinite(valor) || valor <= 0)
        return std::nullopt;
    return valor;
}

QString PantallaFormTransaccion::_montoParaCampo(double monto)
{
    if (std::isfinite(monto) && monto == std::floor(monto) && std::fabs(monto) < 1e15)
        return QString::number(qint64(monto));
    return QString::number(monto, 'f', 2);
}

QString PantallaFormTransaccion::_formatearTamano(qint64 bytes)
{
    return piezas::formatearTamano(bytes);
}

bool PantallaFormTransaccion::_validar()
{
    bool valido = true;
    if (!_leerMonto(_monto->texto())) {
        _monto->establecerError(tr("Amount must be greater than 0."));
        valido = false;
    } else {
        _monto->establecerError(QString());
    }
    if (_descripcion->texto().trimmed().isEmpty()) {
        _descripcion->establecerError(tr("Description is required."));
        valido = false;
    } else {
        _descripcion->establecerError(QString());
    }
    return valido;
}

void PantallaFormTransaccion::_guardar()
{
    if (_guardando || _errorCarga || !_monto)
        return;
    if (!_validar() || !_cuentaId)
        return;
    if (_tipo == kTransferencia && (!_cuentaDestinoId || *_cuentaDestinoId == *_cuentaId)) {
        Aviso::mostrar(this, tr("Origin and destination accounts must be different."));
        return;
    }
    _establecerGuardando(true);
    try {
        Transaccion t;
        if (_esEdicion)
            t.id = _transaccion->id;
        t.fecha = fechas::textoFecha(_fecha);
        t.descripcion = _descripcion->texto().trimmed();
        t.monto = *_leerMonto(_monto->texto());
        t.tipo = _tipo;
        t.cuentaId = *_cuentaId;
        if (_tipo == kTransferencia)
            t.cuentaDestinoId = _cuentaDestinoId;
        else
            t.categoriaId = _categoriaId;
        t.ambitoId = _ambitoId;
        if (_tipo == kIngreso)
            t.metaId = _metaId;
        const QString notas = _notas->toPlainText().trimmed();
        if (!notas.isEmpty())
            t.notas = notas;
        if (_esEdicion) {
            t.creadoEn = _transaccion->creadoEn;
            t.actualizadoEn = fechas::ahoraIso();
        } else {
            t.creadoEn = _idGuardado ? _creadoGuardado : fechas::ahoraIso();
        }

        const TransaccionRepositorio repo;
        if (_esEdicion) {
            repo.actualizar(t);
        } else {
            if (_idGuardado) {
                t.id = _idGuardado;
                repo.actualizar(t);
            } else {
                _idGuardado = repo.crear(t);
                _creadoGuardado = t.creadoEn;
            }
            _guardarRecibosPendientes(*_idGuardado);
        }
    } catch (const std::exception &e) {
        _establecerGuardando(false);
        _refrescarPendientes();
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoDeError(e)));
        return;
    }
    cerrar(true);
}

void PantallaFormTransaccion::_guardarRecibosPendientes(qint64 transaccionId)
{
    // Stored ones leave the list at once, so a failure half-way leaves only
    // the rest for the next save.
    const AlmacenRecibos almacen;
    while (!_pendientes.isEmpty()) {
        const ReciboPendiente &p = _pendientes.first();
        almacen.adjuntar(transaccionId, p.ruta, p.tipo, p.nombre);
        _pendientes.removeFirst();
    }
}

// ---- Receipts ----------------------------------------------------------

void PantallaFormTransaccion::_mostrarOpcionesAgregar()
{
    if (_adjuntando || _guardando)
        return;
    QPointer<PantallaFormTransaccion> yo(this);
    piezas::abrirHojaAdjuntar(
        this,
        [yo](FuenteImagen fuente) {
            if (yo)
                yo->_adjuntarImagenPendiente(fuente);
        },
        [yo] {
            if (yo)
                yo->_adjuntarPdfPendiente();
        });
}

void PantallaFormTransaccion::_adjuntarImagenPendiente(FuenteImagen fuente)
{
    _agregarPendiente([this, fuente] { return Plataforma::actual().elegirImagen(window(), fuente); }, QStringLiteral("imagen"),
                      [](const QFileInfo &info) { return AlmacenRecibos::nombreParaImagen(info.filePath()); });
}

void PantallaFormTransaccion::_adjuntarPdfPendiente()
{
    _agregarPendiente([this] { return Plataforma::actual().elegirArchivo(window(), tr("Choose a PDF file"), true); },
                      QStringLiteral("pdf"), [](const QFileInfo &info) { return AlmacenRecibos::nombreParaPdf(info.fileName()); });
}

void PantallaFormTransaccion::_agregarPendiente(const std::function<std::optional<QString>()> &elegir, const QString &tipo,
                                                const std::function<QString(const QFileInfo &)> &nombrar)
{
    QPointer<PantallaFormTransaccion> yo(this);
    try {
        const std::optional<QString> ruta = elegir();
        if (!yo || !ruta)
            return;
        _establecerAdjuntando(true);
        const QFileInfo info(*ruta);
        if (!info.isFile())
            throw ErrorOperacion(tr("File not found: %1").arg(*ruta));
        _pendientes << ReciboPendiente{*ruta, tipo, nombrar(info), info.size()};
    } catch (const std::exception &e) {
        if (yo)
            Aviso::mostrar(this, tr("Error saving: %1").arg(textoDeError(e)));
    }
    if (yo) {
        _establecerAdjuntando(false);
        _refrescarPendientes();
    }
}

void PantallaFormTransaccion::_abrirRecibos()
{
    if (!_transaccion || !_transaccion->id || _guardando)
        return;
    piezas::abrirPagina(this, new PantallaRecibos(*_transaccion->id, _transaccion->descripcion));
}

// ---- Building and drawing ----------------------------------------------------

PantallaFormTransaccion::CampoLista PantallaFormTransaccion::_campoLista(const QString &etiqueta, const char *nombreObjeto)
{
    CampoLista c;
    c.contenedor = new QWidget;
    auto *l = new QVBoxLayout(c.contenedor);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    l->addWidget(etiquetaCampo(etiqueta));
    c.combo = new QComboBox;
    c.combo->setObjectName(QString::fromLatin1(nombreObjeto));
    c.combo->setAccessibleName(etiqueta);
    c.combo->setMinimumHeight(50);
    c.combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c.combo->setMinimumContentsLength(4);
    // Scrolling past a field must not take the focus (see eventFilter).
    c.combo->setFocusPolicy(Qt::StrongFocus);
    connect(c.combo, &QComboBox::currentIndexChanged, c.combo, [combo = c.combo] { marcarVacio(combo); });
    l->addWidget(c.combo);
    // The theme draws no arrow: a chevron says it opens a list.
    auto *flecha = iconos::etiqueta(QStringLiteral("expand_more"), 22, AppTheme::actual().onSurfaceVariant, c.combo);
    flecha->setAttribute(Qt::WA_TransparentForMouseEvents);
    c.combo->installEventFilter(this);
    c.combo->setProperty("flecha", QVariant::fromValue<QWidget *>(flecha));
    c.contenedor->setContentsMargins(kSangria, 0, kSangria, 0);
    return c;
}

void PantallaFormTransaccion::_construir()
{
    const Paleta &tema = AppTheme::actual();
    _formulario = new QWidget;
    _formulario->setObjectName(QStringLiteral("formulario"));
    auto *l = new QVBoxLayout(_formulario);
    l->setContentsMargins(8, 16, 8, 96);
    l->setSpacing(16);

    // Type segments.
    auto *segmentos = new QFrame;
    segmentos->setObjectName(QStringLiteral("segmentosTipo"));
    segmentos->setStyleSheet(QStringLiteral(
        "QFrame#segmentosTipo { border: 1px solid %1; border-radius: 14px; background: %2; }"
        "QPushButton { border-radius: 10px; padding: 10px 8px; color: %3; font-size: 14px; font-weight: 600; background: transparent; }"
        "QPushButton:checked { background: %4; color: %5; }"
        "QPushButton:focus { border: 2px solid %6; }")
                                 .arg(tema.outlineVariant.name(), tema.campoRelleno.name(), tema.onSurfaceVariant.name(),
                                      tema.primaryContainer.name(), tema.onPrimaryContainer.name(), tema.primary.name()));
    auto *ls = new QHBoxLayout(segmentos);
    ls->setContentsMargins(4, 4, 4, 4);
    ls->setSpacing(4);
    _segmentos = new QButtonGroup(this);
    _segmentos->setExclusive(true);
    const QList<std::tuple<QString, const char *, QString, QString>> tipos{
        {kIngreso, "segmentoIngreso", QCoreApplication::translate("TipoTransaccion", "Income"), QStringLiteral("trending_up")},
        {kGasto, "segmentoGasto", QCoreApplication::translate("TipoTransaccion", "Expense"), QStringLiteral("trending_down")},
        {kTransferencia, "segmentoTransferencia", QCoreApplication::translate("TipoTransaccion", "Transfer"), QStringLiteral("swap_horiz")},
    };
    for (int i = 0; i < tipos.size(); ++i) {
        const auto &[codigo, nombre, texto, icono] = tipos[i];
        auto *b = new QPushButton(texto);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAccessibleName(texto);
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(iconos::icono(icono, 18, tema.onSurfaceVariant));
        _segmentos->addButton(b, i);
        ls->addWidget(b, 1);
    }
    connect(_segmentos, &QButtonGroup::idClicked, this, [this](int id) {
        if (kTipos.value(id) != _tipo)
            _cambiarTipo(kTipos.value(id));
    });
    auto *filaSegmentos = new QWidget;
    auto *lfs = new QHBoxLayout(filaSegmentos);
    lfs->setContentsMargins(kSangria, 0, kSangria, 0);
    lfs->addWidget(segmentos);
    l->addWidget(filaSegmentos);

    _monto = new CampoTexto(tr("Amount *"));
    _monto->setObjectName(QStringLiteral("campoMonto"));
    _monto->establecerPrefijo(QStringLiteral("$ "));
    _monto->editor()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _monto->editor()->installEventFilter(this);
    _monto->setContentsMargins(kSangria, 0, kSangria, 0);
    l->addWidget(_monto);

    _campoFecha = new CampoTexto(tr("Date"));
    _campoFecha->setObjectName(QStringLiteral("campoFecha"));
    _campoFecha->establecerIcono(QStringLiteral("calendar_today"));
    _campoFecha->editor()->setReadOnly(true);
    _campoFecha->editor()->setCursor(Qt::PointingHandCursor);
    _campoFecha->editor()->installEventFilter(this);
    _campoFecha->setContentsMargins(kSangria, 0, kSangria, 0);
    l->addWidget(_campoFecha);

    _ambito = _campoLista(tr("Space"), "campoAmbito");
    connect(_ambito.combo, &QComboBox::currentIndexChanged, this, &PantallaFormTransaccion::_cambiarAmbito);
    l->addWidget(_ambito.contenedor);

    _cuenta = _campoLista(tr("Account"), "campoCuenta");
    connect(_cuenta.combo, &QComboBox::currentIndexChanged, this, &PantallaFormTransaccion::_cambiarCuentaOrigen);
    l->addWidget(_cuenta.contenedor);

    _categoria = _campoLista(tr("Category"), "campoCategoria");
    connect(_categoria.combo, &QComboBox::currentIndexChanged, this, [this](int i) { _categoriaId = idEn(_categorias, i); });
    l->addWidget(_categoria.contenedor);

    _meta = _campoLista(tr("Savings goal (optional)"), "campoMeta");
    connect(_meta.combo, &QComboBox::currentIndexChanged, this, [this](int i) { _metaId = i <= 0 ? std::nullopt : idEn(_metas, i - 1); });
    l->addWidget(_meta.contenedor);

    auto *transferencia = new QWidget;
    auto *lt = new QHBoxLayout(transferencia);
    lt->setContentsMargins(kSangria, 0, kSangria, 0);
    lt->setSpacing(12);
    _cuentaOrigen = _campoLista(tr("From account"), "campoCuentaOrigen");
    connect(_cuentaOrigen.combo, &QComboBox::currentIndexChanged, this, &PantallaFormTransaccion::_cambiarCuentaOrigen);
    _cuentaDestino = _campoLista(tr("To account"), "campoCuentaDestino");
    _cuentaDestino.combo->setPlaceholderText(tr("Choose an account"));
    connect(_cuentaDestino.combo, &QComboBox::currentIndexChanged, this, [this](int i) {
        _cuentaDestinoId = idEn(_cuentasDestino(), i);
        _refrescar();
    });
    _cuentaOrigen.contenedor->setContentsMargins(0, 0, 0, 0);
    _cuentaDestino.contenedor->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(_cuentaOrigen.contenedor, 1);
    lt->addWidget(iconos::etiqueta(QStringLiteral("arrow_forward"), 20, tema.onSurfaceVariant), 0, Qt::AlignBottom);
    lt->addWidget(_cuentaDestino.contenedor, 1);
    l->addWidget(transferencia);
    _filaTransferencia = transferencia;

    _descripcion = new CampoTexto(tr("Description *"));
    _descripcion->setObjectName(QStringLiteral("campoDescripcion"));
    _descripcion->editor()->setMaxLength(kMaxDescripcion);
    _descripcion->setContentsMargins(kSangria, 0, kSangria, 0);
    l->addWidget(_descripcion);

    auto *notas = new QWidget;
    auto *ln = new QVBoxLayout(notas);
    ln->setContentsMargins(kSangria, 0, kSangria, 0);
    ln->setSpacing(6);
    ln->addWidget(etiquetaCampo(tr("Notes (optional)")));
    _notas = new QPlainTextEdit;
    _notas->setObjectName(QStringLiteral("campoNotas"));
    _notas->setAccessibleName(tr("Notes (optional)"));
    _notas->setTabChangesFocus(true);
    const int linea = QFontMetrics(_notas->font()).lineSpacing();
    _notas->setFixedHeight(3 * linea + 32);
    connect(_notas, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = _notas->toPlainText();
        if (texto.size() <= kMaxNotas)
            return;
        QSignalBlocker bloqueo(_notas);
        _notas->setPlainText(texto.left(kMaxNotas));
        _notas->moveCursor(QTextCursor::End);
    });
    ln->addWidget(_notas);
    l->addWidget(notas);

    // Receipts.
    auto *tituloRecibos = new QLabel(tr("Receipts"));
    tituloRecibos->setFont(AppTheme::fuente(EstiloTexto::titleSmall));
    tituloRecibos->setContentsMargins(kSangria, 8, kSangria, 0);
    l->addWidget(tituloRecibos);
    if (_esEdicion) {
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
        auto *fila = new QWidget;
        auto *lf = new QHBoxLayout(fila);
        lf->setContentsMargins(0, 0, 0, 0);
        lf->setSpacing(12);
        auto *marco = new QWidget;
        marco->setFixedSize(40, 40);
        auto *lm = new QHBoxLayout(marco);
        lm->setContentsMargins(0, 0, 0, 0);
        _iconoAgregar = piezas::mosaicoIcono(QStringLiteral("add_a_photo"), tema.primary, 40, 22);
        lm->addWidget(_iconoAgregar);
        _indicadorAdjuntar = new IndicadorProgreso(22, 2.5);
        _indicadorAdjuntar->hide();
        lm->addWidget(_indicadorAdjuntar, 0, Qt::AlignCenter);
        lf->addWidget(marco);
        auto *texto = new QLabel(tr("Add receipt"));
        texto->setFont(AppTheme::fuente(EstiloTexto::titleSmall));
        lf->addWidget(texto, 1);
        _tarjetaAgregar = new TarjetaApp(fila);
        _tarjetaAgregar->setObjectName(QStringLiteral("tarjetaAgregarRecibo"));
        _tarjetaAgregar->setAccessibleName(texto->text());
        _tarjetaAgregar->establecerRelleno(12);
        _tarjetaAgregar->establecerAccion([this] { _mostrarOpcionesAgregar(); });
        l->addWidget(_tarjetaAgregar);
        auto *pendientes = new QWidget;
        pendientes->setObjectName(QStringLiteral("recibosPendientes"));
        _listaPendientes = new QVBoxLayout(pendientes);
        _listaPendientes->setContentsMargins(0, 0, 0, 0);
        _listaPendientes->setSpacing(0);
        l->addWidget(pendientes);
    }
    l->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("desplazamientoFormulario"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(new CuerpoCentrado(_formulario));
    establecerCuerpo(scroll);

    // The saved values go into the inputs once; later the inputs are the truth.
    if (_transaccion) {
        _monto->establecerTexto(_montoParaCampo(_transaccion->monto));
        _descripcion->establecerTexto(_transaccion->descripcion);
        _notas->setPlainText(_transaccion->notas.value_or(QString()));
    }
    setTabOrder(_botonCancelar, _botonGuardar);
}

void PantallaFormTransaccion::_refrescar()
{
    if (!_formulario)
        return;
    if (auto *b = _segmentos->button(int(kTipos.indexOf(_tipo))))
        b->setChecked(true);
    _campoFecha->establecerTexto(fechas::formatear(_fecha, QStringLiteral("yMMMd")));

    if (_tipo == kIngreso)
        _descripcion->establecerPista(tr("e.g. Biweekly salary"));
    else if (_tipo == kTransferencia)
        _descripcion->establecerPista(tr("e.g. Monthly savings"));
    else
        _descripcion->establecerPista(tr("e.g. Sunday grocery run"));

    _refrescarListas();

    const bool transferencia = _tipo == kTransferencia;
    _ambito.contenedor->setVisible(!_ambitos.isEmpty());
    _cuenta.contenedor->setVisible(!transferencia);
    _categoria.contenedor->setVisible(!transferencia && _ambitoId && !_categorias.isEmpty());
    _meta.contenedor->setVisible(_tipo == kIngreso && !_metas.isEmpty());
    _filaTransferencia->setVisible(transferencia);
}

void PantallaFormTransaccion::_refrescarListas()
{
    auto llenar = [](QComboBox *combo, const QStringList &textos, int actual) {
        const QSignalBlocker bloqueo(combo);
        combo->clear();
        combo->addItems(textos);
        combo->setCurrentIndex(actual);
        marcarVacio(combo);
    };
    QStringList ambitos;
    for (const Ambito &a : _ambitos)
        ambitos << a.nombre;
    llenar(_ambito.combo, ambitos, indicePorId(_ambitos, _ambitoId));

    QStringList cuentas;
    for (const Cuenta &c : _cuentas)
        cuentas << c.nombre;
    llenar(_cuenta.combo, cuentas, indicePorId(_cuentas, _cuentaId));
    llenar(_cuentaOrigen.combo, cuentas, indicePorId(_cuentas, _cuentaId));

    const QList<Cuenta> destinos = _cuentasDestino();
    QStringList nombresDestino;
    for (const Cuenta &c : destinos)
        nombresDestino << c.nombre;
    llenar(_cuentaDestino.combo, nombresDestino, indicePorId(destinos, _cuentaDestinoId));

    QStringList categorias;
    for (const Categoria &c : _categorias)
        categorias << EstiloCategoria::nombreLocalizado(c);
    llenar(_categoria.combo, categorias, indicePorId(_categorias, _categoriaId));

    QStringList metas{tr("None")};
    for (const MetaAhorro &m : _metas)
        metas << m.nombre;
    llenar(_meta.combo, metas, _metaId ? indicePorId(_metas, _metaId) + 1 : 0);
}

void PantallaFormTransaccion::_refrescarPendientes()
{
    if (!_listaPendientes)
        return;
    while (QLayoutItem *item = _listaPendientes->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    const Paleta &tema = AppTheme::actual();
    for (int i = 0; i < _pendientes.size(); ++i) {
        const ReciboPendiente &p = _pendientes[i];
        auto *fila = new QWidget;
        auto *lf = new QHBoxLayout(fila);
        lf->setContentsMargins(0, 0, 0, 0);
        lf->setSpacing(12);
        const bool imagen = p.tipo == QLatin1String("imagen");
        lf->addWidget(piezas::mosaicoIcono(imagen ? QStringLiteral("image") : QStringLiteral("picture_as_pdf"),
                                           imagen ? tema.primary : tema.error, 40, 22));
        auto *textos = new QVBoxLayout;
        textos->setSpacing(2);
        auto *nombre = new QLabel;
        nombre->setObjectName(QStringLiteral("nombrePendiente"));
        nombre->setMinimumWidth(40);
        nombre->setText(nombre->fontMetrics().elidedText(p.nombre, Qt::ElideRight, 420));
        nombre->setToolTip(p.nombre);
        textos->addWidget(nombre);
        auto *tamano = new QLabel(_formatearTamano(p.tamano));
        tamano->setObjectName(QStringLiteral("tamanoPendiente"));
        tamano->setProperty("rol", QStringLiteral("secundario"));
        tamano->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
        textos->addWidget(tamano);
        lf->addLayout(textos, 1);
        auto *quitar = botones::icono(QStringLiteral("close"), tr("Remove"));
        quitar->setObjectName(QStringLiteral("botonQuitarPendiente"));
        quitar->setFixedSize(40, 40);
        quitar->setEnabled(!_guardando);
        connect(quitar, &QToolButton::clicked, this, [this, i] {
            if (_guardando || i >= _pendientes.size())
                return;
            _pendientes.removeAt(i);
            _refrescarPendientes();
        });
        lf->addWidget(quitar);
        auto *tarjeta = new TarjetaApp(fila);
        tarjeta->setObjectName(QStringLiteral("tarjetaPendiente"));
        tarjeta->establecerRelleno(10);
        _listaPendientes->addWidget(tarjeta);
    }
}

void PantallaFormTransaccion::_establecerGuardando(bool guardando)
{
    _guardando = guardando;
    if (_formulario)
        _formulario->setEnabled(!guardando);
    _botonCancelar->setEnabled(!guardando);
    _botonGuardar->setEnabled(!guardando);
    _botonGuardar->setVisible(!guardando);
    _indicadorGuardar->setVisible(guardando);
}

void PantallaFormTransaccion::_establecerAdjuntando(bool adjuntando)
{
    _adjuntando = adjuntando;
    if (_iconoAgregar)
        _iconoAgregar->setVisible(!adjuntando);
    if (_indicadorAdjuntar)
        _indicadorAdjuntar->setVisible(adjuntando);
}

// ---- Events ------------------------------------------------------------

bool PantallaFormTransaccion::eventFilter(QObject *objeto, QEvent *evento)
{
    if (_campoFecha && objeto == _campoFecha->editor()) {
        if (evento->type() == QEvent::MouseButtonRelease) {
            QTimer::singleShot(0, this, &PantallaFormTransaccion::_elegirFecha);
            return true;
        }
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) {
                _elegirFecha();
                return true;
            }
        }
    } else if (evento->type() == QEvent::Resize && objeto->property("flecha").isValid()) {
        auto *combo = static_cast<QWidget *>(objeto);
        if (auto *flecha = combo->property("flecha").value<QWidget *>())
            flecha->move(combo->width() - flecha->width() - 12, (combo->height() - flecha->height()) / 2);
    } else if (evento->type() == QEvent::Wheel && objeto->property("flecha").isValid()) {
        // A wheel turned over a list field scrolls the form: it must never
        // change a choice the user is scrolling past.
        for (QWidget *w = static_cast<QWidget *>(objeto)->parentWidget(); w; w = w->parentWidget()) {
            if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
                QCoreApplication::sendEvent(area->verticalScrollBar(), evento);
                break;
            }
        }
        return true;
    } else if (_monto && objeto == _monto->editor() && evento->type() == QEvent::MouseButtonRelease) {
        // A tap on the amount selects all of it, ready to be typed over.
        QTimer::singleShot(0, _monto->editor(), &QLineEdit::selectAll);
    }
    return Pagina::eventFilter(objeto, evento);
}

void PantallaFormTransaccion::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        if (!_guardando)
            cerrar(false);
        return;
    }
    // Enter from any single-line field reaches here and saves; on a focused
    // button it presses that button (Cancel must not save).
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !_errorCarga) {
        if (auto *boton = qobject_cast<QAbstractButton *>(focusWidget()))
            boton->click();
        else
            _guardar();
        return;
    }
    Pagina::keyPressEvent(e);
}

void PantallaFormTransaccion::showEvent(QShowEvent *e)
{
    Pagina::showEvent(e);
    // A new transaction starts at the amount; edit and copy modes do not.
    if (!_enfocado && _monto && !_transaccion) {
        _enfocado = true;
        QTimer::singleShot(0, _monto->editor(), [editor = _monto->editor()] { editor->setFocus(Qt::OtherFocusReason); });
    }
}

// ---- Draft kept over a lock --------------------------------------------

namespace {

QVariant idVariante(const std::optional<qint64> &id)
{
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
    if (_esEdicion || _errorCarga || !_monto || _idGuardado)
        return std::nullopt;
    const bool escrito = !_monto->texto().trimmed().isEmpty() || !_descripcion->texto().trimmed().isEmpty()
                         || !_notas->toPlainText().trimmed().isEmpty() || !_pendientes.isEmpty();
    if (!escrito)
        return std::nullopt;
    QVariantList pendientes;
    for (const ReciboPendiente &p : _pendientes)
        pendientes << QVariantMap{{QStringLiteral("ruta"), p.ruta}, {QStringLiteral("tipo"), p.tipo},
                                  {QStringLiteral("nombre"), p.nombre}, {QStringLiteral("tamano"), p.tamano}};
    const QVariantMap datos{
        {QStringLiteral("tipo"), _tipo},
        {QStringLiteral("fecha"), _fecha},
        {QStringLiteral("ambito"), idVariante(_ambitoId)},
        {QStringLiteral("cuenta"), idVariante(_cuentaId)},
        {QStringLiteral("cuentaDestino"), idVariante(_cuentaDestinoId)},
        {QStringLiteral("categoria"), idVariante(_categoriaId)},
        {QStringLiteral("meta"), idVariante(_metaId)},
        {QStringLiteral("monto"), _monto->texto()},
        {QStringLiteral("descripcion"), _descripcion->texto()},
        {QStringLiteral("notas"), _notas->toPlainText()},
        {QStringLiteral("pendientes"), pendientes},
    };
    return Borrador{Destino::formTransaccion, datos};
}

void PantallaFormTransaccion::restaurarBorrador(const QVariant &datos)
{
    if (_esEdicion || _errorCarga || !_monto)
        return;
    const QVariantMap m = datos.toMap();
    // Lists first (they follow the type and the space), then the choices
    // that are still there, then the typed text.
    _tipo = m.value(QStringLiteral("tipo"), _tipo).toString();
    if (const QDate f = m.value(QStringLiteral("fecha")).toDate(); f.isValid())
        _fecha = f;
    if (const std::optional<qint64> a = idDe(m.value(QStringLiteral("ambito"))); contiene(_ambitos, a))
        _ambitoId = a;
    _categoriaId = idDe(m.value(QStringLiteral("categoria")));
    _metaId = idDe(m.value(QStringLiteral("meta")));
    if (_tipo != kTransferencia)
        _cargarCategorias();
    _cargarMetas();
    if (const std::optional<qint64> c = idDe(m.value(QStringLiteral("cuenta"))); contiene(_cuentas, c))
        _cuentaId = c;
    if (const std::optional<qint64> d = idDe(m.value(QStringLiteral("cuentaDestino"))); contiene(_cuentas, d))
        _cuentaDestinoId = d;
    _monto->establecerTexto(m.value(QStringLiteral("monto")).toString());
    _descripcion->establecerTexto(m.value(QStringLiteral("descripcion")).toString());
    _notas->setPlainText(m.value(QStringLiteral("notas")).toString());
    _pendientes.clear();
    for (const QVariant &v : m.value(QStringLiteral("pendientes")).toList()) {
        const QVariantMap p = v.toMap();
        _pendientes << ReciboPendiente{p.value(QStringLiteral("ruta")).toString(), p.value(QStringLiteral("tipo")).toString(),
                                       p.value(QStringLiteral("nombre")).toString(), p.value(QStringLiteral("tamano")).toLongLong()};
    }
    _refrescar();
    _refrescarPendientes();
}
