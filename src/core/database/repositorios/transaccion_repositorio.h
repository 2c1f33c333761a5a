#pragma once

#include "database/modelos/transaccion.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <SQLiteCpp/Database.h>

// Transactions of every space. Ranges include both ends and compare whole
// days: whatever the time part of `hasta`, its whole day counts.
class TransaccionRepositorio {
public:
    // Newest day first; within a day the last recorded first.
    QList<Transaccion> obtenerPorRango(const QDateTime &desde, const QDateTime &hasta) const;
    QList<Transaccion> obtenerPorRango(const QDate &desde, const QDate &hasta) const;
    // The first `limite` of obtenerPorRango, in its order.
    QList<Transaccion> obtenerRecientesPorRango(const QDate &desde, const QDate &hasta, int limite) const;
    double totalGastosPorRango(const QDateTime &desde, const QDateTime &hasta) const;
    double totalGastosPorRango(const QDate &desde, const QDate &hasta) const;
    double totalIngresosPorRango(const QDateTime &desde, const QDateTime &hasta) const;
    double totalIngresosPorRango(const QDate &desde, const QDate &hasta) const;
    // Any kind of transaction filed under the category.
    double sumarPorCategoria(qint64 categoriaId, const QDateTime &desde, const QDateTime &hasta) const;
    double sumarPorCategoria(qint64 categoriaId, const QDate &desde, const QDate &hasta) const;

    qint64 crear(const Transaccion &transaccion) const;
    void actualizar(const Transaccion &transaccion) const;
    // Its receipts go with it, their files once the deletion is committed.
    void eliminar(qint64 id) const;

    // The stored date text of the date-time's own day: "yyyy-MM-dd".
    static QString _formatearFecha(const QDateTime &fecha);

private:
    static double _sumarPorTipo(const QString &tipo, const QDateTime &desde, const QDateTime &hasta);
};
