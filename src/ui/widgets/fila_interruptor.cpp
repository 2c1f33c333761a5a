/*
 * Lays out a row as an optional icon, a stretching column of title and subtitle, and an
 * Interruptor on the right. A left-button release inside the row clicks the switch, so the whole
 * row acts as the toggle target. The subtitle label is always created and hidden while its text is
 * empty, so a caller can fill it through subtitulo() and show it later.
 */
#include "ui/widgets/fila_interruptor.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/interruptor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

FilaInterruptor::FilaInterruptor(const QString &icono, const QString &titulo, const QString &subtitulo, QWidget *padre)
    : QWidget(padre)
{
    const Paleta &tema = AppTheme::actual();
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 4, 0, 4);
    l->setSpacing(16);
    if (!icono.isEmpty())
        l->addWidget(iconos::etiqueta(icono, 24, tema.onSurfaceVariant), 0, Qt::AlignVCenter);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto *t = new QLabel(titulo);
    t->setObjectName(QStringLiteral("tituloFila"));
    t->setFont(AppTheme::fuente(EstiloTexto::bodyLarge));
    t->setWordWrap(true);
    textos->addWidget(t);
    _subtitulo = new QLabel(subtitulo);
    _subtitulo->setObjectName(QStringLiteral("subtituloFila"));
    _subtitulo->setProperty("rol", QStringLiteral("secundario"));
    _subtitulo->setFont(AppTheme::fuente(EstiloTexto::bodyMedium));
    _subtitulo->setWordWrap(true);
    _subtitulo->setVisible(!subtitulo.isEmpty());
    textos->addWidget(_subtitulo);
    l->addLayout(textos, 1);
    _interruptor = new Interruptor;
    _interruptor->setAccessibleName(titulo);
    l->addWidget(_interruptor, 0, Qt::AlignVCenter);
    setCursor(Qt::PointingHandCursor);
}

void FilaInterruptor::mouseReleaseEvent(QMouseEvent *e)
{
    // The release must fall inside rect(), so a press dragged off the row does not toggle. A
    // disabled switch is left alone. click() makes the switch emit its own toggled and clicked
    // signals.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _interruptor->isEnabled())
        _interruptor->click();
    QWidget::mouseReleaseEvent(e);
}
