/*
 * Declares the terms-acceptance flag's key, its check and its setter.
 */
#pragma once

#include <QString>
#include <optional>

class PreferenciasTerminos {
public:
    static constexpr const char *kClave = "terminos_aceptados";
    bool estaAceptado() const;
    void aceptar() const;
};
