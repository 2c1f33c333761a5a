/*
 * Drives the onboarding screen through its four pages (0 welcome and privacy, 1 space name, 2
 * account, 3 last page with Finish) with buttons, keys, swipes and direct calls, then reads the
 * database to see what finishing wrote. The page is finished by pressing Next on page 3. Tests
 * check that an empty name stops every way forward, that categories and balances are saved as
 * chosen, and that a failed save leaves nothing behind. The helpers count rows and pick the seeded
 * or the newest space by id. Each test starts from a reset environment with the database already
 * seeded, and that seed holds one space and nine categories.
 */
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "comun/textos_plataforma.h"
#include "database/base_datos.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/sql.h"
#include "features/onboarding/pantalla_onboarding.h"
#include "features/presupuesto/datos_presupuesto.h"
#include "preferencias/idioma.h"
#include "preferencias/preferencias_onboarding.h"
#include "ui/navegacion/aviso.h"
#include "ui/widgets/campo_texto.h"
#include "utilidades/nombres.h"
#include "utilidades/reloj.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

using interfaz::boton;
using interfaz::campoTexto;

namespace {

SQLite::Database &db() { return BaseDatos::instancia().db(); }

qint64 contar(const QString &tabla)
{
    // The table name is spliced into the SQL text, so only fixed table names are passed here.
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toLongLong();
}

// The space created by the onboarding: the newest, next to the seeded one.
Ambito espacioNuevo()
{
    // The empty starting Ambito has no id, so the first row is always taken, and any later row
    // with a higher id replaces it. The result is the most recently created space, and callers
    // dereference its id, so at least one space must exist.
    const QList<Ambito> todos = AmbitoRepositorio().obtenerTodos(false);
    Ambito r;
    for (const Ambito &a : todos)
        if (!r.id || *a.id > *r.id)
            r = a;
    return r;
}

Ambito espacioSembrado()
{
    // Same scan, keeping the lowest id, which is the space the seed created before the test added
    // any.
    const QList<Ambito> todos = AmbitoRepositorio().obtenerTodos(false);
    Ambito r;
    for (const Ambito &a : todos)
        if (!r.id || *a.id < *r.id)
            r = a;
    return r;
}

} // namespace

class PruebaPantallaOnboarding : public QObject {
    Q_OBJECT

