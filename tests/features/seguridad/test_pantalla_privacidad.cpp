/*
 * Checks the privacy page as the dashboard shows it: pushed on a navigator over a bare root, fed
 * by a fake local account. The checks cover its fixed texts and info cards in order, the
 * reading-receipts switch against the stored preference, the local-protection card for each
 * account state, platform wording in English and Spanish, and turning protection off and on. Each
 * test builds a Montaje and then polls cargando() until it is false, because the page loads
 * asynchronously and its widgets are not ready before that. init resets the environment before
 * every test and data row, so stored choices and accounts never carry from one case to the next.
 */
#include "comun/cuenta_local_falsa.h"
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "comun/textos_plataforma.h"
#include "features/seguridad/pantalla_cuenta_local.h"
#include "features/seguridad/pantalla_privacidad.h"
#include "preferencias/idioma.h"
#include "preferencias/preferencias_recibos.h"
#include "ui/widgets/fila_interruptor.h"
#include "ui/widgets/interruptor.h"
#include "ui/navegacion/aviso.h"
#include "ui/navegacion/navegador.h"
#include "ui/widgets/campo_texto.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

namespace {

QString texto(QWidget *p, const char *nombre)
{
    auto *l = p->findChild<QLabel *>(QString::fromLatin1(nombre));
    return l ? l->text() : QStringLiteral("<none>");
}

// interruptor and subtitulo search only inside this card, so the receipts switch elsewhere on the
// page, of the same Interruptor class, is never picked up by them.
QWidget *tarjeta(QWidget *p) { return p->findChild<QWidget *>(QStringLiteral("tarjetaProteccionLocal")); }
Interruptor *interruptor(QWidget *p) { return tarjeta(p)->findChild<Interruptor *>(QStringLiteral("interruptorProteccion")); }
// Takes the first FilaInterruptor in the card by type, with no name, so it relies on the card
// holding a single switch row.
QString subtitulo(QWidget *p) { return tarjeta(p)->findChild<FilaInterruptor *>()->subtitulo()->text(); }

// The privacy page pushed over a root, as the dashboard pushes it.
struct Montaje {
    // Declaration order matters here: members are destroyed in reverse order, so the navigator and
    // the page it holds go before cuenta, whose servicio the page keeps a pointer to.
    CuentaLocalFalsa cuenta;
    Navegador navegador;
    // Owned by the navigator once pushed; kept only to read its state and search its children.
    PantallaPrivacidad *pagina = nullptr;
    // Counts calls to the callback the page receives, so tests can see how many times the page
    // reported a change of the local account.
    int cambios = 0;

    // biometria is the choice stored with the account and disponible is whether the fake platform
    // offers biometrics; they are separate so that a stored choice can be tried on a platform that
    // lacks it.
    Montaje(bool conCuenta, bool biometria = false, bool disponible = false)
    {
        cuenta.biometria(disponible);
        if (conCuenta)
            cuenta.servicio.crear(biometria, MetodoCuentaLocal::pin, QStringLiteral("Ana"), QStringLiteral("2580"));
        navegador.establecerRaiz(new QWidget);
        navegador.resize(800, 900);
        navegador.show();
        // The callback captures this, so the Montaje must outlive the page, which the member order
        // above ensures.
        pagina = new PantallaPrivacidad([this] { ++cambios; }, &cuenta.servicio);
        navegador.empujar(pagina);
    }
};

} // namespace

