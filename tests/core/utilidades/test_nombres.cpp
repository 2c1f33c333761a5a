/*
 * Tests name rules and the text form of numeric fields. ordenar is run under different default
 * locales, with rows giving the input and the expected order. revisar is table-driven: a name and
 * the existing names map to one Problema value, covering empty, short, long and duplicate names
 * and which wins when several apply. numero_campo is checked both ways: written text must read
 * back as the same number, and reading rejects some inputs.
 */
#include "comun/entorno_prueba.h"
#include "utilidades/nombres.h"
#include "utilidades/numero_campo.h"

#include <QLocale>

// Registering Problema as a metatype lets it be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(nombres::Problema)

class TestNombres : public QObject {
    Q_OBJECT

private slots:
    void ordenParaLeer_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("entrada");
        QTest::addColumn<QStringList>("esperada");
        const QStringList mezcla{QStringLiteral("Zoo"), QStringLiteral("éxtra"), QStringLiteral("apples"), QStringLiteral("Item 10"),
                                 QStringLiteral("Item 2"), QStringLiteral("Banco")};
        // The English order ignores case and accents ("éxtra" falls between "Banco" and "Item")
        // and compares digit runs as numbers, so "Item 2" precedes "Item 10".
        QTest::newRow("en") << QLocale(QLocale::English, QLocale::UnitedStates) << mezcla
                            << QStringList{QStringLiteral("apples"), QStringLiteral("Banco"), QStringLiteral("éxtra"), QStringLiteral("Item 2"),
                                           QStringLiteral("Item 10"), QStringLiteral("Zoo")};
        // Under Spanish rules Ñ is its own letter after N, so "Ñu" lands between "Nube" and "Oso".
        QTest::newRow("es, ñ after n") << QLocale(QLocale::Spanish) << QStringList{QStringLiteral("Ñu"), QStringLiteral("Oso"), QStringLiteral("Nube")}
                                       << QStringList{QStringLiteral("Nube"), QStringLiteral("Ñu"), QStringLiteral("Oso")};
        // Names that differ only in case still get one fixed order, with the capitalised one
        // first.
        QTest::newRow("case-only tie is fixed") << QLocale(QLocale::English, QLocale::UnitedStates)
                                                << QStringList{QStringLiteral("food"), QStringLiteral("Food")}
                                                << QStringList{QStringLiteral("Food"), QStringLiteral("food")};
    }

    void ordenParaLeer()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, entrada);
        QFETCH(QStringList, esperada);
        QLocale::setDefault(locale);
        // The key function returns the string itself, so the names are sorted directly.
        nombres::ordenar(entrada, [](const QString &n) { return n; });
        // The default locale is restored before comparing, because a failing QCOMPARE returns
        // early and would otherwise leave the row's locale in place for later tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(entrada, esperada);
    }

    void revisar_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QStringList>("otros");
        QTest::addColumn<nombres::Problema>("problema");

        const QStringList comida{QStringLiteral("Food")};
        QTest::newRow("vacío") << QString() << QStringList() << nombres::Problema::vacio;
        // Tabs and spaces alone count as empty, so the name is trimmed before the checks.
        QTest::newRow("solo espacios") << QStringLiteral("   \t ") << QStringList() << nombres::Problema::vacio;
        QTest::newRow("una letra") << QStringLiteral("A") << QStringList() << nombres::Problema::corto;
        QTest::newRow("una letra entre espacios") << QStringLiteral("  A  ") << QStringList() << nombres::Problema::corto;
        // For the minimum length one emoji is one character, while the maximum-length row with
        // emojis below counts each as two units.
        QTest::newRow("un emoji es un carácter") << QStringLiteral("🍕") << QStringList() << nombres::Problema::corto;
        QTest::newRow("dos letras") << QStringLiteral("Ab") << QStringList() << nombres::Problema::ninguno;
        QTest::newRow("mismas letras en minúscula") << QStringLiteral("food") << comida << nombres::Problema::repetido;
        QTest::newRow("mayúsculas") << QStringLiteral("FOOD") << comida << nombres::Problema::repetido;
        QTest::newRow("espacios alrededor") << QStringLiteral("  food ") << comida << nombres::Problema::repetido;
        QTest::newRow("el otro con espacios") << QStringLiteral("Food") << QStringList{QStringLiteral(" food  ")}
                                               << nombres::Problema::repetido;
        // The precomposed é and e followed by a combining acute must compare equal, with case also
        // ignored.
        QTest::newRow("acento compuesto o no") << QStringLiteral("Caf\u00e9") << QStringList{QStringLiteral("CAFE\u0301")}
                                               << nombres::Problema::repetido;
        QTest::newRow("eñe mayúscula") << QStringLiteral("año") << QStringList{QStringLiteral("AÑO")} << nombres::Problema::repetido;
        // Only surrounding whitespace is ignored; an inner space makes a different name.
        QTest::newRow("espacio interior cuenta") << QStringLiteral("Fo od") << comida << nombres::Problema::ninguno;
        QTest::newRow("otro nombre") << QStringLiteral("Fuel") << comida << nombres::Problema::ninguno;
        // Exactly kLongitudMaxima characters passes; one more gives largo.
        QTest::newRow("justo en el límite") << QStringLiteral("a").repeated(nombres::kLongitudMaxima) << QStringList()
                                            << nombres::Problema::ninguno;
        QTest::newRow("uno de más") << QStringLiteral("a").repeated(nombres::kLongitudMaxima + 1) << QStringList()
                                    << nombres::Problema::largo;
        // Surrounding spaces are trimmed before measuring, so they never push a name over the
        // limit.
        QTest::newRow("espacios alrededor no cuentan")
            << QStringLiteral("  %1  ").arg(QStringLiteral("a").repeated(nombres::kLongitudMaxima)) << QStringList()
            << nombres::Problema::ninguno;
        // What a line edit counts: an emoji takes two of the hundred.
        QTest::newRow("emojis como los cuenta el campo") << QStringLiteral("🍕").repeated(51) << QStringList()
                                                         << nombres::Problema::largo;
        // A name that is both too long and a duplicate reports largo, so length is checked before
        // duplicates.
        QTest::newRow("largo antes que repetido") << QStringLiteral("f").repeated(nombres::kLongitudMaxima + 1)
                                                  << QStringList{QStringLiteral("f").repeated(nombres::kLongitudMaxima + 1)}
                                                  << nombres::Problema::largo;
    }

    void revisar()
    {
        QFETCH(QString, nombre);
        QFETCH(QStringList, otros);
        QFETCH(nombres::Problema, problema);
        // revisar returns a single Problema per name, never a set.
        QCOMPARE(nombres::revisar(nombre, otros), problema);
    }

    void igualesEsSimetrica()
    {
        // Trimming and case folding apply to both arguments, so swapping them gives the same
        // answer.
        QVERIFY(nombres::iguales(QStringLiteral(" Tienda"), QStringLiteral("tienda ")));
        QVERIFY(nombres::iguales(QStringLiteral("tienda "), QStringLiteral(" Tienda")));
        QVERIFY(!nombres::iguales(QStringLiteral("Tienda"), QStringLiteral("Tiendas")));
    }

    void escribirNumero_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        // Whole values are written without a decimal point, and two decimals stay as they are, for
        // example 250.75.
        QTest::newRow("entero") << 1200.0 << QStringLiteral("1200");
        QTest::newRow("cero") << 0.0 << QStringLiteral("0");
        QTest::newRow("medio") << 150.5 << QStringLiteral("150.5");
        QTest::newRow("céntimos") << 250.75 << QStringLiteral("250.75");
        QTest::newRow("una décima") << 0.1 << QStringLiteral("0.1");
        QTest::newRow("grande") << 12345678.9 << QStringLiteral("12345678.9");
        // "1.234" would read back as a thousand.
        QTest::newRow("tres decimales") << 1.234 << QStringLiteral("1.2340");
        // Negative values get the same fourth decimal, "-12.3450", so the text never ends in a
        // comma-like group of three digits.
        QTest::newRow("tres decimales negativo") << -12.345 << QStringLiteral("-12.3450");
    }

    void escribirNumero()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(numero_campo::escribir(valor), texto);
        // What is written reads back as the same number.
        QCOMPARE(numero_campo::leer(texto), std::optional<double>(valor));
    }

    void leerNumero_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<double>("valor");
        QTest::newRow("punto") << QStringLiteral("12.50") << true << 12.5;
        QTest::newRow("espacios") << QStringLiteral("  7 ") << true << 7.0;
        QTest::newRow("negativo") << QStringLiteral("-5") << true << -5.0;
        // A comma followed by two digits reads as a decimal separator (12.5), but a comma followed
        // by three reads as a thousands separator (1200). This is why escribir pads three decimals
        // to four.
        QTest::newRow("coma decimal") << QStringLiteral("12,50") << true << 12.5;
        QTest::newRow("miles con coma") << QStringLiteral("1,200") << true << 1200.0;
        // Exponent notation is refused even though it is a valid double.
        QTest::newRow("exponente") << QStringLiteral("1e12") << false << 0.0;
        QTest::newRow("letras") << QStringLiteral("abc") << false << 0.0;
        QTest::newRow("vacío") << QString() << false << 0.0;
        // "inf" and "nan" are refused, so leer only yields finite values.
        QTest::newRow("infinito") << QStringLiteral("inf") << false << 0.0;
        QTest::newRow("no es número") << QStringLiteral("nan") << false << 0.0;
    }

    void leerNumero()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(double, valor);
        const std::optional<double> leido = numero_campo::leer(texto);
        QCOMPARE(leido.has_value(), valido);
        // The optional is dereferenced only when a value is expected; the valor column is not
        // checked for rows that must fail.
        if (valido)
            QCOMPARE(*leido, valor);
    }
};

ORDAVI_TEST_MAIN(TestNombres)
#include "test_nombres.moc"
