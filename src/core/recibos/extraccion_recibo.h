#pragma once

#include "recibos/texto_reconocido.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

// Total, date and merchant of a receipt, from the words the engine read.
// Nothing here guesses silently: each field carries how sure the reading is,
// and a field below kConfianzaMinima is one the form leaves for the user.
namespace recibos {

inline constexpr double kConfianzaMinima = 0.5;

// Why a field was read with little confidence (or not at all).
enum class Motivo {
    ninguno,
    noEncontrado,  // nothing on the receipt looks like it
    sinEtiqueta,   // no total line: the largest amount is only a guess
    ambiguo,       // a date that reads as two days (03/04 in a receipt of no clear language)
    futuro,        // a date after today
    antiguo,       // a date years back
    ilegible,      // the engine itself was unsure of the letters
};

template <typename T>
struct CampoLeido {
    std::optional<T> valor;
    double confianza = 0;       // 0–1
    Motivo motivo = Motivo::noEncontrado;

    bool fiable() const { return valor.has_value() && confianza >= kConfianzaMinima; }
};

enum class Idioma { desconocido, ingles, espanol };

struct DatosRecibo {
    CampoLeido<qint64> totalCentavos; // within the form's maximum, above 0
    CampoLeido<QDate> fecha;
    CampoLeido<QString> comercio;
    CampoLeido<QString> moneda;       // "$", "€", "£"
    Idioma idioma = Idioma::desconocido;

    // Nothing at all was found: not a receipt.
    bool vacio() const;
};

// hoy: the day the receipt is read, which no receipt date should pass.
DatosRecibo extraerDatos(const TextoReconocido &texto, const QDate &hoy);

} // namespace recibos
