/*
 * Builds the single main window around a Navegador and tracks whether it is hidden, for the app to
 * stop and restart sync. A minimise or a hide emits ocultada, and the matching restore or show
 * emits reanudada. The _oculta flag keeps state changes and show or hide events from reporting the
 * same transition twice. Dropped receipts go to the callback set with establecerDestinoRecibos,
 * which picks the screen that opens a new transaction form. Closing is refused while a page is
 * busy; otherwise the normal geometry and the maximised flag are saved for the next start.
 */
#include "app/ventana_principal.h"

#include "preferencias/preferencias_ventana.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/destinos.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "ui/navegacion/recibo_soltado.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QIcon>
#include <QScreen>
#include <QShortcut>
#include <QWindowStateChangeEvent>

VentanaPrincipal::VentanaPrincipal(QWidget *padre) : QMainWindow(padre)
{
    setObjectName(QStringLiteral("ventanaPrincipal"));
    setWindowTitle(QStringLiteral("Ordavi Finance"));
    setMinimumSize(400, 600);
    // Default size, kept when no geometry was saved or the saved one fits no current screen.
    resize(1200, 820);
    _navegador = new Navegador(this);
    setCentralWidget(_navegador);
    setWindowIcon(QIcon(QStringLiteral(":/escritorio/com.brenviksoftware.OrdaviFinance.svg")));
    // Ctrl+Q quits from any screen, pages and dialogs included.
    auto *salir = new QShortcut(QKeySequence::Quit, this);
    salir->setContext(Qt::ApplicationShortcut);
    // close() goes through closeEvent, so a busy page still blocks quitting by shortcut.
    connect(salir, &QShortcut::activated, this, &QWidget::close);
    setAcceptDrops(true);
}

void VentanaPrincipal::dragEnterEvent(QDragEnterEvent *e)
{
    // Accepts the drag only when it carries a receipt and the callback names a target; otherwise
    // the drag shows as refused.
    if (reciboSoltado(e->mimeData()) && _destinoRecibos && _destinoRecibos())
        e->acceptProposedAction();
    else
        e->ignore();
}

void VentanaPrincipal::dropEvent(QDropEvent *e)
{
    const std::optional<QString> ruta = reciboSoltado(e->mimeData());
    // The target is asked again at drop time, because it can change between the drag entering and
    // the drop.
    QWidget *sobre = ruta && _destinoRecibos ? _destinoRecibos() : nullptr;
    if (!sobre) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    ParametrosDestino p;
    p.ruta = *ruta;
    // Opens the transaction form over the chosen screen, with the dropped file's path as the
    // receipt to attach.
    destinos::abrir(sobre, Destino::formTransaccion, p);
}

void VentanaPrincipal::restaurarGeometria()
{
    const auto guardada = PreferenciasVentana().obtener();
    if (!guardada)
        return;
    QList<QRect> pantallas;
    for (QScreen *p : QGuiApplication::screens())
        pantallas.append(p->availableGeometry());
    // Returns nothing when the saved rectangle cannot be fitted to the current screens, and the
    // window then keeps its default size.
    const auto rect = PreferenciasVentana::ajustarAPantallas(guardada->rect, pantallas, minimumSize());
    if (!rect)
        return;
    // The saved rectangle is the client area (normalGeometry); move() would
    // place the frame there and the window would creep down by its title bar.
    setGeometry(*rect);
    // Maximising after setGeometry means that leaving the maximised state returns to the saved
    // normal rectangle.
    if (guardada->maximizada)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void VentanaPrincipal::traerAlFrente()
{
    // Clearing only the minimised bit restores the window; show, raise and activateWindow then
    // bring it forward.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void VentanaPrincipal::guardarGeometria()
{
    GeometriaVentana g;
    // normalGeometry rather than geometry, so a maximised window still saves its restored size.
    g.rect = normalGeometry();
    g.maximizada = isMaximized();
    PreferenciasVentana().guardar(g);
}

void VentanaPrincipal::closeEvent(QCloseEvent *e)
{
    // A write running on a worker finishes first: quitting would cut it.
    if (Pagina *ocupada = _navegador->paginaOcupada()) {
        e->ignore();
        // The close is ignored and the busy page says why.
        Aviso::mostrar(ocupada, ocupada->motivoOcupada());
        return;
    }
    guardarGeometria();
    QMainWindow::closeEvent(e);
}

void VentanaPrincipal::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::WindowStateChange) {
        // _oculta keeps a minimise followed by a hide from emitting ocultada twice. On the restore
        // side, isVisible leaves resuming a hidden window to showEvent.
        if (isMinimized() && !_oculta) {
            _oculta = true;
            emit ocultada();
        } else if (!isMinimized() && _oculta && isVisible()) {
            _oculta = false;
            emit reanudada();
        }
    }
    QMainWindow::changeEvent(e);
}

void VentanaPrincipal::hideEvent(QHideEvent *e)
{
    QMainWindow::hideEvent(e);
    if (!_oculta) {
        _oculta = true;
        emit ocultada();
    }
}

void VentanaPrincipal::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (_oculta && !isMinimized()) {
        _oculta = false;
        emit reanudada();
    }
}
