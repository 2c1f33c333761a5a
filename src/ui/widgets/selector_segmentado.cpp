/*
 * Builds a framed row of checkable buttons held in an exclusive button group, which keeps at most
 * one checked. Each segment's id in the group equals its position in _segmentos. That lets the
 * group's idClicked signal pass straight on as elegido with that index, and lets checkedId serve
 * as the current index.
 */
#include "ui/widgets/selector_segmentado.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

SelectorSegmentado::SelectorSegmentado(QWidget *padre) : QFrame(padre)
{
    const Paleta &tema = AppTheme::actual();
    // The style sheet is built once, from the palette active at construction, so a later theme
    // change does not restyle an existing selector.
    setStyleSheet(QStringLiteral("SelectorSegmentado { border: 1px solid %1; border-radius: 14px; background: %2; }"
                                 "SelectorSegmentado > QPushButton { border: none; border-radius: 10px; padding: 8px; min-height: 22px;"
                                 " color: %3; font-size: 14px; font-weight: 600; background: transparent; }"
                                 "SelectorSegmentado > QPushButton:checked { background: %4; color: %5; }"
                                 "SelectorSegmentado > QPushButton:focus { border: 2px solid %6; }")
                      .arg(tema.outlineVariant.name(), tema.campoRelleno.name(), tema.onSurfaceVariant.name(),
                           tema.primaryContainer.name(), tema.onPrimaryContainer.name(), tema.primary.name()));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(4);
    _grupo = new QButtonGroup(this);
    _grupo->setExclusive(true);
    // idClicked is emitted on clicks, not on setChecked, which is why establecerActual reports
    // nothing.
    connect(_grupo, &QButtonGroup::idClicked, this, &SelectorSegmentado::elegido);
}

QPushButton *SelectorSegmentado::agregar(const QString &texto, const QString &nombreObjeto, const QString &icono)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(nombreObjeto);
    b->setAccessibleName(texto);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    if (!icono.isEmpty())
        b->setIcon(iconos::icono(icono, 18, AppTheme::actual().onSurfaceVariant));
    // The id is the count before appending: the first segment gets 0, the second gets 1.
    _grupo->addButton(b, int(_segmentos.size()));
    _segmentos << b;
    // The cast relies on the constructor having installed a QHBoxLayout on this frame.
    static_cast<QHBoxLayout *>(layout())->addWidget(b, 1);
    // The first segment is checked as it is added, so actual() no longer returns -1 once any
    // segment exists.
    if (_segmentos.size() == 1)
        b->setChecked(true);
    return b;
}

void SelectorSegmentado::establecerActual(int indice)
{
    // An index out of range yields null and is ignored.
    if (QPushButton *b = segmento(indice))
        b->setChecked(true);
}

int SelectorSegmentado::actual() const
{
    return _grupo->checkedId();
}

QPushButton *SelectorSegmentado::segmento(int indice) const
{
    return indice >= 0 && indice < _segmentos.size() ? _segmentos[indice] : nullptr;
}
