/*
 * Builds the dashboard's scrolling body from a copy of DatosDashboard kept in _datos, all inside
 * the constructor. Each private builder returns a new card or section widget, and the constructor
 * stacks them top to bottom in one column, then centres that column and sets it as the scroll
 * area's widget. None of these members rebuilds the column later, so new data or a toggled balance
 * shows only in a newly built panel. Clicks leave through signals: the eye emits
 * alternarSaldoPedido, the bell notificacionesPedidas, and "See all" buttons and tappable cards
 * emit destinoPedido for destinations that destinos::disponible allows. Hiding the balance masks
 * the total and the forecast minimum, but not the change chips or the sparkline.
 */
#include "features/presupuesto/cuerpo_panel.h"
#include "database/modelos/transaccion.h"

#include "features/presupuesto/chip_variacion.h"
#include "features/presupuesto/fondo_saldo_total.h"
#include "ui/graficas/grafica_dona.h"
#include "ui/graficas/mini_grafica.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/theme/estilo_categoria.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/caja_adaptable.h"
#include "ui/widgets/barra_progreso.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/circulo_icono.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/divisor.h"
#include "ui/widgets/etiqueta_linea.h"
#include "ui/widgets/etiquetas.h"
#include "ui/widgets/mosaico_icono.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"

#include <QAction>
#include <algorithm>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using colores::conAlfa;
using colores::css;
using etiquetas::secundaria;

// Thin local shorthand that forwards every argument unchanged to etiquetas::texto, so the builders
// below read alike.
QLabel *etiqueta(const QString &texto, EstiloTexto estilo, const QString &nombre = QString(), bool negrita = false)
{
    return etiquetas::texto(texto, estilo, nombre, negrita);
}

// Same arguments as etiqueta, but builds an EtiquetaLinea for one-line texts such as names and
// amounts. It uses the theme font for estilo, made bold only when negrita is set. An empty nombre
// leaves the object name unset.
EtiquetaLinea *linea(const QString &texto, EstiloTexto estilo, const QString &nombre = QString(), bool negrita = false)
{
    auto *l = new EtiquetaLinea(texto);
    QFont f = AppTheme::fuente(estilo);
    if (negrita)
        f.setWeight(QFont::Bold);
    l->setFont(f);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    return l;
}

} // namespace

// The order of the addWidget calls below is the on-screen order, top to bottom. _datos is a copy,
// so every builder reads the state captured here.
CuerpoPanel::CuerpoPanel(const DatosDashboard &datos, bool saldoVisible, QAction *actualizar, QWidget *padre)
    : QScrollArea(padre), _datos(datos), _saldoVisible(saldoVisible)
{
    setObjectName(QStringLiteral("desplazamientoPanel"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Horizontal scrolling is never offered, so the column has to fit the viewport's width;
    // setWidgetResizable above makes it follow that width.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    // Only when the data carries a forecast summary, because tarjetaPrevision dereferences
    // _datos.prevision without checking it.
    if (_datos.prevision)
        l->addWidget(tarjetaPrevision());
    l->addWidget(seccionGastosCategoria());
    // With no income and no expenses there is nothing to judge. If the card were built then, 0 − 0
    // = 0 is not above zero and it would show the overspending message.
    if (_datos.ingresosMes > 0 || _datos.gastosMes > 0)
        l->addWidget(tarjetaMotivacional());
    l->addWidget(seccionActividadReciente());
    l->addWidget(seccionMetas());
    // Room so the last section clears the docked button.
    l->addSpacing(48);
    l->addStretch();

    setWidget(new CuerpoCentrado(columna));
    // With ActionsContextMenu the widget's own actions form its context menu. A null actualizar
    // adds nothing, leaving the menu with no entries.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    if (actualizar)
        addAction(actualizar);
}

// The text column gets stretch factor 1, so the assistant and bell buttons stay packed at the
// right edge.
QWidget *CuerpoPanel::encabezado()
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
    // The assistant button stays visible but is disabled when that destination is not available.
    asistente->setEnabled(destinos::disponible(Destino::asistente));
    connect(asistente, &QToolButton::clicked, this, [this] { emit destinoPedido(Destino::asistente); });
    l->addWidget(asistente);

    auto *campana = botones::icono(QStringLiteral("notifications"), tr("Notifications"));
    campana->setObjectName(QStringLiteral("botonNotificaciones"));
    connect(campana, &QToolButton::clicked, this, &CuerpoPanel::notificacionesPedidas);
    // The bell itself always emits notificacionesPedidas. Only the marker depends on there being
    // at least one notification.
    if (_datos.totalNotificaciones() > 0) {
        // A dot, no count.
        auto *punto = new QWidget(campana);
        punto->setObjectName(QStringLiteral("puntoNotificaciones"));
        punto->setAttribute(Qt::WA_StyledBackground);
        punto->setAttribute(Qt::WA_TransparentForMouseEvents);
        punto->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(css(tema.primary)));
        punto->setFixedSize(8, 8);
        // On the bell's upper right corner.
        punto->move(29, 9);
    }
    l->addWidget(campana);
    return w;
}

