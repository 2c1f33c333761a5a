#pragma once

#include <QMenu>
#include <functional>

class QAbstractButton;

// The menu of a row's "Options" button: plain actions with an icon, and a
// destructive one ("Delete") in the error colour. Every entry is a real menu
// action, so a screen reader reads the open menu and its entries by name.
// Actions run after the menu has closed, so a dialog they open is not
// nested in the menu's own loop.
class MenuOpciones : public QMenu {
    Q_OBJECT
public:
    explicit MenuOpciones(QWidget *padre = nullptr);

    QAction *agregar(const QString &nombreObjeto, const QString &icono, const QString &texto, std::function<void()> accion);
    QAction *agregarPeligro(const QString &nombreObjeto, const QString &icono, const QString &texto, std::function<void()> accion);
    // A plain action before `antes` (at the end when it is none). Moving an
    // entry that is already in would drop its connections, so a screen that
    // wants one first inserts it here.
    QAction *insertar(QAction *antes, const QString &nombreObjeto, const QString &icono, const QString &texto, std::function<void()> accion);
    // Opens below the button, its right edge on the button's.
    void abrirBajo(QAbstractButton *boton);
    // Makes the button open this menu on click, Enter or Space.
    void asociar(QAbstractButton *boton);

protected:
    void initStyleOption(QStyleOptionMenuItem *opcion, const QAction *accion) const override;

private:
    QAction *crear(const QString &nombreObjeto, const QString &icono, const QString &texto, const QColor &color,
                   std::function<void()> accion);
};
