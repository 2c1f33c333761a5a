/*
 * Paints a checkable, auto-exclusive button as a row. The row has the shared highlight from
 * pintarResalte, an optional 24-pixel icon at x 12, the label, and a "check" glyph from the icon
 * font on the right while checked.
 */
#include "ui/widgets/opcion_lista.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"

#include <QPainter>

OpcionLista::OpcionLista(const QString &icono, const QString &texto, bool actual, QWidget *padre)
    : BotonPintado(texto, AppTheme::fuente(EstiloTexto::bodyLarge), padre), _icono(icono)
{
    setCheckable(true);
    setAutoExclusive(true);
    setChecked(actual);
    setProperty("actual", actual);
}

void OpcionLista::paintEvent(QPaintEvent *)
{
    const Paleta &tema = AppTheme::actual();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pintarResalte(p, QRectF(rect()), 12);
    int x = 12;
    if (!_icono.isEmpty()) {
        p.setFont(iconos::fuente(24));
        p.setPen(tema.onSurfaceVariant);
        p.drawText(QRect(x, 0, 24, height()), Qt::AlignCenter, _icono);
        // With an icon, the label starts at x 52; without one, at x 12. The label box stops 44
        // pixels short of the right edge, leaving room for the check drawn at the width minus 40.
        x += 40;
    }
    p.setFont(font());
    p.setPen(tema.texto);
    p.drawText(QRect(x, 0, width() - x - 44, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (isChecked()) {
        p.setFont(iconos::fuente(24));
        p.setPen(tema.primary);
        p.drawText(QRect(width() - 40, 0, 28, height()), Qt::AlignCenter, QStringLiteral("check"));
    }
}
