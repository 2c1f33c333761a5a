/*
 * Loads the goals screen's data. DatosAmbitosMetas holds the active spaces and picks which to
 * show, falling back to the first; DatosMetas::cargar reads one space's goals, sums every goal's
 * contributions in a single grouped query, pairs each goal with its sum, and lets
 * ReglasMetas::ordenar set the screen order.
 */
#include "features/presupuesto/datos_metas.h"

#include "database/base_datos.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/meta_ahorro_repositorio.h"
#include "database/sql.h"
#include "features/presupuesto/reglas_metas.h"

#include <QHash>
#include <QStringList>

std::optional<Ambito> DatosAmbitosMetas::elegir(const std::optional<qint64> &anterior) const
{
    if (ambitos.isEmpty())
        return std::nullopt;
    if (anterior) {
        for (const Ambito &a : ambitos)
            if (a.id == anterior)
                return a;
    }
    return ambitos.first();
}

DatosAmbitosMetas DatosAmbitosMetas::cargar()
{
    DatosAmbitosMetas d;
    d.ambitos = AmbitoRepositorio().obtenerTodos();
    return d;
}

DatosMetas DatosMetas::cargar(qint64 ambitoId)
{
    DatosMetas d;
    d.ambitoId = ambitoId;
    const QList<MetaAhorro> metas = MetaAhorroRepositorio().obtenerPorAmbito(ambitoId);
    // Returning early also avoids building "IN ()" with no placeholders, which SQLite rejects.
    if (metas.isEmpty())
        return d;

    // The same sum as the repository's progress, for every goal at once.
    QStringList marcas;
    QVariantList ids;
    for (const MetaAhorro &m : metas) {
        // One bound placeholder per goal, so ids never go into the SQL text.
        marcas << QStringLiteral("?");
        ids << m.id.value_or(0);
    }
    QHash<qint64, double> progreso;
    const QString consulta = QStringLiteral("SELECT meta_id, COALESCE(SUM(monto), 0) AS progreso FROM transacciones "
                                            "WHERE meta_id IN (%1) GROUP BY meta_id")
                                 .arg(marcas.join(QStringLiteral(", ")));
    for (const Fila &f : sql::consultar(BaseDatos::instancia().db(), consulta, ids))
        progreso.insert(campo::entero(f, "meta_id"), campo::real(f, "progreso"));

    for (const MetaAhorro &m : metas)
        d.metas << ProgresoMeta{m, progreso.value(m.id.value_or(0), 0.0)};
    d.metas = ReglasMetas::ordenar(d.metas);
    return d;
}
