/*
 * Tests ServicioPrimerEspacio::crear, which turns onboarding choices into a space, an optional
 * account and categories (expenses first, then income) and returns the space id. The tests show
 * that names are trimmed, and that a blank space name or one longer than nombres::kLongitudMaxima
 * throws std::invalid_argument with nothing written. A name equal to the seeded personal space's
 * name, ignoring case and surrounding spaces, reuses that space and adds only ticks without a
 * seeded twin. A failure on any write rolls the whole call back. Helpers count rows, take the
 * seeded space as the lowest id and render categories as sortable strings.
 */
#include "comun/entorno_prueba.h"
#include "database/base_datos.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/sql.h"
#include "servicios/servicio_primer_espacio.h"
#include "utilidades/nombres.h"
#include "utilidades/reloj.h"

#include <stdexcept>

namespace {

SQLite::Database &db() { return BaseDatos::instancia().db(); }

qint64 contar(const char *tabla)
{
    // The table name is spliced into the SQL; only literal names from these tests are passed.
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabla))).toLongLong();
}

PrimerEspacio datosDeCasa()
{
    PrimerEspacio d;
    // Padding checks trimming: "  Home " must be stored as "Home" and " Checking " as "Checking".
    d.nombreEspacio = QStringLiteral("  Home ");
    d.nombreCuenta = QStringLiteral(" Checking ");
    d.tipoCuenta = QStringLiteral("banco");
    d.saldoInicial = 1250.5;
    d.gastos = {QStringLiteral("Food"), QStringLiteral("Rent")};
    d.ingresos = {QStringLiteral("Salary")};
    return d;
}

qint64 idSembrado()
{
    // The seeded space is taken to be the lowest id; dosEspaciosIgualesLlenaElPrimero also checks
    // it is listed first.
    return sql::escalar(db(), QStringLiteral("SELECT MIN(id) FROM ambitos")).toLongLong();
}

// "tipo:nombre:orden:código" of a space's categories, sorted.
QStringList categoriasDe(qint64 ambitoId)
{
    QStringList r;
    for (const Categoria &c : CategoriaRepositorio().obtenerPorAmbito(ambitoId, false))
        r << QStringLiteral("%1:%2:%3:%4").arg(c.tipo, c.nombre).arg(c.orden).arg(c.codigoSemilla.value_or(QString()));
    r.sort();
    return r;
}

// What the onboarding offers in English: two names with a seeded twin, one
// without.
PrimerEspacio datosConSemillas(const QString &nombreEspacio)
{
    PrimerEspacio d;
    d.nombreEspacio = nombreEspacio;
    d.nombreCuenta = QStringLiteral("Checking");
    d.tipoCuenta = QStringLiteral("banco");
    d.gastos = {QStringLiteral("Food"), QStringLiteral("Travel")};
    d.ingresos = {QStringLiteral("Salary")};
    // Food and Salary carry seed codes; Travel has none.
    d.codigosSemilla = {{QStringLiteral("Food"), QStringLiteral("seed_food")},
                        {QStringLiteral("Salary"), QStringLiteral("seed_salary")}};
    return d;
}

} // namespace

