/*
 * Loads the accounts, spaces and each space's sorted categories once, so the import screen can
 * offer them. The lookups then only scan those cached lists and never query the ledger again.
 * ReglasImportacion holds the screen's rules as plain static functions. These rules pick the
 * account to propose from three candidates in priority order, word file errors, skipped rows and
 * the final tally, decide whether a credit card's signs should be proposed reversed, and count
 * preview rows by state. None of them touch widgets, so they can be called and checked on their
 * own.
 */
#include "features/importacion/datos_importacion.h"
#include "ui/theme/estilo_categoria.h"

#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"

#include <algorithm>

DatosImportacion DatosImportacion::cargar()
{
    DatosImportacion d;
    d.cuentas = CuentaRepositorio().obtenerTodos(true);
    d.ambitos = AmbitoRepositorio().obtenerTodos(true);
    const CategoriaRepositorio categorias;
    // A space without an id gets no entry in the hash, so nombreCategoria and categoriasDe find
    // nothing for it.
    for (const Ambito &a : std::as_const(d.ambitos))
        if (a.id) {
            QList<Categoria> lista = categorias.obtenerPorAmbito(*a.id, true);
            // Sorted once here, so every later caller of categoriasDe sees the same order without
            // sorting again.
            EstiloCategoria::ordenar(lista);
            d.categoriasPorAmbito.insert(*a.id, lista);
        }
    return d;
}

std::optional<QString> DatosImportacion::nombreCategoria(qint64 ambitoId, qint64 categoriaId) const
{
    // value() on a space that is not in the hash yields an empty list, so an unknown space gives
    // nullopt without adding an entry.
    for (const Categoria &c : categoriasPorAmbito.value(ambitoId))
        if (c.id == categoriaId)
            return EstiloCategoria::nombreLocalizado(c);
    return std::nullopt;
}

QList<Categoria> DatosImportacion::categoriasDe(qint64 ambitoId, const QString &tipo) const
{
    QList<Categoria> r;
    // Matches the kind string exactly and keeps the order set in cargar.
    for (const Categoria &c : categoriasPorAmbito.value(ambitoId))
        if (c.tipo == tipo)
            r.append(c);
    return r;
}

std::optional<qint64> ReglasImportacion::cuentaInicial(const QList<Cuenta> &cuentas, std::optional<qint64> deNumero,
                                                       std::optional<qint64> pedida, std::optional<qint64> deFormato)
{
    // A candidate counts only when it is set and equals the id of some account in the given list;
    // any other id is passed over.
    const auto existe = [&](std::optional<qint64> id) {
        return id && std::any_of(cuentas.cbegin(), cuentas.cend(), [&](const Cuenta &c) { return c.id == id; });
    };
    // Tried in priority order and the first that exists wins. Example: deNumero 7 is not in the
    // list and pedida 3 is, so the result is 3 even if deFormato also exists.
    for (const auto &candidata : {deNumero, pedida, deFormato})
        if (existe(candidata))
            return candidata;
    return std::nullopt;
}

QString ReglasImportacion::textoOmitidas(const Extracto &e)
{
    QStringList partes;
    // Zero adds nothing, so a statement with no skipped rows gives an empty string.
    if (e.omitidasSinFecha == 1)
        partes << tr("1 row skipped: no date");
    else if (e.omitidasSinFecha > 1)
        partes << tr("%1 rows skipped: no date").arg(e.omitidasSinFecha);
    if (e.omitidasSinImporte == 1)
        partes << tr("1 row skipped: no amount");
    else if (e.omitidasSinImporte > 1)
        partes << tr("%1 rows skipped: no amount").arg(e.omitidasSinImporte);
    // Example: 1 row without a date and 3 without an amount give "1 row skipped: no date · 3 rows
    // skipped: no amount".
    return partes.join(QStringLiteral(" · "));
}

