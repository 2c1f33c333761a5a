/*
 * Tests ejecutarComando, which turns one line of user text into a question answered, a transaction
 * saved or deleted, or a refusal. Each test seeds a small ledger through libro_prueba, and the
 * clock is pinned to 2025-03-13 so "ayer" means 2025-03-12. The ConfirmacionesComando callbacks
 * stand in for the user and decide whether a proposed transaction or deletion goes ahead. Each
 * case checks the result type, whether the field is cleared and the view reloaded, the message and
 * the change in row count. A seeded run of 2000 generated lines refuses every confirmation and
 * compares a fingerprint of the tables before and after.
 */
#include "comun/entorno_prueba.h"
#include "features/ia/comando_asistente.h"
#include "features/ia/formato_consulta.h"
#include "comun/libro_prueba.h"
#include "utilidades/reloj.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

using namespace libro_prueba;

// Registering the enum as a metatype lets it serve as a QTest column type and be read back with
// QFETCH.
Q_DECLARE_METATYPE(ResultadoComando::Tipo)

namespace {

// The table name is pasted into the SQL text, so it is only ever given literal names from this
// file.
qint64 contar(const char *tabla)
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).toLongLong();
}

// Everything the assistant could write, in one text: any change shows.
QString huella()
{
    // Rows are ordered by id and each one is serialised as compact JSON, so the same data always
    // gives the same text, and any insert, update or delete in these five tables changes it.
    QStringList partes;
    for (const char *tabla : {"transacciones", "cuentas", "categorias", "ambitos", "recibos"})
        for (const Fila &f : sql::consultar(db(), QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(tabla))))
            partes << QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(f)).toJson(QJsonDocument::Compact));
    return partes.join(QLatin1Char('\n'));
}

} // namespace

class PruebaComandoAsistente : public QObject {
    Q_OBJECT

private:
    qint64 _banco = 0;

    // Names that contain each other, in two spaces.
    void llenarLibro()
    {
        // The account names are prefixes of one another, as are Gas and Gasolina, so a lazy match
        // would pick the wrong one. The ledger holds one $40 expense on 2025-03-10 and one income,
        // inserted after it but dated earlier.
        _banco = cuenta(QStringLiteral("Banco"), 100);
        cuenta(QStringLiteral("Banco Azul"), 50);
        cuenta(QStringLiteral("Banco Azul Plus"), 5);
        const qint64 taller = ambito(QStringLiteral("Taller"), true, QStringLiteral("negocio"));
        categoria(taller, QStringLiteral("Comida"));
        categoria(taller, QStringLiteral("Gas"));
        categoria(taller, QStringLiteral("Gasolina"));
        categoria(taller, QStringLiteral("Cobros"), std::nullopt, true, QStringLiteral("ingreso"));
        gasto(_banco, QStringLiteral("2025-03-10"), 40, std::nullopt, QStringLiteral("Pan"));
        ingreso(_banco, QStringLiteral("2025-03-01"), 1000);
    }

private slots:
    void init()
    {
        BaseDatos::instancia().db();
        // With the clock on March 13th, "ayer" resolves to 2025-03-12, the date the proposal
        // callback checks, and "este mes" covers only the $40 expense.
        Reloj::establecer(QDateTime(QDate(2025, 3, 13), QTime(10, 0)));
    }
    void cleanup() { EntornoPrueba::reiniciar(); }

