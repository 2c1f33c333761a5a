#pragma once

#include <QMap>
#include <QString>

// The yearly sums of the tax center, by the space stored on each transaction.
// Stateless: every call takes the shared connection.
class FiscalRepositorio {
public:
    double totalIngresos(qint64 ambitoId, int anio) const;
    // Expense total per Schedule C line code; expenses whose category has no
    // line, or that have no category, under "_sin_clasificar". Lines without
    // expenses have no entry.
    QMap<QString, double> gastosPorLineaScheduleC(qint64 ambitoId, int anio) const;
};
