/*
 * Tests for the mileage rules: the yearly rate text and how cents round, how miles text is read
 * and validated, how trip entries become records, and how routes, miles and typed capitals are
 * shown. Each slot with a matching _data function runs once per data row, and QFETCH reads that
 * row's columns. init pins Reloj to 2025-08-14 09:15 before every test, and cleanup calls
 * Reloj::restablecer after it. That pinned clock is what makes the creadoEn stamp and the
 * fechaMinima bounds predictable.
 */
#include "comun/entorno_prueba.h"
#include "features/fiscal/reglas_millas.h"
#include "utilidades/numero_campo.h"
#include "utilidades/reloj.h"

using namespace reglas_millas;

class PruebaReglasMillas : public QObject {
    Q_OBJECT

private slots:
    // registroNuevo expects creadoEn to be exactly "2025-08-14T09:15:00.000", which only holds
    // while this pinned instant is in force.
    void init() { Reloj::establecer(QDateTime(QDate(2025, 8, 14), QTime(9, 15))); }
    void cleanup() { Reloj::restablecer(); }

    void centavos_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("centavos");
        QTest::addColumn<QString>("texto");
        // 0.585 dollars is 58.5 cents, and the displayed figure rounds the half upward to 59.
        QTest::newRow("2022 rounds its half up") << 2022 << 59 << "IRS Rate 2022: 59¢/mi";
        QTest::newRow("2023") << 2023 << 66 << "IRS Rate 2023: 66¢/mi";
        QTest::newRow("2024") << 2024 << 67 << "IRS Rate 2024: 67¢/mi";
        QTest::newRow("2025") << 2025 << 70 << "IRS Rate 2025: 70¢/mi";
        // A year with no rate of its own still shows a rate in the label, the same 70¢ as 2025.
        QTest::newRow("a year without its own rate") << 2030 << 70 << "IRS Rate 2030: 70¢/mi";
    }
    void centavos()
    {
        QFETCH(int, ano);
        QFETCH(int, centavos);
        QFETCH(QString, texto);
        QCOMPARE(textoTarifa(ano), texto);
        // The nested choice maps 2022, 2023 and 2024 to their dollar rates and every other year to
        // 0.7, so the row for 2030 checks the same 0.7 → 70 case as 2025.
        QCOMPARE(centavosMostrados(ano == 2022 ? 0.585 : ano == 2023 ? 0.655 : ano == 2024 ? 0.67 : 0.7), centavos);
    }

    void mitadesYCasiMitades_data()
    {
        QTest::addColumn<double>("tarifa");
        QTest::addColumn<int>("centavos");
        QTest::newRow("0.585") << 0.585 << 59;
        QTest::newRow("0.655") << 0.655 << 66;
        QTest::newRow("0.575") << 0.575 << 58;
        // 0.5849 is 58.49 cents, just short of a half, so it must round down to 58 and not be
        // pulled up to 59 like 0.585.
        QTest::newRow("just under a half") << 0.5849 << 58;
        QTest::newRow("whole") << 0.7 << 70;
    }
    void mitadesYCasiMitades()
    {
        QFETCH(double, tarifa);
        QFETCH(int, centavos);
        QCOMPARE(centavosMostrados(tarifa), centavos);
    }

    void millas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<double>("millas");
        QTest::addColumn<QString>("error");
        // A comma followed by one or two digits is a decimal mark, so "12,5" reads as 12.5, the
        // same as "12.5".
        QTest::newRow("comma decimal") << "12,5" << true << 12.5 << "";
        QTest::newRow("point decimal") << "12.5" << true << 12.5 << "";
        QTest::newRow("spaces around") << "  40 " << true << 40.0 << "";
        QTest::newRow("zero") << "0" << false << 0.0 << "Enter a number greater than 0.";
        QTest::newRow("negative") << "-3" << false << 0.0 << "Enter a number greater than 0.";
        QTest::newRow("letters") << "abc" << false << 0.0 << "Enter a number greater than 0.";
        QTest::newRow("number then letters") << "12mi" << false << 0.0 << "Enter a number greater than 0.";
        // Text that a float parser might take as infinity or NaN must still be refused as not a
        // positive number.
        QTest::newRow("infinity") << "inf" << false << 0.0 << "Enter a number greater than 0.";
        QTest::newRow("not a number") << "nan" << false << 0.0 << "Enter a number greater than 0.";
        // When both separators appear, the one that comes last is the decimal mark: "1,000.5"
        // gives 1000.5 and "1.234,5" gives 1234.5.
        QTest::newRow("grouped with decimals") << "1,000.5" << true << 1000.5 << "";
        QTest::newRow("Spanish grouped") << "1.234,5" << true << 1234.5 << "";
        // A single point followed by exactly three digits counts as a thousands group, so "1.234"
        // is 1234, not 1.234.
        QTest::newRow("thousands by a point") << "1.234" << true << 1234.0 << "";
        QTest::newRow("largest trip") << "10000" << true << 10000.0 << "";
        QTest::newRow("zeros past the hundredths") << "12.5000" << true << 12.5 << "";
        // 10000 is still accepted, so the limit is inclusive, and one hundredth more is refused
        // with the limit message.
        QTest::newRow("over the largest trip") << "10000.01" << false << 0.0 << "A trip can be at most 10,000 miles.";
        // Exponent notation gets the not-a-number message, while the same size written out in
        // plain digits gets the limit message on the next row.
        QTest::newRow("1e13") << "1e13" << false << 0.0 << "Enter a number greater than 0.";
        QTest::newRow("thirteen digits") << "10000000000000" << false << 0.0 << "A trip can be at most 10,000 miles.";
        // Four hundred nines are far beyond the range of a double, and the expected answer is
        // still the limit message rather than a failure to read.
        QTest::newRow("beyond a double") << QString(400, QLatin1Char('9')) << false << 0.0 << "A trip can be at most 10,000 miles.";
        QTest::newRow("a thousandth") << "0.001" << false << 0.0 << "Use at most two decimals.";
        // Three digits after the comma look like a thousands group, but the four digits before it
        // do not form one, so the reading is ambiguous and has its own message.
        QTest::newRow("thousand or fraction") << "1234,500" << false << 0.0
                                              << "Unclear number: write decimals with one or two digits (12.5) or "
                                                 "thousands in groups of three (1,234).";
        QTest::newRow("two points") << "1.2.3" << false << 0.0 << "Enter a number greater than 0.";
        QTest::newRow("empty") << "" << false << 0.0 << "Enter miles driven.";
        QTest::newRow("spaces only") << "   " << false << 0.0 << "Enter miles driven.";
    }
    void millas()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(double, millas);
        QFETCH(QString, error);
        // Each row checks both leerMillas and the miles message from validar. The date and purpose
        // are valid, so hayErrores follows only from the miles text.
        const std::optional<double> leido = leerMillas(texto);
        QCOMPARE(leido.has_value(), valido);
        if (valido)
            QCOMPARE(*leido, millas);
        EntradaViaje e;
        e.fecha = QDate(2025, 8, 1);
        e.millas = texto;
        e.proposito = QStringLiteral("Client visit");
        QCOMPARE(validar(e).millas, error);
        QCOMPARE(validar(e).hayErrores(), !error.isEmpty());
    }

    // What the dialog shows to edit a trip reads back as the same miles.
    void millasParaCampoSeLeeIgual_data()
    {
        QTest::addColumn<double>("millas");
        QTest::newRow("whole") << 120.0;
        QTest::newRow("tenth") << 12.5;
        QTest::newRow("hundredths") << 1.25;
        QTest::newRow("three decimals of an older row") << 1.234;
    }
    void millasParaCampoSeLeeIgual()
    {
        QFETCH(double, millas);
        // The text the edit dialog shows must be read back by numero_campo::leerTexto as exactly
        // the stored double. That includes 1.234, a stored value with three decimals.
        // qPrintable(texto) prints the field text if it differs.
        const QString texto = millasParaCampo(millas);
        const numero_campo::Lectura l = numero_campo::leerTexto(texto);
        QVERIFY2(l.valor && *l.valor == millas, qPrintable(texto));
    }

    void proposito_data()
    {
        QTest::addColumn<QString>("proposito");
        QTest::addColumn<QString>("error");
        QTest::newRow("present") << "Client visit" << "";
        QTest::newRow("empty") << "" << "Purpose is required.";
        QTest::newRow("spaces only") << "   " << "Purpose is required.";
    }
    void proposito()
    {
        QFETCH(QString, proposito);
        QFETCH(QString, error);
        EntradaViaje e;
        // The miles are set to a valid "5" so that only the purpose message varies, and a purpose
        // made only of spaces counts as missing.
        e.millas = QStringLiteral("5");
        e.proposito = proposito;
        QCOMPARE(validar(e).proposito, error);
    }

    void registroNuevo()
    {
        EntradaViaje e;
        e.fecha = QDate(2025, 8, 3);
        e.millas = QStringLiteral("12,5");
        e.proposito = QStringLiteral("  Supplier meeting ");
        e.origen = QStringLiteral("  ");
        e.destino = QStringLiteral(" Austin ");
        // Without a base record, construirRegistro leaves id empty and writes the date as ISO
        // text. The trimmed purpose goes into descripcion, not proposito. A blank origin becomes
        // nullopt, the destination is trimmed, "12,5" is read as 12.5 and creadoEn comes from the
        // pinned clock.
        const RegistroMillas r = construirRegistro(e, 7);
        QVERIFY(!r.id);
        QCOMPARE(r.ambitoId, qint64(7));
        QCOMPARE(r.fecha, QStringLiteral("2025-08-03"));
        QCOMPARE(r.descripcion, QStringLiteral("Supplier meeting"));
        QCOMPARE(r.origen, std::nullopt);
        QCOMPARE(r.destino, std::optional<QString>(QStringLiteral("Austin")));
        QCOMPARE(r.millas, 12.5);
        QCOMPARE(r.proposito, std::nullopt);
        QCOMPARE(r.creadoEn, QStringLiteral("2025-08-14T09:15:00.000"));
    }

    void edicionConservaIdYCreacion()
    {
        RegistroMillas base;
        base.id = 4;
        base.ambitoId = 7;
        base.creadoEn = QStringLiteral("2024-02-02T10:00:00.000");
        base.proposito = QStringLiteral("old note");
        EntradaViaje e;
        e.fecha = QDate(2025, 1, 9);
        e.millas = QStringLiteral("3");
        e.proposito = QStringLiteral("Bank");
        // With a base record, its id, creadoEn and proposito are carried over, while the date and
        // miles come from the new entry.
        const RegistroMillas r = construirRegistro(e, 7, base);
        QCOMPARE(r.id, std::optional<qint64>(4));
        QCOMPARE(r.creadoEn, base.creadoEn);
        QCOMPARE(r.proposito, base.proposito);
        QCOMPARE(r.millas, 3.0);
        QCOMPARE(r.fecha, QStringLiteral("2025-01-09"));
    }

    void rutaDelViaje_data()
    {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("ruta");
        // The arrow appears only when both ends are present; a single end is shown alone, and no
        // ends give an empty string.
        QTest::newRow("both") << "Office" << "Airport" << "Office → Airport";
        QTest::newRow("destination only, no arrow") << "" << "Airport" << "Airport";
        QTest::newRow("origin only") << "Office" << "" << "Office";
        QTest::newRow("neither") << "" << "" << "";
    }
    void rutaDelViaje()
    {
        QFETCH(QString, origen);
        QFETCH(QString, destino);
        QFETCH(QString, ruta);
        RegistroMillas r;
        if (!origen.isEmpty())
            r.origen = origen;
        if (!destino.isEmpty())
            r.destino = destino;
        QCOMPARE(reglas_millas::ruta(r), ruta);
    }

    void textoDeMillas()
    {
        // Miles are always shown with one decimal and no thousands separator, so 1000 becomes
        // "1000.0 mi".
        QCOMPARE(textoMillas(1000), QStringLiteral("1000.0 mi"));
        QCOMPARE(textoMillas(12.5), QStringLiteral("12.5 mi"));
        QCOMPARE(textoMillas(0), QStringLiteral("0.0 mi"));
    }

    void mayusculasAlEscribir_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<bool>("cadaPalabra");
        QTest::addColumn<QString>("resultado");
        // capitalizarAlEscribir looks only at the character at posicion. In sentence mode it
        // uppercases it at the start of the text or after "." or "?" and a space; with cadaPalabra
        // it uppercases the start of any word.
        QTest::newRow("first letter of a purpose") << "c" << 0 << false << "C";
        QTest::newRow("inside a word") << "Cl" << 1 << false << "Cl";
        QTest::newRow("second word of a sentence") << "Client v" << 7 << false << "Client v";
        QTest::newRow("after a full stop") << "Client visit. b" << 14 << false << "Client visit. B";
        QTest::newRow("after a question mark") << "Why? n" << 5 << false << "Why? N";
        QTest::newRow("every word of a place") << "new y" << 4 << true << "new Y";
        QTest::newRow("first word of a place") << "n" << 0 << true << "N";
        QTest::newRow("a digit stays") << "5" << 0 << true << "5";
        QTest::newRow("already upper") << "A" << 0 << false << "A";
        // Accented letters are uppercased too, and a position past the end leaves the text
        // unchanged.
        QTest::newRow("accented letter") << "é" << 0 << false << "É";
        QTest::newRow("out of range") << "abc" << 5 << false << "abc";
    }
    void mayusculasAlEscribir()
    {
        QFETCH(QString, texto);
        QFETCH(int, posicion);
        QFETCH(bool, cadaPalabra);
        QFETCH(QString, resultado);
        QCOMPARE(capitalizarAlEscribir(texto, posicion, cadaPalabra), resultado);
    }

    void limitesDeFecha()
    {
        // The earliest allowed date is January 1st five years before the given year: 2025 gives
        // 2020 and 2026 gives 2021.
        QCOMPARE(fechaMinima(QDate(2025, 8, 14)), QDate(2020, 1, 1));
        QCOMPARE(fechaMinima(QDate(2026, 1, 1)), QDate(2021, 1, 1));
    }
};

ORDAVI_TEST_MAIN(PruebaReglasMillas)
#include "test_reglas_millas.moc"
