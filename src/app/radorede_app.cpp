/*
 * Builds the application root and wires it up. It installs the destination table and input
 * helpers, creates the language and theme notifiers and applies both, then builds the main window
 * with the boot manager as its navigator root. A language change re-applies the translation and
 * rebuilds the boot manager's screens. A theme change re-applies the palette, cross-fading when
 * the window is visible. Hiding or minimising the window stops sync and tells the boot manager,
 * and showing it again restarts automatic sync.
 */
#include "app/radorede_app.h"

#include "app/tabla_destinos.h"

#include "app/gestor_arranque.h"
#include "preferencias/idioma.h"
#include "preferencias/notificadores.h"
#include "app/ventana_principal.h"
#include "sync/servicio_sync.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/activacion_teclado.h"
#include "ui/widgets/campo_lista.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>

namespace {

// Qt 6.4 has no colour-scheme query: the desktop's palette, read once before
// ours replaces it, tells whether it is dark.
bool escritorioOscuro()
{
    // The lambda runs on the first call only, and every later call returns that first reading.
    static const bool oscuro = [] {
        const QColor ventana = QGuiApplication::palette().color(QPalette::Window);
        // Lightness runs from 0 to 255, so a window colour of lightness 40 counts as dark and one
        // of 200 as light.
        return ventana.lightness() < 128;
    }();
    return oscuro;
}

} // namespace

const Paleta &RadoredeApp::paletaPara(ModoTema modo)
{
    switch (modo) {
    case ModoTema::light: return AppTheme::light();
    case ModoTema::dark: return AppTheme::dark();
    case ModoTema::system: return escritorioOscuro() ? AppTheme::dark() : AppTheme::light();
    }
    // Reached only for a value outside the three enumerators, which falls back to dark.
    return AppTheme::dark();
}

RadoredeApp::RadoredeApp()
{
    // Must run before aplicarTema below replaces the application palette, so that the cached
    // reading is the desktop's own and not ours.
    escritorioOscuro();
    instalarDestinos();
    ActivacionTeclado::instalar();
    CampoLista::instalarAccesibilidad();
    _idioma = new NotificadorIdioma(this);
    _tema = new NotificadorTema(this);
    AppTheme::cargarFuentes();
    idioma::aplicar(_idioma->valor());
    // Passes false because there is no window yet to fade and no manager to rebuild.
    aplicarTema(false);

    _ventana = std::make_unique<VentanaPrincipal>();
    _gestor = new GestorArranque(_idioma, _tema);
    _ventana->navegador()->establecerRaiz(_gestor);
    // Returns the screen a dropped receipt opens over, or nullptr to refuse it. A screen is
    // returned only while the boot manager shows the panel and no page is busy.
    _ventana->establecerDestinoRecibos([this]() -> QWidget * {
        if (!_gestor || _gestor->rutaActual() != GestorArranque::Ruta::panel)
            return nullptr;
        Navegador *nav = _ventana->navegador();
        if (nav->paginaOcupada())
            return nullptr;
        // A page that takes drops itself has already answered this one.
        if (Pagina *p = nav->paginaActual())
            return p->acceptDrops() ? nullptr : p;
        // With no page open above the root, the panel screen itself receives the form.
        return _gestor->pantalla();
    });

    connect(_idioma, &NotificadorIdioma::cambiado, this, &RadoredeApp::aplicarIdioma);
    connect(_tema, &NotificadorTema::cambiado, this, [this] { aplicarTema(true); });
    // Sync stops before the boot manager reacts to the hide.
    connect(_ventana.get(), &VentanaPrincipal::ocultada, this, [this] {
        ServicioSync::instance().detener();
        if (_gestor)
            _gestor->alOcultar();
    });
    connect(_ventana.get(), &VentanaPrincipal::reanudada, this, [] { ServicioSync::instance().iniciarAuto(); });
    ServicioSync::instance().iniciarAuto();
}

RadoredeApp::~RadoredeApp()
{
    // Sync stops first. The window's connections to this object are then cut, because the window
    // is destroyed after this body runs and anything it emits meanwhile would otherwise reach
    // lambdas of a half-destroyed object.
    ServicioSync::instance().detener();
    if (_ventana)
        _ventana->disconnect(this);
}

GestorArranque *RadoredeApp::gestor() const
{
    return _gestor;
}

void RadoredeApp::mostrar()
{
    _ventana->restaurarGeometria();
    _ventana->show();
}

void RadoredeApp::traerAlFrente()
{
    _ventana->traerAlFrente();
}

void RadoredeApp::aplicarIdioma()
{
    idioma::aplicar(_idioma->valor());
    if (_gestor)
        _gestor->reconstruir();
}

void RadoredeApp::aplicarTema(bool animar)
{
    const Paleta &destino = paletaPara(_tema->valor());
    // When the darkness does not change, the palette is still applied but nothing is rebuilt or
    // animated.
    const bool cambia = destino.oscuro != AppTheme::actual().oscuro;
    if (!animar || !cambia) {
        AppTheme::aplicar(destino);
        if (cambia && _gestor)
            _gestor->reconstruir();
        return;
    }
    // Cross-fade from a picture of the old look over 200 ms.
    QLabel *capa = nullptr;
    if (animar && _ventana && _ventana->isVisible()) {
        capa = new QLabel(_ventana.get());
        // The picture is grabbed before the new palette is applied, so it shows the old look.
        capa->setPixmap(_ventana->grab());
        capa->setGeometry(_ventana->rect());
        capa->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    AppTheme::aplicar(destino);
    if (_gestor)
        _gestor->reconstruir();
    if (capa) {
        // Raised after the rebuild, so the old picture sits above the freshly built widgets while
        // it fades.
        capa->show();
        capa->raise();
        auto *efecto = new QGraphicsOpacityEffect(capa);
        capa->setGraphicsEffect(efecto);
        auto *anim = new QPropertyAnimation(efecto, "opacity", capa);
        anim->setDuration(200);
        anim->setStartValue(1.0);
        anim->setEndValue(0.0);
        // Deleting the label also deletes the effect and the animation, which are its children.
        connect(anim, &QPropertyAnimation::finished, capa, &QObject::deleteLater);
        anim->start();
    }
}
