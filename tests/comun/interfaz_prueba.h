#pragma once

// What screen tests share: a window that holds the screen, look-ups of its
// controls by objectName, and answers to the dialogs it opens.

#include "ui/navegacion/aviso.h"
#include "ui/navegacion/dialogos.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "ui/widgets/campo_texto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QThreadPool>
#include <QtTest>
#include <memory>

namespace interfaz {

// A window with a navigator, the screen pushed on it as the dashboard does.
struct Ventana {
    Navegador nav;
    bool cerrada = false;
    bool resultado = false;

    explicit Ventana(Pagina *pagina)
    {
        nav.resize(1000, 800);
        nav.establecerRaiz(new QWidget);
        nav.empujar(pagina, [this](bool r) {
            cerrada = true;
            resultado = r;
        });
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
    }
    Pagina *actual() const { return nav.paginaActual(); }
};

// A control anywhere in w's window: the screen, its overlays (sheets,
// messages) and its dialogs.
template <typename T = QAbstractButton>
T *hijo(QWidget *w, const QString &nombre)
{
    return w->window()->findChild<T *>(nombre);
}

template <typename T = QAbstractButton>
T *hijo(QWidget *w, const char *nombre)
{
    return hijo<T>(w, QString::fromLatin1(nombre));
}

// A button or a text field inside w only (another screen of the same window
// may use the same name).
inline QPushButton *boton(QWidget *w, const char *nombre) { return w->findChild<QPushButton *>(QString::fromLatin1(nombre)); }
inline CampoTexto *campoTexto(QWidget *w, const char *nombre) { return w->findChild<CampoTexto *>(QString::fromLatin1(nombre)); }

// Clicks a button of w's window; a missing or disabled one fails the test.
inline void pulsar(QWidget *w, const char *nombre)
{
    QAbstractButton *b = hijo(w, nombre);
    QVERIFY2(b, nombre);
    QVERIFY2(b->isEnabled(), nombre);
    b->click();
}

// Seen by the user, not merely not hidden.
inline bool visible(QWidget *w) { return w && w->isVisibleTo(w->window()); }

// The texts of the visible labels named `nombre`, in creation order.
inline QStringList textos(QWidget *w, const char *nombre)
{
    QStringList r;
    for (auto *l : w->findChildren<QLabel *>(QString::fromLatin1(nombre)))
        if (visible(l))
            r << l->text();
    return r;
}

// What a label under w says in full, also when it is cut to fit (its
// accessible name then holds the whole text).
inline QString textoDe(QWidget *w, const char *nombre)
{
    auto *l = w->findChild<QLabel *>(QString::fromLatin1(nombre));
    if (!l)
        return QStringLiteral("<none: %1>").arg(QString::fromLatin1(nombre));
    return l->accessibleName().isEmpty() ? l->text() : l->accessibleName();
}

// The transient message shown in w's window now, or empty.
inline QString aviso(QWidget *w)
{
    Aviso *a = Aviso::actual(w);
    return a ? a->text() : QString();
}

// Lets all background work end and hand its results back, so that a test
// can then check that something did not happen.
inline void esperarTrabajos()
{
    do {
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QCoreApplication::sendPostedEvents();
    } while (QThreadPool::globalInstance()->activeThreadCount() > 0);
}

// The modal dialog up now, if any.
inline QWidget *dialogoModal() { return QApplication::activeModalWidget(); }

// What a dialog showed before the test answered it.
struct DialogoVisto {
    bool mostrado = false;
    QString nombre;
    QString titulo;
    // Each named label's text, by objectName.
    QHash<QString, QString> etiquetas;

    QString texto(const char *etiqueta) const { return etiquetas.value(QString::fromLatin1(etiqueta)); }
};

// Answers the next dialog by clicking its button `boton`. A dialog without
// that button, or not named `dialogo` when given, fails the test and is
// cancelled. Returns what the dialog showed.
inline std::shared_ptr<DialogoVisto> responder(const char *boton, const char *dialogo = nullptr)
{
    auto visto = std::make_shared<DialogoVisto>();
    const QString nombreBoton = QString::fromLatin1(boton);
    const QString nombreDialogo = QString::fromLatin1(dialogo);
    dialogos::responderSiguiente([visto, nombreBoton, nombreDialogo](QDialog &d) {
        visto->mostrado = true;
        visto->nombre = d.objectName();
        visto->titulo = d.windowTitle();
        for (auto *l : d.findChildren<QLabel *>())
            if (!l->objectName().isEmpty())
                visto->etiquetas.insert(l->objectName(), l->text());
        if (!nombreDialogo.isEmpty())
            QCOMPARE(d.objectName(), nombreDialogo);
        auto *b = d.findChild<QAbstractButton *>(nombreBoton);
        QVERIFY2(b, qPrintable(QStringLiteral("%1 has no button %2").arg(d.objectName(), nombreBoton)));
        b->click();
    });
    return visto;
}

} // namespace interfaz
