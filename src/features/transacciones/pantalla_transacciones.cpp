#include "features/transacciones/pantalla_transacciones.h"

#include "database/errores.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "features/transacciones/pantalla_form_transaccion.h"
#include "features/transacciones/piezas_transacciones.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/destinos.h"
#include "ui/navegacion/dialogos.h"
#include "ui/navegacion/hoja_inferior.h"
#include "ui/plataforma/compartir_exportacion.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/estado_vacio.h"
#include "ui/widgets/indicador_progreso.h"
#include "ui/widgets/picker_mes.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/exportador.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>

namespace {

constexpr qsizetype kPorTanda = 60;

QString tr_(const char *texto) { return QCoreApplication::translate("PantallaTransacciones", texto); }

QColor conAlfa(QColor c, qreal a)
{
    c.setAlphaF(a);
    return c;
}

// A one-line label that ends with "…" when it does not fit.
class EtiquetaRecortada : public QLabel {
public:
    explicit EtiquetaRecortada(const QString &texto, QWidget *padre = nullptr) : QLabel(padre), _completo(texto)
    {
        setMinimumWidth(24);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(texto);
        setAccessibleName(texto);
        recortar();
    }
    QString completo() const { return _completo; }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QLabel::resizeEvent(e);
        recortar();
    }

private:
    void recortar() { setText(fontMetrics().elidedText(_completo, Qt::ElideRight, std::max(24, width()))); }
    QString _completo;
};

// The small dot on the filter button while filters are in force; it keeps
// to the icon's top-right corner.
class PuntoFiltros : public QWidget {
public:
    explicit PuntoFiltros(QWidget *boton) : QWidget(boton)
    {
        setFixedSize(8, 8);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        boton->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == parentWidget() && evento->type() == QEvent::Resize)
            move(parentWidget()->width() / 2 + 6, parentWidget()->height() / 2 - 12);
        return QWidget::eventFilter(objeto, evento);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Paleta &tema = AppTheme::actual();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(tema.barraTitulo, 1.5));
        p.setBrush(tema.oscuro ? tema.primary : tema.primaryContainer);
        p.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
    }
};

// The menu entry "Delete" in the error colour, which a plain menu action
// cannot be given; its icon and text line up with the plain entries above.
class EntradaPeligro : public QWidget {
public:
    EntradaPeligro(const QString &texto, QAction *accion, QMenu *menu) : _texto(texto), _accion(accion), _menu(menu)
    {
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
        setAccessibleName(texto);
        setMinimumHeight(36);
    }
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(_texto) + kTexto + 20, 36}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Paleta &tema = AppTheme::actual();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || hasFocus()) {
            p.setPen(Qt::NoPen);
            p.setBrush(tema.chip);
            p.drawRoundedRect(QRectF(rect()), 8, 8);
        }
        iconos::icono(QStringLiteral("delete"), 18, tema.error).paint(&p, QRect(kIcono, (height() - 18) / 2, 18, 18));
        p.setPen(tema.error);
        p.drawText(rect().adjusted(kTexto, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, _texto);
    }
    void mouseReleaseEvent(QMouseEvent *) override { activar(); }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)
            activar();
        else
            QWidget::keyPressEvent(e);
    }

private:
    void activar()
    {
        _menu->close();
        _accion->trigger();
    }
    // Where the menu style puts a plain entry's icon and text.
    static constexpr int kIcono = 0;
    static constexpr int kTexto = 40;
    QString _texto;
    QAction *_accion;
    QMenu *_menu;
};

// The type's name as a chip or a choice shows it (singular, unlike the summary's figures).
QString textoTipo(const QString &tipo)
{
    if (tipo == TipoTransaccion::ingreso)
        return QCoreApplication::translate("TipoTransaccion", "Income");
    if (tipo == TipoTransaccion::gasto)
        return QCoreApplication::translate("TipoTransaccion", "Expense");
    if (tipo == TipoTransaccion::transferencia)
        return QCoreApplication::translate("TipoTransaccion", "Transfer");
    return tipo;
}

QString nombreO(const QHash<qint64, QString> &mapa, const std::optional<qint64> &id)
{
    if (!id)
        return QStringLiteral("?");
    return mapa.value(*id, QStringLiteral("?"));
}

// _subtitulo: "A → B" for a transfer, else category and account joined by " · ".
QString subtitulo(const Transaccion &t, const QHash<qint64, QString> &cuentas, const QHash<qint64, QString> &categorias)
{
    if (t.tipo == TipoTransaccion::transferencia)
        return QStringLiteral("%1 → %2").arg(nombreO(cuentas, t.cuentaId), nombreO(cuentas, t.cuentaDestinoId));
    const QString categoria = t.categoriaId ? categorias.value(*t.categoriaId) : QString();
    const QString cuenta = cuentas.value(t.cuentaId);
    if (!categoria.isEmpty() && !cuenta.isEmpty())
        return categoria + QStringLiteral(" · ") + cuenta;
    return categoria.isEmpty() ? cuenta : categoria;
}

double netoDia(const QList<Transaccion> &dia)
{
    const ResumenMes r = DatosMes::resumir(dia);
    return r.neto();
}

