/*
 * Draws a donut chart with text in its hole. angulos spreads the sections' non-negative values
 * over 360 degrees, clockwise from twelve o'clock; both painting and seccionEn use it, so hit
 * tests match the slices. The highlighted section is drawn thicker and may be outlined. It follows
 * the pointer through mouseMoveEvent and leaveEvent and is announced by seccionResaltadaCambiada.
 * The centre shows a main text, shrunk or swapped for a short form to fit, above a secondary text
 * wrapped to a set number of lines.
 */
#include "ui/graficas/grafica_dona.h"

#include "ui/theme/app_theme.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QtMath>
#include <cmath>

GraficaDona::GraficaDona(QWidget *padre) : QWidget(padre)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void GraficaDona::establecerSecciones(const QList<Seccion> &secciones)
{
    _secciones = secciones;
    QStringList descripciones;
    for (const Seccion &s : secciones)
        if (!s.descripcion.isEmpty())
            descripciones << s.descripcion;
    setAccessibleDescription(descripciones.join(QStringLiteral("; ")));
    // Cleared directly, so replacing the sections emits no seccionResaltadaCambiada.
    _resaltada = -1;
    updateGeometry();
    update();
}

void GraficaDona::establecerGeometria(qreal radioHueco, qreal grosor, qreal grosorResaltado, qreal separacion)
{
    _radioHueco = radioHueco;
    _grosor = grosor;
    _grosorResaltado = grosorResaltado;
    _separacion = separacion;
    updateGeometry();
    update();
}

void GraficaDona::establecerBordeResaltado(qreal ancho)
{
    _bordeResaltado = ancho;
    update();
}

void GraficaDona::establecerLineasSecundario(int lineas, qreal ancho)
{
    // At least one line, so the loop below has a last line that takes the remaining text.
    _lineasSecundario = std::max(1, lineas);
    _anchoSecundario = ancho;
    update();
}

QStringList GraficaDona::lineasSecundario() const
{
    const QFontMetricsF fm(AppTheme::fuente(EstiloTexto::labelSmall));
    // A width of zero or less falls back to the width of the centre.
    const qreal ancho = _anchoSecundario > 0 ? _anchoSecundario : anchoCentro();
    QStringList lineas;
    QString resto = _secundario.simplified();
    while (!resto.isEmpty() && lineas.size() < _lineasSecundario) {
        // The last allowed line, or a remainder that fits whole, takes all the rest, elided at its
        // end if needed.
        if (lineas.size() == _lineasSecundario - 1 || fm.horizontalAdvance(resto) <= ancho) {
            lineas << fm.elidedText(resto, Qt::ElideRight, ancho);
            break;
        }
        // The most whole words that fit; a single long word is cut.
        const QStringList palabras = resto.split(QLatin1Char(' '));
        QString linea = palabras.first();
        int usadas = 1;
        // Example: if "one two" fits and "one two three" doesn't, the line is "one two" and the
        // loop continues with "three" onward.
        while (usadas < palabras.size() && fm.horizontalAdvance(linea + QLatin1Char(' ') + palabras[usadas]) <= ancho)
            linea += QLatin1Char(' ') + palabras[usadas++];
        // Only the first word can be too wide here; it is cut and wrapping stops.
        if (fm.horizontalAdvance(linea) > ancho) {
            lineas << fm.elidedText(linea, Qt::ElideRight, ancho);
            break;
        }
        lineas << linea;
        resto = palabras.mid(usadas).join(QLatin1Char(' '));
    }
    return lineas;
}

void GraficaDona::establecerCentro(const QString &principal, const QString &secundario, const QColor &colorPrincipal,
                                   const QString &principalCorto)
{
    _principal = principal;
    _secundario = secundario;
    _principalCorto = principalCorto;
    _colorPrincipal = colorPrincipal;
    // Joining with a space and trimming drops the stray space when either text is empty.
    const QString completo = QStringList{principal, secundario}.join(QLatin1Char(' ')).trimmed();
    setAccessibleName(completo);
    setToolTip(completo);
    update();
}

