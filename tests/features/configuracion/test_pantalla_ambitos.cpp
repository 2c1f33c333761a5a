/*
 * Drives PantallaAmbitos and DialogoAmbito through their widgets. Each test starts from a reset
 * environment with the clock fixed at 2025-03-18 10:30. Cleanup requires that every queued dialog
 * answer has been used before resetting again. Tests create rows with the structure helpers, open
 * the screen, and act through the pantallas helpers (typing, segments, card menus, saving). They
 * call asentar before checking the repository via leer and the listed cards by id.
 */
#include "comun/entorno_prueba.h"
#include "comun/libro_estructura.h"
#include "comun/pantallas_estructura.h"
#include "database/repositorios/ambito_repositorio.h"
#include "features/configuracion/pantalla_ambitos.h"
#include "preferencias/idioma.h"
#include "ui/widgets/estado_vacio.h"
#include "ui/widgets/insignia.h"
#include "ui/widgets/selector_segmentado.h"
#include "utilidades/reloj.h"

#include <QPlainTextEdit>

using namespace estructura;

namespace {

// kTarjeta is the object name of each card and kId the property holding its space id;
// pantallas::ids and tarjeta look cards up through both.
const char *kTarjeta = "tarjetaAmbito";
const char *kId = "ambitoId";

// Reads through obtenerTodos(false), which the archive tests use to see inactive spaces. It
// returns nullopt once the row is deleted.
std::optional<Ambito> leer(qint64 id)
{
    for (const Ambito &a : AmbitoRepositorio().obtenerTodos(false))
        if (a.id == id)
            return a;
    return std::nullopt;
}

// Any type other than "negocio" selects the personal segment.
void elegirTipo(QWidget *d, const QString &tipo)
{
    pantallas::segmento(d, tipo == QLatin1String("negocio") ? "segmentoNegocio" : "segmentoPersonal");
}

} // namespace

