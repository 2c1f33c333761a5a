/*
 * Tests the rules and loaders behind the budget category screen: which space is chosen, how its
 * categories are ordered, which names are valid, when a seed code survives an edit, and which tax
 * line a category keeps. Each test starts from a reset environment. The tests rely on the personal
 * space kPersonal and its seeded categories being present after that reset. Cleanup resets again
 * and switches the language back to English, so a test that changes the language cannot change the
 * expected English texts of later tests. Pure rules are fed categories built in memory with
 * suelta. Loading tests write rows with the ambito and categoria helpers.
 */
#include "comun/entorno_prueba.h"
#include "comun/libro_estructura.h"
#include "database/repositorios/categoria_repositorio.h"
#include "features/presupuesto/datos_categorias.h"
#include "preferencias/idioma.h"
#include "ui/theme/estilo_categoria.h"

using namespace estructura;

// QTest data columns need a type known to the meta-type system, so this registration lets rows
// carry an optional string, where "no value" is a case of its own.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Builds an unsaved category in memory carrying only the fields the name and ordering rules read.
// Every other field keeps its default, for example no seed code and no tax line.
Categoria suelta(qint64 id, qint64 ambitoId, const QString &nombre, const QString &tipo, bool activa = true)
{
    Categoria c;
    c.id = id;
    c.ambitoId = ambitoId;
    c.nombre = nombre;
    c.tipo = tipo;
    c.activa = activa;
    return c;
}

// A null pointer becomes an empty optional, so data rows can write an absent value as opc(nullptr)
// beside real codes.
std::optional<QString> opc(const char *texto)
{
    return texto ? std::optional<QString>(QString::fromUtf8(texto)) : std::nullopt;
}

} // namespace

