/*
 * Reads and writes the chosen language code as text under kClave in the shared preference store,
 * keeping no copy here.
 */
#include "preferencias/preferencias_idioma.h"

#include "preferencias/almacen_preferencias.h"

std::optional<QString> PreferenciasIdioma::obtenerIdioma() const
{
    return AlmacenPreferencias::instancia().texto(QString::fromLatin1(kClave));
}

void PreferenciasIdioma::guardarIdioma(const QString &codigo) const
{
    AlmacenPreferencias::instancia().guardarTexto(QString::fromLatin1(kClave), codigo);
}
