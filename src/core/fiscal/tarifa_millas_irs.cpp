/*
 * Maps a tax year to its per-mile rate; any unlisted year, earlier ones included, gets 0.7.
 */
#include "fiscal/tarifa_millas_irs.h"

double TarifaMillasIRS::parAno(int anio)
{
    switch (anio) {
    case 2022: return 0.585;
    case 2023: return 0.655;
    case 2024: return 0.67;
    case 2025: return 0.7;
    default: return 0.7;
    }
}
