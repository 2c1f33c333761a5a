/*
 * Builds the cash-flow forecast screen: a day-count selector and goal switch, a chart card with an
 * account chooser, a card per account, and the upcoming list. Construction reads the stored
 * preferences, subscribes to the tables listed so their changes reload the forecast, and loads
 * once. _cargar runs DatosPrevision::cargar through cargarDatos. On success it stores the data,
 * drops a chosen account that is gone, rebuilds every widget through _dibujar and refreshes the
 * export button. Changing the days or goals saves the preference and reloads, while changing the
 * account only redraws from the data already held.
 */
#include "features/prevision/pantalla_prevision.h"

#include "features/prevision/grafica_prevision.h"
#include "preferencias/preferencias_prevision.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/destinos.h"
#include "ui/navegacion/suscripcion_libro.h"
#include "ui/plataforma/compartir_exportacion.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_lista.h"
#include "ui/widgets/estado_vacio.h"
#include "ui/widgets/etiquetas.h"
#include "ui/widgets/fila_interruptor.h"
#include "ui/widgets/interruptor.h"
#include "ui/widgets/selector_segmentado.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The day counts in the selector's segment order; a segment index maps to a day count through this
// list, so the two must stay aligned.
const QList<int> kDias{30, 60, 90};
constexpr int kAltoGrafica = 220;

// A style sheet that only sets the text colour, used to paint negative balances and overdue items
// in the error colour.
QString colorTexto(const QColor &c)
{
    return QStringLiteral("color: %1;").arg(colores::css(c));
}

} // namespace

PantallaPrevision::PantallaPrevision(QWidget *padre) : Pagina(tr("Cash-flow forecast"), true, padre)
{
    setObjectName(QStringLiteral("pantallaPrevision"));
    _botonExportar = botones::iconoBarra(QStringLiteral("ios_share"), tr("Export"));
    _botonExportar->setObjectName(QStringLiteral("botonExportar"));
    connect(_botonExportar, &QToolButton::clicked, this, &PantallaPrevision::exportar);
    agregarAccion(_botonExportar);
    // The preferences are read before the subscription and the first load, both of which use _dias
    // and _incluirMetas.
    const PreferenciasPrevision preferencias;
    _dias = preferencias.dias();
    _incluirMetas = preferencias.incluirMetas();
    // A change in any listed table triggers _cargar, which recomputes the whole forecast.
    _suscripcion = new SuscripcionLibro(this,
                                        {QStringLiteral("transacciones"), QStringLiteral("cuentas"), QStringLiteral("transacciones_recurrentes"),
                                         QStringLiteral("presupuesto_categoria"), QStringLiteral("presupuesto_config"),
                                         QStringLiteral("metas_ahorro"), QStringLiteral("categorias"), QStringLiteral("ambitos")},
                                        [this] { _cargar(); });
    // The first load comes last because _cargar uses _suscripcion and _botonExportar.
    _cargar();
}

GraficaPrevision *PantallaPrevision::grafica() const
{
    return _grafica;
}

void PantallaPrevision::_cargar()
{
    _suscripcion->cargando();
    // The days and goal flag are captured by value, so the loader does not read the screen's
    // members.
    const int dias = _dias;
    const bool metas = _incluirMetas;
    cargarDatos<DatosPrevision>(
        tr("Error loading the forecast"), [dias, metas] { return DatosPrevision::cargar(dias, metas); },
        [this](const DatosPrevision &d) {
            _datos = d;
            // An account archived meanwhile falls back to the total.
            if (_cuenta && !d.prevision.cuenta(*_cuenta))
                _cuenta.reset();
            // The redraw comes after the account check, so the sections never look up an account
            // the new data lacks.
            _dibujar();
            _actualizarExportar();
        });
    // The button is refreshed right away as well, so it follows the page's state while the load is
    // under way; it needs the content state to be enabled.
    _actualizarExportar();
}

