#pragma once

#include <QList>
#include <QRect>
#include <QString>

// What the engine read on a receipt: its words with their boxes (in pixels of
// the page it read) and how sure it was of each, grouped in lines top to bottom.
namespace recibos {

struct PalabraReconocida {
    QString texto;
    QRect caja;
    double confianza = 100; // 0–100, as the engine gives it
};

struct LineaReconocida {
    QList<PalabraReconocida> palabras;

    // The words joined by one space.
    QString texto() const;
    // The union of the words' boxes.
    QRect caja() const;
    // The height of the line's letters: the median of its words' heights.
    int altura() const;
};

struct TextoReconocido {
    QList<LineaReconocida> lineas;

    bool vacio() const;
    // Every line's text, one a line.
    QString texto() const;
};

} // namespace recibos
