#pragma once

#include "ui/widgets/boton_pintado.h"

// One choice of a short list in a dialog (appearance, language): an optional
// icon, the label, and a check mark on the one in force. The choices of one
// parent behave as radio buttons, so a screen reader hears which is checked.
class OpcionLista : public BotonPintado {
    Q_OBJECT
public:
    OpcionLista(const QString &icono, const QString &texto, bool actual, QWidget *padre = nullptr);
    QSize sizeHint() const override { return {280, 52}; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString _icono;
};
