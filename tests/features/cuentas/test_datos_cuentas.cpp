/*
 * Tests the accounts screen's data and rules. DatosCuentas::cargar is run against a real test
 * ledger, checking that active accounts are listed by name and that each balance is the initial
 * balance plus its movements. TipoCuenta's code mapping is checked both ways, and the
 * reglas_cuenta functions that validate, parse, show and build accounts are run on in-memory
 * Cuenta values. init resets the environment and fixes the clock, and cleanup resets again so no
 * ledger state leaks between tests.
 */
#include "comun/entorno_prueba.h"
#include "comun/libro_estructura.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "features/cuentas/datos_cuentas.h"
#include "utilidades/reloj.h"

#include <cmath>

using namespace estructura;

namespace {

// An in-memory account that is never saved, built only to feed the reglas_cuenta functions. It
// defaults to a bank account in USD.
Cuenta suelta(qint64 id, const QString &nombre, bool activa = true)
{
    Cuenta c;
    c.id = id;
    c.nombre = nombre;
    c.tipo = QStringLiteral("banco");
    c.moneda = QStringLiteral("USD");
    c.activa = activa;
    return c;
}

} // namespace

class TestDatosCuentas : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        // A fixed clock, so any creation timestamp the code takes from it is predictable.
        Reloj::establecer(QDateTime(QDate(2025, 3, 18), QTime(10, 30)));
    }
    void cleanup() { EntornoPrueba::reiniciar(); }

    void cargaLasActivasPorNombreConSuSaldo()
    {
        const qint64 zeta = cuenta(QStringLiteral("Zeta savings"), 100);
        const qint64 alfa = cuenta(QStringLiteral("Alfa checking"), 1000);
        // An archived account; cargar leaves it out.
        cuenta(QStringLiteral("Archived card"), 50, false);
        // 100 + 50 − 30 − 20 (out) + 10 (in) = 110.
        movimiento(zeta, QStringLiteral("ingreso"), 50);
        movimiento(zeta, QStringLiteral("gasto"), 30);
        // A transfer from zeta to alfa: zeta loses 20 and alfa gains 20.
        movimiento(zeta, QStringLiteral("transferencia"), 20, std::nullopt, alfa);
        movimiento(alfa, QStringLiteral("transferencia"), 10, std::nullopt, zeta);

        const DatosCuentas d = DatosCuentas::cargar();
        QCOMPARE(d.cuentas.size(), 2);
        // Rows are ordered by name, so Alfa comes first even though it was created after Zeta.
        QCOMPARE(d.cuentas[0].cuenta.nombre, QStringLiteral("Alfa checking"));
        // Alfa: 1000 + 20 transferred in − 10 transferred out = 1010.
        QCOMPARE(d.cuentas[0].saldo, 1000.0 + 20 - 10);
        QCOMPARE(d.cuentas[1].cuenta.nombre, QStringLiteral("Zeta savings"));
        QCOMPARE(d.cuentas[1].saldo, 110.0);
        // The accounts without their balances match the repository's list, in the same order.
        QCOMPARE(d.soloCuentas(), CuentaRepositorio().obtenerTodos());
    }

    void sinCuentasNoHayFilas()
    {
        QVERIFY(DatosCuentas::cargar().cuentas.isEmpty());
    }

    void saldoNegativoPorSusMovimientos()
    {
        const qint64 tarjeta = cuentaDeTipo(QStringLiteral("Card"), QStringLiteral("tarjeta_credito"), 20);
        movimiento(tarjeta, QStringLiteral("gasto"), 75.5);
        // Starting at 20, a 75.5 expense gives 20 − 75.5 = −55.5; the balance may go below zero.
        QCOMPARE(DatosCuentas::cargar().cuentas.first().saldo, -55.5);
    }

    void tiposPorCodigo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("valor");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("banco") << QStringLiteral("banco") << int(TipoCuenta::banco) << QStringLiteral("Bank");
        QTest::newRow("efectivo") << QStringLiteral("efectivo") << int(TipoCuenta::efectivo) << QStringLiteral("Cash");
        QTest::newRow("crédito") << QStringLiteral("tarjeta_credito") << int(TipoCuenta::tarjetaCredito) << QStringLiteral("Credit Card");
        QTest::newRow("débito") << QStringLiteral("tarjeta_debito") << int(TipoCuenta::tarjetaDebito) << QStringLiteral("Debit Card");
        QTest::newRow("paypal") << QStringLiteral("paypal") << int(TipoCuenta::paypal) << QStringLiteral("PayPal");
        QTest::newRow("otro") << QStringLiteral("otro") << int(TipoCuenta::otro) << QStringLiteral("Other");
        // Unknown codes fall back to otro, and matching is case-sensitive, so "BANCO" is not a
        // bank.
        QTest::newRow("desconocido") << QStringLiteral("crypto") << int(TipoCuenta::otro) << QStringLiteral("Other");
        QTest::newRow("mayúsculas no") << QStringLiteral("BANCO") << int(TipoCuenta::otro) << QStringLiteral("Other");
    }

    void tiposPorCodigo()
    {
        QFETCH(QString, codigo);
        QFETCH(int, valor);
        QFETCH(QString, etiqueta);
        const TipoCuenta tipo = TipoCuenta::desdeCodigo(codigo);
        QCOMPARE(int(tipo.valor()), valor);
        QCOMPARE(tipo.etiqueta(), etiqueta);
        // Every type, including the fallback, has an icon.
        QVERIFY(!tipo.icono().isEmpty());
    }

    void cadaTipoVuelveDeSuCodigo()
    {
        // Six types, and each one's code maps back to the same type.
        QCOMPARE(TipoCuenta::valores().size(), 6);
        for (const TipoCuenta &t : TipoCuenta::valores())
            QCOMPARE(TipoCuenta::desdeCodigo(t.codigo()).valor(), t.valor());
    }

    void validarNombre_data()
    {
        QTest::addColumn<QString>("nombre");
        // The id of the account being edited; 0 stands for a new account and becomes nullopt
        // below.
        QTest::addColumn<qint64>("editada");
        QTest::addColumn<QString>("mensaje");
        const QString repetido = QStringLiteral("An account with that name already exists.");
        QTest::newRow("vacío") << QStringLiteral("  ") << qint64(0) << QStringLiteral("Name is required.");
        QTest::newRow("una letra") << QStringLiteral(" x ") << qint64(0) << QStringLiteral("Name must be at least 2 characters.");
        // Names are compared trimmed and case-insensitively, so "checking" and "  CHECKING  " both
        // clash with "Checking".
        QTest::newRow("otra en minúsculas") << QStringLiteral("checking") << qint64(0) << repetido;
        QTest::newRow("otra con espacios") << QStringLiteral("  CHECKING  ") << qint64(0) << repetido;
        QTest::newRow("renombrar a otra") << QStringLiteral("Checking") << qint64(2) << repetido;
        // The edited account's own name does not count as a clash, even in different case.
        QTest::newRow("ella misma sin cambios") << QStringLiteral("Checking") << qint64(1) << QString();
        QTest::newRow("ella misma en mayúsculas") << QStringLiteral("CHECKING") << qint64(1) << QString();
        // An archived account's name may be used by a new account.
        QTest::newRow("la archivada se reutiliza") << QStringLiteral("old card") << qint64(0) << QString();
        QTest::newRow("nueva") << QStringLiteral("Savings") << qint64(0) << QString();
    }

    void validarNombre()
    {
        QFETCH(QString, nombre);
        QFETCH(qint64, editada);
        QFETCH(QString, mensaje);
        // Two active accounts and one archived one, ids 1 to 3, which the editada column refers
        // to.
        const QList<Cuenta> cargadas{suelta(1, QStringLiteral("Checking")), suelta(2, QStringLiteral("Wallet")),
                                     suelta(3, QStringLiteral("Old card"), false)};
        QCOMPARE(reglas_cuenta::validarNombre(nombre, cargadas, editada ? std::optional<qint64>(editada) : std::nullopt), mensaje);
    }

    // The rules of every typed amount; 0 is a balance too.
    void validarSaldo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("mensaje");
        const QString invalido = QStringLiteral("Enter a valid number.");
        QTest::newRow("cero") << QStringLiteral("0") << 0.0 << QString();
        QTest::newRow("decimales") << QStringLiteral("250.75") << 250.75 << QString();
        QTest::newRow("espacios") << QStringLiteral(" 12 ") << 12.0 << QString();
        QTest::newRow("coma decimal") << QStringLiteral("1,5") << 1.5 << QString();
        // Dot as thousands separator and comma as decimal mark: "2.500,75" reads as 2500.75.
        QTest::newRow("miles a la española") << QStringLiteral("2.500,75") << 2500.75 << QString();
        QTest::newRow("negativo") << QStringLiteral("-5") << 0.0 << invalido;
        QTest::newRow("letras") << QStringLiteral("abc") << 0.0 << invalido;
        QTest::newRow("vacío") << QString() << 0.0 << invalido;
        // Exponent notation is refused with its own message rather than as an invalid number.
        QTest::newRow("1e13") << QStringLiteral("1e13") << 0.0
                              << QStringLiteral("Write the amount in digits, such as 1234.56 or 1,234.56.");
        QTest::newRow("diez billones") << QStringLiteral("10000000000000") << 0.0
                                       << QStringLiteral("Amount must be at most $999,999,999.99.");
        // Three decimals are refused even when the value is small.
        QTest::newRow("medio centavo") << QStringLiteral("0.005") << 0.0 << QStringLiteral("Use at most two decimals (cents).");
    }

    void validarSaldo()
    {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QFETCH(QString, mensaje);
        QCOMPARE(reglas_cuenta::validarSaldo(texto), mensaje);
        // leerSaldo gives a value exactly when validarSaldo finds no problem.
        if (mensaje.isEmpty())
            QCOMPARE(reglas_cuenta::leerSaldo(texto), std::optional<double>(valor));
        else
            QCOMPARE(reglas_cuenta::leerSaldo(texto), std::nullopt);
    }

    void campoSaldo_data()
    {
        QTest::addColumn<double>("saldoInicial");
        QTest::addColumn<bool>("negativo");
        QTest::addColumn<QString>("texto");
        // A negative balance is shown as its magnitude with the negative flag set, and trailing
        // zeros are dropped: 1200.0 shows as "1200", 150.5 as "150.5".
        QTest::newRow("deuda") << -250.75 << true << QStringLiteral("250.75");
        QTest::newRow("entero") << 1200.0 << false << QStringLiteral("1200");
        QTest::newRow("medio") << 150.5 << false << QStringLiteral("150.5");
        QTest::newRow("cero") << 0.0 << false << QStringLiteral("0");
    }

    void campoSaldo()
    {
        QFETCH(double, saldoInicial);
        QFETCH(bool, negativo);
        QFETCH(QString, texto);
        Cuenta c = suelta(1, QStringLiteral("Card"));
        c.saldoInicial = saldoInicial;
        const reglas_cuenta::CampoSaldo campo = reglas_cuenta::campoSaldo(c);
        QCOMPARE(campo.negativo, negativo);
        QCOMPARE(campo.texto, texto);
        // What the dialog opens with is written back unchanged.
        reglas_cuenta::Entrada e{c.nombre, c.tipo, campo.texto, campo.negativo, QString()};
        QCOMPARE(reglas_cuenta::construir(e, c, QString()).saldoInicial, saldoInicial);
    }

    void nuevaCuentaSinSaldo()
    {
        // A new account opens with "0" and the negative flag cleared.
        const reglas_cuenta::CampoSaldo campo = reglas_cuenta::campoSaldo(std::nullopt);
        QVERIFY(!campo.negativo);
        QCOMPARE(campo.texto, QStringLiteral("0"));
    }

    void saldoNegativoIdaYVuelta()
    {
        // The name, amount and notes all carry padding; construir trims them, and the negative
        // flag turns 250.75 into −250.75.
        reglas_cuenta::Entrada e{QStringLiteral("  Visa  "), QStringLiteral("tarjeta_credito"), QStringLiteral(" 250.75 "), true,
                                 QStringLiteral("  due on the 5th ")};
        const Cuenta nueva = reglas_cuenta::construir(e, std::nullopt, QStringLiteral("2025-03-18T10:30:00.000"));
        QCOMPARE(nueva.nombre, QStringLiteral("Visa"));
        QCOMPARE(nueva.saldoInicial, -250.75);
        QCOMPARE(nueva.moneda, QStringLiteral("USD"));
        QVERIFY(nueva.activa);
        QCOMPARE(nueva.notas, std::optional<QString>(QStringLiteral("due on the 5th")));
        QCOMPARE(nueva.creadoEn, QStringLiteral("2025-03-18T10:30:00.000"));

        // Saved and read back, the account keeps the sign, and the field and the loaded balance
        // agree with it.
        const qint64 id = CuentaRepositorio().crear(nueva);
        const Cuenta leida = CuentaRepositorio().obtenerTodos().first();
        QCOMPARE(*leida.id, id);
        QCOMPARE(leida.saldoInicial, -250.75);
        const reglas_cuenta::CampoSaldo campo = reglas_cuenta::campoSaldo(leida);
        QVERIFY(campo.negativo);
        QCOMPARE(campo.texto, QStringLiteral("250.75"));
        QCOMPARE(DatosCuentas::cargar().cuentas.first().saldo, -250.75);
    }

    void editarSoloCambiaLoSuyo()
    {
        Cuenta original = suelta(7, QStringLiteral("Checking"), true);
        original.numeroUltimos4 = QStringLiteral("1234");
        original.notas = QStringLiteral("old note");
        original.creadoEn = QStringLiteral("2024-01-01T00:00:00.000");
        original.saldoInicial = 10;
        // Amount "0" with the negative flag set, and notes made only of spaces.
        reglas_cuenta::Entrada e{QStringLiteral("Main"), QStringLiteral("efectivo"), QStringLiteral("0"), true, QStringLiteral("   ")};
        const Cuenta c = reglas_cuenta::construir(e, original, QStringLiteral("2025-03-18T10:30:00.000"));
        QCOMPARE(c.id, original.id);
        QCOMPARE(c.nombre, QStringLiteral("Main"));
        QCOMPARE(c.tipo, QStringLiteral("efectivo"));
        // A negative zero is still zero.
        QCOMPARE(c.saldoInicial, 0.0);
        QVERIFY(!std::signbit(c.saldoInicial));
        // Notes made only of spaces are stored as no notes.
        QCOMPARE(c.notas, std::nullopt);
        // Fields the dialog does not edit (last four digits, currency, active flag, creation time)
        // come from the original unchanged.
        QCOMPARE(c.numeroUltimos4, original.numeroUltimos4);
        QCOMPARE(c.moneda, original.moneda);
        QCOMPARE(c.activa, original.activa);
        QCOMPARE(c.creadoEn, original.creadoEn);
    }
};

ORDAVI_TEST_MAIN(TestDatosCuentas)
#include "test_datos_cuentas.moc"
