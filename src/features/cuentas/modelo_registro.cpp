/*
 * Serves an account's register to a Qt list view: one row per movement read so far and, once no
 * page remains, one extra opening-balance row after the last movement. Every role is answered from
 * the FilaRegistro the register holds, or from the account's opening balance for that extra row.
 * fetchMore reads the next page first and only then announces and adds the rows, so the view never
 * counts a row the data cannot back. A failed read stops further fetching for this model.
 */
#include "features/cuentas/modelo_registro.h"

#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"

#include <exception>

ModeloRegistro::ModeloRegistro(RegistroCuenta registro, QObject *padre) : QAbstractListModel(padre), _registro(std::move(registro)) {}

// The opening row sits one past the last movement read and exists only when no page remains: with
// 3 rows read and hayMas false, row 3 is the opening row.
bool ModeloRegistro::esApertura(int fila) const
{
    return !_registro.hayMas() && fila == _registro.filas().size();
}

std::optional<Transaccion> ModeloRegistro::transaccion(int fila) const
{
    if (fila < 0 || fila >= _registro.filas().size())
        return std::nullopt;
    return _registro.filas()[fila].transaccion;
}

int ModeloRegistro::rowCount(const QModelIndex &padre) const
{
    if (padre.isValid())
        return 0;
    // With 100 rows read and more pages left this gives 100; with 42 rows and nothing left, 43,
    // the last being the opening row.
    return int(_registro.filas().size()) + (_registro.hayMas() ? 0 : 1);
}

Qt::ItemFlags ModeloRegistro::flags(const QModelIndex &indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QString ModeloRegistro::textoAccesible(int fila) const
{
    if (esApertura(fila))
        return tr("Opening balance, %1").arg(formatearMoneda(reglas_registro::dolares(_registro.saldoInicialCentavos())));
    const FilaRegistro &f = _registro.filas()[fila];
    const QString fecha = fechas::formatear(fechas::desdeTexto(f.transaccion.fecha), QStringLiteral("yMMMd"));
    return tr("%1, %2, %3, balance %4")
        .arg(fecha, f.transaccion.descripcion, reglas_registro::textoEfecto(f.efectoCentavos),
             formatearMoneda(reglas_registro::dolares(f.saldoCentavos)));
}

QVariant ModeloRegistro::data(const QModelIndex &indice, int rol) const
{
    // Checked against rowCount, not filas(), so the opening row's index is accepted; the text
    // roles and the opening branch answer it before filas() is indexed.
    if (!indice.isValid() || indice.row() < 0 || indice.row() >= rowCount())
        return {};
    const int fila = indice.row();
    // Display, accessible and tooltip text are the same single string, so a tooltip reads as a
    // screen reader would.
    if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole || rol == Qt::ToolTipRole)
        return textoAccesible(fila);
    // The opening row has no FilaRegistro; roles it does not list, such as rolFecha or rolEfecto,
    // come back as empty variants.
    if (esApertura(fila)) {
        const qint64 inicial = _registro.saldoInicialCentavos();
        switch (rol) {
        case rolDescripcion:
            return tr("Opening balance");
        case rolSubtitulo:
            return tr("Before the first movement");
        case rolSaldo:
            return formatearMoneda(reglas_registro::dolares(inicial));
        case rolSaldoCentavos:
            return inicial;
        case rolApertura:
            return true;
        case rolTipo:
            return QString();
        default:
            return {};
        }
    }
    const FilaRegistro &f = _registro.filas()[fila];
    switch (rol) {
    case rolDescripcion:
        return f.transaccion.descripcion;
    case rolSubtitulo:
        return _registro.subtitulo(f.transaccion);
    case rolFecha:
        return fechas::formatear(fechas::desdeTexto(f.transaccion.fecha), QStringLiteral("yMMMd"));
    case rolMonto:
        return reglas_registro::textoEfecto(f.efectoCentavos);
    case rolEfecto:
        return f.efectoCentavos;
    case rolSaldo:
        return formatearMoneda(reglas_registro::dolares(f.saldoCentavos));
    case rolSaldoCentavos:
        return f.saldoCentavos;
    case rolTipo:
        return f.transaccion.tipo;
    case rolApertura:
        return false;
    case rolIdTransaccion:
        return f.transaccion.id.value_or(0);
    default:
        return {};
    }
}

bool ModeloRegistro::canFetchMore(const QModelIndex &padre) const
{
    // After a failed read this stays false until a new model is built, so scrolling does not
    // retry.
    return !padre.isValid() && _registro.hayMas() && !_fallo;
}

void ModeloRegistro::fetchMore(const QModelIndex &padre)
{
    if (!canFetchMore(padre))
        return;
    RegistroCuenta::PaginaMovimientos pagina;
    try {
        pagina = _registro.leerSiguiente();
    } catch (const std::exception &e) {
        // Not tried again on every scroll; reopening the register reads it anew.
        _fallo = true;
        emit errorAlCargar(QString::fromUtf8(e.what()));
        return;
    }
    // The new movements start at the old row count, and the opening row, when it comes, lands
    // right after them.
    const int antes = int(_registro.filas().size());
    // The rows that came, and the opening row when they were the last.
    const int nuevas = int(pagina.movimientos.size()) + (pagina.hayMas ? 0 : 1);
    // With 100 rows read and a final page of 30, nuevas is 31, so rows 100 to 130 are announced:
    // 30 movements and the opening row.
    beginInsertRows({}, antes, antes + nuevas - 1);
    // Added between the begin and end calls because agregar changes both filas() and hayMas(), and
    // so rowCount, which the view must already have been told about.
    _registro.agregar(pagina);
    endInsertRows();
}
