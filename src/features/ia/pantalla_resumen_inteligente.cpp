/*
 * Shows the smart summary page: cards for this month, this year and the accounts, a PDF export
 * button, and a command bar pinned in the footer. The figures come from DatosResumen::cargar.
 * _dibujar rebuilds the whole scrolling column each time and keeps a copy in _datos, which export
 * and reload read. A typed command runs through ::ejecutarComando with confirmation callbacks;
 * these open the dialogs built here through _preguntar. The result decides whether the field
 * clears, whether the summary reloads and which message shows. _ocupado and _exportando stop a
 * second command or export from starting while one runs, and QPointer checks cover the page being
 * destroyed meanwhile.
 */
#include "features/ia/pantalla_resumen_inteligente.h"

#include "database/errores.h"
#include "features/ia/formato_consulta.h"
#include "ui/navegacion/dialogos.h"
#include "ui/plataforma/compartir_exportacion.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/estilo_categoria.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/indicador_progreso.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/exportador.h"
#include "utilidades/reloj.h"
#include "ui/navegacion/texto_error.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *etiquetaTexto(const QString &t, EstiloTexto estilo, const QString &nombre = {})
{
    // Created without a parent; the label is owned by whichever layout's widget it is added to.
    auto *l = new QLabel(t);
    l->setFont(AppTheme::fuente(estilo));
    l->setWordWrap(true);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    return l;
}

QFrame *divisor()
{
    auto *d = new QFrame;
    d->setProperty("rol", QStringLiteral("divisor"));
    return d;
}

void colorear(QLabel *l, const QColor &c)
{
    // Replaces the label's whole style sheet with a single text colour.
    l->setStyleSheet(QStringLiteral("color: %1;").arg(c.name()));
}

QColor colorNeto(double neto)
{
    const Paleta &tema = AppTheme::actual();
    // A net of exactly zero takes the primary colour, the same as a gain.
    return neto >= 0 ? tema.primary : tema.error;
}

// Label on the left, the amount on the right in semi-bold; an emphasised row
// in a larger title style. The row is read as "label: amount".
QWidget *fila(const QString &etiqueta, double monto, const QString &nombre, bool enfatizada = false,
              std::optional<QColor> color = std::nullopt)
{
    auto *w = new QWidget;
    w->setObjectName(nombre);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 2, 0, 2);
    l->setSpacing(12);
    auto *izquierda = etiquetaTexto(etiqueta, enfatizada ? EstiloTexto::titleMedium : EstiloTexto::bodyLarge,
                            QStringLiteral("etiquetaFila"));
    l->addWidget(izquierda, 1);
    QFont f = AppTheme::fuente(enfatizada ? EstiloTexto::titleLarge : EstiloTexto::bodyLarge);
    f.setWeight(QFont::DemiBold);
    // The amount goes through the summary's own money form, so a negative shows as "$-80.00".
    auto *derecha = new QLabel(formatearMontoResumen(monto));
    derecha->setObjectName(QStringLiteral("montoFila"));
    derecha->setFont(f);
    derecha->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (color)
        colorear(derecha, *color);
    l->addWidget(derecha);
    // The accessible name is built from the formatted text, so a screen reader says, for example,
    // "Net: $-80.00", matching what is on screen.
    w->setAccessibleName(etiqueta + QStringLiteral(": ") + derecha->text());
    return w;
}

QLabel *leyenda(const QString &t, const QString &nombre)
{
    auto *l = etiquetaTexto(t, EstiloTexto::labelLarge, nombre);
    l->setProperty("rol", QStringLiteral("secundario"));
    l->setContentsMargins(0, 8, 0, 0);
    return l;
}

// Returns the card and hands back its rows layout through `filas`. The title is already in that
// layout, so the caller's rows go under it.
TarjetaApp *tarjeta(const QString &titulo, const QString &nombre, QVBoxLayout *&filas)
{
    auto *contenido = new QWidget;
    filas = new QVBoxLayout(contenido);
    filas->setContentsMargins(0, 0, 0, 0);
    filas->setSpacing(6);
    filas->addWidget(etiquetaTexto(titulo, EstiloTexto::titleMedium, QStringLiteral("tituloTarjeta")));
    auto *t = new TarjetaApp(contenido);
    t->setObjectName(nombre);
    t->setAccessibleName(titulo);
    return t;
}

} // namespace

