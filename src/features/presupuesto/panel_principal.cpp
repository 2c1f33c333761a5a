#include "features/presupuesto/panel_principal.h"

#include "preferencias/idioma.h"
#include "preferencias/notificadores.h"
#include "database/errores.h"
#include "features/presupuesto/piezas_panel.h"
#include "preferencias/preferencias_idioma.h"
#include "sync/servicio_sync.h"
#include "ui/graficas/grafica_dona.h"
#include "ui/graficas/mini_grafica.h"
#include "ui/navegacion/dialogos.h"
#include "ui/navegacion/hoja_inferior.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/estilo_categoria.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/indicador_progreso.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"

#include <QAction>
#include <QDebug>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Focus is marked only once the keyboard moved it, as Qt's own styles do.
bool focoVisible(const QWidget *w)
{
    return w->hasFocus() && w->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

QColor conAlfa(QColor c, qreal a)
{
    c.setAlphaF(std::clamp(a, 0.0, 1.0));
    return c;
}

QString colorCss(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

QLabel *etiqueta(const QString &texto, EstiloTexto estilo, const QString &nombre = QString(), bool negrita = false)
{
    auto *l = new QLabel(texto);
    QFont f = AppTheme::fuente(estilo);
    if (negrita)
        f.setWeight(QFont::Bold);
    l->setFont(f);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    return l;
}

QLabel *secundaria(const QString &texto, EstiloTexto estilo, const QString &nombre = QString())
{
    auto *l = etiqueta(texto, estilo, nombre);
    l->setProperty("rol", QStringLiteral("secundario"));
    return l;
}

// A rounded square tinted with a colour, holding an icon in that colour.
QLabel *azulejo(const QString &icono, const QColor &color, int lado, int tamanoIcono, qreal tinte, int radio)
{
    auto *l = iconos::etiqueta(icono, tamanoIcono, color);
    l->setStyleSheet(l->styleSheet() + QStringLiteral(" background: %1; border-radius: %2px;").arg(colorCss(conAlfa(color, tinte))).arg(radio));
    l->setFixedSize(lado, lado);
    return l;
}

EtiquetaLinea *linea(const QString &texto, EstiloTexto estilo, const QString &nombre = QString(), bool negrita = false)
{
    auto *l = new EtiquetaLinea(texto);
    QFont f = AppTheme::fuente(estilo);
    if (negrita)
        f.setWeight(QFont::Bold);
    l->setFont(f);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    l->setAccessibleName(texto);
    return l;
}

QFrame *divisorSangrado(int sangria)
{
    auto *envoltorio = new QFrame;
    auto *l = new QHBoxLayout(envoltorio);
    l->setContentsMargins(sangria, 0, 0, 0);
    auto *d = new QFrame;
    d->setProperty("rol", QStringLiteral("divisor"));
    d->setFixedHeight(1);
    l->addWidget(d);
    return envoltorio;
}

// A card whose border takes a colour of its own.
class TarjetaConBorde : public TarjetaApp {
public:
    TarjetaConBorde(QWidget *contenido, const QColor &borde) : TarjetaApp(contenido), _borde(borde) {}

protected:
    void paintEvent(QPaintEvent *e) override
    {
        TarjetaApp::paintEvent(e);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF caja = QRectF(rect()).adjusted(kMargenSombra + 0.5, kMargenSombra + 0.5, -kMargenSombra - 0.5, -kMargenSombra - 0.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(_borde, 1));
        p.drawRoundedRect(caja, 16, 16);
    }

private:
    QColor _borde;
};

// A choice of the appearance and language dialogs: icon, label and a check
// mark on the one in force.
class OpcionDialogo : public QAbstractButton {
public:
    OpcionDialogo(const QString &icono, const QString &texto, bool actual) : _icono(icono), _actual(actual)
    {
        setText(texto);
        setAccessibleName(texto);
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setFont(AppTheme::fuente(EstiloTexto::bodyLarge));
        setProperty("actual", actual);
    }
    bool actual() const { return _actual; }
    QSize sizeHint() const override { return {280, 52}; }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(e);
    }

    void paintEvent(QPaintEvent *) override
    {
        const Paleta &tema = AppTheme::actual();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || focoVisible(this)) {
            p.setPen(Qt::NoPen);
            p.setBrush(conAlfa(tema.texto, focoVisible(this) ? 0.10 : 0.06));
            p.drawRoundedRect(QRectF(rect()), 12, 12);
        }
        int x = 12;
        if (!_icono.isEmpty()) {
            p.setFont(iconos::fuente(24));
            p.setPen(tema.onSurfaceVariant);
            p.drawText(QRect(x, 0, 24, height()), Qt::AlignCenter, _icono);
            x += 40;
        }
        p.setFont(font());
        p.setPen(tema.texto);
        p.drawText(QRect(x, 0, width() - x - 44, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (_actual) {
            p.setFont(iconos::fuente(24));
            p.setPen(tema.primary);
            p.drawText(QRect(width() - 40, 0, 28, height()), Qt::AlignCenter, QStringLiteral("check"));
        }
    }

private:
    QString _icono;
    bool _actual;
};

} // namespace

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
    raiz->addWidget(zona, 1);
    construirBarraInferior();
    raiz->addWidget(_barra);

    _botonNueva = new QToolButton(this);
    _botonNueva->setObjectName(QStringLiteral("botonNuevaTransaccion"));
    _botonNueva->setText(QStringLiteral("add"));
    _botonNueva->setToolTip(tr("New transaction"));
    _botonNueva->setAccessibleName(tr("New transaction"));
    _botonNueva->setCursor(Qt::PointingHandCursor);
    _botonNueva->setFocusPolicy(Qt::StrongFocus);
    _botonNueva->setFixedSize(56, 56);
    const Paleta &p = AppTheme::actual();
    _botonNueva->setStyleSheet(QStringLiteral("QToolButton#botonNuevaTransaccion { background: %1; color: %2; border-radius: 28px; font-size: 28px; }"
                                              "QToolButton#botonNuevaTransaccion:hover, QToolButton#botonNuevaTransaccion:focus { background: %3; }"
                                              "QToolButton#botonNuevaTransaccion:disabled { background: %4; color: %5; }")
                                   .arg(colorCss(p.primary), colorCss(p.onPrimary), colorCss(p.oscuro ? p.primary.lighter(112) : p.primary.lighter(125)),
                                        colorCss(conAlfa(p.texto, 0.12)), colorCss(conAlfa(p.texto, 0.38))));
    auto *sombra = new QGraphicsDropShadowEffect(_botonNueva);
    sombra->setBlurRadius(10);
    sombra->setOffset(0, 2);
    sombra->setColor(QColor(0, 0, 0, 80));
    _botonNueva->setGraphicsEffect(sombra);
    _botonNueva->setEnabled(destinos::disponible(Destino::formTransaccion));
    connect(_botonNueva, &QToolButton::clicked, this, &PanelPrincipal::nuevaTransaccion);

    // Desktop stands in for the pull gesture with F5 and a context-menu entry.
    _actualizar = new QAction(tr("Refresh"), this);
    _actualizar->setObjectName(QStringLiteral("accionActualizar"));
    QList<QKeySequence> teclas = QKeySequence::keyBindings(QKeySequence::Refresh);
    if (!teclas.contains(QKeySequence(Qt::Key_F5)))
        teclas.prepend(QKeySequence(Qt::Key_F5));
    _actualizar->setShortcuts(teclas);
    _actualizar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(_actualizar, &QAction::triggered, this, &PanelPrincipal::cargar);
    addAction(_actualizar);

    connect(&ServicioSync::instance(), &ServicioSync::llegadasCambiadas, this, [this] {
        if (isVisible())
            cargar();
    });

    cargar();
}

