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
    auto *indicador = new IndicadorProgreso(22, 2.5, this);
    indicador->establecerColor(AppTheme::actual().onPrimaryContainer);
    indicador->setGeometry(17, 17, 22, 22);
    indicador->hide();
    _indicador = indicador;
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
    if (objeto == parentWidget() && evento->type() == QEvent::Resize)
        colocar();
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
    const QRectF caja = QRectF(rect()).adjusted(2, 2, -2, -2);
    for (int i = 3; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 14));
        p.drawRoundedRect(caja.translated(0, 1).adjusted(-i * 0.6, -i * 0.6 + 1, i * 0.6, i * 0.6 + 1), 16 + i, 16 + i);
    }
    QColor fondo = tema.primaryContainer;
    if (underMouse() || hasFocus())
        fondo = tema.oscuro ? fondo.lighter(115) : fondo.darker(106);
    p.setBrush(fondo);
    p.setPen(hasFocus() ? QPen(tema.primary, 2) : Qt::NoPen);
    p.drawRoundedRect(caja, 16, 16);
    if (!_indicador->isVisible()) {
        p.setFont(iconos::fuente(26));
        p.setPen(isEnabled() ? tema.onPrimaryContainer : tema.onSurfaceVariant);
        p.drawText(rect(), Qt::AlignCenter, _ligadura);
    }
}
