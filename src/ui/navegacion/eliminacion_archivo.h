#pragma once

#include <QString>
#include <functional>

class QWidget;
namespace dialogos {
class DialogoApp;
}

// Deleting a space, account or category: ask, delete, and when the deletion
// fails because history depends on the row (refused by the repository or by
// the database's own references) or for any other reason, offer to archive
// it instead. The user never sees the database's message.
namespace eliminacion_archivo {

struct Textos {
    QString tituloEliminar;   // "Delete Account"
    QString mensajeEliminar;  // "Permanently delete \"Visa\"? This cannot be undone."
    QString mensajeNoSePuede; // "This account has associated transactions…"
};

enum class Resultado {
    cancelado,  // the user kept it
    eliminado,
    archivado,  // deletion refused, archived instead
    conservado, // deletion refused, the user did not archive
    fallido,    // deletion refused and archiving failed too (already reported)
};

Resultado eliminar(QWidget *padre, const Textos &textos, const std::function<void()> &eliminar,
                   const std::function<void()> &archivar);

// "Cancel" and "Archive"; on yes runs `archivar`. A failure is reported in
// the window. True when archived.
bool archivar(QWidget *padre, const QString &titulo, const QString &mensaje, const std::function<void()> &archivar);

// "Cannot Delete" with the item's text, "Cancel" and "Yes, Archive"; not shown.
dialogos::DialogoApp *crearOferta(QWidget *padre, const Textos &textos);

// A question with "Cancel" and a filled yes button (red with `peligro`).
dialogos::DialogoApp *crearPregunta(QWidget *padre, const QString &titulo, const QString &mensaje, const QString &textoSi,
                       bool peligro = false);

} // namespace eliminacion_archivo
