#pragma once

#include "features/transacciones/busqueda_transacciones.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QDateEdit;

// Where the transaction list's search looks: the month in view, the last
// three months, this year, every month, or between two chosen dates (two
// date fields appear for those).
class SelectorRangoBusqueda : public QWidget {
    Q_OBJECT
public:
    explicit SelectorRangoBusqueda(QWidget *padre = nullptr);

    RangoBusqueda rango() const;
    void establecerRango(RangoBusqueda rango);
    QDate desde() const;
    QDate hasta() const;
    // The two dates "Between dates" starts from.
    void establecerFechas(const QDate &desde, const QDate &hasta);
    // Wider than the month in view: the list shows the search's own results.
    bool amplio() const { return rango() != RangoBusqueda::esteMes; }
    PeriodoBusqueda periodo(const QDate &mes, const QDate &hoy) const;

signals:
    void cambiado();

private:
    QComboBox *_rango;
    QWidget *_fechas;
    QDateEdit *_desde;
    QDateEdit *_hasta;
};
