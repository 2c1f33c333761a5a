/*
 * Draws a small sparkline. Values are set, optionally animated from what is drawn now, mapped to
 * points by a range taken from the target values, and painted as a monotone curve with a filled
 * area and a ringed dot on the last point. The animation's progress from 0 to 1 drives the
 * interpolation between the previous and new values, and each step repaints. The widget lets mouse
 * events pass through.
 */
#include "ui/graficas/mini_grafica.h"

#include "ui/graficas/curva_monotona.h"
#include "ui/theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr qreal kRadioPunto = 4;
constexpr qreal kAnilloPunto = 3;
constexpr qreal kGrosorLinea = 3;

} // namespace

MiniGrafica::MiniGrafica(QWidget *padre) : QWidget(padre), _color(0x49, 0xF0, 0xBE)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _animacion.setDuration(150);
    _animacion.setStartValue(0.0);
    _animacion.setEndValue(1.0);
    connect(&_animacion, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _progreso = v.toReal();
        update();
    });
}

void MiniGrafica::establecerValores(const QList<double> &valores)
{
    // It glides only while visible, with the same count and different values; otherwise the new
    // values replace the old at once. Starting from mostrados() lets a change made mid-glide
    // continue from the line as drawn.
    const bool animar = isVisible() && _valores.size() == valores.size() && _valores != valores;
    _anteriores = animar ? mostrados() : valores;
    _valores = valores;
    _animacion.stop();
    _progreso = animar ? 0 : 1;
    if (animar)
        _animacion.start();
    update();
}

void MiniGrafica::establecerColor(const QColor &color)
{
    _color = color;
    update();
}

std::pair<double, double> MiniGrafica::rango(const QList<double> &valores)
{
    if (valores.isEmpty())
        return {-1, 1};
    const auto [mn, mx] = std::minmax_element(valores.begin(), valores.end());
    const double diferencia = *mx - *mn;
    // Values 10 and 20 give a margin of 2 and a range of 8 to 22; values 5 and 5.5 give a margin
    // of 1 and a range of 4 to 6.5.
    const double margen = diferencia >= 1 ? diferencia * 0.2 : 1.0;
    return {*mn - margen, *mx + margen};
}

QList<double> MiniGrafica::mostrados() const
{
    // At rest, or when the counts differ, the targets are shown as they are.
    if (_progreso >= 1 || _anteriores.size() != _valores.size())
        return _valores;
    QList<double> r;
    for (qsizetype i = 0; i < _valores.size(); ++i)
        r << _anteriores[i] + (_valores[i] - _anteriores[i]) * _progreso;
    return r;
}

QList<QPointF> MiniGrafica::puntos() const
{
    const QList<double> v = mostrados();
    QList<QPointF> p;
    if (v.size() < 2)
        return p;
    // Room for the line's width and for the ring of the last dot.
    const QRectF area = QRectF(rect()).adjusted(kGrosorLinea / 2, kRadioPunto, -(kRadioPunto + kAnilloPunto), -kRadioPunto);
    // The range comes from the targets, not the interpolated values, so the scale stays fixed
    // while the curve glides.
    const auto [minimo, maximo] = rango(_valores);
    const qreal ultimo = v.size() - 1;
    for (qsizetype i = 0; i < v.size(); ++i) {
        // Three values in a 100-wide area put x at the left edge, at +50 and at +100.
        const qreal x = area.left() + area.width() * i / ultimo;
        const qreal y = area.bottom() - area.height() * (v[i] - minimo) / (maximo - minimo);
        p << QPointF(x, y);
    }
    return p;
}

void MiniGrafica::paintEvent(QPaintEvent *)
{
    const QList<QPointF> p = puntos();
    if (p.size() < 2)
        return;
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QPainterPath curva = curva_monotona::camino(p);

    QPainterPath area = curva;
    area.lineTo(p.last().x(), height());
    area.lineTo(p.first().x(), height());
    area.closeSubpath();
    pintor.fillPath(area, AppTheme::gradienteEsmeralda(height()));

    QPen linea(_color, kGrosorLinea);
    linea.setCapStyle(Qt::RoundCap);
    linea.setJoinStyle(Qt::RoundJoin);
    pintor.strokePath(curva, linea);

    QColor anillo = _color;
    anillo.setAlphaF(0.3);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(anillo);
    pintor.drawEllipse(p.last(), kRadioPunto + kAnilloPunto, kRadioPunto + kAnilloPunto);
    pintor.setBrush(_color);
    pintor.drawEllipse(p.last(), kRadioPunto, kRadioPunto);
}
