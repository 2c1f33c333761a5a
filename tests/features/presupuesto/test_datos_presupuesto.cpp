// The budget screen's loader and rules, without widgets.
#include "comun/entorno_prueba.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/presupuesto_repositorio.h"
#include "features/presupuesto/datos_presupuesto.h"
#include "comun/libro_prueba.h"
#include "features/presupuesto/reglas_presupuesto.h"
#include "ui/widgets/validador_importe.h"
#include "utilidades/reloj.h"

#include <QLineEdit>
#include <cmath>
#include <sqlite3.h>

using namespace libro_prueba;

namespace {

// A bare row holding only the three figures the card rules read; the category stays default.
FilaPresupuesto fila(double saldoAnterior, double asignado, double gastado)
{
    FilaPresupuesto f;
    f.saldoAnterior = saldoAnterior;
    f.asignado = asignado;
    f.gastado = gastado;
    return f;
}

// Looks up a seeded category by the name stored in the database, not the one shown on screen.
qint64 idCategoria(const QString &nombre)
{
    return sql::escalar(db(), QStringLiteral("SELECT id FROM categorias WHERE nombre = ?"), {nombre}).toLongLong();
}

// Saves one category's row for a month through the repository, with opening balance 0 and no
// percentage unless given.
void guardarFila(qint64 categoriaId, const QString &mes, double asignado, double saldoInicial = 0,
                 std::optional<double> porcentaje = std::nullopt)
{
    PresupuestoCategoria pc;
    pc.categoriaId = categoriaId;
    pc.mes = mes;
    pc.asignado = asignado;
    pc.saldoInicial = saldoInicial;
    pc.porcentaje = porcentaje;
    PresupuestoRepositorio().guardarAsignacion(pc);
}

// The dialog's raw input for category 7 in March 2026, which construirAsignacion must carry
// through unchanged; the other fields are the texts as typed.
EntradaAsignacion entrada(const QString &modo, bool primerMes, const QString &monto, const QString &saldo = {}, bool negativo = false,
                          const QString &porcentaje = {})
{
    EntradaAsignacion e;
    e.categoriaId = 7;
    e.mes = QStringLiteral("2026-03");
    e.modo = modo;
    e.primerMes = primerMes;
    e.monto = monto;
    e.saldoInicial = saldo;
    e.saldoNegativo = negativo;
    e.porcentaje = porcentaje;
    return e;
}

// The statements the budget screen's load starts for one month.
int consultasDeCarga(const QString &mes)
{
    // SQLITE_TRACE_STMT calls back as each statement starts, and the lambda bumps the counter it
    // receives through the context pointer. It captures nothing, so it converts to the plain
    // function pointer SQLite takes.
    int n = 0;
    sqlite3 *h = db().getHandle();
    sqlite3_trace_v2(
        h, SQLITE_TRACE_STMT,
        [](unsigned, void *contador, void *, void *) {
            ++*static_cast<int *>(contador);
            return 0;
        },
        &n);
    // Only the load itself runs while the hook is on.
    DatosPresupuesto::cargar(mes);
    // The hook is removed before returning, because its context points at n, a local that ends
    // with this call.
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    return n;
}

// The row of one category, wherever its shown name puts it.
const FilaPresupuesto &filaDe(const DatosPresupuesto &d, qint64 categoriaId)
{
    // Rows are ordered by shown name, so a row is found by its category id; a miss is reported as
    // a test failure.
    for (const FilaPresupuesto &f : d.vista->filas)
        if (f.categoria.id == categoriaId)
            return f;
    QTest::qFail("no row for the category", __FILE__, __LINE__);
    return d.vista->filas.first();
}

} // namespace

// Registered so these enums can travel through QTest data tables.
Q_DECLARE_METATYPE(LecturaCampo::Estado)
Q_DECLARE_METATYPE(ReglasPresupuesto::ColorBarra)
Q_DECLARE_METATYPE(ValidadorImporte::Tipo)
Q_DECLARE_METATYPE(QValidator::State)

