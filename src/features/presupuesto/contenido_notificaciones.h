#pragma once

#include "backup/servicio_backup.h"
#include "database/modelos/transaccion_recurrente.h"
#include "database/repositorios/presupuesto_repositorio.h"
#include "database/repositorios/transaccion_recurrente_repositorio.h"
#include "features/presupuesto/datos_dashboard.h"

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
    // A failed automatic backup, shown first until it is dismissed.
    void mostrarFalloBackup(const std::optional<FalloBackup> &fallo);
    bool hayFalloBackup() const { return _falloBackup.has_value(); }
    // Accounts the forecast sees going below zero soon; each opens the
    // forecast when it can be opened.
    void mostrarAvisosSaldoNegativo(QList<AvisoSaldoNegativo> avisos, bool previsionDisponible);
    // Told: it does not come back until a later backup succeeds and another
    // fails.
    void descartarFalloBackup();

    // "Over budget", or "At 80%" with the share rounded to a whole number.
    static QString insignia(const AlertaPresupuesto &alerta);

signals:
    void verPresupuesto();
    void verCopiaSeguridad();
    void verPrevision();

private:
    void construir();
    QWidget *tarjetaPendientes();
    QWidget *vencimientos(const TransaccionRecurrente &r, int indice, const QColor &color);
    // After a confirmation or a skip: the item at its next due date while
    // that is still due, else gone.
    void avanzar(int indice);
    QWidget *tarjetaAlertas();
    QWidget *tarjetaFalloBackup();
    // "Wallet may go below zero on Mar 21", the account by its name.
    QString textoAviso(const AvisoSaldoNegativo &aviso) const;
    QWidget *tarjetaAvisosNegativos();

    QList<TransaccionRecurrente> _pendientes;
    QList<AlertaPresupuesto> _alertas;
    std::optional<FalloBackup> _falloBackup;
    QList<AvisoSaldoNegativo> _avisosNegativos;
    bool _previsionDisponible = false;
    QHash<qint64, QString> _nombresCuentas;
    bool _presupuestoDisponible;
    bool _cambiado = false;
    QVBoxLayout *_layout;
    QWidget *_cuerpo = nullptr;
};
