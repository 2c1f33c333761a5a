#pragma once

#include "database/modelos/meta_ahorro.h"

#include <QList>

// Savings goals and their progress. Stateless: every call takes the shared connection.
class MetaAhorroRepositorio {
public:
    // The space's listed goals, completed ones included, oldest first.
    QList<MetaAhorro> obtenerPorAmbito(qint64 ambitoId) const;
    // The sum of every linked transaction, whatever its kind or date.
    double calcularProgreso(qint64 metaId) const;
    qint64 crear(const MetaAhorro &meta) const;
    void actualizar(const MetaAhorro &meta) const;
    void archivar(qint64 id) const;
    // Refused with ErrorOperacion while a transaction is linked to the goal.
    void eliminar(qint64 id) const;
};
