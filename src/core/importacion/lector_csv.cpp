/*
 * Reads a delimited bank export in two steps. analizar decodes the bytes, picks the delimiter,
 * splits the rows, drops the preamble and decides whether the first row is a header. It then
 * proposes a MapeoCsv with a decimal mark and a date order; aTexto and desdeTexto store that
 * mapping as JSON and read it back. aplicar takes the analysis with a mapping, skips summary rows
 * at both ends and turns each remaining row into a MovimientoExtracto. It throws ErrorImportacion
 * with the row number at the first row it cannot read.
 */
#include "importacion/lector_csv.h"

#include "importacion/codificacion.h"
#include "importacion/valores_extracto.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>

using Motivo = ErrorImportacion::Motivo;

namespace {

// Rows enough to tell what each column holds; the date order alone looks at
// every row, since the first day past the 12th may come late.
constexpr qsizetype kMuestra = 2000;

// RFC 4180: quoted fields may hold the delimiter, line breaks and "" for a
// quote. Blank lines are dropped; cells are trimmed.
QList<QStringList> dividir(QStringView texto, QChar delimitador)
{
    // entreComillas is true inside a quoted field. citada marks a cell that opened with a quote,
    // so a later quote in it is kept as text and an empty quoted cell still counts as content.
    // Example: a,"b,c",d gives a | b,c | d, and "x""y" gives x"y.
    QList<QStringList> filas;
    QStringList fila;
    QString celda;
    bool entreComillas = false;
    bool citada = false;
    const auto terminarCelda = [&] {
        fila.append(celda.trimmed());
        celda.clear();
        citada = false;
    };
    const auto terminarFila = [&] {
        // A line with no cells, only blanks and no quote is dropped, so blank lines vanish. A line
        // holding only "" stays as one empty cell.
        const bool vacia = fila.isEmpty() && celda.trimmed().isEmpty() && !citada;
        terminarCelda();
        if (!vacia)
            filas.append(fila);
        fila.clear();
    };
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (entreComillas) {
            if (c != QLatin1Char('"'))
                celda += c;
            else if (i + 1 < n && texto[i + 1] == QLatin1Char('"'))
                celda += texto[++i];
            else
                entreComillas = false;
        } else if (c == QLatin1Char('"') && !citada && celda.trimmed().isEmpty()) {
            // A quote opens a field only at the start of a cell, with leading blanks allowed, and
            // clear drops those blanks. Anywhere else a quote is an ordinary character.
            entreComillas = citada = true;
            celda.clear();
        } else if (c == delimitador) {
            terminarCelda();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            terminarFila();
            // CR LF counts as one break; a lone CR or LF also ends the row.
            if (c == QLatin1Char('\r') && i + 1 < n && texto[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            celda += c;
        }
    }
    // Flushes a last row that has no line break after it.
    if (!fila.isEmpty() || !celda.trimmed().isEmpty() || citada)
        terminarFila();
    return filas;
}

// The column count most of the first rows share, and how many share it.
std::pair<int, int> columnasComunes(const QList<QStringList> &filas)
{
    // Only the first 20 rows vote. QMap walks widths in ascending order, and >= lets the wider
    // width take a tie: five rows of 3 cells and five of 4 give {4, 5}. No rows give {0, 0}.
    QMap<int, int> cuenta;
    for (qsizetype i = 0; i < qMin<qsizetype>(filas.size(), 20); ++i)
        ++cuenta[int(filas[i].size())];
    int columnas = 0;
    int filasIguales = 0;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it) {
        if (it.value() >= filasIguales) {
            columnas = it.key();
            filasIguales = it.value();
        }
    }
    return {columnas, filasIguales};
}

bool esFecha(const QString &celda)
{
    const auto p = importacion::leerPartesFecha(celda);
    if (!p)
        return false;
    // A cell is a date when its parts form a valid day as month-day or as day-month. Both orders
    // are tried, since the order is not known yet.
    return importacion::fechaEnOrden(*p, OrdenFecha::mesDia).isValid() || importacion::fechaEnOrden(*p, OrdenFecha::diaMes).isValid();
}

bool esNumero(const QString &celda)
{
    // A date is never a number, even when an amount reader would take it. Both decimal marks are
    // tried, because the mark is detected later from these same cells.
    return !esFecha(celda)
           && (importacion::leerImporte(celda, QLatin1Char('.')).has_value() || importacion::leerImporte(celda, QLatin1Char(',')).has_value());
}

// A row that reads as a movement: a date and a number beside it.
bool esFilaDatos(const QStringList &fila)
{
    bool fecha = false;
    bool numero = false;
    for (const QString &c : fila) {
        if (c.isEmpty())
            continue;
        // Only the first date cell counts as the date. A second one goes to esNumero, which
        // refuses dates, so two dates with no amount are not a data row.
        if (!fecha && esFecha(c))
            fecha = true;
        else if (esNumero(c))
            numero = true;
    }
    return fecha && numero;
}

bool esVacia(const QStringList &fila)
{
    return std::all_of(fila.cbegin(), fila.cend(), [](const QString &c) { return c.isEmpty(); });
}

// What the cells of each column are, over the data rows.
struct Columna {
    int llenas = 0;
    int fechas = 0;
    int numeros = 0;
    bool conDecimales = false; // a mark or a sign: money rather than a count or an id
    // Sum of the cell lengths, from which proponer averages to pick a description column.
    qsizetype largo = 0;
    // Counts cover non-empty cells only. A column is typed only when every filled cell is of one
    // kind, so one word in a column of dates leaves it untyped.
    bool esFecha() const { return llenas > 0 && fechas == llenas; }
    bool esNumero() const { return llenas > 0 && numeros == llenas; }
};

QList<Columna> tiposDe(const QList<QStringList> &filas)
{
    QList<Columna> columnas;
    for (const QStringList &fila : filas) {
        // Columns grow to the widest row seen. A short row leaves the columns past its end
        // untouched, so those counts come only from rows that reach them.
        if (columnas.size() < fila.size())
            columnas.resize(fila.size());
        for (qsizetype j = 0; j < fila.size(); ++j) {
            const QString &c = fila[j];
            if (c.isEmpty())
                continue;
            Columna &col = columnas[j];
            ++col.llenas;
            col.largo += c.size();
            if (esFecha(c)) {
                ++col.fechas;
            } else if (esNumero(c)) {
                ++col.numeros;
                if (c.contains(QLatin1Char('.')) || c.contains(QLatin1Char(',')) || c.contains(QLatin1Char('-')) || c.contains(QLatin1Char('(')))
                    col.conDecimales = true;
            }
        }
    }
    return columnas;
}

// A header name as words: lower case, accents and punctuation gone.
QStringList palabras(const QString &nombre)
{
    // NFD splits an accented letter into a base letter and a mark. Marks are dropped, and any
    // other non-alphanumeric character becomes a space. Example: "Fecha de operación" gives fecha,
    // de, operacion, and "Débito/Crédito" gives debito, credito.
    QString n = nombre.normalized(QString::NormalizationForm_D).toLower();
    QString limpio;
    for (const QChar c : std::as_const(n)) {
        if (c.isLetterOrNumber())
            limpio += c;
        else if (!c.isMark())
            limpio += QLatin1Char(' ');
    }
    return limpio.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool tieneAlguna(const QStringList &palabrasNombre, std::initializer_list<const char *> claves)
{
    // Whole words only, as palabras returns them, so "totalizado" does not match "total".
    return std::any_of(claves.begin(), claves.end(), [&](const char *k) { return palabrasNombre.contains(QLatin1String(k)); });
}

// "Total", "Closing balance": a line that sums the movements up.
bool esResumen(const QString &celda)
{
    const QStringList p = palabras(celda);
    return tieneAlguna(p, {"total", "totals", "totales", "subtotal", "balance", "saldo", "opening", "closing", "beginning", "ending", "inicial",
                           "final"});
}

enum class Campo { ninguno, saldo, fecha, descripcion, monto, debito, credito, id };

// The field a header name speaks of, and for descriptions how good a one it is (lower is better).
std::pair<Campo, int> campoDe(const QString &nombre)
{
    const QStringList p = palabras(nombre);
    const QString junto = p.join(QLatin1Char(' '));
    // Tests run in a fixed order and the first match decides. A balance word beats everything, so
    // "Balance amount" is saldo; a date word beats an amount word. The joined text catches
    // two-word phrases however they were punctuated, as in "Paid-Out".
    if (tieneAlguna(p, {"balance", "saldo"}))
        return {Campo::saldo, 0};
    const bool debito = tieneAlguna(p, {"debit", "debits", "debito", "debitos", "cargo", "cargos", "withdrawal", "withdrawals", "retiro", "retiros"})
                        || junto.contains(QLatin1String("paid out")) || junto.contains(QLatin1String("money out"));
    const bool credito = tieneAlguna(p,
                                     {"credit", "credits", "credito", "creditos", "abono", "abonos", "deposit", "deposits", "deposito", "depositos"})
                         || junto.contains(QLatin1String("paid in")) || junto.contains(QLatin1String("money in"));
    // "Debit/Credit" is an indicator column, not money.
    if (debito != credito)
        return {debito ? Campo::debito : Campo::credito, 0};
    if (debito)
        return {Campo::ninguno, 0};
    if (tieneAlguna(p, {"date", "fecha", "posted", "posting"}))
        return {Campo::fecha, 0};
    if (tieneAlguna(p, {"amount", "importe", "monto", "cantidad", "valor"}))
        return {Campo::monto, 0};
    if (tieneAlguna(p, {"id", "fitid", "reference", "referencia", "ref"}))
        return {Campo::id, 0};
    if (tieneAlguna(p, {"description", "descripcion", "concepto", "details", "detalle", "detalles", "narrative"}))
        return {Campo::descripcion, 0};
    if (tieneAlguna(p, {"payee", "beneficiario", "merchant", "comercio"}))
        return {Campo::descripcion, 1};
    if (tieneAlguna(p, {"memo", "nota", "notas"}))
        return {Campo::descripcion, 2};
    return {Campo::ninguno, 0};
}

// Two money columns where each row fills at most one: money out and money in.
bool complementarias(const QList<QStringList> &filas, int a, int b)
{
    // Fails at the first row that fills both columns. Succeeds only when each column is also empty
    // in some row, so two columns that are always full are not a pair. A cell past a row's end
    // counts as empty.
    bool algunaVaciaA = false;
    bool algunaVaciaB = false;
    for (const QStringList &f : filas) {
        const bool llenaA = a < f.size() && !f[a].isEmpty();
        const bool llenaB = b < f.size() && !f[b].isEmpty();
        if (llenaA && llenaB)
            return false;
        algunaVaciaA |= !llenaA;
        algunaVaciaB |= !llenaB;
    }
    return algunaVaciaA && algunaVaciaB;
}

int distintos(const QList<QStringList> &filas, int columna)
{
    // Case-folded, so CAFE and cafe count once; empty cells are not counted.
    QSet<QString> vistos;
    for (const QStringList &f : filas)
        if (columna < f.size() && !f[columna].isEmpty())
            vistos.insert(f[columna].toCaseFolded());
    return int(vistos.size());
}

MapeoCsv proponer(const QStringList &encabezados, const QList<QStringList> &filas, const QList<Columna> &tipos)
{
    // First pass, by header names: the first column naming a field keeps it, and saldo columns are
    // never mapped. Then fields still unmapped are taken from the column types. With empty rows
    // and types, as analizar calls it to test the header alone, the type pass finds nothing and
    // every description scores 0. The first description of the best rank then wins.
    MapeoCsv m;
    QSet<int> saldos;
    int rangoDescripcion = 99;
    int variedadDescripcion = -1;
    for (int j = 0; j < int(encabezados.size()); ++j) {
        const auto [campo, rango] = campoDe(encabezados[j]);
        switch (campo) {
        case Campo::saldo: saldos.insert(j); break;
        case Campo::fecha:
            if (m.fecha < 0)
                m.fecha = j;
            break;
        case Campo::monto:
            if (m.monto < 0)
                m.monto = j;
            break;
        case Campo::debito:
            if (m.debito < 0)
                m.debito = j;
            break;
        case Campo::credito:
            if (m.credito < 0)
                m.credito = j;
            break;
        case Campo::id:
            if (m.id < 0)
                m.id = j;
            break;
        case Campo::descripcion: {
            // "Details" may hold DEBIT/CREDIT beside "Description": of two
            // names as good, the column whose cells vary is the text.
            const int variedad = distintos(filas, j);
            if (rango < rangoDescripcion || (rango == rangoDescripcion && variedad > variedadDescripcion)) {
                m.descripcion = j;
                rangoDescripcion = rango;
                variedadDescripcion = variedad;
            }
            break;
        }
        case Campo::ninguno: break;
        }
    }
    // One way of writing money: a signed column wins over a pair beside it.
    if (m.monto >= 0)
        m.debito = m.credito = -1;

    const auto usada = [&](int j) {
        return saldos.contains(j) || j == m.fecha || j == m.descripcion || j == m.monto || j == m.debito || j == m.credito || j == m.id;
    };
    const int columnas = int(tipos.size());
    // The leftmost unused column whose every filled cell is a date.
    if (m.fecha < 0) {
        for (int j = 0; j < columnas && m.fecha < 0; ++j)
            if (!usada(j) && tipos[j].esFecha())
                m.fecha = j;
    }
    if (m.monto < 0 && m.debito < 0 && m.credito < 0) {
        QList<int> numericas;
        QList<int> dinero;
        for (int j = 0; j < columnas; ++j) {
            if (usada(j) || !tipos[j].esNumero())
                continue;
            numericas.append(j);
            if (tipos[j].conDecimales)
                dinero.append(j);
        }
        // Numeric columns holding a decimal mark, a minus or a parenthesis are preferred as money,
        // so an all-integer id column is passed over when a money column exists. Only the first
        // two candidates are tested as a debit/credit pair.
        const QList<int> &candidatas = dinero.isEmpty() ? numericas : dinero;
        if (candidatas.size() >= 2 && complementarias(filas, candidatas[0], candidatas[1])) {
            // Banks that split the amount put money out first.
            m.debito = candidatas[0];
            m.credito = candidatas[1];
        } else if (!candidatas.isEmpty()) {
            m.monto = candidatas[0];
        }
    }
    if (m.descripcion < 0) {
        // Among unused columns with at least one cell that is neither date nor number, the longest
        // average text wins. The average is taken over all rows, including those where the cell is
        // empty.
        double mejor = 0;
        for (int j = 0; j < columnas; ++j) {
            const Columna &c = tipos[j];
            if (usada(j) || c.llenas == 0 || c.fechas + c.numeros == c.llenas)
                continue;
            const double medio = double(c.largo) / double(filas.size());
            if (medio > mejor) {
                mejor = medio;
                m.descripcion = j;
            }
        }
    }
    return m;
}

QList<importacion::PartesFecha> partesDeColumna(const QList<QStringList> &filas, int columna)
{
    // Cells that do not read as a date, and rows too short for the column, are left out, so the
    // order is judged from readable dates only.
    QList<importacion::PartesFecha> partes;
    for (const QStringList &f : filas) {
        if (columna < f.size())
            if (const auto p = importacion::leerPartesFecha(f[columna]))
                partes.append(*p);
    }
    return partes;
}

QString enFila(qsizetype fila, const QString &texto)
{
    return QStringLiteral("row %1: %2").arg(fila).arg(texto);
}

const char *nombreOrden(OrdenFecha o)
{
    // These names are the values desdeTexto accepts back; the empty string after the switch is not
    // reached for a declared value.
    switch (o) {
    case OrdenFecha::mesDia: return "mesDia";
    case OrdenFecha::diaMes: return "diaMes";
    case OrdenFecha::anioMes: return "anioMes";
    }
    return "";
}

} // namespace

bool MapeoCsv::valido() const
{
    // A mapping needs a date column and exactly one way of reading money: a signed amount column,
    // or at least one of debit and credit. -1 means unmapped, and no lower value is allowed. No
    // column may serve two fields. Example: monto 2 with debito 3 is refused, as is fecha 0 with
    // id 0.
    if (fecha < 0)
        return false;
    const bool conMonto = monto >= 0;
    const bool conPar = debito >= 0 || credito >= 0;
    if (conMonto == conPar)
        return false;
    if (decimal != QLatin1Char('.') && decimal != QLatin1Char(','))
        return false;
    QSet<int> vistos;
    for (const int j : {fecha, descripcion, monto, debito, credito, id}) {
        if (j < -1)
            return false;
        if (j >= 0 && vistos.contains(j))
            return false;
        if (j >= 0)
            vistos.insert(j);
    }
    return true;
}

QString MapeoCsv::aTexto() const
{
    // Compact JSON with every index, the date order by name and the decimal mark as a
    // one-character string.
    const QJsonObject o{{QStringLiteral("fecha"), fecha},
                        {QStringLiteral("descripcion"), descripcion},
                        {QStringLiteral("monto"), monto},
                        {QStringLiteral("debito"), debito},
                        {QStringLiteral("credito"), credito},
                        {QStringLiteral("id"), id},
                        {QStringLiteral("orden"), QLatin1String(nombreOrden(orden))},
                        {QStringLiteral("decimal"), QString(decimal)}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<MapeoCsv> MapeoCsv::desdeTexto(const QString &texto)
{
    // Anything that is not a JSON object is refused.
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    MapeoCsv m;
    // A column left out is a column not mapped.
    const auto indice = [&](const char *clave, int &destino) {
        const QJsonValue v = o.value(QLatin1String(clave));
        if (v.isUndefined())
            return true;
        // An index must be a whole JSON number: 3 and 3.0 pass, while 2.5 or "3" fail. toInt gives
        // 0 for a value outside int range, so 1e10 fails too.
        if (!v.isDouble() || v.toDouble() != double(v.toInt()))
            return false;
        destino = v.toInt();
        return true;
    };
    if (!indice("fecha", m.fecha) || !indice("descripcion", m.descripcion) || !indice("monto", m.monto) || !indice("debito", m.debito)
        || !indice("credito", m.credito) || !indice("id", m.id))
        return std::nullopt;
    // orden and decimal are required. A missing or unknown order name, or a decimal that is not
    // exactly one character, refuses the whole text; valido then checks the combination.
    const QString orden = o.value(QStringLiteral("orden")).toString();
    if (orden == QLatin1String("mesDia"))
        m.orden = OrdenFecha::mesDia;
    else if (orden == QLatin1String("diaMes"))
        m.orden = OrdenFecha::diaMes;
    else if (orden == QLatin1String("anioMes"))
        m.orden = OrdenFecha::anioMes;
    else
        return std::nullopt;
    const QString decimal = o.value(QStringLiteral("decimal")).toString();
    if (decimal.size() != 1)
        return std::nullopt;
    m.decimal = decimal.front();
    if (!m.valido())
        return std::nullopt;
    return m;
}

int AnalisisCsv::numeroColumnas() const
{
    // The widest of the header and every row, since rows may be ragged.
    qsizetype n = encabezados.size();
    for (const QStringList &fila : filas)
        n = std::max(n, fila.size());
    return int(n);
}

bool AnalisisCsv::admite(const MapeoCsv &m) const
{
    // Valid, and every mapped index below numeroColumnas; -1 passes the bound.
    if (!m.valido())
        return false;
    const int n = numeroColumnas();
    for (const int c : {m.fecha, m.descripcion, m.monto, m.debito, m.credito, m.id})
        if (c >= n)
            return false;
    return true;
}

AnalisisCsv LectorCsv::analizar(const QByteArray &bytes)
{
    // Both checks come before decoding, so an oversized file is never decoded.
    if (bytes.size() > extracto::kTamanoMaximo)
        throw ErrorImportacion(Motivo::demasiadoGrande, QStringLiteral("%1 bytes").arg(bytes.size()));
    if (importacion::pareceBinario(bytes))
        throw ErrorImportacion(Motivo::noEsExtracto, QStringLiteral("binary file"));
    const QString texto = importacion::decodificar(bytes);

    // The delimiter that gives most of the first rows one shared width; on a
    // tie the rarer characters win, since a decimal comma splits amounts too.
    AnalisisCsv a;
    int mejorFilas = 0;
    int anchura = 0;
    // Only the first 64K characters vote. A candidate needs more than one column and strictly more
    // agreeing rows than the best so far, so a tie keeps the earlier character. Example: rows like
    // 2026-03-04;Cafe;-3,50 agree at width 3 under ';' and at width 4 under ','; both count every
    // row, and ';' stays.
    const QStringView inicio = QStringView(texto).first(qMin<qsizetype>(texto.size(), 64 * 1024));
    for (const QChar c : {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char('|'), QLatin1Char(',')}) {
        const auto [columnas, filasIguales] = columnasComunes(dividir(inicio, c));
        if (columnas > 1 && filasIguales > mejorFilas) {
            mejorFilas = filasIguales;
            anchura = columnas;
            a.delimitador = c;
        }
    }
    // No candidate split the rows into two or more columns.
    if (mejorFilas == 0)
        throw ErrorImportacion(Motivo::noEsExtracto, QStringLiteral("one column"));

    QList<QStringList> filas = dividir(texto, a.delimitador);
    // The table starts at the first run of rows that read as movements; the
    // row above it may be its header, and anything higher (a summary, the
    // account, rows padded with delimiters to the table's width) is not
    // part of it. A lone movement-like line is summary only when a header
    // follows it: a short or blank-amount row inside the table must break
    // the run loudly at its row, never silently drop the rows above it.
    const auto nombraCampos = [](const QStringList &f) {
        bool fecha = false;
        bool importe = false;
        for (const QString &c : f) {
            const Campo campo = campoDe(c).first;
            fecha = fecha || campo == Campo::fecha;
            importe = importe || campo == Campo::monto || campo == Campo::debito || campo == Campo::credito;
        }
        return fecha && importe;
    };
    qsizetype inicioDatos = -1;
    qsizetype cabecera = -1; // the row above the run, blank rows passed over
    {
        // Blank rows ("||") neither start nor break a run.
        QList<qsizetype> llenas;
        // Only the first 200 non-blank rows are examined.
        for (qsizetype i = 0; i < filas.size() && llenas.size() < 200; ++i)
            if (!esVacia(filas[i]))
                llenas.append(i);
        QList<bool> datos(llenas.size());
        for (qsizetype k = 0; k < llenas.size(); ++k)
            datos[k] = esFilaDatos(filas[llenas[k]]);
        const qsizetype totalDatos = std::count(datos.cbegin(), datos.cend(), true);
        qsizetype vistos = 0;
        for (qsizetype k = 0; k < llenas.size() && inicioDatos < 0; ++k) {
            if (!datos[k])
                continue;
            // necesarios is 2 unless fewer data rows remain, so a lone last data row needs only
            // itself. Example: a balance line that looks like a movement, then a header naming
            // date and amount, then movements. At the balance line the run is 1 of 2 and a header
            // follows, so it is passed over. The first movement has a run of 2 and becomes
            // inicioDatos, and the header becomes cabecera.
            const qsizetype necesarios = qMin<qsizetype>(2, totalDatos - vistos);
            qsizetype corrida = 0;
            while (k + corrida < llenas.size() && datos[k + corrida] && corrida < necesarios)
                ++corrida;
            bool cabeceraDespues = false;
            for (qsizetype j = k + corrida; j < llenas.size() && !cabeceraDespues; ++j)
                cabeceraDespues = !datos[j] && nombraCampos(filas[llenas[j]]);
            if (corrida >= necesarios || !cabeceraDespues) {
                inicioDatos = llenas[k];
                cabecera = k > 0 ? llenas[k - 1] : -1;
            }
            // vistos counts the data rows already judged, so totalDatos - vistos is how many
            // remain, the current one included.
            ++vistos;
        }
    }
    qsizetype quitadas = 0;
    // Rows above the header are dropped; with cabecera 0 nothing lies above it. quitadas counts
    // removed rows so error row numbers can be mapped back.
    if (cabecera > 0) {
        filas.remove(0, cabecera);
        quitadas = cabecera;
    } else if (inicioDatos < 0) {
        // Lines before the table (an account number, the period) are narrower
        // than it; a header may be too, when the rows end with a delimiter.
        const auto esPreambulo = [&](const QStringList &f) {
            const bool nombra = std::any_of(f.cbegin(), f.cend(), [](const QString &c) { return campoDe(c).first != Campo::ninguno; });
            const bool datos = std::any_of(f.cbegin(), f.cend(), [](const QString &c) { return esFecha(c) || esNumero(c); });
            return f.size() < anchura && (!nombra || datos);
        };
        // A row narrower than the chosen width is preamble, unless it names a field and holds no
        // date or number, which is how a short header looks.
        while (!filas.isEmpty() && esPreambulo(filas.front())) {
            filas.removeFirst();
            ++quitadas;
        }
    }

    // The first row is a header when a column typed by the rows below holds
    // something else there, or, with nothing to compare, when it names fields.
    if (!filas.isEmpty() && (inicioDatos < 0 || cabecera >= 0)) {
        // Reached when no run of movements was found, or when a row sits right above the run. A
        // run starting at the first row has no header to test.
        const QStringList &primera = filas.front();
        const QList<QStringList> resto = filas.mid(1, kMuestra);
        const QList<Columna> tipos = tiposDe(resto);
        bool hayTipadas = false;
        bool distinta = false;
        for (qsizetype j = 0; j < qMin(primera.size(), tipos.size()); ++j) {
            const QString &c = primera[j];
            if (tipos[j].esFecha() || tipos[j].esNumero())
                hayTipadas = true;
            if (!c.isEmpty() && ((tipos[j].esFecha() && !esFecha(c)) || (tipos[j].esNumero() && !esNumero(c))))
                distinta = true;
        }
        const bool nombra = std::any_of(primera.cbegin(), primera.cend(), [](const QString &c) { return campoDe(c).first != Campo::ninguno; });
        // With no typed column to compare, the row is a header when it names a field and holds no
        // date or number.
        if (!hayTipadas) {
            const bool datos = std::any_of(primera.cbegin(), primera.cend(), [](const QString &c) { return esFecha(c) || esNumero(c); });
            distinta = nombra && !datos;
        }
        a.tieneEncabezado = distinta;
        // Above a run of movements, a row that is no header is preamble.
        if (!distinta && cabecera >= 0 && !esFilaDatos(primera)) {
            filas.removeFirst();
            ++quitadas;
        }
    }
    // The header leaves the rows and counts as one more row before them.
    if (a.tieneEncabezado) {
        a.encabezados = filas.takeFirst();
        ++quitadas;
    }
    a.filas = filas;
    // aplicar reports a row as its index plus filasAntes plus 1, counted among the rows dividir
    // kept; blank lines are not counted.
    a.filasAntes = int(quitadas);

    const QList<QStringList> muestra = a.filas.mid(0, kMuestra);
    const QList<Columna> tipos = tiposDe(muestra);
    // Every non-empty cell that is not a date is a candidate amount, descriptions included;
    // detectarDecimal chooses the mark from them.
    QStringList importes;
    for (const QStringList &f : muestra)
        for (const QString &c : f)
            if (!c.isEmpty() && !esFecha(c))
                importes.append(c);
    a.decimal = importacion::detectarDecimal(importes);
    // True when at least one cell reads with the chosen mark and not with the other.
    a.decimalSeguro = std::any_of(importes.cbegin(), importes.cend(), [&](const QString &i) {
        const QChar otro = a.decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        return importacion::leerImporte(i, a.decimal).has_value() && !importacion::leerImporte(i, otro).has_value();
    });

    {
        // The header names alone, with no rows or types, must give a date and some amount column.
        const MapeoCsv porNombres = proponer(a.encabezados, {}, {});
        a.encabezadoCompleto = a.tieneEncabezado && porNombres.fecha >= 0 && (porNombres.monto >= 0 || porNombres.debito >= 0 || porNombres.credito >= 0);
    }
    a.mapeo = proponer(a.encabezados, muestra, tipos);
    a.mapeo.decimal = a.decimal;
    if (a.mapeo.fecha >= 0) {
        const QList<importacion::PartesFecha> partes = partesDeColumna(a.filas, a.mapeo.fecha);
        // Decimal commas and dotted dates are European: day first when in doubt.
        const bool europeo = a.decimal == QLatin1Char(',')
                             || std::any_of(partes.cbegin(), partes.cend(), [](const auto &p) { return p.separador == QLatin1Char('.'); });
        // The order is judged over every row of a.filas, not only the sample. ordenAmbiguo passes
        // on whether more than one order fits.
        const importacion::OrdenDetectado o = importacion::detectarOrden(partes, europeo ? OrdenFecha::diaMes : OrdenFecha::mesDia);
        a.mapeo.orden = o.orden;
        a.ordenAmbiguo = o.ambiguo;
    }
    return a;
}

QString AnalisisCsv::disposicion() const
{
    // A key for the file's layout. Without a header it is the column count and the delimiter, such
    // as "#5;". With one, each header is reduced to its words and joined by '|', so "Fecha Valor"
    // and "Importe (€)" give "fecha valor|importe".
    if (!tieneEncabezado)
        return QStringLiteral("#%1%2").arg(numeroColumnas()).arg(delimitador);
    QStringList celdas;
    for (const QString &c : encabezados)
        celdas << palabras(c).join(QLatin1Char(' '));
    return celdas.join(QLatin1Char('|'));
}

Extracto LectorCsv::aplicar(const AnalisisCsv &analisis, const MapeoCsv &mapeo)
{
    // The mapping may come from the user or from desdeTexto, so it is checked again here.
    if (!mapeo.valido())
        throw ErrorImportacion(Motivo::columnas, QStringLiteral("invalid mapping %1").arg(mapeo.aTexto()));
    Extracto e;
    e.formato = QStringLiteral("csv");
    e.orden = mapeo.orden;
    // Ambiguity is judged again for the chosen date column, with the chosen order as fallback,
    // since the mapping may differ from the one proposed.
    e.ordenAmbiguo = importacion::detectarOrden(partesDeColumna(analisis.filas, mapeo.fecha), mapeo.orden).ambiguo;
    // -1 for an unmapped field never raises the maximum, and a row with no more cells than mayor
    // is too short.
    const int mayor = std::max({mapeo.fecha, mapeo.descripcion, mapeo.monto, mapeo.debito, mapeo.credito, mapeo.id});
    const auto enArchivo = [&](qsizetype i) { return int(i) + analisis.filasAntes + 1; };
    const auto filaCorta = [&](qsizetype i) {
        const int fila = enArchivo(i);
        const qsizetype celdas = analisis.filas[i].size();
        return ErrorImportacion(Motivo::columnas, enFila(fila, QStringLiteral("%1 cells, column %2 mapped").arg(celdas).arg(mayor + 1)), fila);
    };

    // A totals line after the movements, an opening balance before them:
    // no date or no amount, at the edges only. In the middle it is an error.
    enum class Falta { nada, fecha, importe };
    // An empty date cell, or one that is no date and holds a summary word, means no date. An
    // unreadable date without such a word gives Falta::nada here and fails later as fechas.
    // value() gives an empty string past a row's end, so a short row counts as lacking its amount.
    // With a pair, the amount is missing only when both cells are empty.
    const auto falta = [&](const QStringList &f) {
        const QString fecha = f.value(mapeo.fecha);
        if (fecha.isEmpty() || (!importacion::leerPartesFecha(fecha) && esResumen(fecha)))
            return Falta::fecha;
        const bool sinImporte = mapeo.monto >= 0 ? f.value(mapeo.monto).isEmpty()
                                                 : f.value(mapeo.debito).isEmpty() && f.value(mapeo.credito).isEmpty();
        return sinImporte ? Falta::importe : Falta::nada;
    };
    qsizetype desde = 0;
    qsizetype hasta = analisis.filas.size();
    const auto omitir = [&](const QStringList &f) {
        if (esVacia(f))
            return true;
        switch (falta(f)) {
        case Falta::fecha: ++e.omitidasSinFecha; return true;
        case Falta::importe: ++e.omitidasSinImporte; return true;
        case Falta::nada: break;
        }
        return false;
    };
    // Only leading and trailing rows are skipped and counted. Example: a last row Total;;-120,00
    // whose date column holds "Total" adds one to omitidasSinFecha. Between movements, only blank
    // rows are skipped.
    while (desde < hasta && omitir(analisis.filas[desde]))
        ++desde;
    while (hasta > desde && omitir(analisis.filas[hasta - 1]))
        --hasta;

    // A column of words where dates or amounts should be is another column,
    // not another date order or decimal mark: say so.
    const auto soloPalabras = [&](int columna) {
        // Looks only over the kept range. When no cell there holds a digit, the error becomes
        // otraColumna instead of fechas or importes.
        for (qsizetype i = desde; i < hasta; ++i) {
            const QString c = analisis.filas[i].value(columna);
            if (std::any_of(c.cbegin(), c.cend(), [](QChar ch) { return ch.isDigit(); }))
                return false;
        }
        return true;
    };
    for (qsizetype i = desde; i < hasta; ++i) {
        const QStringList &f = analisis.filas[i];
        if (esVacia(f))
            continue;
        const int fila = enArchivo(i);
        // Checked before any cell is read, so the indexing below never goes past the row.
        if (mayor >= f.size())
            throw filaCorta(i);
        MovimientoExtracto m;
        const auto partes = importacion::leerPartesFecha(f[mapeo.fecha]);
        // Parts are combined in the mapped order. 13/02/2026 under mesDia is no valid date and
        // throws for its row.
        if (partes)
            m.fecha = importacion::fechaEnOrden(*partes, mapeo.orden);
        if (!m.fecha.isValid())
            throw ErrorImportacion(soloPalabras(mapeo.fecha) ? Motivo::otraColumna : Motivo::fechas, enFila(fila, f[mapeo.fecha]), fila);
        // vaciaEsCero lets one side of a debit/credit pair be empty, while a signed amount column
        // must hold a value. Each amount is also checked against the largest one a transaction may
        // carry.
        const auto leer = [&](int columna, bool vaciaEsCero) -> double {
            const QString &c = f[columna];
            if (c.isEmpty() && vaciaEsCero)
                return 0;
            const auto v = importacion::leerImporte(c, mapeo.decimal);
            if (!v)
                throw ErrorImportacion(soloPalabras(columna) ? Motivo::otraColumna : Motivo::importes, enFila(fila, c), fila);
            if (importacion::excedeMaximo(*v))
                throw ErrorImportacion(Motivo::importeExcesivo, enFila(fila, c), fila);
            return *v;
        };
        if (mapeo.monto >= 0) {
            m.monto = leer(mapeo.monto, false);
        } else {
            // Each column says its direction: money out and money in are
            // taken by size, whether the bank prints them signed or not.
            const double debito = mapeo.debito >= 0 ? leer(mapeo.debito, true) : 0;
            const double credito = mapeo.credito >= 0 ? leer(mapeo.credito, true) : 0;
            // Example: a debit of -45,00 or 45,00 with an empty credit gives 0 - 45 = -45. The
            // difference is checked against the maximum again.
            m.monto = std::abs(credito) - std::abs(debito);
            if (importacion::excedeMaximo(m.monto))
                throw ErrorImportacion(Motivo::importeExcesivo, enFila(fila, QString::number(m.monto, 'f', 2)), fila);
        }
        // simplified collapses inner runs of whitespace into one space; the id is only trimmed.
        if (mapeo.descripcion >= 0)
            m.descripcion = f[mapeo.descripcion].simplified();
        if (mapeo.id >= 0)
            m.idBanco = f[mapeo.id].trimmed();
        e.movimientos.append(m);
    }
    // Example: monto mapped to column 4 while every row has 3 cells. Each row lacks the amount,
    // all are skipped as edges, and the first is reported as too short rather than the file as
    // empty.
    if (e.movimientos.isEmpty()) {
        // Every row lacking the mapped amount because it ends before that
        // column is a wrong mapping, not an empty statement.
        for (qsizetype i = 0; i < analisis.filas.size(); ++i) {
            const QStringList &f = analisis.filas[i];
            if (!esVacia(f) && mayor >= f.size() && falta(f) == Falta::importe)
                throw filaCorta(i);
        }
        throw ErrorImportacion(Motivo::vacio, QStringLiteral("no rows"));
    }
    return e;
}
