// ordavi-bench: every bench_*.cpp of this folder, over the shared large
// ledger. After the usual output it prints the figures as a markdown table,
// each case against the target it declared (medicion.h).
#include "libro_grande.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <exception>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The repositories' debug lines would bury the table.
void sinDepuracion(QtMsgType tipo, const QMessageLogContext &, const QString &texto)
{
    // Debug and info messages are dropped, and so is anything starting with "QStandardPaths:";
    // warnings and worse still reach stderr, one line each.
    if (tipo != QtDebugMsg && tipo != QtInfoMsg && !texto.startsWith(QLatin1String("QStandardPaths:")))
        std::fprintf(stderr, "%s\n", qPrintable(texto));
}

// The reference some cases are held to: the least a figure over every
// movement of the ledger can cost.
const std::string kSuelo = "BM_SueloSumaLibro";

// Precision falls as the value grows: 0.0456 gives "0.046", 3.14159 gives "3.14", 123.456 gives
// "123.5".
std::string numero(double v)
{
    char s[32];
    std::snprintf(s, sizeof s, v < 0.1 ? "%.3f" : v < 10 ? "%.2f" : "%.1f", v);
    return s;
}

// Wall time on a shared machine mostly measures the other users: the table
// shows CPU time, which is what a case costs on an idle machine (every case
// runs on one thread, with the ledger in the page cache).
class ReporteConTabla : public benchmark::ConsoleReporter {
public:
    // With colour the reporter keeps its defaults; without it only the tabular option is set, so
    // no colour codes reach a pipe or file.
    explicit ReporteConTabla(bool color) : ConsoleReporter(color ? OO_Defaults : OO_Tabular) {}

