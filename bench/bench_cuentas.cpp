// The accounts screen's whole load over the large ledger: the active
// accounts and the balance of each, computed from every movement.
#include "libro_grande.h"
#include "medicion.h"

#include "features/cuentas/datos_cuentas.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CargarCuentas(benchmark::State &state)
{
    libro_grande::datos();
    qsizetype cuentas = 0;
    for (auto _ : state) {
        DatosCuentas d = DatosCuentas::cargar();
        cuentas = d.cuentas.size();
        benchmark::DoNotOptimize(d);
    }
    state.SetLabel(std::to_string(cuentas) + " cuentas activas");
    // Every balance reads the account's movements; together they read the
    // whole ledger once, which the bare sum does at the least cost.
    medicion::objetivoSuelo(state, 1.7);
}
ORDAVI_BENCHMARK(BM_CargarCuentas);

} // namespace
