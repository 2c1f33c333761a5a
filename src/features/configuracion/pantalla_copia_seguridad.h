#pragma once

#include "backup/servicio_backup.h"
#include "ui/navegacion/pagina.h"

#include <optional>

class BotonProgreso;
class QPushButton;
namespace dialogos {
class DialogoApp;
}

// Automatic backups on or off by the choice of a folder, a copy saved by
// hand (the ledger alone, or with the receipts), and a restore that replaces
// the whole ledger, and the receipts when the copy holds them, with a chosen
// copy.
class PantallaCopiaSeguridad : public Pagina {
    Q_OBJECT
public:
    explicit PantallaCopiaSeguridad(QWidget *padre = nullptr);

    const std::optional<QString> &carpeta() const { return _carpeta; }
    bool exportando() const { return _exportando; }
    bool importando() const { return _importando; }
    // Whether a manual export also takes the receipts (one .tar file).
    bool conRecibos() const { return _conRecibos; }

    // The busy looks, also for the gallery.
    void fijarExportando(bool valor);
    void fijarImportando(bool valor);
    // The dialogs, not yet shown.
    dialogos::DialogoApp *crearDialogoConfirmacion();
    dialogos::DialogoApp *crearDialogoDeshacer();
    // `deshecha`: the restore was undone rather than made.
    dialogos::DialogoApp *crearDialogoRestaurada(const QString &copiaGuardada, bool deshecha = false);

    // What the user reads when a chosen file is refused.
    // `objetos` names the parts of the file behind it, when there are any.
    static QString textoRechazo(MotivoCopiaNoValida motivo, const QStringList &objetos = {});
    // The last automatic backup's failure and its cause.
    static QWidget *avisoFallo(const FalloBackup &fallo);

private:
    void _cargarCarpeta();
    void _construir();
    void _elegirCarpeta();
    void _desactivarAuto();
    void _exportar();
    void _importar();
    void _deshacer();
    // Checks `elegido` on a worker, then replaces the ledger with it; an
    // undo puts back the ledger kept by the last restore.
    void _comprobarYReemplazar(const QString &elegido, const QString &libro, bool deshacer);
    void _reemplazar(const QString &elegido, const QString &libro, bool deshacer);
    void _trasReemplazar();
    void _rechazar(MotivoCopiaNoValida motivo, const QString &detalle, const QStringList &objetos);
    void _alRestaurar(const QString &copiaGuardada, bool deshecha);

    std::optional<QString> _carpeta;
    bool _exportando = false;
    bool _importando = false;
    bool _conRecibos = false;
    BotonProgreso *_botonExportar = nullptr;
    BotonProgreso *_botonImportar = nullptr;
    QPushButton *_botonDeshacer = nullptr;
};
