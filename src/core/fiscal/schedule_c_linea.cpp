/*
 * Backs each Schedule C line value with a table row holding its stored code and its translatable
 * English name. The table is indexed directly by the enum value, so a lookup is one array access.
 * Two compile-time checks keep the table the same length and order as the enum. codigo reads a row
 * and desdeCadena scans the rows to go back from a code. The list builders walk the table, so they
 * return lines in declaration order.
 */
#include "fiscal/schedule_c_linea.h"

#include <QCoreApplication>
#include <iterator>

namespace {

// One table row: the value it describes, its stored code, and its English name marked for
// translation in the ScheduleCLinea context.
struct Definicion {
    ScheduleCLinea::Valor valor;
    const char *codigo;
    const char *nombre;
};

// In declaration order.
constexpr Definicion kLineas[] = {
    {ScheduleCLinea::ingresos, "ingresos", QT_TRANSLATE_NOOP("ScheduleCLinea", "Business Income")},
    {ScheduleCLinea::advertising, "advertising", QT_TRANSLATE_NOOP("ScheduleCLinea", "Advertising")},
    {ScheduleCLinea::carAndTruck, "carAndTruck", QT_TRANSLATE_NOOP("ScheduleCLinea", "Car & Truck")},
    {ScheduleCLinea::commissionsFees, "commissionsFees", QT_TRANSLATE_NOOP("ScheduleCLinea", "Commissions & Fees")},
    {ScheduleCLinea::contractLabor, "contractLabor", QT_TRANSLATE_NOOP("ScheduleCLinea", "Contract Labor")},
    {ScheduleCLinea::depreciation, "depreciation", QT_TRANSLATE_NOOP("ScheduleCLinea", "Depreciation")},
    {ScheduleCLinea::employeeBenefits, "employeeBenefits", QT_TRANSLATE_NOOP("ScheduleCLinea", "Employee Benefits")},
    {ScheduleCLinea::insurance, "insurance", QT_TRANSLATE_NOOP("ScheduleCLinea", "Insurance (non-health)")},
    {ScheduleCLinea::interestMortgage, "interestMortgage", QT_TRANSLATE_NOOP("ScheduleCLinea", "Interest — Mortgage")},
    {ScheduleCLinea::interestOther, "interestOther", QT_TRANSLATE_NOOP("ScheduleCLinea", "Interest — Other")},
    {ScheduleCLinea::legalProfessional, "legalProfessional", QT_TRANSLATE_NOOP("ScheduleCLinea", "Legal & Professional")},
    {ScheduleCLinea::officeExpense, "officeExpense", QT_TRANSLATE_NOOP("ScheduleCLinea", "Office Expense")},
    {ScheduleCLinea::rentLeaseVehicles, "rentLeaseVehicles", QT_TRANSLATE_NOOP("ScheduleCLinea", "Rent/Lease — Vehicles")},
    {ScheduleCLinea::rentLeaseProperty, "rentLeaseProperty", QT_TRANSLATE_NOOP("ScheduleCLinea", "Rent/Lease — Property")},
    {ScheduleCLinea::repairsMaintenance, "repairsMaintenance", QT_TRANSLATE_NOOP("ScheduleCLinea", "Repairs & Maintenance")},
    {ScheduleCLinea::supplies, "supplies", QT_TRANSLATE_NOOP("ScheduleCLinea", "Supplies")},
    {ScheduleCLinea::taxesLicenses, "taxesLicenses", QT_TRANSLATE_NOOP("ScheduleCLinea", "Taxes & Licenses")},
    {ScheduleCLinea::travel, "travel", QT_TRANSLATE_NOOP("ScheduleCLinea", "Travel")},
    {ScheduleCLinea::meals, "meals", QT_TRANSLATE_NOOP("ScheduleCLinea", "Meals (50% deductible)")},
    {ScheduleCLinea::utilities, "utilities", QT_TRANSLATE_NOOP("ScheduleCLinea", "Utilities")},
    {ScheduleCLinea::wages, "wages", QT_TRANSLATE_NOOP("ScheduleCLinea", "Wages")},
    {ScheduleCLinea::otherExpenses, "otherExpenses", QT_TRANSLATE_NOOP("ScheduleCLinea", "Other Expenses")},
};

// Adding an enum value without a row fails here; the count holds only while otherExpenses stays
// the last value.
static_assert(std::size(kLineas) == ScheduleCLinea::otherExpenses + 1, "every line has its definition");

// Evaluated at compile time: row i must hold value i, because definicion indexes the table by the
// value itself.
constexpr bool enOrden()
{
    for (std::size_t i = 0; i < std::size(kLineas); ++i)
        if (kLineas[i].valor != static_cast<ScheduleCLinea::Valor>(i))
            return false;
    return true;
}
static_assert(enOrden(), "definitions follow the declaration order");

// Precondition: v is one of the declared values; the asserts above make row v the row for v.
const Definicion &definicion(ScheduleCLinea::Valor v)
{
    return kLineas[v];
}

} // namespace

QString ScheduleCLinea::codigo() const
{
    return QString::fromLatin1(definicion(_valor).codigo);
}

QString ScheduleCLinea::nombreLocalizado() const
{
    // The English name is the translation source, so with no translation installed it comes back
    // unchanged.
    return QCoreApplication::translate("ScheduleCLinea", definicion(_valor).nombre);
}

// Linear scan over the 22 codes. Any code that is not an exact match, an empty string included,
// maps to otherExpenses rather than failing, so "Advertising" with a capital gives otherExpenses.
std::optional<ScheduleCLinea> ScheduleCLinea::desdeCadena(const std::optional<QString> &codigo)
{
    if (!codigo)
        return std::nullopt;
    for (const Definicion &d : kLineas)
        if (*codigo == QLatin1String(d.codigo))
            return ScheduleCLinea(d.valor);
    return ScheduleCLinea(otherExpenses);
}

// Table order is declaration order, so the result runs from advertising to otherExpenses: 21
// lines.
QList<ScheduleCLinea> ScheduleCLinea::soloGastos()
{
    QList<ScheduleCLinea> r;
    for (const Definicion &d : kLineas)
        if (d.valor != ingresos)
            r << ScheduleCLinea(d.valor);
    return r;
}

// All 22 lines, with ingresos first.
QList<ScheduleCLinea> ScheduleCLinea::todas()
{
    QList<ScheduleCLinea> r;
    for (const Definicion &d : kLineas)
        r << ScheduleCLinea(d.valor);
    return r;
}
