/*
 * Provides a full-size overlay on its parent that dims it and animates a subclass's panel in and
 * out. One progress value from 0 to 1 drives both the dimming and colocar. Opening remembers the
 * focus to restore. Closing animates back to 0, and the finished signal completes the close, while
 * cerrarAlInstante completes it at once. A filter on the parent keeps the overlay its size.
 */
#include "ui/navegacion/capa_superpuesta.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CapaSuperpuesta::CapaSuperpuesta(QWidget *sobre, int duracionAbrir, int duracionCerrar)
    : QWidget(sobre), _duracionAbrir(duracionAbrir), _duracionCerrar(duracionCerrar)
{
    setFocusPolicy(Qt::StrongFocus);
    hide();
    sobre->installEventFilter(this);
    _animacion.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_animacion, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _progreso = v.toReal();
        colocar(_progreso);
        update();
    });
    // A finished opening does nothing; only a finished close hides the overlay.
    connect(&_animacion, &QVariantAnimation::finished, this, [this] {
        if (!_abierta)
            terminarCierre();
    });
}

void CapaSuperpuesta::establecerPanel(QWidget *panel)
{
    _panel = panel;
}

void CapaSuperpuesta::abrir()
{
    QWidget *foco = QApplication::focusWidget();
    // Focus inside the overlay is not remembered, so reopening keeps the earlier target.
    if (foco && foco != this && !isAncestorOf(foco))
        _focoAnterior = foco;
    _abierta = true;
    setGeometry(parentWidget()->rect());
    show();
    raise();
    colocar(_progreso);
    animarA(1.0, _duracionAbrir);
    enfocar();
}

void CapaSuperpuesta::cerrar()
{
    if (!_abierta)
        return;
    _abierta = false;
    animarA(0.0, _duracionCerrar);
}

void CapaSuperpuesta::cerrarAlInstante()
{
    _abierta = false;
    _animacion.stop();
    _progreso = 0;
    colocar(0);
    terminarCierre();
}

void CapaSuperpuesta::enfocar()
{
    setFocus();
}

void CapaSuperpuesta::animarA(qreal destino, int duracion)
{
    _animacion.stop();
    _animacion.setDuration(duracion);
    // Starting from the current progress lets a close reverse a half-done opening smoothly.
    _animacion.setStartValue(_progreso);
    _animacion.setEndValue(destino);
    _animacion.start();
}

void CapaSuperpuesta::terminarCierre()
{
    // Once hidden nothing runs again, so cerrada and alCerrarse fire once per close.
    if (isHidden())
        return;
    hide();
    if (_focoAnterior && _focoAnterior->isVisible())
        _focoAnterior->setFocus();
    emit cerrada();
    alCerrarse();
}

bool CapaSuperpuesta::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == parentWidget() && evento->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        colocar(_progreso);
    }
    return QWidget::eventFilter(objeto, evento);
}

void CapaSuperpuesta::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // At full progress the shade is black at alpha 114, which is 0.45 of 255.
    p.fillRect(rect(), QColor(0, 0, 0, int(0.45 * 255 * _progreso)));
}

void CapaSuperpuesta::mousePressEvent(QMouseEvent *e)
{
    // A click inside the panel does not close it.
    if (!_panel || !_panel->geometry().contains(e->position().toPoint()))
        cerrar();
}

void CapaSuperpuesta::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        cerrar();
        return;
    }
    QWidget::keyPressEvent(e);
}
