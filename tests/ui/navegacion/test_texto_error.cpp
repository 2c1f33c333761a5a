/*
 * Checks that textoErrorPantalla turns each kind of failure into the text a screen shows, in the
 * interface language. provocar brings on each failure through the repositories or by throwing
 * directly, catches it as std::exception and returns the text; each data row gives the English and
 * the Spanish text expected. A row runs provocar once in English, resets the environment, switches
 * to Spanish and runs it again, so what the first run wrote to the ledger cannot affect the
 * second. cleanup puts English back so later tests do not inherit Spanish.
 */
#include "comun/entorno_prueba.h"
#include "comun/libro_prueba.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "preferencias/idioma.h"
#include "ui/navegacion/texto_error.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace {

enum class Caso { cuentaConMovimientos, cuentaDestino, categoriaConMovimientos, libroOcupado, discoLleno, fallaDePrograma, yaTraducido };

// Provokes the failure the way the program meets it, and returns what a
// screen would show for it.
QString provocar(Caso caso)
{
    using namespace libro_prueba;
    // Every path through the switch either throws or reaches a break; reaching a break means no
    // failure happened, and the fixed text at the end, which no row expects, is returned.
    try {
        switch (caso) {
        case Caso::cuentaConMovimientos: {
            const qint64 c = cuenta(QStringLiteral("Checking"));
            // An expense on the account is what makes the deletion refuse.
            gasto(c, QStringLiteral("2026-03-02"), 12.5);
            CuentaRepositorio().eliminar(c);
            break;
        }
        case Caso::cuentaDestino: {
            const qint64 a = cuenta(QStringLiteral("Checking"));
            const qint64 b = cuenta(QStringLiteral("Visa"));
            // Only b receives the transfer, so its deletion is the one refused for being a
            // destination.
            transferencia(a, b, QStringLiteral("2026-03-02"), 40);
            CuentaRepositorio().eliminar(b);
            break;
        }
        case Caso::categoriaConMovimientos:
            // The expense is booked under kComida, the same category deleted next.
            gasto(cuenta(QStringLiteral("Checking")), QStringLiteral("2026-03-02"), 3, kComida);
            CategoriaRepositorio().eliminar(kComida);
            break;
        case Caso::libroOcupado:
            // Thrown with the matching SQLite result code, the same way the library throws them.
            throw SQLite::Exception("database is locked", SQLITE_BUSY);
        case Caso::discoLleno:
            throw SQLite::Exception("database or disk is full", SQLITE_FULL);
        case Caso::fallaDePrograma:
            // Updating a default-constructed Cuenta is expected to end in the generic
            // unexpected-error text, not in a message meant for the user.
            CuentaRepositorio().actualizar(Cuenta{});
            break;
        case Caso::yaTraducido:
            // The text is already meant for the screen, and the row expects it shown unchanged in
            // both languages.
            throw ErrorMostrable(QStringLiteral("No camera was found."));
        }
    } catch (const std::exception &e) {
        // Only std::exception is caught here; anything else leaves provocar and fails the test.
        return textoErrorPantalla(e);
    }
    return QStringLiteral("(nothing thrown)");
}

} // namespace

class PruebaTextoError : public QObject {
    Q_OBJECT

private slots:
    void init() { EntornoPrueba::reiniciar(); }
    // Puts English back after each row, since every row ends with Spanish applied.
    void cleanup() { idioma::aplicar(QStringLiteral("en")); }

    void enElIdiomaDeLaInterfaz_data()
    {
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<QString>("ingles");
        QTest::addColumn<QString>("espanol");
        QTest::newRow("account with transactions")
            << Caso::cuentaConMovimientos << QStringLiteral("this account has transactions; archive it instead to keep its history")
            << QStringLiteral("esta cuenta tiene transacciones; archívala para conservar su historial");
        QTest::newRow("account receiving transfers")
            << Caso::cuentaDestino << QStringLiteral("transfers go to this account; archive it instead to keep its history")
            << QStringLiteral("hay transferencias hacia esta cuenta; archívala para conservar su historial");
        QTest::newRow("category with transactions")
            << Caso::categoriaConMovimientos << QStringLiteral("this category has transactions; archive it instead to keep its history")
            << QStringLiteral("esta categoría tiene transacciones; archívala para conservar su historial");
        QTest::newRow("ledger busy") << Caso::libroOcupado << QStringLiteral("the ledger is busy; try again in a moment")
                                     << QStringLiteral("el libro está ocupado; inténtalo de nuevo en un momento");
        QTest::newRow("disk full") << Caso::discoLleno << QStringLiteral("the disk is full") << QStringLiteral("el disco está lleno");
        QTest::newRow("programming fault") << Caso::fallaDePrograma
                                           << QStringLiteral("an unexpected error happened; nothing was changed")
                                           << QStringLiteral("ocurrió un error inesperado; no se cambió nada");
        // Already in the interface language: shown as it came.
        QTest::newRow("platform text") << Caso::yaTraducido << QStringLiteral("No camera was found.")
                                       << QStringLiteral("No camera was found.");
    }
    void enElIdiomaDeLaInterfaz()
    {
        QFETCH(Caso, caso);
        QFETCH(QString, ingles);
        QFETCH(QString, espanol);
        idioma::aplicar(QStringLiteral("en"));
        const QString en = provocar(caso);
        QCOMPARE(en, ingles);
        // A fresh environment before the Spanish run; otherwise the accounts and transactions from
        // the English run would already be there.
        EntornoPrueba::reiniciar();
        idioma::aplicar(QStringLiteral("es"));
        QCOMPARE(provocar(caso), espanol);
    }
};

ORDAVI_TEST_MAIN(PruebaTextoError)
#include "test_texto_error.moc"
