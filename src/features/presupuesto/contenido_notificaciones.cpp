/*
 * Builds the notifications sheet: a title that lasts as long as the widget, and a body rebuilt
 * from scratch after every change of state. The body stacks cards for a failed automatic backup,
 * due recurring transactions, budget alerts and negative-balance forecasts, or shows an
 * all-caught-up message when there are none. Confirm and skip write through the recurring
 * repository, then move that item to its next due date or drop it, and set _cambiado. Backup and
 * forecast data come in later through mostrarFalloBackup and mostrarAvisosSaldoNegativo, and each
 * of these triggers a rebuild; the view buttons only emit signals.
 */
#include "features/presupuesto/contenido_notificaciones.h"
#include "database/modelos/transaccion.h"

#include "database/repositorios/transaccion_recurrente_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "database/errores.h"
#include "features/presupuesto/reglas_pendientes.h"
#include "ui/navegacion/aviso.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/theme/estilo_categoria.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/barra_progreso.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/divisor.h"
#include "ui/widgets/etiquetas.h"
#include "ui/widgets/panel_redondeado.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"
#include "ui/navegacion/texto_error.h"

#include <QApplication>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using colores::conAlfa;
using colores::css;

// How many of the later due dates a row names before "and N more".
constexpr int kFechasNombradas = 3;

// Shows a stored date in the locale's medium form, with the year. If the text does not parse, the
// raw text is shown rather than an invalid date.
QString fechaLegible(const QString &texto)
{
    const QDate d = fechas::desdeTexto(texto);
    return d.isValid() ? fechas::formatear(d, QStringLiteral("yMMMd")) : texto;
}
} // namespace

ContenidoNotificaciones::ContenidoNotificaciones(QList<TransaccionRecurrente> pendientes, QList<AlertaPresupuesto> alertas,
                                                 QHash<qint64, QString> nombresCuentas, bool presupuestoDisponible,
                                                 QWidget *padre)
    : QWidget(padre), _pendientes(std::move(pendientes)), _alertas(std::move(alertas)),
      _nombresCuentas(std::move(nombresCuentas)), _presupuestoDisponible(presupuestoDisponible)
{
    setObjectName(QStringLiteral("contenidoNotificaciones"));
    setFocusPolicy(Qt::StrongFocus);
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(20, 0, 20, 8);
    _layout->setSpacing(16);
    auto *titulo = etiquetas::texto(tr("Notifications"), EstiloTexto::titleLarge, QStringLiteral("tituloNotificaciones"));
    _layout->addWidget(titulo);
    construir();
}

// Being over budget takes precedence over the percentage. Otherwise the fraction spent is rounded
// to a whole percent, so 0.847 becomes "At 85%".
QString ContenidoNotificaciones::insignia(const AlertaPresupuesto &a)
{
    if (a.excedida())
        return tr("Over budget");
    return tr("At %1%").arg(qRound(a.porcentaje() * 100));
}

