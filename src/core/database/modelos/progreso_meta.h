#pragma once

#include "database/modelos/meta_ahorro.h"

#include <algorithm>

// A savings goal with the amount put towards it so far.
struct ProgresoMeta {
    MetaAhorro meta;
    double progreso = 0;

    // The fraction of the target reached, 0 to 1; a goal without a positive
    // target has nothing to measure against.
    double porcentaje() const
    {
        if (!(meta.montoObjetivo > 0))
            return 0;
        return std::clamp(progreso / meta.montoObjetivo, 0.0, 1.0);
    }
};
