#pragma once

#include <QMap>
#include <QString>

// The figures of one business space and one tax year.
struct DatosFiscales {
    double ingresosDelAno = 0;
    // Expense total per stored line code, "_sin_clasificar" included.
    QMap<QString, double> gastosPorLinea;
    double millasDelAno = 0;

    // Miles at the standard rate of the year.
    double deduccionMillas(int anio) const;
    // Every classified line at its full amount (meals are not halved, car
    // expenses count beside the miles) plus the mileage deduction.
    double totalDeducciones(int anio) const;
    // Income minus deductions; below 0 is a loss.
    double gananciaOPerdida(int anio) const;
};