// Each private slot is one Qt Test case; a slot ending in _data supplies rows that the slot of the
// same name reads with QFETCH, one run per row.
class PruebaPantallaPrivacidad : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so each Montaje starts with no stored receipts
    // choice and no account.
    void init() { EntornoPrueba::reiniciar(); }

    void contenidoEnOrden()
    {
        Montaje m(true);
        // Checked straight after construction: the page is still loading when pushed, and
        // QTRY_VERIFY then polls until loading ends.
        QVERIFY(m.pagina->cargando());
        QTRY_VERIFY(!m.pagina->cargando());
        QCOMPARE(texto(m.pagina, "tituloPagina"), QStringLiteral("Privacy"));
        QCOMPARE(texto(m.pagina, "tituloBanner"), QStringLiteral("Your data is yours"));
        QVERIFY(!m.pagina->syncActivado());
        QStringList titulos;
        // Info cards are found by their infoPrivacidad property; findChildren returns them in
        // creation order, so the list below also fixes the order the page shows them in.
        for (QWidget *w : m.pagina->findChildren<QWidget *>())
            if (w->property("infoPrivacidad").toBool())
                titulos << w->findChild<QLabel *>(QStringLiteral("tituloInfo"))->text();
        QCOMPARE(titulos, QStringList({QStringLiteral("Local data"), QStringLiteral("No owned servers"), QStringLiteral("Local account"),
                                       QStringLiteral("What the lock protects"), QStringLiteral("Backups and exports"),
                                       QStringLiteral("No sync")}));
        // The lock is no encryption, and says so.
        const QString limites = m.pagina->findChild<QWidget *>(QStringLiteral("tarjetaLimitesBloqueo"))
                                    ->findChild<QLabel *>(QStringLiteral("textoInfo"))->text();
        QVERIFY(limites.contains(QStringLiteral("does not encrypt")));
        QVERIFY(limites.contains(QStringLiteral("disk encryption")));
        // The protection card is present on this page; what it says for each account state is
        // checked in tarjetaSegunLaCuenta.
        QVERIFY(tarjeta(m.pagina));
    }

    // The switch that turns reading receipts off shows the stored choice and
    // stores the new one.
    void interruptorDeLecturaDeRecibos_data()
    {
        // std::optional separates nothing stored from a stored false or true; with nothing stored
        // the switch defaults to on.
        QTest::addColumn<std::optional<bool>>("guardado");
        QTest::addColumn<bool>("mostrado");
        QTest::newRow("nothing stored: on") << std::optional<bool>() << true;
        QTest::newRow("turned off before") << std::optional<bool>(false) << false;
        QTest::newRow("turned on before") << std::optional<bool>(true) << true;
    }

    void interruptorDeLecturaDeRecibos()
    {
        QFETCH(std::optional<bool>, guardado);
        QFETCH(bool, mostrado);
        // Stored before Montaje, so the page reads it while loading.
        if (guardado)
            PreferenciasRecibos().establecerLeer(*guardado);
        // No account here: the receipts switch does not depend on local protection.
        Montaje m(false);
        QTRY_VERIFY(!m.pagina->cargando());
        auto *i = m.pagina->findChild<Interruptor *>(QStringLiteral("interruptorLeerRecibos"));
        QVERIFY(i);
        QCOMPARE(i->isChecked(), mostrado);
        // Each click writes the preference at once, so it is read back without waiting. For
        // example, stored false shows off, the first click stores true, and the second click
        // stores false again.
        i->click();
        QCOMPARE(PreferenciasRecibos().leerActivado(), !mostrado);
        i->click();
        QCOMPARE(PreferenciasRecibos().leerActivado(), mostrado);
    }

    // Columns are whether an account exists, the stored biometrics choice, platform availability,
    // then the expected line, subtitle and button object name. The subtitle mentions biometrics
    // only when the account chose it and the platform offers it.
    void tarjetaSegunLaCuenta_data()
    {
        QTest::addColumn<bool>("conCuenta");
        QTest::addColumn<bool>("biometria");
        QTest::addColumn<bool>("disponible");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("subtitulo");
        QTest::addColumn<QString>("boton");
        QTest::newRow("sin cuenta") << false << false << false << QStringLiteral("The app opens directly on this device.")
                                    << QStringLiteral("Turn on a local PIN or password whenever you want an extra layer of protection.")
                                    << QStringLiteral("botonActivarProteccion");
        QTest::newRow("con cuenta") << true << false << false << QStringLiteral("The app will ask for local unlock before showing your data.")
                                    << QStringLiteral("Local PIN or password is on.") << QStringLiteral("botonAdministrarProteccion");
        QTest::newRow("con biometría") << true << true << true << QStringLiteral("The app will ask for local unlock before showing your data.")
                                       << QStringLiteral("Local PIN or password is on, with biometrics enabled.")
                                       << QStringLiteral("botonAdministrarProteccion");
        // A choice stored where the platform has no biometrics claims nothing.
        QTest::newRow("biometría guardada sin plataforma")
            << true << true << false << QStringLiteral("The app will ask for local unlock before showing your data.")
            << QStringLiteral("Local PIN or password is on.") << QStringLiteral("botonAdministrarProteccion");
    }

    void tarjetaSegunLaCuenta()
    {
        QFETCH(bool, conCuenta);
        QFETCH(bool, biometria);
        QFETCH(bool, disponible);
        QFETCH(QString, linea);
        QFETCH(QString, subtitulo);
        QFETCH(QString, boton);
        Montaje m(conCuenta, biometria, disponible);
        QTRY_VERIFY(!m.pagina->cargando());
        QCOMPARE(texto(tarjeta(m.pagina), "tituloProteccion"), QStringLiteral("Local protection"));
        QCOMPARE(texto(tarjeta(m.pagina), "textoProteccion"), linea);
        // The leading :: calls the file's helper, because the local QString subtitulo fetched
        // above hides its name.
        QCOMPARE(::subtitulo(m.pagina), subtitulo);
        // The switch mirrors only whether an account exists; biometrics never changes it.
        QCOMPARE(interruptor(m.pagina)->isChecked(), conCuenta);
        QCOMPARE(interruptor(m.pagina)->accessibleName(), QStringLiteral("Require unlock when opening"));
        // Looked up by the object name from the row, so the row fails if the page built the other
        // button.
        auto *b = tarjeta(m.pagina)->findChild<QPushButton *>(boton);
        QVERIFY(b);
        QCOMPARE(b->text(), conCuenta ? QStringLiteral("Manage local protection") : QStringLiteral("Turn on local protection"));
        // The icon's ligadura property names its glyph: verified_user with an account, lock_open
        // without.
        QCOMPARE(tarjeta(m.pagina)->findChild<QLabel *>(QStringLiteral("iconoProteccion"))->property("ligadura").toString(),
                 conCuenta ? QStringLiteral("verified_user") : QStringLiteral("lock_open"));
    }

    // What the page says is true of this desktop, in both languages, with
    // or without an account (and with a biometrics choice left stored).
    void hablaDeEstaPlataforma_data()
    {
        // Each row pairs a language code with two phrases the page must show in it: that the app
        // does not sync, and where the verifier is kept.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("conCuenta");
        QTest::addColumn<QString>("sinSync");
        QTest::addColumn<QString>("llavero");
        QTest::newRow("en, con cuenta") << "en" << true << "does not sync" << "system keyring";
        QTest::newRow("en, sin cuenta") << "en" << false << "does not sync" << "system keyring";
        QTest::newRow("es, con cuenta") << "es" << true << "no sincroniza" << "llavero del sistema";
        QTest::newRow("es, sin cuenta") << "es" << false << "no sincroniza" << "llavero del sistema";
    }

    void hablaDeEstaPlataforma()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, conCuenta);
        QFETCH(QString, sinSync);
        QFETCH(QString, llavero);
        // The language setting is global, so the guard restores English when the test leaves, even
        // after a failed check, and later tests still compare English texts.
        idioma::aplicar(codigo);
        const auto volver = qScopeGuard([] { idioma::aplicar(QStringLiteral("en")); });
        // A biometrics choice is stored while the platform offers none, so no mention of
        // biometrics may surface anywhere in the visible text.
        Montaje m(conCuenta, true);
        QTRY_VERIFY(!m.pagina->cargando());
        // visibles joins the page's visible text into one string, and ajenoEn must find nothing in
        // it that belongs to another platform. The whole text is printed on any failure.
        const QString todo = textos_plataforma::visibles(m.pagina);
        QVERIFY2(textos_plataforma::ajenoEn(todo).isEmpty(), qPrintable(todo));
        // The stem "biometr" catches both the English and the Spanish word, in any case.
        QVERIFY2(!todo.contains(QStringLiteral("biometr"), Qt::CaseInsensitive), qPrintable(todo));
        QVERIFY2(todo.contains(sinSync), qPrintable(todo));
        // Where the verifier really lives here.
        QVERIFY2(todo.contains(llavero), qPrintable(todo));
    }

    // Turning the switch off only asks first. interfaz::responder arms the answer for the dialog
    // named dialogoDesactivar before the click that opens it.
    void apagarElInterruptorDesactivaTrasConfirmar()
    {
        Montaje m(true);
        QTRY_VERIFY(!m.pagina->cargando());
        // Cancelled: nothing changes and the switch stays on.
        interfaz::responder("botonCancelar", "dialogoDesactivar");
        interruptor(m.pagina)->click();
        // A cancel leaves the switch on, the credential in place and the change count at zero.
        QVERIFY(interruptor(m.pagina)->isChecked());
        QVERIFY(m.cuenta.tieneCredencial());
        QCOMPARE(m.cambios, 0);

        interfaz::responder("botonConfirmarDesactivar", "dialogoDesactivar");
        interruptor(m.pagina)->click();
        // Removal finishes asynchronously, so the count is polled; a single callback reports the
        // removal.
        QTRY_COMPARE(m.cambios, 1);
        QVERIFY(!m.cuenta.tieneCredencial());
        QTRY_COMPARE(texto(tarjeta(m.pagina), "textoProteccion"), QStringLiteral("The app opens directly on this device."));
        QTRY_VERIFY(!interruptor(m.pagina)->isChecked());
        QVERIFY(!m.pagina->procesando());
        // Once the work is done, processing is over and a transient message confirms that
        // protection is off.
        QCOMPARE(Aviso::actual(m.pagina)->text(), QStringLiteral("Local protection turned off"));
    }

    void falloAlDesactivarSeMuestra()
    {
        Montaje m(true);
        QTRY_VERIFY(!m.pagina->cargando());
        // Makes the fake platform fail the removal with this text. The page shows its own keyring
        // message instead, re-enables the switch and never calls the change callback.
        m.cuenta.plataforma->fallo = QStringLiteral("sin acceso");
        interfaz::responder("botonConfirmarDesactivar", "dialogoDesactivar");
        interruptor(m.pagina)->click();
        QTRY_VERIFY(Aviso::actual(m.pagina));
        QCOMPARE(Aviso::actual(m.pagina)->text(), QStringLiteral("Local protection could not be changed. Check that your system keyring is unlocked, then try again."));
        QVERIFY(!m.pagina->procesando());
        QVERIFY(interruptor(m.pagina)->isEnabled());
        QCOMPARE(m.cambios, 0);
    }

    // Turning protection on does not create the account on this page: it pushes the account
    // screen, and the page shows the new state only after coming back.
    void encenderAbreLaCuentaYVolverRecarga()
    {
        Montaje m(false);
        QTRY_VERIFY(!m.pagina->cargando());
        interruptor(m.pagina)->click();
        // The switch only asks; the account screen decides.
        QVERIFY(!interruptor(m.pagina)->isChecked());
        // The account screen is now the navigator's current page, pushed over the privacy page and
        // not marked as required.
        auto *cuenta = qobject_cast<PantallaCuentaLocal *>(m.navegador.paginaActual());
        QVERIFY(cuenta);
        QVERIFY(!cuenta->obligatoria());
        QTRY_VERIFY(!cuenta->cargando());
        // Secret and confirmation match, so activation succeeds and the configured view replaces
        // the form.
        cuenta->findChild<CampoTexto *>(QStringLiteral("campoSecreto"))->establecerTexto(QStringLiteral("7777"));
        cuenta->findChild<CampoTexto *>(QStringLiteral("campoConfirmacion"))->establecerTexto(QStringLiteral("7777"));
        cuenta->findChild<QPushButton *>(QStringLiteral("botonActivar"))->click();
        QTRY_VERIFY(cuenta->findChild<QWidget *>(QStringLiteral("vistaConfigurada")));
        // Activation on the account screen calls the page's change callback once.
        QCOMPARE(m.cambios, 1);

        cuenta->findChild<QToolButton *>(QStringLiteral("botonVolver"))->click();
        QCOMPARE(m.navegador.paginaActual(), m.pagina);
        // Coming back tells the boot manager again, then reloads.
        QCOMPARE(m.cambios, 2);
        // The reload after coming back is asynchronous, so the text is polled; then the switch is
        // on and the manage button replaces the turn-on button.
        QTRY_COMPARE(texto(tarjeta(m.pagina), "textoProteccion"), QStringLiteral("The app will ask for local unlock before showing your data."));
        QVERIFY(interruptor(m.pagina)->isChecked());
        QVERIFY(tarjeta(m.pagina)->findChild<QPushButton *>(QStringLiteral("botonAdministrarProteccion")));
    }
};

// Supplies the test program's main for this class; the moc include adds the Q_OBJECT code for a
// class declared in a .cpp file.
ORDAVI_TEST_MAIN(PruebaPantallaPrivacidad)
#include "test_pantalla_privacidad.moc"
