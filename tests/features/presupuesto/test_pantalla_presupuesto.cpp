// The budget screen as the user works it: months, the income card, the mode
// and the assignment dialogs, and what happens when a save fails.
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/presupuesto_repositorio.h"
#include "comun/libro_prueba.h"
#include "features/presupuesto/pantalla_presupuesto.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/idioma.h"
#include "ui/navegacion/aviso.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <memory>

using namespace libro_prueba;

namespace {

qint64 idCategoria(const QString &nombre)
{
    // Returns 0 when no category has that name, because an empty result converts to 0.
    return sql::escalar(db(), QStringLiteral("SELECT id FROM categorias WHERE nombre = ?"), {nombre}).toLongLong();
}

void guardarFila(qint64 categoriaId, const QString &mes, double asignado, double saldoInicial = 0,
                 std::optional<double> porcentaje = std::nullopt)
{
    // Writes one category's month through the repository, with an optional opening balance and
    // percentage, in the same way the screen stores them.
    PresupuestoCategoria pc;
    pc.categoriaId = categoriaId;
    pc.mes = mes;
    pc.asignado = asignado;
    pc.saldoInicial = saldoInicial;
    pc.porcentaje = porcentaje;
    PresupuestoRepositorio().guardarAsignacion(pc);
}

void modoDelMes(const QString &mes, const QString &modo, std::optional<double> ingreso = std::nullopt)
{
    // Stores the month's mode for the personal space. ingreso, when given, becomes the manual
    // income override.
    PresupuestoConfig c;
    c.ambitoId = ambitoPersonal();
    c.mes = mes;
    c.modo = modo;
    c.ingresosOverride = ingreso;
    PresupuestoRepositorio().guardarConfig(c);
}

// Every write of a budget table fails from now on, as on a full disk.
void fallarEscrituras()
{
    // The triggers fire before each INSERT into the two tables and abort it inside the database.
    for (const char *tabla : {"presupuesto_config", "presupuesto_categoria"})
        sql::ejecutar(db(), QStringLiteral("CREATE TRIGGER fallo_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                                .arg(QString::fromLatin1(tabla)));
}

std::unique_ptr<PantallaPresupuesto> abrir()
{
    // The screen is shown so that the visibility-based lookups find its widgets. The extra height
    // gives the cards room.
    auto p = std::make_unique<PantallaPresupuesto>();
    p->resize(800, 1400);
    p->show();
    return p;
}

// A reload replaces the body and deletes the old one later: look-ups take
// what is on screen.
QString texto(QWidget *raiz, const QString &nombre)
{
    for (auto *l : raiz->findChildren<QLabel *>(nombre))
        if (l->isVisibleTo(raiz->window()))
            return l->accessibleName().isEmpty() ? l->text() : l->accessibleName();
    // The placeholder names the missing label, so a failed comparison shows which one was absent.
    return QStringLiteral("<none: %1>").arg(nombre);
}

TarjetaApp *tarjetaDe(QWidget *raiz, qint64 categoriaId)
{
    // Cards carry their category id as a property. Only visible ones count, so cards from a
    // replaced body are skipped.
    for (auto *t : raiz->findChildren<TarjetaApp *>(QStringLiteral("tarjetaCategoria")))
        if (t->property("categoriaId").toLongLong() == categoriaId && t->isVisible())
            return t;
    return nullptr;
}

// The label's text inside one metric cell of a card.
QString metrica(QWidget *tarjeta, const char *celda)
{
    auto *c = tarjeta->findChild<QWidget *>(QString::fromLatin1(celda));
    return c ? c->findChild<QLabel *>(QStringLiteral("valorMetrica"))->text() : QStringLiteral("<none>");
}

QString colorDe(QLabel *l)
{
    // Colour is checked by looking for the theme colour's hex name inside the style sheet text.
    return l->styleSheet();
}

QString avisoActual(QWidget *w)
{
    Aviso *a = Aviso::actual(w);
    // Gives an empty string when no notice is showing.
    return a ? a->text() : QString();
}

// Types as a user types: key by key, through the field's validator.
void teclear(CampoTexto *c, const QString &texto)
{
    // The editor gets focus first, so the key events reach it as they would reach a focused field.
    c->editor()->setFocus();
    c->editor()->selectAll();
    QTest::keyClick(c->editor(), Qt::Key_Backspace);
    QTest::keyClicks(c->editor(), texto);
}

void pegar(CampoTexto *c, const QString &texto)
{
    // The whole text goes in with one insert, as a paste does, rather than key by key.
    c->editor()->selectAll();
    c->editor()->insert(texto);
}

void pulsar(QWidget *raiz, const char *nombre)
{
    QAbstractButton *b = nullptr;
    // The last visible match wins, so hidden buttons from a replaced body are ignored.
    for (auto *c : raiz->findChildren<QAbstractButton *>(QString::fromLatin1(nombre)))
        if (c->isVisibleTo(raiz->window()))
            b = c;
    QVERIFY2(b, nombre);
    // A disabled button fails the test instead of being clicked for no effect.
    QVERIFY2(b->isEnabled(), nombre);
    b->click();
}

} // namespace

class PruebaPantallaPresupuesto : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppTheme::cargarFuentes();
        idioma::aplicar(QStringLiteral("en"));
    }

