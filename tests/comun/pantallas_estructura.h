#pragma once

// Driving the spaces, accounts, categories and recurring screens in tests.

#include "ui/navegacion/aviso.h"
#include "ui/navegacion/dialogos.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/menu_opciones.h"
#include "utilidades/nombres.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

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
    auto *a = m->findChild<QAction *>(QString::fromLatin1(accion));
    QVERIFY2(a, accion);
    a->trigger();
    QCoreApplication::processEvents();
}

inline void escribir(QWidget *dialogo, const char *campo, const QString &texto)
{
    if (auto *notas = dialogo->findChild<QPlainTextEdit *>(QString::fromLatin1(campo))) {
        notas->clear();
        QTest::keyClicks(notas, texto);
        return;
    }
    auto *c = dialogo->findChild<CampoTexto *>(QString::fromLatin1(campo));
    QVERIFY2(c, campo);
    c->editor()->clear();
    QTest::keyClicks(c->editor(), texto);
}

// The message under a text field, or the text of a named error label.
inline QString error(QWidget *dialogo, const char *campo)
{
    if (auto *c = dialogo->findChild<CampoTexto *>(QString::fromLatin1(campo)))
        return c->error();
    if (auto *l = dialogo->findChild<QLabel *>(QString::fromLatin1(campo)))
        return l->isVisibleTo(dialogo) ? l->text() : QString();
    return QStringLiteral("<no field %1>").arg(QString::fromLatin1(campo));
}

inline QComboBox *lista(QWidget *dialogo, const char *campo)
{
    return dialogo->findChild<QComboBox *>(QString::fromLatin1(campo));
}

inline void guardar(QWidget *dialogo)
{
    auto *b = dialogo->findChild<QPushButton *>(QStringLiteral("botonGuardar"));
    QVERIFY(b);
    b->click();
}

inline void segmento(QWidget *dialogo, const char *nombre)
{
    auto *b = dialogo->findChild<QPushButton *>(QString::fromLatin1(nombre));
    QVERIFY2(b, nombre);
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

// Answers the next yes-or-no questions in order (true: the yes button) and
// collects their titles, so a test sees which questions came.
class Preguntas {
public:
    explicit Preguntas(const QList<bool> &respuestas) : _titulos(std::make_shared<QStringList>())
    {
        for (bool si : respuestas) {
            dialogos::responderSiguiente([titulos = _titulos, si](QDialog &d) {
                *titulos << d.windowTitle();
                si ? d.accept() : d.reject();
            });
        }
    }
    QStringList titulos() const { return *_titulos; }

private:
    std::shared_ptr<QStringList> _titulos;
};

// A stored name of `largo` characters, each place telling which it is, so a
// cut shows.
inline QString nombreDeLargo(qsizetype largo)
{
    QString r = QStringLiteral("Name");
    for (int i = 0; r.size() < largo; ++i)
        r += QChar(u'a' + i % 26);
    return r.left(largo);
}

// A name dialog opened over a stored name: shown whole, never cut. Over the
// limit it asks to shorten it and refuses Save; the user can only shorten
// it, and once it fits Save writes it. `leer` reads the stored name back.
inline void nombreGuardadoEntero(QDialog *d, const char *campo, const QString &guardado, const QString &pedirAcortar,
                                 const std::function<QString()> &leer)
{
    const qsizetype limite = nombres::kLongitudMaxima;
    auto *c = d->findChild<CampoTexto *>(QString::fromLatin1(campo));
    QVERIFY2(c, campo);
    auto *contador = d->findChild<QLabel *>(QStringLiteral("contadorNombre"));
    QVERIFY(contador);
    QCOMPARE(c->texto(), guardado);
    QVERIFY(contador->text().startsWith(QStringLiteral("%1 / %2").arg(guardado.size()).arg(limite)));
    QVERIFY(!contador->isHidden());
    const bool largo = guardado.size() > limite;
    QCOMPARE(c->error(), largo ? pedirAcortar : QString());
    QPointer<QDialog> vigilado(d);
    if (largo) {
        guardar(d);
        asentar();
        QVERIFY(vigilado && vigilado->isVisible());
        QCOMPARE(leer(), guardado);
        QCOMPARE(c->error(), pedirAcortar);
        c->editor()->setFocus();
        c->editor()->end(false);
        QTest::keyClicks(c->editor(), QStringLiteral("x"));
        QCOMPARE(c->texto(), guardado);
        while (c->texto().size() > limite)
            QTest::keyClick(c->editor(), Qt::Key_Backspace);
        QCOMPARE(c->error(), QString());
        // Once it fits, no room grows back.
        QTest::keyClicks(c->editor(), QStringLiteral("x"));
        QCOMPARE(c->texto(), guardado.left(limite));
        QCOMPARE(contador->text(), QStringLiteral("%1 / %2 · limit reached").arg(limite).arg(limite));
    }
    guardar(d);
    asentar();
    QVERIFY(!vigilado || !vigilado->isVisible());
    QCOMPARE(leer(), guardado.left(limite));
}

inline void largosDeNombre()
{
    QTest::addColumn<int>("largo");
    QTest::newRow("en el límite") << int(nombres::kLongitudMaxima);
    QTest::newRow("uno de más") << int(nombres::kLongitudMaxima + 1);
    QTest::newRow("muy largo") << 250;
}

} // namespace pantallas