// Every content margin is offset by FondoSaldoTotal::kMargenBrillo, so the inner spacing is
// measured from that margin and not from the widget's edge.
QWidget *CuerpoPanel::tarjetaSaldoTotal()
{
    auto *tarjeta = new FondoSaldoTotal;
    const int m = FondoSaldoTotal::kMargenBrillo;
    // Every label in the card is white. The title then overrides this with alpha 217 of 255, about
    // 85% opacity.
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
    // Pressed while the balance shows, so a screen reader says which.
    ojo->setCheckable(true);
    ojo->setChecked(_saldoVisible);
    ojo->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 18px; padding: 4px; border-radius: 14px; }"
                                      "QToolButton:checked { background: transparent; }"
                                      "QToolButton:hover, QToolButton:focus { background: rgba(255, 255, 255, 38); }"));
    connect(ojo, &QToolButton::toggled, this, &CuerpoPanel::alternarSaldoPedido);
    fila->addWidget(ojo);
    fila->addStretch();
    izquierda->addLayout(fila);

    // Only this amount is masked. The change chip below and the sparkline still show, fed from
    // deltaSaldo and historialSaldo whatever the visibility.
    const QString texto = _saldoVisible ? formatearMoneda(_datos.saldoTotal()) : QStringLiteral("$ ••••••");
    auto *monto = linea(texto, EstiloTexto::displaySmall, QStringLiteral("montoSaldoTotal"), true);
    izquierda->addWidget(monto);
    auto *chip = new ChipVariacion(_datos.deltaSaldo(), std::nullopt, true);
    chip->setObjectName(QStringLiteral("chipSaldo"));
    izquierda->addWidget(chip, 0, Qt::AlignLeft);
    l->addLayout(izquierda, 1);

    auto *mini = new MiniGrafica;
    mini->setObjectName(QStringLiteral("miniGrafica"));
    mini->setFixedSize(110, 64);
    mini->establecerValores(_datos.historialSaldo);
    l->addWidget(mini, 0, Qt::AlignVCenter);
    return tarjeta;
}

// The title takes stretch 1, which pushes the optional trailing widget to the right. A null
// trailing leaves the title alone in the row.
QWidget *CuerpoPanel::tituloSeccion(const QString &titulo, QWidget *trailing)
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

QWidget *CuerpoPanel::selectorMes()
{
    // A label only: the dashboard always shows the current month.
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("selectorMes"));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 4, 0);
    l->setSpacing(0);
    // Formatted from Reloj::hoy() with the "yMMMM" skeleton, then capitalised, because some
    // locales write month names in lower case.
    const QString mes = fechas::capitalizarPrimera(fechas::formatear(Reloj::hoy(), QStringLiteral("yMMMM")));
    auto *texto = secundaria(mes, EstiloTexto::labelLarge, QStringLiteral("etiquetaMes"));
    l->addWidget(texto);
    l->addWidget(iconos::etiqueta(QStringLiteral("arrow_drop_down"), 20, AppTheme::actual().onSurfaceVariant));
    return w;
}

