/*
 * Builds the tax center page: a header card to pick a business space and a year, and beneath it a
 * report of that year's Schedule C figures taken from DatosCentroFiscal. The constructor calls
 * _cargarNegocios, which fetches the business spaces through the page's cargarDatos and, in its
 * callback, either shows an empty panel or builds the header and calls _cargarDatos. _cargarDatos
 * reads one business and year on the calling thread, swapping a progress placeholder and then the
 * report or an error text into _zonaInforme through _dibujarInforme. Choosing a business or year
 * and returning from the mileage log all reload through _cargarDatos. _actualizarCabecera keeps
 * the year label, the next-year chevron and the export button in step with _datos and _exportando.
 */
#include "features/fiscal/pantalla_centro_fiscal.h"

#include "database/errores.h"
#include "features/fiscal/pantalla_registro_millas.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/destinos.h"
#include "ui/navegacion/dialogos.h"
#include "ui/plataforma/compartir_exportacion.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_lista.h"
#include "ui/widgets/indicador_progreso.h"
#include "ui/widgets/mosaico_icono.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/exportador.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"
#include "ui/navegacion/texto_error.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Side of the icon tile and gap after it; their sum, 32 + 12 = 44 px, is the indent that puts
// subtitles under the line name.
constexpr int kLadoIcono = 32;
constexpr int kEspacio = 12;

// A Normal weight leaves the theme's own weight for that style untouched.
QFont fuente(EstiloTexto estilo, QFont::Weight peso = QFont::Normal)
{
    QFont f = AppTheme::fuente(estilo);
    if (peso != QFont::Normal)
        f.setWeight(peso);
    return f;
}

QLabel *etiqueta(const QString &texto, const QFont &f, const char *nombre)
{
    auto *l = new QLabel(texto);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFont(f);
    return l;
}

// HexArgb keeps the alpha channel, which the 80 % and other dimmed colours need once written into
// a style sheet.
QString color(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

// A line row: the tinted icon, the name taking the free width, the amount.
QWidget *filaLinea(const QString &icono, const QColor &colorFila, const QString &nombre, double monto)
{
    auto *fila = new QWidget;
    auto *l = new QHBoxLayout(fila);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(kEspacio);
    l->addWidget(new MosaicoIcono(icono, colorFila, kLadoIcono, 18));
    auto *n = etiqueta(nombre, fuente(EstiloTexto::bodyLarge, QFont::Medium), "nombreLinea");
    n->setWordWrap(true);
    // Stretch 1 gives the name all free width and keeps the amount at the right edge; word wrap
    // lets a long line name wrap instead of pushing the amount out.
    l->addWidget(n, 1);
    auto *m = etiqueta(formatearMoneda(monto), fuente(EstiloTexto::bodyLarge, QFont::Bold), "montoLinea");
    m->setStyleSheet(QStringLiteral("color: %1;").arg(color(colorFila)));
    m->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(m);
    return fila;
}

// A line card: the row, then its subtitle under the name, then its control.
TarjetaApp *tarjetaLinea(const char *nombreObjeto, const QString &icono, const QColor &colorFila, const QString &nombre, double monto,
                         const QString &subtitulo = {}, QWidget *extra = nullptr)
{
    auto *cuerpo = new QWidget;
    auto *l = new QVBoxLayout(cuerpo);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(filaLinea(icono, colorFila, nombre, monto));
    if (!subtitulo.isEmpty()) {
        auto *s = etiqueta(subtitulo, fuente(EstiloTexto::bodySmall), "subtituloLinea");
        s->setProperty("rol", QStringLiteral("secundario"));
        s->setWordWrap(true);
        // Indented by the tile side plus the gap, so the subtitle starts at the name's left edge.
        s->setContentsMargins(kLadoIcono + kEspacio, 0, 0, 0);
        l->addWidget(s);
    }
    if (extra) {
        auto *fila = new QHBoxLayout;
        fila->setContentsMargins(kLadoIcono + kEspacio - 16, 0, 0, 0);
        fila->addWidget(extra);
        fila->addStretch();
        l->addLayout(fila);
    }
    auto *tarjeta = new TarjetaApp(cuerpo);
    tarjeta->setObjectName(QString::fromLatin1(nombreObjeto));
    tarjeta->establecerRelleno(14);
    // Name and formatted amount in one accessible name, so the card reads as one item.
    tarjeta->setAccessibleName(QStringLiteral("%1, %2").arg(nombre, formatearMoneda(monto)));
    return tarjeta;
}

// A summary row: a small label at 80 % and the amount in semi-bold.
QWidget *filaResumen(const QString &texto, const QString &monto, const QColor &colorTexto, const char *nombreMonto)
{
    auto *fila = new QWidget;
    auto *l = new QHBoxLayout(fila);
    l->setContentsMargins(0, 0, 0, 0);
    QColor tenue = colorTexto;
    // The label is drawn at 80 % of the text colour's opacity, and the amount at full opacity.
    tenue.setAlphaF(0.8);
    auto *e = etiqueta(texto, fuente(EstiloTexto::bodyMedium), "etiquetaResumen");
    e->setStyleSheet(QStringLiteral("color: %1;").arg(color(tenue)));
    l->addWidget(e, 1);
    auto *m = etiqueta(monto, fuente(EstiloTexto::bodyLarge, QFont::DemiBold), nombreMonto);
    m->setStyleSheet(QStringLiteral("color: %1;").arg(color(colorTexto)));
    l->addWidget(m);
    return fila;
}

QLabel *tituloSeccion(const QString &texto)
{
    auto *t = etiqueta(texto, fuente(EstiloTexto::titleMedium, QFont::DemiBold), "tituloSeccion");
    t->setContentsMargins(4, 12, 4, 0);
    t->setAccessibleName(texto);
    return t;
}

QLabel *textoCentrado(const QString &texto, const char *nombre)
{
    auto *t = etiqueta(texto, fuente(EstiloTexto::bodyLarge), nombre);
    t->setAlignment(Qt::AlignCenter);
    t->setWordWrap(true);
    t->setProperty("rol", QStringLiteral("secundario"));
    t->setContentsMargins(24, 48, 24, 48);
    // Lets the text, error messages included, be selected with the mouse.
    t->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return t;
}

} // namespace

