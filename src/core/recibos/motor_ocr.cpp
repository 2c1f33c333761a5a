#include "recibos/motor_ocr.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>
#include <QThreadPool>
#include <QtMath>
#include <algorithm>
#include <array>
#include <mutex>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

namespace recibos {

QString mensaje(ErrorLectura error)
{
    switch (error) {
    case ErrorLectura::noExiste:
        return QCoreApplication::translate("recibos", "The receipt file is gone.");
    case ErrorLectura::vacio:
        return QCoreApplication::translate("recibos", "The receipt file is empty.");
    case ErrorLectura::ilegible:
        return QCoreApplication::translate("recibos", "The receipt file is damaged or not an image or PDF.");
    case ErrorLectura::demasiadoGrande:
        return QCoreApplication::translate("recibos", "The picture is too large to read.");
    case ErrorLectura::sinMotor:
        return QCoreApplication::translate("recibos", "Text recognition is not installed on this computer.");
    case ErrorLectura::cancelado:
        return QCoreApplication::translate("recibos", "Reading was cancelled.");
    }
    return {};
}

namespace {

constexpr int kDpiPdf = 300;
// A strip narrower than this is a receipt photographed from afar, its
// letters too small for the engine. Wider ones are left at their size:
// enlarging letters that already read well made the engine drop the cents
// after a decimal point.
constexpr int kAnchoMinimo = 600;
constexpr int kLadoMaximo = 4000;

// A PDF without its header and closing trailer is cut or not a PDF; the
// renderer is spared it (it leaks on some broken files).
bool pdfCompleto(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return false;
    if (!archivo.read(1024).contains("%PDF-"))
        return false;
    const qint64 cola = std::min<qint64>(archivo.size(), 2048);
    archivo.seek(archivo.size() - cola);
    const QByteArray final = archivo.read(cola);
    return final.contains("startxref") && final.contains("%%EOF");
}

ImagenRecibo cargarPdf(const QString &ruta)
{
    if (!pdfCompleto(ruta))
        return {{}, ErrorLectura::ilegible};
    QPdfDocument documento;
    if (documento.load(ruta) != QPdfDocument::Error::None || documento.pageCount() < 1)
        return {{}, ErrorLectura::ilegible};
    const QSizeF puntos = documento.pagePointSize(0);
    if (puntos.isEmpty())
        return {{}, ErrorLectura::ilegible};
    QSizeF pixeles = puntos * (kDpiPdf / 72.0);
    // A poster-sized page is drawn no larger than a photo is read.
    const double area = pixeles.width() * pixeles.height();
    if (area > kPixelesLectura)
        pixeles *= std::sqrt(kPixelesLectura / area);
    QPdfDocumentRenderOptions opciones;
    QImage pagina = documento.render(0, pixeles.toSize(), opciones);
    if (pagina.isNull())
        return {{}, ErrorLectura::ilegible};
    // Transparent pages would read as black.
    QImage blanca(pagina.size(), QImage::Format_RGB32);
    blanca.fill(Qt::white);
    {
        QPainter pintor(&blanca);
        pintor.drawImage(0, 0, pagina);
    }
    return {blanca, std::nullopt};
}

} // namespace

ImagenRecibo cargarImagen(const QString &ruta)
{
    const QFileInfo info(ruta);
    if (!info.exists() || !info.isFile())
        return {{}, ErrorLectura::noExiste};
    if (info.size() == 0)
        return {{}, ErrorLectura::vacio};
    if (info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return cargarPdf(ruta);

    QImageReader lector(ruta);
    lector.setAutoTransform(true);
    const QSize tamano = lector.size();
    if (tamano.isValid() && qint64(tamano.width()) * tamano.height() > kPixelesMaximos)
        return {{}, ErrorLectura::demasiadoGrande};
    if (!lector.canRead() || !tamano.isValid()) {
        // A PDF saved under another name is still a PDF.
        QFile archivo(ruta);
        if (archivo.open(QIODevice::ReadOnly) && archivo.peek(5) == "%PDF-")
            return cargarPdf(ruta);
        return {{}, ErrorLectura::ilegible};
    }
    const qint64 pixeles = qint64(tamano.width()) * tamano.height();
    if (pixeles > kPixelesLectura) {
        const double escala = std::sqrt(double(kPixelesLectura) / double(pixeles));
        lector.setScaledSize(QSize(qMax(1, qRound(tamano.width() * escala)), qMax(1, qRound(tamano.height() * escala))));
    }
    QImage imagen;
    if (!lector.read(&imagen) || imagen.isNull())
        return {{}, ErrorLectura::ilegible};
    return {imagen, std::nullopt};
}

namespace {

QImage estirarContraste(QImage gris);
QImage recortarPapel(const QImage &gris);

} // namespace

QImage prepararImagen(const QImage &imagen)
{
    if (imagen.isNull())
        return {};
    QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);

    // Narrow pictures (a thermal strip photographed from afar) are enlarged,
    // huge ones reduced: the engine's time grows with the pixels.
    double escala = 1.0;
    const int lado = std::max(gris.width(), gris.height());
    if (gris.width() < kAnchoMinimo)
        escala = std::min(3.0, 2.0 * kAnchoMinimo / gris.width());
    if (lado * escala > kLadoMaximo)
        escala = double(kLadoMaximo) / lado;
    if (!qFuzzyCompare(escala, 1.0))
        gris = gris.scaled(qRound(gris.width() * escala), qRound(gris.height() * escala), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);

    gris = estirarContraste(gris);
    return recortarPapel(gris);
}

namespace {

QImage estirarContraste(QImage gris)
{
    // Faded thermal paper: stretch the darkest and lightest percent to black
    // and white, so the engine's own threshold finds the letters.
    std::array<qint64, 256> histograma{};
    for (int y = 0; y < gris.height(); ++y) {
        const uchar *fila = gris.constScanLine(y);
        for (int x = 0; x < gris.width(); ++x)
            ++histograma[fila[x]];
    }
    const qint64 total = qint64(gris.width()) * gris.height();
    qint64 acumulado = 0;
    int bajo = 0;
    while (bajo < 255 && (acumulado += histograma[bajo]) < total / 100)
        ++bajo;
    acumulado = 0;
    int alto = 255;
    while (alto > 0 && (acumulado += histograma[alto]) < total / 100)
        --alto;
    // Only a faded picture is stretched: on a crisp one the darkest percent
    // may be the letters' soft edges, and blackening them fills the gaps
    // between digits.
    if (alto - bajo >= 8 && alto - bajo < 160) {
        std::array<uchar, 256> tabla{};
        for (int v = 0; v < 256; ++v)
            tabla[v] = static_cast<uchar>(std::clamp((v - bajo) * 255 / (alto - bajo), 0, 255));
        for (int y = 0; y < gris.height(); ++y) {
            uchar *fila = gris.scanLine(y);
            for (int x = 0; x < gris.width(); ++x)
                fila[x] = tabla[fila[x]];
        }
    }
    return gris;
}

// A photo holds the table around the strip; the engine, told the page is
// one column, would take the table's width for the column's and lose the
// amounts at the paper's right edge. The paper is the brightest wide run of
// columns and rows.
QImage recortarPapel(const QImage &gris)
{
    constexpr int kClaro = 215;
    const int ancho = gris.width();
    const int alto = gris.height();
    QList<int> claros(ancho, 0);
    for (int y = 0; y < alto; ++y) {
        const uchar *fila = gris.constScanLine(y);
        for (int x = 0; x < ancho; ++x)
            claros[x] += fila[x] >= kClaro ? 1 : 0;
    }
    auto tramoMasLargo = [](const QList<int> &cuentas, int minimo) {
        int mejorInicio = 0, mejorLargo = 0, inicio = -1;
        for (int i = 0; i <= cuentas.size(); ++i) {
            const bool dentro = i < cuentas.size() && cuentas.at(i) >= minimo;
            if (dentro && inicio < 0)
                inicio = i;
            if (!dentro && inicio >= 0) {
                if (i - inicio > mejorLargo) {
                    mejorLargo = i - inicio;
                    mejorInicio = inicio;
                }
                inicio = -1;
            }
        }
        return std::pair<int, int>(mejorInicio, mejorLargo);
    };
    const auto [x0, anchoPapel] = tramoMasLargo(claros, alto / 5);
    if (anchoPapel == 0 || anchoPapel > ancho * 9 / 10)
        return gris;
    QList<int> filas(alto, 0);
    for (int y = 0; y < alto; ++y) {
        const uchar *fila = gris.constScanLine(y);
        for (int x = x0; x < x0 + anchoPapel; ++x)
            filas[y] += fila[x] >= kClaro ? 1 : 0;
    }
    const auto [y0, altoPapel] = tramoMasLargo(filas, anchoPapel / 2);
    if (altoPapel < alto / 10 || anchoPapel < ancho / 10)
        return gris;
    const int margen = 8;
    const QRect papel = QRect(x0 - margen, y0 - margen, anchoPapel + 2 * margen, altoPapel + 2 * margen)
                            .intersected(gris.rect());
    return gris.copy(papel);
}

} // namespace

MotorOcr::MotorOcr()
    : _api(std::make_unique<tesseract::TessBaseAPI>())
{
    _listo = _api->Init(nullptr, "spa+eng", tesseract::OEM_LSTM_ONLY) == 0;
    if (!_listo) {
        qDebug() << "[Recibos] No se pudo cargar Tesseract con eng+spa";
        return;
    }
    // A receipt is one column of lines of different sizes.
    _api->SetPageSegMode(tesseract::PSM_SINGLE_COLUMN);
    _api->SetVariable("debug_file", "/dev/null");
    // A local threshold: a photo's table or shadow around the paper would
    // pull one global threshold away from the letters.
    _api->SetVariable("thresholding_method", "2");
}

MotorOcr::~MotorOcr()
{
    if (_api)
        _api->End();
}

std::optional<TextoReconocido> MotorOcr::leer(const QImage &imagen, const std::atomic_bool *cancelar)
{
    TextoReconocido texto;
    if (!_listo || imagen.isNull())
        return texto;
    const QImage gris = imagen.format() == QImage::Format_Grayscale8 ? imagen
                                                                    : imagen.convertToFormat(QImage::Format_Grayscale8);
    _api->SetImage(gris.constBits(), gris.width(), gris.height(), 1, static_cast<int>(gris.bytesPerLine()));
    _api->SetSourceResolution(kDpiPdf);

    tesseract::ETEXT_DESC monitor;
    if (cancelar) {
        monitor.cancel = [](void *bandera, int) { return static_cast<const std::atomic_bool *>(bandera)->load(); };
        monitor.cancel_this = const_cast<std::atomic_bool *>(cancelar);
    }
    const int resultado = _api->Recognize(&monitor);
    if (cancelar && cancelar->load()) {
        _api->Clear();
        return std::nullopt;
    }
    if (resultado != 0) {
        _api->Clear();
        return texto;
    }

    std::unique_ptr<tesseract::ResultIterator> it(_api->GetIterator());
    if (it) {
        do {
            const std::unique_ptr<char[]> utf8(it->GetUTF8Text(tesseract::RIL_WORD));
            if (!utf8)
                continue;
            const QString palabra = QString::fromUtf8(utf8.get()).trimmed();
            if (palabra.isEmpty())
                continue;
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            it->BoundingBox(tesseract::RIL_WORD, &x1, &y1, &x2, &y2);
            if (texto.lineas.isEmpty() || it->IsAtBeginningOf(tesseract::RIL_TEXTLINE))
                texto.lineas.append(LineaReconocida{});
            texto.lineas.last().palabras.append(
                PalabraReconocida{palabra, QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)),
                                  static_cast<double>(it->Confidence(tesseract::RIL_WORD))});
        } while (it->Next(tesseract::RIL_WORD));
    }
    _api->Clear();
    return texto;
}

