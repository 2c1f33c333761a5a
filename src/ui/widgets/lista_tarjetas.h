#pragma once

#include <QWidget>

class QVBoxLayout;

// The column of a list screen: cards 8 apart, with room at the bottom so the
// floating button never covers the last one.
class ListaTarjetas : public QWidget {
    Q_OBJECT
public:
    explicit ListaTarjetas(QWidget *padre = nullptr);
    void agregar(QWidget *tarjeta);
    // Something above the cards (a selector).
    void agregarCabecera(QWidget *cabecera);
    QVBoxLayout *columna() const { return _columna; }

private:
    QVBoxLayout *_columna;
    int _cabeceras = 0;
};
