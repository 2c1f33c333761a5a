/*
 * Gallery scenes for the backup screen: backups off or on into a long folder, narrow width, export
 * and restore in progress, the success and rejection notices, and two dialogs. The helper pantalla
 * sets or clears the backup folder preference before constructing the screen. Dialogs are shown
 * through mostrar.
 */
#include "features/configuracion/pantalla_copia_seguridad.h"
#include "galeria.h"
#include "preferencias/preferencias_backup.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/dialogos.h"

namespace {

// The screen with automatic backups off, or on into `carpeta`.
QWidget *pantalla(const QString &carpeta = {})
{
    // An empty folder clears the preference instead of storing an empty one; since every scene
    // sets or clears it, none depends on what the previous scene left.
    if (carpeta.isEmpty())
        PreferenciasBackup().limpiarCarpeta();
    else
        PreferenciasBackup().guardarCarpeta(carpeta);
    return new PantallaCopiaSeguridad;
}

// A long path with spaces and accented characters, shared by the active and narrow scenes.
const QString kCarpetaLarga = QStringLiteral("/media/ana/Disco externo de copias/Finanzas personales/Ordavi Finance/Copias automáticas de cada día");

void mostrar(dialogos::DialogoApp *d)
{
    // Qt deletes the dialog when it is closed, since nothing else keeps the pointer.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
}

} // namespace

static QList<Escena> escenasCopiaSeguridad()
{
    return {
        {QStringLiteral("copia_inactiva"), [] { return pantalla(); }},
        {QStringLiteral("copia_activa"), [] { return pantalla(kCarpetaLarga); }},
        {QStringLiteral("copia_activa_estrecha"), [] { return pantalla(kCarpetaLarga); }, [](QWidget *w) { w->resize(400, 700); }},
        {QStringLiteral("copia_exportando"), [] { return pantalla(kCarpetaLarga); },
         [](QWidget *w) { static_cast<PantallaCopiaSeguridad *>(w)->fijarExportando(true); }},
        {QStringLiteral("copia_restaurando"), [] { return pantalla(); },
         [](QWidget *w) { static_cast<PantallaCopiaSeguridad *>(w)->fijarImportando(true); }},
        {QStringLiteral("copia_exportada"), [] { return pantalla(); },
         [](QWidget *w) { Aviso::mostrar(w, PantallaCopiaSeguridad::tr("Backup saved successfully")); }},
        {QStringLiteral("copia_rechazada"), [] { return pantalla(); },
         [](QWidget *w) {
             // The notice reuses the screen's own rejection text for a file that is not a
             // database.
             Aviso::mostrar(w, PantallaCopiaSeguridad::tr("Error: %1").arg(PantallaCopiaSeguridad::textoRechazo(MotivoCopiaNoValida::noEsBaseDatos)));
         }},
        {QStringLiteral("copia_dialogo_confirmar"), [] { return pantalla(); },
         [](QWidget *w) { mostrar(static_cast<PantallaCopiaSeguridad *>(w)->crearDialogoConfirmacion()); }},
        {QStringLiteral("copia_dialogo_restaurada"), [] { return pantalla(); },
         [](QWidget *w) {
             // The step passes a path for the restored-dialog text to show.
             mostrar(static_cast<PantallaCopiaSeguridad *>(w)->crearDialogoRestaurada(
                 QStringLiteral("/home/ana/Documents/radorede_antes_de_restaurar_2026-03-18_103000.db")));
         }},
    };
}

static RegistroEscenas registro(&escenasCopiaSeguridad);