void PanelPrincipal::establecerCargador(Cargador cargador)
{
    _cargador = std::move(cargador);
    cargar();
}

void PanelPrincipal::cargar()
{
    const int desplazamiento = _scroll ? _scroll->verticalScrollBar()->value() : 0;
    try {
        _datos = _cargador();
        _error.reset();
    } catch (const std::exception &e) {
        _datos.reset();
        _error = textoDeError(e);
        qDebug().noquote() << "[Panel] Error al cargar los datos:" << *_error;
    }
    construirCuerpo();
    conservarDesplazamiento(desplazamiento);
    emit datosCargados();
}

void PanelPrincipal::alternarSaldo()
{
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
        _cuerpo->deleteLater();
    }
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

    auto *columna = new QWidget;
    columna->setObjectName(QStringLiteral("columnaPanel"));
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(12, 16, 12, 16);
    l->setSpacing(12);
    l->addWidget(encabezado());
    l->addWidget(tarjetaSaldoTotal());
    l->addSpacing(4);
    l->addWidget(tituloSeccion(tr("Monthly summary"), selectorMes()));
    l->addWidget(tarjetasResumenMes());
    l->addWidget(seccionGastosCategoria());
    if (_datos->ingresosMes > 0 || _datos->gastosMes > 0)
        l->addWidget(tarjetaMotivacional());
    l->addWidget(seccionActividadReciente());
    l->addWidget(seccionMetas());
    // Room so the last section clears the docked button.
    l->addSpacing(48);
    l->addStretch();

    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("desplazamientoPanel"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setWidget(new CuerpoCentrado(columna));
    _scroll->setContextMenuPolicy(Qt::ActionsContextMenu);
    _scroll->addAction(_actualizar);
    _cuerpo = _scroll;
    _layoutCuerpo->addWidget(_cuerpo);
}

