/*
 * Builds one-pixel horizontal rules, styled either by the theme through a role property or with an
 * inline colour.
 */
#include "ui/widgets/divisor.h"

#include "ui/theme/colores.h"

#include <QFrame>
#include <QHBoxLayout>

namespace divisor {

QFrame *horizontal(int sangria)
{
    auto *d = new QFrame;
    d->setProperty("rol", QStringLiteral("divisor"));
    d->setFrameShape(QFrame::NoFrame);
    d->setFixedHeight(1);
    if (sangria <= 0)
        return d;
    auto *envoltorio = new QFrame;
    auto *l = new QHBoxLayout(envoltorio);
    l->setContentsMargins(sangria, 0, 0, 0);
    l->addWidget(d);
    return envoltorio;
}

QFrame *sobre(const QColor &texto)
{
    auto *d = new QFrame;
    d->setFrameShape(QFrame::NoFrame);
    d->setFixedHeight(1);
    d->setStyleSheet(QStringLiteral("background: %1;").arg(colores::css(colores::conAlfa(texto, 0.15))));
    return d;
}

} // namespace divisor
