#include "ui/widgets/boton_flotante.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/indicador_progreso.h"

#include <QEvent>
#include <QPainter>

BotonFlotante::BotonFlotante(const QString &ligadura, const QString &descripcion, QWidget *padre)
    : QToolButton(padre), _ligadura(ligadura)
{
    setToolTip(descripcion);
    setAccessibleName(descripcion);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(56, 56);
    _indicador = new IndicadorProgreso(22, 2.5, this);
    _indicador->establecerColor(AppTheme::actual().onPrimary);
    _indicador->setGeometry(17, 17, 22, 22);
    _indicador->hide();
    padre->installEventFilter(this);
    colocar();
    raise();
}

void BotonFlotante::establecerOcupado(bool ocupado)
{
    _indicador->setVisible(ocupado);
    setEnabled(!ocupado);
    update();
}

bool BotonFlotante::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == parentWidget() && (evento->type() == QEvent::Resize || evento->type() == QEvent::LayoutRequest)) {
        colocar();
        raise();
    }
    return QToolButton::eventFilter(objeto, evento);
}

void BotonFlotante::colocar()
{
    if (QWidget *p = parentWidget())
        move(p->width() - width() - 20, p->height() - height() - 20);
}

void BotonFlotante::paintEvent(QPaintEvent *)
{
    const Paleta &tema = AppTheme::actual();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja = QRectF(rect()).adjusted(3, 3, -3, -3);
    for (int i = 3; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 16));
        p.drawEllipse(caja.translated(0, 1.5).adjusted(-i * 0.7, -i * 0.7, i * 0.7, i * 0.7));
    }
    QColor fondo = tema.primary;
    if (underMouse() || hasFocus())
        fondo = tema.oscuro ? fondo.lighter(112) : fondo.lighter(125);
    if (!isEnabled())
        fondo = tema.surfaceContainerHighest;
    p.setBrush(fondo);
    p.setPen(hasFocus() ? QPen(tema.onSurface, 2) : Qt::NoPen);
    p.drawEllipse(caja);
    if (!_indicador->isVisible()) {
        p.setFont(iconos::fuente(26));
        p.setPen(isEnabled() ? tema.onPrimary : tema.onSurfaceVariant);
        p.drawText(rect(), Qt::AlignCenter, _ligadura);
    }
}
