#include "ui/plataforma/compartir_exportacion.h"

#include "database/errores.h"
#include "ui/navegacion/segundo_plano.h"
#include "ui/plataforma/plataforma.h"
#include "utilidades/exportador.h"
#include "ui/navegacion/texto_error.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace exportacion {

QRect origenCompartir(const QWidget *control)
{
    QRect area;
    if (control && control->isVisible() && control->testAttribute(Qt::WA_WState_Created))
        area = QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    return Exportador::origenCompartir(area);
}

void escribirYCompartir(QWidget *dueno, std::function<QString()> escribir, const QString &tipoMime, const QRect &origen,
                        std::function<void(bool)> alTerminar, std::function<void(QString)> alFallar)
{
    QPointer<QWidget> guardado(dueno);
    // The writer's failure is shown in a toast: in the interface language.
    auto escribirMostrable = [escribir = std::move(escribir)]() -> QString {
        try {
            return escribir();
        } catch (const ErrorMostrable &) {
            throw;
        } catch (const std::exception &e) {
            throw ErrorMostrable(textoErrorPantalla(e));
        }
    };
    enSegundoPlano<QString>(
        dueno, std::move(escribirMostrable),
        [guardado, tipoMime, origen, alTerminar, alFallar](const QString &ruta) {
            if (!guardado)
                return;
            bool compartido = false;
            try {
                compartido = Plataforma::actual().compartir(guardado->window(), ruta, tipoMime, QFileInfo(ruta).fileName(), origen);
            } catch (const std::exception &e) {
                if (guardado && alFallar)
                    alFallar(textoErrorPantalla(e));
                return;
            }
            // The save dialog ran its own event loop: the screen may be gone.
            if (guardado && alTerminar)
                alTerminar(compartido);
        },
        alFallar);
}

} // namespace exportacion
