#include "features/ia/formato_consulta.h"

#include <QCoreApplication>
#include <cmath>

namespace {

QString tr_(const char *texto)
{
    return QCoreApplication::translate("PantallaResumenInteligente", texto);
}

// Any period other than mesPasado reads as "This month".
QString periodo(Periodo p)
{
    return p == Periodo::mesPasado ? tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "Last month"))
                                   : tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "This month"));
}

} // namespace

QString formatearMontoResumen(double monto)
{
    // NaN and infinities show a dash in place of the figures.
    if (!std::isfinite(monto))
        return QStringLiteral("$—");
    // Formats the absolute value, so the sign is added separately after the "$".
    const QString cifras = QString::number(std::abs(monto), 'f', 2);
    const qsizetype punto = cifras.indexOf(QLatin1Char('.'));
    QString entero = cifras.left(punto);
    // Inserts a comma every three digits, counting from the right. For "1234567": i = 4 gives
    // "1234,567", then i = 1 gives "1,234,567". The loop stops before i = 0, so there is never a
    // leading comma.
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, QLatin1Char(','));
    const QString texto = entero + cifras.mid(punto);
    // A value that rounds to zero shows no sign.
    const bool negativo = monto < 0 && cifras != QLatin1String("0.00");
    return QStringLiteral("$") + (negativo ? QStringLiteral("-") : QString()) + texto;
}

QString fraseAnio(double neto)
{
    return neto >= 0 ? tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "You have earned more than you spent this year."))
                     : tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "You have spent more than you earned this year."));
}

QString formatearConsulta(const RespuestaConsulta &r)
{
    const QString v = formatearMontoResumen(r.valor);
    // The display name wins, then the stored name. With neither, the name is empty.
    const QString nombre = r.nombreMostrado.value_or(r.nombre.value_or(QString()));
    const QString noEncontre = tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "I couldn't find: %1"));
    switch (r.tipo) {
    case TipoConsulta::saldoCuenta:
        return r.hayDatos ? QStringLiteral("%1: %2").arg(nombre, v) : noEncontre.arg(nombre);
    case TipoConsulta::saldoTotal:
        return tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "Total balance: %1")).arg(v);
    case TipoConsulta::gastoCategoriaMes:
        return r.hayDatos ? QStringLiteral("%1 (%2): %3").arg(nombre, periodo(r.periodo), v) : noEncontre.arg(nombre);
    case TipoConsulta::gastosMes:
        return tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "Expenses (%1): %2")).arg(periodo(r.periodo), v);
    case TipoConsulta::ingresosMes:
        return tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "Income (%1): %2")).arg(periodo(r.periodo), v);
    case TipoConsulta::topGastosMes:
        if (!r.hayDatos)
            return noEncontre.arg(QStringLiteral("—"));
        return tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "Top expense (%1): %2 %3"))
            .arg(periodo(r.periodo), r.nombre ? nombre : QStringLiteral("—"), v);
    case TipoConsulta::balanceAnio:
        // The year's net and its sentence go on two lines. The sentence is chosen from the raw
        // value, so a net of exactly 0 reads as earning more.
        return tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "Net (This year): %1")).arg(v) + QLatin1Char('\n')
               + fraseAnio(r.valor);
    }
    // Reached only by a TipoConsulta value outside the cases above.
    return {};
}

QString textoNoEntendido()
{
    return tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente",
                                 "I didn't get that. Try, for example: \u201cspent 40 on food yesterday\u201d, "
                                 "\u201ctotal balance\u201d or \u201chow much did I spend this month?\u201d"));
}
