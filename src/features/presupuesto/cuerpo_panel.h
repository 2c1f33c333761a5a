#pragma once

#include "features/presupuesto/datos_dashboard.h"
#include "ui/navegacion/destinos.h"

#include <QScrollArea>

class QAction;

// The dashboard's body: the month at a glance in a scrolling column
// (greeting, total balance, monthly summary, expenses by category, a word on
// the month, recent activity, goals). What it offers to open it asks of the
// frame through its signals.
class CuerpoPanel : public QScrollArea {
    Q_OBJECT
public:
    // `actualizar` is offered in the body's context menu.
    CuerpoPanel(const DatosDashboard &datos, bool saldoVisible, QAction *actualizar, QWidget *padre = nullptr);

signals:
    void alternarSaldoPedido();
    void notificacionesPedidas();
    void destinoPedido(Destino destino);

private:
    QWidget *encabezado();
    QWidget *tarjetaSaldoTotal();
    QWidget *tituloSeccion(const QString &titulo, QWidget *trailing = nullptr);
    QWidget *selectorMes();
    QWidget *tarjetasResumenMes();
    QWidget *tarjetaFlujo(const QString &nombre, const QString &titulo, const QColor &color, const QString &icono,
                          double monto, std::optional<double> variacion);
    QWidget *tarjetaPrevision();
    QWidget *seccionGastosCategoria();
    QWidget *filaLeyenda(const GastoCategoria &grupo);
    QWidget *tarjetaMotivacional();
    QWidget *seccionActividadReciente();
    QWidget *filaTransaccion(const Transaccion &t);
    QWidget *seccionMetas();
    QWidget *tarjetaMeta(const ProgresoMeta &meta);
    QWidget *botonVerTodo(const QString &nombre, Destino destino);

    DatosDashboard _datos;
    bool _saldoVisible;
};