void PantallaPrevision::_actualizarExportar()
{
    // Export is offered only when there is data with at least one account, no export is running,
    // and the page shows content.
    _botonExportar->setEnabled(_datos && !_datos->sinCuentas() && !_exportando && estado() == Estado::contenido);
}

void PantallaPrevision::exportar()
{
    // The button's conditions are checked again, so a direct call does nothing when the button
    // would be disabled.
    if (!_datos || _datos->sinCuentas() || _exportando)
        return;
    // Texts are taken here, in the interface language; the file is written on a worker.
    const TablaExportable tabla = _datos->exportable(_cuenta);
    const QString nombre = _datos->nombreExportacion(_cuenta);
    // The QPointer lets the busy callback see that the screen is gone before the export ends, and
    // then do nothing.
    QPointer<PantallaPrevision> yo(this);
    exportacion::exportarCsvOPdf(
        this, exportacion::origenCompartir(_botonExportar), [tabla, nombre] { return Exportador::exportarTablaCsv(tabla, nombre); },
        [tabla, nombre] { return Exportador::exportarTablaPdf(tabla, nombre); },
        [yo](bool ocupado) {
            if (!yo)
                return;
            // While busy, the button stays disabled, so a second export cannot start over the
            // first.
            yo->_exportando = ocupado;
            yo->_actualizarExportar();
        });
}

void PantallaPrevision::elegirDias(int dias)
{
    // A value the preferences do not accept, or the current one, is ignored, with nothing saved or
    // reloaded.
    if (!PreferenciasPrevision::diasValidos(dias) || dias == _dias)
        return;
    _dias = dias;
    // A failed save still applies the new days for this session and reloads; the user only gets a
    // notice.
    if (!PreferenciasPrevision().guardarDias(dias))
        Aviso::mostrar(this, tr("Error saving: %1").arg(tr("the preferences cannot be written")));
    _cargar();
}

void PantallaPrevision::elegirIncluirMetas(bool incluir)
{
    if (incluir == _incluirMetas)
        return;
    _incluirMetas = incluir;
    // As with the days, a failed save keeps the choice for this session, shows a notice, and
    // reloads.
    if (!PreferenciasPrevision().guardarIncluirMetas(incluir))
        Aviso::mostrar(this, tr("Error saving: %1").arg(tr("the preferences cannot be written")));
    _cargar();
}

void PantallaPrevision::elegirCuenta(std::optional<qint64> cuentaId)
{
    // An account id the current data does not know, or any id before data exists, becomes "all
    // accounts".
    if (cuentaId && (!_datos || !_datos->prevision.cuenta(*cuentaId)))
        cuentaId.reset();
    // There is no redraw when the focus is unchanged, including going from all accounts to all
    // accounts.
    if (cuentaId == _cuenta)
        return;
    _cuenta = cuentaId;
    // Without data yet, the choice is only remembered and is applied by the draw that follows the
    // load.
    if (_datos)
        _dibujar();
}

void PantallaPrevision::_dibujar()
{
    // Callers reach this only with _datos set.
    const DatosPrevision &d = *_datos;
    if (d.sinCuentas()) {
        // The chart pointer is cleared because the empty state replaces the widgets it lived in.
        _grafica = nullptr;
        auto *vacio = new EstadoVacio(QStringLiteral("account_balance_wallet"), tr("No accounts"),
                                      tr("Add an account to see how long your money will last."), tr("Go to accounts"),
                                      [this] { destinos::abrir(this, Destino::cuentas, {}, [this](bool) { _cargar(); }); });
        vacio->setObjectName(QStringLiteral("vacioPrevision"));
        if (!destinos::disponible(Destino::cuentas))
            vacio->desactivarAccion(tr("The accounts screen is not available yet"));
        mostrarVacio(vacio);
        return;
    }
    auto *columna = new QWidget;
    columna->setObjectName(QStringLiteral("columnaPrevision"));
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(16, 8, 16, 24);
    l->setSpacing(12);
    // Each draw builds every section anew from _datos and _cuenta, top to bottom.
    l->addWidget(_controles());
    l->addWidget(_seccionGrafica());
    l->addWidget(_seccionCuentas());
    l->addWidget(_seccionProximos());
    l->addStretch();
    mostrarContenidoDesplazable(columna);
}

