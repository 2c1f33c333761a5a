/*
 * Tests recibos::extraerDatos on recognised text built by hand, without the OCR engine. Each case
 * lays out rows of words with a receipt's geometry, runs the extraction against the fixed day
 * kHoy, and checks the total, currency, date, merchant or emptiness of the result. Each
 * DatosRecibo field is checked for its value, for fiable() and, where a column gives it, for the
 * Motivo that says why the value is not trusted. Each data-driven slot pairs a _data method that
 * fills named rows with a slot that fetches and compares them, so every row runs and fails under
 * its own name.
 */
#include "comun/entorno_prueba.h"
#include "recibos/extraccion_recibo.h"

using recibos::DatosRecibo;
using recibos::Motivo;
using recibos::TextoReconocido;

// Registers Motivo with Qt's meta-type system; without it, QTest::addColumn<Motivo> and QFETCH of
// the motivo column would not compile.
Q_DECLARE_METATYPE(recibos::Motivo)

namespace {

// A receipt as the engine would give it: one line a row, 30 px apart, words
// of 20 px letters laid left to right. A line written "!Name" is printed in
// 40 px letters, as a store's name heads a receipt.
TextoReconocido recibo(const QStringList &filas, double confianza = 92)
{
    TextoReconocido texto;
    // Rows start 10 px down and each one takes its height plus 10 px, so two ordinary rows sit at
    // y 10 and 40, while a large heading at y 10 pushes the next row to y 60.
    int y = 10;
    // fila is taken by value so the leading '!' can be removed from a copy without touching the
    // caller's list.
    for (QString fila : filas) {
        const bool grande = fila.startsWith(QLatin1Char('!'));
        if (grande)
            fila.remove(0, 1);
        const int alto = grande ? 40 : 20;
        recibos::LineaReconocida linea;
        int x = 10;
        // SkipEmptyParts drops repeated spaces, so a row of blanks gives a line with no words
        // rather than words that are empty strings.
        for (const QString &palabra : fila.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Each character is half the letter height wide: "Latte" at 20 px is 5 * 20 / 2 = 50
            // px, and the next word starts after a gap of half the height, at 10 + 50 + 10 = 70.
            const int ancho = static_cast<int>(palabra.size()) * alto / 2;
            linea.palabras << recibos::PalabraReconocida{palabra, QRect(x, y, ancho, alto), confianza};
            x += ancho + alto / 2;
        }
        texto.lineas << linea;
        y += alto + 10;
    }
    return texto;
}

// Fixed reference day for every extraction, so the cases about future, old or still-to-come dates
// do not depend on the clock.
const QDate kHoy(2025, 6, 20);

} // namespace

