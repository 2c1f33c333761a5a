#pragma once

#include "database/errores.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// What a bank statement says, whatever its format: the readers fill it, the
// import service turns it into ledger rows.

// How a file writes the parts of a date, when it does not say so itself.
enum class OrdenFecha {
    mesDia,  // 03/04/2026 is March 4 (US banks, Quicken)
    diaMes,  // 03/04/2026 is 3 April
    anioMes, // 2026-03-04
};

struct MovimientoExtracto {
    QDate fecha;
    double monto = 0;    // negative: money out of the account
    QString descripcion; // payee, or payee and memo joined with " — " when both say something
    QString idBanco;     // the bank's own id (OFX FITID, a CSV id column); empty when none
    QString cuentaArchivo; // the file's own account the row belongs to (OFX ACCTID, QIF account name)
};

struct Extracto {
    QString formato;     // "ofx", "qif" or "csv"
    QString cuentaBanco; // the account number the bank gives (OFX ACCTID); empty when none or when the file holds several
    QString nombreCuenta; // a name the file gives its account (QIF), never taken for a number
    QString institucion; // the bank's name when the file gives it
    QString moneda;      // ISO code when the file gives it
    // True when the file's dates read as valid under more than one order:
    // the user chooses, and `orden` is the one used until then.
    bool ordenAmbiguo = false;
    OrdenFecha orden = OrdenFecha::mesDia;
    QList<MovimientoExtracto> movimientos;
    // The accounts a file holds statements of, in file order, when more than
    // one: their rows must never land in one ledger account together.
    QStringList cuentasArchivo;
    // Rows before or after the table that carry no date or no amount
    // (an opening balance, a totals line): left out and counted.
    int omitidasSinFecha = 0;
    int omitidasSinImporte = 0;
};

// A file that cannot be imported. The screen turns `motivo` into its own
// text in the user's language; `detalle` is for the log (a line number, a
// column), never shown raw, except `fila`: the row or line it names, when
// there is one, which the screen puts in its own text.
class ErrorImportacion : public ErrorOrdavi {
public:
    enum class Motivo {
        noEsExtracto,    // not a statement of any known format
        vacio,           // a statement with no transactions
        codificacion,    // text in an encoding we cannot read
        columnas,        // a CSV whose columns cannot be mapped to date and amount
        fechas,          // a date that cannot be read
        importes,        // an amount that cannot be read
        demasiadoGrande, // over kTamanoMaximo
        ilegible,        // the file cannot be opened or read
        incompleto,      // cut short: its closing is missing
        importeExcesivo, // an amount over the largest a transaction may carry
        ocupado,         // another statement is being read and did not finish in time
        otraColumna,     // a date or amount column holding words: the wrong column was chosen
    };
    ErrorImportacion(Motivo m, const QString &detalle, int fila = 0)
        : ErrorOrdavi(detalle), _motivo(m), _fila(fila) {}
    Motivo motivo() const { return _motivo; }
    int fila() const { return _fila; }

private:
    Motivo _motivo;
    int _fila = 0;
};

namespace extracto {
// The part of a statement that belongs to one of the file's accounts, as a
// statement of its own: the number it names is then that account's.
Extracto deCuenta(const Extracto &e, const QString &cuentaArchivo);

// A real bank statement is well under this; a larger file is refused before
// it is read, so nothing tries to hold it whole.
inline constexpr qint64 kTamanoMaximo = 20 * 1024 * 1024;
} // namespace extracto
