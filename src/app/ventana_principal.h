#pragma once

#include <QMainWindow>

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

signals:
    void ocultada();
    void reanudada();

protected:
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void guardarGeometria();
    Navegador *_navegador;
    bool _oculta = false;
};
