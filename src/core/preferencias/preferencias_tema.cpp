/*
 * Stores the theme mode as its name text under kClave. nombreModoTema is used both to write a mode
 * and to recognise a stored name, and unknown or absent text reads as dark.
 */
#include "preferencias/preferencias_tema.h"

#include "preferencias/almacen_preferencias.h"

QString nombreModoTema(ModoTema modo)
{
    switch (modo) {
    case ModoTema::system: return QStringLiteral("system");
    case ModoTema::light: return QStringLiteral("light");
    case ModoTema::dark: return QStringLiteral("dark");
    }
    // Reached only for a value outside the three enumerators, such as one cast from an integer.
    return QStringLiteral("dark");
}

ModoTema PreferenciasTema::obtenerTema() const
{
    const std::optional<QString> texto = AlmacenPreferencias::instancia().texto(QString::fromLatin1(kClave));
    if (texto) {
        for (ModoTema m : {ModoTema::system, ModoTema::light, ModoTema::dark})
            if (nombreModoTema(m) == *texto)
                return m;
    }
    return ModoTema::dark;
}

void PreferenciasTema::guardarTema(ModoTema modo) const
{
    AlmacenPreferencias::instancia().guardarTexto(QString::fromLatin1(kClave), nombreModoTema(modo));
}
