#pragma once

#include "ui/navegacion/dialogos.h"

#include <QPointer>
#include <functional>

class BotonProgreso;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The dialog that creates or edits one record (a space, an account, a
// category, a recurring item): a column of fields, "Cancel" and "Save".
// Save checks the fields first and stops when one reports a message; then,
// with every control disabled and a small progress indicator on Save, it
// writes. After a save it closes with true; when the write fails it stays
// open with its entries and shows "Error saving: {error}".
class DialogoEdicion : public dialogos::DialogoApp {
    Q_OBJECT
public:
    explicit DialogoEdicion(const QString &titulo, QWidget *padre = nullptr);

    // Where the fields go, top to bottom.
    QVBoxLayout *campos() const { return _campos; }
    // True when every field is fine; it shows the messages and focuses the
    // first field in error.
    void establecerValidacion(std::function<bool()> validar);
    // Writes the record; an exception keeps the dialog open.
    void establecerGuardado(std::function<void()> guardar);

    bool guardando() const { return _guardando; }
    BotonProgreso *botonGuardar() const { return _guardar; }
    QPushButton *botonCancelar() const { return _cancelar; }

public slots:
    void guardar();

protected:
    // A tap or Tab into the field selects its whole text, ready to be typed over.
    void seleccionarTodoAlEnfocar(QLineEdit *editor);
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void establecerGuardando(bool guardando);

    QWidget *_formulario;
    QVBoxLayout *_campos;
    QPushButton *_cancelar;
    BotonProgreso *_guardar;
    std::function<bool()> _validar;
    std::function<void()> _escribir;
    bool _guardando = false;
    QPointer<QWidget> _focoAntes;
};
