/*
 * Checks EstadoFormTransaccion, the widget-free state behind the transaction form, against a reset
 * test database with English names and a clock fixed at kAhora. Each test loads a state with
 * cargar, either blank or from a saved transaction as an edit or a copy. It then drives the state
 * through cambiarTipo, cambiarCuentaOrigen or direct field writes and inspects what validar and
 * construir return. The last test checks that DatosMes::resumir totals the figures rounded to
 * cents, the same way montoParaCampo shows them. The accounts Banco and Efectivo are recreated
 * before every test, so their ids are kept in fields.
 */
#include "comun/entorno_prueba.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "features/transacciones/datos_mes.h"
#include "features/transacciones/estado_form_transaccion.h"
#include "comun/libro_prueba.h"
#include "preferencias/idioma.h"
#include "ui/theme/estilo_categoria.h"
#include "utilidades/reloj.h"

using namespace libro_prueba;

namespace {
// Fixed "now" installed by init: new states date themselves 2025-03-18, and stamps come out as
// "2025-03-18T10:30:00.000".
const QDateTime kAhora(QDate(2025, 3, 18), QTime(10, 30, 0));
// "Ropa" / "Clothing": the first seeded expense by its English name.
constexpr qint64 kRopa = 8;

// Adds one active savings goal in scope 1 with a target of 5000, so a state loaded afterwards has
// a goal in metas to choose; call it before cargar.
void meta(const char *nombre)
{
    sql::ejecutar(db(), QStringLiteral("INSERT INTO metas_ahorro (ambito_id, nombre, monto_objetivo, activa, creado_en)"
                                       " VALUES (1, ?, 5000, 1, '2025-01-01T00:00:00.000')"),
                  {QString::fromLatin1(nombre)});
}
} // namespace

// Each slot ending in _data supplies the rows that QFETCH reads in the slot of the same name
// without the suffix.
class TestEstadoFormTransaccion : public QObject {
    Q_OBJECT

private:
    // Ids of the two accounts made in init; they are reassigned before every test because the
    // database is reset each time.
    qint64 _banco = 0;
    qint64 _efectivo = 0;

private slots:
    // Runs before each test. The reset comes first so earlier tests leave nothing behind, and only
    // then are the clock and the two named accounts set up.
    void init()
    {
        EntornoPrueba::reiniciar();
        idioma::aplicar(QStringLiteral("en"));
        Reloj::establecer(kAhora);
        _banco = cuenta(QStringLiteral("Banco"));
        _efectivo = cuenta(QStringLiteral("Efectivo"));
    }

    // Gives the expected first category and full name list for each language. The expense
    // categories come sorted by their localized names, so the first pick changes with the
    // language: Clothing (kRopa) in English, Comida (kComida) in Spanish.
    void cargaNueva_data()
    {
        QTest::addColumn<QString>("lengua");
        QTest::addColumn<qint64>("primera");
        QTest::addColumn<QStringList>("nombres");
        QTest::newRow("en") << QStringLiteral("en") << kRopa
                            << QStringList{QStringLiteral("Clothing"), QStringLiteral("Entertainment"), QStringLiteral("Food"),
                                           QStringLiteral("Health"), QStringLiteral("Housing"), QStringLiteral("Other expenses"),
                                           QStringLiteral("Transport")};
        QTest::newRow("es") << QStringLiteral("es") << kComida
                            << QStringList{QStringLiteral("Comida"), QStringLiteral("Entretenimiento"), QStringLiteral("Otros gastos"),
                                           QStringLiteral("Ropa"), QStringLiteral("Salud"), QStringLiteral("Transporte"),
                                           QStringLiteral("Vivienda")};
    }