// Both cards get stretch 1 with zero spacing, so each takes half the width. Income uses the
// primary colour and expenses the secondary one.
QWidget *CuerpoPanel::tarjetasResumenMes()
{
    const Paleta &tema = AppTheme::actual();
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(tarjetaFlujo(QStringLiteral("tarjetaIngresos"), tr("Income"), tema.primary, QStringLiteral("south_west"),
                              _datos.ingresosMes, _datos.deltaIngresos()),
                 1);
    l->addWidget(tarjetaFlujo(QStringLiteral("tarjetaGastos"), tr("Expenses"), tema.secondary, QStringLiteral("north_east"),
                              _datos.gastosMes, _datos.deltaGastos()),
                 1);
    return w;
}

// variacion is passed to ChipVariacion unchanged, empty or not. The object name nombre goes on the
// TarjetaApp wrapper, not on the inner content, so the card is found by that name.
QWidget *CuerpoPanel::tarjetaFlujo(const QString &nombre, const QString &titulo, const QColor &color, const QString &icono,
                                      double monto, std::optional<double> variacion)
{
    auto *contenido = new QWidget;
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(new MosaicoIcono(icono, color, 40, 22, 0.16, 12));
    auto *t = etiqueta(titulo, EstiloTexto::labelLarge, QStringLiteral("tituloFlujo"));
    t->setStyleSheet(QStringLiteral("color: %1;").arg(css(color)));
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

// Precondition: _datos.prevision is set. The card reports the lowest balance over r.dias days and,
// when an account is expected to go negative, which account and on what day.
QWidget *CuerpoPanel::tarjetaPrevision()
{
    const Paleta &tema = AppTheme::actual();
    const ResumenPrevision &r = *_datos.prevision;
    const QString titulo = tr("Next %1 days").arg(r.dias);
    const QString monto = _saldoVisible ? formatearMoneda(r.minimo.saldo) : QStringLiteral("$ ••••••");
    // Only the amount is masked when the balance is hidden. The date of the lowest point always
    // shows.
    const QString minimo = tr("Lowest balance %1 on %2").arg(monto, fechas::formatear(r.minimo.fecha, QStringLiteral("MMMd")));
    // A set cuentaNegativa also dereferences diaNegativo, so the two must be set together. An
    // account id missing from nombresCuentas gives an empty name, because QHash::value returns a
    // default QString.
    const QString negativa = r.cuentaNegativa
                                 ? tr("%1 goes below zero on %2")
                                       .arg(_datos.nombresCuentas.value(*r.cuentaNegativa), fechas::formatear(*r.diaNegativo, QStringLiteral("MMMd")))
                                 : tr("No account goes below zero");

    auto *contenido = new QWidget;
    auto *l = new QHBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(14);
    l->addWidget(new MosaicoIcono(QStringLiteral("timeline"), r.cuentaNegativa ? tema.error : tema.primary, 40, 22, 0.16, 12), 0, Qt::AlignTop);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(4);
    textos->addWidget(etiqueta(titulo, EstiloTexto::labelLarge, QStringLiteral("tituloPrevision")));
    auto *m = etiqueta(minimo, EstiloTexto::titleSmall, QStringLiteral("minimoPrevision"), true);
    m->setWordWrap(true);
    // Red only when the minimum is negative and visible, so a hidden balance does not give away
    // its sign through colour.
    if (r.minimo.saldo < 0 && _saldoVisible)
        m->setStyleSheet(QStringLiteral("color: %1;").arg(css(tema.error)));
    textos->addWidget(m);
    auto *n = secundaria(negativa, EstiloTexto::bodyMedium, QStringLiteral("negativaPrevision"));
    n->setWordWrap(true);
    if (r.cuentaNegativa)
        n->setStyleSheet(QStringLiteral("color: %1;").arg(css(tema.error)));
    textos->addWidget(n);
    l->addLayout(textos, 1);
    l->addWidget(iconos::etiqueta(QStringLiteral("chevron_right"), 24, tema.onSurfaceVariant), 0, Qt::AlignVCenter);

    auto *tarjeta = new TarjetaApp(contenido);
    tarjeta->setObjectName(QStringLiteral("tarjetaPrevision"));
    // The three texts are joined with ". " so a screen reader reads the whole card as one name,
    // for example "Next 30 days. Lowest balance … on …. No account goes below zero".
    tarjeta->setAccessibleName(titulo + QStringLiteral(". ") + minimo + QStringLiteral(". ") + negativa);
    // The red border is stronger in the dark theme (alpha 0.45) than in the light one (0.35).
    if (r.cuentaNegativa)
        tarjeta->establecerBorde(conAlfa(tema.error, tema.oscuro ? 0.45 : 0.35));
    // The chevron is drawn either way. The card reacts to a tap only when the forecast destination
    // is available.
    if (destinos::disponible(Destino::prevision))
        tarjeta->establecerAccion([this] { emit destinoPedido(Destino::prevision); });
    return tarjeta;
}

// Disabled rather than hidden when the destination is unavailable. The lambda captures destino by
// value, so each button keeps its own target.
QWidget *CuerpoPanel::botonVerTodo(const QString &nombre, Destino destino)
{
    auto *b = botones::texto(tr("See all"));
    b->setObjectName(nombre);
    b->setEnabled(destinos::disponible(destino));
    connect(b, &QPushButton::clicked, this, [this, destino] { emit destinoPedido(destino); });
    return b;
}

QWidget *CuerpoPanel::seccionGastosCategoria()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("seccionGastosCategoria"));
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    const QList<GastoCategoria> &grupos = _datos.gastosPorCategoria;
    // "See all" appears only when there are groups. With none, the section is just the title and
    // an empty-month message, and it returns before any chart is built.
    l->addWidget(tituloSeccion(tr("Expenses by category"),
                               grupos.isEmpty() ? nullptr : botonVerTodo(QStringLiteral("botonVerCategorias"), Destino::categorias)));
    if (grupos.isEmpty()) {
        auto *vacio = secundaria(tr("No expenses this month"), EstiloTexto::bodyMedium, QStringLiteral("sinGastos"));
        vacio->setContentsMargins(4, 8, 4, 8);
        l->addWidget(vacio);
        return w;
    }
    auto *contenido = new CajaAdaptable(16);
    contenido->setObjectName(QStringLiteral("cajaGastosCategoria"));
    QBoxLayout *lc = contenido->caja();
    auto *dona = new GraficaDona;
    dona->setObjectName(QStringLiteral("donaGastos"));
    dona->setFixedSize(124, 124);
    dona->establecerGeometria(38, 16, 20, 2);
    // One donut slice per group, in the groups' order, sized by each group's total and drawn in
    // its colour.
    QList<GraficaDona::Seccion> secciones;
    for (const GastoCategoria &g : grupos)
        secciones << GraficaDona::Seccion{g.total, g.color};
    dona->establecerSecciones(secciones);
    dona->establecerCentro(formatearMoneda(_datos.gastosMes), QStringLiteral("Total"), QColor(), formatearMonedaCompacta(_datos.gastosMes));
    lc->addWidget(dona, 0, Qt::AlignCenter);
    auto *leyenda = new QVBoxLayout;
    leyenda->setSpacing(8);
    // Measures the widest amount label by finding it through the object name "montoLeyenda". That
    // name must stay the same as in filaLeyenda, or findChild returns null here.
    int anchoMonto = 0;
    for (const GastoCategoria &g : grupos) {
        QWidget *fila = filaLeyenda(g);
        anchoMonto = std::max(anchoMonto, fila->findChild<QLabel *>(QStringLiteral("montoLeyenda"))->sizeHint().width());
        leyenda->addWidget(fila);
    }
    lc->addLayout(leyenda, 1);
    // Beside the chart while a name keeps about 100 px next to the widest amount.
    contenido->establecerUmbral(dona->width() + 16 + 28 + 10 + 100 + 10 + anchoMonto);
    auto *tarjeta = new TarjetaApp(contenido);
    tarjeta->setObjectName(QStringLiteral("tarjetaGastosCategoria"));
    l->addWidget(tarjeta);
    return w;
}

