#pragma once

#include <QWidget>

// Shown while start-up runs: the product's name on the primary colour.
class PantallaCarga : public QWidget {
    Q_OBJECT
public:
    explicit PantallaCarga(QWidget *padre = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
};
