// An expense recorded from the dashboard's "+" shows everywhere the
// dashboard reports it: the totals, the donut, recent activity and, at 80 %
// of its category's budget, the notifications.
#include "app/gestor_arranque.h"
#include "app/radorede_app.h"
#include "comun/entorno_prueba.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "features/presupuesto/destinos_panel.h"
#include "features/presupuesto/libro_prueba_panel.h"
#include "features/presupuesto/panel_principal.h"
#include "features/presupuesto/piezas_panel.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_idioma.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_terminos.h"
#include "ui/graficas/grafica_dona.h"
#include "ui/navegacion/hoja_inferior.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "ui/widgets/botones.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace libro_prueba;

namespace {

void prepararUsuario()
{
    PreferenciasIdioma().guardarIdioma(QStringLiteral("en"));
    PreferenciasTerminos().aceptar();
    PreferenciasOnboarding().completar();
    AlmacenPreferencias::instancia().guardarBooleano(QStringLiteral("cuenta_local_configurada"), true);
    AlmacenPreferencias::instancia().guardarTexto(QStringLiteral("seguro_local_cuenta_local_credencial"),
                                                  QStringLiteral("{\"version\":1,\"salt\":\"AAAA\",\"hash\":\"AAAA\",\"iteraciones\":1}"));
}

QString textoDe(QWidget *raiz, const char *nombre)
{
    auto *l = raiz->findChild<QLabel *>(QString::fromLatin1(nombre));
    if (!l)
        return QStringLiteral("<none: %1>").arg(QString::fromLatin1(nombre));
    return l->accessibleName().isEmpty() ? l->text() : l->accessibleName();
}

// Stands in for the transaction form: its "Save" records the expense the
// way the form does, through the repository, and closes with true.
Pagina *formularioSimulado(qint64 cuentaId, qint64 categoriaId)
{
    auto *p = new Pagina(QStringLiteral("New transaction"));
    p->setObjectName(QStringLiteral("formularioSimulado"));
    auto *guardar = botones::relleno(QStringLiteral("Save"));
    guardar->setObjectName(QStringLiteral("botonGuardar"));
    QObject::connect(guardar, &QPushButton::clicked, p, [p, cuentaId, categoriaId] {
        Transaccion t;
        t.fecha = fechas::textoFecha(Reloj::hoy());
        t.descripcion = QStringLiteral("Weekly groceries");
        t.monto = 80;
        t.tipo = QStringLiteral("gasto");
        t.cuentaId = cuentaId;
        t.categoriaId = categoriaId;
        t.creadoEn = fechas::ahoraIso();
        TransaccionRepositorio().crear(t);
        p->cerrar(true);
    });
    p->establecerCuerpo(guardar);
    return p;
}

} // namespace

class PruebaRecorridoPanel : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        destinos_panel::restablecer();
        Reloj::establecer(QDateTime(QDate(2026, 3, 18), QTime(10, 30)));
    }
    void cleanup()
    {
        destinos_panel::restablecer();
        EntornoPrueba::reiniciar();
    }

    void gastoDesdeElBotonNuevo()
    {
        prepararUsuario();
        const qint64 checking = cuenta(QStringLiteral("Checking"), 1000);
        const Categoria groceries = categoria(ambitoPersonal(), QStringLiteral("Groceries"), QStringLiteral("#4F8DF7"));
        asignar(*groceries.id, QStringLiteral("2026-03"), 100);
        destinos_panel::establecer(DestinoPanel::formTransaccion,
                                   [checking, groceries](const destinos_panel::Contexto &) { return formularioSimulado(checking, *groceries.id); });

        RadoredeApp app;
        app.mostrar();
        QTRY_VERIFY_WITH_TIMEOUT(!app.gestor()->estado().cargando, 10000);
        // The lock screen first; unlocking leads to the dashboard.
        QTRY_COMPARE(app.gestor()->rutaActual(), GestorArranque::Ruta::bloqueo);
        app.gestor()->onCuentaLocalDesbloqueada();
        QCOMPARE(app.gestor()->rutaActual(), GestorArranque::Ruta::panel);
        auto *panel = qobject_cast<PanelPrincipal *>(app.gestor()->pantalla());
        QVERIFY(panel);
        QCOMPARE(textoDe(panel, "montoSaldoTotal"), QStringLiteral("$1,000.00"));
        QCOMPARE(textoDe(panel, "sinGastos"), QStringLiteral("No expenses this month"));
        QVERIFY(!panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones")));

        panel->findChild<QToolButton *>(QStringLiteral("botonNuevaTransaccion"))->click();
        Navegador *navegador = Navegador::de(panel);
        QCOMPARE(navegador->profundidad(), 1);
        navegador->paginaActual()->findChild<QPushButton *>(QStringLiteral("botonGuardar"))->click();
        QCOMPARE(navegador->profundidad(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Totals.
        QCOMPARE(textoDe(panel, "montoSaldoTotal"), QStringLiteral("$920.00"));
        QCOMPARE(textoDe(panel->findChild<QWidget *>(QStringLiteral("tarjetaGastos")), "montoFlujo"), QStringLiteral("$80.00"));
        // The donut and its legend.
        auto *dona = panel->findChild<GraficaDona *>(QStringLiteral("donaGastos"));
        QVERIFY(dona);
        QCOMPARE(dona->secciones().size(), 1);
        QCOMPARE(dona->secciones().first().valor, 80.0);
        QCOMPARE(dona->secciones().first().color, QColor(0x4F8DF7));
        QCOMPARE(textoDe(panel, "nombreLeyenda"), QStringLiteral("Groceries"));
        QCOMPARE(textoDe(panel, "porcentajeLeyenda"), QStringLiteral("100.0%"));
        // Recent activity.
        QCOMPARE(textoDe(panel, "descripcionTransaccion"), QStringLiteral("Weekly groceries"));
        QCOMPARE(textoDe(panel, "montoTransaccion"), QStringLiteral("-$80.00"));
        QCOMPARE(textoDe(panel, "detalleTransaccion"), QStringLiteral("Checking · Mar 18"));
        // The budget alert: the bell's dot, then the sheet.
        QVERIFY(panel->findChild<QWidget *>(QStringLiteral("puntoNotificaciones")));
        panel->findChild<QToolButton *>(QStringLiteral("botonNotificaciones"))->click();
        auto *contenido = panel->window()->findChild<ContenidoNotificaciones *>();
        QVERIFY(contenido);
        QCOMPARE(textoDe(contenido, "categoriaAlerta"), QStringLiteral("Groceries"));
        QCOMPARE(textoDe(contenido, "insigniaAlerta"), QStringLiteral("At 80%"));
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM transacciones")).toInt(), 1);
    }
};

ORDAVI_TEST_MAIN(PruebaRecorridoPanel)
#include "test_panel.moc"
