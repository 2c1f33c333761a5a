/*
 * Turns the fields read from a receipt into what the transaction form should show. It handles
 * amount, date and description, and each one is skipped if the user has already touched it. A
 * field is filled, with the note "From receipt", only when the reading is reliable and passes the
 * form's checks. Otherwise the field stays empty and its note gives the reason, drawn from the
 * reading's `motivo` through `porQue`.
 */
#include "features/transacciones/relleno_recibo.h"

#include "features/transacciones/estado_form_transaccion.h"
#include "utilidades/dinero.h"

namespace {

// `encontrado` is the raw text that was read, placed into `%1` so the user sees what was found.
// `ninguno` yields no note.
QString porQue(recibos::Motivo motivo, const QString &encontrado)
{
    using recibos::Motivo;
    switch (motivo) {
    case Motivo::ninguno:
        return {};
    case Motivo::noEncontrado:
        return RellenoRecibo::tr("Not found on the receipt");
    case Motivo::sinEtiqueta:
        return RellenoRecibo::tr("The receipt shows no total line (largest amount %1)").arg(encontrado);
    case Motivo::ambiguo:
        return RellenoRecibo::tr("The receipt's date can be read two ways (%1)").arg(encontrado);
    case Motivo::futuro:
        return RellenoRecibo::tr("The receipt's date is still to come (%1)").arg(encontrado);
    case Motivo::antiguo:
        return RellenoRecibo::tr("The receipt's date is years back (%1)").arg(encontrado);
    case Motivo::ilegible:
        return RellenoRecibo::tr("Hard to read on the receipt (%1)").arg(encontrado);
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

} // namespace

QString RellenoRecibo::deRecibo()
{
    return tr("From receipt");
}

RellenoRecibo RellenoRecibo::desde(const recibos::DatosRecibo &datos, Tocados tocados, const QDate &fechaMinima,
                                   const QDate &fechaMaxima)
{
    RellenoRecibo r;
    if (!tocados.monto) {
        const auto &total = datos.totalCentavos;
        // The total is in cents: 1234 becomes 12.34 before `dinero::paraCampo` formats it for the
        // field.
        const QString leido = total.valor ? dinero::paraCampo(*total.valor / 100.0) : QString();
        const QString moneda = datos.moneda.valor.value_or(QString());
        // The currency test comes first. A reliable total in any non-empty currency other than "$"
        // is never filled, and an empty currency counts as dollars.
        if (total.fiable() && !moneda.isEmpty() && moneda != QLatin1String("$")) {
            // The ledger is in dollars: another currency's figure is not typed for the user.
            r.monto.nota = tr("The receipt is in another currency (%1 %2)").arg(moneda, leido);
        } else if (total.fiable() && !dinero::revisar(*total.valor / 100.0)) {
            r.monto.texto = leido;
            r.monto.nota = deRecibo();
        } else {
            // Reached when the total is not reliable, or is reliable but flagged by
            // `dinero::revisar`. In the second case the note comes from whatever `motivo` the
            // reading carries.
            r.monto.nota = porQue(total.motivo, leido);
        }
    }
    if (!tocados.fecha) {
        const auto &f = datos.fecha;
        const QString leida = f.valor ? f.valor->toString(Qt::ISODate) : QString();
        // Only a reliable date inside the inclusive range from `fechaMinima` to `fechaMaxima` is
        // filled.
        if (f.fiable() && *f.valor >= fechaMinima && *f.valor <= fechaMaxima) {
            r.fecha = f.valor;
            r.notaFecha = deRecibo();
        } else if (f.fiable()) {
            r.notaFecha = tr("The receipt's date is outside the dates a transaction may have (%1)").arg(leida);
        } else {
            r.notaFecha = porQue(f.motivo, leida);
        }
    }
    if (!tocados.descripcion) {
        const auto &c = datos.comercio;
        if (c.fiable()) {
            // The merchant name is cut to the form's `kMaxDescripcion` characters.
            r.descripcion.texto = c.valor->left(EstadoFormTransaccion::kMaxDescripcion);
            r.descripcion.nota = deRecibo();
        } else {
            // The raw read text, or an empty string if nothing was read, is passed so the note can
            // quote it.
            r.descripcion.nota = porQue(c.motivo, c.valor.value_or(QString()));
        }
    }
    return r;
}
