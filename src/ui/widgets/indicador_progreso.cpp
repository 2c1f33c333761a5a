/*
 * Spins a 270-degree arc. A 16 ms timer runs only while the widget is shown; each tick advances
 * the angle 6 degrees and repaints, so one turn takes 60 ticks.
 */
#include "ui/widgets/indicador_progreso.h"

#include "ui/theme/app_theme.h"

#include <QPainter>

IndicadorProgreso::IndicadorProgreso(int diametro, qreal grosor, QWidget *padre) : QWidget(padre), _grosor(grosor)
{
    setFixedSize(diametro, diametro);
    setAccessibleName(tr("Loading"));
    _timer.setInterval(16);
    connect(&_timer, &QTimer::timeout, this, [this] {
        _angulo = (_angulo + 6) % 360;
        update();
    });
}

void IndicadorProgreso::establecerColor(const QColor &color)
{
    _color = color;
    update();
}

void IndicadorProgreso::showEvent(QShowEvent *e)
{
    _timer.start();
    QWidget::showEvent(e);
}

void IndicadorProgreso::hideEvent(QHideEvent *e)
{
    _timer.stop();
    QWidget::hideEvent(e);
}

void IndicadorProgreso::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // An invalid colour, which is the default until establecerColor is called, falls back to the
    // theme's primary.
    QPen pen(_color.isValid() ? _color : AppTheme::actual().primary, _grosor);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // The inset of half the pen width plus one pixel keeps the round-capped stroke inside the
    // widget.
    const qreal m = _grosor / 2 + 1;
    const QRectF r = QRectF(rect()).adjusted(m, m, -m, -m);
    // Qt arc angles are in sixteenths of a degree, and a negative start makes the arc turn
    // clockwise.
    p.drawArc(r, -_angulo * 16, 270 * 16);
}
