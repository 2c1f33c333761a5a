/*
 * Checks the cash-flow forecast from ServicioPrevision::calcular(). Each test fixes the clock with
 * Reloj and writes a small ledger through the libro_prueba helpers and direct SQL. It then
 * computes a forecast for a span of days, with or without savings goals. The data-driven test
 * compares one account's or the total's day-by-day balances, minimum, first negative day and
 * movement count with hand-worked figures. Other tests trace each movement to its recurring item,
 * budget or goal, replay running balances against the day series, leave out some accounts, and
 * expect ErrorArgumentoInvalido for a bad span or start date.
 */
#include "comun/entorno_prueba.h"
#include "comun/libro_prueba.h"
#include "database/errores.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "prevision/servicio_prevision.h"
#include "utilidades/reloj.h"

#include <QMap>

using namespace libro_prueba;

namespace {

using Saldos = QMap<QDate, double>;

const QDate kHoy(2026, 1, 15); // a Thursday

QDate d(int anio, int mes, int dia)
{
    return QDate(anio, mes, dia);
}

// Creates a recurring item through the helper, then sets by SQL the fields the helper does not
// take: frequency, the active flag stored as 1 or 0, and the category, stored as NULL when none is
// given. Returns the new id.
qint64 recurrenteCon(const QString &descripcion, double monto, const QString &tipo, qint64 cuentaId, const QString &fecha, const QString &frecuencia,
                     bool activa = true, std::optional<qint64> categoriaId = std::nullopt)
{
    const qint64 id = recurrente(descripcion, monto, tipo, cuentaId, fecha);
    sql::ejecutar(db(), QStringLiteral("UPDATE transacciones_recurrentes SET frecuencia = ?, activa = ?, categoria_id = ? WHERE id = ?"),
                  {frecuencia, qint64(activa ? 1 : 0), categoriaId ? QVariant(*categoriaId) : QVariant(), id});
    return id;
}

// Sets a goal's target date, which the goal helper does not take.
void fechaMeta(qint64 metaId, const QString &fecha)
{
    sql::ejecutar(db(), QStringLiteral("UPDATE metas_ahorro SET fecha_objetivo = ? WHERE id = ?"), {fecha, metaId});
}

// Each case writes its own small ledger; the figures it expects are worked
// out by hand beside the row.
void montar(const QString &caso)
{
    // Both rent cases share one ledger; only the first due date differs, Jan 31 of 2026 or of leap
    // 2028.
    if (caso == QLatin1String("alquilerFinDeMes") || caso == QLatin1String("alquilerBisiesto")) {
        const qint64 banco = cuenta(QStringLiteral("Bank"), 5000);
        const QString fecha = caso == QLatin1String("alquilerBisiesto") ? QStringLiteral("2028-01-31") : QStringLiteral("2026-01-31");
        recurrenteCon(QStringLiteral("Rent"), 1200, QStringLiteral("gasto"), banco, fecha, QStringLiteral("mensual"));
    } else if (caso == QLatin1String("semanalCruzaMes")) {
        const qint64 efectivo = cuenta(QStringLiteral("Cash"), 100);
        recurrenteCon(QStringLiteral("Groceries"), 40, QStringLiteral("gasto"), efectivo, QStringLiteral("2026-01-29"), QStringLiteral("semanal"));
    } else if (caso == QLatin1String("transferencia")) {
        const qint64 banco = cuenta(QStringLiteral("Bank"), 1000);
        const qint64 ahorro = cuenta(QStringLiteral("Savings"), 0);
        transferencia(banco, ahorro, QStringLiteral("2026-01-10"), 300);
        // Dated after today: already in today's balance, as on the accounts screen.
        transferencia(banco, ahorro, QStringLiteral("2026-01-20"), 100);
        recurrenteCon(QStringLiteral("Payroll"), 250, QStringLiteral("ingreso"), ahorro, QStringLiteral("2026-02-01"), QStringLiteral("mensual"));
    } else if (caso == QLatin1String("pausada")) {
        const qint64 banco = cuenta(QStringLiteral("Bank"), 500);
        // false pauses the item, so it must produce no movement.
        recurrenteCon(QStringLiteral("Gym"), 200, QStringLiteral("gasto"), banco, QStringLiteral("2026-01-20"), QStringLiteral("mensual"), false);
    } else if (caso == QLatin1String("presupuestoMitad") || caso == QLatin1String("presupuestoConRecurrente")) {
        const qint64 banco = cuenta(QStringLiteral("Bank"), 2000);
        // A second account with no movements, to show that the budget spending lands on Bank and
        // leaves this one alone.
        cuenta(QStringLiteral("Wallet"), 50);
        if (caso == QLatin1String("presupuestoMitad")) {
            // 620 is assigned to food for January and 310 of it was already spent on Jan 5; the
            // forecast spreads the other 310.
            asignar(kComida, QStringLiteral("2026-01"), 620);
            gasto(banco, QStringLiteral("2026-01-05"), 310, kComida);
        } else {
            // 500 is assigned, with a 200 monthly item in the same category due on the 25th.
            asignar(kComida, QStringLiteral("2026-01"), 500);
            recurrenteCon(QStringLiteral("Meal plan"), 200, QStringLiteral("gasto"), banco, QStringLiteral("2026-01-25"), QStringLiteral("mensual"),
                          true, kComida);
        }
    } else if (caso == QLatin1String("presupuestoExcedido")) {
        const qint64 banco = cuenta(QStringLiteral("Bank"), 2000);
        // 450 spent of 300 assigned.
        asignar(kComida, QStringLiteral("2026-01"), 300);
        gasto(banco, QStringLiteral("2026-01-05"), 450, kComida);
    } else if (caso == QLatin1String("sinMovimientos")) {
        const qint64 banco = cuenta(QStringLiteral("Bank"), 300);
        cuenta(QStringLiteral("Empty"), 0);
        recurrenteCon(QStringLiteral("Phone"), 50, QStringLiteral("gasto"), banco, QStringLiteral("2026-01-20"), QStringLiteral("mensual"));
    } else if (caso == QLatin1String("vencida")) {
        const qint64 banco = cuenta(QStringLiteral("Bank"), 1000);
        // First due Dec 10, 2025, before today, with nothing confirmed since.
        recurrenteCon(QStringLiteral("Insurance"), 100, QStringLiteral("gasto"), banco, QStringLiteral("2025-12-10"), QStringLiteral("mensual"));
    } else if (caso == QLatin1String("metas")) {
        cuenta(QStringLiteral("Bank"), 1000);
        fechaMeta(meta(kPersonal, QStringLiteral("Trip"), 1200), QStringLiteral("2026-07-15"));
    } else {
        // QFAIL returns from montar, so an unknown case name fails the row.
        QFAIL("unknown case");
    }
}

} // namespace

