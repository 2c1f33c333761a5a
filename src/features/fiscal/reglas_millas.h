#pragma once

#include "database/modelos/registro_millas.h"

#include <QDate>
#include <QString>
#include <optional>

// What the mileage log and the tax center agree on: how miles and the IRS
// rate are written, and what the trip dialog accepts. No widgets.
namespace reglas_millas {

// The rate in whole cents as the screens show it: exact halves go up, so
// 2022's 0.585 shows as 59 while the deduction keeps 0.585.
int centavosMostrados(double tarifa);
// "IRS Rate 2024: 67¢/mi"
QString textoTarifa(int ano);
// "1000.0 mi": one decimal, no grouping, in either language.
QString textoMillas(double millas);

// No single business trip comes near it; a longer figure is a typing slip.
inline constexpr double kMaxMillas = 10000;

// The miles typed in the dialog, read as every typed number is
// (numero_campo::leerTexto: "12,5" is 12.5, "1,234" is 1234): above 0, at
// most kMaxMillas, at most two decimals. None otherwise.
std::optional<double> leerMillas(const QString &texto);
// The miles as the dialog shows them to be edited; they read back the same.
QString millasParaCampo(double millas);

// What the trip dialog holds when Save is pressed.
struct EntradaViaje {
    QDate fecha;
    QString millas;
    QString proposito;
    QString origen;
    QString destino;
};

// The messages under the fields; empty where the field is fine.
struct ErroresViaje {
    QString millas;
    QString proposito;
    bool hayErrores() const { return !millas.isEmpty() || !proposito.isEmpty(); }
};

ErroresViaje validar(const EntradaViaje &entrada);

// The record to store from a valid entry. `base` carries what an edit keeps
// (id, creation time); a new trip gets `creadoEn` now.
RegistroMillas construirRegistro(const EntradaViaje &entrada, qint64 ambitoId, const std::optional<RegistroMillas> &base = std::nullopt);

// Origin and destination joined by " → ", whichever are present; empty
// when neither is.
QString ruta(const RegistroMillas &viaje);

// What a phone keyboard's shift does as the user types: the letter just
// typed at `posicion` goes upper-case when it opens a sentence (purpose) or
// a word (places). Nothing else of the text changes.
QString capitalizarAlEscribir(const QString &texto, qsizetype posicion, bool cadaPalabra);

// The date chooser's bounds: 1 January five years back, and today.
QDate fechaMinima(const QDate &hoy);

} // namespace reglas_millas
