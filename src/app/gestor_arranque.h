#pragma once

#include "database/base_datos.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class NotificadorIdioma;
class NotificadorTema;

// Opens the ledger, reads the stored choices and the local-account state,
// then shows exactly one root screen: the first rule of the routing table
// that holds.
class GestorArranque : public QWidget {
    Q_OBJECT
public:
    struct Estado {
        bool cargando = true;
        std::optional<QString> errorInicio;
        MotivoFalloApertura motivoError = MotivoFalloApertura::desconocido;
        bool idiomaElegido = false;
        bool terminosAceptados = false;
        bool onboardingCompletado = false;
        bool cuentaLocalConfigurada = false;
        bool desbloqueada = true;
    };

    enum class Ruta { carga, error, idioma, terminos, onboarding, bloqueo, panel, cuentaLocal };

    GestorArranque(NotificadorIdioma *idioma, NotificadorTema *tema, QWidget *padre = nullptr);

    const Estado &estado() const { return _estado; }
    static Ruta rutaPara(const Estado &estado);
    Ruta rutaActual() const { return _ruta; }
    QWidget *pantalla() const { return _pantalla; }
    // Shows the current rule's screen anew, as after a language change.
    void reconstruir();

    // The window was hidden or minimised: an unlocked account locks.
    void alOcultar();

    // The callbacks the root screens receive.
    void onIdiomaElegido(const QString &codigo);
    void onTerminosAceptados();
    void onOnboardingCompletado();
    void onCuentaLocalDesbloqueada();
    void onCuentaLocalConfigurada();

signals:
    void estadoCambiado();

private:
    void inicializar();
    void continuarTrasBaseDatos();
    // A copy was put in place of a ledger that did not open: start again.
    void reintentar();
    // SQLite's quick check on a worker: a ledger that opens may still be
    // damaged, and the user should hear of it while a backup can help.
    void comprobarIntegridad();
    void avisarDano(const QString &problema);
    // Once a session: the settings file is not in use, and why.
    void avisarPreferencias();
    // The pages the last lock closed with unsaved input, opened again over
    // the dashboard with what was typed.
    void reabrirBorradores();
    void actualizarCuentaLocal(std::function<void()> despues = {});
    void cambiar(const std::function<void(Estado &)> &cambio);
    void mostrar(bool forzar = false);

    QPointer<NotificadorIdioma> _idioma;
    QPointer<NotificadorTema> _tema;
    Estado _estado;
    Ruta _ruta = Ruta::carga;
    QPointer<QWidget> _pantalla;
    bool _bloqueoEnEspera = false;
    bool _preferenciasAvisadas = false;
};
