#pragma once

#include <QStringList>
#include <QWidget>
#include <utility>

// What the bar and line charts share: a value range drawn from bottom to top,
// horizontal grid lines, one label under each column and nothing on the
// other sides; the column under the pointer explains itself in a tooltip.
class GraficaCartesiana : public QWidget {
    Q_OBJECT
public:
    explicit GraficaCartesiana(QWidget *padre = nullptr);

    void establecerEtiquetas(const QStringList &etiquetas);
    QStringList etiquetas() const { return _etiquetas; }
    std::pair<double, double> rango() const { return _rango; }

    // The plotting area: the widget less the room of the labels under it.
    QRectF areaTrazado() const;
    // The centre of column i of n, and the height of a value.
    qreal xColumna(int i) const;
    qreal yValor(double valor) const;
    // The column under a point, or -1; `textoEn` says what its tooltip shows.
    virtual int columnaEn(const QPointF &punto) const;
    virtual QString textoEn(const QPointF &punto) const = 0;

    static constexpr int kAltoEtiquetas = 24;
    static constexpr int kLineasGuia = 4;

protected:
    void establecerRango(double minimo, double maximo);
    // Grid and labels, under whatever the chart draws.
    void pintarFondo(QPainter &p) const;
    bool event(QEvent *e) override;

private:
    QStringList _etiquetas;
    std::pair<double, double> _rango{0, 1};
};
