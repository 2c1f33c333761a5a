/*
 * The spinner owns its timer as a member and stops it whenever it is hidden.
 */
#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// An indeterminate circular progress indicator: a turning arc.
class IndicadorProgreso : public QWidget {
    Q_OBJECT
public:
    explicit IndicadorProgreso(int diametro = 36, qreal grosor = 2.5, QWidget *padre = nullptr);
    void establecerColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    qreal _grosor;
    QColor _color;
    // Always kept in 0 to 359 degrees by the modulo in the timer slot.
    int _angulo = 0;
    QTimer _timer;
};
