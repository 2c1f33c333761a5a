/*
 * Reads and writes the categorias table through the shared connection. Lookups filter by space and
 * optionally by active flag and kind. Creating, updating and archiving mark the row pending sync
 * after writing, and deleting is refused while any transaction still refers to the category.
 */
#include "database/repositorios/categoria_repositorio.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/sql.h"
#include "database/sync_esquema.h"

#include <QStringList>

namespace {
const QString kTabla = QStringLiteral("categorias");
}

QList<Categoria> CategoriaRepositorio::obtenerPorAmbito(qint64 ambitoId, bool soloActivas, std::optional<QString> tipo) const
{
    // Conditions and parameters grow together, so each ? lines up with its value in the same
    // position.
    QStringList condiciones{QStringLiteral("ambito_id = ?")};
    QVariantList parametros{ambitoId};
    if (soloActivas)
        condiciones << QStringLiteral("activa = 1");
    if (tipo) {
        condiciones << QStringLiteral("tipo = ?");
        parametros << *tipo;
    }
    SQLite::Database &db = BaseDatos::instancia().db();
    QList<Categoria> r;
    // tipo DESC puts 'ingreso' before 'gasto', because i sorts after g; this is what gives income
    // categories first.
    for (const Fila &f : sql::consultar(db, QStringLiteral("SELECT * FROM categorias WHERE %1 ORDER BY tipo DESC, nombre ASC")
                                                .arg(condiciones.join(QStringLiteral(" AND "))),
                                        parametros))
        r << Categoria::fromMap(f);
    return r;
}

qint64 CategoriaRepositorio::crear(const Categoria &categoria) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const qint64 id = sql::insertar(db, kTabla, categoria.toMap());
    marcarFilaPendienteSync(db, kTabla, id);
    return id;
}

void CategoriaRepositorio::actualizar(const Categoria &categoria) const
{
    // Without an id the call throws before any write.
    if (!categoria.id)
        throw ErrorArgumentoInvalido(QStringLiteral("No se puede actualizar una categoría sin id."));
    SQLite::Database &db = BaseDatos::instancia().db();
    sql::actualizarPorId(db, kTabla, categoria.toMap(), *categoria.id);
    marcarFilaPendienteSync(db, kTabla, *categoria.id);
}

void CategoriaRepositorio::archivar(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // Archiving keeps the row so transactions still resolve their category; active-only lookups
    // skip it.
    sql::ejecutar(db, QStringLiteral("UPDATE categorias SET activa = 0 WHERE id = ?"), {id});
    marcarFilaPendienteSync(db, kTabla, id);
}

void CategoriaRepositorio::eliminar(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // Only transactions are checked here; no other table is queried before the delete.
    if (sql::consultarUna(db, QStringLiteral("SELECT id FROM transacciones WHERE categoria_id = ? LIMIT 1"), {id}))
        throw ErrorOperacion(QStringLiteral("No se puede eliminar la categoría: tiene transacciones asociadas. "
                                            "Usa archivar() en su lugar para conservar el historial."));
    // Reached only when no transaction refers to the id.
    sql::ejecutar(db, QStringLiteral("DELETE FROM categorias WHERE id = ?"), {id});
}
