/*
 * Drives the recurring-transactions screen through its widgets. Cards are found by object name and
 * the plantillaId property, alongside the switch, the edit and delete buttons, the undo message
 * and the dialog from abrirDialogo. Each test seeds rows with the shared helpers, builds the
 * screen, acts, calls pantallas::asentar, and then reads the table directly with leer or contar
 * rather than trusting the widgets. Confirmation questions are answered in advance by
 * pantallas::Preguntas objects, and cleanup fails the test if any queued answer went unused. The
 * clock is frozen in init so due dates and the new-template date are stable.
 */
#include "comun/entorno_prueba.h"
#include "comun/libro_estructura.h"
#include "comun/pantallas_estructura.h"
#include "database/repositorios/transaccion_recurrente_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "features/recurrentes/pantalla_recurrentes.h"
#include "ui/widgets/interruptor.h"
#include "ui/widgets/selector_segmentado.h"
#include "utilidades/reloj.h"

#include <QAccessible>
#include <QToolButton>

using namespace estructura;

namespace {

// "Ropa" / "Clothing": the first seeded expense by its English name.
constexpr qint64 kRopa = 8;

// Object name shared by every card, and the property on each card that holds its template id.
// pantallas::ids and pantallas::tarjeta use both to list and find cards.
const char *kTarjeta = "tarjetaRecurrente";
const char *kId = "plantillaId";

// Reads the stored row straight from the table, past the repository, and dereferences the
// optional, so the row must exist.
TransaccionRecurrente leer(qint64 id)
{
    return TransaccionRecurrente::fromMap(
        *sql::consultarUna(db(), QStringLiteral("SELECT * FROM transacciones_recurrentes WHERE id = ?"), {id}));
}

// A row as an undo must give it back: every column but the change stamp,
// which a row coming back renews.
Fila filaGuardada(const char *tabla, qint64 id)
{
    // A missing row yields an empty Fila, so comparing a deleted row with a saved snapshot fails
    // instead of crashing.
    Fila f = sql::consultarUna(db(), QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(QString::fromLatin1(tabla)), {id}).value_or(Fila{});
    f.remove(QStringLiteral("sync_actualizado_ms"));
    f.remove(QStringLiteral("sync_pendiente"));
    return f;
}

// Returns the label's accessible name when set, else its visible text. It returns an empty string
// when the card has no label of that name, so a missing label shows as a mismatch.
QString texto(QWidget *tarjeta, const char *nombre)
{
    auto *l = tarjeta->findChild<QLabel *>(QString::fromLatin1(nombre));
    return l ? (l->accessibleName().isEmpty() ? l->text() : l->accessibleName()) : QString();
}

} // namespace

