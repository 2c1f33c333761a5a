#pragma once

#include <QString>
#include <optional>

// What statement import remembers between files: each account's CSV column
// mapping, as the mapping's own text form.
class PreferenciasImportacion {
public:
    static constexpr const char *kPrefijoMapeoCsv = "importacion_csv_cuenta_";

    std::optional<QString> mapeoCsv(qint64 cuentaId) const;
    // False when the preferences cannot be written: the user maps again next time.
    bool guardarMapeoCsv(qint64 cuentaId, const QString &mapeo) const;
};
