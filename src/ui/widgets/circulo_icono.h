#pragma once

#include <QColor>
#include <QWidget>

// A circle tinted with a colour, holding an icon in that colour; optionally
// with the emerald glow around it. Decoration for a screen reader.
class CirculoIcono : public QWidget {
    Q_OBJECT
public:
    CirculoIcono(const QString &icono, const QColor &color, int diametro, bool brillo, QWidget *padre = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString _icono;
    QColor _color;
    int _diametro;
    bool _brillo;
};
