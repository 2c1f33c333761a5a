/*
 * Tests the data side of the recurring-transactions feature. It covers loading with
 * DatosRecurrentes::cargar, and the reglas_recurrente functions that parse amounts, pick the
 * dialog's starting account, scope, category and date, build a template from typed input and
 * toggle it active. Repository calls for pausing and deleting are checked against the stored rows.
 * Each test starts from a reset environment with the clock frozen in init, so every date-dependent
 * rule sees the same now. Table-driven tests pair a _data method that fills rows with the test
 * method that fetches them by column name.
 */
#include "comun/entorno_prueba.h"
#include "comun/libro_estructura.h"
#include "database/repositorios/transaccion_recurrente_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "features/recurrentes/datos_recurrentes.h"
#include "utilidades/reloj.h"

using namespace estructura;

namespace {

// Builds a default-constructed entity with only id and nombre set, which is all the rule functions
// below read when they pick by id from a list. T must have assignable id and nombre members.
template <typename T>
T conId(qint64 id, const QString &nombre)
{
    T e;
    e.id = id;
    e.nombre = nombre;
    return e;
}

// Category named C followed by its id, so cat(4) is named C4. The category rule tests compare ids
// only.
Categoria cat(qint64 id)
{
    return conId<Categoria>(id, QStringLiteral("C%1").arg(id));
}

// Maps 0 to nullopt and any other value to itself, so table rows can write 0 for "no id": id(0) is
// empty and id(5) holds 5. As a result, an id of 0 can never be expressed as present.
std::optional<qint64> id(qint64 v)
{
    return v ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace

class TestDatosRecurrentes : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test. It resets the environment and then freezes the clock, so defaults
    // such as a new template's date are fixed.
    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(QDateTime(QDate(2025, 3, 18), QTime(10, 30)));
    }
    // Resets again after each test so rows written here never reach the next test.
    void cleanup() { EntornoPrueba::reiniciar(); }

    // Only active accounts and scopes are listed, yet templates load whatever their state or
    // account. The paused Gym and the Rent on an archived account both come back, ordered by date,
    // so Gym (March) precedes Rent (May).
    void cargaTodasPorFechaConCuentasYAmbitosActivos()
    {
        const qint64 a = cuenta(QStringLiteral("Checking"));
        // Created with the last argument false, so cargar leaves it out of d.cuentas.
        const qint64 vieja = cuenta(QStringLiteral("Old"), 0, false);
        // An inactive scope that cargar must skip; the one scope counted below is a different,
        // active one.
        ambito(QStringLiteral("Archived"), false, QStringLiteral("negocio"));
        TransaccionRecurrente pausada = plantilla(a, QStringLiteral("Gym"), std::nullopt, std::nullopt, QStringLiteral("2025-03-01"));
        pausada.activa = false;
        guardarPlantilla(plantilla(vieja, QStringLiteral("Rent"), std::nullopt, std::nullopt, QStringLiteral("2025-05-01")));
        // Saved after Rent, so the order checked below comes from the dates and not from
        // insertion.
        guardarPlantilla(pausada);
        const DatosRecurrentes d = DatosRecurrentes::cargar();
        QCOMPARE(d.plantillas.size(), 2);
        QCOMPARE(d.plantillas[0].descripcion, QStringLiteral("Gym"));
        QCOMPARE(d.plantillas[1].descripcion, QStringLiteral("Rent"));
        QCOMPARE(d.cuentas.size(), 1);
        QCOMPARE(d.ambitos.size(), 1);
        QCOMPARE(d.nombreCuenta(a), QStringLiteral("Checking"));
        // Archived or gone: "?".
        QCOMPARE(d.nombreCuenta(vieja), QStringLiteral("?"));
        // An id with no account at all gets the same placeholder as an archived one.
        QCOMPARE(d.nombreCuenta(999), QStringLiteral("?"));
    }

