// Backups that hold the receipts: one archive with the ledger, the receipt
// files it names and a manifest. A restore takes all of it or nothing.

#include "backup/copia_con_recibos.h"
#include "backup/servicio_backup.h"
#include "comun/entorno_prueba.h"
#include "comun/libro_prueba.h"
#include "database/base_datos.h"
#include "database/sql.h"
#include "utilidades/almacen_recibos.h"
#include "utilidades/reloj.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace libro_prueba;

namespace {

// Fixed clock for every test, set again by init. Kept names come from it, so a restore at this
// instant keeps "radorede_antes_de_restaurar_2026-03-18_103015.db".
const QDateTime kAhora(QDate(2026, 3, 18), QTime(10, 30, 15));

// The ledger path as the shared database reports it. Every other path here hangs off its folder.
QString libro()
{
    return BaseDatos::instancia().rutaArchivo();
}
QString documentos()
{
    return QFileInfo(libro()).absolutePath();
}
// Receipts live in a "recibos" folder beside the ledger. This is the tree the tar backup packs and
// a restore replaces.
QString carpetaRecibos()
{
    return QDir(documentos()).filePath(QStringLiteral("recibos"));
}
// Scratch folder under home for archives. init removes and recreates it, so each test starts with
// it empty.
QString trabajo()
{
    return QDir::home().filePath(QStringLiteral("trabajo"));
}
QString enTrabajo(const QString &nombre)
{
    return QDir(trabajo()).filePath(nombre);
}

// Returns an empty array for a missing file as well as for an empty one, so comparisons treat the
// two alike.
QByteArray bytes(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates first, so writing shorter content leaves no tail of the old file. A short or failed
// write fails the test.
void escribir(const QString &ruta, const QByteArray &contenido)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(contenido), qint64(contenido.size()));
}

// Every file and link under `carpeta`, by relative path, with its bytes
// (a link's target), so two trees compare in one QCOMPARE.
QMap<QString, QByteArray> arbol(const QString &carpeta)
{
    QMap<QString, QByteArray> r;
    // Hidden and System are included so dot files and links show up, and Subdirectories walks the
    // whole tree.
    QDirIterator it(carpeta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo i(it.next());
        const QString rel = QDir(carpeta).relativeFilePath(i.filePath());
        // Links are checked before files because isFile follows a link. Recording the target text
        // keeps a link from comparing equal to a copy of its target. A folder gets a key with a
        // trailing slash and no bytes, so an empty folder still counts.
        if (i.isSymLink())
            r.insert(rel, "-> " + i.symLinkTarget().toUtf8());
        else if (i.isFile())
            r.insert(rel, bytes(i.filePath()));
        else
            r.insert(rel + QLatin1Char('/'), {});
    }
    return r;
}