// Static, so the loading code can take its address as the display-name function without capturing
// the page.
QString PantallaResumenInteligente::nombreMostrado(const Categoria &categoria)
{
    return EstiloCategoria::nombreLocalizado(categoria);
}

PantallaResumenInteligente::PantallaResumenInteligente(QWidget *padre) : Pagina(tr("Smart summary"), true, padre)
{
    setObjectName(QStringLiteral("pantallaResumenInteligente"));
    // The sparkle before the title: decoration, never read aloud.
    if (auto *barra = qobject_cast<QHBoxLayout *>(barraTitulo()->layout())) {
        auto *chispa = iconos::etiqueta(QStringLiteral("auto_awesome"), 22);
        chispa->setObjectName(QStringLiteral("iconoTitulo"));
        // Inserted in front of the last two items of the title bar, whatever they are.
        barra->insertWidget(barra->count() - 2, chispa);
    }
    // Single-shot and restarted by every _aviso, so a new message gets its full time on screen.
    _ocultarMensaje.setSingleShot(true);
    connect(&_ocultarMensaje, &QTimer::timeout, this, [this] { _mensaje->hide(); });
    // The footer must exist before loading and before the focus proxy: _campo, _mensaje and
    // _progreso are created inside it.
    establecerPie(_construirBarra());
    _cargar();
    setFocusProxy(_campo);
}

// ---- Summary ---------------------------------------------------------------

void PantallaResumenInteligente::_cargar()
{
    // The loader captures nothing from the page. Only the callback that draws the result uses
    // `this`.
    cargarDatos<DatosResumen>(
        tr("Error loading the summary"), [] { return DatosResumen::cargar(Reloj::hoy(), &nombreMostrado); },
        [this](const DatosResumen &d) { _dibujar(d); });
}

// The figures on screen stay until the new ones are there.
void PantallaResumenInteligente::_recargar()
{
    // Before anything has been drawn, reload takes the full loading path with its own error
    // handling.
    if (!_datos) {
        _cargar();
        return;
    }
    // On failure the previous figures stay on screen, and the error goes to the message bar.
    try {
        _dibujar(DatosResumen::cargar(Reloj::hoy(), &nombreMostrado));
    } catch (const std::exception &e) {
        _aviso(tr("Error loading the summary") + QLatin1Char('\n') + textoErrorPantalla(e));
    }
}

void PantallaResumenInteligente::_dibujar(const DatosResumen &d)
{
    _datos = d;
    // The scroll position is read before the column is replaced and set back afterwards, so a
    // reload does not jump to the top.
    const int desplazado = desplazamiento() ? desplazamiento()->verticalScrollBar()->value() : 0;
    auto *columna = new QWidget;
    columna->setObjectName(QStringLiteral("columnaResumen"));
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(16, 16, 16, 24);
    l->setSpacing(12);
    l->addWidget(_tarjetaMes(d));
    l->addWidget(_tarjetaAnio(d));
    l->addWidget(_tarjetaCuentas(d));

    // The button is recreated on each redraw. It starts disabled if an export is still running, so
    // a reload during an export cannot start a second one.
    _botonExportar = botones::contorno(tr("Export to PDF"));
    _botonExportar->setObjectName(QStringLiteral("botonExportarPdf"));
    _botonExportar->setIcon(iconos::icono(QStringLiteral("picture_as_pdf"), 20, AppTheme::actual().primary));
    _botonExportar->setIconSize(QSize(20, 20));
    _botonExportar->setEnabled(!_exportando);
    connect(_botonExportar, &QPushButton::clicked, this, &PantallaResumenInteligente::_exportar);
    auto *filaBoton = new QHBoxLayout;
    // Lined up with the cards, whose shadows take this much room at the sides.
    filaBoton->setContentsMargins(TarjetaApp::kMargenSombra, 0, TarjetaApp::kMargenSombra, 0);
    filaBoton->addWidget(_botonExportar);
    l->addLayout(filaBoton);
    l->addStretch();
    mostrarContenidoDesplazable(columna);
    if (desplazamiento())
        desplazamiento()->verticalScrollBar()->setValue(desplazado);
}

