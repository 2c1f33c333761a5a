#pragma once

#include <QFrame>
#include <QList>

class QButtonGroup;
class QPushButton;

// A row of two or more segments of which exactly one is chosen, in a rounded
// frame: the transaction type, the PIN / password choice. Each segment is a
// checkable button with its text (and optional icon); Tab reaches each one.
class SelectorSegmentado : public QFrame {
    Q_OBJECT
public:
    explicit SelectorSegmentado(QWidget *padre = nullptr);

    // Adds a segment at the end; `icono` is a ligature of the icon font or empty.
    QPushButton *agregar(const QString &texto, const QString &nombreObjeto, const QString &icono = QString());
    // Chooses a segment without reporting it.
    void establecerActual(int indice);
    int actual() const;
    QPushButton *segmento(int indice) const;
    int cantidad() const { return int(_segmentos.size()); }

signals:
    // The user pressed a segment (also the one already chosen).
    void elegido(int indice);

private:
    QButtonGroup *_grupo;
    QList<QPushButton *> _segmentos;
};