// _buildEncabezadoDia: "Monday, Mar 3" / "Lunes 3 mar", and the day's net.
QWidget *encabezadoDia(const QString &fechaTexto, double neto)
{
    const Paleta &tema = AppTheme::actual();
    const QDate fecha = fechas::desdeTexto(fechaTexto);
    const QLocale locale;
    QString texto;
    if (locale.language() == QLocale::Spanish)
        texto = fechas::formatear(fecha, QStringLiteral("EEEE d MMM"));
    else
        texto = QStringLiteral("%1, %2").arg(locale.standaloneDayName(fecha.dayOfWeek(), QLocale::LongFormat),
                                            fechas::formatear(fecha, QStringLiteral("MMMd")));
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("encabezadoDia"));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(12, 14, 12, 2);
    auto *izq = new QLabel(fechas::capitalizarPrimera(texto));
    izq->setObjectName(QStringLiteral("fechaDia"));
    izq->setFont(AppTheme::fuente(EstiloTexto::labelLarge));
    izq->setProperty("rol", QStringLiteral("secundario"));
    l->addWidget(izq, 1);
    auto *der = new QLabel((neto > 0 ? QStringLiteral("+") : QString()) + formatearMoneda(neto));
    der->setObjectName(QStringLiteral("netoDia"));
    der->setFont(AppTheme::fuente(EstiloTexto::labelLarge));
    const QColor color = neto > 0 ? tema.primary : (neto < 0 ? tema.error : tema.onSurfaceVariant);
    der->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    l->addWidget(der);
    return w;
}

// _TarjetaTransaccion: icon tile, description, subtitle, amount and the menu.
TarjetaApp *tarjetaTransaccion(const Transaccion &t, const QHash<qint64, QString> &cuentas, const QHash<qint64, QString> &categorias,
                               std::function<void()> editar, std::function<void()> duplicar, std::function<void()> eliminar)
{
    const Paleta &tema = AppTheme::actual();
    QString icono = QStringLiteral("swap_horiz");
    QColor colorIcono = tema.secondary;
    QString monto = formatearMoneda(t.monto);
    QColor colorMonto = tema.texto;
    if (t.tipo == TipoTransaccion::ingreso) {
        icono = QStringLiteral("trending_up");
        colorIcono = tema.primary;
        monto = QLatin1Char('+') + monto;
        colorMonto = tema.primary;
    } else if (t.tipo == TipoTransaccion::gasto) {
        icono = QStringLiteral("trending_down");
        colorIcono = tema.texto;
        monto = QChar(0x2212) + monto;
        colorMonto = tema.error;
    }

    auto *fila = new QWidget;
    auto *l = new QHBoxLayout(fila);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(piezas::mosaicoIcono(icono, colorIcono, 44, 24));

    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto *titulo = new EtiquetaRecortada(t.descripcion);
    titulo->setObjectName(QStringLiteral("tituloTransaccion"));
    titulo->setFont(AppTheme::fuente(EstiloTexto::titleSmall));
    textos->addWidget(titulo);
    const QString sub = subtitulo(t, cuentas, categorias);
    if (!sub.isEmpty()) {
        auto *s = new EtiquetaRecortada(sub);
        s->setObjectName(QStringLiteral("subtituloTransaccion"));
        s->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
        s->setProperty("rol", QStringLiteral("secundario"));
        textos->addWidget(s);
    }
    l->addLayout(textos, 1);

    auto *cantidad = new QLabel(monto);
    cantidad->setObjectName(QStringLiteral("montoTransaccion"));
    QFont f = AppTheme::fuente(EstiloTexto::bodyLarge);
    f.setPixelSize(17);
    f.setWeight(QFont::Medium);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    cantidad->setFont(f);
    cantidad->setStyleSheet(QStringLiteral("color: %1;").arg(colorMonto.name()));
    l->addWidget(cantidad);

    auto *opciones = botones::icono(QStringLiteral("more_vert"), tr_(QT_TRANSLATE_NOOP("PantallaTransacciones", "Options")));
    opciones->setObjectName(QStringLiteral("botonOpciones"));
    opciones->setFixedSize(40, 40);
    auto *menu = new QMenu(opciones);
    menu->setObjectName(QStringLiteral("menuTransaccion"));
    auto *accionEditar = menu->addAction(iconos::icono(QStringLiteral("edit"), 18, tema.texto), tr_(QT_TRANSLATE_NOOP("PantallaTransacciones", "Edit")));
    accionEditar->setObjectName(QStringLiteral("accionEditar"));
    auto *accionDuplicar = menu->addAction(iconos::icono(QStringLiteral("content_copy"), 18, tema.texto),
                                           tr_(QT_TRANSLATE_NOOP("PantallaTransacciones", "Duplicate")));
    accionDuplicar->setObjectName(QStringLiteral("accionDuplicar"));
    auto *accionEliminar = new QWidgetAction(menu);
    accionEliminar->setObjectName(QStringLiteral("accionEliminar"));
    accionEliminar->setText(tr_(QT_TRANSLATE_NOOP("PantallaTransacciones", "Delete")));
    accionEliminar->setDefaultWidget(new EntradaPeligro(accionEliminar->text(), accionEliminar, menu));
    menu->addAction(accionEliminar);
    // Queued: the menu's own loop ends before a form or dialog opens.
    QObject::connect(accionEditar, &QAction::triggered, opciones, [editar] { QTimer::singleShot(0, editar); });
    QObject::connect(accionDuplicar, &QAction::triggered, opciones, [duplicar] { QTimer::singleShot(0, duplicar); });
    QObject::connect(accionEliminar, &QAction::triggered, opciones, [eliminar] { QTimer::singleShot(0, eliminar); });
    QObject::connect(opciones, &QToolButton::clicked, opciones, [opciones, menu] {
        menu->popup(opciones->mapToGlobal(QPoint(opciones->width() - menu->sizeHint().width(), opciones->height())));
    });
    l->addWidget(opciones);

    auto *tarjeta = new TarjetaApp(fila);
    tarjeta->setObjectName(QStringLiteral("tarjetaTransaccion"));
    tarjeta->setProperty("transaccionId", t.id.value_or(0));
    tarjeta->setAccessibleName(QStringLiteral("%1, %2").arg(t.descripcion, monto));
    tarjeta->establecerRelleno(12);
    tarjeta->establecerAccion(std::move(editar));
    return tarjeta;
}

