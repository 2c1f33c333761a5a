/*
 * Each entry is a QAction whose triggered signal queues its std::function with a zero-delay single
 * shot, so the function runs from the event loop after the menu has closed; an empty function does
 * nothing. Destructive entries carry a "peligro" property, which initStyleOption reads to paint
 * their text in the theme's error colour.
 */
#include "ui/widgets/menu_opciones.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"

#include <QAbstractButton>
#include <QStyleOptionMenuItem>
#include <QTimer>

MenuOpciones::MenuOpciones(QWidget *padre) : QMenu(padre)
{
    setObjectName(QStringLiteral("menuOpciones"));
    setAccessibleName(tr("Options"));
    setTitle(tr("Options"));
}

QAction *MenuOpciones::crear(const QString &nombreObjeto, const QString &icono, const QString &texto, const QColor &color,
                             std::function<void()> accion)
{
    // Icons are 18 pixels in the given colour, so a destructive entry's icon matches its
    // error-coloured text.
    QAction *a = addAction(iconos::icono(icono, 18, color), texto);
    a->setObjectName(nombreObjeto);
    connect(a, &QAction::triggered, this, [accion] {
        if (accion)
            QTimer::singleShot(0, accion);
    });
    return a;
}

QAction *MenuOpciones::insertar(QAction *antes, const QString &nombreObjeto, const QString &icono, const QString &texto,
                                std::function<void()> accion)
{
    // The menu builds and parents this action itself, then places it with insertAction, which
    // appends when `antes` is null.
    auto *a = new QAction(iconos::icono(icono, 18, AppTheme::actual().texto), texto, this);
    a->setObjectName(nombreObjeto);
    connect(a, &QAction::triggered, this, [accion] {
        if (accion)
            QTimer::singleShot(0, accion);
    });
    insertAction(antes, a);
    return a;
}

QAction *MenuOpciones::agregar(const QString &nombreObjeto, const QString &icono, const QString &texto, std::function<void()> accion)
{
    return crear(nombreObjeto, icono, texto, AppTheme::actual().texto, std::move(accion));
}

QAction *MenuOpciones::agregarPeligro(const QString &nombreObjeto, const QString &icono, const QString &texto,
                                      std::function<void()> accion)
{
    QAction *a = crear(nombreObjeto, icono, texto, AppTheme::actual().error, std::move(accion));
    a->setProperty("peligro", true);
    return a;
}

void MenuOpciones::initStyleOption(QStyleOptionMenuItem *opcion, const QAction *accion) const
{
    QMenu::initStyleOption(opcion, accion);
    if (accion && accion->property("peligro").toBool()) {
        const QColor error = AppTheme::actual().error;
        // HighlightedText is set too, so the hovered row keeps the error colour.
        for (auto rol : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::HighlightedText})
            opcion->palette.setColor(rol, error);
    }
}

void MenuOpciones::abrirBajo(QAbstractButton *boton)
{
    // An x offset of the button's width minus the menu's width lines up their right edges, and y
    // is the button's bottom. Example: with a 40-pixel button and a 200-pixel menu, the menu
    // starts 160 pixels left of the button.
    popup(boton->mapToGlobal(QPoint(boton->width() - sizeHint().width(), boton->height())));
}

void MenuOpciones::asociar(QAbstractButton *boton)
{
    connect(boton, &QAbstractButton::clicked, this, [this, boton] { abrirBajo(boton); });
}
