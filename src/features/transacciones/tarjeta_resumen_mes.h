#pragma once

#include "features/transacciones/datos_mes.h"

#include <QList>
#include <QWidget>

class QGridLayout;

// The month's three figures (income, expenses, net): side by side when they
// fit (and from 320 wide at least), stacked below. The figures never hold
// the card wider than its place: a nine-digit month stacks instead.
class TarjetaResumenMes : public QWidget {
    Q_OBJECT
public:
    explicit TarjetaResumenMes(const ResumenMes &resumen, QWidget *padre = nullptr);
    bool enFila() const { return _enFila; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QWidget *celda(const QString &nombre, const QString &etiqueta, double monto, const QColor &color);
    void disponer(bool fila);

    QGridLayout *_rejilla;
    QList<QWidget *> _celdas;
    QList<QWidget *> _reglas;
    bool _enFila = true;
    int _anchoFila = 320;
};