QWidget *PantallaResumenInteligente::_tarjetaMes(const DatosResumen &d)
{
    QVBoxLayout *l = nullptr;
    auto *t = tarjeta(tr("This month"), QStringLiteral("tarjetaMes"), l);
    l->addWidget(fila(tr("Income"), d.ingresosDelMes, QStringLiteral("filaIngresosMes")));
    l->addWidget(fila(tr("Expenses"), d.gastosDelMes, QStringLiteral("filaGastosMes")));
    l->addWidget(divisor());
    l->addWidget(fila(tr("Net"), d.netoDelMes(), QStringLiteral("filaNetoMes"), true, colorNeto(d.netoDelMes())));
    if (!d.topCategorias.isEmpty()) {
        l->addWidget(leyenda(tr("Top expenses by category"), QStringLiteral("leyendaTopCategorias")));
        for (const DatosResumen::Categoria &c : d.topCategorias)
            l->addWidget(fila(c.nombre, c.total, QStringLiteral("filaTopCategoria")));
    }
    return t;
}

QWidget *PantallaResumenInteligente::_tarjetaAnio(const DatosResumen &d)
{
    QVBoxLayout *l = nullptr;
    auto *t = tarjeta(tr("This year"), QStringLiteral("tarjetaAnio"), l);
    l->addWidget(fila(tr("Income"), d.ingresosDelAnio, QStringLiteral("filaIngresosAnio")));
    l->addWidget(fila(tr("Expenses"), d.gastosDelAnio, QStringLiteral("filaGastosAnio")));
    l->addWidget(divisor());
    l->addWidget(fila(tr("Net"), d.netoDelAnio(), QStringLiteral("filaNetoAnio"), true, colorNeto(d.netoDelAnio())));
    auto *frase = etiquetaTexto(fraseAnio(d.netoDelAnio()), EstiloTexto::bodySmall, QStringLiteral("fraseAnio"));
    frase->setProperty("rol", QStringLiteral("secundario"));
    l->addWidget(frase);
    // Monthly rows appear only from two months on. With a single month, its figures would repeat
    // the year's.
    if (d.meses.size() >= 2) {
        l->addWidget(leyenda(tr("Monthly detail"), QStringLiteral("leyendaDetalleMensual")));
        for (const DatosResumen::Mes &m : d.meses)
            l->addWidget(fila(m.mes, m.ingresos - m.gastos, QStringLiteral("filaMes"), false, colorNeto(m.ingresos - m.gastos)));
    }
    return t;
}

QWidget *PantallaResumenInteligente::_tarjetaCuentas(const DatosResumen &d)
{
    QVBoxLayout *l = nullptr;
    auto *t = tarjeta(tr("Accounts"), QStringLiteral("tarjetaCuentas"), l);
    for (const DatosResumen::Cuenta &c : d.cuentas)
        l->addWidget(fila(c.nombre, c.saldo, QStringLiteral("filaCuenta")));
    l->addWidget(divisor());
    // The total row is emphasised and, unlike the net rows, is not coloured by sign.
    l->addWidget(fila(tr("Total balance"), d.totalCuentas, QStringLiteral("filaSaldoTotal"), true));
    return t;
}

void PantallaResumenInteligente::_exportar()
{
    // Nothing to export before the first load, or while an export is running.
    if (!_datos || _exportando)
        return;
    // The report text and title are taken now, so the writing lambda captures copies and never
    // touches the page.
    const QString informe = _datos->textoInforme();
    const QString titulo = tr("Smart summary");
    const QRect origen = exportacion::origenCompartir(_botonExportar);
    _exportando = true;
    _botonExportar->setEnabled(false);
    // fin returns false once the page is gone, and the callbacks then do nothing. Otherwise it
    // clears the flag and re-enables whichever button is current, which may be a newer one after a
    // redraw.
    QPointer<PantallaResumenInteligente> yo(this);
    const auto fin = [yo] {
        if (!yo)
            return false;
        yo->_exportando = false;
        if (yo->_botonExportar)
            yo->_botonExportar->setEnabled(true);
        return true;
    };
    exportacion::escribirYCompartir(
        this, [informe, titulo] { return Exportador::exportarTextoPdf(informe, titulo); }, QStringLiteral("application/pdf"),
        origen,
        [yo, fin](bool compartido) {
            // "File ready" shows only when the file was shared. Otherwise the button is simply
            // re-enabled without a message.
            if (fin() && compartido)
                yo->_aviso(tr("File ready"));
        },
        [yo, fin](const QString &error) {
            if (fin())
                yo->_aviso(tr("Error: %1").arg(error));
        });
}

// ---- Command bar ---------------------------------------------------------

