#include "features/presupuesto/reglas_pendientes.h"

namespace reglas_pendientes {

Vencimientos vencimientos(const TransaccionRecurrente &recurrente, const QString &hoy, int maximo)
{
    Vencimientos r;
    TransaccionRecurrente actual = recurrente;
    // Each step moves at least a day on, so this ends.
    while (actual.proximaFecha <= hoy) {
        if (r.fechas.size() < maximo)
            r.fechas << actual.proximaFecha;
        ++r.total;
        actual = actual.copyWith(actual.siguienteFecha());
    }
    return r;
}

} // namespace reglas_pendientes
