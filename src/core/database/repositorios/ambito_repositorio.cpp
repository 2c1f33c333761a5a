/*
 * Reads and writes the ambitos table through the shared connection from BaseDatos. Creating,
 * updating and archiving each write first and then call marcarFilaPendienteSync for the row.
 * Deleting first checks, table by table, that no row still points at the space, and only then
 * removes it.
 */
#include "database/repositorios/ambito_repositorio.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/sql.h"
#include "database/sync_esquema.h"

namespace {
const QString kTabla = QStringLiteral("ambitos");
}

QList<Ambito> AmbitoRepositorio::obtenerTodos(bool soloActivos) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    QString consulta = QStringLiteral("SELECT * FROM ambitos");
    if (soloActivos)
        consulta += QStringLiteral(" WHERE activo = 1");
    // id is the last key, so spaces with equal order and name always come back in the same
    // sequence.
    consulta += QStringLiteral(" ORDER BY orden ASC, nombre ASC, id ASC");
    QList<Ambito> r;
    for (const Fila &f : sql::consultar(db, consulta))
        r << Ambito::fromMap(f);
    return r;
}

qint64 AmbitoRepositorio::crear(const Ambito &ambito) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const qint64 id = sql::insertar(db, kTabla, ambito.toMap());
    // The id the insert returns marks the new row pending sync.
    marcarFilaPendienteSync(db, kTabla, id);
    return id;
}

void AmbitoRepositorio::actualizar(const Ambito &ambito) const
{
    // The check comes before the connection is touched, so a space without an id changes nothing.
    if (!ambito.id)
        throw ErrorArgumentoInvalido(QStringLiteral("No se puede actualizar un ámbito sin id."));
    SQLite::Database &db = BaseDatos::instancia().db();
    sql::actualizarPorId(db, kTabla, ambito.toMap(), *ambito.id);
    marcarFilaPendienteSync(db, kTabla, *ambito.id);
}

void AmbitoRepositorio::archivar(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // Only the flag is cleared, so history keeps pointing at the space, while obtenerTodos with
    // soloActivos leaves it out.
    sql::ejecutar(db, QStringLiteral("UPDATE ambitos SET activo = 0 WHERE id = ?"), {id});
    marcarFilaPendienteSync(db, kTabla, id);
}

void AmbitoRepositorio::eliminar(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // The check throws on the first dependent table, so the delete only runs when none refers to
    // the id.
    _verificarSinDependencias(db, id);
    sql::ejecutar(db, QStringLiteral("DELETE FROM ambitos WHERE id = ?"), {id});
}

void AmbitoRepositorio::_verificarSinDependencias(SQLite::Database &db, qint64 id)
{
    // The order decides which table the message names.
    static const QStringList tablas{
        QStringLiteral("categorias"), QStringLiteral("transacciones"), QStringLiteral("metas_ahorro"),
        QStringLiteral("documentos_fiscales"), QStringLiteral("millas_negocio"), QStringLiteral("cierre_mensual"),
    };
    for (const QString &tabla : tablas) {
        // The table name is spliced in from the fixed list because it cannot be a bound parameter.
        // LIMIT 1 stops at the first match.
        if (sql::consultarUna(db, QStringLiteral("SELECT id FROM %1 WHERE ambito_id = ? LIMIT 1").arg(tabla), {id}))
            throw ErrorOperacion(QStringLiteral("No se puede eliminar el ámbito: tiene registros en \"%1\". "
                                                "Usa archivar() en su lugar para conservar el historial.").arg(tabla));
    }
}