// The year starts at the current year from Reloj. The export button must exist before
// _cargarNegocios, since _actualizarCabecera uses _botonExportar without a null check.
PantallaCentroFiscal::PantallaCentroFiscal(QWidget *padre) : Pagina(tr("Tax Center"), true, padre), _ano(Reloj::hoy().year())
{
    setObjectName(QStringLiteral("pantallaCentroFiscal"));
    _botonExportar = botones::iconoBarra(QStringLiteral("ios_share"), tr("Export"));
    _botonExportar->setObjectName(QStringLiteral("botonExportar"));
    connect(_botonExportar, &QToolButton::clicked, this, &PantallaCentroFiscal::exportar);
    agregarAccion(_botonExportar);
    _cargarNegocios();
}

// An out-of-range index, including -1 when there are no businesses, gives nullopt; _cargarDatos,
// abrirRegistroMillas and exportar then do nothing.
std::optional<qint64> PantallaCentroFiscal::negocioElegido() const
{
    if (_elegido < 0 || _elegido >= _negocios.size())
        return std::nullopt;
    return _negocios[_elegido].id;
}

void PantallaCentroFiscal::_cargarNegocios()
{
    // Data and report pointers are cleared before the reload, so export stays disabled and
    // _cargarDatos returns early until _construirContenido builds the report zone again.
    _datos.reset();
    _selector = nullptr;
    _zonaInforme = nullptr;
    _contenidoInforme = nullptr;
    _actualizarCabecera();
    cargarDatos<QList<Ambito>>(tr("Error loading data."), [] { return DatosCentroFiscal::cargarNegocios(); },
                               [this](const QList<Ambito> &negocios) {
                                   _negocios = negocios;
                                   // A reload always starts again from the first business.
                                   _elegido = negocios.isEmpty() ? -1 : 0;
                                   if (negocios.isEmpty()) {
                                       _mostrarSinNegocios();
                                       return;
                                   }
                                   // The content must be built first: _cargarDatos needs
                                   // _zonaInforme to exist.
                                   _construirContenido();
                                   _cargarDatos();
                               });
}

