/*
 * Draws a line chart on the cartesian base. The data sets the vertical range and the column
 * labels, and each value becomes a point at its column's x and its value's y. Painting fills the
 * area down to the plot's bottom, strokes the line and rings each point. The hover text comes from
 * the column under the pointer.
 */
#include "ui/graficas/grafica_linea.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "utilidades/formato_moneda.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

GraficaLinea::GraficaLinea(QWidget *padre) : GraficaCartesiana(padre) {}

std::pair<double, double> GraficaLinea::rangoDe(const QList<double> &valores)
{
    if (valores.isEmpty())
        return {-100, 100};
    const auto [menor, mayor] = std::minmax_element(valores.begin(), valores.end());
    // Values 50 and 150 give a span of 100, a margin of 20 and a range of 30 to 170; values all 80
    // give a margin of 100 and a range of -20 to 180.
    const double margen = *mayor > *menor ? (*mayor - *menor) * 0.2 : 100.0;
    return {*menor - margen, *mayor + margen};
}

void GraficaLinea::establecerDatos(const QStringList &etiquetas, const QList<double> &valores)
{
    _valores = valores;
    const auto [desde, hasta] = rangoDe(valores);
    establecerRango(desde, hasta);
    QStringList partes;
    // A value with no label reads as an empty label, since value() returns a default.
    for (int i = 0; i < valores.size(); ++i)
        partes << etiquetas.value(i) + QStringLiteral(": ") + formatearMoneda(valores[i]);
    setAccessibleDescription(partes.join(QStringLiteral("; ")));
    establecerEtiquetas(etiquetas);
}

QPointF GraficaLinea::punto(int i) const
{
    return QPointF(xColumna(i), yValor(_valores.value(i)));
}

QString GraficaLinea::textoEn(const QPointF &p) const
{
    const int i = columnaEn(p);
    // Outside any column, or in a column past the last value, there is no text.
    return i >= 0 && i < _valores.size() ? formatearMoneda(_valores[i]) : QString();
}

void GraficaLinea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pintarFondo(p);
    if (_valores.isEmpty())
        return;
    const Paleta &tema = AppTheme::actual();
    QPainterPath linea(punto(0));
    for (int i = 1; i < _valores.size(); ++i)
        linea.lineTo(punto(i));
    // The area reuses the line and closes it down the last column and back along the plot's
    // bottom; with one value it has no width.
    QPainterPath area = linea;
    const qreal base = areaTrazado().bottom();
    area.lineTo(punto(int(_valores.size()) - 1).x(), base);
    area.lineTo(punto(0).x(), base);
    area.closeSubpath();
    p.fillPath(area, colores::conAlfa(tema.primary, 0.08));
    p.setPen(QPen(tema.primary, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(linea);
    p.setPen(QPen(tema.surface, 2));
    p.setBrush(tema.primary);
    for (int i = 0; i < _valores.size(); ++i)
        p.drawEllipse(punto(i), 5, 5); // the 2-wide ring straddles radius 5: dot of 4, ring to 6
}
