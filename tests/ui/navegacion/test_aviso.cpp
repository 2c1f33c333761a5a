/*
 * Tests the transient message widget and its optional action, such as an undo offer. Each test
 * builds a real, active window whose button holds focus, shows a message over it, and counts
 * through a shared Registro how often the action's run and end callbacks fire. The cases check
 * several rules. Using the action runs it exactly once. Any other way the message goes away ends
 * it exactly once. The action's key stops working afterwards. A text field keeps its own undo. The
 * button can be reached by keyboard and accessibility tools.
 */
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "ui/navegacion/aviso.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

using namespace interfaz;

namespace {

// What a message's action was told.
struct Registro {
    // Number of times the action's run callback was called.
    int ejecutada = 0;
    // Number of times the end callback was called; it must stay 0 when the action was run.
    int terminada = 0;
};

// Builds an Undo action bound to the standard undo shortcut; the callbacks hold the shared_ptr, so
// the counts outlive the message and can be read after it is gone.
AccionAviso accion(const std::shared_ptr<Registro> &r)
{
    AccionAviso a;
    a.texto = QStringLiteral("Undo");
    a.atajo = QKeySequence::Undo;
    a.ejecutar = [r] { ++r->ejecutada; };
    a.alTerminar = [r] { ++r->terminada; };
    return a;
}

// A window with a button that keeps the focus, as a list screen would.
struct VentanaAviso {
    // Owned through a unique_ptr so the window-gone case can destroy it partway through a test.
    std::unique_ptr<QWidget> ventana = std::make_unique<QWidget>();
    QPushButton *otro = nullptr;

    VentanaAviso()
    {
        ventana->resize(800, 600);
        auto *l = new QVBoxLayout(ventana.get());
        otro = new QPushButton(QStringLiteral("Other"));
        l->addWidget(otro);
        ventana->show();
        // Waits until the window is exposed and active, because focus moves and shortcuts are
        // checked against the active window.
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        // Keyboard focus begins outside the message, as it would on a list screen.
        otro->setFocus();
    }
};

} // namespace

