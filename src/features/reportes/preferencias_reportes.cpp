/*
 * Reads and writes the reports' trend length as the text 12 or 6 in AlmacenPreferencias, and
 * reduces any other value to 6.
 */
#include "features/reportes/preferencias_reportes.h"

#include "preferencias/almacen_preferencias.h"

#include <QString>
#include <exception>

namespace preferencias_reportes {

int mesesTendencia()
{
    // A store that throws also yields the default.
    try {
        // Anything but a stored 12 (absent, edited by hand) is the default.
        return AlmacenPreferencias::instancia().texto(QString::fromLatin1(kClaveMeses)) == QStringLiteral("12") ? 12 : 6;
    } catch (const std::exception &) {
        return 6;
    }
}

bool guardarMesesTendencia(int meses)
{
    try {
        // Any value other than 12 is written as 6, so a request for 9 stores 6.
        AlmacenPreferencias::instancia().guardarTexto(QString::fromLatin1(kClaveMeses), QString::number(meses == 12 ? 12 : 6));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace preferencias_reportes
