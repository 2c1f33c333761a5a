/*
 * Holds the rules behind the trip form and the trip cards. They read and check the miles text,
 * build the record to store, and format the rate, miles and route. They also give the earliest
 * allowed date and the capitalization applied while typing. `revisarMillas` is the one check
 * behind both `leerMillas` and `validar`, so text that is accepted and the error messages agree.
 */
#include "features/fiscal/reglas_millas.h"

#include "fiscal/tarifa_millas_irs.h"
#include "utilidades/dinero.h"
#include "utilidades/fechas.h"
#include "utilidades/numero_campo.h"

#include <QCoreApplication>
#include <cmath>

namespace reglas_millas {

namespace {

// Trims the text; a blank one becomes no value, so empty places are not stored as empty text.
std::optional<QString> opcional(const QString &texto)
{
    const QString limpio = texto.trimmed();
    return limpio.isEmpty() ? std::nullopt : std::optional<QString>(limpio);
}

} // namespace

int centavosMostrados(double tarifa)
{
    // 0.585 * 100 is 58.4999… in binary and must still round as the half it
    // stands for; a rate has at most a few decimals, so a nudge far below a
    // hundredth of a cent settles it without moving any other value.
    return int(std::floor(tarifa * 100.0 + 0.5 + 1e-9));
}

QString textoTarifa(int ano)
{
    return QCoreApplication::translate("reglas_millas", "IRS Rate %1: %2¢/mi")
        .arg(ano)
        .arg(centavosMostrados(TarifaMillasIRS::parAno(ano)));
}

QString textoMillas(double millas)
{
    // One decimal is always shown: 12 miles shows as "12.0 mi".
    return QStringLiteral("%1 mi").arg(QString::number(millas, 'f', 1));
}

namespace {

enum class ProblemaMillas { ninguno, ilegible, ambiguo, decimales, demasiadas };

ProblemaMillas revisarMillas(const numero_campo::Lectura &l)
{
    // The checks run in order: read failure, zero or negative, above `kMaxMillas`, then more than
    // two decimals. An overflowing read reports as too many miles.
    if (l.falla) {
        switch (*l.falla) {
        case numero_campo::Falla::ambiguo:
            return ProblemaMillas::ambiguo;
        case numero_campo::Falla::desbordado:
            return ProblemaMillas::demasiadas;
        case numero_campo::Falla::ilegible:
            break;
        }
        return ProblemaMillas::ilegible;
    }
    // Zero and negatives count as unreadable, which gives the "greater than 0" message.
    if (*l.valor <= 0)
        return ProblemaMillas::ilegible;
    if (*l.valor > kMaxMillas)
        return ProblemaMillas::demasiadas;
    // Hundredths, as cents are: "12.5000" is still 12.5.
    if (l.decimales > 2 && !dinero::esCentavos(*l.valor))
        return ProblemaMillas::decimales;
    return ProblemaMillas::ninguno;
}

} // namespace

std::optional<double> leerMillas(const QString &texto)
{
    const numero_campo::Lectura l = numero_campo::leerTexto(texto);
    // Gives no value for any text the form would reject.
    if (revisarMillas(l) != ProblemaMillas::ninguno)
        return std::nullopt;
    return l.valor;
}

QString millasParaCampo(double millas)
{
    return numero_campo::escribir(millas);
}

ErroresViaje validar(const EntradaViaje &entrada)
{
    ErroresViaje e;
    switch (revisarMillas(numero_campo::leerTexto(entrada.millas))) {
    case ProblemaMillas::ninguno:
        break;
    case ProblemaMillas::ilegible:
        // Blank text asks for miles; other unreadable text asks for a positive number.
        e.millas = entrada.millas.trimmed().isEmpty()
                       ? QCoreApplication::translate("reglas_millas", "Enter miles driven.")
                       : QCoreApplication::translate("reglas_millas", "Enter a number greater than 0.");
        break;
    case ProblemaMillas::ambiguo:
        e.millas = QCoreApplication::translate("reglas_millas", "Unclear number: write decimals with one or two digits "
                                                                "(12.5) or thousands in groups of three (1,234).");
        break;
    case ProblemaMillas::decimales:
        e.millas = QCoreApplication::translate("reglas_millas", "Use at most two decimals.");
        break;
    case ProblemaMillas::demasiadas:
        e.millas = QCoreApplication::translate("reglas_millas", "A trip can be at most 10,000 miles.");
        break;
    }
    // Purpose is required once trimmed; origin and destination are not checked.
    if (entrada.proposito.trimmed().isEmpty())
        e.proposito = QCoreApplication::translate("reglas_millas", "Purpose is required.");
    return e;
}

RegistroMillas construirRegistro(const EntradaViaje &entrada, qint64 ambitoId, const std::optional<RegistroMillas> &base)
{
    // An edit starts from the stored trip, keeping what the form does not set. A new trip starts
    // empty, has its `proposito` reset and gets a creation time.
    RegistroMillas r = base.value_or(RegistroMillas{});
    r.ambitoId = ambitoId;
    r.fecha = fechas::textoFecha(entrada.fecha);
    r.descripcion = entrada.proposito.trimmed();
    r.origen = opcional(entrada.origen);
    r.destino = opcional(entrada.destino);
    // Zero only if the text does not read; `validar` is meant to have passed first.
    r.millas = leerMillas(entrada.millas).value_or(0);
    if (!base) {
        r.proposito.reset();
        r.creadoEn = fechas::ahoraIso();
    }
    return r;
}

QString ruta(const RegistroMillas &viaje)
{
    // Joins trimmed origin and destination with an arrow. A single one shows alone; with neither,
    // the text is empty.
    QStringList partes;
    for (const std::optional<QString> &p : {viaje.origen, viaje.destino})
        if (p && !p->trimmed().isEmpty())
            partes << p->trimmed();
    return partes.join(QStringLiteral(" → "));
}

QString capitalizarAlEscribir(const QString &texto, qsizetype posicion, bool cadaPalabra)
{
    // Acts only when the character at `posicion` is lowercase and is the first letter after
    // whitespace, or the first character of the text.
    if (posicion < 0 || posicion >= texto.size() || !texto[posicion].isLower())
        return texto;
    qsizetype i = posicion - 1;
    if (i >= 0 && !texto[i].isSpace())
        return texto;
    while (i >= 0 && texto[i].isSpace())
        --i;
    // It opens a capital at the start of the text, after a sentence end, or after any space when
    // `cadaPalabra` is set. For example, "ok. g" with `posicion` 4 becomes "ok. G".
    const bool abre = i < 0 || cadaPalabra || texto[i] == QLatin1Char('.') || texto[i] == QLatin1Char('!') || texto[i] == QLatin1Char('?');
    if (!abre)
        return texto;
    QString r = texto;
    r[posicion] = r[posicion].toUpper();
    return r;
}

QDate fechaMinima(const QDate &hoy)
{
    // A day in year Y gives January 1 of year Y minus 5.
    return QDate(hoy.year() - 5, 1, 1);
}

} // namespace reglas_millas