class TestExtraccionRecibo : public QObject {
    Q_OBJECT

private slots:
    void total_data()
    {
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<double>("confianzaOcr");
        QTest::addColumn<qint64>("centavos"); // -1: nothing read
        QTest::addColumn<bool>("fiable");
        QTest::addColumn<Motivo>("motivo");

        // 12.96 must win over the larger CASH 20.00 because it carries the TOTAL label; subtotal,
        // tax and change are other labelled amounts that must be passed over.
        QTest::newRow("total beside subtotal, tax, cash and change")
            << QStringList{"CORNER CAFE", "Latte 4.50", "Bagel 7.50", "SUBTOTAL 12.00", "TAX 8% 0.96",
                           "TOTAL 12.96", "CASH 20.00", "CHANGE 7.04"}
            << 92.0 << qint64(1296) << true << Motivo::ninguno;
        QTest::newRow("decimal comma, IVA and cambio")
            << QStringList{"Cafetería Sol", "Café 1,50", "Tostada 2,90", "SUBTOTAL 4,40", "IVA 10% 0,44",
                           "TOTAL 4,84", "ENTREGADO 10,00", "CAMBIO 5,16"}
            << 92.0 << qint64(484) << true << Motivo::ninguno;
        // Both separators appear: the point groups thousands and the comma marks cents, so
        // 1.234,56 becomes 123456 cents; the next row has the same number with the roles swapped.
        QTest::newRow("grouped thousands, decimal comma")
            << QStringList{"Muebles Rías", "Sofá 1.234,56", "IMPORTE TOTAL 1.234,56 €"}
            << 92.0 << qint64(123456) << true << Motivo::ninguno;
        QTest::newRow("grouped thousands, decimal point")
            << QStringList{"Best Sofas", "Sofa 1,199.00", "Delivery 35.56", "Amount due $1,234.56"}
            << 92.0 << qint64(123456) << true << Motivo::ninguno;
        // Two TOTAL lines: the later one, after the tip, gives 24.00, not the first at 20.00.
        QTest::newRow("total after the tip")
            << QStringList{"Joe's Diner", "SUBTOTAL 20.00", "TOTAL 20.00", "TIP 4.00", "TOTAL 24.00"}
            << 92.0 << qint64(2400) << true << Motivo::ninguno;
        // PROPINA 50,00 is larger, but the labelled 9,00 is still chosen.
        QTest::newRow("tip line holds the largest amount")
            << QStringList{"Bar Pepe", "TOTAL 9,00", "PROPINA 50,00"}
            << 92.0 << qint64(900) << true << Motivo::ninguno;
        // A label alone on its row takes the amount from the row beneath it, 25,90, and not the
        // later EFECTIVO or CAMBIO amounts.
        QTest::newRow("total on the line below its label")
            << QStringList{"Mercado Central", "Fruta 25,90", "TOTAL A PAGAR", "25,90", "EFECTIVO 30,00",
                           "CAMBIO 4,10"}
            << 92.0 << qint64(2590) << true << Motivo::ninguno;
        QTest::newRow("total with VAT included is still the total")
            << QStringList{"Librería Olmo", "Libro 15,00", "TOTAL (IVA INCLUIDO) 15,00"}
            << 92.0 << qint64(1500) << true << Motivo::ninguno;
        // T0TAL, with a zero in place of the O, must still count as the label.
        QTest::newRow("total misread with a zero")
            << QStringList{"Gas & Go", "Fuel 8.25", "T0TAL 8.25"}
            << 92.0 << qint64(825) << true << Motivo::ninguno;
        // TOTAL inside a row of column names is no label, so the result falls back to the largest
        // amount, 19.98, untrusted with sinEtiqueta.
        QTest::newRow("column header is not a total label")
            << QStringList{"Hardware Hut", "DESCRIPTION QTY TOTAL", "Widget 2 19.98", "Bolt 1 0.50"}
            << 92.0 << qint64(1998) << false << Motivo::sinEtiqueta;
        // Without a label, the largest item, Salad 7.50, is taken; CASH 20.00 and CHANGE 8.50 are
        // left out even though 20.00 is larger.
        QTest::newRow("no total line: largest amount, not trusted, cash and change left out")
            << QStringList{"Deli", "Soup 4.00", "Salad 7.50", "CASH 20.00", "CHANGE 8.50"}
            << 92.0 << qint64(750) << false << Motivo::sinEtiqueta;
        QTest::newRow("no amount at all")
            << QStringList{"Deli", "Thank you for coming"}
            << 92.0 << qint64(-1) << false << Motivo::noEncontrado;
        // One cent more than the next row's limit, 100000000000 cents, gives no value and
        // noEncontrado rather than a clipped amount.
        QTest::newRow("an amount past the form's maximum is no amount")
            << QStringList{"Mega", "TOTAL 1,000,000,000.00"}
            << 92.0 << qint64(-1) << false << Motivo::noEncontrado;
        // 999,999,999.99 is 99999999999 cents, beyond a 32-bit int, hence the qint64 column.
        QTest::newRow("the largest amount the form takes")
            << QStringList{"Mega", "TOTAL 999,999,999.99"}
            << 92.0 << qint64(99999999999) << true << Motivo::ninguno;
        // The negative TOTAL -5.00 is skipped and the later 45.00 is taken.
        QTest::newRow("a discount is not the total")
            << QStringList{"Shoes", "TOTAL -5.00", "TOTAL 45.00"}
            << 92.0 << qint64(4500) << true << Motivo::ninguno;
        // The amount is read right, but at word confidence 30 it is reported untrusted with
        // ilegible, so value and trust are checked apart.
        QTest::newRow("letters the engine doubted")
            << QStringList{"Deli", "TOTAL 12.00"}
            << 30.0 << qint64(1200) << false << Motivo::ilegible;
    }

