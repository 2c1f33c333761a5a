#pragma once

#include <QWidget>
#include <functional>

class QPushButton;

// The panel a list shows when it has no rows: icon, title, message and one
// action.
class EstadoVacio : public QWidget {
    Q_OBJECT
public:
    EstadoVacio(const QString &icono, const QString &titulo, const QString &mensaje, const QString &textoBoton,
                std::function<void()> accion, QWidget *padre = nullptr);
    QPushButton *boton() const { return _boton; }
    // Disables the action and says why in its tooltip (a screen not there yet).
    void desactivarAccion(const QString &motivo);

private:
    QPushButton *_boton;
};
