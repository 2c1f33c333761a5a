// The quick assistant over the large ledger: one typed question of each kind,
// interpreted and answered as the command bar does, and the smart summary
// the screen opens with. Each is held to twice the ledger's bare-sum floor.
#include "libro_grande.h"
#include "medicion.h"

#include "features/ia/datos_resumen.h"
#include "ia/asistente_rapido.h"
#include "utilidades/reloj.h"

#include <benchmark/benchmark.h>
#include <variant>

namespace {

struct Pregunta {
    TipoConsulta tipo;
    const char *texto;
};
const Pregunta kPreguntas[] = {
    {TipoConsulta::saldoCuenta, "¿cuál es el saldo de ahorros?"},
    {TipoConsulta::saldoTotal, "¿cuánto tengo en total?"},
    {TipoConsulta::gastoCategoriaMes, "¿cuánto gasté en comida este mes?"},
    {TipoConsulta::gastosMes, "¿cuánto gasté este mes?"},
    {TipoConsulta::ingresosMes, "¿cuánto ingresé el mes pasado?"},
    {TipoConsulta::topGastosMes, "¿en qué gasté más este mes?"},
    {TipoConsulta::balanceAnio, "¿cómo voy este año?"},
};

void BM_ResponderPregunta(benchmark::State &state)
{
    libro_grande::datos();
    const Pregunta &p = kPreguntas[state.range(0)];
    const QString texto = QString::fromUtf8(p.texto);
    const AsistenteRapido asistente;
    // A phrase the interpreter reads as another question would time the
    // wrong answer.
    const Interpretacion comprobada = asistente.interpretar(texto);
    const auto *consulta = std::get_if<IntencionConsulta>(&comprobada);
    if (!consulta || consulta->tipo != p.tipo) {
        state.SkipWithError("la pregunta no se interpreta como la consulta esperada");
        return;
    }
    RespuestaConsulta respuesta;
    for (auto _ : state) {
        const Interpretacion i = asistente.interpretar(texto);
        respuesta = asistente.calcular(std::get<IntencionConsulta>(i));
        benchmark::DoNotOptimize(respuesta);
    }
    if (!respuesta.hayDatos) {
        state.SkipWithError("la respuesta no halló datos en el libro");
        return;
    }
    medicion::objetivoSuelo(state, 2);
    state.SetLabel(p.texto);
}
ORDAVI_BENCHMARK(BM_ResponderPregunta)->DenseRange(0, static_cast<int>(std::size(kPreguntas)) - 1);

// Everything the summary screen reads when it opens.
void BM_CargarResumen(benchmark::State &state)
{
    libro_grande::datos();
    const QDate hoy = Reloj::hoy();
    qsizetype meses = 0;
    for (auto _ : state) {
        DatosResumen d = DatosResumen::cargar(hoy);
        meses = d.meses.size();
        benchmark::DoNotOptimize(d);
    }
    medicion::objetivoSuelo(state, 2);
    state.SetLabel(std::to_string(meses) + " meses con movimiento este año");
}
ORDAVI_BENCHMARK(BM_CargarResumen);

} // namespace