void ContenidoNotificaciones::confirmar(int indice, FechaRegistro fecha)
{
    // The index comes from a button bound when the body was built; this check drops a click that
    // names a slot no longer in the list.
    if (indice < 0 || indice >= _pendientes.size())
        return;
    try {
        // The plain Confirm button calls this with one argument and takes the declared default
        // FechaRegistro, while the due-date button passes vencimiento explicitly.
        TransaccionRecurrenteRepositorio().confirmar(_pendientes.at(indice), TransaccionRepositorio(), fecha);
    } catch (const std::exception &e) {
        // The item stays for another try.
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    avanzar(indice);
}

// This is the shared tail of confirmar and omitir, and it runs only after their write has
// succeeded. It computes the item's following due date. If that date is still today or earlier,
// the item stays with the new date, so a rule several periods behind comes back for its next
// missed date; otherwise the item leaves the list. The comparison is between date texts in the
// form textoFecha produces.
void ContenidoNotificaciones::avanzar(int indice)
{
    // Records that the list changed, so the bell's count can be refreshed.
    _cambiado = true;
    // The write succeeded with this same date, so it reads.
    const TransaccionRecurrente siguiente = _pendientes.at(indice).copyWith(_pendientes.at(indice).siguienteFecha());
    if (siguiente.proximaFecha <= fechas::textoFecha(Reloj::hoy()))
        _pendientes[indice] = siguiente;
    else
        _pendientes.removeAt(indice);
    construir();
}

// Skipping records no transaction but still moves the rule on through the same avanzar step as
// confirming. If the write fails, the item is left exactly as it was.
void ContenidoNotificaciones::omitir(int indice)
{
    if (indice < 0 || indice >= _pendientes.size())
        return;
    try {
        TransaccionRecurrenteRepositorio().omitir(_pendientes.at(indice));
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    avanzar(indice);
}

// Rebuilds the whole body. Focus is checked first because deleting the old body would lose it when
// one of its buttons held focus, such as the Confirm button just pressed.
void ContenidoNotificaciones::construir()
{
    QWidget *foco = QApplication::focusWidget();
    const bool focoDentro = foco && (foco == this || isAncestorOf(foco));
    if (_cuerpo) {
        _layout->removeWidget(_cuerpo);
        _cuerpo->hide();
        // Out of the tree at once: nothing looks the old body up any more.
        _cuerpo->setParent(nullptr);
        // deleteLater rather than an immediate delete: construir runs inside the click handler of
        // a button in this very body, and that button must still exist when the handler returns.
        _cuerpo->deleteLater();
    }
    _cuerpo = new QWidget;
    auto *l = new QVBoxLayout(_cuerpo);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    // The backup card is added first, before the empty-state check, so a failed backup sits above
    // everything else in the body.
    if (_falloBackup)
        l->addWidget(tarjetaFalloBackup());
    // The caught-up message appears only when all four sources are empty.
    if (_pendientes.isEmpty() && _alertas.isEmpty() && !_falloBackup && _avisosNegativos.isEmpty()) {
        const Paleta &tema = AppTheme::actual();
        auto *vacio = new QWidget;
        vacio->setObjectName(QStringLiteral("alDia"));
        auto *lv = new QVBoxLayout(vacio);
        lv->setContentsMargins(0, 24, 0, 24);
        lv->setSpacing(12);
        lv->addWidget(iconos::etiqueta(QStringLiteral("check_circle"), 48, tema.primary), 0, Qt::AlignHCenter);
        auto *t = etiquetas::texto(tr("You're all caught up"), EstiloTexto::bodyLarge, QStringLiteral("textoAlDia"));
        t->setProperty("rol", QStringLiteral("secundario"));
        t->setAlignment(Qt::AlignCenter);
        lv->addWidget(t);
        l->addWidget(vacio);
    }
    if (!_pendientes.isEmpty())
        l->addWidget(tarjetaPendientes());
    if (!_alertas.isEmpty())
        l->addWidget(tarjetaAlertas());
    if (!_avisosNegativos.isEmpty())
        l->addWidget(tarjetaAvisosNegativos());
    _layout->addWidget(_cuerpo);
    // The body's size may have changed, so the layout around this widget is told to recompute.
    updateGeometry();
    if (focoDentro) {
        // The button that held focus is gone: the next item's, or the sheet.
        QWidget *siguiente = nullptr;
        // The first enabled button found in the new body takes focus. Disabled buttons are
        // skipped, such as View budget when no budget is available.
        for (auto *b : _cuerpo->findChildren<QPushButton *>())
            if (b->isEnabled()) {
                siguiente = b;
                break;
            }
        if (siguiente)
            siguiente->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
}

// Builds one card for all due recurring items, with one row per item and dividers between rows.
// Each row's buttons capture the row's index i, so construir must rebuild after every change to
// the list: the captured indices only match the list they were built from.
QWidget *ContenidoNotificaciones::tarjetaPendientes()
{
    const Paleta &tema = AppTheme::actual();
    auto *tarjeta = new PanelRedondeado(tema.secondaryContainer, 16);
    tarjeta->setObjectName(QStringLiteral("tarjetaRecurrentesPendientes"));
    tarjeta->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(css(tema.onSecondaryContainer)));
    auto *l = new QVBoxLayout(tarjeta);
    l->setContentsMargins(16, 14, 16, 14);
    l->setSpacing(10);
    auto *cabecera = new QHBoxLayout;
    cabecera->setSpacing(8);
    cabecera->addWidget(iconos::etiqueta(QStringLiteral("repeat"), 20, tema.onSecondaryContainer));
    auto *titulo = etiquetas::texto(tr("Pending recurring"), EstiloTexto::titleSmall);
    cabecera->addWidget(titulo, 1);
    l->addLayout(cabecera);
    for (int i = 0; i < _pendientes.size(); ++i) {
        const TransaccionRecurrente &r = _pendientes.at(i);
        if (i > 0)
            l->addWidget(divisor::sobre(tema.onSecondaryContainer));
        auto *fila = new QWidget;
        fila->setObjectName(QStringLiteral("filaPendiente"));
        auto *lf = new QVBoxLayout(fila);
        lf->setContentsMargins(0, 0, 0, 0);
        lf->setSpacing(4);
        auto *desc = etiquetas::texto(r.descripcion, EstiloTexto::bodyLarge, QStringLiteral("descripcionPendiente"));
        lf->addWidget(desc);
        const bool ingreso = r.tipo == TipoTransaccion::ingreso;
        // An account id with no known name shows as "?" rather than as an empty name.
        const QString cuenta = _nombresCuentas.value(r.cuentaId, QStringLiteral("?"));
        // The sign comes from the transaction type, not from the amount. An income row gets "+"
        // and the primary colour; any other type gets "-" and the error colour.
        auto *detalle = etiquetas::texto(QStringLiteral("%1 · %2%3").arg(cuenta, ingreso ? QStringLiteral("+") : QStringLiteral("-"),
                                                                 formatearMoneda(r.monto)),
                                 EstiloTexto::bodyMedium, QStringLiteral("detallePendiente"));
        detalle->setStyleSheet(QStringLiteral("color: %1;").arg(css(ingreso ? tema.primary : tema.error)));
        lf->addWidget(detalle);
        lf->addWidget(vencimientos(r, i, tema.onSecondaryContainer));
        auto *botonesFila = new QHBoxLayout;
        botonesFila->setSpacing(8);
        botonesFila->addStretch();
        auto *omitirBoton = botones::contorno(tr("Skip this time"));
        omitirBoton->setObjectName(QStringLiteral("botonOmitir"));
        omitirBoton->setStyleSheet(QStringLiteral("padding: 8px 16px;"));
        auto *confirmarBoton = botones::relleno(tr("Confirm"));
        confirmarBoton->setObjectName(QStringLiteral("botonConfirmar"));
        confirmarBoton->setStyleSheet(QStringLiteral("padding: 8px 16px;"));
        connect(omitirBoton, &QPushButton::clicked, this, [this, i] { omitir(i); });
        connect(confirmarBoton, &QPushButton::clicked, this, [this, i] { confirmar(i); });
        botonesFila->addWidget(omitirBoton);
        botonesFila->addWidget(confirmarBoton);
        lf->addLayout(botonesFila);
        l->addWidget(fila);
    }
    return tarjeta;
}

// Which due date the buttons act on, the way to record it on that day, and
// the due dates still owed after it.
QWidget *ContenidoNotificaciones::vencimientos(const TransaccionRecurrente &r, int indice, const QColor &color)
{
    auto *caja = new QWidget;
    caja->setObjectName(QStringLiteral("vencimientosPendiente"));
    auto *l = new QVBoxLayout(caja);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    reglas_pendientes::Vencimientos v;
    try {
        // Asks for at most kFechasNombradas + 1 = 4 dates: the first is the one on the Due line,
        // and the next three can be named. v.total is read as the full count of dates owed.
        v = reglas_pendientes::vencimientos(r, fechas::textoFecha(Reloj::hoy()), kFechasNombradas + 1);
    } catch (const std::exception &) {
        // A date that does not read is still shown as stored; confirming it
        // reports why it cannot.
        v.fechas = {r.proximaFecha};
        v.total = 1;
    }
    auto *fila = new QHBoxLayout;
    fila->setSpacing(8);
    auto *vence = etiquetas::texto(tr("Due %1").arg(fechaLegible(r.proximaFecha)), EstiloTexto::bodyMedium,
                                   QStringLiteral("vencimientoPendiente"));
    fila->addWidget(vence, 1);
    auto *enSuFecha = botones::texto(tr("Record on its due date"));
    enSuFecha->setObjectName(QStringLiteral("botonRegistrarEnSuFecha"));
    enSuFecha->setStyleSheet(QStringLiteral("QPushButton { padding: 6px 10px; color: %1; }").arg(css(color)));
    connect(enSuFecha, &QPushButton::clicked, this, [this, indice] { confirmar(indice, FechaRegistro::vencimiento); });
    fila->addWidget(enSuFecha);
    l->addLayout(fila);
    // For example, with total 6 and four dates, dates 1 to 3 are named, and since 6 - 1 = 5
    // exceeds 3 the line ends with "and 2 more". With a total of 1, no extra line appears.
    if (v.total > 1) {
        QStringList despues;
        // k starts at 1 to skip the Due date, and it also stops at fechas.size(). When fewer dates
        // come back than total, as in the fallback, fewer are named.
        for (int k = 1; k < v.fechas.size() && k <= kFechasNombradas; ++k)
            despues << fechaLegible(v.fechas.at(k));
        QString lista = despues.join(QStringLiteral(", "));
        if (v.total - 1 > kFechasNombradas)
            lista = tr("%1 and %2 more").arg(lista).arg(v.total - 1 - kFechasNombradas);
        auto *mas = etiquetas::texto(tr("Also pending: %1").arg(lista), EstiloTexto::bodySmall, QStringLiteral("masPendientes"));
        mas->setWordWrap(true);
        l->addWidget(mas);
    }
    return caja;
}

// Passing an empty optional clears the card without marking the failure as notified and without
// setting _cambiado, unlike descartarFalloBackup.
void ContenidoNotificaciones::mostrarFalloBackup(const std::optional<FalloBackup> &fallo)
{
    _falloBackup = fallo;
    construir();
}

// The backup service marks the notice as seen first. The card is removed only when that succeeds,
// so a failed write leaves it visible for another try.
void ContenidoNotificaciones::descartarFalloBackup()
{
    if (!_falloBackup)
        return;
    try {
        ServicioBackup::marcarFalloAvisado();
    } catch (const std::exception &e) {
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    _falloBackup.reset();
    // The bell's count changes.
    _cambiado = true;
    construir();
}

QWidget *ContenidoNotificaciones::tarjetaFalloBackup()
{
    const Paleta &tema = AppTheme::actual();
    auto *tarjeta = new PanelRedondeado(tema.errorContainer, 16);
    tarjeta->setObjectName(QStringLiteral("tarjetaFalloBackup"));
    tarjeta->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(css(tema.onErrorContainer)));
    auto *l = new QVBoxLayout(tarjeta);
    l->setContentsMargins(16, 14, 16, 14);
    l->setSpacing(10);
    auto *cabecera = new QHBoxLayout;
    cabecera->setSpacing(8);
    cabecera->addWidget(iconos::etiqueta(QStringLiteral("error"), 20, tema.onErrorContainer));
    cabecera->addWidget(etiquetas::texto(tr("Automatic backup failed"), EstiloTexto::titleSmall, QStringLiteral("tituloFalloBackup")), 1);
    l->addLayout(cabecera);
    // The card shows the service's readable text for the failure and puts the raw detail in the
    // tooltip.
    auto *causa = etiquetas::parrafo(ServicioBackup::textoFallo(*_falloBackup), EstiloTexto::bodyMedium, QStringLiteral("textoFalloBackup"));
    causa->setToolTip(_falloBackup->detalle);
    l->addWidget(causa);
    auto *botonesFila = new QHBoxLayout;
    botonesFila->setSpacing(8);
    botonesFila->addStretch();
    auto *descartar = botones::texto(tr("Dismiss"));
    descartar->setObjectName(QStringLiteral("botonDescartarFalloBackup"));
    connect(descartar, &QPushButton::clicked, this, &ContenidoNotificaciones::descartarFalloBackup);
    botonesFila->addWidget(descartar);
    auto *ver = botones::relleno(tr("Open Backup"));
    ver->setObjectName(QStringLiteral("botonVerCopiaSeguridad"));
    connect(ver, &QPushButton::clicked, this, [this] {
        // The screen says it too; the notice has done its work.
        descartarFalloBackup();
        emit verCopiaSeguridad();
    });
    botonesFila->addWidget(ver);
    l->addLayout(botonesFila);
    return tarjeta;
}

QWidget *ContenidoNotificaciones::tarjetaAlertas()
{
    const Paleta &tema = AppTheme::actual();
    // A single exceeded alert turns the whole card to the error colours and the warning icon;
    // otherwise the card uses the tertiary colours.
    const bool algunaExcedida = std::ranges::any_of(_alertas, &AlertaPresupuesto::excedida);
    const QColor fondo = algunaExcedida ? tema.errorContainer : tema.tertiaryContainer;
    const QColor texto = algunaExcedida ? tema.onErrorContainer : tema.onTertiaryContainer;
    auto *tarjeta = new PanelRedondeado(fondo, 16);
    tarjeta->setObjectName(QStringLiteral("tarjetaAlertasPresupuesto"));
    tarjeta->setProperty("excedida", algunaExcedida);
    tarjeta->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(css(texto)));
    auto *l = new QVBoxLayout(tarjeta);
    l->setContentsMargins(16, 10, 8, 14);
    l->setSpacing(10);
    auto *cabecera = new QHBoxLayout;
    cabecera->setSpacing(8);
    auto *icono = iconos::etiqueta(algunaExcedida ? QStringLiteral("warning") : QStringLiteral("notifications_active"), 20, texto);
    icono->setObjectName(QStringLiteral("iconoAlertas"));
    cabecera->addWidget(icono);
    cabecera->addWidget(etiquetas::texto(tr("Budget alerts"), EstiloTexto::titleSmall), 1);
    auto *ver = botones::texto(tr("View budget"));
    ver->setObjectName(QStringLiteral("botonVerPresupuesto"));
    ver->setStyleSheet(QStringLiteral("QPushButton { padding: 6px 10px; color: %1; } QPushButton:disabled { color: %2; }")
                           .arg(css(texto), css(conAlfa(texto, 0.38))));
    // When no budget screen is available, the button stays visible but disabled, drawn at 38%
    // opacity.
    ver->setEnabled(_presupuestoDisponible);
    connect(ver, &QPushButton::clicked, this, &ContenidoNotificaciones::verPresupuesto);
    cabecera->addWidget(ver);
    l->addLayout(cabecera);
    for (int i = 0; i < _alertas.size(); ++i) {
        const AlertaPresupuesto &a = _alertas.at(i);
        if (i > 0)
            l->addWidget(divisor::sobre(texto));
        const bool excede = a.excedida();
        auto *fila = new QWidget;
        fila->setObjectName(QStringLiteral("filaAlerta"));
        auto *lf = new QHBoxLayout(fila);
        lf->setContentsMargins(0, 0, 8, 0);
        lf->setSpacing(12);
        auto *nombres = new QVBoxLayout;
        nombres->setSpacing(2);
        auto *cat = etiquetas::texto(EstiloCategoria::nombreLocalizado(a.nombreCategoria, a.codigoSemilla), EstiloTexto::bodyLarge,
                             QStringLiteral("categoriaAlerta"));
        nombres->addWidget(cat);
        auto *amb = etiquetas::texto(a.nombreAmbito, EstiloTexto::bodySmall, QStringLiteral("ambitoAlerta"));
        amb->setStyleSheet(QStringLiteral("color: %1;").arg(css(conAlfa(texto, 0.7))));
        nombres->addWidget(amb);
        lf->addLayout(nombres, 1);
        // The bar is capped at full, so a porcentaje of 1.3 draws the same bar as 1.0, and only
        // the badge tells them apart.
        auto *barra = new BarraProgreso(std::min(a.porcentaje(), 1.0), excede ? tema.error : tema.tertiary, 6);
        barra->setFixedWidth(80);
        lf->addWidget(barra, 0, Qt::AlignVCenter);
        const QColor colorInsignia = excede ? tema.error : tema.tertiary;
        auto *insigniaEtiqueta = etiquetas::texto(insignia(a), EstiloTexto::labelSmall, QStringLiteral("insigniaAlerta"));
        insigniaEtiqueta->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 3px 8px; }")
                                            .arg(css(excede ? tema.onError : tema.onTertiary), css(colorInsignia)));
        lf->addWidget(insigniaEtiqueta, 0, Qt::AlignVCenter);
        l->addWidget(fila);
    }
    return tarjeta;
}

