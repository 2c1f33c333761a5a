/*
 * Reads a QIF byte buffer into an Extracto in two passes. The first walks the lines, tracking the
 * section set by each "!" header and the name from !Account blocks, and gathers each register
 * transaction's raw fields into a Registro closed by "^", a new header or the end of the file. The
 * second pass runs once every record is known: it picks the file's date order and decimal mark
 * from all dates and amounts together, then turns each record into a movement. Errors carry the
 * line where the faulty field was written.
 */
#include "importacion/lector_qif.h"

#include "importacion/codificacion.h"
#include "importacion/valores_extracto.h"

using Motivo = ErrorImportacion::Motivo;

namespace {

// ninguna holds until the first header; only registro sections yield transactions, cuenta only
// supplies account names, and otra is passed over line by line.
enum class Seccion { ninguna, registro, cuenta, otra };

// A transaction as written, read into values once the whole file is known:
// the date order and the decimal mark are properties of the file, not the line.
struct Registro {
    int linea = 0; // where the record starts, for the log
    QString fecha;
    int lineaFecha = 0;
    QString importe;
    int lineaImporte = 0;
    QStringList partidas; // split amounts, the total when there is no T
    QString beneficiario;
    QString memo;
    QString cuenta; // the !Account block it stands in
    // Set by the first field seen in a register, so a "^" or header with no fields before it (a
    // doubled "^", a block's end) adds no empty record.
    bool tieneCampos = false;
};

Seccion seccionDe(const QString &cabecera)
{
    // simplified() collapses inner whitespace so "!Type:  Oth A" still matches "oth a", and
    // lower-casing makes headers case-insensitive.
    const QString c = cabecera.simplified().toLower();
    if (c.startsWith(QLatin1String("!account")))
        return Seccion::cuenta;
    if (c.startsWith(QLatin1String("!type:"))) {
        const QString tipo = c.mid(6).trimmed();
        static const QStringList kRegistros{QStringLiteral("bank"), QStringLiteral("cash"), QStringLiteral("ccard"), QStringLiteral("oth a"),
                                            QStringLiteral("oth l")};
        return kRegistros.contains(tipo) ? Seccion::registro : Seccion::otra;
    }
    // !Option:, !Clear: and anything newer carry no transactions of ours.
    return Seccion::otra;
}

// Only consulted for the first non-blank line; "!Clear:" is not accepted there even though
// seccionDe knows it.
bool esCabeceraQif(const QString &linea)
{
    const QString c = linea.toLower();
    return c.startsWith(QLatin1String("!type:")) || c.startsWith(QLatin1String("!account")) || c.startsWith(QLatin1String("!option:"));
}

// Payee "SHOP" with memo "shop" gives "SHOP"; with memo "Card 12" it gives "SHOP — Card 12"; an
// empty payee gives the memo alone.
QString descripcion(const QString &beneficiario, const QString &memo)
{
    if (beneficiario.isEmpty())
        return memo;
    if (memo.isEmpty() || memo.compare(beneficiario, Qt::CaseInsensitive) == 0)
        return beneficiario;
    return beneficiario + QStringLiteral(" \u2014 ") + memo;
}

QString enLinea(int linea, const QString &texto)
{
    return QStringLiteral("line %1: %2").arg(linea).arg(texto);
}

} // namespace

