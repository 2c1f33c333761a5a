#pragma once

#include "database/modelos/categoria.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

// The smart summary of every space: this month, this year, the accounts.
// Loading needs no widgets, so the benchmark can time it.
struct DatosResumen {
    struct Cuenta {
        QString nombre;
        double saldo = 0;
        QString moneda;
    };
    struct Categoria {
        // "—" when the expenses have no category or an inactive one.
        QString nombre;
        double total = 0;
    };
    struct Mes {
        QString mes; // "yyyy-MM"
        double ingresos = 0;
        double gastos = 0;
    };

    // Active accounts by name.
    QList<Cuenta> cuentas;
    double totalCuentas = 0;
    double ingresosDelMes = 0;
    double gastosDelMes = 0;
    // At most five, largest first.
    QList<Categoria> topCategorias;
    // January to the current month.
    double ingresosDelAnio = 0;
    double gastosDelAnio = 0;
    // The months of this year so far with any income or expense.
    QList<Mes> meses;

    double netoDelMes() const { return ingresosDelMes - gastosDelMes; }
    double netoDelAnio() const { return ingresosDelAnio - gastosDelAnio; }

    using NombreMostrado = std::function<QString(const ::Categoria &)>;
    // As of `hoy`; category names through `nombreMostrado` (the stored name
    // when empty). Throws what the repositories throw.
    static DatosResumen cargar(const QDate &hoy, const NombreMostrado &nombreMostrado = {});

    // The summary as plain text for the PDF, in the interface language; it
    // ends with a line break.
    QString textoInforme() const;
};