QWidget *PanelPrincipal::encabezado()
{
    const Paleta &tema = AppTheme::actual();
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("encabezadoPanel"));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(4, 0, 0, 0);
    l->setSpacing(4);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(etiqueta(tr("Hello!"), EstiloTexto::headlineMedium, QStringLiteral("saludo"), true));
    auto *subtitulo = secundaria(tr("Here's your financial summary"), EstiloTexto::bodyMedium, QStringLiteral("subtituloSaludo"));
    subtitulo->setWordWrap(true);
    textos->addWidget(subtitulo);
    l->addLayout(textos, 1);

    auto *asistente = botones::icono(QStringLiteral("auto_awesome"), tr("AI Assistant"));
    asistente->setObjectName(QStringLiteral("botonAsistente"));
    asistente->setFixedSize(44, 44);
    asistente->setEnabled(destinos::disponible(Destino::asistente));
    connect(asistente, &QToolButton::clicked, this, [this] { irA(Destino::asistente); });
    l->addWidget(asistente);

    auto *campana = botones::icono(QStringLiteral("notifications"), tr("Notifications"));
    campana->setObjectName(QStringLiteral("botonNotificaciones"));
    campana->setFixedSize(44, 44);
    connect(campana, &QToolButton::clicked, this, [this] { mostrarNotificaciones(); });
    if (_datos->totalNotificaciones() > 0) {
        // A dot, no count.
        auto *punto = new QWidget(campana);
        punto->setObjectName(QStringLiteral("puntoNotificaciones"));
        punto->setAttribute(Qt::WA_StyledBackground);
        punto->setAttribute(Qt::WA_TransparentForMouseEvents);
        punto->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(colorCss(tema.primary)));
        punto->setFixedSize(8, 8);
        // On the bell's upper right corner.
        punto->move(29, 9);
    }
    l->addWidget(campana);
    return w;
}

