#pragma once

#include <QList>
#include <QStringList>

class QDialog;

namespace dialogos {

// Shows a yes-or-no question modally and deletes it; true when the user
// accepts. While a test has queued answers the dialog is never shown: the
// next answer is taken and the question's title recorded.
bool preguntar(QDialog *pregunta);

// The "next answer" hook for tests.
namespace respuestas {
void encolar(const QList<bool> &respuestas);
// The titles of the questions answered from the queue, oldest first.
QStringList preguntadas();
// Answers still queued.
qsizetype pendientes();
void reiniciar();
} // namespace respuestas

} // namespace dialogos
