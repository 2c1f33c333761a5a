#include "app/ventana_principal.h"

#include "ui/navegacion/navegador.h"

#include <QEvent>
#include <QWindowStateChangeEvent>

VentanaPrincipal::VentanaPrincipal(QWidget *padre) : QMainWindow(padre)
{
    setObjectName(QStringLiteral("ventanaPrincipal"));
    setWindowTitle(QStringLiteral("Ordavi Finance"));
    setMinimumSize(400, 600);
    resize(1200, 820);
    _navegador = new Navegador(this);
    setCentralWidget(_navegador);
}

void VentanaPrincipal::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::WindowStateChange) {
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
