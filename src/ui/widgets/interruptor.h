#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

// An on/off switch in the theme's form: a rounded track with a sliding thumb.
class Interruptor : public QAbstractButton {
    Q_OBJECT
public:
    explicit Interruptor(QWidget *padre = nullptr);
    QSize sizeHint() const override { return {52, 32}; }
    // Changes the value without emitting clicked, and without animating.
    void establecer(bool activo);

protected:
    void paintEvent(QPaintEvent *e) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    qreal _posicion = 0; // 0 off, 1 on
    QVariantAnimation _animacion;
};
