#pragma once

#include <QLabel>

// One line that never wraps and may shrink: a text that does not fit ends in
// an ellipsis and shows whole in its tooltip. It asks for the room of the
// whole text, so it grows back when the window does; the accessible name is
// always the whole text.
class EtiquetaLinea : public QLabel {
    Q_OBJECT
public:
    explicit EtiquetaLinea(const QString &texto = QString(), QWidget *padre = nullptr);
    void establecerTexto(const QString &texto);
    QString completo() const { return _completo; }
    bool recortada() const { return text() != _completo; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void recortar();
    QString _completo;
};
