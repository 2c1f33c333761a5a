// The dashboard's whole load over the large ledger, as it runs when the
// dashboard opens and after every screen opened from it closes.
#include "libro_grande.h"
#include "medicion.h"

#include "features/presupuesto/datos_dashboard.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CargarDashboard(benchmark::State &state)
{
    libro_grande::datos();
    const medicion::ContadorConsultas consultas;
    qsizetype grupos = 0;
    for (auto _ : state) {
        DatosDashboard datos = datos_dashboard::cargarDatos();
        grupos = datos.gastosPorCategoria.size();
        benchmark::DoNotOptimize(datos);
    }
    // The count grows with accounts and spaces, never with months, goals or
    // transactions.
    state.counters["consultas"] = static_cast<double>(consultas.total()) / static_cast<double>(state.iterations());
    state.SetLabel(std::to_string(grupos) + " grupos de gasto");
    medicion::objetivo(state, 25);
}
ORDAVI_BENCHMARK(BM_CargarDashboard);

} // namespace
