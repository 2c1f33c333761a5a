/*
 * Qt Test suite that drives the categories screen against a test database that is reset before and
 * after every test. Each test first creates spaces, categories, accounts or dependent rows through
 * fixture helpers, then builds the screen and reaches its widgets by object name. It checks
 * results either on screen or straight in the database through leer. After saves, space changes
 * and other actions that reload the list, pantallas::asentar is called before the list or the
 * stored rows are checked. The tests cover list order and badges, space switching, the empty and
 * load-error states, the dialog's name and type checks, the Schedule C line, the seed code on
 * rename, and the choice between deleting and archiving.
 */
#include "comun/destinos_prueba.h"
#include "comun/entorno_prueba.h"
#include "comun/libro_estructura.h"
#include "comun/pantallas_estructura.h"
#include "database/repositorios/categoria_repositorio.h"
#include "features/presupuesto/pantalla_categorias.h"
#include "ui/widgets/estado_vacio.h"
#include "ui/widgets/insignia.h"
#include "ui/widgets/selector_segmentado.h"
#include "utilidades/reloj.h"

#include <QPointer>
#include <QToolButton>

using namespace estructura;

namespace {

// Object name shared by every category card; kId is the property that holds each card's category
// id. The pantallas helpers use both to list cards and to find the card for an id.
const char *kTarjeta = "tarjetaCategoria";
const char *kId = "categoriaId";

// Reads the row straight from the categorias table, so archived rows are also returned. It returns
// nullopt only when the row is gone, which is how the tests tell a deletion apart from an archive.
std::optional<Categoria> leer(qint64 id)
{
    const auto fila = sql::consultarUna(db(), QStringLiteral("SELECT * FROM categorias WHERE id = ?"), {id});
    return fila ? std::optional<Categoria>(Categoria::fromMap(*fila)) : std::nullopt;
}

// Returns the names in the order the screen shows its cards, taken from the title label's
// accessible name rather than its visible text.
QStringList nombresEnLista(PantallaCategorias &p)
{
    QStringList r;
    for (qint64 id : pantallas::ids(&p, kTarjeta, kId))
        r << pantallas::tarjeta(&p, kTarjeta, kId, id)->findChild<QLabel *>(QStringLiteral("tituloElemento"))->accessibleName();
    return r;
}

// Any value other than "ingreso" selects the expense segment.
void elegirTipo(QWidget *d, const QString &tipo)
{
    pantallas::segmento(d, tipo == QLatin1String("ingreso") ? "segmentoIngreso" : "segmentoGasto");
}

} // namespace

class TestPantallaCategorias : public QObject {
    Q_OBJECT

private slots:
    // Fixes the clock so every test sees the same current time.
    void init()
    {
        EntornoPrueba::reiniciar();
        destinos_prueba::restablecer();
        Reloj::establecer(QDateTime(QDate(2025, 3, 18), QTime(10, 30)));
    }
    void cleanup()
    {
        // Fails the test if answers scripted for confirmation dialogs were left unused, meaning an
        // expected question was never asked.
        QCOMPARE(dialogos::respuestasPendientes(), 0);
        destinos_prueba::restablecer();
        EntornoPrueba::reiniciar();
    }

    void ingresosPrimeroYNombresEnElIdioma()
    {
        PantallaCategorias p;
        // With no space chosen, the screen opens on the personal space.
        QCOMPARE(*p.ambitos().elegido->id, kPersonal);
        // Seeded categories under their English names, income first, each
        // group in the order of those names.
        QCOMPARE(nombresEnLista(p), (QStringList{QStringLiteral("Other income"), QStringLiteral("Salary"), QStringLiteral("Clothing"),
                                          QStringLiteral("Entertainment"), QStringLiteral("Food"), QStringLiteral("Health"),
                                          QStringLiteral("Housing"), QStringLiteral("Other expenses"), QStringLiteral("Transport")}));
        QWidget *salario = pantallas::tarjeta(&p, kTarjeta, kId, kSalario);
        QCOMPARE(salario->findChild<Insignia *>(QStringLiteral("etiquetaTipoCategoria"))->texto(), QStringLiteral("Income"));
        QWidget *comida = pantallas::tarjeta(&p, kTarjeta, kId, kComida);
        QCOMPARE(comida->findChild<Insignia *>(QStringLiteral("etiquetaTipoCategoria"))->texto(), QStringLiteral("Expense"));
        // A category in the personal space carries no Schedule C badge.
        QVERIFY(!comida->findChild<Insignia *>(QStringLiteral("etiquetaScheduleC")));
        QVERIFY(p.findChild<QAbstractButton *>(QStringLiteral("botonNuevo"))->isVisibleTo(&p));
    }

