/*
 * Draws one bottom-bar item. The painting sits on the highlight from the base's pintarResalte. On
 * top come the icon-font glyph in a 26-pixel band near the top and the elided label beneath it.
 * Both use the primary colour when the item is highlighted and the muted colour otherwise. The
 * font is chosen once, at construction, from the highlight flag.
 */
#include "features/presupuesto/item_barra.h"

#include "features/presupuesto/barra_inferior.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"

#include <QPainter>

namespace {

// Zero letter spacing and a weight chosen by the highlight flag: demi-bold for the current item,
// normal for the rest.
QFont fuenteItem(bool resaltado)
{
    QFont f = AppTheme::fuente(EstiloTexto::labelMedium);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    f.setWeight(resaltado ? QFont::DemiBold : QFont::Normal);
    return f;
}

} // namespace

ItemBarra::ItemBarra(const QString &icono, const QString &texto, bool resaltado, QWidget *padre)
    : BotonPintado(texto, fuenteItem(resaltado), padre), _icono(icono), _resaltado(resaltado)
{
    // Expanding horizontally, so the bar's items share its width; the 72 in sizeHint is only the
    // preferred width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ItemBarra::sizeHint() const
{
    return {72, BarraInferior::kAlto};
}

void ItemBarra::paintEvent(QPaintEvent *)
{
    const Paleta &tema = AppTheme::actual();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = _resaltado ? tema.primary : tema.onSurfaceVariant;
    pintarResalte(p, QRectF(rect()).adjusted(6, 6, -6, -6), 12);
    p.setFont(iconos::fuente(24));
    p.setPen(color);
    p.drawText(QRect(0, 10, width(), 26), Qt::AlignCenter, _icono);
    p.setFont(font());
    // The label is elided to the width less 4 pixels, so a long label in a narrow item ends in "…"
    // instead of spilling over.
    p.drawText(QRect(2, 38, width() - 4, 18), Qt::AlignCenter, fontMetrics().elidedText(text(), Qt::ElideRight, width() - 4));
}
