#pragma once

#include "database/base_datos.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// How the suite measures and what it promises. On a shared machine other work
// only ever adds time, so the figure of a case is the least of its
// repetitions; each case declares its target, and ordavi-bench prints every
// case against it at the end.
namespace medicion {

inline double minimo(const std::vector<double> &v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

// The case must stay under `ms`; with `veces`, also at most that many times
// the first case of its family (the same function with its first argument).
inline void objetivo(benchmark::State &state, double ms, double veces = 0)
{
    state.counters["objetivo_ms"] = ms;
    if (veces > 0)
        state.counters["objetivo_veces"] = veces;
}

// The case must cost at most `veces` times the ledger's bare-sum floor
// (BM_SueloSumaLibro) of the same run, which moves with the machine as the
// case does.
inline void objetivoSuelo(benchmark::State &state, double veces)
{
    state.counters["objetivo_suelo"] = veces;
}

// The same against another floor of the run: the case named `suelo` (the
// bare engine beside our whole reading of a receipt, say).
inline void objetivoFrente(benchmark::State &state, const std::string &suelo, double veces)
{
    state.counters["objetivo_suelo:" + suelo] = veces;
}

// Counts the statements the shared connection starts while it lives: a
// figure that, unlike time, does not depend on the machine.
class ContadorConsultas {
public:
    ContadorConsultas() : _db(BaseDatos::instancia().db().getHandle())
    {
        sqlite3_trace_v2(_db, SQLITE_TRACE_STMT, &ContadorConsultas::contar, this);
    }
    ~ContadorConsultas() { sqlite3_trace_v2(_db, 0, nullptr, nullptr); }
    ContadorConsultas(const ContadorConsultas &) = delete;
    ContadorConsultas &operator=(const ContadorConsultas &) = delete;

    std::int64_t total() const { return _n; }

private:
    static int contar(unsigned, void *contador, void *, void *)
    {
        ++static_cast<ContadorConsultas *>(contador)->_n;
        return 0;
    }

    sqlite3 *_db;
    std::int64_t _n = 0;
};

} // namespace medicion

// A case of the suite: timed in milliseconds, with the minimum among its
// statistics.
#define ORDAVI_BENCHMARK(funcion) \
    BENCHMARK(funcion)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", medicion::minimo)