    // The language is applied before cargar, so the ordering that cargar makes is the one under
    // test; the names are read with nombreLocalizado while that language still holds.
    void cargaNueva()
    {
        QFETCH(QString, lengua);
        QFETCH(qint64, primera);
        QFETCH(QStringList, nombres);
        idioma::aplicar(lengua);
        // No transaction and no copy flag: a blank new form.
        const EstadoFormTransaccion e = EstadoFormTransaccion::cargar(std::nullopt, false);
        QVERIFY(!e.esEdicion());
        QCOMPARE(e.tipo, QStringLiteral("gasto"));
        QCOMPARE(e.fecha, QDate(2025, 3, 18));
        QCOMPARE(e.ambitoId, std::optional<qint64>(kPersonal));
        QCOMPARE(e.cuentaId, std::optional<qint64>(_banco));
        // Expense categories only, in the order of the names the picker
        // shows, the first chosen; no goal chosen for the user.
        QCOMPARE(e.categoriaId, std::optional<qint64>(primera));
        QStringList mostrados;
        for (const Categoria &c : e.categorias) {
            QCOMPARE(c.tipo, QStringLiteral("gasto"));
            mostrados << EstiloCategoria::nombreLocalizado(c);
        }
        // English is restored before the comparisons below, so a failing QCOMPARE, which returns
        // at once, does not leave Spanish applied.
        idioma::aplicar(QStringLiteral("en"));
        QCOMPARE(mostrados, nombres);
        QCOMPARE(e.metaId, std::nullopt);
        QCOMPARE(e.cuentaDestinoId, std::nullopt);
    }

    // What a given transaction preselects, as edit or as copy.
    void cargaDesdeTransaccion_data()
    {
        // Every row stores a kTransporte transaction dated 2025-02-10, so only the copy row
        // expects the clock's date instead; the rows vary the type, whether the account gets
        // archived, and copy versus edit.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("cuentaArchivada");
        QTest::addColumn<bool>("duplicar");
        QTest::addColumn<qint64>("categoriaEsperada"); // 0: none
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("edit expense") << QStringLiteral("gasto") << false << false << kTransporte << QDate(2025, 2, 10);
        QTest::newRow("copy opens today") << QStringLiteral("gasto") << false << true << kTransporte << QDate(2025, 3, 18);
        QTest::newRow("archived account gives way") << QStringLiteral("gasto") << true << false << kTransporte << QDate(2025, 2, 10);
        // A category of another type is not offered: the first of the type is.
        QTest::newRow("income with an expense category") << QStringLiteral("ingreso") << false << false << kOtrosIngresos << QDate(2025, 2, 10);
        // Transfers list every type and keep the stored one.
        QTest::newRow("transfer") << QStringLiteral("transferencia") << false << false << kTransporte << QDate(2025, 2, 10);
    }

