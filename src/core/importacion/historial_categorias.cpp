/*
 * Learns which category each cleaned description most often had in one space. porDescripcion
 * counts transactions per raw description, type and category in SQL, then merges raw descriptions
 * that clean to the same key. propuesta looks one description up, running the whole query on every
 * call.
 */
#include "importacion/historial_categorias.h"

#include "database/sql.h"
#include "importacion/servicio_importacion.h"

namespace historial_categorias {

namespace {

QString texto(const SQLite::Column &c)
{
    return QString::fromUtf8(static_cast<const char *>(c.getBlob()), c.getBytes());
}

} // namespace

QString clave(QStringView tipo, const QString &descripcion)
{
    return tipo.toString() + QLatin1Char('|') + ServicioImportacion::limpiarDescripcion(descripcion);
}

QHash<QString, qint64> porDescripcion(SQLite::Database &db, qint64 ambitoId)
{
    SQLite::Statement st(db,
                         "SELECT t.descripcion, t.tipo, t.categoria_id, COUNT(*) FROM transacciones t"
                         " JOIN categorias c ON c.id = t.categoria_id"
                         " WHERE c.ambito_id = ? AND c.activa = 1 AND c.tipo = t.tipo AND t.tipo IN ('gasto', 'ingreso')"
                         " GROUP BY t.descripcion, t.tipo, t.categoria_id");
    st.bind(1, static_cast<int64_t>(ambitoId));
    // Counts are summed over raw descriptions that clean to the same text.
    QHash<QString, QHash<qint64, qint64>> cuentas;
    while (st.executeStep())
        cuentas[clave(texto(st.getColumn(1)), texto(st.getColumn(0)))][st.getColumn(2).getInt64()] += st.getColumn(3).getInt64();
    QHash<QString, qint64> r;
    for (auto it = cuentas.cbegin(); it != cuentas.cend(); ++it) {
        // The highest summed count wins. veces starts at -1, so the first entry is always taken,
        // and a tie keeps the lower id. Example: if "CAFE #1" has category 5 twice and "Cafe" has
        // 3 twice and 5 once, and both clean alike, 5 totals 3 against 2 and is kept.
        qint64 mejor = 0, veces = -1;
        for (auto c = it->cbegin(); c != it->cend(); ++c)
            if (c.value() > veces || (c.value() == veces && c.key() < mejor)) {
                mejor = c.key();
                veces = c.value();
            }
        r.insert(it.key(), mejor);
    }
    return r;
}

std::optional<qint64> propuesta(SQLite::Database &db, qint64 ambitoId, QStringView tipo, const QString &descripcion)
{
    // A description that cleans to nothing gets no proposal and runs no query.
    if (ServicioImportacion::limpiarDescripcion(descripcion).isEmpty())
        return std::nullopt;
    const QHash<QString, qint64> todas = porDescripcion(db, ambitoId);
    const auto it = todas.constFind(clave(tipo, descripcion));
    return it == todas.cend() ? std::nullopt : std::optional<qint64>(it.value());
}

} // namespace historial_categorias
