/*
 * Drives the delete-then-archive flows on top of the shared app dialog. Each question runs once
 * through dialogos::ejecutar and is deleted right after. eliminar asks first, then tries the
 * deletion, and on any std::exception offers to archive instead. A failed archive is logged and
 * shown as a notice in the window, and it is not rethrown.
 */
#include "ui/navegacion/eliminacion_archivo.h"

#include "database/errores.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/dialogos.h"
#include "ui/widgets/botones.h"
#include "ui/navegacion/texto_error.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <exception>
#include <memory>

namespace eliminacion_archivo {

namespace {

// Asks and forgets the question: true on yes.
bool preguntar(QDialog *pregunta)
{
    // Takes ownership, so the dialog is deleted whatever the answer.
    std::unique_ptr<QDialog> d(pregunta);
    return dialogos::ejecutar(d.get()) == QDialog::Accepted;
}

bool intentarArchivar(QWidget *padre, const std::function<void()> &archivar)
{
    try {
        // True only when the action returns without throwing a std::exception.
        archivar();
        return true;
    } catch (const std::exception &e) {
        qDebug() << "[Archivar] falló:" << textoDeError(e);
        // The notice shows the text meant for the screen; the raw error goes only to the debug
        // log.
        Aviso::mostrar(padre, QCoreApplication::translate("EliminacionArchivo", "Error archiving: %1").arg(textoErrorPantalla(e)));
        return false;
    }
}

} // namespace

dialogos::DialogoApp *crearPregunta(QWidget *padre, const QString &titulo, const QString &mensaje, const QString &textoSi, bool peligro)
{
    auto *d = new dialogos::DialogoApp(titulo, padre);
    d->setObjectName(QStringLiteral("dialogoPregunta"));
    auto *m = new QLabel(mensaje);
    m->setObjectName(QStringLiteral("mensajeDialogo"));
    m->setWordWrap(true);
    m->setProperty("rol", QStringLiteral("secundario"));
    d->establecerContenido(m);
    // Cancel is the default button and starts with focus, so Enter declines.
    auto *no = d->agregarBoton(botones::texto(QCoreApplication::translate("EliminacionArchivo", "Cancel")), false, true);
    no->setObjectName(QStringLiteral("botonCancelar"));
    // With peligro the yes button is red, otherwise filled; either one accepts the dialog.
    auto *si = d->agregarBoton(peligro ? botones::peligro(textoSi) : botones::relleno(textoSi), true);
    si->setObjectName(QStringLiteral("botonSi"));
    return d;
}

dialogos::DialogoApp *crearOferta(QWidget *padre, const Textos &textos)
{
    // peligro stays false here, so the offer gets the filled yes button; the object name then
    // tells it apart from a plain question.
    auto *oferta = crearPregunta(padre, QCoreApplication::translate("EliminacionArchivo", "Cannot Delete"), textos.mensajeNoSePuede, QCoreApplication::translate("EliminacionArchivo", "Yes, Archive"));
    oferta->setObjectName(QStringLiteral("dialogoNoSePuedeEliminar"));
    return oferta;
}

bool archivar(QWidget *padre, const QString &titulo, const QString &mensaje, const std::function<void()> &accion)
{
    auto *d = crearPregunta(padre, titulo, mensaje, QCoreApplication::translate("EliminacionArchivo", "Archive"));
    d->setObjectName(QStringLiteral("dialogoArchivar"));
    if (!preguntar(d))
        return false;
    return intentarArchivar(padre, accion);
}

Resultado eliminar(QWidget *padre, const Textos &textos, const std::function<void()> &eliminarFila,
                   const std::function<void()> &archivarFila)
{
    // Cancelling or dismissing the confirmation ends here with nothing written.
    if (!preguntar(dialogos::crearDialogoEliminacion(padre, textos.tituloEliminar, textos.mensajeEliminar)))
        return Resultado::cancelado;
    // Any std::exception from the deletion leads to the archive offer, not only a refusal over
    // references; the error itself is only logged.
    try {
        eliminarFila();
        return Resultado::eliminado;
    } catch (const std::exception &e) {
        // Rows that depend on it, whichever check refused: the repository's
        // own or the database's references. Archiving keeps the history.
        qDebug() << "[Eliminar] rechazado:" << textoDeError(e);
    }
    if (!preguntar(crearOferta(padre, textos)))
        return Resultado::conservado;
    return intentarArchivar(padre, archivarFila) ? Resultado::archivado : Resultado::fallido;
}

} // namespace eliminacion_archivo
