#pragma once

#include "importacion/extracto.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Which column of a bank's CSV holds what. Indexes count from 0; -1 is "not
// in this file".
struct MapeoCsv {
    int fecha = -1;
    int descripcion = -1;
    int monto = -1;  // one signed column...
    int debito = -1; // ...or money out and money in apart
    int credito = -1;
    int id = -1;
    OrdenFecha orden = OrdenFecha::mesDia;
    QChar decimal = QLatin1Char('.');

    // A date column and either an amount column or debit/credit, no column twice.
    bool valido() const;
    // Compact JSON, stable across versions, so a mapping can be remembered per account.
    QString aTexto() const;
    // nullopt for anything that is not a valid mapping written by aTexto.
    static std::optional<MapeoCsv> desdeTexto(const QString &texto);

    bool operator==(const MapeoCsv &) const = default;
};

// What a CSV file looks like, for the preview where the user confirms the mapping.
struct AnalisisCsv {
    QChar delimitador = QLatin1Char(',');
    QChar decimal = QLatin1Char('.');
    bool decimalSeguro = false; // some amount reads only with `decimal`
    bool tieneEncabezado = false;
    int filasAntes = 0;         // rows of the file before the first data row (preamble, header)
    QStringList encabezados;   // the header's cells; empty when the file has none
    QList<QStringList> filas;  // data rows only
    MapeoCsv mapeo;            // the proposal, from the header's names or the cells
    bool ordenAmbiguo = false; // the proposed date column reads both ways
    // The header names a date and an amount (or debit and credit): the file
    // says itself what its columns are.
    bool encabezadoCompleto = false;

    // How many columns the widest row (or the header) has.
    int numeroColumnas() const;
    // Whether a mapping fits this file: valid, and every column it names is
    // there (a mapping remembered from another export may not).
    bool admite(const MapeoCsv &m) const;
    // The file's layout: its header's cells, normalised (case, accents,
    // punctuation), or its width and delimiter when it has no header. Files
    // of one bank's export share it; what is remembered is remembered by it.
    QString disposicion() const;
};

class LectorCsv {
public:
    // Throws ErrorImportacion: noEsExtracto for a file that is not a table, codificacion.
    static AnalisisCsv analizar(const QByteArray &bytes);
    // The movements under a mapping; rows with every cell empty are passed
    // over, and so are rows before or after the movements that have no date
    // or no amount (counted in the result). Throws ErrorImportacion:
    // columnas, fechas, importes, importeExcesivo (with the file's row,
    // counted from 1), vacio.
    static Extracto aplicar(const AnalisisCsv &analisis, const MapeoCsv &mapeo);
};
