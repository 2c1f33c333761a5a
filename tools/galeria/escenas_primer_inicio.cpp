/*
 * Registers gallery scenes for the terms, onboarding, lock, local-account and privacy screens.
 * Every screen here that takes a ServicioCuentaLocal gets the same one. It is built once over an
 * in-memory key store and a biometric check whose availability is a flag and whose authentication
 * never succeeds. conCuenta, called in each such builder, resets that service and flag, so a scene
 * starts from its own arguments. Steps wait by pumping the Qt event loop until the screen stops
 * loading or checking, or a time limit passes, and the onboarding is walked page by page with a
 * pause for each slide.
 */
#include "features/legal/pantalla_terminos.h"
#include "features/onboarding/pantalla_onboarding.h"
#include "features/seguridad/pantalla_bloqueo_local.h"
#include "features/seguridad/pantalla_cuenta_local.h"
#include "features/seguridad/pantalla_privacidad.h"
#include "galeria.h"
#include "seguridad/almacen_seguro_local.h"
#include "seguridad/servicio_cuenta_local.h"
#include "ui/widgets/campo_texto.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QMutex>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The gallery's own secure storage, in memory, and a biometric check whose
// availability each scene chooses.
struct PlataformaGaleria {
    // Guards both valores and biometria. Every read and write of either takes it.
    QMutex cerrojo;
    QMap<QString, QString> valores;
    bool biometria = false;
};

PlataformaGaleria &plataforma()
{
    static PlataformaGaleria p;
    return p;
}

class AlmacenGaleria : public AlmacenSeguroLocalPlataforma {
public:
    // The contains check keeps an absent key (nullopt) apart from a stored empty string; value()
    // alone returns an empty string for both.
    std::optional<QString> leer(const QString &clave) override
    {
        QMutexLocker l(&plataforma().cerrojo);
        if (!plataforma().valores.contains(clave))
            return std::nullopt;
        return plataforma().valores.value(clave);
    }
    void guardar(const QString &clave, const QString &valor) override
    {
        QMutexLocker l(&plataforma().cerrojo);
        plataforma().valores.insert(clave, valor);
    }
    void eliminar(const QString &clave) override
    {
        QMutexLocker l(&plataforma().cerrojo);
        plataforma().valores.remove(clave);
    }
};

class BiometriaGaleria : public AutenticadorBiometricoPlataforma {
public:
    bool disponible() override
    {
        QMutexLocker l(&plataforma().cerrojo);
        return plataforma().biometria;
    }
    // Every prompt fails, whatever availability the scene set.
    bool autenticar(const QString &) override { return false; }
};

ServicioCuentaLocal &servicio()
{
    // Built on first call. It owns the two gallery platform objects through the unique_ptrs it
    // receives.
    static ServicioCuentaLocal s(std::make_unique<AlmacenGaleria>(), std::make_unique<BiometriaGaleria>(), 1000);
    return s;
}

// The PIN every pin account here is created with; the lock scene types 1111 to miss it.
const QString kPin = QStringLiteral("2580");

// The state a scene starts from: an account or none, biometrics or none.
ServicioCuentaLocal *conCuenta(bool cuenta, bool biometria = false, MetodoCuentaLocal metodo = MetodoCuentaLocal::pin)
{
    {
        // The scope releases the mutex before the service is used. Any call the service makes into
        // AlmacenGaleria or BiometriaGaleria takes this same non-recursive QMutex and would block
        // while it is held.
        QMutexLocker l(&plataforma().cerrojo);
        plataforma().biometria = biometria;
    }
    // Deactivating first keeps the previous scene's account from carrying over. The account is
    // then created with kPin, or with the password for the other method.
    servicio().desactivar();
    if (cuenta)
        servicio().crear(false, metodo, QStringLiteral("Ana Ruiz"),
                         metodo == MetodoCuentaLocal::pin ? kPin : QStringLiteral("correct horse"));
    return &servicio();
}

