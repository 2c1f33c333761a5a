// The data layer over the large ledger: what the dashboard, the budget, the
// transaction list and the tax center ask for on every load.
#include "libro_grande.h"
#include "medicion.h"

#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/fiscal_repositorio.h"
#include "database/repositorios/meta_ahorro_repositorio.h"
#include "database/repositorios/presupuesto_repositorio.h"
#include "database/repositorios/registro_millas_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "database/base_datos.h"
#include "database/sql.h"

#include <benchmark/benchmark.h>

namespace {

// The month view with N months of budget history: the month N - 1 months
// after the earliest budget row, over every budgeted category.
void BM_VistaPresupuestoMes(benchmark::State &state)
{
    const libro_grande::Datos &d = libro_grande::datos();
    QString mes = d.primerMesPresupuesto;
    for (int i = 1; i < state.range(0); ++i)
        mes = PresupuestoRepositorio::mesSiguiente(mes);
    const PresupuestoRepositorio repo;
    const medicion::ContadorConsultas consultas;
    for (auto _ : state) {
        VistaPresupuestoMes vista = repo.obtenerVistaCompleta(d.ambitoPresupuesto, mes, d.categoriasPresupuesto);
        benchmark::DoNotOptimize(vista);
    }
    // However long the history, the view runs the same few statements; the
    // target holds 60 months to twice the cost of one.
    state.counters["consultas"] = static_cast<double>(consultas.total()) / static_cast<double>(state.iterations());
    medicion::objetivo(state, 30, state.range(0) == 60 ? 2 : 0);
    state.SetLabel(QStringLiteral("%1, %2 categorías").arg(mes).arg(d.categoriasPresupuesto.size()).toStdString());
}
ORDAVI_BENCHMARK(BM_VistaPresupuestoMes)->Arg(1)->Arg(12)->Arg(60);

// The balance of every account, archived ones included, as the accounts
// screen shows them.
void BM_SaldoActual(benchmark::State &state)
{
    const libro_grande::Datos &d = libro_grande::datos();
    const CuentaRepositorio repo;
    for (auto _ : state) {
        double total = 0;
        for (qint64 id : d.cuentas)
            total += repo.calcularSaldoActual(id);
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(std::to_string(d.cuentas.size()) + " cuentas");
    medicion::objetivo(state, 10);
}
ORDAVI_BENCHMARK(BM_SaldoActual);

void BM_SaldoTotalEnFecha(benchmark::State &state)
{
    libro_grande::datos();
    const CuentaRepositorio repo;
    for (auto _ : state) {
        double total = repo.calcularSaldoTotalEnFecha(libro_grande::hoy());
        benchmark::DoNotOptimize(total);
    }
    medicion::objetivo(state, 10);
}
ORDAVI_BENCHMARK(BM_SaldoTotalEnFecha);

// Not a screen's query: the least any figure over every movement can cost
// here, one sum over the narrowest index with nothing else to do per row.
// The balances above read the same rows, so they cannot go far below it.
void BM_SueloSumaLibro(benchmark::State &state)
{
    libro_grande::datos();
    SQLite::Statement st(BaseDatos::instancia().db(), "SELECT TOTAL(monto) FROM transacciones INDEXED BY idx_tx_cuenta_saldo");
    for (auto _ : state) {
        st.executeStep();
        benchmark::DoNotOptimize(st.getColumn(0).getDouble());
        st.reset();
    }
}
ORDAVI_BENCHMARK(BM_SueloSumaLibro);

// The last whole month, every space and kind, as the transaction list loads it.
void BM_ObtenerPorRango(benchmark::State &state)
{
    libro_grande::datos();
    const QDate desde = QDate(libro_grande::hoy().year(), libro_grande::hoy().month(), 1).addMonths(-1);
    const QDate hasta = desde.addMonths(1).addDays(-1);
    const TransaccionRepositorio repo;
    qsizetype filas = 0;
    for (auto _ : state) {
        QList<Transaccion> lista = repo.obtenerPorRango(desde, hasta);
        filas = lista.size();
        benchmark::DoNotOptimize(lista);
    }
    state.SetLabel(std::to_string(filas) + " transacciones");
    medicion::objetivo(state, 10);
}
ORDAVI_BENCHMARK(BM_ObtenerPorRango);

void BM_Alertas(benchmark::State &state)
{
    libro_grande::datos();
    const PresupuestoRepositorio repo;
    const QString mes = PresupuestoRepositorio::mesActual();
    qsizetype alertas = 0;
    for (auto _ : state) {
        QList<AlertaPresupuesto> lista = repo.obtenerAlertas(mes);
        alertas = lista.size();
        benchmark::DoNotOptimize(lista);
    }
    state.SetLabel(std::to_string(alertas) + " alertas");
    medicion::objetivo(state, 10);
}
ORDAVI_BENCHMARK(BM_Alertas);

// The tax center's expense lines of the last whole year of a business.
void BM_GastosPorLinea(benchmark::State &state)
{
    const libro_grande::Datos &d = libro_grande::datos();
    const FiscalRepositorio repo;
    const int anio = libro_grande::hoy().year() - 1;
    for (auto _ : state) {
        QMap<QString, double> lineas = repo.gastosPorLineaScheduleC(d.ambitosNegocio.value(0), anio);
        benchmark::DoNotOptimize(lineas);
    }
    medicion::objetivo(state, 10);
}
ORDAVI_BENCHMARK(BM_GastosPorLinea);

// The tax center's other yearly figures: income and the mileage log.
void BM_TotalIngresosAno(benchmark::State &state)
{
    const libro_grande::Datos &d = libro_grande::datos();
    const FiscalRepositorio repo;
    const int anio = libro_grande::hoy().year() - 1;
    for (auto _ : state) {
        double total = repo.totalIngresos(d.ambitosNegocio.value(0), anio);
        benchmark::DoNotOptimize(total);
    }
    medicion::objetivo(state, 10);
}
ORDAVI_BENCHMARK(BM_TotalIngresosAno);

void BM_MillasAno(benchmark::State &state)
{
    const libro_grande::Datos &d = libro_grande::datos();
    const RegistroMillasRepositorio repo;
    const int anio = libro_grande::hoy().year() - 1;
    for (auto _ : state) {
        QList<RegistroMillas> viajes = repo.obtenerPorAmbitoYAno(d.ambitosNegocio.value(0), anio);
        double total = repo.totalMillasPorAmbitoYAno(d.ambitosNegocio.value(0), anio);
        benchmark::DoNotOptimize(viajes);
        benchmark::DoNotOptimize(total);
    }
    medicion::objetivo(state, 10);
}
ORDAVI_BENCHMARK(BM_MillasAno);

// The progress of every goal, as the goals screen shows them.
void BM_ProgresoMetas(benchmark::State &state)
{
    libro_grande::datos();
    QList<qint64> metas;
    for (const Fila &f : sql::consultar(BaseDatos::instancia().db(), QStringLiteral("SELECT id FROM metas_ahorro ORDER BY id")))
        metas << campo::entero(f, "id");
    const MetaAhorroRepositorio repo;
    for (auto _ : state) {
        double total = 0;
        for (qint64 id : metas)
            total += repo.calcularProgreso(id);
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(std::to_string(metas.size()) + " metas");
    medicion::objetivo(state, 10);
}
ORDAVI_BENCHMARK(BM_ProgresoMetas);

} // namespace
