#pragma once

#include "database/modelos/progreso_meta.h"

#include <QDateTime>

// What to put aside each month to reach a goal by its date. It lives in core
// because the goals screen shows it and the cash-flow forecast spends it.
struct SugerenciaMeta {
    enum class Tipo { ninguna, mensual, vencida };
    Tipo tipo = Tipo::ninguna;
    int meses = 0;
    double montoMensual = 0;

    // Set by hand, or its progress has come up to the target.
    static bool alcanzada(const ProgresoMeta &meta);
    // The whole days left to the date's midnight, in months of 30 days
    // rounded up. Nothing for a reached or undated goal; overdue from the
    // date itself on.
    static SugerenciaMeta calcular(const ProgresoMeta &meta, const QDateTime &ahora);
};
