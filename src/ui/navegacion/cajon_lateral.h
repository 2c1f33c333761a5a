#pragma once

#include "ui/navegacion/capa_superpuesta.h"

#include <functional>

class QAbstractButton;
class QVBoxLayout;

// The side drawer: a panel from the left over a dimmed screen, with the
// product's name and a list of entries. Clicking outside or Escape closes it.
class CajonLateral : public CapaSuperpuesta {
    Q_OBJECT
public:
    explicit CajonLateral(QWidget *sobre);
    // Adds an entry; `accion` runs once the drawer has closed. Without an
    // action the entry is shown disabled.
    QAbstractButton *agregarEntrada(const QString &nombreObjeto, const QString &icono, const QString &texto,
                                    std::function<void()> accion);
    void agregarDivisor();

protected:
    void colocar(qreal progreso) override;

private:
    QVBoxLayout *_entradas;
};
