#pragma once

#include "features/presupuesto/datos_dashboard.h"
#include "ui/navegacion/destinos.h"
#include "preferencias/preferencias_tema.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class BarraInferior;
class BotonFlotante;
class CajonLateral;
class HojaInferior;
class NotificadorIdioma;
class NotificadorTema;
class Pagina;
class QAction;
class QDialog;
class QScrollArea;
class QVBoxLayout;
class SuscripcionLibro;

// The home screen: the current month at a glance, and the frame from which
// every other area is reached (bottom bar, side drawer, new-transaction
// button, notifications, appearance and language).
class PanelPrincipal : public QWidget {
    Q_OBJECT
public:
    using Cargador = std::function<DatosDashboard()>;

    PanelPrincipal(NotificadorIdioma *idioma, NotificadorTema *tema, std::function<void()> alCuentaLocalConfigurada,
                   QWidget *padre = nullptr);

    // Reloads every figure; the body shows the new result or the error.
    void cargar();
    // Where the figures come from; the ledger unless replaced (the gallery
    // shows a failed load with it). Replacing reloads.
    void establecerCargador(Cargador cargador);

    const std::optional<DatosDashboard> &datos() const { return _datos; }
    const std::optional<QString> &error() const { return _error; }
    bool saldoVisible() const { return _saldoVisible; }
    void alternarSaldo();

    // Opens a destination over the dashboard, which reloads when it closes.
    void irA(Destino destino);
    // The transaction form; the dashboard reloads only after a save.
    void nuevaTransaccion();
    void abrirCajon();
    CajonLateral *cajon() const { return _cajon; }
    HojaInferior *mostrarNotificaciones();
    QDialog *mostrarDialogoTema();
    QDialog *mostrarDialogoIdioma();
    void cambiarTema(ModoTema modo);
    void cambiarIdioma(const QString &codigo);

    QAction *accionActualizar() const { return _actualizar; }

signals:
    // After every load, successful or not.
    void datosCargados();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void construirCuerpo();
    void conservarDesplazamiento(int valor);
    void construirBarraInferior();
    void construirCajon();
    void colocarBotonNueva();

    QPointer<NotificadorIdioma> _idioma;
    QPointer<NotificadorTema> _tema;
    std::function<void()> _alCuentaLocalConfigurada;
    Cargador _cargador;
    SuscripcionLibro *_suscripcion = nullptr;

    std::optional<DatosDashboard> _datos;
    std::optional<QString> _error;
    bool _saldoVisible = true;

    QVBoxLayout *_layoutCuerpo;
    QWidget *_cuerpo = nullptr;
    QScrollArea *_scroll = nullptr;
    BarraInferior *_barra = nullptr;
    BotonFlotante *_botonNueva = nullptr;
    CajonLateral *_cajon = nullptr;
    QAction *_actualizar = nullptr;
};
