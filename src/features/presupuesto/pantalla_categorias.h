#pragma once

#include "features/presupuesto/datos_categorias.h"
#include "ui/navegacion/dialogo_edicion.h"
#include "ui/navegacion/eliminacion_archivo.h"
#include "ui/navegacion/pagina.h"

#include <optional>

class BotonFlotante;
class CampoLista;
class CampoTexto;
class QComboBox;
class QVBoxLayout;
class SelectorSegmentado;

// The active categories of one space at a time, income first; create,
// rename, retype, archive, delete; a Schedule C line in business spaces.
class PantallaCategorias : public Pagina {
    Q_OBJECT
public:
    explicit PantallaCategorias(QWidget *padre = nullptr);

    const AmbitosCategorias &ambitos() const { return _ambitos; }
    const std::optional<DatosCategorias> &categorias() const { return _categorias; }
    std::optional<QString> errorCategorias() const { return _errorCategorias; }

    void cambiarAmbito(qint64 ambitoId);
    // Only while a space is chosen; none otherwise.
    class DialogoCategoria *abrirDialogo(const std::optional<Categoria> &categoria = std::nullopt);
    void archivar(const Categoria &categoria);
    void eliminar(const Categoria &categoria);
    void mostrarInformacion();
    // What the delete question and the archive offer say about this one.
    eliminacion_archivo::Textos textosEliminacion(const Categoria &categoria) const;

private:
    void _cargarAmbitos();
    void _mostrarAmbitos(const AmbitosCategorias &ambitos);
    void _cargarCategorias();
    QWidget *_tarjeta(const Categoria &c);
    void _irAAmbitos();

    AmbitosCategorias _ambitos;
    std::optional<DatosCategorias> _categorias;
    std::optional<QString> _errorCategorias;
    BotonFlotante *_botonNueva;
    QComboBox *_selector = nullptr;
    QVBoxLayout *_area = nullptr;
};

// Creates or edits one category of the chosen space.
class DialogoCategoria : public DialogoEdicion {
    Q_OBJECT
public:
    DialogoCategoria(const Ambito &ambito, const QList<Categoria> &cargadas, const std::optional<Categoria> &categoria,
                     QWidget *padre = nullptr);

private:
    QString _tipoElegido() const;
    bool _validar();
    void _guardar();

    const Ambito _ambito;
    const QList<Categoria> _cargadas;
    const std::optional<Categoria> _categoria;
    const QString _nombreInicial;
    CampoTexto *_nombre;
    SelectorSegmentado *_tipo;
    CampoLista *_linea = nullptr;
};
