#pragma once

#include "ui/theme/etiqueta_icono.h"

#include <QColor>
#include <QIcon>
#include <QString>

// Every icon is a glyph of the Material Symbols Rounded font, named by its
// ligature ("restaurant", "arrow_back").
namespace iconos {

QFont fuente(int tamano);
QPixmap pixmap(const QString &nombre, int tamano, const QColor &color);
QIcon icono(const QString &nombre, int tamano, const QColor &color);
// A label showing one icon, decoration for a screen reader unless given an
// accessible name; its colour follows the given colour or, when invalid, the
// label's text colour.
EtiquetaIcono *etiqueta(const QString &nombre, int tamano, const QColor &color = QColor(), QWidget *padre = nullptr);

} // namespace iconos
