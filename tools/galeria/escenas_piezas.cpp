/*
 * Gallery scenes of the application's shared widgets, built here from scratch instead of being
 * taken from a feature screen. Each page builder returns a Pagina whose body is filled once,
 * inside a frameless, resizable scroll area. Several scenes reuse the empty-state page and then
 * open a toast, a month picker, a delete dialog, a date dialog or a bottom sheet over it. Every
 * visible string goes through par, so the same scene renders in English or Spanish by the current
 * language.
 */
#include "preferencias/idioma.h"
#include "galeria.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/dialogos.h"
#include "ui/navegacion/hoja_inferior.h"
#include "ui/navegacion/pagina.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/estilo_categoria.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/barra_progreso.h"
#include "ui/widgets/boton_flotante.h"
#include "ui/widgets/boton_progreso.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/etiqueta_linea.h"
#include "ui/widgets/fila_interruptor.h"
#include "ui/widgets/flujo_chips.h"
#include "ui/widgets/interruptor.h"
#include "ui/widgets/mosaico_icono.h"
#include "ui/widgets/opcion_lista.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/dialogo_fecha.h"
#include "ui/widgets/estado_vacio.h"
#include "ui/widgets/picker_mes.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/formato_moneda.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

namespace {

// Chooses the Spanish or English text by idioma::esEspanol() at the moment of the call. Both are
// read as UTF-8, which the accented Spanish strings need.
QString par(const char *en, const char *es) { return QString::fromUtf8(idioma::esEspanol() ? es : en); }

Pagina *paginaPiezas()
{
    auto *pagina = new Pagina(par("Shared pieces", "Piezas compartidas"));
    auto *col = new QWidget;
    auto *l = new QVBoxLayout(col);
    // Each page here uses 16-pixel margins around its column.
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(8);

    auto *saldo = new QWidget;
    auto *ls = new QVBoxLayout(saldo);
    ls->setContentsMargins(0, 0, 0, 0);
    auto *et = new QLabel(par("Total balance", "Saldo total"));
    et->setProperty("rol", QStringLiteral("secundario"));
    ls->addWidget(et);
    // A seven-digit amount with a third decimal and a negative half unit both pass through
    // formatearMoneda. The negative one is drawn in the theme's error color.
    auto *monto = new QLabel(formatearMoneda(1234567.891));
    monto->setFont(AppTheme::fuente(EstiloTexto::displaySmall));
    ls->addWidget(monto);
    auto *neg = new QLabel(formatearMoneda(-0.5));
    neg->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::actual().error.name()));
    ls->addWidget(neg);
    l->addWidget(new TarjetaApp(saldo));

    auto *filaCats = new QWidget;
    auto *lc = new QHBoxLayout(filaCats);
    lc->setContentsMargins(0, 0, 0, 0);
    // Category names mix English and Spanish. Each is resolved to an icon by name through
    // EstiloCategoria::iconoPorNombre and drawn at 28 pixels in the primary color.
    for (const char *nombre : {"Comida", "Gas bill", "Interest", "Internet", "Mascotas", "Gym"}) {
        auto *v = new QVBoxLayout;
        v->addWidget(iconos::etiqueta(EstiloCategoria::iconoPorNombre(QString::fromUtf8(nombre)), 28, AppTheme::actual().primary), 0, Qt::AlignHCenter);
        auto *n = new QLabel(QString::fromUtf8(nombre));
        n->setAlignment(Qt::AlignCenter);
        n->setFont(AppTheme::fuente(EstiloTexto::labelMedium));
        v->addWidget(n);
        lc->addLayout(v);
    }
    auto *tarjetaCats = new TarjetaApp(filaCats);
    // A do-nothing action gives this card an action, unlike the other cards, while a press changes
    // nothing.
    tarjetaCats->establecerAccion([] {});
    l->addWidget(tarjetaCats);

    auto *campos = new QWidget;
    auto *lf = new QVBoxLayout(campos);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->setSpacing(12);
    // The four fields are an empty one, a valid prefixed amount, an invalid amount with its error
    // text, and one with a leading icon.
    auto *c1 = new CampoTexto(par("Description", "Descripción"));
    lf->addWidget(c1);
    auto *c2 = new CampoTexto(par("Amount *", "Monto *"));
    c2->establecerPrefijo(QStringLiteral("$ "));
    c2->establecerTexto(QStringLiteral("1,234.50"));
    lf->addWidget(c2);
    auto *c3 = new CampoTexto(par("Amount *", "Monto *"));
    c3->establecerPrefijo(QStringLiteral("$ "));
    c3->establecerTexto(QStringLiteral("abc"));
    c3->establecerError(par("Enter a valid amount", "Ingresa un monto válido"));
    lf->addWidget(c3);
    auto *c4 = new CampoTexto(par("Space name", "Nombre del espacio"));
    c4->establecerIcono(QStringLiteral("person"));
    lf->addWidget(c4);
    l->addWidget(new TarjetaApp(campos));

    auto *filaBotones = new QWidget;
    auto *lb = new QHBoxLayout(filaBotones);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->addWidget(botones::relleno(par("Save", "Guardar")));
    lb->addWidget(botones::contorno(par("Export", "Exportar")));
    lb->addWidget(botones::texto(par("Cancel", "Cancelar")));
    lb->addWidget(botones::peligro(par("Delete", "Eliminar")));
    // The fifth button is a filled one turned off with setEnabled(false).
    auto *apagado = botones::relleno(par("Next", "Siguiente"));
    apagado->setEnabled(false);
    lb->addWidget(apagado);
    l->addWidget(filaBotones);

    auto *filaChips = new QWidget;
    auto *lch = new QHBoxLayout(filaChips);
    lch->setContentsMargins(0, 0, 0, 0);
    for (const char *c : {"Bank", "Cash", "Debit", "Credit"}) {
        auto *chip = botones::chip(QString::fromUtf8(c));
        // Only Cash starts checked.
        chip->setChecked(QString::fromUtf8(c) == QLatin1String("Cash"));
        lch->addWidget(chip);
    }
    auto *check = new QCheckBox(par("I have read and agree", "He leído y acepto"));
    check->setChecked(true);
    lch->addWidget(check);
    lch->addStretch();
    l->addWidget(filaChips);
    l->addStretch();

    auto *scroll = new QScrollArea;
    // widgetResizable makes the column follow the viewport's width, with CuerpoCentrado wrapping
    // it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(new CuerpoCentrado(col));
    pagina->establecerCuerpo(scroll);
    return pagina;
}

