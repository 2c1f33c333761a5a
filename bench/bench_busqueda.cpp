// The transaction list's search over every month of the large ledger, as its
// worker runs it: a read-only connection of its own, then the first page of
// a word, and the one aggregate for the totals. The word is one of the
// rarest descriptions, so the page has to look through the whole ledger to
// fill itself. Nothing is written.
#include "libro_grande.h"
#include "medicion.h"

#include "database/base_datos.h"
#include "database/sql.h"
#include "features/transacciones/busqueda_transacciones.h"

#include <benchmark/benchmark.h>

namespace {

const QString kPalabra = QStringLiteral("vuelo");

ConsultaBusqueda todoConPalabra()
{
    ConsultaBusqueda c;
    c.filtros.busqueda = kPalabra;
    return c;
}

// What the ledger holds for the word, counted apart from the code measured.
qint64 coincidencias()
{
    return sql::escalar(BaseDatos::instancia().db(), QStringLiteral("SELECT COUNT(*) FROM transacciones WHERE lower(descripcion) LIKE ?"),
                        {QStringLiteral("%") + kPalabra + QStringLiteral("%")})
        .toLongLong();
}

void BM_BuscarTodo(benchmark::State &state)
{
    libro_grande::datos();
    const QString ruta = BaseDatos::instancia().rutaArchivo();
    const qint64 total = sql::escalar(BaseDatos::instancia().db(), QStringLiteral("SELECT COUNT(*) FROM transacciones")).toLongLong();
    const qint64 hay = coincidencias();
    const ConsultaBusqueda consulta = todoConPalabra();
    PaginaBusqueda pagina;
    for (auto _ : state) {
        pagina = busqueda_transacciones::paginaEnLibro(ruta, consulta);
        benchmark::DoNotOptimize(pagina);
    }
    const qsizetype esperadas = std::min<qint64>(hay, busqueda_transacciones::kPagina);
    if (hay == 0 || pagina.transacciones.size() != esperadas) {
        state.SkipWithError("la primera página no trae las filas de la palabra");
        return;
    }
    for (const Transaccion &t : pagina.transacciones)
        if (!t.descripcion.toLower().contains(kPalabra)) {
            state.SkipWithError("la página trae una fila sin la palabra");
            return;
        }
    state.SetLabel(std::to_string(pagina.transacciones.size()) + " filas de " + std::to_string(hay) + " con \"" + kPalabra.toStdString()
                   + "\" entre " + std::to_string(total));
    medicion::objetivoSuelo(state, 2);
}
ORDAVI_BENCHMARK(BM_BuscarTodo);

// The totals of the same search, which arrive beside the first page.
void BM_BuscarTodoTotales(benchmark::State &state)
{
    libro_grande::datos();
    const QString ruta = BaseDatos::instancia().rutaArchivo();
    const qint64 hay = coincidencias();
    const ConsultaBusqueda consulta = todoConPalabra();
    TotalesBusqueda totales;
    for (auto _ : state) {
        totales = busqueda_transacciones::totalesEnLibro(ruta, consulta);
        benchmark::DoNotOptimize(totales);
    }
    if (hay == 0 || totales.cantidad != hay) {
        state.SkipWithError("los totales no cuentan las filas de la palabra");
        return;
    }
    state.SetLabel(std::to_string(totales.cantidad) + " filas sumadas");
    medicion::objetivoSuelo(state, 2);
}
ORDAVI_BENCHMARK(BM_BuscarTodoTotales);

} // namespace
