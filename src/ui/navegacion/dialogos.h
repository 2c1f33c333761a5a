#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

// The dialogs every screen shares.
namespace dialogos {

// "Cancel" and a red "Delete"; true when the user confirms.
bool confirmarEliminacion(QWidget *padre, const QString &titulo, const QString &mensaje);
class DialogoApp;
// The same dialog, not yet shown.
DialogoApp *crearDialogoEliminacion(QWidget *padre, const QString &titulo, const QString &mensaje);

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
