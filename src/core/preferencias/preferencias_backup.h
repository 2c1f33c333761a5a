/*
 * Declares the backup-folder preference: one text key with its read, write and clear calls.
 */
#pragma once

#include <QString>
#include <optional>

class PreferenciasBackup {
public:
    static constexpr const char *kClave = "backup_carpeta";
    std::optional<QString> obtenerCarpeta() const;
    void guardarCarpeta(const QString &carpeta) const;
    void limpiarCarpeta() const;
};

