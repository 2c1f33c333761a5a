#pragma once

#include "ui/widgets/tarjeta_app.h"

#include <QColor>
#include <functional>

class EtiquetaLinea;
class MenuOpciones;
class QHBoxLayout;
class QVBoxLayout;

// One row of a list the user manages (spaces, accounts, categories,
// recurring items): an icon tile at the left, the name with details under
// it, an optional figure at the right and the "Options" menu. Tapping the
// row edits it. A footer below a divider holds controls of its own.
class TarjetaElemento : public TarjetaApp {
    Q_OBJECT
public:
    // The tile: an icon in one colour on a ground of another (a tint of the
    // same colour, or a container colour of the theme); round or square.
    struct Mosaico {
        QString icono;
        QColor color;
        QColor fondo;
        bool redondo = false;
    };

    TarjetaElemento(const Mosaico &mosaico, const QString &titulo, QWidget *padre = nullptr);

    EtiquetaLinea *titulo() const { return _titulo; }
    // A line under the name (tags, a row of them).
    void agregarDetalle(QWidget *detalle);
    // Secondary text under the name, on one line.
    EtiquetaLinea *agregarTextoDetalle(const QString &texto, const QString &nombreObjeto, qreal opacidad = 1.0);
    void establecerDerecha(QWidget *derecha);
    // "Edit", "Archive" and, in the error colour, "Delete" (accionEditar,
    // accionArchivar, accionEliminar) behind the "⋮" button.
    void establecerOpciones(std::function<void()> editar, std::function<void()> archivar, std::function<void()> eliminar);
    MenuOpciones *opciones() const { return _opciones; }
    void establecerPie(QWidget *pie);

private:
    QVBoxLayout *_textos;
    QHBoxLayout *_fila;
    QVBoxLayout *_columna;
    EtiquetaLinea *_titulo;
    MenuOpciones *_opciones = nullptr;
};