// The month's three figures; cells side by side from 320 wide, stacked below.
class TarjetaResumen : public QWidget {
public:
    explicit TarjetaResumen(const ResumenMes &r)
    {
        const Paleta &tema = AppTheme::actual();
        setObjectName(QStringLiteral("resumenMes"));
        _rejilla = new QGridLayout(this);
        _rejilla->setContentsMargins(0, 0, 0, 0);
        _rejilla->setHorizontalSpacing(8);
        _rejilla->setVerticalSpacing(12);
        const double neto = r.neto();
        _celdas << celda(QStringLiteral("resumenIngresos"), tr_(QT_TRANSLATE_NOOP("PantallaTransacciones", "Income")), r.ingresos, tema.primary)
                << celda(QStringLiteral("resumenGastos"), tr_(QT_TRANSLATE_NOOP("PantallaTransacciones", "Expenses")), r.gastos, tema.error)
                << celda(QStringLiteral("resumenNeto"), tr_(QT_TRANSLATE_NOOP("PantallaTransacciones", "Net")), neto,
                         neto >= 0 ? tema.primary : tema.error);
        for (int i = 0; i < 2; ++i) {
            auto *regla = new QFrame;
            regla->setFixedWidth(1);
            regla->setStyleSheet(QStringLiteral("background: %1;").arg(tema.divisor.name()));
            _reglas << regla;
        }
        disponer(true);
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        const bool fila = width() >= 320;
        if (fila != _enFila)
            disponer(fila);
    }

private:
    QWidget *celda(const QString &nombre, const QString &etiqueta, double monto, const QColor &color)
    {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        auto *e = new QLabel(etiqueta);
        e->setAlignment(Qt::AlignCenter);
        e->setFont(AppTheme::fuente(EstiloTexto::labelMedium));
        e->setProperty("rol", QStringLiteral("secundario"));
        l->addWidget(e);
        auto *m = new QLabel(formatearMoneda(monto));
        m->setObjectName(nombre);
        m->setAlignment(Qt::AlignCenter);
        m->setFont(AppTheme::fuente(EstiloTexto::titleSmall));
        m->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(color.name()));
        l->addWidget(m);
        return w;
    }

    void disponer(bool fila)
    {
        _enFila = fila;
        for (QWidget *w : _celdas)
            _rejilla->removeWidget(w);
        for (QWidget *w : _reglas)
            _rejilla->removeWidget(w);
        for (int i = 0; i < _celdas.size(); ++i) {
            if (fila) {
                _rejilla->addWidget(_celdas[i], 0, i * 2);
                _rejilla->setColumnStretch(i * 2, 1);
                if (i < _reglas.size())
                    _rejilla->addWidget(_reglas[i], 0, i * 2 + 1);
            } else {
                _rejilla->addWidget(_celdas[i], i, 0);
            }
        }
        for (QWidget *r : _reglas)
            r->setVisible(fila);
    }

    QGridLayout *_rejilla;
    QList<QWidget *> _celdas;
    QList<QWidget *> _reglas;
    bool _enFila = true;
};

} // namespace

