// What a screen reader and a keyboard user meet on every screen that can be
// built here: no control without a name, no icon read as its ligature
// ("south_west"), and Enter acting on the focused button as Space does.

#include "comun/cuenta_local_falsa.h"
#include "comun/destinos_prueba.h"
#include "comun/entorno_prueba.h"
#include "comun/plataforma_falsa.h"
#include "features/configuracion/pantalla_idioma.h"
#include "features/fiscal/libro_fiscal.h"
#include "features/fiscal/pantalla_centro_fiscal.h"
#include "features/fiscal/pantalla_registro_millas.h"
#include "features/legal/pantalla_terminos.h"
#include "features/onboarding/pantalla_onboarding.h"
#include "comun/libro_prueba.h"
#include "ui/theme/app_theme.h"
#include "features/presupuesto/panel_principal.h"
#include "features/seguridad/pantalla_bloqueo_local.h"
#include "features/seguridad/pantalla_cuenta_local.h"
#include "features/seguridad/pantalla_privacidad.h"
#include "features/transacciones/pantalla_transacciones.h"
#include "preferencias/idioma.h"
#include "preferencias/notificadores.h"
#include "ui/navegacion/cajon_lateral.h"
#include "ui/navegacion/hoja_inferior.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/dialogo_fecha.h"
#include "ui/widgets/picker_mes.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/reloj.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidgetAction>
#include <memory>

namespace {

// Ligatures of the icon font without an underscore that the screens use;
// any other lower-case word joined by underscores is one too.
const QSet<QString> kLigaduras{
    QStringLiteral("add"),      QStringLiteral("badge"),   QStringLiteral("bolt"),    QStringLiteral("calculate"),
    QStringLiteral("car"),      QStringLiteral("category"), QStringLiteral("check"),  QStringLiteral("checkroom"),
    QStringLiteral("close"),    QStringLiteral("delete"),  QStringLiteral("eco"),     QStringLiteral("edit"),
    QStringLiteral("error"),    QStringLiteral("favorite"), QStringLiteral("fingerprint"), QStringLiteral("flag"),   QStringLiteral("flight"),
    QStringLiteral("folder"),   QStringLiteral("gavel"),   QStringLiteral("gift"),    QStringLiteral("home"),
    QStringLiteral("image"),    QStringLiteral("info"),    QStringLiteral("label"),   QStringLiteral("language"),
    QStringLiteral("lock"),     QStringLiteral("notifications"), QStringLiteral("payments"), QStringLiteral("person"),
    QStringLiteral("pets"),     QStringLiteral("phone"),   QStringLiteral("repeat"),  QStringLiteral("restaurant"),
    QStringLiteral("savings"),  QStringLiteral("school"),  QStringLiteral("search"),  QStringLiteral("sell"),
    QStringLiteral("settings"), QStringLiteral("smartphone"), QStringLiteral("visibility"), QStringLiteral("warning"),
    QStringLiteral("wifi"),
};

// A text counts as a ligature only if it is made entirely of lower-case letters, digits and
// underscores, and also contains an underscore or is in kLigaduras. For example, "south_west"
// passes on its underscore and "add" passes on the list; "Add" fails the pattern because of its
// capital; "12" matches the pattern but has no underscore and is not listed. An empty text fails
// the pattern, so an empty name is never reported as a ligature.
bool pareceLigadura(const QString &texto)
{
    static const QRegularExpression patron(QStringLiteral("^[a-z0-9_]+$"));
    if (!patron.match(texto).hasMatch())
        return false;
    return texto.contains(QLatin1Char('_')) || kLigaduras.contains(texto);
}

// The roles a user operates, and which therefore must have a name; labels and other roles may have
// none.
bool esControl(QAccessible::Role rol)
{
    switch (rol) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::SpinBox:
        return true;
    default:
        return false;
    }
}

