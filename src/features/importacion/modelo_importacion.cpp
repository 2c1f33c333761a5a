/*
 * Presents the preview rows as a six-column table with tick, date, description, amount, category
 * and state. The screen calls establecer after each recomputation. That resets the model and emits
 * marcasCambiadas so the tally and Import button refresh. Ticks change through setData or
 * marcarTodas. Categories change through cambiarCategoria, which the category editor reaches via
 * setData with kRolCategoria and which may spread the choice to matching rows. Category names are
 * looked up through a pointer to the screen's DatosImportacion, which must outlive the rows shown.
 */
#include "features/importacion/modelo_importacion.h"

#include "ui/theme/app_theme.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"

#include <cmath>

ModeloImportacion::ModeloImportacion(QObject *padre) : QAbstractTableModel(padre) {}

void ModeloImportacion::establecer(const QList<FilaImportacion> &filas, const DatosImportacion *datos,
                                   std::optional<qint64> ambitoId)
{
    // A full reset, because the whole list is replaced. Views drop open editors and selections
    // that pointed at the old rows.
    beginResetModel();
    _filas = filas;
    _datos = datos;
    _ambitoId = ambitoId;
    endResetModel();
    // Emitted even when nothing was ticked, so the tally describes the new rows.
    emit marcasCambiadas();
}

void ModeloImportacion::marcarTodas(bool marcada)
{
    // With no rows, index(-1, …) would make an invalid range for dataChanged.
    if (_filas.isEmpty())
        return;
    for (FilaImportacion &f : _filas)
        f.marcada = marcada;
    // Only the tick column changes, and naming CheckStateRole tells views that no other role needs
    // repainting.
    emit dataChanged(index(0, colMarca), index(int(_filas.size()) - 1, colMarca), {Qt::CheckStateRole});
    emit marcasCambiadas();
}

int ModeloImportacion::cambiarCategoria(int fila, std::optional<qint64> categoriaId, bool aIguales)
{
    if (fila < 0 || fila >= _filas.size())
        return 0;
    // The kind and cleaned description are copied before the loop. Non-const _filas[i] may detach
    // a list still shared with the caller, and that would leave elegida pointing at the old copy.
    const FilaImportacion &elegida = _filas.at(fila);
    const QString tipo = elegida.tipo();
    const QString limpia = ServicioImportacion::limpiarDescripcion(elegida.movimiento.descripcion);
    int cambiadas = 0;
    for (int i = 0; i < _filas.size(); ++i) {
        FilaImportacion &f = _filas[i];
        // Example: with aIguales, choosing a category on a "gasto" row also changes every other
        // "gasto" row with the same cleaned description. An "ingreso" row with that description is
        // left alone.
        const bool es = i == fila
                        || (aIguales && f.tipo() == tipo && ServicioImportacion::limpiarDescripcion(f.movimiento.descripcion) == limpia);
        // Rows that already hold the category are neither counted nor signalled, so the return
        // value is the number of real changes and may be 0.
        if (!es || f.categoriaId == categoriaId)
            continue;
        f.categoriaId = categoriaId;
        ++cambiadas;
        // One signal per changed row rather than one range, since the matching rows need not be
        // next to each other.
        emit dataChanged(index(i, colCategoria), index(i, colCategoria));
    }
    return cambiadas;
}

QString ModeloImportacion::textoEstado(EstadoFilaImportacion estado)
{
    switch (estado) {
    case EstadoFilaImportacion::nueva:
        return tr("New");
    case EstadoFilaImportacion::yaImportada:
        return tr("Already imported");
    case EstadoFilaImportacion::posibleDuplicado:
        return tr("Possible duplicate");
    }
    // Reached only for a value outside the three handled, and gives an empty string.
    return {};
}

int ModeloImportacion::rowCount(const QModelIndex &padre) const
{
    // A flat table: only the invisible root has rows.
    return padre.isValid() ? 0 : int(_filas.size());
}

int ModeloImportacion::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : kColumnas;
}

