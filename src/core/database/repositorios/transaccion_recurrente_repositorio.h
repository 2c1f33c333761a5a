#pragma once

#include "database/modelos/transaccion_recurrente.h"

#include <QList>
#include <SQLiteCpp/Database.h>

class TransaccionRepositorio;

// The day a confirmed payment is recorded on.
enum class FechaRegistro {
    hoy,
    // The due date being confirmed: a late catch-up kept in its own month.
    vencimiento,
};

// Recurring templates, and confirming or skipping the one that fell due.
// Nothing is ever recorded without the user confirming it.
class TransaccionRecurrenteRepositorio {
public:
    // Active templates due today or earlier, of every space, soonest first.
    QList<TransaccionRecurrente> obtenerPendientes() const;
    // Every template, paused ones included, soonest first.
    QList<TransaccionRecurrente> obtenerTodos() const;
    qint64 crear(const TransaccionRecurrente &plantilla) const;
    void actualizar(const TransaccionRecurrente &plantilla) const;
    // The transactions it produced stay.
    void eliminar(qint64 id) const;

    // Records the payment dated today (or on the due date it confirms) and
    // moves the due date one period on from the old one, both or neither: a
    // half-done confirmation would record the payment again on the next try.
    // A due date after today is never recorded on its date.
    void confirmar(const TransaccionRecurrente &plantilla, const TransaccionRepositorio &transacciones,
                   FechaRegistro fecha = FechaRegistro::hoy) const;
    // Only moves the due date one period on.
    void omitir(const TransaccionRecurrente &plantilla) const;

private:
    static QString _hoy();
    static void _moverVencimiento(SQLite::Database &db, const TransaccionRecurrente &plantilla, const QString &siguiente);
};
