#pragma once

#include "database/modelos/ambito.h"
#include "fiscal/datos_fiscales.h"
#include "fiscal/schedule_c_linea.h"
#include "utilidades/exportador.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <optional>

// One expense card of the report: a line and its total.
struct LineaGasto {
    ScheduleCLinea linea;
    double total = 0;
};

// The tax center's figures for one business and one year, and what the
// report shows of them. Loading needs no widgets, so the benchmark can time
// it and the tests can check every rule on its own.
struct DatosCentroFiscal {
    Q_DECLARE_TR_FUNCTIONS(DatosCentroFiscal)

public:
    qint64 ambitoId = 0;
    int ano = 0;
    DatosFiscales fiscales;

    // The active business spaces, in the spaces' own order.
    static QList<Ambito> cargarNegocios();
    // Income, expenses by line and miles of the year. Throws what the
    // repositories throw.
    static DatosCentroFiscal cargar(qint64 ambitoId, int ano);

    // No income, no expense of any kind and no miles: the report gives way
    // to a single line of text.
    bool sinMovimientos() const;
    double tarifa() const;
    double deduccionMillas() const { return fiscales.deduccionMillas(ano); }
    double totalDeducciones() const { return fiscales.totalDeducciones(ano); }
    double gananciaOPerdida() const { return fiscales.gananciaOPerdida(ano); }
    bool esPerdida() const { return gananciaOPerdida() < 0; }

    // Every line the total deductions count, in the form's order, so the
    // cards and the export add up to it with the mileage: actual car
    // expenses beside the miles, a stored code that names no line under
    // other expenses (as a category reads it), and expenses whose category
    // sits on the income line last.
    QList<LineaGasto> lineasConEntrada() const;
    std::optional<double> sinClasificar() const;
    // Miles and actual car expenses together: the IRS allows only one.
    bool avisoMillasYGastosReales() const;

    // "1000.0 mi · IRS Rate 2024: 67¢/mi", or only the rate without miles.
    QString subtituloMillas() const;
    // "50% deductible → $40.00"
    static QString subtituloComidas(double total);
    // Under a line's card and in the export: the meals' half, or why
    // expenses show on the income line; empty for other lines.
    static QString subtituloLinea(const LineaGasto &linea);
    // subtituloLinea, or for actual car expenses beside logged miles why
    // both count.
    QString detalleLinea(const LineaGasto &linea) const;
    static QString pistaSinClasificar();
    static QString textoAvisoMillas();

    // The year as the report shows it, for the CSV and PDF export.
    ResumenFiscal resumen(const QString &negocio) const;
};
