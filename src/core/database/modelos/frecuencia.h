#pragma once

#include <QList>
#include <QString>

// How often a recurring transaction falls due. The stored code is the
// value's name; the order is the one the screens list them in.
class Frecuencia {
public:
    enum Valor { diaria, semanal, quincenal, mensual, anual };

    constexpr Frecuencia(Valor valor = mensual) : _valor(valor) {}

    constexpr Valor valor() const { return _valor; }
    constexpr operator Valor() const { return _valor; }

    QString codigo() const;
    // The label in the interface language.
    QString etiqueta() const;

    // An unknown code reads as monthly, the most common case.
    static Frecuencia desdeCodigo(const QString &codigo);
    static const QList<Frecuencia> &valores();

private:
    Valor _valor;
};