    // Moves to the last page with an account name typed.
    void llegarAlFinal(PantallaOnboarding &p, const QString &cuenta = QStringLiteral("Checking"))
    {
        // Two Next presses from page 0 pass the privacy page and the space page. A name is typed
        // to unlock Next on the account page, and the third press reaches page 3. The caller must
        // start on page 0 with a non-empty space name.
        boton(&p, "botonSiguiente")->click();
        boton(&p, "botonSiguiente")->click();
        campoTexto(&p, "campoNombreCuenta")->establecerTexto(cuenta);
        boton(&p, "botonSiguiente")->click();
        QCOMPARE(p.pagina(), 3);
    }

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        // Touching the database here opens and seeds it before the screen is built, which the row
        // counts below depend on: one space and nine categories.
        db();
    }

    void primeraPagina()
    {
        // A null callback is accepted; the screen then simply has nobody to tell when it finishes.
        PantallaOnboarding p(nullptr);
        QCOMPARE(p.pagina(), 0);
        QVERIFY(boton(&p, "botonAtras")->isHidden());
        QVERIFY(boton(&p, "botonSiguiente")->isEnabled());
        QCOMPARE(boton(&p, "botonSiguiente")->text(), QStringLiteral("Next"));
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("tituloPrivacidad"))->text(), QStringLiteral("Free, private, and local"));
        QCOMPARE(campoTexto(&p, "campoNombreEspacio")->texto(), QStringLiteral("Personal"));
        // Without a choice, the account type starts as bank.
        QCOMPARE(p.tipoCuenta(), QStringLiteral("banco"));
    }

    // The privacy page promises only what this desktop does: no sync.
    void primeraPaginaHablaDeEstaPlataforma_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("sinSync");
        QTest::newRow("en") << "en" << "your data stays on this computer";
        QTest::newRow("es") << "es" << "tus datos se quedan en este equipo";
    }

    void primeraPaginaHablaDeEstaPlataforma()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, sinSync);
        idioma::aplicar(codigo);
        // English is restored even when a check fails early, because later tests compare English
        // texts.
        const auto volver = qScopeGuard([] { idioma::aplicar(QStringLiteral("en")); });
        PantallaOnboarding p(nullptr);
        const QString todo = textos_plataforma::visibles(&p);
        // The whole visible text is printed on failure to show which wording was found.
        QVERIFY2(textos_plataforma::ajenoEn(todo).isEmpty(), qPrintable(todo));
        QVERIFY2(todo.contains(sinSync), qPrintable(todo));
    }

    void nombreDelEspacioVacioDeshabilitaSiguiente()
    {
        PantallaOnboarding p(nullptr);
        boton(&p, "botonSiguiente")->click();
        QCOMPARE(p.pagina(), 1);
        QVERIFY(!boton(&p, "botonAtras")->isHidden());
        QVERIFY(boton(&p, "botonSiguiente")->isEnabled());
        // A name of only spaces counts as empty, so it disables Next just as a cleared field
        // would.
        campoTexto(&p, "campoNombreEspacio")->establecerTexto(QStringLiteral("   "));
        QVERIFY(!boton(&p, "botonSiguiente")->isEnabled());
        // Neither Enter nor a direct call gets past it.
        QTest::keyClick(&p, Qt::Key_Return);
        // Calling siguiente directly is blocked too, so the check lives in the page logic and not
        // only in the button state.
        p.siguiente();
        QCOMPARE(p.pagina(), 1);
        campoTexto(&p, "campoNombreEspacio")->establecerTexto(QStringLiteral("Casa"));
        QVERIFY(boton(&p, "botonSiguiente")->isEnabled());
    }

    void cuentaSinNombreDeshabilitaSiguiente()
    {
        PantallaOnboarding p(nullptr);
        boton(&p, "botonSiguiente")->click();
        boton(&p, "botonSiguiente")->click();
        QCOMPARE(p.pagina(), 2);
        QVERIFY(!boton(&p, "botonSiguiente")->isEnabled());
        // Typing real keys into the editor must update the button as establecerTexto does.
        QTest::keyClicks(campoTexto(&p, "campoNombreCuenta")->editor(), QStringLiteral("Wallet"));
        QVERIFY(boton(&p, "botonSiguiente")->isEnabled());
        boton(&p, "botonSiguiente")->click();
        QCOMPARE(p.pagina(), 3);
        // The last page relabels Next as its finish button, and going back restores the "Next"
        // label.
        QCOMPARE(boton(&p, "botonSiguiente")->text(), QStringLiteral("Go to Ordavi Finance"));
        QVERIFY(boton(&p, "botonSiguiente")->isEnabled());
        boton(&p, "botonAtras")->click();
        QCOMPARE(p.pagina(), 2);
        QCOMPARE(boton(&p, "botonSiguiente")->text(), QStringLiteral("Next"));
    }

    void tecladoAvanzaYRetrocede()
    {
        PantallaOnboarding p(nullptr);
        // The widget is shown so the key events go to a visible window.
        p.show();
        QTest::keyClick(&p, Qt::Key_Return);
        QCOMPARE(p.pagina(), 1);
        QTest::keyClick(&p, Qt::Key_Return);
        QCOMPARE(p.pagina(), 2);
        // No account name yet: Enter stays.
        QTest::keyClick(&p, Qt::Key_Return);
        QCOMPARE(p.pagina(), 2);
        // Escape goes back one page and puts focus in the space name field. The alternative lets
        // the check pass where the window never becomes active and so cannot take focus.
        QTest::keyClick(&p, Qt::Key_Escape);
        QCOMPARE(p.pagina(), 1);
        QTRY_VERIFY(campoTexto(&p, "campoNombreEspacio")->editor()->hasFocus() || !p.isActiveWindow());
    }

    void deslizarPasaPaginasSinSaltarseLaValidacion()
    {
        PantallaOnboarding p(nullptr);
        // A real size and an exposed window give the labels true geometry, which the drags below
        // measure.
        p.resize(800, 600);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        auto *titulo = p.findChild<QLabel *>(QStringLiteral("tituloPrivacidad"));
        const QPoint centro = titulo->rect().center();
        QTest::mousePress(titulo, Qt::LeftButton, {}, centro);
        // Releasing 200 px to the left of the press is a swipe forward, the same as Next.
        QTest::mouseRelease(titulo, Qt::LeftButton, {}, centro - QPoint(200, 0));
        QCOMPARE(p.pagina(), 1);
        // The old page is hidden only once the switch finishes, so this polls instead of checking
        // at once.
        QTRY_VERIFY(!p.findChild<QWidget *>(QStringLiteral("paginaOnboarding0"))->isVisible());

        // An empty name stops a swipe forward as it stops Next.
        campoTexto(&p, "campoNombreEspacio")->establecerTexto(QString());
        auto *texto = p.findChild<QLabel *>(QStringLiteral("textoEspacio"));
        QTest::mousePress(texto, Qt::LeftButton, {}, texto->rect().center());
        QTest::mouseRelease(texto, Qt::LeftButton, {}, texto->rect().center() - QPoint(200, 0));
        QCOMPARE(p.pagina(), 1);
        // Backwards is always allowed; a short drag is only a click.
        QTest::mousePress(texto, Qt::LeftButton, {}, texto->rect().center());
        // A 20 px drag is too short to count as a swipe and is treated as a click, so the page
        // stays.
        QTest::mouseRelease(texto, Qt::LeftButton, {}, texto->rect().center() + QPoint(20, 0));
        QCOMPARE(p.pagina(), 1);
        QTest::mousePress(texto, Qt::LeftButton, {}, texto->rect().center());
        // 200 px to the right goes back to page 0 even with the name still empty.
        QTest::mouseRelease(texto, Qt::LeftButton, {}, texto->rect().center() + QPoint(200, 0));
        QCOMPARE(p.pagina(), 0);
    }

    void ordenDeMarcado()
    {
        PantallaOnboarding p(nullptr);
        const QStringList gastos = PantallaOnboarding::gastosDisponibles();
        const QStringList ingresos = PantallaOnboarding::ingresosDisponibles();
        // Ten expense chips and four income chips are offered; chip object names carry the index
        // into these lists, so chipGasto9 is the tenth expense.
        QCOMPARE(gastos.size(), 10);
        QCOMPARE(ingresos, QStringList({QStringLiteral("Salary"), QStringLiteral("Freelance"), QStringLiteral("Investments"), QStringLiteral("Other income")}));
        auto *comida = boton(&p, "chipGasto0");
        auto *salud = boton(&p, "chipGasto3");
        auto *viajes = boton(&p, "chipGasto9");
        auto *sueldo = boton(&p, "chipIngreso0");
        QCOMPARE(comida->text(), QStringLiteral("Food"));
        QCOMPARE(salud->text(), QStringLiteral("Health"));
        QCOMPARE(viajes->text(), QStringLiteral("Travel"));
        QCOMPARE(sueldo->text(), QStringLiteral("Salary"));
        // Nothing is preselected.
        QVERIFY(p.gastosElegidos().isEmpty() && p.ingresosElegidos().isEmpty());
        viajes->click();
        comida->click();
        salud->click();
        // The second click on Travel unticks it, so only Food and Health remain, in that order.
        viajes->click(); // untick
        sueldo->click();
        QCOMPARE(p.gastosElegidos(), QStringList({QStringLiteral("Food"), QStringLiteral("Health")}));
        QCOMPARE(p.ingresosElegidos(), QStringList({QStringLiteral("Salary")}));

        // A name other than the suggested one makes finishing create a new space instead of
        // filling the seeded one.
        campoTexto(&p, "campoNombreEspacio")->establecerTexto(QStringLiteral("Hogar"));
        llegarAlFinal(p);
        boton(&p, "botonSiguiente")->click();
        const Ambito nuevo = espacioNuevo();
        // Expenses come before income, and orden counts across both kinds: Food 0, Health 1,
        // Salary 2.
        const QList<Fila> filas = sql::consultar(db(), QStringLiteral("SELECT nombre, tipo, orden FROM categorias WHERE ambito_id = ? ORDER BY orden"), {*nuevo.id});
        QCOMPARE(filas.size(), 3);
        QCOMPARE(filas[0].value("nombre").toString(), QStringLiteral("Food"));
        QCOMPARE(filas[0].value("tipo").toString(), QStringLiteral("gasto"));
        QCOMPARE(filas[0].value("orden").toLongLong(), 0);
        QCOMPARE(filas[1].value("nombre").toString(), QStringLiteral("Health"));
        QCOMPARE(filas[1].value("orden").toLongLong(), 1);
        QCOMPARE(filas[2].value("nombre").toString(), QStringLiteral("Salary"));
        QCOMPARE(filas[2].value("tipo").toString(), QStringLiteral("ingreso"));
        QCOMPARE(filas[2].value("orden").toLongLong(), 2);
        for (const Categoria &c : CategoriaRepositorio().obtenerPorAmbito(*nuevo.id)) {
            // Categories picked here carry no icon, color, seed code or schedule line, and all are
            // active.
            QVERIFY(!c.icono && !c.color && !c.codigoSemilla && !c.scheduleCLinea);
            QVERIFY(c.activa);
        }
    }

    void saldoDesdeTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("saldo");
        // An empty field gives a zero balance.
        QTest::newRow("vacío") << QString() << 0.0;
        QTest::newRow("entero") << QStringLiteral("250") << 250.0;
        QTest::newRow("decimales") << QStringLiteral("1234.56") << 1234.56;
        // A comma is read as the decimal point, so "12,5" is 12.5.
        QTest::newRow("coma decimal") << QStringLiteral("12,5") << 12.5;
        QTest::newRow("dos puntos") << QStringLiteral("1.2.3") << 0.0;
        // The comma counts as a second point, so "1,234.50" is rejected to zero just like "1.2.3".
        QTest::newRow("coma y punto son dos puntos") << QStringLiteral("1,234.50") << 0.0;
        QTest::newRow("solo punto") << QStringLiteral(".") << 0.0;
        // A leading point is allowed: ".5" is 0.5, but a lone "." is zero.
        QTest::newRow("punto inicial") << QStringLiteral(".5") << 0.5;
        QTest::newRow("letras") << QStringLiteral("abc") << 0.0;
        // Four hundred nines overflow a double, and the result is zero, not infinity.
        QTest::newRow("desbordado") << QStringLiteral("9").repeated(400) << 0.0;
    }

    void saldoDesdeTexto()
    {
        QFETCH(QString, texto);
        QFETCH(double, saldo);
        QCOMPARE(PantallaOnboarding::saldoDesdeTexto(texto), saldo);
    }

    void saldoSoloAceptaDigitosYPunto()
    {
        PantallaOnboarding p(nullptr);
        QLineEdit *saldo = campoTexto(&p, "campoSaldo")->editor();
        // Typing keeps only digits and one point: "1a2,3.4-5" loses a, the comma and the minus,
        // leaving "123.45". A comma set directly through establecerTexto, as in
        // terminarConSaldoYComa, still reaches saldoDesdeTexto.
        QTest::keyClicks(saldo, QStringLiteral("1a2,3.4-5"));
        QCOMPARE(saldo->text(), QStringLiteral("123.45"));
    }

    void terminarSinCategorias()
    {
        // A fixed clock makes the creation stamps predictable and comparable.
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(9, 15)));
        int completados = 0;
        PantallaOnboarding p([&] { ++completados; });
        boton(&p, "botonSiguiente")->click();
        // Surrounding spaces are trimmed before saving, as the stored "Hogar" shows.
        campoTexto(&p, "campoNombreEspacio")->establecerTexto(QStringLiteral("  Hogar  "));
        boton(&p, "botonSiguiente")->click();
        campoTexto(&p, "campoNombreCuenta")->establecerTexto(QStringLiteral(" Efectivo diario "));
        boton(&p, "chipTipo_efectivo")->click();
        QCOMPARE(p.tipoCuenta(), QStringLiteral("efectivo"));
        // An invalid balance does not block finishing; it is saved as zero.
        campoTexto(&p, "campoSaldo")->establecerTexto(QStringLiteral("1.2.3"));
        boton(&p, "botonSiguiente")->click();
        boton(&p, "botonSiguiente")->click();

        QCOMPARE(completados, 1);
        QVERIFY(PreferenciasOnboarding().estaCompletado());
        const QList<Ambito> espacios = AmbitoRepositorio().obtenerTodos(false);
        // The seeded space stays beside the new one and keeps its nine categories, while the new
        // space gets none because no chip was ticked.
        QCOMPARE(espacios.size(), 2);
        const Ambito sembrado = espacioSembrado();
        QCOMPARE(sembrado.nombre, QStringLiteral("Personal"));
        const Ambito nuevo = espacioNuevo();
        QCOMPARE(nuevo.nombre, QStringLiteral("Hogar"));
        QCOMPARE(nuevo.tipo, QStringLiteral("personal"));
        QVERIFY(nuevo.activo);
        QCOMPARE(nuevo.orden, 0);
        QCOMPARE(CategoriaRepositorio().obtenerPorAmbito(*sembrado.id).size(), 9);
        QCOMPARE(CategoriaRepositorio().obtenerPorAmbito(*nuevo.id, false).size(), 0);

        const QList<Cuenta> cuentas = CuentaRepositorio().obtenerTodos(false);
        QCOMPARE(cuentas.size(), 1);
        QCOMPARE(cuentas[0].nombre, QStringLiteral("Efectivo diario"));
        QCOMPARE(cuentas[0].tipo, QStringLiteral("efectivo"));
        QCOMPARE(cuentas[0].saldoInicial, 0.0);
        // The account currency is always USD; the screen offers no choice of it.
        QCOMPARE(cuentas[0].moneda, QStringLiteral("USD"));
        QVERIFY(cuentas[0].activa);
        // One moment for every row.
        QCOMPARE(cuentas[0].creadoEn, nuevo.creadoEn);
        QVERIFY(nuevo.creadoEn.startsWith(QStringLiteral("2026-03-18T09:15")));
    }

    void terminarConSaldoYComa()
    {
        PantallaOnboarding p(nullptr);
        boton(&p, "botonSiguiente")->click();
        boton(&p, "botonSiguiente")->click();
        campoTexto(&p, "campoNombreCuenta")->establecerTexto(QStringLiteral("Bank of Ana"));
        // The comma balance "1520,75" is saved as 1520.75, and the default bank type is kept.
        campoTexto(&p, "campoSaldo")->establecerTexto(QStringLiteral("1520,75"));
        boton(&p, "botonSiguiente")->click();
        boton(&p, "botonSiguiente")->click();
        const QList<Cuenta> cuentas = CuentaRepositorio().obtenerTodos(false);
        QCOMPARE(cuentas.size(), 1);
        QCOMPARE(cuentas[0].tipo, QStringLiteral("banco"));
        QCOMPARE(cuentas[0].saldoInicial, 1520.75);
        // The suggested name is the seeded space's: no second "Personal".
        QCOMPARE(contar(QStringLiteral("ambitos")), 1);
    }

    // Keeping the suggested name fills the seeded space, the one the budget
    // opens on, so what was ticked can be budgeted at once.
    void nombreSugeridoLlenaElEspacioSembrado()
    {
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(9, 15)));
        const qint64 sembrado = *espacioSembrado().id;
        PantallaOnboarding p(nullptr);
        // Food and Salary already exist in the seeded space with seed codes, so ticking them must
        // not add copies. Travel and Freelance have no seed code and are added.
        boton(&p, "chipGasto0")->click(); // Food, seeded there already
        boton(&p, "chipGasto9")->click(); // Travel
        boton(&p, "chipIngreso1")->click(); // Freelance
        boton(&p, "chipIngreso0")->click(); // Salary, seeded there already
        llegarAlFinal(p);
        QCOMPARE(campoTexto(&p, "campoNombreEspacio")->texto(), QStringLiteral("Personal"));
        boton(&p, "botonSiguiente")->click();

        QCOMPARE(contar(QStringLiteral("ambitos")), 1);
        QCOMPARE(contar(QStringLiteral("cuentas")), 1);
        // Rows without a seed code are exactly those the onboarding added. Travel takes orden 7 in
        // the seeded space, and the total grows from nine to eleven.
        const QList<Fila> nuevas = sql::consultar(
            db(), QStringLiteral("SELECT nombre, tipo, orden FROM categorias WHERE ambito_id = ? AND codigo_semilla IS NULL ORDER BY orden"),
            {sembrado});
        QCOMPARE(nuevas.size(), 2);
        QCOMPARE(nuevas[0].value("nombre").toString(), QStringLiteral("Travel"));
        QCOMPARE(nuevas[0].value("orden").toLongLong(), 7);
        QCOMPARE(nuevas[1].value("nombre").toString(), QStringLiteral("Freelance"));
        QCOMPARE(nuevas[1].value("tipo").toString(), QStringLiteral("ingreso"));
        QCOMPARE(contar(QStringLiteral("categorias")), 11);

        // The budget for that month opens on the seeded space, and the newly added Travel already
        // shows there as a row.
        const DatosPresupuesto presupuesto = DatosPresupuesto::cargar(QStringLiteral("2026-03"));
        QVERIFY(presupuesto.ambito && presupuesto.vista);
        QCOMPARE(*presupuesto.ambito->id, sembrado);
        QStringList filas;
        for (const FilaPresupuesto &f : presupuesto.vista->filas)
            filas << f.categoria.nombre;
        QVERIFY2(filas.contains(QStringLiteral("Travel")), qPrintable(filas.join(QLatin1Char(','))));
        // The name is counted, not just looked up, so a second copy of that seeded category would
        // fail here.
        QCOMPARE(filas.count(QStringLiteral("Comida")), 1);
    }

    // The same limit as the dialogs that edit these names later, so a name
    // chosen here is never one they must cut.
    void nombresConElLimiteDeLosDialogos_data()
    {
        QTest::addColumn<QByteArray>("campo");
        QTest::newRow("espacio") << QByteArray("campoNombreEspacio");
        QTest::newRow("cuenta") << QByteArray("campoNombreCuenta");
    }

    void nombresConElLimiteDeLosDialogos()
    {
        QFETCH(QByteArray, campo);
        PantallaOnboarding p(nullptr);
        CampoTexto *c = campoTexto(&p, campo.constData());
        // The space field starts as "Personal", so it is cleared to make the typed length exact.
        c->editor()->clear();
        // Five characters past the limit are typed; the field keeps exactly kLongitudMaxima of
        // them.
        QTest::keyClicks(c->editor(), QStringLiteral("n").repeated(nombres::kLongitudMaxima + 5));
        QCOMPARE(c->texto().size(), nombres::kLongitudMaxima);
        QLabel *contador = nullptr;
        // Each name field has its own label named contadorNombre, so the one whose parent holds
        // this field is picked.
        for (QLabel *l : p.findChildren<QLabel *>(QStringLiteral("contadorNombre")))
            if (l->parentWidget()->isAncestorOf(c))
                contador = l;
        QVERIFY(contador);
        // At the limit the counter shows both numbers and a notice, here 100 of 100.
        QCOMPARE(contador->text(), QStringLiteral("100 / 100 · limit reached"));
    }

    void codigosSemillaDeLoOfrecido()
    {
        // Only eight offered names map to seed codes. Travel and Freelance have none, so they are
        // always added as new categories.
        const QHash<QString, QString> codigos = PantallaOnboarding::codigosSemilla();
        QCOMPARE(codigos.value(QStringLiteral("Food")), QStringLiteral("seed_food"));
        QCOMPARE(codigos.value(QStringLiteral("Transportation")), QStringLiteral("seed_transport"));
        QCOMPARE(codigos.value(QStringLiteral("Clothing")), QStringLiteral("seed_clothing"));
        QCOMPARE(codigos.value(QStringLiteral("Salary")), QStringLiteral("seed_salary"));
        QCOMPARE(codigos.value(QStringLiteral("Other income")), QStringLiteral("seed_other_income"));
        QVERIFY(!codigos.contains(QStringLiteral("Travel")));
        QVERIFY(!codigos.contains(QStringLiteral("Freelance")));
        QCOMPARE(codigos.size(), 8);
    }

    void unFalloNoDejaNadaYReintentarCreaUnSoloEspacio()
    {
        // Any category insert fails, after the space and account went in.
        sql::ejecutar(db(), QStringLiteral("CREATE TRIGGER falla_categoria BEFORE INSERT ON categorias "
                                           "BEGIN SELECT RAISE(ABORT, 'categoria rechazada'); END"));
        int completados = 0;
        PantallaOnboarding p([&] { ++completados; });
        p.show();
        boton(&p, "chipGasto0")->click();
        campoTexto(&p, "campoNombreEspacio")->establecerTexto(QStringLiteral("Hogar"));
        llegarAlFinal(p);
        boton(&p, "botonSiguiente")->click();

        // After the failure nothing remains: counts return to the seed (one space, no account,
        // nine categories). Onboarding is not marked done, the callback is not called, a notice
        // shows the error, and Next works again.
        QCOMPARE(completados, 0);
        QVERIFY(!p.guardando());
        QVERIFY(boton(&p, "botonSiguiente")->isEnabled());
        QVERIFY(!PreferenciasOnboarding().estaCompletado());
        QVERIFY(Aviso::actual(&p));
        QCOMPARE(Aviso::actual(&p)->text(), QStringLiteral("Error saving: the ledger refused the change"));
        QCOMPARE(contar(QStringLiteral("ambitos")), 1);
        QCOMPARE(contar(QStringLiteral("cuentas")), 0);
        QCOMPARE(contar(QStringLiteral("categorias")), 9);

        sql::ejecutar(db(), QStringLiteral("DROP TRIGGER falla_categoria"));
        // With the trigger gone, the same screen retries and writes exactly one new space, one
        // account and the Food category, bringing categories to ten.
        boton(&p, "botonSiguiente")->click();
        QCOMPARE(completados, 1);
        QCOMPARE(contar(QStringLiteral("ambitos")), 2);
        QCOMPARE(contar(QStringLiteral("cuentas")), 1);
        QCOMPARE(contar(QStringLiteral("categorias")), 10);
    }

    void pulsarOtraVezTrasTerminarNoDuplica()
    {
        int completados = 0;
        PantallaOnboarding p([&] { ++completados; });
        campoTexto(&p, "campoNombreEspacio")->establecerTexto(QStringLiteral("Hogar"));
        llegarAlFinal(p);
        boton(&p, "botonSiguiente")->click();
        // After a successful finish the screen stays in its saving state with both buttons
        // disabled. A direct siguiente call and Return then add nothing, and the callback has run
        // only once.
        QVERIFY(p.guardando());
        QVERIFY(!boton(&p, "botonSiguiente")->isEnabled());
        QVERIFY(!boton(&p, "botonAtras")->isEnabled());
        p.siguiente();
        QTest::keyClick(&p, Qt::Key_Return);
        QCOMPARE(completados, 1);
        QCOMPARE(contar(QStringLiteral("ambitos")), 2);
        QCOMPARE(contar(QStringLiteral("cuentas")), 1);
    }
};

ORDAVI_TEST_MAIN(PruebaPantallaOnboarding)
#include "test_pantalla_onboarding.moc"
