/*
 * Tests the transaction search: periods across month, leap-year and year edges, a literal word
 * filter and the LIKE pattern that narrows it, totals checked against direct SQL sums, paging
 * without gaps, and the worker's own read-only reader of the ledger file. Each test starts from a
 * reset environment, with the clock fixed at 2025-03-18 10:00 and two accounts created. Rows are
 * read a page at a time with busqueda_transacciones::pagina, each page's siguiente() giving the
 * position where the next page starts, until hayMas is false. The *EnLibro functions open the
 * ledger by its file path and take a callback that can cancel the query.
 */
#include "comun/entorno_prueba.h"
#include "comun/libro_prueba.h"
#include "database/errores.h"
#include "features/transacciones/busqueda_transacciones.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "utilidades/dinero.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

#include <cmath>

using namespace libro_prueba;

namespace {

using Periodo = std::pair<QString, QString>;

// Dereferences each id, so it expects only rows read back from the database, which carry one.
QList<qint64> ids(const QList<Transaccion> &ts)
{
    QList<qint64> r;
    for (const Transaccion &t : ts)
        r << *t.id;
    return r;
}

// Every page, one after another, as the list scrolls.
QList<Transaccion> todas(const ConsultaBusqueda &c, int limite = busqueda_transacciones::kPagina)
{
    // Starts with no position and passes each page's siguiente() to fetch the rows after it; the
    // cap of 1000 rounds ends the loop if hayMas never turns false. With limite 1, each row
    // arrives in its own call, which exercises the position between every pair of rows.
    QList<Transaccion> r;
    std::optional<PosicionBusqueda> despues;
    for (int vueltas = 0; vueltas < 1000; ++vueltas) {
        const PaginaBusqueda p = busqueda_transacciones::pagina(db(), c, limite, despues);
        r << p.transacciones;
        if (!p.hayMas)
            break;
        despues = p.siguiente();
    }
    return r;
}

// Sums monto for one tipo under a raw where clause spliced into the SQL, with any extra values
// bound after tipo. SQLite's TOTAL gives 0.0 rather than NULL when no row matches, and the result
// is rounded to whole cents: 1000.37 becomes 100037.
qint64 centavosSql(const QString &where, const QString &tipo, const QVariantList &valores = {})
{
    return std::llround(
        sql::escalar(db(), QStringLiteral("SELECT TOTAL(monto) FROM transacciones WHERE tipo = ? AND %1").arg(where), QVariantList{tipo} + valores)
            .toDouble()
        * 100);
}

} // namespace

class PruebaBusquedaTransacciones : public QObject {
    Q_OBJECT

private:
    // Ids of the two accounts init creates for each test; _porDia maps a date text to the id of
    // the row bordes saved on that day.
    qint64 _cuentaA = 0;
    qint64 _cuentaB = 0;
    QHash<QString, qint64> _porDia;