QWidget *PantallaPrevision::_controles()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(TarjetaApp::kMargenSombra, 0, TarjetaApp::kMargenSombra, 0);
    l->setSpacing(8);
    auto *selector = new SelectorSegmentado;
    selector->setObjectName(QStringLiteral("selectorDias"));
    selector->setAccessibleName(tr("Days to forecast"));
    selector->agregar(tr("30 days"), QStringLiteral("treintaDias"));
    selector->agregar(tr("60 days"), QStringLiteral("sesentaDias"));
    selector->agregar(tr("90 days"), QStringLiteral("noventaDias"));
    selector->establecerActual(int(kDias.indexOf(_dias)));
    // A segment index outside kDias falls back to 30 days.
    connect(selector, &SelectorSegmentado::elegido, this, [this](int i) { elegirDias(kDias.value(i, 30)); });
    l->addWidget(selector);

    auto *metas = new FilaInterruptor(QStringLiteral("flag"), tr("Include goal savings"), tr("Each goal's monthly suggestion, set aside on the 1st"));
    metas->setObjectName(QStringLiteral("filaMetas"));
    metas->interruptor()->setObjectName(QStringLiteral("interruptorMetas"));
    metas->interruptor()->establecer(_incluirMetas);
    connect(metas->interruptor(), &QAbstractButton::clicked, this, [this](bool activo) { elegirIncluirMetas(activo); });
    l->addWidget(metas);
    return w;
}

// Wraps the content under a section title in a bordered card; the title is also the card's
// accessible name.
QWidget *PantallaPrevision::_tarjeta(const QString &titulo, const QString &nombre, QWidget *contenido)
{
    auto *cuerpo = new QWidget;
    auto *l = new QVBoxLayout(cuerpo);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto *t = etiquetas::titulo(titulo, EstiloTexto::titleSmall, QStringLiteral("tituloSeccion"));
    l->addWidget(t);
    l->addWidget(contenido);
    auto *tarjeta = new TarjetaApp(cuerpo);
    tarjeta->setObjectName(nombre);
    tarjeta->setAccessibleName(titulo);
    tarjeta->establecerBorde(colores::conAlfa(AppTheme::actual().outline, 0.5));
    return tarjeta;
}

