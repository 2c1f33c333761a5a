#pragma once

// How many months the reports' trend charts span: 6 (the default) or 12,
// kept with the other preferences.
namespace preferencias_reportes {

inline constexpr const char *kClaveMeses = "reportes_meses_tendencia";

int mesesTendencia();
// False when the preferences cannot be written; the choice then lasts only
// while the screen is open.
bool guardarMesesTendencia(int meses);

} // namespace preferencias_reportes