class PruebaServicioPrevision : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }

    void saldosDiarios_data()
    {
        // Each row gives the ledger, the frozen date, the span, whether goals count, and an
        // account name (empty for the total). It then gives today's expected balance, a map of
        // only the days to check, the date and value of the minimum, the first negative day and
        // the movement count.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<int>("dias");
        QTest::addColumn<bool>("metas");
        QTest::addColumn<QString>("cuenta"); // empty: the total
        QTest::addColumn<double>("saldoHoy");
        QTest::addColumn<Saldos>("saldos");
        QTest::addColumn<QDate>("fechaMinimo");
        QTest::addColumn<double>("minimo");
        QTest::addColumn<QDate>("primerNegativo"); // invalid: never
        QTest::addColumn<int>("movimientos");      // of that account, or of all

        // 5000 - 1200 on Jan 31, - 1200 on Feb 28 (clamped); the next one,
        // Mar 28 (the clamped day carries on), is past Mar 16.
        QTest::newRow("rent on the 31st through February")
            << QStringLiteral("alquilerFinDeMes") << kHoy << 60 << false << QStringLiteral("Bank") << 5000.0
            << Saldos{{d(2026, 1, 30), 5000}, {d(2026, 1, 31), 3800}, {d(2026, 2, 27), 3800}, {d(2026, 2, 28), 2600}, {d(2026, 3, 16), 2600}}
            << d(2026, 2, 28) << 2600.0 << QDate() << 2;
        // 90 days reach Mar 28: 2600 - 1200.
        QTest::newRow("rent, 90 days") << QStringLiteral("alquilerFinDeMes") << kHoy << 90 << false << QString() << 5000.0
                                       << Saldos{{d(2026, 3, 27), 2600}, {d(2026, 3, 28), 1400}, {d(2026, 4, 15), 1400}} << d(2026, 3, 28) << 1400.0
                                       << QDate() << 3;
        // 2028 is a leap year: Jan 31, Feb 29, Mar 29.
        QTest::newRow("rent through a leap February")
            << QStringLiteral("alquilerBisiesto") << d(2028, 1, 20) << 90 << false << QStringLiteral("Bank") << 5000.0
            << Saldos{{d(2028, 2, 28), 3800}, {d(2028, 2, 29), 2600}, {d(2028, 3, 28), 2600}, {d(2028, 3, 29), 1400}} << d(2028, 3, 29) << 1400.0
            << QDate() << 3;
        // 100 - 40 on Jan 29, Feb 5 and Feb 12: 60, 20, -20.
        QTest::newRow("weekly across a month end") << QStringLiteral("semanalCruzaMes") << kHoy << 30 << false << QStringLiteral("Cash") << 100.0
                                                   << Saldos{{d(2026, 1, 28), 100}, {d(2026, 1, 29), 60},  {d(2026, 2, 4), 60},
                                                             {d(2026, 2, 5), 20},   {d(2026, 2, 12), -20}, {d(2026, 2, 14), -20}}
                                                   << d(2026, 2, 12) << -20.0 << d(2026, 2, 12) << 3;
        // Bank: 1000 - 300 - 100; Savings: 400, then + 250 on Feb 1.
        QTest::newRow("transfer: sender") << QStringLiteral("transferencia") << kHoy << 30 << false << QStringLiteral("Bank") << 600.0
                                          << Saldos{{kHoy, 600}, {d(2026, 2, 14), 600}} << kHoy << 600.0 << QDate() << 0;
        // Savings: 0 + 300 + 100 = 400 today, and 650 from Feb 1 with the payroll; one movement.
        QTest::newRow("transfer: receiver") << QStringLiteral("transferencia") << kHoy << 30 << false << QStringLiteral("Savings") << 400.0
                                            << Saldos{{d(2026, 1, 31), 400}, {d(2026, 2, 1), 650}} << kHoy << 400.0 << QDate() << 1;
        // Bank's 600 plus Savings' 400 is the 1000 the accounts started with; only the payroll
        // adds, giving 1250 from Feb 1.
        QTest::newRow("transfer: total unchanged by it") << QStringLiteral("transferencia") << kHoy << 30 << false << QString() << 1000.0
                                                         << Saldos{{kHoy, 1000}, {d(2026, 2, 1), 1250}} << kHoy << 1000.0 << QDate() << 1;
        // The paused gym item leaves 500 flat and no movements. With a flat series the minimum is
        // dated today, the first of the equal days, as the rent rows' Feb 28 also shows.
        QTest::newRow("paused item") << QStringLiteral("pausada") << kHoy << 30 << false << QStringLiteral("Bank") << 500.0
                                     << Saldos{{d(2026, 1, 20), 500}, {d(2026, 2, 14), 500}} << kHoy << 500.0 << QDate() << 0;
        // On Jan 20, 310 of 620 spent: 310 left over Jan 20..31, 12 days:
        // 31000 cents = 12 x 2583 + 4, the first four days 25.84.
        // 1690 - 25.84 on the 20th; 1690 - 310 from the 31st; nothing in February.
        QTest::newRow("budget half spent on the 20th")
            << QStringLiteral("presupuestoMitad") << d(2026, 1, 20) << 30 << false << QStringLiteral("Bank") << 1690.0
            << Saldos{{d(2026, 1, 20), 1664.16}, {d(2026, 1, 23), 1586.64}, {d(2026, 1, 24), 1560.81}, {d(2026, 1, 31), 1380}, {d(2026, 2, 19), 1380}}
            << d(2026, 1, 31) << 1380.0 << QDate() << 12;
        // Wallet keeps its 50 and gets no movements.
        QTest::newRow("budget: other account untouched")
            << QStringLiteral("presupuestoMitad") << d(2026, 1, 20) << 30 << false << QStringLiteral("Wallet") << 50.0 << Saldos{{d(2026, 1, 31), 50}}
            << d(2026, 1, 20) << 50.0 << QDate() << 0;
        // 500 assigned, 200 of it a recurring item on the 25th: 300 left over
        // 12 days, 25 a day. 2000 - 25 x 6 - 200 on the 25th; 1500 at month end.
        QTest::newRow("budget beside a recurring item of its category")
            << QStringLiteral("presupuestoConRecurrente") << d(2026, 1, 20) << 30 << false << QStringLiteral("Bank") << 2000.0
            << Saldos{{d(2026, 1, 20), 1975}, {d(2026, 1, 25), 1650}, {d(2026, 1, 31), 1500}} << d(2026, 1, 31) << 1500.0 << QDate() << 13;
        // 450 spent of 300: nothing left to spend, and nothing given back.
        QTest::newRow("budget overspent") << QStringLiteral("presupuestoExcedido") << d(2026, 1, 20) << 30 << false << QStringLiteral("Bank")
                                          << 1550.0 << Saldos{{d(2026, 1, 20), 1550}, {d(2026, 1, 31), 1550}, {d(2026, 2, 19), 1550}}
                                          << d(2026, 1, 20) << 1550.0 << QDate() << 0;
        // Zero throughout; a zero balance is not negative, so primerNegativo stays invalid.
        QTest::newRow("account with no movements") << QStringLiteral("sinMovimientos") << kHoy << 30 << false << QStringLiteral("Empty") << 0.0
                                                   << Saldos{{kHoy, 0}, {d(2026, 2, 14), 0}} << kHoy << 0.0 << QDate() << 0;
        // Due Dec 10 and Jan 10, neither confirmed: both today, once each;
        // then Feb 10. 1000 - 200 today, - 100 on Feb 10.
        QTest::newRow("overdue item counted once") << QStringLiteral("vencida") << kHoy << 30 << false << QStringLiteral("Bank") << 1000.0
                                                   << Saldos{{kHoy, 800}, {d(2026, 2, 9), 800}, {d(2026, 2, 10), 700}} << d(2026, 2, 10) << 700.0
                                                   << QDate() << 3;
        // 1200 by Jul 15 midnight: 179 whole days from 10:00 today, 6 months
        // of 30 days, 200 a month; set aside on Feb 1 and Mar 1.
        QTest::newRow("goals when asked") << QStringLiteral("metas") << kHoy << 45 << true << QStringLiteral("Bank") << 1000.0
                                          << Saldos{{d(2026, 1, 31), 1000}, {d(2026, 2, 1), 800}, {d(2026, 3, 1), 600}} << d(2026, 3, 1) << 600.0
                                          << QDate() << 2;
        // Without goals nothing is set aside: 1000 through Mar 1 and no movements.
        QTest::newRow("goals not asked") << QStringLiteral("metas") << kHoy << 45 << false << QStringLiteral("Bank") << 1000.0
                                         << Saldos{{d(2026, 3, 1), 1000}} << kHoy << 1000.0 << QDate() << 0;
    }

    void saldosDiarios()
    {
        QFETCH(QString, caso);
        QFETCH(QDate, hoy);
        QFETCH(int, dias);
        QFETCH(bool, metas);
        QFETCH(QString, cuenta);
        QFETCH(double, saldoHoy);
        QFETCH(Saldos, saldos);
        QFETCH(QDate, fechaMinimo);
        QFETCH(double, minimo);
        QFETCH(QDate, primerNegativo);
        QFETCH(int, movimientos);

        // The time is fixed at 10:00 because goal pacing counts whole days from the current time,
        // not from midnight.
        Reloj::establecer(QDateTime(hoy, QTime(10, 0)));
        montar(caso);
        // The options are {span in days, include goals}.
        const Prevision p = ServicioPrevision::calcular({dias, metas});

        QCOMPARE(p.desde, hoy);
        QCOMPARE(p.hasta(), hoy.addDays(dias));
        SerieSaldos serie = p.total;
        int cuantos = p.movimientos.size();
        // A non-empty account name switches from the total to that account's series and to its
        // movements alone, fetched by id through movimientosDe().
        if (!cuenta.isEmpty()) {
            const PrevisionCuenta *c = nullptr;
            for (const PrevisionCuenta &pc : p.cuentas)
                if (pc.cuenta.nombre == cuenta)
                    c = &pc;
            QVERIFY(c);
            serie = c->serie;
            cuantos = p.movimientosDe(*c->cuenta.id).size();
            // Today's balance is the accounts screen's.
            QCOMPARE(serie.saldoHoy, CuentaRepositorio().calcularSaldoActual(*c->cuenta.id));
        }
        QCOMPARE(serie.saldoHoy, saldoHoy);
        // hasta() is desde plus dias with both ends included, so the series holds dias + 1
        // balances, index 0 being today.
        QCOMPARE(serie.saldos.size(), dias + 1);
        // Only the listed days are checked, indexed by days from today. Adding 1.0 to both sides
        // lets qFuzzyCompare handle a zero balance, which it cannot compare against 0.0 directly.
        for (auto it = saldos.cbegin(); it != saldos.cend(); ++it)
            QVERIFY2(qFuzzyCompare(1.0 + serie.saldos.at(int(hoy.daysTo(it.key()))), 1.0 + it.value()),
                     qPrintable(QStringLiteral("%1: %2, expected %3")
                                    .arg(it.key().toString(Qt::ISODate))
                                    .arg(serie.saldos.at(int(hoy.daysTo(it.key()))))
                                    .arg(it.value())));
        QCOMPARE(serie.minimo.fecha, fechaMinimo);
        QCOMPARE(serie.minimo.saldo, minimo);
        // No negative day gives an empty optional, mapped to the invalid date the data uses for
        // never.
        QCOMPARE(serie.primerDiaNegativo.value_or(QDate()), primerNegativo);
        QCOMPARE(cuantos, movimientos);
    }

    // Every step says where it comes from, and the running balances are the
    // day series' own figures.
    void cadaMovimientoExplicaSuOrigen()
    {
        // Today is Jan 20, so the 30-day span ends Feb 19.
        Reloj::establecer(QDateTime(d(2026, 1, 20), QTime(10, 0)));
        const qint64 banco = cuenta(QStringLiteral("Bank"), 2000);
        const qint64 caja = cuenta(QStringLiteral("Cash"), 80);
        // Rent due Jan 10 and not confirmed is overdue. It appears today with vencidaDesde Jan 10,
        // and again on Feb 10 as an ordinary step.
        const qint64 alquiler = recurrenteCon(QStringLiteral("Rent"), 900, QStringLiteral("gasto"), banco, QStringLiteral("2026-01-10"),
                                              QStringLiteral("mensual"));
        // Fortnightly from Jan 30: Jan 30 and Feb 13 fall inside the span, Feb 27 does not.
        const qint64 sueldo = recurrenteCon(QStringLiteral("Salary"), 1500, QStringLiteral("ingreso"), caja, QStringLiteral("2026-01-30"),
                                            QStringLiteral("quincenal"));
        // 120 for January spread over Jan 20..31, 12 days: 10 a day.
        asignar(kComida, QStringLiteral("2026-01"), 120);
        const qint64 viaje = meta(kPersonal, QStringLiteral("Trip"), 600);
        // A goal of 600 by Dec 1 with goals on; only its Feb 1 set-aside falls inside the span.
        fechaMeta(viaje, QStringLiteral("2026-12-01"));

        const Prevision p = ServicioPrevision::calcular({30, true});

        QList<MovimientoPrevisto> vencidos, presupuesto, metas, sueldos;
        for (const MovimientoPrevisto &m : p.movimientos) {
            // Every movement must come from one of three origins; each is checked against the item
            // that made it and sorted into a list.
            switch (m.origen) {
            case OrigenPrevisto::recurrente:
                if (m.origenId == alquiler) {
                    QCOMPARE(m.descripcion, QStringLiteral("Rent"));
                    QCOMPARE(m.monto, -900.0);
                    // Only the overdue instance carries vencidaDesde; the Feb 10 rent does not and
                    // stays out of the list.
                    if (m.vencidaDesde)
                        vencidos << m;
                } else {
                    QCOMPARE(m.origenId, sueldo);
                    QCOMPARE(m.monto, 1500.0);
                    sueldos << m;
                }
                break;
            case OrigenPrevisto::presupuesto:
                QCOMPARE(m.origenId, kComida);
                QCOMPARE(m.cuentaId, banco);
                // Budget steps carry a codigoSemilla.
                QCOMPARE(m.codigoSemilla.has_value(), true);
                presupuesto << m;
                break;
            case OrigenPrevisto::meta:
                QCOMPARE(m.origenId, viaje);
                QCOMPARE(m.descripcion, QStringLiteral("Trip"));
                metas << m;
                break;
            }
        }
        QCOMPARE(vencidos.size(), 1);
        QCOMPARE(vencidos.first().vencidaDesde, d(2026, 1, 10));
        QCOMPARE(vencidos.first().fecha, d(2026, 1, 20));
        QCOMPARE(sueldos.size(), 2); // Jan 30, Feb 13
        QCOMPARE(sueldos.last().fecha, d(2026, 2, 13));
        QCOMPARE(presupuesto.size(), 12); // 10 a day, Jan 20..31
        QCOMPARE(metas.size(), 1);        // Feb 1
        QCOMPARE(metas.first().fecha, d(2026, 2, 1));

        // The running balances follow each account's steps and meet the day series.
        QMap<qint64, double> saldo{{banco, 2000}, {caja, 80}};
        double total = 2080;
        QDate anterior = p.desde;
        for (const MovimientoPrevisto &m : p.movimientos) {
            // Movements come in date order, never before today.
            QVERIFY(m.fecha >= anterior);
            anterior = m.fecha;
            saldo[m.cuentaId] += m.monto;
            total += m.monto;
            QVERIFY(qFuzzyCompare(m.saldoCuenta, saldo[m.cuentaId]));
            QVERIFY(qFuzzyCompare(m.saldoTotal, total));
        }
        // The replay ends where both the total series and Bank's series end.
        QVERIFY(qFuzzyCompare(p.total.saldos.last(), total));
        QVERIFY(qFuzzyCompare(p.cuenta(banco)->serie.saldos.last(), saldo[banco]));
        // On every day, the total is the sum of the two accounts.
        for (int i = 0; i <= p.dias; ++i)
            QVERIFY(qFuzzyCompare(1.0 + p.total.saldos[i], 1.0 + p.cuenta(banco)->serie.saldos[i] + p.cuenta(caja)->serie.saldos[i]));
    }

    void archivadasYPausadasNoCuentan()
    {
        Reloj::establecer(QDateTime(kHoy, QTime(10, 0)));
        const qint64 banco = cuenta(QStringLiteral("Bank"), 100);
        // An account created with false is left out: it is not in cuentas and not in the total of
        // 100, and its daily 50 item yields no movements.
        const qint64 vieja = cuenta(QStringLiteral("Old"), 500, false);
        recurrenteCon(QStringLiteral("Old rent"), 50, QStringLiteral("gasto"), vieja, QStringLiteral("2026-01-20"), QStringLiteral("diaria"));
        const Prevision p = ServicioPrevision::calcular({30, false});
        QCOMPARE(p.cuentas.size(), 1);
        QCOMPARE(p.cuentas.first().cuenta.id, banco);
        QCOMPARE(p.total.saldoHoy, 100.0);
        QVERIFY(p.movimientos.isEmpty());
    }

    void rechazaUnPlazoFueraDeRango_data()
    {
        QTest::addColumn<int>("dias");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -30;
        // One day past kDiasMaximos is refused, as are zero and negative spans; each throws
        // ErrorArgumentoInvalido.
        QTest::newRow("over a year") << ServicioPrevision::kDiasMaximos + 1;
    }

    void rechazaUnPlazoFueraDeRango()
    {
        QFETCH(int, dias);
        QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, ServicioPrevision::calcular({dias, false}));
    }

    void rechazaUnaFechaIlegible()
    {
        Reloj::establecer(QDateTime(kHoy, QTime(10, 0)));
        const qint64 banco = cuenta(QStringLiteral("Bank"), 100);
        // A start date that cannot be parsed makes the whole calculation throw rather than skip
        // the item.
        recurrenteCon(QStringLiteral("Bad"), 10, QStringLiteral("gasto"), banco, QStringLiteral("someday"), QStringLiteral("mensual"));
        QVERIFY_THROWS_EXCEPTION(ErrorArgumentoInvalido, ServicioPrevision::calcular({30, false}));
    }
};

ORDAVI_TEST_MAIN(PruebaServicioPrevision)
#include "test_servicio_prevision.moc"