GraficaDona::Ajuste GraficaDona::principalAjustado() const
{
    // A few pixels smaller still reads; below that the short form is better.
    constexpr int kMinimo = 10;
    const qreal ancho = anchoCentro();
    QFont fuerte = AppTheme::fuente(EstiloTexto::labelLarge);
    fuerte.setWeight(QFont::Bold);
    const int base = fuerte.pixelSize();
    // Tries the full text at every size from the style's size down to 10 px, then the short form
    // the same way; the first one that fits wins.
    for (const QString &texto : {_principal, _principalCorto}) {
        if (texto.isEmpty())
            continue;
        for (int tamano = base; tamano >= kMinimo; --tamano) {
            fuerte.setPixelSize(tamano);
            if (QFontMetricsF(fuerte).horizontalAdvance(texto) <= ancho)
                return {texto, fuerte};
        }
    }
    // When nothing fits, the short form, or the full text if there is none, is elided at 10 px.
    fuerte.setPixelSize(kMinimo);
    const QString ultimo = _principalCorto.isEmpty() ? _principal : _principalCorto;
    return {QFontMetricsF(fuerte).elidedText(ultimo, Qt::ElideRight, ancho), fuerte};
}

void GraficaDona::establecerSeccionResaltada(int indice)
{
    // Any index out of range means no highlight.
    if (indice < -1 || indice >= _secciones.size())
        indice = -1;
    // An unchanged index gives no repaint and no signal, so moving within one slice costs nothing.
    if (indice == _resaltada)
        return;
    _resaltada = indice;
    update();
    emit seccionResaltadaCambiada(indice);
}

QSize GraficaDona::sizeHint() const
{
    // Example: a hole of 50 with widths 20 and 26 gives 2 * (50 + 26) = 152 px square.
    const int d = int(std::ceil(2 * (_radioHueco + std::max(_grosor, _grosorResaltado))));
    return {d, d};
}

double GraficaDona::total() const
{
    double t = 0;
    for (const Seccion &s : _secciones)
        t += std::max(0.0, s.valor);
    return t;
}

std::pair<qreal, qreal> GraficaDona::angulos(int indice) const
{
    const double t = total();
    if (t <= 0 || indice < 0 || indice >= _secciones.size())
        return {90, 0};
    double antes = 0;
    for (int i = 0; i < indice; ++i)
        antes += std::max(0.0, _secciones[i].valor);
    // Qt's angles run counter-clockwise from three o'clock, so 90 is twelve o'clock and a negative
    // sweep goes clockwise. Example: with values 1 and 3, section 1 starts at 90 - 90 = 0 and
    // sweeps -270.
    return {90 - 360 * antes / t, -360 * std::max(0.0, _secciones[indice].valor) / t};
}

int GraficaDona::seccionEn(const QPointF &punto) const
{
    const QPointF c = QRectF(rect()).center();
    const QPointF d = punto - c;
    const qreal r = std::hypot(d.x(), d.y());
    // Outside the ring drawn at its thickest, no section can be under the point.
    if (r < _radioHueco || r > _radioHueco + std::max(_grosor, _grosorResaltado))
        return -1;
    // Degrees clockwise from twelve o'clock.
    qreal a = qRadiansToDegrees(std::atan2(d.x(), -d.y()));
    if (a < 0)
        a += 360;
    for (int i = 0; i < _secciones.size(); ++i) {
        const auto [inicio, barrido] = angulos(i);
        // Converts back to clockwise from twelve; the section covers [desde, desde - barrido). In
        // the example above, section 1 covers 90 to 360.
        const qreal desde = 90 - inicio;
        if (barrido != 0 && a >= desde && a < desde - barrido)
            return r <= _radioHueco + (i == _resaltada ? _grosorResaltado : _grosor) ? i : -1;
    }
    return -1;
}

