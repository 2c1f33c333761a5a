/*
 * Provides the shared geometry of column charts. areaTrazado keeps a strip for labels at the
 * bottom and margins on the other sides. Columns split its width evenly by the number of labels,
 * and values map linearly from the range onto its height. Subclasses set the range and labels,
 * call pintarFondo before drawing, and implement textoEn, which event turns into the tooltip.
 */
#include "ui/graficas/grafica_cartesiana.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

GraficaCartesiana::GraficaCartesiana(QWidget *padre) : QWidget(padre)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(120);
}

void GraficaCartesiana::establecerEtiquetas(const QStringList &etiquetas)
{
    _etiquetas = etiquetas;
    update();
}

void GraficaCartesiana::establecerRango(double minimo, double maximo)
{
    // An empty or inverted range becomes one unit wide, so yValor never divides by zero.
    _rango = {minimo, maximo > minimo ? maximo : minimo + 1};
}

QRectF GraficaCartesiana::areaTrazado() const
{
    // A little room above, so the top grid line and a dot on it are whole.
    return QRectF(4, 6, width() - 8, std::max(1, height() - kAltoEtiquetas - 6));
}

qreal GraficaCartesiana::xColumna(int i) const
{
    const QRectF a = areaTrazado();
    const qsizetype n = std::max<qsizetype>(1, _etiquetas.size());
    // Example: with 4 labels and an area 400 px wide starting at x 4, column 1 is centred at 4 +
    // 400*1.5/4 = 154. With no labels there is one column.
    return a.left() + a.width() * (i + 0.5) / n;
}

qreal GraficaCartesiana::yValor(double valor) const
{
    const QRectF a = areaTrazado();
    const double t = (valor - _rango.first) / (_rango.second - _rango.first);
    // Values outside the range are pinned to the area's top or bottom edge.
    return a.bottom() - a.height() * std::clamp(t, 0.0, 1.0);
}

int GraficaCartesiana::columnaEn(const QPointF &punto) const
{
    const QRectF a = areaTrazado();
    // Only x has to fall inside the plotting area; any y within the widget counts, including the
    // label strip.
    if (_etiquetas.isEmpty() || punto.x() < a.left() || punto.x() >= a.right() || punto.y() < 0 || punto.y() > height())
        return -1;
    // The clamp keeps floating-point rounding at the right edge from giving an index one past the
    // last column.
    return std::clamp(int((punto.x() - a.left()) / a.width() * _etiquetas.size()), 0, int(_etiquetas.size()) - 1);
}

void GraficaCartesiana::pintarFondo(QPainter &p) const
{
    const Paleta &tema = AppTheme::actual();
    const QRectF a = areaTrazado();
    p.save();
    p.setPen(QPen(colores::conAlfa(tema.outline, 0.4), 1));
    for (int k = 0; k <= kLineasGuia; ++k) {
        // Five lines for kLineasGuia 4, from bottom to top; rounding then adding half a pixel puts
        // each 1 px line on a single pixel row.
        const qreal y = std::round(a.bottom() - a.height() * k / kLineasGuia) + 0.5;
        p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
    }
    QFont f = AppTheme::fuente(EstiloTexto::labelSmall);
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(tema.onSurfaceVariant);
    const qreal ancho = a.width() / std::max<qsizetype>(1, _etiquetas.size());
    for (int i = 0; i < _etiquetas.size(); ++i)
        p.drawText(QRectF(xColumna(i) - ancho / 2, a.bottom() + 4, ancho, kAltoEtiquetas - 4), Qt::AlignHCenter | Qt::AlignTop,
                   _etiquetas[i]);
    p.restore();
}

bool GraficaCartesiana::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *ayuda = static_cast<QHelpEvent *>(e);
        const QString texto = textoEn(ayuda->pos());
        if (texto.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(ayuda->globalPos(), texto, this);
        // Accepted even when nothing is shown, so the base handler never shows the widget's
        // toolTip property in its place.
        return true;
    }
    return QWidget::event(e);
}