// Replaces all forecast warnings at once and rebuilds. Unlike the pending items and alerts, these
// arrive after construction.
void ContenidoNotificaciones::mostrarAvisosSaldoNegativo(QList<AvisoSaldoNegativo> avisos, bool previsionDisponible)
{
    _avisosNegativos = std::move(avisos);
    _previsionDisponible = previsionDisponible;
    construir();
}

QString ContenidoNotificaciones::textoAviso(const AvisoSaldoNegativo &aviso) const
{
    // The day is shown as month and day with no year, and an unknown account shows as "?".
    return tr("%1 may go below zero on %2")
        .arg(_nombresCuentas.value(aviso.cuentaId, QStringLiteral("?")), fechas::formatear(aviso.dia, QStringLiteral("MMMd")));
}

QWidget *ContenidoNotificaciones::tarjetaAvisosNegativos()
{
    const Paleta &tema = AppTheme::actual();
    auto *tarjeta = new PanelRedondeado(tema.errorContainer, 16);
    tarjeta->setObjectName(QStringLiteral("tarjetaAvisosPrevision"));
    tarjeta->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(css(tema.onErrorContainer)));
    auto *l = new QVBoxLayout(tarjeta);
    l->setContentsMargins(16, 14, 8, 14);
    l->setSpacing(10);
    auto *cabecera = new QHBoxLayout;
    cabecera->setSpacing(8);
    cabecera->addWidget(iconos::etiqueta(QStringLiteral("timeline"), 20, tema.onErrorContainer));
    cabecera->addWidget(etiquetas::texto(tr("Cash-flow forecast"), EstiloTexto::titleSmall, QStringLiteral("tituloAvisosPrevision")), 1);
    l->addLayout(cabecera);
    for (int i = 0; i < _avisosNegativos.size(); ++i) {
        if (i > 0)
            l->addWidget(divisor::sobre(tema.onErrorContainer));
        // A whole row to press, by pointer or keyboard.
        auto *fila = botones::texto(textoAviso(_avisosNegativos.at(i)));
        fila->setObjectName(QStringLiteral("filaAvisoPrevision"));
        fila->setStyleSheet(QStringLiteral("QPushButton { padding: 6px 8px; text-align: left; color: %1; } QPushButton:disabled { color: %2; }")
                                .arg(css(tema.onErrorContainer), css(conAlfa(tema.onErrorContainer, 0.6))));
        // When no forecast is available, the rows stay listed but cannot be pressed.
        fila->setEnabled(_previsionDisponible);
        // Every row emits the same verPrevision signal, and the row that was pressed is not passed
        // on.
        connect(fila, &QPushButton::clicked, this, &ContenidoNotificaciones::verPrevision);
        l->addWidget(fila);
    }
    return tarjeta;
}
