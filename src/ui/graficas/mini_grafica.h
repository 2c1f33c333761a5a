#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QVariantAnimation>
#include <QWidget>
#include <utility>

// A small line of a few values without axes or grid: a monotone curve, the
// area under it in the emerald gradient and a dot on the last value. New
// values glide from the old ones over 150 ms.
class MiniGrafica : public QWidget {
    Q_OBJECT
public:
    explicit MiniGrafica(QWidget *padre = nullptr);

    void establecerValores(const QList<double> &valores);
    QList<double> valores() const { return _valores; }
    void establecerColor(const QColor &color);
    QColor color() const { return _color; }

    // The vertical range drawn: the values' span widened by a fifth of it on
    // each side, or by 1 when the span is below 1 (a flat line sits in the
    // middle).
    static std::pair<double, double> rango(const QList<double> &valores);
    // Where the values shown now fall inside the widget.
    QList<QPointF> puntos() const;

    QSize sizeHint() const override { return {110, 64}; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QList<double> mostrados() const;

    QList<double> _valores;
    QList<double> _anteriores;
    QColor _color;
    qreal _progreso = 1;
    QVariantAnimation _animacion;
};
