#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>

// How the dialogs that name spaces, accounts and categories compare names:
// trimmed, in one Unicode form, and case-folded, so "  Food ", "FOOD" and
// "food" are one name wherever a duplicate is refused.
namespace nombres {

// The order of names in a list, as a reader of the interface language
// expects it: by the locale's collation, case and accents secondary, digits
// by value ("Item 2" before "Item 10"). Ties fall back to the exact text so
// the order never depends on where a name started.
bool antes(const QString &a, const QString &b);

// Sorts `lista` by the shown name `nombre(elemento)` gives; stable.
template <typename Lista, typename Nombre>
void ordenar(Lista &lista, Nombre nombre)
{
    std::stable_sort(lista.begin(), lista.end(), [&](const auto &a, const auto &b) { return antes(nombre(a), nombre(b)); });
}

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
