#pragma once

#include "database/modelos/registro_millas.h"
#include "ui/navegacion/dialogos.h"
#include "ui/navegacion/pagina.h"

#include <QDate>
#include <QList>
#include <optional>

class BotonProgreso;
class CampoTexto;
class QPushButton;
class SuscripcionLibro;

// The business trips of one space, year by year, with their standard
// mileage deduction: log, edit and delete trips.
class PantallaRegistroMillas : public Pagina {
    Q_OBJECT
public:
    // Opens on `ano`, or on the current year.
    PantallaRegistroMillas(qint64 ambitoId, const QString &nombreAmbito, std::optional<int> ano = std::nullopt,
                           QWidget *padre = nullptr);
    int ano() const { return _ano; }
    double totalMillas() const { return _totalMillas; }
    const QList<RegistroMillas> &viajes() const { return _viajes; }

    void irAnoAnterior();
    void irAnoSiguiente();
    // The entry dialog, new or for an existing trip; the list reloads after a save.
    void abrirDialogo(const std::optional<RegistroMillas> &viaje = std::nullopt);

private:
    void _cambiarAno(int paso);
    void _cargar();
    void _mostrar();
    void _mostrarYa();
    QWidget *_tarjetaAno();
    void _eliminar(const RegistroMillas &viaje);
    void _mostrarInfo();

    const qint64 _ambitoId;
    const QString _nombre;
    int _ano;
    // From the last load that succeeded.
    double _totalMillas = 0;
    QList<RegistroMillas> _viajes;
    SuscripcionLibro *_suscripcion = nullptr;
};

// The trip dialog: date, miles, purpose, origin and destination of one trip.
class DialogoMillas : public dialogos::DialogoApp {
    Q_OBJECT
public:
    DialogoMillas(qint64 ambitoId, const std::optional<RegistroMillas> &viaje, QWidget *padre = nullptr);

    QDate fecha() const { return _fecha; }
    void establecerFecha(const QDate &fecha);
    // Validates, then stores the trip and closes with yes; on failure the
    // dialog stays open with its values.
    void guardar();
    bool guardando() const { return _guardando; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void _elegirFecha();
    void _establecerGuardando(bool guardando);

    const qint64 _ambitoId;
    const std::optional<RegistroMillas> _original;
    QDate _fecha;
    bool _guardando = false;

    CampoTexto *_campoFecha;
    CampoTexto *_campoMillas;
    CampoTexto *_campoProposito;
    CampoTexto *_campoOrigen;
    CampoTexto *_campoDestino;
    QPushButton *_cancelar;
    BotonProgreso *_guardar;
};
