#pragma once

#include "prevision/servicio_prevision.h"
#include "utilidades/exportador.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// One line of the upcoming list. A day's budget spending of one account is
// one line, so a month of budget does not bury the recurring items.
struct FilaPrevista {
    QDate fecha;
    qint64 cuentaId = 0;
    OrigenPrevisto origen = OrigenPrevisto::recurrente;
    QString descripcion;
    // Where it comes from, in the interface language ("Recurring · Bank").
    QString detalle;
    double monto = 0;
    // The balance of what the list shows (an account, or every account) after it.
    double saldo = 0;
    bool vencida = false;
};

// The cash-flow forecast screen's data, without widgets.
struct DatosPrevision {
    Q_DECLARE_TR_FUNCTIONS(DatosPrevision)
public:
    Prevision prevision;

    bool sinCuentas() const { return prevision.cuentas.isEmpty(); }
    // The series of one account, or of every account together.
    const SerieSaldos &serie(std::optional<qint64> cuentaId) const;
    QString nombreCuenta(qint64 cuentaId) const;
    // Every movement of the account (or of all), by date; see FilaPrevista.
    QList<FilaPrevista> filas(std::optional<qint64> cuentaId) const;

    // "Lowest balance $312.40 on Jan 2, 2026".
    static QString textoMinimo(const SerieSaldos &serie);
    // "Below zero on Feb 12, 2026", or empty when it never is.
    static QString textoNegativo(const SerieSaldos &serie);

    // What the export writes for the account (or all): today's balance, the
    // lowest and the last day's as figures, then the upcoming list with its
    // running balance; the CSV with ISO dates and plain signed amounts.
    TablaExportable exportable(std::optional<qint64> cuentaId) const;
    // The export's file name: "forecast_90_days_checking".
    QString nombreExportacion(std::optional<qint64> cuentaId) const;

    // Throws what the forecast throws.
    static DatosPrevision cargar(int dias, bool incluirMetas);
};
