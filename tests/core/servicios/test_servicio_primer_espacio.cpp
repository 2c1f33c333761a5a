#include "comun/entorno_prueba.h"
#include "database/base_datos.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/sql.h"
#include "servicios/servicio_primer_espacio.h"
#include "utilidades/reloj.h"

#include <stdexcept>

namespace {

SQLite::Database &db() { return BaseDatos::instancia().db(); }

qint64 contar(const char *tabla)
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabla))).toLongLong();
}

PrimerEspacio datosDeCasa()
{
    PrimerEspacio d;
    d.nombreEspacio = QStringLiteral("  Home ");
    d.nombreCuenta = QStringLiteral(" Checking ");
    d.tipoCuenta = QStringLiteral("banco");
    d.saldoInicial = 1250.5;
    d.gastos = {QStringLiteral("Food"), QStringLiteral("Rent")};
    d.ingresos = {QStringLiteral("Salary")};
    return d;
}

} // namespace

class PruebaServicioPrimerEspacio : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(QDateTime(QDate(2025, 3, 18), QTime(10, 30)));
    }

    void escribeEspacioCuentaYCategorias()
    {
        const qint64 espaciosAntes = contar("ambitos");
        const qint64 id = ServicioPrimerEspacio().crear(datosDeCasa());
        QCOMPARE(contar("ambitos"), espaciosAntes + 1);
        Ambito ambito;
        for (const Ambito &a : AmbitoRepositorio().obtenerTodos())
            if (a.id == id)
                ambito = a;
        QCOMPARE(ambito.nombre, QStringLiteral("Home"));
        QCOMPARE(ambito.tipo, QStringLiteral("personal"));
        QVERIFY(ambito.activo);

        const auto cuentas = CuentaRepositorio().obtenerTodos();
        QCOMPARE(cuentas.size(), 1);
        QCOMPARE(cuentas.first().nombre, QStringLiteral("Checking"));
        QCOMPARE(cuentas.first().tipo, QStringLiteral("banco"));
        QCOMPARE(cuentas.first().saldoInicial, 1250.5);

        // Expenses first, in the order ticked, then income.
        QStringList vistas;
        for (const Categoria &c : CategoriaRepositorio().obtenerPorAmbito(id))
            vistas << QStringLiteral("%1:%2:%3").arg(c.tipo, c.nombre).arg(c.orden);
        vistas.sort();
        QCOMPARE(vistas, (QStringList{QStringLiteral("gasto:Food:0"), QStringLiteral("gasto:Rent:1"),
                                      QStringLiteral("ingreso:Salary:2")}));
    }

    void sinCuentaNiCategorias()
    {
        PrimerEspacio d;
        d.nombreEspacio = QStringLiteral("Home");
        d.nombreCuenta = QStringLiteral("   ");
        const qint64 categoriasAntes = contar("categorias");
        const qint64 id = ServicioPrimerEspacio().crear(d);
        QVERIFY(id > 0);
        QCOMPARE(contar("cuentas"), 0);
        QCOMPARE(contar("categorias"), categoriasAntes);
    }

    void nombreVacioNoEscribeNada_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("vacio") << QString();
        QTest::newRow("solo espacios") << QStringLiteral(" \t ");
    }

    void nombreVacioNoEscribeNada()
    {
        QFETCH(QString, nombre);
        PrimerEspacio d = datosDeCasa();
        d.nombreEspacio = nombre;
        const qint64 espaciosAntes = contar("ambitos");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ServicioPrimerEspacio().crear(d));
        QCOMPARE(contar("ambitos"), espaciosAntes);
        QCOMPARE(contar("cuentas"), 0);
    }

    // A failure on the last write leaves no space or account behind, so the
    // user's second try does not make a second space.
    void unFalloNoDejaNadaAMedias()
    {
        db().exec("CREATE TEMP TRIGGER falla BEFORE INSERT ON categorias WHEN NEW.nombre = 'Salary' "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        const qint64 espaciosAntes = contar("ambitos");
        const qint64 categoriasAntes = contar("categorias");
        QVERIFY_THROWS_EXCEPTION(std::exception, ServicioPrimerEspacio().crear(datosDeCasa()));
        QCOMPARE(contar("ambitos"), espaciosAntes);
        QCOMPARE(contar("cuentas"), 0);
        QCOMPARE(contar("categorias"), categoriasAntes);

        db().exec("DROP TRIGGER temp.falla");
        ServicioPrimerEspacio().crear(datosDeCasa());
        QCOMPARE(contar("ambitos"), espaciosAntes + 1);
        QCOMPARE(contar("categorias"), categoriasAntes + 3);
    }
};

ORDAVI_TEST_MAIN(PruebaServicioPrimerEspacio)
#include "test_servicio_primer_espacio.moc"