    void init()
    {
        EntornoPrueba::reiniciar();
        // With the fixed clock, March 2026 is the current month.
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
    }

    void cleanup() { EntornoPrueba::reiniciar(); }

    void abreEnElMesActualYRecorreMeses()
    {
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        guardarFila(comida, QStringLiteral("2026-03"), 300);
        // April has its own 120 assigned on top of what March carries over.
        guardarFila(comida, QStringLiteral("2026-04"), 120);
        auto p = abrir();
        QCOMPARE(p->mes(), QStringLiteral("2026-03"));
        QCOMPARE(texto(p.get(), QStringLiteral("nombreMes")), QStringLiteral("March 2026"));
        QVERIFY(p->findChild<QToolButton *>(QStringLiteral("botonModo"))->isVisible());
        QCOMPARE(metrica(tarjetaDe(p.get(), comida), "celdaAsignado"), QStringLiteral("+$300.00"));

        pulsar(p.get(), "botonMesSiguiente");
        QCOMPARE(p->mes(), QStringLiteral("2026-04"));
        QCOMPARE(texto(p.get(), QStringLiteral("nombreMes")), QStringLiteral("April 2026"));
        // March left 300 unspent.
        QCOMPARE(metrica(tarjetaDe(p.get(), comida), "celdaAnterior"), QStringLiteral("$300.00"));
        QCOMPARE(metrica(tarjetaDe(p.get(), comida), "celdaAsignado"), QStringLiteral("+$120.00"));

        // No bound either way: back past the current month and on.
        for (int i = 0; i < 14; ++i)
            pulsar(p.get(), "botonMesAnterior");
        QCOMPARE(p->mes(), QStringLiteral("2025-02"));
        for (int i = 0; i < 13; ++i)
            pulsar(p.get(), "botonMesSiguiente");
        QCOMPARE(p->mes(), QStringLiteral("2026-03"));
        QCOMPARE(metrica(tarjetaDe(p.get(), comida), "celdaAsignado"), QStringLiteral("+$300.00"));
    }

    // Any space can be budgeted; the choice is the screen's next opening
    // too, unless that space has gone, when the first personal one returns.
    void ambitoElegidoSeRecuerda_data()
    {
        // Each row gives whether the business space has categories, and what happens to it after
        // the first visit: kept, archived or deleted.
        QTest::addColumn<bool>("conCategorias");
        QTest::addColumn<QString>("despues");
        QTest::newRow("negocio que sigue") << true << "sigue";
        QTest::newRow("negocio archivado") << true << "archivado";
        QTest::newRow("negocio vacío que sigue") << false << "sigue";
        QTest::newRow("negocio vacío eliminado") << false << "eliminado";
    }

