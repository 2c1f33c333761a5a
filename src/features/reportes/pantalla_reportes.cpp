/*
 * Shows the reports page: month navigation, a spending donut with a clickable legend,
 * income-versus-expense bars and a month-end balance line, each in a card. The constructor, month
 * navigation and the trend-span selector all go through _cargar, which asks cargarDatos for a
 * DatosReportes and hands it to _dibujar. _dibujar rebuilds the whole column and refills the
 * widget pointers and the card and legend lists. The highlighted slice `_resaltada` links the
 * donut, the legend check states and the donut's centre text. For PDF export,
 * seccionesParaImprimir records the cards as QPicture with the print palette, and guardarPdf
 * passes them to the share facility while `_guardando` blocks a second save.
 */
#include "features/reportes/pantalla_reportes.h"

#include "features/reportes/pdf_reportes.h"
#include "features/reportes/preferencias_reportes.h"
#include "ui/graficas/entrada_leyenda.h"
#include "ui/graficas/grafica_barras.h"
#include "ui/graficas/grafica_dona.h"
#include "ui/graficas/grafica_linea.h"
#include "ui/navegacion/aviso.h"
#include "ui/plataforma/compartir_exportacion.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/etiquetas.h"
#include "ui/widgets/flujo_chips.h"
#include "ui/widgets/selector_segmentado.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The income colour and the month total's colour are fixed; expenses take
// the theme's error colour.
const QColor kVerde(0x2D6A4F);

// Donut geometry in the units GraficaDona takes: the hole radius, the ring thickness, and a
// thicker ring for the highlighted slice; the heights are fixed chart heights.
constexpr qreal kRadioHueco = 58;
constexpr qreal kGrosor = 42;
constexpr qreal kGrosorResaltado = 50;
constexpr int kAltoDona = 220;
constexpr int kAltoTendencia = 200;

} // namespace

PantallaReportes::PantallaReportes(QWidget *padre)
    : Pagina(tr("Reports"), true, padre), _mes(datos_reportes::primerDia(Reloj::hoy()))
{
    setObjectName(QStringLiteral("pantallaReportes"));
    // The stored span is read before the first load so that load already uses it.
    _mesesTendencia = preferencias_reportes::mesesTendencia();
    _cargar();
}

bool PantallaReportes::haySiguiente() const
{
    // Both sides are reduced to first days, so with today 10 April this is true for March and
    // false for April.
    return datos_reportes::haySiguiente(_mes, Reloj::hoy());
}

void PantallaReportes::irMesAnterior()
{
    // No lower bound: earlier months can always be reached.
    _mes = _mes.addMonths(-1);
    _cargar();
}

void PantallaReportes::irMesSiguiente()
{
    // The guard holds even when the call does not come from the disabled button.
    if (!haySiguiente())
        return;
    _mes = _mes.addMonths(1);
    _cargar();
}

void PantallaReportes::_cargar()
{
    // A new load can produce a different number of slices or a different order, so an old index
    // could point to the wrong slice or to none.
    _resaltada = -1;
    // Copies are captured so the loader does not read the page's members; Reloj::hoy() is
    // evaluated when the loader runs.
    const QDate mes = _mes;
    const int meses = _mesesTendencia;
    cargarDatos<DatosReportes>(
        tr("Error loading reports"), [mes, meses] { return DatosReportes::cargar(mes, Reloj::hoy(), meses); },
        [this](const DatosReportes &d) { _dibujar(d); });
}

