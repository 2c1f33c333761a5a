/*
 * Tests how the model structs turn into database rows and back. toMap gives an ordered list of
 * column and value pairs without the id; fromMap reads a Fila keyed by column name and throws
 * ErrorTipo when a required column is null or missing. Stored booleans read as true only for the
 * integer 1, and copyWith replaces the given fields while keeping or clearing the others as each
 * test pins down. The helpers claves and valor walk Columnas as a sequence of pairs, and
 * filaCuenta supplies a complete account row that tests copy and alter.
 */
#include "comun/entorno_prueba.h"
#include "database/errores.h"
#include "database/modelos/ambito.h"
#include "database/modelos/categoria.h"
#include "database/modelos/cuenta.h"
#include "database/modelos/meta_ahorro.h"
#include "database/modelos/presupuesto_categoria.h"
#include "database/modelos/presupuesto_config.h"
#include "database/modelos/recibo.h"
#include "database/modelos/registro_millas.h"
#include "database/modelos/transaccion.h"
#include "database/modelos/transaccion_recurrente.h"

namespace {

// Collects the keys in the order Columnas yields them, so a comparison against a QStringList
// checks both the names and their order; a repeated key would appear twice.
QStringList claves(const Columnas &c)
{
    QStringList r;
    for (const auto &[k, v] : c)
        r << k;
    return r;
}

// Returns the first pair whose key matches. The empty optional means the column is absent, which
// keeps it apart from a column present with a null QVariant.
std::optional<QVariant> valor(const Columnas &c, const QString &clave)
{
    for (const auto &[k, v] : c)
        if (k == clave)
            return v;
    return std::nullopt;
}

// Wraps the number as qint64, so every integer fed to fromMap carries the same 64-bit type whether
// it is 1, 3 or 100.
QVariant e(qint64 v) { return QVariant::fromValue<qint64>(v); }

// A full Cuenta row with id 3, an integer saldo_inicial of 100, activa 1 and null optional
// columns. Each test takes its own copy, so changes never carry over between tests.
Fila filaCuenta()
{
    return {{QStringLiteral("id"), e(3)}, {QStringLiteral("nombre"), QStringLiteral("Banco")}, {QStringLiteral("tipo"), QStringLiteral("banco")},
            {QStringLiteral("numero_ultimos_4"), QVariant()}, {QStringLiteral("saldo_inicial"), e(100)},
            {QStringLiteral("moneda"), QStringLiteral("USD")}, {QStringLiteral("activa"), e(1)}, {QStringLiteral("notas"), QVariant()},
            {QStringLiteral("creado_en"), QStringLiteral("2025-01-01T00:00:00.000")}, {QStringLiteral("uuid"), QStringLiteral("u")},
            {QStringLiteral("id_externo"), QVariant()}, {QStringLiteral("institucion"), QVariant()}};
}

} // namespace