    void ambitoElegidoSeRecuerda()
    {
        QFETCH(bool, conCategorias);
        QFETCH(QString, despues);
        const qint64 personal = ambitoPersonal();
        const qint64 negocio = ambito(QStringLiteral("Estudio"), true, QStringLiteral("negocio"));
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        // The personal space gets 1000 income and 300 assigned to Comida. When categories are
        // wanted, the business space gets 2500 income, 120 in February, 80 in March and 30 spent.
        ingresoDe(personal, banco, QStringLiteral("2026-03-02"), 1000);
        guardarFila(comida, QStringLiteral("2026-03"), 300);
        qint64 software = 0;
        if (conCategorias) {
            software = *categoria(negocio, QStringLiteral("Software")).id;
            ingresoDe(negocio, banco, QStringLiteral("2026-03-05"), 2500);
            guardarFila(software, QStringLiteral("2026-02"), 120);
            guardarFila(software, QStringLiteral("2026-03"), 80);
            gasto(banco, QStringLiteral("2026-03-10"), 30, software);
        }

        {
            auto p = abrir();
            QCOMPARE(*p->datos()->ambito->id, personal);
            auto *selector = p->findChild<QComboBox *>(QStringLiteral("selectorAmbito"));
            QVERIFY(selector && selector->isVisible());
            QCOMPARE(selector->count(), 2);
            QCOMPARE(selector->currentData().toLongLong(), personal);
            // The keyboard alone chooses.
            selector->setFocus();
            // Down or Up, depending on which side of the current entry the business space sits, so
            // that one key press selects it.
            QTest::keyClick(selector, selector->findData(negocio) > selector->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
            QCOMPARE(*p->datos()->ambito->id, negocio);
            // The choice is stored in the presupuesto_ambito preference as the id written as text.
            QCOMPARE(AlmacenPreferencias::instancia().texto(QStringLiteral("presupuesto_ambito")),
                     std::optional<QString>(QString::number(negocio)));
            QVERIFY(!tarjetaDe(p.get(), comida));
            if (conCategorias) {
                TarjetaApp *t = tarjetaDe(p.get(), software);
                QVERIFY(t);
                // 120 carried from February, 80 assigned in March and 30 spent. The total covers
                // only this space's 80.
                QCOMPARE(metrica(t, "celdaAnterior"), QStringLiteral("$120.00"));
                QCOMPARE(metrica(t, "celdaAsignado"), QStringLiteral("+$80.00"));
                QCOMPARE(metrica(t, "celdaGastado"), QStringLiteral("\u2212$30.00"));
                QCOMPARE(texto(p.get(), QStringLiteral("totalAsignado")), formatearMoneda(80));
            } else {
                QCOMPARE(texto(p.get(), QStringLiteral("sinCategorias")),
                         QStringLiteral("No expense categories in this space.\nCreate one in Categories."));
            }
            // Another month keeps the space.
            pulsar(p.get(), "botonMesSiguiente");
            QCOMPARE(*p->datos()->ambito->id, negocio);
        }

        // The space changes only after the first screen is destroyed at the end of the block
        // above.
        if (despues == QLatin1String("archivado"))
            AmbitoRepositorio().archivar(negocio);
        else if (despues == QLatin1String("eliminado"))
            AmbitoRepositorio().eliminar(negocio);
        auto q = abrir();
        // Only a space that is still there is reopened. An archived or deleted one falls back to
        // the personal space and its Comida card.
        const qint64 esperado = despues == QLatin1String("sigue") ? negocio : personal;
        QCOMPARE(*q->datos()->ambito->id, esperado);
        QCOMPARE(q->findChild<QComboBox *>(QStringLiteral("selectorAmbito"))->currentData().toLongLong(), esperado);
        QCOMPARE(tarjetaDe(q.get(), comida) != nullptr, esperado == personal);
        if (esperado == personal)
            QCOMPARE(metrica(tarjetaDe(q.get(), comida), "celdaAsignado"), QStringLiteral("+$300.00"));
    }

    void sinAmbitoPersonal()
    {
        // All spaces are made inactive, and then only a business space is created.
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET activo = 0"));
        const qint64 estudio = ambito(QStringLiteral("Estudio"), true, QStringLiteral("negocio"));
        const qint64 software = *categoria(estudio, QStringLiteral("Software")).id;
        guardarFila(software, QStringLiteral("2026-03"), 45);
        auto p = abrir();
        QCOMPARE(p->estado(), Pagina::Estado::vacio);
        QCOMPARE(texto(p.get(), QStringLiteral("sinAmbitoPersonal")),
                 QStringLiteral("You have no active personal space.\nCreate one in Spaces first."));
        QVERIFY(!p->findChild<QToolButton *>(QStringLiteral("botonModo"))->isVisible());
        // No edit dialog opens while no space is chosen.
        QVERIFY(!p->mostrarDialogoEdicion(idCategoria(QStringLiteral("Comida"))));

        // The business space is still offered, with nothing chosen yet.
        auto *selector = p->findChild<QComboBox *>(QStringLiteral("selectorAmbito"));
        QVERIFY(selector && selector->isVisible());
        QCOMPARE(selector->count(), 1);
        // An index of -1 with a placeholder means nothing is selected yet.
        QCOMPARE(selector->currentIndex(), -1);
        QCOMPARE(selector->placeholderText(), QStringLiteral("Choose a space"));
        selector->setFocus();
        // Down picks the only entry, which loads that space's content.
        QTest::keyClick(selector, Qt::Key_Down);
        QCOMPARE(p->estado(), Pagina::Estado::contenido);
        QCOMPARE(*p->datos()->ambito->id, estudio);
        QCOMPARE(metrica(tarjetaDe(p.get(), software), "celdaAsignado"), QStringLiteral("+$45.00"));
    }

    void sinCategorias()
    {
        // With every expense category off, the page is empty, but the month strip and the mode
        // button stay and the income card is absent.
        sql::ejecutar(db(), QStringLiteral("UPDATE categorias SET activa = 0 WHERE tipo = 'gasto'"));
        auto p = abrir();
        QCOMPARE(p->estado(), Pagina::Estado::vacio);
        QVERIFY(p->findChild<QWidget *>(QStringLiteral("franjaMes")));
        QCOMPARE(texto(p.get(), QStringLiteral("sinCategorias")),
                 QStringLiteral("No expense categories in this space.\nCreate one in Categories."));
        QVERIFY(!p->findChild<QWidget *>(QStringLiteral("tarjetaIngresos")));
        QVERIFY(p->findChild<QToolButton *>(QStringLiteral("botonModo"))->isVisible());
    }

    void categoriaNuncaPresupuestada()
    {
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        // 42.50 is spent in a category that has no assignment row.
        gasto(banco, QStringLiteral("2026-03-04"), 42.5, comida);
        auto p = abrir();
        TarjetaApp *t = tarjetaDe(p.get(), comida);
        QVERIFY(t);
        QCOMPARE(texto(t, QStringLiteral("nombreCategoria")), QStringLiteral("Food"));
        QCOMPARE(metrica(t, "celdaAnterior"), QStringLiteral("$0.00"));
        QCOMPARE(metrica(t, "celdaAsignado"), QStringLiteral("+$0.00"));
        QCOMPARE(metrica(t, "celdaGastado"), QStringLiteral("\u2212$42.50"));
        // A category never budgeted shows a dash for its balance and gets neither a bar nor a red
        // warning, even with money spent.
        QCOMPARE(texto(t, QStringLiteral("balance")), QStringLiteral("\u2014"));
        QVERIFY(!t->findChild<QWidget *>(QStringLiteral("barraGasto")));
        QVERIFY(!t->findChild<QWidget *>(QStringLiteral("avisoRojo")));
    }

    void barraDeGasto_data()
    {
        QTest::addColumn<double>("gastado");
        QTest::addColumn<int>("color");
        QTest::addColumn<bool>("aviso");
        QTest::addColumn<QString>("balance");
        // Each row is checked against 100 assigned: the spent amount, the expected colorBarra
        // value, whether the red warning shows, and the balance. 100−80 gives $20.00, 100−85 gives
        // $15.00, and 100−130 gives -$30.00.
        QTest::newRow("80 %") << 80.0 << 0 << false << QStringLiteral("$20.00");
        QTest::newRow("85 %") << 85.0 << 1 << false << QStringLiteral("$15.00");
        QTest::newRow("130 %") << 130.0 << 2 << true << QStringLiteral("-$30.00");
    }

    void barraDeGasto()
    {
        QFETCH(double, gastado);
        QFETCH(int, color);
        QFETCH(bool, aviso);
        QFETCH(QString, balance);
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        guardarFila(comida, QStringLiteral("2026-03"), 100);
        gasto(banco, QStringLiteral("2026-03-04"), gastado, comida);
        auto p = abrir();
        TarjetaApp *t = tarjetaDe(p.get(), comida);
        auto *barra = t->findChild<QWidget *>(QStringLiteral("barraGasto"));
        QVERIFY(barra);
        QCOMPARE(barra->property("colorBarra").toInt(), color);
        QCOMPARE(texto(t, QStringLiteral("balance")), balance);
        QCOMPARE(t->findChild<QWidget *>(QStringLiteral("avisoRojo")) != nullptr, aviso);
    }

    void resumenSobrePresupuesto()
    {
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        // 800 plus 450.50 is 1250.50 assigned against 1000 of income, so the summary shows 250.50
        // over budget, with a minus sign in the error colour, and a percentage label of 100%.
        ingresoDe(ambitoPersonal(), banco, QStringLiteral("2026-03-01"), 1000);
        guardarFila(idCategoria(QStringLiteral("Comida")), QStringLiteral("2026-03"), 800);
        guardarFila(idCategoria(QStringLiteral("Ropa")), QStringLiteral("2026-03"), 450.5);
        auto p = abrir();
        QCOMPARE(texto(p.get(), QStringLiteral("totalAsignado")), QStringLiteral("$1,250.50"));
        QCOMPARE(texto(p.get(), QStringLiteral("tituloSinAsignar")), QStringLiteral("Over budget"));
        QCOMPARE(texto(p.get(), QStringLiteral("sinAsignar")), QStringLiteral("\u2212$250.50"));
        QVERIFY(colorDe(p->findChild<QLabel *>(QStringLiteral("sinAsignar"))).contains(AppTheme::actual().error.name(QColor::HexArgb)));
        QCOMPARE(texto(p.get(), QStringLiteral("porcentajeAsignado")), QStringLiteral("100%"));
        QCOMPARE(texto(p.get(), QStringLiteral("ingresoEfectivo")), QStringLiteral("$1,000.00"));
    }

    // ---- The income card ----------------------------------------------------------

    void ingresoManual_data()
    {
        // Each row gives the entry, whether it is pasted, whether it saves, the stored value, and
        // whether the editor stays open.
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<bool>("guarda");
        QTest::addColumn<double>("valor");
        QTest::addColumn<bool>("sigueEditando");
        QTest::newRow("tecleado") << QStringLiteral("1500.5") << false << true << 1500.5 << false;
        // The typed comma is dropped, so "1,500" is stored as 1500.
        QTest::newRow("coma tecleada se descarta") << QStringLiteral("1,500") << false << true << 1500.0 << false;
        QTest::newRow("pegado con miles") << QStringLiteral("$1,500.00") << true << true << 1500.0 << false;
        // An empty entry closes the editor without writing anything.
        QTest::newRow("vacio cierra sin guardar") << QString() << false << false << 0.0 << false;
        // A lone "." cannot be read, so the editor stays open with an error.
        QTest::newRow("ilegible se rechaza") << QStringLiteral(".") << false << false << 0.0 << true;
    }

    void ingresoManual()
    {
        QFETCH(QString, entrada);
        QFETCH(bool, pegado);
        QFETCH(bool, guarda);
        QFETCH(double, valor);
        QFETCH(bool, sigueEditando);
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        ingresoDe(ambitoPersonal(), banco, QStringLiteral("2026-03-01"), 1800);
        // The month is in percentage mode so the test can check that saving the override keeps
        // that mode.
        modoDelMes(QStringLiteral("2026-03"), QStringLiteral("porcentaje"));
        auto p = abrir();
        pulsar(p.get(), "botonIngresoManual");
        CampoTexto *c = interfaz::campoTexto(p.get(), "campoIngresoManual");
        QVERIFY(c);
        if (pegado)
            pegar(c, entrada);
        else
            teclear(c, entrada);
        // Return confirms the entry, as the confirm button does.
        QTest::keyClick(c->editor(), Qt::Key_Return);

        const auto config = PresupuestoRepositorio().obtenerConfig(ambitoPersonal(), QStringLiteral("2026-03"));
        // An override exists only in the rows that save.
        QCOMPARE(config && config->ingresosOverride.has_value(), guarda);
        if (guarda) {
            QCOMPARE(*config->ingresosOverride, valor);
            // The mode of the month is kept.
            QCOMPARE(config->modo, QStringLiteral("porcentaje"));
            QCOMPARE(texto(p.get(), QStringLiteral("ingresoEfectivo")), formatearMoneda(valor));
            // The note still shows the income computed from transactions, next to the manual
            // figure.
            QCOMPARE(texto(p.get(), QStringLiteral("notaIngresos")), QStringLiteral("Calculated from your transactions: $1,800.00"));
            // And back to the computed income.
            pulsar(p.get(), "botonIngresoCalculado");
            // Going back to the computed income clears the override from the stored config.
            QVERIFY(!PresupuestoRepositorio().obtenerConfig(ambitoPersonal(), QStringLiteral("2026-03"))->ingresosOverride);
            QCOMPARE(texto(p.get(), QStringLiteral("ingresoEfectivo")), QStringLiteral("$1,800.00"));
            QCOMPARE(texto(p.get(), QStringLiteral("notaIngresos")), QStringLiteral("Calculated from your transactions"));
            return;
        }
        CampoTexto *sigue = interfaz::campoTexto(p.get(), "campoIngresoManual");
        // The editor stays open only in the unreadable-entry row.
        QCOMPARE(sigue != nullptr && sigue->isVisible(), sigueEditando);
        if (sigueEditando)
            QCOMPARE(sigue->error(), QStringLiteral("Enter a valid amount."));
        else
            QCOMPARE(texto(p.get(), QStringLiteral("ingresoEfectivo")), QStringLiteral("$1,800.00"));
    }

    void escapeCierraElEditorSinGuardar()
    {
        auto p = abrir();
        pulsar(p.get(), "botonIngresoManual");
        CampoTexto *c = interfaz::campoTexto(p.get(), "campoIngresoManual");
        teclear(c, QStringLiteral("900"));
        // Escape closes the editor and writes no config for the month.
        QTest::keyClick(c->editor(), Qt::Key_Escape);
        QVERIFY(!PresupuestoRepositorio().obtenerConfig(ambitoPersonal(), QStringLiteral("2026-03")));
        // The screen stays open; the editor gave way to the button again.
        QVERIFY(p->isVisible());
        // Runs pending deletes, so the closed editor is really gone before the lookup.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!interfaz::campoTexto(p.get(), "campoIngresoManual"));
        // The manual-income button is visible and enabled again.
        pulsar(p.get(), "botonIngresoManual");
    }

    void ingresoManualQueFallaSeInforma()
    {
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        ingresoDe(ambitoPersonal(), banco, QStringLiteral("2026-03-01"), 1800);
        auto p = abrir();
        // The failures are armed after the screen has loaded, so only the save fails.
        fallarEscrituras();
        pulsar(p.get(), "botonIngresoManual");
        teclear(interfaz::campoTexto(p.get(), "campoIngresoManual"), QStringLiteral("2500"));
        pulsar(p.get(), "botonConfirmarIngreso");
        QVERIFY(avisoActual(p.get()).startsWith(QStringLiteral("Error saving: ")));
        // The ledger's own words stay in the log; the person reads the interface's.
        QCOMPARE(avisoActual(p.get()), QStringLiteral("Error saving: the ledger refused the change"));
        // After a failed save, the shown income stays at the computed 1800 and no config row
        // exists.
        QCOMPARE(texto(p.get(), QStringLiteral("ingresoEfectivo")), QStringLiteral("$1,800.00"));
        QVERIFY(!PresupuestoRepositorio().obtenerConfig(ambitoPersonal(), QStringLiteral("2026-03")));
    }

    // ---- The mode dialog ----------------------------------------------------------

    void modoSoloDelMes()
    {
        auto p = abrir();
        // With no config for the month, the dialog opens with manual selected.
        QDialog *d = p->mostrarDialogoModo();
        QVERIFY(d);
        QVERIFY(d->findChild<QAbstractButton *>(QStringLiteral("opcionModoManual"))->isChecked());
        QVERIFY(!d->findChild<QAbstractButton *>(QStringLiteral("opcionModoPorcentaje"))->isChecked());
        // Clicking an option applies it at once, with no confirm step.
        d->findChild<QAbstractButton *>(QStringLiteral("opcionModoPorcentaje"))->click();
        QCOMPARE(p->datos()->vista->modo, QStringLiteral("porcentaje"));
        // The mode belongs to March alone. February and April stay manual, and March keeps
        // percentage when the user comes back to it.
        pulsar(p.get(), "botonMesAnterior");
        QCOMPARE(p->datos()->vista->modo, QStringLiteral("manual"));
        pulsar(p.get(), "botonMesSiguiente");
        pulsar(p.get(), "botonMesSiguiente");
        QCOMPARE(p->datos()->vista->modo, QStringLiteral("manual"));
        pulsar(p.get(), "botonMesAnterior");
        QCOMPARE(p->datos()->vista->modo, QStringLiteral("porcentaje"));
        QDialog *otra = p->mostrarDialogoModo();
        QVERIFY(otra->findChild<QAbstractButton *>(QStringLiteral("opcionModoPorcentaje"))->isChecked());
        // Cancel leaves the month's mode as it was.
        otra->findChild<QAbstractButton *>(QStringLiteral("botonCancelar"))->click();
        QCOMPARE(p->datos()->vista->modo, QStringLiteral("porcentaje"));
    }

    // A screen reader's action on "By percentage" applies it as a click does,
    // and only one choice is ever reported checked.
    void modoDesdeElLectorDePantalla()
    {
        // Qt's standard toggle action name, which screen readers use.
        const QString accion = QAccessibleActionInterface::toggleAction();
        auto p = abrir();
        QDialog *d = p->mostrarDialogoModo();
        QPointer<QDialog> vigilado(d);
        auto *manual = d->findChild<QAbstractButton *>(QStringLiteral("opcionModoManual"));
        auto *porcentaje = d->findChild<QAbstractButton *>(QStringLiteral("opcionModoPorcentaje"));
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(porcentaje);
        QVERIFY(i && i->actionInterface());
        QVERIFY(i->actionInterface()->actionNames().contains(accion));
        // The action may be applied later than the call, so the mode is polled.
        i->actionInterface()->doAction(accion);
        QTRY_COMPARE(p->datos()->vista->modo, QStringLiteral("porcentaje"));
        // The dialog may already be gone. The check that both options are never checked together
        // runs only while it is still alive.
        if (vigilado)
            QVERIFY(!(manual->isChecked() && porcentaje->isChecked()));
        QTRY_VERIFY(!vigilado || !vigilado->isVisible());
    }

    void modoQueFallaSeInforma()
    {
        auto p = abrir();
        fallarEscrituras();
        // A failed save shows a notice, leaves the mode at manual, and the page keeps its content.
        p->mostrarDialogoModo()->findChild<QAbstractButton *>(QStringLiteral("opcionModoPorcentaje"))->click();
        QVERIFY(avisoActual(p.get()).startsWith(QStringLiteral("Error saving: ")));
        QCOMPARE(p->datos()->vista->modo, QStringLiteral("manual"));
        QCOMPARE(p->estado(), Pagina::Estado::contenido);
    }

    // ---- The assignment dialog -------------------------------------------------------

    void primerMesConSaldoNegativo()
    {
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        auto p = abrir();
        QDialog *d = p->mostrarDialogoEdicion(comida);
        QVERIFY(d);
        CampoTexto *saldo = interfaz::campoTexto(d, "campoSaldoInicial");
        QVERIFY(saldo);
        auto *signo = d->findChild<QToolButton *>(QStringLiteral("botonSigno"));
        // The sign button switches between "+" and "−" and changes its tooltip to match.
        QCOMPARE(signo->text(), QStringLiteral("+"));
        QCOMPARE(signo->toolTip(), QStringLiteral("Positivo"));
        signo->click();
        QCOMPARE(signo->text(), QStringLiteral("\u2212"));
        QCOMPARE(signo->toolTip(), QStringLiteral("Negativo (deuda)"));
        // 50 typed under the minus sign is stored as −50 opening balance, next to 300 assigned.
        teclear(saldo, QStringLiteral("50"));
        teclear(interfaz::campoTexto(d, "campoMonto"), QStringLiteral("300"));
        QPointer<QDialog> vigilado(d);
        pulsar(d, "botonGuardar");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!vigilado || !vigilado->isVisible());
        const auto fila = PresupuestoRepositorio().obtenerAsignacion(comida, QStringLiteral("2026-03"));
        QVERIFY(fila);
        QCOMPARE(fila->saldoInicial, -50.0);
        QCOMPARE(fila->asignado, 300.0);
        TarjetaApp *t = tarjetaDe(p.get(), comida);
        QCOMPARE(metrica(t, "celdaAnterior"), QStringLiteral("-$50.00"));
        // The negative carried amount is drawn in the theme's error colour.
        const QString rojo = AppTheme::actual().error.name(QColor::HexArgb);
        QVERIFY(colorDe(t->findChild<QWidget *>(QStringLiteral("celdaAnterior"))->findChild<QLabel *>(QStringLiteral("valorMetrica"))).contains(rojo));

        // Opened again, the stored balance comes back with its sign.
        QDialog *otra = p->mostrarDialogoEdicion(comida);
        // When the dialog opens again, the field shows the size 50.00 and the button carries the
        // sign.
        QCOMPARE(interfaz::campoTexto(otra, "campoSaldoInicial")->texto(), QStringLiteral("50.00"));
        QCOMPARE(otra->findChild<QToolButton *>(QStringLiteral("botonSigno"))->text(), QStringLiteral("\u2212"));
        QCOMPARE(interfaz::campoTexto(otra, "campoMonto")->texto(), QStringLiteral("300.00"));
        otra->reject();
    }

