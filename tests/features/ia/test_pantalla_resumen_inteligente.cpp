/*
 * Drives the smart summary screen the way a user would, against a clock fixed at 2025-03-13 10:00.
 * Each test fills a ledger, opens the screen through abrir, and reads widgets by object name:
 * summary rows in the body, the notice label and rows in dialogs. Commands are typed into the
 * command field one character at a time and sent with Return. Any dialog a command opens needs its
 * answer queued beforehand with responder or dialogos::responderSiguiente, because the answer runs
 * while the screen is still busy with that command. Exports go through PlataformaFalsa, which
 * records the shared file or fails with a preset error.
 */
#include "comun/entorno_prueba.h"
#include "comun/plataforma_falsa.h"
#include "features/ia/formato_consulta.h"
#include "features/ia/pantalla_resumen_inteligente.h"
#include "ui/navegacion/dialogos.h"
#include "comun/libro_prueba.h"
#include "preferencias/idioma.h"
#include "ui/theme/app_theme.h"
#include "utilidades/reloj.h"

#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace libro_prueba;

namespace {

// Finds the id of a category the ledger seeds in the personal scope, by its stored name. It is
// used to file expenses under Comida or Transporte.
qint64 semilla(const QString &nombre)
{
    return sql::escalar(db(), QStringLiteral("SELECT id FROM categorias WHERE nombre = ? AND ambito_id = ?"),
                        {nombre, ambitoPersonal()})
        .toLongLong();
}

// Counts every row in transacciones. Tests compare the count before and after a command to see
// whether something was saved or deleted.
qint64 contarTransacciones()
{
    return sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones")).toLongLong();
}

// Answers the next dialog: checks it is the expected one, lets the test look
// inside, then presses the button.
void responder(const QString &dialogo, const QString &boton, std::function<void(QWidget *)> revisar = {})
{
    // The lambda captures by value because it runs later, when the dialog opens, after responder
    // has returned. A failing QCOMPARE or QVERIFY returns from the lambda before any button is
    // clicked.
    dialogos::responderSiguiente([=](QDialog &d) {
        QCOMPARE(d.objectName(), dialogo);
        if (revisar)
            revisar(&d);
        auto *b = d.findChild<QPushButton *>(boton);
        QVERIFY(b);
        b->click();
    });
}

// Read from the body on screen now: a redrawn one replaces the old, which is deleted later.
QString monto(Pagina *p, const QString &fila)
{
    // A missing row yields "(no row)", so the comparison fails with a readable value instead of
    // dereferencing null. The amount label inside a found row is assumed to exist.
    auto *w = p->cuerpo()->findChild<QWidget *>(fila);
    return w ? w->findChild<QLabel *>(QStringLiteral("montoFila"))->text() : QStringLiteral("(no row)");
}

QString valorDialogo(QWidget *d, const QString &fila)
{
    // Nothing here is checked for null, so a missing row or label crashes the test instead of
    // failing a comparison.
    return d->findChild<QWidget *>(fila)->findChild<QLabel *>(QStringLiteral("valor"))->text();
}

QStringList filas(QWidget *raiz, const QString &nombre)
{
    QStringList r;
    // Every widget with this object name adds one "label amount" string, in findChildren order,
    // such as "Food $30.00".
    for (QWidget *w : raiz->findChildren<QWidget *>(nombre))
        r << w->findChild<QLabel *>(QStringLiteral("etiquetaFila"))->text() + QLatin1Char(' ')
                 + w->findChild<QLabel *>(QStringLiteral("montoFila"))->text();
    return r;
}

QString aviso(PantallaResumenInteligente *p)
{
    auto *a = p->findChild<QLabel *>(QStringLiteral("avisoAsistente"));
    // A missing or hidden notice reads as empty, so a hidden label that still holds old text
    // counts as no notice.
    return a && a->isVisible() ? a->text() : QString();
}

// Types as a keyboard does, accented letters included (QTest only types ASCII).
void teclear(QWidget *campo, const QString &texto)
{
    for (const QChar c : texto) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(campo, c.toLatin1());
            continue;
        }
        // A character outside ASCII is sent as a bare press and release pair, with key 0 and the
        // character as the event text.
        QKeyEvent pulsa(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &pulsa);
        QKeyEvent suelta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &suelta);
    }
}

} // namespace