QString describir(QWidget *w)
{
    // Names a widget in a report by its class and object name, for example QPushButton
    // "botonNuevo".
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// Every visible widget under `raiz` as assistive technology sees it; what a
// screen reader would misread, one line each.
QStringList revisar(QWidget *raiz)
{
    QStringList problemas;
    QList<QWidget *> widgets = raiz->findChildren<QWidget *>();
    // raiz itself is checked too, and is put first so its problems are listed first.
    widgets.prepend(raiz);
    for (QWidget *w : std::as_const(widgets)) {
        // Hidden widgets are skipped, so a control only counts on a screen where it is visible.
        if (!w->isVisible())
            continue;
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        // A widget with no accessibility interface is not seen by assistive technology, so it is
        // skipped.
        if (!i)
            continue;
        // Name, value and description are each checked, since any of them can be read aloud.
        for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
            if (pareceLigadura(i->text(t)))
                problemas << QStringLiteral("%1 is read as \"%2\"").arg(describir(w), i->text(t));
        // Only control roles must have a name, and a name that is only whitespace counts as none.
        if (esControl(i->role()) && i->text(QAccessible::Name).trimmed().isEmpty())
            problemas << QStringLiteral("%1 has no name").arg(describir(w));
        // A drop-down is named by its label and read its current choice as its value.
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            // With nothing selected (index -1) the box shows its placeholder, so the placeholder
            // is the value expected.
            const QString valor = c->currentIndex() < 0 ? c->placeholderText() : c->currentText();
            if (i->text(QAccessible::Value) != valor)
                problemas << QStringLiteral("%1 reads \"%2\" as its value, shows \"%3\"").arg(describir(w), i->text(QAccessible::Value), valor);
            // The name read must be the accessibleName set on the box, not its current text.
            if (i->text(QAccessible::Name) != c->accessibleName())
                problemas << QStringLiteral("%1 is named \"%2\", not \"%3\"").arg(describir(w), i->text(QAccessible::Name), c->accessibleName());
        }
        // A card that does something on a click is a button that can be pressed.
        if (auto *t = qobject_cast<TarjetaApp *>(w); t && t->pulsable()) {
            QAccessibleActionInterface *acciones = i->actionInterface();
            // A pressable card must have the Button role and offer the press action; if either is
            // lacking, that is one problem.
            if (i->role() != QAccessible::Button || !acciones || !acciones->actionNames().contains(QAccessibleActionInterface::pressAction()))
                problemas << QStringLiteral("%1 acts on a click but is no button to press").arg(describir(w));
        }
        // An icon-only button says what its tooltip says.
        if (auto *b = qobject_cast<QToolButton *>(w); b && pareceLigadura(b->text()) && i->text(QAccessible::Name) != b->toolTip())
            problemas << QStringLiteral("%1 is named \"%2\", its tooltip \"%3\"").arg(describir(w), i->text(QAccessible::Name), b->toolTip());
    }
    return problemas;
}

// Runs revisar and fails with every problem on its own line; do/while(false) makes the macro a
// single statement, and since QVERIFY2 returns from the calling function it only works inside a
// test slot.
#define SIN_PROBLEMAS(w)                                                                                                         \
    do {                                                                                                                         \
        const QStringList problemas_ = revisar(w);                                                                               \
        QVERIFY2(problemas_.isEmpty(), qPrintable(problemas_.join(QLatin1Char('\n'))));                                         \
    } while (false)

