#pragma once

#include "database/modelos/transaccion_recurrente.h"

#include <QList>
#include <SQLiteCpp/Database.h>

class TransaccionRepositorio;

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

    // Records the payment dated today and moves the due date one period on
    // from the old one, both or neither: a half-done confirmation would
    // record the payment again on the next try.
    void confirmar(const TransaccionRecurrente &plantilla, const TransaccionRepositorio &transacciones) const;
    // Only moves the due date one period on.
    void omitir(const TransaccionRecurrente &plantilla) const;

private:
    static QString _hoy();
    static void _moverVencimiento(SQLite::Database &db, const TransaccionRecurrente &plantilla, const QString &siguiente);
};
