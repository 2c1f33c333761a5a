/*
 * Tests the accounts screen, PantallaCuentas, and its DialogoCuenta. Each slot starts from a reset
 * environment with the clock fixed, seeds accounts and movements through shared helpers, and
 * builds the screen. It then drives the screen through card menus, dialog fields and queued dialog
 * answers. Results are checked both in the widgets and in the rows read back through
 * CuentaRepositorio. After saves, pantallas::asentar runs before the checks so the screen can
 * settle, and cleanup requires that every queued dialog answer was used.
 */
#include "comun/entorno_prueba.h"
#include "comun/libro_estructura.h"
#include "comun/pantallas_estructura.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "features/cuentas/pantalla_cuentas.h"
#include "ui/widgets/estado_vacio.h"
#include "utilidades/reloj.h"

#include <QPlainTextEdit>
#include <QToolButton>

using namespace estructura;

namespace {

// The card's object name and the property holding its account id. The two are passed together to
// pantallas::tarjeta and pantallas::ids, which find cards by account id.
const char *kTarjeta = "tarjetaCuenta";
const char *kId = "cuentaId";

// Returns the balance label on the card for account id, or null when no card shows that account.
QLabel *saldo(PantallaCuentas &p, qint64 id)
{
    QWidget *t = pantallas::tarjeta(&p, kTarjeta, kId, id);
    return t ? t->findChild<QLabel *>(QStringLiteral("saldoCuenta")) : nullptr;
}

// Searches obtenerTodos(false), which also finds archived accounts: archivarPreguntaPrimero reads
// activa == false through this helper. Returns a default Cuenta when no id matches.
Cuenta leer(qint64 id)
{
    for (const Cuenta &c : CuentaRepositorio().obtenerTodos(false))
        if (c.id == id)
            return c;
    return {};
}

} // namespace

