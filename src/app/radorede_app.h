#pragma once

#include "preferencias/preferencias_tema.h"

#include <QObject>
#include <QPointer>
#include <memory>

class GestorArranque;
class NotificadorIdioma;
class NotificadorTema;
class VentanaPrincipal;
struct Paleta;

// The application root: owns the language and the theme of the whole
// interface and the main window, whose root screen is the boot manager.
class RadoredeApp : public QObject {
    Q_OBJECT
public:
    RadoredeApp();
    ~RadoredeApp() override;

    NotificadorIdioma *notificadorIdioma() const { return _idioma; }
    NotificadorTema *notificadorTema() const { return _tema; }
    VentanaPrincipal *ventana() const { return _ventana.get(); }
    GestorArranque *gestor() const;
    void mostrar();
    // A second start asked for the window.
    void traerAlFrente();

    // The palette a theme mode stands for; "system" follows the desktop's
    // own colours as Qt reported them at start.
    static const Paleta &paletaPara(ModoTema modo);

private:
    void aplicarIdioma();
    void aplicarTema(bool animar);

    NotificadorIdioma *_idioma;
    NotificadorTema *_tema;
    std::unique_ptr<VentanaPrincipal> _ventana;
    QPointer<GestorArranque> _gestor;
};
