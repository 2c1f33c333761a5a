/*
 * Gallery scenes for the main dashboard: the month scrolled to its top, middle and bottom, a
 * narrow window, altered data, a hidden balance, a load error, and the drawer, notifications and
 * settings dialogs. panel() builds the dashboard with its own theme and language notifiers. Data
 * variants are swapped in through establecerCargador, using loaders that start from
 * datos_dashboard::cargarDatos(). Sliding pieces get time through esperar, which keeps handling
 * events until the delay has passed.
 */
#include "preferencias/notificadores.h"
#include "features/presupuesto/datos_dashboard.h"
#include "features/presupuesto/panel_principal.h"
#include "galeria.h"
#include "ui/theme/app_theme.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <stdexcept>

namespace {

// Lets a sheet or the drawer finish sliding in before the picture.
void esperar(int ms)
{
    QElapsedTimer t;
    t.start();
    // Events are handled for up to 10 ms at a time, so the wait can run slightly past ms.
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The dashboard as the boot manager shows it; the theme notifier follows
// the picture's theme so the appearance dialog marks the right one.
PanelPrincipal *panel()
{
    auto *tema = new NotificadorTema;
    tema->establecer(AppTheme::actual().oscuro ? ModoTema::dark : ModoTema::light);
    auto *idioma = new NotificadorIdioma;
    auto *p = new PanelPrincipal(idioma, tema, [] {});
    // Reparenting lets the dashboard delete both notifiers along with itself.
    tema->setParent(p);
    idioma->setParent(p);
    return p;
}

// A month in which nothing was recorded yet: the balances stand still.
DatosDashboard mesVacio()
{
    DatosDashboard d = datos_dashboard::cargarDatos();
    // Month totals and every list go empty. The balance history keeps its length but is flattened
    // below.
    d.ingresosMes = d.gastosMes = 0;
    d.gastosPorCategoria.clear();
    d.transaccionesRecientes.clear();
    d.recurrentesPendientes.clear();
    d.alertasPresupuesto.clear();
    d.metasTop.clear();
    // Every history point becomes the current total, so the balance line is level.
    for (double &v : d.historialSaldo)
        v = d.saldoTotal();
    return d;
}

// A month of amounts too long for their places: the donut's hole abbreviates.
DatosDashboard montosGrandes()
{
    DatosDashboard d = datos_dashboard::cargarDatos();
    // Scales spending so the month's total becomes 1e15: with 2,500 spent, escala is 4e11.
    // std::max keeps a month with no spending from dividing by zero. Category totals take the same
    // factor, so their shares stay the same.
    const double escala = 1e15 / std::max(1.0, d.gastosMes);
    d.gastosMes *= escala;
    for (GastoCategoria &g : d.gastosPorCategoria)
        g.total *= escala;
    return d;
}

} // namespace

static QList<Escena> escenasPanel()
{
    return {
        {QStringLiteral("panel_mes_activo"), [] { return panel(); }},
        // The lower half of the same month: motivation, activity, goals.
        {QStringLiteral("panel_mes_activo_abajo"), [] { return panel(); },
         [](QWidget *w) {
             if (auto *s = w->findChild<QScrollArea *>(QStringLiteral("desplazamientoPanel")))
                 s->verticalScrollBar()->setValue(s->verticalScrollBar()->maximum());
         }},
        // The middle: the donut, its legend and the motivational card.
        {QStringLiteral("panel_mes_activo_medio"), [] { return panel(); },
         [](QWidget *w) {
             auto *s = w->findChild<QScrollArea *>(QStringLiteral("desplazamientoPanel"));
             auto *seccion = w->findChild<QWidget *>(QStringLiteral("seccionGastosCategoria"));
             // mapTo gives the section's top in the scrolled content's coordinates. Subtracting 16
             // pixels leaves a margin above it, and the scroll bar clamps any value outside its
             // range.
             if (s && seccion)
                 s->verticalScrollBar()->setValue(seccion->mapTo(s->widget(), QPoint()).y() - 16);
         }},
        // The narrowest window the application allows.
        {QStringLiteral("panel_ventana_estrecha"), [] { return panel(); },
         [](QWidget *w) {
             w->resize(400, 600);
             esperar(50);
         }},
        {QStringLiteral("panel_montos_grandes"),
         [] {
             PanelPrincipal *p = panel();
             // Replaces the dashboard's data source with the scaled spending.
             p->establecerCargador(&montosGrandes);
             return p;
         },
         [](QWidget *w) {
             auto *s = w->findChild<QScrollArea *>(QStringLiteral("desplazamientoPanel"));
             auto *seccion = w->findChild<QWidget *>(QStringLiteral("seccionGastosCategoria"));
             if (s && seccion)
                 s->verticalScrollBar()->setValue(seccion->mapTo(s->widget(), QPoint()).y() - 16);
         }},
        {QStringLiteral("panel_mes_vacio"), [] {
             PanelPrincipal *p = panel();
             p->establecerCargador(&mesVacio);
             return p;
         }},
        {QStringLiteral("panel_saldo_oculto"), [] {
             PanelPrincipal *p = panel();
             // One toggle from the dashboard's starting state.
             p->alternarSaldo();
             return p;
         }},
        {QStringLiteral("panel_error_carga"), [] {
             PanelPrincipal *p = panel();
             // A loader that throws instead of returning data, for the load-error scene.
             p->establecerCargador([]() -> DatosDashboard { throw std::runtime_error("database disk image is malformed"); });
             return p;
         }},
        {QStringLiteral("panel_cajon"), [] { return panel(); },
         [](QWidget *w) {
             static_cast<PanelPrincipal *>(w)->abrirCajon();
             esperar(350);
         }},
        {QStringLiteral("panel_notificaciones"), [] { return panel(); },
         [](QWidget *w) {
             static_cast<PanelPrincipal *>(w)->mostrarNotificaciones();
             esperar(350);
         }},
        {QStringLiteral("panel_notificaciones_vacias"), [] {
             PanelPrincipal *p = panel();
             // The same empty month as panel_mes_vacio, this time behind the notifications sheet.
             p->establecerCargador(&mesVacio);
             return p;
         },
         [](QWidget *w) {
             static_cast<PanelPrincipal *>(w)->mostrarNotificaciones();
             esperar(350);
         }},
        {QStringLiteral("panel_dialogo_tema"), [] { return panel(); },
         [](QWidget *w) { static_cast<PanelPrincipal *>(w)->mostrarDialogoTema(); }},
        {QStringLiteral("panel_dialogo_idioma"), [] { return panel(); },
         [](QWidget *w) { static_cast<PanelPrincipal *>(w)->mostrarDialogoIdioma(); }},
    };
}

// Constructing this object hands escenasPanel to RegistroEscenas during static initialization.
static RegistroEscenas registro(&escenasPanel);