    void cargaDesdeTransaccion()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, cuentaArchivada);
        QFETCH(bool, duplicar);
        QFETCH(qint64, categoriaEsperada);
        QFETCH(QDate, fecha);
        // "Vieja" is created in every row but is used only when the row archives the account.
        const qint64 vieja = cuenta(QStringLiteral("Vieja"));
        // Only the transfer row gets a destination, Banco; the other types get none.
        Transaccion t = nueva(QStringLiteral("2025-02-10"), QStringLiteral("Bus"), 3, tipo, cuentaArchivada ? vieja : _efectivo, kTransporte,
                              tipo == QLatin1String("transferencia") ? std::optional<qint64>(_banco) : std::nullopt);
        t.id = guardar(t);
        // The account is archived only after guardar, so the stored row already points at it and
        // cargar has to deal with an archived account.
        if (cuentaArchivada)
            CuentaRepositorio().archivar(vieja);
        const EstadoFormTransaccion e = EstadoFormTransaccion::cargar(t, duplicar);
        QCOMPARE(e.esEdicion(), !duplicar);
        QCOMPARE(e.tipo, tipo);
        QCOMPARE(e.fecha, fecha);
        // An archived account is replaced by the first active one, Banco; an active account is
        // kept.
        QCOMPARE(e.cuentaId, std::optional<qint64>(cuentaArchivada ? _banco : _efectivo));
        QCOMPARE(e.categoriaId, std::optional<qint64>(categoriaEsperada));
        // For transfers the stored destination survives, and the state hides the category and the
        // plain account in favour of the origin and destination pair.
        if (tipo == QLatin1String("transferencia")) {
            QCOMPARE(e.cuentaDestinoId, std::optional<qint64>(_banco));
            QVERIFY(!e.muestraCategoria() && !e.muestraCuenta() && e.muestraTransferencia());
        }
    }

    // A type change moves the category and the goal with it.
    void cambioDeTipo_data()
    {
        // In the first row no goal is ever chosen; in the others, the change away from income
        // drops it, so conservaMeta is false in every row.
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hacia");
        QTest::addColumn<qint64>("categoria"); // 0: none
        QTest::addColumn<bool>("conservaMeta");
        QTest::newRow("expense to income") << QStringLiteral("gasto") << QStringLiteral("ingreso") << kOtrosIngresos << false;
        QTest::newRow("income to expense drops the goal") << QStringLiteral("ingreso") << QStringLiteral("gasto") << kRopa << false;
        QTest::newRow("to transfer clears both") << QStringLiteral("ingreso") << QStringLiteral("transferencia") << qint64(0) << false;
    }

    void cambioDeTipo()
    {
        QFETCH(QString, desde);
        QFETCH(QString, hacia);
        QFETCH(qint64, categoria);
        QFETCH(bool, conservaMeta);
        meta("Emergency fund");
        EstadoFormTransaccion e = EstadoFormTransaccion::cargar(std::nullopt, false);
        // The starting type is also set through cambiarTipo, so the second change runs from a
        // state that the form itself produced.
        e.cambiarTipo(desde);
        // A goal is chosen only when starting from income, the one type whose goal list is shown.
        if (desde == QLatin1String("ingreso"))
            e.metaId = e.metas.first().id;
        e.cambiarTipo(hacia);
        // A 0 in the row means no category; kOtrosIngresos and kRopa are the first income and
        // expense categories.
        QCOMPARE(e.categoriaId, categoria ? std::optional<qint64>(categoria) : std::nullopt);
        QCOMPARE(e.metaId.has_value(), conservaMeta);
        QCOMPARE(e.muestraMeta(), hacia == QLatin1String("ingreso"));
        if (hacia == QLatin1String("transferencia"))
            QVERIFY(e.categorias.isEmpty());
    }

    void origenIgualAlDestinoMueveElDestino()
    {
        // A third account gives the destination somewhere to move other than the origin.
        const qint64 ahorro = cuenta(QStringLiteral("Ahorro"));
        EstadoFormTransaccion e = EstadoFormTransaccion::cargar(std::nullopt, false);
        e.cambiarTipo(QStringLiteral("transferencia"));
        // Origin Ahorro and destination Banco are set directly; the origin then becomes Banco too,
        // which forces the destination to move.
        e.cuentaId = ahorro;
        e.cuentaDestinoId = _banco;
        e.cambiarCuentaOrigen(_banco);
        // Accounts by name: Ahorro, Banco, Efectivo: the first other than Banco.
        QCOMPARE(e.cuentaDestinoId, std::optional<qint64>(ahorro));
        // Three accounts minus the origin leave two destinations, and none of them is Banco.
        QCOMPARE(e.cuentasDestino().size(), 2);
        for (const Cuenta &c : e.cuentasDestino())
            QVERIFY(c.id != _banco);
    }

    void validacion_data()
    {
        // In each row, fallo names the one flag expected to be set, or is empty when the input is
        // valid; notas is the length of a notes text built from 'n'.
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<int>("notas");
        QTest::addColumn<bool>("conCuenta");
        QTest::addColumn<QString>("fallo"); // empty: valid
        QTest::newRow("valid") << QStringLiteral("12.50") << QStringLiteral("Lunch") << 0 << true << QString();
        // "12.5555" fails because it has more than two decimals.
        QTest::newRow("amount") << QStringLiteral("12.5555") << QStringLiteral("Lunch") << 0 << true << QStringLiteral("monto");
        QTest::newRow("blank description") << QStringLiteral("1") << QStringLiteral("  ") << 0 << true << QStringLiteral("descripcionVacia");
        QTest::newRow("long description") << QStringLiteral("1") << QString(201, QLatin1Char('d')) << 0 << true
                                          << QStringLiteral("descripcionLarga");
        // A 200-character description with 500 characters of notes is the largest input still
        // valid; one more character in either fails.
        QTest::newRow("200 characters pass") << QStringLiteral("1") << QString(200, QLatin1Char('d')) << 500 << true << QString();
        QTest::newRow("long notes") << QStringLiteral("1") << QStringLiteral("Lunch") << 501 << true << QStringLiteral("notasLargas");
        QTest::newRow("no account") << QStringLiteral("1") << QStringLiteral("Lunch") << 0 << false << QStringLiteral("sinCuenta");
    }

    void validacion()
    {
        QFETCH(QString, monto);
        QFETCH(QString, descripcion);
        QFETCH(int, notas);
        QFETCH(bool, conCuenta);
        QFETCH(QString, fallo);
        EstadoFormTransaccion e = EstadoFormTransaccion::cargar(std::nullopt, false);
        // Clearing the account stands for having no account at all.
        if (!conCuenta)
            e.cuentaId.reset();
        // Entrada takes the amount text, the description and the notes, in that order.
        const auto v = e.validar({monto, descripcion, QString(notas, QLatin1Char('n'))});
        // Every flag is checked in every row, so a row passes only if exactly its own reason is
        // reported.
        QCOMPARE(v.valida(), fallo.isEmpty());
        // monto holds a value only when the amount is refused.
        QCOMPARE(v.monto.has_value(), fallo == QLatin1String("monto"));
        QCOMPARE(v.descripcionVacia, fallo == QLatin1String("descripcionVacia"));
        QCOMPARE(v.descripcionLarga, fallo == QLatin1String("descripcionLarga"));
        QCOMPARE(v.notasLargas, fallo == QLatin1String("notasLargas"));
        QCOMPARE(v.sinCuenta, fallo == QLatin1String("sinCuenta"));
    }

    void transferenciaSinDestinoOALaMisma()
    {
        EstadoFormTransaccion e = EstadoFormTransaccion::cargar(std::nullopt, false);
        // Switching to transfer leaves no destination, and validar reports that with the same
        // cuentasIguales flag it uses for equal accounts.
        e.cambiarTipo(QStringLiteral("transferencia"));
        const EstadoFormTransaccion::Entrada entrada{QStringLiteral("50"), QStringLiteral("Savings"), QString()};
        QVERIFY(e.validar(entrada).cuentasIguales);
        e.cuentaDestinoId = e.cuentaId;
        QVERIFY(e.validar(entrada).cuentasIguales);
        // Efectivo differs from the default origin, Banco.
        e.cuentaDestinoId = _efectivo;
        QVERIFY(e.validar(entrada).valida());
    }

    // The record carries only its type's fields, whole cents and trimmed texts.
    void construccion_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("expense") << QStringLiteral("gasto");
        QTest::newRow("income") << QStringLiteral("ingreso");
        QTest::newRow("transfer") << QStringLiteral("transferencia");
    }

    void construccion()
    {
        QFETCH(QString, tipo);
        meta("Emergency fund");
        EstadoFormTransaccion e = EstadoFormTransaccion::cargar(std::nullopt, false);
        e.cambiarTipo(tipo);
        // The goal and the destination are set whatever the type, so the asserts show construir
        // dropping the ones this type does not carry.
        e.metaId = e.metas.first().id;
        e.cuentaDestinoId = _efectivo;
        // The amount, with spaces, a dollar sign and a thousands comma, gives 1234.5; the
        // description loses its surrounding spaces; notes that are only whitespace become no
        // notes.
        const Transaccion t = e.construir({QStringLiteral(" $1,234.50 "), QStringLiteral("  Pay  "), QStringLiteral(" \n ")});
        QCOMPARE(t.id, std::nullopt);
        QCOMPARE(t.monto, 1234.5);
        QCOMPARE(t.descripcion, QStringLiteral("Pay"));
        QCOMPARE(t.notas, std::nullopt);
        QCOMPARE(t.tipo, tipo);
        // The date and the creation stamp come from the fixed clock; a new record has no id and no
        // update stamp.
        QCOMPARE(t.fecha, QStringLiteral("2025-03-18"));
        QCOMPARE(t.cuentaId, _banco);
        QCOMPARE(t.ambitoId, std::optional<qint64>(kPersonal));
        QCOMPARE(t.tipoFiscal, std::nullopt);
        QCOMPARE(t.creadoEn, QStringLiteral("2025-03-18T10:30:00.000"));
        QCOMPARE(t.actualizadoEn, std::nullopt);
        const bool transferencia = tipo == QLatin1String("transferencia");
        // A destination only for transfers, a category for every type but transfers, and a goal
        // only for income.
        QCOMPARE(t.cuentaDestinoId.has_value(), transferencia);
        QCOMPARE(t.categoriaId.has_value(), !transferencia);
        QCOMPARE(t.metaId.has_value(), tipo == QLatin1String("ingreso"));
    }

    void construccionEnEdicion()
    {
        // Stored as an expense dated 2025-02-10, then loaded for editing, not copying.
        Transaccion original = nueva(QStringLiteral("2025-02-10"), QStringLiteral("Rent"), 1500, QStringLiteral("gasto"), _banco, kComida);
        original.id = guardar(original);
        const EstadoFormTransaccion e = EstadoFormTransaccion::cargar(original, false);
        const Transaccion t = e.construir({QStringLiteral("1500"), QStringLiteral("Rent"), QString()});
        // Editing keeps the id, the date and the creation stamp, and sets actualizadoEn from the
        // clock.
        QCOMPARE(t.id, original.id);
        QCOMPARE(t.fecha, QStringLiteral("2025-02-10"));
        QCOMPARE(t.creadoEn, original.creadoEn);
        QCOMPARE(t.actualizadoEn, std::optional<QString>(QStringLiteral("2025-03-18T10:30:00.000")));
    }

    void montoParaCampo_data()
    {
        // Whole amounts show no decimals and others exactly two, with no grouping. 19.999 rounds
        // to 20 yet shows "20.00", because the decimal form follows the unrounded amount; 0.001
        // shows "0.00".
        QTest::addColumn<double>("monto");
        QTest::addColumn<QString>("texto");
        QTest::newRow("whole") << 1500.0 << QStringLiteral("1500");
        QTest::newRow("one decimal") << 12.5 << QStringLiteral("12.50");
        QTest::newRow("cents") << 0.07 << QStringLiteral("0.07");
        QTest::newRow("large whole, no separators") << 1234567.0 << QStringLiteral("1234567");
        QTest::newRow("finer rounds as shown") << 12.345 << QStringLiteral("12.35");
        QTest::newRow("rounds up to a whole") << 19.999 << QStringLiteral("20.00");
        QTest::newRow("a tenth of a cent") << 0.001 << QStringLiteral("0.00");
    }

    void montoParaCampo()
    {
        QFETCH(double, monto);
        QFETCH(QString, texto);
        QCOMPARE(EstadoFormTransaccion::montoParaCampo(monto), texto);
    }

    // The month's summary adds the figures the rows show: with older rows of
    // finer amounts, income, expenses and net still add up on screen.
    void resumenDelMesSumaLoMostrado_data()
    {
        // Each row sums incomes and expenses as shown, rounded to cents. Two 12.345 rows show
        // 12.35 each and total 24.70, not the raw 24.69. Three 0.004 rows show 0.00 and total 0,
        // while 0.006 shows 0.01, so the net is -0.01. 999.995 shows 1000.00, and each 1.005
        // counts as 1.00.
        QTest::addColumn<QList<double>>("ingresos");
        QTest::addColumn<QList<double>>("gastos");
        QTest::addColumn<double>("totalIngresos");
        QTest::addColumn<double>("totalGastos");
        QTest::addColumn<double>("neto");
        QTest::newRow("whole cents") << QList<double>{10.10, 0.2} << QList<double>{0.1} << 10.3 << 0.1 << 10.2;
        QTest::newRow("two of 12.345") << QList<double>{12.345, 12.345} << QList<double>{} << 24.7 << 0.0 << 24.7;
        QTest::newRow("fractions of a cent") << QList<double>{0.004, 0.004, 0.004} << QList<double>{0.006} << 0.0 << 0.01 << -0.01;
        QTest::newRow("999.995") << QList<double>{999.995} << QList<double>{1.005, 1.005} << 1000.0 << 2.0 << 998.0;
    }

    // Rows are built in memory with nueva and handed straight to resumir; nothing is saved.
    void resumenDelMesSumaLoMostrado()
    {
        QFETCH(QList<double>, ingresos);
        QFETCH(QList<double>, gastos);
        QFETCH(double, totalIngresos);
        QFETCH(double, totalGastos);
        QFETCH(double, neto);
        QList<Transaccion> filas;
        for (double m : ingresos)
            filas << nueva(QStringLiteral("2025-03-01"), QStringLiteral("In"), m, QStringLiteral("ingreso"), _banco);
        for (double m : gastos)
            filas << nueva(QStringLiteral("2025-03-01"), QStringLiteral("Out"), m, QStringLiteral("gasto"), _banco);
        // Every case adds a 0.005 transfer that the expected totals leave out, so transfers count
        // as neither income nor expense.
        filas << nueva(QStringLiteral("2025-03-01"), QStringLiteral("Move"), 0.005, QStringLiteral("transferencia"), _banco);
        const ResumenMes r = DatosMes::resumir(filas);
        QCOMPARE(r.ingresos, totalIngresos);
        QCOMPARE(r.gastos, totalGastos);
        // neto() is income minus expenses: in the first row, 10.3 - 0.1 gives 10.2.
        QCOMPARE(r.neto(), neto);
    }
};

ORDAVI_TEST_MAIN(TestEstadoFormTransaccion)
#include "test_estado_form_transaccion.moc"