QWidget *CuerpoPanel::filaLeyenda(const GastoCategoria &g)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("filaLeyenda"));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    l->addWidget(new MosaicoIcono(g.icono, g.color, 28, 16, 0.18, 8));
    // A group marked esOtros, or one without a category, is labelled "Others". Any other group
    // shows its category's localised name.
    const QString nombre = g.esOtros || !g.categoria ? tr("Others") : EstiloCategoria::nombreLocalizado(*g.categoria);
    l->addWidget(linea(nombre, EstiloTexto::bodyMedium, QStringLiteral("nombreLeyenda")), 1);
    auto *cifras = new QVBoxLayout;
    cifras->setSpacing(0);
    auto *monto = etiqueta(formatearMoneda(g.total), EstiloTexto::labelLarge, QStringLiteral("montoLeyenda"), true);
    monto->setAlignment(Qt::AlignRight);
    cifras->addWidget(monto);
    // The group's share of the month's expenses with one decimal; for example, 45 of 300 shows
    // "15.0%". With no expenses it is 0 rather than a division by zero. Each share is rounded on
    // its own, so the shown shares may not add up to exactly 100.0.
    const double porcentaje = _datos.gastosMes > 0 ? g.total / _datos.gastosMes * 100 : 0.0;
    auto *parte = secundaria(QString::number(porcentaje, 'f', 1) + QLatin1Char('%'), EstiloTexto::bodySmall, QStringLiteral("porcentajeLeyenda"));
    parte->setAlignment(Qt::AlignRight);
    cifras->addWidget(parte);
    l->addLayout(cifras);
    return w;
}

