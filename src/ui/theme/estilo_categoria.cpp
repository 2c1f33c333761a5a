/*
 * Gives each category an icon ligature, a shown name, a place in a sorted list, and a colour
 * parsed from stored text. A category with a seed code is looked up by exact code first, in icono
 * and in nombreLocalizado. Any other category falls back to a keyword search of its lower-cased
 * name. ordenar sorts by nombreLocalizado, which uses nombreSemilla, so a seed category sorts by
 * its translated name. Every lookup table is a function-local static, built on first use and
 * read-only after that.
 */
#include "ui/theme/estilo_categoria.h"
#include "utilidades/nombres.h"

#include <QCoreApplication>
#include <QList>
#include <utility>

namespace {

// Each seed code has one ligature; a code missing here makes icono fall back to the name keywords.
const QList<std::pair<const char *, const char *>> &iconosSemilla()
{
    static const QList<std::pair<const char *, const char *>> t{
        {"seed_salary", "payments"}, {"seed_other_income", "savings"}, {"seed_food", "restaurant"},
        {"seed_transport", "directions_car"}, {"seed_housing", "home"}, {"seed_health", "favorite"},
        {"seed_entertainment", "sports_esports"}, {"seed_clothing", "checkroom"}, {"seed_other_expense", "more_horiz"},
    };
    return t;
}

// Checked in this order; the first keyword found anywhere in the name wins
// ("interest" holds "rest", so it shows the restaurant).
const QList<std::pair<const char *, const char *>> &palabrasClave()
{
    // Keywords are lower-case so they match the lower-cased name. For example, "Supermercado"
    // meets "merc" before "super" and gets the shopping cart.
    static const QList<std::pair<const char *, const char *>> t{
        {"comida", "restaurant"}, {"food", "restaurant"}, {"rest", "restaurant"},
        {"transport", "directions_car"}, {"auto", "directions_car"}, {"car", "directions_car"},
        {"gasolina", "local_gas_station"}, {"gas", "local_gas_station"},
        {"vivienda", "home"}, {"casa", "home"}, {"renta", "home"}, {"rent", "home"}, {"home", "home"},
        {"salud", "favorite"}, {"health", "favorite"}, {"medic", "medical_services"},
        {"entreten", "sports_esports"}, {"entertain", "sports_esports"}, {"juego", "sports_esports"},
        {"ropa", "checkroom"}, {"cloth", "checkroom"},
        {"salario", "payments"}, {"salary", "payments"}, {"sueldo", "payments"},
        {"educa", "school"}, {"school", "school"},
        {"viaje", "flight"}, {"travel", "flight"},
        {"merc", "shopping_cart"}, {"super", "shopping_cart"},
        {"shop", "shopping_bag"}, {"compra", "shopping_bag"},
        {"servic", "bolt"}, {"luz", "bolt"}, {"agua", "water_drop"}, {"internet", "wifi"},
        {"telefon", "smartphone"}, {"phone", "smartphone"},
        {"mascota", "pets"}, {"pet", "pets"},
        {"regalo", "card_giftcard"}, {"gift", "card_giftcard"},
    };
    return t;
}

} // namespace

QString EstiloCategoria::iconoPorNombre(const QString &nombre)
{
    // Lower-casing makes the search ignore case: "Comida Rápida" becomes "comida rápida" and
    // matches "comida".
    const QString n = nombre.toLower();
    for (const auto &[clave, icono] : palabrasClave())
        if (n.contains(QLatin1String(clave)))
            return QString::fromLatin1(icono);
    // A name with no keyword, the empty name included, gets the generic label icon.
    return QStringLiteral("label");
}

QString EstiloCategoria::icono(const Categoria &categoria)
{
    // An unknown seed code falls through to the name search, the same as having no code.
    if (categoria.codigoSemilla)
        for (const auto &[codigo, icono] : iconosSemilla())
            if (*categoria.codigoSemilla == QLatin1String(codigo))
                return QString::fromLatin1(icono);
    return iconoPorNombre(categoria.nombre);
}

std::optional<QString> EstiloCategoria::nombreSemilla(const QString &codigo)
{
    // QT_TRANSLATE_NOOP only marks the English names for the translation tools. The loop below
    // translates them at each call, in the same context, so the language in force at that moment
    // applies.
    static const QList<std::pair<const char *, const char *>> nombres{
        {"seed_salary", QT_TRANSLATE_NOOP("EstiloCategoria", "Salary")},
        {"seed_other_income", QT_TRANSLATE_NOOP("EstiloCategoria", "Other income")},
        {"seed_food", QT_TRANSLATE_NOOP("EstiloCategoria", "Food")},
        {"seed_transport", QT_TRANSLATE_NOOP("EstiloCategoria", "Transport")},
        {"seed_housing", QT_TRANSLATE_NOOP("EstiloCategoria", "Housing")},
        {"seed_health", QT_TRANSLATE_NOOP("EstiloCategoria", "Health")},
        {"seed_entertainment", QT_TRANSLATE_NOOP("EstiloCategoria", "Entertainment")},
        {"seed_clothing", QT_TRANSLATE_NOOP("EstiloCategoria", "Clothing")},
        {"seed_other_expense", QT_TRANSLATE_NOOP("EstiloCategoria", "Other expenses")},
    };
    for (const auto &[c, nombre] : nombres)
        if (codigo == QLatin1String(c))
            return QCoreApplication::translate("EstiloCategoria", nombre);
    // An unknown code gives no name, so nombreLocalizado keeps the stored one.
    return std::nullopt;
}

QString EstiloCategoria::nombreLocalizado(const Categoria &categoria)
{
    return nombreLocalizado(categoria.nombre, categoria.codigoSemilla);
}

QString EstiloCategoria::nombreLocalizado(const QString &nombre, const std::optional<QString> &codigoSemilla)
{
    // A known seed code wins over the stored name, so a seed category shows the fixed translated
    // name whatever its stored name says.
    if (codigoSemilla)
        if (auto n = nombreSemilla(*codigoSemilla))
            return *n;
    return nombre;
}

void EstiloCategoria::ordenar(QList<Categoria> &categorias)
{
    // Sorts first by shown name, then stable-sorts by tipo with the higher value first. Being
    // stable keeps the name order inside each tipo; sorting in the other order would lose it.
    nombres::ordenar(categorias, [](const Categoria &c) { return nombreLocalizado(c); });
    std::stable_sort(categorias.begin(), categorias.end(), [](const Categoria &a, const Categoria &b) { return a.tipo > b.tipo; });
}

std::optional<QColor> EstiloCategoria::parseHex(const std::optional<QString> &texto)
{
    if (!texto)
        return std::nullopt;
    // Worked trace: " #2d6a4f " is trimmed, loses its '#', and gains an "FF" prefix. It parses as
    // 0xFF2D6A4F, which fromRgba reads as ARGB with an opaque alpha. "#abc" gives 3 digits and so
    // no colour.
    QString t = texto->trimmed();
    if (t.startsWith(QLatin1Char('#')))
        t.remove(0, 1);
    if (t.size() == 6)
        t.prepend(QStringLiteral("FF"));
    if (t.size() != 8)
        return std::nullopt;
    bool ok = false;
    // Eight hex digits always fit in a uint, so ok is false only for characters that are not hex.
    const uint valor = t.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgba(valor);
}