    // What is typed at once is the month's assignment, never the opening
    // balance above it.
    void loTecleadoAlAbrirEsLoAsignado_data()
    {
        // Each row gives whether February has an assignment, which makes March a later month, the
        // mode, and which field should have focus on opening.
        QTest::addColumn<bool>("mesAnterior");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QByteArray>("campo");
        QTest::newRow("primer mes") << false << QStringLiteral("manual") << QByteArray("campoMonto");
        QTest::newRow("primer mes en porcentaje") << false << QStringLiteral("porcentaje") << QByteArray("campoPorcentaje");
        QTest::newRow("mes posterior") << true << QStringLiteral("manual") << QByteArray("campoMonto");
    }

    void loTecleadoAlAbrirEsLoAsignado()
    {
        QFETCH(bool, mesAnterior);
        QFETCH(QString, modo);
        QFETCH(QByteArray, campo);
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        if (mesAnterior)
            guardarFila(comida, QStringLiteral("2026-02"), 100);
        // The 2000 override gives percentage mode an income to work from.
        modoDelMes(QStringLiteral("2026-03"), modo, 2000);
        auto p = abrir();
        QDialog *d = p->mostrarDialogoEdicion(comida);
        QVERIFY(d);
        // The window must be active before focusWidget can report the focused editor.
        QVERIFY(QTest::qWaitForWindowActive(d));
        CampoTexto *esperado = interfaz::campoTexto(d, campo.constData());
        QCOMPARE(QApplication::focusWidget(), esperado->editor());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15"));
        QCOMPARE(esperado->texto(), QStringLiteral("15"));
        // The opening-balance field exists only in a category's first month. When it is there, it
        // must stay empty.
        if (CampoTexto *saldo = interfaz::campoTexto(d, "campoSaldoInicial"))
            QCOMPARE(saldo->texto(), QString());
        pulsar(d, "botonGuardar");
        const auto fila = PresupuestoRepositorio().obtenerAsignacion(comida, QStringLiteral("2026-03"));
        QVERIFY(fila);
        QCOMPARE(fila->saldoInicial, 0.0);
        // In percentage mode the 15 typed is the percentage. In manual mode it is the amount.
        QCOMPARE(modo == QStringLiteral("porcentaje") ? fila->porcentaje.value_or(0) : fila->asignado, 15.0);
    }

