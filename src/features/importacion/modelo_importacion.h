#pragma once

#include "features/importacion/datos_importacion.h"
#include "importacion/servicio_importacion.h"

#include <QAbstractTableModel>
#include <QList>

// The preview's rows for a table: tick, date, description, amount, category
// and state. A category chosen for one row can go to every row of the same
// kind with the same cleaned description.
class ModeloImportacion : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { colMarca, colFecha, colDescripcion, colMonto, colCategoria, colEstado, kColumnas };
    // The category id of a row (or a null QVariant), for the editor.
    static constexpr int kRolCategoria = Qt::UserRole + 1;
    // The row's kind, "gasto" or "ingreso".
    static constexpr int kRolTipo = Qt::UserRole + 2;

    explicit ModeloImportacion(QObject *padre = nullptr);

    void establecer(const QList<FilaImportacion> &filas, const DatosImportacion *datos, std::optional<qint64> ambitoId);
    const QList<FilaImportacion> &filas() const { return _filas; }
    void marcarTodas(bool marcada);
    // Sets a row's category; with `aIguales` also every row of its kind whose
    // cleaned description is the same. Returns how many rows changed.
    int cambiarCategoria(int fila, std::optional<qint64> categoriaId, bool aIguales);
    void establecerAplicarAIguales(bool si) { _aIguales = si; }
    bool aplicarAIguales() const { return _aIguales; }

    static QString textoEstado(EstadoFilaImportacion estado);

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int rol) override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;

signals:
    void marcasCambiadas();

private:
    QList<FilaImportacion> _filas;
    const DatosImportacion *_datos = nullptr;
    std::optional<qint64> _ambitoId;
    bool _aIguales = true;
};