    void cambiarDeAmbito()
    {
        // A business space, marked by "negocio", so its cards show Schedule C badges.
        const qint64 tienda = ambito(QStringLiteral("Tienda"), true, QStringLiteral("negocio"));
        const qint64 ventas = categoria(tienda, QStringLiteral("Sales"), QStringLiteral("ingreso"), true, QStringLiteral("ingresos"));
        const qint64 raro = categoria(tienda, QStringLiteral("Odd"), QStringLiteral("gasto"), true, QStringLiteral("bogus"));
        PantallaCategorias p;
        auto *selector = p.findChild<QComboBox *>(QStringLiteral("selectorAmbito"));
        // The personal space plus Tienda.
        QCOMPARE(selector->count(), 2);
        p.cambiarAmbito(tienda);
        QCOMPARE(selector->currentText(), QStringLiteral("Tienda"));
        pantallas::asentar();
        // Income comes before expense, so Sales precedes Odd.
        QCOMPARE(pantallas::ids(&p, kTarjeta, kId), (QList<qint64>{ventas, raro}));
        QCOMPARE(pantallas::tarjeta(&p, kTarjeta, kId, ventas)->findChild<Insignia *>(QStringLiteral("etiquetaScheduleC"))->texto(),
                 QStringLiteral("Business Income"));
        // A stored code that names no line reads as other expenses.
        QCOMPARE(pantallas::tarjeta(&p, kTarjeta, kId, raro)->findChild<Insignia *>(QStringLiteral("etiquetaScheduleC"))->texto(),
                 QStringLiteral("Other Expenses"));
    }