Extracto LectorQif::leer(const QByteArray &bytes, std::optional<OrdenFecha> orden)
{
    if (bytes.size() > extracto::kTamanoMaximo)
        throw ErrorImportacion(Motivo::demasiadoGrande, QStringLiteral("%1 bytes").arg(bytes.size()));
    if (importacion::pareceBinario(bytes))
        throw ErrorImportacion(Motivo::noEsExtracto, QStringLiteral("binary file"));
    const QString texto = importacion::decodificar(bytes);
    // CRLF lines lose their CR when trimmed; only old Mac files end lines with CR alone.
    const QChar fin = texto.contains(QLatin1Char('\n')) ? QLatin1Char('\n') : QLatin1Char('\r');
    const QStringList lineas = texto.split(fin);

    Extracto e;
    e.formato = QStringLiteral("qif");
    QList<Registro> registros;
    Seccion seccion = Seccion::ninguna;
    Registro actual;
    QString cuentaActual;
    bool cabeceraVista = false;

    // Only a register record with fields is kept, under the account current when it closes; actual
    // is reset in every case so fields never cross a boundary.
    const auto cerrar = [&] {
        if (seccion == Seccion::registro && actual.tieneCampos) {
            actual.cuenta = cuentaActual;
            registros.append(actual);
            // The account whose transactions come first names the statement;
            // a name, never remembered as the bank's number.
            if (e.nombreCuenta.isEmpty())
                e.nombreCuenta = cuentaActual;
        }
        actual = Registro{};
    };

    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const QString linea = lineas[i].trimmed();
        const int numero = int(i) + 1;
        if (linea.isEmpty())
            continue;
        // Text whose first non-blank line is not a QIF header is refused at that line, so a CSV or
        // a note never gets read as empty registers.
        if (!cabeceraVista) {
            if (!esCabeceraQif(linea))
                throw ErrorImportacion(Motivo::noEsExtracto, enLinea(numero, QStringLiteral("no QIF header")));
            cabeceraVista = true;
        }
        // A header closes any open record before the section changes, so a file without "^" before
        // its next !Type still keeps that record.
        if (linea.front() == QLatin1Char('!')) {
            cerrar();
            seccion = seccionDe(linea);
            continue;
        }
        const QChar campo = linea.front();
        const QString valor = linea.mid(1).trimmed();
        if (campo == QLatin1Char('^')) {
            cerrar();
            continue;
        }
        // Inside !Account only the N name matters; the block's own "^" closes no record because
        // cerrar checks for a register section.
        if (seccion == Seccion::cuenta) {
            if (campo == QLatin1Char('N'))
                cuentaActual = valor;
            continue;
        }
        if (seccion != Seccion::registro)
            continue;
        // The record's line is its first field's, used when an error has no field of its own to
        // point at.
        if (!actual.tieneCampos)
            actual.linea = numero;
        actual.tieneCampos = true;
        switch (campo.unicode()) {
        case 'D':
            actual.fecha = valor;
            actual.lineaFecha = numero;
            break;
        case 'T':
            actual.importe = valor;
            actual.lineaImporte = numero;
            break;
        case 'U':
            // The same total; T wins when both are there.
            if (actual.importe.isEmpty()) {
                actual.importe = valor;
                actual.lineaImporte = numero;
            }
            break;
        case 'P': actual.beneficiario = valor; break;
        case 'M': actual.memo = valor; break;
        case '$': actual.partidas.append(valor); break;
        default: break; // N check number, L category, S/E split lines, C cleared, A address
        }
    }
    // Ends the last record, which many files leave without a closing "^".
    cerrar();
    if (!cabeceraVista)
        throw ErrorImportacion(Motivo::noEsExtracto, QStringLiteral("empty file"));
    if (registros.isEmpty())
        throw ErrorImportacion(Motivo::vacio, QStringLiteral("no transactions"));

    QList<importacion::PartesFecha> partes;
    QStringList importes;
    for (const Registro &r : std::as_const(registros)) {
        // A missing date throws at the record's first line; an unreadable one at its D line.
        if (r.fecha.isEmpty())
            throw ErrorImportacion(Motivo::fechas, enLinea(r.linea, QStringLiteral("transaction without a date")), r.linea);
        const auto p = importacion::leerPartesFecha(r.fecha);
        if (!p)
            throw ErrorImportacion(Motivo::fechas, enLinea(r.lineaFecha, r.fecha), r.lineaFecha);
        partes.append(*p);
        if (!r.importe.isEmpty())
            importes.append(r.importe);
        importes.append(r.partidas);
    }
    // Quicken's own default when every date reads both ways.
    const importacion::OrdenDetectado detectado = importacion::detectarOrden(partes, OrdenFecha::mesDia);
    e.orden = orden.value_or(detectado.orden);
    e.ordenAmbiguo = detectado.ambiguo;
    // Totals and split amounts are pooled, so one mark governs the whole file.
    const QChar decimal = importacion::detectarDecimal(importes);

    for (qsizetype i = 0; i < registros.size(); ++i) {
        const Registro &r = registros[i];
        MovimientoExtracto m;
        // Converting can still fail here when a chosen order does not fit a date, for instance a
        // first part of 13 read as the month.
        m.fecha = importacion::fechaEnOrden(partes[i], e.orden);
        if (!m.fecha.isValid())
            throw ErrorImportacion(Motivo::fechas, enLinea(r.lineaFecha, r.fecha), r.lineaFecha);
        if (!r.importe.isEmpty()) {
            const auto monto = importacion::leerImporte(r.importe, decimal);
            if (!monto)
                throw ErrorImportacion(Motivo::importes, enLinea(r.lineaImporte, r.importe), r.lineaImporte);
            m.monto = *monto;
        } else if (!r.partidas.isEmpty()) {
            for (const QString &p : r.partidas) {
                const auto monto = importacion::leerImporte(p, decimal);
                if (!monto)
                    throw ErrorImportacion(Motivo::importes, enLinea(r.linea, p), r.linea);
                m.monto += *monto;
            }
        } else {
            throw ErrorImportacion(Motivo::importes, enLinea(r.linea, QStringLiteral("transaction without an amount")), r.linea);
        }
        if (importacion::excedeMaximo(m.monto))
            throw ErrorImportacion(Motivo::importeExcesivo, enLinea(r.linea, r.importe), r.linea);
        m.descripcion = descripcion(r.beneficiario, r.memo);
        m.cuentaArchivo = r.cuenta;
        e.movimientos.append(m);
        // Account names are collected in order of first use; with fewer than two they are cleared,
        // so a single-account file offers no account choice.
        if (!e.cuentasArchivo.contains(r.cuenta))
            e.cuentasArchivo.append(r.cuenta);
    }
    if (e.cuentasArchivo.size() < 2)
        e.cuentasArchivo.clear();
    return e;
}
