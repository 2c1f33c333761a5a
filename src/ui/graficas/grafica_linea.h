#pragma once

#include "ui/graficas/grafica_cartesiana.h"

#include <QColor>
#include <QList>

// One value per column joined by straight segments, the area under them
// tinted, a ringed dot on every value. Hovering a column shows its amount;
// the accessible description reads every value.
class GraficaLinea : public GraficaCartesiana {
    Q_OBJECT
public:
    explicit GraficaLinea(QWidget *padre = nullptr);

    void establecerDatos(const QStringList &etiquetas, const QList<double> &valores);
    QList<double> valores() const { return _valores; }

    // From the least value less a margin to the largest plus it: a fifth of
    // the span, or 100 when every value is the same (a flat line mid-height).
    static std::pair<double, double> rangoDe(const QList<double> &valores);

    QPointF punto(int i) const;
    QString textoEn(const QPointF &punto) const override;

    QSize sizeHint() const override { return {320, 200}; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QList<double> _valores;
};