QWidget *PantallaPrevision::_seccionGrafica()
{
    const DatosPrevision &d = *_datos;
    const Paleta &tema = AppTheme::actual();
    auto *contenido = new QWidget;
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);

    auto *campo = new CampoLista(tr("Account"), QStringLiteral("campoCuenta"));
    // Option 0 is "All accounts", so forecast account i is option i + 1. The initial option
    // follows _cuenta and stays 0 when no account matches.
    QStringList opciones{tr("All accounts")};
    int actual = 0;
    for (int i = 0; i < d.prevision.cuentas.size(); ++i) {
        opciones << d.prevision.cuentas[i].cuenta.nombre;
        if (d.prevision.cuentas[i].cuenta.id == _cuenta)
            actual = i + 1;
    }
    campo->establecerOpciones(opciones, actual);
    connect(campo, &CampoLista::indiceCambiado, this, [this](int i) {
        if (!_datos)
            return;
        // Maps the option back to an account: 0, or any index past the list, means all accounts.
        elegirCuenta(i >= 1 && i <= _datos->prevision.cuentas.size() ? _datos->prevision.cuentas[i - 1].cuenta.id : std::nullopt);
    });
    l->addWidget(campo);

    const SerieSaldos &enFoco = d.serie(_cuenta);
    const QString nombreFoco = _cuenta ? d.nombreCuenta(*_cuenta) : tr("All accounts");
    const QString hasta = fechas::formatear(d.prevision.hasta(), QStringLiteral("yMMMd"));
    // What a screen reader hears for the chart: the focus name, today's balance, the
    // lowest-balance sentence, the end date and the last day's balance.
    const QString resumen = tr("%1. Today %2. %3. On %4, %5.")
                                .arg(nombreFoco, formatearMoneda(enFoco.saldoHoy), DatosPrevision::textoMinimo(enFoco), hasta,
                                     formatearMoneda(enFoco.saldos.value(enFoco.saldos.size() - 1)));
    _grafica = new GraficaPrevision;
    _grafica->setObjectName(QStringLiteral("graficaPrevision"));
    _grafica->setFixedHeight(kAltoGrafica);
    _grafica->setAccessibleName(tr("Balance forecast"));
    std::optional<GraficaPrevision::Serie> cuenta;
    // An account series is passed only when an account is chosen, and the chart then scales to it.
    if (_cuenta)
        cuenta = GraficaPrevision::Serie{nombreFoco, enFoco.saldos};
    // The total is always passed, so its balances are available even when an account is in focus.
    _grafica->establecerDatos(d.prevision.desde, {tr("All accounts"), d.prevision.total.saldos}, cuenta, resumen);
    l->addWidget(_grafica);

    auto *minimo = etiquetas::texto(DatosPrevision::textoMinimo(enFoco), EstiloTexto::bodyMedium, QStringLiteral("textoMinimo"), true);
    minimo->setWordWrap(true);
    // The lowest-balance text turns to the error colour only when that minimum is below zero.
    if (enFoco.minimo.saldo < 0)
        minimo->setStyleSheet(colorTexto(tema.error));
    l->addWidget(minimo);
    return _tarjeta(tr("Balance forecast"), QStringLiteral("tarjetaGrafica"), contenido);
}

QWidget *PantallaPrevision::_seccionCuentas()
{
    const DatosPrevision &d = *_datos;
    const Paleta &tema = AppTheme::actual();
    auto *contenido = new QWidget;
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    const QString hasta = fechas::formatear(d.prevision.hasta(), QStringLiteral("yMMMd"));
    for (const PrevisionCuenta &c : d.prevision.cuentas) {
        // An account counts as going negative when its series has a first day below zero.
        const bool negativa = c.serie.primerDiaNegativo.has_value();
        auto *fila = new QWidget;
        fila->setObjectName(QStringLiteral("filaCuenta"));
        auto *lf = new QGridLayout(fila);
        lf->setContentsMargins(0, 0, 0, 0);
        lf->setHorizontalSpacing(12);
        lf->setVerticalSpacing(2);
        auto *nombre = etiquetas::texto(c.cuenta.nombre, EstiloTexto::bodyLarge, QStringLiteral("nombreCuenta"), true);
        // The last day's balance, or 0 for an empty series.
        auto *final = etiquetas::texto(formatearMoneda(c.serie.saldos.value(c.serie.saldos.size() - 1)), EstiloTexto::bodyLarge,
                                       QStringLiteral("saldoFinal"), true);
        final->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *hoy = etiquetas::secundaria(tr("Today %1 · on %2").arg(formatearMoneda(c.serie.saldoHoy), hasta), EstiloTexto::bodySmall,
                                          QStringLiteral("saldosCuenta"));
        // Long names and dates wrap, so the narrowest window holds the row.
        nombre->setWordWrap(true);
        hoy->setWordWrap(true);
        lf->addWidget(nombre, 0, 0);
        lf->addWidget(final, 0, 1);
        lf->addWidget(hoy, 1, 0, 1, 2);
        // The row's accessible name reads it as one sentence; a negative account gets its
        // below-zero warning appended.
        QString dicho = tr("%1: today %2, on %3 %4")
                            .arg(c.cuenta.nombre, formatearMoneda(c.serie.saldoHoy), hasta,
                                 formatearMoneda(c.serie.saldos.value(c.serie.saldos.size() - 1)));
        if (negativa) {
            nombre->setStyleSheet(colorTexto(tema.error));
            final->setStyleSheet(colorTexto(tema.error));
            auto *aviso = etiquetas::texto(DatosPrevision::textoNegativo(c.serie), EstiloTexto::bodySmall, QStringLiteral("avisoNegativo"));
            aviso->setWordWrap(true);
            aviso->setStyleSheet(colorTexto(tema.error));
            lf->addWidget(aviso, 2, 0, 1, 2);
            dicho += QStringLiteral(". ") + DatosPrevision::textoNegativo(c.serie);
        }
        fila->setAccessibleName(dicho);
        l->addWidget(fila);
    }
    return _tarjeta(tr("Accounts"), QStringLiteral("tarjetaCuentas"), contenido);
}