class TestPantallaCuentas : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from a fresh database. The clock is pinned to 2025-03-18 10:30, so creadoEn
    // can be compared as an exact string.
    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(QDateTime(QDate(2025, 3, 18), QTime(10, 30)));
    }
    void cleanup()
    {
        // Fails the test if it queued dialog answers that no dialog used.
        QCOMPARE(dialogos::respuestasPendientes(), 0);
        EntornoPrueba::reiniciar();
    }

    // Two active accounts get cards and the inactive one does not. The card shows the opening
    // balance plus movements, so Visa at 0 with an 80.50 expense reads -$80.50.
    void listaConSaldos()
    {
        const qint64 tarjeta = cuentaDeTipo(QStringLiteral("Visa"), QStringLiteral("tarjeta_credito"), 0);
        const qint64 banco = cuenta(QStringLiteral("Checking"), 1200);
        // The false argument creates the account inactive, so it must not appear in the list
        // below.
        cuenta(QStringLiteral("Old"), 10, false);
        movimiento(tarjeta, QStringLiteral("gasto"), 80.5);
        PantallaCuentas p;
        QCOMPARE(p.estado(), Pagina::Estado::contenido);
        // Checking is listed ahead of Visa, even though Visa was created first.
        QCOMPARE(pantallas::ids(&p, kTarjeta, kId), (QList<qint64>{banco, tarjeta}));
        QCOMPARE(saldo(p, banco)->text(), QStringLiteral("$1,200.00"));
        QVERIFY(!saldo(p, banco)->property("negativo").toBool());
        // Below zero: the error colour.
        QCOMPARE(saldo(p, tarjeta)->text(), QStringLiteral("-$80.50"));
        // The negativo property is what marks a below-zero balance, besides the styled text.
        QVERIFY(saldo(p, tarjeta)->property("negativo").toBool());
        QVERIFY(saldo(p, tarjeta)->styleSheet().contains(AppTheme::actual().error.name()));
        auto *tipo = pantallas::tarjeta(&p, kTarjeta, kId, tarjeta)->findChild<QLabel *>(QStringLiteral("tipoCuenta"));
        // The type label's accessible name is the readable form of the stored "tarjeta_credito".
        QCOMPARE(tipo->accessibleName(), QStringLiteral("Credit Card"));
    }

    // With no accounts the body is the empty state, and its button opens the same new-account
    // dialog.
    void sinCuentasElPanelVacioCreaUna()
    {
        PantallaCuentas p;
        QCOMPARE(p.estado(), Pagina::Estado::vacio);
        auto *vacio = p.findChild<EstadoVacio *>();
        QVERIFY(vacio);
        QCOMPARE(vacio->findChild<QLabel *>(QStringLiteral("tituloVacio"))->text(), QStringLiteral("No accounts yet"));
        vacio->boton()->click();
        auto *d = p.findChild<DialogoCuenta *>();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("New Account"));
        // The leading and trailing spaces must be trimmed before the name is stored.
        pantallas::escribir(d, "campoNombre", QStringLiteral("  Wallet "));
        // Index 1 of the type list is stored as "efectivo", as checked below.
        pantallas::lista(d, "campoTipo")->setCurrentIndex(1);
        pantallas::escribir(d, "campoSaldo", QStringLiteral("40"));
        pantallas::guardar(d);
        pantallas::asentar();
        QCOMPARE(p.estado(), Pagina::Estado::contenido);
        const Cuenta c = CuentaRepositorio().obtenerTodos().first();
        QCOMPARE(c.nombre, QStringLiteral("Wallet"));
        QCOMPARE(c.tipo, QStringLiteral("efectivo"));
        QCOMPARE(c.saldoInicial, 40.0);
        // No currency is entered, so USD is the default.
        QCOMPARE(c.moneda, QStringLiteral("USD"));
        // The timestamp comes from the pinned clock in init, not the real time.
        QCOMPARE(c.creadoEn, QStringLiteral("2025-03-18T10:30:00.000"));
        QCOMPARE(pantallas::ids(&p, kTarjeta, kId), QList<qint64>{*c.id});
    }

    // Renaming the table makes the screen's load fail. Retry after the table is restored reloads
    // into the empty state, since no accounts exist.
    void errorDeCargaConReintento()
    {
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE cuentas RENAME TO cuentas_apartadas"));
        PantallaCuentas p;
        QCOMPARE(p.estado(), Pagina::Estado::error);
        QVERIFY(p.findChild<QLabel *>(QStringLiteral("errorCarga"))->text().startsWith(QStringLiteral("Error loading accounts.\n")));
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE cuentas_apartadas RENAME TO cuentas"));
        p.findChild<QPushButton *>(QStringLiteral("botonReintentar"))->click();
        QCOMPARE(p.estado(), Pagina::Estado::vacio);
        // The add button stays usable whatever the body shows.
        QVERIFY(p.findChild<QAbstractButton *>(QStringLiteral("botonNuevo"))->isEnabled());
    }

    // A negative opening balance opens as a "−" sign toggle plus the magnitude. Saving it
    // unchanged keeps -250.75, and flipping the toggle stores +250.75.
    void saldoNegativoAlAbrirYGuardar()
    {
        const qint64 id = cuenta(QStringLiteral("Loan"), -250.75);
        PantallaCuentas p;
        pantallas::menu(pantallas::tarjeta(&p, kTarjeta, kId, id), "accionEditar");
        auto *d = p.findChild<DialogoCuenta *>();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Account"));
        QVERIFY(d->negativo());
        auto *signo = d->findChild<QToolButton *>(QStringLiteral("botonSigno"));
        // U+2212, the minus sign, not the ASCII hyphen.
        QCOMPARE(signo->text(), QStringLiteral("\u2212"));
        QCOMPARE(signo->toolTip(), QStringLiteral("Negativo (deuda)"));
        QCOMPARE(d->findChild<CampoTexto *>(QStringLiteral("campoSaldo"))->texto(), QStringLiteral("250.75"));
        pantallas::guardar(d);
        pantallas::asentar();
        QCOMPARE(leer(id).saldoInicial, -250.75);
        QCOMPARE(saldo(p, id)->text(), QStringLiteral("-$250.75"));

        // Flipping the sign makes it an asset.
        pantallas::menu(pantallas::tarjeta(&p, kTarjeta, kId, id), "accionEditar");
        // The dialog and its sign button are looked up afresh for the second edit.
        d = p.findChild<DialogoCuenta *>();
        signo = d->findChild<QToolButton *>(QStringLiteral("botonSigno"));
        signo->click();
        QCOMPARE(signo->text(), QStringLiteral("+"));
        QCOMPARE(signo->toolTip(), QStringLiteral("Positivo"));
        pantallas::guardar(d);
        pantallas::asentar();
        QCOMPARE(leer(id).saldoInicial, 250.75);
    }

    // A whole-number balance opens without decimals: 1200 reads "1200", not "1200.00".
    void saldoEnteroSinDecimales()
    {
        const qint64 id = cuenta(QStringLiteral("Checking"), 1200);
        PantallaCuentas p;
        DialogoCuenta *d = p.abrirDialogo(leer(id));
        QVERIFY(!d->negativo());
        QCOMPARE(d->findChild<CampoTexto *>(QStringLiteral("campoSaldo"))->texto(), QStringLiteral("1200"));
        // Closes without saving, so no dialog is left for cleanup.
        d->reject();
    }

    // The balance field takes only a magnitude, because the sign lives in the toggle. So "-5" is
    // rejected just like letters.
    void saldosRechazados_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("negativo") << QStringLiteral("-5");
        QTest::newRow("letras") << QStringLiteral("ten");
    }

    void saldosRechazados()
    {
        QFETCH(QString, texto);
        PantallaCuentas p;
        DialogoCuenta *d = p.abrirDialogo();
        pantallas::escribir(d, "campoNombre", QStringLiteral("Savings"));
        pantallas::escribir(d, "campoSaldo", texto);
        pantallas::guardar(d);
        QCOMPARE(pantallas::error(d, "campoSaldo"), QStringLiteral("Enter a valid number."));
        // A rejected value keeps the dialog open and inserts no row.
        QVERIFY(d->isVisible());
        QCOMPARE(contar(QStringLiteral("cuentas")), qint64(0));
        // Zero is a balance.
        pantallas::escribir(d, "campoSaldo", QStringLiteral("0"));
        // "0" is accepted, so the error above is about parsing, not about a zero or empty balance.
        pantallas::guardar(d);
        pantallas::asentar();
        QCOMPARE(contar(QStringLiteral("cuentas")), qint64(1));
    }

    // Rows rename Wallet. Duplicates are matched ignoring case and surrounding spaces, and an
    // archived account's name may be reused. An empty message means the rename succeeds.
    void nombresRepetidos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("otra caja") << QStringLiteral("CHECKING") << QStringLiteral("An account with that name already exists.");
        QTest::newRow("espacios") << QStringLiteral("  checking ") << QStringLiteral("An account with that name already exists.");
        QTest::newRow("archivada se reutiliza") << QStringLiteral("Old card") << QString();
        QTest::newRow("una letra") << QStringLiteral("C") << QStringLiteral("Name must be at least 2 characters.");
        QTest::newRow("vacío") << QStringLiteral("   ") << QStringLiteral("Name is required.");
    }

    void nombresRepetidos()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        // Checking and the archived "Old card" exist only so their names collide with the renames.
        cuenta(QStringLiteral("Checking"));
        cuenta(QStringLiteral("Old card"), 0, false);
        const qint64 otra = cuenta(QStringLiteral("Wallet"));
        PantallaCuentas p;
        // Renaming another account.
        pantallas::menu(pantallas::tarjeta(&p, kTarjeta, kId, otra), "accionEditar");
        auto *d = p.findChild<DialogoCuenta *>();
        pantallas::escribir(d, "campoNombre", nombre);
        pantallas::guardar(d);
        QCOMPARE(pantallas::error(d, "campoNombre"), mensaje);
        pantallas::asentar();
        // On success the stored name is the trimmed input. On rejection Wallet keeps its name.
        QCOMPARE(leer(otra).nombre, mensaje.isEmpty() ? nombre.trimmed() : QStringLiteral("Wallet"));
        // A rejected save leaves the dialog open, so it is closed here to leave nothing for
        // cleanup.
        if (!mensaje.isEmpty())
            d->reject();
    }

    // The rows come from pantallas::largosDeNombre, which provides the int column "largo".
    void nombreLargoGuardadoNoSeCorta_data() { pantallas::largosDeNombre(); }

    void nombreLargoGuardadoNoSeCorta()
    {
        QFETCH(int, largo);
        const QString guardado = pantallas::nombreDeLargo(largo);
        const qint64 id = cuenta(guardado);
        PantallaCuentas p;
        // The stored name is loaded into the dialog through leer. The shared helper checks it with
        // reglas_cuenta::pedirAcortar(), reading the stored name back through the lambda.
        pantallas::nombreGuardadoEntero(p.abrirDialogo(leer(id)), "campoNombre", guardado, reglas_cuenta::pedirAcortar(),
                                        [id] { return leer(id).nombre; });
    }

    // Blanking the notes stores null. numero_ultimos_4, which the dialog loaded but this test
    // leaves untouched, keeps its value.
    void vaciarLasNotasLasQuita()
    {
        const qint64 id = cuenta(QStringLiteral("Checking"));
        // Both columns are set with SQL directly, so the dialog opens with values it did not write
        // itself.
        sql::ejecutar(db(), QStringLiteral("UPDATE cuentas SET notas = 'joint', numero_ultimos_4 = '4321' WHERE id = ?"), {id});
        PantallaCuentas p;
        DialogoCuenta *d = p.abrirDialogo(leer(id));
        QCOMPARE(d->findChild<QPlainTextEdit *>(QStringLiteral("campoNotas"))->toPlainText(), QStringLiteral("joint"));
        pantallas::escribir(d, "campoNotas", QStringLiteral("  "));
        pantallas::guardar(d);
        pantallas::asentar();
        QCOMPARE(leer(id).notas, std::nullopt);
        QCOMPARE(leer(id).numeroUltimos4, std::optional<QString>(QStringLiteral("4321")));
    }

    // A temporary trigger aborts every insert into cuentas with SQLite's disk-full message. The
    // dialog must stay open and usable, keep the typed name, and show its own wording rather than
    // the database text.
    void guardarFallidoMantieneElDialogo()
    {
        sql::ejecutar(db(), QStringLiteral("CREATE TEMP TRIGGER sin_espacio BEFORE INSERT ON cuentas "
                                           "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        PantallaCuentas p;
        DialogoCuenta *d = p.abrirDialogo();
        pantallas::escribir(d, "campoNombre", QStringLiteral("Savings"));
        pantallas::guardar(d);
        QVERIFY(d->isVisible());
        QVERIFY(!d->guardando());
        QVERIFY(d->findChild<QPushButton *>(QStringLiteral("botonGuardar"))->isEnabled());
        QCOMPARE(pantallas::aviso(d), QStringLiteral("Error saving: the ledger refused the change"));
        QCOMPARE(d->findChild<CampoTexto *>(QStringLiteral("campoNombre"))->texto(), QStringLiteral("Savings"));
        d->reject();
    }

    // preguntas lists the dialog titles expected, in order. final is the outcome: eliminada means
    // the row is gone, archivada means it is inactive, activa means it is untouched. Any
    // transaction, incoming transfer or recurring template refuses the delete and offers to
    // archive.
    void eliminarOArchivar_data()
    {
        QTest::addColumn<QString>("dependencia");
        QTest::addColumn<bool>("archivar");
        QTest::addColumn<QStringList>("preguntas");
        QTest::addColumn<QString>("final");
        const QStringList ambas{QStringLiteral("Delete Account"), QStringLiteral("Cannot Delete")};
        QTest::newRow("sin historia se elimina") << QString() << true << QStringList{QStringLiteral("Delete Account")}
                                                 << QStringLiteral("eliminada");
        QTest::newRow("con transacciones") << QStringLiteral("transaccion") << true << ambas << QStringLiteral("archivada");
        QTest::newRow("destino de una transferencia") << QStringLiteral("destino") << true << ambas << QStringLiteral("archivada");
        QTest::newRow("solo una plantilla recurrente") << QStringLiteral("plantilla") << true << ambas
                                                       << QStringLiteral("archivada");
        QTest::newRow("no archivar la conserva") << QStringLiteral("transaccion") << false << ambas << QStringLiteral("activa");
    }

    void eliminarOArchivar()
    {
        QFETCH(QString, dependencia);
        QFETCH(bool, archivar);
        QFETCH(QStringList, preguntas);
        QFETCH(QString, final);
        const qint64 id = cuenta(QStringLiteral("Visa"));
        const qint64 otra = cuenta(QStringLiteral("Checking"));
        // Builds the single dependency named by the row: an expense, a transfer from Checking into
        // Visa, or a saved template.
        if (dependencia == QLatin1String("transaccion"))
            movimiento(id, QStringLiteral("gasto"), 10);
        else if (dependencia == QLatin1String("destino"))
            movimiento(otra, QStringLiteral("transferencia"), 10, std::nullopt, id);
        else if (dependencia == QLatin1String("plantilla"))
            guardarPlantilla(plantilla(id));
        PantallaCuentas p;
        // "Delete", then, when it is refused, the answer to the archive offer.
        QList<bool> respuestas{true};
        // The archive answer is queued only when the refusal dialog is expected. Otherwise it
        // would stay unused and cleanup would fail.
        if (preguntas.size() > 1)
            respuestas << archivar;
        // Queues the answers and records the titles of the dialogs that consume them.
        const pantallas::Preguntas vistas(respuestas);
        pantallas::menu(pantallas::tarjeta(&p, kTarjeta, kId, id), "accionEliminar");
        QCOMPARE(vistas.titulos(), preguntas);
        pantallas::asentar();
        // Counts by id directly in SQL, so a deleted account is seen as zero rows.
        const qint64 filas = contarDonde(QStringLiteral("cuentas"), QStringLiteral("id = ?"), {id});
        if (final == QLatin1String("eliminada")) {
            QCOMPARE(filas, qint64(0));
        } else {
            QCOMPARE(filas, qint64(1));
            // Only the "no archivar" row leaves the account active.
            QCOMPARE(leer(id).activa, final == QLatin1String("activa"));
        }
        // The list follows, and no database message reached the window.
        QCOMPARE(pantallas::ids(&p, kTarjeta, kId).contains(id), final == QLatin1String("activa"));
        // An empty notice means the refused delete surfaced only as the dialog, not as an error
        // message.
        QCOMPARE(pantallas::aviso(&p), QString());
    }

    // Archiving asks first. "No" changes nothing, while "yes" makes the account inactive and
    // removes its card but keeps its transactions.
    void archivarPreguntaPrimero()
    {
        const qint64 id = cuenta(QStringLiteral("Visa"));
        movimiento(id, QStringLiteral("gasto"), 10);
        PantallaCuentas p;
        const pantallas::Preguntas no({false});
        pantallas::menu(pantallas::tarjeta(&p, kTarjeta, kId, id), "accionArchivar");
        QVERIFY(leer(id).activa);
        const pantallas::Preguntas si({true});
        pantallas::menu(pantallas::tarjeta(&p, kTarjeta, kId, id), "accionArchivar");
        QCOMPARE(no.titulos() + si.titulos(), (QStringList{QStringLiteral("Archive Account"), QStringLiteral("Archive Account")}));
        pantallas::asentar();
        QVERIFY(!leer(id).activa);
        QVERIFY(pantallas::ids(&p, kTarjeta, kId).isEmpty());
        // The history stays.
        QCOMPARE(contar(QStringLiteral("transacciones")), qint64(1));
    }
};

ORDAVI_TEST_MAIN(TestPantallaCuentas)
#include "test_pantalla_cuentas.moc"
