// Backups as a user meets them: turned on, a week of starts, a copy saved by
// hand, a restore that brings the old data back to the dashboard, and a
// picture refused with nothing lost.
#include "app/gestor_arranque.h"
#include "app/radorede_app.h"
#include "backup/servicio_backup.h"
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "comun/libro_prueba.h"
#include "comun/usuario_prueba.h"
#include "comun/plataforma_falsa.h"
#include "features/configuracion/pantalla_copia_seguridad.h"
#include "features/presupuesto/panel_principal.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_backup.h"
#include "preferencias/preferencias_idioma.h"
#include "preferencias/preferencias_onboarding.h"
#include "preferencias/preferencias_terminos.h"
#include "ui/navegacion/navegador.h"
#include "utilidades/reloj.h"

#include <QDir>
#include <QImage>
#include <QThreadPool>

using namespace libro_prueba;
using namespace interfaz;

namespace {

const QDate kPrimerDia(2026, 3, 10);

PantallaCopiaSeguridad *abrirCopias(PanelPrincipal *panel)
{
    panel->abrirCajon();
    auto *entrada = panel->findChild<QAbstractButton *>(QStringLiteral("cajonCopiaSeguridad"));
    if (!entrada || !entrada->isEnabled())
        return nullptr;
    entrada->click();
    PantallaCopiaSeguridad *p = nullptr;
    [&] { QTRY_VERIFY_WITH_TIMEOUT((p = qobject_cast<PantallaCopiaSeguridad *>(Navegador::de(panel)->paginaActual())) != nullptr, 15000); }();
    return p;
}

// A button of this page: a closed page of the same window may still hold one
// of that name until it is deleted.
void pulsarEn(QWidget *pagina, const char *nombre)
{
    QPushButton *b = boton(pagina, nombre);
    QVERIFY2(b && b->isEnabled(), nombre);
    b->click();
}

} // namespace

class PruebaRecorridoCopias : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(QDateTime(kPrimerDia, QTime(9, 0)));
    }
    void cleanup() { EntornoPrueba::reiniciar(); }

    void unaSemanaDeCopiasYUnaRestauracion()
    {
        usuario_prueba::prepararUsuario();
        const qint64 banco = cuenta(QStringLiteral("Checking"), 1000);
        auto *plataforma = PlataformaFalsa::instalar();
        const QString carpeta = QDir::home().filePath(QStringLiteral("copias"));
        QDir(carpeta).removeRecursively();
        QVERIFY(QDir().mkpath(carpeta));
        QFile::remove(QDir::home().filePath(QStringLiteral("foto.png")));

        // Turned on from the screen.
        {
            RadoredeApp app;
            PanelPrincipal *panel = usuario_prueba::arrancar(app);
            QVERIFY(panel);
            PantallaCopiaSeguridad *p = abrirCopias(panel);
            QVERIFY(p);
            plataforma->carpeta = carpeta;
            pulsarEn(p, "botonElegirCarpeta");
            QCOMPARE(PreferenciasBackup().obtenerCarpeta(), std::optional<QString>(carpeta));
            QVERIFY(QThreadPool::globalInstance()->waitForDone(20000));
        }
        // Ten starts on ten days: the seven newest copies stay.
        for (int d = 1; d <= 10; ++d) {
            Reloj::establecer(QDateTime(kPrimerDia.addDays(d), QTime(9, 0)));
            RadoredeApp app;
            QVERIFY(usuario_prueba::arrancar(app));
            QVERIFY(QThreadPool::globalInstance()->waitForDone(20000));
        }
        QStringList esperadas;
        for (int d = 4; d <= 10; ++d)
            esperadas << ServicioBackup::nombreCopia(kPrimerDia.addDays(d));
        QCOMPARE(QDir(carpeta).entryList(QDir::Files, QDir::Name), esperadas);

        RadoredeApp app;
        PanelPrincipal *panel = usuario_prueba::arrancar(app);
        QVERIFY(panel);
        QCOMPARE(textoDe(panel, "montoSaldoTotal"), QStringLiteral("$1,000.00"));

        // A copy saved by hand, then an expense.
        PantallaCopiaSeguridad *p = abrirCopias(panel);
        QVERIFY(p);
        const QString manual = QDir(carpeta).filePath(QStringLiteral("a mano.db"));
        plataforma->archivoGuardar = manual;
        pulsarEn(p, "botonExportar");
        QTRY_COMPARE_WITH_TIMEOUT(aviso(p), QStringLiteral("Backup saved successfully"), 20000);
        gasto(banco, Reloj::hoy().toString(Qt::ISODate), 250);
        p->cerrar();
        QTRY_COMPARE(textoDe(panel, "montoSaldoTotal"), QStringLiteral("$750.00"));

        // A picture is refused, and nothing is lost.
        p = abrirCopias(panel);
        QVERIFY(p);
        QImage foto(30, 30, QImage::Format_RGB32);
        foto.fill(Qt::blue);
        const QString rutaFoto = QDir::home().filePath(QStringLiteral("foto.png"));
        QVERIFY(foto.save(rutaFoto, "PNG"));
        plataforma->archivo = rutaFoto;
        responder("botonConfirmarImportar");
        pulsarEn(p, "botonImportar");
        QTRY_COMPARE_WITH_TIMEOUT(aviso(p), QStringLiteral("Error: This file is not an Ordavi Finance backup. Nothing was changed."), 20000);

        // The copy made by hand brings the old balance back to the dashboard.
        plataforma->archivo = manual;
        responder("botonConfirmarImportar");
        auto restaurada = responder("botonVolverPanel", "dialogoCopiaRestaurada");
        pulsarEn(p, "botonImportar");
        QTRY_VERIFY_WITH_TIMEOUT(restaurada->mostrado, 20000);
        QTRY_VERIFY(!qobject_cast<PantallaCopiaSeguridad *>(Navegador::de(panel)->paginaActual()));
        QTRY_COMPARE(textoDe(panel, "montoSaldoTotal"), QStringLiteral("$1,000.00"));
        // The data from before the restore is kept, the expense in it.
        const QStringList guardadas = QDir(QFileInfo(BaseDatos::instancia().rutaArchivo()).absolutePath())
                                          .entryList({QStringLiteral("radorede_antes_de_restaurar_*.db")}, QDir::Files);
        QCOMPARE(guardadas.size(), 1);
        QVERIFY(restaurada->texto("textoCopiaGuardada").contains(guardadas.first()));
        SQLite::Database antes(QFileInfo(BaseDatos::instancia().rutaArchivo()).dir().filePath(guardadas.first()).toStdString(),
                               SQLite::OPEN_READONLY);
        QCOMPARE(sql::escalar(antes, QStringLiteral("SELECT COUNT(*) FROM transacciones WHERE monto = 250")).toInt(), 1);
    }
};

ORDAVI_TEST_MAIN(PruebaRecorridoCopias)

#include "test_copias.moc"