// Lets the screen's own work (loading, checking, sliding) finish.
void esperar(const std::function<bool()> &listo, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    // Pumps events in slices of up to 20 ms until listo holds or ms elapse. The caller can't tell
    // which of the two ended the wait.
    while (!listo() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void pausa(int ms)
{
    // The predicate never holds, so this runs the full ms.
    esperar([] { return false; }, ms);
}

template <typename T>
T *hijo(QWidget *w, const char *nombre)
{
    // findChild searches all descendants by object name and returns nullptr when none matches.
    return w->findChild<T *>(QString::fromLatin1(nombre));
}

// Moves the onboarding to a page, typing what the pages before need.
void irAPagina(QWidget *w, int pagina)
{
    auto *p = static_cast<PantallaOnboarding *>(w);
    while (p->pagina() < pagina) {
        // On page 2, if puedeAvanzar refuses, an account name is filled in before siguiente. The
        // other pages are advanced as they stand.
        if (p->pagina() == 2 && !p->puedeAvanzar())
            hijo<CampoTexto>(w, "campoNombreCuenta")->establecerTexto(QStringLiteral("Checking"));
        p->siguiente();
        // 380 ms after each step lets the slide settle. Going from page 0 to page 3 takes three
        // steps, about 1.1 s.
        pausa(380);
    }
}

void esperarCarga(QWidget *w)
{
    // Only the three screens with a loading flag are waited on. Any other widget counts as ready
    // at once.
    esperar([w] {
        if (auto *b = qobject_cast<PantallaBloqueoLocal *>(w))
            return !b->cargando();
        if (auto *c = qobject_cast<PantallaCuentaLocal *>(w))
            return !c->cargando();
        if (auto *p = qobject_cast<PantallaPrivacidad *>(w))
            return !p->cargando();
        return true;
    });
    // Events are pumped another 50 ms after loading ends.
    pausa(50);
}

// Loads, then scrolls the page to its end.
void alFinal(QWidget *w)
{
    esperarCarga(w);
    // Hidden scroll areas are skipped.
    for (QScrollArea *s : w->findChildren<QScrollArea *>())
        if (s->isVisible())
            s->verticalScrollBar()->setValue(s->verticalScrollBar()->maximum());
}

} // namespace

static QList<Escena> escenasPrimerInicio()
{
    return {
        {QStringLiteral("primer_inicio_terminos"), [] { return new PantallaTerminos([] {}); }},
        {QStringLiteral("primer_inicio_terminos_marcado"), [] { return new PantallaTerminos([] {}); },
         [](QWidget *w) { hijo<QCheckBox>(w, "casillaAceptar")->click(); }},
        {QStringLiteral("primer_inicio_terminos_lectura"), [] { return new PantallaTerminos({}, true); }},

        {QStringLiteral("primer_inicio_onboarding_0_privacidad"), [] { return new PantallaOnboarding([] {}); }},
        {QStringLiteral("primer_inicio_onboarding_1_espacio"), [] { return new PantallaOnboarding([] {}); },
         [](QWidget *w) { irAPagina(w, 1); }},
        {QStringLiteral("primer_inicio_onboarding_1_sin_nombre"), [] { return new PantallaOnboarding([] {}); },
         [](QWidget *w) {
             irAPagina(w, 1);
             // Reaching page 1 fills the space name; clearing it afterwards shows the page without
             // one.
             hijo<CampoTexto>(w, "campoNombreEspacio")->establecerTexto(QString());
         }},
        {QStringLiteral("primer_inicio_onboarding_2_cuenta_vacia"), [] { return new PantallaOnboarding([] {}); },
         [](QWidget *w) { irAPagina(w, 2); }},
        {QStringLiteral("primer_inicio_onboarding_2_cuenta"), [] { return new PantallaOnboarding([] {}); },
         [](QWidget *w) {
             irAPagina(w, 2);
             hijo<CampoTexto>(w, "campoNombreCuenta")->establecerTexto(QStringLiteral("Checking"));
             hijo<QPushButton>(w, "chipTipo_efectivo")->click();
             hijo<CampoTexto>(w, "campoSaldo")->establecerTexto(QStringLiteral("1250.00"));
         }},
        {QStringLiteral("primer_inicio_onboarding_3_categorias"), [] { return new PantallaOnboarding([] {}); },
         [](QWidget *w) {
             irAPagina(w, 3);
             // Each click toggles one expense or income chip.
             for (const char *chip : {"chipGasto0", "chipGasto3", "chipGasto8", "chipIngreso0", "chipIngreso1"})
                 hijo<QPushButton>(w, chip)->click();
         }},

        {QStringLiteral("primer_inicio_bloqueo"), [] { return new PantallaBloqueoLocal([] {}, conCuenta(true)); },
         [](QWidget *w) { esperarCarga(w); }},
        {QStringLiteral("primer_inicio_bloqueo_pin_erroneo"), [] { return new PantallaBloqueoLocal([] {}, conCuenta(true)); },
         [](QWidget *w) {
             esperarCarga(w);
             auto *b = static_cast<PantallaBloqueoLocal *>(w);
             // 1111 is not kPin, so the unlock is tried with a wrong PIN. The step then waits
             // until validando clears.
             hijo<CampoTexto>(w, "campoSecreto")->establecerTexto(QStringLiteral("1111"));
             hijo<QPushButton>(w, "botonDesbloquear")->click();
             esperar([b] { return !b->validando(); });
             pausa(50);
         }},
        {QStringLiteral("primer_inicio_bloqueo_contrasena_biometria"),
         [] { return new PantallaBloqueoLocal([] {}, conCuenta(true, true, MetodoCuentaLocal::contrasena)); },
         [](QWidget *w) { esperarCarga(w); }},

        {QStringLiteral("primer_inicio_cuenta_obligatoria"), [] { return new PantallaCuentaLocal(true, [] {}, {}, conCuenta(false)); },
         [](QWidget *w) { esperarCarga(w); }},
        {QStringLiteral("primer_inicio_cuenta_errores"), [] { return new PantallaCuentaLocal(true, [] {}, {}, conCuenta(false)); },
         [](QWidget *w) {
             esperarCarga(w);
             hijo<CampoTexto>(w, "campoNombre")->establecerTexto(QStringLiteral("Ana Ruiz"));
             // Both the two-digit secret and a confirmation that differs from it are submitted.
             hijo<CampoTexto>(w, "campoSecreto")->establecerTexto(QStringLiteral("12"));
             hijo<CampoTexto>(w, "campoConfirmacion")->establecerTexto(QStringLiteral("1"));
             hijo<QPushButton>(w, "botonActivar")->click();
         }},
        {QStringLiteral("primer_inicio_cuenta_contrasena_errores"), [] { return new PantallaCuentaLocal(true, [] {}, {}, conCuenta(false)); },
         [](QWidget *w) {
             esperarCarga(w);
             // Switches to the password method before typing, so "short" is judged as a password.
             hijo<QPushButton>(w, "botonMetodoContrasena")->click();
             hijo<CampoTexto>(w, "campoSecreto")->establecerTexto(QStringLiteral("short"));
             hijo<CampoTexto>(w, "campoConfirmacion")->establecerTexto(QStringLiteral("short"));
             hijo<QPushButton>(w, "botonActivar")->click();
         }},
        {QStringLiteral("primer_inicio_cuenta_administrada"), [] { return new PantallaCuentaLocal(false, {}, [] {}, conCuenta(true)); },
         [](QWidget *w) { esperarCarga(w); }},

        {QStringLiteral("primer_inicio_cuenta_cambio_pin"), [] { return new PantallaCuentaLocal(false, {}, [] {}, conCuenta(true)); },
         [](QWidget *w) {
             esperarCarga(w);
             hijo<QPushButton>(w, "botonCambiar")->click();
         }},
        // Judged before the service is asked: no attempt is counted here.
        {QStringLiteral("primer_inicio_cuenta_cambio_errores"), [] { return new PantallaCuentaLocal(false, {}, [] {}, conCuenta(true)); },
         [](QWidget *w) {
             esperarCarga(w);
             hijo<QPushButton>(w, "botonCambiar")->click();
             // The new value and its confirmation differ: 14 against 147.
             hijo<CampoTexto>(w, "campoNuevo")->establecerTexto(QStringLiteral("14"));
             hijo<CampoTexto>(w, "campoConfirmacionNuevo")->establecerTexto(QStringLiteral("147"));
             hijo<QPushButton>(w, "botonGuardarCambio")->click();
         }},
        {QStringLiteral("primer_inicio_cuenta_cambio_contrasena"),
         [] { return new PantallaCuentaLocal(false, {}, [] {}, conCuenta(true, false, MetodoCuentaLocal::contrasena)); },
         [](QWidget *w) {
             esperarCarga(w);
             hijo<QPushButton>(w, "botonCambiar")->click();
         }},
        {QStringLiteral("primer_inicio_privacidad"), [] { return new PantallaPrivacidad([] {}, conCuenta(true)); },
         [](QWidget *w) { esperarCarga(w); }},
        {QStringLiteral("primer_inicio_privacidad_sin_cuenta"), [] { return new PantallaPrivacidad([] {}, conCuenta(false)); },
         [](QWidget *w) { esperarCarga(w); }},
        // The protection card, at the end of the page.
        {QStringLiteral("primer_inicio_privacidad_tarjeta"), [] { return new PantallaPrivacidad([] {}, conCuenta(true)); },
         [](QWidget *w) { alFinal(w); }},
        {QStringLiteral("primer_inicio_privacidad_tarjeta_sin_cuenta"), [] { return new PantallaPrivacidad([] {}, conCuenta(false)); },
         [](QWidget *w) { alFinal(w); }},
    };
}

static RegistroEscenas registro(&escenasPrimerInicio);
