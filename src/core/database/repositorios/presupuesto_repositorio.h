#pragma once

#include "database/modelos/categoria.h"
#include "database/modelos/presupuesto_categoria.h"
#include "database/modelos/presupuesto_config.h"

#include <QList>
#include <QString>
#include <optional>

// One expense category in one month of the budget.
struct FilaPresupuesto {
    Categoria categoria;
    double saldoAnterior = 0; // carried in from earlier months, negative after overspending
    double asignado = 0;      // in percentage mode, the share of the month's income
    double gastado = 0;
    std::optional<double> porcentaje;

    bool enRojo() const;
};

// One month of one space's budget. The totals are derived on every read.
struct VistaPresupuestoMes {
    double ingresosTransacciones = 0;
    std::optional<double> ingresosOverride;
    QString modo = QStringLiteral("manual");
    QList<FilaPresupuesto> filas;

    double ingresosEfectivos() const;
    double totalAsignado() const;
    double sinAsignar() const;
    // A fraction between 0 and 1; 0 while there is no income.
    double porcentajeAsignado() const;
    bool sobrePasado() const;
};

// A category that has used 80 % or more of its assignment this month.
struct AlertaPresupuesto {
    QString nombreCategoria;
    // The category's seed code, so that a seeded category can be shown under
    // its name in the interface language.
    std::optional<QString> codigoSemilla;
    QString nombreAmbito;
    double asignado = 0;
    double gastado = 0;

    // Spent all of its assignment or more.
    bool excedida() const;
    // gastado / asignado as a fraction, capped at 9.99.
    double porcentaje() const;
};

// The monthly budget: assignments, carry-over between months and alerts.
// Stateless: every call takes the shared connection.
class PresupuestoRepositorio {
public:
    // Categories are taken in the order given; the view costs the same few
    // queries however many categories and months of history there are.
    VistaPresupuestoMes obtenerVistaCompleta(qint64 ambitoId, const QString &mes, const QList<Categoria> &categorias) const;

    double obtenerIngresosTransacciones(qint64 ambitoId, const QString &mes) const;
    double obtenerGastadoCategoria(qint64 categoriaId, const QString &mes) const;
    // Opening balance of the category's earliest row plus, for every month
    // from that row's month up to the one before `mes`, the stored assignment
    // minus that month's expenses.
    double calcularSaldoAnterior(qint64 categoriaId, const QString &mes) const;

    std::optional<PresupuestoCategoria> obtenerAsignacion(qint64 categoriaId, const QString &mes) const;
    // Replaces the category's row of that month.
    void guardarAsignacion(const PresupuestoCategoria &asignacion) const;
    std::optional<PresupuestoConfig> obtenerConfig(qint64 ambitoId, const QString &mes) const;
    // Replaces the space's settings of that month.
    void guardarConfig(const PresupuestoConfig &config) const;

    // Every space's alerts of the month, the most used assignment first.
    QList<AlertaPresupuesto> obtenerAlertas(const QString &mes) const;

    // Month keys "yyyy-MM"; a key that is not year-dash-month is refused
    // with ErrorArgumentoInvalido.
    static QString mesActual();
    static QString mesSiguiente(const QString &mes);
    static QString mesAnteriorDe(const QString &mes);
};
