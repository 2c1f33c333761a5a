#pragma once

#include <QKeySequence>
#include <QLabel>
#include <QTimer>
#include <functional>

class QAction;
class QPushButton;

// One button a message may carry ("Undo"), with a key that presses it from
// anywhere in the window while the message shows.
struct AccionAviso {
    QString texto;
    QKeySequence atajo;
    // The button or its key was used.
    std::function<void()> ejecutar;
    // The message went without it: it expired, another message replaced it,
    // the window closed or the program quit. Runs once.
    std::function<void()> alTerminar;
};

// A short message at the bottom of the window ("Error saving: …"). One per
// window: a new message replaces the one shown, and ends its action.
class Aviso : public QLabel {
    Q_OBJECT
public:
    static Aviso *mostrar(QWidget *cualquiera, const QString &texto, int milisegundos = 4000);
    static Aviso *mostrar(QWidget *cualquiera, const QString &texto, AccionAviso accion, int milisegundos);
    // The message shown in a window now, or none.
    static Aviso *actual(QWidget *cualquiera);
    ~Aviso() override;

    // The action's button; hidden while the message has no action.
    QPushButton *botonAccion() const { return _boton; }
    bool conAccion() const { return static_cast<bool>(_accion.ejecutar); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    explicit Aviso(QWidget *ventana);
    static Aviso *_preparar(QWidget *cualquiera, const QString &texto, int milisegundos);
    void _aparecer();
    void colocar();
    void _ejecutar();
    void _terminar();
    void _estilo();

    QTimer _temporizador;
    AccionAviso _accion;
    QPushButton *_boton;
    QAction *_atajo;
};
