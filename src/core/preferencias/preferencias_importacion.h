#pragma once

#include <QString>
#include <optional>

// What statement import remembers of a file's layout (a CSV's header row, a
// QIF's account, an OFX's bank) between files, never of an account: two
// accounts may get files laid out alike, and one account files of two banks.
struct RecuerdoFormato {
    std::optional<qint64> cuenta; // where the last file of this layout went
    QString mapeoCsv;             // the CSV mapping's own text form; empty when none
    QString orden;                // the date order the user chose: "mesDia", "diaMes"; empty when none
    bool invertirSignos = false;  // the bank prints money out positive

    bool operator==(const RecuerdoFormato &) const = default;
};

class PreferenciasImportacion {
public:
    static constexpr const char *kPrefijoFormato = "importacion_formato_";

    std::optional<RecuerdoFormato> formato(const QString &disposicion) const;
    // False when the preferences cannot be written: the user chooses again next time.
    bool guardarFormato(const QString &disposicion, const RecuerdoFormato &recuerdo) const;
};
