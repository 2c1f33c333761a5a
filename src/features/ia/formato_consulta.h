#pragma once

#include "ia/asistente_rapido.h"

#include <QString>

// The smart summary's own money form, whatever the language: "$" and
// "#,##0.00", the minus after the symbol ($1,234.50, $-80.00).
QString formatearMontoResumen(double monto);

// "Income" when the net is 0 or more: "You have earned more than you spent
// this year.", otherwise its opposite; in the interface language.
QString fraseAnio(double neto);

// The one-sentence answer to a question, in the interface language.
QString formatearConsulta(const RespuestaConsulta &respuesta);

// What the command bar says when it did not understand: a few sentences it
// does understand.
QString textoNoEntendido();
