/*
 * Draws the switch from `_posicion`, which runs from 0 (off) to 1 (on) and blends the track,
 * border and thumb colours while sliding and growing the thumb. A user toggle goes through
 * nextCheckState, which animates `_posicion` over 150 ms. A setChecked from code reaches
 * checkStateSet, which snaps it without animating.
 */
#include "ui/widgets/interruptor.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/widgets/activacion_teclado.h"

#include <QPainter>

Interruptor::Interruptor(QWidget *padre) : QAbstractButton(padre)
{
    ActivacionTeclado::instalar();
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    _animacion.setDuration(150);
    _animacion.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&_animacion, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _posicion = v.toReal();
        update();
    });
}

void Interruptor::establecer(bool activo)
{
    // blockSignals returns the previous state, which is restored afterwards, so a caller that had
    // already blocked signals keeps them blocked.
    const bool bloqueadas = blockSignals(true);
    setChecked(activo);
    blockSignals(bloqueadas);
    _animacion.stop();
    _posicion = activo ? 1 : 0;
    update();
}

void Interruptor::checkStateSet()
{
    _animacion.stop();
    _posicion = isChecked() ? 1 : 0;
    update();
}

void Interruptor::nextCheckState()
{
    QAbstractButton::nextCheckState();
    _animacion.stop();
    // Starting from the current `_posicion` rather than 0 or 1 lets a click during the animation
    // reverse from wherever the thumb is.
    _animacion.setStartValue(_posicion);
    _animacion.setEndValue(isChecked() ? 1.0 : 0.0);
    _animacion.start();
}

void Interruptor::paintEvent(QPaintEvent *)
{
    using colores::mezclar;
    const Paleta &tema = AppTheme::actual();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A disabled switch paints everything at 38% opacity.
    if (!isEnabled())
        p.setOpacity(0.38);
    const QRectF pista = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor fondo = mezclar(tema.surfaceContainerHighest, tema.primary, _posicion);
    const QColor borde = mezclar(tema.onSurfaceVariant, tema.primary, _posicion);
    p.setPen(QPen(borde, 2));
    p.setBrush(fondo);
    p.drawRoundedRect(pista.adjusted(1, 1, -1, -1), pista.height() / 2 - 1, pista.height() / 2 - 1);
    if (hasFocus()) {
        p.setPen(QPen(colores::conAlfa(tema.primary, 0.5), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
    // The thumb grows from 16 to 24 pixels across. Its centre runs from x 16 to the width minus
    // 16, which is 16 to 36 at the default width of 52.
    const qreal diametro = 16 + 8 * _posicion;
    const qreal cx = 16 + (width() - 32) * _posicion;
    p.setPen(Qt::NoPen);
    p.setBrush(mezclar(tema.onSurfaceVariant, tema.onPrimary, _posicion));
    p.drawEllipse(QPointF(cx, height() / 2.0), diametro / 2, diametro / 2);
}
