/*
 * Shows a brief message label at the bottom of a window, reusing one per window found by object
 * name among its direct children. Showing sets the text and interval, ends any pending action,
 * then styles, places, starts the timer and shows. Expiry hides the label, and hiding ends the
 * action through its end callback; the button or the window shortcut takes the action out and runs
 * it instead. A filter on the window re-places the label on resize and hides it when the window
 * hides.
 */
#include "ui/navegacion/aviso.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/colores.h"
#include "ui/widgets/botones.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

Aviso::Aviso(QWidget *ventana) : QLabel(ventana)
{
    setObjectName(QStringLiteral("aviso"));
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setAttribute(Qt::WA_StyledBackground);
    _temporizador.setSingleShot(true);
    // Expiry only hides; ending the action follows from hideEvent.
    connect(&_temporizador, &QTimer::timeout, this, &QWidget::hide);
    ventana->installEventFilter(this);

    _boton = botones::texto(QString(), this);
    _boton->setObjectName(QStringLiteral("botonAccionAviso"));
    _boton->hide();
    connect(_boton, &QPushButton::clicked, this, &Aviso::_ejecutar);
    // Hidden or without an action, the message takes no key.
    _atajo = new QAction(this);
    _atajo->setObjectName(QStringLiteral("atajoAccionAviso"));
    _atajo->setShortcutContext(Qt::WindowShortcut);
    _atajo->setEnabled(false);
    connect(_atajo, &QAction::triggered, this, &Aviso::_ejecutar);
    addAction(_atajo);
    // A quit while an action waits ends it as an expiry would.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &Aviso::_terminar);
}

Aviso::~Aviso()
{
    _terminar();
}

Aviso *Aviso::actual(QWidget *cualquiera)
{
    if (!cualquiera)
        return nullptr;
    // Only a visible message counts; a hidden one stays as a child to be reused.
    auto *a = cualquiera->window()->findChild<Aviso *>(QStringLiteral("aviso"), Qt::FindDirectChildrenOnly);
    return a && a->isVisible() ? a : nullptr;
}

Aviso *Aviso::_preparar(QWidget *cualquiera, const QString &texto, int milisegundos)
{
    QWidget *ventana = cualquiera->window();
    auto *a = ventana->findChild<Aviso *>(QStringLiteral("aviso"), Qt::FindDirectChildrenOnly);
    if (!a)
        a = new Aviso(ventana);
    // The message it replaces is over.
    a->_terminar();
    a->setText(texto);
    a->setAccessibleName(texto);
    a->_temporizador.setInterval(milisegundos);
    return a;
}

Aviso *Aviso::mostrar(QWidget *cualquiera, const QString &texto, int milisegundos)
{
    Aviso *a = _preparar(cualquiera, texto, milisegundos);
    a->_aparecer();
    return a;
}

Aviso *Aviso::mostrar(QWidget *cualquiera, const QString &texto, AccionAviso accion, int milisegundos)
{
    Aviso *a = _preparar(cualquiera, texto, milisegundos);
    a->_accion = std::move(accion);
    a->_boton->setText(a->_accion.texto);
    a->_boton->setAccessibleName(a->_accion.texto);
    a->_boton->setToolTip(a->_accion.atajo.isEmpty() ? QString() : a->_accion.atajo.toString(QKeySequence::NativeText));
    a->_boton->show();
    a->_atajo->setShortcut(a->_accion.atajo);
    // An empty key sequence leaves the shortcut disabled, and the tooltip is then empty too.
    a->_atajo->setEnabled(!a->_accion.atajo.isEmpty());
    a->_aparecer();
    return a;
}

void Aviso::_aparecer()
{
    _estilo();
    colocar();
    // The timer starts before show(), so showEvent finds it active and keeps the label shown.
    _temporizador.start();
    show();
    raise();
    QAccessibleEvent evento(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&evento);
}

void Aviso::_estilo()
{
    const Paleta &tema = AppTheme::actual();
    auto hoja = [&tema](int derecha) {
        return QStringLiteral("QLabel#aviso { background: %1; color: %2; border-radius: 8px; padding: 14px %3px 14px 16px; font-size: 14px; }"
                              "QPushButton#botonAccionAviso { color: %4; background: transparent; border: none; border-radius: 4px;"
                              " padding: 8px 12px; font-weight: 700; }"
                              "QPushButton#botonAccionAviso:hover, QPushButton#botonAccionAviso:focus { background: %5; }")
            .arg(tema.inverseSurface.name(), tema.onInverseSurface.name())
            .arg(derecha)
            .arg(tema.inversePrimary.name(), colores::conAlfa(tema.inversePrimary, 0.16).name(QColor::HexArgb));
    };
    setStyleSheet(hoja(16));
    // Room on the right for the button, which sits over the padding; its
    // width is known once its own style applies.
    if (_boton->isVisibleTo(this)) {
        _boton->ensurePolished();
        setStyleSheet(hoja(_boton->sizeHint().width() + 16));
    }
}

void Aviso::colocar()
{
    QWidget *ventana = parentWidget();
    // At most 560 wide, with 16 to spare on each side otherwise; a 400-wide window gives 368,
    // placed at x 16.
    const int ancho = std::min(ventana->width() - 32, 560);
    setFixedWidth(ancho);
    adjustSize();
    if (_boton->isVisibleTo(this)) {
        const QSize b = _boton->sizeHint();
        // The label stays at least 12 taller than the button, which sits 8 from the right edge and
        // is centred vertically.
        if (height() < b.height() + 12)
            resize(ancho, b.height() + 12);
        _boton->setGeometry(ancho - b.width() - 8, (height() - b.height()) / 2, b.width(), b.height());
    }
    // Centred horizontally, 24 above the window's bottom.
    move((ventana->width() - ancho) / 2, ventana->height() - height() - 24);
}

void Aviso::_ejecutar()
{
    if (!_accion.ejecutar)
        return;
    // Taken out first: what it runs may show a message of its own.
    AccionAviso accion = std::move(_accion);
    // Cleared so that the hide() below, through hideEvent and _terminar, finds no action and skips
    // alTerminar.
    _accion = {};
    _boton->hide();
    _atajo->setEnabled(false);
    hide();
    accion.ejecutar();
}

void Aviso::_terminar()
{
    // With the timer stopped, a later showEvent hides the label again.
    _temporizador.stop();
    // With no action pending there is nothing to end, so repeated calls run alTerminar at most
    // once.
    if (!_accion.ejecutar && !_accion.alTerminar)
        return;
    AccionAviso accion = std::move(_accion);
    _accion = {};
    _boton->hide();
    _atajo->setEnabled(false);
    if (accion.alTerminar)
        accion.alTerminar();
}

void Aviso::hideEvent(QHideEvent *evento)
{
    // Expired, hidden with its window, closed: the action is over.
    _terminar();
    QLabel::hideEvent(evento);
}

void Aviso::showEvent(QShowEvent *evento)
{
    QLabel::showEvent(evento);
    // A message that ended while its window was away (minimised) does not
    // come back with it.
    if (!_temporizador.isActive())
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
}

bool Aviso::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == parentWidget()) {
        if (evento->type() == QEvent::Resize && isVisible())
            colocar();
        // A window put away (closed, hidden to lock) ends the message; it
        // does not come back when the window does.
        if (evento->type() == QEvent::Hide && isVisible())
            hide();
    }
    // The event is passed on, never consumed.
    return QLabel::eventFilter(objeto, evento);
}
