/*
 * Copies picked receipt files into a month folder under the receipts folder of the data directory,
 * records them as rows, and removes files whose rows are gone. Rows store paths relative to the
 * documents folder. rutaCompleta turns them into absolute paths and yields an empty string for any
 * path that leaves the receipts folder. Every removal also refuses files reached through a
 * symbolic link below the documents folder. adjuntar takes the first free variant of a name.
 * eliminar and quitarArchivosSinFila delete a file only when no remaining row names it.
 * barrerHuerfanos deletes files no row names that are older than a cutoff.
 */
#include "utilidades/almacen_recibos.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/repositorios/recibo_repositorio.h"
#include "database/sql.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kCarpeta = QStringLiteral("recibos");
// Caps the name search: the last candidate tried is "name (9999)".
constexpr int kMaxVariantes = 10000;

// Names come from outside (a file chooser, a pending entry): only the last
// path segment is kept, so no name can lead out of the receipts folder.
QString soloNombre(const QString &ruta)
{
    // Both separators count, so "C:\a\b.png" gives "b.png". A path ending in a separator gives an
    // empty name, and callers then fall back to a generated one.
    const qsizetype corte = std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
    const QString nombre = ruta.mid(corte + 1);
    // These would name the folder itself or its parent.
    if (nombre == QLatin1String(".") || nombre == QLatin1String(".."))
        return {};
    return nombre;
}

QString milisegundos()
{
    // A millisecond timestamp keeps generated names apart over time.
    return QString::number(Reloj::ahora().toMSecsSinceEpoch());
}

// "ticket.pdf", 2 -> "ticket (2).pdf"; a name whose only dot leads it is all stem.
QString variante(const QString &nombre, int n)
{
    if (n == 0)
        return nombre;
    const qsizetype punto = nombre.lastIndexOf(QLatin1Char('.'));
    const QString sufijo = QStringLiteral(" (%1)").arg(n);
    // ".bashrc" with n 1 gives ".bashrc (1)", and "ticket" with no dot gives "ticket (1)".
    if (punto <= 0)
        return nombre + sufijo;
    return nombre.left(punto) + sufijo + nombre.mid(punto);
}

bool ocupado(const QString &rutaAbsoluta)
{
    const QFileInfo info(rutaAbsoluta);
    // exists() follows links, so a dangling link reads as absent. isSymLink catches that case, so
    // no copy is written over a link.
    return info.exists() || info.isSymLink();
}

