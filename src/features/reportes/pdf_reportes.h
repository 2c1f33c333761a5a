#pragma once

#include <QByteArray>
#include <QList>
#include <QPicture>
#include <QString>

// The reports page as a PDF: a title, a subtitle and the section cards as
// they are drawn on screen, recorded as vector drawings, one after another
// on US Letter pages. Safe to run on a worker; the pictures are recorded on
// the interface thread.
namespace pdf_reportes {

QByteArray generar(const QString &titulo, const QString &subtitulo, const QList<QPicture> &secciones);

// "ordavi_{slug}.pdf" in the export folder, replaced whole. Throws on a
// write failure.
QString exportar(const QString &titulo, const QString &subtitulo, const QList<QPicture> &secciones);

} // namespace pdf_reportes