    void mesPosteriorNoPideSaldo()
    {
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        // February has 100 assigned and an opening balance of 40.
        guardarFila(comida, QStringLiteral("2026-02"), 100, 40);
        auto p = abrir();
        QDialog *d = p->mostrarDialogoEdicion(comida);
        // In a later month neither the opening balance field nor the sign button is offered.
        QVERIFY(!interfaz::campoTexto(d, "campoSaldoInicial"));
        QVERIFY(!d->findChild<QToolButton *>(QStringLiteral("botonSigno")));
        // "1,250.75" is stored as 1250.75.
        teclear(interfaz::campoTexto(d, "campoMonto"), QStringLiteral("1,250.75"));
        pulsar(d, "botonGuardar");
        const auto fila = PresupuestoRepositorio().obtenerAsignacion(comida, QStringLiteral("2026-03"));
        QCOMPARE(fila->asignado, 1250.75);
        QCOMPARE(fila->saldoInicial, 0.0);
        // February's opening balance still counts: 40 + 100 carried in.
        QCOMPARE(metrica(tarjetaDe(p.get(), comida), "celdaAnterior"), QStringLiteral("$140.00"));
    }

    void porcentajeLlenaElMonto_data()
    {
        QTest::addColumn<double>("ingreso");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<bool>("linea");
        // 12% of 3000 is 360.00, and the equivalent line shows it. With no income, the amount
        // keeps the stored 75.00 and the line is hidden.
        QTest::newRow("ingreso 3000") << 3000.0 << QStringLiteral("360.00") << true;
        QTest::newRow("sin ingreso") << 0.0 << QStringLiteral("75.00") << false;
    }

