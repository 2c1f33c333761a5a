#pragma once

#include "features/prevision/datos_prevision.h"
#include "ui/navegacion/pagina.h"

#include <QPointer>
#include <optional>

class GraficaPrevision;
class QToolButton;
class SuscripcionLibro;

// "Will the money last?": every active account's balance for the next 30,
// 60 or 90 days (the choice is remembered), drawn as the total and one
// chosen account, with the upcoming movements and their running balance.
class PantallaPrevision : public Pagina {
    Q_OBJECT
public:
    explicit PantallaPrevision(QWidget *padre = nullptr);

    int dias() const { return _dias; }
    void elegirDias(int dias);
    bool incluirMetas() const { return _incluirMetas; }
    void elegirIncluirMetas(bool incluir);
    // None: every account together.
    std::optional<qint64> cuentaElegida() const { return _cuenta; }
    void elegirCuenta(std::optional<qint64> cuentaId);

    const std::optional<DatosPrevision> &datos() const { return _datos; }
    // The shown account's forecast (or all) as CSV or PDF.
    void exportar();
    GraficaPrevision *grafica() const;

private:
    void _cargar();
    void _dibujar();
    void _actualizarExportar();
    QWidget *_controles();
    QWidget *_tarjeta(const QString &titulo, const QString &nombre, QWidget *contenido);
    QWidget *_seccionGrafica();
    QWidget *_seccionCuentas();
    QWidget *_seccionProximos();

    int _dias = 30;
    bool _incluirMetas = false;
    std::optional<qint64> _cuenta;
    std::optional<DatosPrevision> _datos;
    QPointer<GraficaPrevision> _grafica;
    SuscripcionLibro *_suscripcion = nullptr;
    QToolButton *_botonExportar = nullptr;
    bool _exportando = false;
};