class PruebaModelos : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the exact column order toMap must produce. None of them lists id, because
    // toMap never writes it.
    void clavesEnSuOrden_data()
    {
        QTest::addColumn<QStringList>("obtenidas");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("Ambito") << claves(Ambito{}.toMap()) << QStringList{"nombre", "tipo", "descripcion", "icono", "color", "activo", "orden", "creado_en"};
        QTest::newRow("Cuenta") << claves(Cuenta{}.toMap()) << QStringList{"nombre", "tipo", "numero_ultimos_4", "saldo_inicial", "moneda", "activa", "notas", "creado_en"};
        QTest::newRow("Categoria") << claves(Categoria{}.toMap()) << QStringList{"ambito_id", "nombre", "tipo", "icono", "color", "activa", "orden", "codigo_semilla", "schedule_c_linea", "creado_en"};
        QTest::newRow("Transaccion") << claves(Transaccion{}.toMap()) << QStringList{"fecha", "descripcion", "monto", "tipo", "cuenta_id", "cuenta_destino_id", "categoria_id", "ambito_id", "tipo_fiscal", "meta_id", "notas", "creado_en", "actualizado_en"};
        QTest::newRow("TransaccionRecurrente") << claves(TransaccionRecurrente{}.toMap()) << QStringList{"descripcion", "monto", "tipo", "cuenta_id", "categoria_id", "ambito_id", "frecuencia", "proxima_fecha", "activa", "notas", "creado_en"};
        QTest::newRow("MetaAhorro") << claves(MetaAhorro{}.toMap()) << QStringList{"ambito_id", "nombre", "monto_objetivo", "fecha_objetivo", "descripcion", "completada", "activa", "creado_en"};
        QTest::newRow("PresupuestoCategoria") << claves(PresupuestoCategoria{}.toMap()) << QStringList{"categoria_id", "mes", "asignado", "saldo_inicial", "porcentaje"};
        QTest::newRow("PresupuestoConfig") << claves(PresupuestoConfig{}.toMap()) << QStringList{"ambito_id", "mes", "ingresos_override", "modo"};
        // The column name has a non-ASCII letter, so it is built with fromUtf8 rather than from a
        // plain literal.
        QTest::newRow("Recibo") << claves(Recibo{}.toMap()) << QStringList{"transaccion_id", "tipo", "ruta_archivo", "nombre_archivo", QString::fromUtf8("tamaño_bytes"), "creado_en"};
        QTest::newRow("RegistroMillas") << claves(RegistroMillas{}.toMap()) << QStringList{"ambito_id", "fecha", "descripcion", "origen", "destino", "millas", "proposito", "creado_en"};
    }

    void clavesEnSuOrden()
    {
        QFETCH(QStringList, obtenidas);
        QFETCH(QStringList, esperadas);
        QCOMPARE(obtenidas, esperadas);
    }

    // Only the qint64 value 1 reads as true. The integer 2 and the text "1" both read false, so
    // the check is neither "nonzero" nor a plain toBool.
    void booleanoSoloEsUno_data()
    {
        QTest::addColumn<QVariant>("almacenado");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("1") << e(1) << true;
        QTest::newRow("0") << e(0) << false;
        QTest::newRow("2") << e(2) << false;
        QTest::newRow("texto 1") << QVariant(QStringLiteral("1")) << false;
    }

    void booleanoSoloEsUno()
    {
        QFETCH(QVariant, almacenado);
        QFETCH(bool, esperado);
        Fila f = filaCuenta();
        // Only activa changes, and every other column stays valid, so this value alone decides the
        // result or failure.
        f[QStringLiteral("activa")] = almacenado;
        QCOMPARE(Cuenta::fromMap(f).activa, esperado);
    }

    // The integer 100 in saldo_inicial must come back as the double 100.0. A null notas becomes an
    // empty optional, and toString prints only id, nombre, tipo and activa.
    void enteroEnColumnaRealEsDouble()
    {
        const Cuenta c = Cuenta::fromMap(filaCuenta());
        QCOMPARE(c.saldoInicial, 100.0);
        QCOMPARE(c.id, std::optional<qint64>(3));
        QVERIFY(!c.notas.has_value());
        QCOMPARE(c.toString(), QStringLiteral("Cuenta(id: 3, nombre: Banco, tipo: banco, activa: true)"));
    }

    // The Cuenta columns whose null value or absence must make fromMap fail.
    void nuloEnColumnaObligatoriaFalla_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::newRow("nombre") << "nombre";
        QTest::newRow("saldo_inicial") << "saldo_inicial";
        QTest::newRow("activa") << "activa";
        QTest::newRow("creado_en") << "creado_en";
    }

    void nuloEnColumnaObligatoriaFalla()
    {
        QFETCH(QString, columna);
        Fila f = filaCuenta();
        // Both a null value and a missing key must throw. The second case removes the column from
        // the same copy.
        f[columna] = QVariant();
        QVERIFY_THROWS_EXCEPTION(ErrorTipo, Cuenta::fromMap(f));
        f.remove(columna);
        QVERIFY_THROWS_EXCEPTION(ErrorTipo, Cuenta::fromMap(f));
    }

    // A null porcentaje reads as empty and 12.5 reads as 12.5. An id given as non-numeric text
    // still throws ErrorTipo, even though porcentaje is optional.
    void porcentajeOpcional()
    {
        Fila f{{QStringLiteral("id"), e(7)}, {QStringLiteral("categoria_id"), e(2)}, {QStringLiteral("mes"), QStringLiteral("2025-03")},
               {QStringLiteral("asignado"), 50.0}, {QStringLiteral("saldo_inicial"), e(0)}, {QStringLiteral("porcentaje"), QVariant()}};
        QVERIFY(!PresupuestoCategoria::fromMap(f).porcentaje.has_value());
        f[QStringLiteral("porcentaje")] = 12.5;
        QCOMPARE(PresupuestoCategoria::fromMap(f).porcentaje, std::optional<double>(12.5));
        f[QStringLiteral("id")] = QStringLiteral("no es id");
        QVERIFY_THROWS_EXCEPTION(ErrorTipo, PresupuestoCategoria::fromMap(f));
    }

    // An unset optional field must still appear in toMap as a null or invalid value rather than be
    // left out, so the written row stores a NULL. The id is set but must not appear.
    void transaccionSinOpcionalesEscribeNulos()
    {
        Transaccion t;
        t.id = 9;
        t.fecha = QStringLiteral("2025-03-01");
        t.descripcion = QStringLiteral("Café");
        t.monto = 3.5;
        t.tipo = QStringLiteral("gasto");
        t.cuentaId = 1;
        t.creadoEn = QStringLiteral("2025-03-01T08:00:00.000");
        const Columnas m = t.toMap();
        QVERIFY(!claves(m).contains(QStringLiteral("id")));
        for (const char *c : {"categoria_id", "ambito_id", "meta_id", "cuenta_destino_id", "notas"}) {
            const std::optional<QVariant> v = valor(m, QString::fromLatin1(c));
            // The key must exist, and its value may be either invalid or null; c names the failing
            // column in the message.
            QVERIFY2(v && (!v->isValid() || v->isNull()), c);
        }
        QCOMPARE(t.toString(), QStringLiteral("Transaccion(id: 9, fecha: 2025-03-01, descripcion: Café, monto: 3.5, tipo: gasto, cuentaId: 1)"));
    }

    // The row has no schedule_c_linea key at all and a null codigo_semilla; both must read as
    // empty, and toString prints the empty code as null.
    void categoriaSinCodigosLeeAusentes()
    {
        const Fila f{{QStringLiteral("id"), e(1)}, {QStringLiteral("ambito_id"), e(1)}, {QStringLiteral("nombre"), QStringLiteral("Gym")},
                     {QStringLiteral("tipo"), QStringLiteral("gasto")}, {QStringLiteral("activa"), e(1)}, {QStringLiteral("orden"), e(0)},
                     {QStringLiteral("codigo_semilla"), QVariant()}, {QStringLiteral("creado_en"), QStringLiteral("x")}};
        const Categoria c = Categoria::fromMap(f);
        QVERIFY(!c.codigoSemilla.has_value());
        QVERIFY(!c.scheduleCLinea.has_value());
        QCOMPARE(c.toString(), QStringLiteral("Categoria(id: 1, nombre: Gym, tipo: gasto, ambitoId: 1, codigoSemilla: null, activa: true)"));
    }

    // A round trip. The values from toMap overwrite the original row, Bool values go back as
    // qint64 0 or 1 because fromMap reads true only from the integer 1, and the reread Cuenta must
    // equal the first one.
    void idaYVuelta()
    {
        Fila f = filaCuenta();
        Cuenta c = Cuenta::fromMap(f);
        for (const auto &[k, v] : c.toMap())
            f[k] = v.typeId() == QMetaType::Bool ? e(v.toBool()) : v;
        QCOMPARE(Cuenta::fromMap(f), c);
    }

    void copyWith()
    {
        Ambito a;
        a.id = 4;
        a.nombre = QStringLiteral("A");
        a.tipo = QStringLiteral("personal");
        a.descripcion = QStringLiteral("vieja");
        a.orden = 3;
        // Only nombre and tipo are passed. The id and orden are kept, while the optional
        // descripcion comes back empty.
        const Ambito b = a.copyWith(QStringLiteral("B"), QStringLiteral("negocio"));
        QCOMPARE(b.id, a.id);
        QCOMPARE(b.nombre, QStringLiteral("B"));
        QCOMPARE(b.tipo, QStringLiteral("negocio"));
        QVERIFY(!b.descripcion.has_value());
        QCOMPARE(b.orden, 3);

        Cuenta c = Cuenta::fromMap(filaCuenta());
        c.notas = QStringLiteral("n");
        // The third argument becomes saldoInicial, so 5 is compared as 5.0. notas, set just
        // before, is cleared, and moneda "USD" is kept.
        const Cuenta d = c.copyWith(QStringLiteral("Caja"), QStringLiteral("efectivo"), 5);
        QCOMPARE(d.saldoInicial, 5.0);
        QVERIFY(!d.notas.has_value());
        QCOMPARE(d.moneda, QStringLiteral("USD"));

        TransaccionRecurrente r;
        r.id = 2;
        r.proximaFecha = QStringLiteral("2025-01-01");
        r.activa = true;
        // With no arguments proximaFecha stays the same. With both arguments proximaFecha and
        // activa are replaced, and the id is kept.
        QCOMPARE(r.copyWith().proximaFecha, QStringLiteral("2025-01-01"));
        const TransaccionRecurrente s = r.copyWith(QStringLiteral("2025-02-01"), false);
        QCOMPARE(s.proximaFecha, QStringLiteral("2025-02-01"));
        QCOMPARE(s.activa, false);
        QCOMPARE(s.id, r.id);
    }
};

// The Q_OBJECT class is declared in this .cpp, so its moc output is included right after for the
// slots to be registered.
ORDAVI_TEST_MAIN(PruebaModelos)
#include "test_modelos.moc"
