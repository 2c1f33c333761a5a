#include "ui/widgets/selector_segmentado.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

SelectorSegmentado::SelectorSegmentado(QWidget *padre) : QWidget(padre)
{
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("selectorSegmentado"));
    _fila = new QHBoxLayout(this);
    _fila->setContentsMargins(4, 4, 4, 4);
    _fila->setSpacing(4);
    _grupo = new QButtonGroup(this);
    _grupo->setExclusive(true);
    connect(_grupo, &QButtonGroup::idClicked, this, [this](int id) {
        pintar();
        emit valorCambiado(_valores.value(id));
    });
    pintar();
}

QPushButton *SelectorSegmentado::agregarOpcion(const QString &valor, const QString &texto, const QString &icono,
                                               const char *nombreObjeto)
{
    auto *b = new QPushButton(texto);
    if (nombreObjeto)
        b->setObjectName(QString::fromLatin1(nombreObjeto));
    b->setProperty("segmento", true);
    b->setAccessibleName(texto);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    _grupo->addButton(b, int(_valores.size()));
    _valores << valor;
    _iconos << icono;
    _fila->addWidget(b, 1);
    if (_grupo->checkedId() < 0)
        b->setChecked(true);
    pintar();
    return b;
}

QString SelectorSegmentado::valor() const
{
    return _valores.value(_grupo->checkedId());
}

void SelectorSegmentado::establecerValor(const QString &valor)
{
    const int i = int(_valores.indexOf(valor));
    if (i >= 0)
        _grupo->button(i)->setChecked(true);
    pintar();
}

QPushButton *SelectorSegmentado::segmento(const QString &valor) const
{
    const int i = int(_valores.indexOf(valor));
    return i >= 0 ? qobject_cast<QPushButton *>(_grupo->button(i)) : nullptr;
}

void SelectorSegmentado::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        pintar();
}

void SelectorSegmentado::pintar()
{
    const Paleta &tema = AppTheme::actual();
    setStyleSheet(QStringLiteral(
                      "QWidget#selectorSegmentado { border: 1px solid %1; border-radius: 14px; background: %2; }"
                      "QPushButton[segmento=\"true\"] { border-radius: 10px; padding: 10px 8px; color: %3; font-size: 14px;"
                      " font-weight: 600; background: transparent; }"
                      "QPushButton[segmento=\"true\"]:checked { background: %4; color: %5; }"
                      "QPushButton[segmento=\"true\"]:focus { border: 2px solid %6; }")
                      .arg(tema.outlineVariant.name(), tema.campoRelleno.name(), tema.onSurfaceVariant.name(),
                           tema.primaryContainer.name(), tema.onPrimaryContainer.name(), tema.primary.name()));
    for (QAbstractButton *b : _grupo->buttons()) {
        const QString icono = _iconos.value(_grupo->id(b));
        if (!icono.isEmpty())
            b->setIcon(iconos::icono(icono, 18, b->isChecked() ? tema.onPrimaryContainer : tema.onSurfaceVariant));
    }
}
