#pragma once

#include "backup/servicio_backup.h"
#include "ui/navegacion/pagina.h"

#include <optional>

class BotonProgreso;
namespace dialogos {
class DialogoApp;
}

// Automatic backups on or off by the choice of a folder, a copy saved by
// hand, and a restore that replaces the whole ledger with a chosen copy.
class PantallaCopiaSeguridad : public Pagina {
    Q_OBJECT
public:
    explicit PantallaCopiaSeguridad(QWidget *padre = nullptr);

    const std::optional<QString> &carpeta() const { return _carpeta; }
    bool exportando() const { return _exportando; }
    bool importando() const { return _importando; }

    // The busy looks, also for the gallery.
    void fijarExportando(bool valor);
    void fijarImportando(bool valor);
    // The dialogs, not yet shown.
    dialogos::DialogoApp *crearDialogoConfirmacion();
    dialogos::DialogoApp *crearDialogoRestaurada(const QString &copiaGuardada);

    // What the user reads when a chosen file is refused.
    static QString textoRechazo(MotivoCopiaNoValida motivo);

private:
    void _cargarCarpeta();
    void _construir();
    void _elegirCarpeta();
    void _desactivarAuto();
    void _exportar();
    void _importar();
    void _reemplazar(const QString &elegido, const QString &libro);
    void _trasReemplazar();
    void _rechazar(MotivoCopiaNoValida motivo, const QString &detalle);
    void _alRestaurar(const QString &copiaGuardada);

    std::optional<QString> _carpeta;
    bool _exportando = false;
    bool _importando = false;
    BotonProgreso *_botonExportar = nullptr;
    BotonProgreso *_botonImportar = nullptr;
};