    // What each kind of line does to the field, the summary and the ledger.
    void reglas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("confirmar");
        QTest::addColumn<ResultadoComando::Tipo>("tipo");
        QTest::addColumn<bool>("limpiar");
        QTest::addColumn<qint64>("cambioFilas");
        QTest::addColumn<QString>("mensaje");
        using T = ResultadoComando::Tipo;
        QTest::newRow("pregunta") << "cuanto gaste este mes" << false << T::respuesta << true << qint64(0)
                                  << "Expenses (This month): $40.00";
        QTest::newRow("transacción confirmada") << "gaste 12 en gasolina ayer" << true << T::guardada << true << qint64(1)
                                                << "Transaction saved";
        // A cancelled proposal keeps the field text so the user can edit it, and writes nothing.
        QTest::newRow("transacción cancelada") << "gaste 12 en gasolina ayer" << false << T::cancelada << false << qint64(0) << "";
        QTest::newRow("no entendido") << "hola" << true << T::noEntendido << false << qint64(0) << textoNoEntendido();
        QTest::newRow("categoría que no existe") << "gaste 12 en libros" << true << T::noEntendido << false << qint64(0)
                                                 << textoNoEntendido();
        // A day count too large for any integer must end as not understood rather than throw or
        // pick a date.
        QTest::newRow("hace demasiados días") << "gaste 12 en gas hace 99999999999999999999 dias" << true << T::noEntendido << false
                                              << qint64(0) << textoNoEntendido();
        // The money rules of every amount the user types, said in words.
        const QString tope = QStringLiteral("Amount must be at most $999,999,999.99.");
        // Amounts over the cap are refused before any confirmation is asked, with a message
        // stating the largest amount allowed.
        QTest::newRow("veinte cifras") << "gasté 99999999999999999999 en comida" << true << T::montoRechazado << false
                                       << qint64(0) << tope;
        QTest::newRow("billones con centavos") << "spent $5,000,000,000,000.00 on comida" << true << T::montoRechazado << false
                                               << qint64(0) << tope;
        QTest::newRow("tres decimales") << "gaste 1,234.567 en comida" << true << T::montoRechazado << false << qint64(0)
                                        << "Use at most two decimals (cents).";
        QTest::newRow("mil o fracción") << "gaste 1234,500 en comida" << true << T::montoRechazado << false << qint64(0)
                                        << "Unclear amount: write cents with one or two digits (1234.50) or thousands in "
                                           "groups of three (1,234).";
        QTest::newRow("notación científica") << "gaste 1e12 en comida" << true << T::montoRechazado << false << qint64(0)
                                             << "Write the amount in digits, such as 1234.56 or 1,234.56.";
        // A confirmed deletion lowers the transaction count by one, hence a change of -1.
        QTest::newRow("borrado confirmado") << "borra lo último" << true << T::borrada << true << qint64(-1) << "Transaction deleted";
        QTest::newRow("borrado cancelado") << "delete the last one" << false << T::cancelada << false << qint64(0) << "";
    }
    void reglas()
    {
        QFETCH(QString, texto);
        QFETCH(bool, confirmar);
        QFETCH(ResultadoComando::Tipo, tipo);
        QFETCH(bool, limpiar);
        QFETCH(qint64, cambioFilas);
        QFETCH(QString, mensaje);
        llenarLibro();
        const qint64 antes = contar("transacciones");
        int preguntas = 0;
        ConfirmacionesComando c;
        // QCOMPARE returns from the function it is in when it fails, so it sits in an immediately
        // called void lambda; the callback itself must still return a bool.
        c.propuesta = [&](const PropuestaTransaccion &p) {
            ++preguntas;
            [&] { QCOMPARE(p.fecha, QStringLiteral("2025-03-12")); }();
            return confirmar;
        };
        c.borrado = [&](const Transaccion &t) {
            ++preguntas;
            // The row expected here is the one inserted last in llenarLibro, the income, even
            // though the expense has the later date.
            [&] { QCOMPARE(t.descripcion, QStringLiteral("x")); }(); // the last one recorded, not the last by date
            return confirmar;
        };
        const ResultadoComando r = ejecutarComando(texto, c);
        QCOMPARE(r.tipo, tipo);
        QCOMPARE(r.limpiarCampo(), limpiar);
        // The result asks for a reload exactly when the ledger's rows change.
        QCOMPARE(r.recargar(), cambioFilas != 0);
        QCOMPARE(r.mensaje, mensaje);
        QCOMPARE(contar("transacciones"), antes + cambioFilas);
        // Exactly one confirmation is asked for a save, a deletion or a cancellation. Questions,
        // unread lines and refused amounts ask none, which shows those refusals happen before the
        // user is asked.
        QCOMPARE(preguntas, tipo == ResultadoComando::Tipo::guardada || tipo == ResultadoComando::Tipo::borrada
                                    || tipo == ResultadoComando::Tipo::cancelada
                                ? 1
                                : 0);
    }

    void nadaQueBorrar()
    {
        // No ledger is seeded here, so even with both callbacks accepting there is nothing to
        // delete, and the field keeps its text.
        const ResultadoComando r = ejecutarComando(QStringLiteral("borra lo ultimo"), {[](auto &) { return true; }, [](auto &) { return true; }});
        QCOMPARE(r.tipo, ResultadoComando::Tipo::sinTransacciones);
        QCOMPARE(r.mensaje, QStringLiteral("No transactions to delete"));
        QVERIFY(!r.limpiarCampo());
    }

    // A database that fails mid-command ends in the not-understood message.
    void errorDeLaBase()
    {
        llenarLibro();
        // With the tables gone, the query fails inside the command, and an empty set of
        // confirmations is enough because a question asks none.
        sql::ejecutar(db(), QStringLiteral("DROP TABLE recibos"));
        sql::ejecutar(db(), QStringLiteral("DROP TABLE transacciones"));
        const ResultadoComando r = ejecutarComando(QStringLiteral("cuanto gaste"), {});
        QCOMPARE(r.tipo, ResultadoComando::Tipo::noEntendido);
        QCOMPARE(r.mensaje, textoNoEntendido());
    }

    // A confirmed write that fails says so instead of "I didn't get that".
    void escrituraConfirmadaQueFalla()
    {
        llenarLibro();
        // The trigger aborts every insert, so the write fails only after the user has confirmed.
        sql::ejecutar(db(), QStringLiteral("CREATE TRIGGER sin_altas BEFORE INSERT ON transacciones"
                                           " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        const ResultadoComando r = ejecutarComando(QStringLiteral("pon 5 en gas"), {[](auto &) { return true; }, {}});
        QCOMPARE(r.tipo, ResultadoComando::Tipo::error);
        // The message must carry its plain-language explanation, not just the "Error saving"
        // prefix.
        QVERIFY2(r.mensaje.startsWith(QStringLiteral("Error saving: ")) && r.mensaje.contains(QStringLiteral("the ledger refused the change")),
                 qPrintable(r.mensaje));
        QVERIFY(!r.limpiarCampo());
    }

    // Thousands of generated lines against a small ledger: nothing escapes,
    // and with every confirmation refused nothing at all is written.
    void lineasGeneradas()
    {
        llenarLibro();
        const QString antes = huella();
        // A fixed seed makes every generated line the same on each run, so a failing index i can
        // be replayed.
        QRandomGenerator azar(424242);
        const QStringList piezas{QStringLiteral("gaste"), QStringLiteral("pon"), QStringLiteral("en"), QStringLiteral("comida"),
                                 QStringLiteral("gas"), QStringLiteral("gasolina"), QStringLiteral("banco azul plus"),
                                 QStringLiteral("banco"), QStringLiteral("ayer"), QStringLiteral("hace"), QStringLiteral("dias"),
                                 QStringLiteral("borra"), QStringLiteral("lo ultimo"), QStringLiteral("delete last"),
                                 QStringLiteral("saldo"), QStringLiteral("?"), QStringLiteral("cobre"), QStringLiteral("cobros"),
                                 QStringLiteral("1,234.56"), QStringLiteral("99999999999999999999999999"), QStringLiteral("el 31"),
                                 QStringLiteral("how much"), QStringLiteral("mayor gasto"), QStringLiteral("año"),
                                 QStringLiteral("%1"), QStringLiteral("'; DROP TABLE transacciones; --"), QStringLiteral("🙂")};
        int preguntas = 0;
        const ConfirmacionesComando rechazar{[&](const PropuestaTransaccion &p) {
                                                 ++preguntas;
                                                 // Any proposal that reaches the user, even one built
                                                 // from the long runs of nines, must carry a
                                                 // positive, finite amount.
                                                 [&] { QVERIFY(p.monto > 0 && std::isfinite(p.monto)); }();
                                                 return false;
                                             },
                                             [&](const Transaccion &) {
                                                 ++preguntas;
                                                 return false;
                                             }};
        for (int i = 0; i < 2000; ++i) {
            QString linea;
            // Four kinds of line take turns. The first is random UTF-16 code units, lone
            // surrogates included. The second is a short salad of known words, then come amounts
            // of up to 399 nines with day counts of up to 29 eights, and last a 500-piece line.
            switch (i % 4) {
            case 0:
                for (int k = azar.bounded(1, 30); k > 0; --k)
                    linea += QChar(static_cast<char16_t>(azar.bounded(1, 0x10000)));
                break;
            case 1:
                for (int k = azar.bounded(1, 10); k > 0; --k)
                    linea += piezas.at(azar.bounded(piezas.size())) + QLatin1Char(' ');
                break;
            case 2:
                linea = QStringLiteral("pon %1 en gas hace %2 dias")
                            .arg(QString(azar.bounded(1, 400), QLatin1Char('9')), QString(azar.bounded(1, 30), QLatin1Char('8')));
                break;
            default:
                for (int k = 0; k < 500; ++k)
                    linea += piezas.at(azar.bounded(piezas.size())) + QLatin1Char(' ');
            }
            // Catching everything turns an escaping exception into a named failure that gives the
            // index of the line.
            try {
                const ResultadoComando r = ejecutarComando(linea, rechazar);
                QVERIFY(r.tipo != ResultadoComando::Tipo::guardada && r.tipo != ResultadoComando::Tipo::borrada);
                // Apart from a cancellation, every result must carry a message for the user.
                QVERIFY(r.tipo == ResultadoComando::Tipo::cancelada || !r.mensaje.isEmpty());
            } catch (...) {
                QFAIL(qPrintable(QStringLiteral("line %1 escaped with an exception").arg(i)));
            }
        }
        QVERIFY(preguntas > 0); // the refusals were really asked
        // An unchanged fingerprint shows that no line wrote anything, including the piece written
        // as SQL injection.
        QCOMPARE(huella(), antes);
    }
};

ORDAVI_TEST_MAIN(PruebaComandoAsistente)
#include "test_comando_asistente.moc"
