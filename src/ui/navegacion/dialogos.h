#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

// The dialogs every screen shares.
namespace dialogos {

// Runs a modal dialog and returns its result, as QDialog::exec() does. Every
// modal dialog of the program goes through here, so that a test can answer
// it beforehand instead of racing it with a timer.
int ejecutar(QDialog *dialogo);

// A test's answer to the next dialog: it runs on the dialog once shown, and
// presses one of its buttons (or calls done()). A dialog it leaves open is
// cancelled. Answers are used in the order given.
using Respuesta = std::function<void(QDialog &)>;
void responderSiguiente(Respuesta respuesta);
// The same, closing the dialog with `resultado` (QDialog::Accepted/Rejected).
void responderSiguiente(int resultado);
// Answers given and not yet used.
int respuestasPendientes();
void olvidarRespuestas();
// What to do with a dialog when no answer is waiting; by default it waits
// for the user. Tests install a handler that fails the test, so a forgotten
// answer never hangs the suite. An empty function restores the default.
void alFaltarRespuesta(Respuesta respuesta);

// "Cancel" and a red "Delete"; true when the user confirms.
bool confirmarEliminacion(QWidget *padre, const QString &titulo, const QString &mensaje);
class DialogoApp;
// The same dialog, not yet shown.
DialogoApp *crearDialogoEliminacion(QWidget *padre, const QString &titulo, const QString &mensaje);

// "CSV (Excel / Numbers)" or "PDF". `ninguno` when dismissed, or when the
// screen under the dialog closed meanwhile (the caller must then not touch it).
enum class FormatoExportacion { ninguno, csv, pdf };
FormatoExportacion elegirFormatoExportacion(QWidget *padre);

// A modal dialog in the theme's form: title, free content and buttons laid
// out at the bottom right. Enter presses the default button, Escape cancels.
class DialogoApp : public QDialog {
    Q_OBJECT
public:
    explicit DialogoApp(const QString &titulo, QWidget *padre = nullptr);
    void establecerContenido(QWidget *contenido);
    QPushButton *agregarBoton(QPushButton *boton, bool aceptar, bool predeterminado = false);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QVBoxLayout *_layout;
    QHBoxLayout *_botones;
};

} // namespace dialogos
