#include "prevision/sugerencia_meta.h"

#include "utilidades/dinero.h"
#include "utilidades/fechas.h"

#include <algorithm>

namespace {

constexpr qint64 kMsPorDia = 24LL * 60 * 60 * 1000;
constexpr int kDiasPorMes = 30;
constexpr int kMesesMaximos = 9999;

} // namespace

bool SugerenciaMeta::alcanzada(const ProgresoMeta &meta)
{
    // Progress is a sum of cents held in doubles: a goal met to the cent must
    // not read as a hair short of it.
    return meta.meta.completada || meta.progreso >= meta.meta.montoObjetivo - dinero::kHolgura;
}

SugerenciaMeta SugerenciaMeta::calcular(const ProgresoMeta &meta, const QDateTime &ahora)
{
    SugerenciaMeta s;
    if (alcanzada(meta) || !meta.meta.fechaObjetivo)
        return s;
    const QDate fecha = fechas::desdeTexto(*meta.meta.fechaObjetivo);
    if (!fecha.isValid())
        return s;
    const QDateTime medianoche(fecha, QTime(0, 0));
    if (medianoche <= ahora) {
        s.tipo = Tipo::vencida;
        return s;
    }
    const qint64 dias = ahora.msecsTo(medianoche) / kMsPorDia;
    const qint64 meses = (dias + kDiasPorMes - 1) / kDiasPorMes;
    s.tipo = Tipo::mensual;
    s.meses = static_cast<int>(std::clamp<qint64>(meses, 1, kMesesMaximos));
    s.montoMensual = (meta.meta.montoObjetivo - meta.progreso) / s.meses;
    return s;
}
