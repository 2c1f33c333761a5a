/*
 * Tests AsistenteRapido, which answers quick ledger queries: an account balance, the total
 * balance, spending in a category, month expenses or income, the top expense category and the year
 * balance. It also turns typed phrases into query or transaction intents, finds the last recorded
 * transaction and deletes one along with its receipts. Reloj::establecer fixes today's date, so
 * "this month" and "last month" resolve to known ranges. llenarLibro builds the ledger every
 * figure in the data table is traced against, and the libro_prueba helpers insert the rows.
 * cleanup resets the environment after each test, so each data row fills a fresh ledger.
 */
#include "comun/entorno_prueba.h"
#include "database/repositorios/recibo_repositorio.h"
#include "comun/libro_prueba.h"
#include "ia/asistente_rapido.h"
#include "utilidades/almacen_recibos.h"
#include "utilidades/reloj.h"

using namespace libro_prueba;

Q_DECLARE_METATYPE(TipoConsulta)
Q_DECLARE_METATYPE(Periodo)

namespace {

// Looks up a category by name in the personal space, where the seeded categories such as Comida,
// Transporte and Salario already exist.
qint64 categoriaSemilla(const QString &nombre)
{
    return sql::escalar(db(), QStringLiteral("SELECT id FROM categorias WHERE nombre = ? AND ambito_id = ?"),
                        {nombre, ambitoPersonal()})
        .toLongLong();
}

// Builds a movement with an explicit category and inserts it, returning the new transaction id.
qint64 conCategoria(const QString &tipo, qint64 cuenta, const QString &fecha, double monto, qint64 categoriaId)
{
    Movimiento m;
    m.tipo = tipo;
    m.fecha = fecha;
    m.monto = monto;
    m.cuentaId = cuenta;
    m.categoriaId = categoriaId;
    return movimiento(m);
}

} // namespace

class PruebaAsistenteRapido : public QObject {
    Q_OBJECT

private:
    // Account ids kept so that tests can add movements to these accounts after llenarLibro.
    qint64 _banco = 0;
    qint64 _azul = 0;

    // Two active spaces and a closed one, an archived account, and movements
    // this month (March 2025), last month, last year and later this year.
    void llenarLibro()
    {
        // Today is set to 13 March 2025, so this month is March 2025 and last month is February
        // 2025.
        Reloj::establecer(QDateTime(QDate(2025, 3, 13), QTime(10, 0)));
        _banco = cuenta(QStringLiteral("Banco"), 1000);
        _azul = cuenta(QStringLiteral("Banco Azul"), 500);
        // The false argument makes Viejo archived. Its 100 opening balance and its 5 expense stay
        // out of the total balance.
        const qint64 viejo = cuenta(QStringLiteral("Viejo"), 100, false);
        const qint64 taller = ambito(QStringLiteral("Taller"), true, QStringLiteral("negocio"));
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET orden = 1 WHERE id = ?"), {taller});
        // Cerrado is an inactive space. Its Comida category lets the tests check that closed
        // spaces are left out of category queries.
        const qint64 cerrado = ambito(QStringLiteral("Cerrado"), false);
        // Comida exists in the personal space, Taller and Cerrado, so a query by name must decide
        // which of the three spaces count.
        const qint64 comida = categoriaSemilla(QStringLiteral("Comida"));
        const qint64 comidaTaller = *categoria(taller, QStringLiteral("Comida")).id;
        const qint64 ventas = *categoria(taller, QStringLiteral("Ventas"), std::nullopt, true, QStringLiteral("ingreso")).id;
        const qint64 comidaCerrado = *categoria(cerrado, QStringLiteral("Comida")).id;

        conCategoria(QStringLiteral("gasto"), _banco, QStringLiteral("2025-03-10"), 40, comida);
        conCategoria(QStringLiteral("gasto"), _azul, QStringLiteral("2025-03-11"), 60, comidaTaller);
        conCategoria(QStringLiteral("gasto"), _banco, QStringLiteral("2025-03-12"), 30, categoriaSemilla(QStringLiteral("Transporte")));
        conCategoria(QStringLiteral("ingreso"), _banco, QStringLiteral("2025-03-05"), 2000, categoriaSemilla(QStringLiteral("Salario")));
        transferencia(_banco, _azul, QStringLiteral("2025-03-06"), 100);
        conCategoria(QStringLiteral("gasto"), _banco, QStringLiteral("2025-02-20"), 25, comida);
        conCategoria(QStringLiteral("ingreso"), _azul, QStringLiteral("2025-02-21"), 300, ventas);
        // This 15 counts in March expenses and in the year balance, but not in Comida's 100, which
        // covers only the active spaces.
        conCategoria(QStringLiteral("gasto"), _banco, QStringLiteral("2025-03-09"), 15, comidaCerrado);
        // A November expense, later than today. It still counts in the year balance and in the
        // Banco balance.
        gasto(_banco, QStringLiteral("2025-11-01"), 10);
        gasto(viejo, QStringLiteral("2025-03-01"), 5);
        // A December 2024 expense: outside 2025's year balance, but counted in the Banco balance
        // and found by last month when today is in January.
        conCategoria(QStringLiteral("gasto"), _banco, QStringLiteral("2024-12-15"), 70, comida);
    }

private slots:
    void init() { BaseDatos::instancia().db(); }
    void cleanup() { EntornoPrueba::reiniciar(); }