void PantallaReportes::_dibujar(const DatosReportes &d)
{
    // Stored first because _seccionDona calls _actualizarCentro, which returns early without
    // `_datos`.
    _datos = d;
    // Must be ready before _seccionDona, which builds the donut and the legend from it.
    _porciones = d.porciones();
    // _tarjeta and the legend loop append to these lists, so clearing them keeps only this build's
    // widgets for printing and for check states.
    _leyenda.clear();
    _tarjetas.clear();
    auto *columna = new QWidget;
    columna->setObjectName(QStringLiteral("columnaReportes"));
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(16, 8, 16, 24);
    l->setSpacing(12);
    l->addWidget(_tiraMes());
    l->addWidget(_seccionDona(d));

    auto *selector = new SelectorSegmentado;
    selector->setObjectName(QStringLiteral("selectorMesesTendencia"));
    selector->setAccessibleName(tr("Months in the trend charts"));
    selector->agregar(tr("6 months"), QStringLiteral("seisMeses"));
    selector->agregar(tr("12 months"), QStringLiteral("doceMeses"));
    // Index 1 is 12 months; any other span shows the 6-month segment.
    selector->establecerActual(_mesesTendencia == 12 ? 1 : 0);
    connect(selector, &SelectorSegmentado::elegido, this, [this](int i) { elegirMesesTendencia(i == 1 ? 12 : 6); });
    auto *filaSelector = new QHBoxLayout;
    filaSelector->setContentsMargins(TarjetaApp::kMargenSombra, 4, TarjetaApp::kMargenSombra, 0);
    filaSelector->addStretch();
    filaSelector->addWidget(selector);
    l->addLayout(filaSelector);

    l->addWidget(_seccionBarras(d));
    l->addWidget(_seccionLinea(d));

    auto *pdf = botones::contorno(tr("Save as PDF"));
    pdf->setObjectName(QStringLiteral("botonGuardarPdf"));
    pdf->setIcon(iconos::icono(QStringLiteral("picture_as_pdf"), 20, AppTheme::actual().primary));
    pdf->setIconSize(QSize(20, 20));
    // A column rebuilt while a save runs keeps the button disabled.
    pdf->setEnabled(!_guardando);
    connect(pdf, &QPushButton::clicked, this, &PantallaReportes::guardarPdf);
    // Kept as a QPointer so the save's completion can re-enable the button, and so it becomes null
    // if the column is replaced.
    _botonPdf = pdf;
    auto *filaBoton = new QHBoxLayout;
    filaBoton->setContentsMargins(TarjetaApp::kMargenSombra, 0, TarjetaApp::kMargenSombra, 0);
    filaBoton->addWidget(pdf);
    filaBoton->addStretch();
    l->addLayout(filaBoton);
    l->addStretch();
    mostrarContenidoDesplazable(columna);
}

QWidget *PantallaReportes::_tiraMes()
{
    const Paleta &tema = AppTheme::actual();
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("tiraMes"));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *anterior = botones::icono(QStringLiteral("chevron_left"), tr("Previous month"));
    anterior->setObjectName(QStringLiteral("mesAnterior"));
    connect(anterior, &QToolButton::clicked, this, &PantallaReportes::irMesAnterior);
    const QString titulo = datos_reportes::tituloMes(_mes);
    auto *etiqueta = etiquetas::texto(titulo, EstiloTexto::titleMedium, QStringLiteral("tituloMes"), true);
    etiqueta->setAlignment(Qt::AlignCenter);
    auto *siguiente = botones::icono(QStringLiteral("chevron_right"), tr("Next month"));
    siguiente->setObjectName(QStringLiteral("mesSiguiente"));
    // Inert on the current month, in the faint outline colour.
    siguiente->setStyleSheet(QStringLiteral("QToolButton:disabled { color: %1; }").arg(tema.outlineVariant.name(QColor::HexArgb)));
    siguiente->setEnabled(haySiguiente());
    connect(siguiente, &QToolButton::clicked, this, &PantallaReportes::irMesSiguiente);
    l->addWidget(anterior);
    l->addWidget(etiqueta, 1);
    l->addWidget(siguiente);
    return w;
}

QWidget *PantallaReportes::_tarjeta(const QString &titulo, const QString &nombre, QWidget *contenido)
{
    auto *cuerpo = new QWidget;
    auto *l = new QVBoxLayout(cuerpo);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(16);
    auto *t = etiquetas::texto(titulo, EstiloTexto::titleSmall, QStringLiteral("tituloSeccion"));
    QFont f = t->font();
    f.setWeight(QFont::DemiBold);
    t->setFont(f);
    t->setWordWrap(true);
    l->addWidget(t);
    l->addWidget(contenido);
    auto *tarjeta = new TarjetaApp(cuerpo);
    tarjeta->setObjectName(nombre);
    tarjeta->setAccessibleName(titulo);
    tarjeta->establecerBorde(colores::conAlfa(AppTheme::actual().outline, 0.5));
    // Cards are registered in build order (donut, bars, line), which is the order
    // seccionesParaImprimir records them.
    _tarjetas << tarjeta;
    return tarjeta;
}

