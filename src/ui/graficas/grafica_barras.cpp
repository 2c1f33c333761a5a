/*
 * Draws a bar chart on top of the cartesian base. establecerDatos stores the series and values and
 * fixes the range from zero to escala of the largest value. It then builds the accessible
 * description and sets the labels, which schedules the repaint. rectBarra is the single source of
 * bar geometry for painting, for barraEn's hit test and for textoEn's tooltip, so what is hovered
 * always matches what is drawn.
 */
#include "ui/graficas/grafica_barras.h"

#include "utilidades/formato_moneda.h"

#include <QPainter>
#include <QPainterPath>

GraficaBarras::GraficaBarras(QWidget *padre) : GraficaCartesiana(padre) {}

double GraficaBarras::escala(double maximo)
{
    // Example: a largest value of 800 gives a top of 1000. When every value is zero or negative,
    // maximo stays 0 and the scale is 0 to 100.
    return maximo > 0 ? maximo * 1.25 : 100.0;
}

void GraficaBarras::establecerDatos(const QStringList &etiquetas, const QList<Serie> &series, const QList<QList<double>> &valores)
{
    _series = series;
    _valores = valores;
    double maximo = 0;
    QStringList grupos;
    for (int g = 0; g < valores.size(); ++g) {
        QStringList partes;
        // Values beyond the number of series are skipped here and when painting.
        for (int s = 0; s < valores[g].size() && s < series.size(); ++s) {
            maximo = std::max(maximo, valores[g][s]);
            partes << series[s].nombre + QStringLiteral(" ") + formatearMoneda(valores[g][s]);
        }
        // One clause per group, each with every series' name and formatted amount; groups are
        // joined by semicolons.
        grupos << etiquetas.value(g) + QStringLiteral(": ") + partes.join(QStringLiteral(", "));
    }
    // The range goes in before the labels because establecerEtiquetas is what calls update().
    establecerRango(0, escala(maximo));
    setAccessibleDescription(grupos.join(QStringLiteral("; ")));
    establecerEtiquetas(etiquetas);
}

QRectF GraficaBarras::rectBarra(int grupo, int serie) const
{
    if (grupo < 0 || grupo >= _valores.size() || serie < 0 || serie >= _valores[grupo].size())
        return {};
    const qsizetype n = _valores[grupo].size();
    // Example: three bars give 3*10 + 2*4 = 38 px, centred on the column's x.
    const qreal anchoGrupo = n * kAnchoBarra + (n - 1) * kSeparacion;
    const qreal izquierda = xColumna(grupo) - anchoGrupo / 2 + serie * (kAnchoBarra + kSeparacion);
    // A negative value is drawn from zero, giving a zero-height rectangle that paintEvent skips.
    const qreal arriba = yValor(std::max(0.0, _valores[grupo][serie]));
    return QRectF(izquierda, arriba, kAnchoBarra, areaTrazado().bottom() - arriba);
}

std::pair<int, int> GraficaBarras::barraEn(const QPointF &punto) const
{
    const int g = columnaEn(punto);
    if (g < 0 || g >= _valores.size() || _valores[g].isEmpty())
        return {-1, -1};
    int mejor = 0;
    // Keeps the bar whose centre is horizontally closest to the pointer; on a tie the earlier
    // series stays, because the comparison is strict.
    for (int s = 1; s < _valores[g].size(); ++s)
        if (std::abs(rectBarra(g, s).center().x() - punto.x()) < std::abs(rectBarra(g, mejor).center().x() - punto.x()))
            mejor = s;
    return {g, mejor};
}

QString GraficaBarras::textoEn(const QPointF &punto) const
{
    const auto [g, s] = barraEn(punto);
    // s can exceed the series list when a group holds more values than there are series.
    if (g < 0 || s >= _series.size())
        return {};
    return _series[s].nombre + QLatin1Char('\n') + formatearMoneda(_valores[g][s]);
}

void GraficaBarras::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pintarFondo(p);
    p.setPen(Qt::NoPen);
    for (int g = 0; g < _valores.size(); ++g) {
        for (int s = 0; s < _valores[g].size() && s < _series.size(); ++s) {
            const QRectF r = rectBarra(g, s);
            if (r.height() <= 0)
                continue;
            // Rounded at the top only; a short bar gets a smaller radius.
            const qreal radio = std::min<qreal>(4, r.height());
            QPainterPath barra;
            // The outline runs up the left side, curves into the top, crosses it, curves down the
            // right side and closes along the bottom.
            barra.moveTo(r.bottomLeft());
            barra.lineTo(r.left(), r.top() + radio);
            barra.quadTo(r.topLeft(), QPointF(r.left() + radio, r.top()));
            barra.lineTo(r.right() - radio, r.top());
            barra.quadTo(r.topRight(), QPointF(r.right(), r.top() + radio));
            barra.lineTo(r.bottomRight());
            barra.closeSubpath();
            p.fillPath(barra, _series[s].color);
        }
    }
}