class PruebaServicioPrimerEspacio : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(QDateTime(QDate(2025, 3, 18), QTime(10, 30)));
    }

    void escribeEspacioCuentaYCategorias()
    {
        const qint64 espaciosAntes = contar("ambitos");
        const qint64 id = ServicioPrimerEspacio().crear(datosDeCasa());
        QCOMPARE(contar("ambitos"), espaciosAntes + 1);
        Ambito ambito;
        for (const Ambito &a : AmbitoRepositorio().obtenerTodos())
            if (a.id == id)
                ambito = a;
        QCOMPARE(ambito.nombre, QStringLiteral("Home"));
        QCOMPARE(ambito.tipo, QStringLiteral("personal"));
        QVERIFY(ambito.activo);

        const auto cuentas = CuentaRepositorio().obtenerTodos();
        QCOMPARE(cuentas.size(), 1);
        QCOMPARE(cuentas.first().nombre, QStringLiteral("Checking"));
        QCOMPARE(cuentas.first().tipo, QStringLiteral("banco"));
        QCOMPARE(cuentas.first().saldoInicial, 1250.5);

        // Expenses first, in the order ticked, then income.
        QStringList vistas;
        // orden runs across both types in tick order: Food 0, Rent 1, then Salary 2. The list is
        // sorted so the repository's return order does not matter.
        for (const Categoria &c : CategoriaRepositorio().obtenerPorAmbito(id))
            vistas << QStringLiteral("%1:%2:%3").arg(c.tipo, c.nombre).arg(c.orden);
        vistas.sort();
        QCOMPARE(vistas, (QStringList{QStringLiteral("gasto:Food:0"), QStringLiteral("gasto:Rent:1"),
                                      QStringLiteral("ingreso:Salary:2")}));
    }

    void sinCuentaNiCategorias()
    {
        PrimerEspacio d;
        d.nombreEspacio = QStringLiteral("Home");
        // A blank account name writes no account, and with no ticks no categories are added
        // either, though the space is still created.
        d.nombreCuenta = QStringLiteral("   ");
        const qint64 categoriasAntes = contar("categorias");
        const qint64 id = ServicioPrimerEspacio().crear(d);
        QVERIFY(id > 0);
        QCOMPARE(contar("cuentas"), 0);
        QCOMPARE(contar("categorias"), categoriasAntes);
    }

    void nombreVacioNoEscribeNada_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("vacio") << QString();
        QTest::newRow("solo espacios") << QStringLiteral(" \t ");
    }

    void nombreVacioNoEscribeNada()
    {
        QFETCH(QString, nombre);
        PrimerEspacio d = datosDeCasa();
        d.nombreEspacio = nombre;
        const qint64 espaciosAntes = contar("ambitos");
        // The throw comes before any write: neither the space nor the account count changes.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ServicioPrimerEspacio().crear(d));
        QCOMPARE(contar("ambitos"), espaciosAntes);
        QCOMPARE(contar("cuentas"), 0);
    }

    void mismoNombreUsaElEspacioSembrado_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("el nombre sugerido") << QStringLiteral("Personal");
        QTest::newRow("minúsculas y espacios") << QStringLiteral("  personal ");
        QTest::newRow("mayúsculas") << QStringLiteral("PERSONAL");
    }

    void mismoNombreUsaElEspacioSembrado()
    {
        QFETCH(QString, nombre);
        const qint64 sembrado = idSembrado();
        const QStringList antes = categoriasDe(sembrado);
        // A reset ledger holds 9 categories in the seeded space.
        QCOMPARE(antes.size(), 9);

        const qint64 id = ServicioPrimerEspacio().crear(datosConSemillas(nombre));

        // The seeded space's own id comes back instead of a new one.
        QCOMPARE(id, sembrado);
        QCOMPARE(contar("ambitos"), 1);
        // The stored name stays "Personal" whatever casing or padding was typed.
        QCOMPARE(AmbitoRepositorio().obtenerTodos().first().nombre, QStringLiteral("Personal"));
        QCOMPARE(contar("cuentas"), 1);
        // Food and Salary are already there as seeded categories; Travel
        // follows the space's own categories.
        QStringList esperadas = antes;
        // Food and Salary are not duplicated, so exactly one line is added.
        esperadas << QStringLiteral("gasto:Travel:7:");
        esperadas.sort();
        QCOMPARE(categoriasDe(sembrado), esperadas);
    }

    void otroEspacioDistintoCreaUnoNuevo_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("sembradoArchivado");
        QTest::addColumn<bool>("negocioHomonimo");
        QTest::newRow("otro nombre") << QStringLiteral("Hogar") << false << false;
        QTest::newRow("nombre parecido") << QStringLiteral("Personal 2") << false << false;
        QTest::newRow("el sembrado archivado") << QStringLiteral("Personal") << true << false;
        QTest::newRow("un negocio con ese nombre") << QStringLiteral("Taller") << false << true;
    }

    void otroEspacioDistintoCreaUnoNuevo()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, sembradoArchivado);
        QFETCH(bool, negocioHomonimo);
        const qint64 sembrado = idSembrado();
        // An archived seeded space no longer counts as a match, so the same name creates a new
        // space.
        if (sembradoArchivado)
            AmbitoRepositorio().archivar(sembrado);
        // A business space with the typed name is not reused either.
        if (negocioHomonimo) {
            Ambito negocio;
            negocio.nombre = nombre;
            negocio.tipo = QStringLiteral("negocio");
            negocio.activo = true;
            negocio.creadoEn = QStringLiteral("2025-01-01T00:00:00");
            AmbitoRepositorio().crear(negocio);
        }
        const qint64 espaciosAntes = contar("ambitos");
        const QStringList antes = categoriasDe(sembrado);

        const qint64 id = ServicioPrimerEspacio().crear(datosConSemillas(nombre));

        QVERIFY(id != sembrado);
        QCOMPARE(contar("ambitos"), espaciosAntes + 1);
        // Creating a new space leaves the seeded space's categories as they were.
        QCOMPARE(categoriasDe(sembrado), antes);
        // A new space has no seeded twin: every tick is written, without a code.
        QCOMPARE(categoriasDe(id), (QStringList{QStringLiteral("gasto:Food:0:"), QStringLiteral("gasto:Travel:1:"),
                                                QStringLiteral("ingreso:Salary:2:")}));
    }

    // A ledger with two spaces alike from before: the onboarding fills the
    // one every screen opens on, the older.
    void dosEspaciosIgualesLlenaElPrimero()
    {
        const qint64 sembrado = idSembrado();
        Ambito copia;
        copia.nombre = QStringLiteral("Personal");
        copia.tipo = QStringLiteral("personal");
        copia.activo = true;
        copia.creadoEn = QStringLiteral("2025-01-01T00:00:00");
        const qint64 segundo = AmbitoRepositorio().crear(copia);

        // Precondition: the seeded space is listed before the copy.
        QCOMPARE(*AmbitoRepositorio().obtenerTodos().first().id, sembrado);
        QCOMPARE(ServicioPrimerEspacio().crear(datosConSemillas(QStringLiteral("Personal"))), sembrado);
        // The younger copy gets no categories.
        QCOMPARE(categoriasDe(segundo), QStringList());
    }

    void nombreLargoNoEscribeNada_data()
    {
        QTest::addColumn<QString>("espacio");
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<bool>("aceptado");
        // A name of exactly kLongitudMaxima characters is accepted; one character more is refused.
        const QString limite = QStringLiteral("a").repeated(nombres::kLongitudMaxima);
        const QString largo = limite + QStringLiteral("b");
        QTest::newRow("espacio en el límite") << limite << QStringLiteral("Checking") << true;
        QTest::newRow("cuenta en el límite") << QStringLiteral("Hogar") << limite << true;
        QTest::newRow("espacio largo") << largo << QStringLiteral("Checking") << false;
        QTest::newRow("cuenta larga") << QStringLiteral("Hogar") << largo << false;
    }

    void nombreLargoNoEscribeNada()
    {
        QFETCH(QString, espacio);
        QFETCH(QString, cuenta);
        QFETCH(bool, aceptado);
        PrimerEspacio d = datosDeCasa();
        d.nombreEspacio = espacio;
        d.nombreCuenta = cuenta;
        const qint64 espaciosAntes = contar("ambitos");
        if (!aceptado) {
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ServicioPrimerEspacio().crear(d));
            QCOMPARE(contar("ambitos"), espaciosAntes);
            QCOMPARE(contar("cuentas"), 0);
            return;
        }
        ServicioPrimerEspacio().crear(d);
        QCOMPARE(contar("ambitos"), espaciosAntes + 1);
        // The account name is stored at its full limit length, not cut.
        QCOMPARE(CuentaRepositorio().obtenerTodos().first().nombre, cuenta);
    }

    // A failure on the last write leaves no space or account behind, so the
    // user's second try does not make a second space.
    void unFalloNoDejaNadaAMedias()
    {
        // The temporary trigger aborts only the Salary insert, the last write since income follows
        // expenses, so the space and account are already written when it fires.
        db().exec("CREATE TEMP TRIGGER falla BEFORE INSERT ON categorias WHEN NEW.nombre = 'Salary' "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        const qint64 espaciosAntes = contar("ambitos");
        const qint64 categoriasAntes = contar("categorias");
        QVERIFY_THROWS_EXCEPTION(std::exception, ServicioPrimerEspacio().crear(datosDeCasa()));
        QCOMPARE(contar("ambitos"), espaciosAntes);
        QCOMPARE(contar("cuentas"), 0);
        // The space, account and the Food and Rent categories are all rolled back.
        QCOMPARE(contar("categorias"), categoriasAntes);

        // With the trigger gone the retry adds exactly one space and three categories, not a
        // second space.
        db().exec("DROP TRIGGER temp.falla");
        ServicioPrimerEspacio().crear(datosDeCasa());
        QCOMPARE(contar("ambitos"), espaciosAntes + 1);
        QCOMPARE(contar("categorias"), categoriasAntes + 3);
    }
};

ORDAVI_TEST_MAIN(PruebaServicioPrimerEspacio)
#include "test_servicio_primer_espacio.moc"
