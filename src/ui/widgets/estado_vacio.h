#pragma once

#include <QWidget>
#include <functional>

// The panel a list shows when it has no rows: icon, title, message and one
// action.
class EstadoVacio : public QWidget {
    Q_OBJECT
public:
    EstadoVacio(const QString &icono, const QString &titulo, const QString &mensaje, const QString &textoBoton,
                std::function<void()> accion, QWidget *padre = nullptr);
};