    void total()
    {
        QFETCH(QStringList, filas);
        QFETCH(double, confianzaOcr);
        QFETCH(qint64, centavos);
        QFETCH(bool, fiable);
        QFETCH(Motivo, motivo);
        const DatosRecibo datos = recibos::extraerDatos(recibo(filas, confianzaOcr), kHoy);
        // -1 in the table stands for no value: those rows require an empty optional, while the
        // rest compare through value_or(-1), so an empty result fails showing -1.
        if (centavos < 0)
            QVERIFY(!datos.totalCentavos.valor.has_value());
        else
            QCOMPARE(datos.totalCentavos.valor.value_or(-1), centavos);
        QCOMPARE(datos.totalCentavos.fiable(), fiable);
        QCOMPARE(datos.totalCentavos.motivo, motivo);
    }

    // The engine may give one printed row as two lines, and not in reading
    // order: the amount level with the label is the total, not the line below.
    void totalEnLaMismaFilaPartida()
    {
        // Built rows lie at y 10, 40 and 70; the two hand-made lines go between Soup and CHANGE,
        // with the amount at y 72 placed ahead of its label at y 70, so only their vertical
        // overlap ties them together.
        TextoReconocido texto = recibo({"Deli", "Soup 4.00", "CHANGE 7.04"});
        recibos::LineaReconocida monto;
        monto.palabras << recibos::PalabraReconocida{QStringLiteral("12.96"), QRect(300, 72, 50, 20), 90};
        recibos::LineaReconocida etiqueta;
        etiqueta.palabras << recibos::PalabraReconocida{QStringLiteral("TOTAL"), QRect(10, 70, 50, 20), 90};
        // After these inserts the order is Deli, Soup, 12.96, TOTAL, CHANGE 7.04: the line that
        // follows the label in the list is CHANGE, and its 7.04 must not be taken.
        texto.lineas.insert(2, monto);
        texto.lineas.insert(3, etiqueta);
        const DatosRecibo datos = recibos::extraerDatos(texto, kHoy);
        QCOMPARE(datos.totalCentavos.valor.value_or(-1), qint64(1296));
        QVERIFY(datos.totalCentavos.fiable());
    }

    void moneda_data()
    {
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QString>("signo");
        QTest::newRow("dollar beside the total") << QStringList{"A", "TOTAL $5.00"} << QStringLiteral("$");
        QTest::newRow("euro after the total") << QStringList{"A", "TOTAL 5,00 €"} << QStringLiteral("€");
        // A currency code on a row of its own, away from the total, still gives the euro sign.
        QTest::newRow("currency code elsewhere") << QStringList{"A", "EUR", "TOTAL 5,00"} << QStringLiteral("€");
        // With no sign or code the currency is empty, compared through value_or(QString()).
        QTest::newRow("none") << QStringList{"A", "TOTAL 5.00"} << QString();
    }

    void moneda()
    {
        QFETCH(QStringList, filas);
        QFETCH(QString, signo);
        const DatosRecibo datos = recibos::extraerDatos(recibo(filas), kHoy);
        QCOMPARE(datos.moneda.valor.value_or(QString()), signo);
    }

