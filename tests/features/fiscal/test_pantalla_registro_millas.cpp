/*
 * Tests the per-business mileage log, PantallaRegistroMillas, together with its trip editor,
 * DialogoMillas. init creates one business space whose id every test uses, seeds trips with viaje
 * where needed, and fixes the clock at 14 Aug 2025, so "today" and the default year are known and
 * the next-year chevron is off on 2025. Dialogs are driven either by alAbrirseDialogo, which runs
 * code on the next dialog shown, or by interfaz::responder, which presses a named button. Failures
 * are simulated by dropping or renaming the trips table or by adding a delete trigger. The tests
 * then check the screen's state, messages and what stays on screen.
 */
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "comun/plataforma_falsa.h"
#include "features/fiscal/libro_fiscal.h"
#include "features/fiscal/pantalla_registro_millas.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/dialogo_fecha.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/reloj.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace libro_fiscal;
using interfaz::aviso;
using interfaz::dialogoModal;
using interfaz::Ventana;

namespace {

// The shown child of that name: content a screen replaced lingers hidden
// until it is deleted, and is not what the user sees.
template <typename T = QWidget>
T *hijo(QWidget *w, const QString &nombre)
{
    // Visibility is judged relative to w, so hidden leftovers of a replaced list are skipped.
    for (T *h : w->findChildren<T *>(nombre))
        if (h->isVisibleTo(w))
            return h;
    return nullptr;
}

// Runs `accion` on the next dialog once it is shown (the dialog helper's
// answer hook: no timers).
void alAbrirseDialogo(std::function<void(QWidget *)> accion)
{
    // The hook has to be registered before the action that opens the dialog. The checks after each
    // such click read values captured inside the hook, so they rely on the click returning only
    // once the dialog has closed.
    dialogos::responderSiguiente([accion](QDialog &d) { accion(&d); });
}

// The text of the shown label of that name (a replaced one may linger
// hidden until it is deleted).
QString texto(QWidget *w, const char *nombre)
{
    for (QLabel *l : w->findChildren<QLabel *>(QString::fromLatin1(nombre)))
        if (l->isVisibleTo(w))
            return l->text();
    return {};
}

// A row as an undo must give it back: every column but the change stamp,
// which a row coming back renews.
Fila filaGuardada(const char *tabla, qint64 id)
{
    // A missing row becomes an empty Fila, so comparing a row that was never restored fails
    // instead of throwing.
    Fila f = sql::consultarUna(db(), QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(QString::fromLatin1(tabla)), {id}).value_or(Fila{});
    // The sync columns are dropped because a restored row gets new values in them, while every
    // other column must come back unchanged.
    f.remove(QStringLiteral("sync_actualizado_ms"));
    f.remove(QStringLiteral("sync_pendiente"));
    return f;
}

// Only visible cards count, so the stale cards of an earlier load are ignored.
QList<TarjetaApp *> tarjetasViaje(QWidget *w)
{
    QList<TarjetaApp *> r;
    for (TarjetaApp *t : w->findChildren<TarjetaApp *>(QStringLiteral("tarjetaViaje")))
        if (t->isVisibleTo(w))
            r << t;
    return r;
}

// Each trip card as "purpose|route|date|miles|deduction"; no route line is "-".
QStringList viajesEnPantalla(QWidget *w)
{
    QStringList r;
    for (TarjetaApp *t : tarjetasViaje(w)) {
        // A trip without origin or destination has no route label; "-" keeps the five fields
        // aligned.
        auto *ruta = t->findChild<QLabel *>(QStringLiteral("rutaViaje"));
        r << QStringList{texto(t, "descripcionViaje"), ruta ? ruta->text() : QStringLiteral("-"), texto(t, "fechaViaje"),
                         texto(t, "millasViaje"), texto(t, "deduccionViaje")}
                 .join(QLatin1Char('|'));
    }
    return r;
}

// Clears the field, then types real key events, so the field's own input handling sees the text as
// a user would enter it.
void escribir(QWidget *dialogo, const char *campo, const QString &valor)
{
    auto *c = dialogo->findChild<CampoTexto *>(QString::fromLatin1(campo));
    QVERIFY2(c, campo);
    c->editor()->clear();
    QTest::keyClicks(c->editor(), valor);
}

// Returns the field's current validation message, which is empty when the field is accepted.
QString error(QWidget *dialogo, const char *campo)
{
    return dialogo->findChild<CampoTexto *>(QString::fromLatin1(campo))->error();
}

} // namespace