    void porcentajeLlenaElMonto()
    {
        QFETCH(double, ingreso);
        QFETCH(QString, monto);
        QFETCH(bool, linea);
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        // A February row makes March a later month for this category.
        guardarFila(comida, QStringLiteral("2026-02"), 10);
        guardarFila(comida, QStringLiteral("2026-03"), 75);
        modoDelMes(QStringLiteral("2026-03"), QStringLiteral("porcentaje"), ingreso);
        auto p = abrir();
        QDialog *d = p->mostrarDialogoEdicion(comida);
        CampoTexto *porcentaje = interfaz::campoTexto(d, "campoPorcentaje");
        QVERIFY(porcentaje);
        // In percentage mode the amount is derived, so its field is read-only.
        QVERIFY(interfaz::campoTexto(d, "campoMonto")->editor()->isReadOnly());
        teclear(porcentaje, QStringLiteral("12"));
        QCOMPARE(interfaz::campoTexto(d, "campoMonto")->texto(), monto);
        auto *equivalente = d->findChild<QLabel *>(QStringLiteral("lineaEquivalente"));
        QCOMPARE(equivalente->isVisible(), linea);
        if (linea)
            QCOMPARE(equivalente->text(), QStringLiteral("= $360.00"));
        pulsar(d, "botonGuardar");
        const auto fila = PresupuestoRepositorio().obtenerAsignacion(comida, QStringLiteral("2026-03"));
        QCOMPARE(fila->porcentaje, std::optional<double>(12));
        // The stored amount is the one the dialog showed.
        QCOMPARE(fila->asignado, monto.toDouble());
    }