    void fecha_data()
    {
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QDate>("fecha"); // invalid: none read
        QTest::addColumn<bool>("fiable");
        QTest::addColumn<Motivo>("motivo");
        // The three builders put the date on a row with an English label, a Spanish label or
        // nothing else, so rows can test how the receipt's language settles day-first against
        // month-first.
        auto ingles = [](const QString &f) { return QStringList{"SHOP", "Date: " + f, "TOTAL 5.00", "THANK YOU"}; };
        auto espanol = [](const QString &f) {
            return QStringList{"TIENDA", "Fecha: " + f, "TOTAL 5,00", "GRACIAS POR SU COMPRA"};
        };
        auto neutro = [](const QString &f) { return QStringList{"SHOP", f, "TOTAL 5.00"}; };
        const QDate marzo14(2025, 3, 14);
        const Motivo bien = Motivo::ninguno;

        QTest::newRow("US month first") << ingles("03/14/2025") << marzo14 << true << bien;
        QTest::newRow("European day first") << espanol("14/03/2025") << marzo14 << true << bien;
        QTest::newRow("European with dots") << espanol("14.03.2025") << marzo14 << true << bien;
        QTest::newRow("ISO") << neutro("2025-03-14 10:32") << marzo14 << true << bien;
        QTest::newRow("English short month name") << ingles("Mar 14, 2025") << marzo14 << true << bien;
        QTest::newRow("English day before month") << ingles("14 March 2025") << marzo14 << true << bien;
        QTest::newRow("English ordinal") << ingles("March 14th, 2025") << marzo14 << true << bien;
        QTest::newRow("Spanish long form") << espanol("14 de marzo de 2025") << marzo14 << true << bien;
        QTest::newRow("Spanish abbreviation") << espanol("14-ENE-2025") << QDate(2025, 1, 14) << true << bien;
        QTest::newRow("Spanish month with accent-free abbreviation")
            << espanol("3 dic 2024") << QDate(2024, 12, 3) << true << bien;
        QTest::newRow("two-digit year, US") << ingles("03/14/25") << marzo14 << true << bien;
        QTest::newRow("two-digit year, European") << espanol("14/03/25") << marzo14 << true << bien;
        // 04/05/2025 read month-first is 5 April and day-first is 4 May; both fall before kHoy, so
        // only the language decides, and under neutro nothing does, giving 5 April untrusted with
        // ambiguo.
        QTest::newRow("both readings valid, English receipt")
            << ingles("04/05/2025") << QDate(2025, 4, 5) << true << bien;
        QTest::newRow("both readings valid, Spanish receipt")
            << espanol("04/05/2025") << QDate(2025, 5, 4) << true << bien;
        // 13 cannot be a month, so the only valid reading is taken even on a Spanish receipt.
        QTest::newRow("only one reading is a day")
            << espanol("06/13/2025") << QDate(2025, 6, 13) << true << bien;
        // Read day-first this would be 5 December 2025, after kHoy (20 June 2025), so only 12 May
        // remains and it is trusted.
        QTest::newRow("the other reading is still to come")
            << neutro("05/12/2025") << QDate(2025, 5, 12) << true << bien;
        QTest::newRow("nothing tells which reading")
            << neutro("04/05/2025") << QDate(2025, 4, 5) << false << Motivo::ambiguo;
        // 25 December 2025 is after kHoy, so the date is returned but untrusted with futuro.
        QTest::newRow("a day still to come") << ingles("12/25/2025") << QDate(2025, 12, 25) << false << Motivo::futuro;
        // Six years before kHoy counts as antiguo, and the value is still returned.
        QTest::newRow("years back") << ingles("03/14/2019") << QDate(2019, 3, 14) << false << Motivo::antiguo;
        QTest::newRow("no date") << ingles("none") << QDate() << false << Motivo::noEncontrado;
        // 12.03 must be taken as an amount, not as a day and month.
        QTest::newRow("an amount is not a date") << neutro("12.03") << QDate() << false << Motivo::noEncontrado;
    }

    void fecha()
    {
        QFETCH(QStringList, filas);
        QFETCH(QDate, fecha);
        QFETCH(bool, fiable);
        QFETCH(Motivo, motivo);
        const DatosRecibo datos = recibos::extraerDatos(recibo(filas), kHoy);
        // value_or(QDate()) turns an empty result into an invalid date, so the no-date rows
        // compare equal.
        QCOMPARE(datos.fecha.valor.value_or(QDate()), fecha);
        QCOMPARE(datos.fecha.fiable(), fiable);
        QCOMPARE(datos.fecha.motivo, motivo);
    }

