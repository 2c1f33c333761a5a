/*
 * Reads, writes and removes the backup folder as text under the single key kClave in the shared
 * preference store. Each call goes straight to the store and keeps no copy here.
 */
#include "preferencias/preferencias_backup.h"

#include "preferencias/almacen_preferencias.h"

std::optional<QString> PreferenciasBackup::obtenerCarpeta() const
{
    return AlmacenPreferencias::instancia().texto(QString::fromLatin1(kClave));
}

void PreferenciasBackup::guardarCarpeta(const QString &carpeta) const
{
    AlmacenPreferencias::instancia().guardarTexto(QString::fromLatin1(kClave), carpeta);
}

void PreferenciasBackup::limpiarCarpeta() const
{
    AlmacenPreferencias::instancia().eliminar(QString::fromLatin1(kClave));
}