QDialog *dialogoVisible()
{
    // Returns the first visible top-level dialog in the order topLevelWidgets gives, or null when
    // none is shown.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// A ledger with something in every section of the dashboard and the list.
void llenarLibro()
{
    using namespace libro_prueba;
    // Dates fall in February and March 2026, around the clock fixed in init at 18 March 2026, so
    // both the current month and the one before have entries.
    const qint64 banco = cuenta(QStringLiteral("Bank"), 1200);
    const qint64 efectivo = cuenta(QStringLiteral("Cash"), 80);
    const Categoria comida = categoria(ambitoPersonal(), QStringLiteral("Food"), QStringLiteral("#E57373"));
    ingreso(banco, QStringLiteral("2026-02-02"), 2500, QStringLiteral("Salary"));
    gasto(banco, QStringLiteral("2026-02-10"), 300, comida.id, QStringLiteral("Groceries"));
    ingreso(banco, QStringLiteral("2026-03-02"), 2600, QStringLiteral("Salary"));
    gasto(banco, QStringLiteral("2026-03-05"), 420, comida.id, QStringLiteral("Groceries"));
    transferencia(banco, efectivo, QStringLiteral("2026-03-06"), 50);
    asignar(*comida.id, QStringLiteral("2026-03"), 400);
    recurrente(QStringLiteral("Internet"), 45, QStringLiteral("gasto"), banco, QStringLiteral("2026-03-10"));
    meta(ambitoPersonal(), QStringLiteral("Trip"), 1000);
}

// The dashboard at the root of a navigator, as the boot manager shows it.
struct Panel {
    // Members are built in declaration order, so both notifiers exist before the panel that is
    // given their addresses.
    NotificadorIdioma idioma;
    NotificadorTema tema;
    // Members are destroyed in reverse order, which takes the navigator down before the notifiers;
    // panel is a raw pointer with no delete here and is handed to the navigator by establecerRaiz.
    std::unique_ptr<Navegador> navegador = std::make_unique<Navegador>();
    PanelPrincipal *panel = new PanelPrincipal(&idioma, &tema, [] {});

    Panel()
    {
        navegador->establecerRaiz(panel);
        navegador->resize(1200, 820);
        // Shown at once, because revisar skips widgets that are not visible.
        navegador->show();
    }
};

} // namespace

