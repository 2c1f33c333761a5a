#pragma once

#include <QtGlobal>
#include <optional>

// The space the budget screen last showed, so that it opens on it again.
class PreferenciasPresupuesto {
public:
    static constexpr const char *kClaveAmbito = "presupuesto_ambito";

    // None when nothing (or nothing usable) is stored.
    std::optional<qint64> ambito() const;
    // False when the preferences cannot be written; the choice then lasts
    // only while the screen is open.
    bool guardarAmbito(qint64 ambitoId) const;
};
