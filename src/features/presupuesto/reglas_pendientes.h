#pragma once

#include "database/modelos/transaccion_recurrente.h"

#include <QString>
#include <QStringList>

// What a recurring item still owes: each due date from its next one up to
// today, so the notifications sheet can say which one a confirmation
// records and what is left after it.
namespace reglas_pendientes {

struct Vencimientos {
    // The first `maximo` due dates, soonest first ("yyyy-MM-dd").
    QStringList fechas;
    // All of them.
    int total = 0;
};

// Due dates up to and including `hoy`. Throws what siguienteFecha throws on
// a stored date that cannot be read.
Vencimientos vencimientos(const TransaccionRecurrente &recurrente, const QString &hoy, int maximo);

} // namespace reglas_pendientes
