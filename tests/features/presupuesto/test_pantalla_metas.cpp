// The goals screen as the user works it: spaces, the goal cards, the goal
// dialog, archiving and deleting, and the way out when there is no space.
#include "comun/destinos_prueba.h"
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "comun/libro_prueba.h"
#include "comun/pantallas_estructura.h"
#include "database/repositorios/meta_ahorro_repositorio.h"
#include "features/presupuesto/pantalla_metas.h"
#include "features/presupuesto/reglas_metas.h"
#include "preferencias/idioma.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/barra_progreso.h"
#include "ui/widgets/campo_lista.h"
#include "ui/widgets/estado_vacio.h"
#include "ui/widgets/fila_interruptor.h"
#include "ui/widgets/interruptor.h"
#include "ui/widgets/tarjeta_app.h"
#include "utilidades/reloj.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

using namespace libro_prueba;
using interfaz::campoTexto;
using interfaz::textoDe;

namespace {

// A row as an undo must give it back: every column but the change stamp,
// which a row coming back renews.
Fila filaGuardada(const char *tabla, qint64 id)
{
    // Reads the whole row by id. A missing row gives an empty Fila, so comparing a deleted row
    // with a saved snapshot fails the comparison instead of crashing.
    Fila f = sql::consultarUna(db(), QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(QString::fromLatin1(tabla)), {id}).value_or(Fila{});
    f.remove(QStringLiteral("sync_actualizado_ms"));
    // The pending-sync flag is dropped as well, so a row that comes back marked for syncing still
    // compares equal to the snapshot taken before it left.
    f.remove(QStringLiteral("sync_pendiente"));
    return f;
}

std::unique_ptr<PantallaMetas> abrir()
{
    // The screen gets a fixed size and is shown because every lookup below keeps only visible
    // widgets. A screen that was never shown would report no cards at all.
    auto p = std::make_unique<PantallaMetas>();
    p->resize(800, 1200);
    p->show();
    return p;
}

QList<TarjetaApp *> tarjetas(QWidget *p)
{
    QList<TarjetaApp *> r;
    // Only visible cards named tarjetaMeta are kept, in the order findChildren returns them, and
    // the ordering test compares that order. The list is empty when no goal card is on screen.
    for (auto *t : p->findChildren<TarjetaApp *>(QStringLiteral("tarjetaMeta")))
        if (t->isVisible())
            r << t;
    return r;
}

QStringList nombresEnPantalla(QWidget *p)
{
    QStringList r;
    // Each card is identified by its accessible name, which these tests compare with goal names.
    for (TarjetaApp *t : tarjetas(p))
        r << t->accessibleName();
    return r;
}

TarjetaApp *tarjeta(QWidget *p, const QString &nombre)
{
    // Returns the first visible card whose accessible name matches, or nullptr when there is none,
    // so a caller that dereferences the result fails at that point.
    for (TarjetaApp *t : tarjetas(p))
        if (t->accessibleName() == nombre)
            return t;
    return nullptr;
}

ProgresoMeta metaEnPantalla(PantallaMetas *p, const QString &nombre)
{
    // Searches the screen's loaded list rather than the database, so the value is exactly what the
    // screen passes to its own dialog, archive and delete calls. An unknown name gives a
    // default-constructed ProgresoMeta.
    for (const ProgresoMeta &m : p->metas()->metas)
        if (m.meta.nombre == nombre)
            return m;
    return {};
}

// Types key by key into a field of the dialog.
void teclear(QWidget *raiz, const char *nombre, const QString &texto)
{
    CampoTexto *c = campoTexto(raiz, nombre);
    // On a missing field QVERIFY2 returns only from this helper, so the test goes on and fails at
    // its next check.
    QVERIFY2(c, nombre);
    // Select-all followed by one Backspace empties the field through key events before the new
    // text is typed.
    c->editor()->selectAll();
    QTest::keyClick(c->editor(), Qt::Key_Backspace);
    QTest::keyClicks(c->editor(), texto);
}

qint64 metaConFecha(qint64 ambitoId, const QString &nombre, double objetivo, const std::optional<QString> &fecha,
                    const QString &creado = kCreado)
{
    // Creates the goal with the given creation stamp. When there is no fecha, the date column
    // stays as meta() left it.
    const qint64 id = meta(ambitoId, nombre, objetivo, creado);
    if (fecha)
        sql::ejecutar(db(), QStringLiteral("UPDATE metas_ahorro SET fecha_objetivo = ? WHERE id = ?"), {*fecha, id});
    return id;
}

MetaAhorro leerMeta(qint64 id)
{
    // The id must exist, because the query result is dereferenced without a check.
    return MetaAhorro::fromMap(*sql::consultarUna(db(), QStringLiteral("SELECT * FROM metas_ahorro WHERE id = ?"), {id}));
}

} // namespace

