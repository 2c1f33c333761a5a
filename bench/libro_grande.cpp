/*
 * Opens the benchmarks' large ledger, generating it only when the folder does not already hold a
 * current one, and caches a few ids read from it for the whole process. A seal file beside the
 * database records the generator's seal for the end day; vigente compares it with the current one.
 * abrir fixes the clock at noon of hoy, regenerates if needed, points BaseDatos at the folder and
 * refills the cache, while datos calls abrir on first use.
 */
#include "libro_grande.h"

#include "generador_libro.h"

#include "database/base_datos.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/sql.h"
#include "utilidades/reloj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTime>
#include <optional>
#include <stdexcept>

namespace libro_grande {

namespace {

const QString kArchivoSello = QStringLiteral("libro.sello");

QString leerSello(const QString &carpeta)
{
    QFile f(QDir(carpeta).filePath(kArchivoSello));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Trimmed so the newline that escribirSello appends does not break the comparison in vigente.
    return QString::fromUtf8(f.readAll()).trimmed();
}

void escribirSello(const QString &carpeta)
{
    // QSaveFile replaces the seal only on commit, so a failed write leaves no partial seal behind.
    QSaveFile f(QDir(carpeta).filePath(kArchivoSello));
    if (!f.open(QIODevice::WriteOnly) || f.write(generador_libro::sello(hoy()).toUtf8() + '\n') < 0 || !f.commit())
        throw std::runtime_error("libro_grande: no se pudo escribir el sello en " + carpeta.toStdString());
}

std::optional<Datos> &cache()
{
    // Empty until abrir fills it, and reset whenever abrir does real work.
    static std::optional<Datos> d;
    return d;
}

Datos leerDatos()
{
    SQLite::Database &db = BaseDatos::instancia().db();
    Datos d;
    d.ambitoPresupuesto = sql::escalar(db, QStringLiteral("SELECT id FROM ambitos WHERE nombre = 'Personal'")).toLongLong();
    d.categoriasPresupuesto = CategoriaRepositorio().obtenerPorAmbito(d.ambitoPresupuesto, true, QStringLiteral("gasto"));
    // The earliest month that has any budget row.
    d.primerMesPresupuesto = sql::escalar(db, QStringLiteral("SELECT MIN(mes) FROM presupuesto_categoria")).toString();
    for (const Fila &f : sql::consultar(db, QStringLiteral("SELECT id FROM ambitos WHERE tipo = 'negocio' ORDER BY id")))
        d.ambitosNegocio << campo::entero(f, "id");
    for (const Fila &f : sql::consultar(db, QStringLiteral("SELECT id FROM cuentas ORDER BY id")))
        d.cuentas << campo::entero(f, "id");
    return d;
}

} // namespace

QDate hoy()
{
    return QDate(2026, 3, 18);
}

QString carpetaPorDefecto()
{
    return QStringLiteral(ORDAVI_CARPETA_LIBRO_GRANDE);
}

bool vigente(const QString &carpeta)
{
    // A missing database file has size 0, so the folder counts as current only when the file
    // exists with content and its seal matches.
    return QFileInfo(QDir(carpeta).filePath(QString::fromLatin1(BaseDatos::kNombreArchivo))).size() > 0
           && leerSello(carpeta) == generador_libro::sello(hoy());
}

bool abrir(const QString &carpeta, bool regenerar)
{
    Reloj::establecer(QDateTime(hoy(), QTime(12, 0)));
    BaseDatos &bd = BaseDatos::instancia();
    // Comparing QDir objects lets two spellings of the same folder match.
    const bool abierto = bd.abierta() && QDir(bd.carpetaDatos()) == QDir(carpeta);
    if (abierto && cache() && !regenerar)
        return false;
    cache().reset();
    bool generado = false;
    if (regenerar || !vigente(carpeta)) {
        // A stale seal goes first, so an interrupted run never looks complete.
        QFile::remove(QDir(carpeta).filePath(kArchivoSello));
        generador_libro::generar(carpeta, hoy());
        escribirSello(carpeta);
        generado = true;
    }
    bd.establecerCarpetaDatos(carpeta);
    bd.db();
    cache() = leerDatos();
    return generado;
}

const Datos &datos()
{
    // Without a prior abrir, the first call opens with abrir's default arguments.
    if (!cache())
        abrir();
    return *cache();
}

} // namespace libro_grande
