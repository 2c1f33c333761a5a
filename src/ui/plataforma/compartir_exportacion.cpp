/*
 * Writes an export file on a worker and then hands it to the platform's share or save sheet.
 * exportarCsvOPdf asks for a format, marks the caller busy and passes the chosen writer to
 * escribirYCompartir. That function runs it through enSegundoPlano and then, on the interface
 * thread, calls Plataforma::compartir with the written path. Writer failures become
 * interface-language text on the worker, and each callback checks through a QPointer that its
 * widget still exists.
 */
#include "ui/plataforma/compartir_exportacion.h"

#include "database/errores.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/dialogos.h"
#include "ui/navegacion/segundo_plano.h"
#include "ui/plataforma/plataforma.h"
#include "utilidades/exportador.h"
#include "ui/navegacion/texto_error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace exportacion {

QRect origenCompartir(const QWidget *control)
{
    QRect area;
    // Only a visible, already created control has a usable global position; otherwise an empty
    // rectangle is passed to Exportador::origenCompartir.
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

void exportarCsvOPdf(QWidget *dueno, const QRect &origen, std::function<QString()> escribirCsv,
                     std::function<QString()> escribirPdf, std::function<void(bool)> ocupado)
{
    const dialogos::FormatoExportacion formato = dialogos::elegirFormatoExportacion(dueno);
    // A cancelled format choice exports nothing and never marks the caller busy.
    if (formato == dialogos::FormatoExportacion::ninguno || !dueno)
        return;
    const bool csv = formato == dialogos::FormatoExportacion::csv;
    QPointer<QWidget> yo(dueno);
    // ocupado(true) is matched by ocupado(false) in both the success and the failure callback, as
    // long as the widget still exists when they run.
    if (ocupado)
        ocupado(true);
    escribirYCompartir(
        dueno, csv ? std::move(escribirCsv) : std::move(escribirPdf),
        csv ? QStringLiteral("text/csv") : QStringLiteral("application/pdf"), origen,
        [yo, ocupado](bool compartido) {
            if (!yo)
                return;
            if (ocupado)
                ocupado(false);
            // The toast appears only when the platform reports that the file was shared or saved;
            // a cancelled sheet shows nothing.
            if (compartido)
                Aviso::mostrar(yo, QCoreApplication::translate("Exportacion", "File ready"));
        },
        [yo, ocupado](const QString &error) {
            if (!yo)
                return;
            if (ocupado)
                ocupado(false);
            Aviso::mostrar(yo, QCoreApplication::translate("Exportacion", "Export error: %1").arg(error));
        });
}

} // namespace exportacion
