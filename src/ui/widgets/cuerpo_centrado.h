#pragma once

#include <QWidget>

// Keeps a screen's content centred and never wider than 720 pixels, so it
// stays readable on a wide window.
class CuerpoCentrado : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnchoMaximo = 720;
    explicit CuerpoCentrado(QWidget *contenido, QWidget *padre = nullptr);
    QWidget *contenido() const { return _contenido; }

private:
    QWidget *_contenido;
};
