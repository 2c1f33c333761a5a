#include "ui/widgets/interruptor.h"

#include "ui/theme/app_theme.h"

#include <QPainter>

namespace {

QColor mezclar(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

} // namespace

Interruptor::Interruptor(QWidget *padre) : QAbstractButton(padre)
{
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
    _animacion.setStartValue(_posicion);
    _animacion.setEndValue(isChecked() ? 1.0 : 0.0);
    _animacion.start();
}

void Interruptor::paintEvent(QPaintEvent *)
{
    const Paleta &tema = AppTheme::actual();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.38);
    const QRectF pista = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(mezclar(tema.onSurfaceVariant, tema.primary, _posicion), 2));
    p.setBrush(mezclar(tema.surfaceContainerHighest, tema.primary, _posicion));
    p.drawRoundedRect(pista.adjusted(1, 1, -1, -1), pista.height() / 2 - 1, pista.height() / 2 - 1);
    if (hasFocus()) {
        QColor foco = tema.primary;
        foco.setAlphaF(0.5);
        p.setPen(QPen(foco, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
    const qreal diametro = 16 + 8 * _posicion;
    const qreal cx = 16 + (width() - 32) * _posicion;
    p.setPen(Qt::NoPen);
    p.setBrush(mezclar(tema.onSurfaceVariant, tema.onPrimary, _posicion));
    p.drawEllipse(QPointF(cx, height() / 2.0), diametro / 2, diametro / 2);
}
