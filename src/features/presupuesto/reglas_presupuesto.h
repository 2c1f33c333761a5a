#pragma once

#include "database/modelos/presupuesto_categoria.h"
#include "database/modelos/presupuesto_config.h"
#include "database/repositorios/presupuesto_repositorio.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

// How an amount, a percentage or an opening balance typed by the user reads.
struct LecturaCampo {
    enum class Estado { vacio, valido, ilegible };
    Estado estado = Estado::vacio;
    double valor = 0;
};

// What the assignment dialog holds when the user saves.
struct EntradaAsignacion {
    qint64 categoriaId = 0;
    QString mes;
    QString modo;       // the month's mode
    bool primerMes = false;
    QString monto;
    QString saldoInicial;
    bool saldoNegativo = false;
    QString porcentaje;
};

// The row to store, or why nothing is stored.
struct ResultadoAsignacion {
    std::optional<PresupuestoCategoria> asignacion;
    QString error;
};

// What the budget screen decides, without widgets.
class ReglasPresupuesto {
    Q_DECLARE_TR_FUNCTIONS(ReglasPresupuesto)
public:
    enum class ColorBarra { verde, ambar, rojo };

    static bool enPorcentaje(const QString &modo) { return modo == QLatin1String("porcentaje"); }

    static LecturaCampo leerMonto(const QString &texto);
    static LecturaCampo leerPorcentaje(const QString &texto);

    // What is left of the category this month; none (a dash on screen) when
    // nothing was ever put in, however much was spent.
    static std::optional<double> balance(const FilaPresupuesto &fila);
    // The share of what the category had that is spent, 0 to 1; none when no
    // bar is drawn (no balance, or nothing to spend).
    static std::optional<double> fraccionGasto(const FilaPresupuesto &fila);
    // Red when the balance is negative, amber strictly above 80 %, else green.
    static ColorBarra colorBarra(const FilaPresupuesto &fila);

    // "$120.00" while something is left, "−$50.00" (a true minus sign) over
    // budget, "$0.00" when exactly everything is assigned.
    static QString textoSinAsignar(const VistaPresupuestoMes &vista);
    // The assigned share of the income as a whole percentage, "83%".
    static QString textoPorcentajeAsignado(const VistaPresupuestoMes &vista);
    static QString textoAsignado(double monto);  // "+$300.00"
    static QString textoGastado(double monto);   // "−$250.00"

    // The dialog's first texts.
    static QString textoInicialMonto(double asignado);
    static QString textoInicialPorcentaje(const std::optional<double> &porcentaje);
    static QString textoInicialSaldo(double saldoInicial);

    // The amount that follows a typed percentage of the income, "360.00";
    // none when it does not change (no income, nothing readable).
    static std::optional<QString> montoDesdePorcentaje(const QString &porcentaje, double ingresos);

    // The row to store from the dialog's fields. An empty amount or opening
    // balance is 0; what cannot be read is refused with a message.
    static ResultadoAsignacion construirAsignacion(const EntradaAsignacion &entrada);

    // A month's settings with a new mode, keeping its manual income; or with
    // a new manual income (none: back to the computed one), keeping its mode.
    static PresupuestoConfig configConModo(qint64 ambitoId, const QString &mes, const std::optional<VistaPresupuestoMes> &vista,
                                           const QString &modo);
    static PresupuestoConfig configConIngreso(qint64 ambitoId, const QString &mes, const std::optional<VistaPresupuestoMes> &vista,
                                              const std::optional<double> &ingreso);

    static QString textoMontoIlegible();
};
