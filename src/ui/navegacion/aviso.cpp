#include "ui/navegacion/aviso.h"

#include "ui/theme/app_theme.h"

#include <QAccessible>
#include <QEvent>

Aviso::Aviso(QWidget *ventana) : QLabel(ventana)
{
    setObjectName(QStringLiteral("aviso"));
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setAttribute(Qt::WA_StyledBackground);
    _temporizador.setSingleShot(true);
    connect(&_temporizador, &QTimer::timeout, this, &QWidget::hide);
    ventana->installEventFilter(this);
}

Aviso *Aviso::actual(QWidget *cualquiera)
{
    if (!cualquiera)
        return nullptr;
    auto *a = cualquiera->window()->findChild<Aviso *>(QStringLiteral("aviso"), Qt::FindDirectChildrenOnly);
    return a && a->isVisible() ? a : nullptr;
}

Aviso *Aviso::mostrar(QWidget *cualquiera, const QString &texto, int milisegundos)
{
    QWidget *ventana = cualquiera->window();
    auto *a = ventana->findChild<Aviso *>(QStringLiteral("aviso"), Qt::FindDirectChildrenOnly);
    if (!a)
        a = new Aviso(ventana);
    const Paleta &tema = AppTheme::actual();
    a->setStyleSheet(QStringLiteral("QLabel#aviso { background: %1; color: %2; border-radius: 8px; padding: 14px 16px; font-size: 14px; }")
                         .arg(tema.inverseSurface.name(), tema.onInverseSurface.name()));
    a->setText(texto);
    a->setAccessibleName(texto);
    a->colocar();
    a->show();
    a->raise();
    a->_temporizador.start(milisegundos);
    QAccessibleEvent evento(a, QAccessible::Alert);
    QAccessible::updateAccessibility(&evento);
    return a;
}

void Aviso::colocar()
{
    QWidget *ventana = parentWidget();
    const int ancho = std::min(ventana->width() - 32, 560);
    setFixedWidth(ancho);
    adjustSize();
    move((ventana->width() - ancho) / 2, ventana->height() - height() - 24);
}

bool Aviso::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == parentWidget() && evento->type() == QEvent::Resize && isVisible())
        colocar();
    return QLabel::eventFilter(objeto, evento);
}
