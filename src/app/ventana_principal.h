#pragma once

#include <QMainWindow>
#include <functional>

class Navegador;

// The one main window. It reports being hidden (minimised) and shown again,
// which the boot manager turns into re-locking.
class VentanaPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit VentanaPrincipal(QWidget *padre = nullptr);
    Navegador *navegador() const { return _navegador; }
    // Opens where it was left, clamped to the screens that exist now.
    void restaurarGeometria();
    // Brings the window to the front, from minimised too (a second start).
    void traerAlFrente();
    // Where a receipt dropped on the window opens its new expense: the
    // screen to open the form over, or none while the ledger is not shown
    // (locked, first start) or a page is busy. A screen that takes drops
    // itself (the transaction list) answers before the window.
    void establecerDestinoRecibos(std::function<QWidget *()> destino) { _destinoRecibos = std::move(destino); }

signals:
    void ocultada();
    void reanudada();

protected:
    void changeEvent(QEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void guardarGeometria();
    Navegador *_navegador;
    bool _oculta = false;
    std::function<QWidget *()> _destinoRecibos;
};
