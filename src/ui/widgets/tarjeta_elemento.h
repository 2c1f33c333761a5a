#pragma once

#include "ui/widgets/tarjeta_app.h"

#include <QColor>
#include <functional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class MenuOpciones;

// One row of a list the user manages (spaces, accounts, categories,
// recurring items): an icon tile at the left, the name with details under
// it, an optional figure at the right and the options menu. Tapping the row
// edits it. A footer below a divider holds controls of its own (a switch).
class TarjetaElemento : public TarjetaApp {
    Q_OBJECT
public:
    struct Mosaico {
        QString icono;
        QColor color;
        QColor fondo;
        bool redondo = false;
    };

    TarjetaElemento(const Mosaico &mosaico, const QString &titulo, QWidget *padre = nullptr);

    QLabel *titulo() const { return _titulo; }
    // A line under the name (secondary text, tags).
    void agregarDetalle(QWidget *detalle);
    // Secondary text under the name, elided to one line.
    QLabel *agregarTextoDetalle(const QString &texto, const QString &nombreObjeto, qreal opacidad = 1.0);
    void establecerDerecha(QWidget *derecha);
    void establecerMenu(MenuOpciones *menu);
    MenuOpciones *menu() const { return _menu; }
    void establecerPie(QWidget *pie);

private:
    QVBoxLayout *_textos;
    QHBoxLayout *_fila;
    QVBoxLayout *_columna;
    QLabel *_titulo;
    MenuOpciones *_menu = nullptr;
};
