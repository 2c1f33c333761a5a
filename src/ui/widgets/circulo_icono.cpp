/*
 * Paints a round, tinted icon badge at a fixed size, with an optional glow drawn around the
 * circle.
 */
#include "ui/widgets/circulo_icono.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/theme/iconos.h"
#include "ui/theme/sombras.h"

#include <QPainter>

CirculoIcono::CirculoIcono(const QString &icono, const QColor &color, int diametro, bool brillo, QWidget *padre)
    : QWidget(padre), _icono(icono), _color(color), _diametro(diametro), _brillo(brillo)
{
    const int margen = brillo ? 10 : 0;
    // With the glow the widget grows by 10 px on each side so the shadows have room; diameter 40
    // gives a 60 by 60 widget with the circle at (10, 10).
    setFixedSize(diametro + 2 * margen, diametro + 2 * margen);
}

void CirculoIcono::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF c = QRectF((width() - _diametro) / 2.0, (height() - _diametro) / 2.0, _diametro, _diametro);
    if (_brillo)
        for (const Sombra &s : AppTheme::brilloEsmeralda(0.4))
            sombras::dibujar(p, c, _diametro / 2.0, s);
    p.setPen(Qt::NoPen);
    p.setBrush(colores::conAlfa(_color, 0.18));
    p.drawEllipse(c);
    // The icon glyph is sized at half the diameter, drawn in the full colour over a fill of that
    // colour at 18 % opacity.
    p.setFont(iconos::fuente(int(_diametro / 2)));
    p.setPen(_color);
    p.drawText(c, Qt::AlignCenter, _icono);
}
