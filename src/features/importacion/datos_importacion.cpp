#include "features/importacion/datos_importacion.h"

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
    for (const Ambito &a : std::as_const(d.ambitos))
        if (a.id)
            d.categoriasPorAmbito.insert(*a.id, categorias.obtenerPorAmbito(*a.id, true));
    return d;
}

std::optional<QString> DatosImportacion::nombreCategoria(qint64 ambitoId, qint64 categoriaId) const
{
    for (const Categoria &c : categoriasPorAmbito.value(ambitoId))
        if (c.id == categoriaId)
            return c.nombre;
    return std::nullopt;
}

QList<Categoria> DatosImportacion::categoriasDe(qint64 ambitoId, const QString &tipo) const
{
    QList<Categoria> r;
    for (const Categoria &c : categoriasPorAmbito.value(ambitoId))
        if (c.tipo == tipo)
            r.append(c);
    return r;
}

std::optional<qint64> ReglasImportacion::cuentaInicial(const QList<Cuenta> &cuentas, std::optional<qint64> pedida,
                                                       std::optional<qint64> deNumero, std::optional<qint64> anterior)
{
    const auto existe = [&](std::optional<qint64> id) {
        return id && std::any_of(cuentas.cbegin(), cuentas.cend(), [&](const Cuenta &c) { return c.id == id; });
    };
    for (const auto &candidata : {pedida, deNumero, anterior})
        if (existe(candidata))
            return candidata;
    if (!cuentas.isEmpty())
        return cuentas.first().id;
    return std::nullopt;
}

QString ReglasImportacion::textoError(ErrorImportacion::Motivo motivo)
{
    using M = ErrorImportacion::Motivo;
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
    case M::ilegible:
        break;
    }
    return tr("The file could not be opened.");
}

QString ReglasImportacion::resumen(const ResultadoImportacion &r)
{
    return tr("%1 added, %2 already there, %3 skipped").arg(r.ids.size()).arg(r.yaEstaban).arg(r.omitidas);
}

ReglasImportacion::Recuento ReglasImportacion::contar(const QList<FilaImportacion> &filas)
{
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
