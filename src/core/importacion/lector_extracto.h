#pragma once

#include "importacion/extracto.h"
#include "importacion/lector_csv.h"

#include <QByteArray>
#include <QString>
#include <optional>

enum class FormatoExtracto { ofx, qif, csv };

// A statement file as read so far. OFX and QIF are read whole; a CSV waits
// for its columns to be mapped, and a QIF may be read again with another
// date order, so both keep their bytes.
struct LecturaExtracto {
    FormatoExtracto formato = FormatoExtracto::csv;
    QString ruta;
    QByteArray bytes;
    std::optional<AnalisisCsv> csv;
    Extracto extracto;
};

namespace lector_extracto {
// Recognises the format by content, not by name: banks name files freely.
FormatoExtracto detectar(const QByteArray &inicio);
// Reads a statement file. Refuses one over extracto::kTamanoMaximo before
// reading it. Throws ErrorImportacion.
LecturaExtracto leer(const QString &ruta);
// What files of one bank's export share, to remember choices by: a CSV's
// header, a QIF's account name, an OFX's account number.
QString disposicion(const LecturaExtracto &lectura);
} // namespace lector_extracto
