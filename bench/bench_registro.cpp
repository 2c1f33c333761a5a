// An account's register over the large ledger: what opening it reads (the
// balance, the names for the rows' second line and the first page), for the
// account with the longest history.
#include "libro_grande.h"
#include "medicion.h"

#include "database/base_datos.h"
#include "database/sql.h"
#include "features/cuentas/datos_registro.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Registro(benchmark::State &state)
{
    libro_grande::datos();
    const qint64 cuenta = sql::escalar(BaseDatos::instancia().db(),
                                       QStringLiteral("SELECT cuenta_id FROM transacciones GROUP BY cuenta_id ORDER BY COUNT(*) DESC LIMIT 1"))
                              .toLongLong();
    const qint64 movimientos =
        sql::escalar(BaseDatos::instancia().db(), QStringLiteral("SELECT COUNT(*) FROM transacciones WHERE cuenta_id = ?1 OR cuenta_destino_id = ?1"),
                     {cuenta})
            .toLongLong();
    qsizetype filas = 0;
    for (auto _ : state) {
        RegistroCuenta r = RegistroCuenta::cargar(cuenta);
        filas = r.filas().size();
        benchmark::DoNotOptimize(r);
    }
    if (filas != RegistroCuenta::kPagina) {
        state.SkipWithError("la primera página del registro no está llena");
        return;
    }
    state.SetLabel(std::to_string(filas) + " de " + std::to_string(movimientos) + " movimientos");
    // The balance reads every movement of the account, as the accounts
    // screen does; the page itself reads only its own rows.
    medicion::objetivoSuelo(state, 2);
}
ORDAVI_BENCHMARK(BM_Registro);

} // namespace

namespace {

// The balance at the end of a day five years back, on the same account: the
// movements after that day are half its history.
void BM_RegistroSaldoEnFecha(benchmark::State &state)
{
    libro_grande::datos();
    const qint64 cuenta = sql::escalar(BaseDatos::instancia().db(),
                                       QStringLiteral("SELECT cuenta_id FROM transacciones GROUP BY cuenta_id ORDER BY COUNT(*) DESC LIMIT 1"))
                              .toLongLong();
    const RegistroCuenta r = RegistroCuenta::cargar(cuenta);
    const QDate dia = libro_grande::hoy().addYears(-5);
    qint64 saldo = 0;
    for (auto _ : state) {
        saldo = r.saldoEnFechaCentavos(dia);
        benchmark::DoNotOptimize(saldo);
    }
    state.SetLabel(dia.toString(Qt::ISODate).toStdString());
    medicion::objetivoSuelo(state, 2);
}
ORDAVI_BENCHMARK(BM_RegistroSaldoEnFecha);

} // namespace
