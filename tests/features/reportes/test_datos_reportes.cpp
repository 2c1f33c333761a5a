/*
 * Tests the reports data layer: category colours, donut slices, month lists, labels, and the
 * totals `DatosReportes::cargar` reads from a test ledger. Each slot starts from a reset
 * environment with the clock pinned to `kHoy`. Ledger tests build accounts, categories and
 * movements through the `libro_prueba` helpers, then load one month and check its category list,
 * month total and trend months. The pure helpers in `datos_reportes` are driven by data-driven
 * rows. The large random-ledger test checks every loaded figure against the separate repository
 * sums for the same ranges.
 */
#include "comun/entorno_prueba.h"
#include "comun/libro_prueba.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "features/reportes/datos_reportes.h"
#include "preferencias/idioma.h"
#include "utilidades/dinero.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

#include <QRandomGenerator>

using namespace libro_prueba;

namespace {

// Fixed "today". `init` pins the clock to it and every load passes it as today, so the current
// month and the trend window are the same on every run.
const QDate kHoy(2026, 3, 18);

// Builds a category datum named "C" plus its index. Its colour is taken from the palette at index
// modulo 10, the same wrap `colorDeCategoria` uses for positions past the tenth.
DatoCategoriaReporte dato(int i, double total)
{
    return DatoCategoriaReporte{i, QStringLiteral("C%1").arg(i), total, datos_reportes::paleta().at(i % 10)};
}

void archivarCategoria(qint64 id)
{
    // Clears the category's active flag straight in the database, so the category exists but
    // counts as archived.
    sql::ejecutar(db(), QStringLiteral("UPDATE categorias SET activa = 0 WHERE id = ?"), {id});
}

void archivarAmbito(qint64 id)
{
    // Same as `archivarCategoria`, for a space: the flag goes to 0 while its categories stay
    // active themselves.
    sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET activo = 0 WHERE id = ?"), {id});
}

} // namespace

