#include "backup/servicio_backup.h"

#include "backup/copia_con_recibos.h"
#include "database/base_datos.h"
#include "database/esquema.h"
#include "database/migraciones.h"
#include "database/respaldo_migracion.h"
#include "database/sql.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_backup.h"
#include "utilidades/reloj.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>
#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The files SQLite keeps beside a database while it writes it.
const char *const kCompanerosDelLibro[] = {"-journal", "-wal", "-shm"};

QString textoErrno(int e)
{
    return QString::fromLocal8Bit(std::strerror(e));
}

SQLite::Database abrirLectura(const QString &ruta)
{
    SQLite::Database db(QFile::encodeName(ruta).toStdString(), SQLite::OPEN_READONLY);
    // A save of the ledger in flight holds it for a moment: wait for it.
    db.setBusyTimeout(BaseDatos::kEsperaBloqueoMs);
    return db;
}

// A save of the ledger that keeps the lock past the wait makes the copy
// fail busy; it is tried again a few times before that counts as a failure.
void copiarLibro(const QString &libro, const QString &destino)
{
    for (int intento = 1;; ++intento) {
        try {
            SQLite::Database db = abrirLectura(libro);
            copiarBaseDatos(db, destino);
            return;
        } catch (const SQLite::Exception &e) {
            if (intento >= 3 || BaseDatos::motivoDeSqlite(e.getExtendedErrorCode()) != MotivoFalloApertura::bloqueada)
                throw;
        }
        QThread::msleep(50);
    }
}

// The same file, also when `ruta` does not exist yet.
QString rutaCanonica(const QString &ruta)
{
    const QFileInfo info(ruta);
    if (info.exists())
        return info.canonicalFilePath();
    const QString carpeta = QFileInfo(info.absolutePath()).canonicalFilePath();
    return carpeta.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : carpeta + QLatin1Char('/') + info.fileName();
}

