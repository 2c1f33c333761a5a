#pragma once

#include "ui/graficas/grafica_cartesiana.h"

#include <QColor>
#include <QList>

// Groups of bars side by side, one bar per series, from zero up to a scale
// with room above the tallest bar. Hovering a bar shows its series and
// amount; the accessible description reads every group.
class GraficaBarras : public GraficaCartesiana {
    Q_OBJECT
public:
    struct Serie {
        QString nombre;
        QColor color;
    };

    explicit GraficaBarras(QWidget *padre = nullptr);

    // `valores[g][s]` is the value of series s in group g.
    void establecerDatos(const QStringList &etiquetas, const QList<Serie> &series, const QList<QList<double>> &valores);
    QList<QList<double>> valores() const { return _valores; }

    // The top of the scale: a quarter above the largest value, or 100 when
    // nothing is above zero.
    static double escala(double maximo);

    QRectF rectBarra(int grupo, int serie) const;
    // The group and series of the bar nearest the pointer in its group's
    // column, or {-1, -1}.
    std::pair<int, int> barraEn(const QPointF &punto) const;
    QString textoEn(const QPointF &punto) const override;

    QSize sizeHint() const override { return {320, 200}; }

    static constexpr qreal kAnchoBarra = 10;
    static constexpr qreal kSeparacion = 4;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QList<Serie> _series;
    QList<QList<double>> _valores;
};
