/*
 * Tests space loading and the space rules without the screen. Every test starts and ends with a
 * reset environment. cargar is checked against database rows, while etiquetaTipo and validarNombre
 * are table-driven over an in-memory list built by suelto. construir is checked for new and edited
 * spaces, and the edited result is also written through AmbitoRepositorio and read back.
 */
#include "comun/entorno_prueba.h"
#include "comun/libro_estructura.h"
#include "database/repositorios/ambito_repositorio.h"
#include "features/configuracion/datos_ambitos.h"

using namespace estructura;

namespace {

// Builds an Ambito in memory with only id, name, type and active flag set, for rules that need no
// database rows.
Ambito suelto(qint64 id, const QString &nombre, const QString &tipo, bool activo = true)
{
    Ambito a;
    a.id = id;
    a.nombre = nombre;
    a.tipo = tipo;
    a.activo = activo;
    return a;
}

} // namespace

class TestDatosAmbitos : public QObject {
    Q_OBJECT

private slots:
    // Resetting before and after each test keeps the rows created here out of other tests.
    void init() { EntornoPrueba::reiniciar(); }
    void cleanup() { EntornoPrueba::reiniciar(); }

    void cargaLosActivosPorOrdenYNombre()
    {
        const qint64 tienda = ambito(QStringLiteral("Tienda"), true, QStringLiteral("negocio"));
        ambito(QStringLiteral("Archivado"), false, QStringLiteral("negocio"));
        // Giving the pre-existing kPersonal space orden 5 puts it after the new Tienda; the
        // archived space must be left out, leaving two.
        sql::ejecutar(db(), QStringLiteral("UPDATE ambitos SET orden = 5 WHERE id = ?"), {kPersonal});
        const DatosAmbitos d = DatosAmbitos::cargar();
        QCOMPARE(d.ambitos.size(), 2);
        QCOMPARE(*d.ambitos[0].id, tienda);
        QCOMPARE(*d.ambitos[1].id, kPersonal);
    }

