#pragma once

#include <QToolButton>
#include <functional>

class QAction;
class QMenu;

// The "⋮" button of a list card and its menu: "Edit", "Archive" and, in the
// error colour, "Delete". Each entry runs its action after the menu has
// closed, so a dialog it opens is not nested in the menu's loop. The
// actions are named accionEditar, accionArchivar and accionEliminar.
class MenuOpciones : public QToolButton {
    Q_OBJECT
public:
    MenuOpciones(std::function<void()> editar, std::function<void()> archivar, std::function<void()> eliminar,
                 QWidget *padre = nullptr);
    QMenu *menu() const { return _menu; }
    QAction *accion(const char *nombre) const;
    void mostrarMenu();

private:
    QMenu *_menu;
};