QWidget *PantallaReportes::_seccionDona(const DatosReportes &d)
{
    const QString titulo = tr("Spending by category");
    if (_porciones.isEmpty()) {
        // With no slices there is no donut; nulling `_dona` makes resaltarPorcion and
        // _actualizarCentro skip it, and no legend is built.
        _dona = nullptr;
        auto *vacio = etiquetas::secundaria(tr("No spending this month"), EstiloTexto::bodyMedium, QStringLiteral("sinGastos"));
        vacio->setAlignment(Qt::AlignCenter);
        vacio->setMinimumHeight(80);
        return _tarjeta(titulo, QStringLiteral("tarjetaGastosCategoria"), vacio);
    }
    auto *contenido = new QWidget;
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(16);

    _dona = new GraficaDona;
    _dona->setObjectName(QStringLiteral("donaReportes"));
    _dona->setFixedHeight(kAltoDona);
    _dona->establecerGeometria(kRadioHueco, kGrosor, kGrosorResaltado, 2);
    _dona->establecerBordeResaltado(3);
    _dona->establecerLineasSecundario(2, 100);
    QList<GraficaDona::Seccion> secciones;
    for (const PorcionReporte &p : std::as_const(_porciones)) {
        const QString nombre = p.esOtros ? tr("Other") : p.nombre;
        // The share is a percentage with one decimal: 25 out of 200 gives 12.5. It is 0 when the
        // month total is not positive.
        const double parte = d.totalMes > 0 ? p.total / d.totalMes * 100 : 0.0;
        secciones << GraficaDona::Seccion{p.total, p.color,
                                          tr("%1: %2 (%3%)").arg(nombre, formatearMoneda(p.total), QLocale().toString(parte, 'f', 1))};
    }
    _dona->establecerSecciones(secciones);
    // The month title is prefixed to whatever description the chart already carries.
    _dona->setAccessibleDescription(datos_reportes::tituloMes(d.mes) + QStringLiteral(". ") + _dona->accessibleDescription());
    // The chart's own highlight changes go through resaltarPorcion, so the legend and the centre
    // follow.
    connect(_dona, &GraficaDona::seccionResaltadaCambiada, this, &PantallaReportes::resaltarPorcion);
    l->addWidget(_dona);

    auto *leyenda = new QWidget;
    leyenda->setObjectName(QStringLiteral("leyendaDona"));
    // Each entry pads itself by 4, so 8 between them reads as 16.
    auto *flujo = new FlujoChips(leyenda, 8);
    // Legend entry i, slice i and `secciones[i]` share the order of `_porciones`, so the captured
    // index selects the matching slice.
    for (int i = 0; i < _porciones.size(); ++i) {
        const PorcionReporte &p = _porciones[i];
        auto *e = new EntradaLeyenda(p.esOtros ? tr("Other") : p.nombre, p.color);
        e->setObjectName(QStringLiteral("entradaLeyenda"));
        e->setAccessibleDescription(secciones[i].descripcion);
        connect(e, &EntradaLeyenda::clicked, this, [this, i] { alternarPorcion(i); });
        flujo->addWidget(e);
        _leyenda << e;
    }
    l->addWidget(leyenda);
    // Sets the initial centre and check states; the highlight was reset to none by _cargar.
    _actualizarCentro();
    return _tarjeta(titulo, QStringLiteral("tarjetaGastosCategoria"), contenido);
}

