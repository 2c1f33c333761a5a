/*
 * Stores a space's business mileage log and answers per-year lists and totals. Years are matched
 * by comparing strftime('%Y') of each row's date with textoAnio. crear and actualizar mark the
 * written row pending sync after writing it.
 */
#include "database/repositorios/registro_millas_repositorio.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/sql.h"
#include "database/sync_esquema.h"

namespace {

const QString kTabla = QStringLiteral("millas_negocio");

// As strftime('%Y') writes it.
QString textoAnio(int anio)
{
    // Zero-padded to four digits so the text equals what strftime('%Y') writes: 2024 gives "2024"
    // and 987 gives "0987".
    return QStringLiteral("%1").arg(anio, 4, 10, QLatin1Char('0'));
}

} // namespace

QList<RegistroMillas> RegistroMillasRepositorio::obtenerPorAmbitoYAno(qint64 ambitoId, int anio) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    QList<RegistroMillas> r;
    for (const Fila &f : sql::consultar(db,
                                        QStringLiteral("SELECT * FROM millas_negocio WHERE ambito_id = ? AND strftime('%Y', fecha) = ? "
                                                       "ORDER BY fecha DESC, id DESC"),
                                        {ambitoId, textoAnio(anio)}))
        r << RegistroMillas::fromMap(f);
    return r;
}

double RegistroMillasRepositorio::totalMillasPorAmbitoYAno(qint64 ambitoId, int anio) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // COALESCE turns a year without trips into 0 instead of NULL.
    return sql::escalar(db,
                        QStringLiteral("SELECT COALESCE(SUM(millas), 0) AS total FROM millas_negocio "
                                       "WHERE ambito_id = ? AND strftime('%Y', fecha) = ?"),
                        {ambitoId, textoAnio(anio)})
        .toDouble();
}

qint64 RegistroMillasRepositorio::crear(const RegistroMillas &registro) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const qint64 id = sql::insertar(db, kTabla, registro.toMap());
    marcarFilaPendienteSync(db, kTabla, id);
    return id;
}

void RegistroMillasRepositorio::actualizar(const RegistroMillas &registro) const
{
    // Refused before the connection is touched, so nothing is written.
    if (!registro.id)
        throw ErrorArgumentoInvalido(QStringLiteral("No se puede actualizar un registro de millas sin id."));
    SQLite::Database &db = BaseDatos::instancia().db();
    sql::actualizarPorId(db, kTabla, registro.toMap(), *registro.id);
    // Marked after the update, using the id the record already carries.
    marcarFilaPendienteSync(db, kTabla, *registro.id);
}

void RegistroMillasRepositorio::eliminar(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    sql::ejecutar(db, QStringLiteral("DELETE FROM millas_negocio WHERE id = ?"), {id});
}
