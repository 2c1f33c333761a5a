#pragma once

#include <QColor>
#include <QWidget>

// A plain panel filled with one colour, with rounded corners.
class PanelRedondeado : public QWidget {
    Q_OBJECT
public:
    PanelRedondeado(const QColor &fondo, qreal radio, QWidget *padre = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QColor _fondo;
    qreal _radio;
};
