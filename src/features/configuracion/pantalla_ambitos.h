/*
 * Declares the spaces screen and its editing dialog. The screen owns the last loaded DatosAmbitos
 * and passes it to each dialog it opens, reloading after an accepted dialog. The dialog keeps its
 * own copy of that list and the space being edited, both fixed for its life.
 */
#pragma once

#include "features/configuracion/datos_ambitos.h"
#include "ui/navegacion/dialogo_edicion.h"
#include "ui/navegacion/eliminacion_archivo.h"
#include "ui/navegacion/pagina.h"

#include <optional>

class BotonFlotante;
class CampoNotas;
class CampoTexto;
class SelectorSegmentado;

// The active spaces, personal and business; create, edit, archive, delete.
class PantallaAmbitos : public Pagina {
    Q_OBJECT
public:
    explicit PantallaAmbitos(QWidget *padre = nullptr);

    // The data last shown, readable from outside the screen.
    const DatosAmbitos &datos() const { return _datos; }
    // With no space the dialog creates one; with a space it edits that one. The returned dialog
    // deletes itself when closed.
    class DialogoAmbito *abrirDialogo(const std::optional<Ambito> &ambito = std::nullopt);
    void archivar(const Ambito &ambito);
    void eliminar(const Ambito &ambito);
    void mostrarInformacion();
    // What the delete question and the archive offer say about this one.
    eliminacion_archivo::Textos textosEliminacion(const Ambito &ambito) const;

private:
    void _cargar();
    void _mostrar(const DatosAmbitos &datos);
    QWidget *_tarjeta(const Ambito &a);

    DatosAmbitos _datos;
    BotonFlotante *_botonNuevo;
};

// Creates or edits one space.
class DialogoAmbito : public DialogoEdicion {
    Q_OBJECT
public:
    DialogoAmbito(const QList<Ambito> &cargados, const std::optional<Ambito> &ambito, QWidget *padre = nullptr);

private:
    QString _tipoElegido() const;
    bool _validar();
    void _guardar();

    // A copy of the screen's list taken when the dialog opened; later reloads do not reach it.
    const QList<Ambito> _cargados;
    // Empty when a new space is being created.
    const std::optional<Ambito> _ambito;
    CampoTexto *_nombre;
    SelectorSegmentado *_tipo;
    CampoNotas *_descripcion;
};
