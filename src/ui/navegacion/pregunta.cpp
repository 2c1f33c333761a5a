/*
 * A yes-or-no question is either shown modally or, while a test has answers queued, answered from
 * the queue with its title recorded; one function-local Cola holds both lists.
 */
#include "ui/navegacion/pregunta.h"

#include <QDialog>
#include <QQueue>
#include <memory>

namespace dialogos {

namespace {

struct Cola {
    QQueue<bool> respuestas;
    QStringList preguntadas;
};

Cola &cola()
{
    static Cola c;
    return c;
}

} // namespace

bool preguntar(QDialog *pregunta)
{
    // The unique_ptr owns the dialog, so it is deleted on both paths.
    std::unique_ptr<QDialog> d(pregunta);
    if (!cola().respuestas.isEmpty()) {
        cola().preguntadas << d->windowTitle();
        return cola().respuestas.dequeue();
    }
    return d->exec() == QDialog::Accepted;
}

namespace respuestas {

void encolar(const QList<bool> &r)
{
    for (bool b : r)
        cola().respuestas.enqueue(b);
}

QStringList preguntadas()
{
    return cola().preguntadas;
}

qsizetype pendientes()
{
    return cola().respuestas.size();
}

void reiniciar()
{
    cola().respuestas.clear();
    cola().preguntadas.clear();
}

} // namespace respuestas

} // namespace dialogos