    void comercio_data()
    {
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QString>("comercio"); // empty: none read
        QTest::addColumn<bool>("fiable");

        // Rows starting with '!' are drawn at 40 px; these cases check that the large heading is
        // chosen over address, phone, tax id and web lines, whether those stand above or below it.
        QTest::newRow("heading over address and phone")
            << QStringList{"!Café Olé", "123 Main St", "Springfield, IL 62704", "Tel: (555) 123-4567",
                           "Coffee 3.50", "TOTAL 3.50"}
            << QStringLiteral("Café Olé") << true;
        QTest::newRow("phone and address above the name")
            << QStringList{"Tel. 91 555 12 34", "C/ Mayor 15, 28013 Madrid", "!Panadería La Espiga",
                           "Pan 1,20", "TOTAL 1,20"}
            << QStringLiteral("Panadería La Espiga") << true;
        QTest::newRow("tax id and web address")
            << QStringList{"RFC: ABC123456XY9", "www.tiendaazul.mx", "!Tienda Azul", "TOTAL 9.00"}
            << QStringLiteral("Tienda Azul") << true;
        QTest::newRow("NIF and EIN lines")
            << QStringList{"NIF B12345678", "EIN 12-3456789", "!Ferretería Núñez", "TOTAL 9,00"}
            << QStringLiteral("Ferretería Núñez") << true;
        // The asterisks around the heading are not part of the expected name, and WELCOME above it
        // is not taken.
        QTest::newRow("a greeting above the name")
            << QStringList{"WELCOME", "!** Joe's Diner **", "TOTAL 9.00"}
            << QStringLiteral("Joe's Diner") << true;
        // With no large row, the first line that is neither an address nor an amount is expected,
        // and it is still trusted.
        QTest::newRow("no heading: the first plain line")
            << QStringList{"Corner Market", "742 Evergreen Terrace", "TOTAL 4.00"}
            << QStringLiteral("Corner Market") << true;
        // A row of digits alone gives no name, and the field is not trusted.
        QTest::newRow("only numbers above the items")
            << QStringList{"0042 17", "Milk 1.00", "TOTAL 1.00"} << QString() << false;
        // A large heading alone is not enough: with nothing else of a receipt, no merchant is
        // read.
        QTest::newRow("text that is not a receipt") << QStringList{"!Lorem ipsum", "dolor sit amet"} << QString()
                                                    << false;
    }

    void comercio()
    {
        QFETCH(QStringList, filas);
        QFETCH(QString, comercio);
        QFETCH(bool, fiable);
        const DatosRecibo datos = recibos::extraerDatos(recibo(filas), kHoy);
        QCOMPARE(datos.comercio.valor.value_or(QString()), comercio);
        QCOMPARE(datos.comercio.fiable(), fiable);
    }

    // A picture of anything else reads as nothing, never as an error.
    void sinRecibo_data()
    {
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<bool>("vacio");
        // An empty list gives a TextoReconocido with no lines; a row of spaces gives one line with
        // no words.
        QTest::newRow("no words") << QStringList{} << true;
        QTest::newRow("blank words") << QStringList{"   "} << true;
        QTest::newRow("prose") << QStringList{"The quick brown fox", "jumps over the lazy dog"} << true;
        QTest::newRow("a receipt") << QStringList{"Deli", "TOTAL 3.00"} << false;
    }

    void sinRecibo()
    {
        QFETCH(QStringList, filas);
        QFETCH(bool, vacio);
        // vacio() on the whole DatosRecibo must be true for every non-receipt and false once a
        // total is present.
        QCOMPARE(recibos::extraerDatos(recibo(filas), kHoy).vacio(), vacio);
    }
};

ORDAVI_TEST_MAIN(TestExtraccionRecibo)
#include "test_extraccion_recibo.moc"
