/*
 * An application-wide event filter turns an unmodified Return or Enter on an enabled push-style
 * button into one click. instalar makes the filter a direct child of the application object, so a
 * later call finds it and installs no second filter.
 */
#include "ui/widgets/activacion_teclado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>

void ActivacionTeclado::instalar()
{
    auto *app = QCoreApplication::instance();
    if (!app || app->findChild<ActivacionTeclado *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new ActivacionTeclado(app));
}

bool ActivacionTeclado::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    // Keypad Enter carries KeypadModifier, which is masked out. Shift+Enter or Ctrl+Enter pass
    // through untouched.
    if ((tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *boton = qobject_cast<QAbstractButton *>(objeto);
    if (!boton || !boton->isEnabled() || qobject_cast<QCheckBox *>(boton) || qobject_cast<QRadioButton *>(boton))
        return false;
    // An auto-repeated press is still consumed but does not click, so holding Enter clicks once.
    if (!tecla->isAutoRepeat())
        boton->click();
    return true;
}
