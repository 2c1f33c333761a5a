#pragma once

#include <QPushButton>
#include <QToolButton>

// Buttons in the theme's variants. The stylesheet draws them by the
// "variante" property; the accessible name is the visible text or tooltip.
namespace botones {

QPushButton *relleno(const QString &texto, QWidget *padre = nullptr);
QPushButton *contorno(const QString &texto, QWidget *padre = nullptr);
QPushButton *pildora(const QString &texto, QWidget *padre = nullptr);
QPushButton *texto(const QString &texto, QWidget *padre = nullptr);
QPushButton *peligro(const QString &texto, QWidget *padre = nullptr);
QPushButton *chip(const QString &texto, bool marcable = true, QWidget *padre = nullptr);
// An icon-only button: the tooltip is also what a screen reader says.
QToolButton *icono(const QString &ligadura, const QString &descripcion, QWidget *padre = nullptr);
// The same on a page's title bar, drawn faded while disabled (Export while
// there is nothing to export); starts disabled.
QToolButton *iconoBarra(const QString &ligadura, const QString &descripcion, QWidget *padre = nullptr);

} // namespace botones