PantallaTransacciones::PantallaTransacciones(QWidget *padre) : Pagina(tr("Transactions"), true, padre)
{
    setObjectName(QStringLiteral("pantallaTransacciones"));
    const QDate hoy = Reloj::hoy();
    _mesActual = QDate(hoy.year(), hoy.month(), 1);
    _limiteMax = _mesActual.addMonths(12);

    const Paleta &tema = AppTheme::actual();
    _botonBuscar = botones::icono(QStringLiteral("search"), tr("Search transactions…"));
    _botonBuscar->setObjectName(QStringLiteral("botonBuscar"));
    _botonBuscar->setCheckable(true);
    // Four actions and the title fit a 400-pixel window.
    _botonBuscar->setFixedSize(44, 44);
    _botonBuscar->setStyleSheet(QStringLiteral("QToolButton:checked { background: %1; }").arg(conAlfa(tema.barraTituloTexto, 0.18).name(QColor::HexArgb)));
    connect(_botonBuscar, &QToolButton::toggled, this, &PantallaTransacciones::_alternarBusqueda);
    agregarAccion(_botonBuscar);

    _botonFiltros = botones::icono(QStringLiteral("filter_list"), tr("Filters"));
    _botonFiltros->setObjectName(QStringLiteral("botonFiltros"));
    _botonFiltros->setFixedSize(44, 44);
    connect(_botonFiltros, &QToolButton::clicked, this, &PantallaTransacciones::_abrirFiltros);
    _puntoFiltros = new PuntoFiltros(_botonFiltros);
    _puntoFiltros->setObjectName(QStringLiteral("puntoFiltros"));
    _puntoFiltros->hide();
    agregarAccion(_botonFiltros);

    const QString apagado = QStringLiteral("QToolButton:disabled { color: %1; }").arg(conAlfa(tema.barraTituloTexto, 0.4).name(QColor::HexArgb));
    _botonFiltros->setStyleSheet(apagado);
    _botonExportar = botones::icono(QStringLiteral("ios_share"), tr("Export"));
    _botonExportar->setStyleSheet(apagado);
    _botonExportar->setObjectName(QStringLiteral("botonExportar"));
    _botonExportar->setFixedSize(44, 44);
    connect(_botonExportar, &QToolButton::clicked, this, &PantallaTransacciones::_exportar);
    agregarAccion(_botonExportar);

    auto *info = botones::icono(QStringLiteral("info"), tr("About this screen"));
    info->setObjectName(QStringLiteral("botonInfo"));
    info->setFixedSize(44, 44);
    connect(info, &QToolButton::clicked, this, &PantallaTransacciones::_mostrarInfo);
    agregarAccion(info);

    _construirCabecera();
    _botonNueva = new piezas::BotonFlotante(QStringLiteral("add"), tr("New transaction"), this);
    _botonNueva->setObjectName(QStringLiteral("botonNuevaTransaccion"));
    connect(_botonNueva, &QToolButton::clicked, this, [this] { _abrirFormulario(std::nullopt, false); });

    // The desktop's own keys: Find opens (or returns to) the search, New
    // records a transaction. Only while this screen is the one in front.
    auto *buscar = new QAction(this);
    buscar->setShortcuts(QKeySequence::Find);
    buscar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(buscar, &QAction::triggered, this, [this] {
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
        if (_botonNueva->isVisible() && _botonNueva->isEnabled())
            _botonNueva->click();
    });
    addAction(nueva);
    _cargar();
}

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
    _anterior->setFixedSize(44, 44);
    connect(_anterior, &QToolButton::clicked, this, &PantallaTransacciones::irMesAnterior);
    lm->addWidget(_anterior);
    _botonMes = new QPushButton;
    _botonMes->setObjectName(QStringLiteral("botonMes"));
    _botonMes->setCursor(Qt::PointingHandCursor);
    _botonMes->setLayoutDirection(Qt::RightToLeft);
    _botonMes->setIcon(iconos::icono(QStringLiteral("arrow_drop_down"), 24, tema.texto));
    _botonMes->setIconSize(QSize(24, 24));
    // Arrows that stay put from month to month.
    _botonMes->setMinimumWidth(220);
    _botonMes->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 18px; font-weight: 600; padding: 8px 12px; }"
                                            "QPushButton:hover, QPushButton:focus { background: %2; }")
                                 .arg(tema.texto.name(), conAlfa(tema.texto, 0.06).name(QColor::HexArgb)));
    connect(_botonMes, &QPushButton::clicked, this, &PantallaTransacciones::_abrirPicker);
    lm->addWidget(_botonMes);
    _siguiente = botones::icono(QStringLiteral("chevron_right"), tr("Next month"));
    _siguiente->setObjectName(QStringLiteral("mesSiguiente"));
    _siguiente->setFixedSize(44, 44);
    _siguiente->setStyleSheet(QStringLiteral("QToolButton:disabled { color: %1; }").arg(conAlfa(tema.texto, 0.3).name(QColor::HexArgb)));
    connect(_siguiente, &QToolButton::clicked, this, &PantallaTransacciones::irMesSiguiente);
    lm->addWidget(_siguiente);
    lm->addStretch();
    l->addWidget(mes);

    // Search bar.
    _barraBusqueda = new QWidget;
    _barraBusqueda->setObjectName(QStringLiteral("barraBusqueda"));
    auto *lb = new QHBoxLayout(_barraBusqueda);
    lb->setContentsMargins(0, 4, 0, 4);
    auto *campo = new QWidget;
    auto *lc = new QHBoxLayout(campo);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(0);
    _busqueda = new QLineEdit;
    _busqueda->setObjectName(QStringLiteral("campoBusqueda"));
    _busqueda->setPlaceholderText(tr("Search transactions…"));
    _busqueda->setAccessibleName(tr("Search transactions…"));
    _busqueda->addAction(iconos::icono(QStringLiteral("search"), 20, tema.onSurfaceVariant), QLineEdit::LeadingPosition);
    _busqueda->setStyleSheet(QStringLiteral("QLineEdit { border-radius: 20px; padding: 10px 44px 10px 12px; }"));
    lc->addWidget(_busqueda);
    _limpiarBusqueda = botones::icono(QStringLiteral("close"), tr("Clear search"));
    _limpiarBusqueda->setObjectName(QStringLiteral("botonLimpiarBusqueda"));
    _limpiarBusqueda->setFixedSize(36, 36);
    _limpiarBusqueda->setParent(campo);
    _limpiarBusqueda->hide();
    campo->setContentsMargins(16, 0, 16, 0);
    lb->addWidget(new CuerpoCentrado(campo));
    connect(_busqueda, &QLineEdit::textChanged, this, [this, campo](const QString &texto) {
        _limpiarBusqueda->setVisible(!texto.isEmpty());
        _limpiarBusqueda->move(campo->width() - 16 - _limpiarBusqueda->sizeHint().width() - 6,
                               (campo->height() - _limpiarBusqueda->sizeHint().height()) / 2);
        _limpiarBusqueda->raise();
        _filtros.busqueda = texto;
        _dibujarChips();
        _dibujar();
    });
    connect(_limpiarBusqueda, &QToolButton::clicked, this, [this] {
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
    _chips->setFixedHeight(52);
    _chips->hide();
    l->addWidget(_chips);

    _desplazamiento = new QScrollArea;
    _desplazamiento->setObjectName(QStringLiteral("listaTransacciones"));
    _desplazamiento->setWidgetResizable(true);
    _desplazamiento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _desplazamiento->setFrameShape(QFrame::NoFrame);
    connect(_desplazamiento->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        if (valor >= _desplazamiento->verticalScrollBar()->maximum() - 600)
            _dibujarMas();
    });
    connect(_desplazamiento->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximo) {
        // A short first page leaves no room to scroll: keep drawing.
        if (maximo < 600)
            QTimer::singleShot(0, this, &PantallaTransacciones::_dibujarMas);
    });
    l->addWidget(_desplazamiento, 1);
    establecerCuerpo(cuerpo);
}

