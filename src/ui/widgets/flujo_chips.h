#pragma once

#include <QLayout>
#include <QList>

// Chips (or any small widgets) laid out in rows that wrap at the available
// width, each at its own size.
class FlujoChips : public QLayout {
    Q_OBJECT
public:
    explicit FlujoChips(QWidget *padre = nullptr, int hueco = 8);
    ~FlujoChips() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(_items.size()); }
    QLayoutItem *itemAt(int i) const override { return _items.value(i); }
    QLayoutItem *takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;
    void setGeometry(const QRect &r) override;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;

private:
    int colocar(const QRect &r, bool aplicar) const;
    QList<QLayoutItem *> _items;
    int _hueco;
};
