/*
 * Stores the receipt-reading switch as a boolean under kClave; with nothing stored it reads as on.
 */
#include "preferencias/preferencias_recibos.h"

#include "preferencias/almacen_preferencias.h"

bool PreferenciasRecibos::leerActivado() const
{
    return AlmacenPreferencias::instancia().booleano(QString::fromLatin1(kClave)).value_or(true);
}

void PreferenciasRecibos::establecerLeer(bool activado) const
{
    AlmacenPreferencias::instancia().guardarBooleano(QString::fromLatin1(kClave), activado);
}
