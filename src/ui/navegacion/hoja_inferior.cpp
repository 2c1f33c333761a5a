/*
 * Implements the bottom sheet on the shared overlay. The constructor builds a rounded panel with a
 * drag handle above a scroll area holding the content. colocar sizes and places that panel for the
 * animation's progress plus any drag offset. The event filter serves two sources: layout requests
 * from the content, which schedule one deferred re-placement, and mouse events on the handle,
 * which drag the sheet down and then close it or snap it back. Closing runs the stored callback
 * and deletes the sheet.
 */
#include "ui/navegacion/hoja_inferior.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The panel: rounded top corners in the card colour.
class PanelHoja : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Paleta &tema = AppTheme::actual();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forma;
        // Extended 28 px below the widget, so with a 28 px radius only the top corners show
        // rounded; the bottom ones fall outside and are clipped.
        forma.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 28), 28, 28);
        p.fillPath(forma, tema.oscuro ? tema.surfaceContainerHigh : tema.tarjeta);
    }
};

class Asa : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(colores::conAlfa(AppTheme::actual().onSurfaceVariant, 0.4));
        p.setPen(Qt::NoPen);
        // A 32×4 bar centred in the handle; with the handle's fixed 28 px height its top sits at y
        // 12.
        p.drawRoundedRect(QRectF((width() - 32) / 2.0, (height() - 4) / 2.0, 32, 4), 2, 2);
    }
};

} // namespace

HojaInferior::HojaInferior(QWidget *ventana, QWidget *contenido, qreal altoMaximo)
    : CapaSuperpuesta(ventana, 220, 180), _contenido(contenido), _altoMaximo(altoMaximo)
{
    setObjectName(QStringLiteral("hojaInferior"));
    auto *panel = new PanelHoja(this);
    panel->setObjectName(QStringLiteral("panelHoja"));
    establecerPanel(panel);
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 16);
    l->setSpacing(0);
    _asa = new Asa(panel);
    _asa->setObjectName(QStringLiteral("asaHoja"));
    _asa->setFixedHeight(28);
    _asa->setCursor(Qt::SizeVerCursor);
    // Presses, moves and releases on the handle are consumed in eventFilter, which implements the
    // drag.
    _asa->installEventFilter(this);
    l->addWidget(_asa);
    _scroll = new QScrollArea;
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setWidget(contenido);
    l->addWidget(_scroll, 1);
    // A content that grows or shrinks while open (an item confirmed) gives
    // the panel a new height.
    contenido->installEventFilter(this);
}

HojaInferior *HojaInferior::abrir(QWidget *origen, QWidget *contenido, std::function<void()> alCerrar, qreal altoMaximo)
{
    // Covers the origin's top-level window, not the origin itself.
    auto *h = new HojaInferior(origen->window(), contenido, altoMaximo);
    h->_alCerrar = std::move(alCerrar);
    // The call is qualified because this static abrir hides the inherited slot of the same name.
    h->CapaSuperpuesta::abrir();
    return h;
}

void HojaInferior::cerrarTodas(QWidget *ventana)
{
    if (!ventana)
        return;
    for (HojaInferior *h : ventana->findChildren<HojaInferior *>(QString(), Qt::FindDirectChildrenOnly)) {
        // With the callback cleared, alCerrarse calls nothing for sheets removed this way.
        h->_alCerrar = nullptr;
        h->hide();
        h->deleteLater();
    }
}

void HojaInferior::enfocar()
{
    _contenido->setFocus();
    // When the content does not take focus, the sheet takes it, so key presses such as Escape
    // still reach the layer.
    if (!_contenido->hasFocus())
        setFocus();
}

void HojaInferior::alCerrarse()
{
    if (_alCerrar)
        _alCerrar();
    // Deletion is deferred because the sheet is still running its own code here.
    deleteLater();
}

// Example: a 1000 px tall layer with altoMaximo 0.85 gives maximo 850; with 20 px lines, no frame,
// 0/16 margins, the 28 px handle and a 300 px content hint, deseado is 28+300+16+8 = 352, and at
// progreso 0.5 the panel's top is at 1000 − 176 = 824.
void HojaInferior::colocar(qreal progreso)
{
    const int ancho = std::min(width(), 720);
    const int maximo = int(height() * _altoMaximo);
    // From the content's own size: the scroll area keeps the first one it
    // saw. Bounded as the scroll area bounds it.
    const int linea = _scroll->fontMetrics().height();
    // The content hint is capped at 24 lines, and the scroll area's frame is added once for each
    // side.
    const int contenido = std::min(_contenido->sizeHint().height(), 24 * linea) + 2 * _scroll->frameWidth();
    const QMargins m = panel()->layout()->contentsMargins();
    const int deseado = std::min(maximo, m.top() + _asa->height() + contenido + m.bottom() + 8);
    // Never shorter than 120 px, however small the content.
    const int alto = std::max(deseado, 120);
    // _arrastre pushes the panel down by the drag distance; at progreso 0 the panel's top is at
    // the layer's bottom edge, so it sits below view.
    const int y = height() - int(alto * progreso) + _arrastre;
    panel()->setGeometry((width() - ancho) / 2, y, ancho, alto);
    update();
}

bool HojaInferior::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == _contenido) {
        // The flag folds a burst of layout requests into one re-placement.
        if (evento->type() == QEvent::LayoutRequest && !_recolocacionPendiente) {
            _recolocacionPendiente = true;
            // Once the new layout has reached the panel.
            QTimer::singleShot(0, this, [this] {
                _recolocacionPendiente = false;
                recolocar();
            });
        }
    } else if (objeto == _asa) {
        if (evento->type() == QEvent::MouseButtonPress) {
            _arrastreInicio = static_cast<QMouseEvent *>(evento)->globalPosition().toPoint().y();
            return true;
        }
        if (evento->type() == QEvent::MouseMove && _arrastreInicio >= 0) {
            // Only a downward drag counts: moving above the start clamps to 0, so the panel never
            // rises past its open place.
            _arrastre = std::max(0, static_cast<QMouseEvent *>(evento)->globalPosition().toPoint().y() - _arrastreInicio);
            recolocar();
            return true;
        }
        if (evento->type() == QEvent::MouseButtonRelease && _arrastreInicio >= 0) {
            // A drag of more than a quarter of the panel's height closes it; for a 352 px panel,
            // that means past 88 px.
            const bool cerrarla = _arrastre > panel()->height() / 4;
            _arrastreInicio = -1;
            if (cerrarla) {
                cerrar();
            } else {
                // A shorter drag snaps the sheet back to its open position.
                _arrastre = 0;
                recolocar();
            }
            return true;
        }
    }
    return CapaSuperpuesta::eventFilter(objeto, evento);
}
