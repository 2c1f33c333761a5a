#pragma once

// Reading back what an export wrote: a CSV's rows, a PDF's pages as text.

#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <optional>

namespace lectura_exportacion {

// A CSV text as rows of fields: quoted fields, doubled quotes, commas and
// line breaks inside quotes.
inline QList<QStringList> leerCsv(const QString &texto)
{
    QList<QStringList> filas;
    QStringList fila;
    QString campoActual;
    bool comillas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (comillas) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('"')) {
                    campoActual += c;
                    ++i;
                } else {
                    comillas = false;
                }
            } else {
                campoActual += c;
            }
        } else if (c == QLatin1Char('"')) {
            comillas = true;
        } else if (c == QLatin1Char(',')) {
            fila << campoActual;
            campoActual.clear();
        } else if (c == QLatin1Char('\n')) {
            fila << campoActual;
            filas << fila;
            fila.clear();
            campoActual.clear();
        } else {
            campoActual += c;
        }
    }
    if (!campoActual.isEmpty() || !fila.isEmpty())
        filas << (fila << campoActual);
    return filas;
}

// The pages of a PDF as text (pdftotext), or none when the extractor is
// missing.
inline std::optional<QStringList> paginasPdf(const QByteArray &pdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return std::nullopt;
    QProcess proceso;
    proceso.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                QStringLiteral("-"), QStringLiteral("-")});
    proceso.write(pdf);
    proceso.closeWriteChannel();
    if (!proceso.waitForFinished(60000) || proceso.exitCode() != 0)
        return QStringList{QStringLiteral("<pdftotext failed>")};
    QStringList paginas = QString::fromUtf8(proceso.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

} // namespace lectura_exportacion