QWidget *PantallaReportes::_seccionBarras(const DatosReportes &d)
{
    const Paleta &tema = AppTheme::actual();
    auto *contenido = new QWidget;
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    _barras = new GraficaBarras;
    _barras->setObjectName(QStringLiteral("barrasReportes"));
    _barras->setFixedHeight(kAltoTendencia);
    QStringList etiquetasMes;
    QList<QList<double>> valores;
    for (const DatoMesReporte &m : d.meses) {
        etiquetasMes << m.etiqueta;
        // Each month gives income, then expenses, in the same order as the two series passed next.
        valores << QList<double>{m.ingresos, m.gastos};
    }
    _barras->establecerDatos(etiquetasMes, {{tr("Income"), kVerde}, {tr("Expenses"), tema.error}}, valores);
    // The title follows the number of months actually loaded, so 12 months give the 12-month
    // title.
    const QString titulo = d.meses.size() == 12 ? tr("Income vs Expenses · Last 12 months") : tr("Income vs Expenses · Last 6 months");
    _barras->setAccessibleName(titulo);
    l->addWidget(_barras);

    auto *clave = new QWidget;
    auto *lc = new QHBoxLayout(clave);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(24);
    lc->addStretch();
    lc->addWidget(new EntradaLeyenda(tr("Income"), kVerde, EntradaLeyenda::Marca::cuadrado, false));
    lc->addWidget(new EntradaLeyenda(tr("Expenses"), tema.error, EntradaLeyenda::Marca::cuadrado, false));
    lc->addStretch();
    l->addWidget(clave);
    return _tarjeta(titulo, QStringLiteral("tarjetaIngresosGastos"), contenido);
}

QWidget *PantallaReportes::_seccionLinea(const DatosReportes &d)
{
    _linea = new GraficaLinea;
    _linea->setObjectName(QStringLiteral("lineaReportes"));
    _linea->setFixedHeight(kAltoTendencia);
    QStringList etiquetasMes;
    QList<double> saldos;
    for (const DatoMesReporte &m : d.meses) {
        etiquetasMes << m.etiqueta;
        saldos << m.saldoFinal;
    }
    _linea->establecerDatos(etiquetasMes, saldos);
    const QString titulo = d.meses.size() == 12 ? tr("Balance evolution · Last 12 months") : tr("Balance evolution · Last 6 months");
    _linea->setAccessibleName(titulo);
    return _tarjeta(titulo, QStringLiteral("tarjetaSaldo"), _linea);
}

void PantallaReportes::elegirMesesTendencia(int meses)
{
    // Any value other than 12 becomes 6; for example 7 gives 6.
    meses = meses == 12 ? 12 : 6;
    if (meses == _mesesTendencia)
        return;
    _mesesTendencia = meses;
    // A failed write only warns: the new span is still used for this reload.
    if (!preferencias_reportes::guardarMesesTendencia(meses))
        Aviso::mostrar(this, tr("Error saving: %1").arg(tr("the preferences cannot be written")));
    _cargar();
}

void PantallaReportes::resaltarPorcion(int indice)
{
    // Indices outside the slices mean no highlight: with 8 slices, index 8 becomes -1.
    if (indice < -1 || indice >= _porciones.size())
        indice = -1;
    _resaltada = indice;
    if (_dona)
        _dona->establecerSeccionResaltada(indice);
    _actualizarCentro();
}

void PantallaReportes::alternarPorcion(int indice)
{
    resaltarPorcion(indice == _resaltada ? -1 : indice);
}

void PantallaReportes::_actualizarCentro()
{
    // Check states mirror `_resaltada` so that at most one entry is checked; QPointers that have
    // gone null are skipped.
    for (int i = 0; i < _leyenda.size(); ++i)
        if (_leyenda[i])
            _leyenda[i]->setChecked(i == _resaltada);
    // No donut (a month without spending) or no data yet leaves nothing to update in the centre.
    if (!_dona || !_datos)
        return;
    if (_resaltada < 0) {
        // Without a highlight, the centre shows the month total labelled as expenses in the fixed
        // green, together with a compact form of the amount.
        _dona->establecerCentro(formatearMoneda(_datos->totalMes), tr("Expenses"), kVerde, formatearMonedaCompacta(_datos->totalMes));
        return;
    }
    // resaltarPorcion keeps `_resaltada` within `_porciones`, and _cargar resets it whenever the
    // slices change.
    const PorcionReporte &p = _porciones[_resaltada];
    _dona->establecerCentro(formatearMoneda(p.total), p.esOtros ? tr("Other") : p.nombre, p.color, formatearMonedaCompacta(p.total));
}