QWidget *PanelPrincipal::tarjetaSaldoTotal()
{
    auto *tarjeta = new FondoSaldoTotal;
    const int m = FondoSaldoTotal::kMargenBrillo;
    tarjeta->setStyleSheet(QStringLiteral("QLabel { color: white; }"));
    auto *l = new QHBoxLayout(tarjeta);
    l->setContentsMargins(m + 20, m + 16, m + 16, m + 18);
    l->setSpacing(12);

    auto *izquierda = new QVBoxLayout;
    izquierda->setSpacing(6);
    auto *fila = new QHBoxLayout;
    fila->setSpacing(4);
    auto *titulo = etiqueta(tr("Total Balance"), EstiloTexto::labelLarge, QStringLiteral("tituloSaldoTotal"));
    titulo->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 217);"));
    fila->addWidget(titulo);
    auto *ojo = botones::icono(_saldoVisible ? QStringLiteral("visibility") : QStringLiteral("visibility_off"), tr("Show or hide balance"));
    ojo->setObjectName(QStringLiteral("botonOjoSaldo"));
    ojo->setFixedSize(30, 30);
    ojo->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 18px; padding: 4px; border-radius: 14px; }"
                                      "QToolButton:hover, QToolButton:focus { background: rgba(255, 255, 255, 38); }"));
    connect(ojo, &QToolButton::clicked, this, &PanelPrincipal::alternarSaldo);
    fila->addWidget(ojo);
    fila->addStretch();
    izquierda->addLayout(fila);

    const QString texto = _saldoVisible ? formatearMoneda(_datos->saldoTotal()) : QStringLiteral("$ ••••••");
    auto *monto = linea(texto, EstiloTexto::displaySmall, QStringLiteral("montoSaldoTotal"), true);
    izquierda->addWidget(monto);
    auto *chip = new ChipVariacion(_datos->deltaSaldo(), std::nullopt, true);
    chip->setObjectName(QStringLiteral("chipSaldo"));
    izquierda->addWidget(chip, 0, Qt::AlignLeft);
    l->addLayout(izquierda, 1);

    auto *mini = new MiniGrafica;
    mini->setObjectName(QStringLiteral("miniGrafica"));
    mini->setFixedSize(110, 64);
    mini->establecerValores(_datos->historialSaldo);
    l->addWidget(mini, 0, Qt::AlignVCenter);
    return tarjeta;
}

QWidget *PanelPrincipal::tituloSeccion(const QString &titulo, QWidget *trailing)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(4, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(etiqueta(titulo, EstiloTexto::titleMedium, QString(), true), 1);
    if (trailing)
        l->addWidget(trailing);
    return w;
}

QWidget *PanelPrincipal::selectorMes()
{
    // A label only: the dashboard always shows the current month.
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("selectorMes"));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 4, 0);
    l->setSpacing(0);
    const QString mes = fechas::capitalizarPrimera(fechas::formatear(Reloj::hoy(), QStringLiteral("yMMMM")));
    auto *texto = secundaria(mes, EstiloTexto::labelLarge, QStringLiteral("etiquetaMes"));
    l->addWidget(texto);
    l->addWidget(iconos::etiqueta(QStringLiteral("arrow_drop_down"), 20, AppTheme::actual().onSurfaceVariant));
    return w;
}

QWidget *PanelPrincipal::tarjetasResumenMes()
{
    const Paleta &tema = AppTheme::actual();
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(tarjetaFlujo(QStringLiteral("tarjetaIngresos"), tr("Income"), tema.primary, QStringLiteral("south_west"),
                              _datos->ingresosMes, _datos->deltaIngresos()),
                 1);
    l->addWidget(tarjetaFlujo(QStringLiteral("tarjetaGastos"), tr("Expenses"), tema.secondary, QStringLiteral("north_east"),
                              _datos->gastosMes, _datos->deltaGastos()),
                 1);
    return w;
}

QWidget *PanelPrincipal::tarjetaFlujo(const QString &nombre, const QString &titulo, const QColor &color, const QString &icono,
                                      double monto, std::optional<double> variacion)
{
    auto *contenido = new QWidget;
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(azulejo(icono, color, 40, 22, 0.16, 12));
    auto *t = etiqueta(titulo, EstiloTexto::labelLarge, QStringLiteral("tituloFlujo"));
    t->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(color)));
    l->addWidget(t);
    l->addWidget(linea(formatearMoneda(monto), EstiloTexto::titleLarge, QStringLiteral("montoFlujo"), true));
    auto *chip = new ChipVariacion(variacion, color);
    chip->setObjectName(QStringLiteral("chipFlujo"));
    l->addWidget(chip, 0, Qt::AlignLeft);
    l->addStretch();
    auto *tarjeta = new TarjetaApp(contenido);
    tarjeta->setObjectName(nombre);
    return tarjeta;
}

QWidget *PanelPrincipal::botonVerTodo(const QString &nombre, Destino destino)
{
    auto *b = botones::texto(tr("See all"));
    b->setObjectName(nombre);
    b->setEnabled(destinos::disponible(destino));
    connect(b, &QPushButton::clicked, this, [this, destino] { irA(destino); });
    return b;
}

