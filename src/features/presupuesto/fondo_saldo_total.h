#pragma once

#include <QWidget>

// The dark green card of the total balance, with the emerald glow in the
// dark theme.
class FondoSaldoTotal : public QWidget {
    Q_OBJECT
public:
    explicit FondoSaldoTotal(QWidget *padre = nullptr);
    static constexpr int kMargenBrillo = 12;

protected:
    void paintEvent(QPaintEvent *e) override;
};
