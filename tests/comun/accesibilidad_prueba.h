#pragma once

// What a screen reader needs of every control a screen shows.

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

namespace accesibilidad_prueba {

// Every visible control under `raiz` has a name that is not an icon's
// ligature ("south_west"), and buttons, drop-downs and tables have one at all.
inline void comprobarNombres(QWidget *raiz)
{
    static const QRegularExpression ligadura(QStringLiteral("^[a-z]+(_[a-z]+)*$"));
    for (QWidget *w : raiz->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(w->window()))
            continue;
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        if (!i)
            continue;
        const QString nombre = i->text(QAccessible::Name);
        QVERIFY2(!ligadura.match(nombre).hasMatch(), qPrintable(nombre));
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QTableView *>(w))
            QVERIFY2(!nombre.trimmed().isEmpty(), qPrintable(w->objectName()));
    }
}

} // namespace accesibilidad_prueba