bool ReglasImportacion::proponerInvertir(const Cuenta &cuenta, const Extracto &extracto)
{
    if (cuenta.tipo != QLatin1String("tarjeta_credito"))
        return false;
    qsizetype positivos = 0;
    qsizetype negativos = 0;
    // A zero amount counts on neither side. Only a strict majority proposes reversing: 6 positive
    // against 5 negative does, 5 against 5 does not.
    for (const MovimientoExtracto &m : extracto.movimientos) {
        positivos += m.monto > 0 ? 1 : 0;
        negativos += m.monto < 0 ? 1 : 0;
    }
    return positivos > negativos;
}

QString ReglasImportacion::textoError(ErrorImportacion::Motivo motivo, int fila)
{
    using M = ErrorImportacion::Motivo;
    // First pass: messages that name the row when fila is above 0, and the reasons with a single
    // wording. A row-capable reason with fila 0 breaks out to the general wording below.
    switch (motivo) {
    case M::incompleto:
        return tr("This file is incomplete (cut short). Download it again.");
    case M::importeExcesivo:
        if (fila > 0)
            return tr("The amount in row %1 is over $999,999,999.99, the most one transaction can hold.").arg(fila);
        return tr("An amount in this file is over $999,999,999.99, the most one transaction can hold.");
    case M::ocupado:
        return tr("Another statement is still being read. Try again in a moment.");
    case M::fechas:
        if (fila > 0)
            return tr("The date in row %1 cannot be read. Check the date order.").arg(fila);
        break;
    case M::importes:
        if (fila > 0)
            return tr("The amount in row %1 cannot be read. Check the decimal separator.").arg(fila);
        break;
    case M::columnas:
        if (fila > 0)
            return tr("Row %1 has fewer cells than the columns chosen.").arg(fila);
        break;
    case M::otraColumna:
        if (fila > 0)
            return tr("Row %1 has words where the chosen columns should hold a date and an amount. Check which columns hold them.").arg(fila);
        break;
    default:
        break;
    }
    // Second pass: general wording. ilegible, and the reasons already answered above, fall through
    // to the generic text.
    switch (motivo) {
    case M::noEsExtracto:
        return tr("This file is not a bank statement. Export an OFX, QFX, QIF or CSV file from your bank's website and try again.");
    case M::vacio:
        return tr("This statement has no transactions.");
    case M::codificacion:
        return tr("The file's text is in an encoding Ordavi cannot read. Save it as UTF-8 and try again.");
    case M::columnas:
        return tr("Choose which columns hold the date and the amount.");
    case M::fechas:
        return tr("Some dates in this file cannot be read. Check the date order.");
    case M::importes:
        return tr("Some amounts in this file cannot be read. Check the decimal separator.");
    case M::demasiadoGrande:
        return tr("This file is too large to be a bank statement (over 20 MB).");
    case M::otraColumna:
        return tr("The chosen columns do not hold dates and amounts. Check which columns hold them.");
    case M::ilegible:
    case M::incompleto:
    case M::importeExcesivo:
    case M::ocupado:
        break;
    }
    return tr("The file could not be opened.");
}

QString ReglasImportacion::resumen(const ResultadoImportacion &r)
{
    // Added is the number of ids written; the other two counts come from the result as given.
    return tr("%1 added, %2 already there, %3 skipped").arg(r.ids.size()).arg(r.yaEstaban).arg(r.omitidas);
}

ReglasImportacion::Recuento ReglasImportacion::contar(const QList<FilaImportacion> &filas)
{
    // Each row adds to exactly one state counter. marcadas is counted separately, so a ticked
    // duplicate shows in both duplicados and marcadas.
    Recuento r;
    for (const FilaImportacion &f : filas) {
        switch (f.estado) {
        case EstadoFilaImportacion::nueva:
            ++r.nuevas;
            break;
        case EstadoFilaImportacion::yaImportada:
            ++r.yaImportadas;
            break;
        case EstadoFilaImportacion::posibleDuplicado:
            ++r.duplicados;
            break;
        }
        r.marcadas += f.marcada ? 1 : 0;
    }
    return r;
}