// The receipts folder and the month's folder, each created when missing
// (0700: receipts are the user's own papers). A link in their place would
// carry copies out of the documents folder, and deletions with them: refused.
void prepararCarpeta(const QString &carpeta, const QString &archivo)
{
    const auto fallo = [&](const QString &mensaje) { return ErrorRecibo(ErrorRecibo::Motivo::noCopiado, archivo, mensaje); };
    const QByteArray nombre = QFile::encodeName(carpeta);
    struct stat info {};
    // lstat does not follow links, so a link in the folder's place is seen as a link and not as
    // its target.
    if (::lstat(nombre.constData(), &info) != 0) {
        if (errno != ENOENT)
            throw fallo(QStringLiteral("No se pudo leer la carpeta de recibos %1: %2")
                                     .arg(carpeta, QString::fromLocal8Bit(std::strerror(errno))));
        // EEXIST is tolerated for a folder created meanwhile; the second lstat then checks
        // whatever is actually there.
        if (::mkdir(nombre.constData(), 0700) != 0 && errno != EEXIST)
            throw fallo(QStringLiteral("No se pudo crear la carpeta de recibos %1: %2")
                                     .arg(carpeta, QString::fromLocal8Bit(std::strerror(errno))));
        if (::lstat(nombre.constData(), &info) != 0)
            throw fallo(QStringLiteral("No se pudo leer la carpeta de recibos %1: %2")
                                     .arg(carpeta, QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (S_ISLNK(info.st_mode))
        throw fallo(QStringLiteral("La carpeta de recibos %1 es un enlace a otro lugar; "
                                            "los recibos solo se guardan dentro de la carpeta de documentos.").arg(carpeta));
    if (!S_ISDIR(info.st_mode))
        throw fallo(QStringLiteral("%1 no es una carpeta; no se pueden guardar recibos en ella.").arg(carpeta));
}

// True when the receipts folder or the month's folder holding `ruta` is a
// link: its files are not the application's to delete.
bool bajoEnlace(const QString &documentos, const QString &ruta)
{
    // The walk goes up from the file's folder and stops before the documents folder. For
    // "/d/recibos/mes/x.pdf" under "/d", it checks "/d/recibos/mes", then "/d/recibos", then
    // stops.
    QString carpeta = QFileInfo(ruta).path();
    while (carpeta.length() > documentos.length() && carpeta.startsWith(documentos)) {
        if (QFileInfo(carpeta).isSymLink())
            return true;
        carpeta = QFileInfo(carpeta).path();
    }
    return false;
}

} // namespace

QString AlmacenRecibos::carpetaDocumentos()
{
    return BaseDatos::instancia().carpetaDatos();
}

QString AlmacenRecibos::carpetaRelativaDelMes()
{
    return kCarpeta + QLatin1Char('/') + fechas::claveMes(Reloj::hoy());
}

QString AlmacenRecibos::rutaCompleta(const QString &rutaArchivo)
{
    const QString documentos = QDir::cleanPath(carpetaDocumentos());
    const QString raiz = documentos + QLatin1Char('/') + kCarpeta + QLatin1Char('/');
    // cleanPath collapses "..", so "recibos/../x" resolves outside the root and comes back empty.
    // The trailing slash on the root keeps a sibling such as "recibosX" out.
    const QString ruta = QDir::cleanPath(documentos + QLatin1Char('/') + rutaArchivo);
    if (!ruta.startsWith(raiz))
        return {};
    return ruta;
}

QString AlmacenRecibos::nombreParaImagen(const QString &rutaElegida)
{
    const QString nombre = soloNombre(rutaElegida);
    const qsizetype punto = nombre.lastIndexOf(QLatin1Char('.'));
    // Only the lowercased extension of the picked file survives; a name without a dot gets none.
    const QString extension = punto >= 0 ? nombre.mid(punto + 1).toLower() : QString();
    QString r = QStringLiteral("recibo_") + milisegundos();
    if (!extension.isEmpty())
        r += QLatin1Char('.') + extension;
    return r;
}

QString AlmacenRecibos::nombreParaPdf(const QString &nombreElegido)
{
    const QString nombre = soloNombre(nombreElegido);
    // A PDF keeps the name given for it, reduced to its last segment.
    if (nombre.isEmpty())
        return QStringLiteral("recibo_") + milisegundos() + QStringLiteral(".pdf");
    return nombre;
}

std::optional<ErrorRecibo::Motivo> AlmacenRecibos::comprobarElegido(const QString &ruta, const QString &tipo)
{
    if (!QFileInfo(ruta).isFile())
        return ErrorRecibo::Motivo::noEncontrado;
    if (tipo == QLatin1String("imagen")) {
        QImageReader lector(ruta);
        // The format is decided from the bytes, not the extension. A file that does not decode as
        // an image is reported, while a PDF is only checked to exist.
        lector.setDecideFormatFromContent(true);
        if (lector.read().isNull())
            return ErrorRecibo::Motivo::noEsImagen;
    }
    return std::nullopt;
}

Recibo AlmacenRecibos::adjuntar(qint64 transaccionId, const QString &rutaOrigen, const QString &tipo, const QString &nombre) const
{
    const QString elegidoPorUsuario = QFileInfo(rutaOrigen).fileName();
    if (!QFileInfo(rutaOrigen).isFile())
        throw ErrorRecibo(ErrorRecibo::Motivo::noEncontrado, elegidoPorUsuario,
                          QStringLiteral("No se encontró el archivo del recibo: %1").arg(rutaOrigen));

    // The requested name is cut to its last segment. If nothing is left, a generated name for the
    // type is used.
    QString deseado = soloNombre(nombre);
    if (deseado.isEmpty())
        deseado = tipo == QLatin1String("pdf") ? nombreParaPdf(QString()) : nombreParaImagen(rutaOrigen);

    const QString relativaCarpeta = carpetaRelativaDelMes();
    const QString documentos = carpetaDocumentos();
    if (!QDir().mkpath(documentos))
        throw ErrorRecibo(ErrorRecibo::Motivo::noCopiado, elegidoPorUsuario,
                          QStringLiteral("No se pudo crear la carpeta de recibos: %1").arg(documentos));
    // The receipts folder is checked before the month folder, so the month folder is only ever
    // created inside a real receipts folder.
    prepararCarpeta(QDir(documentos).filePath(kCarpeta), elegidoPorUsuario);
    const QString carpeta = QDir(documentos).filePath(relativaCarpeta);
    prepararCarpeta(carpeta, elegidoPorUsuario);

    ReciboRepositorio repo;
    QString elegido;
    QString destino;
    // Each candidate is skipped when something sits at its path or a row names it. For example, if
    // "ticket.pdf" is taken, "ticket (1).pdf" is tried next.
    for (int n = 0; n < kMaxVariantes && elegido.isEmpty(); ++n) {
        const QString candidato = variante(deseado, n);
        const QString ruta = carpeta + QLatin1Char('/') + candidato;
        // A row whose file was removed outside the application still owns its path.
        if (ocupado(ruta) || repo.contarPorRuta(relativaCarpeta + QLatin1Char('/') + candidato) > 0)
            continue;
        QFile origen(rutaOrigen);
        // QFile::copy never overwrites, so a file that appeared meanwhile only
        // moves us on to the next name.
        if (origen.copy(ruta)) {
            elegido = candidato;
            destino = ruta;
            // QFile::copy gives the copy the picked file's permissions.
            QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        } else if (!ocupado(ruta)) {
            throw ErrorRecibo(ErrorRecibo::Motivo::noCopiado, elegidoPorUsuario,
                              QStringLiteral("No se pudo copiar el recibo a %1: %2").arg(ruta, origen.errorString()));
        }
    }
    // All kMaxVariantes names were taken.
    if (elegido.isEmpty())
        throw ErrorRecibo(ErrorRecibo::Motivo::noCopiado, elegidoPorUsuario,
                          QStringLiteral("No hay un nombre libre para el recibo %1 en %2").arg(deseado, carpeta));

    Recibo recibo;
    recibo.transaccionId = transaccionId;
    recibo.tipo = tipo;
    recibo.rutaArchivo = relativaCarpeta + QLatin1Char('/') + elegido;
    recibo.nombreArchivo = elegido;
    // The size recorded is that of the copy just written.
    recibo.tamanoBytes = QFileInfo(destino).size();
    recibo.creadoEn = fechas::ahoraIso();
    try {
        recibo.id = repo.crear(recibo);
    } catch (...) {
        // A row that could not be written leaves no copy behind.
        QFile::remove(destino);
        throw;
    }
    return recibo;
}

void AlmacenRecibos::eliminar(qint64 reciboId) const
{
    ReciboRepositorio repo;
    const std::optional<Recibo> recibo = repo.obtenerPorId(reciboId);
    // An unknown id does nothing.
    if (!recibo)
        return;
    // The file goes only when this row is the last one naming its path.
    if (repo.contarPorRuta(recibo->rutaArchivo) <= 1) {
        const QString ruta = rutaCompleta(recibo->rutaArchivo);
        if (ruta.isEmpty()) {
            qDebug().noquote() << "[Recibos] Ruta fuera de la carpeta de recibos; el archivo no se toca:" << recibo->rutaArchivo;
        } else if (bajoEnlace(QDir::cleanPath(carpetaDocumentos()), ruta)) {
            qDebug().noquote() << "[Recibos] La carpeta del recibo es un enlace; el archivo no se toca:" << recibo->rutaArchivo;
        } else if (const QFileInfo info(ruta); (info.isFile() || info.isSymLink()) && !QFile::remove(ruta)) {
            throw ErrorOperacion(QStringLiteral("No se pudo eliminar el archivo del recibo: %1").arg(ruta));
        }
    }
    repo.eliminar(reciboId);
}

void AlmacenRecibos::quitarArchivosSinFila(const QStringList &rutasArchivo)
{
    const QString documentos = QDir::cleanPath(carpetaDocumentos());
    for (const QString &rutaArchivo : rutasArchivo) {
        // A path another row still names is kept.
        try {
            if (ReciboRepositorio().contarPorRuta(rutaArchivo) > 0)
                continue;
        } catch (const std::exception &e) {
            qDebug().noquote() << "[Recibos] No se pudo comprobar si otro recibo usa el archivo:" << rutaArchivo << textoDeError(e);
            // When the lookup fails the file is kept: the method logs and skips, and never throws
            // for this.
            continue;
        }
        const QString ruta = rutaCompleta(rutaArchivo);
        if (ruta.isEmpty() || bajoEnlace(documentos, ruta))
            continue;
        const QFileInfo info(ruta);
        // A failed removal is only logged; the method moves on to the next path.
        if ((info.isFile() || info.isSymLink()) && !QFile::remove(ruta))
            qDebug().noquote() << "[Recibos] No se pudo eliminar el archivo de un recibo borrado:" << ruta;
    }
}

int AlmacenRecibos::barrerHuerfanos(const QDateTime &antesDe)
{
    const QString documentos = QDir::cleanPath(carpetaDocumentos());
    const QString raiz = documentos + QLatin1Char('/') + kCarpeta;
    struct stat info {};
    // A receipts folder that is a link leads somewhere that is not ours.
    if (::lstat(QFile::encodeName(raiz).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return 0;
    int quitados = 0;
    try {
        QSet<QString> nombrados;
        // Start-up sweeps on a worker, which reads through a connection of its own.
        ConexionPropia lector(BaseDatos::instancia().rutaArchivo(), ConexionPropia::Modo::lectura);
        // The set holds the absolute form of every stored path, matched against the cleaned paths
        // the iterator yields.
        for (const Fila &f : sql::consultar(lector.db(), QStringLiteral("SELECT ruta_archivo FROM recibos")))
            if (const QString ruta = rutaCompleta(f.value(QStringLiteral("ruta_archivo")).toString()); !ruta.isEmpty())
                nombrados.insert(ruta);
        // Without FollowSymlinks a linked folder is listed but not entered.
        QDirIterator it(raiz, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = QDir::cleanPath(it.next());
            const QByteArray nombre = QFile::encodeName(ruta);
            // Only regular files are candidates: links, named files, and files under a linked
            // folder are skipped.
            if (::lstat(nombre.constData(), &info) != 0 || !S_ISREG(info.st_mode) || nombrados.contains(ruta) || bajoEnlace(documentos, ruta))
                continue;
            // Only files last modified before antesDe are removed.
            if (QDateTime::fromSecsSinceEpoch(info.st_mtime) >= antesDe)
                continue;
            if (::unlink(nombre.constData()) == 0) {
                ++quitados;
                qDebug().noquote() << "[Recibos] Archivo sin recibo eliminado:" << ruta;
            } else {
                qDebug().noquote() << "[Recibos] No se pudo eliminar un archivo sin recibo:" << ruta << QString::fromLocal8Bit(std::strerror(errno));
            }
        }
    } catch (const std::exception &e) {
        // Any exception stops the sweep; the count of files already removed is still returned.
        qDebug().noquote() << "[Recibos] No se pudo revisar la carpeta de recibos:" << textoDeError(e);
    }
    return quitados;
}
