/*
 * Draws a card whose shadow, fill and outline are painted by hand around one content widget held
 * in a vertical layout. A hover animation moves _progreso between 0 and 1, and paintEvent blends
 * the shadow values by it. An optional action turns the card into a button for the mouse and the
 * keyboard. Through an accessibility factory installed once, it is also a button for assistive
 * technology; without an action the card takes no focus. The layout margins reserve kMargenSombra
 * on every side, so the shadow is drawn inside the widget's own rect.
 */
#include "ui/widgets/tarjeta_app.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/theme/sombras.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Linear interpolation between a and b: mezcla(10, 16, 0.5) gives 13.
qreal mezcla(qreal a, qreal b, qreal t) { return a + (b - a) * t; }

// A card with an action is a button to assistive technology; without one it
// only groups what it holds. Asked each time, as the action comes later.
class AccesibleTarjeta : public QAccessibleWidget {
public:
    explicit AccesibleTarjeta(TarjetaApp *tarjeta) : QAccessibleWidget(tarjeta, QAccessible::Grouping) {}

    // The role is worked out on every query, so a card given an action after creation reports
    // itself as a button from then on.
    QAccessible::Role role() const override { return tarjeta()->pulsable() ? QAccessible::Button : QAccessible::Grouping; }
    QAccessible::State state() const override
    {
        QAccessible::State estado = QAccessibleWidget::state();
        // A card without an action drops focusable, which matches the NoFocus policy that
        // establecerAccion sets.
        if (!tarjeta()->pulsable())
            estado.focusable = false;
        return estado;
    }
    QStringList actionNames() const override
    {
        QStringList acciones = QAccessibleWidget::actionNames();
        // The press action is put first in the list, and only when there is an action to run.
        if (tarjeta()->pulsable())
            acciones.prepend(pressAction());
        return acciones;
    }
    void doAction(const QString &accion) override
    {
        // Any other action, or a press on a card without an action, goes to the base class.
        if (accion == pressAction() && tarjeta()->pulsable())
            tarjeta()->pulsar();
        else
            QAccessibleWidget::doAction(accion);
    }

private:
    TarjetaApp *tarjeta() const { return static_cast<TarjetaApp *>(object()); }
};

QAccessibleInterface *fabricaTarjeta(const QString &, QObject *objeto)
{
    // Objects of any other class get null, so Qt goes on to its other factories.
    if (auto *tarjeta = qobject_cast<TarjetaApp *>(objeto))
        return new AccesibleTarjeta(tarjeta);
    return nullptr;
}

} // namespace

TarjetaApp::TarjetaApp(QWidget *contenido, QWidget *padre) : QFrame(padre)
{
    // The function-local static runs the lambda once per process, so only the first card installs
    // the factory.
    static const bool instalada = [] {
        QAccessible::installFactory(&fabricaTarjeta);
        return true;
    }();
    Q_UNUSED(instalada);
    setAttribute(Qt::WA_Hover);
    setObjectName(QStringLiteral("tarjeta"));
    auto *l = new QVBoxLayout(this);
    // The default padding is 16 on top of the shadow margin, so the content starts 24 pixels from
    // the widget's edge.
    l->setContentsMargins(kMargenSombra + 16, kMargenSombra + 16, kMargenSombra + 16, kMargenSombra + 16);
    l->setSpacing(0);
    _animacion.setDuration(150);
    _animacion.setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step stores the value and repaints, which is what paintEvent reads as t.
    connect(&_animacion, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _progreso = v.toReal();
        update();
    });
    if (contenido)
        establecerContenido(contenido);
}