QList<QPicture> PantallaReportes::seccionesParaImprimir()
{
    // The theme is switched for the recording only: nothing runs the event
    // loop in between, so the screen never shows the other palette.
    const Paleta enPantalla = AppTheme::actual();
    // The palette is switched only when its darkness differs from the print palette.
    const bool cambiar = enPantalla.oscuro != pdf_reportes::paletaImpresion().oscuro;
    if (cambiar)
        AppTheme::aplicar(pdf_reportes::paletaImpresion());
    // The original texts are kept so they can be restored once the recording is done.
    QList<std::pair<QPointer<EntradaLeyenda>, QString>> textos;
    for (const QPointer<EntradaLeyenda> &e : std::as_const(_leyenda))
        if (e) {
            textos.append({e, e->text()});
            e->setText(pdf_reportes::sinEmoji(e->text()));
        }
    QList<QPicture> secciones;
    for (const QPointer<QWidget> &t : std::as_const(_tarjetas)) {
        if (!t)
            continue;
        QPicture dibujo;
        QPainter p(&dibujo);
        // Only DrawChildren is passed, so the window background is not filled; whatever the card
        // and its children paint is recorded.
        t->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        // The painter is ended before the picture is copied, so the recording is complete.
        p.end();
        secciones << dibujo;
    }
    // The texts are restored first, then the on-screen palette.
    for (const auto &[e, texto] : std::as_const(textos))
        if (e)
            e->setText(texto);
    if (cambiar)
        AppTheme::aplicar(enPantalla);
    return secciones;
}

void PantallaReportes::guardarPdf()
{
    // Nothing happens before data has loaded or while a save is running.
    if (!_datos || _guardando)
        return;
    // Recorded here, where the widgets live; the worker only lays them out.
    const QList<QPicture> secciones = seccionesParaImprimir();
    pdf_reportes::TextosTablas textos;
    textos.tituloCategorias = tr("Spending by category");
    textos.categoria = tr("Category");
    textos.monto = tr("Amount");
    textos.parte = tr("Share");
    textos.total = tr("Total");
    textos.tituloMeses = tr("Month by month");
    textos.mes = tr("Month");
    textos.ingresos = tr("Income");
    textos.gastos = tr("Expenses");
    textos.saldo = tr("Month-end balance");
    // The tables come from the data loaded at this moment.
    const QList<pdf_reportes::Tabla> tablas = pdf_reportes::tablas(*_datos, textos);
    const QString titulo = tr("Reports");
    const QString subtitulo = datos_reportes::tituloMes(_mes);
    // The flag and the disabled button stay set until `fin` runs in one of the two callbacks.
    _guardando = true;
    if (_botonPdf)
        _botonPdf->setEnabled(false);
    // Through `yo`, `fin` returns false once the page is gone, and the callbacks then do nothing
    // more.
    QPointer<PantallaReportes> yo(this);
    const auto fin = [yo] {
        if (!yo)
            return false;
        yo->_guardando = false;
        if (yo->_botonPdf)
            yo->_botonPdf->setEnabled(true);
        return true;
    };
    exportacion::escribirYCompartir(
        this, [titulo, subtitulo, secciones, tablas] { return pdf_reportes::exportar(titulo, subtitulo, secciones, tablas); },
        QStringLiteral("application/pdf"), exportacion::origenCompartir(_botonPdf),
        [yo, fin](bool compartido) {
            // `fin` always clears the saving state; the notice appears only if the file was
            // actually shared.
            if (fin() && compartido)
                Aviso::mostrar(yo, tr("File ready"));
        },
        [yo, fin](const QString &error) {
            // On error the saving state is cleared and the error text is shown.
            if (fin())
                Aviso::mostrar(yo, tr("Error saving: %1").arg(error));
        });
}