    void porcentajeGuardadoAbreRedondeado()
    {
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        guardarFila(comida, QStringLiteral("2026-02"), 10);
        // 12.5% is stored, which is 375 of the 3000 income.
        guardarFila(comida, QStringLiteral("2026-03"), 375, 0, 12.5);
        modoDelMes(QStringLiteral("2026-03"), QStringLiteral("porcentaje"), 3000);
        auto p = abrir();
        // The card's chip and the dialog both show whole percentages.
        QCOMPARE(texto(tarjetaDe(p.get(), comida), QStringLiteral("chipPorcentaje")), QStringLiteral("13%"));
        QDialog *d = p->mostrarDialogoEdicion(comida);
        // The dialog shows 13, and saving stores 13 in place of 12.5.
        QCOMPARE(interfaz::campoTexto(d, "campoPorcentaje")->texto(), QStringLiteral("13"));
        pulsar(d, "botonGuardar");
        QCOMPARE(PresupuestoRepositorio().obtenerAsignacion(comida, QStringLiteral("2026-03"))->porcentaje, std::optional<double>(13));
    }

    void montoIlegibleNoSeGuarda()
    {
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        auto p = abrir();
        QDialog *d = p->mostrarDialogoEdicion(comida);
        // A lone "." is not a number, so the save is refused with a field error and no row is
        // written.
        teclear(interfaz::campoTexto(d, "campoMonto"), QStringLiteral("."));
        pulsar(d, "botonGuardar");
        QVERIFY(d->isVisible());
        QCOMPARE(interfaz::campoTexto(d, "campoMonto")->error(), QStringLiteral("Enter a valid amount."));
        QVERIFY(!PresupuestoRepositorio().obtenerAsignacion(comida, QStringLiteral("2026-03")));
        d->reject();
    }

