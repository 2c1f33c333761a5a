#pragma once

#include "recibos/extraccion_recibo.h"
#include "recibos/texto_reconocido.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

namespace tesseract {
class TessBaseAPI;
}

// Reading a receipt file on this machine: the picture (or a PDF's first
// page) goes through Tesseract and the words through extraerDatos. Nothing
// leaves the computer.
namespace recibos {

enum class ErrorLectura {
    noExiste,        // the file is gone
    vacio,           // zero bytes
    ilegible,        // not an image or PDF that opens (a damaged JPEG, a broken PDF)
    demasiadoGrande, // more pixels than any photo of a receipt
    sinMotor,        // the engine or its language data is missing
    cancelado,
};

// The refusal the user reads, in the interface language.
QString mensaje(ErrorLectura error);

// The most pixels a picture is decoded at: a 40-megapixel photo is read at
// this size, never at its own.
inline constexpr qint64 kPixelesLectura = 12'000'000;
// A picture past this is refused before any decoding.
inline constexpr qint64 kPixelesMaximos = 400'000'000;

struct ImagenRecibo {
    QImage imagen;
    std::optional<ErrorLectura> error;
};

// The picture of a receipt file: an image as its camera meant it (EXIF
// turn applied), downscaled past kPixelesLectura; a PDF's first page at 300 dpi.
ImagenRecibo cargarImagen(const QString &ruta);

// Grey, contrast stretched and scaled so the letters are the height the
// engine reads best.
QImage prepararImagen(const QImage &imagen);

// One Tesseract instance with English and Spanish loaded. Not shareable
// between threads: each worker keeps its own (motorDelHilo).
class MotorOcr {
public:
    MotorOcr();
    ~MotorOcr();
    MotorOcr(const MotorOcr &) = delete;
    MotorOcr &operator=(const MotorOcr &) = delete;

    bool listo() const { return _listo; }
    // The words of an already prepared picture; nothing when cancelled.
    std::optional<TextoReconocido> leer(const QImage &imagen, const std::atomic_bool *cancelar = nullptr);

private:
    std::unique_ptr<tesseract::TessBaseAPI> _api;
    bool _listo = false;
};

// The calling thread's engine, loaded the first time it is asked for.
MotorOcr &motorDelHilo();

struct ResultadoLectura {
    DatosRecibo datos;
    TextoReconocido texto;
    std::optional<ErrorLectura> error;
};

// The whole reading of one file, on the calling thread (a worker: it takes
// a second or more). A picture of something else gives empty data, not an error.
ResultadoLectura leerRecibo(const QString &ruta, const QDate &hoy, const std::atomic_bool *cancelar = nullptr);
ResultadoLectura leerImagen(const QImage &imagen, const QDate &hoy, const std::atomic_bool *cancelar = nullptr);

} // namespace recibos