class PruebaPantallaResumenInteligente : public QObject {
    Q_OBJECT

private:
    // Id of the Banco account created by llenarLibro, kept so a test can add movements to it after
    // the screen is open.
    qint64 _banco = 0;
    // Owns the screen. cleanup resets it first, so the screen is destroyed before the environment
    // and database are reset.
    std::unique_ptr<PantallaResumenInteligente> _p;

    // Builds the ledger most tests use: opening balances of 1000 for Banco and 20 for Caja, March
    // expenses of 30 Comida, 20 Transporte, then 5 and 12 uncategorised (67 in all), and a January
    // income of 300. The last expense, of 12, is described as "Café y pan".
    void llenarLibro()
    {
        _banco = cuenta(QStringLiteral("Banco"), 1000);
        cuenta(QStringLiteral("Caja"), 20);
        gasto(_banco, QStringLiteral("2025-03-02"), 30, semilla(QStringLiteral("Comida")));
        gasto(_banco, QStringLiteral("2025-03-03"), 20, semilla(QStringLiteral("Transporte")));
        gasto(_banco, QStringLiteral("2025-03-04"), 5);
        ingreso(_banco, QStringLiteral("2025-01-05"), 300);
        gasto(_banco, QStringLiteral("2025-03-06"), 12, std::nullopt, QStringLiteral("Café y pan"));
    }

    PantallaResumenInteligente *abrir()
    {
        // Replaces any screen opened earlier in the same test. Tests read estado and the rows
        // straight after abrir returns.
        _p = std::make_unique<PantallaResumenInteligente>();
        _p->resize(700, 900);
        _p->show();
        return _p.get();
    }

    void escribir(const QString &texto)
    {
        // Clearing first means each command starts from an empty field, even when an earlier one
        // left its text behind. Return then sends the command.
        _p->campoComando()->setFocus();
        _p->campoComando()->clear();
        teclear(_p->campoComando(), texto);
        QTest::keyClick(_p->campoComando(), Qt::Key_Return);
    }

private slots:
    void init()
    {
        BaseDatos::instancia().db();
        // Today is fixed at 2025-03-13, so "yesterday" is 2025-03-12 and "this month" is March.
        Reloj::establecer(QDateTime(QDate(2025, 3, 13), QTime(10, 0)));
    }
    void cleanup()
    {
        _p.reset();
        idioma::aplicar(QStringLiteral("en"));
        EntornoPrueba::reiniciar();
    }