    void asignacionQueFallaDejaLasCifras()
    {
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        guardarFila(comida, QStringLiteral("2026-03"), 200);
        auto p = abrir();
        // The failures are armed after loading, so the 200 already shown stays on screen.
        fallarEscrituras();
        QDialog *d = p->mostrarDialogoEdicion(comida);
        teclear(interfaz::campoTexto(d, "campoMonto"), QStringLiteral("999"));
        pulsar(d, "botonGuardar");
        QVERIFY(avisoActual(p.get()).startsWith(QStringLiteral("Error saving: ")));
        // Both the card and the stored row keep 200 after the failed save.
        QCOMPARE(metrica(tarjetaDe(p.get(), comida), "celdaAsignado"), QStringLiteral("+$200.00"));
        QCOMPARE(PresupuestoRepositorio().obtenerAsignacion(comida, QStringLiteral("2026-03"))->asignado, 200.0);
    }

    void errorDeCargaYReintento()
    {
        // Renaming the config table makes the whole load fail.
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE presupuesto_config RENAME TO presupuesto_config_aparte"));
        auto p = abrir();
        QCOMPARE(p->estado(), Pagina::Estado::error);
        QVERIFY(texto(p.get(), QStringLiteral("errorCarga")).startsWith(QStringLiteral("Error loading:")));
        // The error state replaces the content, month strip included.
        QVERIFY(!p->findChild<QWidget *>(QStringLiteral("franjaMes")));
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE presupuesto_config_aparte RENAME TO presupuesto_config"));
        // Once the table is restored, the retry button reloads the page into content.
        pulsar(p.get(), "botonReintentar");
        QCOMPARE(p->estado(), Pagina::Estado::contenido);
    }
};

ORDAVI_TEST_MAIN(PruebaPantallaPresupuesto)
#include "test_pantalla_presupuesto.moc"