void GraficaDona::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    const Paleta &tema = AppTheme::actual();

    // Only sections with a positive value take an arc, so only they are counted for gaps.
    const int visibles = int(std::count_if(_secciones.begin(), _secciones.end(), [](const Seccion &s) { return s.valor > 0; }));
    // The gaps: a band of constant width along each slice's start, cut out
    // of every slice, so the space is the same at the inner and outer edge.
    QPainterPath cortes;
    if (visibles > 1 && _separacion > 0) {
        QPainterPathStroker trazo;
        trazo.setWidth(_separacion);
        trazo.setCapStyle(Qt::FlatCap);
        // Two pixels past the outer edge, so each cut runs clear through the thickest slice.
        const qreal alcance = _radioHueco + std::max(_grosor, _grosorResaltado) + 2;
        for (int i = 0; i < _secciones.size(); ++i) {
            if (_secciones[i].valor <= 0)
                continue;
            const qreal a = qDegreesToRadians(angulos(i).first);
            QPainterPath rayo(c);
            // Screen y grows downward, hence the negated sine.
            rayo.lineTo(c + QPointF(std::cos(a), -std::sin(a)) * alcance);
            cortes.addPath(trazo.createStroke(rayo));
        }
    }
    for (int i = 0; i < _secciones.size(); ++i) {
        const auto [inicio, barrido] = angulos(i);
        if (barrido == 0)
            continue;
        const qreal exterior = _radioHueco + (i == _resaltada ? _grosorResaltado : _grosor);
        const QRectF fuera(c.x() - exterior, c.y() - exterior, 2 * exterior, 2 * exterior);
        const QRectF dentro(c.x() - _radioHueco, c.y() - _radioHueco, 2 * _radioHueco, 2 * _radioHueco);
        QPainterPath porcion;
        // A single visible section is a whole ring: with QPainterPath's default odd-even fill the
        // inner ellipse stays empty, and no gap is cut.
        if (visibles == 1) {
            porcion.addEllipse(fuera);
            porcion.addEllipse(dentro);
        } else {
            // Outer arc forward, inner arc back, then the path closes into an annular wedge before
            // the gaps are subtracted.
            porcion.arcMoveTo(fuera, inicio);
            porcion.arcTo(fuera, inicio, barrido);
            porcion.arcTo(dentro, inicio + barrido, -barrido);
            porcion.closeSubpath();
            porcion = porcion.subtracted(cortes);
        }
        p.fillPath(porcion, _secciones[i].color);
        if (i == _resaltada && _bordeResaltado > 0)
            p.strokePath(porcion, QPen(tema.surface, _bordeResaltado, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    }

    if (_principal.isEmpty() && _secundario.isEmpty())
        return;
    const qreal ancho = anchoCentro();
    const Ajuste ajuste = principalAjustado();
    QFont suave = AppTheme::fuente(EstiloTexto::labelSmall);
    const qreal altoPrincipal = QFontMetricsF(ajuste.fuente).height();
    const QStringList lineas = lineasSecundario();
    const qreal altoLinea = QFontMetricsF(suave).height();
    // Reserves one secondary line even when there is none, so a lone main text sits half a line
    // above the centre.
    const qreal altoSecundario = altoLinea * std::max<qsizetype>(1, lineas.size());
    // The main text and the secondary lines are centred vertically as one block.
    const qreal arriba = c.y() - (altoPrincipal + altoSecundario) / 2;
    p.setFont(ajuste.fuente);
    // An invalid colour falls back to the theme's text colour.
    p.setPen(_colorPrincipal.isValid() ? _colorPrincipal : tema.texto);
    p.drawText(QRectF(c.x() - ancho / 2, arriba, ancho, altoPrincipal), Qt::AlignCenter, ajuste.texto);
    p.setFont(suave);
    p.setPen(tema.onSurfaceVariant);
    for (int k = 0; k < lineas.size(); ++k)
        p.drawText(QRectF(c.x() - ancho / 2, arriba + altoPrincipal + k * altoLinea, ancho, altoLinea), Qt::AlignCenter, lineas[k]);
}

bool GraficaDona::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *ayuda = static_cast<QHelpEvent *>(e);
        const int i = seccionEn(ayuda->pos());
        // Only sections with a description get their own tooltip; elsewhere the base handler shows
        // the widget's tooltip, which establecerCentro sets to the centre text.
        if (i >= 0 && !_secciones[i].descripcion.isEmpty()) {
            QToolTip::showText(ayuda->globalPos(), _secciones[i].descripcion, this);
            return true;
        }
    }
    return QWidget::event(e);
}

void GraficaDona::mouseMoveEvent(QMouseEvent *e)
{
    // Moving into the hole or outside the ring returns -1 and clears the highlight.
    establecerSeccionResaltada(seccionEn(e->position()));
    QWidget::mouseMoveEvent(e);
}

void GraficaDona::leaveEvent(QEvent *e)
{
    establecerSeccionResaltada(-1);
    QWidget::leaveEvent(e);
}
