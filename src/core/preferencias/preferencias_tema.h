/*
 * Declares the three theme modes, their stored names, and the theme preference's read and write.
 */
#pragma once

#include <QString>
#include <optional>

enum class ModoTema { system, light, dark };

QString nombreModoTema(ModoTema modo);

class PreferenciasTema {
public:
    static constexpr const char *kClave = "tema_elegido";
    ModoTema obtenerTema() const;
    void guardarTema(ModoTema modo) const;
};
