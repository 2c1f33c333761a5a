#pragma once

#include <QLabel>
#include <QTimer>

// A short message at the bottom of the window ("Error saving: …"). One per
// window: a new message replaces the one shown.
class Aviso : public QLabel {
    Q_OBJECT
public:
    static Aviso *mostrar(QWidget *cualquiera, const QString &texto, int milisegundos = 4000);
    // The message shown in a window now, or none.
    static Aviso *actual(QWidget *cualquiera);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    explicit Aviso(QWidget *ventana);
    void colocar();
    QTimer _temporizador;
};
