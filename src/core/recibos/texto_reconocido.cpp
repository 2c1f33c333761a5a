/*
 * Turns the engine's words into plain text and simple measures. A line's text joins its words with
 * spaces, its box is the union of their boxes, and its height is the median word height. The whole
 * text joins the lines with line breaks.
 */
#include "recibos/texto_reconocido.h"

#include <QStringList>
#include <algorithm>

namespace recibos {

QString LineaReconocida::texto() const
{
    QStringList partes;
    partes.reserve(palabras.size());
    for (const PalabraReconocida &p : palabras)
        partes << p.texto;
    return partes.join(QLatin1Char(' '));
}

QRect LineaReconocida::caja() const
{
    QRect caja;
    for (const PalabraReconocida &p : palabras)
        caja = caja.united(p.caja);
    return caja;
}

int LineaReconocida::altura() const
{
    if (palabras.isEmpty())
        return 0;
    QList<int> alturas;
    for (const PalabraReconocida &p : palabras)
        alturas << p.caja.height();
    std::sort(alturas.begin(), alturas.end());
    // For an even count this takes the upper middle value: heights 10, 12, 30 and 40 sort to index
    // 2, which gives 30.
    return alturas.at(alturas.size() / 2);
}

bool TextoReconocido::vacio() const
{
    // This is also true when there are no lines at all.
    return std::all_of(lineas.cbegin(), lineas.cend(), [](const LineaReconocida &l) {
        return l.texto().trimmed().isEmpty();
    });
}

QString TextoReconocido::texto() const
{
    QStringList partes;
    for (const LineaReconocida &l : lineas)
        partes << l.texto();
    return partes.join(QLatin1Char('\n'));
}

} // namespace recibos
