#pragma once

// Whether an attached receipt picture is read to fill in the form. On unless
// the user turned it off.
class PreferenciasRecibos {
public:
    static constexpr const char *kClave = "leer_recibos";
    bool leerActivado() const;
    void establecerLeer(bool activado) const;
};
