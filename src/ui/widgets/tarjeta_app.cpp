#include "ui/widgets/tarjeta_app.h"

#include "ui/theme/app_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

QColor conAlfa(QColor c, qreal a)
{
    c.setAlphaF(std::clamp(a, 0.0, 1.0));
    return c;
}

qreal mezcla(qreal a, qreal b, qreal t) { return a + (b - a) * t; }

// A soft shadow from stacked rounded rectangles: cheap, and close enough to
// a blur at these small radii.
void dibujarSombra(QPainter &p, const QRectF &caja, qreal radio, const QColor &color, QPointF desplazamiento, qreal difuminado, qreal extension)
{
    if (color.alphaF() <= 0)
        return;
    const int pasos = std::max(1, int(difuminado / 2));
    const QRectF base = caja.translated(desplazamiento).adjusted(-extension, -extension, extension, extension);
    for (int i = pasos; i >= 1; --i) {
        const qreal crecer = difuminado * 0.5 * i / pasos;
        const qreal peso = 1.0 - qreal(i - 1) / pasos;
        p.setBrush(conAlfa(color, color.alphaF() * peso * 2.0 / pasos));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(base.adjusted(-crecer, -crecer, crecer, crecer), radio + crecer, radio + crecer);
    }
}

} // namespace

TarjetaApp::TarjetaApp(QWidget *contenido, QWidget *padre) : QFrame(padre)
{
    setAttribute(Qt::WA_Hover);
    setObjectName(QStringLiteral("tarjeta"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(kMargenSombra + 16, kMargenSombra + 16, kMargenSombra + 16, kMargenSombra + 16);
    l->setSpacing(0);
    _animacion.setDuration(150);
    _animacion.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_animacion, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _progreso = v.toReal();
        update();
    });
    if (contenido)
        establecerContenido(contenido);
}

void TarjetaApp::establecerContenido(QWidget *contenido)
{
    if (_contenido) {
        layout()->removeWidget(_contenido);
        _contenido->deleteLater();
    }
    _contenido = contenido;
    if (contenido)
        layout()->addWidget(contenido);
}

void TarjetaApp::establecerAccion(std::function<void()> accion)
{
    _accion = std::move(accion);
    setCursor(_accion ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(_accion ? Qt::StrongFocus : Qt::NoFocus);
}

void TarjetaApp::establecerRelleno(int relleno)
{
    layout()->setContentsMargins(kMargenSombra + relleno, kMargenSombra + relleno, kMargenSombra + relleno, kMargenSombra + relleno);
}

void TarjetaApp::establecerFondo(const std::optional<QColor> &fondo)
{
    _fondo = fondo;
    update();
}

void TarjetaApp::animarA(qreal destino)
{
    _animacion.stop();
    _animacion.setStartValue(_progreso);
    _animacion.setEndValue(destino);
    _animacion.start();
}

void TarjetaApp::enterEvent(QEnterEvent *e)
{
    _sobre = true;
    animarA(1);
    QFrame::enterEvent(e);
}

void TarjetaApp::leaveEvent(QEvent *e)
{
    _sobre = false;
    _presionada = false;
    animarA(0);
    QFrame::leaveEvent(e);
}

void TarjetaApp::mousePressEvent(QMouseEvent *e)
{
    if (_accion && e->button() == Qt::LeftButton) {
        _presionada = true;
        update();
    }
    QFrame::mousePressEvent(e);
}

void TarjetaApp::mouseReleaseEvent(QMouseEvent *e)
{
    const bool ejecutar = _presionada && _accion && rect().contains(e->position().toPoint());
    _presionada = false;
    update();
    if (ejecutar)
        _accion();
    else
        QFrame::mouseReleaseEvent(e);
}

void TarjetaApp::keyPressEvent(QKeyEvent *e)
{
    if (_accion && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        _accion();
        return;
    }
    QFrame::keyPressEvent(e);
}

void TarjetaApp::paintEvent(QPaintEvent *)
{
    const Paleta &tema = AppTheme::actual();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja = QRectF(rect()).adjusted(kMargenSombra, kMargenSombra, -kMargenSombra, -kMargenSombra);
    const qreal radio = 16;
    const qreal t = _progreso;

    if (tema.oscuro) {
        dibujarSombra(p, caja, radio, conAlfa(tema.primary, mezcla(0.10, 0.20, t)), QPointF(0, 4), mezcla(10, 16, t), mezcla(0, 1, t));
    } else {
        dibujarSombra(p, caja, radio, conAlfa(tema.primary, mezcla(0.08, 0.14, t)), QPointF(0, 6), mezcla(20, 28, t) * 0.5, mezcla(0, 2, t));
        dibujarSombra(p, caja, radio, conAlfa(Qt::black, mezcla(0.04, 0.07, t)), QPointF(0, 2), mezcla(4, 6, t), 0);
    }

    QPainterPath forma;
    forma.addRoundedRect(caja, radio, radio);
    QColor fondo = _fondo.value_or(tema.tarjeta.isValid() ? tema.tarjeta : QColor(Qt::white));
    p.fillPath(forma, fondo);
    if (_presionada || (hasFocus() && _accion))
        p.fillPath(forma, conAlfa(tema.primary, _presionada ? 0.12 : 0.06));
    if (!tema.oscuro) {
        p.setPen(QPen(conAlfa(tema.outline, 0.45), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(caja.adjusted(0.5, 0.5, -0.5, -0.5), radio, radio);
    }
}