QWidget *PantallaResumenInteligente::_construirBarra()
{
    const Paleta &tema = AppTheme::actual();
    auto *barra = new QWidget;
    barra->setObjectName(QStringLiteral("barraComando"));
    barra->setAttribute(Qt::WA_StyledBackground);
    barra->setStyleSheet(QStringLiteral("QWidget#barraComando { background: %1; border-top: 1px solid %2; }")
                             .arg(tema.surfaceContainerLow.name(), tema.outlineVariant.name()));
    auto *fuera = new QVBoxLayout(barra);
    fuera->setContentsMargins(0, 0, 0, 0);
    // As wide as the summary above it, centred with it.
    auto *columna = new QWidget;
    auto *l = new QVBoxLayout(columna);
    // Adds the cards' shadow margin to the page margin, so the field lines up with the cards
    // above.
    l->setContentsMargins(16 + TarjetaApp::kMargenSombra, 8, 16 + TarjetaApp::kMargenSombra, 10);
    l->setSpacing(6);
    fuera->addWidget(new CuerpoCentrado(columna));

    // Messages sit above the field, so the field stays in view while one shows.
    _mensaje = new QLabel;
    _mensaje->setObjectName(QStringLiteral("avisoAsistente"));
    _mensaje->setWordWrap(true);
    // Selectable, so an answer can be copied out.
    _mensaje->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _mensaje->setStyleSheet(QStringLiteral("QLabel#avisoAsistente { background: %1; color: %2; border-radius: 8px;"
                                           " padding: 12px 16px; font-size: 14px; }")
                                .arg(tema.inverseSurface.name(), tema.onInverseSurface.name()));
    _mensaje->hide();
    l->addWidget(_mensaje);

    auto *filaCampo = new QHBoxLayout;
    filaCampo->setSpacing(8);
    _campo = new QLineEdit;
    _campo->setObjectName(QStringLiteral("campoComando"));
    _campo->setPlaceholderText(tr("Type an expense or a question"));
    _campo->setAccessibleName(tr("Type an expense or a question"));
    // Caps a command at 1000 characters.
    _campo->setMaxLength(1000);
    _campo->setFixedHeight(48);
    _campo->setStyleSheet(QStringLiteral("QLineEdit#campoComando { background: %1; border: 1px solid transparent;"
                                         " border-radius: 22px; padding: 0px 18px; }"
                                         "QLineEdit#campoComando:focus { border: 2px solid %2; padding: 0px 17px; }")
                              .arg(tema.surfaceContainerHighest.name(), tema.primary.name()));
    // Return and the send button both go to ejecutarComando; its _ocupado guard stops a second
    // run.
    connect(_campo, &QLineEdit::returnPressed, this, &PantallaResumenInteligente::ejecutarComando);
    filaCampo->addWidget(_campo, 1);

    _enviar = botones::icono(QStringLiteral("send"), tr("Send"));
    _enviar->setObjectName(QStringLiteral("botonEnviar"));
    _enviar->setFixedSize(48, 48);
    _enviar->setIconSize(QSize(22, 22));
    _enviar->setIcon(iconos::icono(QStringLiteral("send"), 22, tema.onPrimary));
    _enviar->setStyleSheet(QStringLiteral("QToolButton#botonEnviar { background: %1; border-radius: 24px; color: %2; }"
                                          "QToolButton#botonEnviar:hover { background: %3; }"
                                          "QToolButton#botonEnviar:focus { border: 2px solid %4; }")
                               .arg(tema.primary.name(), tema.onPrimary.name(), tema.primary.darker(112).name(),
                                    tema.onSurface.name()));
    connect(_enviar, &QToolButton::clicked, this, &PantallaResumenInteligente::ejecutarComando);
    filaCampo->addWidget(_enviar);
    // Same 48×48 as the send button, so swapping the two while busy does not shift the row.
    _progreso = new IndicadorProgreso(24, 2.5);
    _progreso->setObjectName(QStringLiteral("progresoComando"));
    _progreso->setFixedSize(48, 48);
    _progreso->setAccessibleName(tr("Working…"));
    _progreso->hide();
    filaCampo->addWidget(_progreso);
    l->addLayout(filaCampo);

    auto *ejemplos = new QLabel(tr("E.g. \"add 25 for food\", \"balance of Bank\", \"how much did I spend this month\""));
    ejemplos->setObjectName(QStringLiteral("ejemplosComando"));
    ejemplos->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    ejemplos->setProperty("rol", QStringLiteral("secundario"));
    ejemplos->setWordWrap(true);
    ejemplos->setContentsMargins(8, 0, 8, 0);
    l->addWidget(ejemplos);
    return barra;
}

