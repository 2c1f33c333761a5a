#pragma once

#include "ui/widgets/boton_pintado.h"

// One item of the dashboard's bottom bar: an icon over a one-line label.
class ItemBarra : public BotonPintado {
    Q_OBJECT
public:
    ItemBarra(const QString &icono, const QString &texto, bool resaltado, QWidget *padre = nullptr);
    bool resaltado() const { return _resaltado; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString _icono;
    bool _resaltado;
};
