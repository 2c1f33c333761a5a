/*
 * Checks the dialog helpers in dialogos, where responderSiguiente queues scripted answers and each
 * ejecutar call consumes one, so dialogs run without a person present. An answer is either a
 * result code or a function that gets the open dialog and may accept it, reject it or do nothing.
 * init calls EntornoPrueba::reiniciar before every test, and tests expect respuestasPendientes to
 * be back at zero once their dialogs have run. Other cases cover modality while an answer runs,
 * cancel when an answer decides nothing, delete-on-close, an owner deleted mid-answer, focus after
 * a failed save in DialogoEdicion, and DialogoFecha's chosen or cancelled date.
 */
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "ui/navegacion/dialogo_edicion.h"
#include "ui/navegacion/dialogos.h"
#include "ui/widgets/boton_progreso.h"
#include "ui/widgets/dialogo_fecha.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <stdexcept>

using namespace interfaz;

class PruebaDialogos : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }

    // Each row pairs the button name handed to responder with the result confirmarEliminacion is
    // expected to return: the delete button confirms and the cancel button does not.
    void confirmarEliminacionSegunElBoton_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<bool>("confirmado");
        QTest::newRow("delete") << QStringLiteral("botonEliminar") << true;
        QTest::newRow("cancel") << QStringLiteral("botonCancelar") << false;
    }

    void confirmarEliminacionSegunElBoton()
    {
        QFETCH(QString, boton);
        QFETCH(bool, confirmado);
        QWidget ventana;
        // responder is called before the dialog opens so that its answer is already queued; the
        // object it returns records what the dialog showed, read below through mostrado and texto.
        const auto visto = responder(qPrintable(boton), "dialogoEliminar");
        QCOMPARE(dialogos::confirmarEliminacion(&ventana, QStringLiteral("Delete Account"), QStringLiteral("Sure?")), confirmado);
        QVERIFY(visto->mostrado);
        QCOMPARE(visto->texto("tituloDialogo"), QStringLiteral("Delete Account"));
        QCOMPARE(visto->texto("mensajeDialogo"), QStringLiteral("Sure?"));
        // The queued answer must be used up; a leftover one would be consumed by some later,
        // unrelated dialog.
        QCOMPARE(dialogos::respuestasPendientes(), 0);
        // Nothing stays open behind the answer.
        QVERIFY(!dialogoModal());
        // No dialog may be left as a child of the parent window either, whether hidden or not.
        QVERIFY(ventana.findChildren<QDialog *>().isEmpty());
    }

    // While the answer runs the dialog is up and modal, as under exec().
    void laRespuestaVeElDialogoAbierto()
    {
        QWidget ventana;
        bool abierto = false;
        // The answer runs inside ejecutar, so it can see the dialog's visibility and modality at
        // that moment and store them for the check after ejecutar returns.
        dialogos::responderSiguiente([&](QDialog &d) {
            abierto = d.isVisible() && dialogoModal() == &d;
            d.accept();
        });
        dialogos::DialogoApp d(QStringLiteral("Title"), &ventana);
        QCOMPARE(dialogos::ejecutar(&d), int(QDialog::Accepted));
        QVERIFY(abierto);
        // Once ejecutar has returned, the dialog is hidden again.
        QVERIFY(!d.isVisible());
    }

    void respuestasEnOrden()
    {
        // Three answers are queued up front: two standard codes and an arbitrary 7, which must
        // come back unchanged as the third result.
        dialogos::responderSiguiente(QDialog::Accepted);
        dialogos::responderSiguiente(QDialog::Rejected);
        dialogos::responderSiguiente(7);
        QCOMPARE(dialogos::respuestasPendientes(), 3);
        QList<int> resultados;
        for (int i = 0; i < 3; ++i) {
            // A fresh dialog each round shows the answers belong to the queue rather than to one
            // dialog, and are used in the order they were queued.
            QDialog d;
            resultados << dialogos::ejecutar(&d);
        }
        QCOMPARE(resultados, (QList<int>{QDialog::Accepted, QDialog::Rejected, 7}));
        QCOMPARE(dialogos::respuestasPendientes(), 0);
    }

    // An answer that presses nothing cancels, even when the dialog was
    // accepted the last time it ran.
    void sinDecisionEsCancelar()
    {
        QDialog d;
        dialogos::responderSiguiente(QDialog::Accepted);
        // The first run accepts, which leaves the dialog's result at Accepted.
        QCOMPARE(dialogos::ejecutar(&d), int(QDialog::Accepted));
        // The empty answer neither accepts nor rejects, yet ejecutar must report Rejected and not
        // the stale Accepted from the run before.
        dialogos::responderSiguiente([](QDialog &) {});
        QCOMPARE(dialogos::ejecutar(&d), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
    }

    void borrarAlCerrarTrasLeerElResultado()
    {
        // QPointer turns null when the dialog is destroyed, which is how the last check sees the
        // deletion.
        QPointer<QDialog> d = new QDialog;
        d->setAttribute(Qt::WA_DeleteOnClose);
        dialogos::responderSiguiente(QDialog::Accepted);
        // The test expects Accepted and a destroyed dialog afterwards, so the result has to be
        // taken before the close deletes the dialog.
        QCOMPARE(dialogos::ejecutar(d), int(QDialog::Accepted));
        QVERIFY(!d);
    }

    // The answer closes the screen that owns the dialog, taking the dialog
    // with it: cancelled, and nothing touches the deleted dialog.
    void elDuenoSeCierraDuranteLaRespuesta()
    {
        auto *ventana = new QWidget;
        auto *d = new QDialog(ventana);
        // Deleting ventana also deletes d, its child, while the answer is still running; this
        // delete is the test's only cleanup of both widgets.
        dialogos::responderSiguiente([ventana](QDialog &) { delete ventana; });
        QCOMPARE(dialogos::ejecutar(d), int(QDialog::Rejected));
    }

    // A save that fails leaves the keyboard where it was: typing goes on in
    // the field, and Esc closes the dialog at once.
    void guardadoFallidoConservaElFoco_data()
    {
        // With false, Return is pressed in the line edit; with true, the Save button gets focus
        // and Space is pressed on it.
        QTest::addColumn<bool>("desdeElBoton");
        QTest::newRow("Enter en el campo") << false;
        QTest::newRow("Guardar enfocado") << true;
    }

    void guardadoFallidoConservaElFoco()
    {
        QFETCH(bool, desdeElBoton);
        DialogoEdicion d(QStringLiteral("Edit"));
        auto *campo = new QLineEdit;
        d.campos()->addWidget(campo);
        int intentos = 0;
        // The save always throws, and it counts its calls so the test can check that one key press
        // makes exactly one attempt.
        d.establecerGuardado([&] {
            ++intentos;
            throw std::runtime_error("disk full");
        });
        d.show();
        d.activateWindow();
        // Keyboard focus only goes to widgets of the active window, so the test waits for
        // activation before setting focus.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QWidget *enfocado = desdeElBoton ? static_cast<QWidget *>(d.botonGuardar()) : campo;
        enfocado->setFocus();
        QVERIFY(enfocado->hasFocus());
        QTest::keyClick(enfocado, desdeElBoton ? Qt::Key_Space : Qt::Key_Return);
        QCOMPARE(intentos, 1);
        QVERIFY(d.isVisible());
        // Focus stays on the widget that got the key, so the user can keep typing or press again.
        QCOMPARE(QApplication::focusWidget(), enfocado);
        // Escape goes to whatever holds focus now; a single press must close the dialog with a
        // Rejected result.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void fechaElegidaOCancelada()
    {
        QDate minimo;
        // The answer checks that the dialog is a DialogoFecha, records the calendar's minimum date
        // and picks 29 February 2024 before accepting.
        dialogos::responderSiguiente([&](QDialog &d) {
            auto *f = qobject_cast<DialogoFecha *>(&d);
            QVERIFY(f);
            minimo = f->calendario()->minimumDate();
            f->calendario()->setSelectedDate(QDate(2024, 2, 29));
            f->accept();
        });
        // elegir returns an optional date; value_or(QDate()) turns an empty result into an invalid
        // date, so the comparison fails instead of the access throwing.
        QCOMPARE(DialogoFecha::elegir(nullptr, QDate(2024, 3, 1), QDate(2020, 1, 1), QDate(2024, 12, 31)).value_or(QDate()),
                 QDate(2024, 2, 29));
        // The third argument of elegir must reach the calendar as its minimum date.
        QCOMPARE(minimo, QDate(2020, 1, 1));
        dialogos::responderSiguiente(QDialog::Rejected);
        // A rejected dialog gives an empty optional.
        QVERIFY(!DialogoFecha::elegir(nullptr, QDate(2024, 3, 1), QDate(2020, 1, 1), QDate(2024, 12, 31)));
    }
};

ORDAVI_TEST_MAIN(PruebaDialogos)
#include "test_dialogos.moc"