void PantallaResumenInteligente::_ponerOcupado(bool ocupado)
{
    // Only one of the send button and the progress indicator is visible at a time.
    _ocupado = ocupado;
    _enviar->setVisible(!ocupado);
    _progreso->setVisible(ocupado);
}

void PantallaResumenInteligente::_aviso(const QString &texto)
{
    _mensaje->setText(texto);
    _mensaje->setAccessibleName(texto);
    _mensaje->show();
    // Long enough to read a two-line answer.
    _ocultarMensaje.start(std::max(5000, 60 * static_cast<int>(texto.size())));
    // Raised as an alert so screen readers announce the message without focus moving to it.
    QAccessibleEvent evento(_mensaje, QAccessible::Alert);
    QAccessible::updateAccessibility(&evento);
}

void PantallaResumenInteligente::ejecutarComando()
{
    // Surrounding whitespace is dropped, so a blank line does nothing.
    const QString texto = _campo->text().trimmed();
    if (texto.isEmpty() || _ocupado)
        return;
    _ponerOcupado(true);
    QPointer<PantallaResumenInteligente> yo(this);
    ConfirmacionesComando confirmar;
    // The confirmations check that the page still exists before opening a dialog. If it is gone,
    // the answer is no, and nothing is written.
    confirmar.propuesta = [yo](const PropuestaTransaccion &p) { return yo && yo->_preguntar(yo->crearDialogoPropuesta(p)); };
    confirmar.borrado = [yo](const Transaccion &t) { return yo && yo->_preguntar(yo->crearDialogoBorrado(t)); };
    // Runs synchronously, with the dialogs shown modally inside. The page may be destroyed during
    // that time, hence the check before touching any member.
    const ResultadoComando r = ::ejecutarComando(texto, confirmar, &nombreMostrado);
    if (!yo)
        return;
    _ultimoResultado = r;
    // Clearing and reloading follow the result: only an answer, a save or a deletion clears the
    // field, and only a save or a deletion reloads.
    if (r.limpiarCampo())
        _campo->clear();
    if (r.recargar())
        _recargar();
    if (!r.mensaje.isEmpty())
        _aviso(r.mensaje);
    // Busy ends only after the result has been applied. Focus then returns to the field for the
    // next command.
    _ponerOcupado(false);
    _campo->setFocus();
}

// ---- Dialogs ---------------------------------------------------------------

namespace {

// A dialog row: label left, value right in semi-bold.
QWidget *filaDialogo(const QString &etiqueta, const QString &valor, const QString &nombre)
{
    auto *w = new QWidget;
    w->setObjectName(nombre);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(24);
    auto *e = new QLabel(etiqueta);
    e->setProperty("rol", QStringLiteral("secundario"));
    l->addWidget(e);
    auto *v = new QLabel(valor);
    v->setObjectName(QStringLiteral("valor"));
    QFont f = AppTheme::fuente(EstiloTexto::bodyLarge);
    f.setWeight(QFont::DemiBold);
    v->setFont(f);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(v, 1);
    // Read as "label: value", matching the summary rows.
    w->setAccessibleName(etiqueta + QStringLiteral(": ") + valor);
    return w;
}

} // namespace

