// The tax center's load over the large ledger: one business, one whole year
// with its trips, as the screen reads it on every change of business or year
// and after the mileage log closes.
#include "libro_grande.h"
#include "medicion.h"

#include "features/fiscal/datos_centro_fiscal.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CargarCentroFiscal(benchmark::State &state)
{
    const libro_grande::Datos &d = libro_grande::datos();
    const qint64 negocio = d.ambitosNegocio.value(0);
    const int ano = libro_grande::hoy().year() - 1;
    const medicion::ContadorConsultas consultas;
    qsizetype lineas = 0;
    for (auto _ : state) {
        DatosCentroFiscal datos = DatosCentroFiscal::cargar(negocio, ano);
        lineas = datos.fiscales.gastosPorLinea.size();
        benchmark::DoNotOptimize(datos);
    }
    state.counters["consultas"] = static_cast<double>(consultas.total()) / static_cast<double>(state.iterations());
    state.SetLabel(std::to_string(ano) + ", " + std::to_string(lineas) + " líneas");
    // A whole-ledger sum is the yardstick: the tax center must cost no more
    // than half again as much, whatever the machine's speed that day.
    medicion::objetivoSuelo(state, 1.5);
}
ORDAVI_BENCHMARK(BM_CargarCentroFiscal);

} // namespace
