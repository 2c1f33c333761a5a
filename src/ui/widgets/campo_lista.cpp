#include "ui/widgets/campo_lista.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

CampoLista::CampoLista(const QString &etiqueta, QWidget *padre) : QWidget(padre)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    _etiqueta = new QLabel(etiqueta);
    _etiqueta->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    _etiqueta->setProperty("rol", QStringLiteral("secundario"));
    _etiqueta->setContentsMargins(4, 0, 0, 0);
    l->addWidget(_etiqueta);
    _combo = new QComboBox;
    _combo->setAccessibleName(etiqueta);
    _combo->setMinimumHeight(50);
    _combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _combo->setMinimumContentsLength(4);
    _combo->setFocusPolicy(Qt::StrongFocus);
    _combo->installEventFilter(this);
    l->addWidget(_combo);
    _error = new QLabel;
    _error->setObjectName(QStringLiteral("textoError"));
    _error->setProperty("rol", QStringLiteral("error"));
    _error->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    _error->setWordWrap(true);
    _error->setContentsMargins(16, 0, 16, 0);
    _error->hide();
    l->addWidget(_error);
    _etiqueta->setBuddy(_combo);
    setFocusProxy(_combo);
    // The theme draws no arrow: a chevron says it opens a list.
    _flecha = iconos::etiqueta(QStringLiteral("expand_more"), 22, AppTheme::actual().onSurfaceVariant, _combo);
    _flecha->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(_combo, &QComboBox::currentIndexChanged, this, &CampoLista::marcarVacio);
    marcarVacio();
}

void CampoLista::marcarVacio()
{
    const bool vacio = _combo->currentIndex() < 0;
    if (_combo->property("vacio").isValid() && _combo->property("vacio").toBool() == vacio)
        return;
    _combo->setProperty("vacio", vacio);
    _combo->style()->unpolish(_combo);
    _combo->style()->polish(_combo);
}

void CampoLista::establecerError(const QString &error)
{
    _error->setText(error);
    _error->setVisible(!error.isEmpty());
    _combo->setAccessibleDescription(error);
}

QString CampoLista::error() const
{
    return _error->text();
}

bool CampoLista::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == _combo && evento->type() == QEvent::Resize) {
        _flecha->move(_combo->width() - _flecha->width() - 12, (_combo->height() - _flecha->height()) / 2);
    } else if (objeto == _combo && evento->type() == QEvent::Wheel) {
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
                QCoreApplication::sendEvent(area->verticalScrollBar(), evento);
                break;
            }
        }
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}
