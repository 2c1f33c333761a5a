// Reading a receipt: one 1000 × 2000 photo of a long receipt through the
// engine already loaded, held to its floor (the same engine with nothing of
// ours around it, started once, reading the same file as the tesseract
// command-line program reads it); the command-line program itself, which
// loads its models every run, is printed beside it; and how much of the
// project's receipt corpus reads right.
#include "medicion.h"

#include "comun/generador_recibos.h"
#include "recibos/motor_ocr.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <leptonica/allheaders.h>
#include <memory>
#include <tesseract/baseapi.h>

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

// The floor: the bare engine, models loaded before timing, on the picture
// file as the command-line program reads it (Leptonica decodes it, the
// engine thresholds it), one column of text, the text out.
void BM_SueloMotorRecibo(benchmark::State &state)
{
    generador_recibos::CasoRecibo caso;
    const QImage imagen = reciboLargo(caso);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("recibo.png"));
    if (!imagen.save(ruta)) {
        state.SkipWithError("no se pudo guardar la imagen");
        return;
    }
    tesseract::TessBaseAPI motor;
    if (motor.Init(nullptr, "spa+eng", tesseract::OEM_LSTM_ONLY) != 0) {
        state.SkipWithError("Tesseract sin datos spa+eng");
        return;
    }
    motor.SetPageSegMode(tesseract::PSM_SINGLE_COLUMN);
    motor.SetVariable("debug_file", "/dev/null");
    qsizetype letras = 0;
    for (auto _ : state) {
        Pix *pix = pixRead(ruta.toLocal8Bit().constData());
        motor.SetImage(pix);
        const std::unique_ptr<char[]> texto(motor.GetUTF8Text());
        letras = texto ? qsizetype(std::strlen(texto.get())) : 0;
        motor.Clear();
        pixDestroy(&pix);
    }
    motor.End();
    // A floor that read nothing measured nothing.
    if (letras < 100) {
        state.SkipWithError("el motor no leyó el recibo");
        return;
    }
    state.SetLabel(std::to_string(letras) + " caracteres");
}
BENCHMARK(BM_SueloMotorRecibo)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    medicion::objetivoFrente(state, "BM_SueloMotorRecibo", 1.3);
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