class TestPantallaRecurrentes : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(QDateTime(QDate(2025, 3, 18), QTime(10, 30)));
    }
    // Checked before the reset: every answer a Preguntas queued must have been consumed, so a
    // confirmation that never appeared fails the test.
    void cleanup()
    {
        QCOMPARE(dialogos::respuestasPendientes(), 0);
        EntornoPrueba::reiniciar();
    }

    // Cards are ordered by next date whatever their state, so the paused Gym, due earlier, comes
    // before Salary. Amounts carry the type's sign, two decimals and thousands separators: the
    // expense 29.5 shows as -$29.50 and the income 3200 as +$3,200.00.
    void tarjetasEnOrdenDeVencimiento()
    {
        const qint64 banco = cuenta(QStringLiteral("Checking"));
        const qint64 vieja = cuenta(QStringLiteral("Old"), 0, false);
        TransaccionRecurrente sueldo = plantilla(banco, QStringLiteral("Salary"), kSalario, kPersonal, QStringLiteral("2025-04-01"));
        sueldo.tipo = QStringLiteral("ingreso");
        sueldo.monto = 3200;
        const qint64 idSueldo = guardarPlantilla(sueldo);
        // Put on the archived account and paused below, to check both the placeholder name and the
        // paused look.
        TransaccionRecurrente gym = plantilla(vieja, QStringLiteral("Gym"), std::nullopt, std::nullopt, QStringLiteral("2025-03-10"));
        gym.frecuencia = QStringLiteral("semanal");
        gym.monto = 29.5;
        gym.activa = false;
        const qint64 idGym = guardarPlantilla(gym);
        PantallaRecurrentes p;
        QCOMPARE(pantallas::ids(&p, kTarjeta, kId), (QList<qint64>{idGym, idSueldo}));
        QWidget *t = pantallas::tarjeta(&p, kTarjeta, kId, idGym);
        // The archived account shows as "?".
        QCOMPARE(texto(t, "detalleRecurrente"), QStringLiteral("? · Weekly"));
        QCOMPARE(texto(t, "montoRecurrente"), QStringLiteral("-$29.50"));
        QCOMPARE(texto(t, "fechaRecurrente"), QStringLiteral("Mar 10, 2025"));
        QCOMPARE(texto(t, "estadoRecurrente"), QStringLiteral("Paused"));
        // The switch of a paused template is unchecked.
        QVERIFY(!t->findChild<Interruptor *>()->isChecked());
        QWidget *s = pantallas::tarjeta(&p, kTarjeta, kId, idSueldo);
        QCOMPARE(texto(s, "detalleRecurrente"), QStringLiteral("Checking · Monthly"));
        QCOMPARE(texto(s, "montoRecurrente"), QStringLiteral("+$3,200.00"));
        QCOMPARE(texto(s, "estadoRecurrente"), QStringLiteral("Active"));
    }

    // With no templates the page state is vacio and the empty label tells how to add one.
    void sinPlantillas()
    {
        PantallaRecurrentes p;
        QCOMPARE(p.estado(), Pagina::Estado::vacio);
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("recurrentesVacias"))->text(),
                 QStringLiteral("No recurring transactions.\nAdd one with the + button."));
    }

    // Each click on the switch is stored at once. Resuming does not move the next date, so the
    // past date is pending again.
    void pausarYReanudarConservaLaFecha()
    {
        const qint64 banco = cuenta(QStringLiteral("Checking"));
        const qint64 id = guardarPlantilla(plantilla(banco, QStringLiteral("Rent"), std::nullopt, std::nullopt, QStringLiteral("2024-12-01")));
        PantallaRecurrentes p;
        pantallas::tarjeta(&p, kTarjeta, kId, id)->findChild<Interruptor *>()->click();
        pantallas::asentar();
        QVERIFY(!leer(id).activa);
        QCOMPARE(texto(pantallas::tarjeta(&p, kTarjeta, kId, id), "estadoRecurrente"), QStringLiteral("Paused"));
        QVERIFY(TransaccionRecurrenteRepositorio().obtenerPendientes().isEmpty());
        pantallas::tarjeta(&p, kTarjeta, kId, id)->findChild<Interruptor *>()->click();
        pantallas::asentar();
        QVERIFY(leer(id).activa);
        QCOMPARE(leer(id).proximaFecha, QStringLiteral("2024-12-01"));
        QCOMPARE(TransaccionRecurrenteRepositorio().obtenerPendientes().size(), 1);
    }

    // To a screen reader the switch is "Active", checked or not, and its
    // toggle action pauses and resumes as a click does.
    void interruptorConEstadoMarcado()
    {
        const qint64 banco = cuenta(QStringLiteral("Checking"));
        const qint64 id = guardarPlantilla(plantilla(banco, QStringLiteral("Rent"), std::nullopt, std::nullopt, QStringLiteral("2024-12-01")));
        PantallaRecurrentes p;
        // Walks active, paused, active. Each pass checks that the accessible checked state matches
        // the stored flag, then toggles through the accessibility action and checks that the
        // stored flag flipped.
        for (bool activa : {true, false, true}) {
            auto *interruptor = pantallas::tarjeta(&p, kTarjeta, kId, id)->findChild<Interruptor *>();
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(interruptor);
            QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Active"));
            QVERIFY(i->state().checkable);
            QCOMPARE(bool(i->state().checked), activa);
            QCOMPARE(leer(id).activa, activa);
            QVERIFY(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            i->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            pantallas::asentar();
            QCOMPARE(leer(id).activa, !activa);
        }
    }

    // The first delete is answered no and removes nothing. The second is answered yes: the
    // template goes, its produced transaction stays, and the page turns empty. Both questions
    // carry the same title.
    void eliminarConservaLasTransacciones()
    {
        const qint64 banco = cuenta(QStringLiteral("Checking"));
        TransaccionRecurrente r = plantilla(banco, QStringLiteral("Rent"), kComida, kPersonal, QStringLiteral("2025-03-01"));
        r.id = guardarPlantilla(r);
        TransaccionRecurrenteRepositorio().confirmar(r, TransaccionRepositorio());
        PantallaRecurrentes p;
        // Each Preguntas queues answers for the coming confirmations in order; titulos returns
        // what was asked, so no's and si's titles are joined below.
        const pantallas::Preguntas no({false});
        pantallas::tarjeta(&p, kTarjeta, kId, *r.id)->findChild<QAbstractButton *>(QStringLiteral("botonEliminar"))->click();
        pantallas::asentar();
        QCOMPARE(contar(QStringLiteral("transacciones_recurrentes")), qint64(1));
        const pantallas::Preguntas si({true});
        pantallas::tarjeta(&p, kTarjeta, kId, *r.id)->findChild<QAbstractButton *>(QStringLiteral("botonEliminar"))->click();
        pantallas::asentar();
        QCOMPARE(no.titulos() + si.titulos(),
                 (QStringList{QStringLiteral("Delete recurring?"), QStringLiteral("Delete recurring?")}));
        QCOMPARE(contar(QStringLiteral("transacciones_recurrentes")), qint64(0));
        QCOMPARE(contar(QStringLiteral("transacciones")), qint64(1));
        QCOMPARE(p.estado(), Pagina::Estado::vacio);
    }

    // Undo on the message brings the template back whole, and the list
    // shows it again by itself.
    void deshacerEliminacion()
    {
        const qint64 banco = cuenta(QStringLiteral("Checking"));
        TransaccionRecurrente r = plantilla(banco, QStringLiteral("Rent"), kComida, kPersonal, QStringLiteral("2025-04-01"));
        r.notas = QStringLiteral("landlord");
        r.activa = false;
        const qint64 id = guardarPlantilla(r);
        // Snapshot of the paused template with notes, taken before deletion and without sync
        // columns, to compare against after undo.
        const Fila antes = filaGuardada("transacciones_recurrentes", id);
        PantallaRecurrentes p;
        p.show();
        const pantallas::Preguntas si({true});
        pantallas::tarjeta(&p, kTarjeta, kId, id)->findChild<QAbstractButton *>(QStringLiteral("botonEliminar"))->click();
        pantallas::asentar();
        QCOMPARE(contar(QStringLiteral("transacciones_recurrentes")), qint64(0));
        QCOMPARE(pantallas::aviso(&p), QStringLiteral("Recurring transaction deleted"));
        // The row is back as soon as the click returns, but the list refresh is awaited with
        // QTRY_COMPARE since it shows up later.
        p.findChild<QPushButton *>(QStringLiteral("botonAccionAviso"))->click();
        QCOMPARE(filaGuardada("transacciones_recurrentes", id), antes);
        QTRY_COMPARE(pantallas::ids(&p, kTarjeta, kId), QList<qint64>{id});
    }

    // Zeta is created first but Alfa is preselected, so the account list is sorted by name rather
    // than creation.
    void nuevaConLosValoresIniciales()
    {
        const qint64 zeta = cuenta(QStringLiteral("Zeta"));
        const qint64 alfa = cuenta(QStringLiteral("Alfa"));
        Q_UNUSED(zeta);
        PantallaRecurrentes p;
        // abrirDialogo with no argument opens the new-template dialog; with a template it opens
        // the edit dialog.
        DialogoRecurrente *d = p.abrirDialogo();
        QCOMPARE(d->windowTitle(), QStringLiteral("New recurring"));
        QCOMPARE(d->tipo(), QStringLiteral("gasto"));
        QCOMPARE(d->fecha(), QDate(2025, 3, 18));
        QCOMPARE(pantallas::lista(d, "campoCuenta")->currentText(), QStringLiteral("Alfa"));
        QCOMPARE(pantallas::lista(d, "campoFrecuencia")->currentText(), QStringLiteral("Monthly"));
        // A new template labels its date Start date; the edit dialog says Next date.
        QCOMPARE(d->findChild<CampoTexto *>(QStringLiteral("campoFecha"))->etiqueta(), QStringLiteral("Start date"));
        QCOMPARE(d->ambitoId(), std::optional<qint64>(kPersonal));
        // A new template keeps "None".
        QCOMPARE(d->categoriaId(), std::nullopt);
        QCOMPARE(pantallas::lista(d, "campoCategoria")->currentText(), QStringLiteral("None"));
        pantallas::escribir(d, "campoDescripcion", QStringLiteral("  Netflix "));
        pantallas::escribir(d, "campoMonto", QStringLiteral("15.99"));
        // Moved before the frozen today, so the saved template is due.
        d->establecerFecha(QDate(2025, 3, 1));
        pantallas::guardar(d);
        pantallas::asentar();
        const TransaccionRecurrente r = TransaccionRecurrenteRepositorio().obtenerTodos().first();
        QCOMPARE(r.descripcion, QStringLiteral("Netflix"));
        QCOMPARE(r.monto, 15.99);
        QCOMPARE(r.cuentaId, alfa);
        QCOMPARE(r.ambitoId, std::optional<qint64>(kPersonal));
        QCOMPARE(r.categoriaId, std::nullopt);
        QCOMPARE(r.proximaFecha, QStringLiteral("2025-03-01"));
        QVERIFY(r.activa);
        // A start date in the past is pending at once.
        QCOMPARE(TransaccionRecurrenteRepositorio().obtenerPendientes().size(), 1);
    }

    // Typed in the dialog: stored as the transaction form would store it, or
    // refused with the reason.
    void montosRechazados_data()
    {
        QTest::addColumn<QString>("monto");
        QTest::addColumn<double>("guardado"); // 0: refused
        QTest::addColumn<QString>("mensaje");
        const QString invalido = QStringLiteral("Enter a valid amount greater than 0");
        const QString centavos = QStringLiteral("Use at most two decimals (cents).");
        QTest::newRow("cero") << QStringLiteral("0") << 0.0 << invalido;
        QTest::newRow("negativo") << QStringLiteral("-5") << 0.0 << invalido;
        QTest::newRow("letras") << QStringLiteral("abc") << 0.0 << invalido;
        QTest::newRow("coma decimal") << QStringLiteral("12,50") << 12.5 << QString();
        QTest::newRow("punto") << QStringLiteral("12.50") << 12.5 << QString();
        QTest::newRow("décima de centavo") << QStringLiteral("0.001") << 0.0 << centavos;
        QTest::newRow("cuatro decimales") << QStringLiteral("12.3456") << 0.0 << centavos;
        QTest::newRow("1e12") << QStringLiteral("1e12") << 0.0
                              << QStringLiteral("Write the amount in digits, such as 1234.56 or 1,234.56.");
        // One cent over the cap: 999,999,999.99 plus 0.01, with commas as thousands groups.
        QTest::newRow("sobre el máximo") << QStringLiteral("1,000,000,000") << 0.0
                                         << QStringLiteral("Amount must be at most $999,999,999.99.");
    }

    // The field error is read right after guardar. An accepted amount is checked in the stored
    // row. A refused one leaves the dialog open, so the test rejects it to close it.
    void montosRechazados()
    {
        QFETCH(QString, monto);
        QFETCH(double, guardado);
        QFETCH(QString, mensaje);
        cuenta(QStringLiteral("Checking"));
        PantallaRecurrentes p;
        DialogoRecurrente *d = p.abrirDialogo();
        pantallas::escribir(d, "campoDescripcion", QStringLiteral("Gym"));
        pantallas::escribir(d, "campoMonto", monto);
        pantallas::guardar(d);
        QCOMPARE(pantallas::error(d, "campoMonto"), mensaje);
        pantallas::asentar();
        QCOMPARE(contar(QStringLiteral("transacciones_recurrentes")), qint64(guardado > 0 ? 1 : 0));
        if (guardado > 0)
            QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT monto FROM transacciones_recurrentes")).toDouble(), guardado);
        else
            d->reject();
    }

    // With no account in the ledger and no description, both errors show together and nothing is
    // saved.
    void sinCuentaNiDescripcion()
    {
        PantallaRecurrentes p;
        DialogoRecurrente *d = p.abrirDialogo();
        pantallas::escribir(d, "campoMonto", QStringLiteral("10"));
        pantallas::guardar(d);
        QCOMPARE(pantallas::error(d, "campoDescripcion"), QStringLiteral("Enter a description"));
        QCOMPARE(pantallas::error(d, "errorCuenta"), QStringLiteral("Select an account"));
        QCOMPARE(contar(QStringLiteral("transacciones_recurrentes")), qint64(0));
        d->reject();
    }

    // Edits a template whose account and category are both archived. The account falls back to
    // Checking, the active one, although the archived Aaa old sorts before it. Saving stores the
    // replacements while amount and date stay as stored.
    void editarConCuentaYCategoriaArchivadas()
    {
        const qint64 vieja = cuenta(QStringLiteral("Aaa old"), 0, false);
        const qint64 banco = cuenta(QStringLiteral("Checking"));
        // The last argument false creates the category inactive.
        const qint64 gym = categoria(kPersonal, QStringLiteral("Gym"), QStringLiteral("gasto"), false);
        const qint64 id = guardarPlantilla(plantilla(vieja, QStringLiteral("Gym"), gym, kPersonal));
        PantallaRecurrentes p;
        pantallas::tarjeta(&p, kTarjeta, kId, id)->findChild<QAbstractButton *>(QStringLiteral("botonEditar"))->click();
        auto *d = p.findChild<DialogoRecurrente *>();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit recurring"));
        QCOMPARE(d->findChild<CampoTexto *>(QStringLiteral("campoFecha"))->etiqueta(), QStringLiteral("Next date"));
        // The helper's default amount shows as 900, with no trailing zeros.
        QCOMPARE(d->findChild<CampoTexto *>(QStringLiteral("campoMonto"))->texto(), QStringLiteral("900"));
        QCOMPARE(pantallas::lista(d, "campoCuenta")->currentText(), QStringLiteral("Checking"));
        // The archived category gives way to the first active expense category by its shown name (Clothing).
        QCOMPARE(d->categoriaId(), std::optional<qint64>(kRopa));
        pantallas::guardar(d);
        pantallas::asentar();
        QCOMPARE(leer(id).cuentaId, banco);
        QCOMPARE(leer(id).categoriaId, std::optional<qint64>(kRopa));
        QCOMPARE(leer(id).proximaFecha, QStringLiteral("2025-04-01"));
    }

    // Rows supply description lengths from pantallas::largosDeNombre.
    void descripcionLargaGuardadaNoSeCorta_data() { pantallas::largosDeNombre(); }

    // A description stored at each length is opened in the edit dialog and checked by
    // nombreGuardadoEntero to survive whole. The check is given reglas_recurrente::pedirAcortar()
    // and a lambda that reads the stored description back.
    void descripcionLargaGuardadaNoSeCorta()
    {
        QFETCH(int, largo);
        const QString guardado = pantallas::nombreDeLargo(largo);
        const qint64 id = guardarPlantilla(plantilla(cuenta(QStringLiteral("Checking")), guardado, kComida, kPersonal));
        PantallaRecurrentes p;
        pantallas::nombreGuardadoEntero(p.abrirDialogo(leer(id)), "campoDescripcion", guardado, reglas_recurrente::pedirAcortar(),
                                        [id] { return leer(id).descripcion; });
    }

    // Switching an edited template to income replaces its category with the first income category.
    // A new template stays on none when its type changes.
    void cambiarElTipoEligeLaPrimeraDelNuevo()
    {
        const qint64 banco = cuenta(QStringLiteral("Checking"));
        const qint64 id = guardarPlantilla(plantilla(banco, QStringLiteral("Rent"), kComida, kPersonal));
        PantallaRecurrentes p;
        DialogoRecurrente *d = p.abrirDialogo(leer(id));
        QCOMPARE(d->categoriaId(), std::optional<qint64>(kComida));
        // Clicks the income segment of the selector, as a user would.
        pantallas::segmento(d, "segmentoIngreso");
        QCOMPARE(d->tipo(), QStringLiteral("ingreso"));
        // "Otros ingresos" comes first by stored name.
        QCOMPARE(d->categoriaId(), std::optional<qint64>(2));
        d->reject();

        // A new template keeps "None" whatever the type.
        d = p.abrirDialogo();
        // Changes the type through the dialog's method instead of the segment.
        d->cambiarTipo(QStringLiteral("ingreso"));
        QCOMPARE(d->categoriaId(), std::nullopt);
        d->reject();
    }

    // With every scope inactive, no scope list is built and the category list is hidden. Saving
    // then stores neither a scope nor a category.
    void sinAmbitosSinCamposDeAmbitoNiCategoria()
    {
        const qint64 banco = cuenta(QStringLiteral("Checking"));
        // Deactivates all seeded scopes directly in SQL.
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET activo = 0"));
        PantallaRecurrentes p;
        DialogoRecurrente *d = p.abrirDialogo();
        QVERIFY(!pantallas::lista(d, "campoAmbito"));
        QVERIFY(!pantallas::lista(d, "campoCategoria")->isVisibleTo(d));
        pantallas::escribir(d, "campoDescripcion", QStringLiteral("Gym"));
        pantallas::escribir(d, "campoMonto", QStringLiteral("30"));
        pantallas::guardar(d);
        pantallas::asentar();
        const TransaccionRecurrente r = TransaccionRecurrenteRepositorio().obtenerTodos().first();
        QCOMPARE(r.cuentaId, banco);
        QCOMPARE(r.ambitoId, std::nullopt);
        QCOMPARE(r.categoriaId, std::nullopt);
    }

    // A template saved without a scope opens with the first scope selected, and saving stores that
    // scope.
    void editarSinAmbitoTomaElPrimero()
    {
        const qint64 banco = cuenta(QStringLiteral("Checking"));
        const qint64 id = guardarPlantilla(plantilla(banco));
        PantallaRecurrentes p;
        DialogoRecurrente *d = p.abrirDialogo(leer(id));
        QCOMPARE(d->ambitoId(), std::optional<qint64>(kPersonal));
        pantallas::guardar(d);
        pantallas::asentar();
        QCOMPARE(leer(id).ambitoId, std::optional<qint64>(kPersonal));
    }

    void errorDeCargaConReintento()
    {
        // A list that cannot be read says so and offers a retry; it never
        // spins for ever.
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE transacciones_recurrentes RENAME TO recurrentes_apartadas"));
        PantallaRecurrentes p;
        QCOMPARE(p.estado(), Pagina::Estado::error);
        QVERIFY(p.findChild<QLabel *>(QStringLiteral("errorCarga"))->text().startsWith(QStringLiteral("Error loading recurring transactions.\n")));
        // The New button stays enabled in the error state.
        QVERIFY(p.findChild<QAbstractButton *>(QStringLiteral("botonNuevo"))->isEnabled());
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE recurrentes_apartadas RENAME TO transacciones_recurrentes"));
        p.findChild<QPushButton *>(QStringLiteral("botonReintentar"))->click();
        // After the retry the table is readable again and holds no templates, so the state becomes
        // vacio.
        QCOMPARE(p.estado(), Pagina::Estado::vacio);
    }

    // Each row makes one kind of statement fail and clicks the button that issues it. The message
    // names the action that failed.
    void accionFallidaSeAvisa_data()
    {
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("pausar") << QStringLiteral("UPDATE") << QStringLiteral("interruptorActiva")
                                << QStringLiteral("Error saving: the ledger refused the change");
        QTest::newRow("eliminar") << QStringLiteral("DELETE") << QStringLiteral("botonEliminar")
                                  << QStringLiteral("Error deleting: the ledger refused the change");
    }

    void accionFallidaSeAvisa()
    {
        QFETCH(QString, sentencia);
        QFETCH(QString, boton);
        QFETCH(QString, aviso);
        const qint64 id = guardarPlantilla(plantilla(cuenta(QStringLiteral("Checking"))));
        // The temporary trigger aborts every UPDATE or DELETE on the table with a locked-database
        // error. It is created only after the template has been saved.
        sql::ejecutar(db(), QStringLiteral("CREATE TEMP TRIGGER falla BEFORE %1 ON transacciones_recurrentes "
                                           "BEGIN SELECT RAISE(ABORT, 'database is locked'); END")
                                .arg(sentencia));
        PantallaRecurrentes p;
        p.show();
        // A yes is queued only for the delete row; the pause row queues no answer.
        const pantallas::Preguntas si(sentencia == QLatin1String("DELETE") ? QList<bool>{true} : QList<bool>{});
        pantallas::tarjeta(&p, kTarjeta, kId, id)->findChild<QAbstractButton *>(boton)->click();
        pantallas::asentar();
        QCOMPARE(pantallas::aviso(&p), aviso);
        // Nothing changed, and the card still shows it as it is stored.
        QVERIFY(leer(id).activa);
        // Waits until the list shows the card again before reading it.
        QTRY_COMPARE(pantallas::ids(&p, kTarjeta, kId), QList<qint64>{id});
        QCOMPARE(texto(pantallas::tarjeta(&p, kTarjeta, kId, id), "estadoRecurrente"), QStringLiteral("Active"));
    }
};

// Entry point for this test class, with the moc include for the class declared in this file.
ORDAVI_TEST_MAIN(TestPantallaRecurrentes)
#include "test_pantalla_recurrentes.moc"