// ---- Loading and navigation -------------------------------------------------

void PantallaTransacciones::_cargar()
{
    _cargando = true;
    _errorCarga.reset();
    _datos.reset();
    _dibujar();
    try {
        _datos = DatosMes::cargar(_mesActual);
    } catch (const std::exception &e) {
        _errorCarga = textoDeError(e);
    }
    _cargando = false;
    _dibujar();
}

bool PantallaTransacciones::enLimiteMax() const
{
    return _mesActual.year() == _limiteMax.year() && _mesActual.month() == _limiteMax.month();
}

void PantallaTransacciones::irMesAnterior()
{
    irMes(_mesActual.addMonths(-1));
}

void PantallaTransacciones::irMesSiguiente()
{
    if (enLimiteMax())
        return;
    irMes(_mesActual.addMonths(1));
}

void PantallaTransacciones::irMes(const QDate &mes)
{
    QDate primero(mes.year(), mes.month(), 1);
    if (primero > _limiteMax)
        primero = _limiteMax;
    _mesActual = primero;
    _desplazamiento->verticalScrollBar()->setValue(0);
    _cargar();
}

void PantallaTransacciones::_abrirPicker()
{
    QPointer<PantallaTransacciones> yo(this);
    QPointer<PickerMes> picker;
    picker = new PickerMes(_mesActual, _limiteMax, [yo, &picker](QDate mes) {
        // The picker never closes itself on a choice.
        if (picker)
            picker->accept();
        if (yo)
            yo->irMes(mes);
    }, this);
    picker->setObjectName(QStringLiteral("pickerMes"));
    dialogos::ejecutar(picker);
    delete picker.data();
}

QString PantallaTransacciones::_tituloMes() const
{
    return fechas::capitalizarPrimera(fechas::formatear(_mesActual, QStringLiteral("MMMM yyyy")));
}

QList<Transaccion> PantallaTransacciones::transaccionesVisibles() const
{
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
    const bool cargado = !_cargando && _datos.has_value();
    _botonFiltros->setEnabled(cargado);
    _puntoFiltros->setVisible(_filtros.activos());
    _botonExportar->setEnabled(cargado && !_datos->transacciones.isEmpty() && !_exportando);
    _botonNueva->setVisible(!(cargado && !_datos->hayCuentaActiva));
    _botonNueva->raise();
}

void PantallaTransacciones::_dibujarChips()
{
    const Paleta &tema = AppTheme::actual();
    if (!_filtros.activos()) {
        _chips->hide();
        return;
    }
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
    const QHash<qint64, QString> sinNombres;
    const QHash<qint64, QString> &cuentas = _datos ? _datos->nombresCuentas : sinNombres;
    const QHash<qint64, QString> &categorias = _datos ? _datos->nombresCategorias : sinNombres;
    if (_filtros.tipo)
        chip("chipTipo", textoTipo(*_filtros.tipo), [this] { _filtros.tipo.reset(); });
    if (_filtros.cuentaId)
        chip("chipCuenta", nombreO(cuentas, _filtros.cuentaId), [this] { _filtros.cuentaId.reset(); });
    if (_filtros.categoriaId)
        chip("chipCategoria", nombreO(categorias, _filtros.categoriaId), [this] { _filtros.categoriaId.reset(); });
    if (_filtros.algunFiltro()) {
        auto *limpiar = botones::texto(tr("Clear filters"));
        limpiar->setObjectName(QStringLiteral("botonLimpiarFiltros"));
        limpiar->setStyleSheet(QStringLiteral("QPushButton { color: %1; padding: 6px 10px; }").arg(tema.error.name()));
        connect(limpiar, &QPushButton::clicked, this, &PantallaTransacciones::_limpiarFiltros);
        l->addWidget(limpiar);
    }
    l->addStretch();
    piezas::reemplazarContenido(_chips, new CuerpoCentrado(fila));
    _chips->show();
}

