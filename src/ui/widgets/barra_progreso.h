#pragma once

#include <QColor>
#include <QWidget>

// A rounded bar filled to a fraction, on a track of its own colour at 16 %.
class BarraProgreso : public QWidget {
    Q_OBJECT
public:
    BarraProgreso(double fraccion, const QColor &color, int alto, QWidget *padre = nullptr);
    double fraccion() const { return _fraccion; }
    QColor color() const { return _color; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    double _fraccion;
    QColor _color;
};
