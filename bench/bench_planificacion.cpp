// The planning screens' loads over the large ledger: the budget of the
// current month and the goals of every space with their progress. Each is
// held to twice the ledger's bare-sum floor measured in the same run.
#include "libro_grande.h"
#include "medicion.h"

#include "database/repositorios/presupuesto_repositorio.h"
#include "features/presupuesto/datos_metas.h"
#include "features/presupuesto/datos_presupuesto.h"

#include <benchmark/benchmark.h>

namespace {

// Everything the budget screen reads when it opens on the current month:
// the spaces, the space's expense categories and the month view with its
// whole carry-over history.
void BM_CargarPresupuesto(benchmark::State &state)
{
    const libro_grande::Datos &d = libro_grande::datos();
    const QString mes = PresupuestoRepositorio::mesActual();
    const medicion::ContadorConsultas consultas;
    qsizetype filas = 0;
    for (auto _ : state) {
        DatosPresupuesto datos = DatosPresupuesto::cargar(mes);
        if (!datos.ambito || datos.ambito->id != d.ambitoPresupuesto) {
            state.SkipWithError("el presupuesto no abre el ámbito con historial");
            return;
        }
        filas = datos.vista->filas.size();
        benchmark::DoNotOptimize(datos);
    }
    // The same few statements however many months of history there are.
    state.counters["consultas"] = static_cast<double>(consultas.total()) / static_cast<double>(state.iterations());
    medicion::objetivoSuelo(state, 2);
    state.SetLabel(QStringLiteral("%1, %2 categorías desde %3").arg(mes).arg(filas).arg(d.primerMesPresupuesto).toStdString());
}
ORDAVI_BENCHMARK(BM_CargarPresupuesto);

// The goals screen opened on each space in turn: every listed goal of the
// ledger with its progress.
void BM_CargarMetas(benchmark::State &state)
{
    libro_grande::datos();
    const medicion::ContadorConsultas consultas;
    qsizetype metas = 0;
    for (auto _ : state) {
        metas = 0;
        const DatosAmbitosMetas ambitos = DatosAmbitosMetas::cargar();
        for (const Ambito &a : ambitos.ambitos) {
            DatosMetas datos = DatosMetas::cargar(a.id.value_or(0));
            metas += datos.metas.size();
            benchmark::DoNotOptimize(datos);
        }
    }
    // Two statements per space, none per goal.
    state.counters["consultas"] = static_cast<double>(consultas.total()) / static_cast<double>(state.iterations());
    medicion::objetivoSuelo(state, 2);
    state.SetLabel(std::to_string(metas) + " metas");
}
ORDAVI_BENCHMARK(BM_CargarMetas);

} // namespace
