/*
 * Loads one business space's income for a year, its expenses grouped by stored Schedule C line
 * code and its logged miles, then derives from those figures everything the tax center shows and
 * exports. cargar fills the plain data once, and every other method reads only fiscales and ano,
 * so they can be called in any order and as often as needed afterwards. lineasConEntrada,
 * sinClasificar and the mileage warning split gastosPorLinea into deducted lines and the
 * unclassified bucket. resumen assembles those same pieces, with their texts, into the export
 * summary, so the export and the screen list the same rows.
 */
#include "features/fiscal/datos_centro_fiscal.h"

#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/fiscal_repositorio.h"
#include "database/repositorios/registro_millas_repositorio.h"
#include "features/fiscal/reglas_millas.h"
#include "fiscal/tarifa_millas_irs.h"
#include "utilidades/formato_moneda.h"

#include <cmath>

// Matches the stored type string "negocio" exactly and keeps the repository's order; an empty
// result is how the screen learns there is no business to report on.
QList<Ambito> DatosCentroFiscal::cargarNegocios()
{
    QList<Ambito> negocios;
    for (const Ambito &a : AmbitoRepositorio().obtenerTodos())
        if (a.tipo == QLatin1String("negocio"))
            negocios << a;
    return negocios;
}

DatosCentroFiscal DatosCentroFiscal::cargar(qint64 ambitoId, int ano)
{
    DatosCentroFiscal d;
    d.ambitoId = ambitoId;
    d.ano = ano;
    // Three separate reads; if any of them throws, the exception leaves cargar and no partly
    // filled object is returned.
    const FiscalRepositorio fiscal;
    d.fiscales.ingresosDelAno = fiscal.totalIngresos(ambitoId, ano);
    d.fiscales.gastosPorLinea = fiscal.gastosPorLineaScheduleC(ambitoId, ano);
    d.fiscales.millasDelAno = RegistroMillasRepositorio().totalMillasPorAmbitoYAno(ambitoId, ano);
    return d;
}

bool DatosCentroFiscal::sinMovimientos() const
{
    // Exact comparisons with zero: any nonzero income or miles counts as a movement, and so does
    // any key in gastosPorLinea, the unclassified one included.
    return fiscales.ingresosDelAno == 0 && fiscales.gastosPorLinea.isEmpty() && fiscales.millasDelAno == 0;
}

double DatosCentroFiscal::tarifa() const
{
    return TarifaMillasIRS::parAno(ano);
}

QList<LineaGasto> DatosCentroFiscal::lineasConEntrada() const
{
    // Keyed by line value, so stored codes that desdeCadena resolves to the same line add into one
    // card: two such codes with 30 and 20 give one entry of 50.
    QMap<ScheduleCLinea::Valor, double> porLinea;
    for (auto it = fiscales.gastosPorLinea.cbegin(); it != fiscales.gastosPorLinea.cend(); ++it)
        if (it.key() != QLatin1String(ScheduleCLinea::kSinClasificar))
            porLinea[ScheduleCLinea::desdeCadena(it.key())->valor()] += it.value();
    QList<LineaGasto> r;
    // Walking soloGastos rather than the map gives the form's order; the income line is the only
    // value outside that list that is then appended.
    for (const ScheduleCLinea &linea : ScheduleCLinea::soloGastos())
        if (porLinea.contains(linea.valor()))
            r << LineaGasto{linea, porLinea.value(linea.valor())};
    // An expense category put on the income line still counts as a
    // deduction; left out here, the total would not add up to the cards.
    if (porLinea.contains(ScheduleCLinea::ingresos))
        r << LineaGasto{ScheduleCLinea::ingresos, porLinea.value(ScheduleCLinea::ingresos)};
    return r;
}

std::optional<double> DatosCentroFiscal::sinClasificar() const
{
    // Returning an optional separates "no unclassified key", which shows no card, from an
    // unclassified total that happens to be zero.
    const auto it = fiscales.gastosPorLinea.constFind(QString::fromLatin1(ScheduleCLinea::kSinClasificar));
    if (it == fiscales.gastosPorLinea.constEnd())
        return std::nullopt;
    return it.value();
}

bool DatosCentroFiscal::avisoMillasYGastosReales() const
{
    // Only the presence of the car-and-truck code is checked, not its amount.
    return fiscales.millasDelAno > 0 && fiscales.gastosPorLinea.contains(ScheduleCLinea(ScheduleCLinea::carAndTruck).codigo());
}

