/*
 * Builds an Undo action for a message: the button or the undo key calls the change's deshacer, and
 * an offer that ends unused calls its finalizar.
 */
#include "ui/navegacion/aviso_deshacer.h"

#include "servicios/cambio_deshacible.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/texto_error.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace aviso_deshacer {

Aviso *mostrar(QWidget *cualquiera, const QString &texto, std::shared_ptr<CambioDeshacible> cambio)
{
    // A guarded pointer, so a failure after the window is gone shows nothing.
    QPointer<QWidget> ventana(cualquiera->window());
    AccionAviso accion;
    accion.texto = QCoreApplication::translate("AvisoDeshacer", "Undo");
    accion.atajo = QKeySequence::Undo;
    // The screens follow the ledger's news: what comes back shows by itself.
    accion.ejecutar = [ventana, cambio] {
        try {
            cambio->deshacer();
        } catch (const std::exception &e) {
            // A failed undo is reported in the same window.
            if (ventana)
                Aviso::mostrar(ventana, QCoreApplication::translate("AvisoDeshacer", "Could not undo: %1").arg(textoErrorPantalla(e)));
        }
    };
    accion.alTerminar = [cambio] { cambio->finalizar(); };
    return Aviso::mostrar(cualquiera, texto, std::move(accion), kDuracionMs);
}

} // namespace aviso_deshacer
