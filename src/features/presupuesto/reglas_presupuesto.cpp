/*
 * Holds the budget screen's rules. Text fields are read into a LecturaCampo that is empty, valid
 * or unreadable with a reason, and mensaje turns that reading into the field's error text.
 * Category rows get a balance, a spent fraction and a bar colour. Displayed amounts and the
 * starting texts of the assignment dialog are formatted here. The dialog's fields and the current
 * month view are also turned into the records to save. Amount fields pass through leer and then
 * dinero::leerMonto, so budgets follow the same cents and size limits as every other amount.
 */
#include "features/presupuesto/reglas_presupuesto.h"

#include "ui/widgets/validador_importe.h"
#include "utilidades/formato_moneda.h"

#include <algorithm>
#include <cmath>

namespace {

// Sums of cents in binary doubles land a hair off; a millionth of a dollar
// decides nothing, and keeps a category spent exactly to 80 % green.
constexpr double kHolgura = 1e-9;
// This is the share of the available money spent above which a bar turns amber.
constexpr double kUmbralAmbar = 0.8;

// U+2212 MINUS SIGN, used before over-budget and spent amounts.
const QString kMenos = QStringLiteral("\u2212");

// A field that normalizes to nothing comes back as the default reading, which is neither valid nor
// unreadable.
LecturaCampo leer(const QString &texto, ValidadorImporte::Tipo tipo)
{
    LecturaCampo r;
    if (ValidadorImporte::normalizar(texto, tipo).isEmpty())
        return r;
    const std::optional<double> valor = ValidadorImporte::leer(texto, tipo);
    if (!valor) {
        r.estado = LecturaCampo::Estado::ilegible;
        // Only amount fields get a reason. Percentage fields leave it empty, and mensaje relies on
        // that to choose the percentage message.
        if (tipo == ValidadorImporte::Tipo::monto) {
            // A figure that reads two ways says so; anything else is no amount.
            const bool ambiguo = dinero::leerMonto(ValidadorImporte::normalizar(texto)).error == dinero::ErrorMonto::ambiguo;
            r.motivo = ambiguo ? dinero::ErrorMonto::ambiguo : dinero::ErrorMonto::ilegible;
        }
        return r;
    }
    r.estado = LecturaCampo::Estado::valido;
    r.valor = *valor;
    return r;
}

// Fixed two decimals with no grouping; 12.5 gives "12.50".
QString conDosDecimales(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

LecturaCampo ReglasPresupuesto::leerMonto(const QString &texto)
{
    LecturaCampo r = leer(texto, ValidadorImporte::Tipo::monto);
    if (r.estado != LecturaCampo::Estado::valido)
        return r;
    // Nothing assigned is an amount too; anything above it follows the
    // rules of every amount of the program.
    if (r.valor == 0)
        return r;
    // A positive value is read again by dinero to apply the cents, size and ambiguity rules, and
    // that result replaces the validator's value.
    const dinero::LecturaMonto l = dinero::leerMonto(ValidadorImporte::normalizar(texto));
    if (l.monto) {
        r.valor = *l.monto;
        return r;
    }
    // The value is reset so that a rejected reading never carries an amount.
    r.estado = LecturaCampo::Estado::ilegible;
    r.valor = 0;
    r.motivo = l.error;
    return r;
}

LecturaCampo ReglasPresupuesto::leerPorcentaje(const QString &texto)
{
    return leer(texto, ValidadorImporte::Tipo::porcentaje);
}

QString ReglasPresupuesto::mensaje(const LecturaCampo &lectura)
{
    // Empty and valid readings need no message.
    if (lectura.estado != LecturaCampo::Estado::ilegible)
        return QString();
    if (!lectura.motivo)
        return tr("Enter a valid percentage.");
    switch (*lectura.motivo) {
    case dinero::ErrorMonto::demasiadosDecimales:
        return tr("Use at most two decimals (cents).");
    case dinero::ErrorMonto::demasiadoGrande:
        return tr("Amount must be at most %1.").arg(formatearMoneda(dinero::kMaximo));
    case dinero::ErrorMonto::ambiguo:
    case dinero::ErrorMonto::malEscrito:
        return dinero::mensaje(*lectura.motivo);
    case dinero::ErrorMonto::ilegible:
    case dinero::ErrorMonto::noPositivo:
        break;
    }
    return tr("Enter a valid amount.");
}

std::optional<double> ReglasPresupuesto::balance(const FilaPresupuesto &fila)
{
    // A row with nothing assigned and nothing carried over has no balance, even if money was
    // spent. Carrying 20, assigning 100 and spending 150 gives -30.
    if (fila.asignado == 0 && fila.saldoAnterior == 0)
        return std::nullopt;
    return fila.saldoAnterior + fila.asignado - fila.gastado;
}

std::optional<double> ReglasPresupuesto::fraccionGasto(const FilaPresupuesto &fila)
{
    const double disponible = fila.saldoAnterior + fila.asignado;
    // The negated test also rejects NaN. Spending 150 of 120 gives 1.25, clamped to 1; a negative
    // spend clamps to 0.
    if (!balance(fila) || !(disponible > 0))
        return std::nullopt;
    return std::clamp(fila.gastado / disponible, 0.0, 1.0);
}

ReglasPresupuesto::ColorBarra ReglasPresupuesto::colorBarra(const FilaPresupuesto &fila)
{
    // Red is checked first. Amber needs strictly more than 80%: 80 spent of 100 stays green, while
    // 80.01 turns amber.
    if (fila.enRojo())
        return ColorBarra::rojo;
    const double disponible = fila.saldoAnterior + fila.asignado;
    if (disponible > 0 && fila.gastado / disponible > kUmbralAmbar + kHolgura)
        return ColorBarra::ambar;
    return ColorBarra::verde;
}

QString ReglasPresupuesto::textoSinAsignar(const VistaPresupuestoMes &vista)
{
    // When over budget, the text shows the minus sign before the size of the shortfall; -50 shows
    // as the minus followed by the formatted 50.
    const double sinAsignar = vista.sinAsignar();
    if (vista.sobrePasado())
        return kMenos + formatearMoneda(std::abs(sinAsignar));
    // A hair below zero that is not over budget still reads $0.00.
    return formatearMoneda(std::max(sinAsignar, 0.0));
}

QString ReglasPresupuesto::textoPorcentajeAsignado(const VistaPresupuestoMes &vista)
{
    // porcentajeAsignado is a fraction, so 0.456 shows as "46%".
    return QString::number(vista.porcentajeAsignado() * 100.0, 'f', 0) + QLatin1Char('%');
}

QString ReglasPresupuesto::textoAsignado(double monto)
{
    // The plus sign is added even for 0.
    return QLatin1Char('+') + formatearMoneda(monto);
}

QString ReglasPresupuesto::textoGastado(double monto)
{
    return formatearMonedaConSigno(kMenos, monto);
}

QString ReglasPresupuesto::textoInicialMonto(double asignado)
{
    // A zero or negative assignment opens the field empty.
    return asignado > 0 ? conDosDecimales(asignado) : QString();
}

QString ReglasPresupuesto::textoInicialPorcentaje(const std::optional<double> &porcentaje)
{
    if (!porcentaje)
        return QString();
    // Half rounds up, as a person rounds: a stored 12.5 opens as 13.
    return QString::number(static_cast<qint64>(std::floor(*porcentaje + 0.5)));
}

QString ReglasPresupuesto::textoInicialSaldo(double saldoInicial)
{
    // Only the size is shown, because the sign lives in the separate negative control that
    // construirAsignacion reads as saldoNegativo.
    return saldoInicial == 0 ? QString() : conDosDecimales(std::abs(saldoInicial));
}

std::optional<QString> ReglasPresupuesto::montoDesdePorcentaje(const QString &porcentaje, double ingresos)
{
    const LecturaCampo p = leerPorcentaje(porcentaje);
    // For example, "10" with 2500 of income gives "250.00". An empty or unreadable percentage, or
    // no positive income, gives nothing.
    if (p.estado != LecturaCampo::Estado::valido || !(ingresos > 0))
        return std::nullopt;
    return conDosDecimales(ingresos * p.valor / 100.0);
}

ResultadoAsignacion ReglasPresupuesto::construirAsignacion(const EntradaAsignacion &e)
{
    ResultadoAsignacion r;
    // The fields are checked in order: amount, then opening balance (first month only), then
    // percentage (percentage mode only). The first unreadable one is returned with its field and
    // message, and empty fields are not errors.
    const LecturaCampo monto = leerMonto(e.monto);
    if (monto.estado == LecturaCampo::Estado::ilegible) {
        r.campo = CampoAsignacion::monto;
        r.error = mensaje(monto);
        return r;
    }
    double saldo = 0;
    if (e.primerMes) {
        const LecturaCampo s = leerMonto(e.saldoInicial);
        if (s.estado == LecturaCampo::Estado::ilegible) {
            r.campo = CampoAsignacion::saldoInicial;
            r.error = mensaje(s);
            return r;
        }
        saldo = e.saldoNegativo ? -s.valor : s.valor;
    }
    std::optional<double> porcentaje;
    if (enPorcentaje(e.modo)) {
        const LecturaCampo p = leerPorcentaje(e.porcentaje);
        if (p.estado == LecturaCampo::Estado::ilegible) {
            r.campo = CampoAsignacion::porcentaje;
            r.error = mensaje(p);
            return r;
        }
        // An empty percentage field leaves the percentage unset.
        if (p.estado == LecturaCampo::Estado::valido)
            porcentaje = p.valor;
    }
    PresupuestoCategoria pc;
    pc.categoriaId = e.categoriaId;
    pc.mes = e.mes;
    pc.asignado = monto.valor;
    // An empty field under the minus sign is 0, not -0.
    pc.saldoInicial = saldo == 0 ? 0.0 : saldo;
    pc.porcentaje = porcentaje;
    r.asignacion = pc;
    return r;
}

PresupuestoConfig ReglasPresupuesto::configConModo(qint64 ambitoId, const QString &mes, const std::optional<VistaPresupuestoMes> &vista,
                                                   const QString &modo)
{
    PresupuestoConfig c;
    c.ambitoId = ambitoId;
    c.mes = mes;
    // Changing the mode keeps the income override of the loaded view, and there is none without a
    // view.
    c.ingresosOverride = vista ? vista->ingresosOverride : std::nullopt;
    c.modo = modo;
    return c;
}

PresupuestoConfig ReglasPresupuesto::configConIngreso(qint64 ambitoId, const QString &mes, const std::optional<VistaPresupuestoMes> &vista,
                                                      const std::optional<double> &ingreso)
{
    PresupuestoConfig c;
    c.ambitoId = ambitoId;
    c.mes = mes;
    c.ingresosOverride = ingreso;
    // Changing the income keeps the current mode, falling back to "manual" when no view is loaded.
    c.modo = vista ? vista->modo : QStringLiteral("manual");
    return c;
}