class PruebaDatosPresupuesto : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        // Every test runs on 18 March 2026 at 10:30, in a fresh environment.
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
    }
    void cleanup() { EntornoPrueba::reiniciar(); }

    // ---- Reading what the user types ---------------------------------------

    void leerMonto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<LecturaCampo::Estado>("estado");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("mensaje");
        using E = LecturaCampo::Estado;
        const QString ilegible = QStringLiteral("Enter a valid amount.");
        // Empty or blank input is a state of its own with no message, not an error.
        QTest::newRow("vacio") << QString() << E::vacio << 0.0 << QString();
        QTest::newRow("espacios") << QStringLiteral("   ") << E::vacio << 0.0 << QString();
        // Zero is a readable amount here.
        QTest::newRow("cero") << QStringLiteral("0.00") << E::valido << 0.0 << QString();
        QTest::newRow("entero") << QStringLiteral("300") << E::valido << 300.0 << QString();
        QTest::newRow("decimales") << QStringLiteral("1500.5") << E::valido << 1500.5 << QString();
        // Commas followed by groups of three are thousands separators and are dropped, with or
        // without cents.
        QTest::newRow("miles pegados") << QStringLiteral("1,500.00") << E::valido << 1500.0 << QString();
        QTest::newRow("miles sin decimales") << QStringLiteral("1,500") << E::valido << 1500.0 << QString();
        // A currency sign and spaces are ignored.
        QTest::newRow("con simbolo") << QStringLiteral("$ 2,345,678.90") << E::valido << 2345678.9 << QString();
        // A lone point, two points, letters, an exponent and a minus sign all fail with the same
        // generic message.
        QTest::newRow("solo punto") << QStringLiteral(".") << E::ilegible << 0.0 << ilegible;
        QTest::newRow("dos puntos") << QStringLiteral("1.2.3") << E::ilegible << 0.0 << ilegible;
        QTest::newRow("letras") << QStringLiteral("abc") << E::ilegible << 0.0 << ilegible;
        QTest::newRow("exponente") << QStringLiteral("1e5") << E::ilegible << 0.0 << ilegible;
        QTest::newRow("negativo") << QStringLiteral("-50") << E::ilegible << 0.0 << ilegible;
        // More than two decimals gets a message of its own.
        QTest::newRow("fraccion de centavo") << QStringLiteral("12.3456") << E::ilegible << 0.0 << QStringLiteral("Use at most two decimals (cents).");
        // A comma followed by two digits is a decimal comma.
        QTest::newRow("coma decimal") << QStringLiteral("12,50") << E::valido << 12.5 << QString();
        // With both marks, points group thousands and the comma marks cents: 1.500,25 is 1500.25.
        QTest::newRow("miles a la española") << QStringLiteral("1.500,25") << E::valido << 1500.25 << QString();
        // Three digits after a comma could be a thousands group, but a leading 1234 is not a group
        // of three, so the text is refused as unclear instead of guessed.
        QTest::newRow("mil o fraccion") << QStringLiteral("1234,500") << E::ilegible << 0.0
                                        << QStringLiteral("Unclear amount: write cents with one or two digits (1234.50) or "
                                                          "thousands in groups of three (1,234).");
        // One billion is above the $999,999,999.99 ceiling.
        QTest::newRow("demasiado grande") << QStringLiteral("1,000,000,000") << E::ilegible << 0.0
                                          << QStringLiteral("Amount must be at most $999,999,999.99.");
    }

    void leerMonto()
    {
        QFETCH(QString, texto);
        QFETCH(LecturaCampo::Estado, estado);
        QFETCH(double, valor);
        QFETCH(QString, mensaje);
        const LecturaCampo l = ReglasPresupuesto::leerMonto(texto);
        QCOMPARE(l.estado, estado);
        QCOMPARE(l.valor, valor);
        // mensaje turns a reading into the field's error text, empty for an empty or valid field.
        QCOMPARE(ReglasPresupuesto::mensaje(l), mensaje);
    }

    void validadorAlPegar_data()
    {
        QTest::addColumn<ValidadorImporte::Tipo>("tipo");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QValidator::State>("estado");
        QTest::addColumn<QString>("queda");
        using T = ValidadorImporte::Tipo;
        // Each row hands over a whole pasted text with the cursor at its end, where a paste leaves
        // it.
        QTest::newRow("miles y decimales") << T::monto << QStringLiteral("1,500.00") << QValidator::Acceptable << QStringLiteral("1,500.00");
        // A pasted currency sign and the spaces around it are stripped from the text itself.
        QTest::newRow("simbolo y espacios") << T::monto << QStringLiteral(" $1,500 ") << QValidator::Acceptable << QStringLiteral("1,500");
        // The amount validator keeps a decimal comma as typed; the reader interprets it later.
        QTest::newRow("coma decimal") << T::monto << QStringLiteral("12,50") << QValidator::Acceptable << QStringLiteral("12,50");
        // Letters and a minus sign are rejected outright, and the text is left as it was.
        QTest::newRow("letras") << T::monto << QStringLiteral("12a") << QValidator::Invalid << QStringLiteral("12a");
        QTest::newRow("signo menos") << T::monto << QStringLiteral("-5") << QValidator::Invalid << QStringLiteral("-5");
        // On the way to "1.500.000"; the reader judges it on save.
        QTest::newRow("dos puntos") << T::monto << QStringLiteral("1.5.0") << QValidator::Acceptable << QStringLiteral("1.5.0");
        // The percentage validator rewrites a decimal comma as a point, and it drops a percent
        // sign along with its space.
        QTest::newRow("porcentaje con coma") << T::porcentaje << QStringLiteral("12,5") << QValidator::Acceptable << QStringLiteral("12.5");
        QTest::newRow("porcentaje con signo") << T::porcentaje << QStringLiteral("15 %") << QValidator::Acceptable << QStringLiteral("15");
    }

    void validadorAlPegar()
    {
        QFETCH(ValidadorImporte::Tipo, tipo);
        QFETCH(QString, pegado);
        QFETCH(QValidator::State, estado);
        QFETCH(QString, queda);
        // validate may rewrite the text in place and move the cursor through the position
        // reference.
        const ValidadorImporte v(tipo);
        QString texto = pegado;
        int posicion = int(texto.size());
        QCOMPARE(v.validate(texto, posicion), estado);
        QCOMPARE(texto, queda);
        // After an accepted rewrite the cursor sits at the end of the shortened text.
        if (estado == QValidator::Acceptable)
            QCOMPARE(posicion, int(queda.size()));
    }

    // A field with a validator takes a pasted figure whole.
    void campoConValidadorTomaLoPegado()
    {
        // The validator is parented to the editor, so it is destroyed with it.
        QLineEdit editor;
        editor.setValidator(new ValidadorImporte(ValidadorImporte::Tipo::monto, &editor));
        // insert runs the validator, which strips the sign before the text lands in the field.
        editor.insert(QStringLiteral("$1,500.00"));
        QCOMPARE(editor.text(), QStringLiteral("1,500.00"));
        QCOMPARE(ReglasPresupuesto::leerMonto(editor.text()).valor, 1500.0);
        // A character the validator rejects is not inserted, so the field keeps its text.
        editor.insert(QStringLiteral("x"));
        QCOMPARE(editor.text(), QStringLiteral("1,500.00"));
    }

    // ---- A category card ------------------------------------------------------

    void tarjetaCategoria_data()
    {
        QTest::addColumn<double>("anterior");
        QTest::addColumn<double>("asignado");
        QTest::addColumn<double>("gastado");
        QTest::addColumn<bool>("conBalance");
        QTest::addColumn<double>("balance");
        QTest::addColumn<bool>("conBarra");
        QTest::addColumn<double>("fraccion");
        QTest::addColumn<ReglasPresupuesto::ColorBarra>("color");
        using C = ReglasPresupuesto::ColorBarra;
        // Balance is carried-in plus assigned minus spent, and the bar is spent over carried-in
        // plus assigned. With nothing carried or assigned there is neither, and the colour is
        // green.
        QTest::newRow("nunca presupuestada") << 0.0 << 0.0 << 0.0 << false << 0.0 << false << 0.0 << C::verde;
        // Spent money without a budget still shows the dash and no bar.
        QTest::newRow("sin presupuesto con gasto") << 0.0 << 0.0 << 40.0 << false << 0.0 << false << 0.0 << C::rojo;
        // 80 % spent is still green and 85 % is amber, so amber begins somewhere above 0.8.
        QTest::newRow("al 80 %") << 0.0 << 100.0 << 80.0 << true << 20.0 << true << 0.8 << C::verde;
        QTest::newRow("al 85 %") << 0.0 << 100.0 << 85.0 << true << 15.0 << true << 0.85 << C::ambar;
        // Spending exactly what was available is amber, not red.
        QTest::newRow("justo todo") << 0.0 << 100.0 << 100.0 << true << 0.0 << true << 1.0 << C::ambar;
        // Overspending turns the card red with a negative balance, and the bar's fraction stops at
        // 1.
        QTest::newRow("pasado de 100 %") << 0.0 << 100.0 << 130.0 << true << -30.0 << true << 1.0 << C::rojo;
        // 0.24 of 0.1 + 0.2 is 0.8 and must land in green despite the inexact cents in doubles.
        QTest::newRow("centavos al 80 %") << 0.1 << 0.2 << 0.24 << true << 0.06 << true << 0.8 << C::verde;
        // Carried-in money adds to the base: 85 of 50 + 50 is 0.85, amber.
        QTest::newRow("arrastre cuenta") << 50.0 << 50.0 << 85.0 << true << 15.0 << true << 0.85 << C::ambar;
        // A debt carried in and nothing assigned: a balance, red, no bar.
        QTest::newRow("solo deuda") << -50.0 << 0.0 << 0.0 << true << -50.0 << false << 0.0 << C::rojo;
        // −80 + 50 leaves −30 available, so no bar can be drawn and the card is red.
        QTest::newRow("deuda mayor que lo asignado") << -80.0 << 50.0 << 0.0 << true << -30.0 << false << 0.0 << C::rojo;
    }

    void tarjetaCategoria()
    {
        QFETCH(double, anterior);
        QFETCH(double, asignado);
        QFETCH(double, gastado);
        QFETCH(bool, conBalance);
        QFETCH(double, balance);
        QFETCH(bool, conBarra);
        QFETCH(double, fraccion);
        QFETCH(ReglasPresupuesto::ColorBarra, color);
        const FilaPresupuesto f = fila(anterior, asignado, gastado);
        const std::optional<double> b = ReglasPresupuesto::balance(f);
        QCOMPARE(b.has_value(), conBalance);
        // Doubles are compared within 1e-9 because sums such as 0.1 + 0.2 − 0.24 are not exact.
        if (b)
            QVERIFY(qAbs(*b - balance) < 1e-9);
        const std::optional<double> fr = ReglasPresupuesto::fraccionGasto(f);
        QCOMPARE(fr.has_value(), conBarra);
        if (fr)
            QVERIFY(qAbs(*fr - fraccion) < 1e-9);
        QCOMPARE(ReglasPresupuesto::colorBarra(f), color);
    }

    void textos_data()
    {
        QTest::addColumn<double>("ingresos");
        QTest::addColumn<double>("asignado");
        QTest::addColumn<QString>("sinAsignar");
        QTest::addColumn<QString>("porcentaje");
        // Unassigned is income minus total assigned. The percentage is total over income, rounded:
        // 2500 of 3000 is 83.3, shown as 83%.
        QTest::newRow("sobra") << 3000.0 << 2500.0 << QStringLiteral("$500.00") << QStringLiteral("83%");
        QTest::newRow("justo") << 3000.0 << 3000.0 << QStringLiteral("$0.00") << QStringLiteral("100%");
        // Cent sums that differ only by double rounding show as exactly $0.00 and 100%.
        QTest::newRow("centavos justos") << 0.3 << 0.1 + 0.2 << QStringLiteral("$0.00") << QStringLiteral("100%");
        // Overassigning shows the remainder with the U+2212 minus sign, and the percentage stops
        // at 100%.
        QTest::newRow("excedido") << 3000.0 << 3250.5 << QStringLiteral("\u2212$250.50") << QStringLiteral("100%");
        // With no income the percentage is 0% instead of a division by zero.
        QTest::newRow("sin ingresos") << 0.0 << 100.0 << QStringLiteral("\u2212$100.00") << QStringLiteral("0%");
    }

    void textos()
    {
        QFETCH(double, ingresos);
        QFETCH(double, asignado);
        QFETCH(QString, sinAsignar);
        QFETCH(QString, porcentaje);
        VistaPresupuestoMes v;
        v.ingresosTransacciones = ingresos;
        // One row carries the whole assigned total, so the texts come from the rows and the
        // transaction income.
        v.filas << fila(0, asignado, 0);
        QCOMPARE(ReglasPresupuesto::textoSinAsignar(v), sinAsignar);
        QCOMPARE(ReglasPresupuesto::textoPorcentajeAsignado(v), porcentaje);
    }

    void textosDeCifras()
    {
        // Assigned amounts carry a plus and spent amounts the U+2212 minus.
        QCOMPARE(ReglasPresupuesto::textoAsignado(300), QStringLiteral("+$300.00"));
        QCOMPARE(ReglasPresupuesto::textoGastado(1250.5), QStringLiteral("\u2212$1,250.50"));
        // Nothing spent carries no minus: "−$0.00" would read as money back.
        QCOMPARE(ReglasPresupuesto::textoGastado(0), QStringLiteral("$0.00"));
        // An amount that rounds to zero cents counts as nothing spent.
        QCOMPARE(ReglasPresupuesto::textoGastado(0.004), QStringLiteral("$0.00"));
    }

    // ---- The assignment dialog ----------------------------------------------

    void textosIniciales_data()
    {
        QTest::addColumn<double>("asignado");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<double>("saldo");
        QTest::addColumn<QString>("textoSaldo");
        QTest::addColumn<double>("porcentaje");
        QTest::addColumn<QString>("textoPorcentaje");
        // A percentage of -1 stands for none, and with nothing stored every field opens empty.
        QTest::newRow("vacios") << 0.0 << QString() << 0.0 << QString() << -1.0 << QString();
        // Amounts open with two decimals, and 12.5 % rounds half up to 13.
        QTest::newRow("12.5 abre como 13") << 375.0 << QStringLiteral("375.00") << 100.0 << QStringLiteral("100.00") << 12.5
                                           << QStringLiteral("13");
        // A negative opening balance opens as text without a sign, 50.00; 12.4 rounds down to 12.
        QTest::newRow("12.4 abre como 12") << 10.5 << QStringLiteral("10.50") << -50.0 << QStringLiteral("50.00") << 12.4
                                           << QStringLiteral("12");
        // A zero amount or balance opens as an empty field, but a stored 0 % still shows as 0.
        QTest::newRow("cero") << 0.0 << QString() << 0.0 << QString() << 0.0 << QStringLiteral("0");
    }

    void textosIniciales()
    {
        QFETCH(double, asignado);
        QFETCH(QString, monto);
        QFETCH(double, saldo);
        QFETCH(QString, textoSaldo);
        QFETCH(double, porcentaje);
        QFETCH(QString, textoPorcentaje);
        QCOMPARE(ReglasPresupuesto::textoInicialMonto(asignado), monto);
        QCOMPARE(ReglasPresupuesto::textoInicialSaldo(saldo), textoSaldo);
        const std::optional<double> p = porcentaje < 0 ? std::nullopt : std::optional<double>(porcentaje);
        QCOMPARE(ReglasPresupuesto::textoInicialPorcentaje(p), textoPorcentaje);
    }

    void porcentajeAMonto_data()
    {
        QTest::addColumn<QString>("porcentaje");
        QTest::addColumn<double>("ingresos");
        QTest::addColumn<QString>("monto"); // empty: the amount does not change
        // The amount is that percentage of the income with two decimals: 12 % of 3000 is 360.00.
        QTest::newRow("12 % de 3000") << QStringLiteral("12") << 3000.0 << QStringLiteral("360.00");
        // A decimal comma works in the percentage: 12.5 % of 3000 is 375.00.
        QTest::newRow("12,5 % de 3000") << QStringLiteral("12,5") << 3000.0 << QStringLiteral("375.00");
        // No income, an empty field or an unreadable percentage give no amount, so the amount
        // field is left alone.
        QTest::newRow("sin ingresos") << QStringLiteral("12") << 0.0 << QString();
        QTest::newRow("campo vacio") << QString() << 3000.0 << QString();
        QTest::newRow("ilegible") << QStringLiteral(".") << 3000.0 << QString();
        // 33.3333 % of 100 rounds to 33.33.
        QTest::newRow("un tercio") << QStringLiteral("33.3333") << 100.0 << QStringLiteral("33.33");
    }

    void porcentajeAMonto()
    {
        QFETCH(QString, porcentaje);
        QFETCH(double, ingresos);
        QFETCH(QString, monto);
        const std::optional<QString> r = ReglasPresupuesto::montoDesdePorcentaje(porcentaje, ingresos);
        QCOMPARE(r.has_value(), !monto.isEmpty());
        if (r)
            QCOMPARE(*r, monto);
    }

    void construirAsignacion_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("primerMes");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<bool>("negativo");
        QTest::addColumn<QString>("porcentaje");
        QTest::addColumn<bool>("guarda");
        QTest::addColumn<double>("asignado");
        QTest::addColumn<double>("saldoGuardado");
        QTest::addColumn<double>("porcentajeGuardado"); // -1: none
        QTest::addColumn<int>("campoError");            // the field a refusal names
        const QString manual = QStringLiteral("manual");
        const QString pct = QStringLiteral("porcentaje");
        // In a category's first month the typed opening balance is stored, positive unless the
        // negative switch is on.
        QTest::newRow("primer mes, saldo positivo") << manual << true << QStringLiteral("300") << QStringLiteral("50") << false << QString()
                                                    << true << 300.0 << 50.0 << -1.0 << 0;
        QTest::newRow("primer mes, saldo negativo") << manual << true << QStringLiteral("300") << QStringLiteral("50") << true << QString()
                                                    << true << 300.0 << -50.0 << -1.0 << 0;
        // Outside the first month the typed balance and the switch are ignored, and 0 is stored.
        QTest::newRow("otro mes ignora el saldo") << manual << false << QStringLiteral("300") << QStringLiteral("50") << true << QString()
                                                  << true << 300.0 << 0.0 << -1.0 << 0;
        // The switch with an empty balance stores 0, which the sign-bit check below keeps from
        // being −0.
        QTest::newRow("negativo sin saldo es 0") << manual << true << QStringLiteral("10") << QString() << true << QString() << true << 10.0
                                                 << 0.0 << -1.0 << 0;
        // An empty amount saves as 0 rather than being refused.
        QTest::newRow("monto vacio es 0") << manual << false << QString() << QString() << false << QString() << true << 0.0 << 0.0 << -1.0 << 0;
        QTest::newRow("monto pegado con miles") << manual << false << QStringLiteral("1,500.00") << QString() << false << QString() << true
                                                << 1500.0 << 0.0 << -1.0 << 0;
        // Manual mode stores no percentage, even while the field still holds one.
        QTest::newRow("manual borra el porcentaje") << manual << false << QStringLiteral("360") << QString() << false << QStringLiteral("12")
                                                    << true << 360.0 << 0.0 << -1.0 << 0;
        QTest::newRow("porcentaje se guarda") << pct << false << QStringLiteral("360.00") << QString() << false << QStringLiteral("12")
                                              << true << 360.0 << 0.0 << 12.0 << 0;
        // A percentage opened as 13 from a stored 12.5 and saved untouched is stored as 13, along
        // with the amount in the field.
        QTest::newRow("13 sin tocar") << pct << false << QStringLiteral("375.00") << QString() << false << QStringLiteral("13") << true
                                      << 375.0 << 0.0 << 13.0 << 0;
        // Percentage mode with an empty percentage field stores none.
        QTest::newRow("porcentaje vacio es ninguno") << pct << false << QStringLiteral("20") << QString() << false << QString() << true << 20.0
                                                     << 0.0 << -1.0 << 0;
        // Refusals name the field at fault: 0 the amount, 1 the opening balance, 2 the percentage.
        QTest::newRow("monto ilegible") << manual << false << QStringLiteral(".") << QString() << false << QString() << false << 0.0 << 0.0
                                        << -1.0 << 0;
        // 0.125 has three decimals, so the balance field is refused.
        QTest::newRow("saldo ilegible") << manual << true << QStringLiteral("5") << QStringLiteral("0.125") << false << QString() << false
                                        << 0.0 << 0.0 << -1.0 << 1;
        QTest::newRow("porcentaje ilegible") << pct << false << QStringLiteral("5") << QString() << false << QStringLiteral(".") << false
                                             << 0.0 << 0.0 << -1.0 << 2;
    }

    void construirAsignacion()
    {
        QFETCH(QString, modo);
        QFETCH(bool, primerMes);
        QFETCH(QString, monto);
        QFETCH(QString, saldo);
        QFETCH(bool, negativo);
        QFETCH(QString, porcentaje);
        QFETCH(bool, guarda);
        QFETCH(double, asignado);
        QFETCH(double, saldoGuardado);
        QFETCH(double, porcentajeGuardado);
        QFETCH(int, campoError);
        const ResultadoAsignacion r = ReglasPresupuesto::construirAsignacion(entrada(modo, primerMes, monto, saldo, negativo, porcentaje));
        QCOMPARE(r.asignacion.has_value(), guarda);
        // A refusal carries an error text exactly when nothing is built.
        QCOMPARE(r.error.isEmpty(), guarda);
        if (!guarda) {
            QCOMPARE(static_cast<int>(r.campo), campoError);
            return;
        }
        QCOMPARE(r.asignacion->categoriaId, qint64(7));
        QCOMPARE(r.asignacion->mes, QStringLiteral("2026-03"));
        QCOMPARE(r.asignacion->asignado, asignado);
        QCOMPARE(r.asignacion->saldoInicial, saldoGuardado);
        // A plain compare sees −0.0 and 0.0 as equal, so the sign bit is checked to keep a
        // negative zero out of a result expected to be non-negative.
        QVERIFY(!std::signbit(r.asignacion->saldoInicial) || saldoGuardado < 0);
        QCOMPARE(r.asignacion->porcentaje.has_value(), porcentajeGuardado >= 0);
        if (r.asignacion->porcentaje)
            QCOMPARE(*r.asignacion->porcentaje, porcentajeGuardado);
    }

    void configuraciones()
    {
        VistaPresupuestoMes v;
        // A view with an income override and percentage mode. Each builder changes one setting and
        // keeps the other from the view.
        v.ingresosOverride = 2500;
        v.modo = QStringLiteral("porcentaje");
        const PresupuestoConfig modo = ReglasPresupuesto::configConModo(4, QStringLiteral("2026-03"), v, QStringLiteral("manual"));
        QCOMPARE(modo.ambitoId, qint64(4));
        QCOMPARE(modo.mes, QStringLiteral("2026-03"));
        QCOMPARE(modo.modo, QStringLiteral("manual"));
        QCOMPARE(modo.ingresosOverride, std::optional<double>(2500));
        // Clearing the income keeps the view's mode.
        const PresupuestoConfig ingreso = ReglasPresupuesto::configConIngreso(4, QStringLiteral("2026-03"), v, std::nullopt);
        QCOMPARE(ingreso.modo, QStringLiteral("porcentaje"));
        QVERIFY(!ingreso.ingresosOverride);
        // Without a view the mode defaults to manual.
        const PresupuestoConfig sinVista = ReglasPresupuesto::configConIngreso(4, QStringLiteral("2026-03"), std::nullopt, 1500.5);
        QCOMPARE(sinVista.modo, QStringLiteral("manual"));
        QCOMPARE(sinVista.ingresosOverride, std::optional<double>(1500.5));
    }

    // ---- The loader -------------------------------------------------------------

    void cargaElPrimerAmbitoPersonal()
    {
        const qint64 personal = ambitoPersonal();
        // A business space and an archived personal one are never the budget's.
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET orden = 5 WHERE id = ?"), {personal});
        const qint64 negocio = ambito(QStringLiteral("Estudio"), true, QStringLiteral("negocio"));
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET orden = 0 WHERE id = ?"), {negocio});
        // An archived personal space is passed over as well.
        ambito(QStringLiteral("Archivado"), false);
        // A second active personal space ordered after the first, so the lower order wins among
        // personal ones.
        const qint64 segundo = ambito(QStringLiteral("Casa"));
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET orden = 9 WHERE id = ?"), {segundo});

        // No space is asked for, so the loader picks one itself.
        const DatosPresupuesto d = DatosPresupuesto::cargar(QStringLiteral("2026-03"));
        QVERIFY(d.ambito);
        QCOMPARE(*d.ambito->id, personal);
        QVERIFY(d.vista);
        QCOMPARE(d.mes, QStringLiteral("2026-03"));
        // The seeded expense categories, by the English names the screen shows.
        QStringList nombres;
        for (const FilaPresupuesto &f : d.vista->filas)
            nombres << f.categoria.nombre;
        QCOMPARE(nombres, (QStringList{QStringLiteral("Ropa"), QStringLiteral("Entretenimiento"), QStringLiteral("Comida"),
                                       QStringLiteral("Salud"), QStringLiteral("Vivienda"), QStringLiteral("Otros gastos"),
                                       QStringLiteral("Transporte")}));
    }

    // Any active space can be budgeted: its own categories, income and
    // carry-over. A choice that is no longer an active space gives way to
    // the first personal one.
    void cargaElAmbitoElegido_data()
    {
        QTest::addColumn<QString>("elegido");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("nada elegido") << "" << "personal";
        QTest::newRow("negocio") << "negocio" << "negocio";
        QTest::newRow("segundo personal") << "casa" << "casa";
        QTest::newRow("eliminado") << "eliminado" << "personal";
        QTest::newRow("archivado") << "archivado" << "personal";
        QTest::newRow("id que nunca existió") << "inexistente" << "personal";
    }

    void cargaElAmbitoElegido()
    {
        QFETCH(QString, elegido);
        QFETCH(QString, mostrado);
        // Six cases: three active spaces, an archived one, a deleted one and an id that never
        // existed.
        QMap<QString, qint64> ids;
        ids[QStringLiteral("personal")] = ambitoPersonal();
        ids[QStringLiteral("negocio")] = ambito(QStringLiteral("Estudio"), true, QStringLiteral("negocio"));
        ids[QStringLiteral("casa")] = ambito(QStringLiteral("Casa"));
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET orden = 9 WHERE id = ?"), {ids[QStringLiteral("casa")]});
        ids[QStringLiteral("archivado")] = ambito(QStringLiteral("Viejo"), false, QStringLiteral("negocio"));
        ids[QStringLiteral("eliminado")] = ambito(QStringLiteral("Borrado"), true, QStringLiteral("negocio"));
        // Deleted after creation, so its id did once exist.
        AmbitoRepositorio().eliminar(ids[QStringLiteral("eliminado")]);
        ids[QStringLiteral("inexistente")] = 9999;

        // Software is a business expense; Clientes is an income category and never becomes a
        // budget row.
        const qint64 software = *categoria(ids[QStringLiteral("negocio")], QStringLiteral("Software")).id;
        categoria(ids[QStringLiteral("negocio")], QStringLiteral("Clientes"), std::nullopt, true, QStringLiteral("ingreso"));
        const qint64 jardin = *categoria(ids[QStringLiteral("casa")], QStringLiteral("Jardín")).id;
        // A category in the archived space must not surface anywhere.
        categoria(ids[QStringLiteral("archivado")], QStringLiteral("Imprenta"));
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        ingresoDe(ids[QStringLiteral("personal")], banco, QStringLiteral("2026-03-02"), 1000);
        ingresoDe(ids[QStringLiteral("negocio")], banco, QStringLiteral("2026-03-05"), 2500);
        ingresoDe(ids[QStringLiteral("casa")], banco, QStringLiteral("2026-03-06"), 40);
        // 120 assigned to Software in February with nothing spent carries 120 into March, where 50
        // is assigned and 30 spent.
        guardarFila(software, QStringLiteral("2026-02"), 120);
        guardarFila(software, QStringLiteral("2026-03"), 50);
        gasto(banco, QStringLiteral("2026-03-10"), 30, software);
        // Comida carries 70 from February but has nothing assigned in March, so the personal total
        // stays 0.
        guardarFila(comida, QStringLiteral("2026-02"), 70);
        // Jardín starts in March, so nothing carries in.
        guardarFila(jardin, QStringLiteral("2026-03"), 15);
        gasto(banco, QStringLiteral("2026-03-11"), 5, jardin);

        // An empty key means no space is asked for.
        const std::optional<qint64> preferido = elegido.isEmpty() ? std::nullopt : std::optional<qint64>(ids[elegido]);
        const DatosPresupuesto d = DatosPresupuesto::cargar(QStringLiteral("2026-03"), preferido);
        QVERIFY(d.ambito);
        QCOMPARE(*d.ambito->id, ids[mostrado]);
        // The selector offers every active space, of both kinds.
        QList<qint64> ofrecidos;
        for (const Ambito &a : d.ambitos)
            ofrecidos << *a.id;
        // Only three are offered: the archived and deleted spaces are left out.
        QCOMPARE(ofrecidos.size(), 3);
        for (const char *clave : {"personal", "negocio", "casa"})
            QVERIFY(ofrecidos.contains(ids[QString::fromLatin1(clave)]));

        // Every figure is the space's own, the same as its repository view.
        QList<Categoria> propias = CategoriaRepositorio().obtenerPorAmbito(ids[mostrado], true, QStringLiteral("gasto"));
        QCOMPARE(d.vista->filas.size(), propias.size());
        for (const FilaPresupuesto &f : d.vista->filas)
            QCOMPARE(f.categoria.ambitoId, ids[mostrado]);
        // Income is each space's own March income: 2500, 40 or 1000.
        const double ingresos = mostrado == QLatin1String("negocio") ? 2500 : mostrado == QLatin1String("casa") ? 40 : 1000;
        QCOMPARE(d.vista->ingresosTransacciones, ingresos);
        if (mostrado == QLatin1String("negocio")) {
            const FilaPresupuesto &f = filaDe(d, software);
            QCOMPARE(f.saldoAnterior, 120.0);
            QCOMPARE(f.asignado, 50.0);
            QCOMPARE(f.gastado, 30.0);
            QCOMPARE(d.vista->totalAsignado(), 50.0);
        } else if (mostrado == QLatin1String("casa")) {
            const FilaPresupuesto &f = filaDe(d, jardin);
            QCOMPARE(f.saldoAnterior, 0.0);
            QCOMPARE(f.asignado, 15.0);
            QCOMPARE(f.gastado, 5.0);
        } else {
            QCOMPARE(filaDe(d, comida).saldoAnterior, 70.0);
            QCOMPARE(d.vista->totalAsignado(), 0.0);
        }
    }

    void sinAmbitoPersonal()
    {
        // Every seeded space is deactivated and one active business space is added, leaving no
        // personal space.
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET activo = 0"));
        ambito(QStringLiteral("Estudio"), true, QStringLiteral("negocio"));
        const DatosPresupuesto d = DatosPresupuesto::cargar(QStringLiteral("2026-03"));
        // With no choice made the loader does not fall back to a business space. Without a space,
        // the empty-categories state is not reported.
        QVERIFY(d.sinAmbito());
        QVERIFY(!d.vista);
        QVERIFY(!d.sinCategorias());
    }

    void sinCategoriasActivas()
    {
        // Deactivating every expense category leaves the space found but nothing to budget.
        sql::ejecutar(db(), QStringLiteral("UPDATE categorias SET activa = 0 WHERE tipo = 'gasto'"));
        const DatosPresupuesto d = DatosPresupuesto::cargar(QStringLiteral("2026-03"));
        QVERIFY(d.ambito);
        QVERIFY(d.sinCategorias());
    }

    void categoriaNuncaPresupuestada()
    {
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        // Money spent with no row stored for the month.
        gasto(banco, QStringLiteral("2026-03-04"), 42.5, comida);
        const DatosPresupuesto d = DatosPresupuesto::cargar(QStringLiteral("2026-03"));
        const FilaPresupuesto &f = filaDe(d, comida);
        // The category still gets a row, with zero carried in and assigned, and its card shows
        // neither balance nor bar.
        QCOMPARE(f.categoria.id, std::optional<qint64>(comida));
        QCOMPARE(f.saldoAnterior, 0.0);
        QCOMPARE(f.asignado, 0.0);
        QCOMPARE(f.gastado, 42.5);
        QVERIFY(!ReglasPresupuesto::balance(f));
        QVERIFY(!ReglasPresupuesto::fraccionGasto(f));
    }

    // The opening balance is asked for only in the category's first month,
    // with the stored value and its sign.
    void saldoInicialSoloEnElPrimerMes_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<bool>("primerMes");
        QTest::addColumn<double>("saldo");
        // January comes before any stored row, so it counts as a first month with nothing stored.
        QTest::newRow("antes de toda fila") << QStringLiteral("2026-01") << true << 0.0;
        QTest::newRow("la primera fila") << QStringLiteral("2026-02") << true << -50.0;
        QTest::newRow("el mes siguiente") << QStringLiteral("2026-03") << false << 0.0;
        // June has no row but comes after February, so it is not a first month.
        QTest::newRow("un mes sin fila despues") << QStringLiteral("2026-06") << false << 0.0;
    }

    void saldoInicialSoloEnElPrimerMes()
    {
        QFETCH(QString, mes);
        QFETCH(bool, primerMes);
        QFETCH(double, saldo);
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        // Comida's first stored month is February, with a −50 opening balance; March is stored as
        // well.
        guardarFila(comida, QStringLiteral("2026-02"), 100, -50);
        guardarFila(comida, QStringLiteral("2026-03"), 100, 0);
        // DatosAsignacion holds what the dialog opens with for one category and month.
        const DatosAsignacion a = DatosAsignacion::cargar(comida, mes);
        QCOMPARE(a.primerMes, primerMes);
        QCOMPARE(a.saldoInicial, saldo);
    }

    // A debt entered in the first month shows as carried in, in red.
    void saldoNegativoSeMuestraComoAnterior()
    {
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        const ResultadoAsignacion r = ReglasPresupuesto::construirAsignacion(
            [&] {
                // First month, nothing assigned, and a balance of 50 with the negative switch on,
                // so −50 is stored.
                EntradaAsignacion e = entrada(QStringLiteral("manual"), true, QStringLiteral("0"), QStringLiteral("50"), true);
                e.categoriaId = comida;
                return e;
            }());
        PresupuestoRepositorio().guardarAsignacion(*r.asignacion);
        const DatosPresupuesto d = DatosPresupuesto::cargar(QStringLiteral("2026-03"));
        const FilaPresupuesto &f = filaDe(d, comida);
        // The opening balance counts as money carried in.
        QCOMPARE(f.saldoAnterior, -50.0);
        QCOMPARE(ReglasPresupuesto::balance(f), std::optional<double>(-50.0));
        QCOMPARE(ReglasPresupuesto::colorBarra(f), ReglasPresupuesto::ColorBarra::rojo);
    }

    // The mode belongs to one month: changing March leaves its neighbours.
    void modoPorMes()
    {
        const qint64 personal = ambitoPersonal();
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        // February to April each get 250 assigned with 15 % stored, and 2000 of income.
        for (const QString &mes : {QStringLiteral("2026-02"), QStringLiteral("2026-03"), QStringLiteral("2026-04")}) {
            guardarFila(comida, mes, 250, 0, 15);
            ingresoDe(ambitoPersonal(), banco, mes + QStringLiteral("-01"), 2000);
        }
        // The config is built from the loaded view so that March's income setting is kept.
        const DatosPresupuesto antes = DatosPresupuesto::cargar(QStringLiteral("2026-03"));
        PresupuestoRepositorio().guardarConfig(
            ReglasPresupuesto::configConModo(personal, QStringLiteral("2026-03"), antes.vista, QStringLiteral("porcentaje")));

        const struct {
            const char *mes;
            const char *modo;
            double asignado;
        } esperados[] = {{"2026-02", "manual", 250}, {"2026-03", "porcentaje", 300}, {"2026-04", "manual", 250}};
        // Only March switches to percentage mode and shows 15 % of 2000 = 300; its neighbours stay
        // manual at 250.
        for (const auto &e : esperados) {
            const DatosPresupuesto d = DatosPresupuesto::cargar(QString::fromLatin1(e.mes));
            QCOMPARE(d.vista->modo, QString::fromLatin1(e.modo));
            QCOMPARE(filaDe(d, comida).asignado, e.asignado);
        }
    }

    // A long history costs no more statements than a short one.
    void consultasNoCrecenConLaHistoria()
    {
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        const qint64 comida = idCategoria(QStringLiteral("Comida"));
        const qint64 ropa = idCategoria(QStringLiteral("Ropa"));
        // The loop covers 27 months, January 2024 through March 2026.
        QString mes = QStringLiteral("2024-01");
        for (int i = 0; i < 27; ++i) {
            // Each month Comida gets 300 and spends 280, so 20 carries on, after a 100 opening
            // balance in the first month. Ropa spends its whole 50.
            guardarFila(comida, mes, 300, i == 0 ? 100 : 0);
            guardarFila(ropa, mes, 50);
            gasto(banco, mes + QStringLiteral("-10"), 280, comida);
            gasto(banco, mes + QStringLiteral("-12"), 20, ropa);
            mes = PresupuestoRepositorio::mesSiguiente(mes);
        }
        // February 2024 has one month behind it and March 2026 has twenty-six.
        const int corta = consultasDeCarga(QStringLiteral("2024-02"));
        const int larga = consultasDeCarga(QStringLiteral("2026-03"));
        // A count above zero shows the hook saw the load, so the equality below means something.
        QVERIFY(corta > 0);
        QCOMPARE(larga, corta);
        // And the figures are those of the whole history: 100 + 26 × 20.
        const DatosPresupuesto d = DatosPresupuesto::cargar(QStringLiteral("2026-03"));
        QCOMPARE(filaDe(d, comida).saldoAnterior, 620.0);
    }

    // The manual income replaces the computed one and keeps the mode; taking
    // it away brings the computed one back.
    void ingresoManualConservaElModo()
    {
        const qint64 personal = ambitoPersonal();
        const qint64 banco = cuenta(QStringLiteral("Banco"));
        // 1800 of March income comes from transactions.
        ingresoDe(ambitoPersonal(), banco, QStringLiteral("2026-03-02"), 1800);
        const QString mes = QStringLiteral("2026-03");
        PresupuestoRepositorio repo;
        // Each change is built from a fresh load, so it keeps what was saved before it.
        repo.guardarConfig(ReglasPresupuesto::configConModo(personal, mes, DatosPresupuesto::cargar(mes).vista, QStringLiteral("porcentaje")));
        repo.guardarConfig(ReglasPresupuesto::configConIngreso(personal, mes, DatosPresupuesto::cargar(mes).vista, 1500.5));
        DatosPresupuesto d = DatosPresupuesto::cargar(mes);
        QCOMPARE(d.vista->modo, QStringLiteral("porcentaje"));
        // The effective income is the override, while the transaction figure is still kept beside
        // it.
        QCOMPARE(d.vista->ingresosEfectivos(), 1500.5);
        QCOMPARE(d.vista->ingresosTransacciones, 1800.0);
        // Saving no income removes the override.
        repo.guardarConfig(ReglasPresupuesto::configConIngreso(personal, mes, d.vista, std::nullopt));
        d = DatosPresupuesto::cargar(mes);
        QCOMPARE(d.vista->modo, QStringLiteral("porcentaje"));
        QCOMPARE(d.vista->ingresosEfectivos(), 1800.0);
    }
};

ORDAVI_TEST_MAIN(PruebaDatosPresupuesto)
#include "test_datos_presupuesto.moc"
