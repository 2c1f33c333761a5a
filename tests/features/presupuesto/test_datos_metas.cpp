// The goals screen's loader and rules, without widgets.
#include "comun/entorno_prueba.h"
#include "database/repositorios/meta_ahorro_repositorio.h"
#include "features/presupuesto/datos_metas.h"
#include "comun/libro_prueba.h"
#include "features/presupuesto/reglas_metas.h"
#include "preferencias/idioma.h"
#include "utilidades/reloj.h"

using namespace libro_prueba;

namespace {

// Builds a goal and its progress in memory only, for the rule tests that need no database. The
// goal is active and in space 1. Its date, creation time and completed flag default to none,
// kCreado and false.
ProgresoMeta suelta(qint64 id, const QString &nombre, double objetivo, double progreso, std::optional<QString> fecha = std::nullopt,
                    const QString &creado = kCreado, bool completada = false)
{
    ProgresoMeta p;
    p.meta.id = id;
    // Every goal built here sits in space 1, which is why validarNombre accepts a clashing name
    // when asked about space 2.
    p.meta.ambitoId = 1;
    p.meta.nombre = nombre;
    p.meta.montoObjetivo = objetivo;
    p.meta.fechaObjetivo = fecha;
    p.meta.creadoEn = creado;
    p.meta.completada = completada;
    p.meta.activa = true;
    p.progreso = progreso;
    return p;
}

// Keeps the goals' order, so one QCOMPARE of names checks a whole ordering.
QStringList nombres(const QList<ProgresoMeta> &metas)
{
    QStringList r;
    for (const ProgresoMeta &m : metas)
        r << m.meta.nombre;
    return r;
}

// The fixed present for every test: init installs it as the clock and the rule tests pass it in
// directly. Due dates are day offsets from its date, and the 10:30 time makes a date N days on a
// little less than N whole days away.
const QDateTime kAhora(QDate(2026, 3, 18), QTime(10, 30));

} // namespace

// Registered so QTest::addColumn and QFETCH can carry these types in data tables.
Q_DECLARE_METATYPE(ReglasMetas::Sugerencia::Tipo)
Q_DECLARE_METATYPE(ProgresoMeta)

