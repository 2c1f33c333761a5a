#pragma once

#include "features/presupuesto/datos_presupuesto.h"
#include "ui/navegacion/pagina.h"

#include <QString>
#include <optional>

class QDialog;
class QLayout;
class QToolButton;

// Plans one month of one space, personal or business (the last one chosen,
// else the first personal one): its income, how much of it goes to each
// expense category, and per category what was carried over, assigned and
// spent. Past and future months open alike.
class PantallaPresupuesto : public Pagina {
    Q_OBJECT
public:
    explicit PantallaPresupuesto(QWidget *padre = nullptr);

    QString mes() const { return _mes; }
    // The last load that succeeded; none before the first.
    const std::optional<DatosPresupuesto> &datos() const { return _datos; }

    // Shows the space from now on, also the next time the screen opens.
    void cambiarAmbito(qint64 ambitoId);
    void irMesAnterior();
    void irMesSiguiente();
    // Reads the month on show again (also F5).
    void cargar();

    // The dialogs open over the screen (window-modal, not blocking) and are
    // returned to whoever asked; none while there is nothing to edit.
    QDialog *mostrarDialogoModo();
    QDialog *mostrarDialogoEdicion(qint64 categoriaId);

    // "March 2026" / "marzo 2026".
    static QString nombreMes(const QString &mes);

private:
    void _mostrar(const DatosPresupuesto &datos);
    QWidget *_franjaMes();
    QWidget *_filtroAmbito(const DatosPresupuesto &datos);
    QLayout *_filaFiltro(const DatosPresupuesto &datos);
    QWidget *_barraAsignacion(const VistaPresupuestoMes &vista);
    QWidget *_tarjetaCategoria(const FilaPresupuesto &fila, const QString &modo);
    void _cambiarModo(const QString &modo);
    bool _guardarOverride(const std::optional<double> &monto);
    void _guardarAsignacion(const PresupuestoCategoria &asignacion);

    QString _mes;
    // The space asked for; the load falls back when it is gone.
    std::optional<qint64> _ambitoElegido;
    bool _enfocarSelector = false;
    std::optional<DatosPresupuesto> _datos;
    QToolButton *_botonModo;
    // The scroll position a reload of the same month returns to.
    int _desplazamientoPrevio = -1;
};
