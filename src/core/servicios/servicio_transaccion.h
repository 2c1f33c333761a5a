#pragma once

#include "database/modelos/transaccion.h"

#include <QList>
#include <QString>

// A file chosen for a transaction not saved yet, stored when it is saved.
struct ReciboPendiente {
    QString ruta;   // the picked file, never changed
    QString tipo;   // "imagen" or "pdf"
    QString nombre; // the name it is stored under (or its next free variant)
    qint64 tamano = 0;
};

// Writes that span the transaction and its receipts.
class ServicioTransaccion {
public:
    // Records a new transaction with its receipts, all or nothing: the row,
    // every receipt row and every copied file, or none of them. Every picked
    // file is checked before anything is written; a receipt that fails later
    // removes the copies made before it and rolls the rows back, so saving
    // again never records the transaction twice. Returns the new id.
    // Throws ErrorRecibo (which file, why) or the database's error.
    qint64 guardarConRecibos(const Transaccion &transaccion, const QList<ReciboPendiente> &recibos) const;
};
