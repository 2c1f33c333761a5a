#pragma once

#include <QString>
#include <QStringList>

// How the dialogs that name spaces, accounts and categories compare names:
// trimmed, in one Unicode form, and case-folded, so "  Food ", "FOOD" and
// "food" are one name wherever a duplicate is refused.
namespace nombres {

// The form two names are compared in.
QString clave(const QString &nombre);
bool iguales(const QString &a, const QString &b);

// What is wrong with a typed name, before any dialog words it.
enum class Problema { ninguno, vacio, corto, largo, repetido };

// `otros`: the names it must not repeat (the caller leaves out the record
// being edited and whatever does not compete, such as archived rows).
Problema revisar(const QString &nombre, const QStringList &otros);

// Characters, not UTF-16 units: "Ñ" and an emoji are one character each.
qsizetype longitud(const QString &texto);

constexpr qsizetype kLongitudMinima = 2;

// The one limit of a space, account, category, goal or recurring item name.
// Counted as a line edit and its counter count (UTF-16 units), so what the
// field lets through is what is accepted.
constexpr qsizetype kLongitudMaxima = 100;

// Longer than kLongitudMaxima once trimmed. A stored name that is longer is
// shown whole and must be shortened before it is saved, never cut.
bool excede(const QString &nombre);

} // namespace nombres
