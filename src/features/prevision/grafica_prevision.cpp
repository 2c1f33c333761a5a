#include "features/prevision/grafica_prevision.h"

#include "ui/graficas/grafica_linea.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr int kDiasEntreFechas = 7;
// Room a date under the columns needs so that two never touch.
constexpr qreal kAnchoFecha = 80;

} // namespace

GraficaPrevision::GraficaPrevision(QWidget *padre) : GraficaCartesiana(padre)
{
    setMinimumHeight(180);
}

void GraficaPrevision::establecerDatos(const QDate &desde, const Serie &total, const std::optional<Serie> &cuenta, const QString &resumen)
{
    _desde = desde;
    _total = total;
    _cuenta = cuenta;
    const QList<double> &enFoco = _cuenta ? _cuenta->saldos : _total.saldos;
    _minimo = enFoco.isEmpty() ? -1 : int(std::min_element(enFoco.begin(), enFoco.end()) - enFoco.begin());

    // Scaled to the series in focus: beside a total a hundred times larger,
    // an account's line would lie flat on the floor.
    const auto [menor, mayor] = GraficaLinea::rangoDe(enFoco);
    establecerRango(menor, mayor);
    // The base draws a label per column; the dates are drawn here, spaced out.
    establecerEtiquetas(QStringList(_total.saldos.size(), QString()));
    setAccessibleDescription(resumen);
    update();
}

QPointF GraficaPrevision::_punto(const QList<double> &saldos, int i) const
{
    return QPointF(xColumna(i), yValor(saldos.value(i)));
}

QString GraficaPrevision::textoEn(const QPointF &punto) const
{
    const int i = columnaEn(punto);
    if (i < 0 || i >= _total.saldos.size())
        return {};
    QString texto = fechas::formatear(_desde.addDays(i), QStringLiteral("yMMMd")) + QLatin1Char('\n') + _total.nombre + QStringLiteral(": ")
                    + formatearMoneda(_total.saldos[i]);
    if (_cuenta)
        texto += QLatin1Char('\n') + _cuenta->nombre + QStringLiteral(": ") + formatearMoneda(_cuenta->saldos.value(i));
    return texto;
}

void GraficaPrevision::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pintarFondo(p);
    if (_total.saldos.isEmpty())
        return;
    const Paleta &tema = AppTheme::actual();
    const QRectF a = areaTrazado();

    QFont chica = AppTheme::fuente(EstiloTexto::labelSmall);
    chica.setPixelSize(10);
    p.setFont(chica);
    p.setPen(tema.onSurfaceVariant);
    // Every week, or every few weeks when the days are narrow.
    const qreal porDia = a.width() / std::max<qsizetype>(1, _total.saldos.size());
    int paso = kDiasEntreFechas;
    while (paso * porDia < kAnchoFecha)
        paso += kDiasEntreFechas;
    for (int i = 0; i < _total.saldos.size(); i += paso) {
        // The first and last dates stay whole inside the widget.
        const qreal x = std::clamp(xColumna(i) - 30, 0.0, width() - 60.0);
        p.drawText(QRectF(x, a.bottom() + 4, 60, kAltoEtiquetas - 4), Qt::AlignHCenter | Qt::AlignTop,
                   fechas::formatear(_desde.addDays(i), QStringLiteral("MMMd")));
    }

    if (rango().first < 0 && rango().second > 0) {
        p.setPen(QPen(colores::conAlfa(tema.error, 0.7), 1, Qt::DashLine));
        p.drawLine(QPointF(a.left(), yValor(0)), QPointF(a.right(), yValor(0)));
    }

    // Today: a faint upright line at the first column.
    p.setPen(QPen(colores::conAlfa(tema.onSurfaceVariant, 0.6), 1, Qt::DotLine));
    p.drawLine(QPointF(xColumna(0), a.top()), QPointF(xColumna(0), a.bottom()));

    const auto dibujar = [&](const QList<double> &saldos, const QColor &color, qreal grosor) {
        QPainterPath linea(_punto(saldos, 0));
        for (int i = 1; i < saldos.size(); ++i)
            linea.lineTo(_punto(saldos, i));
        p.setPen(QPen(color, grosor, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(linea);
    };
    // With an account chosen the total stays in the tooltip; its line is
    // drawn only when it fits the account's scale.
    const auto [menor, mayor] = std::minmax_element(_total.saldos.begin(), _total.saldos.end());
    if (!_cuenta || (*menor >= rango().first && *mayor <= rango().second))
        dibujar(_total.saldos, _cuenta ? colores::conAlfa(tema.primary, 0.45) : tema.primary, _cuenta ? 2 : 3);
    if (_cuenta)
        dibujar(_cuenta->saldos, tema.tertiary, 3);

    const QList<double> &enFoco = _cuenta ? _cuenta->saldos : _total.saldos;
    const QColor colorFoco = _cuenta ? tema.tertiary : tema.primary;
    p.setPen(QPen(tema.surface, 2));
    p.setBrush(colorFoco);
    p.drawEllipse(_punto(enFoco, 0), 5, 5);
    p.setPen(tema.onSurfaceVariant);
    p.drawText(QRectF(a.left(), a.top(), 80, 16), Qt::AlignLeft | Qt::AlignTop, tr("Today"));

    if (_minimo < 0)
        return;
    const QPointF m = _punto(enFoco, _minimo);
    const QColor colorMinimo = enFoco[_minimo] < 0 ? tema.error : colorFoco;
    p.setPen(QPen(tema.surface, 2));
    p.setBrush(colorMinimo);
    p.drawEllipse(m, 6, 6);
    QFont negrita = chica;
    negrita.setWeight(QFont::DemiBold);
    p.setFont(negrita);
    const QString texto = formatearMoneda(enFoco[_minimo]) + QStringLiteral(" · ")
                          + fechas::formatear(_desde.addDays(_minimo), QStringLiteral("MMMd"));
    const qreal ancho = QFontMetricsF(negrita).horizontalAdvance(texto) + 4;
    // Beside the dot, on the side with room, above it unless it sits at the top.
    const qreal x = std::clamp(m.x() - ancho / 2, a.left(), a.right() - ancho);
    const qreal y = m.y() - 24 < a.top() ? m.y() + 8 : m.y() - 24;
    // A backing keeps the figure readable where a line runs under it.
    const QRectF caja(x, y, ancho, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colores::conAlfa(tema.surface, 0.85));
    p.drawRoundedRect(caja, 4, 4);
    p.setPen(colorMinimo);
    p.drawText(caja, Qt::AlignCenter, texto);
}
