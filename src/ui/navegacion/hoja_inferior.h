#pragma once

#include "ui/navegacion/capa_superpuesta.h"

#include <functional>

class QScrollArea;

// A panel that rises from the bottom of the window over a dimmed screen,
// with a drag handle; clicking outside, Escape or dragging it down closes it.
// Its height follows its content, also when the content changes while open.
class HojaInferior : public CapaSuperpuesta {
    Q_OBJECT
public:
    static HojaInferior *abrir(QWidget *origen, QWidget *contenido, std::function<void()> alCerrar = {}, qreal altoMaximo = 0.85);
    static void cerrarTodas(QWidget *ventana);

    QWidget *contenido() const { return _contenido; }

protected:
    void colocar(qreal progreso) override;
    void enfocar() override;
    void alCerrarse() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    HojaInferior(QWidget *ventana, QWidget *contenido, qreal altoMaximo);

    QWidget *_asa;
    QScrollArea *_scroll;
    QWidget *_contenido;
    qreal _altoMaximo;
    int _arrastreInicio = -1;
    int _arrastre = 0;
    bool _recolocacionPendiente = false;
    std::function<void()> _alCerrar;
};
