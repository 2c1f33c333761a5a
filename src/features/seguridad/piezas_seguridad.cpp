/*
 * Builds the small widgets the local-protection screens share: a confirmation dialog, the setup of
 * a hidden entry field, and a busy panel. None of the three keeps state, so they can be called in
 * any order. The dialog answers true only when it closes as accepted. The field setup adds a
 * digits-only keyboard hint only when the method is a PIN.
 */
#include "features/seguridad/piezas_seguridad.h"

#include "ui/navegacion/dialogos.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/indicador_progreso.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace seguridad_ui {

bool confirmarDesactivacion(QWidget *padre)
{
    dialogos::DialogoApp d(QCoreApplication::translate("PantallaCuentaLocal", "Turn off protection"), padre);
    d.setObjectName(QStringLiteral("dialogoDesactivar"));
    auto *m = new QLabel(QCoreApplication::translate("PantallaCuentaLocal", "This removes the local app lock on this device. Your data will not be deleted."));
    m->setObjectName(QStringLiteral("mensajeDialogo"));
    m->setProperty("rol", QStringLiteral("secundario"));
    m->setWordWrap(true);
    d.establecerContenido(m);
    auto *cancelar = d.agregarBoton(botones::texto(QCoreApplication::translate("PantallaCuentaLocal", "Cancel")), false, true);
    cancelar->setObjectName(QStringLiteral("botonCancelar"));
    auto *desactivar = d.agregarBoton(botones::peligro(QCoreApplication::translate("PantallaCuentaLocal", "Turn off local protection")), true);
    desactivar->setObjectName(QStringLiteral("botonConfirmarDesactivar"));
    // Any outcome other than Accepted, such as closing the dialog, counts as a refusal, so
    // protection stays on.
    return dialogos::ejecutar(&d) == QDialog::Accepted;
}

void prepararCampoSecreto(CampoTexto *campo, MetodoCuentaLocal metodo, const QString &etiqueta)
{
    QLineEdit *e = campo->editor();
    e->setEchoMode(QLineEdit::Password);
    // Bullets, whatever the style's own choice.
    e->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 8226; }"));
    // These hints ask the input method not to predict, learn or capitalise the typed secret; an
    // input method may still ignore them.
    Qt::InputMethodHints pistas = Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhHiddenText;
    // Only a PIN narrows the keyboard to digits; a password keeps the full keyboard.
    if (metodo == MetodoCuentaLocal::pin)
        pistas |= Qt::ImhDigitsOnly;
    e->setInputMethodHints(pistas);
    campo->establecerEtiqueta(etiqueta);
}

QWidget *panelCarga()
{
    // The panel is made with no parent, so the caller must place it in a layout or stack, or
    // delete it.
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("panelCarga"));
    auto *l = new QVBoxLayout(panel);
    // The equal stretches above and below centre the indicator vertically, and AlignHCenter
    // centres it across.
    l->addStretch();
    l->addWidget(new IndicadorProgreso(36, 3), 0, Qt::AlignHCenter);
    l->addStretch();
    return panel;
}

} // namespace seguridad_ui
