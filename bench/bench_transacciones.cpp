// The transaction list's month and its exports over the large ledger. The
// exports take 2,000 rows: the busiest real month, repeated up to that count.
#include "libro_grande.h"
#include "medicion.h"

#include "features/transacciones/datos_mes.h"
#include "utilidades/exportador.h"

#include <benchmark/benchmark.h>

namespace {

const QDate kMes(2026, 2, 1);

QList<Transaccion> dosMilFilas()
{
    const QList<Transaccion> mes = DatosMes::cargar(kMes).transacciones;
    QList<Transaccion> filas;
    while (filas.size() < 2000 && !mes.isEmpty())
        filas << mes.at(filas.size() % mes.size());
    return filas;
}

void BM_DatosMes(benchmark::State &state)
{
    libro_grande::datos();
    qsizetype filas = 0;
    for (auto _ : state) {
        DatosMes datos = DatosMes::cargar(kMes);
        filas = datos.transacciones.size();
        benchmark::DoNotOptimize(datos);
    }
    state.SetLabel(std::to_string(filas) + " transacciones");
    medicion::objetivo(state, 20);
}
ORDAVI_BENCHMARK(BM_DatosMes);

void BM_ExportarCsv(benchmark::State &state)
{
    libro_grande::datos();
    const QList<Transaccion> filas = dosMilFilas();
    const QStringList encabezados{QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Category"),
                                  QStringLiteral("Account"), QStringLiteral("Type"), QStringLiteral("Amount")};
    for (auto _ : state)
        benchmark::DoNotOptimize(Exportador::generarCsv(encabezados, {}, {}, filas));
    state.SetLabel(std::to_string(filas.size()) + " filas");
    medicion::objetivo(state, 50);
}
ORDAVI_BENCHMARK(BM_ExportarCsv);

void BM_ExportarPdf(benchmark::State &state)
{
    libro_grande::datos();
    const QList<Transaccion> filas = dosMilFilas();
    for (auto _ : state)
        benchmark::DoNotOptimize(Exportador::generarPdf({}, {}, {}, QStringLiteral("February 2026"), filas));
    state.SetLabel(std::to_string(filas.size()) + " filas");
    medicion::objetivo(state, 1500);
}
ORDAVI_BENCHMARK(BM_ExportarPdf);

} // namespace
