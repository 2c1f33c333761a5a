/*
 * Paints the total-balance card by hand. The card is a rounded box with a diagonal green gradient,
 * inset by kMargenBrillo on every side. In the dark theme the inset leaves room for the emerald
 * glow shadows drawn around the box, and a thin emerald outline is added to it.
 */
#include "features/presupuesto/fondo_saldo_total.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/theme/sombras.h"

#include <QPainter>

FondoSaldoTotal::FondoSaldoTotal(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("tarjetaSaldoTotal"));
}

void FondoSaldoTotal::paintEvent(QPaintEvent *)
{
    const bool oscuro = AppTheme::actual().oscuro;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset on all sides: a 300×160 widget gives a box at (12,12) sized 276×136, the glow using
    // the 12-pixel border.
    const QRectF caja = QRectF(rect()).adjusted(kMargenBrillo, kMargenBrillo, -kMargenBrillo, -kMargenBrillo);
    if (oscuro)
        for (const Sombra &s : AppTheme::brilloEsmeralda(0.5))
            sombras::dibujar(p, caja, 16, s);
    QLinearGradient g(caja.topLeft(), caja.bottomRight());
    g.setColorAt(0, oscuro ? QColor(0x10, 0x33, 0x28) : QColor(0x2D, 0x6A, 0x4F));
    g.setColorAt(1, oscuro ? QColor(0x0C, 0x18, 0x14) : QColor(0x1F, 0x4E, 0x3A));
    p.setBrush(g);
    if (oscuro)
        p.setPen(QPen(colores::conAlfa(AppTheme::esmeralda(), 0.25), 1));
    else
        p.setPen(Qt::NoPen);
    // A stroke is centred on the edge; shrinking by half a pixel keeps the whole 1-pixel outline
    // inside the box.
    p.drawRoundedRect(oscuro ? caja.adjusted(0.5, 0.5, -0.5, -0.5) : caja, 16, 16);
}