QWidget *PantallaPrevision::_seccionProximos()
{
    const DatosPrevision &d = *_datos;
    const Paleta &tema = AppTheme::actual();
    auto *contenido = new QWidget;
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    // The rows come from filas, already filtered to the focus and with a day's budget spending
    // merged per account.
    const QList<FilaPrevista> filas = d.filas(_cuenta);
    // With nothing to list, a centred message fills the card, and the loop below adds nothing.
    if (filas.isEmpty()) {
        auto *nada = etiquetas::secundaria(tr("Nothing scheduled in these days"), EstiloTexto::bodyMedium, QStringLiteral("sinProximos"));
        nada->setAlignment(Qt::AlignCenter);
        nada->setMinimumHeight(48);
        l->addWidget(nada);
    }
    for (const FilaPrevista &f : filas) {
        auto *fila = new QWidget;
        fila->setObjectName(QStringLiteral("filaProximo"));
        auto *lf = new QGridLayout(fila);
        lf->setContentsMargins(0, 0, 0, 0);
        lf->setHorizontalSpacing(12);
        lf->setVerticalSpacing(2);
        const QString fecha = fechas::formatear(f.fecha, QStringLiteral("MMMd"));
        auto *dia = etiquetas::secundaria(fecha, EstiloTexto::labelMedium, QStringLiteral("fechaProximo"));
        dia->setMinimumWidth(52);
        auto *descripcion = etiquetas::texto(f.descripcion, EstiloTexto::bodyMedium, QStringLiteral("descripcionProximo"), true);
        auto *detalle = etiquetas::secundaria(f.detalle, EstiloTexto::bodySmall, QStringLiteral("detalleProximo"));
        descripcion->setWordWrap(true);
        detalle->setWordWrap(true);
        if (f.vencida)
            detalle->setStyleSheet(colorTexto(tema.error));
        // The same sign rule as the export: only positive amounts get a "+".
        const QString monto = f.monto > 0 ? QStringLiteral("+") + formatearMoneda(f.monto) : formatearMoneda(f.monto);
        auto *importe = etiquetas::texto(monto, EstiloTexto::bodyMedium, QStringLiteral("montoProximo"), true);
        importe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *saldo = etiquetas::secundaria(tr("Balance %1").arg(formatearMoneda(f.saldo)), EstiloTexto::bodySmall, QStringLiteral("saldoProximo"));
        saldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (f.saldo < 0)
            saldo->setStyleSheet(colorTexto(tema.error));
        // The date spans both rows at the top, and column 1 takes the spare width, keeping amounts
        // and balances at the right edge.
        lf->addWidget(dia, 0, 0, 2, 1, Qt::AlignTop);
        lf->addWidget(descripcion, 0, 1);
        lf->addWidget(importe, 0, 2);
        lf->addWidget(detalle, 1, 1);
        lf->addWidget(saldo, 1, 2);
        lf->setColumnStretch(1, 1);
        fila->setAccessibleName(tr("%1, %2: %3; balance %4").arg(fecha, f.descripcion, monto, formatearMoneda(f.saldo)));
        l->addWidget(fila);
    }
    return _tarjeta(tr("Upcoming"), QStringLiteral("tarjetaProximos"), contenido);
}
