#pragma once

#include "database/modelos/transaccion.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

// A business's tax year as the tax center shows it, every text already in
// the interface language: what the yearly summary export writes.
struct ResumenFiscal {
    struct Fila {
        QString seccion;
        QString concepto;
        double monto = 0;
        // Written with a leading "-", as the screen shows total deductions.
        bool negativo = false;
        QString detalle;
        std::optional<double> millas;
        std::optional<double> tarifa;
    };
    QString negocio;
    int ano = 0;
    // At the top right of the PDF ("Design Studio · 2024").
    QString titulo;
    // The three headline figures: gross income, total deductions, result.
    Fila ingresos;
    Fila deducciones;
    Fila resultado;
    bool perdida = false;
    // The lines in the screen's order, each under its section's title.
    QList<Fila> filas;
    // Closing remarks, one paragraph each.
    QStringList notas;
    // Six: section, line, amount, miles, rate per mile, note.
    QStringList encabezadosCsv;
};

// Any table as a document, every text already in the interface language:
// the header, up to three headline figures in a box, then the titled table,
// its header row repeated on every page. The CSV holds its own rows, with
// plain numbers where the PDF shows formatted money.
struct TablaExportable {
    struct Cifra {
        QString etiqueta;
        double monto = 0;
        bool roja = false; // drawn in red (spending, a balance below zero)
    };
    struct Columna {
        QString titulo;
        qreal ancho = 0; // points; 0 takes `peso` shares of what fixed columns leave
        int peso = 1;
        bool ajusta = true;   // long text wraps inside the column
        bool derecha = false; // amounts
    };
    QString titulo; // at the top right of the PDF
    QList<Cifra> cifras;
    QString tituloTabla;
    QList<Columna> columnas;
    QList<QStringList> filas;
    QStringList encabezadosCsv;
    QList<QStringList> filasCsv;
};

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

    // The type column keeps the stored code ("gasto", "ingreso",
    // "transferencia") in every language, so a sheet can filter on it.
    static QByteArray generarCsv(const QStringList &encabezados, const Nombres &categorias, const Nombres &cuentas,
                                 const QList<Transaccion> &transacciones);
    static QByteArray generarPdf(const Nombres &categorias, const Nombres &cuentas, const Etiquetas &etiquetas,
                                 const QString &titulo, const QList<Transaccion> &transacciones);
    static QByteArray generarTextoPdf(const QString &texto, const QString &titulo);
    static QByteArray generarTablaPdf(const TablaExportable &tabla);
    static QByteArray generarTablaCsv(const TablaExportable &tabla);
    // "ordavi_{slug of nombre}.csv" / ".pdf" in the export folder.
    static QString exportarTablaCsv(const TablaExportable &tabla, const QString &nombre);
    static QString exportarTablaPdf(const TablaExportable &tabla, const QString &nombre);

    // The yearly tax summary: the headline figures, then every line, as CSV
    // rows or as a one-page PDF. Files are "ordavi_schedule_c_{year}_{business}".
    static QByteArray generarResumenFiscalCsv(const ResumenFiscal &resumen);
    static QByteArray generarResumenFiscalPdf(const ResumenFiscal &resumen);
    static QString exportarResumenFiscalCsv(const ResumenFiscal &resumen);
    static QString exportarResumenFiscalPdf(const ResumenFiscal &resumen);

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
    // The account column: "Checking → Visa" for a transfer ("?" for a name
    // the map lacks, as the list shows it), else the account's name.
    static QString _cuentaDe(const Transaccion &t, const Nombres &cuentas);

private:
    static QString _escribir(const QString &nombreArchivo, const QByteArray &bytes);
};