dialogos::DialogoApp *PantallaResumenInteligente::crearDialogoPropuesta(const PropuestaTransaccion &p)
{
    const Paleta &tema = AppTheme::actual();
    // Only "gasto" counts as an expense; any other type is shown as income, with the up-right
    // arrow.
    const bool gasto = p.tipo == QLatin1String("gasto");
    auto *dialogo = new dialogos::DialogoApp(tr("Confirm transaction"), this);
    dialogo->setObjectName(QStringLiteral("dialogoPropuesta"));
    // The arrow goes before the title: down-left for money out, up-right for money in.
    if (auto *titulo = dialogo->findChild<QLabel *>(QStringLiteral("tituloDialogo"))) {
        if (auto *lay = qobject_cast<QVBoxLayout *>(dialogo->layout())) {
            // The title's position is kept, so the header with the arrow goes back where the title
            // was.
            const int indice = lay->indexOf(titulo);
            lay->removeWidget(titulo);
            auto *cabecera = new QHBoxLayout;
            cabecera->setSpacing(10);
            auto *flecha = iconos::etiqueta(gasto ? QStringLiteral("south_west") : QStringLiteral("north_east"), 26,
                                            gasto ? tema.error : tema.primary);
            flecha->setObjectName(QStringLiteral("flechaTipo"));
            cabecera->addWidget(flecha);
            cabecera->addWidget(titulo, 1);
            lay->insertLayout(indice, cabecera);
        }
    }
    auto *contenido = new QWidget;
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    l->addWidget(filaDialogo(tr("Amount"), formatearMontoResumen(p.monto), QStringLiteral("filaMonto")));
    // One transaction's type: singular, unlike the summary's totals.
    l->addWidget(filaDialogo(tr("Type"), gasto ? tr("Expense") : tr("Income", "one transaction's type"),
                             QStringLiteral("filaTipo")));
    // The stored category name is shown when the proposal has no display name.
    l->addWidget(filaDialogo(tr("Category"), p.categoriaMostrada.isEmpty() ? p.categoriaNombre : p.categoriaMostrada,
                             QStringLiteral("filaCategoria")));
    l->addWidget(filaDialogo(tr("Account"), p.cuentaNombre, QStringLiteral("filaCuenta")));
    l->addWidget(filaDialogo(tr("Date"), p.fecha, QStringLiteral("filaFecha")));
    dialogo->establecerContenido(contenido);
    auto *cancelar = dialogo->agregarBoton(botones::texto(tr("Cancel")), false);
    cancelar->setObjectName(QStringLiteral("botonCancelar"));
    // The proposal dialog passes the third flag to Confirm, while the deletion dialog gives it to
    // Cancel.
    auto *confirmar = dialogo->agregarBoton(botones::relleno(tr("Confirm")), true, true);
    confirmar->setObjectName(QStringLiteral("botonConfirmar"));
    return dialogo;
}

dialogos::DialogoApp *PantallaResumenInteligente::crearDialogoBorrado(const Transaccion &t)
{
    auto *dialogo = new dialogos::DialogoApp(tr("Delete the last transaction?"), this);
    dialogo->setObjectName(QStringLiteral("dialogoBorrarUltima"));
    auto *contenido = new QWidget;
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    auto *descripcion = new QLabel(t.descripcion);
    descripcion->setObjectName(QStringLiteral("descripcionUltima"));
    // Plain text, so the stored description is shown literally and never read as markup.
    descripcion->setTextFormat(Qt::PlainText);
    descripcion->setWordWrap(true);
    QFont f = AppTheme::fuente(EstiloTexto::bodyLarge);
    f.setWeight(QFont::DemiBold);
    descripcion->setFont(f);
    l->addWidget(descripcion);
    const QString signo = t.tipo == QLatin1String("gasto") ? QStringLiteral("-") : QStringLiteral("+");
    // The sign comes from the type, not from the amount, so an expense of 12 reads "-$12.00".
    auto *detalle = new QLabel(signo + formatearMontoResumen(t.monto) + QStringLiteral("  ·  ") + t.fecha);
    detalle->setObjectName(QStringLiteral("detalleUltima"));
    detalle->setProperty("rol", QStringLiteral("secundario"));
    l->addWidget(detalle);
    dialogo->establecerContenido(contenido);
    // The safe answer is the default one.
    auto *cancelar = dialogo->agregarBoton(botones::texto(tr("Cancel")), false, true);
    cancelar->setObjectName(QStringLiteral("botonCancelar"));
    auto *borrar = dialogo->agregarBoton(botones::peligro(tr("Delete")), true);
    borrar->setObjectName(QStringLiteral("botonBorrar"));
    return dialogo;
}

// On the heap: closing the screen under the dialog deletes it with it.
bool PantallaResumenInteligente::_preguntar(dialogos::DialogoApp *d)
{
    // Both the page and the dialog are watched while the dialog runs. If either is destroyed
    // meanwhile, the answer is no and nothing is deleted here.
    QPointer<PantallaResumenInteligente> yo(this);
    QPointer<dialogos::DialogoApp> dialogo(d);
    const int respuesta = dialogos::ejecutar(dialogo);
    if (!yo || !dialogo)
        return false;
    // The dialog's parent is the page, so without this delete every question asked would stay
    // alive as a child of the page.
    delete dialogo.data();
    return respuesta == QDialog::Accepted;
}
