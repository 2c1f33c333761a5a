#include "ui/navegacion/hoja_inferior.h"

#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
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
        const QRectF r = rect();
        forma.addRoundedRect(r.adjusted(0, 0, 0, 28), 28, 28);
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
        QColor c = AppTheme::actual().onSurfaceVariant;
        c.setAlphaF(0.4);
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF((width() - 32) / 2.0, (height() - 4) / 2.0, 32, 4), 2, 2);
    }
};

} // namespace

HojaInferior::HojaInferior(QWidget *ventana, QWidget *contenido, qreal altoMaximo)
    : QWidget(ventana), _contenido(contenido), _altoMaximo(altoMaximo)
{
    setObjectName(QStringLiteral("hojaInferior"));
    setFocusPolicy(Qt::StrongFocus);
    _panel = new PanelHoja(this);
    _panel->setObjectName(QStringLiteral("panelHoja"));
    auto *l = new QVBoxLayout(_panel);
    l->setContentsMargins(0, 0, 0, 16);
    l->setSpacing(0);
    _asa = new Asa(_panel);
    _asa->setObjectName(QStringLiteral("asaHoja"));
    _asa->setFixedHeight(28);
    _asa->setCursor(Qt::SizeVerCursor);
    _asa->installEventFilter(this);
    l->addWidget(_asa);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(contenido);
    l->addWidget(scroll, 1);
    ventana->installEventFilter(this);
    _animacion.setDuration(220);
    _animacion.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_animacion, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { colocar(v.toReal()); });
    connect(&_animacion, &QVariantAnimation::finished, this, [this] {
        if (_cerrando) {
            hide();
            emit cerrada();
            if (_alCerrar)
                _alCerrar();
            if (_focoAnterior)
                _focoAnterior->setFocus();
            deleteLater();
        }
    });
}

HojaInferior *HojaInferior::abrir(QWidget *origen, QWidget *contenido, std::function<void()> alCerrar, qreal altoMaximo)
{
    QWidget *ventana = origen->window();
    auto *h = new HojaInferior(ventana, contenido, altoMaximo);
    h->_alCerrar = std::move(alCerrar);
    h->_focoAnterior = QApplication::focusWidget();
    h->setGeometry(ventana->rect());
    h->show();
    h->raise();
    h->colocar(0);
    h->_animacion.setStartValue(0.0);
    h->_animacion.setEndValue(1.0);
    h->_animacion.start();
    contenido->setFocus();
    if (!contenido->hasFocus())
        h->setFocus();
    return h;
}

void HojaInferior::cerrarTodas(QWidget *ventana)
{
    if (!ventana)
        return;
    for (HojaInferior *h : ventana->findChildren<HojaInferior *>(QString(), Qt::FindDirectChildrenOnly)) {
        h->_alCerrar = nullptr;
        h->hide();
        h->deleteLater();
    }
}

void HojaInferior::cerrar()
{
    if (_cerrando)
        return;
    _cerrando = true;
    _animacion.stop();
    _animacion.setStartValue(_progreso);
    _animacion.setEndValue(0.0);
    _animacion.setDuration(180);
    _animacion.start();
}

void HojaInferior::colocar(qreal progreso)
{
    _progreso = progreso;
    setGeometry(parentWidget()->rect());
    const int ancho = std::min(width(), 720);
    const int maximo = int(height() * _altoMaximo);
    const int deseado = std::min(maximo, _panel->layout()->sizeHint().height() + 8);
    const int alto = std::max(deseado, 120);
    const int y = height() - int(alto * progreso) + _arrastre;
    _panel->setGeometry((width() - ancho) / 2, y, ancho, alto);
    update();
}

bool HojaInferior::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == parentWidget() && evento->type() == QEvent::Resize) {
        colocar(_progreso);
    } else if (objeto == _asa) {
        if (evento->type() == QEvent::MouseButtonPress) {
            _arrastreInicio = static_cast<QMouseEvent *>(evento)->globalPosition().toPoint().y();
            return true;
        }
        if (evento->type() == QEvent::MouseMove && _arrastreInicio >= 0) {
            _arrastre = std::max(0, static_cast<QMouseEvent *>(evento)->globalPosition().toPoint().y() - _arrastreInicio);
            colocar(_progreso);
            return true;
        }
        if (evento->type() == QEvent::MouseButtonRelease && _arrastreInicio >= 0) {
            const bool cerrarla = _arrastre > _panel->height() / 4;
            _arrastreInicio = -1;
            if (cerrarla) {
                cerrar();
            } else {
                _arrastre = 0;
                colocar(_progreso);
            }
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void HojaInferior::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(0.45 * 255 * _progreso)));
}

void HojaInferior::mousePressEvent(QMouseEvent *e)
{
    if (!_panel->geometry().contains(e->position().toPoint()))
        cerrar();
}

void HojaInferior::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        cerrar();
        return;
    }
    QWidget::keyPressEvent(e);
}