void PantallaCentroFiscal::_mostrarSinNegocios()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("panelSinNegocios"));
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(32, 32, 32, 32);
    l->setSpacing(0);
    l->addStretch();
    // The large icon is drawn at 35 % opacity of the variant text colour.
    QColor tenue = AppTheme::actual().onSurfaceVariant;
    tenue.setAlphaF(0.35);
    l->addWidget(iconos::etiqueta(QStringLiteral("business_center"), 64, tenue), 0, Qt::AlignHCenter);
    l->addSpacing(24);
    auto *texto = textoCentrado(tr("No businesses configured.\nCreate a 'Business' space first."), "textoSinNegocios");
    texto->setContentsMargins(0, 0, 0, 0);
    l->addWidget(texto);
    l->addSpacing(24);
    auto *boton = botones::relleno(tr("Go to Spaces"));
    boton->setObjectName(QStringLiteral("botonIrAmbitos"));
    boton->setIcon(iconos::icono(QStringLiteral("open_in_new"), 18, AppTheme::actual().botonRellenoTexto));
    boton->setIconSize(QSize(18, 18));
    // When the spaces destination is unavailable, the button stays visible but disabled, and its
    // reason is given as tooltip and accessible description.
    if (!destinos::disponible(Destino::ambitos)) {
        const QString motivo = tr("The spaces screen is not available yet");
        boton->setEnabled(false);
        boton->setToolTip(motivo);
        boton->setAccessibleDescription(motivo);
    }
    // The page may be destroyed while the spaces screen is open; the guarded pointer reloads the
    // business list only if the page still exists, so a space created there appears here.
    QPointer<PantallaCentroFiscal> yo(this);
    connect(boton, &QPushButton::clicked, this, [yo] {
        destinos::abrir(yo, Destino::ambitos, {}, [yo](bool) {
            if (yo)
                yo->_cargarNegocios();
        });
    });
    l->addWidget(boton, 0, Qt::AlignHCenter);
    l->addStretch();
    mostrarVacio(panel);
}

void PantallaCentroFiscal::_construirContenido()
{
    auto *columna = new QWidget;
    auto *c = new QVBoxLayout(columna);
    c->setContentsMargins(16, 16, 16, 24);
    c->setSpacing(10);

    // Header card: which business, which year.
    auto *cabecera = new QWidget;
    auto *h = new QVBoxLayout(cabecera);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    auto *fila = new QHBoxLayout;
    fila->setSpacing(4);
    _selector = new CampoLista(tr("Schedule C — Self-Employment"), QStringLiteral("selectorNegocio"));
    _selector->setObjectName(QStringLiteral("campoNegocio"));
    // The caption says what the report is; the list itself is the business.
    _selector->combo()->setAccessibleName(tr("Business"));
    QStringList nombres;
    for (const Ambito &a : _negocios)
        nombres << a.nombre;
    // The list opens on _elegido, which a reload sets to the first business.
    _selector->establecerOpciones(nombres, _elegido);
    connect(_selector, &CampoLista::indiceCambiado, this, &PantallaCentroFiscal::elegirNegocio);
    fila->addWidget(_selector, 1);
    fila->addSpacing(8);
    // The chevrons sit level with the list, under its caption.
    auto *anos = new QHBoxLayout;
    anos->setContentsMargins(0, 0, 0, 7);
    anos->setSpacing(4);
    _anterior = botones::icono(QStringLiteral("chevron_left"), tr("Previous year"));
    _anterior->setObjectName(QStringLiteral("botonAnoAnterior"));
    _anterior->setFixedSize(36, 36);
    connect(_anterior, &QToolButton::clicked, this, &PantallaCentroFiscal::irAnoAnterior);
    anos->addWidget(_anterior);
    _anoTexto = etiqueta(QString(), fuente(EstiloTexto::titleMedium, QFont::Bold), "anoFiscal");
    _anoTexto->setAlignment(Qt::AlignCenter);
    _anoTexto->setMinimumWidth(48);
    anos->addWidget(_anoTexto);
    _siguiente = botones::icono(QStringLiteral("chevron_right"), tr("Next year"));
    _siguiente->setObjectName(QStringLiteral("botonAnoSiguiente"));
    _siguiente->setFixedSize(36, 36);
    connect(_siguiente, &QToolButton::clicked, this, &PantallaCentroFiscal::irAnoSiguiente);
    anos->addWidget(_siguiente);
    fila->addLayout(anos);
    // Bottom alignment keeps the chevrons level with the list rather than with its caption.
    fila->setAlignment(anos, Qt::AlignBottom);
    h->addLayout(fila);
    auto *tarjeta = new TarjetaApp(cabecera);
    tarjeta->setObjectName(QStringLiteral("tarjetaCabecera"));
    tarjeta->establecerRelleno(14);
    c->addWidget(tarjeta);

    _zonaInforme = new QVBoxLayout;
    _zonaInforme->setSpacing(0);
    c->addLayout(_zonaInforme);
    c->addStretch();
    // The new zone is empty, so _dibujarInforme must not try to remove an old widget from it.
    _contenidoInforme = nullptr;
    mostrarContenidoDesplazable(columna);
    // Now that the label and chevrons exist, they get the current year and the next-year limit.
    _actualizarCabecera();
}

