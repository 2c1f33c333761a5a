/*
 * Reads and writes receipt rows in the recibos table. Each row is tied to a transaction by
 * transaccion_id and to a stored file by ruta_archivo. Every method takes the shared connection
 * from BaseDatos, and crear marks its new row pending sync.
 */
#include "database/repositorios/recibo_repositorio.h"

#include "database/base_datos.h"
#include "database/sql.h"
#include "database/sync_esquema.h"

namespace {
const QString kTabla = QStringLiteral("recibos");
}

QList<Recibo> ReciboRepositorio::obtenerPorTransaccion(qint64 transaccionId) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    QList<Recibo> r;
    // Receipts stored in the same millisecond keep the order they were added in.
    for (const Fila &f : sql::consultar(db, QStringLiteral("SELECT * FROM recibos WHERE transaccion_id = ? ORDER BY creado_en DESC, id DESC"),
                                        {transaccionId}))
        r << Recibo::fromMap(f);
    return r;
}

std::optional<Recibo> ReciboRepositorio::obtenerPorId(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // Looks up by primary key. An unknown id gives nullopt.
    const auto f = sql::consultarUna(db, QStringLiteral("SELECT * FROM recibos WHERE id = ? LIMIT 1"), {id});
    if (!f)
        return std::nullopt;
    return Recibo::fromMap(*f);
}

qint64 ReciboRepositorio::crear(const Recibo &recibo) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // The insert comes first because the sync mark needs the new row's id.
    const qint64 id = sql::insertar(db, kTabla, recibo.toMap());
    marcarFilaPendienteSync(db, kTabla, id);
    return id;
}

void ReciboRepositorio::eliminar(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    sql::ejecutar(db, QStringLiteral("DELETE FROM recibos WHERE id = ?"), {id});
}

qint64 ReciboRepositorio::contarPorRuta(const QString &rutaArchivo) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // Counts rows whose path text matches exactly. The result is 0 when none match.
    return sql::escalar(db, QStringLiteral("SELECT COUNT(*) FROM recibos WHERE ruta_archivo = ?"), {rutaArchivo}).toLongLong();
}
