/*
 * Base for buttons that paint themselves. The constructor takes the text as the accessible name,
 * and sets a pointer cursor, keyboard focus and hover tracking. It also installs the Enter filter.
 * Subclasses call pintarResalte from their paint code to tint a region.
 */
#include "ui/widgets/boton_pintado.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/widgets/activacion_teclado.h"

#include <QPainter>

BotonPintado::BotonPintado(const QString &texto, const QFont &fuente, QWidget *padre) : QAbstractButton(padre)
{
    ActivacionTeclado::instalar();
    setText(texto);
    setAccessibleName(texto);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setFont(fuente);
}

bool BotonPintado::focoTeclado() const
{
    // Qt sets WA_KeyboardFocusChange on the window once focus has moved by keyboard, so a button
    // focused by a mouse click shows no focus tint.
    return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void BotonPintado::pintarResalte(QPainter &p, const QRectF &zona, qreal radio) const
{
    if (!isEnabled() || !(underMouse() || focoTeclado()))
        return;
    p.save();
    p.setPen(Qt::NoPen);
    // Keyboard focus tints at 10 %, hover alone at 6 %.
    p.setBrush(colores::conAlfa(AppTheme::actual().texto, focoTeclado() ? 0.10 : 0.06));
    p.drawRoundedRect(zona, radio, radio);
    p.restore();
}