void PantallaCentroFiscal::_actualizarCabecera()
{
    // Null checks cover the times before the header is built and the no-business panel, which has
    // no header.
    if (_anoTexto) {
        _anoTexto->setText(QString::number(_ano));
        _anoTexto->setAccessibleName(tr("Year %1").arg(_ano));
    }
    if (_siguiente)
        _siguiente->setEnabled(_ano < Reloj::hoy().year());
    // Export is enabled only with loaded data that has movements and while no export is running.
    _botonExportar->setEnabled(_datos && !_datos->sinMovimientos() && !_exportando);
}

void PantallaCentroFiscal::elegirNegocio(int indice)
{
    // Out-of-range indices are ignored, leaving the current choice and report as they are.
    if (indice < 0 || indice >= _negocios.size())
        return;
    _elegido = indice;
    // Options are rebuilt only when the list shows a different index, which happens for calls from
    // code; a pick made in the list itself leaves it untouched.
    if (_selector && _selector->indiceActual() != indice) {
        QStringList nombres;
        for (const Ambito &a : _negocios)
            nombres << a.nombre;
        _selector->establecerOpciones(nombres, indice);
    }
    _cargarDatos();
}

void PantallaCentroFiscal::irAnoAnterior()
{
    // There is no lower bound on the year.
    --_ano;
    _cargarDatos();
}

void PantallaCentroFiscal::irAnoSiguiente()
{
    if (_ano >= Reloj::hoy().year())
        return;
    ++_ano;
    _cargarDatos();
}

void PantallaCentroFiscal::_cargarDatos()
{
    const std::optional<qint64> id = negocioElegido();
    // Without a chosen business or a built report zone there is nowhere to load to.
    if (!id || !_zonaInforme)
        return;
    // Clearing the data before the header refresh disables export while the year loads.
    _datos.reset();
    _actualizarCabecera();
    auto *cargando = new QWidget;
    cargando->setObjectName(QStringLiteral("cargandoInforme"));
    auto *lc = new QVBoxLayout(cargando);
    lc->setContentsMargins(0, 48, 0, 48);
    lc->addWidget(new IndicadorProgreso, 0, Qt::AlignCenter);
    _dibujarInforme(cargando);

    QWidget *informe = nullptr;
    try {
        // Building the report sits inside the try as well, so a failure while reading or while
        // building leaves an error text in place of a half-built report.
        _datos = DatosCentroFiscal::cargar(*id, _ano);
        informe = _informe();
    } catch (const std::exception &e) {
        // The header stays usable: another year or business can be chosen.
        _datos.reset();
        informe = textoCentrado(tr("Error loading data.\n%1").arg(textoErrorPantalla(e)), "errorDatos");
    }
    _dibujarInforme(informe);
    // A second refresh, so the export button follows the newly loaded data or its absence.
    _actualizarCabecera();
}

