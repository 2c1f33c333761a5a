// Reading a receipt: one 1000 × 2000 photo of a long receipt through the
// engine already loaded, beside the tesseract command-line program on the
// same picture (its floor: the same engine with nothing of ours around it,
// though it loads its models every run), and how much of the project's
// receipt corpus reads right.
#include "medicion.h"

#include "comun/generador_recibos.h"
#include "recibos/motor_ocr.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// A long receipt on 80 mm paper, drawn at the dpi that makes it 1000 px
// wide and laid on a 1000 × 2000 page, then photographed (turned, jpeg).
QImage reciboLargo(generador_recibos::CasoRecibo &caso)
{
    caso = generador_recibos::casos().first();
    using A = QPair<QString, qint64>;
    const QStringList nombres = {"Coffee Beans 1lb", "Whole Milk", "Croissant", "Orange Juice", "Granola",
                                 "Greek Yogurt",     "Bananas",    "Sourdough", "Cheddar",      "Olive Oil"};
    for (int i = 0; i < 14; ++i)
        caso.articulos << A(nombres.at(i % nombres.size()), 199 + i * 137);
    const int dpi = qRound(1000 / (caso.anchoMm / 25.4));
    const QImage tira = generador_recibos::dibujar(caso, dpi);
    QImage pagina(1000, 2000, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    {
        QPainter p(&pagina);
        p.drawImage(0, 0, tira.scaled(1000, qMin(2000, tira.height()), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    return generador_recibos::degradar(pagina, generador_recibos::giro | generador_recibos::jpeg, 7);
}

// The least wall time of a few runs of the command-line program, in ms.
double tiempoTesseractCli(const QString &ruta)
{
    double mejor = -1;
    for (int i = 0; i < 3; ++i) {
        QProcess proceso;
        QElapsedTimer reloj;
        reloj.start();
        proceso.start(QStringLiteral("tesseract"),
                      {ruta, QStringLiteral("stdout"), QStringLiteral("-l"), QStringLiteral("spa+eng"),
                       QStringLiteral("--psm"), QStringLiteral("4")});
        if (!proceso.waitForFinished(120000) || proceso.exitCode() != 0)
            return -1;
        const double ms = reloj.nsecsElapsed() / 1e6;
        mejor = mejor < 0 ? ms : qMin(mejor, ms);
    }
    return mejor;
}

void BM_LeerRecibo(benchmark::State &state)
{
    generador_recibos::CasoRecibo caso;
    const QImage imagen = reciboLargo(caso);
    recibos::motorDelHilo(); // loaded before timing, as a worker keeps it
    bool correcto = false;
    for (auto _ : state) {
        const recibos::ResultadoLectura r = recibos::leerImagen(imagen, generador_recibos::hoy());
        correcto = r.datos.totalCentavos.valor == caso.total();
        benchmark::DoNotOptimize(r);
    }
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("recibo.png"));
    imagen.save(ruta);
    const double cli = tiempoTesseractCli(ruta);
    state.counters["tesseract_cli_ms"] = cli;
    state.SetLabel(std::string(correcto ? "total right" : "total WRONG") + ", tesseract CLI "
                   + (cli < 0 ? std::string("not found") : std::to_string(qRound(cli)) + " ms"));
    medicion::objetivo(state, 3000);
}
BENCHMARK(BM_LeerRecibo)->Unit(benchmark::kMillisecond)->Iterations(3);

// Not a time: the share of the corpus each field reads right, printed once.
void BM_PrecisionCorpusRecibos(benchmark::State &state)
{
    int totales = 0, fechas = 0, comercios = 0, n = 0;
    for (auto _ : state) {
        totales = fechas = comercios = n = 0;
        quint32 semilla = 1;
        for (const generador_recibos::CasoRecibo &caso : generador_recibos::casos()) {
            const QImage imagen =
                generador_recibos::degradar(generador_recibos::dibujar(caso), caso.degradaciones, semilla++);
            const recibos::ResultadoLectura r = recibos::leerImagen(imagen, generador_recibos::hoy());
            ++n;
            totales += r.datos.totalCentavos.valor == caso.total();
            fechas += r.datos.fecha.valor == caso.fecha;
            comercios += r.datos.comercio.valor.value_or(QString()).toCaseFolded() == caso.comercio.toCaseFolded();
        }
    }
    state.counters["total_pct"] = 100.0 * totales / n;
    state.counters["fecha_pct"] = 100.0 * fechas / n;
    state.counters["comercio_pct"] = 100.0 * comercios / n;
    std::fprintf(stderr, "Receipt corpus: total %d/%d, date %d/%d, merchant %d/%d\n", totales, n, fechas, n,
                 comercios, n);
}
BENCHMARK(BM_PrecisionCorpusRecibos)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