void PantallaTransacciones::_dibujar()
{
    const Paleta &tema = AppTheme::actual();
    _dibujarCabeceraMes();
    _actualizarAcciones();
    _elementos.clear();
    _dibujados = 0;
    _lista = nullptr;

    if (_cargando) {
        auto *c = new QWidget;
        auto *l = new QVBoxLayout(c);
        l->addWidget(new IndicadorProgreso, 0, Qt::AlignCenter);
        piezas::reemplazarContenido(_desplazamiento, c);
        return;
    }
    if (_errorCarga) {
        auto *error = new QLabel(tr("Error loading transactions.\n%1").arg(*_errorCarga));
        error->setObjectName(QStringLiteral("errorCarga"));
        error->setAlignment(Qt::AlignCenter);
        error->setWordWrap(true);
        error->setContentsMargins(24, 24, 24, 24);
        piezas::reemplazarContenido(_desplazamiento, error);
        return;
    }
    if (!_datos->hayCuentaActiva) {
        auto *vacio = new EstadoVacio(QStringLiteral("account_balance_wallet"), tr("No active accounts"),
                                      tr("You need at least one active account to record transactions"), tr("Go to Accounts"), [this] {
                                          QPointer<PantallaTransacciones> yo(this);
                                          destinos::abrir(this, Destino::cuentas, {}, [yo](bool) {
                                              if (yo)
                                                  yo->_cargar();
                                          });
                                      });
        if (!destinos::disponible(Destino::cuentas))
            vacio->desactivarAccion(tr("The accounts screen is not available yet"));
        piezas::reemplazarContenido(_desplazamiento, vacio);
        return;
    }

    const QList<Transaccion> visibles = transaccionesVisibles();
    auto *columna = new QWidget;
    columna->setObjectName(QStringLiteral("columnaTransacciones"));
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(8, 4, 8, 96);
    l->setSpacing(0);
    auto *resumen = new TarjetaApp(new TarjetaResumen(DatosMes::resumir(visibles)));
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
        lv->addWidget(iconos::etiqueta(QStringLiteral("search_off"), 56, conAlfa(tema.onSurfaceVariant, 0.5)), 0, Qt::AlignHCenter);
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
    piezas::reemplazarContenido(_desplazamiento, new CuerpoCentrado(columna));
}

void PantallaTransacciones::_dibujarLista(QVBoxLayout *columna, const QList<Transaccion> &visibles)
{
    for (const GrupoDia &dia : DatosMes::porDia(visibles)) {
        _elementos.append(Elemento{true, dia.first, netoDia(dia.second), {}});
        for (const Transaccion &t : dia.second)
            _elementos.append(Elemento{false, dia.first, 0, t});
    }
    auto *lista = new QWidget;
    lista->setObjectName(QStringLiteral("listaDias"));
    _lista = new QVBoxLayout(lista);
    _lista->setContentsMargins(0, 0, 0, 0);
    _lista->setSpacing(0);
    columna->addWidget(lista);
    columna->addStretch();
    _dibujarMas();
}