class PruebaPantallaMetas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppTheme::cargarFuentes();
        // English texts and number formats, so that strings such as "$1,000.00" and "Jun 18, 2026"
        // match.
        idioma::aplicar(QStringLiteral("en"));
    }

    void init()
    {
        EntornoPrueba::reiniciar();
        destinos_prueba::restablecer();
        // The fixed clock of Mar 18 2026 10:30 is the source of the expected creadoEn stamp, of
        // the default date three months on, and of which goals are due.
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
    }

    void cleanup()
    {
        // Drops dialog answers a test queued but did not use, so they cannot answer a dialog in
        // the next test.
        dialogos::olvidarRespuestas();
        destinos_prueba::restablecer();
        EntornoPrueba::reiniciar();
    }

    void tarjetasEnOrdenConSuSugerencia()
    {
        const qint64 personal = ambitoPersonal();
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        metaConFecha(personal, QStringLiteral("Sin fecha"), 500, std::nullopt, QStringLiteral("2024-01-01T00:00:00.000"));
        const qint64 viaje = metaConFecha(personal, QStringLiteral("Viaje"), 1000, QStringLiteral("2026-05-02"));
        // Vencida is due on the fixed clock's own date.
        metaConFecha(personal, QStringLiteral("Vencida"), 300, QStringLiteral("2026-03-18"));
        const qint64 bici = metaConFecha(personal, QStringLiteral("Bici"), 200, QStringLiteral("2026-01-01"));
        // Viaje gets 250 of its 1000. Bici gets 200 of its 200, which completes it.
        ingreso(banco, QStringLiteral("2026-02-01"), 250, QStringLiteral("a"), viaje);
        ingreso(banco, QStringLiteral("2026-02-01"), 200, QStringLiteral("b"), bici);
        auto p = abrir();

        // Expected order: due today, due in May, undated, and last the completed Bici, even though
        // its date is the earliest of all.
        QCOMPARE(nombresEnPantalla(p.get()), (QStringList{QStringLiteral("Vencida"), QStringLiteral("Viaje"), QStringLiteral("Sin fecha"),
                                                          QStringLiteral("Bici")}));
        TarjetaApp *t = tarjeta(p.get(), QStringLiteral("Viaje"));
        // 250 of 1000 gives the bar fraction of 0.25. The $750 still missing is twice the expected
        // $375.00 a month, for the roughly two months between Mar 18 and May 2.
        QCOMPARE(textoDe(t, "lineaProgreso"), QStringLiteral("$250.00 of $1,000.00 · Due May 2, 2026"));
        QCOMPARE(textoDe(t, "sugerencia"), QStringLiteral("Save $375.00/month to make it"));
        QVERIFY(!t->findChild<QLabel *>(QStringLiteral("insigniaCompletada")));
        QCOMPARE(t->findChild<BarraProgreso *>(QStringLiteral("barraMeta"))->fraccion(), 0.25);

        QCOMPARE(textoDe(tarjeta(p.get(), QStringLiteral("Vencida")), "sugerencia"), QStringLiteral("Past due"));
        // A goal with no date gets no suggestion label at all, not an empty one.
        QVERIFY(!tarjeta(p.get(), QStringLiteral("Sin fecha"))->findChild<QLabel *>(QStringLiteral("sugerencia")));

        // Reached by its progress: the tag, a tertiary bar and no suggestion,
        // though its date has passed.
        TarjetaApp *b = tarjeta(p.get(), QStringLiteral("Bici"));
        QCOMPARE(textoDe(b, "insigniaCompletada"), QStringLiteral("Completed"));
        QCOMPARE(b->findChild<BarraProgreso *>(QStringLiteral("barraMeta"))->color(), AppTheme::actual().tertiary);
        QVERIFY(!b->findChild<QLabel *>(QStringLiteral("sugerencia")));
        QVERIFY(p->findChild<QAbstractButton *>(QStringLiteral("botonNuevaMeta"))->isVisible());
    }

    void cambiarDeAmbito()
    {
        meta(ambitoPersonal(), QStringLiteral("Personal"), 100);
        const qint64 casa = ambito(QStringLiteral("Casa"));
        // Casa gets orden 5 and a goal of its own. The screen must still open on the personal
        // space.
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET orden = 5 WHERE id = ?"), {casa});
        meta(casa, QStringLiteral("Tejado"), 8000);
        auto p = abrir();
        QCOMPARE(p->ambito()->id, std::optional<qint64>(ambitoPersonal()));
        auto *combo = p->findChild<QComboBox *>(QStringLiteral("comboAmbito"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        combo->setCurrentIndex(combo->findText(QStringLiteral("Casa")));
        // setCurrentIndex does not emit activated, because Qt sends that signal only for user
        // choices. The test emits it by hand to reach the screen's handler.
        emit combo->activated(combo->currentIndex());
        QCOMPARE(p->ambito()->id, std::optional<qint64>(casa));
        QCOMPARE(nombresEnPantalla(p.get()), QStringList{QStringLiteral("Tejado")});

        // A reload keeps the chosen space.
        p->cargarAmbitos();
        // The reload must not fall back to the personal space.
        QCOMPARE(p->ambito()->id, std::optional<qint64>(casa));
        QCOMPARE(nombresEnPantalla(p.get()), QStringList{QStringLiteral("Tejado")});
    }

    void ambitoSinMetas()
    {
        auto p = abrir();
        auto *vacio = p->findChild<EstadoVacio *>(QStringLiteral("sinMetas"));
        QVERIFY(vacio && vacio->isVisible());
        // The empty state's button opens the same new-goal dialog as the toolbar button, and that
        // dialog names the space the goal will go into.
        vacio->boton()->click();
        auto *d = p->findChild<QDialog *>(QStringLiteral("dialogoMeta"));
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("New Goal"));
        QCOMPARE(textoDe(d, "textoAmbito"), QStringLiteral("Space: Personal"));
        d->reject();
    }

    void sinAmbitosLlevaAAmbitos()
    {
        // With every space inactive, the screen has no space to list goals for.
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET activo = 0"));
        // While the spaces screen is not there, the way is shown and closed.
        destinos_prueba::establecer(Destino::ambitos, {});
        {
            auto p = abrir();
            auto *vacio = p->findChild<EstadoVacio *>(QStringLiteral("sinAmbitos"));
            QVERIFY(vacio);
            // With an empty destination factory, the button is shown disabled with a tooltip that
            // explains why.
            QVERIFY(!vacio->boton()->isEnabled());
            QVERIFY(!vacio->boton()->toolTip().isEmpty());
            QVERIFY(!p->findChild<QAbstractButton *>(QStringLiteral("botonNuevaMeta"))->isVisible());
            // abrirDialogo returns null here, so no goal can be started without a space.
            QVERIFY(!p->abrirDialogo());
        }
        // With it, the button opens it; coming back after creating a space
        // shows that space's empty list.
        int abiertas = 0;
        QPointer<Pagina> ambitos;
        // The factory counts how often it runs and keeps the page in a QPointer, which becomes
        // null if the page is deleted.
        destinos_prueba::establecer(Destino::ambitos, [&](const ParametrosDestino &) -> Pagina * {
            ++abiertas;
            ambitos = new Pagina(QStringLiteral("Spaces"));
            return ambitos;
        });
        // A fresh screen inside a window, so the destination page has somewhere to open over it.
        auto *p = new PantallaMetas;
        interfaz::Ventana ventana(p);
        auto *vacio = p->findChild<EstadoVacio *>(QStringLiteral("sinAmbitos"));
        QVERIFY(vacio->boton()->isEnabled());
        vacio->boton()->click();
        QCOMPARE(abiertas, 1);
        QVERIFY(ambitos);
        // The space is created while the Spaces page is open. Closing that page with true must
        // make the goals screen reload, and QTRY_VERIFY waits because the reload need not happen
        // at once.
        ambito(QStringLiteral("Viajes"));
        ambitos->cerrar(true);
        QTRY_VERIFY(p->ambito().has_value());
        QCOMPARE(p->ambito()->nombre, QStringLiteral("Viajes"));
        QVERIFY(p->findChild<EstadoVacio *>(QStringLiteral("sinMetas")));
        QVERIFY(p->findChild<QAbstractButton *>(QStringLiteral("botonNuevaMeta"))->isVisible());
    }

    void crearMeta_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<bool>("quitarFecha");
        QTest::addColumn<bool>("guarda");
        QTest::addColumn<QString>("errorNombre");
        QTest::addColumn<QString>("errorMonto");
        QTest::addColumn<double>("objetivo");
        QTest::addColumn<QString>("fecha");
        // Each row gives the name and amount typed, whether the date is cleared, whether the
        // dialog saves, the expected field errors, and the stored target and date. "  Coche  " is
        // stored trimmed, "1,500" as 1500, and the date three months after Mar 18.
        QTest::newRow("con fecha por defecto") << QStringLiteral("  Coche  ") << QStringLiteral("1,500") << false << true << QString() << QString()
                                               << 1500.0 << QStringLiteral("2026-06-18");
        QTest::newRow("fecha quitada") << QStringLiteral("Coche") << QStringLiteral("800.50") << true << true << QString() << QString() << 800.5
                                       << QString();
        // This name differs from the seeded "Fondo de emergencia" only in case and surrounding
        // spaces, yet it must still count as a duplicate.
        QTest::newRow("nombre repetido") << QStringLiteral(" fondo DE emergencia ") << QStringLiteral("100") << false << false
                                         << QStringLiteral("A goal with that name already exists in this space.") << QString() << 0.0
                                         << QString();
        QTest::newRow("sin nombre ni monto") << QString() << QString() << false << false << QStringLiteral("Name is required.")
                                             << QStringLiteral("Amount is required.") << 0.0 << QString();
        QTest::newRow("monto cero") << QStringLiteral("Coche") << QStringLiteral("0") << false << false << QString()
                                    << QStringLiteral("Enter a valid number greater than 0.") << 0.0 << QString();
    }

    void crearMeta()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, monto);
        QFETCH(bool, quitarFecha);
        QFETCH(bool, guarda);
        QFETCH(QString, errorNombre);
        QFETCH(QString, errorMonto);
        QFETCH(double, objetivo);
        QFETCH(QString, fecha);
        // One goal exists before every row, so a save makes the count 2 and a refused save leaves
        // it at 1.
        meta(ambitoPersonal(), QStringLiteral("Fondo de emergencia"), 5000);
        auto p = abrir();
        p->findChild<QAbstractButton *>(QStringLiteral("botonNuevaMeta"))->click();
        auto *d = p->findChild<QDialog *>(QStringLiteral("dialogoMeta"));
        QVERIFY(d);
        // A new goal starts with a date three months on.
        auto *interruptor = d->findChild<FilaInterruptor *>(QStringLiteral("filaFechaObjetivo"))->interruptor();
        QVERIFY(interruptor->isChecked());
        QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("botonFecha"))->text(), QStringLiteral("Jun 18, 2026"));
        teclear(d, "campoNombre", nombre);
        teclear(d, "campoMonto", monto);
        if (quitarFecha) {
            // Clearing the date turns the button's text into a dash but leaves the switch on, and
            // the row then stores no date.
            d->findChild<QAbstractButton *>(QStringLiteral("botonQuitarFecha"))->click();
            QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("botonFecha"))->text(), QStringLiteral("\u2014"));
            QVERIFY(interruptor->isChecked());
        }
        QPointer<QDialog> vigilado(d);
        d->findChild<QPushButton *>(QStringLiteral("botonGuardar"))->click();
        // Runs pending deleteLater calls, so a dialog deleted on save leaves vigilado null, which
        // the check below counts as closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(!vigilado || !vigilado->isVisible(), guarda);
        QCOMPARE(contar(QStringLiteral("metas_ahorro")), qint64(guarda ? 2 : 1));
        if (!guarda) {
            QCOMPARE(campoTexto(d, "campoNombre")->error(), errorNombre);
            QCOMPARE(campoTexto(d, "campoMonto")->error(), errorMonto);
            d->reject();
            return;
        }
        // The highest id is the goal this row just saved.
        const MetaAhorro m = leerMeta(sql::escalar(db(), QStringLiteral("SELECT MAX(id) FROM metas_ahorro")).toLongLong());
        QCOMPARE(m.nombre, nombre.trimmed());
        QCOMPARE(m.montoObjetivo, objetivo);
        QCOMPARE(m.fechaObjetivo.value_or(QString()), fecha);
        QCOMPARE(m.ambitoId, ambitoPersonal());
        QVERIFY(m.activa);
        QVERIFY(!m.completada);
        QCOMPARE(m.creadoEn, QStringLiteral("2026-03-18T10:30:00.000"));
        QVERIFY(nombresEnPantalla(p.get()).contains(nombre.trimmed()));
    }

    void editarSinTocarSuHistoria()
    {
        const qint64 id = metaConFecha(ambitoPersonal(), QStringLiteral("Viaje"), 1000, QStringLiteral("2026-05-02"));
        // completada and descripcion are set directly so the test can show that an edit leaves
        // them as they were.
        sql::ejecutar(db(), QStringLiteral("UPDATE metas_ahorro SET completada = 1, descripcion = 'nota' WHERE id = ?"), {id});
        auto p = abrir();
        QDialog *d = p->abrirDialogo(metaEnPantalla(p.get(), QStringLiteral("Viaje")));
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Goal"));
        QVERIFY(!d->findChild<QLabel *>(QStringLiteral("textoAmbito")));
        QCOMPARE(campoTexto(d, "campoNombre")->texto(), QStringLiteral("Viaje"));
        QCOMPARE(campoTexto(d, "campoMonto")->texto(), QStringLiteral("1000.00"));
        QCOMPARE(d->findChild<QPlainTextEdit *>(QStringLiteral("campoNotas"))->toPlainText(), QStringLiteral("nota"));
        QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("botonFecha"))->text(), QStringLiteral("May 2, 2026"));
        // The goal does not clash with its own name.
        teclear(d, "campoNombre", QStringLiteral("VIAJE"));
        // Turning the date switch off makes the save store no date.
        d->findChild<FilaInterruptor *>(QStringLiteral("filaFechaObjetivo"))->interruptor()->click();
        d->findChild<QPushButton *>(QStringLiteral("botonGuardar"))->click();
        const MetaAhorro m = leerMeta(id);
        QCOMPARE(m.nombre, QStringLiteral("VIAJE"));
        QVERIFY(!m.fechaObjetivo);
        QVERIFY(m.completada);
        // The creation stamp keeps the seeded kCreado and is not replaced by the fixed clock.
        QCOMPARE(m.creadoEn, kCreado);
        QCOMPARE(m.descripcion, std::optional<QString>(QStringLiteral("nota")));
    }

    // The rows come from the shared table of name lengths.
    void nombreLargoGuardadoNoSeCorta_data() { pantallas::largosDeNombre(); }

    void nombreLargoGuardadoNoSeCorta()
    {
        QFETCH(int, largo);
        const QString guardado = pantallas::nombreDeLargo(largo);
        const qint64 id = metaConFecha(ambitoPersonal(), guardado, 1000, std::nullopt);
        auto p = abrir();
        // The shared check gets the edit dialog for the stored name, the field to inspect, the
        // stored name, the rule's shorten prompt, and a reader that fetches the stored name again
        // by id.
        pantallas::nombreGuardadoEntero(p->abrirDialogo(metaEnPantalla(p.get(), guardado)), "campoNombre", guardado,
                                        ReglasMetas::pedirAcortar(), [id] { return leerMeta(id).nombre; });
    }

    void guardadoQueFallaDejaElDialogo()
    {
        auto p = abrir();
        // The trigger aborts every insert into metas_ahorro, so saving a new goal fails inside the
        // database itself.
        sql::ejecutar(db(), QStringLiteral("CREATE TRIGGER fallo BEFORE INSERT ON metas_ahorro BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        QDialog *d = p->abrirDialogo();
        teclear(d, "campoNombre", QStringLiteral("Coche"));
        teclear(d, "campoMonto", QStringLiteral("900"));
        d->findChild<QPushButton *>(QStringLiteral("botonGuardar"))->click();
        // A failed save keeps the dialog open, shows a notice, and re-enables the save button for
        // another try.
        QVERIFY(d->isVisible());
        QVERIFY(interfaz::aviso(d).startsWith(QStringLiteral("Error saving: ")));
        QVERIFY(d->findChild<QPushButton *>(QStringLiteral("botonGuardar"))->isEnabled());
        QCOMPARE(contar(QStringLiteral("metas_ahorro")), qint64(0));
        d->reject();
    }

    void archivar()
    {
        const qint64 id = meta(ambitoPersonal(), QStringLiteral("Viaje"), 1000);
        meta(ambitoPersonal(), QStringLiteral("Coche"), 1000);
        auto p = abrir();
        // Cancelled first, then confirmed.
        const auto visto = interfaz::responder("botonCancelar", "dialogoArchivar");
        p->archivar(metaEnPantalla(p.get(), QStringLiteral("Viaje")));
        QCOMPARE(visto->texto("mensajeDialogo"), QStringLiteral("Archiving \"Viaje\" will hide it from the list but keep its history. Continue?"));
        // A cancelled archive leaves the goal active.
        QVERIFY(leerMeta(id).activa);
        interfaz::responder("botonArchivar", "dialogoArchivar");
        p->archivar(metaEnPantalla(p.get(), QStringLiteral("Viaje")));
        // Archiving clears activa and removes the card from the list, but the row stays in the
        // table.
        QVERIFY(!leerMeta(id).activa);
        QCOMPARE(nombresEnPantalla(p.get()), QStringList{QStringLiteral("Coche")});
    }

    void eliminarSinMovimientos()
    {
        const qint64 id = meta(ambitoPersonal(), QStringLiteral("Viaje"), 1000);
        auto p = abrir();
        interfaz::responder("botonEliminar", "dialogoEliminar");
        p->eliminar(metaEnPantalla(p.get(), QStringLiteral("Viaje")));
        // With no money linked, the row is removed outright.
        QVERIFY(!sql::consultarUna(db(), QStringLiteral("SELECT id FROM metas_ahorro WHERE id = ?"), {id}));
        // Deleting the last goal brings back the empty state.
        QVERIFY(p->findChild<EstadoVacio *>(QStringLiteral("sinMetas")));
    }

    // Undo on the message brings the goal back whole, and the list shows it
    // again by itself.
    void deshacerEliminacion()
    {
        const qint64 id = meta(ambitoPersonal(), QStringLiteral("Viaje"), 1000);
        sql::ejecutar(db(), QStringLiteral("UPDATE metas_ahorro SET fecha_objetivo = '2026-09-01', descripcion = 'Lisboa' WHERE id = ?"), {id});
        meta(ambitoPersonal(), QStringLiteral("Coche"), 1000);
        // The snapshot is taken after every setup edit, so the restored row must also bring back
        // the date and the description.
        const Fila antes = filaGuardada("metas_ahorro", id);
        auto p = abrir();
        interfaz::responder("botonEliminar", "dialogoEliminar");
        p->eliminar(metaEnPantalla(p.get(), QStringLiteral("Viaje")));
        QCOMPARE(nombresEnPantalla(p.get()), QStringList{QStringLiteral("Coche")});
        QCOMPARE(interfaz::aviso(p.get()), QStringLiteral("Goal deleted"));
        // Undo is the notice's action button.
        interfaz::pulsar(p.get(), "botonAccionAviso");
        QCOMPARE(filaGuardada("metas_ahorro", id), antes);
        // The list refresh after the undo is not immediate, so the count is polled.
        QTRY_COMPARE(nombresEnPantalla(p.get()).size(), 2);
        QVERIFY(nombresEnPantalla(p.get()).contains(QStringLiteral("Viaje")));
    }

    // A goal with money linked cannot go; archiving is offered instead and
    // the money keeps its link.
    void eliminarConMovimientosOfreceArchivar_data()
    {
        QTest::addColumn<bool>("acepta");
        QTest::newRow("archiva") << true;
        QTest::newRow("no") << false;
    }

    void eliminarConMovimientosOfreceArchivar()
    {
        QFETCH(bool, acepta);
        const qint64 id = meta(ambitoPersonal(), QStringLiteral("Viaje"), 1000);
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        // One contribution links the bank income to the goal through its id.
        const qint64 aporte = ingreso(banco, QStringLiteral("2026-02-01"), 100, QStringLiteral("a"), id);
        auto p = abrir();
        interfaz::responder("botonEliminar", "dialogoEliminar");
        // Two answers are queued: confirm the delete, then either archive or cancel in the refusal
        // dialog that follows.
        const auto oferta = interfaz::responder(acepta ? "botonArchivar" : "botonCancelar", "dialogoNoSePuedeEliminar");
        p->eliminar(metaEnPantalla(p.get(), QStringLiteral("Viaje")));
        QVERIFY(oferta->mostrado);
        QCOMPARE(oferta->titulo, QStringLiteral("Cannot Delete"));
        // No answers left over shows that both dialogs were shown and answered.
        QCOMPARE(dialogos::respuestasPendientes(), 0);
        QCOMPARE(leerMeta(id).activa, !acepta);
        QCOMPARE(nombresEnPantalla(p.get()).isEmpty(), acepta);
        // In both rows the contribution still points at the goal.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT meta_id FROM transacciones WHERE id = ?"), {aporte}).toLongLong(), id);
    }

    void errorAlCargarLasMetas()
    {
        meta(ambitoPersonal(), QStringLiteral("Viaje"), 1000);
        // Renaming the table makes loading goals fail while the spaces still load.
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE metas_ahorro RENAME TO metas_aparte"));
        auto p = abrir();
        // The failure shows as an error label inside the content, not as an error state of the
        // whole page, and the space combo stays usable.
        QCOMPARE(p->estado(), Pagina::Estado::contenido);
        QVERIFY(textoDe(p.get(), "errorMetas").startsWith(QStringLiteral("Error loading goals.\n")));
        QVERIFY(p->findChild<QComboBox *>(QStringLiteral("comboAmbito"))->isEnabled());
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE metas_aparte RENAME TO metas_ahorro"));
        // Once the table is back, cargarMetas alone brings the list back.
        p->cargarMetas();
        QCOMPARE(nombresEnPantalla(p.get()), QStringList{QStringLiteral("Viaje")});
    }

    void explicacion()
    {
        auto p = abrir();
        p->findChild<QAbstractButton *>(QStringLiteral("botonInfo"))->click();
        auto *d = p->findChild<QDialog *>(QStringLiteral("dialogoInfoMetas"));
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("What is a savings goal?"));
        QVERIFY(textoDe(d, "mensajeDialogo").startsWith(QStringLiteral("A goal is a savings target")));
        QPointer<QDialog> vigilado(d);
        // The only button closes the dialog, whether the dialog is deleted or just hidden.
        d->findChild<QPushButton *>(QStringLiteral("botonEntendido"))->click();
        QVERIFY(!vigilado || !vigilado->isVisible());
    }
};

ORDAVI_TEST_MAIN(PruebaPantallaMetas)
#include "test_pantalla_metas.moc"
