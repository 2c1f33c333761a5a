/*
 * Keeps finished onboarding as a boolean under kClave. Nothing stored reads as unfinished, and
 * completar only ever sets true.
 */
#include "preferencias/preferencias_onboarding.h"

#include "preferencias/almacen_preferencias.h"

bool PreferenciasOnboarding::estaCompletado() const
{
    return AlmacenPreferencias::instancia().booleano(QString::fromLatin1(kClave)).value_or(false);
}

void PreferenciasOnboarding::completar() const
{
    AlmacenPreferencias::instancia().guardarBooleano(QString::fromLatin1(kClave), true);
}
