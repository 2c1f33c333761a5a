#pragma once

#include "ui/graficas/grafica_cartesiana.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The forecast's balances, one column a day from today: the total as a line,
// a chosen account as a second one, today marked at the left, the lowest
// point of the series in focus marked with its amount and date, and the zero
// line when the range crosses it. A date every week, or every few weeks when
// the columns are narrow, under them.
class GraficaPrevision : public GraficaCartesiana {
    Q_OBJECT
public:
    explicit GraficaPrevision(QWidget *padre = nullptr);

    struct Serie {
        QString nombre;
        QList<double> saldos;
    };
    // `cuenta` is drawn over the total (the total only when it fits the
    // account's scale, which is the chart's) and its lowest point is marked;
    // without it, the total's. `resumen` is what a screen reader hears.
    void establecerDatos(const QDate &desde, const Serie &total, const std::optional<Serie> &cuenta, const QString &resumen);

    QDate desde() const { return _desde; }
    // The column of the lowest point marked.
    int indiceMinimo() const { return _minimo; }
    QString textoEn(const QPointF &punto) const override;

    QSize sizeHint() const override { return {320, 220}; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPointF _punto(const QList<double> &saldos, int i) const;

    QDate _desde;
    Serie _total;
    std::optional<Serie> _cuenta;
    int _minimo = -1;
};
