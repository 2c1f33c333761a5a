/*
 * Derives a year's Schedule C totals from the stored sums: miles priced at that year's rate,
 * classified expense lines summed with the mileage, and income minus that total as the gain or
 * loss.
 */
#include "fiscal/datos_fiscales.h"

#include "fiscal/schedule_c_linea.h"
#include "fiscal/tarifa_millas_irs.h"

double DatosFiscales::deduccionMillas(int anio) const
{
    return millasDelAno * TarifaMillasIRS::parAno(anio);
}

double DatosFiscales::totalDeducciones(int anio) const
{
    double total = 0;
    for (auto it = gastosPorLinea.cbegin(); it != gastosPorLinea.cend(); ++it)
        if (it.key() != QLatin1String(ScheduleCLinea::kSinClasificar))
            total += it.value();
    return total + deduccionMillas(anio);
}

double DatosFiscales::gananciaOPerdida(int anio) const
{
    return ingresosDelAno - totalDeducciones(anio);
}
