#pragma once

#include <QColor>
#include <QFrame>
#include <QVariantAnimation>
#include <functional>
#include <optional>

// The rounded card that frames every section, list row and summary box. Its
// shadow deepens while the pointer is over it; with a tap action it is a
// button (click, Enter or Space) and shows a ring while focused; a screen
// reader meets it as a button it can press.
class TarjetaApp : public QFrame {
    Q_OBJECT
public:
    explicit TarjetaApp(QWidget *contenido = nullptr, QWidget *padre = nullptr);

    void establecerContenido(QWidget *contenido);
    QWidget *contenido() const { return _contenido; }
    void establecerAccion(std::function<void()> accion);
    bool pulsable() const { return bool(_accion); }
    // What a click, Enter, Space or a screen reader's press does.
    void pulsar();
    void establecerRelleno(int relleno);
    void establecerFondo(const std::optional<QColor> &fondo);
    // A border of its own colour, in both themes.
    void establecerBorde(const std::optional<QColor> &borde);
    bool sobre() const { return _sobre; }
    // 0 at rest, 1 fully hovered; animated over 150 ms.
    qreal progresoSombra() const { return _progreso; }

    // Room around the card in which its shadow is drawn.
    static constexpr int kMargenSombra = 8;

protected:
    void paintEvent(QPaintEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void animarA(qreal destino);

    QWidget *_contenido = nullptr;
    std::function<void()> _accion;
    std::optional<QColor> _fondo;
    std::optional<QColor> _borde;
    bool _sobre = false;
    bool _presionada = false;
    qreal _progreso = 0;
    QVariantAnimation _animacion;
};