QWidget *PanelPrincipal::seccionGastosCategoria()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("seccionGastosCategoria"));
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    const QList<GastoCategoria> &grupos = _datos->gastosPorCategoria;
    l->addWidget(tituloSeccion(tr("Expenses by category"),
                               grupos.isEmpty() ? nullptr : botonVerTodo(QStringLiteral("botonVerCategorias"), Destino::categorias)));
    if (grupos.isEmpty()) {
        auto *vacio = secundaria(tr("No expenses this month"), EstiloTexto::bodyMedium, QStringLiteral("sinGastos"));
        vacio->setContentsMargins(4, 8, 4, 8);
        l->addWidget(vacio);
        return w;
    }
    auto *contenido = new QWidget;
    auto *lc = new QHBoxLayout(contenido);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(16);
    auto *dona = new GraficaDona;
    dona->setObjectName(QStringLiteral("donaGastos"));
    dona->setFixedSize(124, 124);
    dona->establecerGeometria(38, 16, 20, 2);
    QList<GraficaDona::Seccion> secciones;
    for (const GastoCategoria &g : grupos)
        secciones << GraficaDona::Seccion{g.total, g.color};
    dona->establecerSecciones(secciones);
    dona->establecerCentro(formatearMoneda(_datos->gastosMes), QStringLiteral("Total"));
    lc->addWidget(dona, 0, Qt::AlignVCenter);
    auto *leyenda = new QVBoxLayout;
    leyenda->setSpacing(8);
    for (const GastoCategoria &g : grupos)
        leyenda->addWidget(filaLeyenda(g));
    lc->addLayout(leyenda, 1);
    auto *tarjeta = new TarjetaApp(contenido);
    tarjeta->setObjectName(QStringLiteral("tarjetaGastosCategoria"));
    l->addWidget(tarjeta);
    return w;
}

QWidget *PanelPrincipal::filaLeyenda(const GastoCategoria &g)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("filaLeyenda"));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    l->addWidget(azulejo(g.icono, g.color, 28, 16, 0.18, 8));
    const QString nombre = g.esOtros || !g.categoria ? tr("Others") : EstiloCategoria::nombreLocalizado(*g.categoria);
    l->addWidget(linea(nombre, EstiloTexto::bodyMedium, QStringLiteral("nombreLeyenda")), 1);
    auto *cifras = new QVBoxLayout;
    cifras->setSpacing(0);
    auto *monto = etiqueta(formatearMoneda(g.total), EstiloTexto::labelLarge, QStringLiteral("montoLeyenda"), true);
    monto->setAlignment(Qt::AlignRight);
    cifras->addWidget(monto);
    const double porcentaje = _datos->gastosMes > 0 ? g.total / _datos->gastosMes * 100 : 0.0;
    auto *parte = secundaria(QString::number(porcentaje, 'f', 1) + QLatin1Char('%'), EstiloTexto::bodySmall, QStringLiteral("porcentajeLeyenda"));
    parte->setAlignment(Qt::AlignRight);
    cifras->addWidget(parte);
    l->addLayout(cifras);
    return w;
}