void PantallaCentroFiscal::_dibujarInforme(QWidget *informe)
{
    // The old widget is taken out of the layout and hidden right away, so it takes no space while
    // waiting for deletion.
    if (_contenidoInforme) {
        _zonaInforme->removeWidget(_contenidoInforme);
        _contenidoInforme->hide();
        // Later: the click that asked for this may come from inside it.
        _contenidoInforme->deleteLater();
    }
    _contenidoInforme = informe;
    _zonaInforme->addWidget(informe);
    // At once, not on the next turn of the event loop: what the screen shows
    // and what it reports are the same from here on.
    informe->show();
}

// Requires _datos to be set; _cargarDatos calls it only right after a successful load.
QWidget *PantallaCentroFiscal::_informe()
{
    const DatosCentroFiscal &d = *_datos;
    // With no movements, a single line of text replaces every card.
    if (d.sinMovimientos())
        return textoCentrado(tr("No transactions recorded for %1.").arg(_ano), "textoSinMovimientos");

    const Paleta &tema = AppTheme::actual();
    auto *informe = new QWidget;
    informe->setObjectName(QStringLiteral("informe"));
    auto *l = new QVBoxLayout(informe);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);

    // The result, coloured by its sign.
    const bool perdida = d.esPerdida();
    // A loss uses the error container colours and a profit the primary ones.
    const QColor fondo = perdida ? tema.errorContainer : tema.primaryContainer;
    const QColor texto = perdida ? tema.onErrorContainer : tema.onPrimaryContainer;
    auto *resultado = new QWidget;
    auto *r = new QVBoxLayout(resultado);
    r->setContentsMargins(4, 4, 4, 4);
    r->setSpacing(6);
    auto *titulo = etiqueta(perdida ? tr("Estimated Net Loss") : tr("Estimated Net Profit"), fuente(EstiloTexto::titleSmall, QFont::Medium),
                            "tituloResultado");
    titulo->setStyleSheet(QStringLiteral("color: %1;").arg(color(texto)));
    r->addWidget(titulo);
    // The amount is shown without sign; the title and colour carry it, so -500 shows as "Estimated
    // Net Loss" with 500.
    auto *monto = etiqueta(formatearMoneda(std::abs(d.gananciaOPerdida())), fuente(EstiloTexto::displaySmall, QFont::Bold), "montoResultado");
    monto->setStyleSheet(QStringLiteral("color: %1;").arg(color(texto)));
    r->addWidget(monto);
    r->addSpacing(6);
    r->addWidget(filaResumen(tr("Part I — Gross Income"), formatearMoneda(d.fiscales.ingresosDelAno), texto, "montoIngresosResumen"));
    // Deductions always show with a leading minus.
    r->addWidget(filaResumen(tr("Total Deductions"), formatearMonedaConSigno(u"-", d.totalDeducciones()), texto, "montoDeducciones"));
    auto *tarjetaResultado = new TarjetaApp(resultado);
    tarjetaResultado->setObjectName(QStringLiteral("tarjetaResultado"));
    tarjetaResultado->setProperty("perdida", perdida);
    tarjetaResultado->establecerFondo(fondo);
    tarjetaResultado->establecerRelleno(18);
    tarjetaResultado->setAccessibleName(QStringLiteral("%1, %2").arg(titulo->text(), monto->text()));
    l->addWidget(tarjetaResultado);

    l->addWidget(tituloSeccion(tr("Part I — Gross Income")));
    auto *ingresos = tarjetaLinea("tarjetaIngresos", QStringLiteral("arrow_upward"), tema.primary,
                                  ScheduleCLinea(ScheduleCLinea::ingresos).nombreLocalizado(), d.fiscales.ingresosDelAno);
    ingresos->setProperty("linea", QStringLiteral("ingresos"));
    l->addWidget(ingresos);

    l->addWidget(tituloSeccion(tr("Part II — Deductible Expenses")));
    auto *verRegistro = botones::texto(tr("View mileage log"));
    verRegistro->setObjectName(QStringLiteral("botonVerRegistro"));
    verRegistro->setIcon(iconos::icono(QStringLiteral("open_in_new"), 18, tema.primary));
    verRegistro->setIconSize(QSize(18, 18));
    connect(verRegistro, &QPushButton::clicked, this, &PantallaCentroFiscal::abrirRegistroMillas);
    // The mileage card is always shown, even at zero miles, and carries the button that opens the
    // log.
    auto *millas = tarjetaLinea("tarjetaMillas", QStringLiteral("directions_car"), tema.tertiary, tr("Car & Truck — Mileage"),
                                d.deduccionMillas(), d.subtituloMillas(), verRegistro);
    l->addWidget(millas);

    // One card per line from lineasConEntrada, in the export's order, each tagged with its line
    // code in the "linea" property.
    for (const LineaGasto &linea : d.lineasConEntrada()) {
        auto *t = tarjetaLinea("tarjetaLinea", QStringLiteral("arrow_downward"), tema.error, linea.linea.nombreLocalizado(), linea.total,
                               d.detalleLinea(linea));
        t->setProperty("linea", linea.linea.codigo());
        l->addWidget(t);
    }

    // The unclassified card appears only when that key was loaded.
    if (const std::optional<double> sin = d.sinClasificar()) {
        auto *t = tarjetaLinea("tarjetaSinClasificar", QStringLiteral("help"), tema.onSurfaceVariant, tr("Unclassified expenses"), *sin,
                               DatosCentroFiscal::pistaSinClasificar());
        l->addWidget(t);
    }

    // Shown under the same condition that adds the warning note to the export.
    if (d.avisoMillasYGastosReales()) {
        auto *nota = new QFrame;
        nota->setObjectName(QStringLiteral("notaMillas"));
        nota->setStyleSheet(QStringLiteral("QFrame#notaMillas { background: %1; border-radius: 12px; } QLabel { color: %2; }")
                                .arg(color(tema.tertiaryContainer), color(tema.onTertiaryContainer)));
        auto *n = new QHBoxLayout(nota);
        n->setContentsMargins(14, 12, 14, 12);
        n->setSpacing(10);
        n->addWidget(iconos::etiqueta(QStringLiteral("warning"), 20, tema.onTertiaryContainer), 0, Qt::AlignTop);
        auto *t = etiqueta(DatosCentroFiscal::textoAvisoMillas(), fuente(EstiloTexto::bodyMedium), "textoNotaMillas");
        t->setWordWrap(true);
        n->addWidget(t, 1);
        nota->setAccessibleName(t->text());
        // Level with the cards, whose edges sit inside their shadow's margin.
        auto *margen = new QHBoxLayout;
        margen->setContentsMargins(TarjetaApp::kMargenSombra, 0, TarjetaApp::kMargenSombra, 0);
        margen->addWidget(nota);
        l->addLayout(margen);
    }
    return informe;
}

