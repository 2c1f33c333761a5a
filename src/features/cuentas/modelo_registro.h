#pragma once

#include "features/cuentas/datos_registro.h"

#include <QAbstractListModel>

// The register's rows for a list view, newest first, and, once every page is
// read, a last row with the opening balance. Further pages are read as the
// view scrolls near the end (canFetchMore / fetchMore), so a long history
// never builds more than the rows looked at.
class ModeloRegistro : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rol {
        rolDescripcion = Qt::UserRole + 1,
        rolSubtitulo,
        rolFecha,      // the day as the screen writes it
        rolMonto,      // "+$10.00" / "−$10.00"
        rolEfecto,     // cents, signed
        rolSaldo,      // "$1,234.50"
        rolSaldoCentavos,
        rolTipo,       // "ingreso", "gasto", "transferencia", or empty for the opening row
        rolApertura,   // true on the opening-balance row
        rolIdTransaccion,
    };

    explicit ModeloRegistro(RegistroCuenta registro, QObject *padre = nullptr);

    const RegistroCuenta &registro() const { return _registro; }
    // The transaction of a row, or none on the opening row.
    std::optional<Transaccion> transaccion(int fila) const;
    bool esApertura(int fila) const;

    int rowCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    bool canFetchMore(const QModelIndex &padre) const override;
    void fetchMore(const QModelIndex &padre) override;

    // What a screen reader says for a row: date, description, amount, balance.
    QString textoAccesible(int fila) const;

signals:
    // A further page could not be read; the rows read so far stay.
    void errorAlCargar(const QString &error);

private:
    RegistroCuenta _registro;
    bool _fallo = false;
};