QVariant ModeloImportacion::data(const QModelIndex &indice, int rol) const
{
    // Guards against an index that is left over from before a reset.
    if (!indice.isValid() || indice.row() >= _filas.size())
        return {};
    const FilaImportacion &f = _filas.at(indice.row());
    const Paleta &tema = AppTheme::actual();
    // The custom roles are answered for any column before the column switch, so the editor can
    // read them from the category cell.
    if (rol == kRolTipo)
        return f.tipo();
    if (rol == kRolCategoria)
        return f.categoriaId ? QVariant(*f.categoriaId) : QVariant();
    switch (indice.column()) {
    case colMarca:
        if (rol == Qt::CheckStateRole)
            return f.marcada ? Qt::Checked : Qt::Unchecked;
        if (rol == Qt::AccessibleTextRole)
            return tr("Import this row");
        break;
    case colFecha:
        if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole)
            return fechas::formatear(f.movimiento.fecha, QStringLiteral("yMMMd"));
        break;
    case colDescripcion:
        if (rol == Qt::DisplayRole || rol == Qt::ToolTipRole || rol == Qt::AccessibleTextRole)
            return f.movimiento.descripcion;
        break;
    case colMonto: {
        const double monto = f.movimiento.monto;
        if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole)
            return (monto > 0 ? QStringLiteral("+") : QString()) + formatearMoneda(monto);
        if (rol == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (rol == Qt::ForegroundRole)
            return monto > 0 ? tema.primary : tema.texto;
        break;
    }
    case colCategoria:
        if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole || rol == Qt::EditRole) {
            // A name is shown only when the model has data, a space and a category id. A category
            // not found in the chosen space also reads "No category".
            if (f.categoriaId && _datos && _ambitoId)
                if (const auto nombre = _datos->nombreCategoria(*_ambitoId, *f.categoriaId))
                    return *nombre;
            return tr("No category");
        }
        if (rol == Qt::ForegroundRole && !f.categoriaId)
            return tema.onSurfaceVariant;
        break;
    case colEstado:
        if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole)
            return textoEstado(f.estado);
        if (rol == Qt::ForegroundRole)
            return f.estado == EstadoFilaImportacion::nueva ? tema.primary
                   : f.estado == EstadoFilaImportacion::posibleDuplicado ? tema.tertiary
                                                                          : tema.onSurfaceVariant;
        if (rol == Qt::ToolTipRole && f.estado == EstadoFilaImportacion::posibleDuplicado)
            return tr("A transaction you entered by hand has the same amount within %1 days.")
                .arg(ServicioImportacion::kDiasDuplicado);
        break;
    default:
        break;
    }
    return {};
}

bool ModeloImportacion::setData(const QModelIndex &indice, const QVariant &valor, int rol)
{
    if (!indice.isValid() || indice.row() >= _filas.size())
        return false;
    if (indice.column() == colMarca && rol == Qt::CheckStateRole) {
        // Anything other than Qt::Checked, a partial check included, unticks the row.
        _filas[indice.row()].marcada = valor.toInt() == Qt::Checked;
        emit dataChanged(indice, indice, {Qt::CheckStateRole});
        emit marcasCambiadas();
        return true;
    }
    if (indice.column() == colCategoria && rol == kRolCategoria) {
        // A null QVariant, the editor's "No category" item, clears the category. Spreading to
        // matching rows follows the screen's checkbox through _aIguales.
        cambiarCategoria(indice.row(), valor.isNull() ? std::nullopt : std::optional<qint64>(valor.toLongLong()), _aIguales);
        // Reports success even when no row actually changed.
        return true;
    }
    return false;
}

Qt::ItemFlags ModeloImportacion::flags(const QModelIndex &indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.column() == colMarca)
        f |= Qt::ItemIsUserCheckable;
    // The category cell is editable only once a space is chosen, because categories are listed per
    // space.
    if (indice.column() == colCategoria && _ambitoId)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloImportacion::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    // Vertical headers and any other roles are left to the base class.
    if (orientacion != Qt::Horizontal || (rol != Qt::DisplayRole && rol != Qt::AccessibleTextRole))
        return QAbstractTableModel::headerData(seccion, orientacion, rol);
    switch (seccion) {
    case colMarca:
        // The tick column shows no title but still names itself for screen readers.
        return rol == Qt::AccessibleTextRole ? tr("Import") : QString();
    case colFecha:
        return tr("Date");
    case colDescripcion:
        return tr("Description");
    case colMonto:
        return tr("Amount");
    case colCategoria:
        return tr("Category");
    case colEstado:
        return tr("Status");
    default:
        return {};
    }
}
