/*
 * Tests AlmacenRecibos, which copies picked receipt files into a month folder under the data
 * folder, records a recibos row for each copy, and later deletes or sweeps those files. The cases
 * cover generated and kept names, suffixes on clashing names, owner-only permissions, refusal of
 * symbolic links in place of the receipts folders, and keeping a file while any row still names
 * it. They also cover removal only after a committed transaction deletion, the start-up orphan
 * sweep, and rutaCompleta keeping paths inside the receipts folder. init resets the environment,
 * clears the picked-files folder and fixes the clock at kMarzo. filaManual inserts rows straight
 * into the table to mimic older or inconsistent data.
 */
#include "comun/entorno_prueba.h"
#include "database/base_datos.h"
#include "database/errores.h"
#include "database/modelos/cuenta.h"
#include "database/modelos/transaccion.h"
#include "database/repositorios/recibo_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "database/sql.h"
#include "utilidades/almacen_recibos.h"
#include "utilidades/reloj.h"

#include <QDirIterator>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SQLite::Database &db() { return BaseDatos::instancia().db(); }

// The 250 ms part shows up in creadoEn as "2025-03-10T14:30:15.250" and in the epoch milliseconds
// used for generated names.
const QDateTime kMarzo(QDate(2025, 3, 10), QTime(14, 30, 15, 250));

QString documentos() { return BaseDatos::instancia().carpetaDatos(); }

// Inserts an account and a transaction directly with sql::insertar, without going through a
// service, and returns the transaction id. Each call also adds a new account.
qint64 nuevaTransaccion()
{
    Cuenta c;
    c.nombre = QStringLiteral("Banco");
    c.tipo = QStringLiteral("banco");
    c.moneda = QStringLiteral("USD");
    c.activa = true;
    c.creadoEn = QStringLiteral("2025-01-01T00:00:00.000");
    Transaccion t;
    t.fecha = QStringLiteral("2025-01-05"); // January: the files still go to the month of storing
    t.descripcion = QStringLiteral("Café");
    t.monto = 4.5;
    t.tipo = QStringLiteral("gasto");
    t.cuentaId = sql::insertar(db(), QStringLiteral("cuentas"), c.toMap());
    t.creadoEn = c.creadoEn;
    return sql::insertar(db(), QStringLiteral("transacciones"), t.toMap());
}

// A picked file outside the documents folder.
QString archivoElegido(const QString &nombre, const QByteArray &contenido)
{
    const QString carpeta = QDir::homePath() + QStringLiteral("/elegidos");
    QDir().mkpath(carpeta);
    QFile f(carpeta + QLatin1Char('/') + nombre);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write the picked file");
    f.write(contenido);
    return f.fileName();
}

// Uses lstat so that a link reports its own mode and not its target's. The mask keeps the
// permission bits plus setuid, setgid and sticky. The result is -1 when lstat fails, such as on a
// missing path.
int modo(const QString &ruta)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(ruta).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Returns an empty array when the file cannot be opened, so a removed file compares unequal to any
// non-empty content.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Paths come back relative to carpeta, such as "2025-03/t.pdf" under the receipts folder, and
// sorted so comparisons are stable.
QStringList archivosBajo(const QString &carpeta)
{
    QStringList r;
    QDirIterator it(carpeta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(carpeta).relativeFilePath(it.next());
    r.sort();
    return r;
}

// Inserts a recibos row without putting any file on disk. nombreArchivo is the last '/' segment,
// so "recibos/2025-03/ticket.pdf" gives "ticket.pdf". The size and date are fixed values.
qint64 filaManual(qint64 tx, const QString &ruta)
{
    Recibo r;
    r.transaccionId = tx;
    r.tipo = QStringLiteral("pdf");
    r.rutaArchivo = ruta;
    r.nombreArchivo = ruta.section(QLatin1Char('/'), -1);
    r.tamanoBytes = 3;
    r.creadoEn = QStringLiteral("2024-01-01T00:00:00.000");
    return sql::insertar(db(), QStringLiteral("recibos"), r.toMap());
}

} // namespace

