#pragma once

#include "database/modelos/transaccion.h"
#include "ui/widgets/tarjeta_app.h"

#include <QHash>
#include <functional>

// One row of the transaction list: icon tile, description, subtitle, amount
// and the "Options" menu (Edit, Duplicate, Delete). A click edits.
class TarjetaTransaccion : public TarjetaApp {
    Q_OBJECT
public:
    TarjetaTransaccion(const Transaccion &t, const QHash<qint64, QString> &cuentas, const QHash<qint64, QString> &categorias,
                       std::function<void()> editar, std::function<void()> duplicar, std::function<void()> eliminar,
                       QWidget *padre = nullptr);

    // "A → B" for a transfer, else category and account joined by " · ".
    static QString subtitulo(const Transaccion &t, const QHash<qint64, QString> &cuentas, const QHash<qint64, QString> &categorias);
};