    // One row on each day that sits on an edge of a month or a year, 2024
    // being a leap year.
    void bordes()
    {
        // Every row is a 10 expense in the first account, so a period's expense total is always 10
        // times its row count.
        for (const char *dia : {"2023-12-31", "2024-01-01", "2024-02-28", "2024-02-29", "2024-03-01", "2024-03-31", "2024-12-31",
                                "2025-01-01", "2025-03-31", "2025-04-01"}) {
            const QString fecha = QString::fromLatin1(dia);
            _porDia.insert(fecha, guardar(nueva(fecha, QStringLiteral("Edge ") + fecha, 10, QStringLiteral("gasto"), _cuentaA, kComida)));
        }
    }

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        // Fixes today, so periods that depend on the clock give the same dates on every run.
        Reloj::establecer(QDateTime(QDate(2025, 3, 18), QTime(10, 0)));
        _cuentaA = cuenta(QStringLiteral("Checking"));
        _cuentaB = cuenta(QStringLiteral("Wallet"));
        // Cleared because the member outlives each test, while the rows its ids refer to are gone
        // after reiniciar.
        _porDia.clear();
    }

    void periodos_data()
    {
        // mes is the month on screen, used by esteMes; hoy drives ultimos3Meses and esteAnio;
        // desde and hasta are read only by entreFechas. Expected days are listed newest first. For
        // example, last 3 months with hoy 2025-01-15 spans November through January and keeps only
        // 2024-12-31 and 2025-01-01.
        QTest::addColumn<int>("rango");
        QTest::addColumn<QDate>("mes");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QStringList>("dias");
        // An invalid date marks an end the row's range does not use.
        const QDate nada;
        QTest::newRow("this month: a leap February, to its 29th")
            << int(RangoBusqueda::esteMes) << QDate(2024, 2, 10) << QDate(2025, 3, 18) << nada << nada
            << QStringList{"2024-02-29", "2024-02-28"};
        QTest::newRow("this month: March after a leap February")
            << int(RangoBusqueda::esteMes) << QDate(2024, 3, 31) << QDate(2025, 3, 18) << nada << nada << QStringList{"2024-03-31", "2024-03-01"};
        QTest::newRow("last 3 months: January 1 to March 31")
            << int(RangoBusqueda::ultimos3Meses) << QDate(2025, 3, 1) << QDate(2024, 3, 18) << nada << nada
            << QStringList{"2024-03-31", "2024-03-01", "2024-02-29", "2024-02-28", "2024-01-01"};
        QTest::newRow("last 3 months over the new year")
            << int(RangoBusqueda::ultimos3Meses) << QDate(2025, 3, 1) << QDate(2025, 1, 15) << nada << nada
            << QStringList{"2025-01-01", "2024-12-31"};
        QTest::newRow("this year: January 1 to December 31")
            << int(RangoBusqueda::esteAnio) << QDate(2025, 3, 1) << QDate(2024, 7, 4) << nada << nada
            << QStringList{"2024-12-31", "2024-03-31", "2024-03-01", "2024-02-29", "2024-02-28", "2024-01-01"};
        QTest::newRow("all time")
            << int(RangoBusqueda::todo) << QDate(2025, 3, 1) << QDate(2025, 3, 18) << nada << nada
            << QStringList{"2025-04-01", "2025-03-31", "2025-01-01", "2024-12-31", "2024-03-31", "2024-03-01",
                           "2024-02-29", "2024-02-28", "2024-01-01", "2023-12-31"};
        // Both ends are inclusive, a reversed pair is accepted, and equal ends give a single day.
        QTest::newRow("between: both ends included")
            << int(RangoBusqueda::entreFechas) << QDate(2025, 3, 1) << QDate(2025, 3, 18) << QDate(2024, 2, 29) << QDate(2024, 3, 1)
            << QStringList{"2024-03-01", "2024-02-29"};
        QTest::newRow("between: the dates in either order")
            << int(RangoBusqueda::entreFechas) << QDate(2025, 3, 1) << QDate(2025, 3, 18) << QDate(2025, 1, 1) << QDate(2024, 12, 31)
            << QStringList{"2025-01-01", "2024-12-31"};
        QTest::newRow("between: one day")
            << int(RangoBusqueda::entreFechas) << QDate(2025, 3, 1) << QDate(2025, 3, 18) << QDate(2024, 2, 29) << QDate(2024, 2, 29)
            << QStringList{"2024-02-29"};
    }

    void periodos()
    {
        QFETCH(int, rango);
        QFETCH(QDate, mes);
        QFETCH(QDate, hoy);
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QStringList, dias);
        // Seeded here rather than in init, because the other tests save their own rows.
        bordes();
        ConsultaBusqueda c;
        // The range goes through int because the data column stores it as an int.
        c.periodo = PeriodoBusqueda::de(RangoBusqueda(rango), mes, hoy, desde, hasta);
        QList<qint64> esperados;
        for (const QString &d : dias)
            esperados << _porDia.value(d);
        // Read whole and a row at a time, the same rows.
        QCOMPARE(ids(todas(c)), esperados);
        QCOMPARE(ids(todas(c, 1)), esperados);
        // The totals agree with the listed rows: same count, and expenses of 10 for each row.
        QCOMPARE(busqueda_transacciones::totales(db(), c).cantidad, qint64(esperados.size()));
        QCOMPARE(busqueda_transacciones::totales(db(), c).resumen.gastos, 10.0 * esperados.size());
    }

    void periodoConFechaInvalidaSeRechaza()
    {
        // A between-dates period with an invalid start throws ErrorArgumentoInvalido, and so does
        // a page limit of 0.
        QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, PeriodoBusqueda::de(RangoBusqueda::entreFechas, QDate(2025, 3, 1), QDate(2025, 3, 18),
                                                                             QDate(), QDate(2025, 3, 1)));
        QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, busqueda_transacciones::pagina(db(), ConsultaBusqueda{}, 0));
    }

    // The user's word is a word: % and _ and \ are themselves, and the rule
    // is the month list's (lower case, accents count).
    void palabraLiteral_data()
    {
        // Expected descriptions are newest first. "percent after a digit" finds "100% natural" but
        // not "100 natural", and "underscore" finds "a_b" but not "axb", both of which a LIKE
        // wildcard would match.
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QStringList>("encontradas");
        QTest::newRow("percent") << QStringLiteral("%") << QStringList{"100% natural"};
        QTest::newRow("percent after a digit") << QStringLiteral("0%") << QStringList{"100% natural"};
        QTest::newRow("underscore") << QStringLiteral("_") << QStringList{"a_b"};
        QTest::newRow("underscore between letters") << QStringLiteral("A_B") << QStringList{"a_b"};
        QTest::newRow("backslash") << QStringLiteral("\\") << QStringList{"back\\slash"};
        QTest::newRow("accents count") << QStringLiteral("café") << QStringList{"CAFÉ DEL CENTRO"};
        QTest::newRow("plain ascii") << QStringLiteral("cafe") << QStringList{"Cafe del centro"};
        QTest::newRow("upper case search") << QStringLiteral("CAFÉ") << QStringList{"CAFÉ DEL CENTRO"};
        // The leading space is part of the word, so it matches " del" inside both café rows.
        QTest::newRow("not trimmed") << QStringLiteral(" del") << QStringList{"Cafe del centro", "CAFÉ DEL CENTRO"};
        // The Kelvin sign lower-cases to k, as the month list finds it.
        QTest::newRow("kelvin sign") << QStringLiteral("k") << QStringList{QStringLiteral("\u212A scale"), QStringLiteral("back\\slash")};
        QTest::newRow("nothing") << QStringLiteral("zz") << QStringList{};
    }

    void palabraLiteral()
    {
        QFETCH(QString, palabra);
        QFETCH(QStringList, encontradas);
        // Saved one day apart from 2024-05-01, so the last description in this list is the newest
        // and is listed first.
        const QStringList descripciones{QStringLiteral("back\\slash"), QStringLiteral("\u212A scale"),  QStringLiteral("CAFÉ DEL CENTRO"),
                                        QStringLiteral("Cafe del centro"), QStringLiteral("axb"),  QStringLiteral("a_b"),
                                        QStringLiteral("100 natural"),   QStringLiteral("100% natural")};
        // Oldest first, so the newest (the last) comes first.
        QDate dia(2024, 5, 1);
        for (const QString &d : descripciones) {
            guardar(nueva(fechas::textoFecha(dia), d, 1, QStringLiteral("gasto"), _cuentaA));
            dia = dia.addDays(1);
        }
        ConsultaBusqueda c;
        c.filtros.busqueda = palabra;
        QStringList vistas;
        for (const Transaccion &t : todas(c))
            vistas << t.descripcion;
        QCOMPARE(vistas, encontradas);
        // The month list's own filter over the same rows agrees.
        QStringList mes;
        // c.filtros.aplicar is the month list's filter; run over every row with no search, it must
        // give the same descriptions in the same order as the SQL search.
        for (const Transaccion &t : c.filtros.aplicar(todas(ConsultaBusqueda{})))
            mes << t.descripcion;
        QCOMPARE(mes, encontradas);
        QCOMPARE(busqueda_transacciones::totales(db(), c).cantidad, qint64(encontradas.size()));
    }

    // The pattern narrows the rows before the exact rule: the user's
    // wildcards escaped, and whatever LIKE cannot fold left open.
    void patron_data()
    {
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QString>("patron");
        QTest::newRow("plain") << QStringLiteral("Rent") << QStringLiteral("%rent%");
        QTest::newRow("wildcards and escape") << QStringLiteral("a_b%\\") << QStringLiteral("%a\\_b\\%\\\\%");
        QTest::newRow("accent left open") << QStringLiteral("café") << QStringLiteral("%caf%");
        QTest::newRow("i and k left open") << QStringLiteral("kit") << QStringLiteral("%t%");
        QTest::newRow("escaped percent before an open letter") << QStringLiteral("%i") << QStringLiteral("%\\%%");
    }

    void patron()
    {
        QFETCH(QString, palabra);
        QFETCH(QString, patron);
        // patronLike only narrows the rows; the exact word rule checked in palabraLiteral then
        // decides which of them match.
        QCOMPARE(busqueda_transacciones::patronLike(palabra), patron);
    }

    // The totals of "All time" are the ledger's own sums, in whole cents:
    // income and expenses, transfers in neither, with the filters in force.
    void totalesDeTodo_data()
    {
        // Columns are the word, the type, whether to filter to the second account, whether to
        // filter to the food category, and a raw where clause selecting the same rows for the SQL
        // check, with ids written as numbers.
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("cuentaB");
        QTest::addColumn<bool>("comida");
        QTest::addColumn<QString>("where");
        QTest::newRow("everything") << QString() << QString() << false << false << QStringLiteral("1");
        QTest::newRow("a word") << QStringLiteral("rent") << QString() << false << false << QStringLiteral("descripcion LIKE '%rent%'");
        QTest::newRow("income only") << QString() << QStringLiteral("ingreso") << false << false << QStringLiteral("tipo = 'ingreso'");
        QTest::newRow("an account") << QString() << QString() << true << false << QStringLiteral("cuenta_id = 2");
        QTest::newRow("a category and a word") << QStringLiteral("e") << QString() << false << true
                                               << QStringLiteral("categoria_id = 3 AND descripcion LIKE '%e%'");
    }

    void totalesDeTodo()
    {
        QFETCH(QString, palabra);
        QFETCH(QString, tipo);
        QFETCH(bool, cuentaB);
        QFETCH(bool, comida);
        QFETCH(QString, where);
        // The where clauses name account 2 literally, so this check ties them to the second
        // account's real id.
        QCOMPARE(_cuentaB, qint64(2));
        // Three years of rows, months and kinds mixed.
        QDate dia(2022, 1, 3);
        // 120 rows nine days apart from 2022-01-03: every fifth is an income, every seventh of the
        // rest a transfer from A to B, and the others expenses; rows whose index divides by 3
        // belong to B. For example, i 0 is an income of 1000 in B, i 7 a transfer of 250, and i 1
        // house rent of 13.05 in food.
        for (int i = 0; i < 120; ++i, dia = dia.addDays(9)) {
            const QString f = fechas::textoFecha(dia);
            const qint64 cuentaFila = i % 3 == 0 ? _cuentaB : _cuentaA;
            if (i % 5 == 0)
                guardar(nueva(f, QStringLiteral("Salary"), 1000 + i * 0.37, QStringLiteral("ingreso"), cuentaFila, kSalario));
            else if (i % 7 == 0)
                guardar(nueva(f, QStringLiteral("To savings"), 250, QStringLiteral("transferencia"), _cuentaA, std::nullopt, _cuentaB));
            else
                guardar(nueva(f, i % 2 ? QStringLiteral("House rent") : QStringLiteral("Groceries"), 12.05 + i, QStringLiteral("gasto"),
                              cuentaFila, i % 2 ? kComida : kTransporte));
        }
        ConsultaBusqueda c;
        // All time, with a March view and today taken from the fixed clock.
        c.periodo = PeriodoBusqueda::de(RangoBusqueda::todo, QDate(2025, 3, 1), Reloj::hoy());
        c.filtros.busqueda = palabra;
        if (!tipo.isEmpty())
            c.filtros.tipo = tipo;
        if (cuentaB)
            c.filtros.cuentaId = _cuentaB;
        if (comida)
            c.filtros.categoriaId = kComida;
        const TotalesBusqueda t = busqueda_transacciones::totales(db(), c);
        QVERIFY(t.cantidad > 0);
        // Compared in whole cents against the SQL sums; transfers fall in neither sum.
        QCOMPARE(dinero::centavos(t.resumen.ingresos), centavosSql(where, QStringLiteral("ingreso")));
        QCOMPARE(dinero::centavos(t.resumen.gastos), centavosSql(where, QStringLiteral("gasto")));
        // The count uses the where clause with no type, so transfers that pass the filters still
        // count in cantidad.
        QCOMPARE(t.cantidad, sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones WHERE %1").arg(where)).toLongLong());
        // And the sums of the rows the pages list.
        const ResumenMes filas = DatosMes::resumir(todas(c));
        QCOMPARE(t.resumen.ingresos, filas.ingresos);
        QCOMPARE(t.resumen.gastos, filas.gastos);
    }

    // Pages follow one another without a gap or a repeat, many rows on one
    // day included, in the month list's order.
    void paginasSeguidas()
    {
        // 450 rows at 40 a day over 12 days, the last day holding 10. Newest first, a 200-row page
        // takes 10 + 4×40 = 170 rows, then 30 of the 40 on the seventh day, so page limits fall
        // inside a day.
        for (int i = 0; i < 450; ++i)
            guardar(nueva(fechas::textoFecha(QDate(2024, 1, 1).addDays(i / 40)), QStringLiteral("Row %1").arg(i), 1, QStringLiteral("gasto"), _cuentaA));
        const ConsultaBusqueda c;
        // The default limit gives 200 here; the third page holds the 50 left and offers no next
        // position.
        const PaginaBusqueda primera = busqueda_transacciones::pagina(db(), c);
        QCOMPARE(primera.transacciones.size(), 200);
        QVERIFY(primera.hayMas);
        const PaginaBusqueda segunda = busqueda_transacciones::pagina(db(), c, 200, primera.siguiente());
        const PaginaBusqueda tercera = busqueda_transacciones::pagina(db(), c, 200, segunda.siguiente());
        QCOMPARE(segunda.transacciones.size(), 200);
        QCOMPARE(tercera.transacciones.size(), 50);
        QVERIFY(!tercera.hayMas);
        QVERIFY(!tercera.siguiente());
        QList<qint64> esperados;
        // The repository's range read over a wide span gives the month list's order; the three
        // pages joined must match it id for id.
        for (const Transaccion &t : TransaccionRepositorio().obtenerPorRango(QDate(2000, 1, 1), QDate(2100, 1, 1)))
            esperados << *t.id;
        QCOMPARE(ids(primera.transacciones + segunda.transacciones + tercera.transacciones), esperados);
    }

    // The worker's reader stays open between searches: it sees what was
    // saved since, and a file put in the ledger's place (as a restore puts
    // one) is read instead of the one it had open.
    void lectorSigueAlLibro()
    {
        // The *EnLibro calls below read through the worker's reader opened on this path, not
        // through db().
        const QString ruta = BaseDatos::instancia().rutaArchivo();
        ConsultaBusqueda c;
        c.filtros.busqueda = QStringLiteral("alpha");
        guardar(nueva(QStringLiteral("2024-06-01"), QStringLiteral("Alpha"), 1, QStringLiteral("gasto"), _cuentaA));
        QCOMPARE(busqueda_transacciones::totalesEnLibro(ruta, c).cantidad, qint64(1));
        guardar(nueva(QStringLiteral("2024-06-02"), QStringLiteral("Alpha two"), 1, QStringLiteral("gasto"), _cuentaA));
        QCOMPARE(busqueda_transacciones::paginaEnLibro(ruta, c).transacciones.size(), 2);

        const QString copia = ruta + QStringLiteral(".copia");
        // The copy holds the two Alpha rows; the third, saved afterwards, exists only in the live
        // file, so the count is 3.
        sql::ejecutar(db(), QStringLiteral("VACUUM INTO ?"), {copia});
        guardar(nueva(QStringLiteral("2024-06-03"), QStringLiteral("Alpha three"), 1, QStringLiteral("gasto"), _cuentaA));
        QCOMPARE(busqueda_transacciones::totalesEnLibro(ruta, c).cantidad, qint64(3));
        // The app's connection is closed before the file is replaced, and the copy takes its name;
        // the reader must then read the new file and count 2.
        BaseDatos::instancia().cerrar();
        QVERIFY(QFile::remove(ruta));
        QVERIFY(QFile::rename(copia, ruta));
        QCOMPARE(busqueda_transacciones::totalesEnLibro(ruta, c).cantidad, qint64(2));
        QCOMPARE(busqueda_transacciones::paginaEnLibro(ruta, c).transacciones.size(), 2);
    }

    // A worker's query stops when asked, on its own read-only connection.
    void consultaCancelada()
    {
        for (int i = 0; i < 2000; ++i)
            guardar(nueva(QStringLiteral("2024-06-01"), QStringLiteral("Row"), 1, QStringLiteral("gasto"), _cuentaA));
        const QString ruta = BaseDatos::instancia().rutaArchivo();
        ConsultaBusqueda c;
        // No row contains "zz", so the uncancelled count is 0.
        c.filtros.busqueda = QStringLiteral("zz");
        QCOMPARE(busqueda_transacciones::totalesEnLibro(ruta, c).cantidad, qint64(0));
        // A cancel callback that returns true at once makes both the totals and the page call
        // throw SQLite::Exception rather than return a result.
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, busqueda_transacciones::totalesEnLibro(ruta, c, [] { return true; }));
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, busqueda_transacciones::paginaEnLibro(ruta, c, 200, std::nullopt, [] { return true; }));
        // Read-only: the worker's connection cannot write.
        ConexionPropia lector(ruta, ConexionPropia::Modo::lectura);
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, sql::ejecutar(lector.db(), QStringLiteral("DELETE FROM transacciones")));
    }
};

// Supplies main for this test class; the moc include adds the Q_OBJECT code for a class declared
// in a .cpp file.
ORDAVI_TEST_MAIN(PruebaBusquedaTransacciones)
#include "test_busqueda_transacciones.moc"
