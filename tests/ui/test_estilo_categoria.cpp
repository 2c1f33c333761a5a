/*
 * Tests for EstiloCategoria: picking an icon name for a Categoria, localizing its name and parsing
 * hex colour text. Each _data function lists inputs and expected outputs, and categoria builds a
 * Categoria from only a name and an optional seed code. As the rows expect, a known seed code
 * decides the icon whatever the name says, and an unknown one falls back to keyword matching on
 * the name. Name matching is a case-insensitive substring search, so accented spellings miss their
 * unaccented keywords. nombreLocalizado depends on the language set by idioma::aplicar, and that
 * case leaves English applied when it ends.
 */
#include "preferencias/idioma.h"
#include "comun/entorno_prueba.h"
#include "ui/theme/estilo_categoria.h"

namespace {
// Fields other than nombre and codigoSemilla keep their default values.
Categoria categoria(const QString &nombre, std::optional<QString> codigo = std::nullopt)
{
    Categoria c;
    c.nombre = nombre;
    // The optional is taken by value and moved in, so no copy of the string is made.
    c.codigoSemilla = std::move(codigo);
    return c;
}
} // namespace

class PruebaEstiloCategoria : public QObject {
    Q_OBJECT

private slots:
    void iconoPorPalabraClave_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("icono");
        // The keyword "rest" is matched inside "Interest", showing that matching looks at
        // substrings, not whole words.
        QTest::newRow("interest lleva rest") << "Interest" << "restaurant";
        // "Gas" maps to the gas-station icon, not to a utilities icon.
        QTest::newRow("gas bill es gasolinera, no luz") << "Gas bill" << "local_gas_station";
        // Upper-case "COMIDA" still matches, so the comparison ignores case.
        QTest::newRow("mayusculas") << "COMIDA rápida" << "restaurant";
        // "transport" and "car" both occur here; the expected car icon shows which keyword is
        // checked first.
        QTest::newRow("transport antes que car") << "Car transport" << "directions_car";
        QTest::newRow("renta") << "Renta del local" << "home";
        // "Médico" does not contain "medic" letter for letter, so it falls through to the default
        // "label".
        QTest::newRow("medico") << "Médico" << "label"; // the accent breaks "medic"
        QTest::newRow("medicina") << "Medicina" << "medical_services";
        // The "merc" inside "Supermercado" gives the cart icon, unlike "Compras" in the next row,
        // which gives the bag.
        QTest::newRow("supermercado es merc") << "Supermercado" << "shopping_cart";
        QTest::newRow("compras") << "Compras" << "shopping_bag";
        QTest::newRow("servicios") << "Servicios" << "bolt";
        QTest::newRow("agua") << "Agua" << "water_drop";
        QTest::newRow("internet") << "Internet" << "wifi";
        QTest::newRow("telefono") << "Telefono fijo" << "smartphone";
        QTest::newRow("teléfono con acento") << "Teléfono" << "label";
        QTest::newRow("mascotas") << "Mascotas" << "pets";
        // "Carpet" contains "car", so it gets the car icon: substring matching applies here too.
        QTest::newRow("carpet lleva car") << "Carpet" << "directions_car";
        QTest::newRow("regalos") << "Regalos" << "card_giftcard";
        QTest::newRow("educacion") << "Educación" << "school";
        QTest::newRow("viajes") << "Viajes" << "flight";
        QTest::newRow("sueldo") << "Sueldo" << "payments";
        QTest::newRow("sin palabra") << "Gym" << "label";
        // An empty name matches no keyword and gets the default "label".
        QTest::newRow("vacio") << "" << "label";
    }

    void iconoPorPalabraClave()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, icono);
        QCOMPARE(EstiloCategoria::icono(categoria(nombre)), icono);
    }

    void iconoPorSemilla_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("icono");
        QTest::newRow("salary") << "seed_salary" << "payments";
        QTest::newRow("other income") << "seed_other_income" << "savings";
        QTest::newRow("food") << "seed_food" << "restaurant";
        QTest::newRow("transport") << "seed_transport" << "directions_car";
        QTest::newRow("housing") << "seed_housing" << "home";
        QTest::newRow("health") << "seed_health" << "favorite";
        QTest::newRow("entertainment") << "seed_entertainment" << "sports_esports";
        QTest::newRow("clothing") << "seed_clothing" << "checkroom";
        QTest::newRow("other expense") << "seed_other_expense" << "more_horiz";
        // An unknown seed code is ignored, so the name "Mascotas" decides the icon and gives
        // "pets".
        QTest::newRow("codigo desconocido usa el nombre") << "seed_nada" << "pets";
    }

    void iconoPorSemilla()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, icono);
        // The name would say otherwise: the seed code wins.
        QCOMPARE(EstiloCategoria::icono(categoria(QStringLiteral("Mascotas"), codigo)), icono);
    }

    // A known seed code yields that code's translation in the current language; with no code, or
    // an unknown one, the stored name is shown as is.
    void nombreLocalizado()
    {
        idioma::aplicar(QStringLiteral("en"));
        QCOMPARE(EstiloCategoria::nombreLocalizado(categoria(QStringLiteral("Comida"), QStringLiteral("seed_food"))), QStringLiteral("Food"));
        QCOMPARE(EstiloCategoria::nombreLocalizado(categoria(QStringLiteral("Otros gastos"), QStringLiteral("seed_other_expense"))), QStringLiteral("Other expenses"));
        QCOMPARE(EstiloCategoria::nombreLocalizado(categoria(QStringLiteral("Gym"))), QStringLiteral("Gym"));
        QCOMPARE(EstiloCategoria::nombreLocalizado(categoria(QStringLiteral("Propia"), QStringLiteral("seed_x"))), QStringLiteral("Propia"));
        idioma::aplicar(QStringLiteral("es"));
        QCOMPARE(EstiloCategoria::nombreLocalizado(categoria(QStringLiteral("Comida"), QStringLiteral("seed_food"))), QStringLiteral("Comida"));
        // In Spanish, the stored name "x" is ignored in favour of the seed code's translation.
        QCOMPARE(EstiloCategoria::nombreLocalizado(categoria(QStringLiteral("x"), QStringLiteral("seed_clothing"))), QStringLiteral("Ropa"));
        // Leaves English applied, since this class has no cleanup to restore it.
        idioma::aplicar(QStringLiteral("en"));
    }

    void parseHex_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<uint>("argb");
        // Six hex digits get full opacity; eight digits are read alpha first; a leading '#' and
        // surrounding spaces are accepted.
        QTest::newRow("con almohadilla") << "#2d6a4f" << true << 0xFF2D6A4Fu;
        QTest::newRow("mayusculas") << "2D6A4F" << true << 0xFF2D6A4Fu;
        QTest::newRow("con alfa") << "FF2D6A4F" << true << 0xFF2D6A4Fu;
        QTest::newRow("blanco a media opacidad") << "80FFFFFF" << true << 0x80FFFFFFu;
        QTest::newRow("espacios") << "  #B7DFCC " << true << 0xFFB7DFCCu;
        // Any other digit count, a non-hex character, an empty string or a second '#' gives no
        // colour.
        QTest::newRow("cinco digitos") << "#12345" << false << 0u;
        QTest::newRow("no hexadecimal") << "GGGGGG" << false << 0u;
        QTest::newRow("vacio") << "" << false << 0u;
        QTest::newRow("dos almohadillas") << "##2D6A4F" << false << 0u;
    }

    void parseHex()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(uint, argb);
        const auto color = EstiloCategoria::parseHex(texto);
        QCOMPARE(color.has_value(), valido);
        if (valido)
            QCOMPARE(color->rgba(), QRgb(argb));
        // An absent input gives no colour; this is checked once for every row.
        QVERIFY(!EstiloCategoria::parseHex(std::nullopt));
    }
};

ORDAVI_TEST_MAIN(PruebaEstiloCategoria)
#include "test_estilo_categoria.moc"
