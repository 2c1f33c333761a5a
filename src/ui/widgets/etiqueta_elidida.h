#pragma once

#include <QLabel>

// One line of text cut with an ellipsis to the width it is given; the whole
// text stays in its tooltip and accessible name.
class EtiquetaElidida : public QLabel {
    Q_OBJECT
public:
    explicit EtiquetaElidida(const QString &texto = {}, QWidget *padre = nullptr);
    void establecerTexto(const QString &texto);
    QString textoCompleto() const { return _texto; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void recortar();
    QString _texto;
};