MotorOcr &motorDelHilo()
{
    // Tesseract keeps its dictionaries in a process-wide cache that is gone
    // by the time idle pool threads would drop their engines: the pool's
    // threads end (and free their engines) with the application instead.
    static std::once_flag registro;
    std::call_once(registro, [] {
        qAddPostRoutine([] { QThreadPool::globalInstance()->waitForDone(); });
    });
    thread_local MotorOcr motor;
    return motor;
}

ResultadoLectura leerImagen(const QImage &imagen, const QDate &hoy, const std::atomic_bool *cancelar)
{
    ResultadoLectura resultado;
    MotorOcr &motor = motorDelHilo();
    if (!motor.listo()) {
        resultado.error = ErrorLectura::sinMotor;
        return resultado;
    }
    const std::optional<TextoReconocido> texto = motor.leer(prepararImagen(imagen), cancelar);
    if (!texto) {
        resultado.error = ErrorLectura::cancelado;
        return resultado;
    }
    resultado.texto = *texto;
    resultado.datos = extraerDatos(resultado.texto, hoy);
    return resultado;
}

ResultadoLectura leerRecibo(const QString &ruta, const QDate &hoy, const std::atomic_bool *cancelar)
{
    const ImagenRecibo imagen = cargarImagen(ruta);
    if (imagen.error) {
        ResultadoLectura resultado;
        resultado.error = imagen.error;
        return resultado;
    }
    if (cancelar && cancelar->load()) {
        ResultadoLectura resultado;
        resultado.error = ErrorLectura::cancelado;
        return resultado;
    }
    return leerImagen(imagen.imagen, hoy, cancelar);
}

} // namespace recibos