class PruebaAviso : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }

    void accionConBotonOAtajo_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("button") << QStringLiteral("button");
        QTest::newRow("Ctrl+Z") << QStringLiteral("Ctrl+Z");
        QTest::newRow("Tab then Space") << QStringLiteral("Tab then Space");
    }

    // The action runs once, the message goes, and its key does nothing more.
    void accionConBotonOAtajo()
    {
        QFETCH(QString, como);
        VentanaAviso v;
        auto r = std::make_shared<Registro>();
        // A 6000 ms lifetime keeps the message from expiring during the test.
        Aviso *a = Aviso::mostrar(v.otro, QStringLiteral("Transaction deleted"), accion(r), 6000);
        QCOMPARE(aviso(v.otro), QStringLiteral("Transaction deleted"));
        QPushButton *boton = a->botonAccion();
        QVERIFY(visible(boton));
        QCOMPARE(boton->text(), QStringLiteral("Undo"));
        // Inside the message, beside the text.
        QVERIFY(a->rect().contains(boton->geometry()));
        if (como == QLatin1String("button")) {
            boton->click();
        } else if (como == QLatin1String("Ctrl+Z")) {
            // The shortcut is sent to the window rather than to the message, while focus stays on
            // the other button.
            QTest::keySequence(v.ventana.get(), QKeySequence::Undo);
        } else {
            // Tab from the focused button must move focus onto the action button.
            QTest::keyClick(v.otro, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), boton);
            QTest::keyClick(boton, Qt::Key_Space);
        }
        QCOMPARE(r->ejecutada, 1);
        // Running the action does not also count as ending it.
        QCOMPARE(r->terminada, 0);
        QVERIFY(!Aviso::actual(v.otro));
        // A second Undo after the message is gone must not run the action again.
        QTest::keySequence(v.ventana.get(), QKeySequence::Undo);
        QCOMPARE(r->ejecutada, 1);
        QCOMPARE(r->terminada, 0);
    }

    void terminaSinUsarse_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("expired") << QStringLiteral("expired");
        QTest::newRow("replaced by a message") << QStringLiteral("message");
        QTest::newRow("replaced by another offer") << QStringLiteral("offer");
        QTest::newRow("window hidden") << QStringLiteral("hidden");
        QTest::newRow("window gone") << QStringLiteral("gone");
        QTest::newRow("program quitting") << QStringLiteral("quit");
    }

    // However the message goes unused, its action is ended once, and its key
    // no longer runs it.
    void terminaSinUsarse()
    {
        QFETCH(QString, como);
        VentanaAviso v;
        auto r = std::make_shared<Registro>();
        // Only the expired row uses a 50 ms lifetime so that it ends quickly; the others use 6000
        // ms so that only the tested event removes the message.
        Aviso::mostrar(v.otro, QStringLiteral("Transaction deleted"), accion(r), como == QLatin1String("expired") ? 50 : 6000);
        QCOMPARE(r->terminada, 0);
        auto siguiente = std::make_shared<Registro>();
        if (como == QLatin1String("expired")) {
            // QTRY polls until the short timer has fired.
            QTRY_COMPARE(r->terminada, 1);
            QVERIFY(!Aviso::actual(v.otro));
        } else if (como == QLatin1String("message")) {
            Aviso::mostrar(v.otro, QStringLiteral("File ready"));
            QCOMPARE(aviso(v.otro), QStringLiteral("File ready"));
            // The plain message takes the old one's place and shows no action button.
            QVERIFY(!visible(Aviso::actual(v.otro)->botonAccion()));
        } else if (como == QLatin1String("offer")) {
            Aviso::mostrar(v.otro, QStringLiteral("Goal deleted"), accion(siguiente), 6000);
            QCOMPARE(aviso(v.otro), QStringLiteral("Goal deleted"));
            QVERIFY(visible(Aviso::actual(v.otro)->botonAccion()));
        } else if (como == QLatin1String("hidden")) {
            v.ventana->hide();
            v.ventana->show();
            QVERIFY(QTest::qWaitForWindowExposed(v.ventana.get()));
            QCoreApplication::processEvents();
            // It does not come back with the window.
            QVERIFY(!Aviso::actual(v.otro));
        } else if (como == QLatin1String("gone")) {
            v.ventana.reset();
        } else {
            // Emits aboutToQuit directly and synchronously, as if the program were quitting,
            // without really quitting.
            QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
        }
        // Whichever way the message left, the action was ended once and never run.
        QCOMPARE(r->terminada, 1);
        QCOMPARE(r->ejecutada, 0);
        // In the window-gone case there is no window left to send keys to.
        if (v.ventana) {
            v.ventana->activateWindow();
            QTest::keySequence(v.ventana.get(), QKeySequence::Undo);
            QCOMPARE(r->ejecutada, 0);
            QCOMPARE(r->terminada, 1);
            // Only the offer shown now answers.
            QCOMPARE(siguiente->ejecutada, como == QLatin1String("offer") ? 1 : 0);
        }
    }

    // A text field keeps its own Ctrl+Z; the message's key works elsewhere.
    void campoDeTextoConservaSuDeshacer()
    {
        VentanaAviso v;
        auto *campo = new QLineEdit(v.ventana.get());
        campo->show();
        campo->setFocus();
        QTest::keyClicks(campo, QStringLiteral("ab"));
        auto r = std::make_shared<Registro>();
        Aviso::mostrar(v.otro, QStringLiteral("Transaction deleted"), accion(r), 6000);
        // Undo goes to the focused line edit; it must undo the typing there and not reach the
        // message's action.
        QTest::keySequence(campo, QKeySequence::Undo);
        QCOMPARE(r->ejecutada, 0);
        // The text differs from "ab", showing that the field's own undo ran.
        QVERIFY(campo->text() != QStringLiteral("ab"));
    }

    void accesible()
    {
        VentanaAviso v;
        auto r = std::make_shared<Registro>();
        Aviso *a = Aviso::mostrar(v.otro, QStringLiteral("Trip deleted"), accion(r), 6000);
        // The action button must be exposed to accessibility tools as a focusable button named
        // Undo.
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(a->botonAccion());
        QVERIFY(i);
        QCOMPARE(i->role(), QAccessible::Button);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Undo"));
        QVERIFY(i->state().focusable);
        QCOMPARE(a->accessibleName(), QStringLiteral("Trip deleted"));
        // A plain message after it has no button to reach.
        Aviso::mostrar(v.otro, QStringLiteral("File ready"));
        // Once a plain message replaces the offer, the old button is hidden, and Tab from the
        // other button must not land on it.
        QVERIFY(!a->botonAccion()->isVisible());
        QTest::keyClick(v.otro, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != a->botonAccion());
    }
};

ORDAVI_TEST_MAIN(PruebaAviso)
#include "test_aviso.moc"
