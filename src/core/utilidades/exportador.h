#pragma once

#include "database/modelos/transaccion.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>

// The application's exports: a month of transactions as CSV or as a PDF
// report, and any text as a PDF document. Stateless.
//
// The generar* functions only build the bytes (no file, no thread
// requirement: the PDF ones are meant to run on a worker). The exportar*
// functions write the file into the private export folder and return its
// path; handing it to the share facility is the interface's part.
class Exportador {
public:
    using Nombres = QHash<qint64, QString>;
    // Label keys of the PDF report: "date", "description", "account",
    // "category", "amount", "income", "expenses", "net", "transactions".
    using Etiquetas = QMap<QString, QString>;

    static QByteArray generarCsv(const QStringList &encabezados, const Nombres &categorias, const Nombres &cuentas,
                                 const QList<Transaccion> &transacciones);
    static QByteArray generarPdf(const Nombres &categorias, const Nombres &cuentas, const Etiquetas &etiquetas,
                                 const QString &titulo, const QList<Transaccion> &transacciones);
    static QByteArray generarTextoPdf(const QString &texto, const QString &titulo);

    // "ordavi_{slug}.csv" / ".pdf" in the export folder, overwritten when
    // present. Errors (folder, write, layout) propagate as exceptions.
    static QString exportarCsv(const QStringList &encabezados, const Nombres &categorias, const Nombres &cuentas,
                               const QString &titulo, const QList<Transaccion> &transacciones);
    static QString exportarPdf(const Nombres &categorias, const Nombres &cuentas, const Etiquetas &etiquetas,
                               const QString &titulo, const QList<Transaccion> &transacciones);
    static QString exportarTextoPdf(const QString &texto, const QString &titulo);

    // The folder exports are written to: "ordavi-{uid}" inside the temporary
    // folder, readable by this user only (0700). Created when missing; one
    // that is not this user's own directory is refused, never written into.
    static QString carpetaExportacion();

    // The rectangle a share sheet points at: the control's area in screen
    // coordinates, or a 1 x 1 rectangle at the screen's centre when the
    // control has no size (not laid out, not shown).
    static QRect origenCompartir(const QRect &areaGlobal);

    // Helpers, public for the tests.
    static QString _escaparCsv(const QString &texto);
    static QString _slugMes(const QString &titulo);
    // "+" income, "−" (U+2212) expense, nothing for a transfer; then the amount.
    static QString _montoConSigno(const Transaccion &t);

private:
    static QString _escribir(const QString &nombreArchivo, const QByteArray &bytes);
};
