#include "app/gestor_arranque.h"

#include "app/tabla_destinos.h"
#include "preferencias/notificadores.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "preferencias/preferencias_idioma.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_tema.h"
#include "preferencias/preferencias_terminos.h"
#include "seguridad/servicio_cuenta_local.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/segundo_plano.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>


GestorArranque::GestorArranque(NotificadorIdioma *idioma, NotificadorTema *tema, QWidget *padre)
    : QWidget(padre), _idioma(idioma), _tema(tema)
{
    setObjectName(QStringLiteral("gestorArranque"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    mostrar(true);
    QTimer::singleShot(0, this, &GestorArranque::inicializar);
}

GestorArranque::Ruta GestorArranque::rutaPara(const Estado &e)
{
    if (e.cargando)
        return Ruta::carga;
    if (e.errorInicio)
        return Ruta::error;
    if (!e.idiomaElegido)
        return Ruta::idioma;
    if (!e.terminosAceptados)
        return Ruta::terminos;
    if (!e.onboardingCompletado)
        return Ruta::onboarding;
    if (e.cuentaLocalConfigurada && !e.desbloqueada)
        return Ruta::bloqueo;
    if (e.cuentaLocalConfigurada)
        return Ruta::panel;
    return Ruta::cuentaLocal;
}

void GestorArranque::inicializar()
{
    // Opening may create or upgrade the file: off the interface thread.
    enSegundoPlano<bool>(
        this, [] {
            BaseDatos::instancia().db();
            return true;
        },
        [this](bool) { continuarTrasBaseDatos(); },
        [this](const QString &error) {
            qDebug().noquote() << "[Arranque] Error al iniciar:" << error;
            cambiar([&](Estado &e) {
                e.cargando = false;
                e.errorInicio = error;
            });
        });
}

void GestorArranque::continuarTrasBaseDatos()
{
    struct Lecturas {
        std::optional<QString> idioma;
        ModoTema tema = ModoTema::dark;
        bool terminos = false;
        bool onboarding = false;
    };
    Lecturas l;
    try {
        l.idioma = PreferenciasIdioma().obtenerIdioma();
        l.tema = PreferenciasTema().obtenerTema();
        l.terminos = PreferenciasTerminos().estaAceptado();
    } catch (const std::exception &e) {
        cambiar([&](Estado &s) {
            s.cargando = false;
            s.errorInicio = textoDeError(e);
        });
        return;
    }
    if (_tema)
        _tema->establecer(l.tema);
    try {
        l.onboarding = PreferenciasOnboarding().estaCompletado();
    } catch (const std::exception &e) {
        cambiar([&](Estado &s) {
            s.cargando = false;
            s.errorInicio = textoDeError(e);
        });
        return;
    }
    // The account state may ask the keychain: off the interface thread.
    enSegundoPlano<EstadoCuentaLocal>(
        this, [] { return ServicioCuentaLocal::instance().obtenerEstado(); },
        [this, l](EstadoCuentaLocal cuenta) {
            if (l.idioma && _idioma)
                _idioma->establecer(l.idioma);
            cambiar([&](Estado &e) {
                e.cargando = false;
                e.idiomaElegido = l.idioma.has_value();
                e.terminosAceptados = l.terminos;
                e.onboardingCompletado = l.onboarding;
                e.cuentaLocalConfigurada = cuenta.configurada;
                e.desbloqueada = !cuenta.configurada;
            });
        },
        [this](const QString &error) {
            cambiar([&](Estado &e) {
                e.cargando = false;
                e.errorInicio = error;
            });
        });
}

void GestorArranque::cambiar(const std::function<void(Estado &)> &cambio)
{
    cambio(_estado);
    mostrar();
    emit estadoCambiado();
}

void GestorArranque::mostrar(bool forzar)
{
    const Ruta ruta = rutaPara(_estado);
    if (!forzar && ruta == _ruta && _pantalla)
        return;
    _ruta = ruta;
    QPointer<GestorArranque> yo(this);
    QWidget *nueva = nullptr;
    switch (ruta) {
    case Ruta::carga:
        nueva = fabrica::carga();
        break;
    case Ruta::error:
        nueva = fabrica::errorInicio(_estado.errorInicio.value_or(QString()));
        break;
    case Ruta::idioma:
        nueva = fabrica::idioma([yo](const QString &c) { if (yo) yo->onIdiomaElegido(c); });
        break;
    case Ruta::terminos:
        nueva = fabrica::terminos([yo] { if (yo) yo->onTerminosAceptados(); });
        break;
    case Ruta::onboarding:
        nueva = fabrica::onboarding([yo] { if (yo) yo->onOnboardingCompletado(); });
        break;
    case Ruta::bloqueo:
        nueva = fabrica::bloqueo([yo] { if (yo) yo->onCuentaLocalDesbloqueada(); });
        break;
    case Ruta::panel:
        nueva = fabrica::panelPrincipal(_idioma, _tema, [yo] { if (yo) yo->onCuentaLocalConfigurada(); });
        break;
    case Ruta::cuentaLocal:
        nueva = fabrica::cuentaLocalObligatoria([yo] { if (yo) yo->onCuentaLocalConfigurada(); });
        break;
    }
    if (_pantalla) {
        layout()->removeWidget(_pantalla);
        _pantalla->hide();
        _pantalla->deleteLater();
    }
    _pantalla = nueva;
    layout()->addWidget(nueva);
    nueva->show();
    if (isVisible())
        nueva->setFocus();
}

void GestorArranque::reconstruir()
{
    mostrar(true);
}

void GestorArranque::alOcultar()
{
    if (!_estado.cuentaLocalConfigurada || !_estado.desbloqueada)
        return;
    // Pages and dialogs opened over the dashboard go first, so nothing of the
    // ledger stays visible behind the lock screen.
    if (Navegador *n = Navegador::de(this))
        n->cerrarTodo();
    cambiar([](Estado &e) { e.desbloqueada = false; });
}

void GestorArranque::onIdiomaElegido(const QString &codigo)
{
    PreferenciasIdioma().guardarIdioma(codigo);
    if (_idioma)
        _idioma->establecer(codigo);
    const bool aceptados = PreferenciasTerminos().estaAceptado();
    cambiar([&](Estado &e) {
        e.idiomaElegido = true;
        e.terminosAceptados = aceptados;
    });
}

void GestorArranque::onTerminosAceptados()
{
    cambiar([](Estado &e) { e.terminosAceptados = true; });
}

void GestorArranque::onOnboardingCompletado()
{
    cambiar([](Estado &e) { e.onboardingCompletado = true; });
}

void GestorArranque::onCuentaLocalDesbloqueada()
{
    cambiar([](Estado &e) { e.desbloqueada = true; });
}

void GestorArranque::actualizarCuentaLocal(std::function<void()> despues)
{
    enSegundoPlano<EstadoCuentaLocal>(
        this, [] { return ServicioCuentaLocal::instance().obtenerEstado(); },
        [this, despues](EstadoCuentaLocal cuenta) {
            cambiar([&](Estado &e) {
                e.cuentaLocalConfigurada = cuenta.configurada;
                if (!cuenta.configurada)
                    e.desbloqueada = true;
            });
            if (despues)
                despues();
        },
        [](const QString &error) { qDebug().noquote() << "[Arranque] No se pudo leer la cuenta local:" << error; });
}

void GestorArranque::onCuentaLocalConfigurada()
{
    QPointer<GestorArranque> yo(this);
    actualizarCuentaLocal([yo] {
        if (yo)
            yo->cambiar([](Estado &e) { e.desbloqueada = true; });
    });
}
