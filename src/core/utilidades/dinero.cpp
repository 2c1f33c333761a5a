/*
 * Turns typed money into amounts in whole cents and back. leerMonto and leerMontoOCero share one
 * reader that puts a leading minus back after the dollar mark, lets numero_campo parse the digits,
 * then checks sign, range and cents. revisar applies the same checks to a number already held, and
 * mensaje turns any refusal into the translated sentence shown.
 */
#include "utilidades/dinero.h"

#include "utilidades/formato_moneda.h"
#include "utilidades/numero_campo.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace dinero {

qint64 centavos(double monto)
{
    // llround rounds half away from zero: 0.125 scales to 12.5 and gives 13, and -0.125 gives -13.
    return qint64(std::llround(monto * 100.0));
}

double redondear(double monto)
{
    return double(centavos(monto)) / 100.0;
}

bool esCentavos(double monto)
{
    const double escalado = monto * 100.0;
    // A decimal such as 1.15 scales to a hair off 115 and still passes within a thousandth of a
    // cent; 0.125 leaves 0.5 and fails.
    return std::fabs(escalado - std::round(escalado)) < 1e-3;
}

namespace {

LecturaMonto leer(const QString &texto, bool ceroVale)
{
    QString limpio = texto.trimmed();
    // "-$5" and "$-5" are both a minus sign.
    QString signo;
    if (limpio.startsWith(QLatin1Char('-'))) {
        signo = QStringLiteral("-");
        // The sign is kept apart and put back in front of the digits only once the dollar mark is
        // gone.
        limpio = limpio.mid(1).trimmed();
    }
    if (limpio.startsWith(QLatin1Char('$')))
        limpio = limpio.mid(1).trimmed();
    const numero_campo::Lectura l = numero_campo::leerTexto(signo + limpio);
    if (l.falla) {
        switch (*l.falla) {
        case numero_campo::Falla::ambiguo:
            return {std::nullopt, ErrorMonto::ambiguo};
        case numero_campo::Falla::desbordado:
            return {std::nullopt, ErrorMonto::demasiadoGrande};
        case numero_campo::Falla::ilegible:
            break;
        }
        // Unreadable text with some digit is a miswritten amount; text with no digit is no number
        // at all.
        const bool hayCifras = std::any_of(limpio.cbegin(), limpio.cend(), [](QChar c) { return c.isDigit(); });
        return {std::nullopt, hayCifras ? ErrorMonto::malEscrito : ErrorMonto::ilegible};
    }
    const double valor = *l.valor;
    // Zero is refused unless the caller reads through leerMontoOCero.
    if (valor < 0 || (valor == 0 && !ceroVale))
        return {std::nullopt, ErrorMonto::noPositivo};
    if (valor > kMaximo)
        return {std::nullopt, ErrorMonto::demasiadoGrande};
    // Checked before rounding, so 12.345 is refused rather than rounded to a cent.
    if (!esCentavos(valor))
        return {std::nullopt, ErrorMonto::demasiadosDecimales};
    // "-0" is no debt.
    return {valor == 0 ? 0.0 : redondear(valor), std::nullopt};
}

} // namespace

LecturaMonto leerMonto(const QString &texto)
{
    return leer(texto, false);
}

LecturaMonto leerMontoOCero(const QString &texto)
{
    return leer(texto, true);
}

std::optional<ErrorMonto> revisar(double monto)
{
    // NaN fails every comparison below, so without this test it would fall through to esCentavos
    // and be reported as too many decimals.
    if (std::isnan(monto))
        return ErrorMonto::ilegible;
    if (monto <= 0)
        return ErrorMonto::noPositivo;
    if (monto > kMaximo)
        return ErrorMonto::demasiadoGrande;
    if (!esCentavos(monto))
        return ErrorMonto::demasiadosDecimales;
    return std::nullopt;
}

QString mensaje(ErrorMonto error)
{
    switch (error) {
    case ErrorMonto::ilegible:
    // Both say "greater than 0": text with no number gets the same sentence as zero or a negative.
    case ErrorMonto::noPositivo:
        return QCoreApplication::translate("dinero", "Amount must be greater than 0.");
    case ErrorMonto::demasiadosDecimales:
        return QCoreApplication::translate("dinero", "Use at most two decimals (cents).");
    case ErrorMonto::demasiadoGrande:
        return QCoreApplication::translate("dinero", "Amount must be at most %1.").arg(formatearMoneda(kMaximo));
    case ErrorMonto::ambiguo:
        return QCoreApplication::translate("dinero", "Unclear amount: write cents with one or two digits (1234.50) or "
                                                     "thousands in groups of three (1,234).");
    case ErrorMonto::malEscrito:
        return QCoreApplication::translate("dinero", "Write the amount in digits, such as 1234.56 or 1,234.56.");
    }
    return {};
}

QString paraCampo(double monto)
{
    // Infinity, NaN and values beyond 1e15 skip the qint64 conversions below, which could not hold
    // them; 1e15 lies far past kMaximo.
    if (!std::isfinite(monto) || std::fabs(monto) >= 1e15)
        return QString::number(monto, 'f', 2);
    // Whole amounts show no decimals: 1500.0 becomes "1500".
    if (monto == std::floor(monto))
        return QString::number(qint64(monto));
    // Goes through centavos, so 12.499999 shows "12.50", the figure every screen rounds to.
    return QString::number(double(centavos(monto)) / 100.0, 'f', 2);
}

} // namespace dinero
