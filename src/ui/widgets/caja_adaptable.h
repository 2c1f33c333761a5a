#pragma once

#include <QWidget>

class QBoxLayout;

// Two parts side by side while there is room, one above the other when
// narrower than `umbral`: a chart and its legend at the window's narrowest,
// where side by side the legend would lose its names.
class CajaAdaptable : public QWidget {
    Q_OBJECT
public:
    explicit CajaAdaptable(int espacio, QWidget *padre = nullptr);
    QBoxLayout *caja() const { return _caja; }
    void establecerUmbral(int umbral);
    bool apilada() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void ajustar();
    QBoxLayout *_caja;
    int _umbral = 0;
};
