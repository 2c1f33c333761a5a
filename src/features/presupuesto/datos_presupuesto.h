#pragma once

#include "database/modelos/ambito.h"
#include "database/repositorios/presupuesto_repositorio.h"

#include <QString>
#include <optional>

// One month of the budget screen: the space it plans and that space's month
// view. Loading needs no widgets, so tests and the benchmark use it directly.
struct DatosPresupuesto {
    QString mes;
    // Every active space, personal and business, by order then name.
    QList<Ambito> ambitos;
    // The space asked for while it is active; else the first active
    // personal space; none when the user has neither.
    std::optional<Ambito> ambito;
    // The month view over the space's active expense categories, by name.
    // Present whenever a space is.
    std::optional<VistaPresupuestoMes> vista;

    bool sinAmbito() const { return !ambito; }
    bool sinCategorias() const { return vista && vista->filas.isEmpty(); }

    // Throws what the repositories throw.
    static DatosPresupuesto cargar(const QString &mes, std::optional<qint64> ambitoPreferido = std::nullopt);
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
