#pragma once

#include "ui/navegacion/pagina.h"

#include <functional>

class QCheckBox;
class BotonProgreso;

// The terms and privacy notice. At a first start the user must tick the box
// and accept; from the dashboard it is shown read-only, with a way back.
class PantallaTerminos : public Pagina {
    Q_OBJECT
public:
    explicit PantallaTerminos(std::function<void()> alAceptar = {}, bool soloLectura = false, QWidget *padre = nullptr);

    bool soloLectura() const { return _soloLectura; }
    bool aceptado() const { return _aceptado; }
    bool aceptando() const { return _aceptando; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void _confirmar();
    void _actualizar();

    std::function<void()> _alAceptar;
    bool _soloLectura;
    bool _aceptado = false;
    bool _aceptando = false;
    QCheckBox *_casilla = nullptr;
    BotonProgreso *_boton = nullptr;
};
