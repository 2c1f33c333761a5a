/*
 * Holds the goal screen's rules, with no widgets involved. Reaching a goal and the monthly
 * suggestion both come from SugerenciaMeta. The other functions sort goals, build their display
 * texts, check the dialog's name and amount fields, and turn what the dialog holds into a
 * MetaAhorro. Every typed amount is first normalized by ValidadorImporte and then read by
 * dinero::leerMonto. validarMonto, leerMonto and construir all go through that one path, so a
 * target the validator accepts is the same value that gets stored.
 */
#include "features/presupuesto/reglas_metas.h"

#include "ui/widgets/validador_importe.h"
#include "utilidades/dinero.h"
#include "utilidades/fechas.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/nombres.h"

#include <algorithm>
#include <cmath>

namespace {

// Notes are cut to this many characters after trimming, in construir.
constexpr int kLargoNotas = 200;

} // namespace

bool ReglasMetas::alcanzada(const ProgresoMeta &meta)
{
    return SugerenciaMeta::alcanzada(meta);
}

QList<ProgresoMeta> ReglasMetas::ordenar(QList<ProgresoMeta> metas)
{
    // The sort is stable, so goals the comparator cannot tell apart keep their incoming order.
    // Reached goals compare creadoEn as text, which orders by time only while every value shares
    // the ISO form that construir writes.
    std::stable_sort(metas.begin(), metas.end(), [](const ProgresoMeta &a, const ProgresoMeta &b) {
        const bool alcanzadaA = alcanzada(a);
        const bool alcanzadaB = alcanzada(b);
        if (alcanzadaA != alcanzadaB)
            return !alcanzadaA;
        if (alcanzadaA)
            return a.meta.creadoEn > b.meta.creadoEn;
        const auto &fa = a.meta.fechaObjetivo;
        const auto &fb = b.meta.fechaObjetivo;
        if (fa && fb)
            return *fa < *fb;
        // A dated goal goes before an undated one. An undated one never goes before a dated one,
        // and two undated goals compare equal.
        return fa.has_value() && !fb.has_value();
    });
    return metas;
}

ReglasMetas::Sugerencia ReglasMetas::sugerencia(const ProgresoMeta &meta, const QDateTime &ahora)
{
    return SugerenciaMeta::calcular(meta, ahora);
}

QString ReglasMetas::textoSugerencia(const Sugerencia &s)
{
    // Tipo::ninguna and any value not listed here fall through to an empty text.
    switch (s.tipo) {
    case Sugerencia::Tipo::mensual:
        return tr("Save %1/month to make it").arg(formatearMoneda(s.montoMensual));
    case Sugerencia::Tipo::vencida:
        return tr("Past due");
    case Sugerencia::Tipo::ninguna:
        break;
    }
    return QString();
}

QString ReglasMetas::lineaProgreso(const ProgresoMeta &meta)
{
    // The target date is stored as text. If it does not parse, the due part is left off instead of
    // showing an invalid date.
    QString linea = tr("%1 of %2").arg(formatearMoneda(meta.progreso), formatearMoneda(meta.meta.montoObjetivo));
    if (meta.meta.fechaObjetivo) {
        const QDate fecha = fechas::desdeTexto(*meta.meta.fechaObjetivo);
        if (fecha.isValid())
            linea += QLatin1Char(' ') + tr("· Due %1").arg(fechas::formatear(fecha, QStringLiteral("yMMMd")));
    }
    return linea;
}

QDate ReglasMetas::fechaPorDefecto(const QDate &hoy)
{
    // The date is anchored to day 1 before adding months because QDate::addMonths clamps the day
    // to the month's end. Going straight from 30 Nov would give 28 Feb. Adding the days back makes
    // it roll over instead: 1 Nov becomes 1 Feb, and 29 more days give 2 Mar.
    return QDate(hoy.year(), hoy.month(), 1).addMonths(3).addDays(hoy.day() - 1);
}

QString ReglasMetas::pedirAcortar()
{
    return tr("Shorten the name to %1 characters or fewer.").arg(nombres::kLongitudMaxima);
}

QString ReglasMetas::validarNombre(const QString &nombre, const QList<ProgresoMeta> &metas, qint64 ambitoId,
                                   const std::optional<qint64> &idEditada)
{
    // The checks run in order, and the first failure wins. The minimum length applies after
    // trimming, so " a " is too short.
    const QString limpio = nombre.trimmed();
    if (limpio.isEmpty())
        return tr("Name is required.");
    if (limpio.size() < 2)
        return tr("Name must be at least 2 characters.");
    if (nombres::excede(limpio))
        return pedirAcortar();
    for (const ProgresoMeta &m : metas) {
        // Goals in other spaces are skipped. So is the goal being edited, which lets a rename that
        // only changes its case pass.
        if (m.meta.ambitoId != ambitoId || (idEditada && m.meta.id == idEditada))
            continue;
        if (m.meta.nombre.trimmed().compare(limpio, Qt::CaseInsensitive) == 0)
            return tr("A goal with that name already exists in this space.");
    }
    return QString();
}

std::optional<double> ReglasMetas::leerMonto(const QString &monto)
{
    // The error reason is dropped here; only a readable amount comes through.
    return dinero::leerMonto(ValidadorImporte::normalizar(monto)).monto;
}

QString ReglasMetas::validarMonto(const QString &monto)
{
    // Blank or whitespace-only input reports as missing rather than invalid.
    if (monto.trimmed().isEmpty())
        return tr("Amount is required.");
    const dinero::LecturaMonto l = dinero::leerMonto(ValidadorImporte::normalizar(monto));
    if (l.monto)
        return QString();
    // A failed read with no error reason is treated as ilegible. That case and a non-positive
    // amount share the generic message below.
    switch (l.error.value_or(dinero::ErrorMonto::ilegible)) {
    case dinero::ErrorMonto::demasiadosDecimales:
        return tr("Use at most two decimals (cents).");
    case dinero::ErrorMonto::demasiadoGrande:
        return tr("Amount must be at most %1.").arg(formatearMoneda(dinero::kMaximo));
    case dinero::ErrorMonto::ambiguo:
    case dinero::ErrorMonto::malEscrito:
        return dinero::mensaje(*l.error);
    case dinero::ErrorMonto::ilegible:
    case dinero::ErrorMonto::noPositivo:
        break;
    }
    return tr("Enter a valid number greater than 0.");
}

MetaAhorro ReglasMetas::construir(const EntradaMeta &e, const std::optional<MetaAhorro> &editada, const QDateTime &ahora)
{
    MetaAhorro m;
    // When editing, the stored id, space, flags and creation time carry over, and e.ambitoId is
    // ignored.
    if (editada) {
        m = *editada;
    } else {
        m.ambitoId = e.ambitoId;
        m.completada = false;
        m.activa = true;
        m.creadoEn = fechas::isoLocal(ahora);
    }
    m.nombre = e.nombre.trimmed();
    // A target that does not read is stored as 0.
    m.montoObjetivo = leerMonto(e.monto).value_or(0);
    const QString notas = e.notas.trimmed().left(kLargoNotas);
    m.descripcion = notas.isEmpty() ? std::nullopt : std::optional<QString>(notas);
    // The date is kept only when the date option is on and a date is present. Otherwise it is
    // cleared, even on an existing goal.
    m.fechaObjetivo = e.conFecha && e.fecha ? std::optional<QString>(fechas::textoFecha(*e.fecha)) : std::nullopt;
    return m;
}
