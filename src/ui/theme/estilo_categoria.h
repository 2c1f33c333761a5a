#pragma once

#include "database/modelos/categoria.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// A category's icon, its shown name and its stored colour.
class EstiloCategoria {
public:
    // The icon's ligature name: by seed code, else by the first keyword found
    // in the lower-cased name, else a label outline.
    static QString icono(const Categoria &categoria);
    static QString iconoPorNombre(const QString &nombre);
    // Seed categories show a fixed name in the current language.
    static QString nombreLocalizado(const Categoria &categoria);
    // The same for a name and seed code read without the whole category.
    static QString nombreLocalizado(const QString &nombre, const std::optional<QString> &codigoSemilla);
    static std::optional<QString> nombreSemilla(const QString &codigo);
    // Income before expenses, as the ledger keeps them, and within each by
    // the shown name in the interface language, never by the stored one.
    static void ordenar(QList<Categoria> &categorias);
    // "#2d6a4f", "2D6A4F" and "FF2D6A4F" give the same opaque green.
    static std::optional<QColor> parseHex(const std::optional<QString> &texto);
};
