#pragma once

#include "features/presupuesto/datos_metas.h"
#include "ui/navegacion/pagina.h"

#include <QString>
#include <optional>

class QDialog;
class SuscripcionLibro;
class QVBoxLayout;
class QWidget;

// The listed savings goals of one space at a time, with their progress and
// a monthly saving suggestion; goals are created, edited, archived and
// deleted here. Money is linked to a goal in the transaction form.
class PantallaMetas : public Pagina {
    Q_OBJECT
public:
    explicit PantallaMetas(QWidget *padre = nullptr);

    const std::optional<DatosAmbitosMetas> &ambitos() const { return _ambitos; }
    const std::optional<Ambito> &ambito() const { return _ambito; }
    // The goals on show; none while they load or after a failed load.
    const std::optional<DatosMetas> &metas() const { return _metas; }

    // Reads the spaces again, keeping the chosen one when it is still there.
    void cargarAmbitos();
    void cambiarAmbito(qint64 ambitoId);
    void cargarMetas();

    // The goal dialog and the explanation open over the screen without
    // blocking and are returned to whoever asked (tests, the gallery); the
    // goal dialog needs a chosen space.
    QDialog *abrirDialogo(const std::optional<ProgresoMeta> &meta = std::nullopt);
    QDialog *mostrarInfo();
    // Ask first, then archive or delete; a goal that cannot be deleted is
    // offered for archiving.
    void archivar(const ProgresoMeta &meta);
    void eliminar(const ProgresoMeta &meta);
    // The questions those ask, built and not shown.
    QDialog *crearDialogoArchivar(const ProgresoMeta &meta);
    QDialog *crearDialogoEliminar(const ProgresoMeta &meta);
    QDialog *crearDialogoNoSePuedeEliminar();

private:
    void _mostrarAmbitos(const DatosAmbitosMetas &datos);
    QWidget *_selectorAmbito();
    void _dibujarMetas();
    QWidget *_tarjetaMeta(const ProgresoMeta &meta);
    void _archivarYa(qint64 id);
    void _irAAmbitos();

    std::optional<DatosAmbitosMetas> _ambitos;
    std::optional<Ambito> _ambito;
    std::optional<DatosMetas> _metas;
    QWidget *_areaMetas = nullptr;
    QVBoxLayout *_layoutMetas = nullptr;
    QWidget *_botonNueva = nullptr;
    SuscripcionLibro *_suscripcion = nullptr;
};