class TestDatosCategorias : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }
    void cleanup()
    {
        EntornoPrueba::reiniciar();
        idioma::aplicar(QStringLiteral("en"));
    }

    // cargar with no argument picks the first active space, here kPersonal. A passed id is
    // honoured only while that space is still active. The size of 2 counts the personal space plus
    // the new one.
    void eligeElPrimerAmbitoOElQueSigue()
    {
        const qint64 tienda = ambito(QStringLiteral("Tienda"), true, QStringLiteral("negocio"));
        AmbitosCategorias a = AmbitosCategorias::cargar();
        QCOMPARE(a.ambitos.size(), 2);
        QCOMPARE(*a.elegido->id, kPersonal);
        a = AmbitosCategorias::cargar(tienda);
        QCOMPARE(*a.elegido->id, tienda);
        // The chosen one was archived meanwhile: back to the first.
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET activo = 0 WHERE id = ?"), {tienda});
        a = AmbitosCategorias::cargar(tienda);
        QCOMPARE(*a.elegido->id, kPersonal);
        // Archives every space, personal included, so the loader has nothing to show and must
        // report no choice instead of falling back.
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET activo = 0"));
        a = AmbitosCategorias::cargar(tienda);
        QVERIFY(a.ambitos.isEmpty());
        QVERIFY(!a.elegido);
    }

    // Expected order is income categories first, then expenses, each group alphabetical:
    // Consulting and Sales, then Advertising and Supplies. The inactive "Archived" is left out. No
    // seeded category appears because only the new space is loaded.
    void ingresosPrimeroCadaGrupoPorNombre()
    {
        const qint64 tienda = ambito(QStringLiteral("Tienda"), true, QStringLiteral("negocio"));
        categoria(tienda, QStringLiteral("Supplies"));
        categoria(tienda, QStringLiteral("Sales"), QStringLiteral("ingreso"));
        categoria(tienda, QStringLiteral("Advertising"));
        categoria(tienda, QStringLiteral("Archived"), QStringLiteral("gasto"), false);
        categoria(tienda, QStringLiteral("Consulting"), QStringLiteral("ingreso"));
        QStringList nombres;
        for (const Categoria &c : DatosCategorias::cargar(tienda).categorias)
            nombres << c.nombre;
        QCOMPARE(nombres, (QStringList{QStringLiteral("Consulting"), QStringLiteral("Sales"), QStringLiteral("Advertising"),
                                       QStringLiteral("Supplies")}));
    }

    // Both lists hold the seeded personal categories plus the two added ones, sorted by the name
    // shown in that language. "apples" comes before "Clothing", so case is ignored. "Éxtra" falls
    // between "Entertainment" and "Food", so the accent does not push it to the end. The Spanish
    // order differs only because the shown names differ.
    void semillasPorElNombreMostrado_data()
    {
        QTest::addColumn<QString>("lengua");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("en") << QStringLiteral("en")
                            << QStringList{QStringLiteral("Other income"), QStringLiteral("Salary"), QStringLiteral("apples"),
                                           QStringLiteral("Clothing"), QStringLiteral("Entertainment"), QStringLiteral("Éxtra"),
                                           QStringLiteral("Food"), QStringLiteral("Health"), QStringLiteral("Housing"),
                                           QStringLiteral("Other expenses"), QStringLiteral("Transport")};
        QTest::newRow("es") << QStringLiteral("es")
                            << QStringList{QStringLiteral("Otros ingresos"), QStringLiteral("Salario"), QStringLiteral("apples"),
                                           QStringLiteral("Comida"), QStringLiteral("Entretenimiento"), QStringLiteral("Éxtra"),
                                           QStringLiteral("Otros gastos"), QStringLiteral("Ropa"), QStringLiteral("Salud"),
                                           QStringLiteral("Transporte"), QStringLiteral("Vivienda")};
    }

    // Seeded names are stored in Spanish; the list follows what it shows,
    // with accents and case where a reader of that language expects them.
    void semillasPorElNombreMostrado()
    {
        QFETCH(QString, lengua);
        QFETCH(QStringList, esperados);
        idioma::aplicar(lengua);
        // Both are added with the default type, so they join the expense group. They have no seed
        // code, so they show as stored, in their original case, in every language.
        categoria(kPersonal, QStringLiteral("Éxtra"));
        categoria(kPersonal, QStringLiteral("apples"));
        QStringList nombres;
        for (const Categoria &c : DatosCategorias::cargar(kPersonal).categorias)
            nombres << EstiloCategoria::nombreLocalizado(c);
        QCOMPARE(nombres, esperados);
    }

    // Each row validates a name against the fixture built in validarNombre, all in space 1. An
    // empty expected message means the name is accepted. Matching trims the name and ignores case.
    // It counts only active categories of the same space and type. It skips the category being
    // edited and compares stored names, not shown ones. Editing id 4, an income "Salary", into an
    // expense clashes with id 6, the expense "Salary".
    void validarNombre_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<qint64>("editada");
        QTest::addColumn<QString>("mensaje");
        const QString repetido = QStringLiteral("A category with that name and type already exists in this space.");
        const QString gasto = QStringLiteral("gasto");
        const QString ingreso = QStringLiteral("ingreso");
        // A lone space trims to nothing, so it fails as missing instead of as too short.
        QTest::newRow("vacío") << QStringLiteral(" ") << gasto << qint64(0) << QStringLiteral("Name is required.");
        QTest::newRow("una letra") << QStringLiteral("f") << gasto << qint64(0) << QStringLiteral("Name must be at least 2 characters.");
        QTest::newRow("minúsculas") << QStringLiteral("meals") << gasto << qint64(0) << repetido;
        QTest::newRow("espacios y mayúsculas") << QStringLiteral("  MEALS ") << gasto << qint64(0) << repetido;
        QTest::newRow("mismo nombre, ingreso") << QStringLiteral("meals") << ingreso << qint64(0) << QString();
        QTest::newRow("archivada no bloquea") << QStringLiteral("Old stuff") << gasto << qint64(0) << QString();
        QTest::newRow("otro ámbito no cuenta") << QStringLiteral("Fuel") << gasto << qint64(0) << QString();
        QTest::newRow("ella misma") << QStringLiteral("MEALS") << gasto << qint64(1) << QString();
        QTest::newRow("cambiar solo el tipo choca") << QStringLiteral("Salary") << gasto << qint64(4) << repetido;
        QTest::newRow("nombre guardado de la sembrada") << QStringLiteral("groceries") << gasto << qint64(0) << repetido;
        QTest::newRow("nombre mostrado de la sembrada no cuenta") << QStringLiteral("Food") << gasto << qint64(0) << QString();
    }

    void validarNombre()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, tipo);
        QFETCH(qint64, editada);
        QFETCH(QString, mensaje);
        Categoria semilla = suelta(5, 1, QStringLiteral("Groceries"), QStringLiteral("gasto"));
        semilla.codigoSemilla = QStringLiteral("seed_food"); // shown as "Food" in English, stored otherwise
        const QList<Categoria> cargadas{suelta(1, 1, QStringLiteral("Meals"), QStringLiteral("gasto")),
                                        suelta(2, 1, QStringLiteral("Old stuff"), QStringLiteral("gasto"), false),
                                        suelta(3, 2, QStringLiteral("Fuel"), QStringLiteral("gasto")),
                                        suelta(4, 1, QStringLiteral("Salary"), QStringLiteral("ingreso")),
                                        suelta(6, 1, QStringLiteral("Salary"), QStringLiteral("gasto")), semilla};
        // editada 0 stands for a new category and is passed as no id. Any other value is the id of
        // the category being edited, which the duplicate check then ignores.
        QCOMPARE(reglas_categoria::validarNombre(nombre, tipo, 1, cargadas,
                                                 editada ? std::optional<qint64>(editada) : std::nullopt),
                 mensaje);
    }

    // The seed code survives only when the typed text, once trimmed, equals the initial shown name
    // exactly. "food" differs only in case and still counts as a rename.
    void codigoSemilla_data()
    {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<bool>("conserva");
        QTest::newRow("sin tocar") << QStringLiteral("Food") << true;
        QTest::newRow("solo espacios añadidos") << QStringLiteral("  Food ") << true;
        QTest::newRow("renombrada") << QStringLiteral("Groceries") << false;
        QTest::newRow("otra caja") << QStringLiteral("food") << false;
    }

    void codigoSemilla()
    {
        QFETCH(QString, escrito);
        QFETCH(bool, conserva);
        // The seeded "Comida", opened in English.
        const Categoria comida = CategoriaRepositorio().obtenerPorAmbito(kPersonal).at(2);
        // Index 2 depends on the order the repository returns the seeded personal categories in,
        // so reordering the seeds would break this lookup.
        QCOMPARE(comida.codigoSemilla, std::optional<QString>(QStringLiteral("seed_food")));
        // nombreInicial gives the localized name the edit form starts with, "Food" under English.
        // construir compares the typed text against this value, not against the stored Spanish
        // name.
        const QString inicial = reglas_categoria::nombreInicial(comida);
        QCOMPARE(inicial, QStringLiteral("Food"));
        // The form values are name, type, chosen tax line and whether a line is offered. They are
        // followed by the space id, the category being edited, the initial shown name and an empty
        // timestamp. The stored name is always the trimmed typed text, even when the seed code is
        // dropped.
        const Categoria c = reglas_categoria::construir({escrito, QStringLiteral("gasto"), std::nullopt, false}, kPersonal, comida,
                                                        inicial, QString());
        QCOMPARE(c.codigoSemilla.has_value(), conserva);
        QCOMPARE(c.nombre, escrito.trimmed());
        // Saving and then counting the column checks that a dropped seed code is cleared in the
        // database too, not only on the in-memory copy.
        CategoriaRepositorio().actualizar(c);
        QCOMPARE(contarDonde(QStringLiteral("categorias"), QStringLiteral("id = ? AND codigo_semilla IS NOT NULL"), {*comida.id}),
                 qint64(conserva ? 1 : 0));
    }

    // Columns: the space type, the line already stored on the category, the line picked in the
    // form, and the line expected after an edit. For a business space the picked line is written,
    // and picking nothing clears a stored one. For a personal space the stored value is kept as
    // is, even an unknown code or when another line is picked.
    void lineaFiscal_data()
    {
        QTest::addColumn<QString>("tipoAmbito");
        QTest::addColumn<std::optional<QString>>("guardada");
        QTest::addColumn<std::optional<QString>>("elegida");
        QTest::addColumn<std::optional<QString>>("escrita");
        QTest::newRow("negocio, sin clasificar") << QStringLiteral("negocio") << opc("supplies") << opc(nullptr) << opc(nullptr);
        QTest::newRow("negocio, una línea") << QStringLiteral("negocio") << opc(nullptr) << opc("advertising") << opc("advertising");
        QTest::newRow("negocio, ingresos") << QStringLiteral("negocio") << opc(nullptr) << opc("ingresos") << opc("ingresos");
        QTest::newRow("personal conserva la suya") << QStringLiteral("personal") << opc("supplies") << opc("travel") << opc("supplies");
        QTest::newRow("personal conserva un código raro") << QStringLiteral("personal") << opc("bogus") << opc(nullptr) << opc("bogus");
    }

    void lineaFiscal()
    {
        QFETCH(QString, tipoAmbito);
        QFETCH(std::optional<QString>, guardada);
        QFETCH(std::optional<QString>, elegida);
        QFETCH(std::optional<QString>, escrita);
        Ambito a;
        a.tipo = tipoAmbito;
        // Only a space of type "negocio" offers a tax line. That flag is passed on to construir as
        // the form's fourth value.
        const bool ofrecida = reglas_categoria::ofreceLineaFiscal(a);
        QCOMPARE(ofrecida, tipoAmbito == QLatin1String("negocio"));
        Categoria c = suelta(1, 2, QStringLiteral("Stuff"), QStringLiteral("gasto"));
        c.scheduleCLinea = guardada;
        const Categoria editada = reglas_categoria::construir(
            {QStringLiteral("Stuff"), QStringLiteral("gasto"), ScheduleCLinea::desdeCadena(elegida), ofrecida}, 2, c,
            QStringLiteral("Stuff"), QString());
        QCOMPARE(editada.scheduleCLinea, escrita);
        // A new category of a personal space never gets a line.
        const Categoria nueva = reglas_categoria::construir(
            {QStringLiteral("Stuff"), QStringLiteral("gasto"), ScheduleCLinea::desdeCadena(elegida), ofrecida}, 2, std::nullopt,
            QStringLiteral("Stuff"), QString());
        // A new category gets the picked line only when the space offers one. In a personal space
        // it is left with no line.
        QCOMPARE(nueva.scheduleCLinea, ofrecida ? escrita : std::nullopt);
    }

    // The offered list is the income line followed by the expense-only lines in their own order.
    // Its size matching todas shows that no line is dropped or added.
    void lineasOfrecidasEmpiezanPorIngresos()
    {
        const QList<ScheduleCLinea> l = reglas_categoria::lineasOfrecidas();
        QCOMPARE(l.size(), ScheduleCLinea::todas().size());
        QCOMPARE(l.first(), ScheduleCLinea(ScheduleCLinea::ingresos));
        QCOMPARE(l.mid(1), ScheduleCLinea::soloGastos());
    }

    // A missing code gives no label. A known code gives its label. Any unknown code falls back to
    // the "Other Expenses" label, and codes are matched case-sensitively, so "Advertising" is
    // unknown.
    void etiquetaLinea_data()
    {
        QTest::addColumn<std::optional<QString>>("codigo");
        QTest::addColumn<std::optional<QString>>("etiqueta");
        QTest::newRow("sin línea") << opc(nullptr) << opc(nullptr);
        QTest::newRow("una línea") << opc("advertising") << opc("Advertising");
        QTest::newRow("código desconocido") << opc("bogus") << opc("Other Expenses");
        QTest::newRow("otra caja es desconocido") << opc("Advertising") << opc("Other Expenses");
    }

    void etiquetaLinea()
    {
        QFETCH(std::optional<QString>, codigo);
        QFETCH(std::optional<QString>, etiqueta);
        QCOMPARE(reglas_categoria::etiquetaLinea(codigo), etiqueta);
    }

    // With no existing category, construir makes a new one in space 4. It has no id, the trimmed
    // name "Fuel", is active, has order 0, no icon, colour or seed code, and takes its creation
    // time from the last argument.
    void nuevaSinIconoColorNiSemilla()
    {
        const Categoria c = reglas_categoria::construir({QStringLiteral(" Fuel "), QStringLiteral("gasto"), std::nullopt, true}, 4,
                                                        std::nullopt, QString(), QStringLiteral("2025-03-18T10:30:00.000"));
        QVERIFY(!c.id);
        QCOMPARE(c.ambitoId, qint64(4));
        QCOMPARE(c.nombre, QStringLiteral("Fuel"));
        QVERIFY(c.activa);
        QCOMPARE(c.orden, qint64(0));
        QCOMPARE(c.icono, std::nullopt);
        QCOMPARE(c.color, std::nullopt);
        QCOMPARE(c.codigoSemilla, std::nullopt);
        QCOMPARE(c.creadoEn, QStringLiteral("2025-03-18T10:30:00.000"));
    }

    // When editing, the new name and type come from the form. The id, icon, colour, order, active
    // flag and creation time are copied from the original. The passed timestamp is ignored because
    // a creation time already exists.
    void editarConservaLoDemas()
    {
        Categoria original = suelta(8, 2, QStringLiteral("Fuel"), QStringLiteral("gasto"));
        original.icono = QStringLiteral("local_gas_station");
        original.color = QStringLiteral("#FF8800");
        original.orden = 4;
        original.creadoEn = QStringLiteral("2024-01-01T00:00:00.000");
        const Categoria c = reglas_categoria::construir({QStringLiteral("Refunds"), QStringLiteral("ingreso"), std::nullopt, false}, 2,
                                                        original, QStringLiteral("Fuel"), QStringLiteral("2025-03-18T10:30:00.000"));
        QCOMPARE(c.id, original.id);
        QCOMPARE(c.tipo, QStringLiteral("ingreso"));
        QCOMPARE(c.icono, original.icono);
        QCOMPARE(c.color, original.color);
        QCOMPARE(c.orden, original.orden);
        QCOMPARE(c.activa, original.activa);
        QCOMPARE(c.creadoEn, original.creadoEn);
    }
};

ORDAVI_TEST_MAIN(TestDatosCategorias)
#include "test_datos_categorias.moc"
