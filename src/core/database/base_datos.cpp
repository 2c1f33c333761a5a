#include "database/base_datos.h"

#include "database/banca_esquema.h"
#include "database/errores.h"
#include "database/esquema.h"
#include "database/migraciones.h"
#include "database/notificador_libro.h"
#include "database/respaldo_migracion.h"
#include "database/sql.h"
#include "database/sync_esquema.h"
#include "utilidades/carpetas.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QCoreApplication>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

BaseDatos &BaseDatos::instancia()
{
    static BaseDatos unica;
    return unica;
}

SQLite::Database &BaseDatos::db()
{
    if (_suspendida)
        throw ErrorBaseDatos(QStringLiteral("El libro se está restaurando; espere a que termine."));
    if (!_db) {
        abrir();
    } else if (QCoreApplication *app = QCoreApplication::instance(); app && QThread::currentThread() != app->thread()) {
        throw ErrorBaseDatos(QStringLiteral("La conexión de la interfaz no se usa fuera de su hilo; un trabajo en segundo plano "
                                            "abre una conexión propia."));
    }
    return *_db;
}

void BaseDatos::cerrar()
{
    if (_db)
        NotificadorLibro::olvidar(*_db);
    _db.reset();
}

void BaseDatos::suspender()
{
    cerrar();
    _suspendida = true;
}

void BaseDatos::reanudar()
{
    _suspendida = false;
}

ConexionPropia::ConexionPropia(const QString &ruta, Modo modo)
    : _db(QFile::encodeName(ruta).toStdString(), modo == Modo::lectura ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE)
{
    _db.setBusyTimeout(BaseDatos::instancia().esperaBloqueo());
    if (modo == Modo::escritura) {
        sql::ejecutar(_db, QStringLiteral("PRAGMA foreign_keys = ON"));
        NotificadorLibro::vigilar(_db, true);
    }
}

ConexionPropia::~ConexionPropia()
{
    NotificadorLibro::olvidar(_db);
}

