#pragma once

#include <QColor>
#include <QString>
#include <algorithm>

// Small colour helpers every piece draws with.
namespace colores {

// The colour at an opacity from 0 to 1.
inline QColor conAlfa(QColor c, qreal alfa)
{
    c.setAlphaF(std::clamp(alfa, 0.0, 1.0));
    return c;
}

// From `a` (t = 0) to `b` (t = 1), alpha included.
inline QColor mezclar(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// The colour as a stylesheet value, alpha included ("#80112233").
inline QString css(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

} // namespace colores
