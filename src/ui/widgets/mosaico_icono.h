#pragma once

#include <QColor>
#include <QLabel>

// A square tile with rounded corners holding one icon: the icon in its
// colour on that colour at 12 %, unless a fill of its own is given. The
// icon is decoration: a screen reader skips it.
class MosaicoIcono : public QLabel {
    Q_OBJECT
public:
    MosaicoIcono(const QString &ligadura, const QColor &color, int lado, int tamanoIcono, QWidget *padre = nullptr);
    void establecerFondo(const QColor &fondo);

private:
    void aplicarEstilo();

    QColor _color;
    QColor _fondo;
    int _lado;
};
