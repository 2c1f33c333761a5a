/*
 * Drives the backup settings screen through a fake platform whose choosers return preset paths,
 * scripted dialog answers and a fixed clock, then checks the widgets, the ledger file and the
 * receipts folder. Before each test, init resets the environment, deletes the home-folder files
 * that tests write, installs a PlataformaCopias that records every suggested save name, and adds
 * one account named "Before". Each test presses buttons, waits for background work with the QTRY
 * macros or esperarTrabajos, and compares account names, file bytes and folder listings before and
 * after. A finished restore or undo closes the window, so those tests wait on v.cerrada with a
 * long timeout.
 */
#include "backup/servicio_backup.h"
#include "comun/accesibilidad_prueba.h"
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "comun/libro_prueba.h"
#include "comun/plataforma_falsa.h"
#include "features/configuracion/pantalla_copia_seguridad.h"
#include "preferencias/idioma.h"
#include "preferencias/preferencias_backup.h"
#include "ui/widgets/boton_progreso.h"
#include "ui/widgets/etiqueta_linea.h"
#include "ui/widgets/interruptor.h"
#include "utilidades/almacen_recibos.h"
#include "utilidades/reloj.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QScopeGuard>

using namespace interfaz;
using namespace libro_prueba;

namespace {

// The clock init installs before every test; the suggested export names and the names of the kept
// ledger and receipts folder are built from it, and deshacerRestauracion also passes it straight
// to restaurar.
const QDateTime kAhora(QDate(2026, 3, 18), QTime(10, 30, 15));

// The fake platform, also noting the name each save chooser suggested.
class PlataformaCopias : public PlataformaFalsa {
public:
    // One entry per save-chooser call, in call order. An entry is added before the call is
    // forwarded, so a cancelled chooser is counted too.
    QStringList sugeridos;
    // Records the suggestion, then defers to the base class, so what the chooser returns is still
    // whatever the test put in archivoGuardar.
    std::optional<QString> elegirArchivoGuardar(QWidget *padre, const QString &titulo, const QString &nombre) override
    {
        sugeridos << nombre;
        return PlataformaFalsa::elegirArchivoGuardar(padre, titulo, nombre);
    }
};

// Absolute path under the home folder; init deletes these names before each test so nothing
// carries over.
QString enCasa(const char *nombre) { return QDir::home().filePath(QString::fromLatin1(nombre)); }

// Whole file contents, or an empty array when the file cannot be opened, so a missing file
// compares equal to an empty one.
QByteArray bytes(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Account names joined by commas in id order, e.g. "Before,After", as a compact fingerprint of
// which ledger is open.
QString nombresCuentas()
{
    QStringList n;
    for (const Fila &f : sql::consultar(db(), QStringLiteral("SELECT nombre FROM cuentas ORDER BY id")))
        n << f.value(QStringLiteral("nombre")).toString();
    return n.join(QLatin1Char(','));
}

// Returns null when no BotonProgreso has that object name.
BotonProgreso *botonProgreso(QWidget *w, const char *nombre) { return w->findChild<BotonProgreso *>(QString::fromLatin1(nombre)); }

// The receipts folder sits beside the ledger file, so it follows wherever rutaArchivo points.
QString carpetaRecibos() { return QFileInfo(BaseDatos::instancia().rutaArchivo()).dir().filePath(QStringLiteral("recibos")); }

// The receipt files by path below the receipts folder, with their bytes.
QMap<QString, QByteArray> recibosEnDisco()
{
    QMap<QString, QByteArray> r;
    // Hidden files are included and nested folders are walked, so no receipt escapes the
    // comparison.
    QDirIterator it(carpetaRecibos(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        // Keys are relative to the receipts folder, so snapshots taken before and after a restore
        // compare equal when the same files are back.
        r.insert(QDir(carpetaRecibos()).relativeFilePath(ruta), bytes(ruta));
    }
    return r;
}

// A backup with one receipt, made through the service.
QString copiaConUnRecibo(const QString &destino)
{
    // Attaches one PDF receipt to an expense, so the exported archive holds the ledger followed by
    // exactly one receipt entry.
    AlmacenRecibos().adjuntar(gasto(1, QStringLiteral("2026-03-02"), 12), archivoElegido(QStringLiteral("ticket.pdf"), "%PDF-1.4 ticket"),
                              QStringLiteral("pdf"), QStringLiteral("ticket.pdf"));
    // Written by the service directly, without going through the screen.
    ServicioBackup::exportarConRecibos(BaseDatos::instancia().rutaArchivo(), destino);
    return destino;
}

// Reads the tar size field: 11 octal digits at offset 124 of the 512-byte header that starts at
// cabecera. For example, "00000001750" gives 1000.
qint64 octal(const QByteArray &tar, qint64 cabecera) { return tar.mid(cabecera + 124, 11).toLongLong(nullptr, 8); }
// Rounds up to a whole number of 512-byte tar blocks: 15 gives 512, 512 stays 512, 513 gives 1024.
qint64 bloques(qint64 n) { return (n + 511) / 512 * 512; }

} // namespace

class PruebaPantallaCopiaSeguridad : public QObject {
    Q_OBJECT

private:
    // Non-owning pointer to the platform handed to Plataforma::establecer; tests use it to preset
    // chooser answers and read sugeridos and llamadas.
    PlataformaCopias *_plataforma = nullptr;

private slots:
    // Runs before every test slot. The environment is reset first, so the file deletions, clock,
    // platform and account that follow apply to the fresh state.
    void init()
    {
        EntornoPrueba::reiniciar();
        // Removes a folder recursively or a plain file. Both branches are cast to void so that the
        // conditional expression has one type.
        for (const char *n : {"copias", "elegido.db", "manual.db", "foto.png", "manual.tar", "elegido.tar", "elegidos"})
            QFileInfo(enCasa(n)).isDir() ? void(QDir(enCasa(n)).removeRecursively()) : void(QFile::remove(enCasa(n)));
        Reloj::establecer(kAhora);
        auto p = std::make_unique<PlataformaCopias>();
        // The raw pointer is taken before the unique_ptr is moved away, because after the move p
        // no longer holds it.
        _plataforma = p.get();
        Plataforma::establecer(std::move(p));
        // Every test starts with this single account. The restore tests later compare against
        // "Before" to show that the backup's data came back.
        cuenta(QStringLiteral("Before"));
    }

    // With no folder chosen, all three cards show, the automatic card offers only the choice, and
    // the receipts switch starts off.
    void sinCarpetaLasTresTarjetas()
    {
        auto *p = new PantallaCopiaSeguridad;
        Ventana v(p);
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("tituloAutomatico"))->text(), QStringLiteral("Automatic backup"));
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("tituloExportar"))->text(), QStringLiteral("Export data"));
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("tituloImportar"))->text(), QStringLiteral("Import / Restore"));
        QCOMPARE(boton(p, "botonElegirCarpeta")->text(), QStringLiteral("Choose folder"));
        // boton returns null for a missing button, so this checks that the button is absent, not
        // just hidden.
        QVERIFY(!boton(p, "botonDesactivar"));
        QVERIFY(!p->findChild<QLabel *>(QStringLiteral("insigniaActivo")));
        QCOMPARE(boton(p, "botonExportar")->text(), QStringLiteral("Export backup"));
        QCOMPARE(boton(p, "botonImportar")->text(), QStringLiteral("Import backup"));
        // A restore can be undone, and the card says so.
        QCOMPARE(textoDe(p, "textoIrreversible"), QStringLiteral("Your current data is kept: Undo restore on this screen puts it back."));
        QVERIFY(textoDe(p, "textoRecibos").startsWith(QLatin1String("A backup saved with receipts (.tar) also puts back")));
        // A plain copy unless asked: the switch says what it does.
        auto *recibos = p->findChild<Interruptor *>(QStringLiteral("interruptorRecibos"));
        QVERIFY(visible(recibos));
        QVERIFY(!recibos->isChecked());
        QCOMPARE(recibos->accessibleName(), QStringLiteral("Include receipts"));
        QVERIFY(!p->conRecibos());
        // Every control says what it is; no icon is read by its ligature.
        accesibilidad_prueba::comprobarNombres(p);
    }

    // The last automatic backup's failure shows on its card, in the
    // interface language, until a later backup succeeds, also while the
    // screen is open.
    void falloAutomaticoVisible_data()
    {
        // The cause is a template whose %1 is filled with the folder path.
        QTest::addColumn<QString>("lengua");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("causa");
        QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("The last automatic backup failed (Mar 18, 2026).")
                                 << QStringLiteral("The backup folder %1 was not found. If it is on an external drive, connect it.");
        QTest::newRow("Spanish") << QStringLiteral("es") << QStringLiteral("La última copia automática falló (18 mar 2026).")
                                 << QStringLiteral("No se encontró la carpeta de copias %1. Si está en un disco externo, conéctalo.");
    }

    void falloAutomaticoVisible()
    {
        QFETCH(QString, lengua);
        QFETCH(QString, titulo);
        QFETCH(QString, causa);
        idioma::aplicar(lengua);
        // Puts English back even when a failed check leaves the test early, so later tests still
        // see English strings.
        const auto ingles = qScopeGuard([] { idioma::aplicar(QStringLiteral("en")); });
        // The folder is saved but never created, so the first automatic run fails.
        const QString carpeta = enCasa("copias/usb");
        PreferenciasBackup().guardarCarpeta(carpeta);
        // Waiting here records the failure before the screen is built, so the screen shows it on
        // opening.
        ServicioBackup::ejecutarAutomatico().waitForFinished();
        {
            auto *p = new PantallaCopiaSeguridad;
            Ventana v(p);
            QVERIFY(visible(p->findChild<QWidget *>(QStringLiteral("falloAutomatico"))));
            QCOMPARE(textoDe(p, "tituloFalloAutomatico"), titulo);
            QCOMPARE(textoDe(p, "textoFalloAutomatico"), causa.arg(carpeta));

            // Once the folder exists, a second run succeeds. The open screen has to drop the
            // failure, which it does through events, hence QTRY.
            QVERIFY(QDir().mkpath(carpeta));
            ServicioBackup::ejecutarAutomatico().waitForFinished();
            QTRY_VERIFY(!visible(p->findChild<QWidget *>(QStringLiteral("falloAutomatico"))));
            // The body before goes once deferred deletions run.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // After deferred deletions run, the old failure widget is gone and not merely hidden.
            QVERIFY(!p->findChild<QWidget *>(QStringLiteral("falloAutomatico")));
            QVERIFY(visible(p->findChild<QLabel *>(QStringLiteral("insigniaActivo"))));
        }
        // A new screen shows no failure either, so the success outlives the screen that saw it.
        auto *p = new PantallaCopiaSeguridad;
        Ventana v(p);
        QVERIFY(!p->findChild<QWidget *>(QStringLiteral("falloAutomatico")));
    }

    void elegirYDesactivarCarpeta()
    {
        auto *p = new PantallaCopiaSeguridad;
        Ventana v(p);
        // Cancelling the chooser changes nothing.
        pulsar(p, "botonElegirCarpeta");
        // No folder is preset on the platform, so the chooser is cancelled.
        QCOMPARE(PreferenciasBackup().obtenerCarpeta(), std::nullopt);
        QVERIFY(!boton(p, "botonDesactivar"));

        // A path too long for one line; the label's completo() must still give the whole path.
        const QString carpeta = enCasa("copias/una carpeta con un nombre bastante largo para que no quepa en una sola línea de la tarjeta");
        QVERIFY(QDir().mkpath(carpeta));
        _plataforma->carpeta = carpeta;
        pulsar(p, "botonElegirCarpeta");
        QCOMPARE(PreferenciasBackup().obtenerCarpeta(), std::optional<QString>(carpeta));
        // The card body is rebuilt after the choice, so the badge appears only once events are
        // processed.
        QTRY_VERIFY(visible(p->findChild<QLabel *>(QStringLiteral("insigniaActivo"))));
        // The body before the choice goes once deferred deletions run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("insigniaActivo"))->text(), QStringLiteral("Active"));
        QCOMPARE(p->findChild<EtiquetaLinea *>(QStringLiteral("rutaCarpeta"))->completo(), carpeta);
        QCOMPARE(boton(p, "botonElegirCarpeta")->text(), QStringLiteral("Change folder"));
        // The card carries an "activa" dynamic property as well as the badge.
        QVERIFY(p->findChild<QWidget *>(QStringLiteral("tarjetaAutomatico"))->property("activa").toBool());
        // No copy now: the first one comes at the next start.
        QCOMPARE(QDir(carpeta).entryList(QDir::Files), QStringList());

        pulsar(p, "botonDesactivar");
        // Turning backup off clears the saved folder immediately; the card catches up through
        // events.
        QCOMPARE(PreferenciasBackup().obtenerCarpeta(), std::nullopt);
        QTRY_VERIFY(!boton(p, "botonDesactivar"));
        QVERIFY(!p->findChild<QLabel *>(QStringLiteral("insigniaActivo")));
        QCOMPARE(boton(p, "botonElegirCarpeta")->text(), QStringLiteral("Choose folder"));
        // The next start makes no copy.
        ServicioBackup::ejecutarAutomatico().waitForFinished();
        // With the folder cleared, an automatic run writes nothing, even though the folder still
        // exists.
        QCOMPARE(QDir(carpeta).entryList(QDir::Files), QStringList());
    }

    void exportarConElNombreDelDia()
    {
        auto *p = new PantallaCopiaSeguridad;
        Ventana v(p);
        // Cancelled: nothing written, the button usable again.
        pulsar(p, "botonExportar");
        // archivoGuardar is not set yet, so this press is a cancelled save and must leave the
        // screen idle.
        QVERIFY(!p->exportando());
        QVERIFY(boton(p, "botonExportar")->isEnabled());

        const QString destino = enCasa("manual.db");
        _plataforma->archivoGuardar = destino;
        pulsar(p, "botonExportar");
        QTRY_COMPARE(aviso(p), QStringLiteral("Backup saved successfully"));
        QVERIFY(!p->exportando());
        QVERIFY(boton(p, "botonExportar")->isEnabled());
        // An empty result from comprobarIntegridad means the copy passed the check.
        QCOMPARE(BaseDatos::comprobarIntegridad(destino), QString());
        SQLite::Database copia(destino.toStdString(), SQLite::OPEN_READONLY);
        // The newest account in the copy is the one made in init, so the copy reflects the ledger
        // at export time.
        QCOMPARE(sql::escalar(copia, QStringLiteral("SELECT nombre FROM cuentas ORDER BY id DESC LIMIT 1")).toString(), QStringLiteral("Before"));

        // Twice on one day: the same name both times.
        pulsar(p, "botonExportar");
        // Three chooser calls so far: the cancelled one, the saved one, and this second export.
        // All of them suggested the same day name.
        QTRY_COMPARE(_plataforma->sugeridos.size(), 3);
        QCOMPARE(_plataforma->sugeridos,
                 QStringList(3, QStringLiteral("radorede_backup_2026-03-18.db")));
        // Lets the third export finish so it does not overlap the next test.
        esperarTrabajos();
    }

    // With the switch on, the copy holds the receipts; restored through the
    // screen, it brings back both the data and the receipt files.
    void exportarYRestaurarConRecibos()
    {
        AlmacenRecibos().adjuntar(gasto(1, QStringLiteral("2026-03-02"), 12), archivoElegido(QStringLiteral("ticket.pdf"), "%PDF-1.4 ticket"),
                                  QStringLiteral("pdf"), QStringLiteral("ticket.pdf"));
        // Snapshot of the receipts before export; restoring must reproduce it byte for byte.
        const QMap<QString, QByteArray> recibos = recibosEnDisco();
        QCOMPARE(recibos.size(), 1);
        const QString destino = enCasa("manual.tar");
        {
            auto *p = new PantallaCopiaSeguridad;
            Ventana v(p);
            // By keyboard: the switch takes the focus and Space turns it on.
            auto *interruptor = p->findChild<Interruptor *>(QStringLiteral("interruptorRecibos"));
            interruptor->setFocus();
            QTest::keyClick(interruptor, Qt::Key_Space);
            QVERIFY(p->conRecibos());
            _plataforma->archivoGuardar = destino;
            pulsar(p, "botonExportar");
            // The switch is locked while the export runs, so the choice cannot change mid-write.
            QVERIFY(!interruptor->isEnabled());
            QTRY_COMPARE(aviso(p), QStringLiteral("Backup saved successfully"));
            QVERIFY(interruptor->isEnabled());
            // With receipts on, the suggested name ends in .tar instead of .db.
            QCOMPARE(_plataforma->sugeridos, QStringList{QStringLiteral("radorede_backup_2026-03-18.tar")});
            ServicioBackup::validar(destino);
        }

        // Changes made after the export ("After" and the deleted receipt) must both be undone by
        // the restore.
        cuenta(QStringLiteral("After"));
        QVERIFY(QFile::remove(QDir(carpetaRecibos()).filePath(recibos.firstKey())));
        auto *p = new PantallaCopiaSeguridad;
        Ventana v(p);
        _plataforma->archivo = destino;
        // The confirmation is answered first, then the "restored" dialog, in the order the screen
        // shows them.
        responder("botonConfirmarImportar", "dialogoConfirmarRestaurar");
        auto restaurada = responder("botonVolverPanel");
        pulsar(p, "botonImportar");
        // The window closes once the restore finishes; a restore can take a while, hence the long
        // timeout.
        QTRY_VERIFY_WITH_TIMEOUT(v.cerrada, 20000);
        QCOMPARE(nombresCuentas(), QStringLiteral("Before"));
        QCOMPARE(recibosEnDisco(), recibos);
        // The receipts folder it replaced is kept, and the dialog says where.
        const QString guardados = QStringLiteral("radorede_antes_de_restaurar_2026-03-18_103015_recibos");
        QCOMPARE(restaurada->texto("textoRecibosGuardados"),
                 QStringLiteral("Your receipts from before the restore were kept in the folder %1.").arg(guardados));
        QVERIFY(QFileInfo(QFileInfo(BaseDatos::instancia().rutaArchivo()).dir().filePath(guardados)).isDir());
    }

    void exportarSobreElLibroSeRechaza()
    {
        auto *p = new PantallaCopiaSeguridad;
        Ventana v(p);
        const QByteArray antes = bytes(BaseDatos::instancia().rutaArchivo());
        // The save chooser returns the path of the ledger currently in use.
        _plataforma->archivoGuardar = BaseDatos::instancia().rutaArchivo();
        pulsar(p, "botonExportar");
        QTRY_COMPARE(aviso(p), QStringLiteral("Error: that file is your data in use; choose another name."));
        QVERIFY(boton(p, "botonExportar")->isEnabled());
        // The ledger's bytes are untouched, so nothing was written before the refusal.
        QCOMPARE(bytes(BaseDatos::instancia().rutaArchivo()), antes);
    }

    void exportarFallidoLoDice()
    {
        auto *p = new PantallaCopiaSeguridad;
        Ventana v(p);
        // The parent folders do not exist, so the write fails.
        _plataforma->archivoGuardar = enCasa("no/existe/manual.db");
        pulsar(p, "botonExportar");
        QTRY_VERIFY(aviso(p).startsWith(QLatin1String("Error: ")));
        QVERIFY(!aviso(p).contains(QLatin1String("successfully")));
        QVERIFY(boton(p, "botonExportar")->isEnabled());
    }

    void restaurarDevuelveLosDatosDeLaCopia()
    {
        const QString copia = enCasa("elegido.db");
        // The copy is taken while only "Before" exists; "After" is added afterwards, so the
        // restore must remove it.
        ServicioBackup::exportar(BaseDatos::instancia().rutaArchivo(), copia);
        cuenta(QStringLiteral("After"));
        auto *p = new PantallaCopiaSeguridad;
        Ventana v(p);
        _plataforma->archivo = copia;
        // Only the confirmation uses the simple responder. The result dialog gets a custom handler
        // so that Escape can be tried on it.
        auto confirmacion = responder("botonConfirmarImportar", "dialogoConfirmarRestaurar");
        auto restaurada = std::make_shared<DialogoVisto>();
        dialogos::responderSiguiente([restaurada](QDialog &d) {
            restaurada->mostrado = true;
            restaurada->titulo = d.windowTitle();
            for (auto *l : d.findChildren<QLabel *>())
                restaurada->etiquetas.insert(l->objectName(), l->text());
            // Escape does not dismiss it: only its button does.
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(d.isVisible());
            d.findChild<QAbstractButton *>(QStringLiteral("botonVolverPanel"))->click();
        });
        pulsar(p, "botonImportar");
        QVERIFY(confirmacion->mostrado);
        QCOMPARE(confirmacion->titulo, QStringLiteral("Restore backup?"));
        QVERIFY(confirmacion->texto("textoConfirmarRestaurar").startsWith(QLatin1String("All your current data will be replaced")));
        QVERIFY(confirmacion->texto("textoConfirmarRestaurar").contains(QLatin1String("Undo restore")));
        QTRY_VERIFY_WITH_TIMEOUT(v.cerrada, 20000);
        // resultado is true when the window closed after a successful restore.
        QVERIFY(v.resultado);
        QVERIFY(restaurada->mostrado);
        QCOMPARE(restaurada->titulo, QStringLiteral("Backup restored"));
        // The ledger that was replaced is kept next to the live one under a name built from the
        // fixed clock.
        const QString guardada = QStringLiteral("radorede_antes_de_restaurar_2026-03-18_103015.db");
        QVERIFY2(restaurada->texto("textoCopiaGuardada").contains(guardada), qPrintable(restaurada->texto("textoCopiaGuardada")));
        QVERIFY(QFileInfo::exists(QFileInfo(BaseDatos::instancia().rutaArchivo()).dir().filePath(guardada)));
        // What the dashboard reads next is the copy's data.
        QCOMPARE(nombresCuentas(), QStringLiteral("Before"));
    }

    // While the file is replaced the page cannot be left and nothing reopens
    // the old file: the program would go on with a deleted ledger.
    void dejarLaPaginaMientrasRestauraEspera()
    {
        const QString copia = enCasa("elegido.db");
        ServicioBackup::exportar(BaseDatos::instancia().rutaArchivo(), copia);
        cuenta(QStringLiteral("After"));
        auto *p = new PantallaCopiaSeguridad;
        Ventana v(p);
        _plataforma->archivo = copia;
        responder("botonConfirmarImportar", "dialogoConfirmarRestaurar");
        responder("botonVolverPanel");
        // Both flags start true, so each check below fails unless the handler actually ran and saw
        // the expected state.
        bool cerradaDurante = true, libroAbiertoDurante = true;
        QString avisoDurante;
        // The handler acts only when the page turns busy, i.e. while the restore is under way. It
        // tries to leave with Escape, reads the notice, and tries to use the ledger.
        connect(p, &Pagina::ocupacionCambiada, this, [&](bool ocupada) {
            if (!ocupada)
                return;
            QTest::keyClick(p, Qt::Key_Escape);
            cerradaDurante = v.cerrada;
            avisoDurante = aviso(p);
            // db() throwing ErrorBaseDatos shows the ledger is closed; only then is abierta()
            // recorded. If db() does not throw, the flag stays true and the check fails.
            try {
                db();
            } catch (const ErrorBaseDatos &) {
                libroAbiertoDurante = BaseDatos::instancia().abierta();
            }
        });
        pulsar(p, "botonImportar");
        QTRY_VERIFY_WITH_TIMEOUT(v.cerrada, 20000);
        QVERIFY(!cerradaDurante);
        QCOMPARE(avisoDurante, QStringLiteral("Restoring… please wait"));
        QVERIFY(!libroAbiertoDurante);
        QCOMPARE(nombresCuentas(), QStringLiteral("Before"));
        // The restored file is the one in use, and it takes writes.
        cuenta(QStringLiteral("Later"));
        QCOMPARE(nombresCuentas(), QStringLiteral("Before,Later"));
    }

    // After a restore the screen offers the way back until the next
    // restore; undoing puts the earlier data back through the same path.
    void deshacerRestauracion()
    {
        {
            auto *p = new PantallaCopiaSeguridad;
            Ventana v(p);
            // Before any restore, there is no undo button.
            QVERIFY(!p->findChild<QPushButton *>(QStringLiteral("botonDeshacer")));
        }
        const QString copia = enCasa("elegido.db");
        ServicioBackup::exportar(BaseDatos::instancia().rutaArchivo(), copia);
        cuenta(QStringLiteral("After"));
        // The ledger is closed before its file is replaced.
        BaseDatos::instancia().cerrar();
        // Restores directly through the service, naming the kept ledger from the fixed clock.
        ServicioBackup::restaurar(copia, BaseDatos::instancia().rutaArchivo(), kAhora);
        QCOMPARE(nombresCuentas(), QStringLiteral("Before"));

        auto *p = new PantallaCopiaSeguridad;
        Ventana v(p);
        QVERIFY(boton(p, "botonDeshacer"));
        QCOMPARE(boton(p, "botonDeshacer")->text(), QStringLiteral("Undo restore"));
        // While the screen is importing, undo is disabled too.
        p->fijarImportando(true);
        QVERIFY(!boton(p, "botonDeshacer")->isEnabled());
        p->fijarImportando(false);

        // Cancelled: nothing changes.
        responder("botonCancelar", "dialogoConfirmarDeshacer");
        pulsar(p, "botonDeshacer");
        esperarTrabajos();
        QVERIFY(!v.cerrada);
        QCOMPARE(nombresCuentas(), QStringLiteral("Before"));

        // The clock stands still: the undo is still the newest kept ledger's.
        auto confirmacion = responder("botonConfirmarDeshacer", "dialogoConfirmarDeshacer");
        auto deshecha = std::make_shared<DialogoVisto>();
        dialogos::responderSiguiente([deshecha](QDialog &d) {
            deshecha->mostrado = true;
            deshecha->titulo = d.windowTitle();
            d.findChild<QAbstractButton *>(QStringLiteral("botonVolverPanel"))->click();
        });
        pulsar(p, "botonDeshacer");
        QTRY_VERIFY_WITH_TIMEOUT(v.cerrada, 20000);
        QVERIFY(confirmacion->mostrado);
        QCOMPARE(confirmacion->titulo, QStringLiteral("Undo restore?"));
        QCOMPARE(deshecha->titulo, QStringLiteral("Restore undone"));
        // Undo brings back the ledger kept at restore time, which had both accounts.
        QCOMPARE(nombresCuentas(), QStringLiteral("Before,After"));
        // An undo is not offered for undoing again.
        auto *otra = new PantallaCopiaSeguridad;
        Ventana w(otra);
        QVERIFY(!otra->findChild<QPushButton *>(QStringLiteral("botonDeshacer")));
    }

    void cancelarNoCambiaNada()
    {
        auto *p = new PantallaCopiaSeguridad;
        Ventana v(p);
        const QByteArray antes = bytes(BaseDatos::instancia().rutaArchivo());
        // Cancelling at the confirmation means the file chooser is never opened.
        responder("botonCancelar", "dialogoConfirmarRestaurar");
        pulsar(p, "botonImportar");
        QVERIFY(!_plataforma->llamadas.contains(QStringLiteral("elegirArchivo")));
        // Confirmed, then the chooser cancelled.
        responder("botonConfirmarImportar");
        pulsar(p, "botonImportar");
        QCOMPARE(_plataforma->llamadas.count(QStringLiteral("elegirArchivo")), 1);
        esperarTrabajos();
        QVERIFY(!p->importando());
        QVERIFY(boton(p, "botonImportar")->isEnabled());
        QVERIFY(!v.cerrada);
        QCOMPARE(bytes(BaseDatos::instancia().rutaArchivo()), antes);
        QCOMPARE(nombresCuentas(), QStringLiteral("Before"));
    }

    void archivoRechazado_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("texto");
        // Each row names a way of spoiling the chosen file, plus the exact notice expected. Every
        // notice ends with the same promise that nothing changed.
        QTest::newRow("picture") << "imagen" << "Error: This file is not an Ordavi Finance backup. Nothing was changed.";
        QTest::newRow("newer version") << "v9" << "Error: This backup was made by a newer or unknown version of the app. Nothing was changed.";
        QTest::newRow("another application") << "ajena" << "Error: This database belongs to another application. Nothing was changed.";
        QTest::newRow("foreign trigger") << "disparador"
                                         << "Error: This backup contains database code this app does not write (vaciar); it could change or "
                                            "delete your data. Nothing was changed.";
        QTest::newRow("missing column") << "sinColumna" << "Error: This backup's tables do not match this version of the app (cuentas.notas). "
                                                           "Nothing was changed.";
        QTest::newRow("archive without its receipt") << "sinRecibo" << "Error: This backup is missing recibos/2026-03/ticket.pdf and cannot be "
                                                                       "restored. Nothing was changed.";
        QTest::newRow("archive cut short") << "cortada" << "Error: This backup is cut short and cannot be restored. Nothing was changed.";
    }

    void archivoRechazado()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, texto);
        const QString elegido = enCasa("elegido.db");
        // A real image file, not a database.
        if (tipo == QLatin1String("imagen")) {
            QImage imagen(40, 40, QImage::Format_RGB32);
            imagen.fill(Qt::red);
            QVERIFY(imagen.save(elegido, "PNG"));
        } else if (tipo == QLatin1String("v9")) {
            ServicioBackup::exportar(BaseDatos::instancia().rutaArchivo(), elegido);
            SQLite::Database d(elegido.toStdString(), SQLite::OPEN_READWRITE);
            sql::ejecutar(d, QStringLiteral("PRAGMA user_version = 9"));
        } else if (tipo == QLatin1String("sinRecibo") || tipo == QLatin1String("cortada")) {
            // The ledger comes first, the receipt right after it.
            QByteArray tar = bytes(copiaConUnRecibo(enCasa("elegido.tar")));
            // Offset of the receipt's header: the ledger's 512-byte header plus its padded data.
            // For example, an 8192-byte ledger puts the receipt header at 8704.
            const qint64 recibo = 512 + bloques(octal(tar, 0));
            if (tipo == QLatin1String("sinRecibo"))
                tar.remove(recibo, 512 + bloques(octal(tar, recibo)));
            else
                tar.truncate(recibo + 520);
            QFile f(elegido);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(tar);
        } else if (tipo == QLatin1String("disparador") || tipo == QLatin1String("sinColumna")) {
            ServicioBackup::exportar(BaseDatos::instancia().rutaArchivo(), elegido);
            SQLite::Database d(elegido.toStdString(), SQLite::OPEN_READWRITE);
            if (tipo == QLatin1String("disparador"))
                d.exec("CREATE TRIGGER vaciar AFTER INSERT ON transacciones BEGIN DELETE FROM transacciones WHERE id <> NEW.id; END");
            else
                d.exec("ALTER TABLE cuentas DROP COLUMN notas");
        } else {
            // The remaining case: a fresh SQLite file whose only table is unrelated to the app.
            SQLite::Database d(elegido.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            sql::ejecutar(d, QStringLiteral("CREATE TABLE fotos (id INTEGER PRIMARY KEY)"));
        }
        auto *p = new PantallaCopiaSeguridad;
        Ventana v(p);
        const QString libro = BaseDatos::instancia().rutaArchivo();
        const QByteArray antes = bytes(libro);
        // The listing beside the ledger shows whether a rejected restore left a kept copy or any
        // stray file behind.
        const QStringList archivos = QDir(QFileInfo(libro).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QMap<QString, QByteArray> recibos = recibosEnDisco();
        _plataforma->archivo = elegido;
        responder("botonConfirmarImportar");
        pulsar(p, "botonImportar");
        // The notice can arrive only after the check runs in the background, hence the long
        // timeout.
        QTRY_COMPARE_WITH_TIMEOUT(aviso(p), texto, 20000);
        QVERIFY(!v.cerrada);
        QVERIFY(boton(p, "botonImportar")->isEnabled());
        // The ledger bytes, the folder listing, the receipts and the accounts are all unchanged
        // after the rejection.
        QCOMPARE(bytes(libro), antes);
        QCOMPARE(QDir(QFileInfo(libro).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), archivos);
        QCOMPARE(recibosEnDisco(), recibos);
        QCOMPARE(nombresCuentas(), QStringLiteral("Before"));
    }

    void ocupadoMientrasTrabaja()
    {
        auto *p = new PantallaCopiaSeguridad;
        Ventana v(p);
        p->fijarImportando(true);
        QVERIFY(!boton(p, "botonImportar")->isEnabled());
        // The busy state appears both as a disabled button and as the progress button's ocupado
        // flag.
        QVERIFY(botonProgreso(p, "botonImportar")->ocupado());
        // A second press while busy asks nothing.
        QMetaObject::invokeMethod(boton(p, "botonImportar"), "click");
        // No dialog answer was queued, so this confirms no dialog is left waiting for one.
        QCOMPARE(dialogos::respuestasPendientes(), 0);
        p->fijarImportando(false);
        QVERIFY(boton(p, "botonImportar")->isEnabled());
        // When the screen is no longer busy, the button shows its normal label again.
        QCOMPARE(boton(p, "botonImportar")->text(), QStringLiteral("Import backup"));
    }
};

ORDAVI_TEST_MAIN(PruebaPantallaCopiaSeguridad)

#include "test_pantalla_copia_seguridad.moc"
