#pragma once

#include "features/reportes/datos_reportes.h"

#include <QByteArray>
#include <QList>
#include <QPicture>
#include <QString>
#include <QStringList>

struct Paleta;

// The reports page as a PDF: a title, a subtitle, the section cards as they
// are drawn on screen (recorded as vector drawings), then the figures behind
// them as tables, on US Letter pages. Safe to run on a worker; the pictures
// are recorded on the interface thread.
namespace pdf_reportes {

// One table of figures: every cell already in the interface language.
struct Tabla {
    QString titulo;
    QStringList encabezados;
    QList<QStringList> filas;
    // Drawn in bold, after the rows (a total).
    QStringList pie;
};

// The words of the tables, from the screen's translations.
struct TextosTablas {
    QString tituloCategorias, categoria, monto, parte, total;
    QString tituloMeses, mes, ingresos, gastos, saldo;
};

// Every category with spending in the month (not only the donut's slices)
// with its amount and share, then one row per month of the trend.
QList<Tabla> tablas(const DatosReportes &datos, const TextosTablas &textos, const QLocale &locale = QLocale());

// Paper is white whatever the screen's theme: the cards are recorded with
// this palette.
const Paleta &paletaImpresion();

// The text without its emoji: the PDF writer cannot embed colour glyphs, so
// the page would show empty boxes where the screen shows pictures.
QString sinEmoji(const QString &texto);

QByteArray generar(const QString &titulo, const QString &subtitulo, const QList<QPicture> &secciones,
                   const QList<Tabla> &tablas = {});

// "ordavi_{slug}.pdf" in the export folder, replaced whole. Throws on a
// write failure.
QString exportar(const QString &titulo, const QString &subtitulo, const QList<QPicture> &secciones,
                 const QList<Tabla> &tablas = {});

} // namespace pdf_reportes
