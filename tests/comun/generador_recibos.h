#pragma once

#include <QDate>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

// Receipts drawn by the project itself, as a thermal printer prints them and
// as a phone photographs them, with the figures each one must read as.
namespace generador_recibos {

enum Degradacion {
    ninguna = 0,
    giro = 1,          // a degree or two off square
    desenfoque = 2,
    ruido = 4,         // specks of a worn print head and dust
    jpeg = 8,          // saved at quality 60
    bajoContraste = 16 // faded paper
};

enum class Etiqueta { total, totalDebajo, totalAPagar, importeTotal, amountDue };

struct CasoRecibo {
    QString nombre;      // the row's name in a test
    QString comercio;
    QStringList cabecera; // address, phone, tax id lines under the name
    bool espanol = false;
    QList<QPair<QString, qint64>> articulos; // description, cents
    int impuestoMilesimas = 0;               // 80 = 8 %
    qint64 propina = 0;
    qint64 pagadoEfectivo = 0;               // 0: paid by card
    QDate fecha;
    QString formatoFecha;                    // a QDate pattern in the receipt's language
    Etiqueta etiqueta = Etiqueta::total;
    int anchoMm = 80;                        // 58 or 80
    int degradaciones = ninguna;

    qint64 subtotal() const;
    qint64 impuesto() const;
    qint64 total() const;
};

// The day every case was printed near; dates are read against it.
QDate hoy();

// The corpus: stores with accents, English and Spanish, both widths, every
// date form, each with its own damage.
QList<CasoRecibo> casos();

// The printed strip at `dpi` (300 unless told), clean.
QImage dibujar(const CasoRecibo &caso, int dpi = 300);
// The same strip after the case's damage, deterministic for one case.
QImage degradar(const QImage &limpia, int degradaciones, quint32 semilla);
// The amount as the receipt prints it: "1,234.56" or "1.234,56".
QString importe(qint64 centavos, bool espanol);

} // namespace generador_recibos
