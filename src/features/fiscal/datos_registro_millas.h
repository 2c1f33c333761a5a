#pragma once

#include "database/modelos/registro_millas.h"

#include <QList>

// One space's trips of one year, as the mileage log shows them. Loading
// needs no widgets, so the tests can check it on its own.
struct DatosRegistroMillas {
    qint64 ambitoId = 0;
    int ano = 0;
    // Newest date first, then the last recorded first.
    QList<RegistroMillas> viajes;
    double totalMillas = 0;

    // Throws what the repository throws.
    static DatosRegistroMillas cargar(qint64 ambitoId, int ano);

    double tarifa() const;
    // The year's standard mileage deduction: the miles at the year's rate.
    double deduccion() const { return totalMillas * tarifa(); }
};
