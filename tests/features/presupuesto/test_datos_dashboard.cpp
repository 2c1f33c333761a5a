/*
 * Tests the dashboard data: the pure helpers in datos_dashboard for grouping expenses, palette
 * colours, percentage change, goal ordering and the backward balance history, plus cargarDatos,
 * which builds the whole dashboard from the database. Each test starts from a reset environment
 * with the clock fixed, so "this month", the previous month and the six-month history window are
 * always the same. The helper tests feed transactions and categories built in memory. The loading
 * tests write accounts, spaces, categories and movements with the libro_prueba helpers.
 */
#include "comun/entorno_prueba.h"
#include "comun/libro_prueba.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/presupuesto_repositorio.h"
#include "database/repositorios/transaccion_recurrente_repositorio.h"
#include "features/presupuesto/datos_dashboard.h"
#include "utilidades/reloj.h"

using namespace libro_prueba;

namespace {

// Unsaved expense category in space 1, named after its id. Its colour is optional so palette
// fallback can be tested with stored values that are missing or invalid.
Categoria categoriaSuelta(qint64 id, std::optional<QString> color = std::nullopt)
{
    Categoria c;
    c.id = id;
    c.ambitoId = 1;
    c.nombre = QStringLiteral("Cat %1").arg(id);
    c.tipo = QStringLiteral("gasto");
    c.color = color;
    c.activa = true;
    return c;
}

// Transaction with only the fields agruparGastos reads: type, amount and category. Its date and
// account are left at their defaults.
Transaccion movimientoSuelto(const QString &tipo, double monto, std::optional<qint64> categoriaId)
{
    Transaccion t;
    t.tipo = tipo;
    t.monto = monto;
    t.categoriaId = categoriaId;
    return t;
}

// Keys each category by its id, so every category passed in must have an id. A repeated id keeps
// the last one inserted, because QHash::insert replaces.
QHash<qint64, Categoria> mapa(const QList<Categoria> &categorias)
{
    QHash<qint64, Categoria> m;
    for (const Categoria &c : categorias)
        m.insert(*c.id, c);
    return m;
}

// Goal progress with only a name, a target and the amount contributed, enough for porcentaje and
// ordenarMetas.
ProgresoMeta progreso(const QString &nombre, double objetivo, double aportado)
{
    ProgresoMeta p;
    p.meta.nombre = nombre;
    p.meta.montoObjetivo = objetivo;
    p.progreso = aportado;
    return p;
}

} // namespace