void TarjetaApp::establecerContenido(QWidget *contenido)
{
    // The old content leaves the layout at once but is deleted later; passing null clears the
    // card.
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
    // The cursor and the focus policy follow whether an action is set, and clearing the action
    // reverts both.
    setCursor(_accion ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(_accion ? Qt::StrongFocus : Qt::NoFocus);
}

void TarjetaApp::pulsar()
{
    if (_accion)
        _accion();
}

void TarjetaApp::establecerRelleno(int relleno)
{
    // The shadow margin is always kept: relleno 14 gives margins of 22.
    layout()->setContentsMargins(kMargenSombra + relleno, kMargenSombra + relleno, kMargenSombra + relleno, kMargenSombra + relleno);
}

void TarjetaApp::establecerFondo(const std::optional<QColor> &fondo)
{
    _fondo = fondo;
    update();
}

void TarjetaApp::establecerBorde(const std::optional<QColor> &borde)
{
    _borde = borde;
    update();
}

void TarjetaApp::animarA(qreal destino)
{
    // The animation restarts from the current _progreso, so leaving halfway through the hover
    // animation reverses from there instead of jumping to 1.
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
    // Leaving also cancels a press, so the pressed tint does not stay while the pointer is
    // outside.
    _presionada = false;
    animarA(0);
    QFrame::leaveEvent(e);
}

void TarjetaApp::mousePressEvent(QMouseEvent *e)
{
    // Only a left-button press on a card with an action starts a press.
    if (_accion && e->button() == Qt::LeftButton) {
        _presionada = true;
        update();
    }
    QFrame::mousePressEvent(e);
}

void TarjetaApp::mouseReleaseEvent(QMouseEvent *e)
{
    // The action runs only when the press began on this card and the release lands inside its
    // rect, so dragging off the card cancels it.
    const bool ejecutar = _presionada && _accion && rect().contains(e->position().toPoint());
    _presionada = false;
    update();
    // When the action runs, the release is not passed on to the base handler.
    if (ejecutar)
        pulsar();
    else
        QFrame::mouseReleaseEvent(e);
}

void TarjetaApp::keyPressEvent(QKeyEvent *e)
{
    // Return, Enter and Space run the action and the event goes no further.
    if (_accion && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        pulsar();
        return;
    }
    QFrame::keyPressEvent(e);
}

void TarjetaApp::paintEvent(QPaintEvent *)
{
    using colores::conAlfa;
    const Paleta &tema = AppTheme::actual();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // caja is the card's own shape: the widget rect minus the shadow margin on every side.
    const QRectF caja = QRectF(rect()).adjusted(kMargenSombra, kMargenSombra, -kMargenSombra, -kMargenSombra);
    const qreal radio = 16;
    const qreal t = _progreso;

    // The dark theme uses one shadow tinted with the primary colour; the light theme stacks a
    // primary-tinted shadow and a faint black one.
    if (tema.oscuro) {
        // Every value is blended by t; for example the tint's opacity is 0.15 halfway through the
        // hover.
        sombras::dibujar(p, caja, radio, Sombra{conAlfa(tema.primary, mezcla(0.10, 0.20, t)), QPointF(0, 4), mezcla(10, 16, t), mezcla(0, 1, t)});
    } else {
        sombras::dibujar(p, caja, radio, Sombra{conAlfa(tema.primary, mezcla(0.08, 0.14, t)), QPointF(0, 6), mezcla(20, 28, t) * 0.5, mezcla(0, 2, t)});
        sombras::dibujar(p, caja, radio, Sombra{conAlfa(Qt::black, mezcla(0.04, 0.07, t)), QPointF(0, 2), mezcla(4, 6, t), 0});
    }

    QPainterPath forma;
    forma.addRoundedRect(caja, radio, radio);
    // Without a colour of its own the card uses the theme's card colour, or white when that colour
    // is invalid.
    QColor fondo = _fondo.value_or(tema.tarjeta.isValid() ? tema.tarjeta : QColor(Qt::white));
    p.fillPath(forma, fondo);
    // Focus counts only on cards with an action, since cards without one take no focus.
    const bool enfocada = hasFocus() && _accion;
    // A press tints at 12% and wins over the 6% focus tint.
    if (_presionada || enfocada)
        p.fillPath(forma, conAlfa(tema.primary, _presionada ? 0.12 : 0.06));
    p.setBrush(Qt::NoBrush);
    if (enfocada) {
        // A ring in the primary colour: in the dark theme a tint alone reads
        // as the pointer's hover.
        p.setPen(QPen(tema.primary, 2));
        // The ring is inset 1 pixel with its radius reduced by 1, so the 2-pixel pen stays inside
        // caja.
        p.drawRoundedRect(caja.adjusted(1, 1, -1, -1), radio - 1, radio - 1);
    } else if (_borde) {
        p.setPen(QPen(*_borde, 1));
        p.drawRoundedRect(caja.adjusted(0.5, 0.5, -0.5, -0.5), radio, radio);
    } else if (!tema.oscuro) {
        p.setPen(QPen(conAlfa(tema.outline, 0.45), 1));
        p.drawRoundedRect(caja.adjusted(0.5, 0.5, -0.5, -0.5), radio, radio);
    }
}