QWidget *PanelPrincipal::tarjetaMotivacional()
{
    const Paleta &tema = AppTheme::actual();
    const double ahorrado = _datos->ingresosMes - _datos->gastosMes;
    const bool enCamino = ahorrado > 0;
    const QColor color = enCamino ? QColor(0x1F, 0xD7, 0x9B) : tema.tertiary;
    const QString titulo = enCamino ? tr("You're on track!") : tr("Watch your spending this month");
    const QString texto = enCamino ? tr("You've saved %1 this month.").arg(formatearMoneda(ahorrado)) + QLatin1Char(' ') + tr("Keep it up to reach your goals.")
                                   : tr("You spent more than you earned. Review your categories.");
    const Destino destino = enCamino ? Destino::metas : Destino::transacciones;

    auto *contenido = new QWidget;
    auto *l = new QHBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(14);
    l->addWidget(new CirculoIcono(enCamino ? QStringLiteral("eco") : QStringLiteral("savings"), color, 48, enCamino && tema.oscuro));
    auto *textos = new QVBoxLayout;
    textos->setSpacing(4);
    auto *t = etiqueta(titulo, EstiloTexto::titleSmall, QStringLiteral("tituloMotivacional"), true);
    t->setWordWrap(true);
    textos->addWidget(t);
    auto *m = secundaria(texto, EstiloTexto::bodyMedium, QStringLiteral("textoMotivacional"));
    m->setWordWrap(true);
    textos->addWidget(m);
    l->addLayout(textos, 1);
    l->addWidget(iconos::etiqueta(QStringLiteral("chevron_right"), 24, tema.onSurfaceVariant));

    auto *tarjeta = new TarjetaConBorde(contenido, conAlfa(color, tema.oscuro ? 0.30 : 0.20));
    tarjeta->setObjectName(QStringLiteral("tarjetaMotivacional"));
    tarjeta->setAccessibleName(titulo);
    tarjeta->setProperty("enCamino", enCamino);
    if (destinos::disponible(destino))
        tarjeta->establecerAccion([this, destino] { irA(destino); });
    return tarjeta;
}

QWidget *PanelPrincipal::seccionActividadReciente()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("seccionActividadReciente"));
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(tituloSeccion(tr("Recent Activity"), botonVerTodo(QStringLiteral("botonVerTransacciones"), Destino::transacciones)));
    if (_datos->transaccionesRecientes.isEmpty()) {
        auto *vacio = secundaria(tr("No transactions this month"), EstiloTexto::bodyMedium, QStringLiteral("sinMovimientos"));
        vacio->setContentsMargins(4, 8, 4, 8);
        l->addWidget(vacio);
        return w;
    }
    auto *contenido = new QWidget;
    auto *lc = new QVBoxLayout(contenido);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(10);
    for (int i = 0; i < _datos->transaccionesRecientes.size(); ++i) {
        if (i > 0)
            lc->addWidget(divisorSangrado(48));
        lc->addWidget(filaTransaccion(_datos->transaccionesRecientes.at(i)));
    }
    auto *tarjeta = new TarjetaApp(contenido);
    tarjeta->setObjectName(QStringLiteral("tarjetaActividadReciente"));
    l->addWidget(tarjeta);
    return w;
}

QWidget *PanelPrincipal::filaTransaccion(const Transaccion &t)
{
    const Paleta &tema = AppTheme::actual();
    QString icono = QStringLiteral("swap_horiz");
    QString monto = formatearMoneda(t.monto);
    QColor color = tema.onSurfaceVariant;
    if (t.tipo == TipoTransaccion::ingreso) {
        icono = QStringLiteral("trending_up");
        monto = QLatin1Char('+') + monto;
        color = tema.primary;
    } else if (t.tipo == TipoTransaccion::gasto) {
        icono = QStringLiteral("trending_down");
        monto = QLatin1Char('-') + monto;
        color = tema.error;
    }
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("filaTransaccion"));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(azulejo(icono, color, 36, 20, 0.14, 10));
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(linea(t.descripcion, EstiloTexto::bodyLarge, QStringLiteral("descripcionTransaccion")));
    const QString cuenta = _datos->nombresCuentas.value(t.cuentaId);
    const QString fecha = fechas::formatear(fechas::desdeTexto(t.fecha), QStringLiteral("MMMd"));
    auto *detalle = linea(QStringLiteral("%1 · %2").arg(cuenta, fecha), EstiloTexto::bodySmall, QStringLiteral("detalleTransaccion"));
    detalle->setProperty("rol", QStringLiteral("secundario"));
    textos->addWidget(detalle);
    l->addLayout(textos, 1);
    auto *importe = etiqueta(monto, EstiloTexto::labelLarge, QStringLiteral("montoTransaccion"), true);
    importe->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(color)));
    l->addWidget(importe);
    return w;
}

QWidget *PanelPrincipal::seccionMetas()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("seccionMetas"));
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(tituloSeccion(tr("Active Goals")));
    if (_datos->metasTop.isEmpty()) {
        auto *vacio = secundaria(tr("No active goals"), EstiloTexto::bodyMedium, QStringLiteral("sinMetas"));
        vacio->setContentsMargins(4, 8, 4, 8);
        l->addWidget(vacio);
        return w;
    }
    for (const ProgresoMeta &m : _datos->metasTop)
        l->addWidget(tarjetaMeta(m));
    return w;
}

