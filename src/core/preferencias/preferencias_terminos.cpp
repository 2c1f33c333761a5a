/*
 * Keeps terms acceptance as a boolean under kClave. Nothing stored means not accepted, and aceptar
 * only sets true.
 */
#include "preferencias/preferencias_terminos.h"

#include "preferencias/almacen_preferencias.h"

bool PreferenciasTerminos::estaAceptado() const
{
    return AlmacenPreferencias::instancia().booleano(QString::fromLatin1(kClave)).value_or(false);
}

void PreferenciasTerminos::aceptar() const
{
    AlmacenPreferencias::instancia().guardarBooleano(QString::fromLatin1(kClave), true);
}