class PruebaAccesibilidad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Fonts are loaded once for the whole run, before any screen is built.
        AppTheme::cargarFuentes();
        // English for every test, so the names compared below, such as "Options", are the English
        // texts.
        idioma::aplicar(QStringLiteral("en"));
    }

    void init()
    {
        EntornoPrueba::reiniciar();
        destinos_prueba::restablecer();
        // The clock is fixed at 18 March 2026, 10:30, matching the March dates written by
        // llenarLibro.
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
        PlataformaFalsa::instalar();
    }

    void cleanup()
    {
        // Any dialog a failed test left open is rejected, so dialogoVisible in a later test does
        // not find it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
        destinos_prueba::restablecer();
    }

    void ligaduraReconocida_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ligadura");
        // "south_west" is caught by its underscore, "fingerprint" and "add" only by the list;
        // "Add" and "vs. last month" fail the pattern, and "12" matches it but nothing else.
        QTest::newRow("con guion bajo") << "south_west" << true;
        QTest::newRow("conocida") << "fingerprint" << true;
        QTest::newRow("palabra de icono") << "add" << true;
        QTest::newRow("texto de la interfaz") << "Add" << false;
        QTest::newRow("cifra") << "12" << false;
        QTest::newRow("frase") << "vs. last month" << false;
    }

    void ligaduraReconocida()
    {
        QFETCH(QString, texto);
        QFETCH(bool, ligadura);
        QCOMPARE(pareceLigadura(texto), ligadura);
    }

    // The check itself catches an icon label with no name and an unnamed button.
    void laRevisionVeLoQueFalta()
    {
        QWidget w;
        // A label showing a ligature and a push button with no text: revisar must report exactly
        // these two, the label's problem first.
        auto *l = new QLabel(QStringLiteral("south_west"), &w);
        l->move(0, 0);
        auto *b = new QPushButton(&w);
        b->move(0, 40);
        w.show();
        const QStringList problemas = revisar(&w);
        QCOMPARE(problemas.size(), 2);
        QVERIFY(problemas.first().contains(QStringLiteral("south_west")));
        QVERIFY(problemas.last().contains(QStringLiteral("has no name")));
    }

    void panelPrincipal()
    {
        llenarLibro();
        Panel e;
        // The checks only mean something once the dashboard holds data.
        QVERIFY(e.panel->datos().has_value());
        SIN_PROBLEMAS(e.navegador.get());

        // Each overlay is checked while open and then closed again, so the next check sees only
        // its own widgets.
        e.panel->abrirCajon();
        QTRY_VERIFY(e.panel->cajon()->isVisible());
        SIN_PROBLEMAS(e.panel->cajon());
        QTest::keyClick(e.panel->cajon(), Qt::Key_Escape);
        QTRY_VERIFY(!e.panel->cajon()->isVisible());

        HojaInferior *hoja = e.panel->mostrarNotificaciones();
        QVERIFY(hoja->isVisible());
        SIN_PROBLEMAS(hoja);
        hoja->cerrar();
        // The sheet counts as closed once it is gone from the navigator's children, not merely
        // hidden.
        QTRY_VERIFY(!e.navegador->findChild<HojaInferior *>());
    }

    void dialogosDeAparienciaEIdioma()
    {
        llenarLibro();
        Panel e;
        // A theme is set first, so the theme dialog opens with a choice marked.
        e.tema.establecer(ModoTema::dark);
        // The two dialogs are checked one after the other, each rejected before the next one
        // opens.
        for (QDialog *d : {e.panel->mostrarDialogoTema(), e.panel->mostrarDialogoIdioma()}) {
            QTRY_VERIFY(d->isVisible());
            SIN_PROBLEMAS(d);
            d->reject();
        }
    }

    // The choice in force is exposed as the checked one of a radio group.
    void eleccionActualExpuestaComoMarcada()
    {
        Panel e;
        e.tema.establecer(ModoTema::dark);
        QDialog *d = e.panel->mostrarDialogoTema();
        QTRY_VERIFY(d->isVisible());
        // Of the three theme options, only the dark one set just above may read as checked.
        const QList<std::pair<const char *, bool>> opciones{
            {"opcionTemaSistema", false}, {"opcionTemaClaro", false}, {"opcionTemaOscuro", true}};
        for (const auto &[nombre, marcada] : opciones) {
            auto *b = d->findChild<QAbstractButton *>(QString::fromLatin1(nombre));
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(b);
            // Each option must be a checkable radio button whose checked state matches the mode in
            // force.
            QCOMPARE(i->role(), QAccessible::RadioButton);
            QVERIFY(i->state().checkable);
            QCOMPARE(bool(i->state().checked), marcada);
        }
        d->reject();
        QDialog *idiomas = e.panel->mostrarDialogoIdioma();
        QTRY_VERIFY(idiomas->isVisible());
        auto *ingles = QAccessible::queryAccessibleInterface(idiomas->findChild<QAbstractButton *>(QStringLiteral("opcionIngles")));
        auto *espanol = QAccessible::queryAccessibleInterface(idiomas->findChild<QAbstractButton *>(QStringLiteral("opcionEspanol")));
        // English was applied in initTestCase, so the English option is the checked one.
        QVERIFY(ingles->state().checked);
        QVERIFY(!espanol->state().checked);
        idiomas->reject();
    }

    void listaDeTransacciones()
    {
        llenarLibro();
        Navegador nav;
        // A blank root sits under the pushed screen, as with a screen opened from somewhere else.
        nav.establecerRaiz(new QWidget);
        nav.resize(1000, 800);
        nav.show();
        auto *p = new PantallaTransacciones;
        nav.empujar(p);
        // The list must hold data before it is reviewed.
        QVERIFY(p->datos().has_value());
        // With the search open: its magnifier has a name too.
        p->findChild<QToolButton *>(QStringLiteral("botonBuscar"))->click();
        SIN_PROBLEMAS(&nav);

        // The filters open in a bottom sheet created inside the navigator, found below by type.
        p->findChild<QToolButton *>(QStringLiteral("botonFiltros"))->click();
        auto *hoja = nav.findChild<HojaInferior *>();
        QVERIFY(hoja && hoja->isVisible());
        SIN_PROBLEMAS(hoja);
        hoja->cerrar();
        QTRY_VERIFY(!nav.findChild<HojaInferior *>());
    }

    // The row's menu is a real menu whose entries a screen reader reads.
    void menuDeOpcionesConEntradasConNombre()
    {
        llenarLibro();
        Navegador nav;
        nav.establecerRaiz(new QWidget);
        nav.resize(1000, 800);
        nav.show();
        auto *p = new PantallaTransacciones;
        nav.empujar(p);
        auto *opciones = p->findChild<QToolButton *>(QStringLiteral("botonOpciones"));
        QVERIFY(opciones);
        opciones->click();
        // Once the click has opened it, the menu is found as a child of the options button.
        auto *menu = opciones->findChild<QMenu *>();
        QTRY_VERIFY(menu && menu->isVisible());
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(menu);
        // A popup-menu role with a name, with every child a menu item, is what lets a screen
        // reader announce the entries.
        QCOMPARE(i->role(), QAccessible::PopupMenu);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Options"));
        QStringList entradas;
        for (int n = 0; n < i->childCount(); ++n) {
            QCOMPARE(i->child(n)->role(), QAccessible::MenuItem);
            entradas << i->child(n)->text(QAccessible::Name);
        }
        // Exactly these three entries, in this order.
        QCOMPARE(entradas, (QStringList{QStringLiteral("Edit"), QStringLiteral("Duplicate"), QStringLiteral("Delete")}));
        // Every entry is a plain action: nothing drawn in its place.
        for (QAction *a : menu->actions())
            QVERIFY(!qobject_cast<QWidgetAction *>(a));
        menu->close();
    }

    void bloqueoCuentaYPrivacidad()
    {
        CuentaLocalFalsa cuenta;
        // A local account with a PIN, created before the screens that read it are built.
        cuenta.servicio.crear(false, MetodoCuentaLocal::pin, QStringLiteral("Ana"), QStringLiteral("2580"));
        {
            // Each screen lives in its own block, so it is destroyed before the next one is built.
            PantallaBloqueoLocal p({}, &cuenta.servicio);
            p.resize(800, 700);
            p.show();
            // The check waits until cargando reports false, so the loaded content is what gets
            // reviewed.
            QTRY_VERIFY(!p.cargando());
            SIN_PROBLEMAS(&p);
        }
        {
            PantallaCuentaLocal p(false, {}, {}, &cuenta.servicio);
            p.resize(800, 900);
            p.show();
            QTRY_VERIFY(!p.cargando());
            SIN_PROBLEMAS(&p);
        }
        {
            Navegador nav;
            nav.establecerRaiz(new QWidget);
            nav.resize(800, 900);
            nav.show();
            auto *p = new PantallaPrivacidad({}, &cuenta.servicio);
            nav.empujar(p);
            QTRY_VERIFY(!p->cargando());
            SIN_PROBLEMAS(&nav);
        }
    }

    void cuentaSinConfigurar()
    {
        CuentaLocalFalsa cuenta;
        // The first argument is true here, where bloqueoCuentaYPrivacidad passes false, and no
        // account has been created.
        PantallaCuentaLocal p(true, {}, {}, &cuenta.servicio);
        p.resize(800, 900);
        p.show();
        QTRY_VERIFY(!p.cargando());
        SIN_PROBLEMAS(&p);
    }

    void terminosEIdioma()
    {
        // Empty callbacks: the screens are only looked at, never completed.
        PantallaTerminos terminos([] {});
        terminos.resize(800, 900);
        terminos.show();
        SIN_PROBLEMAS(&terminos);
        PantallaIdioma lengua([](const QString &) {});
        lengua.resize(800, 900);
        lengua.show();
        SIN_PROBLEMAS(&lengua);
    }

    void cadaPaginaDeBienvenida()
    {
        PantallaOnboarding p(nullptr);
        p.resize(800, 900);
        p.show();
        auto *paginas = p.findChild<QStackedWidget *>(QStringLiteral("paginasOnboarding"));
        auto *siguiente = p.findChild<QPushButton *>(QStringLiteral("botonSiguiente"));
        // Walks every page, checking each once it is current, and presses Next after every page
        // except the last.
        for (int pagina = 0; pagina < paginas->count(); ++pagina) {
            QTRY_COMPARE(paginas->currentIndex(), pagina);
            // On page 2 the account name field is filled with "Bank" before that page is checked
            // and left.
            if (pagina == 2)
                p.findChild<CampoTexto *>(QStringLiteral("campoNombreCuenta"))->establecerTexto(QStringLiteral("Bank"));
            SIN_PROBLEMAS(&p);
            if (pagina + 1 < paginas->count())
                siguiente->click();
        }
    }

    void selectoresDeFechaYMes()
    {
        // A date dialog at 18 March 2026, with a range from 1 January 2021 to that same day.
        DialogoFecha fecha(QDate(2026, 3, 18), QDate(2021, 1, 1), QDate(2026, 3, 18));
        fecha.show();
        SIN_PROBLEMAS(&fecha);
        // The calendar's month arrows, found by their object names, must have accessible names.
        for (const char *flecha : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"})
            QVERIFY(!fecha.findChild<QToolButton *>(QString::fromLatin1(flecha))->accessibleName().isEmpty());
        // A month picker from January to March 2026; its callback is ignored.
        PickerMes mes(QDate(2026, 1, 1), QDate(2026, 3, 1), [](QDate) {});
        mes.show();
        SIN_PROBLEMAS(&mes);
    }

    // Each screen that manages the ledger's structure, and its create dialog.
    void pantallasDeEstructura_data()
    {
        // The destination is stored as an int for the column and cast back to Destino in the test.
        QTest::addColumn<int>("destino");
        QTest::newRow("cuentas") << int(Destino::cuentas);
        QTest::newRow("ambitos") << int(Destino::ambitos);
        QTest::newRow("categorias") << int(Destino::categorias);
        QTest::newRow("recurrentes") << int(Destino::recurrentes);
    }

    void pantallasDeEstructura()
    {
        QFETCH(int, destino);
        llenarLibro();
        Navegador nav;
        nav.establecerRaiz(new QWidget);
        nav.resize(1000, 800);
        nav.show();
        Pagina *p = destinos::crear(Destino(destino));
        QVERIFY(p);
        nav.empujar(p);
        // The page must be in the contenido state before it is reviewed.
        QCOMPARE(p->estado(), Pagina::Estado::contenido);
        SIN_PROBLEMAS(&nav);
        // botonNuevo is expected to open a dialog, which is then found as the visible top-level
        // QDialog.
        p->findChild<QAbstractButton *>(QStringLiteral("botonNuevo"))->click();
        QDialog *d = dialogoVisible();
        QVERIFY(d);
        SIN_PROBLEMAS(d);
        d->reject();
    }

    // The tax center's report, the mileage log it leads to, and a trip's dialog.
    // The cash-flow forecast, for every account together and for one.
    void previsionDeCaja()
    {
        llenarLibro();
        Navegador nav;
        nav.establecerRaiz(new QWidget);
        nav.resize(1000, 800);
        nav.show();
        Pagina *p = destinos::crear(Destino::prevision);
        QVERIFY(p);
        nav.empujar(p);
        QCOMPARE(p->estado(), Pagina::Estado::contenido);
        SIN_PROBLEMAS(&nav);
        auto *cuenta = p->findChild<QComboBox *>(QStringLiteral("campoCuenta"));
        QVERIFY(cuenta);
        // Moving from the first entry to index 1 reviews the forecast a second time, with another
        // selection.
        cuenta->setCurrentIndex(1);
        // Deferred deletes are run, so widgets scheduled for deletion by the change are gone
        // before revisar walks the tree.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SIN_PROBLEMAS(&nav);
    }

    void centroFiscalYRegistroDeMillas()
    {
        // The 2024 example ledger plus a meal expense and a trip; the mileage log is then expected
        // to hold two trips.
        const libro_fiscal::Ejemplo ejemplo = libro_fiscal::ejemplo2024();
        libro_fiscal::movimiento(ejemplo.negocio, QStringLiteral("2024-05-05"), QStringLiteral("gasto"), 80,
                                 libro_fiscal::categoria(ejemplo.negocio, QStringLiteral("Lunch"), QStringLiteral("meals")));
        libro_fiscal::viaje(ejemplo.negocio, QStringLiteral("2024-07-07"), 12, QStringLiteral("Supplier"), QStringLiteral("Office"),
                            QStringLiteral("Depot"));
        Navegador nav;
        nav.establecerRaiz(new QWidget);
        nav.resize(1000, 800);
        nav.show();
        auto *centro = new PantallaCentroFiscal;
        nav.empujar(centro);
        // Stepping back twice from the 2026 clock reaches 2024, the year of the example data,
        // which the next check needs to have transactions.
        centro->irAnoAnterior();
        centro->irAnoAnterior();
        QVERIFY(centro->datos() && !centro->datos()->sinMovimientos());
        SIN_PROBLEMAS(&nav);

        centro->abrirRegistroMillas();
        // The mileage log must now be the navigator's current page.
        auto *registro = qobject_cast<PantallaRegistroMillas *>(nav.paginaActual());
        QVERIFY(registro);
        QCOMPARE(registro->viajes().size(), qsizetype(2));
        SIN_PROBLEMAS(&nav);

        // The trip dialog is shown on its own for the log's first trip.
        DialogoMillas dialogo(ejemplo.negocio, registro->viajes().first(), registro);
        dialogo.show();
        SIN_PROBLEMAS(&dialogo);
    }

    // Enter on the focused "+" and on the bottom bar's items, as Space.
    void enterEnLosBotonesDelPanel_data()
    {
        // Return, keypad Enter and Space must all act on the button; Space, which buttons accept
        // out of the box, is the row they are measured against.
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Enter del teclado numerico") << int(Qt::Key_Enter);
        QTest::newRow("Espacio") << int(Qt::Key_Space);
    }

    void enterEnLosBotonesDelPanel()
    {
        QFETCH(int, tecla);
        int formularios = 0;
        // The transaction form is replaced by one that counts its calls and returns a blank page,
        // so one key press must open exactly one form.
        destinos_prueba::establecer(Destino::formTransaccion, [&](const ParametrosDestino &) -> Pagina * {
            ++formularios;
            return new Pagina(QStringLiteral("Form"));
        });
        // One account in the ledger; the test then expects the + button to be visible.
        libro_prueba::cuenta(QStringLiteral("Bank"), 10);
        Panel e;
        // Focus goes only to a widget of the active window.
        e.navegador->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.navegador.get()));
        auto *mas = e.panel->findChild<QAbstractButton *>(QStringLiteral("botonNuevaTransaccion"));
        QVERIFY(mas && mas->isVisible());
        mas->setFocus();
        QVERIFY(mas->hasFocus());
        QTest::keyClick(mas, Qt::Key(tecla));
        QCOMPARE(formularios, 1);
        // The form is closed again before the second key is tried on the bottom bar.
        e.navegador->paginaActual()->cerrar(false);

        auto *itemMas = e.panel->findChild<QAbstractButton *>(QStringLiteral("itemMas"));
        itemMas->setFocus();
        QVERIFY(itemMas->hasFocus());
        QTest::keyClick(itemMas, Qt::Key(tecla));
        // The same key on itemMas must open the drawer.
        QTRY_VERIFY(e.panel->cajon() && e.panel->cajon()->isVisible());
    }
};

ORDAVI_TEST_MAIN(PruebaAccesibilidad)
#include "test_accesibilidad.moc"
