#pragma once

#include "database/errores.h"

#include <QDate>
#include <QList>
#include <QString>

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
};

struct Extracto {
    QString formato;     // "ofx", "qif" or "csv"
    QString cuentaBanco; // the account number the bank gives (OFX ACCTID); empty when none
    QString institucion; // the bank's name when the file gives it
    QString moneda;      // ISO code when the file gives it
    // True when the file's dates read as valid under more than one order:
    // the user chooses, and `orden` is the one used until then.
    bool ordenAmbiguo = false;
    OrdenFecha orden = OrdenFecha::mesDia;
    QList<MovimientoExtracto> movimientos;
};

// A file that cannot be imported. The screen turns `motivo` into its own
// text in the user's language; `detalle` is for the log (a line number, a
// column), never shown raw.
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
    };
    ErrorImportacion(Motivo m, const QString &detalle)
        : ErrorOrdavi(detalle), _motivo(m) {}
    Motivo motivo() const { return _motivo; }

private:
    Motivo _motivo;
};

namespace extracto {
// A real bank statement is well under this; a larger file is refused before
// it is read, so nothing tries to hold it whole.
inline constexpr qint64 kTamanoMaximo = 20 * 1024 * 1024;
} // namespace extracto