// The small shared controls: switches, a busy button, a progress bar, icon
// tiles, a line cut to fit, chips that wrap, list choices and the floating
// button.
Pagina *paginaControles()
{
    const Paleta &tema = AppTheme::actual();
    auto *pagina = new Pagina(par("Shared controls", "Controles compartidos"));
    auto *col = new QWidget;
    auto *l = new QVBoxLayout(col);
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(12);

    auto *filas = new QWidget;
    auto *lf = new QVBoxLayout(filas);
    lf->setContentsMargins(0, 0, 0, 0);
    auto *encendida = new FilaInterruptor(QStringLiteral("fingerprint"), par("Use biometrics", "Usar biometría"),
                                          par("When available", "Cuando esté disponible"));
    encendida->interruptor()->establecer(true);
    lf->addWidget(encendida);
    lf->addWidget(new FilaInterruptor(QString(), par("Require unlock", "Pedir desbloqueo"), QString()));
    l->addWidget(new TarjetaApp(filas));

    auto *botonesFila = new QWidget;
    auto *lb = new QHBoxLayout(botonesFila);
    lb->setContentsMargins(0, 0, 0, 0);
    auto *ocupado = new BotonProgreso(par("Unlock", "Desbloquear"));
    ocupado->setMinimumWidth(160);
    lb->addWidget(ocupado);
    auto *contorno = new BotonProgreso(par("Save", "Guardar"), QStringLiteral("contorno"));
    contorno->setMinimumWidth(160);
    lb->addWidget(contorno);
    lb->addStretch();
    l->addWidget(botonesFila);
    // With a zero-delay timer, the button turns busy on the first event-loop pass after the page
    // is built. The call is skipped if ocupado is deleted first.
    QTimer::singleShot(0, ocupado, [ocupado] { ocupado->establecerOcupado(true); });

    auto *metas = new QWidget;
    auto *lm = new QVBoxLayout(metas);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->setSpacing(10);
    // Two goal rows come from structured bindings over tuples: savings at 35 percent in the
    // primary color and flight at 100 percent in the tertiary color.
    for (const auto &[icono, color, fraccion] : {std::tuple{"savings", tema.primary, 0.35}, std::tuple{"flight", tema.tertiary, 1.0}}) {
        auto *fila = new QHBoxLayout;
        fila->setSpacing(12);
        fila->addWidget(new MosaicoIcono(QString::fromLatin1(icono), color, 40, 22));
        auto *nombre = new EtiquetaLinea(par("A goal with a name far too long for a narrow card", "Una meta con un nombre demasiado largo para una tarjeta estrecha"));
        // Capped at 180 pixels, the name gets far less room than its sixty-odd characters need, in
        // either language.
        nombre->setMaximumWidth(180);
        fila->addWidget(nombre, 1);
        auto *barra = new BarraProgreso(fraccion, color, 8);
        barra->setFixedWidth(120);
        fila->addWidget(barra);
        lm->addLayout(fila);
    }
    l->addWidget(new TarjetaApp(metas));

    auto *chips = new QWidget;
    // FlujoChips is given the container it lays out, and the chips are added to it instead of to a
    // box layout.
    auto *flujo = new FlujoChips(chips);
    for (const char *c : {"Food", "Transportation", "Housing", "Health", "Entertainment", "Clothing", "Education", "Utilities"}) {
        auto *chip = botones::chip(QString::fromUtf8(c));
        // Chips whose names start with H start checked, which here means Housing and Health.
        chip->setChecked(QString::fromUtf8(c).startsWith(QLatin1Char('H')));
        flujo->addWidget(chip);
    }
    l->addWidget(chips);

    auto *opciones = new QWidget;
    auto *lo = new QVBoxLayout(opciones);
    lo->setContentsMargins(0, 0, 0, 0);
    lo->addWidget(new OpcionLista(QStringLiteral("light_mode"), par("Light", "Claro"), false));
    // Dark is the selected one of the two options.
    lo->addWidget(new OpcionLista(QStringLiteral("dark_mode"), par("Dark", "Oscuro"), true));
    l->addWidget(new TarjetaApp(opciones));
    l->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(new CuerpoCentrado(col));
    pagina->establecerCuerpo(scroll);
    // The floating button is parented to the page and added to no layout.
    new BotonFlotante(QStringLiteral("add"), par("New", "Nuevo"), pagina);
    return pagina;
}

