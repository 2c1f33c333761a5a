/*
 * Tests the account register: RegistroCuenta, which loads a page at a time and then calls
 * cargarMas while hayMas holds, along with ModeloRegistro, PantallaRegistroCuenta and the accounts
 * screen's route into it. Expected figures are rebuilt independently from the raw transacciones
 * rows in integer cents, summing up from the opening balance. They are then compared with the
 * register, which works down from the current balance. montar seeds a ledger full of edge cases.
 * simular replaces a navigation destination with a counting factory so tests can see what was
 * opened and with which parameters, and cleanup undoes it.
 */
#include "comun/accesibilidad_prueba.h"
#include "comun/destinos_prueba.h"
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "comun/libro_prueba.h"
#include "comun/pantallas_estructura.h"
#include "database/errores.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "features/cuentas/datos_registro.h"
#include "features/cuentas/modelo_registro.h"
#include "features/cuentas/pantalla_cuentas.h"
#include "features/cuentas/pantalla_registro_cuenta.h"
#include "ui/widgets/dialogo_fecha.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QListView>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace libro_prueba;

namespace {

// The balance rule written out once more, row by row and from the opening
// balance up, to check the register that walks down from the current one.
qint64 efectoEsperado(const Transaccion &t, qint64 cuentaId)
{
    // Rounds to whole cents before summing so floating-point error cannot build up: 12.3 becomes
    // 1230.
    const qint64 c = std::llround(t.monto * 100);
    qint64 e = 0;
    // An income adds to its own account. Every other kind subtracts, including a transfer out.
    if (t.cuentaId == cuentaId)
        e += t.tipo == QLatin1String("ingreso") ? c : -c;
    // A transfer adds to its destination. A transfer to itself both subtracts and adds, so 50 nets
    // 0, which textoEfecto shows as $0.00.
    if (t.cuentaDestinoId == cuentaId && t.tipo == QLatin1String("transferencia"))
        e += c;
    return e;
}

// One expected register row: the transaction id, its signed effect in cents and the balance in
// cents after it.
struct Esperada {
    qint64 id = 0;
    qint64 efecto = 0;
    qint64 saldo = 0;
};

// Every row touching the account, newest day first and, within a day, the
// highest id first, with the balance after each summed from the opening one.
QList<Esperada> esperadas(qint64 cuentaId)
{
    // Reads the table directly instead of through the repositories, so the check does not share
    // their code.
    QList<Transaccion> todas;
    for (const Fila &f : sql::consultar(db(), QStringLiteral("SELECT * FROM transacciones")))
        todas << Transaccion::fromMap(f);
    QList<Transaccion> propias;
    for (const Transaccion &t : todas)
        if (t.cuentaId == cuentaId || (t.cuentaDestinoId == cuentaId && t.tipo == QLatin1String("transferencia")))
            propias << t;
    // Oldest first by ISO date string, then by id. Prepending below then yields the register's
    // order, newest day and highest id first.
    std::sort(propias.begin(), propias.end(),
              [](const Transaccion &a, const Transaccion &b) { return a.fecha != b.fecha ? a.fecha < b.fecha : *a.id < *b.id; });
    const double inicial = sql::escalar(db(), QStringLiteral("SELECT saldo_inicial FROM cuentas WHERE id = ?"), {cuentaId}).toDouble();
    // The running sum starts at the opening balance in cents, for example 250.5 becomes 25050.
    qint64 saldo = std::llround(inicial * 100);
    QList<Esperada> r;
    for (const Transaccion &t : propias) {
        const qint64 e = efectoEsperado(t, cuentaId);
        saldo += e;
        r.prepend({*t.id, e, saldo});
    }
    return r;
}

// Balance at the end of dia. Comparing ISO date strings with <= takes in every row of that day.
// Rows of other accounts add 0 through efectoEsperado, so no account filter is needed.
qint64 saldoEsperadoEn(qint64 cuentaId, const QString &dia)
{
    const double inicial = sql::escalar(db(), QStringLiteral("SELECT saldo_inicial FROM cuentas WHERE id = ?"), {cuentaId}).toDouble();
    qint64 saldo = std::llround(inicial * 100);
    for (const Fila &f : sql::consultar(db(), QStringLiteral("SELECT * FROM transacciones WHERE fecha <= ?"), {dia}))
        saldo += efectoEsperado(Transaccion::fromMap(f), cuentaId);
    return saldo;
}

// The ids of the three seeded accounts, plus the deleted transaction's id, which stays 0 when
// montar(false) adds none.
struct Libro {
    qint64 banco = 0;
    qint64 ahorro = 0;
    qint64 cartera = 0;
    qint64 borrada = 0;
};

// Shorthand for nueva with the category fixed at kComida.
Transaccion fila(const QString &fecha, const QString &descripcion, double monto, const QString &tipo, qint64 cuenta,
                 std::optional<qint64> destino = std::nullopt)
{
    return nueva(fecha, descripcion, monto, tipo, cuenta, kComida, destino);
}

// Transfers both ways, a transfer to itself, several rows on one day, month
// and year edges, a leap day, a future row and movements of other accounts.
Libro montar(bool conBorrada)
{
    // Opening balances of 1000, 250.50 and -20.25 cover a whole, a fractional and a negative
    // start.
    Libro l;
    l.banco = cuenta(QStringLiteral("Checking"), 1000);
    l.ahorro = cuenta(QStringLiteral("Savings"), 250.5);
    l.cartera = cuenta(QStringLiteral("Wallet"), -20.25);
    guardar(fila(QStringLiteral("2024-02-29"), QStringLiteral("Leap lunch"), 12.3, QStringLiteral("gasto"), l.banco));
    guardar(fila(QStringLiteral("2025-01-31"), QStringLiteral("Salary"), 2500, QStringLiteral("ingreso"), l.banco));
    guardar(fila(QStringLiteral("2025-01-31"), QStringLiteral("Rent"), 1200.75, QStringLiteral("gasto"), l.banco));
    guardar(fila(QStringLiteral("2025-01-31"), QStringLiteral("To savings"), 300, QStringLiteral("transferencia"), l.banco, l.ahorro));
    guardar(fila(QStringLiteral("2025-02-01"), QStringLiteral("From savings"), 75.1, QStringLiteral("transferencia"), l.ahorro, l.banco));
    guardar(fila(QStringLiteral("2025-02-01"), QStringLiteral("Cash out"), 40, QStringLiteral("transferencia"), l.banco, l.cartera));
    // The self-transfer shares 2025-06-01 with the optional deleted row and the row recorded after
    // it.
    guardar(fila(QStringLiteral("2025-06-01"), QStringLiteral("Itself"), 50, QStringLiteral("transferencia"), l.banco, l.banco));
    guardar(fila(QStringLiteral("2025-12-31"), QStringLiteral("Party"), 45, QStringLiteral("gasto"), l.banco));
    // 2026-01-01 is before the pinned today of 2026-03-18, while the 2026-05-01 row below is in
    // the future.
    guardar(fila(QStringLiteral("2026-01-01"), QStringLiteral("Interest"), 0.07, QStringLiteral("ingreso"), l.banco));
    guardar(fila(QStringLiteral("2026-01-01"), QStringLiteral("Coffee"), 3.5, QStringLiteral("gasto"), l.cartera));
    guardar(fila(QStringLiteral("2026-01-01"), QStringLiteral("Savings to wallet"), 10, QStringLiteral("transferencia"), l.ahorro, l.cartera));
    guardar(fila(QStringLiteral("2026-05-01"), QStringLiteral("Planned"), 99.99, QStringLiteral("gasto"), l.banco));
    if (conBorrada) {
        // The deleted row is removed after a later row on the same day was saved. The register
        // must skip it without shifting that day's other rows.
        l.borrada = guardar(fila(QStringLiteral("2025-06-01"), QStringLiteral("Mistake"), 500, QStringLiteral("gasto"), l.banco));
        guardar(fila(QStringLiteral("2025-06-01"), QStringLiteral("After the mistake"), 1.25, QStringLiteral("ingreso"), l.banco));
        TransaccionRepositorio().eliminar(l.borrada);
    }
    return l;
}

// Any name other than "banco" or "ahorro" selects the wallet.
qint64 elegir(const Libro &l, const QString &cual)
{
    return cual == QLatin1String("banco") ? l.banco : cual == QLatin1String("ahorro") ? l.ahorro : l.cartera;
}

// pagina is the number of rows per page. Loading until hayMas is false joins every page, so page
// cuts fall in different places for each size.
RegistroCuenta completo(qint64 id, int pagina)
{
    RegistroCuenta r = RegistroCuenta::cargar(id, pagina);
    while (r.hayMas())
        r.cargarMas();
    return r;
}

// A page standing in for a screen that the register opens.
struct Abierta {
    int veces = 0;
    ParametrosDestino parametros;
};

// With real set, the actual page is built through fabricaDestino; otherwise a placeholder page
// titled "Simulada" is built. The record is shared with the factory so the test can read it later.
std::shared_ptr<Abierta> simular(Destino d, bool real)
{
    auto registro = std::make_shared<Abierta>();
    destinos_prueba::establecer(d, [registro, d, real](const ParametrosDestino &p) -> Pagina * {
        ++registro->veces;
        registro->parametros = p;
        return real ? fabricaDestino(d)(p) : new Pagina(QStringLiteral("Simulada"));
    });
    return registro;
}

} // namespace