QString BaseDatos::carpetaDatos() const
{
    if (!_carpeta.isEmpty())
        return _carpeta;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void BaseDatos::establecerCarpetaDatos(const QString &carpeta)
{
    cerrar();
    _carpeta = carpeta;
}

QString BaseDatos::rutaArchivo() const
{
    return QDir(carpetaDatos()).filePath(QString::fromLatin1(kNombreArchivo));
}

namespace {

constexpr int kTamEncabezado = 100;
const char kFirmaSqlite[] = "SQLite format 3";
const unsigned char kFirmaDiario[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

quint32 granEndian(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

QString textoErrno(int e)
{
    return QString::fromLocal8Bit(std::strerror(e));
}

// Reads exactly `n` bytes at `desde`, or fewer at the end of the file.
qint64 leerEn(int fd, char *destino, qint64 n, qint64 desde)
{
    qint64 leidos = 0;
    while (leidos < n) {
        const ssize_t r = ::pread(fd, destino + leidos, size_t(n - leidos), off_t(desde + leidos));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (r == 0)
            break;
        leidos += r;
    }
    return leidos;
}

struct Encabezado {
    bool esSqlite = false;
    int version = 0;
};

Encabezado leerEncabezado(const char *bytes)
{
    Encabezado e;
    e.esSqlite = std::memcmp(bytes, kFirmaSqlite, sizeof kFirmaSqlite) == 0;
    if (e.esSqlite)
        e.version = int(qint32(granEndian(bytes + 60)));
    return e;
}

// A write killed half-way leaves a rollback journal whose first page record,
// when it is page 1, holds the header the file will have again once SQLite
// has rolled the journal back. Anything else: no say.
std::optional<Encabezado> encabezadoDelDiario(const QString &ruta)
{
    const QByteArray nombre = QFile::encodeName(ruta + QStringLiteral("-journal"));
    const int fd = ::open(nombre.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    std::optional<Encabezado> resultado;
    char cabecera[28];
    if (leerEn(fd, cabecera, sizeof cabecera, 0) == qint64(sizeof cabecera)
        && std::memcmp(cabecera, kFirmaDiario, sizeof kFirmaDiario) == 0) {
        const quint32 registros = granEndian(cabecera + 8);
        const quint32 sector = granEndian(cabecera + 20);
        const quint32 pagina = granEndian(cabecera + 24);
        const bool potencia = sector >= 512 && sector <= 65536 && (sector & (sector - 1)) == 0;
        if (registros != 0 && potencia && pagina >= 512 && pagina <= 65536) {
            char registro[4 + kTamEncabezado];
            if (leerEn(fd, registro, sizeof registro, sector) == qint64(sizeof registro) && granEndian(registro) == 1) {
                const Encabezado e = leerEncabezado(registro + 4);
                if (e.esSqlite)
                    resultado = e;
            }
        }
    }
    ::close(fd);
    return resultado;
}

[[noreturn]] void fallar(MotivoFalloApertura motivo, const QString &mensaje)
{
    throw ErrorApertura(motivo, mensaje);
}

MotivoFalloApertura motivoDeErrno(int e)
{
    switch (e) {
    case EACCES:
    case EPERM:
    case EROFS:
        return MotivoFalloApertura::sinPermiso;
    case EISDIR:
        return MotivoFalloApertura::esCarpeta;
    case ENOSPC:
    case EDQUOT:
        return MotivoFalloApertura::discoLleno;
    case EIO:
        return MotivoFalloApertura::errorDisco;
    default:
        return MotivoFalloApertura::desconocido;
    }
}

// Looks at the file before SQLite does. A file that is not an SQLite
// database, or one of a newer version, is left byte for byte as it is; any
// other file is opened for writing, so that SQLite can roll back a journal
// left by a write that was killed half-way. A missing file is created here,
// readable by its owner only; an existing one readable by others is
// tightened.
void examinarArchivo(const QString &ruta)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    int fd = ::open(nombre.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(nombre.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return;
        }
        if (errno == EEXIST)
            return examinarArchivo(ruta);
        const int e = errno;
        fallar(motivoDeErrno(e), QStringLiteral("No se pudo crear %1: %2").arg(ruta, textoErrno(e)));
    }
    if (fd < 0) {
        const int e = errno;
        fallar(motivoDeErrno(e), QStringLiteral("No se pudo abrir %1: %2").arg(ruta, textoErrno(e)));
    }
    struct Cerrar {
        int fd;
        ~Cerrar() { ::close(fd); }
    } cerrar{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int e = errno;
        fallar(motivoDeErrno(e), QStringLiteral("No se pudo leer %1: %2").arg(ruta, textoErrno(e)));
    }
    if (S_ISDIR(info.st_mode))
        fallar(MotivoFalloApertura::esCarpeta, QStringLiteral("%1 es una carpeta, no el archivo de la base de datos.").arg(ruta));
    if (!S_ISREG(info.st_mode))
        fallar(MotivoFalloApertura::noEsBaseDatos, QStringLiteral("%1 no es un archivo normal.").arg(ruta));

    if (info.st_size > 0) {
        char bytes[kTamEncabezado];
        const qint64 leidos = leerEn(fd, bytes, kTamEncabezado, 0);
        if (leidos < 0) {
            const int e = errno;
            fallar(motivoDeErrno(e) == MotivoFalloApertura::desconocido ? MotivoFalloApertura::errorDisco : motivoDeErrno(e),
                   QStringLiteral("No se pudo leer %1: %2").arg(ruta, textoErrno(e)));
        }
        Encabezado enc = leidos == kTamEncabezado ? leerEncabezado(bytes) : Encabezado{};
        if (const std::optional<Encabezado> diario = encabezadoDelDiario(ruta))
            enc = *diario;
        if (!enc.esSqlite)
            fallar(MotivoFalloApertura::noEsBaseDatos, QStringLiteral("El archivo %1 no es una base de datos válida.").arg(ruta));
        if (enc.version > esquema::kVersionActual)
            fallar(MotivoFalloApertura::versionMasNueva,
                   QStringLiteral("El archivo %1 es de una versión más reciente (esquema %2; esta versión usa %3).")
                       .arg(ruta).arg(enc.version).arg(esquema::kVersionActual));
    }

    // Writing needs the file and, for the journal, its folder.
    const int escritura = ::open(nombre.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (escritura < 0) {
        const int e = errno;
        fallar(motivoDeErrno(e), QStringLiteral("No se puede escribir en %1: %2").arg(ruta, textoErrno(e)));
    }
    ::close(escritura);

    // Every save writes a rollback journal beside the file: a folder that
    // refuses new files lets the ledger open and then fails every save.
    QByteArray prueba = QFile::encodeName(ruta + QStringLiteral("-prueba-XXXXXX"));
    const int diario = ::mkstemp(prueba.data());
    if (diario < 0) {
        const int e = errno;
        const MotivoFalloApertura m = motivoDeErrno(e);
        fallar(m == MotivoFalloApertura::sinPermiso ? MotivoFalloApertura::carpetaSinEscritura : m,
               QStringLiteral("No se puede crear el diario de %1 en su carpeta: %2").arg(ruta, textoErrno(e)));
    }
    ::close(diario);
    ::unlink(prueba.constData());

    if ((info.st_mode & 077) != 0 && info.st_uid == ::geteuid()) {
        if (::fchmod(fd, 0600) == 0)
            qDebug().noquote() << QStringLiteral("[BD] Permisos de %1 ajustados de %2 a 0600: solo su dueño puede leerlo.")
                                      .arg(ruta, QString::number(info.st_mode & 07777, 8).rightJustified(4, QLatin1Char('0')));
        else
            qDebug().noquote() << QStringLiteral("[BD] No se pudieron ajustar los permisos de %1: %2").arg(ruta, textoErrno(errno));
    }
}

QString mensajeSqlite(MotivoFalloApertura motivo, const QString &ruta, const SQLite::Exception &e)
{
    const QString causa = QString::fromUtf8(e.what());
    switch (motivo) {
    case MotivoFalloApertura::bloqueada:
        return QStringLiteral("La base de datos %1 está bloqueada por otro programa: %2").arg(ruta, causa);
    case MotivoFalloApertura::danada:
        return QStringLiteral("La base de datos %1 está dañada: %2").arg(ruta, causa);
    case MotivoFalloApertura::sinPermiso:
        return QStringLiteral("Sin permiso para escribir en %1 o en su carpeta: %2").arg(ruta, causa);
    case MotivoFalloApertura::discoLleno:
        return QStringLiteral("No queda espacio en el disco para %1: %2").arg(ruta, causa);
    case MotivoFalloApertura::errorDisco:
        return QStringLiteral("Error del disco al leer o escribir %1: %2").arg(ruta, causa);
    default:
        return QStringLiteral("No se pudo abrir %1: %2").arg(ruta, causa);
    }
}

} // namespace

MotivoFalloApertura BaseDatos::motivoDeSqlite(int codigo, int errnoSistema)
{
    switch (codigo & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return MotivoFalloApertura::bloqueada;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return MotivoFalloApertura::sinPermiso;
    case SQLITE_CANTOPEN: {
        const MotivoFalloApertura m = motivoDeErrno(errnoSistema);
        return m == MotivoFalloApertura::desconocido ? MotivoFalloApertura::sinPermiso : m;
    }
    case SQLITE_FULL:
        return MotivoFalloApertura::discoLleno;
    case SQLITE_IOERR:
        return errnoSistema == ENOSPC || errnoSistema == EDQUOT ? MotivoFalloApertura::discoLleno : MotivoFalloApertura::errorDisco;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return MotivoFalloApertura::danada;
    default:
        return MotivoFalloApertura::desconocido;
    }
}

void BaseDatos::abrir()
{
    const QString carpeta = carpetaDatos();
    // A documents folder made here holds the ledger and receipts: owner only.
    if (!carpetas::crearPrivada(carpeta))
        throw ErrorApertura(QFileInfo(carpeta).exists() ? MotivoFalloApertura::desconocido : MotivoFalloApertura::sinPermiso,
                            QStringLiteral("No se pudo crear la carpeta de datos %1").arg(carpeta));
    const QString ruta = rutaArchivo();
    examinarArchivo(ruta);

    std::unique_ptr<SQLite::Database> db;
    try {
        db = std::make_unique<SQLite::Database>(ruta.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db->setBusyTimeout(_esperaBloqueoMs);
        // The first read rolls back a journal a killed write left behind.
        const int version = sql::userVersion(*db);
        if (version > esquema::kVersionActual)
            throw ErrorApertura(MotivoFalloApertura::versionMasNueva,
                                QStringLiteral("El archivo %1 es de una versión más reciente (esquema %2; esta versión usa %3).")
                                    .arg(ruta).arg(version).arg(esquema::kVersionActual));
        // No upgrade without its safety copy.
        respaldarAntesDeMigrar(*db, ruta);
        sql::enTransaccion(*db, [&] {
            if (version == 0) {
                crearEsquema(*db);
            } else if (version < esquema::kVersionActual) {
                migrarEsquema(*db, version);
            }
            if (version != esquema::kVersionActual)
                sql::ejecutar(*db, QStringLiteral("PRAGMA user_version = %1").arg(esquema::kVersionActual));
        });
        alAbrir(*db);
        NotificadorLibro::vigilar(*db);
    } catch (const SQLite::Exception &e) {
        const int errnoSistema = db ? sqlite3_system_errno(db->getHandle()) : 0;
        const MotivoFalloApertura motivo = motivoDeSqlite(e.getExtendedErrorCode(), errnoSistema);
        if (motivo == MotivoFalloApertura::desconocido)
            throw;
        throw ErrorApertura(motivo, mensajeSqlite(motivo, ruta, e));
    }
    _db = std::move(db);
    qDebug().noquote() << "[BD] Base de datos abierta:" << ruta;
}

QString BaseDatos::comprobarIntegridad(const QString &ruta)
{
    try {
        SQLite::Database lectura(ruta.toStdString(), SQLite::OPEN_READONLY);
        lectura.setBusyTimeout(kEsperaBloqueoMs);
        QStringList hallazgos;
        for (const Fila &f : sql::consultar(lectura, QStringLiteral("PRAGMA quick_check(10)")))
            hallazgos << f.first().toString();
        if (hallazgos == QStringList{QStringLiteral("ok")})
            return {};
        return hallazgos.join(QLatin1Char('\n'));
    } catch (const SQLite::Exception &e) {
        // A file too damaged to be checked is itself the finding; a lock or a
        // missing file says nothing about the file's health.
        if (motivoDeSqlite(e.getExtendedErrorCode()) == MotivoFalloApertura::danada)
            return QString::fromUtf8(e.what());
        throw;
    }
}

void BaseDatos::crearEsquema(SQLite::Database &db)
{
    for (const QString &s : esquema::sentenciasCreacion())
        sql::ejecutar(db, s);
    for (const QString &s : esquema::sentenciasSemilla())
        sql::ejecutar(db, s);
    aplicarFundacionSync(db);
    aplicarColumnasBanca(db);
}

namespace {

// Indexes for the sums the screens repeat on every load: a category's
// expenses by month (budget carry-over, spending) and by day (alerts), a
// space's income by month and tax year, and the balances, which still read
// every movement but from a narrow index instead of the table. The month and
// year expressions are written exactly as the queries write them, so SQLite
// can use them. Indexes change no table, so the file stays readable by every
// version; they are created at each opening so that existing files gain them.
const char *const kIndicesConsulta[] = {
    "CREATE INDEX IF NOT EXISTS idx_tx_categoria_mes ON transacciones"
    " (categoria_id, tipo, strftime('%Y-%m', fecha), fecha, monto)",
    "CREATE INDEX IF NOT EXISTS idx_tx_categoria_fecha ON transacciones (categoria_id, tipo, fecha, monto)",
    "CREATE INDEX IF NOT EXISTS idx_tx_ambito_anio ON transacciones"
    " (ambito_id, tipo, strftime('%Y', fecha), fecha, categoria_id, monto)",
    "CREATE INDEX IF NOT EXISTS idx_tx_cuenta_saldo ON transacciones (cuenta_id, tipo, monto)",
    "CREATE INDEX IF NOT EXISTS idx_tx_cuenta_destino ON transacciones (cuenta_destino_id, tipo, monto)"
    " WHERE cuenta_destino_id IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS idx_tx_fecha_saldo ON transacciones (fecha, tipo, monto)",
    "CREATE INDEX IF NOT EXISTS idx_tx_tipo_fecha ON transacciones (tipo, fecha, monto)",
    // An account's register pages through its movements by day, newest first,
    // and would otherwise sort all of them to show the first few.
    "CREATE INDEX IF NOT EXISTS idx_tx_cuenta_fecha ON transacciones (cuenta_id, fecha)",
    "CREATE INDEX IF NOT EXISTS idx_tx_destino_fecha ON transacciones (cuenta_destino_id, fecha)"
    " WHERE tipo = 'transferencia'",
    // The transaction list's search across months reads a word, the filters
    // and the sums from here, newest day first, and goes to the table only
    // for the rows it finds: a narrow scan even when the word is nowhere.
    "CREATE INDEX IF NOT EXISTS idx_tx_busqueda ON transacciones (fecha, descripcion, tipo, monto, cuenta_id, categoria_id)",
};

} // namespace

void BaseDatos::alAbrir(SQLite::Database &db)
{
    // Foreign keys cannot be switched inside a transaction, so this comes first.
    sql::ejecutar(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    // Balances and budget history re-read the transaction indexes in full;
    // with the default 2 MB page cache a large ledger's indexes fall out of
    // it and every read goes back to the file. The cache grows only as used.
    sql::ejecutar(db, QStringLiteral("PRAGMA cache_size = -65536"));
    // A file that arrived in WAL mode goes back to the rollback journal the
    // rest of the program (copies, restore, the start-up checks) expects.
    sql::escalar(db, QStringLiteral("PRAGMA journal_mode = DELETE"));
    sql::enTransaccion(db, [&] { prepararEsquema(db); });
}

void BaseDatos::prepararEsquema(SQLite::Database &db)
{
    aplicarFundacionSync(db);
    desbloquearMarcadoSync(db);
    for (const char *indice : kIndicesConsulta)
        sql::ejecutar(db, QString::fromLatin1(indice));
}