class PruebaDatosReportes : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Every slot starts from a reset environment, so ids and balances from one slot never
        // reach the next.
        EntornoPrueba::reiniciar();
        // Pins the clock mid-morning on `kHoy`, so code that reads the clock sees the same current
        // month as the explicit `kHoy` arguments.
        Reloj::establecer(QDateTime(kHoy, QTime(10, 30)));
    }
    void cleanup()
    {
        // The reset is repeated after each slot, and English is restored because the tie-break and
        // label tests switch the global language.
        EntornoPrueba::reiniciar();
        idioma::aplicar(QStringLiteral("en"));
    }

    void colorDeCategoria_data()
    {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QColor>("esperado");
        // An invalid QVariant stands for "no stored colour" and becomes `std::nullopt` in the
        // test. The "empty" row instead passes a present but empty text, and both must fall back
        // to the palette.
        const QVariant ninguno;
        QTest::newRow("stored colour kept") << QVariant(QStringLiteral("#1E88E5")) << 4 << QColor(0x1E88E5);
        QTest::newRow("lower-case digits") << QVariant(QStringLiteral("#1e88e5")) << 4 << QColor(0x1E88E5);
        // With no usable stored colour, the result depends only on the position. Position 12 wraps
        // to palette index 2, the same as position 2 would.
        QTest::newRow("none, first") << ninguno << 0 << QColor(0x2D6A4F);
        QTest::newRow("none, tenth") << ninguno << 9 << QColor(0x4E342E);
        QTest::newRow("none, wraps after ten") << ninguno << 12 << QColor(0xEF6C00);
        // Each malformed row uses a different position, so a wrong fallback index shows up as a
        // different colour rather than passing by chance.
        QTest::newRow("no hash") << QVariant(QStringLiteral("1E88E5")) << 1 << QColor(0x1565C0);
        QTest::newRow("too short") << QVariant(QStringLiteral("#1E88E")) << 3 << QColor(0xAD1457);
        QTest::newRow("with alpha") << QVariant(QStringLiteral("#FF1E88E5")) << 5 << QColor(0x00838F);
        QTest::newRow("not hexadecimal") << QVariant(QStringLiteral("#1E88G5")) << 6 << QColor(0xBF360C);
        QTest::newRow("sign inside") << QVariant(QStringLiteral("#+1E88E")) << 7 << QColor(0x37474F);
        QTest::newRow("trailing line break") << QVariant(QStringLiteral("#1E88E5\n")) << 8 << QColor(0xF9A825);
        QTest::newRow("empty") << QVariant(QString()) << 0 << QColor(0x2D6A4F);
    }

    void colorDeCategoria()
    {
        QFETCH(QVariant, guardado);
        QFETCH(int, posicion);
        QFETCH(QColor, esperado);
        // Converts the row into the optional text `colorDeCategoria` takes: present whenever the
        // variant holds a string, even an empty one.
        const std::optional<QString> texto = guardado.isValid() ? std::optional<QString>(guardado.toString()) : std::nullopt;
        const QColor c = datos_reportes::colorDeCategoria(texto, posicion);
        // Comparing `name()` (lower-case `#rrggbb`) makes the upper- and lower-case stored digits
        // compare equal.
        QCOMPARE(c.name(), esperado.name());
        // Alpha must be fully opaque in every row, including the eight-digit input, which falls
        // back to the palette instead.
        QCOMPARE(c.alpha(), 255);
    }

    void porciones_data()
    {
        QTest::addColumn<int>("categorias");
        QTest::addColumn<int>("porciones");
        QTest::addColumn<double>("otros"); // -1: no others slice

        // Up to eight categories each keep their own slice. Beyond eight, the first seven are kept
        // and the rest merge into one "others" slice.
        QTest::newRow("none") << 0 << 0 << -1.0;
        QTest::newRow("one") << 1 << 1 << -1.0;
        QTest::newRow("eight fit") << 8 << 8 << -1.0;
        // Totals 100·n … 100: the others slice holds the smallest.
        QTest::newRow("nine") << 9 << 8 << 300.0;
        // Ten categories total 1000 … 100. The seven largest keep slices and others = 300 + 200 +
        // 100 = 600. With nine, others = 200 + 100 = 300.
        QTest::newRow("ten") << 10 << 8 << 600.0;
    }

    void porciones()
    {
        QFETCH(int, categorias);
        QFETCH(int, porciones);
        QFETCH(double, otros);
        QList<DatoCategoriaReporte> lista;
        for (int i = 0; i < categorias; ++i)
            lista << dato(i, 100.0 * (categorias - i));
        const QList<PorcionReporte> r = datos_reportes::porciones(lista);
        QCOMPARE(r.size(), porciones);
        // When an others slice exists it is the last one, so one fewer slice is compared against
        // the input.
        const int propias = otros < 0 ? porciones : porciones - 1;
        for (int i = 0; i < propias; ++i) {
            QCOMPARE(r[i].nombre, lista[i].nombre);
            QCOMPARE(r[i].total, lista[i].total);
            QCOMPARE(r[i].color, lista[i].color);
            QVERIFY(!r[i].esOtros);
        }
        if (otros >= 0) {
            QVERIFY(r.last().esOtros);
            QCOMPARE(r.last().total, otros);
            // The others slice always uses this fixed colour rather than a palette entry.
            QCOMPARE(r.last().color, QColor(0x9E9E9E));
        }
    }

    // Ten categories of a new space, read by name (A … J) with totals that
    // sort them differently, so the palette position shows which order counted.
    void diezCategoriasDanOchoPorciones()
    {
        const qint64 cuentaId = cuenta(QStringLiteral("Bank"));
        const qint64 casa = ambito(QStringLiteral("Home"));
        // Sorted by amount the order is J B D F H I G E C A, unlike the name order A … J. The
        // month total is 10 + 90 + … + 100 = 550.
        const QList<double> montos{10, 90, 20, 80, 30, 70, 40, 60, 50, 100};
        QList<qint64> ids;
        for (int i = 0; i < montos.size(); ++i) {
            // Only B (index 1) gets a stored colour. The others fall back to the palette by their
            // position in name order.
            const std::optional<QString> color = i == 1 ? std::optional<QString>(QStringLiteral("#1E88E5")) : std::nullopt;
            ids << *categoria(casa, QString(QChar('A' + i)), color).id;
            // Category i gets its spending on day i + 1 of the month, zero-padded to two digits so
            // the text is a valid date.
            gasto(cuentaId, QStringLiteral("2026-03-%1").arg(i + 1, 2, 10, QLatin1Char('0')), montos[i], ids.last());
        }
        // Outside the month: never in its donut.
        gasto(cuentaId, QStringLiteral("2026-02-28"), 999, ids[0]);
        // Same category and amount just after the month. A month range that leaked by one day on
        // either side would show in A's total.
        gasto(cuentaId, QStringLiteral("2026-04-01"), 999, ids[0]);

        // Loads with a mid-month date. The result is normalised to the first of that month.
        const DatosReportes d = DatosReportes::cargar(QDate(2026, 3, 5), kHoy);
        QCOMPARE(d.mes, QDate(2026, 3, 1));
        QCOMPARE(d.categorias.size(), 10);
        QCOMPARE(d.totalMes, 550.0);
        QStringList orden;
        for (const DatoCategoriaReporte &c : d.categorias)
            orden << c.nombre;
        QCOMPARE(orden.join(QString()), QStringLiteral("JBDFHIGECA"));
        // B keeps its stored colour; A, without one, was the first kept.
        QCOMPARE(d.categorias[1].color, QColor(0x1E88E5));
        // A sorts last by amount yet gets palette index 0, which shows palette positions follow
        // name order, not totals.
        QCOMPARE(d.categorias.last().color, QColor(0x2D6A4F));
        // J was the tenth kept.
        QCOMPARE(d.categorias.first().color, QColor(0x4E342E));

        // Seven kept slices (J B D F H I G) plus others holding E + C + A = 60, so G is the
        // seventh slice.
        const QList<PorcionReporte> p = d.porciones();
        QCOMPARE(p.size(), 8);
        QVERIFY(p.last().esOtros);
        QCOMPARE(p.last().total, 10.0 + 20 + 30);
        QCOMPARE(p[6].nombre, QStringLiteral("G"));
    }

    // Equal spending keeps the legend in the order of the shown names, the
    // seeded ones under their translation.
    void empatesPorNombreMostrado_data()
    {
        QTest::addColumn<QString>("lengua");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("en") << QStringLiteral("en")
                            << QStringList{QStringLiteral("Clothing"), QStringLiteral("Food"), QStringLiteral("Transport")};
        QTest::newRow("es") << QStringLiteral("es")
                            << QStringList{QStringLiteral("Comida"), QStringLiteral("Ropa"), QStringLiteral("Transporte")};
    }

    void empatesPorNombreMostrado()
    {
        QFETCH(QString, lengua);
        QFETCH(QStringList, esperados);
        // Switches the global language before loading, so the seeded categories' shown names
        // follow it. `cleanup` switches back.
        idioma::aplicar(lengua);
        // All three expenses are 25 in the same month, so only the tie-break on shown name sets
        // their order.
        const qint64 cuentaId = cuenta(QStringLiteral("Bank"));
        // Ropa / Clothing is the eighth seeded category.
        for (const qint64 id : {kTransporte, kComida, qint64(8)})
            gasto(cuentaId, QStringLiteral("2026-03-04"), 25, id);
        QStringList nombres;
        for (const DatoCategoriaReporte &c : DatosReportes::cargar(QDate(2026, 3, 5), kHoy).categorias)
            nombres << c.nombre;
        QCOMPARE(nombres, esperados);
    }

    void soloCategoriasActivasDeAmbitosActivos_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("no category") << QStringLiteral("sinCategoria");
        QTest::newRow("archived category") << QStringLiteral("categoriaArchivada");
        QTest::newRow("category of an archived space") << QStringLiteral("ambitoArchivado");
        QTest::newRow("income category") << QStringLiteral("categoriaIngreso");
    }

    // The donut leaves the expense out; the bars and the line count it.
    void soloCategoriasActivasDeAmbitosActivos()
    {
        QFETCH(QString, caso);
        // The account opens with 1000. Food spends 100 and the excluded expense 40, so the month's
        // trend expense is 140 and the closing balance 1000 − 140 = 860.
        const qint64 cuentaId = cuenta(QStringLiteral("Bank"), 1000);
        gasto(cuentaId, QStringLiteral("2026-03-02"), 100, kComida);
        // Stays empty in the "no category" row, so that expense is recorded with no category at
        // all.
        std::optional<qint64> fuera;
        if (caso == QLatin1String("categoriaArchivada")) {
            fuera = categoria(kPersonal, QStringLiteral("Old")).id;
            archivarCategoria(*fuera);
        } else if (caso == QLatin1String("ambitoArchivado")) {
            const qint64 viejo = ambito(QStringLiteral("Closed"));
            fuera = categoria(viejo, QStringLiteral("Rent")).id;
            archivarAmbito(viejo);
        } else if (caso == QLatin1String("categoriaIngreso")) {
            fuera = kSalario;
        }
        // The second expense goes to whichever category the row chose, or to none.
        gasto(cuentaId, QStringLiteral("2026-03-03"), 40, fuera);

        const DatosReportes d = DatosReportes::cargar(kHoy, kHoy);
        QCOMPARE(d.categorias.size(), 1);
        QCOMPARE(d.categorias[0].categoriaId, kComida);
        QCOMPARE(d.categorias[0].total, 100.0);
        QCOMPARE(d.totalMes, 100.0);
        // Without a count argument, `cargar` returns six trend months ending at the current month.
        QCOMPARE(d.meses.size(), 6);
        QCOMPARE(d.meses.last().gastos, 140.0);
        QCOMPARE(d.meses.last().saldoFinal, 860.0);
    }

    // A refund recorded as income under an expense category is no spending;
    // neither is a transfer that carries one.
    void soloLosGastosSonGasto()
    {
        const qint64 cuentaId = cuenta(QStringLiteral("Bank"));
        const qint64 otra = cuenta(QStringLiteral("Savings"));
        gasto(cuentaId, QStringLiteral("2026-03-02"), 100, kComida);
        Movimiento reembolso;
        reembolso.tipo = QStringLiteral("ingreso");
        reembolso.fecha = QStringLiteral("2026-03-03");
        reembolso.monto = 30;
        reembolso.cuentaId = cuentaId;
        reembolso.categoriaId = kComida;
        // An income of 30 under the expense category Food must not reduce or add to Food's
        // spending.
        movimiento(reembolso);
        Movimiento traspaso = reembolso;
        traspaso.tipo = QStringLiteral("transferencia");
        traspaso.monto = 500;
        traspaso.categoriaId = kTransporte;
        traspaso.cuentaDestinoId = otra;
        // A transfer of 500 with a category and a destination account must count neither in the
        // donut nor in the month's expenses.
        movimiento(traspaso);
        const DatosReportes d = DatosReportes::cargar(kHoy, kHoy);
        QCOMPARE(d.categorias.size(), 1);
        QCOMPARE(d.categorias[0].categoriaId, kComida);
        QCOMPARE(d.categorias[0].total, 100.0);
        QCOMPARE(d.totalMes, 100.0);
        // The donut total and the trend expenses agree here, because both count only the expense
        // type.
        QCOMPARE(d.totalMes, d.meses.last().gastos);
    }

    void mesSinGastosConservaLasTendencias()
    {
        // Opens with 500, gains 300 and spends 50 in the current month, so that month closes at
        // 750.
        const qint64 cuentaId = cuenta(QStringLiteral("Bank"), 500);
        ingreso(cuentaId, QStringLiteral("2026-03-01"), 300);
        gasto(cuentaId, QStringLiteral("2026-03-04"), 50, kComida);
        const DatosReportes marzo = DatosReportes::cargar(kHoy, kHoy);
        // The selected month has no movements, but the trend months still end at today's month, so
        // they match the current-month load row by row.
        const DatosReportes enero = DatosReportes::cargar(QDate(2026, 1, 10), kHoy);
        QVERIFY(enero.categorias.isEmpty());
        QCOMPARE(enero.totalMes, 0.0);
        QCOMPARE(marzo.categorias.size(), 1);
        QCOMPARE(enero.meses.size(), marzo.meses.size());
        for (qsizetype i = 0; i < marzo.meses.size(); ++i) {
            QCOMPARE(enero.meses[i].mes, marzo.meses[i].mes);
            QCOMPARE(enero.meses[i].ingresos, marzo.meses[i].ingresos);
            QCOMPARE(enero.meses[i].gastos, marzo.meses[i].gastos);
            QCOMPARE(enero.meses[i].saldoFinal, marzo.meses[i].saldoFinal);
        }
        QCOMPARE(enero.meses.last().mes, QDate(2026, 3, 1));
        QCOMPARE(enero.meses.last().saldoFinal, 750.0);
        // The first of the six months lies before every movement and closes at the opening balance
        // alone.
        QCOMPARE(enero.meses.first().saldoFinal, 500.0);
    }

    void mesesHasta_data()
    {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QDate>("primero");
        // The n months end at the month of `hoy` and start n − 1 months earlier. Six ending in
        // August start in March.
        QTest::newRow("six, same year") << QDate(2026, 8, 31) << 6 << QDate(2026, 3, 1);
        // Going back five months from February crosses into the previous year.
        QTest::newRow("six, across the new year") << QDate(2026, 2, 1) << 6 << QDate(2025, 9, 1);
        QTest::newRow("twelve") << QDate(2026, 3, 18) << 12 << QDate(2025, 4, 1);
    }

    void mesesHasta()
    {
        QFETCH(QDate, hoy);
        QFETCH(int, numero);
        QFETCH(QDate, primero);
        const QList<DatoMesReporte> m = datos_reportes::mesesHasta(hoy, numero);
        QCOMPARE(m.size(), numero);
        for (int i = 0; i < numero; ++i)
            QCOMPARE(m[i].mes, primero.addMonths(i));
        // The last month is always the first day of `hoy`'s own month, whatever its day.
        QCOMPARE(m.last().mes, QDate(hoy.year(), hoy.month(), 1));
    }

    // A ledger of random movements over two years, a few in the future, with
    // an archived account: every figure of the one pass equals the per-month
    // and per-day reads it replaces.
    void unaPasadaIgualaLasSumasPorMes()
    {
        // Fixed seed, so every run builds the same ledger and a failing comparison can be
        // reproduced.
        QRandomGenerator azar(20260318);
        // The third account opens with 300 and is created inactive. Its movements must still count
        // in every balance and sum compared below.
        const QList<qint64> cuentas{cuenta(QStringLiteral("A"), 1234.56), cuenta(QStringLiteral("B"), -80.10),
                                    cuenta(QStringLiteral("Old"), 300, false)};
        // Income under income categories, expenses under expense ones.
        const QList<std::optional<qint64>> categoriasGasto{std::nullopt, kComida, kTransporte};
        const QStringList tipos{QStringLiteral("ingreso"), QStringLiteral("gasto"), QStringLiteral("gasto"), QStringLiteral("transferencia")};
        const QDate desde(2024, 10, 1);
        for (int i = 0; i < 600; ++i) {
            Movimiento m;
            m.tipo = tipos[azar.bounded(tipos.size())];
            // Day offsets 0 … 559 from the start date, so some movements land after `kHoy`.
            m.fecha = fechas::textoFecha(desde.addDays(azar.bounded(560)));
            // Amounts are whole cents from 0.01 up to 4999.99, since the upper bound of `bounded`
            // is exclusive.
            m.monto = azar.bounded(1, 500000) / 100.0;
            m.cuentaId = cuentas[azar.bounded(cuentas.size())];
            if (m.tipo == QLatin1String("transferencia"))
                m.cuentaDestinoId = cuentas[(cuentas.indexOf(m.cuentaId) + 1) % cuentas.size()];
            else if (m.tipo == QLatin1String("ingreso"))
                m.categoriaId = azar.bounded(2) ? std::optional<qint64>(kSalario) : std::nullopt;
            else
                m.categoriaId = categoriasGasto[azar.bounded(categoriasGasto.size())];
            movimiento(m);
        }

        // Dates stored with a time after them sort after their day's text:
        // the last day of a month then belongs to no month's range, yet
        // counts in the next month-end balance, as the balance at a date has it.
        for (const QString &fecha : {QStringLiteral("2025-06-30T18:00:00"), QStringLiteral("2025-12-31T23:59:00"),
                                     QStringLiteral("2026-03-31T08:00:00"), QStringLiteral("2025-02-28T10:00:00")}) {
            // Each timed date gets an expense on the first account and an income on the second, so
            // both income and expense figures meet the boundary case.
            gasto(cuentas[0], fecha, 77.77, kComida);
            ingreso(cuentas[1], fecha, 12.34);
        }

        // Twelve trend months, so the compared window reaches well back into the random ledger.
        const DatosReportes d = DatosReportes::cargar(kHoy, kHoy, 12);
        const CuentaRepositorio repoCuentas;
        const TransaccionRepositorio repoTx;
        QCOMPARE(d.meses.size(), 12);
        for (const DatoMesReporte &m : d.meses) {
            // Last day of the month, the inclusive end of each repository range and the date of
            // its closing balance.
            const QDate fin = m.mes.addMonths(1).addDays(-1);
            // Repository values are rounded with `dinero::redondear` before the comparison,
            // matching the rounded figures `cargar` returns.
            QCOMPARE(m.saldoFinal, dinero::redondear(repoCuentas.calcularSaldoTotalEnFecha(fin)));
            QCOMPARE(m.ingresos, dinero::redondear(repoTx.totalIngresosPorRango(m.mes, fin)));
            QCOMPARE(m.gastos, dinero::redondear(repoTx.totalGastosPorRango(m.mes, fin)));
        }
        const QDate fin(2026, 3, 31);
        for (const DatoCategoriaReporte &c : d.categorias)
            QCOMPARE(c.total, dinero::redondear(repoTx.sumarPorCategoria(c.categoriaId, d.mes, fin)));
        // Guards the loop above: with no categories, it would have compared nothing.
        QVERIFY(!d.categorias.isEmpty());
    }

    void sinMovimientosTodoCero()
    {
        // An opening balance with no movements must appear as the closing balance of every trend
        // month.
        cuenta(QStringLiteral("Bank"), 250);
        const DatosReportes d = DatosReportes::cargar(kHoy, kHoy);
        QVERIFY(d.categorias.isEmpty());
        QCOMPARE(d.meses.size(), 6);
        for (const DatoMesReporte &m : d.meses) {
            QCOMPARE(m.ingresos, 0.0);
            QCOMPARE(m.gastos, 0.0);
            QCOMPARE(m.saldoFinal, 250.0);
        }
    }

    void haySiguiente_data()
    {
        QTest::addColumn<QDate>("mes");
        QTest::addColumn<bool>("siguiente");
        // A next month exists only when the given month is before today's month, whatever its day.
        // Today's month and later give false.
        QTest::newRow("current month") << QDate(2026, 3, 1) << false;
        QTest::newRow("current month, later day") << QDate(2026, 3, 31) << false;
        QTest::newRow("one back") << QDate(2026, 2, 28) << true;
        QTest::newRow("previous year") << QDate(2025, 12, 1) << true;
        QTest::newRow("future") << QDate(2026, 4, 1) << false;
    }

    void haySiguiente()
    {
        QFETCH(QDate, mes);
        QFETCH(bool, siguiente);
        QCOMPARE(datos_reportes::haySiguiente(mes, kHoy), siguiente);
    }

    void etiquetasDeMes_data()
    {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QDate>("mes");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("en January") << QStringLiteral("en") << QDate(2026, 1, 1) << QStringLiteral("Jan") << QStringLiteral("January 2026");
        QTest::newRow("en March") << QStringLiteral("en") << QDate(2025, 3, 9) << QStringLiteral("Mar") << QStringLiteral("March 2025");
        QTest::newRow("es January") << QStringLiteral("es") << QDate(2026, 1, 1) << QStringLiteral("Ene") << QStringLiteral("Enero 2026");
        QTest::newRow("es March") << QStringLiteral("es") << QDate(2025, 3, 9) << QStringLiteral("Mar") << QStringLiteral("Marzo 2025");
        QTest::newRow("es December") << QStringLiteral("es") << QDate(2025, 12, 1) << QStringLiteral("Dic") << QStringLiteral("Diciembre 2025");
    }

    void etiquetasDeMes()
    {
        QFETCH(QString, idioma);
        QFETCH(QDate, mes);
        QFETCH(QString, etiqueta);
        QFETCH(QString, titulo);
        // The locale is passed explicitly, so the labels here do not depend on the global
        // language.
        const QLocale locale(idioma);
        QCOMPARE(datos_reportes::etiquetaMes(mes, locale), etiqueta);
        QCOMPARE(datos_reportes::tituloMes(mes, locale), titulo);
        // The trend months take the same labels.
        QCOMPARE(datos_reportes::mesesHasta(mes, 1, locale).first().etiqueta, etiqueta);
    }
};

ORDAVI_TEST_MAIN(PruebaDatosReportes)
#include "test_datos_reportes.moc"
