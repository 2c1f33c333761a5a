#include "database/base_datos.h"

#include "database/banca_esquema.h"
#include "database/errores.h"
#include "database/esquema.h"
#include "database/migraciones.h"
#include "database/respaldo_migracion.h"
#include "database/sql.h"
#include "database/sync_esquema.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

BaseDatos &BaseDatos::instancia()
{
    static BaseDatos unica;
    return unica;
}

SQLite::Database &BaseDatos::db()
{
    if (!_db)
        abrir();
    return *_db;
}

void BaseDatos::cerrar()
{
    _db.reset();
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

// A file written by a newer version, or one that is not a database at all,
// must stay byte for byte as it is: look before opening it for writing.
void comprobarArchivoExistente(const QString &ruta)
{
    if (!QFileInfo::exists(ruta) || QFileInfo(ruta).size() == 0)
        return;
    int version = 0;
    try {
        SQLite::Database lectura(ruta.toStdString(), SQLite::OPEN_READONLY);
        version = sql::userVersion(lectura);
    } catch (const std::exception &e) {
        throw ErrorBaseDatos(QStringLiteral("El archivo %1 no es una base de datos válida: %2").arg(ruta, QString::fromUtf8(e.what())));
    }
    if (version > esquema::kVersionActual)
        throw ErrorBaseDatos(QStringLiteral("El archivo %1 es de una versión más reciente (esquema %2; esta versión usa %3).")
                                 .arg(ruta).arg(version).arg(esquema::kVersionActual));
}

} // namespace

void BaseDatos::abrir()
{
    const QString carpeta = carpetaDatos();
    if (!QDir().mkpath(carpeta))
        throw ErrorBaseDatos(QStringLiteral("No se pudo crear la carpeta de datos %1").arg(carpeta));
    const QString ruta = rutaArchivo();

    respaldarAntesDeMigrar(ruta);
    comprobarArchivoExistente(ruta);

    auto db = std::make_unique<SQLite::Database>(ruta.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    sql::enTransaccion(*db, [&] {
        const int version = sql::userVersion(*db);
        if (version == 0) {
            alCrear(*db);
        } else if (version < esquema::kVersionActual) {
            migrarEsquema(*db, version);
        }
        if (version != esquema::kVersionActual)
            sql::ejecutar(*db, QStringLiteral("PRAGMA user_version = %1").arg(esquema::kVersionActual));
    });
    alAbrir(*db);
    _db = std::move(db);
    qDebug().noquote() << "[BD] Base de datos abierta:" << ruta;
}

void BaseDatos::alCrear(SQLite::Database &db)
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
    sql::enTransaccion(db, [&] {
        aplicarFundacionSync(db);
        desbloquearMarcadoSync(db);
        for (const char *indice : kIndicesConsulta)
            sql::ejecutar(db, QString::fromLatin1(indice));
    });
}
