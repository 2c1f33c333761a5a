// The cash-flow forecast over the large ledger: its longest usual span, every
// active account. It only reads, so it runs on the shared ledger itself.
#include "libro_grande.h"
#include "medicion.h"

#include "database/base_datos.h"
#include "database/sql.h"
#include "prevision/servicio_prevision.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kDias = 90;

void BM_Prevision90(benchmark::State &state)
{
    libro_grande::datos();
    const qsizetype activas =
        sql::escalar(BaseDatos::instancia().db(), QStringLiteral("SELECT COUNT(*) FROM cuentas WHERE activa = 1")).toLongLong();
    const OpcionesPrevision opciones{kDias, true};
    Prevision p;
    for (auto _ : state) {
        p = ServicioPrevision::calcular(opciones);
        benchmark::DoNotOptimize(p);
    }
    // Today plus 90 days, for each active account and the total.
    if (p.dias != kDias || p.total.saldos.size() != kDias + 1 || p.cuentas.size() != activas || activas == 0) {
        state.SkipWithError("la previsión no cubre 91 días de cada cuenta activa");
        return;
    }
    for (const PrevisionCuenta &c : p.cuentas)
        if (c.serie.saldos.size() != kDias + 1) {
            state.SkipWithError("una cuenta no tiene 91 días");
            return;
        }
    state.SetLabel(std::to_string(p.cuentas.size()) + " cuentas, " + std::to_string(p.movimientos.size()) + " movimientos");
    medicion::objetivo(state, 50);
}
ORDAVI_BENCHMARK(BM_Prevision90);

} // namespace
