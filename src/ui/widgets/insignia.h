#pragma once

#include <QColor>
#include <QWidget>

// A small rounded tag on a coloured ground ("Income", "Business", a tax
// line): one line, cut with an ellipsis when the row is narrow.
class Insignia : public QWidget {
    Q_OBJECT
public:
    Insignia(const QString &texto, const QColor &colorTexto, const QColor &fondo, QWidget *padre = nullptr);
    QString texto() const { return _texto; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString _texto;
    QColor _color;
    QColor _fondo;
};
