#pragma once

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QString>

// Every icon is a glyph of the Material Symbols Rounded font, named by its
// ligature ("restaurant", "arrow_back").
namespace iconos {

QFont fuente(int tamano);
QPixmap pixmap(const QString &nombre, int tamano, const QColor &color);
QIcon icono(const QString &nombre, int tamano, const QColor &color);
// A label showing one icon; its colour follows the given colour or, when
// invalid, the label's text colour.
QLabel *etiqueta(const QString &nombre, int tamano, const QColor &color = QColor(), QWidget *padre = nullptr);

} // namespace iconos
