// A new user types an expense into the assistant, confirms it, finds it dated
// yesterday on the dashboard and in the transaction list, then has the
// assistant delete it again.
#include "app/gestor_arranque.h"
#include "app/radorede_app.h"
#include "comun/entorno_prueba.h"
#include "comun/destinos_prueba.h"
#include "comun/interfaz_prueba.h"
#include "features/ia/pantalla_resumen_inteligente.h"
#include "comun/libro_prueba.h"
#include "comun/usuario_prueba.h"
#include "features/presupuesto/panel_principal.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_idioma.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_terminos.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "utilidades/reloj.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace libro_prueba;

namespace {

// Gathers the text of every label under raiz with that object name. This lets one comparison check
// all rows shown at once; with no such label, the list is empty.
QStringList textos(QWidget *raiz, const char *nombre)
{
    QStringList r;
    for (QLabel *l : raiz->findChildren<QLabel *>(QString::fromLatin1(nombre)))
        r << l->text();
    return r;
}

// Types as a keyboard does, accented letters included (QTest only types ASCII).
void teclear(QWidget *campo, const QString &texto)
{
    for (const QChar c : texto) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(campo, c.toLatin1());
            continue;
        }
        // A non-ASCII character goes out as a press with key code 0 and the character as event
        // text, then a matching release, so the field inserts it from the text as it would from a
        // real keyboard.
        QKeyEvent pulsa(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &pulsa);
        QKeyEvent suelta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &suelta);
    }
}

} // namespace

class PruebaRecorridoAsistente : public QObject {
    Q_OBJECT

private slots:
    // Fixes the clock at 18 March 2026, 10:30, so "ayer" in the command means 17 March, the date
    // the dashboard and the list are checked against.
    void init()
    {
        EntornoPrueba::reiniciar();
        destinos_prueba::restablecer();
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
    }
    // Resets the same state after the test, so the next one does not inherit the fixed clock,
    // destinations or data.
    void cleanup()
    {
        destinos_prueba::restablecer();
        EntornoPrueba::reiniciar();
    }

    void gastoEscritoYBorrado()
    {
        // A Spanish-speaking user, so the assistant's messages and the list's day headers come out
        // in Spanish.
        usuario_prueba::prepararUsuario(QStringLiteral("es"));
        // Starting balance of 1000, so the 40 expense leaves $960.00 and its deletion brings back
        // $1,000.00.
        cuenta(QStringLiteral("Cuenta corriente"), 1000);

        RadoredeApp app;
        app.mostrar();
        // Waits up to ten seconds for start-up to finish loading; the app must then stop at the
        // lock screen, and the unlock call stands in for the user opening the local account.
        QTRY_VERIFY_WITH_TIMEOUT(!app.gestor()->estado().cargando, 10000);
        QTRY_COMPARE(app.gestor()->rutaActual(), GestorArranque::Ruta::bloqueo);
        app.gestor()->onCuentaLocalDesbloqueada();
        auto *panel = qobject_cast<PanelPrincipal *>(app.gestor()->pantalla());
        QVERIFY(panel);
        Navegador *navegador = Navegador::de(panel);

        // The header's assistant button opens the assistant.
        auto *boton = panel->findChild<QToolButton *>(QStringLiteral("botonAsistente"));
        QVERIFY(boton->isEnabled());
        boton->click();
        auto *asistente = qobject_cast<PantallaResumenInteligente *>(navegador->paginaActual());
        QVERIFY(asistente);
        QLineEdit *campo = asistente->campoComando();
        teclear(campo, QStringLiteral("gasté 40 en comida ayer"));
        // Set up before Return, so the proposal dialog that Return opens is answered with its
        // confirm button.
        interfaz::responder("botonConfirmar", "dialogoPropuesta");
        QTest::keyClick(campo, Qt::Key_Return);
        // An emptied field shows the command was taken and the expense saved.
        QCOMPARE(campo->text(), QString());
        QCOMPARE(asistente->findChild<QLabel *>(QStringLiteral("avisoAsistente"))->text(), QStringLiteral("Movimiento guardado"));

        // Back on the dashboard, reloaded: the expense is there, dated yesterday.
        asistente->findChild<QToolButton *>(QStringLiteral("botonVolver"))->click();
        QTRY_COMPARE(navegador->profundidad(), 0);
        // Flushes deferred deletes so widgets of the closed assistant page, still children of the
        // panel until deleted, do not add labels to the searches below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(textos(panel, "descripcionTransaccion"), QStringList{QStringLiteral("Comida")});
        QCOMPARE(textos(panel, "montoTransaccion"), QStringList{QStringLiteral("-$40.00")});
        // 17 March is yesterday by the fixed clock.
        QCOMPARE(textos(panel, "detalleTransaccion"), QStringList{QStringLiteral("Cuenta corriente · 17 mar")});
        QCOMPARE(textos(panel, "montoSaldoTotal"), QStringList{QStringLiteral("$960.00")});

        // And in the transaction list, under yesterday.
        panel->findChild<QPushButton *>(QStringLiteral("botonVerTransacciones"))->click();
        Pagina *lista = navegador->paginaActual();
        QCOMPARE(lista->objectName(), QStringLiteral("pantallaTransacciones"));
        // 17 March 2026 falls on a Tuesday, hence "Martes".
        QCOMPARE(textos(lista, "fechaDia"), QStringList{QStringLiteral("Martes 17 mar")});
        QCOMPARE(textos(lista, "tituloTransaccion"), QStringList{QStringLiteral("Comida")});
        lista->cerrar(false);
        QTRY_COMPARE(navegador->profundidad(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // "borra lo último" asks, then deletes it.
        panel->findChild<QToolButton *>(QStringLiteral("botonAsistente"))->click();
        asistente = qobject_cast<PantallaResumenInteligente *>(navegador->paginaActual());
        QVERIFY(asistente);
        teclear(asistente->campoComando(), QStringLiteral("borra lo último"));
        // Answers the delete confirmation with its delete button before Return asks.
        interfaz::responder("botonBorrar", "dialogoBorrarUltima");
        QTest::keyClick(asistente->campoComando(), Qt::Key_Return);
        QCOMPARE(asistente->findChild<QLabel *>(QStringLiteral("avisoAsistente"))->text(), QStringLiteral("Transacción borrada"));
        // The database itself must hold no transactions, since the one expense was the only row.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones")).toInt(), 0);
        asistente->cerrar(false);
        QTRY_COMPARE(navegador->profundidad(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(textos(panel, "montoSaldoTotal"), QStringList{QStringLiteral("$1,000.00")});
        QVERIFY(textos(panel, "descripcionTransaccion").isEmpty());
    }
};

ORDAVI_TEST_MAIN(PruebaRecorridoAsistente)
#include "test_asistente.moc"
