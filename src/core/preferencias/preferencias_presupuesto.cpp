/*
 * Stores the budget screen's last space id as decimal text under kClaveAmbito. Ids that are not
 * positive are refused both when reading and when writing, and store exceptions become none or
 * false.
 */
#include "preferencias/preferencias_presupuesto.h"

#include "preferencias/almacen_preferencias.h"

#include <QString>
#include <exception>

std::optional<qint64> PreferenciasPresupuesto::ambito() const
{
    try {
        bool ok = false;
        // Absent text becomes an empty string, which fails to parse and so gives none.
        const qint64 id = AlmacenPreferencias::instancia().texto(QString::fromLatin1(kClaveAmbito)).value_or(QString()).toLongLong(&ok);
        if (!ok || id <= 0)
            return std::nullopt;
        return id;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

bool PreferenciasPresupuesto::guardarAmbito(qint64 ambitoId) const
{
    if (ambitoId <= 0)
        return false;
    try {
        AlmacenPreferencias::instancia().guardarTexto(QString::fromLatin1(kClaveAmbito), QString::number(ambitoId));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
