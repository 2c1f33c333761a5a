#pragma once

#include <QWidget>
#include <functional>

class QPushButton;

// The first screen of a first start: the same in both languages, since no
// language exists yet.
class PantallaIdioma : public QWidget {
    Q_OBJECT
public:
    explicit PantallaIdioma(std::function<void(const QString &)> alElegir, QWidget *padre = nullptr);
    bool ocupada() const { return _ocupada; }
    void elegir(const QString &codigo);

private:
    std::function<void(const QString &)> _alElegir;
    QPushButton *_ingles;
    QPushButton *_espanol;
    bool _ocupada = false;
};
