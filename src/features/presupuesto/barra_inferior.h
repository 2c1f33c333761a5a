#pragma once

#include <QList>
#include <QWidget>

class ItemBarra;

// The dashboard's bottom bar: four items around a notch that holds the
// new-transaction button.
class BarraInferior : public QWidget {
    Q_OBJECT
public:
    explicit BarraInferior(QWidget *padre = nullptr);
    void agregar(ItemBarra *item);
    static constexpr int kAlto = 64;
    static constexpr int kHueco = 56;
    static constexpr int kRadioMuesca = 34;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QList<ItemBarra *> _items;
};