    void resumen()
    {
        llenarLibro();
        auto *p = abrir();
        QCOMPARE(p->estado(), Pagina::Estado::contenido);
        // There is no income in March, because the 300 is dated January.
        QCOMPARE(monto(p, QStringLiteral("filaIngresosMes")), QStringLiteral("$0.00"));
        // 30 + 20 + 5 + 12 = 67.
        QCOMPARE(monto(p, QStringLiteral("filaGastosMes")), QStringLiteral("$67.00"));
        QCOMPARE(monto(p, QStringLiteral("filaNetoMes")), QStringLiteral("$-67.00"));
        auto *neto = p->findChild<QWidget *>(QStringLiteral("filaNetoMes"))->findChild<QLabel *>(QStringLiteral("montoFila"));
        // A negative net is drawn in the theme's error colour.
        QVERIFY(neto->styleSheet().contains(AppTheme::actual().error.name()));
        // Seeded categories in the interface language, the uncategorised as "—".
        QCOMPARE(filas(p, QStringLiteral("filaTopCategoria")),
                 QStringList({QStringLiteral("Food $30.00"), QStringLiteral("Transport $20.00"), QStringLiteral("— $17.00")}));
        // The year's net is 300 - 67 = 233. It is positive, so it gets the primary colour and the
        // "earned more" sentence.
        QCOMPARE(monto(p, QStringLiteral("filaNetoAnio")), QStringLiteral("$233.00"));
        auto *netoAnio = p->findChild<QWidget *>(QStringLiteral("filaNetoAnio"))->findChild<QLabel *>(QStringLiteral("montoFila"));
        QVERIFY(netoAnio->styleSheet().contains(AppTheme::actual().primary.name()));
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("fraseAnio"))->text(),
                 QStringLiteral("You have earned more than you spent this year."));
        // Each monthly row shows that month's net: January +300 and March -67.
        QCOMPARE(filas(p, QStringLiteral("filaMes")), QStringList({QStringLiteral("2025-01 $300.00"), QStringLiteral("2025-03 $-67.00")}));
        // Banco: 1000 + 300 - 67 = 1233. Caja: 20. Together they make the total of 1253.
        QCOMPARE(filas(p, QStringLiteral("filaCuenta")), QStringList({QStringLiteral("Banco $1,233.00"), QStringLiteral("Caja $20.00")}));
        QCOMPARE(monto(p, QStringLiteral("filaSaldoTotal")), QStringLiteral("$1,253.00"));
        QVERIFY(p->findChild<QPushButton *>(QStringLiteral("botonExportarPdf")));
    }

    void resumenVacio()
    {
        auto *p = abrir();
        QCOMPARE(monto(p, QStringLiteral("filaNetoMes")), QStringLiteral("$0.00"));
        auto *neto = p->findChild<QWidget *>(QStringLiteral("filaNetoMes"))->findChild<QLabel *>(QStringLiteral("montoFila"));
        // A zero net counts as non-negative and takes the primary colour.
        QVERIFY(neto->styleSheet().contains(AppTheme::actual().primary.name()));
        // With no spending and no months, the captions of both sections are never created.
        QVERIFY(!p->findChild<QLabel *>(QStringLiteral("leyendaTopCategorias")));
        QVERIFY(!p->findChild<QLabel *>(QStringLiteral("leyendaDetalleMensual")));
    }

    // A failed load offers a retry, and the command bar stays usable.
    void cargaFallida()
    {
        // With these tables gone, the load fails and the page enters its error state.
        sql::ejecutar(db(), QStringLiteral("DROP TABLE recibos"));
        sql::ejecutar(db(), QStringLiteral("DROP TABLE transacciones"));
        auto *p = abrir();
        QCOMPARE(p->estado(), Pagina::Estado::error);
        QVERIFY(p->findChild<QPushButton *>(QStringLiteral("botonReintentar")));
        QVERIFY(p->campoComando()->isVisible());
        escribir(QStringLiteral("saldo"));
        // The balance answer still works and reports $0.00, since the ledger has no accounts.
        QCOMPARE(aviso(p), QStringLiteral("Total balance: $0.00"));
    }

    void pregunta()
    {
        llenarLibro();
        auto *p = abrir();
        // A Spanish question with accents and inverted marks is understood while the interface is
        // in English, and the answer comes back in English.
        escribir(QStringLiteral("¿cuánto gasté este mes?"));
        QCOMPARE(aviso(p), QStringLiteral("Expenses (This month): $67.00"));
        // An answered question clears the field and ends the busy state.
        QCOMPARE(p->campoComando()->text(), QString());
        QVERIFY(!p->ocupado());
        escribir(QStringLiteral("¿cómo voy?"));
        QCOMPARE(aviso(p), QStringLiteral("Net (This year): $233.00\nYou have earned more than you spent this year."));
    }

    void propuestaConfirmada()
    {
        llenarLibro();
        auto *p = abrir();
        const qint64 antes = contarTransacciones();
        // This is queued before typing, because the proposal dialog opens while the command is
        // being handled.
        responder(QStringLiteral("dialogoPropuesta"), QStringLiteral("botonConfirmar"), [](QWidget *d) {
            QCOMPARE(valorDialogo(d, QStringLiteral("filaMonto")), QStringLiteral("$1,234.56"));
            QCOMPARE(valorDialogo(d, QStringLiteral("filaTipo")), QStringLiteral("Expense"));
            QCOMPARE(valorDialogo(d, QStringLiteral("filaCategoria")), QStringLiteral("Food"));
            QCOMPARE(valorDialogo(d, QStringLiteral("filaCuenta")), QStringLiteral("Caja"));
            // "yesterday" is resolved against the fixed clock, giving 2025-03-12.
            QCOMPARE(valorDialogo(d, QStringLiteral("filaFecha")), QStringLiteral("2025-03-12"));
            // An expense shows the south_west arrow, and an income shows north_east.
            QCOMPARE(d->findChild<QLabel *>(QStringLiteral("flechaTipo"))->text(), QStringLiteral("south_west"));
        });
        // "caja" finds the Caja account in a different case, and "1,234.56" is read with a
        // thousands comma.
        escribir(QStringLiteral("spent 1,234.56 on food from caja yesterday"));
        QCOMPARE(contarTransacciones(), antes + 1);
        const Transaccion t = *AsistenteRapido().ultimaTransaccion();
        QCOMPARE(t.fecha, QStringLiteral("2025-03-12"));
        QCOMPARE(t.monto, 1234.56);
        // No description was typed, so the saved one is the category's displayed name.
        QCOMPARE(t.descripcion, QStringLiteral("Food"));
        QCOMPARE(p->campoComando()->text(), QString());
        // After saving, the notice confirms it, and the reloaded March expenses become 67 +
        // 1234.56 = 1301.56.
        QCOMPARE(aviso(p), QStringLiteral("Transaction saved"));
        // The summary was loaded again.
        QCOMPARE(monto(p, QStringLiteral("filaGastosMes")), QStringLiteral("$1,301.56"));
    }

    void propuestaCancelada()
    {
        llenarLibro();
        auto *p = abrir();
        const qint64 antes = contarTransacciones();
        responder(QStringLiteral("dialogoPropuesta"), QStringLiteral("botonCancelar"), [](QWidget *d) {
            QCOMPARE(valorDialogo(d, QStringLiteral("filaTipo")), QStringLiteral("Income"));
            QCOMPARE(d->findChild<QLabel *>(QStringLiteral("flechaTipo"))->text(), QStringLiteral("north_east"));
        });
        // A Spanish income command that gets cancelled: nothing is saved, the text stays for
        // editing, no notice appears and the screen is no longer busy.
        escribir(QStringLiteral("cobre 1500 de salario"));
        QCOMPARE(contarTransacciones(), antes);
        QCOMPARE(p->campoComando()->text(), QStringLiteral("cobre 1500 de salario"));
        QCOMPARE(aviso(p), QString());
        QVERIFY(!p->ocupado());
    }

    // One command at a time: a second one while a dialog is open is ignored.
    void ocupadoMientrasPregunta()
    {
        llenarLibro();
        auto *p = abrir();
        // Set inside the handler to prove that the dialog really opened.
        bool preguntado = false;
        // A second dialog would find no answer waiting and fail the test.
        dialogos::responderSiguiente([&](QDialog &d) {
            preguntado = true;
            // While the dialog is open, the screen is busy: progress is shown and the send button
            // is hidden.
            QVERIFY(p->ocupado());
            QVERIFY(p->findChild<QWidget *>(QStringLiteral("progresoComando"))->isVisible());
            QVERIFY(!p->findChild<QWidget *>(QStringLiteral("botonEnviar"))->isVisible());
            // A second command is issued while the first one is still pending. It has to be
            // ignored.
            p->campoComando()->setText(QStringLiteral("borra lo ultimo"));
            p->ejecutarComando();
            // This is still the original proposal dialog; the delete command did not replace it.
            QCOMPARE(d.objectName(), QStringLiteral("dialogoPropuesta"));
            d.findChild<QPushButton *>(QStringLiteral("botonCancelar"))->click();
        });
        escribir(QStringLiteral("pon 5 en comida"));
        QVERIFY(preguntado);
        // No queued answer is left over, so the handler ran exactly once.
        QCOMPARE(dialogos::respuestasPendientes(), 0);
        // The recorded result is the first command's cancellation, with nothing from the ignored
        // command.
        QCOMPARE(p->ultimoResultado()->tipo, ResultadoComando::Tipo::cancelada);
        QVERIFY(!p->ocupado());
        QVERIFY(p->findChild<QWidget *>(QStringLiteral("botonEnviar"))->isVisible());
    }

    void borrarUltima()
    {
        llenarLibro();
        auto *p = abrir();
        const qint64 antes = contarTransacciones();
        // The dialog describes the last expense from llenarLibro by its description, its signed
        // amount and its date.
        responder(QStringLiteral("dialogoBorrarUltima"), QStringLiteral("botonBorrar"), [](QWidget *d) {
            QCOMPARE(d->findChild<QLabel *>(QStringLiteral("descripcionUltima"))->text(), QStringLiteral("Café y pan"));
            QCOMPARE(d->findChild<QLabel *>(QStringLiteral("detalleUltima"))->text(), QStringLiteral("-$12.00  ·  2025-03-06"));
            QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("botonBorrar"))->text(), QStringLiteral("Delete"));
        });
        // Typed with an accent, which runs teclear's path for characters outside ASCII.
        escribir(QStringLiteral("borra lo último"));
        QCOMPARE(contarTransacciones(), antes - 1);
        QCOMPARE(aviso(p), QStringLiteral("Transaction deleted"));
        QCOMPARE(p->campoComando()->text(), QString());
        // After the reload, March expenses are 67 - 12 = 55.
        QCOMPARE(monto(p, QStringLiteral("filaGastosMes")), QStringLiteral("$55.00"));
    }

    void borrarCancelado()
    {
        llenarLibro();
        auto *p = abrir();
        // Added after the screen opened. The delete dialog shows this one, so it reads the newest
        // transaction from the database when the command runs, not from the loaded summary.
        ingreso(_banco, QStringLiteral("2025-03-07"), 8);
        const qint64 antes = contarTransacciones();
        responder(QStringLiteral("dialogoBorrarUltima"), QStringLiteral("botonCancelar"), [](QWidget *d) {
            QCOMPARE(d->findChild<QLabel *>(QStringLiteral("detalleUltima"))->text(), QStringLiteral("+$8.00  ·  2025-03-07"));
        });
        escribir(QStringLiteral("elimina la ultima"));
        QCOMPARE(contarTransacciones(), antes);
        // Cancelling leaves the typed text in the field.
        QCOMPARE(p->campoComando()->text(), QStringLiteral("elimina la ultima"));
    }

    void nadaQueBorrar()
    {
        auto *p = abrir();
        escribir(QStringLiteral("borra lo ultimo"));
        // With an empty ledger, no dialog opens and only a notice is shown.
        QCOMPARE(aviso(p), QStringLiteral("No transactions to delete"));
    }

    void noEntendido()
    {
        llenarLibro();
        auto *p = abrir();
        // An unknown category gets the not-understood text, and the typed text stays in the field.
        escribir(QStringLiteral("pon 25 en unicornios"));
        QCOMPARE(aviso(p), textoNoEntendido());
        QCOMPARE(p->campoComando()->text(), QStringLiteral("pon 25 en unicornios"));
        // An empty line does nothing at all.
        p->campoComando()->clear();
        // Hidden by hand, so that any notice raised by the empty send would become visible and
        // fail the check.
        p->findChild<QLabel *>(QStringLiteral("avisoAsistente"))->hide();
        QTest::mouseClick(p->findChild<QToolButton *>(QStringLiteral("botonEnviar")), Qt::LeftButton);
        QCOMPARE(aviso(p), QString());
    }

    void enEspanol()
    {
        idioma::aplicar(QStringLiteral("es"));
        llenarLibro();
        auto *p = abrir();
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("tituloPagina"))->text(), QStringLiteral("Resumen inteligente"));
        QCOMPARE(filas(p, QStringLiteral("filaTopCategoria")).first(), QStringLiteral("Comida $30.00"));
        escribir(QStringLiteral("cuanto gaste en comida el mes pasado"));
        // There was no Comida spending in February, so the answer is $0.00, with the period named
        // in Spanish.
        QCOMPARE(aviso(p), QStringLiteral("Comida (Mes pasado): $0.00"));
        escribir(QStringLiteral("no sé"));
        // The not-understood text also follows the interface language.
        QVERIFY(aviso(p).startsWith(QStringLiteral("No lo entendí.")));
    }

    // The examples under the command bar work on a new ledger: its seeded
    // categories and one account.
    void ejemplosEnLibroNuevo_data()
    {
        QTest::addColumn<QString>("lengua");
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("en") << "en" << "Food" << "Expense";
        QTest::newRow("es") << "es" << "Comida" << "Gasto";
    }

    void ejemplosEnLibroNuevo()
    {
        QFETCH(QString, lengua);
        QFETCH(QString, categoria);
        QFETCH(QString, tipo);
        idioma::aplicar(lengua);
        // A single account with a zero balance, next to the seeded categories.
        cuenta(QStringLiteral("Banco"), 0);
        auto *p = abrir();
        const QString texto = p->findChild<QLabel *>(QStringLiteral("ejemplosComando"))->text();
        QStringList ejemplos;
        // Examples are quoted with straight double quotes or with « », one regex alternative each,
        // and whichever group matched is kept.
        static const QRegularExpression entreComillas(QStringLiteral("\"([^\"]+)\"|«([^»]+)»"));
        for (auto it = entreComillas.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            ejemplos << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
        }
        QCOMPARE(ejemplos.size(), 3);
        // The first is a transaction in a seeded category.
        responder(QStringLiteral("dialogoPropuesta"), QStringLiteral("botonCancelar"), [&](QWidget *d) {
            QCOMPARE(valorDialogo(d, QStringLiteral("filaMonto")), QStringLiteral("$25.00"));
            QCOMPARE(valorDialogo(d, QStringLiteral("filaTipo")), tipo);
            QCOMPARE(valorDialogo(d, QStringLiteral("filaCategoria")), categoria);
        });
        escribir(ejemplos.first());
        QCOMPARE(p->ultimoResultado()->tipo, ResultadoComando::Tipo::cancelada);
        // The others are answered.
        for (const QString &e : ejemplos.mid(1)) {
            escribir(e);
            // Each remaining example must produce an answer. If one fails, its text is printed
            // with the failure.
            QVERIFY2(p->ultimoResultado()->tipo == ResultadoComando::Tipo::respuesta, qPrintable(e));
        }
    }

    // The proposal names one transaction's type in the singular, and the
    // transaction is described by its category as the user sees it,
    // whichever name was typed.
    void propuestaEnCadaLengua_data()
    {
        QTest::addColumn<QString>("lengua");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("descripcion");
        // An income typed in Spanish is saved with the category's displayed name: "Salary" in
        // English, "Salario" in Spanish.
        QTest::newRow("en income") << "en" << "cobré 1500 de salario" << "Income" << "$1,500.00" << "Salary";
        QTest::newRow("es income") << "es" << "cobré 1500 de salario" << "Ingreso" << "$1,500.00" << "Salario";
        // "12,50" uses a decimal comma and reads as 12.50, and the Spanish category name is found
        // while the interface is in English.
        QTest::newRow("en expense, Spanish name typed") << "en" << "gasté 12,50 en comida" << "Expense" << "$12.50" << "Food";
        QTest::newRow("es expense") << "es" << "gasté 12,50 en comida" << "Gasto" << "$12.50" << "Comida";
        // With Spanish grouping, a dot separates thousands and a comma marks decimals, so
        // "1.234,56" is 1,234.56.
        QTest::newRow("es grouped") << "es" << "pon 1.234,56 en comida" << "Gasto" << "$1,234.56" << "Comida";
    }

    void propuestaEnCadaLengua()
    {
        QFETCH(QString, lengua);
        QFETCH(QString, texto);
        QFETCH(QString, tipo);
        QFETCH(QString, monto);
        QFETCH(QString, descripcion);
        idioma::aplicar(lengua);
        llenarLibro();
        abrir();
        const qint64 antes = contarTransacciones();
        responder(QStringLiteral("dialogoPropuesta"), QStringLiteral("botonConfirmar"), [&](QWidget *d) {
            QCOMPARE(valorDialogo(d, QStringLiteral("filaTipo")), tipo);
            QCOMPARE(valorDialogo(d, QStringLiteral("filaMonto")), monto);
        });
        escribir(texto);
        QCOMPARE(contarTransacciones(), antes + 1);
        // The saved description is the category name in the interface language, whichever name was
        // typed.
        QCOMPARE(AsistenteRapido().ultimaTransaccion()->descripcion, descripcion);
    }

    // An amount the money rules refuse is said in the interface language;
    // nothing is proposed and the text stays to be corrected.
    void montoRechazado_data()
    {
        QTest::addColumn<QString>("lengua");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        // Twenty nines are over the maximum of 999,999,999.99.
        QTest::newRow("en twenty digits") << "en" << "gasté 99999999999999999999 en comida"
                                          << "Amount must be at most $999,999,999.99.";
        QTest::newRow("es twenty digits") << "es" << "gasté 99999999999999999999 en comida"
                                          << "El monto no puede superar $999,999,999.99.";
        // Even written with correct grouping, five trillion is over the limit.
        QTest::newRow("es trillions") << "es" << "pon $5,000,000,000,000.00 en comida"
                                      << "El monto no puede superar $999,999,999.99.";
        // Three digits after the comma fit neither cents nor a thousands group written like
        // "1.234", so the amount is called unclear.
        QTest::newRow("es unclear") << "es" << "pon 1234,500 en comida"
                                    << "Monto poco claro: escribe los centavos con una o dos cifras (1234,50) o los miles "
                                       "en grupos de tres (1.234).";
        // Three decimals would be a fraction of a cent, which is refused.
        QTest::newRow("es fraction of a cent") << "es" << "pon 0,001 en comida" << "Usa como máximo dos decimales (centavos).";
    }

    void montoRechazado()
    {
        QFETCH(QString, lengua);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        idioma::aplicar(lengua);
        llenarLibro();
        auto *p = abrir();
        const qint64 antes = contarTransacciones();
        // No answer is queued here, so a proposal dialog would find none and fail the test.
        escribir(texto);
        QCOMPARE(aviso(p), mensaje);
        QCOMPARE(contarTransacciones(), antes);
        QCOMPARE(p->campoComando()->text(), texto);
    }

    void exportar()
    {
        // Installed before the screen opens, so the export shares through the fake platform.
        PlataformaFalsa *plataforma = PlataformaFalsa::instalar();
        llenarLibro();
        auto *p = abrir();
        QTest::mouseClick(p->findChild<QPushButton *>(QStringLiteral("botonExportarPdf")), Qt::LeftButton);
        // QTRY_COMPARE keeps processing events until the share is recorded or it times out, so the
        // export may finish after the click has returned.
        QTRY_COMPARE(plataforma->compartidos.size(), 1);
        QVERIFY(plataforma->compartidos.first().endsWith(QStringLiteral("ordavi_smart_summary.pdf")));
        QCOMPARE(plataforma->tiposCompartidos.first(), QStringLiteral("application/pdf"));
        QFile f(plataforma->compartidos.first());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The shared file must begin with the PDF header bytes "%PDF".
        QVERIFY(f.read(4) == "%PDF");
        QTRY_COMPARE(aviso(p), QStringLiteral("File ready"));
        // The export button is enabled again once the export has ended.
        QVERIFY(p->findChild<QPushButton *>(QStringLiteral("botonExportarPdf"))->isEnabled());
    }

    void exportarFallido()
    {
        PlataformaFalsa *plataforma = PlataformaFalsa::instalar();
        // Makes the share fail with this message, which the notice shows after "Error: ".
        plataforma->errorCompartir = QStringLiteral("sin espacio");
        // The ledger is empty, so the export runs without any data.
        auto *p = abrir();
        QTest::mouseClick(p->findChild<QPushButton *>(QStringLiteral("botonExportarPdf")), Qt::LeftButton);
        QTRY_COMPARE(aviso(p), QStringLiteral("Error: sin espacio"));
        QVERIFY(p->findChild<QPushButton *>(QStringLiteral("botonExportarPdf"))->isEnabled());
    }
};

ORDAVI_TEST_MAIN(PruebaPantallaResumenInteligente)
#include "test_pantalla_resumen_inteligente.moc"
