#pragma once

#include "database/modelos/transaccion.h"
#include "ia/asistente_rapido.h"
#include "ia/herramientas_ia.h"

#include <QString>
#include <functional>

// One line of the command bar, from the typed text to what the screen shows.
// Widget-free: the screen hands in the two confirmations (its dialogs), so
// the same path runs in tests with any answer.
struct ResultadoComando {
    enum class Tipo {
        respuesta,        // a question answered
        guardada,         // a proposal confirmed and recorded
        borrada,          // the last transaction deleted
        cancelada,        // a dialog answered no: nothing written
        sinTransacciones, // nothing to delete
        montoRechazado,   // a transaction whose amount breaks the money rules: nothing proposed
        noEntendido,      // not understood, or anything failed before a confirmation
        error,            // a confirmed write failed
    };
    Tipo tipo = Tipo::noEntendido;
    // The transient message; empty when there is nothing to say.
    QString mensaje;

    // After an answer, a save or a deletion the field starts afresh; after a
    // miss or a cancel it keeps the text, so the user can correct it.
    bool limpiarCampo() const { return tipo == Tipo::respuesta || tipo == Tipo::guardada || tipo == Tipo::borrada; }
    // The summary's figures changed.
    bool recargar() const { return tipo == Tipo::guardada || tipo == Tipo::borrada; }
};

struct ConfirmacionesComando {
    std::function<bool(const PropuestaTransaccion &)> propuesta;
    std::function<bool(const Transaccion &)> borrado;
};

// Never throws: a failure before a confirmation ends as the not-understood
// message, a confirmed write that fails says so, and nothing is written
// unless a confirmation answered yes.
ResultadoComando ejecutarComando(const QString &texto, const ConfirmacionesComando &confirmar,
                                 const AsistenteRapido::NombreMostrado &nombreMostrado = {});