QWidget *CuerpoPanel::tarjetaMotivacional()
{
    const Paleta &tema = AppTheme::actual();
    const double ahorrado = _datos.ingresosMes - _datos.gastosMes;
    // Strictly above zero. Income equal to expenses counts as not on track and shows the spending
    // warning, which links to transactions instead of goals.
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

    auto *tarjeta = new TarjetaApp(contenido);
    // The border takes the card's accent colour, stronger in the dark theme (0.30) than in the
    // light one (0.20).
    tarjeta->establecerBorde(conAlfa(color, tema.oscuro ? 0.30 : 0.20));
    tarjeta->setObjectName(QStringLiteral("tarjetaMotivacional"));
    tarjeta->setAccessibleName(titulo);
    // Exposes the state as a dynamic property that stylesheets can match, as in [enCamino="true"].
    tarjeta->setProperty("enCamino", enCamino);
    if (destinos::disponible(destino))
        tarjeta->establecerAccion([this, destino] { emit destinoPedido(destino); });
    return tarjeta;
}

QWidget *CuerpoPanel::seccionActividadReciente()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("seccionActividadReciente"));
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    // "See all" is added even when there are no transactions, and it is enabled according to the
    // destination's availability.
    l->addWidget(tituloSeccion(tr("Recent Activity"), botonVerTodo(QStringLiteral("botonVerTransacciones"), Destino::transacciones)));
    if (_datos.transaccionesRecientes.isEmpty()) {
        auto *vacio = secundaria(tr("No transactions this month"), EstiloTexto::bodyMedium, QStringLiteral("sinMovimientos"));
        vacio->setContentsMargins(4, 8, 4, 8);
        l->addWidget(vacio);
        return w;
    }
    auto *contenido = new QWidget;
    auto *lc = new QVBoxLayout(contenido);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(10);
    // A divider goes between consecutive rows, with none before the first or after the last.
    for (int i = 0; i < _datos.transaccionesRecientes.size(); ++i) {
        if (i > 0)
            lc->addWidget(divisor::horizontal(48));
        lc->addWidget(filaTransaccion(_datos.transaccionesRecientes.at(i)));
    }
    auto *tarjeta = new TarjetaApp(contenido);
    tarjeta->setObjectName(QStringLiteral("tarjetaActividadReciente"));
    l->addWidget(tarjeta);
    return w;
}

