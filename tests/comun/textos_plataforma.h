#pragma once

// What a screen must not promise on this desktop: another platform's cloud,
// keychain or biometrics. Screens are read as the user sees them.

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace textos_plataforma {

inline const QStringList kAjenos = {QStringLiteral("iCloud"),   QStringLiteral("CloudKit"), QStringLiteral("Apple"),
                                    QStringLiteral("Keychain"), QStringLiteral("Face ID"),  QStringLiteral("Touch ID")};

// Every label shown in `raiz`, with the accessible names and descriptions of
// the widgets shown, one a line.
inline QString visibles(QWidget *raiz)
{
    QStringList textos;
    for (QWidget *w : raiz->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(raiz))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w))
            textos << l->text();
        textos << w->accessibleName() << w->accessibleDescription() << w->toolTip();
    }
    textos.removeAll(QString());
    return textos.join(QLatin1Char('\n'));
}

// The first foreign word found in the text, or empty.
inline QString ajenoEn(const QString &texto)
{
    for (const QString &palabra : kAjenos)
        if (texto.contains(palabra, Qt::CaseInsensitive))
            return palabra;
    return QString();
}

} // namespace textos_plataforma