    void etiquetaTipo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("personal") << QStringLiteral("personal") << QStringLiteral("Personal");
        QTest::newRow("negocio") << QStringLiteral("negocio") << QStringLiteral("Business");
        // Any type code other than "personal" is labelled Business.
        QTest::newRow("otro código") << QStringLiteral("iglesia") << QStringLiteral("Business");
    }

    void etiquetaTipo()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, etiqueta);
        QCOMPARE(reglas_ambito::etiquetaTipo(tipo), etiqueta);
    }

    void validarNombre_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<qint64>("editado");
        QTest::addColumn<QString>("mensaje");
        const QString repetido = QStringLiteral("A space with that name and type already exists.");
        const QString negocio = QStringLiteral("negocio");
        const QString personal = QStringLiteral("personal");
        // editado 0 stands for a new space and is passed to validarNombre as nullopt.
        QTest::newRow("vacío") << QString() << negocio << qint64(0) << QStringLiteral("Name is required.");
        QTest::newRow("una letra") << QStringLiteral("T") << negocio << qint64(0) << QStringLiteral("Name must be at least 2 characters.");
        // Duplicates match "tienda" case-insensitively and only within the same type.
        QTest::newRow("mismo tipo, otra caja") << QStringLiteral("Tienda") << negocio << qint64(0) << repetido;
        QTest::newRow("mismo tipo, espacios") << QStringLiteral("  TIENDA ") << negocio << qint64(0) << repetido;
        QTest::newRow("otro tipo") << QStringLiteral("Tienda") << personal << qint64(0) << QString();
        // Editing id 2 under its own name is not a clash with itself.
        QTest::newRow("sin cambios al editar") << QStringLiteral("tienda") << negocio << qint64(2) << QString();
        QTest::newRow("editar hacia el nombre de otro") << QStringLiteral("Tienda") << negocio << qint64(3) << repetido;
        // Moving Taller (id 3) to personal with the name Casa clashes with id 1, so the check uses
        // the new type, not the stored one.
        QTest::newRow("cambiar de tipo choca") << QStringLiteral("Casa") << personal << qint64(3) << repetido;
        // The inactive "antiguo" (id 4) is ignored, so an archived name can be reused.
        QTest::newRow("archivado no cuenta") << QStringLiteral("Antiguo") << negocio << qint64(0) << QString();
    }

    void validarNombre()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, tipo);
        QFETCH(qint64, editado);
        QFETCH(QString, mensaje);
        const QList<Ambito> cargados{suelto(1, QStringLiteral("Casa"), QStringLiteral("personal")),
                                     suelto(2, QStringLiteral("tienda"), QStringLiteral("negocio")),
                                     suelto(3, QStringLiteral("Taller"), QStringLiteral("negocio")),
                                     suelto(4, QStringLiteral("antiguo"), QStringLiteral("negocio"), false)};
        // An optional cannot sit in the data table, so 0 is turned into nullopt here.
        QCOMPARE(reglas_ambito::validarNombre(nombre, tipo, cargados, editado ? std::optional<qint64>(editado) : std::nullopt),
                 mensaje);
    }

    void nuevoRecortado()
    {
        // The name is trimmed, a whitespace-only description becomes nullopt, and the new space is
        // active with orden 0, creadoEn taken from the given timestamp, and no id yet.
        const Ambito a = reglas_ambito::construir({QStringLiteral("  Tienda  "), QStringLiteral("negocio"), QStringLiteral("  ")},
                                                  std::nullopt, QStringLiteral("2025-03-18T10:30:00.000"));
        QCOMPARE(a.nombre, QStringLiteral("Tienda"));
        QCOMPARE(a.tipo, QStringLiteral("negocio"));
        QCOMPARE(a.descripcion, std::nullopt);
        QVERIFY(a.activo);
        QCOMPARE(a.orden, qint64(0));
        QCOMPARE(a.creadoEn, QStringLiteral("2025-03-18T10:30:00.000"));
        QVERIFY(!a.id);
    }

    void editarQuitaLaDescripcionVaciada()
    {
        Ambito original = suelto(9, QStringLiteral("Tienda"), QStringLiteral("negocio"));
        original.descripcion = QStringLiteral("Corner shop");
        original.icono = QStringLiteral("store");
        original.orden = 3;
        original.creadoEn = QStringLiteral("2024-01-01T00:00:00.000");
        // The edit keeps id, icon, order and creation time from the original, takes the new name
        // and type, and an empty description clears "Corner shop" instead of keeping it.
        const Ambito a = reglas_ambito::construir({QStringLiteral("Shop"), QStringLiteral("personal"), QString()}, original,
                                                  QStringLiteral("2025-03-18T10:30:00.000"));
        QCOMPARE(a.id, original.id);
        QCOMPARE(a.nombre, QStringLiteral("Shop"));
        QCOMPARE(a.tipo, QStringLiteral("personal"));
        QCOMPARE(a.descripcion, std::nullopt);
        QCOMPARE(a.icono, original.icono);
        QCOMPARE(a.orden, original.orden);
        QCOMPARE(a.creadoEn, original.creadoEn);

        // Written and read back, the description is gone.
        const qint64 id = AmbitoRepositorio().crear(original);
        Ambito guardado = original;
        guardado.id = id;
        // An empty timestamp is enough here because, as checked above, an edit keeps the original
        // creadoEn.
        AmbitoRepositorio().actualizar(reglas_ambito::construir({QStringLiteral("Shop"), QStringLiteral("negocio"), QString()}, guardado, {}));
        for (const Ambito &a2 : AmbitoRepositorio().obtenerTodos())
            if (a2.id == id)
                QCOMPARE(a2.descripcion, std::nullopt);
        // This checks the stored column itself is NULL, not just that the repository maps it to
        // nullopt.
        QCOMPARE(contarDonde(QStringLiteral("ambitos"), QStringLiteral("id = ? AND descripcion IS NULL"), {id}), qint64(1));
    }
};

ORDAVI_TEST_MAIN(TestDatosAmbitos)
#include "test_datos_ambitos.moc"
