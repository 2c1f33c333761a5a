#pragma once

#include "database/modelos/transaccion_recurrente.h"
#include "database/repositorios/presupuesto_repositorio.h"
#include "database/repositorios/transaccion_recurrente_repositorio.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QVBoxLayout;

// The content of the notifications sheet. It works on copies: confirming or
// skipping moves the item here at once to its next due date, or removes it
// when that is after today; the dashboard reloads when the sheet closes.
// Focus stays in the sheet when the item that held it goes.
class ContenidoNotificaciones : public QWidget {
    Q_OBJECT
public:
    ContenidoNotificaciones(QList<TransaccionRecurrente> pendientes, QList<AlertaPresupuesto> alertas,
                            QHash<qint64, QString> nombresCuentas, bool presupuestoDisponible, QWidget *padre = nullptr);

    bool cambiado() const { return _cambiado; }
    const QList<TransaccionRecurrente> &pendientes() const { return _pendientes; }
    const QList<AlertaPresupuesto> &alertas() const { return _alertas; }
    void confirmar(int indice, FechaRegistro fecha = FechaRegistro::hoy);
    void omitir(int indice);

    // "Over budget", or "At 80%" with the share rounded to a whole number.
    static QString insignia(const AlertaPresupuesto &alerta);

signals:
    void verPresupuesto();

private:
    void construir();
    QWidget *tarjetaPendientes();
    QWidget *vencimientos(const TransaccionRecurrente &r, int indice, const QColor &color);
    // After a confirmation or a skip: the item at its next due date while
    // that is still due, else gone.
    void avanzar(int indice);
    QWidget *tarjetaAlertas();

    QList<TransaccionRecurrente> _pendientes;
    QList<AlertaPresupuesto> _alertas;
    QHash<qint64, QString> _nombresCuentas;
    bool _presupuestoDisponible;
    bool _cambiado = false;
    QVBoxLayout *_layout;
    QWidget *_cuerpo = nullptr;
};
