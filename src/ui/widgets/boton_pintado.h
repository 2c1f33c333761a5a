#pragma once

#include <QAbstractButton>

class QPainter;

// A button that draws itself (a bar item, a drawer entry, a list choice):
// its text is its accessible name, it takes focus from the keyboard, and it
// shows a soft tint under the pointer or the keyboard's focus.
class BotonPintado : public QAbstractButton {
    Q_OBJECT
public:
    BotonPintado(const QString &texto, const QFont &fuente, QWidget *padre = nullptr);

protected:
    // Focus is marked only once the keyboard moved it, as Qt's own styles do.
    bool focoTeclado() const;
    void pintarResalte(QPainter &p, const QRectF &zona, qreal radio) const;
};
