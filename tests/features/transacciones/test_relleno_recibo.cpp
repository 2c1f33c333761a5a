/*
 * Checks, row by row, what RellenoRecibo::desde makes of read receipt data. It takes the read
 * fields, three flags for the fields the user already typed, and the form's date bounds. It
 * returns an amount, a date and a description, plus notes that say where a value came from or why
 * a field stayed empty. Each row copies one clear receipt and spoils or alters a single field.
 * This shows that field alone drops out while the rest still fill.
 */
#include "comun/entorno_prueba.h"
#include "features/transacciones/relleno_recibo.h"

using recibos::Motivo;

namespace {

// Bounds handed to desde as the form's first and last day; the 2025-07-02 row falls after kMaxima
// and so must stay out.
const QDate kMinima(2000, 1, 1);
const QDate kMaxima(2025, 6, 30);

// Builds a read field from value, confidence and reason; the reason defaults to none, so a field
// made without one counts as cleanly read.
template <typename T>
recibos::CampoLeido<T> leido(T valor, double confianza, Motivo motivo = Motivo::ninguno)
{
    return {valor, confianza, motivo};
}

// The clear baseline: every field is read at confidence 0.85 or higher with no reason, so with
// nothing typed all three fields fill.
recibos::DatosRecibo reciboClaro()
{
    recibos::DatosRecibo d;
    // 1296 cents is expected back as the text "12.96".
    d.totalCentavos = leido<qint64>(1296, 0.9);
    d.fecha = leido(QDate(2025, 6, 14), 0.9);
    d.comercio = leido(QStringLiteral("Corner Café"), 0.85);
    d.moneda = leido(QStringLiteral("$"), 0.9);
    return d;
}

} // namespace

class TestRellenoRecibo : public QObject {
    Q_OBJECT

private slots:
    // Only untouched fields are filled, only with what was read with
    // confidence; every other field says why it stayed empty.
    void relleno_data()
    {
        QTest::addColumn<recibos::DatosRecibo>("datos");
        QTest::addColumn<bool>("montoTocado");
        QTest::addColumn<bool>("fechaTocada");
        QTest::addColumn<bool>("descripcionTocada");
        QTest::addColumn<QString>("monto");       // empty: left alone
        QTest::addColumn<QDate>("fecha");         // invalid: left alone
        QTest::addColumn<QString>("descripcion"); // empty: left alone
        QTest::addColumn<QString>("notaMonto");   // a fragment the note holds; empty: no note

        const recibos::DatosRecibo claro = reciboClaro();
        QTest::newRow("nothing typed: all three filled")
            << claro << false << false << false << QStringLiteral("12.96") << QDate(2025, 6, 14)
            << QStringLiteral("Corner Café") << QStringLiteral("From receipt");
        QTest::newRow("what the user typed is never overwritten")
            << claro << true << true << true << QString() << QDate() << QString() << QString();
        QTest::newRow("only the amount typed")
            << claro << true << false << false << QString() << QDate(2025, 6, 14) << QStringLiteral("Corner Café")
            << QString();

        recibos::DatosRecibo sinEtiqueta = claro;
        // A total found without its label line, at confidence 0.35, must leave the amount empty
        // with a note about the missing total line, while date and name still fill.
        sinEtiqueta.totalCentavos = leido<qint64>(750, 0.35, Motivo::sinEtiqueta);
        QTest::newRow("a guessed total stays out and says why")
            << sinEtiqueta << false << false << false << QString() << QDate(2025, 6, 14)
            << QStringLiteral("Corner Café") << QStringLiteral("no total line");

        recibos::DatosRecibo euros = claro;
        // Even at high confidence, a euro sign keeps the amount out, since the form only takes the
        // amount in dollars.
        euros.moneda = leido(QStringLiteral("€"), 0.9);
        QTest::newRow("another currency is not typed as dollars")
            << euros << false << false << false << QString() << QDate(2025, 6, 14) << QStringLiteral("Corner Café")
            << QStringLiteral("another currency");

        recibos::DatosRecibo ambigua = claro;
        // At confidence 0.45 and marked ambiguous, the date is dropped, yet the amount still fills
        // and keeps its from-receipt note.
        ambigua.fecha = leido(QDate(2025, 4, 5), 0.45, Motivo::ambiguo);
        QTest::newRow("a date that reads two ways stays out")
            << ambigua << false << false << false << QStringLiteral("12.96") << QDate()
            << QStringLiteral("Corner Café") << QStringLiteral("From receipt");

        recibos::DatosRecibo fueraDeRango = claro;
        fueraDeRango.fecha = leido(QDate(2025, 7, 2), 0.9);
        QTest::newRow("a date past the form's last day stays out")
            << fueraDeRango << false << false << false << QStringLiteral("12.96") << QDate()
            << QStringLiteral("Corner Café") << QStringLiteral("From receipt");

        recibos::DatosRecibo dudoso = claro;
        dudoso.comercio = leido(QStringLiteral("bakeside"), 0.4, Motivo::ilegible);
        QTest::newRow("a name hard to read stays out")
            << dudoso << false << false << false << QStringLiteral("12.96") << QDate(2025, 6, 14) << QString()
            << QStringLiteral("From receipt");

        recibos::DatosRecibo largo = claro;
        // 99999999999 cents gives "999999999.99", the largest amount the form takes.
        largo.totalCentavos = leido<qint64>(99999999999, 0.9);
        QTest::newRow("the form's largest amount")
            << largo << false << false << false << QStringLiteral("999999999.99") << QDate(2025, 6, 14)
            << QStringLiteral("Corner Café") << QStringLiteral("From receipt");
    }

    void relleno()
    {
        QFETCH(recibos::DatosRecibo, datos);
        QFETCH(bool, montoTocado);
        QFETCH(bool, fechaTocada);
        QFETCH(bool, descripcionTocada);
        QFETCH(QString, monto);
        QFETCH(QDate, fecha);
        QFETCH(QString, descripcion);
        QFETCH(QString, notaMonto);

        // The flags go in the order amount, date, description, matching the table's columns.
        const RellenoRecibo r =
            RellenoRecibo::desde(datos, {montoTocado, fechaTocada, descripcionTocada}, kMinima, kMaxima);
        // value_or turns an unfilled result into an empty string or an invalid date, the table's
        // markers for a field left alone.
        QCOMPARE(r.monto.texto.value_or(QString()), monto);
        QCOMPARE(r.fecha.value_or(QDate()), fecha);
        QCOMPARE(r.descripcion.texto.value_or(QString()), descripcion);
        // The expected note is only a fragment, matched case-insensitively anywhere in the note.
        if (notaMonto.isEmpty())
            QVERIFY(r.monto.nota.isEmpty());
        else
            QVERIFY2(r.monto.nota.contains(notaMonto, Qt::CaseInsensitive), qPrintable(r.monto.nota));
        // A field left untouched and unfilled always says why.
        if (!fechaTocada && !r.fecha)
            QVERIFY(!r.notaFecha.isEmpty() && r.notaFecha != RellenoRecibo::deRecibo());
        // As with the date, an unfilled description must carry a reason, not the note desde gives
        // to filled fields.
        if (!descripcionTocada && !r.descripcion.texto)
            QVERIFY(!r.descripcion.nota.isEmpty() && r.descripcion.nota != RellenoRecibo::deRecibo());
    }
};

// Lets the table's addColumn and QFETCH hold DatosRecibo values.
Q_DECLARE_METATYPE(recibos::DatosRecibo)

ORDAVI_TEST_MAIN(TestRellenoRecibo)
#include "test_relleno_recibo.moc"
