#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

// The change against last month: an arrow and "12.3% vs. last month".
// Hidden when there is no change to show. In a narrow window the trailing
// words give way first, and come back when the window grows.
class ChipVariacion : public QWidget {
    Q_OBJECT
public:
    ChipVariacion(std::optional<double> valor, std::optional<QColor> colorForzado = std::nullopt, bool sobreVerde = false,
                  QWidget *padre = nullptr);
    std::optional<double> valor() const { return _valor; }
    QColor color() const { return _color; }
    QString texto() const;
    // "12.3%" for 12.34 and for -12.34: the arrow carries the sign.
    static QString textoPorcentaje(double valor);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    std::optional<double> _valor;
    QColor _color;
    QColor _fondo;
};