QWidget *PanelPrincipal::tarjetaMeta(const ProgresoMeta &meta)
{
    const Paleta &tema = AppTheme::actual();
    const bool completada = meta.porcentaje() >= 1.0;
    auto *contenido = new QWidget;
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    auto *fila = new QHBoxLayout;
    fila->setSpacing(8);
    fila->addWidget(linea(meta.meta.nombre, EstiloTexto::titleSmall, QStringLiteral("nombreMeta"), true), 1);
    if (completada) {
        auto *insignia = etiqueta(tr("Completed"), EstiloTexto::labelSmall, QStringLiteral("insigniaCompletada"));
        insignia->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 3px 8px; }")
                                    .arg(colorCss(tema.onTertiaryContainer), colorCss(tema.tertiaryContainer)));
        fila->addWidget(insignia);
    }
    l->addLayout(fila);
    l->addWidget(secundaria(tr("%1 of %2").arg(formatearMoneda(meta.progreso), formatearMoneda(meta.meta.montoObjetivo)),
                            EstiloTexto::bodySmall, QStringLiteral("progresoMeta")));
    l->addWidget(new BarraProgreso(meta.porcentaje(), completada ? tema.tertiary : tema.primary, 8));
    auto *tarjeta = new TarjetaApp(contenido);
    tarjeta->setObjectName(QStringLiteral("tarjetaMeta"));
    return tarjeta;
}

