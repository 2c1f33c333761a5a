/*
 * Stores the forecast span as decimal text and the goals switch as a boolean, each under its own
 * key. Reads fall back to 30 days and to goals left out, both on bad data and on a store
 * exception; writes report failure as false.
 */
#include "preferencias/preferencias_prevision.h"

#include "preferencias/almacen_preferencias.h"

#include <QString>
#include <exception>

int PreferenciasPrevision::dias() const
{
    try {
        // Anything else stored (absent, edited by hand) is the default.
        const int dias = AlmacenPreferencias::instancia().texto(QString::fromLatin1(kClaveDias)).value_or(QString()).toInt();
        // toInt gives 0 for empty or non-numeric text, and diasValidos refuses 0, so both "45" and
        // "" yield 30.
        return diasValidos(dias) ? dias : 30;
    } catch (const std::exception &) {
        return 30;
    }
}

bool PreferenciasPrevision::incluirMetas() const
{
    try {
        return AlmacenPreferencias::instancia().booleano(QString::fromLatin1(kClaveMetas)).value_or(false);
    } catch (const std::exception &) {
        return false;
    }
}

bool PreferenciasPrevision::guardarDias(int dias) const
{
    if (!diasValidos(dias))
        return false;
    try {
        AlmacenPreferencias::instancia().guardarTexto(QString::fromLatin1(kClaveDias), QString::number(dias));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool PreferenciasPrevision::guardarIncluirMetas(bool incluir) const
{
    try {
        AlmacenPreferencias::instancia().guardarBooleano(QString::fromLatin1(kClaveMetas), incluir);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