    // Keeps the usual console output, then folds the runs into one Caso per run name, holding that
    // name's best-ranked figure.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            // The least disturbed figure available: the minimum, else the
            // median, else the only run.
            int rango = 0;
            // Rank 1 is a single-repetition run, 2 the median, 3 the minimum; an equal or higher
            // rank replaces the stored figure, so the minimum wins whichever order the aggregates
            // arrive in.
            if (r.run_type == Run::RT_Iteration && r.repetitions <= 1)
                rango = 1;
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                rango = 2;
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min")
                rango = 3;
            // Unranked runs (single iterations of a repeated case, means, deviations) are skipped
            // unless they failed, so a failure still gets its row.
            if (rango == 0 && !r.error_occurred)
                continue;
            const std::string nombre = r.run_name.str();
            // _indice gives each name's position in _casos, so the table keeps the order in which
            // cases first appeared.
            auto it = _indice.find(nombre);
            if (it == _indice.end()) {
                it = _indice.emplace(nombre, _casos.size()).first;
                Caso nuevo;
                nuevo.nombre = nombre;
                // The family is the function name without arguments: the "veces" target compares
                // against the first case of it.
                nuevo.familia = r.run_name.function_name;
                _casos.push_back(nuevo);
            }
            Caso &c = _casos[it->second];
            if (r.error_occurred) {
                c.error = r.error_message;
                continue;
            }
            if (rango < c.rango)
                continue;
            c.rango = rango;
            c.estadistica = rango == 3 ? "min" : rango == 2 ? "median" : "";
            // Per-iteration CPU time in the run's unit, turned into seconds and then into
            // milliseconds: 2.5 in kMillisecond gives 2.5 / 1000 * 1e3 = 2.5 ms.
            c.ms = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
            const auto ms = r.counters.find("objetivo_ms");
            const auto veces = r.counters.find("objetivo_veces");
            // A missing counter leaves 0, which Finalize reads as "no such target".
            c.objetivoMs = ms == r.counters.end() ? 0 : ms->second.value;
            c.objetivoVeces = veces == r.counters.end() ? 0 : veces->second.value;
            // "objetivo_suelo" is the ledger's floor; "objetivo_suelo:BM_X" another case.
            c.objetivoSuelo = 0;
            // Dropping the 15 characters of "objetivo_suelo:" leaves the reference's name:
            // "objetivo_suelo:BM_X" gives "BM_X". If several floor counters are present, the last
            // in map order is the one kept.
            for (const auto &[clave, contador] : r.counters)
                if (clave == "objetivo_suelo" || clave.rfind("objetivo_suelo:", 0) == 0) {
                    c.objetivoSuelo = contador.value;
                    c.suelo = clave == "objetivo_suelo" ? kSuelo : clave.substr(15);
                }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostringstream t;
        t << "\n| Case | Time | Target |\n|---|---:|---|\n";
        std::string estadistica;
        // The footnote follows the statistic of the last case printed without an error.
        for (const Caso &c : _casos) {
            if (!c.error.empty()) {
                t << "| `" << c.nombre << "` | error: " << c.error << " | |\n";
                continue;
            }
            estadistica = c.estadistica;
            std::string objetivo;
            bool cumple = true;
            bool sinReferencia = false;
            // cumple starts true and each declared target can only turn it false.
            if (c.objetivoMs > 0) {
                objetivo = "< " + numero(c.objetivoMs) + " ms";
                cumple = c.ms < c.objetivoMs;
            }
            if (c.objetivoVeces > 0) {
                // The base is the first error-free case of the family; when that is the case
                // itself, no ratio is added.
                const Caso *base = nullptr;
                for (const Caso &o : _casos)
                    if (o.familia == c.familia && o.error.empty()) {
                        base = &o;
                        break;
                    }
                if (base && base != &c && base->ms > 0) {
                    // A case at 12 ms against a base at 4 ms is 3.00×; with a target of 4 it shows
                    // "≤ 4.00× /1000 (3.00×)" and holds.
                    const double veces = c.ms / base->ms;
                    // The reference is shortened to its arguments from the first '/':
                    // "BM_Lista/1000" gives "/1000"; a name without '/' stays whole.
                    const std::string corto = base->nombre.substr(base->nombre.find('/') == std::string::npos ? 0 : base->nombre.find('/'));
                    objetivo += (objetivo.empty() ? "" : ", ") + std::string("≤ ") + numero(c.objetivoVeces) + "× " + corto
                                + " (" + numero(veces) + "×)";
                    cumple = cumple && veces <= c.objetivoVeces;
                }
            }
            if (c.objetivoSuelo > 0) {
                const Caso *suelo = nullptr;
                // The floor is matched by family, and the last error-free match is used.
                for (const Caso &o : _casos)
                    if (o.familia == c.suelo && o.error.empty())
                        suelo = &o;
                objetivo += (objetivo.empty() ? "" : ", ") + std::string("≤ ") + numero(c.objetivoSuelo) + "× " + c.suelo;
                if (suelo && suelo->ms > 0) {
                    const double veces = c.ms / suelo->ms;
                    objetivo += " (" + numero(veces) + "×)";
                    cumple = cumple && veces <= c.objetivoSuelo;
                } else {
                    // A floor absent from the run marks the row "?", unless another target already
                    // failed, in which case "✗" takes precedence.
                    objetivo += " (not in this run)";
                    sinReferencia = true;
                }
            }
            t << "| `" << c.nombre << "` | " << numero(c.ms) << " ms | " << (objetivo.empty() ? "—" : objetivo + (!cumple ? " ✗" : sinReferencia ? " ?" : " ✓"))
              << " |\n";
        }
        // The footnote appears only when some figure came from an aggregate, that is, when cases
        // were repeated.
        if (!estadistica.empty())
            t << "\nTime: CPU time, the " << (estadistica == "min" ? "least" : "median") << " of the repetitions.\n";
        GetOutputStream() << t.str() << std::flush;
    }

private:
    struct Caso {
        std::string nombre;
        std::string familia;
        int rango = 0;
        std::string estadistica;
        double ms = 0;
        double objetivoMs = 0;
        double objetivoVeces = 0;
        double objetivoSuelo = 0;
        std::string suelo;
        std::string error;
    };
    std::vector<Caso> _casos;
    std::map<std::string, std::size_t> _indice;
};

} // namespace

// Benchmark flags are parsed first and stripped from argv. Any argument left over ends the program
// with status 1 before Qt sees it.
int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Later benchmarks draw (PDF export, screens); no display is needed for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The handler is installed before QGuiApplication exists, so the messages printed while it
    // starts are filtered as well.
    qInstallMessageHandler(sinDepuracion);
    QGuiApplication app(argc, argv);
    try {
        QElapsedTimer reloj;
        reloj.start();
        // Returns true only when it generated the ledger; a reused ledger prints nothing here.
        if (libro_grande::abrir())
            std::fprintf(stderr, "Libro grande generado en %.1f s: %s\n", reloj.elapsed() / 1000.0,
                         qPrintable(libro_grande::carpetaPorDefecto()));
    } catch (const std::exception &e) {
        // A ledger that cannot be prepared stops the program before any benchmark runs.
        std::fprintf(stderr, "No se pudo preparar el libro grande: %s\n", e.what());
        return 1;
    }
    // Colour is used only when stdout is a terminal.
    ReporteConTabla reporte(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporte);
    benchmark::Shutdown();
    return 0;
}