class PruebaDatosDashboard : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
    }
    void cleanup() { EntornoPrueba::reiniciar(); }

    // At most five categories get a group of their own, sorted by total from largest down.
    // Everything else goes into one trailing "others" group with no category. That group uses the
    // last palette colour and the more_horiz icon.
    void sieteCategoriasDanCincoGruposYOtros()
    {
        QList<Categoria> cats;
        QList<Transaccion> mes;
        // Sums 700, 600, … 100: the two smallest go to others.
        for (int i = 1; i <= 7; ++i) {
            cats << categoriaSuelta(i);
            // The amount is 100 × (8 − i): category 1 gets 700 and category 7 gets 100, so
            // categories 6 and 7 fall into others, 200 + 100 = 300.
            mes << movimientoSuelto(QStringLiteral("gasto"), 100.0 * (8 - i), i);
        }
        const QList<GastoCategoria> g = datos_dashboard::agruparGastos(mes, mapa(cats));
        QCOMPARE(g.size(), 6);
        for (int i = 0; i < 5; ++i) {
            QVERIFY(!g[i].esOtros);
            QCOMPARE(*g[i].categoria->id, qint64(i + 1));
            QCOMPARE(g[i].total, 100.0 * (7 - i));
        }
        QVERIFY(g[5].esOtros);
        QVERIFY(!g[5].categoria);
        QCOMPARE(g[5].total, 300.0);
        QCOMPARE(g[5].color, QColor(0x94A3B8));
        QCOMPARE(g[5].icono, QStringLiteral("more_horiz"));
    }

    // Uncategorised expenses go to others even though only two categories are used. Others stays
    // last even though its total, 500 + 5 = 505, is the largest.
    void sinCategoriaVaAOtrosAunqueHayaSitio()
    {
        const QList<Categoria> cats{categoriaSuelta(1), categoriaSuelta(2)};
        const QList<Transaccion> mes{movimientoSuelto(QStringLiteral("gasto"), 50, 1), movimientoSuelto(QStringLiteral("gasto"), 500, std::nullopt),
                                     movimientoSuelto(QStringLiteral("gasto"), 20, 2), movimientoSuelto(QStringLiteral("gasto"), 5, std::nullopt)};
        const QList<GastoCategoria> g = datos_dashboard::agruparGastos(mes, mapa(cats));
        QCOMPARE(g.size(), 3);
        QCOMPARE(*g[0].categoria->id, qint64(1));
        QCOMPARE(*g[1].categoria->id, qint64(2));
        QVERIFY(g[2].esOtros);
        QCOMPARE(g[2].total, 505.0);
    }

    void soloCuentanGastosDeCategoriasConocidas()
    {
        // Income, transfers and categories outside the map (archived or of an
        // archived space) never get a group of their own.
        const QList<Categoria> cats{categoriaSuelta(1)};
        const QList<Transaccion> mes{movimientoSuelto(QStringLiteral("ingreso"), 1000, 1), movimientoSuelto(QStringLiteral("transferencia"), 900, 1),
                                     movimientoSuelto(QStringLiteral("gasto"), 30, 1), movimientoSuelto(QStringLiteral("gasto"), 70, 99),
                                     movimientoSuelto(QStringLiteral("gasto"), 0, 1)};
        // Only the expense of 30 counts for category 1. The 70 for unknown id 99 goes to others.
        // The zero expense adds nothing and creates no group.
        const QList<GastoCategoria> g = datos_dashboard::agruparGastos(mes, mapa(cats));
        QCOMPARE(g.size(), 2);
        QCOMPARE(g[0].total, 30.0);
        QVERIFY(g[1].esOtros);
        QCOMPARE(g[1].total, 70.0);
        // With no expense at all, the result is empty, with no empty others group either.
        QVERIFY(datos_dashboard::agruparGastos(QList<Transaccion>{movimientoSuelto(QStringLiteral("ingreso"), 5, 1)}, mapa(cats)).isEmpty());
    }

    // All three categories total 40, with 40, 40 and 10 + 30, so the tie is broken only by which
    // category appears first in the input.
    void sumasIgualesConservanLaPrimeraAparicion()
    {
        const QList<Categoria> cats{categoriaSuelta(1), categoriaSuelta(2), categoriaSuelta(3)};
        // Newest first: category 3 appears first, then 1, then 2.
        const QList<Transaccion> mes{movimientoSuelto(QStringLiteral("gasto"), 40, 3), movimientoSuelto(QStringLiteral("gasto"), 40, 1),
                                     movimientoSuelto(QStringLiteral("gasto"), 10, 2), movimientoSuelto(QStringLiteral("gasto"), 30, 2)};
        const QList<GastoCategoria> g = datos_dashboard::agruparGastos(mes, mapa(cats));
        QCOMPARE(g.size(), 3);
        QCOMPARE(*g[0].categoria->id, qint64(3));
        QCOMPARE(*g[1].categoria->id, qint64(1));
        QCOMPARE(*g[2].categoria->id, qint64(2));
    }

    // Every row is a stored colour that cannot be used: missing, not hexadecimal, one digit short,
    // or empty. Each must fall back to the palette.
    void coloresDePaletaPorPosicion_data()
    {
        QTest::addColumn<std::optional<QString>>("colorGuardado");
        QTest::newRow("sin color") << std::optional<QString>();
        QTest::newRow("texto no hexadecimal") << std::optional<QString>(QStringLiteral("GGGGGG"));
        QTest::newRow("hexadecimal corto") << std::optional<QString>(QStringLiteral("#12345"));
        QTest::newRow("vacio") << std::optional<QString>(QString());
    }

    void coloresDePaletaPorPosicion()
    {
        QFETCH(std::optional<QString>, colorGuardado);
        // The third category has a colour of its own; it still takes its
        // position, so the fourth gets the fourth palette entry.
        const QList<Categoria> cats{categoriaSuelta(1, colorGuardado), categoriaSuelta(2, colorGuardado),
                                    categoriaSuelta(3, QStringLiteral("#FF0000")), categoriaSuelta(4, colorGuardado)};
        const QList<Transaccion> mes{movimientoSuelto(QStringLiteral("gasto"), 40, 1), movimientoSuelto(QStringLiteral("gasto"), 30, 2),
                                     movimientoSuelto(QStringLiteral("gasto"), 20, 3), movimientoSuelto(QStringLiteral("gasto"), 10, 4)};
        const QList<GastoCategoria> g = datos_dashboard::agruparGastos(mes, mapa(cats));
        QCOMPARE(g.size(), 4);
        // Group i uses palette entry i. A category's own colour replaces the entry at its position
        // without shifting the others, so the fourth group gets palette index 3.
        QCOMPARE(g[0].color, QColor(0x22D3A6));
        QCOMPARE(g[1].color, QColor(0xA78BFA));
        QCOMPARE(g[2].color, QColor(0xFF0000));
        QCOMPARE(g[3].color, QColor(0xE9A23B));
    }

    void paletaCompleta()
    {
        // Nine entries, each fully opaque. The last one is the colour the others group uses.
        const QList<QColor> p = datos_dashboard::paleta();
        const QList<QColor> esperada{QColor(0x22D3A6), QColor(0xA78BFA), QColor(0x4F8DF7), QColor(0xE9A23B), QColor(0x2DD4BF),
                                     QColor(0xF472B6), QColor(0x818CF8), QColor(0xFB923C), QColor(0x94A3B8)};
        QCOMPARE(p, esperada);
        for (const QColor &c : p)
            QCOMPARE(c.alpha(), 255);
    }

    // Expected values follow (actual − previous) ÷ |previous| × 100. For example, −200 to −100
    // gives 100 ÷ 200 = +50, and 100 to 350 gives +250. A previous value of zero gives no value at
    // all, rather than infinity or zero.
    void variacion_data()
    {
        QTest::addColumn<double>("actual");
        QTest::addColumn<double>("anterior");
        QTest::addColumn<bool>("hay");
        QTest::addColumn<double>("esperada");
        QTest::newRow("1000 a 1500") << 1500.0 << 1000.0 << true << 50.0;
        QTest::newRow("1000 a 400") << 400.0 << 1000.0 << true << -60.0;
        QTest::newRow("-200 a -100 sube") << -100.0 << -200.0 << true << 50.0;
        QTest::newRow("-200 a -300 baja") << -300.0 << -200.0 << true << -50.0;
        QTest::newRow("mas del doble") << 350.0 << 100.0 << true << 250.0;
        QTest::newRow("sin cambio") << 80.0 << 80.0 << true << 0.0;
        QTest::newRow("desde 0") << 500.0 << 0.0 << false << 0.0;
        QTest::newRow("de 0 a 0") << 0.0 << 0.0 << false << 0.0;
    }

    void variacion()
    {
        QFETCH(double, actual);
        QFETCH(double, anterior);
        QFETCH(bool, hay);
        QFETCH(double, esperada);
        const std::optional<double> v = datos_dashboard::variacion(actual, anterior);
        QCOMPARE(v.has_value(), hay);
        if (hay)
            QVERIFY2(std::abs(*v - esperada) < 1e-9, qPrintable(QString::number(*v)));
    }

    void metasOrdenadasConObjetivoCeroAlFinal()
    {
        const QList<ProgresoMeta> metas{progreso(QStringLiteral("Cero"), 0, 500), progreso(QStringLiteral("Mitad"), 1000, 500),
                                        progreso(QStringLiteral("Pasada"), 100, 250), progreso(QStringLiteral("Cuarto"), 400, 100),
                                        progreso(QStringLiteral("Otra mitad"), 200, 100)};
        // Goals sort by completed share, capped at 1, from highest down. "Pasada", at 250 of 100,
        // shows 1.0. The two at 0.5 keep their input order. A zero target sorts last and reports 0
        // instead of dividing by zero.
        const QList<ProgresoMeta> r = datos_dashboard::ordenarMetas(metas);
        QStringList nombres;
        for (const ProgresoMeta &p : r)
            nombres << p.meta.nombre;
        QCOMPARE(nombres, (QStringList{QStringLiteral("Pasada"), QStringLiteral("Mitad"), QStringLiteral("Otra mitad"),
                                       QStringLiteral("Cuarto"), QStringLiteral("Cero")}));
        QCOMPARE(r.first().porcentaje(), 1.0);
        QCOMPARE(r.last().porcentaje(), 0.0);
    }

    void historialHaciaAtras()
    {
        // Current total 1000; the net flow of each later month is undone.
        const QList<double> ingresos{0, 100, 0, 500, 0, 300};
        const QList<double> gastos{0, 50, 200, 100, 0, 100};
        const QList<double> h = datos_dashboard::historialDesde(1000, ingresos, gastos);
        // Trace from the last point: 1000; 1000 − (300 − 100) = 800; 800 − 0 = 800; 800 − (500 −
        // 100) = 400; 400 − (0 − 200) = 600; 600 − (100 − 50) = 550. The first month's own flow is
        // never undone.
        QCOMPARE(h, (QList<double>{550, 600, 400, 800, 800, 1000}));
    }

    void cargaCompleta()
    {
        // The scenario mixes an archived account, a category of an archived space, an expense
        // dated after today, a transfer, movements just outside the current month and two
        // recurring items. It checks each dashboard field against the rule it must follow.
        const qint64 personal = ambitoPersonal();
        const qint64 banco = cuenta(QStringLiteral("Banco"), 1000);
        const qint64 efectivo = cuenta(QStringLiteral("Efectivo"), 50);
        const qint64 vieja = cuenta(QStringLiteral("Vieja"), 400, false);
        const Categoria super = categoria(personal, QStringLiteral("Super"));
        const qint64 archivado = ambito(QStringLiteral("Archivado"), false);
        const Categoria deArchivado = categoria(archivado, QStringLiteral("Taller"), QStringLiteral("#123456"));

        // Previous months.
        ingreso(banco, QStringLiteral("2026-01-15"), 2000);
        gasto(banco, QStringLiteral("2026-01-20"), 300, super.id);
        ingreso(banco, QStringLiteral("2026-02-01"), 1000);
        gasto(efectivo, QStringLiteral("2026-02-10"), 400, super.id);
        // This month, one dated after today, a transfer and an archived
        // account's expense.
        ingreso(banco, QStringLiteral("2026-03-01"), 1500, QStringLiteral("Sueldo"));
        gasto(banco, QStringLiteral("2026-03-05"), 100, super.id, QStringLiteral("Compra"));
        gasto(vieja, QStringLiteral("2026-03-06"), 60, deArchivado.id, QStringLiteral("Taller"));
        gasto(efectivo, QStringLiteral("2026-03-25"), 40, std::nullopt, QStringLiteral("Futuro"));
        transferencia(banco, efectivo, QStringLiteral("2026-03-10"), 200);
        // A day outside the month on each side.
        gasto(banco, QStringLiteral("2026-04-01"), 7, super.id, QStringLiteral("Abril"));
        gasto(banco, QStringLiteral("2025-09-30"), 9, super.id, QStringLiteral("Septiembre"));

        asignar(*super.id, QStringLiteral("2026-03"), 100);
        recurrente(QStringLiteral("Internet"), 45, QStringLiteral("gasto"), banco, QStringLiteral("2026-03-10"));
        recurrente(QStringLiteral("Luego"), 45, QStringLiteral("gasto"), banco, QStringLiteral("2026-04-10"));

        const DatosDashboard d = datos_dashboard::cargarDatos();

        // Balances agree with the account repository, archived account left out.
        CuentaRepositorio repo;
        QCOMPARE(d.saldosCuentas.size(), 2);
        QCOMPARE(d.saldosCuentas[0].cuentaId, banco);
        QCOMPARE(d.saldosCuentas[0].saldo, repo.calcularSaldoActual(banco));
        QCOMPARE(d.saldosCuentas[1].cuentaId, efectivo);
        QCOMPARE(d.saldosCuentas[1].saldo, repo.calcularSaldoActual(efectivo));
        QCOMPARE(d.saldoTotal(), repo.calcularSaldoActual(banco) + repo.calcularSaldoActual(efectivo));
        QCOMPARE(d.nombresCuentas.size(), 2);
        QCOMPARE(d.nombresCuentas.value(efectivo), QStringLiteral("Efectivo"));
        QVERIFY(!d.nombresCuentas.contains(vieja));

        // Month totals cover every account and leave transfers out.
        QCOMPARE(d.ingresosMes, 1500.0);
        // 100 + 60 + 40: the archived account's expense and the one dated after today both count,
        // and the transfer of 200 does not.
        QCOMPARE(d.gastosMes, 200.0);
        QCOMPARE(d.ingresosMesAnterior, 1000.0);
        QCOMPARE(d.gastosMesAnterior, 400.0);
        // Against the previous month, income goes from 1000 to 1500 (+50 %), and expenses go from
        // 400 to 200 (−50 %).
        QCOMPARE(*d.deltaIngresos(), 50.0);
        QCOMPARE(*d.deltaGastos(), -50.0);

        // History: back from today's total by each later month's net flow.
        QCOMPARE(d.historialSaldo.size(), 6);
        const double total = d.saldoTotal();
        QCOMPARE(d.historialSaldo[5], total);
        QCOMPARE(d.historialSaldo[4], total - (1500 - 200));
        QCOMPARE(d.historialSaldo[3], total - (1500 - 200) - (1000 - 400));
        QCOMPARE(d.historialSaldo[2], total - (1500 - 200) - (1000 - 400) - (2000 - 300));
        // No movement falls in the two oldest months of the window, so their points repeat the
        // next one. The expense dated before the window changes nothing.
        QCOMPARE(d.historialSaldo[1], d.historialSaldo[2]);
        QCOMPARE(d.historialSaldo[0], d.historialSaldo[1]);
        QVERIFY(d.deltaSaldo().has_value());

        // Groups: the active category, then others (archived space's
        // category and the expense without category).
        QCOMPARE(d.gastosPorCategoria.size(), 2);
        QCOMPARE(*d.gastosPorCategoria[0].categoria->id, *super.id);
        QCOMPARE(d.gastosPorCategoria[0].total, 100.0);
        QVERIFY(d.gastosPorCategoria[1].esOtros);
        // Others holds the archived space's category expense, 60, plus the uncategorised 40.
        QCOMPARE(d.gastosPorCategoria[1].total, 100.0);

        // Recent: the month's first five, newest date first; transfers included.
        QStringList recientes;
        for (const Transaccion &t : d.transaccionesRecientes)
            recientes << t.descripcion;
        // Sorting by date places the expense dated after today first. The transfer appears with
        // the description its helper gives it.
        QCOMPARE(recientes, (QStringList{QStringLiteral("Futuro"), QStringLiteral("t"), QStringLiteral("Taller"), QStringLiteral("Compra"),
                                         QStringLiteral("Sueldo")}));

        // Notifications, as the repositories give them.
        QCOMPARE(d.recurrentesPendientes, TransaccionRecurrenteRepositorio().obtenerPendientes());
        // Only one of the two recurring items is returned as pending, matching what the repository
        // reports.
        QCOMPARE(d.recurrentesPendientes.size(), 1);
        QCOMPARE(d.alertasPresupuesto.size(), 1);
        QCOMPARE(d.alertasPresupuesto[0].nombreCategoria, QStringLiteral("Super"));
        // The total is one pending recurring item plus one budget alert.
        QCOMPARE(d.totalNotificaciones(), 2);
    }

    // Seven expenses share one day, so recent items fall back to id from highest down and keep
    // only the five newest.
    void recientesMismoDiaPorIdDescendente()
    {
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        for (int i = 1; i <= 7; ++i)
            gasto(banco, QStringLiteral("2026-03-02"), i, std::nullopt, QStringLiteral("g%1").arg(i));
        const DatosDashboard d = datos_dashboard::cargarDatos();
        QStringList r;
        for (const Transaccion &t : d.transaccionesRecientes)
            r << t.descripcion;
        QCOMPARE(r, (QStringList{QStringLiteral("g7"), QStringLiteral("g6"), QStringLiteral("g5"), QStringLiteral("g4"), QStringLiteral("g3")}));
    }

    void sinCuentasElHistorialParteDeCero()
    {
        // Expenses recorded against an archived account: no active account.
        const qint64 vieja = cuenta(QStringLiteral("Vieja"), 500, false);
        gasto(vieja, QStringLiteral("2026-02-03"), 80);
        ingreso(vieja, QStringLiteral("2026-03-03"), 30);
        const DatosDashboard d = datos_dashboard::cargarDatos();
        // Only active accounts make up the total, so it is 0 here, yet the archived account's
        // movements still shape the history.
        QCOMPARE(d.saldoTotal(), 0.0);
        // Back from 0: March brought +30, February -80.
        QCOMPARE(d.historialSaldo, (QList<double>{50, 50, 50, 50, -30, 0}));
        // The balance change compares the last two history points: from −30 to 0 is 30 ÷ |−30| =
        // +100 %.
        QCOMPARE(*d.deltaSaldo(), 100.0);
    }

    // The point before the last is 0, so there is no balance change. The previous month has
    // neither income nor expenses, so neither delta has a value.
    void sinSaldoPrevioNoHayVariacionDeSaldo()
    {
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        ingreso(banco, QStringLiteral("2026-03-02"), 250);
        const DatosDashboard d = datos_dashboard::cargarDatos();
        QCOMPARE(d.historialSaldo.last(), 250.0);
        QCOMPARE(d.historialSaldo.at(4), 0.0);
        QVERIFY(!d.deltaSaldo().has_value());
        QVERIFY(!d.deltaIngresos().has_value());
        QVERIFY(!d.deltaGastos().has_value());
    }

    // Only goals of active spaces count, so "Oculta" is dropped. Progress is the sum of income
    // linked to each goal through the last argument of ingreso. The top three by completed share
    // are "Pasada" (capped at 1.0), "Coche" (0.5) and "Viaje" (0.3). The zero-target goal sorts
    // last and is cut.
    void metasDeEspaciosActivosLasTresMejores()
    {
        const qint64 personal = ambitoPersonal();
        const qint64 otro = ambito(QStringLiteral("Negocio"), true, QStringLiteral("negocio"));
        const qint64 archivado = ambito(QStringLiteral("Viejo"), false);
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        const qint64 cero = meta(personal, QStringLiteral("Sin objetivo"), 0);
        const qint64 viaje = meta(personal, QStringLiteral("Viaje"), 1000);
        const qint64 coche = meta(otro, QStringLiteral("Coche"), 400);
        const qint64 pasada = meta(otro, QStringLiteral("Pasada"), 100);
        const qint64 oculta = meta(archivado, QStringLiteral("Oculta"), 10);
        ingreso(banco, QStringLiteral("2025-01-01"), 300, QStringLiteral("a"), viaje);
        ingreso(banco, QStringLiteral("2025-01-01"), 200, QStringLiteral("b"), coche);
        ingreso(banco, QStringLiteral("2025-01-01"), 250, QStringLiteral("c"), pasada);
        ingreso(banco, QStringLiteral("2025-01-01"), 999, QStringLiteral("d"), cero);
        ingreso(banco, QStringLiteral("2025-01-01"), 10, QStringLiteral("e"), oculta);
        const DatosDashboard d = datos_dashboard::cargarDatos();
        QCOMPARE(d.metasTop.size(), 3);
        QCOMPARE(d.metasTop[0].meta.nombre, QStringLiteral("Pasada"));
        QCOMPARE(d.metasTop[0].progreso, 250.0);
        QCOMPARE(d.metasTop[0].porcentaje(), 1.0);
        QCOMPARE(d.metasTop[1].meta.nombre, QStringLiteral("Coche"));
        QCOMPARE(d.metasTop[2].meta.nombre, QStringLiteral("Viaje"));
    }

    void mesSeEntiendeEnteroYEnDiciembre()
    {
        // In January the history reaches back into the previous year.
        Reloj::establecer(QDateTime(QDate(2026, 1, 31), QTime(23, 59)));
        const qint64 banco = cuenta(QStringLiteral("Banco"), 0);
        ingreso(banco, QStringLiteral("2025-12-31"), 100);
        ingreso(banco, QStringLiteral("2025-08-01"), 10);
        gasto(banco, QStringLiteral("2026-01-31"), 30);
        gasto(banco, QStringLiteral("2026-01-01"), 20);
        const DatosDashboard d = datos_dashboard::cargarDatos();
        // Expenses on the first and the last day of the month both count, 20 + 30 = 50. The
        // previous month is the last month of the previous year.
        QCOMPARE(d.gastosMes, 50.0);
        QCOMPARE(d.ingresosMesAnterior, 100.0);
        // The total is 100 + 10 − 50 = 60. Undoing the current month's −50 gives 110, and undoing
        // the previous month's +100 gives 10. The +10 in the oldest month of the window is never
        // undone.
        QCOMPARE(d.historialSaldo, (QList<double>{10, 10, 10, 10, 110, 60}));
    }

    void unaLecturaFallidaFallaLaCarga()
    {
        libro_prueba::db();
        sql::ejecutar(db(), QStringLiteral("DROP TABLE transacciones_recurrentes"));
        // Losing a table that the loader reads must make the whole load throw, instead of
        // returning a dashboard with that part empty.
        QVERIFY_THROWS_EXCEPTION(std::exception, datos_dashboard::cargarDatos());
    }
};

ORDAVI_TEST_MAIN(PruebaDatosDashboard)
#include "test_datos_dashboard.moc"