// Opens the mileage log for the chosen business and year, titled with the business name.
void PantallaCentroFiscal::abrirRegistroMillas()
{
    const std::optional<qint64> id = negocioElegido();
    if (!id)
        return;
    ParametrosDestino p;
    p.idAmbito = id;
    p.titulo = _negocios[_elegido].nombre;
    p.ano = _ano;
    QPointer<PantallaCentroFiscal> yo(this);
    // Only the report is reloaded on return, not the business list.
    destinos::abrir(this, Destino::registroMillas, p, [yo](bool) {
        // Trips may have changed: the figures are read again.
        if (yo)
            yo->_cargarDatos();
    });
}

void PantallaCentroFiscal::exportar()
{
    // Repeats the button's enable conditions, so a direct call during a load or a running export
    // does nothing.
    if (!_datos || _datos->sinMovimientos() || _exportando || !negocioElegido())
        return;
    // Texts are taken here, in the interface language; the file is written on a worker.
    const ResumenFiscal resumen = _datos->resumen(_negocios[_elegido].nombre);
    QPointer<PantallaCentroFiscal> yo(this);
    exportacion::exportarCsvOPdf(
        this, exportacion::origenCompartir(_botonExportar), [resumen] { return Exportador::exportarResumenFiscalCsv(resumen); },
        [resumen] { return Exportador::exportarResumenFiscalPdf(resumen); },
        [yo](bool ocupado) {
            if (!yo)
                return;
            yo->_exportando = ocupado;
            yo->_actualizarCabecera();
        });
}
