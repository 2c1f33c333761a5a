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

signals:
    void ocultada();
    void reanudada();

protected:
    void changeEvent(QEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    Navegador *_navegador;
    bool _oculta = false;
};