// What tells one ledger from another: row counts and the rows that matter.
QString resumenLibro(const QString &ruta)
{
    // Opened read-only, so summarising a ledger never changes it.
    SQLite::Database d(ruta.toStdString(), SQLite::OPEN_READONLY);
    QStringList r;
    // Row counts first, in the form "cuentas=N", then the account names and receipt rows in id
    // order, all joined with '|'.
    for (const char *t : {"cuentas", "transacciones", "recibos"})
        r << QStringLiteral("%1=%2")
                 .arg(QLatin1String(t))
                 .arg(sql::escalar(d, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toLongLong());
    for (const Fila &f : sql::consultar(d, QStringLiteral("SELECT nombre FROM cuentas ORDER BY id")))
        r << f.value(QStringLiteral("nombre")).toString();
    // The size column has a non-ASCII letter in its name, so the SQL quotes it.
    for (const Fila &f : sql::consultar(d, QStringLiteral("SELECT transaccion_id, ruta_archivo, \"tamaño_bytes\" FROM recibos ORDER BY id")))
        r << QStringLiteral("%1:%2:%3")
                 .arg(f.value(QStringLiteral("transaccion_id")).toString(), f.value(QStringLiteral("ruta_archivo")).toString(),
                      f.value(QStringLiteral("tamaño_bytes")).toString());
    return r.join(QLatin1Char('|'));
}

// Inserts a receipt row directly, with no stored file: size 1, a fixed creation time, and the file
// name taken from the last part of the path.
void fila(qint64 transaccion, const QString &ruta)
{
    sql::ejecutar(db(),
                  QStringLiteral("INSERT INTO recibos (transaccion_id, tipo, ruta_archivo, nombre_archivo, \"tamaño_bytes\", creado_en)"
                                 " VALUES (?, 'pdf', ?, ?, 1, '2026-03-18T10:00:00.000')"),
                  {transaccion, ruta, QFileInfo(ruta).fileName()});
}

// A ledger with receipts as the program stores them, and rows that name
// what a backup must never take: a file that is gone, a link to a file
// elsewhere, paths out of the receipts folder.
void llenarLibro()
{
    // Two expenses on one account give the receipts transactions to belong to.
    const qint64 c = cuenta(QStringLiteral("Checking"), 100);
    const qint64 t = gasto(c, QStringLiteral("2026-03-02"), 12.5, std::nullopt, QStringLiteral("Groceries"));
    const qint64 u = gasto(c, QStringLiteral("2026-03-05"), 40, std::nullopt, QStringLiteral("Fuel"));
    AlmacenRecibos almacen;
    // 307200 bytes, exactly 600 tar blocks. The pattern modulo 251 keeps neighbouring bytes
    // varied, so flipping one middle byte changes the hash.
    QByteArray grande(300 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < grande.size(); ++i)
        grande[i] = char((i * 131) % 251);
    // Four receipts go through the store the way the program adds them: the ticket, a picture, the
    // long-named PDF and one dated a month earlier.
    almacen.adjuntar(t, archivoElegido(QStringLiteral("ticket.pdf"), "%PDF-1.4 ticket"), QStringLiteral("pdf"), QStringLiteral("ticket.pdf"));
    almacen.adjuntar(t, imagenElegida(QStringLiteral("foto.png")), QStringLiteral("imagen"), QString());
    // Too long for the ustar name fields, with accents.
    const QString largo = QStringLiteral(
        "Factura de compra en la ferretería del señor Muñoz, calle de la Estación número 14, segundo piso, marzo.pdf");
    almacen.adjuntar(u, archivoElegido(QStringLiteral("largo.pdf"), grande), QStringLiteral("pdf"), largo);
    // The clock moves back one month so the store files this receipt with that earlier date. The
    // clock is then set back to kAhora.
    Reloj::establecer(kAhora.addMonths(-1));
    almacen.adjuntar(u, archivoElegido(QStringLiteral("febrero.pdf"), "%PDF-1.4 feb"), QStringLiteral("pdf"), QStringLiteral("febrero.pdf"));
    Reloj::establecer(kAhora);

    // Four rows whose file the backup may not take: a missing file, a link, a path climbing out
    // with "..", and an absolute path outside. With the four above, that makes eight rows and four
    // files.
    fila(u, QStringLiteral("recibos/2026-03/borrado.pdf"));
    // The outside file goes in a "fuera" folder under home, which init clears before each test.
    const QString fuera = archivoElegido(QStringLiteral("secreto.txt"), "not a receipt", QStringLiteral("fuera"));
    // The link is made inside the receipts folder so it looks like a receipt. arbol records it as
    // a link, not as content.
    QVERIFY(QFile::link(fuera, QDir(carpetaRecibos()).filePath(QStringLiteral("2026-03/enlace.pdf"))));
    fila(u, QStringLiteral("recibos/2026-03/enlace.pdf"));
    fila(u, QStringLiteral("recibos/../radorede.db"));
    fila(u, fuera);
}

// --- a small tar reader and writer of the test's own, to damage archives ---

struct Entrada {
    QString nombre;
    qint64 cabecera = 0; // where its first header starts (a pax header's, if any)
    // Offset of the entry's content, one block after its own ustar header.
    qint64 datos = 0;
    // Content size in bytes, read from the header's octal field.
    qint64 tamano = 0;
    qint64 fin = 0; // past its padding
};

// Rounds up to whole 512-byte tar blocks: 15 gives 512, 512 stays 512, 513 gives 1024.
qint64 redondear(qint64 n)
{
    return (n + 511) / 512 * 512;
}

// Walks the headers from the start. It stops at a block whose first byte is NUL (the
// end-of-archive blocks) or when less than one block remains.
QList<Entrada> entradas(const QByteArray &tar)
{
    QList<Entrada> r;
    qint64 pos = 0;
    qint64 inicio = -1;
    QString pax;
    while (pos + 512 <= tar.size() && tar.at(pos) != '\0') {
        const char *c = tar.constData() + pos;
        // In a ustar header, the size is 11 octal digits at offset 124.
        const qint64 tamano = QByteArray(c + 124, 11).toLongLong(nullptr, 8);
        // Type 'x' is a pax extended header carrying the next entry's long name. Its start becomes
        // that entry's cabecera, so cutting the entry cuts both headers.
        if (c[156] == 'x') {
            inicio = pos;
            const QByteArray datos = tar.mid(pos + 512, tamano);
            // Takes everything after "path=" except the closing newline. This expects the path
            // record to come last in the pax data.
            pax = QString::fromUtf8(datos.mid(datos.indexOf("path=") + 5).chopped(1));
        } else {
            Entrada e;
            // Without pax, the name is the 155-byte prefix at offset 345, a '/', then the 100-byte
            // name field. strnlen stops at a NUL or at the end of the field.
            const QByteArray prefijo(c + 345, qsizetype(::strnlen(c + 345, 155)));
            const QByteArray corto(c, qsizetype(::strnlen(c, 100)));
            e.nombre = !pax.isEmpty() ? pax : QString::fromUtf8(prefijo.isEmpty() ? corto : prefijo + '/' + corto);
            e.cabecera = inicio >= 0 ? inicio : pos;
            e.datos = pos + 512;
            e.tamano = tamano;
            e.fin = e.datos + redondear(tamano);
            r << e;
            pax.clear();
            inicio = -1;
        }
        // Skips the header and the data rounded up to whole blocks. A pax header is skipped the
        // same way, since its size is that of its own data.
        pos += 512 + redondear(tamano);
    }
    return r;
}

// When no entry has that name, returns a default Entrada with an empty name and all offsets zero.
Entrada entrada(const QByteArray &tar, const QString &nombre)
{
    for (const Entrada &e : entradas(tar))
        if (e.nombre == nombre)
            return e;
    return {};
}

// Builds one ustar header block: the name, mode 0600, zero uid, gid and time, the octal size, the
// type, a link target, the magic "ustar" and version "00".
QByteArray cabeceraTar(const QByteArray &nombre, qint64 tamano, char tipo, const QByteArray &enlace = {})
{
    QByteArray c(512, '\0');
    c.replace(0, nombre.size(), nombre);
    c.replace(100, 7, "0000600");
    c.replace(108, 7, "0000000");
    c.replace(116, 7, "0000000");
    c.replace(124, 11, QByteArray::number(tamano, 8).rightJustified(11, '0'));
    c.replace(136, 11, "00000000000");
    c[156] = tipo;
    c.replace(157, enlace.size(), enlace);
    c.replace(257, 6, QByteArray("ustar\0", 6));
    c.replace(263, 2, "00");
    // Per ustar, the checksum is summed with its own field as eight spaces. It is then stored as
    // six octal digits and a NUL, and the eighth byte stays a space.
    c.replace(148, 8, "        ");
    unsigned suma = 0;
    for (char b : std::as_const(c))
        suma += static_cast<unsigned char>(b);
    c.replace(148, 7, QByteArray::number(suma, 8).rightJustified(6, '0') + '\0');
    return c;
}

// A regular entry (or a link) placed before the manifest.
QByteArray conEntrada(QByteArray tar, const QByteArray &nombre, char tipo)
{
    // Only a regular entry ('0') carries data: five bytes padded to 512. A link ('2') points at an
    // absolute system path, and a folder ('5') has no data.
    const QByteArray contenido = tipo == '0' ? QByteArray("owned") : QByteArray();
    QByteArray e = cabeceraTar(nombre, contenido.size(), tipo, tipo == '2' ? QByteArray("/etc/passwd") : QByteArray());
    e += contenido;
    e += QByteArray(redondear(contenido.size()) - contenido.size(), '\0');
    // Inserting at the manifest's first header keeps the manifest last, so the archive differs
    // only by the added entry.
    tar.insert(entrada(tar, QStringLiteral("manifiesto.json")).cabecera, e);
    return tar;
}

// Runs and restores the ignored signal and the size limit of this process.
struct LimiteTamano {
    // The limit in force before, which the destructor puts back.
    rlimit antes{};
    void (*senal)(int) = nullptr;
    explicit LimiteTamano(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &antes);
        // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending
        // the test process.
        senal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit nuevo = antes;
        // Only the soft limit changes. The hard limit stays as it was, so the destructor can raise
        // the soft limit back.
        nuevo.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &nuevo);
    }
    ~LimiteTamano()
    {
        ::setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, senal);
    }
};

} // namespace

