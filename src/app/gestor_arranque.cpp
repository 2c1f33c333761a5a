/*
 * Drives start-up as a small state machine. Estado holds what is known, rutaPara picks the single
 * screen it implies, and every change goes through cambiar, which applies it, replaces the screen
 * if the route moved and emits estadoCambiado. inicializar opens the ledger on a worker; back on
 * the interface thread it starts the automatic backup and the integrity check, then hands over to
 * continuarTrasBaseDatos. That method reads the stored choices there and the local-account state
 * on another worker. Screen callbacks hold a QPointer to the manager, so a screen that outlives it
 * calls nothing. Unlocking reopens saved drafts over the dashboard.
 */
#include "app/gestor_arranque.h"

#include "app/tabla_destinos.h"
#include "backup/servicio_backup.h"
#include "preferencias/notificadores.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_idioma.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_tema.h"
#include "preferencias/preferencias_terminos.h"
#include "seguridad/servicio_cuenta_local.h"
#include "ui/navegacion/aviso.h"
#include "utilidades/reloj.h"
#include "ui/navegacion/borrador.h"
#include "ui/navegacion/dialogos.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "ui/widgets/botones.h"
#include "ui/navegacion/segundo_plano.h"
#include "utilidades/almacen_recibos.h"

#include <QDebug>
#include <QDir>
#include <QFutureWatcher>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>