// The defaults describe a transfer. Any type other than ingreso or gasto keeps them: a neutral
// colour and no sign.
QWidget *CuerpoPanel::filaTransaccion(const Transaccion &t)
{
    const Paleta &tema = AppTheme::actual();
    QString icono = QStringLiteral("swap_horiz");
    QString monto = formatearMoneda(t.monto);
    QColor color = tema.onSurfaceVariant;
    QString tipo = QCoreApplication::translate("TipoTransaccion", "Transfer");
    if (t.tipo == TipoTransaccion::ingreso) {
        tipo = QCoreApplication::translate("TipoTransaccion", "Income");
        icono = QStringLiteral("trending_up");
        // The sign comes from the type and not from the value, and it is placed before the
        // formatted t.monto.
        monto = QLatin1Char('+') + monto;
        color = tema.primary;
    } else if (t.tipo == TipoTransaccion::gasto) {
        tipo = QCoreApplication::translate("TipoTransaccion", "Expense");
        icono = QStringLiteral("trending_down");
        monto = QLatin1Char('-') + monto;
        color = tema.error;
    }
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("filaTransaccion"));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto *mosaico = new MosaicoIcono(icono, color, 36, 20, 0.14, 10);
    // The tile's accessible name is the type, so a screen reader says what its arrow glyph only
    // shows.
    mosaico->setAccessibleName(tipo);
    l->addWidget(mosaico);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(linea(t.descripcion, EstiloTexto::bodyLarge, QStringLiteral("descripcionTransaccion")));
    // An unknown account id gives an empty name, leaving the detail as " · " and the date.
    const QString cuenta = _datos.nombresCuentas.value(t.cuentaId);
    const QString fecha = fechas::formatear(fechas::desdeTexto(t.fecha), QStringLiteral("MMMd"));
    auto *detalle = linea(QStringLiteral("%1 · %2").arg(cuenta, fecha), EstiloTexto::bodySmall, QStringLiteral("detalleTransaccion"));
    // This is an EtiquetaLinea, so it is marked secondary through the dynamic property rol, which
    // stylesheets can select on.
    detalle->setProperty("rol", QStringLiteral("secundario"));
    textos->addWidget(detalle);
    l->addLayout(textos, 1);
    auto *importe = etiqueta(monto, EstiloTexto::labelLarge, QStringLiteral("montoTransaccion"), true);
    importe->setStyleSheet(QStringLiteral("color: %1;").arg(css(color)));
    l->addWidget(importe);
    return w;
}

QWidget *CuerpoPanel::seccionMetas()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("seccionMetas"));
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(tituloSeccion(tr("Active Goals")));
    if (_datos.metasTop.isEmpty()) {
        auto *vacio = secundaria(tr("No active goals"), EstiloTexto::bodyMedium, QStringLiteral("sinMetas"));
        vacio->setContentsMargins(4, 8, 4, 8);
        l->addWidget(vacio);
        return w;
    }
    // One card per entry in metasTop, in its order. This section has no "See all" button.
    for (const ProgresoMeta &m : _datos.metasTop)
        l->addWidget(tarjetaMeta(m));
    return w;
}

QWidget *CuerpoPanel::tarjetaMeta(const ProgresoMeta &meta)
{
    const Paleta &tema = AppTheme::actual();
    // porcentaje() is a fraction, with 1.0 meaning the target is reached. A goal past its target
    // also counts as completed and gets the badge and the tertiary bar colour.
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
                                    .arg(css(tema.onTertiaryContainer), css(tema.tertiaryContainer)));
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