    void calcular_data()
    {
        QTest::addColumn<TipoConsulta>("tipo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<Periodo>("periodo");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("nombreRespuesta");
        QTest::addColumn<bool>("hayDatos");
        QTest::addColumn<Periodo>("periodoRespuesta");
        const auto este = Periodo::esteMes;
        const auto pasado = Periodo::mesPasado;
        // Banco: 1000 − 40 − 30 + 2000 − 100 − 25 − 15 − 10 − 70; Banco Azul: 500 − 60 + 100 + 300.
        QTest::newRow("saldo de una cuenta, sin mayúsculas") << TipoConsulta::saldoCuenta << "banco azul" << pasado << 840.0
                                                            << "Banco Azul" << true << este;
        // An archived account answers 0 with no data, exactly like a name that matches no account.
        QTest::newRow("saldo de una cuenta archivada") << TipoConsulta::saldoCuenta << "Viejo" << este << 0.0 << "Viejo" << false << este;
        QTest::newRow("saldo de una cuenta que no existe") << TipoConsulta::saldoCuenta << "Nadie" << este << 0.0 << "Nadie" << false
                                                          << este;
        // Banco's 2710 plus Banco Azul's 840 gives 3550, without Viejo's 95. Balances ignore the
        // asked period and always answer with this month.
        QTest::newRow("saldo total sin archivadas") << TipoConsulta::saldoTotal << "" << pasado << 3550.0 << "" << true << este;
        // Name matching ignores case. March Comida is 40 in the personal space plus 60 in Taller;
        // Cerrado's 15 is left out.
        QTest::newRow("categoría en dos espacios") << TipoConsulta::gastoCategoriaMes << "comida" << este << 100.0 << "comida" << true
                                                   << este;
        QTest::newRow("categoría el mes pasado") << TipoConsulta::gastoCategoriaMes << "Comida" << pasado << 25.0 << "Comida" << true
                                                 << pasado;
        // Ventas exists but is an income category, so it gives 0 expense and still reports that
        // data exists.
        QTest::newRow("categoría solo de ingreso") << TipoConsulta::gastoCategoriaMes << "Ventas" << este << 0.0 << "Ventas" << true
                                                   << este;
        QTest::newRow("categoría que no existe") << TipoConsulta::gastoCategoriaMes << "Nada" << este << 0.0 << "Nada" << false << este;
        // March expenses are 40 + 60 + 30 + 15 + 5 = 150. These include the closed space and the
        // archived account, but not the November expense.
        QTest::newRow("gastos del mes") << TipoConsulta::gastosMes << "" << este << 150.0 << "" << true << este;
        QTest::newRow("gastos del mes pasado") << TipoConsulta::gastosMes << "" << pasado << 25.0 << "" << true << pasado;
        // The 100 transfer is not income, so March income is only the 2000 salary.
        QTest::newRow("ingresos del mes sin transferencias") << TipoConsulta::ingresosMes << "" << este << 2000.0 << "" << true << este;
        QTest::newRow("ingresos del mes pasado") << TipoConsulta::ingresosMes << "" << pasado << 300.0 << "" << true << pasado;
        // Expenses are grouped per category rather than per name: Taller's Comida at 60 beats the
        // personal Comida at 40 and Transporte at 30.
        QTest::newRow("mayor gasto del mes") << TipoConsulta::topGastosMes << "" << este << 60.0 << "Comida" << true << este;
        QTest::newRow("mayor gasto del mes pasado") << TipoConsulta::topGastosMes << "" << pasado << 25.0 << "Comida" << true << pasado;
        // 2000 + 300 − (40 + 60 + 30 + 25 + 15 + 10 + 5), the November expense included.
        QTest::newRow("balance del año con fechas futuras") << TipoConsulta::balanceAnio << "" << pasado << 2115.0 << "" << true << este;
    }
    void calcular()
    {
        QFETCH(TipoConsulta, tipo);
        QFETCH(QString, nombre);
        QFETCH(Periodo, periodo);
        QFETCH(double, valor);
        QFETCH(QString, nombreRespuesta);
        QFETCH(bool, hayDatos);
        QFETCH(Periodo, periodoRespuesta);
        // Filled inside each data row, because cleanup wipes the ledger after every row.
        llenarLibro();
        const RespuestaConsulta r = AsistenteRapido().calcular(
            {tipo, nombre.isEmpty() ? std::nullopt : std::optional<QString>(nombre), periodo});
        QCOMPARE(r.tipo, tipo);
        QCOMPARE(r.valor, valor);
        QCOMPARE(r.nombre.value_or(QString()), nombreRespuesta);
        QCOMPARE(r.hayDatos, hayDatos);
        QCOMPARE(r.periodo, periodoRespuesta);
    }

    // The clock moves to 10 January 2025 after the fill, so last month is December 2024 and
    // catches only the 70 expense. rangoPeriodo returns full, inclusive month bounds and handles
    // 29 February in a leap year.
    void mesPasadoEnEnero()
    {
        llenarLibro();
        Reloj::establecer(QDateTime(QDate(2025, 1, 10), QTime(9, 0)));
        const RespuestaConsulta r = AsistenteRapido().calcular({TipoConsulta::gastosMes, std::nullopt, Periodo::mesPasado});
        QCOMPARE(r.valor, 70.0);
        QCOMPARE(AsistenteRapido::rangoPeriodo(Periodo::mesPasado, QDate(2025, 1, 10)),
                 qMakePair(QDate(2024, 12, 1), QDate(2024, 12, 31)));
        QCOMPARE(AsistenteRapido::rangoPeriodo(Periodo::esteMes, QDate(2024, 2, 29)),
                 qMakePair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    }

    // Ropa and Salud each total 50. The tie goes to the category whose latest expense is the most
    // recent.
    void mayorGastoEmpatado()
    {
        Reloj::establecer(QDateTime(QDate(2025, 3, 13), QTime(10, 0)));
        const qint64 c = cuenta(QStringLiteral("Banco"));
        conCategoria(QStringLiteral("gasto"), c, QStringLiteral("2025-03-02"), 20, categoriaSemilla(QStringLiteral("Ropa")));
        conCategoria(QStringLiteral("gasto"), c, QStringLiteral("2025-03-03"), 30, categoriaSemilla(QStringLiteral("Salud")));
        conCategoria(QStringLiteral("gasto"), c, QStringLiteral("2025-03-01"), 30, categoriaSemilla(QStringLiteral("Ropa")));
        // Both reach 50; Salud's expenses are the newer ones.
        conCategoria(QStringLiteral("gasto"), c, QStringLiteral("2025-03-04"), 20, categoriaSemilla(QStringLiteral("Salud")));
        const RespuestaConsulta r = AsistenteRapido().calcular({TipoConsulta::topGastosMes, std::nullopt, Periodo::esteMes});
        QCOMPARE(r.valor, 50.0);
        QCOMPARE(r.nombre, QStringLiteral("Salud")); // its newest expense is the more recent
    }

    // The 90 expense with no category outweighs Salud's 30, so the answer has a value and data but
    // no name.
    void mayorGastoSinNombre()
    {
        Reloj::establecer(QDateTime(QDate(2025, 3, 13), QTime(10, 0)));
        const qint64 c = cuenta(QStringLiteral("Banco"));
        gasto(c, QStringLiteral("2025-03-02"), 90);
        conCategoria(QStringLiteral("gasto"), c, QStringLiteral("2025-03-03"), 30, categoriaSemilla(QStringLiteral("Salud")));
        RespuestaConsulta r = AsistenteRapido().calcular({TipoConsulta::topGastosMes, std::nullopt, Periodo::esteMes});
        QCOMPARE(r.valor, 90.0);
        QVERIFY(r.hayDatos);
        QCOMPARE(r.nombre, std::nullopt);

        // A category no longer active has no name either.
        const qint64 archivada = *categoria(ambitoPersonal(), QStringLiteral("Vieja"), std::nullopt, false).id;
        conCategoria(QStringLiteral("gasto"), c, QStringLiteral("2025-03-04"), 500, archivada);
        r = AsistenteRapido().calcular({TipoConsulta::topGastosMes, std::nullopt, Periodo::esteMes});
        QCOMPARE(r.valor, 500.0);
        QCOMPARE(r.nombre, std::nullopt);
    }

    // Income alone gives no top expense: no data and a value of 0.
    void mayorGastoSoloIngresos()
    {
        Reloj::establecer(QDateTime(QDate(2025, 3, 13), QTime(10, 0)));
        const qint64 c = cuenta(QStringLiteral("Banco"));
        ingreso(c, QStringLiteral("2025-03-02"), 90);
        const RespuestaConsulta r = AsistenteRapido().calcular({TipoConsulta::topGastosMes, std::nullopt, Periodo::esteMes});
        QVERIFY(!r.hayDatos);
        QCOMPARE(r.valor, 0.0);
    }

    // The interpreter sees active accounts and the active categories of
    // active spaces, and a seeded category also by its shown name.
    void interpretarConLosNombresDelLibro()
    {
        llenarLibro();
        // Display-name function: the category with seed code seed_food is shown as Food, and every
        // other category keeps its stored name.
        const AsistenteRapido asistente([](const Categoria &c) {
            return c.codigoSemilla == QStringLiteral("seed_food") ? QStringLiteral("Food") : c.nombre;
        });
        // Viejo is archived, so the interpreter does not know it as an account and the phrase
        // falls back to the total balance.
        QCOMPARE(asistente.interpretar(QStringLiteral("saldo de viejo")),
                 Interpretacion(IntencionConsulta{TipoConsulta::saldoTotal, std::nullopt, Periodo::esteMes}));
        QCOMPARE(asistente.interpretar(QStringLiteral("saldo de banco azul")),
                 Interpretacion(IntencionConsulta{TipoConsulta::saldoCuenta, QStringLiteral("Banco Azul"), Periodo::esteMes}));
        // "food" matches the display name. The intent carries the stored name Comida as its
        // category and the display name as its description.
        const auto t = std::get<IntencionTransaccion>(asistente.interpretar(QStringLiteral("spent 12 on food")));
        QCOMPARE(t.argumentos.value(QStringLiteral("categoria")).toString(), QStringLiteral("Comida"));
        QCOMPARE(t.argumentos.value(QStringLiteral("descripcion")).toString(), QStringLiteral("Food"));
        // Ventas lives in the business space; Cerrado's categories are out of reach.
        sql::ejecutar(db(), QStringLiteral("UPDATE categorias SET nombre = 'Solo Cerrado' WHERE ambito_id ="
                                           " (SELECT id FROM ambitos WHERE nombre = 'Cerrado')"));
        QVERIFY(std::holds_alternative<IntencionTransaccion>(asistente.interpretar(QStringLiteral("cobre 10 de ventas"))));
        QVERIFY(std::holds_alternative<NoEntendido>(asistente.interpretar(QStringLiteral("pon 10 en solo cerrado"))));

        // Last month's only expense is the personal Comida at 25. The answer carries both the
        // stored name and the display name given by the function.
        const RespuestaConsulta r = asistente.calcular({TipoConsulta::topGastosMes, std::nullopt, Periodo::mesPasado});
        QCOMPARE(r.nombre, QStringLiteral("Comida"));
        QCOMPARE(r.nombreMostrado, QStringLiteral("Food"));
    }

    // With an empty ledger there is no last transaction. Afterwards the last one recorded wins
    // whatever its date, and a transfer counts like any other kind.
    void ultimaTransaccion()
    {
        QCOMPARE(AsistenteRapido().ultimaTransaccion(), std::nullopt);
        llenarLibro();
        // Recorded last, dated last week: later-dated rows do not matter.
        const qint64 id = gasto(_banco, QStringLiteral("2025-03-06"), 12, std::nullopt, QStringLiteral("Pan"));
        const std::optional<Transaccion> t = AsistenteRapido().ultimaTransaccion();
        QVERIFY(t);
        QCOMPARE(t->id, id);
        QCOMPARE(t->descripcion, QStringLiteral("Pan"));
        // Any kind counts.
        const qint64 tr = transferencia(_azul, _banco, QStringLiteral("2024-01-01"), 3);
        QCOMPARE(AsistenteRapido().ultimaTransaccion()->id, tr);
    }

    // As from the transaction list: the row and its receipt rows go.
    void borrar()
    {
        llenarLibro();
        const qint64 id = gasto(_banco, QStringLiteral("2025-03-06"), 12);
        const QString archivo = QDir::homePath() + QStringLiteral("/ticket.pdf");
        {
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF");
        }
        AlmacenRecibos().adjuntar(id, archivo, QStringLiteral("pdf"), QStringLiteral("ticket.pdf"));
        QCOMPARE(ReciboRepositorio().obtenerPorTransaccion(id).size(), 1);
        const qint64 antes = sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones")).toLongLong();
        AsistenteRapido().borrar(id);
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones")).toLongLong(), antes - 1);
        QVERIFY(!sql::consultarUna(db(), QStringLiteral("SELECT id FROM transacciones WHERE id = ?"), {id}));
        QCOMPARE(ReciboRepositorio().obtenerPorTransaccion(id).size(), 0);
        QVERIFY(QFile::exists(archivo)); // the picked file is never touched
    }
};

// The Q_OBJECT class is declared in this .cpp, so its moc output is included right after.
ORDAVI_TEST_MAIN(PruebaAsistenteRapido)
#include "test_asistente_rapido.moc"