QString DatosCentroFiscal::subtituloMillas() const
{
    const QString tarifaTexto = reglas_millas::textoTarifa(ano);
    if (fiscales.millasDelAno > 0)
        return reglas_millas::textoMillas(fiscales.millasDelAno) + QStringLiteral(" · ") + tarifaTexto;
    return tarifaTexto;
}

QString DatosCentroFiscal::subtituloComidas(double total)
{
    // Half of the total: 80.00 gives "50% deductible → $40.00".
    return tr("50% deductible → %1").arg(formatearMoneda(total / 2));
}

QString DatosCentroFiscal::subtituloLinea(const LineaGasto &linea)
{
    if (linea.linea == ScheduleCLinea::meals)
        return subtituloComidas(linea.total);
    if (linea.linea == ScheduleCLinea::ingresos)
        return tr("Expenses in categories assigned to the income line; give those categories an expense line.");
    return {};
}

QString DatosCentroFiscal::detalleLinea(const LineaGasto &linea) const
{
    // Only the car-and-truck line with miles gets this note; every other line falls through to
    // subtituloLinea, which gives the car line no text.
    if (linea.linea == ScheduleCLinea::carAndTruck && avisoMillasYGastosReales())
        return tr("Actual vehicle expenses, counted beside the mileage");
    return subtituloLinea(linea);
}

QString DatosCentroFiscal::pistaSinClasificar()
{
    return tr("Assign Schedule C lines to your categories to include these expenses in the report.");
}

QString DatosCentroFiscal::textoAvisoMillas()
{
    return tr("Note: IRS requires using miles OR actual vehicle expenses, not both.");
}

ResumenFiscal DatosCentroFiscal::resumen(const QString &negocio) const
{
    ResumenFiscal r;
    r.negocio = negocio;
    r.ano = ano;
    r.titulo = tr("%1 · Schedule C %2").arg(negocio).arg(ano);
    r.encabezadosCsv = {tr("Section"), tr("Line"), tr("Amount"), tr("Miles"), tr("Rate per mile"), tr("Note")};

    const QString resumenSeccion = tr("Summary");
    const QString ingresosTexto = tr("Part I — Gross Income");
    // Computed once, so the loss flag, the label and the absolute amount agree: -1200 gives
    // "Estimated Net Loss" with 1200.
    const double resultado = gananciaOPerdida();
    r.perdida = resultado < 0;
    r.ingresos = {resumenSeccion, ingresosTexto, fiscales.ingresosDelAno, false, {}, {}, {}};
    r.deducciones = {resumenSeccion, tr("Total Deductions"), totalDeducciones(), true, {}, {}, {}};
    r.resultado = {resumenSeccion, r.perdida ? tr("Estimated Net Loss") : tr("Estimated Net Profit"), std::abs(resultado), false, {}, {}, {}};

    r.filas << ResumenFiscal::Fila{ingresosTexto, ScheduleCLinea(ScheduleCLinea::ingresos).nombreLocalizado(), fiscales.ingresosDelAno,
                                   false, {}, {}, {}};
    const QString gastosTexto = tr("Part II — Deductible Expenses");
    // The mileage row is always written, even at zero miles, as the mileage card is always shown
    // on screen.
    r.filas << ResumenFiscal::Fila{gastosTexto, tr("Car & Truck — Mileage"), deduccionMillas(), false, subtituloMillas(),
                                   fiscales.millasDelAno, tarifa()};
    for (const LineaGasto &l : lineasConEntrada())
        r.filas << ResumenFiscal::Fila{gastosTexto, l.linea.nombreLocalizado(), l.total, false, detalleLinea(l), {}, {}};
    // Unclassified expenses get a section of their own, outside Part II.
    if (const std::optional<double> sin = sinClasificar())
        r.filas << ResumenFiscal::Fila{tr("Not deducted"), tr("Unclassified expenses"), *sin, false, pistaSinClasificar(), {}, {}};
    if (avisoMillasYGastosReales())
        r.notas << textoAvisoMillas();
    // This closing note is always added last, after any mileage warning.
    r.notas << tr("An estimate from the transactions recorded in Ordavi Finance; check it with your tax preparer.");
    return r;
}
