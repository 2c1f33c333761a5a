// The reports screen's whole load over the large ledger: the month's spending
// per category and twelve trend months with their month-end balances.
#include "libro_grande.h"
#include "medicion.h"

#include "features/reportes/datos_reportes.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CargarReportes(benchmark::State &state)
{
    libro_grande::datos();
    const QDate hoy = libro_grande::hoy();
    const medicion::ContadorConsultas consultas;
    qsizetype categorias = 0;
    for (auto _ : state) {
        DatosReportes datos = DatosReportes::cargar(hoy, hoy, 12);
        categorias = datos.categorias.size();
        benchmark::DoNotOptimize(datos);
    }
    // The balances come from one walk through the ledger, so the count grows
    // with spaces, never with months.
    state.counters["consultas"] = static_cast<double>(consultas.total()) / static_cast<double>(state.iterations());
    state.SetLabel(std::to_string(categorias) + " categorías con gasto, 12 meses");
    medicion::objetivo(state, 25);
    // At most twice the ledger's bare-sum floor (BM_SueloSumaLibro) of the
    // same run, where the suite's table knows that target.
    medicion::objetivoSuelo(state, 2);
}
ORDAVI_BENCHMARK(BM_CargarReportes);

} // namespace