void PantallaTransacciones::_dibujarMas()
{
    if (!_lista || _dibujados >= _elementos.size())
        return;
    const qsizetype hasta = std::min(_elementos.size(), _dibujados + kPorTanda);
    QPointer<PantallaTransacciones> yo(this);
    for (; _dibujados < hasta; ++_dibujados) {
        const Elemento &e = _elementos[_dibujados];
        if (e.esDia) {
            _lista->addWidget(encabezadoDia(e.fecha, e.neto));
            continue;
        }
        const Transaccion t = e.transaccion;
        _lista->addWidget(tarjetaTransaccion(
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
    } else if (!_busqueda->text().isEmpty()) {
        _busqueda->clear();
    }
}

void PantallaTransacciones::_limpiarFiltros()
{
    _filtros = FiltrosTransacciones{};
    {
        const QSignalBlocker bloqueo(_busqueda);
        _busqueda->clear();
    }
    _limpiarBusqueda->hide();
    _dibujarChips();
    _dibujar();
}

void PantallaTransacciones::_abrirFiltros()
{
    if (!_datos)
        return;
    // The options come from the whole month, before any filter.
    QSet<qint64> idsCuentas;
    QSet<qint64> idsCategorias;
    for (const Transaccion &t : _datos->transacciones) {
        idsCuentas.insert(t.cuentaId);
        if (t.categoriaId)
            idsCategorias.insert(*t.categoriaId);
    }
    auto ordenar = [](const QSet<qint64> &ids, const QHash<qint64, QString> &nombres) {
        QList<QPair<QString, qint64>> r;
        for (qint64 id : ids)
            r.append({nombres.value(id, QStringLiteral("?")), id});
        // Plain character-code order: upper case before lower case.
        std::sort(r.begin(), r.end(), [](const auto &a, const auto &b) { return a.first < b.first || (a.first == b.first && a.second < b.second); });
        return r;
    };
    const auto cuentas = ordenar(idsCuentas, _datos->nombresCuentas);
    const auto categorias = ordenar(idsCategorias, _datos->nombresCategorias);

    auto trabajo = std::make_shared<FiltrosTransacciones>(_filtros);
    auto *contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("hojaFiltros"));
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(24, 0, 24, 8);
    l->setSpacing(8);

    auto *cabecera = new QHBoxLayout;
    auto *titulo = new QLabel(tr("Filters"));
    titulo->setFont(AppTheme::fuente(EstiloTexto::titleLarge));
    cabecera->addWidget(titulo, 1);
    auto *limpiar = botones::texto(tr("Clear filters"));
    limpiar->setObjectName(QStringLiteral("botonLimpiarFiltrosHoja"));
    cabecera->addWidget(limpiar);
    l->addLayout(cabecera);

    QList<std::function<void()>> sincronizar;
    auto seccion = [&](const QString &nombre, const char *prefijo, const QList<QPair<QString, QString>> &opciones,
                       std::function<QString()> leer, std::function<void(const QString &)> escribir) {
        auto *t = new QLabel(nombre);
        t->setFont(AppTheme::fuente(EstiloTexto::titleSmall));
        t->setContentsMargins(0, 8, 0, 0);
        l->addWidget(t);
        auto *grupo = new QButtonGroup(contenido);
        QList<QPair<QRadioButton *, QString>> radios;
        for (const auto &[texto, valor] : opciones) {
            auto *r = new QRadioButton(texto);
            r->setObjectName(QString::fromLatin1(prefijo) + (valor.isEmpty() ? QStringLiteral("Todas") : QStringLiteral("_") + valor));
            r->setAccessibleName(texto);
            r->setCursor(Qt::PointingHandCursor);
            r->setStyleSheet(QStringLiteral("QRadioButton { padding: 6px 4px; spacing: 12px; }"));
            grupo->addButton(r);
            l->addWidget(r);
            radios.append({r, valor});
            connect(r, &QRadioButton::toggled, r, [escribir, valor](bool marcado) {
                if (marcado)
                    escribir(valor);
            });
        }
        auto marcar = [radios, leer] {
            const QString actual = leer();
            for (const auto &[r, valor] : radios)
                if (valor == actual) {
                    const QSignalBlocker b(r);
                    r->setChecked(true);
                }
        };
        marcar();
        sincronizar << marcar;
    };

    seccion(tr("Type"), "filtroTipo",
            {{tr("All"), QString()}, {textoTipo(TipoTransaccion::ingreso), QString(TipoTransaccion::ingreso)}, {textoTipo(TipoTransaccion::gasto), QString(TipoTransaccion::gasto)},
             {textoTipo(TipoTransaccion::transferencia), QString(TipoTransaccion::transferencia)}},
            [trabajo] { return trabajo->tipo.value_or(QString()); },
            [trabajo](const QString &v) { trabajo->tipo = v.isEmpty() ? std::nullopt : std::optional<QString>(v); });
    if (!cuentas.isEmpty()) {
        QList<QPair<QString, QString>> opciones{{tr("All"), QString()}};
        for (const auto &[nombre, id] : cuentas)
            opciones.append({nombre, QString::number(id)});
        seccion(tr("Account"), "filtroCuenta", opciones,
                [trabajo] { return trabajo->cuentaId ? QString::number(*trabajo->cuentaId) : QString(); },
                [trabajo](const QString &v) { trabajo->cuentaId = v.isEmpty() ? std::nullopt : std::optional<qint64>(v.toLongLong()); });
    }
    if (!categorias.isEmpty()) {
        QList<QPair<QString, QString>> opciones{{tr("All"), QString()}};
        for (const auto &[nombre, id] : categorias)
            opciones.append({nombre, QString::number(id)});
        seccion(tr("Category"), "filtroCategoria", opciones,
                [trabajo] { return trabajo->categoriaId ? QString::number(*trabajo->categoriaId) : QString(); },
                [trabajo](const QString &v) { trabajo->categoriaId = v.isEmpty() ? std::nullopt : std::optional<qint64>(v.toLongLong()); });
    }
    connect(limpiar, &QPushButton::clicked, contenido, [trabajo, sincronizar] {
        trabajo->tipo.reset();
        trabajo->cuentaId.reset();
        trabajo->categoriaId.reset();
        for (const auto &s : sincronizar)
            s();
    });

    l->addSpacing(8);
    auto *guardar = botones::relleno(tr("Save"));
    guardar->setObjectName(QStringLiteral("botonGuardarFiltros"));
    l->addWidget(guardar);

    QPointer<PantallaTransacciones> yo(this);
    auto hoja = std::make_shared<QPointer<HojaInferior>>();
    connect(guardar, &QPushButton::clicked, contenido, [yo, trabajo, hoja] {
        if (yo) {
            yo->_filtros.tipo = trabajo->tipo;
            yo->_filtros.cuentaId = trabajo->cuentaId;
            yo->_filtros.categoriaId = trabajo->categoriaId;
            yo->_dibujarChips();
            yo->_dibujar();
        }
        if (*hoja)
            (*hoja)->cerrar();
    });
    *hoja = HojaInferior::abrir(this, contenido, {}, 0.6);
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

void PantallaTransacciones::_abrirFormulario(const std::optional<Transaccion> &t, bool duplicar)
{
    QPointer<PantallaTransacciones> yo(this);
    piezas::abrirPagina(this, new PantallaFormTransaccion(t, duplicar), [yo](bool guardado) {
        if (yo && guardado)
            yo->_cargar();
    });
}

void PantallaTransacciones::_eliminar(const Transaccion &t)
{
    if (!t.id)
        return;
    QPointer<PantallaTransacciones> yo(this);
    const bool si = dialogos::confirmarEliminacion(this, tr("Delete Transaction"),
                                                   tr("Permanently delete \"%1\"? This cannot be undone.").arg(t.descripcion));
    if (!yo || !si)
        return;
    try {
        TransaccionRepositorio().eliminar(*t.id);
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error deleting: %1").arg(textoDeError(e)));
        return;
    }
    _cargar();
}

// ---- Export and about ----------------------------------------------------------

void PantallaTransacciones::_exportar()
{
    if (!_datos || _datos->transacciones.isEmpty() || _exportando)
        return;
    enum class Formato { ninguno, csv, pdf };
    Formato formato = Formato::ninguno;
    QPointer<PantallaTransacciones> yo(this);
    // On the heap: closing the screen under the dialog deletes it with it.
    QPointer<dialogos::DialogoApp> dialogo = new dialogos::DialogoApp(tr("Export"), this);
    dialogo->setObjectName(QStringLiteral("dialogoExportar"));
    auto *opciones = new QWidget;
    auto *lo = new QVBoxLayout(opciones);
    lo->setContentsMargins(0, 0, 0, 0);
    lo->setSpacing(8);
    auto opcion = [&](const char *nombre, const QString &icono, const QString &texto, Formato f) {
        auto *b = botones::contorno(texto);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setIcon(iconos::icono(icono, 22, AppTheme::actual().primary));
        b->setIconSize(QSize(22, 22));
        auto *d = dialogo.data();
        connect(b, &QPushButton::clicked, d, [d, &formato, f] {
            formato = f;
            d->accept();
        });
        lo->addWidget(b);
    };
    opcion("exportarCsv", QStringLiteral("table_view"), QStringLiteral("CSV (Excel / Numbers)"), Formato::csv);
    opcion("exportarPdf", QStringLiteral("picture_as_pdf"), QStringLiteral("PDF"), Formato::pdf);
    dialogo->establecerContenido(opciones);
    dialogos::ejecutar(dialogo);
    if (!yo)
        return;
    delete dialogo.data();
    if (formato == Formato::ninguno || !_datos)
        return;

    const QString titulo = _tituloMes();
    const QList<Transaccion> filas = transaccionesVisibles();
    const Exportador::Nombres categorias = _datos->nombresCategorias;
    const Exportador::Nombres cuentas = _datos->nombresCuentas;
    const QRect origen = exportacion::origenCompartir(this);
    std::function<QString()> escribir;
    QString tipoMime;
    if (formato == Formato::csv) {
        const QStringList encabezados{tr("Date"), tr("Description"), tr("Account"), tr("Category"), tr("Amount"), tr("Type")};
        escribir = [=] { return Exportador::exportarCsv(encabezados, categorias, cuentas, titulo, filas); };
        tipoMime = QStringLiteral("text/csv");
    } else {
        const Exportador::Etiquetas etiquetas{
            {QStringLiteral("date"), tr("Date")},         {QStringLiteral("description"), tr("Description")},
            {QStringLiteral("account"), tr("Account")},   {QStringLiteral("category"), tr("Category")},
            {QStringLiteral("amount"), tr("Amount")},     {QStringLiteral("income"), tr("Income")},
            {QStringLiteral("expenses"), tr("Expenses")}, {QStringLiteral("net"), tr("Net")},
            {QStringLiteral("transactions"), tr("Transactions")}};
        escribir = [=] { return Exportador::exportarPdf(categorias, cuentas, etiquetas, titulo, filas); };
        tipoMime = QStringLiteral("application/pdf");
    }
    _exportando = true;
    _actualizarAcciones();
    exportacion::escribirYCompartir(
        this, escribir, tipoMime, origen,
        [yo](bool compartido) {
            if (!yo)
                return;
            yo->_exportando = false;
            yo->_actualizarAcciones();
            if (compartido)
                Aviso::mostrar(yo, tr_(QT_TRANSLATE_NOOP("PantallaTransacciones", "File ready")));
        },
        [yo](const QString &error) {
            if (!yo)
                return;
            yo->_exportando = false;
            yo->_actualizarAcciones();
            Aviso::mostrar(yo, tr_(QT_TRANSLATE_NOOP("PantallaTransacciones", "Export error: %1")).arg(error));
        });
}

void PantallaTransacciones::_mostrarInfo()
{
    QPointer<dialogos::DialogoApp> dialogo = new dialogos::DialogoApp(tr("Transactions"), this);
    dialogo->setObjectName(QStringLiteral("dialogoInfo"));
    auto *texto = new QLabel(tr("Here you record every money movement: income you receive, expenses you make, and transfers between your "
                                "own accounts. Movements are grouped by day and you can browse month by month."));
    texto->setObjectName(QStringLiteral("textoInfo"));
    texto->setWordWrap(true);
    texto->setProperty("rol", QStringLiteral("secundario"));
    dialogo->establecerContenido(texto);
    auto *entendido = dialogo->agregarBoton(botones::texto(tr("Got it")), true, true);
    entendido->setObjectName(QStringLiteral("botonEntendido"));
    dialogos::ejecutar(dialogo);
    delete dialogo.data();
}
