#pragma once

#include <QToolButton>

// A round floating action button that keeps to the bottom-right corner of
// its parent. Its tooltip is also what a screen reader says.
class BotonFlotante : public QToolButton {
    Q_OBJECT
public:
    BotonFlotante(const QString &ligadura, const QString &descripcion, QWidget *padre);
    // While busy the icon gives way to a small progress indicator.
    void establecerOcupado(bool ocupado);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void colocar();
    QString _ligadura;
    QWidget *_indicador;
};
