#pragma once

#include "seguridad/servicio_cuenta_local.h"

#include <QAbstractButton>
#include <QColor>
#include <QVariantAnimation>

class CampoTexto;
class QLabel;
class QPushButton;

// An on/off switch in the theme's form: a rounded track with a sliding thumb.
class InterruptorSeguridad : public QAbstractButton {
    Q_OBJECT
public:
    explicit InterruptorSeguridad(QWidget *padre = nullptr);
    QSize sizeHint() const override { return {52, 32}; }
    // Changes the value without emitting clicked, and without animating.
    void establecer(bool activo);

protected:
    void paintEvent(QPaintEvent *e) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    qreal _posicion = 0; // 0 off, 1 on
    QVariantAnimation _animacion;
};

// A row with an optional icon, a title, an optional subtitle and a switch; a click on
// the row flips the switch.
class FilaInterruptor : public QWidget {
    Q_OBJECT
public:
    FilaInterruptor(const QString &icono, const QString &titulo, const QString &subtitulo, QWidget *padre = nullptr);
    InterruptorSeguridad *interruptor() const { return _interruptor; }
    QLabel *subtitulo() const { return _subtitulo; }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    InterruptorSeguridad *_interruptor;
    QLabel *_subtitulo;
};

namespace seguridad_ui {

// The one question before local protection is turned off.
bool confirmarDesactivacion(QWidget *padre);

// While busy the button shows a small turning circle in place of its text
// and icon, and keeps its size.
void mostrarProgreso(QPushButton *boton, bool ocupado, const QColor &color = QColor());

// An obscured field for a PIN (digits keyboard) or a password.
void prepararCampoSecreto(CampoTexto *campo, MetodoCuentaLocal metodo, const QString &etiqueta);

// A centred circle for the time a screen waits for the account state.
QWidget *panelCarga();

} // namespace seguridad_ui
