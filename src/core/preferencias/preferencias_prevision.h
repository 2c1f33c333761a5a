#pragma once

// What the cash-flow forecast remembers: how many days it spans (30, the
// default, 60 or 90) and whether the goals' monthly suggestions count.
class PreferenciasPrevision {
public:
    static constexpr const char *kClaveDias = "prevision_dias";
    static constexpr const char *kClaveMetas = "prevision_incluir_metas";

    static bool diasValidos(int dias) { return dias == 30 || dias == 60 || dias == 90; }

    int dias() const;
    bool incluirMetas() const;
    // False when the preferences cannot be written (or the span is not one
    // offered); the choice then lasts only while the screen is open.
    bool guardarDias(int dias) const;
    bool guardarIncluirMetas(bool incluir) const;
};
