#pragma once

#include "backup/servicio_backup.h"
#include "database/modelos/categoria.h"
#include "database/modelos/progreso_meta.h"
#include "database/modelos/transaccion.h"
#include "database/modelos/transaccion_recurrente.h"
#include "database/repositorios/presupuesto_repositorio.h"
#include "prevision/servicio_prevision.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The current balance of one active account.
struct SaldoCuenta {
    qint64 cuentaId = 0;
    double saldo = 0;
};

// One slice of the month's spending: a category, or everything else.
struct GastoCategoria {
    std::optional<Categoria> categoria; // none for the others group
    double total = 0;
    QColor color;
    QString icono;
    bool esOtros = false;
};

// An expense of the month as the grouping needs it, newest first.
struct GastoDelMes {
    std::optional<qint64> categoriaId;
    double monto = 0;
};

// The next days of the cash-flow forecast in one line: the lowest total and
// the first account to go below zero.
struct ResumenPrevision {
    int dias = 0;
    PuntoMinimo minimo;
    std::optional<qint64> cuentaNegativa;
    std::optional<QDate> diaNegativo;
};

// An account the forecast sees going below zero soon, and the day.
struct AvisoSaldoNegativo {
    qint64 cuentaId = 0;
    QDate dia;
};

// Everything the dashboard shows of the current month, computed in one load
// and never changed afterwards.
struct DatosDashboard {
    QList<SaldoCuenta> saldosCuentas; // active accounts, by name
    double ingresosMes = 0;
    double gastosMes = 0;
    double ingresosMesAnterior = 0;
    double gastosMesAnterior = 0;
    // Total balance at the end of each of the last six months, oldest first;
    // the last one is today's total.
    QList<double> historialSaldo;
    QList<GastoCategoria> gastosPorCategoria; // up to five categories, then others
    QList<Transaccion> transaccionesRecientes; // at most five, newest first
    QList<ProgresoMeta> metasTop;              // at most three, most advanced first
    QHash<qint64, QString> nombresCuentas;
    QList<TransaccionRecurrente> recurrentesPendientes;
    QList<AlertaPresupuesto> alertasPresupuesto;
    // None without an active account.
    std::optional<ResumenPrevision> prevision;
    // Earliest first.
    QList<AvisoSaldoNegativo> avisosSaldoNegativo;
    // An automatic backup failure the user has not been told of yet.
    std::optional<FalloBackup> falloBackup;

    double saldoTotal() const;
    std::optional<double> deltaIngresos() const;
    std::optional<double> deltaGastos() const;
    std::optional<double> deltaSaldo() const;
    int totalNotificaciones() const;
};

namespace datos_dashboard {

// The change from `anterior` to `actual` in percent of the magnitude of
// `anterior`, so a rise is positive even from a negative start; none from 0.
std::optional<double> variacion(double actual, double anterior);

// The colours of groups whose category has no valid colour of its own, by
// the group's position.
const QList<QColor> &paleta();
QColor colorOtros();

// Sums the month's expenses per category, largest first: up to five active
// expense categories get a group of their own, everything else goes to one
// others group at the end. Only "gasto" transactions count.
QList<GastoCategoria> agruparGastos(const QList<Transaccion> &transaccionesMes, const QHash<qint64, Categoria> &categorias);
QList<GastoCategoria> agruparGastos(const QList<GastoDelMes> &gastosMes, const QHash<qint64, Categoria> &categorias);

// Balance at the end of each month, walking back from the current total by
// undoing each later month's income minus expenses. Both lists run oldest
// first and have the same length as the result.
QList<double> historialDesde(double saldoActual, const QList<double> &ingresosPorMes, const QList<double> &gastosPorMes);

// Goals with their progress, the most advanced first; equal ones keep their
// order.
QList<ProgresoMeta> ordenarMetas(QList<ProgresoMeta> metas);

// The earliest account to go below zero (the first by name on the same day).
ResumenPrevision resumirPrevision(const Prevision &prevision);

// How far ahead an account going below zero becomes a notification.
inline constexpr int kDiasAvisoNegativo = 7;

// The accounts that go below zero within `dias` days of the forecast's
// start, earliest first (by name on the same day). One already below zero
// before anything projected is no news.
QList<AvisoSaldoNegativo> avisosSaldoNegativo(const Prevision &prevision, int dias = kDiasAvisoNegativo);

// The whole load, with the clock read once. Any failing read fails it.
DatosDashboard cargarDatos();
DatosDashboard cargarDatos(const QDateTime &ahora);

} // namespace datos_dashboard
