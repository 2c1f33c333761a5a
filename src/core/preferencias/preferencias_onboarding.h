/*
 * Declares the onboarding flag's key, its check and its setter.
 */
#pragma once

#include <QString>
#include <optional>

class PreferenciasOnboarding {
public:
    static constexpr const char *kClave = "onboarding_completado";
    bool estaCompletado() const;
    void completar() const;
};
