#pragma once

#include "database/modelos/ambito.h"
#include "database/modelos/progreso_meta.h"

#include <QList>
#include <optional>

// The goals screen's spaces: every active space, by order then name.
struct DatosAmbitosMetas {
    QList<Ambito> ambitos;

    // The space to show: the one chosen before when it is still there, else
    // the first; none without spaces.
    std::optional<Ambito> elegir(const std::optional<qint64> &anterior) const;

    // Throws what the repository throws.
    static DatosAmbitosMetas cargar();
};

// One space's listed goals with their progress, in the screen's order.
struct DatosMetas {
    qint64 ambitoId = 0;
    QList<ProgresoMeta> metas;

    // The progress of every goal comes from one grouped read, so the cost
    // does not grow with the number of goals.
    static DatosMetas cargar(qint64 ambitoId);
};