class PruebaPantallaRegistroMillas : public QObject {
    Q_OBJECT

    qint64 _negocio = 0;

private slots:
    // The business is created after the reset and the clock, so its timestamps use the fixed time.
    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(QDateTime(QDate(2025, 8, 14), QTime(9, 15)));
        PlataformaFalsa::instalar();
        _negocio = ambito(QStringLiteral("Design Studio"));
    }
    void cleanup() { EntornoPrueba::reiniciar(); }

    // With no trips the log shows zero totals, the year's rate and an empty state inviting a new
    // trip.
    void anoVacio()
    {
        auto *p = new PantallaRegistroMillas(_negocio, QStringLiteral("Design Studio"));
        Ventana v(p);
        QCOMPARE(texto(p, "tituloPagina"), QStringLiteral("Business Mileage — Design Studio"));
        QCOMPARE(p->ano(), 2025);
        QCOMPARE(texto(p, "totalMillas"), QStringLiteral("Total 2025: 0.0 mi"));
        QCOMPARE(texto(p, "deduccionEstimada"), QStringLiteral("Estimated deduction: $0.00"));
        QCOMPARE(texto(p, "tarifaIrs"), QStringLiteral("IRS Rate 2025: 70¢/mi"));
        QCOMPARE(texto(p, "tituloVacio"), QStringLiteral("No trips logged"));
        QCOMPARE(texto(p, "mensajeVacio"), QStringLiteral("Tap + to log a business trip"));
        QCOMPARE(hijo<QPushButton>(p, QStringLiteral("botonVacio"))->text(), QStringLiteral("New trip"));
        QCOMPARE(hijo<QAbstractButton>(p, QStringLiteral("botonNuevoViaje"))->toolTip(), QStringLiteral("New trip"));
        QCOMPARE(hijo<QAbstractButton>(p, QStringLiteral("botonInfo"))->toolTip(), QStringLiteral("About mileage log"));
        QCOMPARE(p->estado(), Pagina::Estado::vacio);
    }

    void viajesDelAno()
    {
        viaje(_negocio, QStringLiteral("2025-06-01"), 12.5, QStringLiteral("Supplier"), QStringLiteral("Office"), QStringLiteral("Depot"));
        viaje(_negocio, QStringLiteral("2025-07-02"), 30, QStringLiteral("Airport run"), std::nullopt, QStringLiteral("Airport"));
        viaje(_negocio, QStringLiteral("2025-07-02"), 7.4, QStringLiteral("Bank"));
        const qint64 otro = ambito(QStringLiteral("Other"));
        // The 500 mi belong to another space and must not show here or add to the total.
        viaje(otro, QStringLiteral("2025-07-03"), 500);
        auto *p = new PantallaRegistroMillas(_negocio, QStringLiteral("Design Studio"));
        Ventana v(p);
        // Newest date first, then the last recorded first.
        QCOMPARE(viajesEnPantalla(p), (QStringList{"Bank|-|Jul 2, 2025|7.4 mi|$5.18", "Airport run|Airport|Jul 2, 2025|30.0 mi|$21.00",
                                                   "Supplier|Office → Depot|Jun 1, 2025|12.5 mi|$8.75"}));
        // 12.5 + 30 + 7.4 = 49.9 mi; 49.9 × 70¢ = $34.93. Per card: 7.4 → $5.18, 30 → $21.00, 12.5
        // → $8.75.
        QCOMPARE(p->totalMillas(), 49.9);
        QCOMPARE(texto(p, "totalMillas"), QStringLiteral("Total 2025: 49.9 mi"));
        QCOMPARE(texto(p, "deduccionEstimada"), QStringLiteral("Estimated deduction: $34.93"));
    }

    void anosYSusTarifas_data()
    {
        QTest::addColumn<int>("pasos");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("deduccion");
        QTest::addColumn<QString>("tarifa");
        QTest::addColumn<int>("viajes");
        QTest::newRow("2025") << 0 << "Total 2025: 5.0 mi" << "Estimated deduction: $3.50" << "IRS Rate 2025: 70¢/mi" << 1;
        // A trip on 31 Dec 2024 belongs to 2024 only: 40 mi × 67¢ = $26.80.
        QTest::newRow("31 December under 2024 only") << 1 << "Total 2024: 40.0 mi" << "Estimated deduction: $26.80" << "IRS Rate 2024: 67¢/mi" << 1;
        QTest::newRow("2023 without trips") << 2 << "Total 2023: 0.0 mi" << "Estimated deduction: $0.00" << "IRS Rate 2023: 66¢/mi" << 0;
        // The rate label rounds to whole cents per mile, but the deduction uses the exact rate:
        // 100 × 0.585 = $58.50.
        QTest::newRow("2022 shows 59¢, deducts 0.585") << 3 << "Total 2022: 100.0 mi" << "Estimated deduction: $58.50"
                                                       << "IRS Rate 2022: 59¢/mi" << 1;
    }
    void anosYSusTarifas()
    {
        QFETCH(int, pasos);
        QFETCH(QString, total);
        QFETCH(QString, deduccion);
        QFETCH(QString, tarifa);
        QFETCH(int, viajes);
        // The same three trips in every row; each row only changes how many years back the screen
        // goes.
        viaje(_negocio, QStringLiteral("2024-12-31"), 40);
        viaje(_negocio, QStringLiteral("2025-01-01"), 5);
        viaje(_negocio, QStringLiteral("2022-03-03"), 100);
        auto *p = new PantallaRegistroMillas(_negocio, QStringLiteral("Design Studio"));
        Ventana v(p);
        QVERIFY(!hijo<QToolButton>(p, QStringLiteral("botonAnoSiguiente"))->isEnabled());
        // Clicks directly rather than checking the button first; each step moves one year back
        // from 2025.
        for (int i = 0; i < pasos; ++i)
            hijo<QToolButton>(p, QStringLiteral("botonAnoAnterior"))->click();
        QCOMPARE(hijo<QToolButton>(p, QStringLiteral("botonAnoSiguiente"))->isEnabled(), pasos > 0);
        QCOMPARE(p->estado(), viajes ? Pagina::Estado::contenido : Pagina::Estado::vacio);
        QCOMPARE(texto(p, "anoMillas"), QString::number(2025 - pasos));
        QCOMPARE(texto(p, "totalMillas"), total);
        QCOMPARE(texto(p, "deduccionEstimada"), deduccion);
        QCOMPARE(texto(p, "tarifaIrs"), tarifa);
        QCOMPARE(tarjetasViaje(p).size(), qsizetype(viajes));
        // The empty state must be present and visible exactly when the year has no trips.
        QCOMPARE(hijo(p, QStringLiteral("estadoVacio")) != nullptr && hijo(p, QStringLiteral("estadoVacio"))->isVisibleTo(p), viajes == 0);
    }

    // Stepping through the years from the keyboard: the focus stays on the
    // chevron pressed, or moves to the other one once that one turns off.
    void anosConElTeclado()
    {
        auto *p = new PantallaRegistroMillas(_negocio, QStringLiteral("Design Studio"));
        Ventana v(p);
        // Keyboard focus checks need an active window, which the test has to request and wait for.
        v.nav.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v.nav));
        hijo<QToolButton>(p, QStringLiteral("botonAnoAnterior"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(p->ano(), 2024);
        QCOMPARE(QApplication::focusWidget(), hijo<QToolButton>(p, QStringLiteral("botonAnoAnterior")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(p->ano(), 2023);
        QCOMPARE(QApplication::focusWidget(), hijo<QToolButton>(p, QStringLiteral("botonAnoAnterior")));

        hijo<QToolButton>(p, QStringLiteral("botonAnoSiguiente"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(p->ano(), 2024);
        QCOMPARE(QApplication::focusWidget(), hijo<QToolButton>(p, QStringLiteral("botonAnoSiguiente")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(p->ano(), 2025);
        // Reaching 2025 turns the next chevron off, so focus moves to the previous chevron instead
        // of being lost.
        QCOMPARE(QApplication::focusWidget(), hijo<QToolButton>(p, QStringLiteral("botonAnoAnterior")));
    }

    void abreEnElAnoPedido()
    {
        viaje(_negocio, QStringLiteral("2024-12-31"), 40);
        // The third argument opens the log on that year instead of the clock's year.
        auto *p = new PantallaRegistroMillas(_negocio, QStringLiteral("Design Studio"), 2024);
        Ventana v(p);
        QCOMPARE(p->ano(), 2024);
        QCOMPARE(tarjetasViaje(p).size(), qsizetype(1));
        QVERIFY(hijo<QToolButton>(p, QStringLiteral("botonAnoSiguiente"))->isEnabled());
    }

    void nuevoViaje()
    {
        auto *p = new PantallaRegistroMillas(_negocio, QStringLiteral("Design Studio"));
        Ventana v(p);
        alAbrirseDialogo([](QWidget *d) {
            QCOMPARE(d->objectName(), QStringLiteral("dialogoMillas"));
            QCOMPARE(d->findChild<QLabel *>(QStringLiteral("tituloDialogo"))->text(), QStringLiteral("New trip"));
            // The date reads today; the miles field has the focus.
            QCOMPARE(d->findChild<CampoTexto *>(QStringLiteral("campoFecha"))->texto(), QStringLiteral("Aug 14, 2025"));
            QCOMPARE(d->focusWidget(), d->findChild<CampoTexto *>(QStringLiteral("campoMillas"))->editor());
            // A comma decimal is accepted, so "12,5" is stored as 12.5.
            escribir(d, "campoMillas", QStringLiteral("12,5"));
            escribir(d, "campoProposito", QStringLiteral("client lunch"));
            // Origin and destination made of spaces count as empty and are stored as null.
            escribir(d, "campoOrigen", QStringLiteral("  "));
            escribir(d, "campoDestino", QStringLiteral("   "));
            d->findChild<QPushButton *>(QStringLiteral("botonGuardar"))->click();
        });
        hijo<QAbstractButton>(p, QStringLiteral("botonNuevoViaje"))->click();
        // The list refreshes after the dialog closes, so the new card is awaited.
        QTRY_COMPARE(tarjetasViaje(p).size(), qsizetype(1));
        const RegistroMillas r = RegistroMillasRepositorio().obtenerPorAmbitoYAno(_negocio, 2025).first();
        QCOMPARE(r.millas, 12.5);
        // The typed purpose is saved as the description, with its first letter capitalised, while
        // the proposito column stays null.
        QCOMPARE(r.descripcion, QStringLiteral("Client lunch"));
        QCOMPARE(r.fecha, QStringLiteral("2025-08-14"));
        QCOMPARE(r.origen, std::nullopt);
        QCOMPARE(r.destino, std::nullopt);
        QCOMPARE(r.proposito, std::nullopt);
        // 12.5 mi × 70¢ = $8.75; with no origin or destination, the route shows as "-".
        QCOMPARE(viajesEnPantalla(p), QStringList{"Client lunch|-|Aug 14, 2025|12.5 mi|$8.75"});
        QCOMPARE(texto(p, "totalMillas"), QStringLiteral("Total 2025: 12.5 mi"));
    }

    void millasRechazadas_data()
    {
        QTest::addColumn<QString>("millas");
        QTest::addColumn<QString>("proposito");
        QTest::addColumn<QString>("errorMillas");
        QTest::addColumn<QString>("errorProposito");
        // Zero, negative and non-numeric miles share one message; blank miles get a separate one.
        QTest::newRow("zero") << "0" << "Visit" << "Enter a number greater than 0." << "";
        QTest::newRow("negative") << "-3" << "Visit" << "Enter a number greater than 0." << "";
        QTest::newRow("letters") << "abc" << "Visit" << "Enter a number greater than 0." << "";
        QTest::newRow("empty") << "" << "Visit" << "Enter miles driven." << "";
        QTest::newRow("purpose of spaces") << "4" << "   " << "" << "Purpose is required.";
        QTest::newRow("both") << " " << "" << "Enter miles driven." << "Purpose is required.";
    }
    void millasRechazadas()
    {
        QFETCH(QString, millas);
        QFETCH(QString, proposito);
        QFETCH(QString, errorMillas);
        QFETCH(QString, errorProposito);
        auto *p = new PantallaRegistroMillas(_negocio, QStringLiteral("Design Studio"));
        Ventana v(p);
        // Built directly as a new trip (no id), so guardar() can be called and its result checked
        // synchronously.
        DialogoMillas d(_negocio, std::nullopt, p);
        d.show();
        escribir(&d, "campoMillas", millas);
        escribir(&d, "campoProposito", proposito);
        d.guardar();
        QCOMPARE(error(&d, "campoMillas"), errorMillas);
        QCOMPARE(error(&d, "campoProposito"), errorProposito);
        QVERIFY(d.isVisible());
        // A rejected form writes nothing to the table.
        QCOMPARE(contar(QStringLiteral("millas_negocio")), qint64(0));
        // The values stay for the user to mend.
        QCOMPARE(d.findChild<CampoTexto *>(QStringLiteral("campoMillas"))->texto(), millas);
    }

    void limitesDelCalendario()
    {
        // The calendar opened from the date field must offer only 2020-01-01 up to today.
        DialogoMillas d(_negocio, std::nullopt);
        d.show();
        QDate minimo, maximo, seleccion;
        alAbrirseDialogo([&](QWidget *modal) {
            auto *cal = modal->findChild<QCalendarWidget *>(QStringLiteral("calendario"));
            minimo = cal->minimumDate();
            maximo = cal->maximumDate();
            seleccion = cal->selectedDate();
            cal->setSelectedDate(QDate(2021, 2, 3));
            modal->findChild<QAbstractButton *>(QStringLiteral("botonAceptar"))->click();
        });
        // Space on the date field opens the calendar dialog.
        QTest::keyClick(d.findChild<CampoTexto *>(QStringLiteral("campoFecha"))->editor(), Qt::Key_Space);
        QCOMPARE(minimo, QDate(2020, 1, 1));
        QCOMPARE(maximo, QDate(2025, 8, 14));
        QCOMPARE(seleccion, QDate(2025, 8, 14));
        // The accepted date replaces today's and is shown in the field's display format.
        QCOMPARE(d.fecha(), QDate(2021, 2, 3));
        QCOMPARE(d.findChild<CampoTexto *>(QStringLiteral("campoFecha"))->texto(), QStringLiteral("Feb 3, 2021"));

        // Cancelling keeps the date.
        alAbrirseDialogo([](QWidget *modal) { modal->findChild<QAbstractButton *>(QStringLiteral("botonCancelar"))->click(); });
        // Return opens the calendar too; cancelling it leaves the earlier pick in place.
        QTest::keyClick(d.findChild<CampoTexto *>(QStringLiteral("campoFecha"))->editor(), Qt::Key_Return);
        QCOMPARE(d.fecha(), QDate(2021, 2, 3));
    }

    void editarViaje()
    {
        viaje(_negocio, QStringLiteral("2025-06-01"), 12.5, QStringLiteral("Supplier"), QStringLiteral("Office"), QStringLiteral("Depot"));
        auto *p = new PantallaRegistroMillas(_negocio, QStringLiteral("Design Studio"));
        Ventana v(p);
        QString titulo, millas, origen;
        alAbrirseDialogo([&](QWidget *d) {
            titulo = d->findChild<QLabel *>(QStringLiteral("tituloDialogo"))->text();
            millas = d->findChild<CampoTexto *>(QStringLiteral("campoMillas"))->texto();
            origen = d->findChild<CampoTexto *>(QStringLiteral("campoOrigen"))->texto();
            escribir(d, "campoMillas", QStringLiteral("20"));
            escribir(d, "campoOrigen", QString());
            d->findChild<QPushButton *>(QStringLiteral("botonGuardar"))->click();
        });
        // Return on a card opens the editor for that trip, pre-filled with its stored values.
        QTest::keyClick(tarjetasViaje(p).first(), Qt::Key_Return);
        // With the origin cleared the route shows only the destination, and 20 mi × 70¢ = $14.00.
        QTRY_COMPARE(viajesEnPantalla(p), QStringList{"Supplier|Depot|Jun 1, 2025|20.0 mi|$14.00"});
        QCOMPARE(titulo, QStringLiteral("Edit trip"));
        QCOMPARE(millas, QStringLiteral("12.5"));
        QCOMPARE(origen, QStringLiteral("Office"));
        QCOMPARE(contar(QStringLiteral("millas_negocio")), qint64(1));
        // Editing updates the same row, so the count stays 1 and the creation time keeps the
        // helpers' kCreado value.
        QCOMPARE(RegistroMillasRepositorio().obtenerPorAmbitoYAno(_negocio, 2025).first().creadoEn, kCreado);
    }

    void eliminarConConfirmacion()
    {
        viaje(_negocio, QStringLiteral("2025-06-01"), 12.5);
        auto *p = new PantallaRegistroMillas(_negocio, QStringLiteral("Design Studio"));
        Ventana v(p);
        QString titulo, mensaje;
        alAbrirseDialogo([&](QWidget *d) {
            titulo = d->findChild<QLabel *>(QStringLiteral("tituloDialogo"))->text();
            mensaje = d->findChild<QLabel *>(QStringLiteral("mensajeDialogo"))->text();
            d->findChild<QAbstractButton *>(QStringLiteral("botonCancelar"))->click();
        });
        // The first attempt is cancelled, so the trip must survive it.
        tarjetasViaje(p).first()->findChild<QAbstractButton *>(QStringLiteral("botonEliminarViaje"))->click();
        QCOMPARE(titulo, QStringLiteral("Delete Trip"));
        QCOMPARE(mensaje, QStringLiteral("Delete this trip? This cannot be undone."));
        QCOMPARE(contar(QStringLiteral("millas_negocio")), qint64(1));

        // The second attempt confirms through the dialog's delete button.
        interfaz::responder("botonEliminar", "dialogoEliminar");
        tarjetasViaje(p).first()->findChild<QAbstractButton *>(QStringLiteral("botonEliminarViaje"))->click();
        // The row is gone as soon as the click returns; only the list refresh is awaited.
        QCOMPARE(contar(QStringLiteral("millas_negocio")), qint64(0));
        QTRY_VERIFY(tarjetasViaje(p).isEmpty());
        QCOMPARE(texto(p, "totalMillas"), QStringLiteral("Total 2025: 0.0 mi"));
    }

    // Undo on the message brings the trip back whole, and the list shows it
    // again by itself.
    void deshacerEliminacion()
    {
        const qint64 id = viaje(_negocio, QStringLiteral("2025-06-01"), 12.5, QStringLiteral("Supplier"), QStringLiteral("Office"), QStringLiteral("Depot"));
        // The row is captured before deletion, minus its sync columns, for comparison after the
        // undo.
        const Fila antes = filaGuardada("millas_negocio", id);
        auto *p = new PantallaRegistroMillas(_negocio, QStringLiteral("Design Studio"));
        Ventana v(p);
        interfaz::responder("botonEliminar", "dialogoEliminar");
        tarjetasViaje(p).first()->findChild<QAbstractButton *>(QStringLiteral("botonEliminarViaje"))->click();
        QTRY_VERIFY(tarjetasViaje(p).isEmpty());
        QCOMPARE(interfaz::aviso(p), QStringLiteral("Trip deleted"));
        // The closed question gives the window back its activation, which
        // the offscreen platform does not.
        v.nav.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v.nav));
        // Undo is sent as the platform's key sequence to the window, where the toast's undo action
        // answers it.
        QTest::keySequence(&v.nav, QKeySequence::Undo);
        // Every column but the sync stamps comes back as it was, including the id.
        QCOMPARE(filaGuardada("millas_negocio", id), antes);
        // The list picks up the restored trip by itself, without a reload call.
        QTRY_COMPARE(viajesEnPantalla(p), QStringList{"Supplier|Office → Depot|Jun 1, 2025|12.5 mi|$8.75"});
    }

    void guardadoFallidoConservaElDialogo()
    {
        DialogoMillas d(_negocio, std::nullopt);
        d.show();
        escribir(&d, "campoMillas", QStringLiteral("8"));
        escribir(&d, "campoProposito", QStringLiteral("Visit"));
        // The form is valid, but the table is gone, so only the write itself can fail.
        sql::ejecutar(db(), QStringLiteral("DROP TABLE millas_negocio"));
        d.guardar();
        QVERIFY(d.isVisible());
        // After a failure the dialog leaves its saving state, re-enables its button and restores
        // its label, and keeps both fields for another try.
        QVERIFY(!d.guardando());
        QVERIFY(aviso(&d).startsWith(QStringLiteral("Error saving: ")));
        QVERIFY(d.findChild<QPushButton *>(QStringLiteral("botonGuardar"))->isEnabled());
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("botonGuardar"))->text(), QStringLiteral("Save"));
        QCOMPARE(d.findChild<CampoTexto *>(QStringLiteral("campoMillas"))->texto(), QStringLiteral("8"));
        QCOMPARE(d.findChild<CampoTexto *>(QStringLiteral("campoProposito"))->texto(), QStringLiteral("Visit"));
    }

    // A failed read is never shown as a year without trips.
    void cargaFallidaMuestraErrorYReintenta()
    {
        // Trips seeded without a purpose show as "Client visit"; the 2024 trip is there for the
        // retry to find.
        viaje(_negocio, QStringLiteral("2025-06-01"), 12.5);
        viaje(_negocio, QStringLiteral("2024-06-01"), 3);
        auto *p = new PantallaRegistroMillas(_negocio, QStringLiteral("Design Studio"));
        Ventana v(p);
        // The table is renamed after the first load, so stepping to 2024 is what fails.
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE millas_negocio RENAME TO otra"));
        hijo<QToolButton>(p, QStringLiteral("botonAnoAnterior"))->click();
        QCOMPARE(p->estado(), Pagina::Estado::error);
        QTRY_VERIFY(texto(p, "errorCarga").startsWith(QStringLiteral("Error loading trips.\n")));
        QVERIFY(texto(p, "errorCarga").size() > QStringLiteral("Error loading trips.\n").size());
        QVERIFY(tarjetasViaje(p).isEmpty());
        // Neither cards nor the empty state show, so a failed read never looks like a year without
        // trips.
        QVERIFY(!hijo(p, QStringLiteral("estadoVacio")));
        // The total stays the last one read.
        QCOMPARE(p->totalMillas(), 12.5);

        sql::ejecutar(db(), QStringLiteral("ALTER TABLE otra RENAME TO millas_negocio"));
        hijo<QPushButton>(p, QStringLiteral("botonReintentar"))->click();
        // Retry reloads the year the failed load was for, 2024: 3 mi × 67¢ = $2.01.
        QCOMPARE(p->estado(), Pagina::Estado::contenido);
        QCOMPARE(p->ano(), 2024);
        QCOMPARE(viajesEnPantalla(p), QStringList{"Client visit|-|Jun 1, 2024|3.0 mi|$2.01"});
        QCOMPARE(texto(p, "totalMillas"), QStringLiteral("Total 2024: 3.0 mi"));
    }

    void eliminacionFallidaDejaLaLista()
    {
        viaje(_negocio, QStringLiteral("2025-06-01"), 12.5);
        auto *p = new PantallaRegistroMillas(_negocio, QStringLiteral("Design Studio"));
        Ventana v(p);
        // The trigger aborts every delete on the table, so the confirmed delete fails inside the
        // database.
        sql::ejecutar(db(), QStringLiteral("CREATE TRIGGER sin_borrar BEFORE DELETE ON millas_negocio BEGIN SELECT RAISE(ABORT, 'kept'); END"));
        interfaz::responder("botonEliminar", "dialogoEliminar");
        tarjetasViaje(p).first()->findChild<QAbstractButton *>(QStringLiteral("botonEliminarViaje"))->click();
        QVERIFY(aviso(p).startsWith(QStringLiteral("Error deleting: ")));
        // The toast gives a fixed message rather than the database's own error text.
        QCOMPARE(aviso(p), QStringLiteral("Error deleting: the ledger refused the change"));
        QCOMPARE(contar(QStringLiteral("millas_negocio")), qint64(1));
        // The failed delete leaves both the row and its card in place.
        QCOMPARE(viajesEnPantalla(p), QStringList{"Client visit|-|Jun 1, 2025|12.5 mi|$8.75"});
    }

    void informacion()
    {
        auto *p = new PantallaRegistroMillas(_negocio, QStringLiteral("Design Studio"));
        Ventana v(p);
        QString titulo, cuerpo;
        alAbrirseDialogo([&](QWidget *d) {
            titulo = d->findChild<QLabel *>(QStringLiteral("tituloDialogo"))->text();
            cuerpo = d->findChild<QLabel *>(QStringLiteral("textoInfo"))->text();
            d->findChild<QAbstractButton *>(QStringLiteral("botonEntendido"))->click();
        });
        hijo<QAbstractButton>(p, QStringLiteral("botonInfo"))->click();
        QCOMPARE(titulo, QStringLiteral("What is this?"));
        QVERIFY(cuerpo.startsWith(QStringLiteral("Log your business vehicle trips here.")));
        // Pressing the info dialog's button closes it, so no modal remains.
        QVERIFY(!dialogoModal());
    }
};

// Expands to the test program's entry point. The moc include follows because the Q_OBJECT class
// lives in this .cpp.
ORDAVI_TEST_MAIN(PruebaPantallaRegistroMillas)
#include "test_pantalla_registro_millas.moc"
