/*
 * Checks DatosRegistroMillas::cargar, which loads one business's trips for a year along with their
 * total miles and deduction. init seeds trips around the 2024/2025 boundary, one in 2022 and a
 * 500-mile trip on another business. Each data row gives a year, the trip descriptions in their
 * expected order and the expected totals.
 */
#include "comun/entorno_prueba.h"
#include "features/fiscal/datos_registro_millas.h"
#include "features/fiscal/libro_fiscal.h"
#include "utilidades/reloj.h"

using namespace libro_fiscal;

class PruebaDatosRegistroMillas : public QObject {
    Q_OBJECT

    qint64 _negocio = 0;

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(QDateTime(QDate(2025, 8, 14), QTime(9, 15)));
        // The id of the business every test loads, set afresh after each reset.
        _negocio = ambito(QStringLiteral("Design Studio"));
        viaje(_negocio, QStringLiteral("2024-12-31"), 40, QStringLiteral("Year-end visit"));
        viaje(_negocio, QStringLiteral("2025-01-01"), 5, QStringLiteral("New year errand"));
        viaje(_negocio, QStringLiteral("2025-03-03"), 12.5, QStringLiteral("Supplier"));
        // Same date as Supplier but recorded after it, so it is listed first.
        viaje(_negocio, QStringLiteral("2025-03-03"), 7.5, QStringLiteral("Bank"));
        viaje(_negocio, QStringLiteral("2022-06-06"), 100, QStringLiteral("Trade fair"));
        // Another business's trips never count here.
        viaje(ambito(QStringLiteral("Bakery")), QStringLiteral("2025-03-03"), 500, QStringLiteral("Flour"));
    }
    void cleanup() { EntornoPrueba::reiniciar(); }

    void anoDelLibro_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QStringList>("viajes");
        QTest::addColumn<double>("millas");
        QTest::addColumn<double>("deduccion");
        QTest::newRow("2025, newest first, then last recorded first")
            << 2025 << QStringList{"Bank", "Supplier", "New year errand"} << 25.0 << 17.5;
        QTest::newRow("31 December under its own year") << 2024 << QStringList{"Year-end visit"} << 40.0 << 26.8;
        QTest::newRow("2022 deducts 0.585 a mile") << 2022 << QStringList{"Trade fair"} << 100.0 << 58.5;
        QTest::newRow("a year without trips") << 2023 << QStringList{} << 0.0 << 0.0;
    }
    void anoDelLibro()
    {
        QFETCH(int, ano);
        QFETCH(QStringList, viajes);
        QFETCH(double, millas);
        QFETCH(double, deduccion);
        const DatosRegistroMillas d = DatosRegistroMillas::cargar(_negocio, ano);
        QCOMPARE(d.ambitoId, _negocio);
        QCOMPARE(d.ano, ano);
        QStringList nombres;
        for (const RegistroMillas &v : d.viajes)
            nombres << v.descripcion;
        QCOMPARE(nombres, viajes);
        QCOMPARE(d.totalMillas, millas);
        // The deduction is compared within a tolerance because rate times miles is not exact in
        // binary.
        QVERIFY(qAbs(d.deduccion() - deduccion) < 1e-9);
    }

    void fallaSinEsconderse()
    {
        // Renaming the table makes the query fail, and cargar must throw rather than return an
        // empty log.
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE millas_negocio RENAME TO otra"));
        QVERIFY_THROWS_EXCEPTION(std::exception, DatosRegistroMillas::cargar(_negocio, 2025));
    }
};

ORDAVI_TEST_MAIN(PruebaDatosRegistroMillas)
#include "test_datos_registro_millas.moc"
