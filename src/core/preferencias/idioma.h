#pragma once

#include <QString>
#include <optional>

// Installs the application's and Qt's own translations for a language and
// makes it the default locale. Only "en" and "es" exist; the country part of
// a locale does not count.
namespace idioma {

QString resolver(const std::optional<QString> &codigo);
void aplicar(const std::optional<QString> &codigo);
QString actual();
bool esEspanol();

} // namespace idioma
