#pragma once

#include <QDate>
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

// The dialog in which the user picks a month of a year. It never closes on a
// choice: the caller's callback decides.
class PickerMes : public QDialog {
    Q_OBJECT
public:
    PickerMes(const QDate &seleccionado, const QDate &ultimoPermitido, std::function<void(QDate)> alElegir, QWidget *padre = nullptr);

    int anio() const { return _anio; }
    // The bounds, as the arrows and cells apply them.
    static int anioMinimo(int anioActual) { return anioActual - 5; }
    bool anteriorHabilitado() const;
    bool siguienteHabilitado() const;
    bool mesHabilitado(int mes) const;
    bool mesResaltado(int mes) const;
    void irAnioAnterior();
    void irAnioSiguiente();
    void elegirMes(int mes);
    QPushButton *celda(int mes) const { return _celdas.value(mes - 1); }

private:
    void refrescar();

    QDate _seleccionado;
    QDate _ultimo;
    std::function<void(QDate)> _alElegir;
    int _anio;
    QLabel *_titulo;
    QToolButton *_anterior;
    QToolButton *_siguiente;
    QList<QPushButton *> _celdas;
};