// Lets MotivoCopiaNoValida be a data column read back by QFETCH.
Q_DECLARE_METATYPE(MotivoCopiaNoValida)

class PruebaCopiaConRecibos : public QObject {
    Q_OBJECT

private:
    // The tar archive init writes in the scratch folder.
    QString _archivo;
    QMap<QString, QByteArray> _recibos; // the receipt files as they were backed up
    // resumenLibro of the ledger as it stood when the backup was made.
    QString _libroAntes;

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        QDir(trabajo()).removeRecursively();
        QDir(QDir::home().filePath(QStringLiteral("fuera"))).removeRecursively();
        QDir().mkpath(trabajo());
        Reloj::establecer(kAhora);
        // Opens the ledger before the receipts are attached.
        db();
        llenarLibro();
        _archivo = enTrabajo(ServicioBackup::nombreCopiaConRecibos(kAhora.date()));
        // The archive holds four receipt files. The four rows without an acceptable file are left
        // out.
        QCOMPARE(ServicioBackup::exportarConRecibos(libro(), _archivo), 4);
        _recibos = arbol(carpetaRecibos());
        // The link sits in the receipts folder but never enters the backup, so a restore is not
        // expected to bring it back.
        _recibos.remove(QStringLiteral("2026-03/enlace.pdf"));
        _libroAntes = resumenLibro(libro());
    }

    void nombreDeLaCopia() { QCOMPARE(ServicioBackup::nombreCopiaConRecibos(QDate(2025, 1, 5)), QStringLiteral("radorede_backup_2025-01-05.tar")); }

    // The archive is an ordinary tar: only the ledger, the receipts below
    // "recibos/" and the manifest, which counts and sums every part.
    void contenidoDelArchivo()
    {
        const QByteArray tar = bytes(_archivo);
        QStringList nombres;
        for (const Entrada &e : entradas(tar))
            nombres << e.nombre;
        QStringList esperados{QStringLiteral("radorede.db")};
        for (auto it = _recibos.cbegin(); it != _recibos.cend(); ++it)
            if (!it.key().endsWith(QLatin1Char('/')))
                esperados << QStringLiteral("recibos/") + it.key();
        esperados << QStringLiteral("manifiesto.json");
        // Archive order: the ledger first, then the receipts in the sorted key order of arbol's
        // map, then the manifest last.
        QCOMPARE(nombres, esperados);

        const Entrada m = entrada(tar, QStringLiteral("manifiesto.json"));
        const QJsonObject manifiesto = QJsonDocument::fromJson(tar.mid(m.datos, m.tamano)).object();
        QCOMPARE(manifiesto.value(QStringLiteral("archivosRecibos")).toInt(), 4);
        QCOMPARE(manifiesto.value(QStringLiteral("filasRecibos")).toInt(), 8);
        QCOMPARE(manifiesto.value(QStringLiteral("recibosSinArchivo")).toInt(), 4);
        for (const QJsonValue &v : manifiesto.value(QStringLiteral("recibos")).toArray()) {
            const QJsonObject p = v.toObject();
            // mid(8) drops the eight characters of "recibos/" to look the file up in _recibos.
            const QByteArray contenido = _recibos.value(p.value(QStringLiteral("ruta")).toString().mid(8));
            QCOMPARE(p.value(QStringLiteral("bytes")).toInteger(), qint64(contenido.size()));
            QCOMPARE(p.value(QStringLiteral("sha256")).toString().toLatin1(),
                     QCryptographicHash::hash(contenido, QCryptographicHash::Sha256).toHex());
        }

        // The system's own tar reads it, long names included.
        const QString programa = QStandardPaths::findExecutable(QStringLiteral("tar"));
        // QSKIP ends the test here, after the archive's own checks have passed.
        if (programa.isEmpty())
            QSKIP("no tar on this machine");
        QProcess p;
        p.start(programa, {QStringLiteral("-tf"), _archivo});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 0);
        // An empty standard error means the system tar read every header, including the long-name
        // ones, without complaint.
        QCOMPARE(p.readAllStandardError(), QByteArray());
        QStringList listados = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(listados, nombres);
    }

    // Into a home with nothing in it: the same ledger and, byte for byte,
    // the same receipt files; nothing outside the receipts folder came along.
    void restaurarEnUnaCasaVacia()
    {
        // The shared connection is closed before its folder is removed.
        BaseDatos::instancia().cerrar();
        QVERIFY(QDir(documentos()).removeRecursively());
        QVERIFY(QDir().mkpath(documentos()));
        const QString guardada = ServicioBackup::restaurar(_archivo, libro(), kAhora);
        QCOMPARE(guardada, QString());
        QCOMPARE(resumenLibro(libro()), _libroAntes);
        QCOMPARE(arbol(carpetaRecibos()), _recibos);
        QCOMPARE(QDir(documentos()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({QStringLiteral("radorede.db"), QStringLiteral("recibos")}));
        // The restored receipts folder grants no read permission to others.
        QCOMPARE(QFileInfo(carpetaRecibos()).permissions() & QFileDevice::ReadOther, QFileDevice::Permissions());
        // The restored ledger opens and its receipts are where its rows say.
        QVERIFY(QFileInfo::exists(AlmacenRecibos::rutaCompleta(QStringLiteral("recibos/2026-03/ticket.pdf"))));
        // All eight receipt rows come back, including the four whose files were never in the
        // archive.
        QCOMPARE(contar(QStringLiteral("recibos")), 8);
    }

    // Over a home that changed since the backup: ledger and receipts are the
    // backup's; both as they were are kept beside, and an undo puts them back.
    void restaurarYDeshacer()
    {
        // Changes made after the backup: a new account and a new receipt file.
        cuenta(QStringLiteral("After"));
        escribir(QDir(carpetaRecibos()).filePath(QStringLiteral("2026-03/nuevo.pdf")), "%PDF new");
        const QMap<QString, QByteArray> recibosDespues = arbol(carpetaRecibos());
        const QString libroDespues = resumenLibro(libro());
        BaseDatos::instancia().cerrar();

        const QString guardada = ServicioBackup::restaurar(_archivo, libro(), kAhora);
        // The kept ledger is named from kAhora, down to the second.
        QCOMPARE(QFileInfo(guardada).fileName(), QStringLiteral("radorede_antes_de_restaurar_2026-03-18_103015.db"));
        QCOMPARE(resumenLibro(libro()), _libroAntes);
        QCOMPARE(arbol(carpetaRecibos()), _recibos);
        QCOMPARE(resumenLibro(guardada), libroDespues);
        // The receipts the restore replaced are kept in a folder tied to the kept ledger.
        QCOMPARE(arbol(ServicioBackup::recibosGuardados(guardada)), recibosDespues);

        // The undo runs a minute later, so its own kept names cannot match the restore's.
        Reloj::establecer(kAhora.addSecs(60));
        ServicioBackup::deshacerRestauracion(libro(), Reloj::ahora());
        QCOMPARE(resumenLibro(libro()), libroDespues);
        QCOMPARE(arbol(carpetaRecibos()), recibosDespues);
        // After the undo, the kept receipts folder is gone, because its contents went back into
        // place.
        QVERIFY(!QFileInfo::exists(ServicioBackup::recibosGuardados(guardada)));
    }

    // A plain ledger copy restores as before and leaves the receipts alone.
    void copiaSimpleNoTocaLosRecibos()
    {
        // A plain .db backup, not the tar one.
        const QString simple = enTrabajo(ServicioBackup::nombreCopia(kAhora.date()));
        ServicioBackup::exportar(libro(), simple);
        cuenta(QStringLiteral("After"));
        escribir(QDir(carpetaRecibos()).filePath(QStringLiteral("2026-03/nuevo.pdf")), "%PDF new");
        const QMap<QString, QByteArray> recibos = arbol(carpetaRecibos());
        BaseDatos::instancia().cerrar();
        // Checked first, as a screen would do, and a plain ledger copy must pass.
        ServicioBackup::validar(simple);
        ServicioBackup::restaurar(simple, libro(), kAhora);
        QCOMPARE(resumenLibro(libro()), _libroAntes);
        QCOMPARE(arbol(carpetaRecibos()), recibos);
        // This restore keeps no receipts folder.
        QVERIFY(!QFileInfo::exists(ServicioBackup::recibosGuardados(ServicioBackup::rutaAntesDeRestaurar(libro(), kAhora))));
    }

    // The ledger cannot follow the receipts (its temporary name is taken by
    // a folder): the receipts go back, the ledger stays, nothing is left
    // half-way.
    void libroQueNoSigueDevuelveLosRecibos()
    {
        cuenta(QStringLiteral("After"));
        escribir(QDir(carpetaRecibos()).filePath(QStringLiteral("2026-03/nuevo.pdf")), "%PDF new");
        const QMap<QString, QByteArray> recibosAntes = arbol(carpetaRecibos());
        BaseDatos::instancia().cerrar();
        const QByteArray libroAntes = bytes(libro());
        // A folder named after the ledger's temporary file makes the ledger step fail. ErrorOrdavi
        // is the general error expected here.
        QVERIFY(QDir().mkpath(libro() + QStringLiteral(".tmp")));
        QVERIFY_THROWS_EXCEPTION(ErrorOrdavi, ServicioBackup::restaurar(_archivo, libro(), kAhora));
        QCOMPARE(bytes(libro()), libroAntes);
        QCOMPARE(arbol(carpetaRecibos()), recibosAntes);
        const QString guardada = ServicioBackup::rutaAntesDeRestaurar(libro(), kAhora);
        QVERIFY(!QFileInfo::exists(ServicioBackup::recibosGuardados(guardada)));
        // The staging folder does not stay either.
        QVERIFY(!QFileInfo::exists(QDir(documentos()).filePath(QStringLiteral("radorede_restaurando.tmp"))));
    }

    // Receipts kept by restores go with their kept ledger, and what a restore
    // killed half-way unpacked goes at the next clean-up.
    void restosDeRestauraciones()
    {
        BaseDatos::instancia().cerrar();
        QStringList guardadas;
        // Each restore is one second after the last, so kept names never collide. With N kept, N+2
        // restores make N+2 kept ledgers.
        for (int i = 0; i < ServicioBackup::kConservarGuardadas + 2; ++i)
            guardadas << ServicioBackup::restaurar(_archivo, libro(), kAhora.addSecs(i));
        for (int i = 0; i < guardadas.size(); ++i) {
            // With N kept and N+2 restores, indices 0 and 1 are removed and 2 up to N+1 stay, each
            // with its receipts folder.
            const bool queda = i >= guardadas.size() - ServicioBackup::kConservarGuardadas;
            QCOMPARE(QFileInfo::exists(guardadas.at(i)), queda);
            QCOMPARE(QFileInfo(ServicioBackup::recibosGuardados(guardadas.at(i))).isDir(), queda);
        }
        // Receipts kept without their ledger are never removed by a guess.
        const QString suelta = QDir(documentos()).filePath(QStringLiteral("radorede_antes_de_restaurar_2020-01-01_000000_recibos"));
        // A loose kept-receipts folder with a subfolder, dated before any kept ledger.
        QVERIFY(QDir().mkpath(suelta + QStringLiteral("/2020-01")));
        const QString preparacion = QDir(documentos()).filePath(QStringLiteral("radorede_restaurando.tmp"));
        // A non-empty staging folder, as a killed restore would leave it.
        QVERIFY(QDir().mkpath(preparacion + QStringLiteral("/recibos/2026-03")));
        ServicioBackup::limpiarRestos(libro());
        QVERIFY(!QFileInfo::exists(preparacion));
        QVERIFY(QFileInfo(suelta).isDir());
        QCOMPARE(arbol(carpetaRecibos()), _recibos);
    }

    void archivoDanadoSeRechaza_data()
    {
        // Each row names a damage and the reason both the check and the restore must give. Missing
        // parts give incompleta, changed bytes or headers give danada, and entries the archive may
        // not hold give nombreNoPermitido.
        QTest::addColumn<QString>("dano");
        QTest::addColumn<MotivoCopiaNoValida>("motivo");
        QTest::newRow("missing receipt") << "faltaRecibo" << MotivoCopiaNoValida::incompleta;
        QTest::newRow("changed byte in a receipt") << "byteRecibo" << MotivoCopiaNoValida::danada;
        QTest::newRow("changed byte in the ledger") << "byteLibro" << MotivoCopiaNoValida::danada;
        QTest::newRow("changed byte in the manifest") << "byteManifiesto" << MotivoCopiaNoValida::danada;
        QTest::newRow("changed header") << "cabecera" << MotivoCopiaNoValida::danada;
        QTest::newRow("cut in a receipt") << "cortada" << MotivoCopiaNoValida::incompleta;
        QTest::newRow("cut before the manifest") << "sinManifiesto" << MotivoCopiaNoValida::incompleta;
        QTest::newRow("file not in the manifest") << "sobra" << MotivoCopiaNoValida::danada;
        QTest::newRow("entry ../x") << "../x" << MotivoCopiaNoValida::nombreNoPermitido;
        QTest::newRow("entry recibos/../../x") << "recibos/../../x" << MotivoCopiaNoValida::nombreNoPermitido;
        QTest::newRow("absolute entry") << "/tmp/ordavi_x" << MotivoCopiaNoValida::nombreNoPermitido;
        QTest::newRow("entry beside the ledger") << "radorede.db-journal" << MotivoCopiaNoValida::nombreNoPermitido;
        QTest::newRow("link entry") << "enlace" << MotivoCopiaNoValida::nombreNoPermitido;
        QTest::newRow("folder entry") << "carpeta" << MotivoCopiaNoValida::nombreNoPermitido;
    }

    // Refused by its reason, by the check alone and by the restore, with the
    // ledger, the receipts and the folder around them as they were.
    void archivoDanadoSeRechaza()
    {
        QFETCH(QString, dano);
        QFETCH(MotivoCopiaNoValida, motivo);
        QByteArray tar = bytes(_archivo);
        // The ticket's entry has a short name and no pax header.
        const Entrada recibo = entrada(tar, QStringLiteral("recibos/2026-03/ticket.pdf"));
        Entrada largo;
        // The receipt whose UTF-8 name exceeds 100 bytes needs a long-name header. Its cabecera
        // starts at that header.
        for (const Entrada &e : entradas(tar))
            if (e.nombre.toUtf8().size() > 100)
                largo = e;
        QVERIFY(largo.tamano > 0);
        const Entrada ledger = entrada(tar, QStringLiteral("radorede.db"));
        const Entrada manifiesto = entrada(tar, QStringLiteral("manifiesto.json"));
        QVERIFY(recibo.tamano > 0 && ledger.tamano > 0 && manifiesto.tamano > 0);
        // Removes the long receipt from its first header to the end of its padding, leaving a
        // well-formed tar without it.
        if (dano == QLatin1String("faltaRecibo"))
            tar.remove(largo.cabecera, largo.fin - largo.cabecera);
        else if (dano == QLatin1String("byteRecibo"))
            tar[largo.datos + largo.tamano / 2] = char(tar[largo.datos + largo.tamano / 2] ^ 0x01);
        else if (dano == QLatin1String("byteLibro"))
            tar[ledger.datos + ledger.tamano - 1] = char(tar[ledger.datos + ledger.tamano - 1] ^ 0x20);
        else if (dano == QLatin1String("byteManifiesto"))
            tar[manifiesto.datos + manifiesto.tamano - 3] = 'Z';
        else if (dano == QLatin1String("cabecera"))
            tar[recibo.cabecera + 10] = 'X';
        else if (dano == QLatin1String("cortada"))
            tar.truncate(largo.datos + largo.tamano / 2);
        else if (dano == QLatin1String("sinManifiesto"))
            tar.truncate(manifiesto.cabecera);
        else if (dano == QLatin1String("sobra"))
            tar = conEntrada(tar, "recibos/2026-03/extra.pdf", '0');
        else if (dano == QLatin1String("enlace"))
            tar = conEntrada(tar, "recibos/2026-03/passwd", '2');
        else if (dano == QLatin1String("carpeta"))
            tar = conEntrada(tar, "recibos/2026-04", '5');
        else
            tar = conEntrada(tar, dano.toUtf8(), '0');
        const QString danado = enTrabajo(QStringLiteral("danado.tar"));
        escribir(danado, tar);

        // The home has moved on since the backup.
        cuenta(QStringLiteral("After"));
        escribir(QDir(carpetaRecibos()).filePath(QStringLiteral("2026-03/nuevo.pdf")), "%PDF new");
        const QByteArray libroAntes = bytes(libro());
        const QMap<QString, QByteArray> recibosAntes = arbol(carpetaRecibos());
        // The ledger folder's listing, compared after both attempts.
        const QStringList carpetaAntes = QDir(documentos()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // Closed so a restore would be free to replace the ledger.
        BaseDatos::instancia().cerrar();

        // QFAIL is reached only if validar throws nothing. Any error other than ErrorCopiaNoValida
        // escapes and fails the test.
        try {
            ServicioBackup::validar(danado);
            QFAIL("the check took a damaged archive");
        } catch (const ErrorCopiaNoValida &e) {
            QCOMPARE(e.motivo(), motivo);
        }
        try {
            ServicioBackup::restaurar(danado, libro(), kAhora);
            QFAIL("the restore took a damaged archive");
        } catch (const ErrorCopiaNoValida &e) {
            QCOMPARE(e.motivo(), motivo);
        }
        QCOMPARE(bytes(libro()), libroAntes);
        QCOMPARE(arbol(carpetaRecibos()), recibosAntes);
        QCOMPARE(QDir(documentos()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), carpetaAntes);
        // Names with ".." or an absolute path wrote nothing, neither at their target nor beside
        // the ledger.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/ordavi_x")));
        QVERIFY(!QFileInfo::exists(QDir(documentos()).filePath(QStringLiteral("x"))));
        QVERIFY(!QFileInfo::exists(QDir(documentos()).filePath(QStringLiteral("../x"))));
    }

    // A write that fails half-way leaves the archive already there as it was,
    // and no half archive under any name.
    void escrituraFallidaNoDejaMediaCopia()
    {
        const QByteArray anterior = bytes(_archivo);
        // A 3 MiB receipt against a 2 MiB limit guarantees that the archive write crosses the
        // limit.
        QByteArray enorme(3 << 20, 'r');
        AlmacenRecibos().adjuntar(1, archivoElegido(QStringLiteral("enorme.pdf"), enorme), QStringLiteral("pdf"), QStringLiteral("enorme.pdf"));
        {
            // The limit lives only in this block. The destructor lifts it before the comparisons
            // below.
            LimiteTamano limite(2 << 20);
            QVERIFY_THROWS_EXCEPTION(ErrorOperacion, ServicioBackup::exportarConRecibos(libro(), _archivo));
        }
        QCOMPARE(bytes(_archivo), anterior);
        // Only the earlier archive remains in the folder, with no temporary beside it.
        QCOMPARE(QDir(trabajo()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QFileInfo(_archivo).fileName()});
    }
};

ORDAVI_TEST_MAIN(PruebaCopiaConRecibos)

#include "test_copia_con_recibos.moc"