class PruebaAlmacenRecibos : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        // Removing the picked-files folder keeps a file written by one test from satisfying
        // another.
        QDir(QDir::homePath() + QStringLiteral("/elegidos")).removeRecursively();
        Reloj::establecer(kMarzo);
    }
    void cleanupTestCase() { EntornoPrueba::reiniciar(); }

    // Image names are built from the clock as "recibo_" plus the epoch milliseconds plus the
    // lower-cased text after the last dot. PDFs keep their own last path segment, split on '/' or
    // '\\'. They fall back to a generated name ending in ".pdf" when that segment is empty, "..",
    // or missing because of a trailing slash.
    void nombres_data()
    {
        QTest::addColumn<bool>("imagen");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        const QString ms = QString::number(kMarzo.toMSecsSinceEpoch());
        QTest::newRow("image extension lower-cased") << true << "/home/u/Fotos/IMG_01.JPG" << "recibo_" + ms + ".jpg";
        QTest::newRow("image, last dot only") << true << "/tmp/scan.tar.GZ" << "recibo_" + ms + ".gz";
        // The dot in ".cache" belongs to a folder, so this name gets no extension.
        QTest::newRow("image without extension, dot in a folder") << true << "/home/u/.cache/foto" << "recibo_" + ms;
        QTest::newRow("PDF keeps its name") << false << "Factura marzo.pdf" << "Factura marzo.pdf";
        QTest::newRow("PDF without name") << false << "" << "recibo_" + ms + ".pdf";
        QTest::newRow("PDF name with folders") << false << "../../.config/autostart/x.pdf" << "x.pdf";
        QTest::newRow("PDF name with backslashes") << false << "C:\\Users\\ana\\doc.pdf" << "doc.pdf";
        QTest::newRow("PDF name that is a folder step") << false << ".." << "recibo_" + ms + ".pdf";
        QTest::newRow("PDF name ending in a slash") << false << "carpeta/" << "recibo_" + ms + ".pdf";
    }
    void nombres()
    {
        QFETCH(bool, imagen);
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        QCOMPARE(imagen ? AlmacenRecibos::nombreParaImagen(entrada) : AlmacenRecibos::nombreParaPdf(entrada), esperado);
    }

    void adjuntarCopiaEnLaCarpetaDelMes()
    {
        const qint64 tx = nuevaTransaccion();
        // 1536 bytes gives a size that can be checked against tamanoBytes.
        const QByteArray contenido(1536, 'x');
        const QString origen = archivoElegido(QStringLiteral("IMG_01.JPG"), contenido);
        const QString nombre = AlmacenRecibos::nombreParaImagen(origen);

        const Recibo r = AlmacenRecibos().adjuntar(tx, origen, QStringLiteral("imagen"), nombre);
        QVERIFY(r.id.has_value());
        // The folder comes from the clock, which is March, and not from the transaction's January
        // date.
        QCOMPARE(r.rutaArchivo, QStringLiteral("recibos/2025-03/") + nombre);
        QCOMPARE(r.nombreArchivo, nombre);
        QCOMPARE(r.tamanoBytes, 1536);
        QCOMPARE(r.tipo, QStringLiteral("imagen"));
        QCOMPARE(r.creadoEn, QStringLiteral("2025-03-10T14:30:15.250"));
        // The row read back must equal the struct that adjuntar returned, id included.
        QCOMPARE(ReciboRepositorio().obtenerPorId(*r.id), std::optional<Recibo>(r));
        QCOMPARE(leer(documentos() + QLatin1Char('/') + r.rutaArchivo), contenido);
        QCOMPARE(AlmacenRecibos::rutaCompleta(r.rutaArchivo), documentos() + QLatin1Char('/') + r.rutaArchivo);
        // The picked file is copied, never moved or changed.
        QCOMPARE(leer(origen), contenido);
    }

    void mismoNombreRecibeSufijo()
    {
        const qint64 tx = nuevaTransaccion();
        AlmacenRecibos almacen;
        QStringList rutas;
        // Each call copies a fresh picked file but asks for the same stored name, ticket.pdf.
        for (const char *contenido : {"uno", "dos", "tres"})
            rutas << almacen.adjuntar(tx, archivoElegido(QStringLiteral("ticket.pdf"), contenido), QStringLiteral("pdf"), QStringLiteral("ticket.pdf")).rutaArchivo;
        QCOMPARE(rutas, (QStringList{"recibos/2025-03/ticket.pdf", "recibos/2025-03/ticket (1).pdf", "recibos/2025-03/ticket (2).pdf"}));
        // Every row names its own file, and the first file kept its content.
        QCOMPARE(leer(documentos() + QStringLiteral("/recibos/2025-03/ticket.pdf")), QByteArray("uno"));
        QCOMPARE(leer(documentos() + QStringLiteral("/recibos/2025-03/ticket (1).pdf")), QByteArray("dos"));
        QCOMPARE(leer(documentos() + QStringLiteral("/recibos/2025-03/ticket (2).pdf")), QByteArray("tres"));
        QStringList nombres;
        for (const Recibo &r : ReciboRepositorio().obtenerPorTransaccion(tx))
            nombres << r.nombreArchivo;
        nombres.sort();
        QCOMPARE(nombres, (QStringList{"ticket (1).pdf", "ticket (2).pdf", "ticket.pdf"}));

        // Another month has its own folder and its own names.
        Reloj::establecer(QDateTime(QDate(2025, 4, 1), QTime(8, 0)));
        // Suffixes are counted per month folder, so April's first ticket.pdf gets none.
        QCOMPARE(almacen.adjuntar(tx, archivoElegido(QStringLiteral("ticket.pdf"), "abril"), QStringLiteral("pdf"), QStringLiteral("ticket.pdf")).rutaArchivo,
                 QStringLiteral("recibos/2025-04/ticket.pdf"));
    }

    void nombreSinExtensionRecibeSufijoAlFinal()
    {
        const qint64 tx = nuevaTransaccion();
        AlmacenRecibos almacen;
        almacen.adjuntar(tx, archivoElegido(QStringLiteral("a"), "1"), QStringLiteral("pdf"), QStringLiteral("recibo"));
        // A name without an extension takes its suffix at the end, so "recibo" becomes "recibo
        // (1)".
        QCOMPARE(almacen.adjuntar(tx, archivoElegido(QStringLiteral("b"), "2"), QStringLiteral("pdf"), QStringLiteral("recibo")).nombreArchivo,
                 QStringLiteral("recibo (1)"));
    }

    void unaFilaSinArchivoConservaSuNombre()
    {
        // An older row whose file was removed outside the application: a new
        // file must not take its path, or that row would show the new file.
        const qint64 tx = nuevaTransaccion();
        filaManual(tx, QStringLiteral("recibos/2025-03/ticket.pdf"));
        // filaManual made no file, so only the existing row can push the new copy to "ticket
        // (1).pdf". Clashes are judged against rows as well as against the disk.
        const Recibo r = AlmacenRecibos().adjuntar(tx, archivoElegido(QStringLiteral("ticket.pdf"), "x"), QStringLiteral("pdf"), QStringLiteral("ticket.pdf"));
        QCOMPARE(r.nombreArchivo, QStringLiteral("ticket (1).pdf"));
    }

    void nombreConCarpetasNoSaleDeRecibos()
    {
        const qint64 tx = nuevaTransaccion();
        // Only the last segment of the requested name is kept. Filtering every file under the
        // documents folder finds exactly this one copy, inside the month folder.
        const Recibo r = AlmacenRecibos().adjuntar(tx, archivoElegido(QStringLiteral("x.pdf"), "x"), QStringLiteral("pdf"), QStringLiteral("../../fuera.pdf"));
        QCOMPARE(r.rutaArchivo, QStringLiteral("recibos/2025-03/fuera.pdf"));
        QCOMPARE(archivosBajo(documentos()).filter(QStringLiteral("fuera.pdf")), QStringList{QStringLiteral("recibos/2025-03/fuera.pdf")});
    }

    void origenInexistenteNoDejaNada()
    {
        const qint64 tx = nuevaTransaccion();
        // The source path does not exist, and the failure must leave neither a row nor a copy.
        QVERIFY_THROWS_EXCEPTION(ErrorOperacion, AlmacenRecibos().adjuntar(tx, QDir::homePath() + QStringLiteral("/no-existe.pdf"), QStringLiteral("pdf"), QStringLiteral("no-existe.pdf")));
        QVERIFY(ReciboRepositorio().obtenerPorTransaccion(tx).isEmpty());
        QVERIFY(archivosBajo(documentos() + QStringLiteral("/recibos")).isEmpty());
    }

    void filaRechazadaNoDejaCopia()
    {
        nuevaTransaccion();
        // No such transaction: the foreign key refuses the row.
        QVERIFY_THROWS_EXCEPTION(std::exception, AlmacenRecibos().adjuntar(999, archivoElegido(QStringLiteral("a.pdf"), "a"), QStringLiteral("pdf"), QStringLiteral("a.pdf")));
        // The picked file exists, yet no copy may remain once the foreign key refuses the row.
        QVERIFY(archivosBajo(documentos() + QStringLiteral("/recibos")).isEmpty());
    }

    void eliminarConArchivoCompartido()
    {
        const qint64 tx = nuevaTransaccion();
        const Recibo r = AlmacenRecibos().adjuntar(tx, archivoElegido(QStringLiteral("t.pdf"), "t"), QStringLiteral("pdf"), QStringLiteral("t.pdf"));
        // Older databases may hold two rows on one file.
        const qint64 gemela = filaManual(tx, r.rutaArchivo);
        const QString ruta = AlmacenRecibos::rutaCompleta(r.rutaArchivo);

        // r and gemela share one path. Removing r's row keeps the file because gemela still names
        // it. Removing gemela as well then removes the file.
        AlmacenRecibos().eliminar(*r.id);
        QCOMPARE(ReciboRepositorio().obtenerPorId(*r.id), std::nullopt);
        QVERIFY(QFile::exists(ruta));

        AlmacenRecibos().eliminar(gemela);
        QCOMPARE(ReciboRepositorio().obtenerPorId(gemela), std::nullopt);
        QVERIFY(!QFile::exists(ruta));
    }

    void eliminarNoTocaOtrosArchivos()
    {
        const qint64 tx = nuevaTransaccion();
        AlmacenRecibos almacen;
        const Recibo a = almacen.adjuntar(tx, archivoElegido(QStringLiteral("t.pdf"), "a"), QStringLiteral("pdf"), QStringLiteral("t.pdf"));
        // b asks for the same name, so it is stored as "t (1).pdf". Deleting b must remove only
        // that file and leave a's content as it was.
        const Recibo b = almacen.adjuntar(tx, archivoElegido(QStringLiteral("t.pdf"), "b"), QStringLiteral("pdf"), QStringLiteral("t.pdf"));
        almacen.eliminar(*b.id);
        QCOMPARE(archivosBajo(documentos() + QStringLiteral("/recibos")), QStringList{QStringLiteral("2025-03/t.pdf")});
        QCOMPARE(leer(AlmacenRecibos::rutaCompleta(a.rutaArchivo)), QByteArray("a"));
    }

    void eliminarConArchivoAusente()
    {
        const qint64 tx = nuevaTransaccion();
        const qint64 id = filaManual(tx, QStringLiteral("recibos/2025-03/borrado.pdf"));
        // This row's file never existed, yet eliminar still removes the row without throwing.
        AlmacenRecibos().eliminar(id);
        QCOMPARE(ReciboRepositorio().obtenerPorId(id), std::nullopt);
        // An id that is already gone is nothing to do.
        AlmacenRecibos().eliminar(id);
    }

    void eliminarNoBorraFueraDeRecibos()
    {
        const qint64 tx = nuevaTransaccion();
        db();
        // The path climbs out of the receipts folder, which rutaCompleta refuses as shown in
        // rutaCompleta_data. eliminar must drop the row and leave the database file in place.
        const qint64 id = filaManual(tx, QStringLiteral("recibos/../radorede.db"));
        AlmacenRecibos().eliminar(id);
        QCOMPARE(ReciboRepositorio().obtenerPorId(id), std::nullopt);
        QVERIFY(QFile::exists(BaseDatos::instancia().rutaArchivo()));
    }

    // Receipts are the user's own papers: folders 0700, files 0600, even
    // when the picked file was readable by everyone.
    void recibosSoloDelDueno()
    {
        ::umask(022);
        // Under umask 022, new files would default to 0644 and folders to 0755, so the 0600 and
        // 0700 checked below must be set deliberately.
        const qint64 tx = nuevaTransaccion();
        const QString origen = archivoElegido(QStringLiteral("factura.pdf"), "pdf");
        // In Qt's permission flags this value grants read and write to the owner and read to group
        // and others.
        QFile::setPermissions(origen, QFileDevice::Permissions(0x6644));
        const Recibo r = AlmacenRecibos().adjuntar(tx, origen, QStringLiteral("pdf"), QStringLiteral("factura.pdf"));
        const QString archivo = documentos() + QLatin1Char('/') + r.rutaArchivo;
        QCOMPARE(modo(archivo), 0600);
        // The path of the stored file is its month folder.
        QCOMPARE(modo(QFileInfo(archivo).path()), 0700);
        QCOMPARE(modo(documentos() + QStringLiteral("/recibos")), 0700);
    }

    // The link takes the place of either the receipts folder itself or this month's folder.
    void carpetaQueEsUnEnlaceSeRechaza_data()
    {
        QTest::addColumn<QString>("enlace");
        QTest::newRow("la carpeta de recibos") << "recibos";
        QTest::newRow("la carpeta del mes") << "recibos/2025-03";
    }

    // A link in place of a receipts folder would carry the copies (and
    // later deletions) outside the documents folder: refused, clearly.
    void carpetaQueEsUnEnlaceSeRechaza()
    {
        QFETCH(QString, enlace);
        const qint64 tx = nuevaTransaccion();
        const QString fuera = QDir::homePath() + QStringLiteral("/fuera");
        QVERIFY(QDir().mkpath(fuera));
        // Creates the link's parent folder: the documents folder for "recibos", or the receipts
        // folder for the month case.
        QVERIFY(QDir().mkpath(QFileInfo(documentos() + QLatin1Char('/') + enlace).path()));
        QVERIFY(::symlink(QFile::encodeName(fuera).constData(), QFile::encodeName(documentos() + QLatin1Char('/') + enlace).constData()) == 0);
        const QString origen = archivoElegido(QStringLiteral("factura.pdf"), "pdf");
        try {
            AlmacenRecibos().adjuntar(tx, origen, QStringLiteral("pdf"), QStringLiteral("factura.pdf"));
            QFAIL("a linked folder had to be refused");
        } catch (const ErrorOperacion &e) {
            // The refusal must say that a link was the cause, so its message contains "enlace".
            QVERIFY2(e.mensaje().contains(QStringLiteral("enlace")), qPrintable(e.mensaje()));
        }
        // Nothing was copied through the link, and no row was added.
        QCOMPARE(archivosBajo(fuera), QStringList());
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM recibos")).toInt(), 0);
        QDir(fuera).removeRecursively();
    }

    // A row whose month folder became a link is deleted; the file the link
    // leads to stays.
    void eliminarNoSigueEnlaces()
    {
        const qint64 tx = nuevaTransaccion();
        const QString fuera = QDir::homePath() + QStringLiteral("/fuera");
        QVERIFY(QDir().mkpath(fuera));
        QFile ajeno(fuera + QStringLiteral("/a.pdf"));
        QVERIFY(ajeno.open(QIODevice::WriteOnly));
        ajeno.write("ajeno");
        ajeno.close();
        QVERIFY(QDir().mkpath(documentos() + QStringLiteral("/recibos")));
        // The month folder 2024-01 is a link to fuera, so the row's path leads through it to
        // a.pdf.
        QVERIFY(::symlink(QFile::encodeName(fuera).constData(), QFile::encodeName(documentos() + QStringLiteral("/recibos/2024-01")).constData()) == 0);
        const qint64 id = filaManual(tx, QStringLiteral("recibos/2024-01/a.pdf"));
        AlmacenRecibos().eliminar(id);
        QCOMPARE(ReciboRepositorio().obtenerPorId(id), std::nullopt);
        // The file the link leads to keeps its content, so eliminar did not delete through the
        // link.
        QCOMPARE(leer(fuera + QStringLiteral("/a.pdf")), QByteArray("ajeno"));
        QDir(fuera).removeRecursively();
    }

    // Deleting a transaction takes its receipt files once the deletion is
    // committed; a file another receipt still names stays, and so does
    // everything when the caller's transaction rolls back.
    void borrarTransaccionQuitaSusArchivos()
    {
        const qint64 tx = nuevaTransaccion();
        const qint64 otra = nuevaTransaccion();
        AlmacenRecibos almacen;
        const Recibo a = almacen.adjuntar(tx, archivoElegido(QStringLiteral("a.pdf"), "a"), QStringLiteral("pdf"), QStringLiteral("a.pdf"));
        const Recibo b = almacen.adjuntar(tx, archivoElegido(QStringLiteral("b.pdf"), "b"), QStringLiteral("pdf"), QStringLiteral("b.pdf"));
        // otra gets a row naming b's file, so that file must outlive the deletion of tx.
        filaManual(otra, b.rutaArchivo);
        const QString carpeta = documentos() + QStringLiteral("/recibos");

        // The deletion runs inside a transaction that then throws, which rolls it back. Rows and
        // files must all survive, so files may only go once the deletion is committed.
        QVERIFY_THROWS_EXCEPTION(ErrorOperacion, sql::enTransaccion(db(), [&] {
            TransaccionRepositorio().eliminar(tx);
            throw ErrorOperacion(QStringLiteral("later step failed"));
        }));
        QCOMPARE(ReciboRepositorio().obtenerPorTransaccion(tx).size(), 2);
        QCOMPARE(archivosBajo(carpeta), (QStringList{QStringLiteral("2025-03/a.pdf"), QStringLiteral("2025-03/b.pdf")}));

        // This time the deletion is committed. a's file goes, while b's stays because otra's row
        // still names it.
        TransaccionRepositorio().eliminar(tx);
        QVERIFY(ReciboRepositorio().obtenerPorTransaccion(tx).isEmpty());
        QCOMPARE(archivosBajo(carpeta), QStringList{QStringLiteral("2025-03/b.pdf")});
        QCOMPARE(leer(AlmacenRecibos::rutaCompleta(b.rutaArchivo)), QByteArray("b"));
        // Confirms that a had a stored path, so its absence from the list above means a file was
        // really removed.
        QVERIFY(!a.rutaArchivo.isEmpty());
    }

    // The start-up sweep: files under the receipts folder that no row names
    // and that are older than the cut go; nothing else, and no link is
    // followed or removed.
    void barrerHuerfanos_data()
    {
        // Only the first case is expected to be swept.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("quitado");
        QTest::newRow("old file without a row") << "huerfano" << true;
        QTest::newRow("recent file without a row") << "reciente" << false;
        QTest::newRow("old file a row names") << "nombrado" << false;
        QTest::newRow("old link to a file elsewhere") << "enlace" << false;
        QTest::newRow("old file behind a linked month folder") << "carpetaEnlazada" << false;
        QTest::newRow("old file beside the receipts folder") << "fuera" << false;
    }

    void barrerHuerfanos()
    {
        QFETCH(QString, caso);
        QFETCH(bool, quitado);
        // corte is one day before now. Old files are stamped an hour before it and the recent one
        // an hour after it, so no case sits on the boundary.
        const QDateTime corte = QDateTime::currentDateTime().addDays(-1);
        const QString recibos = documentos() + QStringLiteral("/recibos");
        const QString ajena = QDir::homePath() + QStringLiteral("/ajena");
        QVERIFY(QDir().mkpath(recibos + QStringLiteral("/2025-02")));
        QVERIFY(QDir().mkpath(ajena));
        auto escribir = [](const QString &ruta, const QDateTime &cuando) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            // Written out first, or the close would stamp it now.
            QVERIFY(f.flush());
            QVERIFY(f.setFileTime(cuando, QFileDevice::FileModificationTime));
        };
        const QDateTime viejo = corte.addSecs(-3600);
        QString mirado;
        // Three cases share one file in month folder 2025-02, and "nombrado" adds a row naming it.
        if (caso == QLatin1String("huerfano") || caso == QLatin1String("reciente") || caso == QLatin1String("nombrado")) {
            mirado = recibos + QStringLiteral("/2025-02/ticket.pdf");
            escribir(mirado, caso == QLatin1String("reciente") ? corte.addSecs(3600) : viejo);
            if (caso == QLatin1String("nombrado"))
                filaManual(nuevaTransaccion(), QStringLiteral("recibos/2025-02/ticket.pdf"));
        } else if (caso == QLatin1String("enlace")) {
            // The month folder holds a link to an old file in ajena, so the sweep meets the link
            // and not the file.
            escribir(ajena + QStringLiteral("/a.pdf"), viejo);
            mirado = recibos + QStringLiteral("/2025-02/a.pdf");
            QVERIFY(QFile::link(ajena + QStringLiteral("/a.pdf"), mirado));
        } else if (caso == QLatin1String("carpetaEnlazada")) {
            // A whole month folder is a link to ajena, and the file checked is the one reached
            // through it.
            escribir(ajena + QStringLiteral("/a.pdf"), viejo);
            QVERIFY(QFile::link(ajena, recibos + QStringLiteral("/2024-01")));
            mirado = ajena + QStringLiteral("/a.pdf");
        } else {
            // An old file sits directly in the documents folder, beside recibos and outside the
            // swept tree.
            mirado = documentos() + QStringLiteral("/otro.pdf");
            escribir(mirado, viejo);
        }
        // A link is also accepted through isSymLink, because exists follows the link to its
        // target.
        QVERIFY(QFileInfo(mirado).exists() || QFileInfo(mirado).isSymLink());

        // Start-up sweeps once the ledger is open; without one nothing is swept.
        BaseDatos::instancia().db();
        // The return value counts removed files: 1 for the orphan and 0 for every other case.
        QCOMPARE(AlmacenRecibos::barrerHuerfanos(corte), quitado ? 1 : 0);
        QCOMPARE(!QFileInfo(mirado).exists() && !QFileInfo(mirado).isSymLink(), quitado);
        if (caso == QLatin1String("enlace") || caso == QLatin1String("carpetaEnlazada"))
            QCOMPARE(leer(ajena + QStringLiteral("/a.pdf")), QByteArray("x"));
        // The month folder stays even when its only file has been swept.
        QVERIFY(QFileInfo(recibos + QStringLiteral("/2025-02")).isDir());
        // Clears the files left outside the receipts tree before the next data row.
        QFile::remove(documentos() + QStringLiteral("/otro.pdf"));
        QDir(ajena).removeRecursively();
    }

    // Only a path strictly inside the receipts folder is accepted. The folder itself, a sibling
    // whose name starts with "recibos", an absolute path and a path climbing out with ".." all map
    // to an empty string.
    void rutaCompleta_data()
    {
        QTest::addColumn<QString>("relativa");
        QTest::addColumn<bool>("dentro");
        QTest::newRow("a stored receipt") << "recibos/2025-03/a.pdf" << true;
        QTest::newRow("climbing out") << "recibos/../radorede.db" << false;
        QTest::newRow("absolute path") << "/etc/passwd" << false;
        QTest::newRow("the folder itself") << "recibos" << false;
        QTest::newRow("a sibling folder") << "recibos2/a.pdf" << false;
    }
    void rutaCompleta()
    {
        QFETCH(QString, relativa);
        QFETCH(bool, dentro);
        const QString ruta = AlmacenRecibos::rutaCompleta(relativa);
        // An accepted path is joined unchanged as documents + '/' + relative.
        QCOMPARE(ruta, dentro ? documentos() + QLatin1Char('/') + relativa : QString());
    }
};

ORDAVI_TEST_MAIN(PruebaAlmacenRecibos)
#include "test_almacen_recibos.moc"