GestorArranque::GestorArranque(NotificadorIdioma *idioma, NotificadorTema *tema, QWidget *padre)
    : QWidget(padre), _idioma(idioma), _tema(tema)
{
    setObjectName(QStringLiteral("gestorArranque"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // Estado starts with cargando true, so the loading screen is in place before any work begins.
    mostrar(true);
    // Queued: a save on a worker may be the one that fails.
    connect(AlmacenPreferencias::instancia().notificador(), &NotificadorPreferencias::problemaDetectado, this,
            &GestorArranque::avisarPreferencias, Qt::QueuedConnection);
    // Start-up begins once the event loop turns, after the constructor has returned, so the
    // creator can connect to estadoCambiado first.
    QTimer::singleShot(0, this, &GestorArranque::inicializar);
}

// The order of the tests is the priority. With the language chosen but the terms not accepted, the
// result is terminos even for a configured, locked account. The dashboard is reached only with a
// configured, unlocked account; with no account configured the result is cuentaLocal.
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

namespace {

// The worker's answer; a default-built one means the ledger opened.
struct Apertura {
    bool abierta = true;
    MotivoFalloApertura motivo = MotivoFalloApertura::desconocido;
    QString error;
};

} // namespace

void GestorArranque::inicializar()
{
    // Opening may create or upgrade the file: off the interface thread.
    enSegundoPlano<Apertura>(
        this, [] {
            try {
                // Only the opening happens here; once open, the connection
                // belongs to the interface thread.
                if (!BaseDatos::instancia().abierta())
                    BaseDatos::instancia().db();
            } catch (const ErrorApertura &e) {
                // The reason and message go to the error screen; nothing after the opening runs.
                return Apertura{false, e.motivo(), e.mensaje()};
            }
            // What killed restores and saves left behind; never stops start-up.
            try {
                ServicioBackup::limpiarRestos(BaseDatos::instancia().rutaArchivo());
            } catch (const std::exception &e) {
                qDebug().noquote() << "[Arranque] No se pudieron quitar restos de restauraciones:" << textoDeError(e);
            }
            // The cutoff handed to the sweep is one day before Reloj::ahora().
            AlmacenRecibos::barrerHuerfanos(Reloj::ahora().addDays(-1));
            return Apertura{};
        },
        [this](const Apertura &a) {
            // continuarTrasBaseDatos goes on at once; it waits neither for the backup nor for the
            // integrity check, which reports later and only if it finds damage.
            if (a.abierta) {
                // Detached: start-up never waits for the copy nor hears of its failures.
                ServicioBackup::ejecutarAutomatico();
                comprobarIntegridad();
                continuarTrasBaseDatos();
                return;
            }
            qDebug().noquote() << "[Arranque] Error al iniciar:" << a.error;
            // With cargando false and errorInicio set, rutaPara now yields the error screen.
            cambiar([&](Estado &e) {
                e.cargando = false;
                e.errorInicio = a.error;
                e.motivoError = a.motivo;
            });
        },
        [this](const QString &error) {
            // A failure outside ErrorApertura: motivoError is left as it was.
            qDebug().noquote() << "[Arranque] Error al iniciar:" << error;
            cambiar([&](Estado &e) {
                e.cargando = false;
                e.errorInicio = error;
            });
        });
}

void GestorArranque::reintentar()
{
    // Only the opening failed; nothing after it ran, so start-up begins again.
    cambiar([](Estado &e) { e = Estado{}; });
    inicializar();
}

void GestorArranque::comprobarIntegridad()
{
    const QString ruta = BaseDatos::instancia().rutaArchivo();
    enSegundoPlano<QString>(
        this, [ruta] { return BaseDatos::comprobarIntegridad(ruta); },
        [this](const QString &problema) {
            // An empty answer means no damage was found.
            if (!problema.isEmpty())
                avisarDano(problema);
        },
        [](const QString &error) { qDebug().noquote() << "[BD] No se pudo comprobar la integridad:" << error; });
}

void GestorArranque::avisarDano(const QString &problema)
{
    qDebug().noquote() << "[BD] La comprobación rápida encontró daños:" << problema;
    auto *d = new dialogos::DialogoApp(tr("Your ledger is damaged"), window());
    d->setObjectName(QStringLiteral("dialogoDanoBaseDatos"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *contenido = new QWidget;
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto *texto = new QLabel(tr("SQLite found damage in your ledger file. The app keeps working with what it can read, "
                                "but some entries may be missing or wrong, and new ones may not be saved. Open Backup "
                                "from the menu and restore your most recent backup."));
    texto->setObjectName(QStringLiteral("textoDano"));
    texto->setWordWrap(true);
    l->addWidget(texto);
    // Only the first 600 characters of SQLite's report are shown.
    auto *detalle = new QLabel(problema.left(600));
    detalle->setObjectName(QStringLiteral("detalleDano"));
    detalle->setWordWrap(true);
    detalle->setTextInteractionFlags(Qt::TextSelectableByMouse);
    detalle->setProperty("rol", QStringLiteral("secundario"));
    detalle->setStyleSheet(QStringLiteral("font-family: monospace;"));
    l->addWidget(detalle);
    d->establecerContenido(contenido);
    auto *ok = botones::relleno(tr("OK"));
    ok->setObjectName(QStringLiteral("botonAceptarDano"));
    d->agregarBoton(ok, true, true);
    d->open();
}

void GestorArranque::avisarPreferencias()
{
    const AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
    const ProblemaPreferencias problema = prefs.problema();
    // Reached both from the queued signal and from continuarTrasBaseDatos; whichever comes first
    // shows the dialog, and the flag keeps it to once per session.
    if (problema == ProblemaPreferencias::ninguno || _preferenciasAvisadas)
        return;
    _preferenciasAvisadas = true;
    const QString archivo = QDir::toNativeSeparators(prefs.rutaArchivo());
    const QString texto = problema == ProblemaPreferencias::ilegible
                              ? tr("Your settings file %1 cannot be read. Ordavi will use defaults until it can be saved. "
                                   "Move it aside or fix its permissions.")
                                    .arg(archivo)
                              : tr("Your settings file %1 cannot be saved. Ordavi keeps your choices for this session only. "
                                   "Fix the permissions of its folder, or move aside whatever stands in its place.")
                                    .arg(archivo);
    auto *d = new dialogos::DialogoApp(tr("Settings are not being saved"), window());
    d->setObjectName(QStringLiteral("dialogoPreferencias"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *etiqueta = new QLabel(texto);
    etiqueta->setObjectName(QStringLiteral("textoPreferencias"));
    etiqueta->setWordWrap(true);
    etiqueta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    d->establecerContenido(etiqueta);
    auto *ok = botones::relleno(tr("OK"));
    ok->setObjectName(QStringLiteral("botonAceptarPreferencias"));
    d->agregarBoton(ok, true, true);
    d->open();
}

void GestorArranque::continuarTrasBaseDatos()
{
    // Everything is read before Estado changes, so routing happens once with the full picture.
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
        // A failed read shows the error screen with the exception's text; motivoError stays as it
        // was.
        cambiar([&](Estado &s) {
            s.cargando = false;
            s.errorInicio = textoDeError(e);
        });
        return;
    }
    // The theme applies before the account is read. The warning follows the reads, since they may
    // have just found the file unreadable.
    if (_tema)
        _tema->establecer(l.tema);
    avisarPreferencias();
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
            // The language is set before cambiar, so the screen built next is already in that
            // language.
            if (l.idioma && _idioma)
                _idioma->establecer(l.idioma);
            cambiar([&](Estado &e) {
                e.cargando = false;
                e.idiomaElegido = l.idioma.has_value();
                e.terminosAceptados = l.terminos;
                e.onboardingCompletado = l.onboarding;
                e.cuentaLocalConfigurada = cuenta.configurada;
                // A configured account starts locked; without one there is nothing to unlock.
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

// The change is applied, then the screen is replaced, then listeners are told, so pantalla()
// already returns the new screen when estadoCambiado reaches them.
void GestorArranque::cambiar(const std::function<void(Estado &)> &cambio)
{
    cambio(_estado);
    mostrar();
    emit estadoCambiado();
}

void GestorArranque::mostrar(bool forzar)
{
    const Ruta ruta = rutaPara(_estado);
    // Without forzar, the same route with a live screen keeps it; reconstruir forces a new one.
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
        nueva = fabrica::errorInicio(_estado.errorInicio.value_or(QString()), _estado.motivoError, [yo] {
            if (yo)
                yo->reintentar();
        });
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
        // deleteLater rather than delete, because mostrar is often reached from a callback of that
        // very screen.
        _pantalla->deleteLater();
    }
    _pantalla = nueva;
    layout()->addWidget(nueva);
    nueva->show();
    // Focus is taken only when the manager is visible, not while the window is still hidden.
    if (isVisible())
        nueva->setFocus();
}

void GestorArranque::reconstruir()
{
    mostrar(true);
}

void GestorArranque::alOcultar()
{
    // Only a configured, unlocked account locks; in any other state hiding changes nothing.
    if (!_estado.cuentaLocalConfigurada || !_estado.desbloqueada)
        return;
    // Pages and dialogs opened over the dashboard go first, so nothing of the
    // ledger stays visible behind the lock screen. A page busy with a write
    // is not cut short: the lock comes when it ends.
    if (Navegador *n = Navegador::de(this)) {
        if (n->paginaOcupada()) {
            // The flag keeps a single pending connection however often the window hides. The
            // single-shot connection drops itself after the first liberado, and the retry checks
            // the state again.
            if (!_bloqueoEnEspera) {
                _bloqueoEnEspera = true;
                connect(n, &Navegador::liberado, this, [this] {
                    _bloqueoEnEspera = false;
                    alOcultar();
                }, Qt::SingleShotConnection);
            }
            return;
        }
        n->cerrarTodo(true);
    }
    // desbloqueada false makes rutaPara yield the lock screen.
    cambiar([](Estado &e) { e.desbloqueada = false; });
}

void GestorArranque::onIdiomaElegido(const QString &codigo)
{
    // A store that cannot be saved keeps the choice for the session and
    // says so itself: the language applies now and start-up goes on.
    PreferenciasIdioma().guardarIdioma(codigo);
    if (_idioma)
        _idioma->establecer(codigo);
    // Acceptance is read again and set in the same change as the language, so routing moves to the
    // terms screen or past it in one step.
    const bool aceptados = PreferenciasTerminos().estaAceptado();
    cambiar([&](Estado &e) {
        e.idiomaElegido = true;
        e.terminosAceptados = aceptados;
    });
}

void GestorArranque::onTerminosAceptados()
{
    // The terms screen has already stored the acceptance before calling this.
    cambiar([](Estado &e) { e.terminosAceptados = true; });
}

void GestorArranque::onOnboardingCompletado()
{
    cambiar([](Estado &e) { e.onboardingCompletado = true; });
}

void GestorArranque::onCuentaLocalDesbloqueada()
{
    cambiar([](Estado &e) { e.desbloqueada = true; });
    // Drafts need the dashboard, which the cambiar just before has put in place.
    reabrirBorradores();
}

void GestorArranque::reabrirBorradores()
{
    // Drafts are taken only when the dashboard is showing.
    if (_ruta != Ruta::panel || !_pantalla)
        return;
    QPointer<GestorArranque> yo(this);
    for (const Borrador &b : borradores::tomar()) {
        Pagina *pagina = destinos::crear(b.destino);
        if (!pagina)
            continue;
        pagina->restaurarBorrador(b.datos);
        // As from the dashboard: a save there shows on it.
        Navegador::abrir(_pantalla, pagina, [yo](bool guardado) {
            if (guardado && yo)
                yo->reconstruir();
        });
    }
}

void GestorArranque::actualizarCuentaLocal(std::function<void()> despues)
{
    // A configured account keeps its current desbloqueada; one that is no longer configured counts
    // as unlocked. despues runs after the change. On error the failure is only logged and despues
    // does not run.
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
    // Whoever has just set up protection, or turned it off from the dashboard, is not asked to
    // unlock afterwards.
    actualizarCuentaLocal([yo] {
        if (yo)
            yo->cambiar([](Estado &e) { e.desbloqueada = true; });
    });
}
