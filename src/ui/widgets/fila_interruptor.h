#pragma once

#include <QWidget>

class Interruptor;
class QLabel;

// A row with an optional icon, a title, an optional subtitle and a switch; a
// click on the row flips the switch. The switch is named by the title.
class FilaInterruptor : public QWidget {
    Q_OBJECT
public:
    FilaInterruptor(const QString &icono, const QString &titulo, const QString &subtitulo, QWidget *padre = nullptr);
    Interruptor *interruptor() const { return _interruptor; }
    QLabel *subtitulo() const { return _subtitulo; }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    Interruptor *_interruptor;
    QLabel *_subtitulo;
};
