#pragma once

#include <QString>
#include <optional>

// Before an older file is upgraded, a copy of it is kept beside it.
std::optional<QString> respaldarAntesDeMigrar(const QString &ruta);
QString rutaRespaldoMigracion(const QString &ruta, int version);
