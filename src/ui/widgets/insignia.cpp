/*
 * Paints a fixed-height pill: a rounded rectangle in the ground colour, with the text inset by
 * kRellenoH on each side. The text is elided whenever the widget is narrower than its hint.
 */
#include "ui/widgets/insignia.h"

#include "ui/theme/app_theme.h"

#include <QPainter>
#include <algorithm>

namespace {
constexpr int kRellenoH = 8;
constexpr int kAlto = 22;
} // namespace

Insignia::Insignia(const QString &texto, const QColor &colorTexto, const QColor &fondo, QWidget *padre)
    : QWidget(padre), _texto(texto), _color(colorTexto), _fondo(fondo)
{
    setObjectName(QStringLiteral("insignia"));
    setFont(AppTheme::fuente(EstiloTexto::labelSmall));
    setAccessibleName(texto);
    setToolTip(texto);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize Insignia::sizeHint() const
{
    // The width is the text advance, plus padding on both sides, plus one pixel; the height is
    // always kAlto.
    return {fontMetrics().horizontalAdvance(_texto) + 2 * kRellenoH + 1, kAlto};
}

QSize Insignia::minimumSizeHint() const
{
    // The minimum is 48 pixels, or the full width when that is smaller. A layout can shrink the
    // tag only that far, and the Maximum policy never grows it past its hint.
    return {std::min(sizeHint().width(), 48), kAlto};
}

void Insignia::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_fondo);
    p.drawRoundedRect(QRectF(rect()), 6, 6);
    p.setPen(_color);
    const QRect caja = rect().adjusted(kRellenoH, 0, -kRellenoH, 0);
    p.drawText(caja, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(_texto, Qt::ElideRight, caja.width()));
}
