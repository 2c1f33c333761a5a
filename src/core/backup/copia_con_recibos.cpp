/*
 * Writes and reads a backup archive in ustar tar form that holds the ledger copy, the receipt
 * files the ledger names, and a JSON manifest with each part's size and SHA-256. escribir reads
 * receipt paths from the copied database, streams each file into a QSaveFile while hashing it,
 * then appends the manifest and the two zero blocks that end a tar. extraer walks the archive one
 * header at a time, checks each checksum and name, and writes the ledger, and the receipts if
 * asked, into a staging folder. It then checks that the manifest and the entries seen match
 * exactly. Archive faults throw ErrorCopiaNoValida with a reason, and I/O failures throw
 * ErrorOperacion.
 */
#include "backup/copia_con_recibos.h"

#include "backup/servicio_backup.h"
#include "database/sql.h"
#include "utilidades/reloj.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSaveFile>
#include <QSet>
#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace copia_con_recibos {

namespace {

// Tar data moves in 512-byte blocks: each header fills one block and each file body is padded to
// whole blocks.
constexpr qint64 kBloque = 512;
// A 64 KiB buffer streams file contents in both directions.
constexpr qint64 kTrozo = 1 << 16;
// Largest size an ustar header holds: eleven octal digits.
constexpr qint64 kMaxTamano = (qint64(1) << 33) - 1;
// Caps a pax extended header, which is read whole into memory.
constexpr qint64 kMaxPax = 1 << 16;
// A 64 MiB cap on the manifest, which is kept in memory to be parsed.
constexpr qint64 kMaxManifiesto = 64 << 20;
const QString kCarpetaRecibos = QStringLiteral("recibos");

QString textoErrno(int e)
{
    return QString::fromLocal8Bit(std::strerror(e));
}

ErrorCopiaNoValida rechazo(MotivoCopiaNoValida motivo, const QString &mensaje, const QStringList &objetos = {})
{
    return ErrorCopiaNoValida(motivo, mensaje, objetos);
}

// --- writing ---------------------------------------------------------------

void escribirTodo(QIODevice &salida, const char *datos, qint64 n)
{
    // A short write or -1 aborts the whole copy. The QSaveFile is then destroyed without commit,
    // which discards it.
    if (salida.write(datos, n) != n)
        throw ErrorOperacion(QStringLiteral("No se pudo escribir la copia: %1").arg(salida.errorString()));
}

void octal(char *campo, int ancho, qint64 valor)
{
    // Zero-padded digits and a closing NUL.
    const QByteArray digitos = QByteArray::number(valor, 8).rightJustified(ancho - 1, '0');
    std::memcpy(campo, digitos.constData(), size_t(ancho - 1));
    campo[ancho - 1] = '\0';
}

void sumaDeControl(char *cabecera)
{
    // While the sum is taken, the checksum field counts as eight spaces, as the ustar rules
    // require.
    std::memset(cabecera + 148, ' ', 8);
    unsigned suma = 0;
    for (int i = 0; i < kBloque; ++i)
        suma += static_cast<unsigned char>(cabecera[i]);
    // Six octal digits, a NUL and a space fill the 8-byte field. A header sums to at most 512 ×
    // 255 = 130560, which is 377000 in octal, so six digits always suffice.
    const QByteArray digitos = QByteArray::number(suma, 8).rightJustified(6, '0');
    std::memcpy(cabecera + 148, digitos.constData(), 6);
    cabecera[154] = '\0';
    cabecera[155] = ' ';
}

void escribirCabecera(QIODevice &salida, const QByteArray &nombre, const QByteArray &prefijo, qint64 tamano, qint64 mtime, char tipo)
{
    // Zero-filled, so every field left unset reads as empty.
    std::array<char, kBloque> c{};
    // escribirNombre passes only names of at most 100 bytes here; longer ones arrive already split
    // or replaced.
    std::memcpy(c.data(), nombre.constData(), size_t(std::min<qsizetype>(nombre.size(), 100)));
    // Mode 0600 and owner and group ids 0; no user or group names are stored.
    octal(c.data() + 100, 8, 0600);
    octal(c.data() + 108, 8, 0);
    octal(c.data() + 116, 8, 0);
    octal(c.data() + 124, 12, tamano);
    // A negative time is written as 0, because the octal fields hold no sign.
    octal(c.data() + 136, 12, std::max<qint64>(mtime, 0));
    c[156] = tipo;
    // The magic is ustar with its NUL, then version 00. These are the bytes cabeceraIntacta
    // demands when reading.
    std::memcpy(c.data() + 257, "ustar", 6);
    std::memcpy(c.data() + 263, "00", 2);
    std::memcpy(c.data() + 345, prefijo.constData(), size_t(std::min<qsizetype>(prefijo.size(), 155)));
    sumaDeControl(c.data());
    escribirTodo(salida, c.data(), kBloque);
}

void rellenar(QIODevice &salida, qint64 tamano)
{
    static const std::array<char, kBloque> ceros{};
    // Example: a 700-byte body leaves 188 bytes in its last block, so 324 zero bytes follow; a
    // multiple of 512 needs no padding.
    if (const qint64 resto = tamano % kBloque)
        escribirTodo(salida, ceros.data(), kBloque - resto);
}

// "12 path=a/b\n": the record's length counts its own digits.
QByteArray registroPax(const QByteArray &clave, const QByteArray &valor)
{
    const QByteArray cuerpo = ' ' + clave + '=' + valor + '\n';
    // Starts at the body length plus one and grows until the digits plus the body equal the total.
    // Example: for a 9-byte body, 10 gives 2 + 9 = 11, which misses, and 11 gives 2 + 9 = 11, so
    // the record is 11 followed by the body.
    qsizetype largo = cuerpo.size() + 1;
    while (QByteArray::number(largo).size() + cuerpo.size() != largo)
        ++largo;
    return QByteArray::number(largo) + cuerpo;
}

// The name in the ustar fields when it fits them, otherwise in a pax record
// before the entry.
void escribirNombre(QIODevice &salida, const QByteArray &nombre, qint64 tamano, qint64 mtime)
{
    if (nombre.size() <= 100) {
        escribirCabecera(salida, nombre, {}, tamano, mtime, '0');
        return;
    }
    // Walks from the rightmost slash leftwards and takes the first split whose prefix fits 155
    // bytes and whose tail fits 100. A slash at position 0 is never used, so the tail always has a
    // prefix before it.
    for (qsizetype corte = nombre.lastIndexOf('/'); corte > 0; corte = nombre.lastIndexOf('/', corte - 1)) {
        if (corte <= 155 && nombre.size() - corte - 1 <= 100) {
            escribirCabecera(salida, nombre.mid(corte + 1), nombre.left(corte), tamano, mtime, '0');
            return;
        }
    }
    // When no split fits, a type x entry carries the full path as a pax record that applies to the
    // entry that follows it.
    const QByteArray pax = registroPax("path", nombre);
    // The hash only gives the pax entry a name of its own; readers that honour pax take the path
    // record instead.
    escribirCabecera(salida, "PaxHeaders/" + QByteArray::number(qHash(nombre), 16), {}, pax.size(), mtime, 'x');
    escribirTodo(salida, pax.constData(), pax.size());
    rellenar(salida, pax.size());
    // Readers without pax support still get a name inside the folder.
    escribirCabecera(salida, "recibos/" + QByteArray::number(qHash(nombre), 16), {}, tamano, mtime, '0');
}

// Copies exactly `tamano` bytes of `fd` into the archive and returns their
// SHA-256; a file that shrinks meanwhile fails the copy.
QByteArray escribirContenido(QIODevice &salida, int fd, qint64 tamano, const QString &origen)
{
    QCryptographicHash suma(QCryptographicHash::Sha256);
    QByteArray trozo(kTrozo, Qt::Uninitialized);
    qint64 faltan = tamano;
    while (faltan > 0) {
        // Reads at most one chunk, or the bytes still owed if fewer.
        const ssize_t leidos = ::read(fd, trozo.data(), size_t(std::min(faltan, kTrozo)));
        // A read interrupted by a signal is retried.
        if (leidos < 0 && errno == EINTR)
            continue;
        if (leidos < 0)
            throw ErrorOperacion(QStringLiteral("No se pudo leer %1: %2").arg(origen, textoErrno(errno)));
        // The header already states the old size, so an early end of file leaves no way to finish
        // the archive consistently.
        if (leidos == 0)
            throw ErrorOperacion(QStringLiteral("%1 cambió mientras se copiaba.").arg(origen));
        // The hash covers exactly the bytes written, which extraer recomputes and compares with
        // the manifest.
        suma.addData(QByteArrayView(trozo.constData(), leidos));
        escribirTodo(salida, trozo.constData(), leidos);
        faltan -= leidos;
    }
    rellenar(salida, tamano);
    // Lower-case hex, the same form extraer stores in Visto::sha.
    return suma.result().toHex();
}

// Closes the descriptor on scope exit, so an exception thrown mid-copy leaves no file open.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

QJsonObject parte(const QString &ruta, qint64 tamano, const QByteArray &sha)
{
    return {{QStringLiteral("ruta"), ruta}, {QStringLiteral("bytes"), tamano}, {QStringLiteral("sha256"), QString::fromLatin1(sha)}};
}

// A real folder, not a link, at each level from `base` down to `ruta`'s.
bool sinEnlaces(const QString &base, const QString &relativa)
{
    QString actual = base;
    const QStringList segmentos = relativa.split(QLatin1Char('/'));
    // Checks each folder level but leaves out the last segment, which open() guards with
    // O_NOFOLLOW. Example: for recibos/x/a.jpg it checks base/recibos, then base/recibos/x.
    for (qsizetype i = 0; i + 1 < segmentos.size(); ++i) {
        actual += QLatin1Char('/') + segmentos.at(i);
        struct stat info {};
        // lstat does not follow links, so a link to a folder fails S_ISDIR.
        if (::lstat(QFile::encodeName(actual).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            return false;
    }
    return true;
}

// --- reading ---------------------------------------------------------------

struct Visto {
    qint64 tamano = 0;
    QByteArray sha;
};

qint64 leerOctal(const char *campo, int ancho, bool *ok)
{
    qint64 v = 0;
    int i = 0;
    while (i < ancho && campo[i] == ' ')
        ++i;
    int digitos = 0;
    for (; i < ancho && campo[i] >= '0' && campo[i] <= '7'; ++i, ++digitos) {
        // Stops adding digits once one more would pass kMaxTamano; the leftover digits then fail
        // the check below.
        if (v > (kMaxTamano >> 3))
            break;
        v = v * 8 + (campo[i] - '0');
    }
    // Only NULs and spaces may follow the digits, and a field with no digits is rejected. Example:
    // 00000001750 followed by a NUL reads 1000, while 12a fails.
    for (; i < ancho; ++i)
        if (campo[i] != '\0' && campo[i] != ' ') {
            *ok = false;
            return 0;
        }
    *ok = digitos > 0;
    return v;
}

QByteArray campoTexto(const char *campo, int ancho)
{
    // Fields are NUL-padded but need not end in a NUL when full, so strnlen bounds the read at the
    // field width.
    return QByteArray(campo, qsizetype(::strnlen(campo, size_t(ancho))));
}

bool cabeceraIntacta(const char *c)
{
    bool ok = false;
    const qint64 guardada = leerOctal(c + 148, 8, &ok);
    if (!ok)
        return false;
    qint64 suma = 0;
    // Recomputes the sum with the checksum field taken as spaces, exactly as sumaDeControl wrote
    // it.
    for (int i = 0; i < kBloque; ++i)
        suma += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(c[i]);
    // The magic must match too, so only headers in this ustar form are accepted.
    return suma == guardada && std::memcmp(c + 257, "ustar", 6) == 0 && std::memcmp(c + 263, "00", 2) == 0;
}

QString pathDePax(const QByteArray &datos, bool *ok)
{
    QString path;
    *ok = true;
    qsizetype pos = 0;
    while (pos < datos.size()) {
        const qsizetype espacio = datos.indexOf(' ', pos);
        bool numero = false;
        // Each record is a length, a space, then key=value and a newline, where the length counts
        // the whole record.
        const qsizetype largo = espacio > pos ? datos.mid(pos, espacio - pos).toLongLong(&numero) : 0;
        // Rejected when the length is missing or not a number, too short to reach past the space,
        // runs past the data, or does not end on a newline.
        if (!numero || largo <= espacio - pos + 1 || pos + largo > datos.size() || datos.at(pos + largo - 1) != '\n') {
            *ok = false;
            return {};
        }
        // Drops the length, the space and the closing newline, leaving key=value.
        const QByteArray registro = datos.mid(espacio + 1, pos + largo - espacio - 2);
        const qsizetype igual = registro.indexOf('=');
        if (igual <= 0) {
            *ok = false;
            return {};
        }
        // Only path is used, and a later path record replaces an earlier one. Other keys are
        // checked for form and then ignored.
        if (registro.left(igual) == "path")
            path = QString::fromUtf8(registro.mid(igual + 1));
        pos += largo;
    }
    return path;
}

// A new file at `relativa` under `carpeta`, its folders made as needed.
// Nothing in the staging folder is a link: only regular files are extracted.
int crearArchivo(const QString &carpeta, const QString &relativa)
{
    const QStringList segmentos = relativa.split(QLatin1Char('/'));
    QString actual = carpeta;
    for (qsizetype i = 0; i + 1 < segmentos.size(); ++i) {
        actual += QLatin1Char('/') + segmentos.at(i);
        const QByteArray n = QFile::encodeName(actual);
        // Folders are made with mode 0700. An existing one is accepted only if lstat shows a real
        // folder and not a link or file.
        if (::mkdir(n.constData(), 0700) != 0 && errno != EEXIST)
            throw ErrorOperacion(QStringLiteral("No se pudo crear la carpeta %1: %2").arg(actual, textoErrno(errno)));
        struct stat info {};
        if (::lstat(n.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            throw rechazo(MotivoCopiaNoValida::danada, QStringLiteral("%1 aparece como archivo y como carpeta en la copia.").arg(relativa),
                          {relativa});
    }
    const QString ruta = actual + QLatin1Char('/') + segmentos.last();
    // O_EXCL with O_NOFOLLOW fails on any file or link already at the path, so each entry creates
    // a fresh file.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw ErrorOperacion(QStringLiteral("No se pudo crear %1: %2").arg(ruta, textoErrno(errno)));
    return fd;
}

void escribirFd(int fd, const char *datos, qint64 n, const QString &nombre)
{
    while (n > 0) {
        // A short write continues where it stopped, and EINTR retries.
        const ssize_t r = ::write(fd, datos, size_t(n));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            throw ErrorOperacion(QStringLiteral("No se pudo escribir %1: %2").arg(nombre, textoErrno(errno)));
        datos += r;
        n -= r;
    }
}

} // namespace

bool nombrePermitido(const QString &nombre)
{
    // The ledger and the manifest are the only names allowed outside the receipts folder.
    if (nombre == QLatin1String(kLibro) || nombre == QLatin1String(kManifiesto))
        return true;
    // Backslashes and NULs are refused outright.
    if (nombre.contains(QLatin1Char('\\')) || nombre.contains(QChar(0)))
        return false;
    // Needs recibos followed by at least one segment, with none empty, . or .. . Example:
    // recibos/a.jpg passes, while recibos//a.jpg and recibos/../x fail.
    const QStringList segmentos = nombre.split(QLatin1Char('/'));
    if (segmentos.size() < 2 || segmentos.first() != kCarpetaRecibos)
        return false;
    return std::none_of(segmentos.begin(), segmentos.end(),
                        [](const QString &s) { return s.isEmpty() || s == QLatin1String(".") || s == QLatin1String(".."); });
}

Resumen escribir(const QString &libroCopia, const QString &documentos, const QString &destino)
{
    qint64 filasRecibos = 0;
    QStringList rutas;
    {
        SQLite::Database db(QFile::encodeName(libroCopia).toStdString(), SQLite::OPEN_READONLY);
        // Counts receipt rows, including several that point at one file; the manifest records this
        // next to the file count.
        filasRecibos = sql::escalar(db, QStringLiteral("SELECT COUNT(*) FROM recibos")).toLongLong();
        QSet<QString> vistas;
        // cleanPath folds spellings such as recibos/./a.jpg into one path, so each file is copied
        // once.
        for (const Fila &f : sql::consultar(db, QStringLiteral("SELECT DISTINCT ruta_archivo FROM recibos")))
            vistas.insert(QDir::cleanPath(f.value(QStringLiteral("ruta_archivo")).toString()));
        rutas = vistas.values();
    }
    // Sorted so the archive order does not depend on the set's hash order.
    std::sort(rutas.begin(), rutas.end());

    Resumen resumen;
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly))
        throw ErrorOperacion(QStringLiteral("No se pudo crear %1: %2").arg(destino, salida.errorString()));
    // One timestamp serves the ledger and manifest entries, while receipts keep their own file
    // times.
    const qint64 ahora = Reloj::ahora().toSecsSinceEpoch();

    QJsonObject libro;
    {
        // The size comes from fstat on the same descriptor the content is read from.
        Descriptor d{::open(QFile::encodeName(libroCopia).constData(), O_RDONLY | O_CLOEXEC)};
        struct stat info {};
        if (d.fd < 0 || ::fstat(d.fd, &info) != 0)
            throw ErrorOperacion(QStringLiteral("No se pudo leer %1: %2").arg(libroCopia, textoErrno(errno)));
        escribirNombre(salida, kLibro, info.st_size, ahora);
        libro = parte(QString::fromLatin1(kLibro), info.st_size, escribirContenido(salida, d.fd, info.st_size, libroCopia));
    }

    QJsonArray recibos;
    // The ledger and manifest names are refused here too, so a receipt row cannot take the place
    // of those entries.
    for (const QString &ruta : std::as_const(rutas)) {
        // Only what lies below the receipts folder, reached without a link.
        if (!nombrePermitido(ruta) || ruta == QLatin1String(kLibro) || ruta == QLatin1String(kManifiesto) || !sinEnlaces(documentos, ruta)) {
            qDebug().noquote() << QStringLiteral("[Backup] Recibo fuera de la carpeta de recibos; no se copia: %1").arg(ruta);
            ++resumen.sinArchivo;
            continue;
        }
        const QString completa = documentos + QLatin1Char('/') + ruta;
        Descriptor d{::open(QFile::encodeName(completa).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
        struct stat info {};
        // A missing or unreadable file, a link refused by O_NOFOLLOW, or anything that is not a
        // regular file is counted as without file rather than failing the copy.
        if (d.fd < 0 || ::fstat(d.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            qDebug().noquote() << QStringLiteral("[Backup] Recibo sin archivo; no se copia: %1").arg(ruta);
            ++resumen.sinArchivo;
            continue;
        }
        // The ustar size field holds at most 8 GiB less one byte; a larger file cannot be written.
        if (info.st_size > kMaxTamano)
            throw ErrorOperacion(QStringLiteral("El recibo %1 es demasiado grande para la copia.").arg(completa));
        escribirNombre(salida, ruta.toUtf8(), info.st_size, info.st_mtime);
        recibos.append(parte(ruta, info.st_size, escribirContenido(salida, d.fd, info.st_size, completa)));
        ++resumen.recibos;
    }

    // Written last, once every part has been hashed, so it can list each size and digest.
    const QJsonObject manifiesto{{QStringLiteral("formato"), QString::fromLatin1(kFormato)},
                                 {QStringLiteral("version"), kVersion},
                                 {QStringLiteral("creada"), Reloj::ahora().toString(Qt::ISODate)},
                                 {QStringLiteral("libro"), libro},
                                 {QStringLiteral("filasRecibos"), filasRecibos},
                                 {QStringLiteral("archivosRecibos"), resumen.recibos},
                                 {QStringLiteral("recibosSinArchivo"), resumen.sinArchivo},
                                 {QStringLiteral("recibos"), recibos}};
    const QByteArray json = QJsonDocument(manifiesto).toJson(QJsonDocument::Indented);
    escribirNombre(salida, kManifiesto, json.size(), ahora);
    escribirTodo(salida, json.constData(), json.size());
    rellenar(salida, json.size());
    // Two zero blocks end a tar archive, and extraer stops on them.
    static const std::array<char, 2 * kBloque> fin{};
    escribirTodo(salida, fin.data(), fin.size());
    // The destination stays untouched until commit, so any earlier throw leaves the old file as it
    // was.
    if (!salida.commit())
        throw ErrorOperacion(QStringLiteral("No se pudo guardar %1: %2").arg(destino, salida.errorString()));
    return resumen;
}

bool esArchivo(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray cabecera = f.read(kBloque);
    // Tells an archive from a bare database file by the ustar magic in the first header.
    return cabecera.size() == kBloque && std::memcmp(cabecera.constData() + 257, "ustar", 5) == 0;
}

void extraer(const QString &ruta, const QString &carpeta, bool conRecibos)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw rechazo(MotivoCopiaNoValida::noLegible, QStringLiteral("No se pudo leer %1: %2").arg(ruta, f.errorString()));
    // Any short read means the archive ends early, which is reported as incomplete.
    const auto cortada = [&] { return rechazo(MotivoCopiaNoValida::incompleta, QStringLiteral("La copia %1 está cortada.").arg(ruta)); };
    const auto leer = [&](char *destino, qint64 n) {
        if (f.read(destino, n) != n)
            throw cortada();
    };
    const auto saltarRelleno = [&](qint64 tamano) {
        std::array<char, kBloque> relleno{};
        if (const qint64 resto = tamano % kBloque)
            leer(relleno.data(), kBloque - resto);
    };

    QMap<QString, Visto> vistos;
    QByteArray manifiesto;
    QString nombrePax;
    bool hayPax = false;
    QByteArray trozo(kTrozo, Qt::Uninitialized);
    // Handles one entry per pass until the end marker of two zero blocks.
    for (;;) {
        std::array<char, kBloque> c{};
        leer(c.data(), kBloque);
        // An all-zero block must be followed by a second one; anything else after it is damage.
        if (std::all_of(c.begin(), c.end(), [](char b) { return b == 0; })) {
            leer(c.data(), kBloque);
            if (!std::all_of(c.begin(), c.end(), [](char b) { return b == 0; }))
                throw rechazo(MotivoCopiaNoValida::danada, QStringLiteral("La copia %1 tiene un final dañado.").arg(ruta));
            break;
        }
        if (!cabeceraIntacta(c.data()))
            throw rechazo(MotivoCopiaNoValida::danada, QStringLiteral("La copia %1 tiene una cabecera dañada.").arg(ruta));
        bool ok = false;
        const qint64 tamano = leerOctal(c.data() + 124, 12, &ok);
        if (!ok)
            throw rechazo(MotivoCopiaNoValida::danada, QStringLiteral("La copia %1 tiene una cabecera dañada.").arg(ruta));
        // A size larger than what the file still holds is caught as a cut archive before anything
        // is read or allocated.
        if (tamano > f.size() - f.pos())
            throw cortada();
        const char tipo = c[156];
        if (tipo == 'x') {
            // Two pax headers in a row, or one over the cap, are rejected.
            if (hayPax || tamano > kMaxPax)
                throw rechazo(MotivoCopiaNoValida::danada, QStringLiteral("La copia %1 tiene una cabecera dañada.").arg(ruta));
            QByteArray datos(tamano, Qt::Uninitialized);
            leer(datos.data(), tamano);
            saltarRelleno(tamano);
            nombrePax = pathDePax(datos, &ok);
            if (!ok)
                throw rechazo(MotivoCopiaNoValida::danada, QStringLiteral("La copia %1 tiene una cabecera dañada.").arg(ruta));
            hayPax = true;
            // The pax name is kept for the next entry, which is read on the next pass.
            continue;
        }
        QString nombre = nombrePax;
        // An empty pax path falls back to the ustar prefix and name, joined with a slash.
        if (!hayPax || nombre.isEmpty()) {
            const QByteArray prefijo = campoTexto(c.data() + 345, 155);
            const QByteArray corto = campoTexto(c.data(), 100);
            const QByteArray completo = prefijo.isEmpty() ? corto : prefijo + '/' + corto;
            nombre = QString::fromUtf8(completo);
            // The round trip through UTF-8 rejects names that are not valid UTF-8.
            if (nombre.toUtf8() != completo)
                throw rechazo(MotivoCopiaNoValida::nombreNoPermitido, QStringLiteral("La copia %1 tiene un nombre no válido.").arg(ruta), {nombre});
        }
        // A pax name applies to one entry only.
        hayPax = false;
        nombrePax.clear();
        // Links, folders and devices would write where the names do not say.
        if ((tipo != '0' && tipo != '\0') || !nombrePermitido(nombre))
            throw rechazo(MotivoCopiaNoValida::nombreNoPermitido,
                          QStringLiteral("La copia %1 contiene una entrada no permitida: %2").arg(ruta, nombre), {nombre});
        // A repeated name would overwrite a staged file or be counted twice, so it fails.
        if (vistos.contains(nombre))
            throw rechazo(MotivoCopiaNoValida::danada, QStringLiteral("La copia %1 contiene %2 dos veces.").arg(ruta, nombre), {nombre});

        const bool esManifiesto = nombre == QLatin1String(kManifiesto);
        const bool esLibro = nombre == QLatin1String(kLibro);
        if (esManifiesto && tamano > kMaxManifiesto)
            throw rechazo(MotivoCopiaNoValida::danada, QStringLiteral("El manifiesto de %1 es demasiado grande.").arg(ruta));
        Descriptor salida;
        // The ledger is always written, receipts only when conRecibos is set, and the manifest
        // only to memory.
        if (esLibro || (conRecibos && !esManifiesto))
            salida.fd = crearArchivo(carpeta, nombre);
        QCryptographicHash suma(QCryptographicHash::Sha256);
        // Every entry is read and hashed even when it is not written, so receipts skipped by
        // conRecibos are still compared with the manifest.
        for (qint64 faltan = tamano; faltan > 0;) {
            const qint64 n = std::min(faltan, kTrozo);
            leer(trozo.data(), n);
            suma.addData(QByteArrayView(trozo.constData(), n));
            if (esManifiesto)
                manifiesto.append(trozo.constData(), n);
            if (salida.fd >= 0)
                escribirFd(salida.fd, trozo.constData(), n, nombre);
            faltan -= n;
        }
        // fsync before going on, so each staged file is on disk once extraction succeeds.
        if (salida.fd >= 0 && ::fsync(salida.fd) != 0)
            throw ErrorOperacion(QStringLiteral("No se pudo escribir %1: %2").arg(nombre, textoErrno(errno)));
        saltarRelleno(tamano);
        vistos.insert(nombre, {tamano, suma.result().toHex()});
    }

    // An archive without a manifest is incomplete.
    if (!vistos.contains(QLatin1String(kManifiesto)))
        throw rechazo(MotivoCopiaNoValida::incompleta, QStringLiteral("La copia %1 no tiene manifiesto.").arg(ruta),
                      {QString::fromLatin1(kManifiesto)});
    QJsonParseError error{};
    const QJsonObject m = QJsonDocument::fromJson(manifiesto, &error).object();
    if (error.error != QJsonParseError::NoError || m.value(QStringLiteral("formato")).toString() != QLatin1String(kFormato))
        throw rechazo(MotivoCopiaNoValida::danada, QStringLiteral("El manifiesto de %1 no es válido.").arg(ruta), {QString::fromLatin1(kManifiesto)});
    // Only the exact version this code writes is accepted.
    if (m.value(QStringLiteral("version")).toInt() != kVersion)
        throw rechazo(MotivoCopiaNoValida::versionNoValida, QStringLiteral("La copia %1 es de un formato que esta versión no conoce.").arg(ruta));

    // Every part the manifest names, as it says, and nothing it does not name.
    QList<QJsonObject> partes{m.value(QStringLiteral("libro")).toObject()};
    // The ledger part comes first in partes, ahead of the receipts.
    const QJsonArray recibos = m.value(QStringLiteral("recibos")).toArray();
    for (const QJsonValue &r : recibos)
        partes << r.toObject();
    // The first part must name the ledger, and archivosRecibos must equal the number of listed
    // receipts; a missing count reads -1 and fails.
    if (partes.first().value(QStringLiteral("ruta")).toString() != QLatin1String(kLibro)
        || m.value(QStringLiteral("archivosRecibos")).toInteger(-1) != recibos.size())
        throw rechazo(MotivoCopiaNoValida::danada, QStringLiteral("El manifiesto de %1 no es válido.").arg(ruta), {QString::fromLatin1(kManifiesto)});
    QSet<QString> esperados;
    QStringList faltan;
    QStringList distintos;
    for (const QJsonObject &p : std::as_const(partes)) {
        const QString nombre = p.value(QStringLiteral("ruta")).toString();
        // A name may be listed only once, and the manifest may not list itself.
        if (!nombrePermitido(nombre) || nombre == QLatin1String(kManifiesto) || (esperados.contains(nombre)))
            throw rechazo(MotivoCopiaNoValida::nombreNoPermitido,
                          QStringLiteral("El manifiesto de %1 nombra una entrada no permitida: %2").arg(ruta, nombre), {nombre});
        esperados.insert(nombre);
        const auto visto = vistos.constFind(nombre);
        // Absent entries are collected in faltan, and size or digest differences go to distintos.
        // A missing bytes or sha256 reads as -1 or empty and never matches.
        if (visto == vistos.cend())
            faltan << nombre;
        else if (visto->tamano != p.value(QStringLiteral("bytes")).toInteger(-1)
                 || visto->sha != p.value(QStringLiteral("sha256")).toString().toLatin1())
            distintos << nombre;
    }
    // Missing parts are reported before any mismatch.
    if (!faltan.isEmpty())
        throw rechazo(MotivoCopiaNoValida::incompleta,
                      QStringLiteral("A la copia %1 le faltan partes: %2").arg(ruta, faltan.join(QStringLiteral(", "))), faltan);
    // Entries the manifest does not list count as mismatched too.
    for (auto it = vistos.cbegin(); it != vistos.cend(); ++it)
        if (it.key() != QLatin1String(kManifiesto) && !esperados.contains(it.key()))
            distintos << it.key();
    if (!distintos.isEmpty())
        throw rechazo(MotivoCopiaNoValida::danada,
                      QStringLiteral("Partes de la copia %1 no coinciden con su manifiesto: %2").arg(ruta, distintos.join(QStringLiteral(", "))),
                      distintos);
}

} // namespace copia_con_recibos
