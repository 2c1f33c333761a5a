#pragma once

// Driving the spaces, accounts, categories and recurring screens in tests.

#include "ui/navegacion/aviso.h"
#include "ui/theme/app_theme.h"
#include "ui/navegacion/pregunta.h"
#include "ui/widgets/campo_lista.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/menu_opciones.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace pantallas {

// The visible cards of a list screen, by their id property.
inline QList<qint64> ids(QWidget *pantalla, const char *nombreTarjeta, const char *propiedad)
{
    QList<qint64> r;
    for (QWidget *t : pantalla->findChildren<QWidget *>(QString::fromLatin1(nombreTarjeta)))
        if (t->isVisibleTo(pantalla))
            r << t->property(propiedad).toLongLong();
    return r;
}

inline QWidget *tarjeta(QWidget *pantalla, const char *nombreTarjeta, const char *propiedad, qint64 id)
{
    for (QWidget *t : pantalla->findChildren<QWidget *>(QString::fromLatin1(nombreTarjeta)))
        if (t->isVisibleTo(pantalla) && t->property(propiedad).toLongLong() == id)
            return t;
    return nullptr;
}

// Runs a card's menu entry (accionEditar, accionArchivar, accionEliminar) and
// what it queued.
inline void menu(QWidget *tarjeta, const char *accion)
{
    QVERIFY(tarjeta);
    auto *m = tarjeta->findChild<MenuOpciones *>();
    QVERIFY(m);
    QAction *a = m->accion(accion);
    QVERIFY(a);
    a->trigger();
    QCoreApplication::processEvents();
}

inline void escribir(QWidget *dialogo, const char *campo, const QString &texto)
{
    auto *c = dialogo->findChild<CampoTexto *>(QString::fromLatin1(campo));
    QVERIFY2(c, campo);
    c->editor()->clear();
    QTest::keyClicks(c->editor(), texto);
}

inline QString error(QWidget *dialogo, const char *campo)
{
    if (auto *c = dialogo->findChild<CampoTexto *>(QString::fromLatin1(campo)))
        return c->error();
    if (auto *l = dialogo->findChild<CampoLista *>(QString::fromLatin1(campo)))
        return l->error();
    return QStringLiteral("<no field %1>").arg(QString::fromLatin1(campo));
}

inline QComboBox *lista(QWidget *dialogo, const char *campo)
{
    auto *l = dialogo->findChild<CampoLista *>(QString::fromLatin1(campo));
    return l ? l->combo() : nullptr;
}

inline void guardar(QWidget *dialogo)
{
    auto *b = dialogo->findChild<QPushButton *>(QStringLiteral("botonGuardar"));
    QVERIFY(b);
    b->click();
}

// The window's transient message, or empty.
inline QString aviso(QWidget *w)
{
    Aviso *a = Aviso::actual(w);
    return a ? a->text() : QString();
}

// Dialogs closed with WA_DeleteOnClose, pages replaced: gone.
inline void asentar()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace pantallas
