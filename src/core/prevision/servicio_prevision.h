#pragma once

#include "database/modelos/cuenta.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Where a projected movement comes from, so a screen can explain each step.
enum class OrigenPrevisto { recurrente, presupuesto, meta };

struct MovimientoPrevisto {
    QDate fecha;
    qint64 cuentaId = 0;
    // Income adds, spending takes away.
    double monto = 0;
    OrigenPrevisto origen = OrigenPrevisto::recurrente;
    // The recurring item, the budget category or the goal.
    qint64 origenId = 0;
    // The item's description, the category's or the goal's name.
    QString descripcion;
    // A seeded category's code, so a screen can name it in its language.
    std::optional<QString> codigoSemilla;
    // An overdue occurrence is projected today; this is the day it fell due.
    std::optional<QDate> vencidaDesde;
    // Balances once this movement is in: its account's, and every account's.
    double saldoCuenta = 0;
    double saldoTotal = 0;
};

struct PuntoMinimo {
    QDate fecha;
    double saldo = 0;
};

struct SerieSaldos {
    // Before anything projected, as the accounts screen shows it.
    double saldoHoy = 0;
    // At the end of each day, today first: one more than the days projected.
    QList<double> saldos;
    // The earliest day of the lowest end-of-day balance.
    PuntoMinimo minimo;
    std::optional<QDate> primerDiaNegativo;
};

struct PrevisionCuenta {
    Cuenta cuenta;
    SerieSaldos serie;
};

// Every active account's balance, day by day, from today.
struct Prevision {
    QDate desde;
    int dias = 0;
    // The active accounts, by name.
    QList<PrevisionCuenta> cuentas;
    SerieSaldos total;
    // By date; within a day recurring items, then budgets, then goals.
    QList<MovimientoPrevisto> movimientos;

    QDate hasta() const { return desde.addDays(dias); }
    const PrevisionCuenta *cuenta(qint64 id) const;
    QList<MovimientoPrevisto> movimientosDe(qint64 cuentaId) const;
};

struct OpcionesPrevision {
    int dias = 30;
    // Each goal's monthly suggestion set aside on the 1st.
    bool incluirMetas = false;
};

// The cash-flow forecast: today's balances, plus every occurrence of the
// active recurring items, plus each space's unspent budget spread over the
// rest of its month, plus (when asked) the goals' monthly suggestions.
class ServicioPrevision {
public:
    static constexpr int kDiasMaximos = 366;

    // Refuses a span outside 1..kDiasMaximos or a recurring item with an
    // unreadable due date (ErrorArgumentoInvalido); throws what the
    // repositories throw.
    static Prevision calcular(const OpcionesPrevision &opciones);
};
