/*
 * Declares the language preference: one text key with a read and a write.
 */
#pragma once

#include <QString>
#include <optional>

class PreferenciasIdioma {
public:
    static constexpr const char *kClave = "idioma_elegido";
    std::optional<QString> obtenerIdioma() const;
    void guardarIdioma(const QString &codigo) const;
};
