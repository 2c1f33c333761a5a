/*
 * Checks the date helpers against fixed moments. Each data row gives a date-time, extra
 * microseconds, and the expected day text, year-month key and local ISO text. Parsing that ISO
 * text back must return the same day. A second test fixes the shared clock, reads it through the
 * helpers, then releases it and expects real time again.
 */
#include "comun/entorno_prueba.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

class PruebaFechas : public QObject {
    Q_OBJECT

private slots:
    void textos_data()
    {
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<int>("micro");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("iso");
        QTest::newRow("milisegundos") << QDateTime(QDate(2025, 3, 7), QTime(9, 5, 1, 42)) << 0 << "2025-03-07" << "2025-03" << "2025-03-07T09:05:01.042";
        // The extra 7 microseconds follow the 999 milliseconds, giving six fractional digits
        // (".999007"); rows with zero microseconds show only three.
        QTest::newRow("microsegundos") << QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999)) << 7 << "2025-12-31" << "2025-12" << "2025-12-31T23:59:59.999007";
        QTest::newRow("medianoche") << QDateTime(QDate(2024, 2, 29), QTime(0, 0)) << 0 << "2024-02-29" << "2024-02" << "2024-02-29T00:00:00.000";
        // Years below 1000 must be zero-padded to four digits, so year 999 becomes "0999".
        QTest::newRow("año corto") << QDateTime(QDate(999, 1, 2), QTime(1, 2, 3)) << 0 << "0999-01-02" << "0999-01" << "0999-01-02T01:02:03.000";
    }

    void textos()
    {
        QFETCH(QDateTime, momento);
        QFETCH(int, micro);
        QFETCH(QString, fecha);
        QFETCH(QString, mes);
        QFETCH(QString, iso);
        QCOMPARE(fechas::textoFecha(momento.date()), fecha);
        QCOMPARE(fechas::claveMes(momento.date()), mes);
        QCOMPARE(fechas::isoLocal(momento, micro), iso);
        // Only the date is compared here, so parsing the full ISO text must at least recover the
        // right day.
        QCOMPARE(fechas::desdeTexto(iso), momento.date());
    }

    void relojFijo()
    {
        const QDateTime m(QDate(2025, 6, 15), QTime(12, 0));
        Reloj::establecer(m);
        QCOMPARE(Reloj::hoy(), QDate(2025, 6, 15));
        QCOMPARE(fechas::ahoraIso(), QStringLiteral("2025-06-15T12:00:00.000"));
        // The clock is released before the last check, which expects ahora() to be within 5
        // seconds of the system clock again.
        Reloj::restablecer();
        QVERIFY(qAbs(Reloj::ahora().secsTo(QDateTime::currentDateTime())) < 5);
    }
};

ORDAVI_TEST_MAIN(PruebaFechas)
#include "test_fechas.moc"