    // The same rules as the transaction form: cents, the maximum, no
    // scientific notation, a comma as the decimal mark.
    void monto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor"); // 0: refused
        QTest::addColumn<QString>("mensaje");
        const QString invalido = QStringLiteral("Enter a valid amount greater than 0");
        const QString centavos = QStringLiteral("Use at most two decimals (cents).");
        const QString tope = QStringLiteral("Amount must be at most $999,999,999.99.");
        QTest::newRow("cero") << QStringLiteral("0") << 0.0 << invalido;
        QTest::newRow("cero con decimales") << QStringLiteral("0.00") << 0.0 << invalido;
        QTest::newRow("negativo") << QStringLiteral("-5") << 0.0 << invalido;
        QTest::newRow("letras") << QStringLiteral("twelve") << 0.0 << invalido;
        QTest::newRow("vacío") << QString() << 0.0 << invalido;
        // A lone comma is the decimal mark; with dots before it, the dots are thousands
        // separators, so 1.234,56 reads as 1234.56.
        QTest::newRow("coma decimal") << QStringLiteral("12,50") << 12.5 << QString();
        QTest::newRow("miles y coma decimal") << QStringLiteral("1.234,56") << 1234.56 << QString();
        QTest::newRow("punto decimal") << QStringLiteral("12.50") << 12.5 << QString();
        QTest::newRow("espacios") << QStringLiteral(" 150 ") << 150.0 << QString();
        // Precision beyond cents is refused rather than rounded, even when the value would round
        // to zero.
        QTest::newRow("décima de centavo") << QStringLiteral("0.001") << 0.0 << centavos;
        QTest::newRow("cuatro decimales") << QStringLiteral("12.3456") << 0.0 << centavos;
        // Exponent notation gets its own message instead of being read as a trillion.
        QTest::newRow("1e12") << QStringLiteral("1e12") << 0.0
                              << QStringLiteral("Write the amount in digits, such as 1234.56 or 1,234.56.");
        // Written out in digits, the same trillion passes the notation check and is refused only
        // by the cap.
        QTest::newRow("un billón escrito") << QStringLiteral("1000000000000") << 0.0 << tope;
        // One comma followed by three digits could be three decimals or a thousands group, so it
        // is refused with both readings spelled out. Compare 12,50, whose two digits can only be
        // cents.
        QTest::newRow("mil o fracción") << QStringLiteral("1234,500") << 0.0
                                        << QStringLiteral("Unclear amount: write cents with one or two digits "
                                                          "(1234.50) or thousands in groups of three (1,234).");
    }

    // validarMonto and leerMonto must agree. An empty message pairs with a parsed value, and a
    // message pairs with nullopt, which a valor of 0 in the row stands for.
    void monto()
    {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QFETCH(QString, mensaje);
        QCOMPARE(reglas_recurrente::validarMonto(texto), mensaje);
        QCOMPARE(reglas_recurrente::leerMonto(texto), valor > 0 ? std::optional<double>(valor) : std::nullopt);
    }

    // Whitespace-only counts as empty; spaces around real text are accepted.
    void descripcion()
    {
        QCOMPARE(reglas_recurrente::validarDescripcion(QStringLiteral("   ")), QStringLiteral("Enter a description"));
        QCOMPARE(reglas_recurrente::validarDescripcion(QStringLiteral(" Rent ")), QString());
    }

    // Field text drops trailing zeros: 150 has no decimals and 150.5 keeps one, so a stored amount
    // reads back without padding to cents.
    void montoParaCampo()
    {
        QCOMPARE(reglas_recurrente::montoParaCampo(150), QStringLiteral("150"));
        QCOMPARE(reglas_recurrente::montoParaCampo(150.5), QStringLiteral("150.5"));
        QCOMPARE(reglas_recurrente::montoParaCampo(9.99), QStringLiteral("9.99"));
    }

    // An edited template keeps its own account only if that account is among the offered ones.
    // Otherwise, and for a new template, the first offered account (10) is chosen.
    void cuentaInicial_data()
    {
        QTest::addColumn<bool>("edita");
        QTest::addColumn<qint64>("cuentaPlantilla");
        QTest::addColumn<qint64>("esperada");
        // No template is built for a new one, so the 0 in cuentaPlantilla is never read.
        QTest::newRow("nueva, la primera") << false << qint64(0) << qint64(10);
        QTest::newRow("editada, la suya") << true << qint64(20) << qint64(20);
        QTest::newRow("editada, archivada: la primera") << true << qint64(99) << qint64(10);
    }

    // The second check shows that with no accounts offered the result is nullopt in every row,
    // whatever the template.
    void cuentaInicial()
    {
        QFETCH(bool, edita);
        QFETCH(qint64, cuentaPlantilla);
        QFETCH(qint64, esperada);
        const QList<Cuenta> cuentas{conId<Cuenta>(10, QStringLiteral("A")), conId<Cuenta>(20, QStringLiteral("B"))};
        std::optional<TransaccionRecurrente> p;
        if (edita)
            p = plantilla(cuentaPlantilla);
        QCOMPARE(reglas_recurrente::cuentaInicial(p, cuentas), std::optional<qint64>(esperada));
        QCOMPARE(reglas_recurrente::cuentaInicial(p, {}), std::nullopt);
    }

    // Works like the account rule. A template with no scope (0, which id turns into nullopt) also
    // falls back to the first scope rather than to none.
    void ambitoInicial_data()
    {
        QTest::addColumn<bool>("edita");
        QTest::addColumn<qint64>("ambitoPlantilla");
        QTest::addColumn<qint64>("esperado");
        QTest::newRow("nueva, el primero") << false << qint64(0) << qint64(1);
        QTest::newRow("editada sin ámbito: el primero") << true << qint64(0) << qint64(1);
        QTest::newRow("editada, el suyo") << true << qint64(2) << qint64(2);
        QTest::newRow("editada, archivado: el primero") << true << qint64(7) << qint64(1);
    }

    void ambitoInicial()
    {
        QFETCH(bool, edita);
        QFETCH(qint64, ambitoPlantilla);
        QFETCH(qint64, esperado);
        const QList<Ambito> ambitos{conId<Ambito>(1, QStringLiteral("Personal")), conId<Ambito>(2, QStringLiteral("Shop"))};
        std::optional<TransaccionRecurrente> p;
        if (edita)
            p = plantilla(10, QStringLiteral("Rent"), std::nullopt, id(ambitoPlantilla));
        QCOMPARE(reglas_recurrente::ambitoInicial(p, ambitos), std::optional<qint64>(esperado));
        QCOMPARE(reglas_recurrente::ambitoInicial(p, {}), std::nullopt);
    }

    // Unlike account and scope, a new template stays on none unless the user already picked a
    // category that is still offered. An edited one keeps its own if offered, else takes the first
    // offered. It gets none only when it had none or nothing is offered: 8 against {3,4,5} gives
    // 3, and 5 against {1,2} gives 1.
    void categoriaTrasCargar_data()
    {
        QTest::addColumn<bool>("edita");
        QTest::addColumn<qint64>("categoriaPlantilla");
        QTest::addColumn<qint64>("elegida");
        QTest::addColumn<QList<qint64>>("ofrecidas");
        QTest::addColumn<qint64>("esperada");
        const QList<qint64> tres{3, 4, 5};
        QTest::newRow("nueva queda en ninguna") << false << qint64(0) << qint64(0) << tres << qint64(0);
        QTest::newRow("nueva conserva la elegida") << false << qint64(0) << qint64(4) << tres << qint64(4);
        QTest::newRow("elegida que ya no se ofrece") << false << qint64(0) << qint64(9) << tres << qint64(0);
        QTest::newRow("editada, la suya") << true << qint64(5) << qint64(0) << tres << qint64(5);
        QTest::newRow("editada, archivada: la primera") << true << qint64(8) << qint64(0) << tres << qint64(3);
        QTest::newRow("editada, otro tipo sin categorías") << true << qint64(8) << qint64(0) << QList<qint64>{} << qint64(0);
        QTest::newRow("editada sin categoría queda en ninguna") << true << qint64(0) << qint64(0) << tres << qint64(0);
        QTest::newRow("editada, tipo cambiado: la primera del nuevo") << true << qint64(5) << qint64(0) << QList<qint64>{1, 2}
                                                                     << qint64(1);
    }

    // lista stands for the categories of the current type. elegida is the pick the dialog held
    // before the list reloaded.
    void categoriaTrasCargar()
    {
        QFETCH(bool, edita);
        QFETCH(qint64, categoriaPlantilla);
        QFETCH(qint64, elegida);
        QFETCH(QList<qint64>, ofrecidas);
        QFETCH(qint64, esperada);
        QList<Categoria> lista;
        for (qint64 i : ofrecidas)
            lista << cat(i);
        std::optional<TransaccionRecurrente> p;
        if (edita)
            p = plantilla(10, QStringLiteral("Rent"), id(categoriaPlantilla), 1);
        // The expected 0 also goes through id, so "none" rows compare against nullopt.
        QCOMPARE(reglas_recurrente::categoriaTrasCargar(id(elegida), lista, p), id(esperada));
    }

    // A new template starts on the given day; an edited one on its stored next date, even when
    // that date is already past.
    void fechaInicial()
    {
        QCOMPARE(reglas_recurrente::fechaInicial(std::nullopt, QDate(2025, 3, 18)), QDate(2025, 3, 18));
        QCOMPARE(reglas_recurrente::fechaInicial(plantilla(1, QStringLiteral("R"), std::nullopt, std::nullopt, QStringLiteral("2024-12-31")),
                                                 QDate(2025, 3, 18)),
                 QDate(2024, 12, 31));
    }

    // Text fields are trimmed and an all-blank note becomes nullopt. A new template has no id,
    // starts active and takes the passed timestamp as creadoEn; the date is stored as yyyy-MM-dd
    // text.
    void construirNueva()
    {
        reglas_recurrente::Entrada e;
        e.descripcion = QStringLiteral("  Netflix ");
        e.monto = QStringLiteral(" 15.99 ");
        e.tipo = QStringLiteral("gasto");
        e.cuentaId = 10;
        e.categoriaId = std::nullopt;
        e.ambitoId = 1;
        e.frecuencia = QStringLiteral("mensual");
        e.fecha = QDate(2025, 3, 7);
        e.notas = QStringLiteral("  ");
        // A nullopt original marks the template as new.
        const TransaccionRecurrente r = reglas_recurrente::construir(e, std::nullopt, QStringLiteral("2025-03-18T10:30:00.000"));
        QVERIFY(!r.id);
        QCOMPARE(r.descripcion, QStringLiteral("Netflix"));
        QCOMPARE(r.monto, 15.99);
        QCOMPARE(r.cuentaId, qint64(10));
        QCOMPARE(r.ambitoId, std::optional<qint64>(1));
        QCOMPARE(r.proximaFecha, QStringLiteral("2025-03-07"));
        QVERIFY(r.activa);
        QCOMPARE(r.notas, std::nullopt);
        QCOMPARE(r.creadoEn, QStringLiteral("2025-03-18T10:30:00.000"));
    }

    // An edit keeps id, paused state and creation stamp from the original and takes everything
    // else from the input. Notes, category and scope left unset in Entrada are cleared, so the
    // original's "old" note is gone.
    void construirEditadaConservaActivaYCreacion()
    {
        TransaccionRecurrente original = plantilla(10);
        original.id = 4;
        original.activa = false;
        original.notas = QStringLiteral("old");
        reglas_recurrente::Entrada e;
        e.descripcion = QStringLiteral("Rent");
        e.monto = QStringLiteral("950");
        e.tipo = QStringLiteral("gasto");
        e.cuentaId = 20;
        e.frecuencia = QStringLiteral("anual");
        e.fecha = QDate(2025, 6, 1);
        const TransaccionRecurrente r = reglas_recurrente::construir(e, original, QStringLiteral("2025-03-18T10:30:00.000"));
        QCOMPARE(r.id, original.id);
        QCOMPARE(r.activa, false);
        QCOMPARE(r.creadoEn, original.creadoEn);
        QCOMPARE(r.notas, std::nullopt);
        QCOMPARE(r.cuentaId, qint64(20));
        QCOMPARE(r.monto, 950.0);
        QCOMPARE(r.frecuencia, QStringLiteral("anual"));
        QCOMPARE(r.proximaFecha, QStringLiteral("2025-06-01"));
        QCOMPARE(r.categoriaId, std::nullopt);
        QCOMPARE(r.ambitoId, std::nullopt);
    }

    void pausadaYReanudadaConservaSuFecha()
    {
        const qint64 a = cuenta(QStringLiteral("Checking"));
        const TransaccionRecurrenteRepositorio repo;
        TransaccionRecurrente p = plantilla(a, QStringLiteral("Gym"), std::nullopt, std::nullopt, QStringLiteral("2024-11-15"));
        // p keeps the id crear returns, so the toggled copy passed to actualizar carries it.
        p.id = repo.crear(p);
        repo.actualizar(reglas_recurrente::alternarActiva(p));
        QVERIFY(!repo.obtenerTodos().first().activa);
        QVERIFY(repo.obtenerPendientes().isEmpty());
        // Toggles the row read back from the repository, not p, so it starts from the stored
        // paused state.
        repo.actualizar(reglas_recurrente::alternarActiva(repo.obtenerTodos().first()));
        const TransaccionRecurrente reanudada = repo.obtenerTodos().first();
        QVERIFY(reanudada.activa);
        QCOMPARE(reanudada.proximaFecha, QStringLiteral("2024-11-15"));
        // Pending again at once, from its old date.
        QCOMPARE(repo.obtenerPendientes().size(), 1);
    }

    // confirmar writes one transaction from the template. Deleting the template afterwards removes
    // only the template row, and the transaction stays.
    void eliminarConservaLasTransaccionesProducidas()
    {
        const qint64 a = cuenta(QStringLiteral("Checking"));
        const TransaccionRecurrenteRepositorio repo;
        TransaccionRecurrente p = plantilla(a, QStringLiteral("Gym"), kComida, kPersonal, QStringLiteral("2025-03-01"));
        p.id = repo.crear(p);
        // Confirms the template through a fresh TransaccionRepositorio; the count after it shows
        // the one transaction row it produced.
        repo.confirmar(p, TransaccionRepositorio());
        QCOMPARE(contar(QStringLiteral("transacciones")), qint64(1));
        repo.eliminar(*p.id);
        QCOMPARE(contar(QStringLiteral("transacciones_recurrentes")), qint64(0));
        QCOMPARE(contar(QStringLiteral("transacciones")), qint64(1));
    }
};

// Entry point for this test class. The moc include supplies the meta code Q_OBJECT needs, since
// the class is declared in the .cpp.
ORDAVI_TEST_MAIN(TestDatosRecurrentes)
#include "test_datos_recurrentes.moc"