class TestPantallaAmbitos : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        // A fixed clock makes creadoEn predictable, as checked against "2025-03-18T10:30:00.000".
        Reloj::establecer(QDateTime(QDate(2025, 3, 18), QTime(10, 30)));
    }
    void cleanup()
    {
        // Every queued answer must have been used; a leftover means a dialog the test expected
        // never appeared.
        QCOMPARE(dialogos::respuestasPendientes(), 0);
        EntornoPrueba::reiniciar();
    }

    void listaConTipoYDescripcion()
    {
        const qint64 tienda = ambito(QStringLiteral("Tienda"), true, QStringLiteral("negocio"));
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET descripcion = 'Corner shop' WHERE id = ?"), {tienda});
        ambito(QStringLiteral("Viejo"), false, QStringLiteral("negocio"));
        PantallaAmbitos p;
        // The archived Viejo gets no card, and kPersonal is listed before Tienda.
        QCOMPARE(pantallas::ids(&p, kTarjeta, kId), (QList<qint64>{kPersonal, tienda}));
        QWidget *t = pantallas::tarjeta(&p, kTarjeta, kId, tienda);
        QCOMPARE(t->findChild<Insignia *>(QStringLiteral("etiquetaTipoAmbito"))->texto(), QStringLiteral("Business"));
        QCOMPARE(t->findChild<QLabel *>(QStringLiteral("descripcionAmbito"))->accessibleName(), QStringLiteral("Corner shop"));
        QWidget *personal = pantallas::tarjeta(&p, kTarjeta, kId, kPersonal);
        QCOMPARE(personal->findChild<Insignia *>(QStringLiteral("etiquetaTipoAmbito"))->texto(), QStringLiteral("Personal"));
        // A space without a description gets no description label at all, not an empty one.
        QVERIFY(!personal->findChild<QLabel *>(QStringLiteral("descripcionAmbito")));
    }

    void sinAmbitosElPanelVacio()
    {
        // With every space archived, the screen shows its empty state, and that state's button
        // opens the new-space dialog.
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET activo = 0"));
        PantallaAmbitos p;
        QCOMPARE(p.estado(), Pagina::Estado::vacio);
        auto *vacio = p.findChild<EstadoVacio *>();
        QCOMPARE(vacio->findChild<QLabel *>(QStringLiteral("tituloVacio"))->text(), QStringLiteral("No spaces yet"));
        vacio->boton()->click();
        auto *d = p.findChild<DialogoAmbito *>();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("New Space"));
        // The dialog is rejected so that no window outlives the test.
        d->reject();
    }

    void nuevoRecortadoDeNegocio()
    {
        PantallaAmbitos p;
        DialogoAmbito *d = p.abrirDialogo();
        pantallas::escribir(d, "campoNombre", QStringLiteral("  Tienda  "));
        elegirTipo(d, QStringLiteral("negocio"));
        pantallas::escribir(d, "campoDescripcion", QStringLiteral("  Corner shop"));
        // Return in the description starts a second line; it does not save.
        auto *descripcion = d->findChild<QPlainTextEdit *>(QStringLiteral("campoDescripcion"));
        // Return in the multi-line field inserts a newline rather than submitting, so the dialog
        // must still be visible.
        QTest::keyClick(descripcion, Qt::Key_Return);
        QVERIFY(d->isVisible());
        QTest::keyClicks(descripcion, QStringLiteral("open Sundays "));
        // The expected description "Corner shop\nopen Sundays" shows that leading and trailing
        // spaces are trimmed while the inner newline is kept.
        pantallas::guardar(d);
        // asentar lets the save and the list refresh run before the checks.
        pantallas::asentar();
        const Ambito a = AmbitoRepositorio().obtenerTodos().last();
        QCOMPARE(a.nombre, QStringLiteral("Tienda"));
        QCOMPARE(a.tipo, QStringLiteral("negocio"));
        QCOMPARE(a.descripcion, std::optional<QString>(QStringLiteral("Corner shop\nopen Sundays")));
        QVERIFY(a.activo);
        QCOMPARE(a.orden, qint64(0));
        QCOMPARE(a.creadoEn, QStringLiteral("2025-03-18T10:30:00.000"));
        // The new card joins kPersonal's, giving two.
        QCOMPARE(pantallas::ids(&p, kTarjeta, kId).size(), 2);
    }

    void nombres_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("mensaje");
        const QString repetido = QStringLiteral("A space with that name and type already exists.");
        QTest::newRow("una letra") << QStringLiteral("T") << QStringLiteral("negocio") << QStringLiteral("Name must be at least 2 characters.");
        QTest::newRow("vacío") << QStringLiteral("  ") << QStringLiteral("negocio") << QStringLiteral("Name is required.");
        QTest::newRow("mismo tipo y nombre en otra caja") << QStringLiteral("Tienda") << QStringLiteral("negocio") << repetido;
        QTest::newRow("con espacios") << QStringLiteral(" TIENDA ") << QStringLiteral("negocio") << repetido;
        // The same name is allowed under personal because duplicates are per type, and the
        // archived "antiguo" does not block reuse.
        QTest::newRow("mismo nombre, personal") << QStringLiteral("Tienda") << QStringLiteral("personal") << QString();
        QTest::newRow("como uno archivado") << QStringLiteral("Antiguo") << QStringLiteral("negocio") << QString();
    }

    void nombres()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, tipo);
        QFETCH(QString, mensaje);
        ambito(QStringLiteral("tienda"), true, QStringLiteral("negocio"));
        ambito(QStringLiteral("antiguo"), false, QStringLiteral("negocio"));
        PantallaAmbitos p;
        DialogoAmbito *d = p.abrirDialogo();
        pantallas::escribir(d, "campoNombre", nombre);
        elegirTipo(d, tipo);
        // The count before saving lets the check require one new row on success and none on error.
        const qint64 antes = contar(QStringLiteral("ambitos"));
        pantallas::guardar(d);
        QCOMPARE(pantallas::error(d, "campoNombre"), mensaje);
        pantallas::asentar();
        QCOMPARE(contar(QStringLiteral("ambitos")), antes + (mensaje.isEmpty() ? 1 : 0));
        // A failed save leaves the dialog open, so it is rejected here.
        if (!mensaje.isEmpty())
            d->reject();
    }

    // Rows come from the shared helper, which supplies the largo column.
    void nombreLargoGuardadoNoSeCorta_data() { pantallas::largosDeNombre(); }

    void nombreLargoGuardadoNoSeCorta()
    {
        QFETCH(int, largo);
        const QString guardado = pantallas::nombreDeLargo(largo);
        const qint64 id = ambito(guardado, true, QStringLiteral("negocio"));
        PantallaAmbitos p;
        // Opens the edit dialog on a stored name of that length and hands the helper the field,
        // the stored name, the shortening message and a way to reread the stored name.
        pantallas::nombreGuardadoEntero(p.abrirDialogo(*leer(id)), "campoNombre", guardado, reglas_ambito::pedirAcortar(),
                                        [id] { return leer(id)->nombre; });
        // The message states the limit as 100 characters.
        QCOMPARE(reglas_ambito::pedirAcortar(), QStringLiteral("Shorten the name to 100 characters or fewer."));
    }

    void editarSinCambiosYQuitarDescripcion()
    {
        const qint64 tienda = ambito(QStringLiteral("Tienda"), true, QStringLiteral("negocio"));
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET descripcion = 'Corner shop' WHERE id = ?"), {tienda});
        PantallaAmbitos p;
        // Saved unchanged: not a duplicate of itself.
        pantallas::menu(pantallas::tarjeta(&p, kTarjeta, kId, tienda), "accionEditar");
        auto *d = p.findChild<DialogoAmbito *>();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Space"));
        // Saving an unchanged record must not flag the name as a duplicate of itself, and must
        // keep the description.
        pantallas::guardar(d);
        QCOMPARE(pantallas::error(d, "campoNombre"), QString());
        pantallas::asentar();
        QCOMPARE(leer(tienda)->descripcion, std::optional<QString>(QStringLiteral("Corner shop")));

        d = p.abrirDialogo(*leer(tienda));
        // Clearing the description and saving stores nullopt and removes the label from the card.
        pantallas::escribir(d, "campoDescripcion", QString());
        pantallas::guardar(d);
        pantallas::asentar();
        QCOMPARE(leer(tienda)->descripcion, std::nullopt);
        QVERIFY(!pantallas::tarjeta(&p, kTarjeta, kId, tienda)->findChild<QLabel *>(QStringLiteral("descripcionAmbito")));
    }

    void eliminarOArchivar_data()
    {
        QTest::addColumn<QString>("dependencia");
        QTest::addColumn<bool>("eliminado");
        // A space with nothing attached is deleted after one confirmation. A category, transaction
        // or recurring template blocks the delete, and the space ends up archived after a second
        // "Cannot Delete" question.
        QTest::newRow("sin datos se elimina") << QString() << true;
        QTest::newRow("con categorías") << QStringLiteral("categoria") << false;
        QTest::newRow("con transacciones") << QStringLiteral("transaccion") << false;
        QTest::newRow("solo una plantilla recurrente") << QStringLiteral("plantilla") << false;
    }

    void eliminarOArchivar()
    {
        QFETCH(QString, dependencia);
        QFETCH(bool, eliminado);
        const qint64 tienda = ambito(QStringLiteral("Tienda"), true, QStringLiteral("negocio"));
        const qint64 banco = cuenta(QStringLiteral("Checking"));
        if (dependencia == QLatin1String("categoria"))
            categoria(tienda, QStringLiteral("Supplies"));
        else if (dependencia == QLatin1String("transaccion"))
            movimiento(banco, QStringLiteral("gasto"), 5, std::nullopt, std::nullopt, tienda);
        else if (dependencia == QLatin1String("plantilla"))
            guardarPlantilla(plantilla(banco, QStringLiteral("Rent"), std::nullopt, tienda));
        PantallaAmbitos p;
        // One yes for a plain delete; two when the delete is refused and archiving is offered
        // instead.
        const pantallas::Preguntas preguntas(eliminado ? QList<bool>{true} : QList<bool>{true, true});
        pantallas::menu(pantallas::tarjeta(&p, kTarjeta, kId, tienda), "accionEliminar");
        QCOMPARE(preguntas.titulos(),
                 eliminado ? QStringList{QStringLiteral("Delete Space")}
                           : (QStringList{QStringLiteral("Delete Space"), QStringLiteral("Cannot Delete")}));
        pantallas::asentar();
        if (eliminado) {
            QVERIFY(!leer(tienda));
        } else {
            QVERIFY(leer(tienda));
            QVERIFY(!leer(tienda)->activo);
        }
        // Either way only kPersonal stays listed and no warning is shown.
        QCOMPARE(pantallas::ids(&p, kTarjeta, kId), QList<qint64>{kPersonal});
        QCOMPARE(pantallas::aviso(&p), QString());
    }

    void archivarConserva()
    {
        const qint64 tienda = ambito(QStringLiteral("Tienda"), true, QStringLiteral("negocio"));
        categoria(tienda, QStringLiteral("Supplies"));
        PantallaAmbitos p;
        const pantallas::Preguntas preguntas({true});
        pantallas::menu(pantallas::tarjeta(&p, kTarjeta, kId, tienda), "accionArchivar");
        QCOMPARE(preguntas.titulos(), QStringList{QStringLiteral("Archive Space")});
        pantallas::asentar();
        QVERIFY(!leer(tienda)->activo);
        // Archiving keeps the space's category rows.
        QCOMPARE(contarDonde(QStringLiteral("categorias"), QStringLiteral("ambito_id = ?"), {tienda}), qint64(1));
    }

    void errorDeCargaConReintento()
    {
        // Renaming the table makes loading fail, forcing the error state; renaming it back lets
        // the retry button load content.
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE ambitos RENAME TO ambitos_apartados"));
        PantallaAmbitos p;
        QCOMPARE(p.estado(), Pagina::Estado::error);
        QVERIFY(p.findChild<QLabel *>(QStringLiteral("errorCarga"))->text().startsWith(QStringLiteral("Error loading spaces.\n")));
        // The new-space button stays enabled even while loading has failed.
        QVERIFY(p.findChild<QAbstractButton *>(QStringLiteral("botonNuevo"))->isEnabled());
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE ambitos_apartados RENAME TO ambitos"));
        p.findChild<QPushButton *>(QStringLiteral("botonReintentar"))->click();
        QCOMPARE(p.estado(), Pagina::Estado::contenido);
        QCOMPARE(pantallas::ids(&p, kTarjeta, kId), QList<qint64>{kPersonal});
    }

    void archivoFallidoSeAvisa()
    {
        // Whether asked directly or offered after a refused delete, an archive
        // that fails says so and leaves the space listed.
        const qint64 tienda = ambito(QStringLiteral("Tienda"), true, QStringLiteral("negocio"));
        categoria(tienda, QStringLiteral("Supplies"));
        // The temporary trigger aborts every UPDATE on ambitos, so archiving fails with a database
        // error.
        sql::ejecutar(db(), QStringLiteral("CREATE TEMP TRIGGER falla BEFORE UPDATE ON ambitos "
                                           "BEGIN SELECT RAISE(ABORT, 'database is locked'); END"));
        PantallaAmbitos p;
        p.show();
        // Three answers: confirm the archive, confirm the delete, then accept the archive offered
        // after the refused delete.
        const pantallas::Preguntas preguntas({true, true, true});
        pantallas::menu(pantallas::tarjeta(&p, kTarjeta, kId, tienda), "accionArchivar");
        pantallas::asentar();
        // The warning shows the screen's own message, not the database's text.
        QCOMPARE(pantallas::aviso(&p), QStringLiteral("Error archiving: the ledger refused the change"));
        pantallas::menu(pantallas::tarjeta(&p, kTarjeta, kId, tienda), "accionEliminar");
        pantallas::asentar();
        QCOMPARE(preguntas.titulos(), (QStringList{QStringLiteral("Archive Space"), QStringLiteral("Delete Space"),
                                                   QStringLiteral("Cannot Delete")}));
        QCOMPARE(pantallas::aviso(&p), QStringLiteral("Error archiving: the ledger refused the change"));
        // Both archive attempts failed, so the space stays active and listed.
        QVERIFY(leer(tienda)->activo);
        QCOMPARE(pantallas::ids(&p, kTarjeta, kId), (QList<qint64>{kPersonal, tienda}));
    }

    void textosEnEspanol()
    {
        // The shared delete-or-archive questions and the dialog's rules speak
        // the interface's language, not only the screen's own texts.
        idioma::aplicar(QStringLiteral("es"));
        const qint64 tienda = ambito(QStringLiteral("Tienda"), true, QStringLiteral("negocio"));
        categoria(tienda, QStringLiteral("Supplies"));
        PantallaAmbitos p;
        // Yes to the delete, then no to the archive offered after it is refused, so the space is
        // left unchanged.
        const pantallas::Preguntas preguntas({true, false});
        pantallas::menu(pantallas::tarjeta(&p, kTarjeta, kId, tienda), "accionEliminar");
        DialogoAmbito *d = p.abrirDialogo();
        // Saving the empty new-space dialog produces the required-name error, captured in Spanish.
        pantallas::guardar(d);
        const QString error = pantallas::error(d, "campoNombre");
        d->reject();
        idioma::aplicar(QStringLiteral("en"));
        QCOMPARE(preguntas.titulos(), (QStringList{QStringLiteral("Eliminar ámbito"), QStringLiteral("No se puede eliminar")}));
        QCOMPARE(error, QStringLiteral("El nombre es obligatorio."));
    }
};

ORDAVI_TEST_MAIN(TestPantallaAmbitos)
#include "test_pantalla_ambitos.moc"
