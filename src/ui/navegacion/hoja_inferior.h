#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

// A panel that rises from the bottom of the window over a dimmed screen,
// with a drag handle; clicking outside, Escape or dragging it down closes it.
class HojaInferior : public QWidget {
    Q_OBJECT
public:
    static HojaInferior *abrir(QWidget *origen, QWidget *contenido, std::function<void()> alCerrar = {}, qreal altoMaximo = 0.85);
    static void cerrarTodas(QWidget *ventana);

    QWidget *contenido() const { return _contenido; }
    QWidget *panel() const { return _panel; }

public slots:
    void cerrar();

signals:
    void cerrada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    HojaInferior(QWidget *ventana, QWidget *contenido, qreal altoMaximo);
    void colocar(qreal progreso);

    QWidget *_panel;
    QWidget *_asa;
    QWidget *_contenido;
    qreal _altoMaximo;
    qreal _progreso = 0;
    int _arrastreInicio = -1;
    int _arrastre = 0;
    bool _cerrando = false;
    QVariantAnimation _animacion;
    QPointer<QWidget> _focoAnterior;
    std::function<void()> _alCerrar;
};
