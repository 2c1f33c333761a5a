#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

// What the side drawer and the bottom sheet share: a layer over the whole of
// a widget (usually the window) that dims it and holds a panel sliding in.
// A click outside the panel or Escape closes it; it follows the size of what
// it covers; focus goes back where it was once it has closed.
class CapaSuperpuesta : public QWidget {
    Q_OBJECT
public:
    bool abierta() const { return _abierta; }
    // 0 closed, 1 fully open.
    qreal progreso() const { return _progreso; }
    QWidget *panel() const { return _panel; }

public slots:
    void abrir();
    void cerrar();

signals:
    void cerrada();

protected:
    CapaSuperpuesta(QWidget *sobre, int duracionAbrir, int duracionCerrar);

    void establecerPanel(QWidget *panel);
    // Where the panel stands at `progreso`.
    virtual void colocar(qreal progreso) = 0;
    // Where focus goes once open; the layer itself by default.
    virtual void enfocar();
    // After the layer has closed and hidden.
    virtual void alCerrarse() {}
    // Closes at once, with no animation (an entry that acts right away).
    void cerrarAlInstante();
    void recolocar() { colocar(_progreso); }

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void animarA(qreal destino, int duracion);
    void terminarCierre();

    QWidget *_panel = nullptr;
    int _duracionAbrir;
    int _duracionCerrar;
    qreal _progreso = 0;
    bool _abierta = false;
    QVariantAnimation _animacion;
    QPointer<QWidget> _focoAnterior;
};