    // A space with no categories replaces the list with an empty-state panel, and that panel's
    // button opens the new-category dialog for the chosen space.
    void ambitoSinCategoriasMuestraElPanel()
    {
        const qint64 tienda = ambito(QStringLiteral("Tienda"), true, QStringLiteral("negocio"));
        PantallaCategorias p;
        p.cambiarAmbito(tienda);
        pantallas::asentar();
        auto *vacio = p.findChild<EstadoVacio *>(QStringLiteral("categoriasVacias"));
        QVERIFY(vacio);
        QCOMPARE(vacio->findChild<QLabel *>(QStringLiteral("tituloVacio"))->text(), QStringLiteral("No categories yet"));
        // The space selector stays.
        QVERIFY(p.findChild<QComboBox *>(QStringLiteral("selectorAmbito")));
        vacio->boton()->click();
        auto *d = p.findChild<DialogoCategoria *>();
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("textoAmbito"))->text(), QStringLiteral("Space: Tienda"));
        // Closes the dialog without saving so nothing is added.
        d->reject();
    }

    void sinAmbitosLlevaALaPantallaDeAmbitos()
    {
        // Deactivates every space, including the personal one.
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET activo = 0"));
        // QPointer turns null if the page is destroyed, so the check below proves the page was
        // both opened and still exists.
        QPointer<Pagina> abierta;
        destinos_prueba::establecer(Destino::ambitos, [&abierta](const ParametrosDestino &) -> Pagina * {
            abierta = new Pagina(QStringLiteral("Spaces"));
            return abierta;
        });
        PantallaCategorias p;
        p.show();
        QCOMPARE(p.estado(), Pagina::Estado::vacio);
        QVERIFY(!p.findChild<QAbstractButton *>(QStringLiteral("botonNuevo"))->isVisibleTo(&p));
        // With no space to put a category in, no dialog is opened.
        QVERIFY(!p.abrirDialogo());
        auto *vacio = p.findChild<EstadoVacio *>();
        QCOMPARE(vacio->findChild<QLabel *>(QStringLiteral("tituloVacio"))->text(), QStringLiteral("No active spaces"));
        QCOMPARE(vacio->boton()->text(), QStringLiteral("Go to Spaces"));
        vacio->boton()->click();
        QVERIFY(abierta);
        // A space is made there; coming back reloads.
        const qint64 casa = ambito(QStringLiteral("Casa"));
        // Closing the spaces page with true makes the categories screen reload, and it picks the
        // only active space, Casa.
        abierta->cerrar(true);
        pantallas::asentar();
        QCOMPARE(p.estado(), Pagina::Estado::contenido);
        QCOMPARE(*p.ambitos().elegido->id, casa);
        QVERIFY(p.findChild<QAbstractButton *>(QStringLiteral("botonNuevo"))->isVisibleTo(&p));
    }

    void sinPantallaDeAmbitosElBotonSeDesactiva()
    {
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET activo = 0"));
        // An empty factory means there is no spaces page to go to, so the empty panel's button is
        // disabled.
        destinos_prueba::establecer(Destino::ambitos, {});
        PantallaCategorias p;
        QVERIFY(!p.findChild<EstadoVacio *>()->boton()->isEnabled());
    }

    void nombresRepetidos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("mensaje");
        // Names are compared after trimming and case folding, within one space and one type. An
        // inactive category with the same name does not block the save, and one letter fails the
        // length rule before any duplicate check.
        const QString repetido = QStringLiteral("A category with that name and type already exists in this space.");
        QTest::newRow("gasto en minúsculas") << QStringLiteral("food") << QStringLiteral("gasto") << repetido;
        QTest::newRow("con espacios") << QStringLiteral("  FOOD ") << QStringLiteral("gasto") << repetido;
        QTest::newRow("como ingreso") << QStringLiteral("food") << QStringLiteral("ingreso") << QString();
        QTest::newRow("una archivada no bloquea") << QStringLiteral("Fuel") << QStringLiteral("gasto") << QString();
        QTest::newRow("una letra") << QStringLiteral("F") << QStringLiteral("gasto") << QStringLiteral("Name must be at least 2 characters.");
    }

    void nombresRepetidos()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, tipo);
        QFETCH(QString, mensaje);
        const qint64 tienda = ambito(QStringLiteral("Tienda"), true, QStringLiteral("negocio"));
        categoria(tienda, QStringLiteral("Food"));
        // The fourth argument false stores this category as inactive.
        categoria(tienda, QStringLiteral("fuel"), QStringLiteral("gasto"), false);
        PantallaCategorias p;
        p.cambiarAmbito(tienda);
        DialogoCategoria *d = p.abrirDialogo();
        pantallas::escribir(d, "campoNombre", nombre);
        elegirTipo(d, tipo);
        const qint64 antes = contar(QStringLiteral("categorias"));
        pantallas::guardar(d);
        QCOMPARE(pantallas::error(d, "campoNombre"), mensaje);
        pantallas::asentar();
        // A row is added only when no error was shown.
        QCOMPARE(contar(QStringLiteral("categorias")), antes + (mensaje.isEmpty() ? 1 : 0));
        // On an error the dialog stays open, so the test closes it.
        if (!mensaje.isEmpty())
            d->reject();
    }

    // Each row supplies one name length in the column largo.
    void nombreLargoGuardadoNoSeCorta_data() { pantallas::largosDeNombre(); }

    void nombreLargoGuardadoNoSeCorta()
    {
        QFETCH(int, largo);
        const QString guardado = pantallas::nombreDeLargo(largo);
        const qint64 id = categoria(kPersonal, guardado);
        PantallaCategorias p;
        // The lambda rereads the stored name each time it is called, so the helper sees what the
        // save actually wrote.
        pantallas::nombreGuardadoEntero(p.abrirDialogo(*leer(id)), "campoNombre", guardado, reglas_categoria::pedirAcortar(),
                                        [id] { return leer(id)->nombre; });
    }

    void cambiarSoloElTipoVuelveAComprobar()
    {
        const qint64 tienda = ambito(QStringLiteral("Tienda"), true, QStringLiteral("negocio"));
        categoria(tienda, QStringLiteral("Refunds"), QStringLiteral("ingreso"));
        // Same name as the income category, different type, so both can exist.
        const qint64 gasto = categoria(tienda, QStringLiteral("Refunds"), QStringLiteral("gasto"));
        PantallaCategorias p;
        p.cambiarAmbito(tienda);
        DialogoCategoria *d = p.abrirDialogo(*leer(gasto));
        // Only the type changes. The save must still run the duplicate check against the new type,
        // and on failure it must leave the stored type as it was.
        elegirTipo(d, QStringLiteral("ingreso"));
        pantallas::guardar(d);
        QCOMPARE(pantallas::error(d, "campoNombre"), QStringLiteral("A category with that name and type already exists in this space."));
        QCOMPARE(leer(gasto)->tipo, QStringLiteral("gasto"));
        d->reject();
    }

    void codigoSemillaAlRenombrar()
    {
        PantallaCategorias p;
        // Opened in English, saved untouched: the seed code stays.
        pantallas::menu(pantallas::tarjeta(&p, kTarjeta, kId, kComida), "accionEditar");
        auto *d = p.findChild<DialogoCategoria *>();
        QCOMPARE(d->findChild<CampoTexto *>(QStringLiteral("campoNombre"))->texto(), QStringLiteral("Food"));
        // This edit dialog shows no space label, unlike the new-category dialog opened in Tienda.
        QVERIFY(!d->findChild<QLabel *>(QStringLiteral("textoAmbito")));
        pantallas::guardar(d);
        pantallas::asentar();
        // Saving the shown name unchanged keeps the seed code.
        QCOMPARE(leer(kComida)->codigoSemilla, std::optional<QString>(QStringLiteral("seed_food")));
        QCOMPARE(leer(kComida)->nombre, QStringLiteral("Food"));
        // Renamed: an ordinary category from then on.
        d = p.abrirDialogo(*leer(kComida));
        pantallas::escribir(d, "campoNombre", QStringLiteral("Groceries"));
        pantallas::guardar(d);
        pantallas::asentar();
        // Any new name drops the seed code.
        QCOMPARE(leer(kComida)->codigoSemilla, std::nullopt);
        QVERIFY(nombresEnLista(p).contains(QStringLiteral("Groceries")));
    }

    void lineaScheduleC_data()
    {
        QTest::addColumn<QString>("tipoAmbito");
        QTest::addColumn<bool>("ofrecida");
        QTest::newRow("negocio") << QStringLiteral("negocio") << true;
        // The line selector exists only in business spaces. Elsewhere the saved category stores no
        // line.
        QTest::newRow("personal") << QStringLiteral("personal") << false;
    }

    void lineaScheduleC()
    {
        QFETCH(QString, tipoAmbito);
        QFETCH(bool, ofrecida);
        const qint64 a = ambito(QStringLiteral("Otro"), true, tipoAmbito);
        PantallaCategorias p;
        p.cambiarAmbito(a);
        DialogoCategoria *d = p.abrirDialogo();
        QComboBox *lineas = pantallas::lista(d, "campoLineaScheduleC");
        QCOMPARE(lineas != nullptr, ofrecida);
        pantallas::escribir(d, "campoNombre", QStringLiteral("Ads"));
        if (ofrecida) {
            // Index 0 is "Unclassified", followed by one entry per Schedule C line. The line
            // entries hold their codes as item data.
            QCOMPARE(lineas->count(), 1 + int(ScheduleCLinea::todas().size()));
            QCOMPARE(lineas->itemText(0), QStringLiteral("Unclassified"));
            QCOMPARE(lineas->itemText(1), QStringLiteral("Business Income"));
            QCOMPARE(lineas->currentIndex(), 0);
            lineas->setCurrentIndex(lineas->findData(QStringLiteral("advertising")));
        }
        pantallas::guardar(d);
        pantallas::asentar();
        // The space started empty, so its first category is the one just created.
        const Categoria creada = CategoriaRepositorio().obtenerPorAmbito(a).first();
        QCOMPARE(creada.scheduleCLinea, ofrecida ? std::optional<QString>(QStringLiteral("advertising")) : std::nullopt);
        // A category made in the dialog gets no seed code, icon or colour.
        QCOMPARE(creada.codigoSemilla, std::nullopt);
        QCOMPARE(creada.icono, std::nullopt);
        QCOMPARE(creada.color, std::nullopt);
        if (!ofrecida)
            return;
        // "Unclassified" stores no line.
        d = p.abrirDialogo(creada);
        lineas = pantallas::lista(d, "campoLineaScheduleC");
        // Reopening the dialog preselects the stored line.
        QCOMPARE(lineas->currentData().toString(), QStringLiteral("advertising"));
        lineas->setCurrentIndex(0);
        pantallas::guardar(d);
        pantallas::asentar();
        QCOMPARE(leer(*creada.id)->scheduleCLinea, std::nullopt);
    }

    void eliminarOArchivar_data()
    {
        QTest::addColumn<QString>("dependencia");
        QTest::addColumn<bool>("eliminada");
        // Transactions and recurring templates keep the category alive, so it is archived instead
        // of deleted. Budget rows alone do not, and they are removed together with the category.
        QTest::newRow("sin nada se elimina") << QString() << true;
        QTest::newRow("usada por una transacción") << QStringLiteral("transaccion") << false;
        QTest::newRow("solo una plantilla recurrente") << QStringLiteral("plantilla") << false;
        QTest::newRow("solo presupuesto: se elimina con él") << QStringLiteral("presupuesto") << true;
    }

    void eliminarOArchivar()
    {
        QFETCH(QString, dependencia);
        QFETCH(bool, eliminada);
        const qint64 id = categoria(kPersonal, QStringLiteral("Gym"));
        const qint64 banco = cuenta(QStringLiteral("Checking"));
        if (dependencia == QLatin1String("transaccion"))
            movimiento(banco, QStringLiteral("gasto"), 30, id);
        else if (dependencia == QLatin1String("plantilla"))
            guardarPlantilla(plantilla(banco, QStringLiteral("Gym"), id, kPersonal));
        else if (dependencia == QLatin1String("presupuesto"))
            sql::ejecutar(db(), QStringLiteral("INSERT INTO presupuesto_categoria (categoria_id, mes, asignado, saldo_inicial) "
                                               "VALUES (?, '2025-03', 40, 0), (?, '2025-02', 40, 0)"),
                          {id, id});
        PantallaCategorias p;
        // Deleting is confirmed once. When dependencies exist, a second question titled "Cannot
        // Delete" follows, and answering yes leaves the category inactive.
        const pantallas::Preguntas preguntas(eliminada ? QList<bool>{true} : QList<bool>{true, true});
        pantallas::menu(pantallas::tarjeta(&p, kTarjeta, kId, id), "accionEliminar");
        QCOMPARE(preguntas.titulos(),
                 eliminada ? QStringList{QStringLiteral("Delete Category")}
                           : (QStringList{QStringLiteral("Delete Category"), QStringLiteral("Cannot Delete")}));
        pantallas::asentar();
        if (eliminada) {
            QVERIFY(!leer(id));
            // Both budget rows for the category are gone, not just the one for the current month.
            QCOMPARE(contarDonde(QStringLiteral("presupuesto_categoria"), QStringLiteral("categoria_id = ?"), {id}), qint64(0));
        } else {
            QVERIFY(!leer(id)->activa);
        }
        // Gone from the list and from every list of active categories.
        QVERIFY(!pantallas::ids(&p, kTarjeta, kId).contains(id));
        // The repository's per-space list leaves out the archived category.
        for (const Categoria &c : CategoriaRepositorio().obtenerPorAmbito(kPersonal))
            QVERIFY(c.id != id);
        // The screen shows no notice after either outcome.
        QCOMPARE(pantallas::aviso(&p), QString());
    }

    void archivarUsaElNombreMostrado()
    {
        PantallaCategorias p;
        // The delete text quotes the name as shown in the list.
        QCOMPARE(p.textosEliminacion(*leer(kComida)).mensajeEliminar,
                 QStringLiteral("Permanently delete \"Food\"? This cannot be undone."));
        const pantallas::Preguntas preguntas({true});
        // The archive action asks a single question and then deactivates the category without
        // deleting it.
        pantallas::menu(pantallas::tarjeta(&p, kTarjeta, kId, kComida), "accionArchivar");
        QCOMPARE(preguntas.titulos(), QStringList{QStringLiteral("Archive Category")});
        pantallas::asentar();
        QVERIFY(!leer(kComida)->activa);
        QVERIFY(!pantallas::ids(&p, kTarjeta, kId).contains(kComida));
    }

    void errorDeCargaConReintento()
    {
        // The spaces cannot be read: the whole body says so.
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE ambitos RENAME TO ambitos_apartados"));
        PantallaCategorias p;
        QCOMPARE(p.estado(), Pagina::Estado::error);
        QVERIFY(p.findChild<QLabel *>(QStringLiteral("errorCarga"))->text().startsWith(QStringLiteral("Error loading categories.\n")));
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE ambitos_apartados RENAME TO ambitos"));
        p.findChild<QPushButton *>(QStringLiteral("botonReintentar"))->click();
        // The retry reloads after the table is restored.
        QCOMPARE(p.estado(), Pagina::Estado::contenido);

        // Only the categories fail: the error sits under the space selector,
        // which stays usable, and has a retry of its own.
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE categorias RENAME TO categorias_apartadas"));
        // Switching space reloads only the categories, so this failure stays inside the list area.
        p.cambiarAmbito(kPersonal);
        pantallas::asentar();
        auto *error = p.findChild<QLabel *>(QStringLiteral("errorCategorias"));
        QVERIFY(error && error->isVisibleTo(&p));
        QVERIFY(error->text().startsWith(QStringLiteral("Error loading categories.\n")));
        QVERIFY(p.findChild<QComboBox *>(QStringLiteral("selectorAmbito"))->isEnabled());
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE categorias_apartadas RENAME TO categorias"));
        p.findChild<QPushButton *>(QStringLiteral("botonReintentarCategorias"))->click();
        pantallas::asentar();
        // After a successful retry the error label is removed, not merely hidden.
        QVERIFY(!p.findChild<QLabel *>(QStringLiteral("errorCategorias")));
        QVERIFY(pantallas::tarjeta(&p, kTarjeta, kId, kComida));
    }
};

// Test entry point for this class; the moc include below supplies the code generated for its
// slots.
ORDAVI_TEST_MAIN(TestPantallaCategorias)
#include "test_pantalla_categorias.moc"