void sincronizarCarpeta(const QString &carpeta)
{
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A byte-exact copy under a temporary name, flushed, then renamed. For the
// ledger while it is closed: it must succeed even for a damaged ledger, which
// SQLite might refuse to read.
void copiarBytes(const QString &origen, const QString &destino)
{
    const QString temporal = destino + QStringLiteral(".tmp");
    const QByteArray nombreTemporal = QFile::encodeName(temporal);
    QFile::remove(temporal);
    const int entrada = ::open(QFile::encodeName(origen).constData(), O_RDONLY | O_CLOEXEC);
    if (entrada < 0) {
        const int e = errno;
        throw ErrorOperacion(QStringLiteral("No se pudo leer %1: %2").arg(origen, textoErrno(e)));
    }
    const int salida = ::open(nombreTemporal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (salida < 0) {
        const int e = errno;
        ::close(entrada);
        throw ErrorOperacion(QStringLiteral("No se pudo crear %1: %2").arg(temporal, textoErrno(e)));
    }
    int error = 0;
    char bloque[1 << 16];
    for (;;) {
        const ssize_t leidos = ::read(entrada, bloque, sizeof bloque);
        if (leidos < 0 && errno == EINTR)
            continue;
        if (leidos < 0) {
            error = errno;
            break;
        }
        if (leidos == 0)
            break;
        ssize_t escritos = 0;
        while (escritos < leidos) {
            const ssize_t r = ::write(salida, bloque + escritos, size_t(leidos - escritos));
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0) {
                error = errno;
                break;
            }
            escritos += r;
        }
        if (error)
            break;
    }
    if (!error && ::fsync(salida) != 0)
        error = errno;
    ::close(entrada);
    if (::close(salida) != 0 && !error)
        error = errno;
    if (!error && ::rename(nombreTemporal.constData(), QFile::encodeName(destino).constData()) != 0)
        error = errno;
    if (error) {
        QFile::remove(temporal);
        throw ErrorOperacion(QStringLiteral("No se pudo copiar %1 a %2: %3").arg(origen, destino, textoErrno(error)));
    }
    sincronizarCarpeta(QFileInfo(destino).absolutePath());
}

// The tables every file of that version has.
QStringList tablasRequeridas(int version)
{
    QStringList t{QStringLiteral("ambitos"),      QStringLiteral("cuentas"),        QStringLiteral("categorias"),
                  QStringLiteral("metas_ahorro"), QStringLiteral("transacciones"),  QStringLiteral("recibos"),
                  QStringLiteral("documentos_fiscales"), QStringLiteral("millas_negocio"), QStringLiteral("cierre_mensual")};
    if (version >= 5)
        t << QStringLiteral("presupuesto_categoria") << QStringLiteral("presupuesto_config");
    if (version >= 6)
        t << QStringLiteral("transacciones_recurrentes");
    return t;
}

// What can be told without SQLite: the file is there, readable, and begins
// as an SQLite file does.
void comprobarArchivo(const QString &ruta)
{
    const QFileInfo info(ruta);
    if (!info.exists())
        throw ErrorCopiaNoValida(MotivoCopiaNoValida::noLegible, QStringLiteral("No existe el archivo %1.").arg(ruta));
    if (info.isDir())
        throw ErrorCopiaNoValida(MotivoCopiaNoValida::noEsBaseDatos, QStringLiteral("%1 es una carpeta, no una copia de seguridad.").arg(ruta));
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw ErrorCopiaNoValida(MotivoCopiaNoValida::noLegible, QStringLiteral("No se pudo leer %1: %2").arg(ruta, archivo.errorString()));
    static const QByteArray firma("SQLite format 3\0", 16);
    if (archivo.read(firma.size()) != firma)
        throw ErrorCopiaNoValida(MotivoCopiaNoValida::noEsBaseDatos, QStringLiteral("El archivo %1 no es una base de datos.").arg(ruta));
}

void comprobarContenido(SQLite::Database &db, const QString &ruta)
{
    try {
        const int version = sql::userVersion(db);
        if (version > esquema::kVersionActual)
            throw ErrorCopiaNoValida(MotivoCopiaNoValida::versionNoValida,
                                     QStringLiteral("El archivo %1 es de una versión más reciente (esquema %2; esta versión usa %3).")
                                         .arg(ruta).arg(version).arg(esquema::kVersionActual));
        QStringList faltan;
        for (const QString &t : tablasRequeridas(std::max(version, 1)))
            if (!sql::existeTabla(db, t))
                faltan << t;
        if (!faltan.isEmpty())
            throw ErrorCopiaNoValida(MotivoCopiaNoValida::otraAplicacion,
                                     QStringLiteral("El archivo %1 no es una base de datos de Ordavi Finance (faltan las tablas %2).")
                                         .arg(ruta, faltan.join(QStringLiteral(", "))));
        if (version < 1)
            throw ErrorCopiaNoValida(MotivoCopiaNoValida::versionNoValida,
                                     QStringLiteral("El archivo %1 no tiene versión de esquema (%2).").arg(ruta).arg(version));
        QStringList hallazgos;
        for (const Fila &f : sql::consultar(db, QStringLiteral("PRAGMA integrity_check(10)")))
            hallazgos << f.first().toString();
        if (hallazgos != QStringList{QStringLiteral("ok")})
            throw ErrorCopiaNoValida(MotivoCopiaNoValida::danada,
                                     QStringLiteral("El archivo %1 está dañado: %2").arg(ruta, hallazgos.join(QLatin1Char('\n'))));
    } catch (const SQLite::Exception &e) {
        const MotivoFalloApertura m = BaseDatos::motivoDeSqlite(e.getExtendedErrorCode());
        throw ErrorCopiaNoValida(m == MotivoFalloApertura::danada ? MotivoCopiaNoValida::danada : MotivoCopiaNoValida::noLegible,
                                 QStringLiteral("No se pudo leer %1: %2").arg(ruta, QString::fromUtf8(e.what())));
    }
}

QString normalizarSql(QString texto)
{
    static const QRegularExpression espacios(QStringLiteral("\\s+"));
    texto.replace(espacios, QStringLiteral(" "));
    texto.replace(QStringLiteral("( "), QStringLiteral("("));
    texto.replace(QStringLiteral(" )"), QStringLiteral(")"));
    return texto.trimmed();
}

// A schema as "kind name" -> what must match: "table t", "column t.c" (type,
// not null, default, key), "key t.c" (the row it points to), and "index",
// "trigger" and "view" with their statements. SQLite's own objects are left
// out.
using Objetos = QMap<QString, QString>;

Objetos objetosDe(SQLite::Database &db)
{
    Objetos r;
    const QList<Fila> filas = sql::consultar(
        db, QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    for (const Fila &o : filas) {
        const QString tipo = o.value(QStringLiteral("type")).toString();
        const QString nombre = o.value(QStringLiteral("name")).toString();
        if (tipo != QLatin1String("table")) {
            r.insert(tipo + QLatin1Char(' ') + nombre, normalizarSql(o.value(QStringLiteral("sql")).toString()));
            continue;
        }
        r.insert(QStringLiteral("table ") + nombre, QString());
        for (const Fila &c : sql::consultar(db, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"), {nombre}))
            r.insert(QStringLiteral("column %1.%2").arg(nombre, c.value(QStringLiteral("name")).toString()),
                     QStringLiteral("%1 notnull=%2 default=%3 pk=%4")
                         .arg(c.value(QStringLiteral("type")).toString().toUpper(), c.value(QStringLiteral("notnull")).toString(),
                              c.value(QStringLiteral("dflt_value")).toString(), c.value(QStringLiteral("pk")).toString()));
        for (const Fila &f : sql::consultar(db, QStringLiteral("SELECT \"from\", \"table\", \"to\", on_delete FROM pragma_foreign_key_list(?)"), {nombre}))
            r.insert(QStringLiteral("key %1.%2").arg(nombre, f.value(QStringLiteral("from")).toString()),
                     QStringLiteral("%1(%2) on delete %3")
                         .arg(f.value(QStringLiteral("table")).toString(), f.value(QStringLiteral("to")).toString(),
                              f.value(QStringLiteral("on_delete")).toString()));
    }
    return r;
}

// What this version creates, built once in memory by the same code that
// creates and opens the ledger.
const Objetos &objetosDeEstaVersion()
{
    static const Objetos r = [] {
        SQLite::Database nueva(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        sql::enTransaccion(nueva, [&] {
            BaseDatos::crearEsquema(nueva);
            BaseDatos::prepararEsquema(nueva);
        });
        return objetosDe(nueva);
    }();
    return r;
}

QString tipoDe(const QString &clave) { return clave.section(QLatin1Char(' '), 0, 0); }
QString nombreDe(const QString &clave) { return clave.section(QLatin1Char(' '), 1); }

// Triggers and views run code of the file's own on every save: anything the
// program does not write itself, word for word, is refused. Checked on the
// file as it is, before anything of it runs.
void comprobarCodigo(SQLite::Database &db, const QString &ruta)
{
    const Objetos &propios = objetosDeEstaVersion();
    QStringList ajenos;
    const Objetos archivo = objetosDe(db);
    for (auto it = archivo.cbegin(); it != archivo.cend(); ++it) {
        const QString tipo = tipoDe(it.key());
        if ((tipo == QLatin1String("trigger") || tipo == QLatin1String("view")) && propios.value(it.key(), QStringLiteral("\n")) != it.value())
            ajenos << nombreDe(it.key());
    }
    if (!ajenos.isEmpty())
        throw ErrorCopiaNoValida(MotivoCopiaNoValida::codigoAjeno,
                                 QStringLiteral("El archivo %1 contiene disparadores o vistas que este programa no crea: %2")
                                     .arg(ruta, ajenos.join(QStringLiteral(", "))),
                                 ajenos);
}

// The differences that matter between a file's schema and this version's:
// anything the file has that this version does not create, or has otherwise,
// and any table or column it lacks. A missing index or trigger is made again
// at every opening. `soloColumnas` looks at the columns and keys of the
// tables both have.
void compararEsquema(const Objetos &archivo, bool soloColumnas, const QString &ruta)
{
    const Objetos &propios = objetosDeEstaVersion();
    auto cuenta = [&](const QString &clave) {
        const QString tipo = tipoDe(clave);
        if (!soloColumnas)
            return true;
        if (tipo != QLatin1String("column") && tipo != QLatin1String("key"))
            return false;
        const QString tabla = nombreDe(clave).section(QLatin1Char('.'), 0, 0);
        return archivo.contains(QStringLiteral("table ") + tabla) && propios.contains(QStringLiteral("table ") + tabla);
    };
    QStringList objetos;
    QStringList detalle;
    for (auto it = archivo.cbegin(); it != archivo.cend(); ++it) {
        if (!cuenta(it.key()))
            continue;
        if (!propios.contains(it.key()))
            detalle << QStringLiteral("sobra %1").arg(it.key());
        else if (propios.value(it.key()) != it.value())
            detalle << QStringLiteral("distinto %1 (%2; se esperaba %3)").arg(it.key(), it.value(), propios.value(it.key()));
        else
            continue;
        objetos << nombreDe(it.key());
    }
    for (auto it = propios.cbegin(); it != propios.cend(); ++it) {
        const QString tipo = tipoDe(it.key());
        if (!cuenta(it.key()) || tipo == QLatin1String("index") || tipo == QLatin1String("trigger") || archivo.contains(it.key()))
            continue;
        detalle << QStringLiteral("falta %1").arg(it.key());
        objetos << nombreDe(it.key());
    }
    if (!detalle.isEmpty())
        throw ErrorCopiaNoValida(MotivoCopiaNoValida::esquemaDistinto,
                                 QStringLiteral("Las tablas del archivo %1 no son las de esta versión: %2").arg(ruta, detalle.join(QStringLiteral("; "))),
                                 objetos);
}

// Upgrades a throw-away copy of the file as an opening would, then holds
// every table, column and index against this version's. An older file is
// held against its own version this way: the upgrade steps add what later
// versions have, nothing takes away what a file lacks.
void comprobarEsquema(SQLite::Database &db, const QString &ruta)
{
    const int version = sql::userVersion(db);
    // An empty name: SQLite's own temporary file, gone when it closes.
    SQLite::Database prueba("", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    sqlite3_backup *copia = sqlite3_backup_init(prueba.getHandle(), "main", db.getHandle(), "main");
    if (!copia)
        throw SQLite::Exception(prueba.getHandle());
    const int paso = sqlite3_backup_step(copia, -1);
    const int fin = sqlite3_backup_finish(copia);
    if (paso != SQLITE_DONE)
        throw SQLite::Exception(prueba.getHandle(), paso);
    if (fin != SQLITE_OK)
        throw SQLite::Exception(prueba.getHandle(), fin);
    try {
        prueba.exec("BEGIN");
        if (version < esquema::kVersionActual)
            migrarEsquema(prueba, version);
        // Before the opening's indexes, which would only fail on a missing column.
        compararEsquema(objetosDe(prueba), true, ruta);
        BaseDatos::prepararEsquema(prueba);
        compararEsquema(objetosDe(prueba), false, ruta);
    } catch (const SQLite::Exception &e) {
        // SQLite's own words name what it missed ("no such column: monto").
        throw ErrorCopiaNoValida(MotivoCopiaNoValida::esquemaDistinto,
                                 QStringLiteral("Las tablas del archivo %1 no son las de esta versión: %2").arg(ruta, QString::fromUtf8(e.what())),
                                 {QString::fromUtf8(e.what())});
    }
}

// Everything a file must pass before it may become the ledger.
void comprobarTodo(SQLite::Database &db, const QString &ruta)
{
    comprobarContenido(db, ruta);
    try {
        comprobarCodigo(db, ruta);
        comprobarEsquema(db, ruta);
    } catch (const SQLite::Exception &e) {
        throw ErrorCopiaNoValida(MotivoCopiaNoValida::noLegible, QStringLiteral("No se pudo leer %1: %2").arg(ruta, QString::fromUtf8(e.what())));
    }
}

SQLite::Database abrirCopia(const QString &ruta)
{
    comprobarArchivo(ruta);
    try {
        return abrirLectura(ruta);
    } catch (const SQLite::Exception &e) {
        throw ErrorCopiaNoValida(MotivoCopiaNoValida::noLegible, QStringLiteral("No se pudo abrir %1: %2").arg(ruta, QString::fromUtf8(e.what())));
    }
}

} // namespace

QString ServicioBackup::nombreCopia(const QDate &dia)
{
    return QString::fromLatin1(kPrefijo) + dia.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".db");
}

QFuture<void> ServicioBackup::ejecutarAutomatico()
{
    std::optional<QString> carpeta;
    try {
        carpeta = PreferenciasBackup().obtenerCarpeta();
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[Backup automático] Error: %1").arg(textoDeError(e));
    }
    if (!carpeta || carpeta->isEmpty())
        return QtFuture::makeReadyFuture();
    const QString libro = BaseDatos::instancia().rutaArchivo();
    const QDate hoy = Reloj::hoy();
    return QtConcurrent::run([c = *carpeta, libro, hoy] { respaldarEn(c, libro, hoy); });
}

namespace {

const char *const kClaveFallo = "backup_ultimo_fallo";
const char *const kClaveFalloAvisado = "backup_fallo_avisado";

const char *const kNombresMotivo[] = {"carpeta_no_encontrada", "sin_permiso", "disco_lleno", "otro"};

QString textoDeMotivo(MotivoFalloBackup m)
{
    return QString::fromLatin1(kNombresMotivo[int(m)]);
}

MotivoFalloBackup motivoDeTexto(const QString &t)
{
    for (int i = 0; i < int(std::size(kNombresMotivo)); ++i)
        if (t == QLatin1String(kNombresMotivo[i]))
            return MotivoFalloBackup(i);
    return MotivoFalloBackup::otro;
}

// SQLite's codes when it says why; otherwise the system's words in the text.
MotivoFalloBackup motivoDe(const std::exception &e)
{
    if (const auto *s = dynamic_cast<const SQLite::Exception *>(&e)) {
        switch (BaseDatos::motivoDeSqlite(s->getExtendedErrorCode())) {
        case MotivoFalloApertura::discoLleno:
            return MotivoFalloBackup::discoLleno;
        case MotivoFalloApertura::sinPermiso:
        case MotivoFalloApertura::carpetaSinEscritura:
            return MotivoFalloBackup::sinPermiso;
        default:
            break;
        }
    }
    const QString texto = textoDeError(e);
    const auto dice = [&](std::initializer_list<int> errores) {
        return std::any_of(errores.begin(), errores.end(), [&](int n) { return texto.contains(textoErrno(n)); });
    };
    if (dice({ENOSPC, EDQUOT}))
        return MotivoFalloBackup::discoLleno;
    if (dice({EACCES, EPERM, EROFS}))
        return MotivoFalloBackup::sinPermiso;
    if (dice({ENOENT, ENOTDIR}))
        return MotivoFalloBackup::carpetaNoEncontrada;
    return MotivoFalloBackup::otro;
}

std::optional<FalloBackup> leerFallo()
{
    const std::optional<QString> guardado = AlmacenPreferencias::instancia().texto(QString::fromLatin1(kClaveFallo));
    if (!guardado)
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(guardado->toUtf8()).object();
    FalloBackup f;
    f.motivo = motivoDeTexto(o.value(QStringLiteral("motivo")).toString());
    f.carpeta = o.value(QStringLiteral("carpeta")).toString();
    f.dia = QDate::fromString(o.value(QStringLiteral("dia")).toString(), Qt::ISODate);
    f.detalle = o.value(QStringLiteral("detalle")).toString();
    return f;
}

// The first failure of a run is to be told; later ones of the same run only
// update what the backup screen shows.
void registrarFallo(const FalloBackup &f)
{
    try {
        AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
        const bool nuevaRacha = !leerFallo().has_value();
        const QJsonObject o{{QStringLiteral("motivo"), textoDeMotivo(f.motivo)},
                            {QStringLiteral("carpeta"), f.carpeta},
                            {QStringLiteral("dia"), f.dia.toString(Qt::ISODate)},
                            {QStringLiteral("detalle"), f.detalle}};
        prefs.guardarTexto(QString::fromLatin1(kClaveFallo), QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        if (nuevaRacha)
            prefs.guardarBooleano(QString::fromLatin1(kClaveFalloAvisado), false);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[Backup automático] No se pudo guardar el fallo: %1").arg(textoDeError(e));
    }
    emit NotificadorBackup::instancia().falloCambiado();
}

void olvidarFallo()
{
    try {
        AlmacenPreferencias &prefs = AlmacenPreferencias::instancia();
        if (!prefs.contiene(QString::fromLatin1(kClaveFallo)))
            return;
        prefs.eliminar(QString::fromLatin1(kClaveFallo));
        prefs.eliminar(QString::fromLatin1(kClaveFalloAvisado));
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[Backup automático] No se pudo borrar el fallo anterior: %1").arg(textoDeError(e));
        return;
    }
    emit NotificadorBackup::instancia().falloCambiado();
}

} // namespace

NotificadorBackup &NotificadorBackup::instancia()
{
    static NotificadorBackup *n = [] {
        auto *nuevo = new NotificadorBackup;
        // Made wherever it is first asked for; it lives with the application.
        if (QCoreApplication::instance())
            nuevo->moveToThread(QCoreApplication::instance()->thread());
        return nuevo;
    }();
    return *n;
}

std::optional<FalloBackup> ServicioBackup::intentarCopia(const QString &carpeta, const QString &libro, const QDate &hoy)
{
    // A removed drive: no copy and no log line; the choice stays.
    if (!QFileInfo(carpeta).isDir())
        return FalloBackup{MotivoFalloBackup::carpetaNoEncontrada, carpeta, hoy, QStringLiteral("No existe la carpeta %1").arg(carpeta)};
    try {
        const QString destino = QDir(carpeta).filePath(nombreCopia(hoy));
        copiarLibro(libro, destino);
        eliminarViejos(carpeta);
        qDebug().noquote() << QStringLiteral("[Backup automático] Copia guardada: %1").arg(destino);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[Backup automático] Error: %1").arg(textoDeError(e));
        return FalloBackup{motivoDe(e), carpeta, hoy, textoDeError(e)};
    }
    return std::nullopt;
}

void ServicioBackup::respaldarEn(const QString &carpeta, const QString &libro, const QDate &hoy)
{
    if (const std::optional<FalloBackup> fallo = intentarCopia(carpeta, libro, hoy))
        registrarFallo(*fallo);
    else
        olvidarFallo();
}

std::optional<FalloBackup> ServicioBackup::ultimoFallo()
{
    return leerFallo();
}

std::optional<FalloBackup> ServicioBackup::falloPorAvisar()
{
    std::optional<FalloBackup> f = leerFallo();
    if (f && AlmacenPreferencias::instancia().booleano(QString::fromLatin1(kClaveFalloAvisado)).value_or(false))
        return std::nullopt;
    return f;
}

void ServicioBackup::marcarFalloAvisado()
{
    if (!leerFallo())
        return;
    AlmacenPreferencias::instancia().guardarBooleano(QString::fromLatin1(kClaveFalloAvisado), true);
}

QString ServicioBackup::textoFallo(const FalloBackup &f)
{
    const QString carpeta = QDir::toNativeSeparators(f.carpeta);
    switch (f.motivo) {
    case MotivoFalloBackup::carpetaNoEncontrada:
        return QCoreApplication::translate("ServicioBackup", "The backup folder %1 was not found. If it is on an external drive, connect it.")
            .arg(carpeta);
    case MotivoFalloBackup::sinPermiso:
        return QCoreApplication::translate("ServicioBackup", "The app is not allowed to write in the backup folder %1.").arg(carpeta);
    case MotivoFalloBackup::discoLleno:
        return QCoreApplication::translate("ServicioBackup", "The disk that holds the backup folder %1 is full.").arg(carpeta);
    case MotivoFalloBackup::otro:
        break;
    }
    return QCoreApplication::translate("ServicioBackup", "The copy could not be saved in the backup folder %1.").arg(carpeta);
}

void ServicioBackup::eliminarViejos(const QString &carpeta)
{
    QStringList copias;
    const QString prefijo = QString::fromLatin1(kPrefijo);
    for (const QFileInfo &f : QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
        if (f.fileName().startsWith(prefijo) && f.fileName().endsWith(QLatin1String(".db")))
            copias << f.absoluteFilePath();
    // One folder, one prefix: the text order of the paths is the date order.
    std::sort(copias.begin(), copias.end());
    for (qsizetype i = 0; i < copias.size() - kConservar; ++i) {
        QFile f(copias.at(i));
        if (!f.remove())
            throw ErrorOperacion(QStringLiteral("No se pudo eliminar %1: %2").arg(copias.at(i), f.errorString()));
    }
}

bool ServicioBackup::esArchivoDelLibro(const QString &ruta, const QString &libro)
{
    const QString canonico = rutaCanonica(ruta);
    const QString delLibro = rutaCanonica(libro);
    return canonico == delLibro || canonico.startsWith(delLibro + QLatin1Char('-'));
}

void ServicioBackup::exportar(const QString &libro, const QString &destino)
{
    // The temporary copy would be renamed over the ledger in use.
    if (esArchivoDelLibro(destino, libro))
        throw ErrorOperacion(QStringLiteral("%1 es la base de datos en uso; elige otro nombre.").arg(destino));
    if (QFileInfo(destino).isDir())
        throw ErrorOperacion(QStringLiteral("%1 es una carpeta.").arg(destino));
    copiarLibro(libro, destino);
}

QString ServicioBackup::nombreCopiaConRecibos(const QDate &dia)
{
    return QString::fromLatin1(kPrefijo) + dia.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".tar");
}

int ServicioBackup::exportarConRecibos(const QString &libro, const QString &destino)
{
    if (esArchivoDelLibro(destino, libro))
        throw ErrorOperacion(QStringLiteral("%1 es la base de datos en uso; elige otro nombre.").arg(destino));
    if (QFileInfo(destino).isDir())
        throw ErrorOperacion(QStringLiteral("%1 es una carpeta.").arg(destino));
    // The ledger part is a whole database taken through SQLite, then read as
    // a closed file; its rows name the receipts to take.
    QTemporaryDir temporal(QDir::tempPath() + QStringLiteral("/ordavi_copia_XXXXXX"));
    if (!temporal.isValid())
        throw ErrorOperacion(QStringLiteral("No se pudo crear una carpeta temporal: %1").arg(temporal.errorString()));
    const QString copia = temporal.filePath(QString::fromLatin1(copia_con_recibos::kLibro));
    copiarLibro(libro, copia);
    const copia_con_recibos::Resumen r = copia_con_recibos::escribir(copia, QFileInfo(libro).absolutePath(), destino);
    qDebug().noquote() << QStringLiteral("[Backup] Copia con %1 recibos guardada en %2 (%3 sin archivo)").arg(r.recibos).arg(destino).arg(r.sinArchivo);
    return r.recibos;
}

QString ServicioBackup::recibosGuardados(const QString &copiaGuardada)
{
    const QString base = copiaGuardada.endsWith(QLatin1String(".db")) ? copiaGuardada.chopped(3) : copiaGuardada;
    return base + QStringLiteral("_recibos");
}

void ServicioBackup::validar(const QString &ruta)
{
    if (copia_con_recibos::esArchivo(ruta)) {
        // Every part is read and held against the manifest; the ledger part,
        // written aside, then passes the checks of a plain copy.
        QTemporaryDir temporal(QDir::tempPath() + QStringLiteral("/ordavi_comprobar_XXXXXX"));
        if (!temporal.isValid())
            throw ErrorOperacion(QStringLiteral("No se pudo crear una carpeta temporal: %1").arg(temporal.errorString()));
        copia_con_recibos::extraer(ruta, temporal.path(), false);
        validar(temporal.filePath(QString::fromLatin1(copia_con_recibos::kLibro)));
        return;
    }
    SQLite::Database db = abrirCopia(ruta);
    db.exec("BEGIN");
    comprobarTodo(db, ruta);
}

QString ServicioBackup::rutaAntesDeRestaurar(const QString &libro, const QDateTime &ahora)
{
    return QFileInfo(libro).dir().filePath(QString::fromLatin1(kPrefijoAntesDeRestaurar)
                                           + ahora.toString(QStringLiteral("yyyy-MM-dd_HHmmss")) + QStringLiteral(".db"));
}

namespace {

// A kept ledger's place in time, from its name: the moment, then the number
// two restores within one second add.
QString claveCopiaGuardada(const QString &nombre)
{
    static const QRegularExpression forma(QStringLiteral("^radorede_antes_de_(?:restaurar|deshacer)_(\\d{4}-\\d{2}-\\d{2}_\\d{6})(?:_(\\d+))?\\.db$"));
    const QRegularExpressionMatch m = forma.match(nombre);
    if (!m.hasMatch())
        return {};
    return m.captured(1) + QLatin1Char('_') + m.captured(2).rightJustified(6, QLatin1Char('0'));
}

// The kept ledgers beside `libro`, oldest first.
QStringList copiasGuardadas(const QString &libro)
{
    QList<std::pair<QString, QString>> copias;
    const QDir carpeta = QFileInfo(libro).dir();
    for (const QFileInfo &f : carpeta.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)) {
        const QString clave = claveCopiaGuardada(f.fileName());
        if (!clave.isEmpty() && !f.isSymLink())
            copias.append({clave, f.absoluteFilePath()});
    }
    std::sort(copias.begin(), copias.end());
    QStringList r;
    for (const auto &c : copias)
        r << c.second;
    return r;
}

// Where the ledger a restore replaces is kept. Its name sorts after every
// kept ledger's, so the newest is always the last, also when two come within
// one second or the clock stands still or went back: then it takes the
// newest one's moment with the next number.
QString rutaGuardada(const QString &libro, const QDateTime &ahora, const char *prefijo)
{
    QString momento = ahora.toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
    int numero = 0;
    const QStringList copias = copiasGuardadas(libro);
    if (!copias.isEmpty()) {
        const QString ultima = claveCopiaGuardada(QFileInfo(copias.last()).fileName());
        if (ultima.left(momento.size()) >= momento) {
            momento = ultima.left(momento.size());
            numero = std::max(ultima.mid(momento.size() + 1).toInt(), 1) + 1;
        }
    }
    const QDir carpeta = QFileInfo(libro).dir();
    auto nombre = [&] {
        return QString::fromLatin1(prefijo) + momento + (numero ? QStringLiteral("_%1").arg(numero) : QString()) + QStringLiteral(".db");
    };
    // Whatever else holds the name (a link, a folder) is left alone.
    while (QFileInfo::exists(carpeta.filePath(nombre())))
        numero = std::max(numero, 1) + 1;
    return carpeta.filePath(nombre());
}

// Where a restore with receipts unpacks the archive, beside the ledger so
// the receipts reach their place by a rename.
const char *const kPreparacion = "radorede_restaurando.tmp";

bool hay(const QString &ruta)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(ruta).constData(), &info) == 0;
}

bool esCarpetaPropia(const QString &ruta)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(ruta).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A link in the folder's place goes, not what it leads to.
void quitarCarpeta(const QString &ruta)
{
    if (esCarpetaPropia(ruta))
        QDir(ruta).removeRecursively();
    else if (hay(ruta))
        QFile::remove(ruta);
}

// The receipts folder beside the ledger swapped for `nuevos`; the one it
// replaces is kept as `apartada`. When there was none and a ledger is kept,
// an empty folder stands for it, so an undo brings back "none".
struct CambioRecibos {
    QString actual;
    QString nuevos;
    QString apartada;
    bool habia = false;
    bool apartadaVacia = false;
    bool hecho = false;
};

[[noreturn]] void fallarCambio(const CambioRecibos &c, int e)
{
    throw ErrorOperacion(QStringLiteral("No se pudo poner los recibos de la copia en %1: %2").arg(c.actual, textoErrno(e)));
}

void cambiarRecibos(CambioRecibos &c, bool marcarVacia)
{
    const QByteArray actual = QFile::encodeName(c.actual);
    const QByteArray nuevos = QFile::encodeName(c.nuevos);
    const QByteArray apartada = QFile::encodeName(c.apartada);
    if (hay(c.apartada))
        throw ErrorOperacion(QStringLiteral("Ya existe %1; no se ha cambiado nada.").arg(c.apartada));
    c.habia = hay(c.actual);
    if (c.habia) {
        // One step where the file system allows it: no moment without receipts.
        if (::renameat2(AT_FDCWD, nuevos.constData(), AT_FDCWD, actual.constData(), RENAME_EXCHANGE) == 0) {
            if (::rename(nuevos.constData(), apartada.constData()) != 0) {
                const int e = errno;
                ::renameat2(AT_FDCWD, nuevos.constData(), AT_FDCWD, actual.constData(), RENAME_EXCHANGE);
                fallarCambio(c, e);
            }
        } else {
            if (::rename(actual.constData(), apartada.constData()) != 0)
                fallarCambio(c, errno);
            if (::rename(nuevos.constData(), actual.constData()) != 0) {
                const int e = errno;
                ::rename(apartada.constData(), actual.constData());
                fallarCambio(c, e);
            }
        }
    } else {
        if (marcarVacia) {
            if (::mkdir(apartada.constData(), 0700) != 0)
                fallarCambio(c, errno);
            c.apartadaVacia = true;
        }
        if (::rename(nuevos.constData(), actual.constData()) != 0) {
            const int e = errno;
            if (c.apartadaVacia)
                ::rmdir(apartada.constData());
            fallarCambio(c, e);
        }
    }
    c.hecho = true;
    sincronizarCarpeta(QFileInfo(c.actual).absolutePath());
}

// Back as before cambiarRecibos, when the ledger could not follow.
void deshacerCambio(const CambioRecibos &c)
{
    const QByteArray actual = QFile::encodeName(c.actual);
    const QByteArray apartada = QFile::encodeName(c.apartada);
    bool bien = ::rename(actual.constData(), QFile::encodeName(c.nuevos).constData()) == 0;
    if (bien && c.habia)
        bien = ::rename(apartada.constData(), actual.constData()) == 0;
    else if (bien && c.apartadaVacia)
        ::rmdir(apartada.constData());
    if (!bien)
        qDebug().noquote() << QStringLiteral("[Backup] No se pudieron devolver los recibos de %1 a %2: %3")
                                  .arg(c.apartada, c.actual, textoErrno(errno));
    sincronizarCarpeta(QFileInfo(c.actual).absolutePath());
}

QString restaurarGuardando(const QString &elegido, const QString &libro, const QDateTime &ahora, const char *prefijo,
                           const QString &recibosNuevos = {})
{
    SQLite::Database copia = abrirCopia(elegido);
    // One read transaction: what is checked is what is copied, even if
    // something writes the chosen file meanwhile.
    copia.exec("BEGIN");
    comprobarTodo(copia, elegido);

    // A journal beside the closed ledger belongs to another writer or to a
    // write killed half-way; a file renamed under it would be "rolled back"
    // with its pages, or given the old ledger's pages from a WAL file.
    const bool diarioAlLado = std::any_of(std::begin(kCompanerosDelLibro), std::end(kCompanerosDelLibro),
                                          [&](const char *sufijo) { return QFileInfo::exists(libro + QLatin1String(sufijo)); });
    if (diarioAlLado)
        throw ErrorCopiaNoValida(MotivoCopiaNoValida::libroEnUso,
                                 QStringLiteral("Otro programa está escribiendo en %1; no se ha cambiado nada.").arg(libro));
    QString guardada;
    const QString nombreGuardada = rutaGuardada(libro, ahora, prefijo);
    if (QFileInfo::exists(libro)) {
        guardada = nombreGuardada;
        copiarBytes(libro, guardada);
    }
    // Receipts first: a ledger that cannot follow leaves the old one in
    // place, and the receipts go back.
    CambioRecibos cambio;
    if (!recibosNuevos.isEmpty()) {
        cambio.actual = QFileInfo(libro).dir().filePath(QStringLiteral("recibos"));
        cambio.nuevos = recibosNuevos;
        cambio.apartada = ServicioBackup::recibosGuardados(nombreGuardada);
        cambiarRecibos(cambio, !guardada.isEmpty());
    }
    try {
        copiarBaseDatos(copia, libro);
    } catch (...) {
        if (cambio.hecho)
            deshacerCambio(cambio);
        throw;
    }
    copia.exec("COMMIT");
    qDebug().noquote() << QStringLiteral("[Backup] Restaurada la copia %1; los datos anteriores quedan en %2").arg(elegido, guardada);
    try {
        ServicioBackup::limpiarRestos(libro);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[Backup] No se pudieron quitar copias antiguas: %1").arg(textoDeError(e));
    }
    return guardada;
}

} // namespace

QString ServicioBackup::restaurar(const QString &elegido, const QString &libro, const QDateTime &ahora)
{
    if (!copia_con_recibos::esArchivo(elegido))
        return restaurarGuardando(elegido, libro, ahora, kPrefijoAntesDeRestaurar);
    const QString preparacion = QFileInfo(libro).dir().filePath(QString::fromLatin1(kPreparacion));
    quitarCarpeta(preparacion);
    if (::mkdir(QFile::encodeName(preparacion).constData(), 0700) != 0)
        throw ErrorOperacion(QStringLiteral("No se pudo crear %1: %2").arg(preparacion, textoErrno(errno)));
    try {
        // Every part is checked before anything beside the ledger changes.
        copia_con_recibos::extraer(elegido, preparacion, true);
        const QString recibos = QDir(preparacion).filePath(QStringLiteral("recibos"));
        if (!hay(recibos) && ::mkdir(QFile::encodeName(recibos).constData(), 0700) != 0)
            throw ErrorOperacion(QStringLiteral("No se pudo crear %1: %2").arg(recibos, textoErrno(errno)));
        const QString guardada = restaurarGuardando(QDir(preparacion).filePath(QString::fromLatin1(copia_con_recibos::kLibro)), libro,
                                                    ahora, kPrefijoAntesDeRestaurar, recibos);
        quitarCarpeta(preparacion);
        return guardada;
    } catch (...) {
        quitarCarpeta(preparacion);
        throw;
    }
}

QString ServicioBackup::copiaParaDeshacer(const QString &libro)
{
    const QStringList copias = copiasGuardadas(libro);
    if (copias.isEmpty() || !QFileInfo(copias.last()).fileName().startsWith(QLatin1String(kPrefijoAntesDeRestaurar)))
        return {};
    return copias.last();
}

QString ServicioBackup::deshacerRestauracion(const QString &libro, const QDateTime &ahora)
{
    const QString copia = copiaParaDeshacer(libro);
    if (copia.isEmpty())
        throw ErrorCopiaNoValida(MotivoCopiaNoValida::noLegible,
                                 QStringLiteral("No hay una restauración que deshacer junto a %1.").arg(libro));
    // A restore with receipts kept the folder it replaced beside the ledger.
    const QString recibos = recibosGuardados(copia);
    const QString guardada = restaurarGuardando(copia, libro, ahora, kPrefijoAntesDeDeshacer, esCarpetaPropia(recibos) ? recibos : QString());
    qDebug().noquote() << QStringLiteral("[Backup] Restauración deshecha con %1").arg(copia);
    return guardada;
}

ServicioBackup::Recuperables ServicioBackup::recuperables(const QString &libro, const std::optional<QString> &carpeta)
{
    Recuperables r;
    const QStringList guardadas = copiasGuardadas(libro);
    if (!guardadas.isEmpty())
        r.guardada = guardadas.last();
    if (carpeta && !carpeta->isEmpty()) {
        QStringList copias;
        const QString prefijo = QString::fromLatin1(kPrefijo);
        for (const QFileInfo &f : QDir(*carpeta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
            if (f.fileName().startsWith(prefijo) && f.fileName().endsWith(QLatin1String(".db")))
                copias << f.absoluteFilePath();
        // The same order as the retention's: the last is the newest day.
        std::sort(copias.begin(), copias.end());
        if (!copias.isEmpty())
            r.copia = copias.last();
    }
    return r;
}

QString ServicioBackup::recuperar(const QString &elegida, const QString &libro, const QDateTime &ahora)
{
    const QString apartado = restaurarGuardando(elegida, libro, ahora, kPrefijoApartado);
    qDebug().noquote() << QStringLiteral("[Backup] Libro que no abría sustituido por %1; queda en %2").arg(elegida, apartado);
    return apartado;
}

void ServicioBackup::limpiarRestos(const QString &libro)
{
    const QDir carpeta = QFileInfo(libro).dir();
    const QString nombreLibro = QFileInfo(libro).fileName();
    QStringList restos;
    for (const QFileInfo &f : carpeta.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)) {
        const QString n = f.fileName();
        // The ledger's own temporary copy (and SQLite's files beside it), or
        // a kept copy's, from a restore killed half-way.
        const bool temporalDelLibro = n == nombreLibro + QStringLiteral(".tmp") || n.startsWith(nombreLibro + QStringLiteral(".tmp-"));
        const bool temporalDeGuardada = n.endsWith(QLatin1String(".db.tmp")) && !claveCopiaGuardada(n.chopped(4)).isEmpty();
        if (temporalDelLibro || temporalDeGuardada)
            restos << f.absoluteFilePath();
    }
    const QStringList copias = copiasGuardadas(libro);
    const QStringList viejas = copias.mid(0, std::max<qsizetype>(0, copias.size() - kConservarGuardadas));
    restos << viejas;
    for (const QString &r : std::as_const(restos)) {
        QFile f(r);
        if (!f.remove())
            throw ErrorOperacion(QStringLiteral("No se pudo eliminar %1: %2").arg(r, f.errorString()));
        qDebug().noquote() << QStringLiteral("[Backup] Eliminado %1").arg(r);
    }
    // Receipts kept by a restore go with their ledger, never alone.
    QStringList carpetas{carpeta.filePath(QString::fromLatin1(kPreparacion))};
    for (const QString &v : viejas)
        carpetas << recibosGuardados(v);
    for (const QString &c : std::as_const(carpetas)) {
        if (!hay(c))
            continue;
        quitarCarpeta(c);
        if (hay(c))
            throw ErrorOperacion(QStringLiteral("No se pudo eliminar %1").arg(c));
        qDebug().noquote() << QStringLiteral("[Backup] Eliminado %1").arg(c);
    }
}