void PanelPrincipal::construirBarraInferior()
{
    _barra = new BarraInferior;
    auto *panel = new ItemBarra(QStringLiteral("home"), tr("Dashboard"), true);
    panel->setObjectName(QStringLiteral("itemPanel"));
    connect(panel, &QAbstractButton::clicked, this, &PanelPrincipal::cargar);
    _barra->agregar(panel);
    auto *transacciones = new ItemBarra(QStringLiteral("swap_horiz"), tr("Transactions"), false);
    transacciones->setObjectName(QStringLiteral("itemTransacciones"));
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
    if (_cajon)
        _cajon->deleteLater();
    _cajon = new CajonLateral(this);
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

void PanelPrincipal::ir(Pagina *pagina, std::function<void()> alVolver)
{
    if (!pagina)
        return;
    Navegador *navegador = Navegador::de(this);
    if (!navegador) {
        delete pagina;
        return;
    }
    QPointer<PanelPrincipal> yo(this);
    navegador->empujar(pagina, [yo, alVolver](bool) {
        if (alVolver)
            alVolver();
        if (yo)
            yo->cargar();
    });
}

void PanelPrincipal::irA(Destino destino)
{
    ParametrosDestino contexto;
    contexto.alCambiarCuentaLocal = _alCuentaLocalConfigurada;
    // The privacy screen may have turned protection off: the boot manager
    // reads the account again on the way back.
    ir(destinos::crear(destino, contexto), destino == Destino::privacidad ? _alCuentaLocalConfigurada : std::function<void()>());
}

void PanelPrincipal::nuevaTransaccion()
{
    Navegador *navegador = Navegador::de(this);
    if (!navegador)
        return;
    Pagina *formulario = destinos::crear(Destino::formTransaccion, {});
    if (!formulario)
        return;
    QPointer<PanelPrincipal> yo(this);
    navegador->empujar(formulario, [yo](bool guardado) {
        if (guardado && yo)
            yo->cargar();
    });
}

HojaInferior *PanelPrincipal::mostrarNotificaciones()
{
    const DatosDashboard vacios;
    const DatosDashboard &d = _datos ? *_datos : vacios;
    auto *contenido = new ContenidoNotificaciones(d.recurrentesPendientes, d.alertasPresupuesto, d.nombresCuentas,
                                                  destinos::disponible(Destino::presupuesto));
    QPointer<PanelPrincipal> yo(this);
    QPointer<ContenidoNotificaciones> visto(contenido);
    HojaInferior *hoja = HojaInferior::abrir(
        this, contenido,
        [yo, visto] {
            if (yo && visto && visto->cambiado())
                yo->cargar();
        },
        0.70);
    QPointer<HojaInferior> h(hoja);
    connect(contenido, &ContenidoNotificaciones::verPresupuesto, this, [this, h] {
        if (h)
            h->cerrar();
        irA(Destino::presupuesto);
    });
    return hoja;
}

QDialog *PanelPrincipal::mostrarDialogoTema()
{
    auto *d = new dialogos::DialogoApp(tr("Appearance"), this);
    d->setObjectName(QStringLiteral("dialogoTema"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    const ModoTema actual = _tema ? _tema->valor() : PreferenciasTema().obtenerTema();
    auto *opciones = new QWidget;
    auto *l = new QVBoxLayout(opciones);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    const struct {
        ModoTema modo;
        const char *nombre;
        const char *icono;
        QString texto;
    } lista[] = {
        {ModoTema::system, "opcionTemaSistema", "brightness_auto", tr("Automatic (system)")},
        {ModoTema::light, "opcionTemaClaro", "light_mode", tr("Light")},
        {ModoTema::dark, "opcionTemaOscuro", "dark_mode", tr("Dark")},
    };
    QPointer<PanelPrincipal> yo(this);
    for (const auto &o : lista) {
        auto *b = new OpcionDialogo(QString::fromLatin1(o.icono), o.texto, o.modo == actual);
        b->setObjectName(QString::fromLatin1(o.nombre));
        const ModoTema modo = o.modo;
        connect(b, &QAbstractButton::clicked, d, [d, yo, modo] {
            d->accept();
            if (yo)
                yo->cambiarTema(modo);
        });
        l->addWidget(b);
    }
    d->establecerContenido(opciones);
    d->open();
    if (auto *primera = opciones->findChild<OpcionDialogo *>())
        primera->setFocus();
    return d;
}

QDialog *PanelPrincipal::mostrarDialogoIdioma()
{
    auto *d = new dialogos::DialogoApp(tr("Language"), this);
    d->setObjectName(QStringLiteral("dialogoIdioma"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    const QString actual = idioma::actual();
    auto *opciones = new QWidget;
    auto *l = new QVBoxLayout(opciones);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    // Each language is written in its own tongue, whatever the interface.
    const struct {
        const char *codigo;
        const char *nombre;
        QString texto;
    } lista[] = {
        {"es", "opcionEspanol", QStringLiteral("Español")},
        {"en", "opcionIngles", QStringLiteral("English")},
    };
    QPointer<PanelPrincipal> yo(this);
    for (const auto &o : lista) {
        const QString codigo = QString::fromLatin1(o.codigo);
        auto *b = new OpcionDialogo(QString(), o.texto, codigo == actual);
        b->setObjectName(QString::fromLatin1(o.nombre));
        connect(b, &QAbstractButton::clicked, d, [d, yo, codigo] {
            d->accept();
            if (yo)
                yo->cambiarIdioma(codigo);
        });
        l->addWidget(b);
    }
    d->establecerContenido(opciones);
    d->open();
    if (auto *primera = opciones->findChild<OpcionDialogo *>())
        primera->setFocus();
    return d;
}

void PanelPrincipal::cambiarTema(ModoTema modo)
{
    try {
        PreferenciasTema().guardarTema(modo);
    } catch (const std::exception &e) {
        qDebug().noquote() << "[Panel] No se pudo guardar el tema:" << e.what();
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
        qDebug().noquote() << "[Panel] No se pudo guardar el idioma:" << e.what();
        return;
    }
    if (_idioma)
        _idioma->establecer(codigo);
}

void PanelPrincipal::colocarBotonNueva()
{
    // Docked: the button's centre sits on the bar's top edge, in its notch.
    const int y = height() - BarraInferior::kAlto - _botonNueva->height() / 2;
    _botonNueva->move((width() - _botonNueva->width()) / 2, y);
    _botonNueva->raise();
    if (_cajon && _cajon->isVisible())
        _cajon->raise();
}

void PanelPrincipal::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    colocarBotonNueva();
}

void PanelPrincipal::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    colocarBotonNueva();
}
