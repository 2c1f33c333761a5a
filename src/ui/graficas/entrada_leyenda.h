#pragma once

#include "ui/widgets/boton_pintado.h"

#include <QColor>

// One entry of a chart's legend: a mark in the series' colour and its name.
// As a button (the donut's legend) it is checkable: the checked entry is
// drawn in the normal text colour and semi-bold, the others in the secondary
// colour. A plain entry (a key to the bars) takes no focus and no click, and
// a screen reader reads it as text, not as a button.
class EntradaLeyenda : public BotonPintado {
    Q_OBJECT
public:
    enum class Marca { circulo, cuadrado };

    EntradaLeyenda(const QString &texto, const QColor &color, Marca marca = Marca::circulo, bool interactiva = true,
                   QWidget *padre = nullptr);

    QColor color() const { return _color; }
    bool interactiva() const { return _interactiva; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QFont fuenteActual() const;
    qreal ladoMarca() const { return _marca == Marca::circulo ? 10 : 12; }

    QColor _color;
    Marca _marca;
    bool _interactiva;
};
