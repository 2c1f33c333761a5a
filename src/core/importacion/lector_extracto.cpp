/*
 * Reads a bank statement file into a LecturaExtracto: leer checks the file's size and content,
 * detectar picks the format from its bytes, and the OFX, QIF or CSV reader does the rest. For a
 * CSV only the analysis is kept and the movement list stays empty, since the columns still need a
 * mapping for LectorCsv::aplicar. disposicion gives each file a per-format layout key, and
 * extracto::deCuenta cuts a statement down to one of its accounts.
 */
#include "importacion/lector_extracto.h"

#include "importacion/lector_ofx.h"
#include "importacion/lector_qif.h"

#include <QFile>
#include <QFileInfo>

namespace lector_extracto {

FormatoExtracto detectar(const QByteArray &inicio)
{
    // OFX is tried first, and anything that is neither OFX nor QIF is taken as CSV, so detectar
    // never fails.
    if (LectorOfx::pareceOfx(inicio))
        return FormatoExtracto::ofx;
    // A QIF opens with its type or account line, after any byte-order mark.
    QByteArray cabeza = inicio.left(512);
    // Drops a UTF-8 byte-order mark so the QIF header lines below are seen at the start.
    if (cabeza.startsWith("\xEF\xBB\xBF"))
        cabeza.remove(0, 3);
    cabeza = cabeza.trimmed().toUpper();
    // After toUpper the check ignores case, so "!type:Bank" matches as "!TYPE:BANK".
    if (cabeza.startsWith("!TYPE:") || cabeza.startsWith("!ACCOUNT") || cabeza.startsWith("!OPTION"))
        return FormatoExtracto::qif;
    return FormatoExtracto::csv;
}

LecturaExtracto leer(const QString &ruta)
{
    const QFileInfo info(ruta);
    if (!info.isFile())
        throw ErrorImportacion(ErrorImportacion::Motivo::ilegible, QStringLiteral("no es un archivo: %1").arg(ruta));
    // The size limit is checked before reading, so an oversized file is never loaded.
    if (info.size() > extracto::kTamanoMaximo)
        throw ErrorImportacion(ErrorImportacion::Motivo::demasiadoGrande, QString::number(info.size()));
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw ErrorImportacion(ErrorImportacion::Motivo::ilegible, archivo.errorString());
    LecturaExtracto r;
    r.ruta = ruta;
    r.bytes = archivo.readAll();
    // A file holding only whitespace counts as empty.
    if (r.bytes.trimmed().isEmpty())
        throw ErrorImportacion(ErrorImportacion::Motivo::vacio, QStringLiteral("archivo vacío"));
    r.formato = detectar(r.bytes);
    switch (r.formato) {
    case FormatoExtracto::ofx:
        // The OFX reader opens the path itself, and the bytes are dropped afterwards.
        r.extracto = LectorOfx::leer(ruta);
        r.bytes.clear();
        break;
    case FormatoExtracto::qif:
        r.extracto = LectorQif::leer(r.bytes);
        break;
    case FormatoExtracto::csv:
        r.csv = LectorCsv::analizar(r.bytes);
        // A table where no column reads as dates is some other table (or
        // a letter with a comma in it): no mapping would make it a statement.
        if (r.csv->mapeo.fecha < 0)
            throw ErrorImportacion(ErrorImportacion::Motivo::noEsExtracto, QStringLiteral("ninguna columna de fechas"));
        r.extracto.formato = QStringLiteral("csv");
        break;
    }
    return r;
}

QString disposicion(const LecturaExtracto &lectura)
{
    switch (lectura.formato) {
    case FormatoExtracto::ofx: return QStringLiteral("ofx:") + lectura.extracto.cuentaBanco.trimmed();
    case FormatoExtracto::qif: return QStringLiteral("qif:") + lectura.extracto.nombreCuenta.simplified().toCaseFolded();
    case FormatoExtracto::csv: break;
    }
    // Without a CSV analysis the key is just "csv:".
    return QStringLiteral("csv:") + (lectura.csv ? lectura.csv->disposicion() : QString());
}

} // namespace lector_extracto

Extracto extracto::deCuenta(const Extracto &e, const QString &cuentaArchivo)
{
    // The copy keeps every other field; an account name that no movement carries gives an empty
    // movement list.
    Extracto parte = e;
    parte.cuentasArchivo.clear();
    parte.movimientos.clear();
    for (const MovimientoExtracto &m : e.movimientos)
        if (m.cuentaArchivo == cuentaArchivo)
            parte.movimientos.append(m);
    // An OFX names its accounts by number, a QIF by name.
    if (e.formato == QLatin1String("ofx"))
        parte.cuentaBanco = cuentaArchivo;
    else
        parte.nombreCuenta = cuentaArchivo;
    return parte;
}