Pagina *paginaVacia()
{
    auto *pagina = new Pagina(par("Transactions", "Transacciones"));
    // An empty state with an icon, title, message and action label; its callback does nothing.
    pagina->establecerCuerpo(new EstadoVacio(QStringLiteral("receipt_long"), par("No transactions", "Sin transacciones"),
                                             par("Record your first income or expense.", "Registra tu primer ingreso o gasto."),
                                             par("Add transaction", "Agregar transacción"), [] {}));
    return pagina;
}

} // namespace

static QList<Escena> escenasPiezas()
{
    return {
        {QStringLiteral("piezas_tarjetas_campos"), [] { return paginaPiezas(); }},
        {QStringLiteral("piezas_controles"), [] { return paginaControles(); }},
        {QStringLiteral("piezas_estado_vacio"), [] { return paginaVacia(); },
         [](QWidget *w) { Aviso::mostrar(w, par("Error saving: disk full", "Error al guardar: disco lleno")); }},
        {QStringLiteral("piezas_picker_mes"), [] { return paginaVacia(); },
         [](QWidget *w) {
             // Fixed dates rather than the current one keep the picker showing the same months on
             // every run. Its QDate callback does nothing.
             auto *p = new PickerMes(QDate(2026, 1, 1), QDate(2026, 3, 1), [](QDate) {}, w);
             // Each dialog in these scenes is parented to the page and deletes itself when closed.
             p->setAttribute(Qt::WA_DeleteOnClose);
             p->show();
         }},
        {QStringLiteral("piezas_dialogo_eliminar"), [] { return paginaVacia(); },
         [](QWidget *w) {
             // Builds the shared deletion confirmation over the page.
             auto *d = dialogos::crearDialogoEliminacion(w, par("Delete transaction", "Eliminar transacción"), par("This cannot be undone.", "Esta acción no se puede deshacer."));
             d->setAttribute(Qt::WA_DeleteOnClose);
             d->show();
         }},
        {QStringLiteral("piezas_dialogo_fecha"), [] { return paginaVacia(); },
         [](QWidget *w) {
             // Fixed dates, with the first and last arguments equal, keep the dialog the same on
             // every run.
             auto *d = new DialogoFecha(QDate(2026, 3, 18), QDate(2021, 1, 1), QDate(2026, 3, 18), w);
             d->setAttribute(Qt::WA_DeleteOnClose);
             d->show();
         }},
        {QStringLiteral("piezas_hoja_inferior"), [] { return paginaVacia(); },
         [](QWidget *w) {
             auto *contenido = new QWidget;
             auto *l = new QVBoxLayout(contenido);
             l->setContentsMargins(24, 0, 24, 8);
             auto *t = new QLabel(par("Attach receipt", "Adjuntar recibo"));
             t->setFont(AppTheme::fuente(EstiloTexto::titleMedium));
             l->addWidget(t);
             for (const char *o : {"Camera", "Gallery", "PDF / File"})
                 l->addWidget(botones::texto(QString::fromUtf8(o)));
             // abrir takes the widget to open over and the content. The returned sheet is not
             // needed here, and Q_UNUSED silences the unused-variable warning.
             auto *h = HojaInferior::abrir(w, contenido);
             Q_UNUSED(h);
         }},
    };
}

// Constructing this object hands escenasPiezas to RegistroEscenas during static initialization.
static RegistroEscenas registro(&escenasPiezas);
