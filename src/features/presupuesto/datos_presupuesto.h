#pragma once

#include "database/modelos/ambito.h"
#include "database/repositorios/presupuesto_repositorio.h"

#include <QString>
#include <optional>

// One month of the budget screen: the space it plans and that space's month
// view. Loading needs no widgets, so tests and the benchmark use it directly.
struct DatosPresupuesto {
    QString mes;
    // The first active personal space by order then name; none when the
    // user has no active personal space.
    std::optional<Ambito> ambito;
    // The month view over the space's active expense categories, by name.
    // Present whenever a space is.
    std::optional<VistaPresupuestoMes> vista;

    bool sinAmbito() const { return !ambito; }
    bool sinCategorias() const { return vista && vista->filas.isEmpty(); }

    // Throws what the repositories throw.
    static DatosPresupuesto cargar(const QString &mes);
};

// What the assignment dialog needs beyond the month view.
struct DatosAsignacion {
    // No assignment row of this category before the month: the month where
    // its opening balance is set.
    bool primerMes = false;
    // The stored opening balance of this month's row in the first month, 0
    // otherwise.
    double saldoInicial = 0;

    static DatosAsignacion cargar(qint64 categoriaId, const QString &mes);
};