class TestRegistroCuenta : public QObject {
    Q_OBJECT

private slots:
    // Pins today to 2026-03-18, so the 2026-05-01 row is in the future and the date picker
    // defaults to this day.
    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
    }
    void cleanup()
    {
        // Undoes any simular override before the environment reset.
        destinos_prueba::restablecer();
        QCOMPARE(dialogos::respuestasPendientes(), 0);
        EntornoPrueba::reiniciar();
    }

    // 3 accounts × 4 page sizes × with and without a deleted row gives 24 rows. A size of 100 fits
    // the whole history on one page.
    void saldosCorridos_data()
    {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<bool>("borrada");
        for (const char *c : {"banco", "ahorro", "cartera"})
            for (int p : {1, 2, 3, 100})
                for (bool b : {false, true})
                    QTest::addRow("%s, página %d%s", c, p, b ? ", con una borrada" : "") << QString::fromLatin1(c) << p << b;
    }

    // Every row with the balance after it, newest first, however the pages
    // fall; the newest row's balance is the current balance, and the row
    // under the oldest is the opening balance.
    void saldosCorridos()
    {
        QFETCH(QString, cuenta);
        QFETCH(int, pagina);
        QFETCH(bool, borrada);
        const Libro l = montar(borrada);
        const qint64 id = elegir(l, cuenta);
        const RegistroCuenta r = completo(id, pagina);
        const QList<Esperada> e = esperadas(id);
        // Same row count, then id, effect and balance row by row, in the same order.
        QCOMPARE(r.filas().size(), e.size());
        for (qsizetype i = 0; i < e.size(); ++i) {
            QCOMPARE(*r.filas()[i].transaccion.id, e[i].id);
            QCOMPARE(r.filas()[i].efectoCentavos, e[i].efecto);
            QCOMPARE(r.filas()[i].saldoCentavos, e[i].saldo);
        }
        if (borrada)
            for (const FilaRegistro &f : r.filas())
                QVERIFY(f.transaccion.id != l.borrada);
        // Compared as formatted money because calcularSaldoActual returns dollars, while the
        // register keeps cents.
        QCOMPARE(formatearMoneda(reglas_registro::dolares(r.filas().first().saldoCentavos)),
                 formatearMoneda(CuentaRepositorio().calcularSaldoActual(id)));
        // The balance under the oldest row must equal the opening balance.
        QCOMPARE(r.saldoAntesDeLaUltima(), r.saldoInicialCentavos());
    }

    // Within a day the last recorded comes first, whatever its kind or
    // amount, and pages cut inside a day keep that order.
    void ordenDentroDelDia_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::newRow("una por página") << 1;
        QTest::newRow("dos por página") << 2;
        QTest::newRow("todas") << 50;
    }

    // Three rows share 2025-03-03, one of them an incoming transfer. They must come out in reverse
    // order of saving, however the amounts or kinds differ.
    void ordenDentroDelDia()
    {
        QFETCH(int, pagina);
        const qint64 banco = cuenta(QStringLiteral("Checking"), 10);
        const qint64 otra = cuenta(QStringLiteral("Other"), 0);
        const qint64 a = guardar(fila(QStringLiteral("2025-03-03"), QStringLiteral("A"), 900, QStringLiteral("ingreso"), banco));
        const qint64 b = guardar(fila(QStringLiteral("2025-03-03"), QStringLiteral("B"), 1, QStringLiteral("gasto"), banco));
        const qint64 c = guardar(fila(QStringLiteral("2025-03-03"), QStringLiteral("C"), 5, QStringLiteral("transferencia"), otra, banco));
        const qint64 antes = guardar(fila(QStringLiteral("2025-03-02"), QStringLiteral("D"), 2, QStringLiteral("gasto"), banco));
        const qint64 despues = guardar(fila(QStringLiteral("2025-03-04"), QStringLiteral("E"), 3, QStringLiteral("gasto"), banco));
        const RegistroCuenta r = completo(banco, pagina);
        QList<qint64> ids;
        for (const FilaRegistro &f : r.filas())
            ids << *f.transaccion.id;
        QCOMPARE(ids, (QList<qint64>{despues, c, b, a, antes}));
        // 10 − 2 + 900 − 1 + 5 − 3
        QCOMPARE(r.filas().first().saldoCentavos, qint64(90900));
    }

    // The days cover the edges around the leap day, month and year changes, the future row, and
    // 2020, which is before any row and leaves just the opening balance.
    void saldoEnFecha_data()
    {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QDate>("dia");
        const QList<QDate> dias{QDate(2024, 2, 28), QDate(2024, 2, 29), QDate(2024, 3, 1),  QDate(2025, 1, 30),
                                QDate(2025, 1, 31), QDate(2025, 2, 1),  QDate(2025, 12, 31), QDate(2026, 1, 1),
                                QDate(2026, 1, 2),  QDate(2026, 4, 30), QDate(2026, 5, 1),  QDate(2020, 1, 1)};
        for (const char *c : {"banco", "ahorro", "cartera"})
            for (const QDate &d : dias)
                QTest::addRow("%s %s", c, qPrintable(d.toString(Qt::ISODate))) << QString::fromLatin1(c) << d;
    }

    // The end of a day counts every row of that day and none of the next.
    void saldoEnFecha()
    {
        QFETCH(QString, cuenta);
        QFETCH(QDate, dia);
        const Libro l = montar(true);
        const qint64 id = elegir(l, cuenta);
        // Uses the default page size; the balance at a date must not depend on how many rows are
        // loaded.
        const RegistroCuenta r = RegistroCuenta::cargar(id);
        const qint64 esperado = saldoEsperadoEn(id, dia.toString(Qt::ISODate));
        QCOMPARE(r.saldoEnFechaCentavos(dia), esperado);
        // The same figure as the register's row that ends the day.
        const RegistroCuenta todo = completo(id, 100);
        // Days before every row end at the opening balance.
        qint64 deLaLista = todo.saldoAntesDeLaUltima();
        // The rows run newest first, so the first one dated on or before the day is the last row
        // of that day.
        for (const FilaRegistro &f : todo.filas())
            if (f.transaccion.fecha <= dia.toString(Qt::ISODate)) {
                deLaLista = f.saldoCentavos;
                break;
            }
        QCOMPARE(esperado, deLaLista);
    }

    // Unknown id 4242: loading throws ErrorArgumentoInvalido, while the screen shows its error
    // state instead of letting the exception escape.
    void cuentaInexistente()
    {
        QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, RegistroCuenta::cargar(4242));
        auto *p = new PantallaRegistroCuenta(4242, QStringLiteral("Gone"));
        interfaz::Ventana v(p);
        QCOMPARE(p->estado(), Pagina::Estado::error);
    }

    // The newest row's balance is what the accounts screen shows, and each
    // way of activating an account opens its register.
    // From the account's menu; a click on the card still opens its details.
    void abrirDesdeCuentas()
    {
        const Libro l = montar(true);
        // Real pages are built here, so the register that opens can be inspected as well as
        // counted.
        const auto abierta = simular(Destino::registroCuenta, true);
        auto *cuentas = new PantallaCuentas;
        interfaz::Ventana v(cuentas);
        QWidget *tarjeta = pantallas::tarjeta(cuentas, "tarjetaCuenta", "cuentaId", l.banco);
        QVERIFY(tarjeta);
        // The card's balance text, which both the first register row and the header must match.
        const QString mostrado = tarjeta->findChild<QLabel *>(QStringLiteral("saldoCuenta"))->text();
        pantallas::menu(tarjeta, "accionRegistro");
        // Gives pending events a turn before checking what was opened.
        QCoreApplication::processEvents();
        QCOMPARE(abierta->veces, 1);
        QCOMPARE(abierta->parametros.idCuenta, std::optional<qint64>(l.banco));
        auto *registro = qobject_cast<PantallaRegistroCuenta *>(v.actual());
        QVERIFY(registro);
        QCOMPARE(registro->estado(), Pagina::Estado::contenido);
        QCOMPARE(registro->findChild<QLabel *>(QStringLiteral("tituloPagina"))->text(), QStringLiteral("Register — Checking"));
        // The newest row's balance is the current balance the accounts card shows.
        QCOMPARE(registro->modelo()->index(0).data(ModeloRegistro::rolSaldo).toString(), mostrado);
        QCOMPARE(registro->findChild<QLabel *>(QStringLiteral("saldoActual"))->text(), mostrado);
        // The register is read-only: no dialog of the accounts screen opened.
        QVERIFY(!cuentas->findChild<DialogoCuenta *>());
        // Escape goes back to the accounts.
        QTest::keyClick(registro->lista(), Qt::Key_Escape);
        // Lets the back navigation settle before checking the current page.
        pantallas::asentar();
        QCOMPARE(v.actual(), cuentas);
    }

    // The menu keeps editing one entry away.
    void menuConRegistroPrimero()
    {
        const qint64 id = cuenta(QStringLiteral("Checking"), 5);
        PantallaCuentas p;
        // Register comes first, so editing moves to the second entry.
        auto *m = pantallas::tarjeta(&p, "tarjetaCuenta", "cuentaId", id)->findChild<MenuOpciones *>();
        QStringList nombres;
        for (QAction *a : m->actions())
            nombres << a->objectName();
        QCOMPARE(nombres, (QStringList{QStringLiteral("accionRegistro"), QStringLiteral("accionEditar"), QStringLiteral("accionArchivar"),
                                       QStringLiteral("accionEliminar")}));
        QCOMPARE(m->actions().first()->text(), QStringLiteral("Register"));
    }

    // A long history reads a page at a time as the list scrolls, and ends
    // with the opening balance.
    void paginasAlDesplazar()
    {
        const qint64 banco = cuenta(QStringLiteral("Checking"), 100);
        // Two full pages plus 37 rows, saved three to a day, with every fifth row an income.
        const int total = RegistroCuenta::kPagina * 2 + 37;
        // All inserts run in one database transaction.
        sql::enTransaccion(db(), [&] {
            for (int i = 0; i < total; ++i)
                guardar(fila(QDate(2024, 1, 1).addDays(i / 3).toString(Qt::ISODate), QStringLiteral("Row %1").arg(i), 1 + i % 7,
                             i % 5 == 0 ? QStringLiteral("ingreso") : QStringLiteral("gasto"), banco));
        });
        auto *p = new PantallaRegistroCuenta(banco);
        interfaz::Ventana v(p);
        ModeloRegistro *m = p->modelo();
        // Only the first page is loaded when the screen opens.
        QCOMPARE(m->rowCount(), RegistroCuenta::kPagina);
        QVERIFY(m->canFetchMore({}));
        // Scrolling to the bottom pulls the next page. The loop stops after 10 turns, so a fetch
        // that never ends fails the test instead of hanging it.
        for (int vueltas = 0; vueltas < 10 && m->canFetchMore({}); ++vueltas) {
            p->lista()->scrollToBottom();
            QCoreApplication::processEvents();
        }
        QVERIFY(!m->canFetchMore({}));
        // Every transaction plus one opening-balance row at the end.
        QCOMPARE(m->rowCount(), total + 1);
        QVERIFY(m->esApertura(total));
        // The opening row carries the 100.00 opening balance, that is 10000 cents.
        QCOMPARE(m->index(total).data(ModeloRegistro::rolSaldoCentavos).toLongLong(), qint64(10000));
        // The oldest transaction's balance minus its own effect gives back the opening balance.
        QCOMPARE(m->index(total - 1).data(ModeloRegistro::rolSaldoCentavos).toLongLong()
                     - m->index(total - 1).data(ModeloRegistro::rolEfecto).toLongLong(),
                 qint64(10000));
        const QList<Esperada> e = esperadas(banco);
        for (int i = 0; i < total; ++i)
            QCOMPARE(m->index(i).data(ModeloRegistro::rolSaldoCentavos).toLongLong(), e[i].saldo);
    }

    // A page that cannot be read says so and keeps the rows already shown.
    void paginaQueFalla()
    {
        // kPagina + 5 rows on one day, so exactly one more page of 5 rows remains after the first.
        const qint64 banco = cuenta(QStringLiteral("Checking"), 0);
        sql::enTransaccion(db(), [&] {
            for (int i = 0; i < RegistroCuenta::kPagina + 5; ++i)
                guardar(fila(QStringLiteral("2025-05-05"), QStringLiteral("Row"), 1, QStringLiteral("gasto"), banco));
        });
        auto *p = new PantallaRegistroCuenta(banco);
        interfaz::Ventana v(p);
        ModeloRegistro *m = p->modelo();
        // Renaming the table makes the next page's query fail. It is restored right after the
        // fetch so the rest of the test and cleanup can use it.
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE transacciones RENAME TO transacciones_apartadas"));
        m->fetchMore({});
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE transacciones_apartadas RENAME TO transacciones"));
        // The first page stays, no further fetch is offered, and a notice explains the failure.
        QCOMPARE(m->rowCount(), RegistroCuenta::kPagina);
        QVERIFY(!m->canFetchMore({}));
        QVERIFY(pantallas::aviso(p).startsWith(QStringLiteral("Error loading the register. ")));
    }

    // A screen reader hears the date, description, amount and balance; the
    // keys move along the list and Enter opens the row's transaction.
    void accesibleYTeclado()
    {
        const Libro l = montar(false);
        // A placeholder page, so opening a row only counts and records its parameters.
        const auto form = simular(Destino::formTransaccion, false);
        auto *p = new PantallaRegistroCuenta(l.banco, QStringLiteral("Checking"));
        interfaz::Ventana v(p);
        ModeloRegistro *m = p->modelo();
        const QList<Esperada> e = esperadas(l.banco);
        // The newest: the planned expense of May 1, 2026.
        QCOMPARE(m->index(0).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("May 1, 2026, Planned, \u2212$99.99, balance %1").arg(formatearMoneda(reglas_registro::dolares(e[0].saldo))));
        // Every row, the opening one included, must have a spoken text.
        for (int i = 0; i < m->rowCount(); ++i)
            QVERIFY(!m->index(i).data(Qt::AccessibleTextRole).toString().isEmpty());
        // The last row is the opening balance, 1000.00 for Checking.
        QVERIFY(m->index(m->rowCount() - 1).data(Qt::AccessibleTextRole).toString().startsWith(QStringLiteral("Opening balance, $1,000.00")));
        // What the platform's screen reader is handed, and every control named.
        QAccessibleInterface *lista = QAccessible::queryAccessibleInterface(p->lista());
        QVERIFY(lista);
        QStringList oidas;
        for (int i = 0; i < lista->childCount(); ++i)
            oidas << lista->child(i)->text(QAccessible::Name);
        QVERIFY2(oidas.contains(m->index(0).data(Qt::AccessibleTextRole).toString()), qPrintable(oidas.join(QLatin1Char('|'))));
        accesibilidad_prueba::comprobarNombres(&v.nav);
        // On opening, the list has focus with the newest row current.
        QVERIFY(p->lista()->hasFocus());
        QCOMPARE(p->lista()->currentIndex().row(), 0);
        QTest::keyClick(p->lista(), Qt::Key_Down);
        QTest::keyClick(p->lista(), Qt::Key_Down);
        QCOMPARE(p->lista()->currentIndex().row(), 2);
        // Return on row 2 opens the form for that row's transaction.
        QTest::keyClick(p->lista(), Qt::Key_Return);
        QCOMPARE(form->veces, 1);
        QVERIFY(form->parametros.transaccion);
        QCOMPARE(*form->parametros.transaccion->id, e[2].id);
        // Closing the form returns to the register.
        v.actual()->cerrar();
        pantallas::asentar();
        QCOMPARE(v.actual(), p);
        // The opening row has no transaction to open.
        p->lista()->setCurrentIndex(m->index(m->rowCount() - 1));
        // Space on the opening row must not open the form, so the count stays at 1.
        QTest::keyClick(p->lista(), Qt::Key_Space);
        QCOMPARE(form->veces, 1);
    }

    // A row deleted elsewhere leaves the register at once, and the
    // balances above it follow.
    void recargaTrasBorrar()
    {
        // Party is a 45.00 expense. Deleting it through the repository raises the newest balance
        // by 4500 cents.
        const Libro l = montar(false);
        auto *p = new PantallaRegistroCuenta(l.banco);
        interfaz::Ventana v(p);
        const qint64 antes = p->modelo()->index(0).data(ModeloRegistro::rolSaldoCentavos).toLongLong();
        const qint64 fiesta = sql::escalar(db(), QStringLiteral("SELECT id FROM transacciones WHERE descripcion = 'Party'")).toLongLong();
        TransaccionRepositorio().eliminar(fiesta);
        // Lets the register react to the deletion before checking.
        pantallas::asentar();
        ModeloRegistro *m = p->modelo();
        QCOMPARE(m->index(0).data(ModeloRegistro::rolSaldoCentavos).toLongLong(), antes + 4500);
        for (int i = 0; i < m->rowCount(); ++i)
            QVERIFY(m->index(i).data(ModeloRegistro::rolIdTransaccion).toLongLong() != fiesta);
        // The header must match the repository's current balance after the reload.
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("saldoActual"))->text(),
                 formatearMoneda(CuentaRepositorio().calcularSaldoActual(l.banco)));
    }

    // The day picked in the calendar gives the balance at its end.
    void saldoEnFechaEnPantalla()
    {
        const Libro l = montar(true);
        auto *p = new PantallaRegistroCuenta(l.banco);
        interfaz::Ventana v(p);
        auto *etiqueta = p->findChild<QLabel *>(QStringLiteral("saldoEnFecha"));
        // Today at first: everything but the planned row.
        QCOMPARE(p->fechaSaldo(), QDate(2026, 3, 18));
        // Up to the pinned today; the 2026-05-01 row is left out.
        QCOMPARE(etiqueta->text(), formatearMoneda(reglas_registro::dolares(saldoEsperadoEn(l.banco, QStringLiteral("2026-03-18")))));
        // The queued answer picks 2025-01-31 in the date dialog the button opens.
        dialogos::responderSiguiente([](QDialog &d) {
            auto *f = qobject_cast<DialogoFecha *>(&d);
            QVERIFY(f);
            f->calendario()->setSelectedDate(QDate(2025, 1, 31));
            f->accept();
        });
        p->findChild<QPushButton *>(QStringLiteral("botonFechaSaldo"))->click();
        QCOMPARE(p->fechaSaldo(), QDate(2025, 1, 31));
        const QString esperado = formatearMoneda(reglas_registro::dolares(saldoEsperadoEn(l.banco, QStringLiteral("2025-01-31"))));
        QCOMPARE(etiqueta->text(), esperado);
        QCOMPARE(etiqueta->accessibleName(), QStringLiteral("Balance at the end of Jan 31, 2025: %1").arg(esperado));
        QCOMPARE(p->findChild<QPushButton *>(QStringLiteral("botonFechaSaldo"))->text(), QStringLiteral("Jan 31, 2025"));
        // Cancelling keeps the day.
        dialogos::responderSiguiente(QDialog::Rejected);
        // The queued Rejected answer cancels the picker.
        p->findChild<QPushButton *>(QStringLiteral("botonFechaSaldo"))->click();
        QCOMPARE(p->fechaSaldo(), QDate(2025, 1, 31));
    }

    // Positive amounts get "+", negative ones the U+2212 minus sign, and zero gets no sign.
    void textoEfecto_data()
    {
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("entra") << qint64(123456) << QStringLiteral("+$1,234.56");
        QTest::newRow("sale") << qint64(-5) << QStringLiteral("\u2212$0.05");
        QTest::newRow("a sí misma") << qint64(0) << QStringLiteral("$0.00");
    }

    void textoEfecto()
    {
        QFETCH(qint64, centavos);
        QFETCH(QString, texto);
        QCOMPARE(reglas_registro::textoEfecto(centavos), texto);
    }
};

ORDAVI_TEST_MAIN(TestRegistroCuenta)
#include "test_registro_cuenta.moc"
