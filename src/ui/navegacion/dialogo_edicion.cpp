/*
 * Builds the record-editing dialog on the shared app dialog and swaps Save's plain accept for a
 * guarded save: validation, then the write with the form locked, then accept or an error notice.
 * Busy state and the saving and restoring of focus live together in establecerGuardando. Line
 * editors can opt into select-all on focus through the dialog's event filter.
 */
#include "ui/navegacion/dialogo_edicion.h"

#include "database/errores.h"
#include "ui/navegacion/aviso.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/boton_progreso.h"
#include "ui/navegacion/texto_error.h"

#include <QDebug>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

DialogoEdicion::DialogoEdicion(const QString &titulo, QWidget *padre) : dialogos::DialogoApp(titulo, padre)
{
    setObjectName(QStringLiteral("dialogoEdicion"));
    setMinimumWidth(400);
    _formulario = new QWidget;
    _formulario->setObjectName(QStringLiteral("formularioDialogo"));
    _campos = new QVBoxLayout(_formulario);
    _campos->setContentsMargins(0, 0, 0, 0);
    _campos->setSpacing(12);
    establecerContenido(_formulario);

    _cancelar = agregarBoton(botones::texto(tr("Cancel")), false);
    _cancelar->setObjectName(QStringLiteral("botonCancelar"));
    _guardar = new BotonProgreso(tr("Save"));
    _guardar->setObjectName(QStringLiteral("botonGuardar"));
    _guardar->setDefault(true);
    _guardar->setAutoDefault(true);
    // Passing true connects clicked to accept, which the following lines undo so that a failed
    // write can keep the dialog open.
    agregarBoton(_guardar, true);
    // Save checks and writes before it closes.
    disconnect(_guardar, &QPushButton::clicked, this, &QDialog::accept);
    connect(_guardar, &QPushButton::clicked, this, &DialogoEdicion::guardar);
}

void DialogoEdicion::establecerValidacion(std::function<bool()> validar)
{
    _validar = std::move(validar);
}

void DialogoEdicion::establecerGuardado(std::function<void()> guardar)
{
    _escribir = std::move(guardar);
}

void DialogoEdicion::guardar()
{
    // A second click or Enter while a write runs is ignored, so the record is never written twice.
    if (_guardando)
        return;
    // With no validator the fields count as valid; a false result leaves the dialog enabled and
    // untouched.
    if (_validar && !_validar())
        return;
    establecerGuardando(true);
    try {
        if (_escribir)
            _escribir();
    } catch (const std::exception &e) {
        qDebug() << "[Guardar] falló:" << textoDeError(e);
        // Unlocked before the notice, with every entry left as typed, so the user can correct it
        // and press Save again.
        establecerGuardando(false);
        Aviso::mostrar(this, tr("Error saving: %1").arg(textoErrorPantalla(e)));
        return;
    }
    // Reached after a write that did not throw, or when none is set; the form stays disabled as
    // the dialog closes.
    accept();
}

void DialogoEdicion::seleccionarTodoAlEnfocar(QLineEdit *editor)
{
    // Marked first: setting a property is itself an event the filter sees.
    editor->setProperty("seleccionarAlEnfocar", true);
    editor->installEventFilter(this);
}

bool DialogoEdicion::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only editors marked by seleccionarTodoAlEnfocar react, and every event still goes on to the
    // base filter.
    if (evento->type() == QEvent::FocusIn && objeto->property("seleccionarAlEnfocar").toBool()) {
        // After the click that gave the focus has placed the cursor.
        QPointer<QLineEdit> editor(qobject_cast<QLineEdit *>(objeto));
        // The QPointer skips the selection when the editor is deleted before the zero-delay timer
        // fires.
        QTimer::singleShot(0, this, [editor] {
            if (editor)
                editor->selectAll();
        });
    }
    return dialogos::DialogoApp::eventFilter(objeto, evento);
}

void DialogoEdicion::establecerGuardando(bool guardando)
{
    // Disabling the form drops the focus; a failed save gives it back so
    // the keyboard (Esc, Tab, typing) still works in the dialog.
    if (guardando)
        _focoAntes = focusWidget();
    _guardando = guardando;
    _formulario->setEnabled(!guardando);
    _cancelar->setEnabled(!guardando);
    _guardar->establecerOcupado(guardando);
    if (!guardando) {
        // Falls back to Save when the remembered widget is gone, disabled or hidden.
        QWidget *foco = _focoAntes && _focoAntes->isEnabled() && _focoAntes->isVisible() ? _focoAntes.data() : _guardar;
        foco->setFocus(Qt::OtherFocusReason);
        _focoAntes = nullptr;
    }
}