class PruebaDatosMetas : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests, so every expected text below is in English, with amounts written
    // like $1,000.00.
    void initTestCase() { idioma::aplicar(QStringLiteral("en")); }

    // Each test starts from a fresh environment and the fixed clock; cleanup resets again so
    // nothing stored leaks into the next test.
    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(kAhora);
    }
    void cleanup() { EntornoPrueba::reiniciar(); }

    void sugerencia_data()
    {
        QTest::addColumn<int>("diasHastaFecha"); // -1000: no date
        QTest::addColumn<double>("progreso");
        QTest::addColumn<ReglasMetas::Sugerencia::Tipo>("tipo");
        QTest::addColumn<int>("meses");
        QTest::addColumn<QString>("texto");
        using T = ReglasMetas::Sugerencia::Tipo;
        // With a target of 1000 and 250 saved, 750 remains; 45 days away is 2 months, so 750 / 2 =
        // 375 a month.
        QTest::newRow("45 dias") << 45 << 250.0 << T::mensual << 2 << QStringLiteral("Save $375.00/month to make it");
        // Ten days is less than a month but counts as one, so the whole 750 is asked for at once.
        QTest::newRow("10 dias") << 10 << 250.0 << T::mensual << 1 << QStringLiteral("Save $750.00/month to make it");
        // Midnight tomorrow is less than a whole day away: still one month.
        QTest::newRow("manana") << 1 << 250.0 << T::mensual << 1 << QStringLiteral("Save $750.00/month to make it");
        // A date 31 days on is 30 whole days and a bit away: one month.
        QTest::newRow("31 dias") << 31 << 0.0 << T::mensual << 1 << QStringLiteral("Save $1,000.00/month to make it");
        // 32 days on is 31 whole days and a bit, which tips into a second month: 1000 / 2 = 500.
        QTest::newRow("32 dias") << 32 << 0.0 << T::mensual << 2 << QStringLiteral("Save $500.00/month to make it");
        // A date of today is already past at 10:30, so it is due like yesterday, with no months.
        QTest::newRow("hoy") << 0 << 250.0 << T::vencida << 0 << QStringLiteral("Past due");
        QTest::newRow("ayer") << -1 << 250.0 << T::vencida << 0 << QStringLiteral("Past due");
        // Without a target date there is nothing to suggest, and the text is empty.
        QTest::newRow("sin fecha") << -1000 << 250.0 << T::ninguna << 0 << QString();
        // Reaching the target silences the suggestion while the date is still ahead; the next row
        // shows it also wins over a passed date.
        QTest::newRow("alcanzada") << 45 << 1000.0 << T::ninguna << 0 << QString();
        QTest::newRow("alcanzada y vencida") << -3 << 1200.0 << T::ninguna << 0 << QString();
    }

    void sugerencia()
    {
        QFETCH(int, diasHastaFecha);
        QFETCH(double, progreso);
        QFETCH(ReglasMetas::Sugerencia::Tipo, tipo);
        QFETCH(int, meses);
        QFETCH(QString, texto);
        std::optional<QString> fecha;
        // -1000 leaves the date unset; any other offset becomes an ISO yyyy-MM-dd date counted
        // from the fixed present.
        if (diasHastaFecha != -1000)
            fecha = kAhora.date().addDays(diasHastaFecha).toString(Qt::ISODate);
        const ProgresoMeta m = suelta(1, QStringLiteral("Viaje"), 1000, progreso, fecha);
        // The rule takes the moment to compare against as an argument instead of reading the
        // clock.
        const ReglasMetas::Sugerencia s = ReglasMetas::sugerencia(m, kAhora);
        QCOMPARE(s.tipo, tipo);
        QCOMPARE(s.meses, meses);
        // The text comes from the suggestion alone, so type, months and amount must all be right
        // for it to match.
        QCOMPARE(ReglasMetas::textoSugerencia(s), texto);
    }

    void alcanzada_data()
    {
        QTest::addColumn<double>("objetivo");
        QTest::addColumn<double>("progreso");
        QTest::addColumn<bool>("completada");
        QTest::addColumn<bool>("alcanzada");
        QTest::newRow("a medias") << 1000.0 << 250.0 << false << false;
        QTest::newRow("justo") << 1000.0 << 1000.0 << false << true;
        // 0.1 + 0.2 is not exactly 0.3 as a double, and the goal must still count as reached.
        QTest::newRow("centavos justos") << 0.3 << 0.1 + 0.2 << false << true;
        QTest::newRow("pasada") << 1000.0 << 1500.0 << false << true;
        // The completed flag alone makes a goal reached, whatever its progress.
        QTest::newRow("marcada a mano") << 1000.0 << 0.0 << true << true;
    }

    void alcanzada()
    {
        QFETCH(double, objetivo);
        QFETCH(double, progreso);
        QFETCH(bool, completada);
        QFETCH(bool, alcanzada);
        // The date and creation time are passed at their defaults only to reach the completed
        // flag.
        QCOMPARE(ReglasMetas::alcanzada(suelta(1, QStringLiteral("x"), objetivo, progreso, std::nullopt, kCreado, completada)), alcanzada);
    }

    void orden_data()
    {
        QTest::addColumn<QList<ProgresoMeta>>("metas");
        QTest::addColumn<QStringList>("orden");
        // Wraps a literal as the optional ISO due date that goals store.
        const auto f = [](const char *t) { return std::optional<QString>(QString::fromLatin1(t)); };
        // A goal with a date comes before one without, whatever their input order.
        QTest::newRow("con fecha antes que sin fecha")
            << QList<ProgresoMeta>{suelta(1, QStringLiteral("Sin fecha"), 100, 0), suelta(2, QStringLiteral("Con fecha"), 100, 0, f("2027-01-01"))}
            << QStringList{QStringLiteral("Con fecha"), QStringLiteral("Sin fecha")};
        // Dated goals go by date, earliest first, so an overdue date leads even though it has
        // passed.
        QTest::newRow("la fecha mas cercana primero")
            << QList<ProgresoMeta>{suelta(1, QStringLiteral("Lejana"), 100, 0, f("2028-05-01")),
                                   suelta(2, QStringLiteral("Vencida"), 100, 0, f("2025-01-01")),
                                   suelta(3, QStringLiteral("Cercana"), 100, 0, f("2026-04-01"))}
            << QStringList{QStringLiteral("Vencida"), QStringLiteral("Cercana"), QStringLiteral("Lejana")};
        // Reached goals go after all others, newest creation time first. Vieja is reached by
        // progress (100 of 100) and Nueva by its flag, and Nueva's date does not lift it among the
        // dated goals. 99.99 of 100 is not reached.
        QTest::newRow("alcanzadas al final, la mas nueva primero")
            << QList<ProgresoMeta>{suelta(1, QStringLiteral("Vieja alcanzada"), 100, 100, std::nullopt, QStringLiteral("2024-01-01T00:00:00.000")),
                                   suelta(2, QStringLiteral("Sin fecha"), 100, 10),
                                   suelta(3, QStringLiteral("Nueva alcanzada"), 100, 0, f("2026-01-01"), QStringLiteral("2025-06-01T00:00:00.000"), true),
                                   suelta(4, QStringLiteral("Con fecha"), 100, 99.99, f("2030-01-01"))}
            << QStringList{QStringLiteral("Con fecha"), QStringLiteral("Sin fecha"), QStringLiteral("Nueva alcanzada"),
                           QStringLiteral("Vieja alcanzada")};
        // Goals with equal keys keep their input order: C before D on the same date, then A before
        // B without dates.
        QTest::newRow("iguales en el orden de llegada")
            << QList<ProgresoMeta>{suelta(1, QStringLiteral("A"), 100, 0), suelta(2, QStringLiteral("B"), 100, 0),
                                   suelta(3, QStringLiteral("C"), 100, 0, f("2027-01-01")), suelta(4, QStringLiteral("D"), 100, 0, f("2027-01-01"))}
            << QStringList{QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("B")};
    }

    void orden()
    {
        QFETCH(QList<ProgresoMeta>, metas);
        QFETCH(QStringList, orden);
        // The sorted result is compared by names alone.
        QCOMPARE(nombres(ReglasMetas::ordenar(metas)), orden);
    }

    void validarNombre_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<qint64>("ambito");
        QTest::addColumn<qint64>("editada"); // 0: a new goal
        QTest::addColumn<QString>("error");
        // Expected message when the name clashes with another goal of the same space.
        const QString repetido = QStringLiteral("A goal with that name already exists in this space.");
        // A name of only spaces counts as empty, so the name is trimmed before any check.
        QTest::newRow("vacio") << QStringLiteral("   ") << qint64(1) << qint64(0) << QStringLiteral("Name is required.");
        // Trimmed, " A " has one character, below the two-character minimum.
        QTest::newRow("una letra") << QStringLiteral(" A ") << qint64(1) << qint64(0) << QStringLiteral("Name must be at least 2 characters.");
        QTest::newRow("libre") << QStringLiteral("Coche") << qint64(1) << qint64(0) << QString();
        // Names clash regardless of letter case, the accented capital included; the next row adds
        // surrounding spaces.
        QTest::newRow("igual en mayusculas") << QStringLiteral("VIAJE A JAPÓN") << qint64(1) << qint64(0) << repetido;
        QTest::newRow("igual con espacios") << QStringLiteral("  viaje a japón ") << qint64(1) << qint64(0) << repetido;
        // Editing goal 10 under its own name is no clash, since the goal being edited is left out
        // of the comparison.
        QTest::newRow("la propia meta") << QStringLiteral("Viaje a Japón") << qint64(1) << qint64(10) << QString();
        // "fondo" matches the stored " Fondo ", so stored names are trimmed as well before
        // comparing. Editing goal 10 does not shield goal 11.
        QTest::newRow("otra meta al editar") << QStringLiteral("fondo") << qint64(1) << qint64(10) << repetido;
        // Only goals of the same space count, and every listed goal is in space 1.
        QTest::newRow("otro ambito") << QStringLiteral("Viaje a Japón") << qint64(2) << qint64(0) << QString();
    }

    void validarNombre()
    {
        QFETCH(QString, nombre);
        QFETCH(qint64, ambito);
        QFETCH(qint64, editada);
        QFETCH(QString, error);
        // One stored name carries spaces of its own.
        const QList<ProgresoMeta> lista{suelta(10, QStringLiteral("Viaje a Japón"), 100, 0), suelta(11, QStringLiteral(" Fondo "), 100, 0)};
        // An editada of 0 becomes no edited goal, that is, a new one.
        QCOMPARE(ReglasMetas::validarNombre(nombre, lista, ambito, editada ? std::optional<qint64>(editada) : std::nullopt), error);
    }

    void validarMonto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("error");
        QTest::addColumn<double>("valor");
        const QString invalido = QStringLiteral("Enter a valid number greater than 0.");
        // Whitespace only is reported as missing rather than invalid. Every refused row expects 0
        // through value_or, whether leerMonto gives nothing or zero.
        QTest::newRow("vacio") << QStringLiteral(" ") << QStringLiteral("Amount is required.") << 0.0;
        // A comma followed by three digits reads as a thousands separator.
        QTest::newRow("con miles") << QStringLiteral("1,500") << QString() << 1500.0;
        QTest::newRow("pegado con decimales") << QStringLiteral("1,500.00") << QString() << 1500.0;
        QTest::newRow("centavos") << QStringLiteral("0.01") << QString() << 0.01;
        // A target of zero or below gets the same message as text that is not a number.
        QTest::newRow("cero") << QStringLiteral("0") << invalido << 0.0;
        QTest::newRow("negativo") << QStringLiteral("-1") << invalido << 0.0;
        QTest::newRow("letras") << QStringLiteral("mil") << invalido << 0.0;
        // Four digits after the comma cannot be a thousands group, so they are read as decimals
        // and refused for going past cents.
        QTest::newRow("fraccion de centavo") << QStringLiteral("12,3456") << QStringLiteral("Use at most two decimals (cents).") << 0.0;
        // Above the $999,999,999.99 ceiling the amount is refused rather than clamped.
        QTest::newRow("demasiado grande") << QStringLiteral("2,000,000,000") << QStringLiteral("Amount must be at most $999,999,999.99.") << 0.0;
    }

    void validarMonto()
    {
        QFETCH(QString, texto);
        QFETCH(QString, error);
        QFETCH(double, valor);
        QCOMPARE(ReglasMetas::validarMonto(texto), error);
        QCOMPARE(ReglasMetas::leerMonto(texto).value_or(0), valor);
    }

    void fechaPorDefecto_data()
    {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QDate>("fecha");
        // The default due date is three months on, on the same day of the month.
        QTest::newRow("dia corriente") << QDate(2026, 3, 18) << QDate(2026, 6, 18);
        // Where that day does not exist, the extra days run into the next month. 30 February 2026
        // is two days past 28 February, giving 2 March.
        QTest::newRow("30 de noviembre") << QDate(2025, 11, 30) << QDate(2026, 3, 2);
        // In a leap year February has 29 days, so the same overflow is one day: 1 March 2024.
        QTest::newRow("30 de noviembre antes de bisiesto") << QDate(2023, 11, 30) << QDate(2024, 3, 1);
        // 31 June is one day past 30 June, giving 1 July; the day is not clamped to the month's
        // end.
        QTest::newRow("31 de marzo") << QDate(2026, 3, 31) << QDate(2026, 7, 1);
        // Crossing a year end moves the year along with the month.
        QTest::newRow("cambio de ano") << QDate(2026, 12, 5) << QDate(2027, 3, 5);
    }

    void fechaPorDefecto()
    {
        QFETCH(QDate, hoy);
        QFETCH(QDate, fecha);
        QCOMPARE(ReglasMetas::fechaPorDefecto(hoy), fecha);
    }

    void lineaProgreso()
    {
        // Progress and target are shown as currency. A due date, when set, follows a middle dot in
        // long English form.
        QCOMPARE(ReglasMetas::lineaProgreso(suelta(1, QStringLiteral("x"), 1000, 250)), QStringLiteral("$250.00 of $1,000.00"));
        QCOMPARE(ReglasMetas::lineaProgreso(suelta(1, QStringLiteral("x"), 1000, 250, QStringLiteral("2026-05-02"))),
                 QStringLiteral("$250.00 of $1,000.00 · Due May 2, 2026"));
    }

    void construir_data()
    {
        QTest::addColumn<bool>("conFecha");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QString>("notas");
        QTest::addColumn<QString>("fechaGuardada"); // empty: none
        QTest::addColumn<QString>("descripcion");   // empty: none
        // Notes are trimmed before they are stored, and the date is stored as ISO yyyy-MM-dd.
        QTest::newRow("con fecha y notas") << true << QDate(2026, 9, 1) << QStringLiteral("  para el verano ") << QStringLiteral("2026-09-01")
                                           << QStringLiteral("para el verano");
        // Switched on but the date cleared with the close mark.
        QTest::newRow("interruptor sin fecha") << true << QDate() << QString() << QString() << QString();
        // With the switch off the chosen date is dropped, and notes of only spaces store no
        // description.
        QTest::newRow("interruptor apagado") << false << QDate(2026, 9, 1) << QStringLiteral("   ") << QString() << QString();
    }

    void construir()
    {
        QFETCH(bool, conFecha);
        QFETCH(QDate, fecha);
        QFETCH(QString, notas);
        QFETCH(QString, fechaGuardada);
        QFETCH(QString, descripcion);
        // EntradaMeta holds the form's raw text; construir trims the name and reads the amount,
        // here "1,500" as 1500.
        EntradaMeta e;
        e.ambitoId = 3;
        e.nombre = QStringLiteral("  Viaje ");
        e.monto = QStringLiteral("1,500");
        e.notas = notas;
        e.conFecha = conFecha;
        // A cleared date is an invalid QDate, which leaves the form's date unset.
        if (fecha.isValid())
            e.fecha = fecha;
        // With no previous goal the result is a new one: no id, active, not completed, created at
        // the moment passed in.
        const MetaAhorro nueva = ReglasMetas::construir(e, std::nullopt, kAhora);
        QVERIFY(!nueva.id);
        QCOMPARE(nueva.ambitoId, qint64(3));
        QCOMPARE(nueva.nombre, QStringLiteral("Viaje"));
        QCOMPARE(nueva.montoObjetivo, 1500.0);
        QCOMPARE(nueva.fechaObjetivo.value_or(QString()), fechaGuardada);
        QCOMPARE(nueva.descripcion.value_or(QString()), descripcion);
        QVERIFY(nueva.activa);
        QVERIFY(!nueva.completada);
        // The creation time is that moment in ISO form with milliseconds.
        QCOMPARE(nueva.creadoEn, QStringLiteral("2026-03-18T10:30:00.000"));

        // Editing keeps the space, the flags and the creation time.
        MetaAhorro previa = nueva;
        previa.id = 9;
        previa.ambitoId = 4;
        previa.completada = true;
        previa.creadoEn = kCreado;
        // The form's space 3 and the later moment are both ignored here. Id 9, space 4, the
        // completed flag and kCreado come from the previous goal, while the date still follows the
        // form.
        const MetaAhorro editada = ReglasMetas::construir(e, previa, kAhora.addDays(3));
        QCOMPARE(editada.id, std::optional<qint64>(9));
        QCOMPARE(editada.ambitoId, qint64(4));
        QVERIFY(editada.completada);
        QCOMPARE(editada.creadoEn, kCreado);
        QCOMPARE(editada.fechaObjetivo.value_or(QString()), fechaGuardada);
    }

    void notasHasta200Caracteres()
    {
        EntradaMeta e;
        e.nombre = QStringLiteral("Viaje");
        e.monto = QStringLiteral("10");
        // 250 characters of notes are stored as 200.
        e.notas = QString(250, QLatin1Char('n'));
        QCOMPARE(ReglasMetas::construir(e, std::nullopt, kAhora).descripcion->size(), 200);
    }

    // ---- The loaders ------------------------------------------------------------

    void ambitosYEleccion()
    {
        // ambito takes a name, whether it is active and its kind, so the archived space is created
        // inactive.
        const qint64 personal = ambitoPersonal();
        const qint64 negocio = ambito(QStringLiteral("Estudio"), true, QStringLiteral("negocio"));
        const qint64 archivado = ambito(QStringLiteral("Viejo"), false);
        // Only active spaces are loaded for the selector.
        const DatosAmbitosMetas d = DatosAmbitosMetas::cargar();
        QList<qint64> ids;
        for (const Ambito &a : d.ambitos)
            ids << *a.id;
        QVERIFY(ids.contains(personal));
        QVERIFY(ids.contains(negocio));
        QVERIFY(!ids.contains(archivado));
        // elegir returns the asked-for space when it is among the loaded ones.
        QCOMPARE(d.elegir(negocio)->id, std::optional<qint64>(negocio));
        // An id that is not loaded, like the archived space's, falls back to the first loaded
        // space, and so does no id at all.
        QCOMPARE(d.elegir(archivado)->id, d.ambitos.first().id);
        QCOMPARE(d.elegir(std::nullopt)->id, d.ambitos.first().id);
        // With no spaces loaded there is nothing to choose, whatever id is asked for.
        QVERIFY(!DatosAmbitosMetas().elegir(personal));
    }

    // One grouped read gives what the repository gives goal by goal.
    void progresoComoElRepositorio()
    {
        const qint64 personal = ambitoPersonal();
        const qint64 otro = ambito(QStringLiteral("Casa"));
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        const qint64 viaje = meta(personal, QStringLiteral("Viaje"), 1000, QStringLiteral("2024-01-01T00:00:00.000"));
        const qint64 coche = meta(personal, QStringLiteral("Coche"), 500, QStringLiteral("2024-02-01T00:00:00.000"));
        const qint64 vacia = meta(personal, QStringLiteral("Vacia"), 300, QStringLiteral("2024-03-01T00:00:00.000"));
        // A goal of another space, and one archived below, must not appear in the personal list.
        const qint64 ajena = meta(otro, QStringLiteral("Ajena"), 300);
        const qint64 archivada = meta(personal, QStringLiteral("Archivada"), 300);
        // Income of 100 and an expense of 30, both tied to Viaje, give it 130 of progress, as
        // checked further down.
        ingreso(banco, QStringLiteral("2026-01-03"), 100, QStringLiteral("a"), viaje);
        movimiento({QStringLiteral("gasto"), QStringLiteral("2026-02-03"), 30, banco, std::nullopt, std::nullopt, viaje});
        ingreso(banco, QStringLiteral("2026-02-03"), 500, QStringLiteral("b"), coche);
        ingreso(banco, QStringLiteral("2026-02-04"), 70, QStringLiteral("c"), ajena);
        ingreso(banco, QStringLiteral("2026-02-04"), 5, QStringLiteral("d"), archivada);
        // Archived after its income was recorded, so money exists for it but the goal must still
        // be left out.
        MetaAhorroRepositorio().archivar(archivada);

        // The loader reads the progress of all the space's goals in one grouped read.
        const DatosMetas d = DatosMetas::cargar(personal);
        QCOMPARE(d.ambitoId, personal);
        // Coche is reached, so it goes last.
        QCOMPARE(nombres(d.metas), (QStringList{QStringLiteral("Viaje"), QStringLiteral("Vacia"), QStringLiteral("Coche")}));
        const MetaAhorroRepositorio repo;
        // Every loaded figure must equal the repository's per-goal calculation.
        for (const ProgresoMeta &m : d.metas)
            QCOMPARE(m.progreso, repo.calcularProgreso(*m.meta.id));
        QCOMPARE(d.metas.first().progreso, 130.0);
        // Vacia has no movements and is not reached, so it stays before the reached Coche.
        QCOMPARE(d.metas.at(1).meta.id, std::optional<qint64>(vacia));
        // A space with no goals loads an empty list.
        QVERIFY(DatosMetas::cargar(ambito(QStringLiteral("Nuevo"))).metas.isEmpty());
    }
};

ORDAVI_TEST_MAIN(PruebaDatosMetas)
#include "test_datos_metas.moc"
