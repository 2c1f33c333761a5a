#pragma once

#include <QList>
#include <QString>
#include <optional>

// A line of the US Schedule C form that a category can be assigned to. The
// stored code is the value's name exactly as written below, and the
// declaration order is the order of every list of lines.
class ScheduleCLinea {
public:
    enum Valor {
        ingresos, // the one income line
        advertising,
        carAndTruck,
        commissionsFees,
        contractLabor,
        depreciation,
        employeeBenefits,
        insurance,
        interestMortgage,
        interestOther,
        legalProfessional,
        officeExpense,
        rentLeaseVehicles,
        rentLeaseProperty,
        repairsMaintenance,
        supplies,
        taxesLicenses,
        travel,
        meals,
        utilities,
        wages,
        otherExpenses,
    };

    constexpr ScheduleCLinea(Valor valor) : _valor(valor) {}
    constexpr Valor valor() const { return _valor; }

    QString codigo() const;
    // The name in the installed language.
    QString nombreLocalizado() const;

    // None for no code; the line whose code matches exactly (case-sensitive);
    // otherExpenses for any other text.
    static std::optional<ScheduleCLinea> desdeCadena(const std::optional<QString> &codigo);
    // Every line but ingresos, in declaration order.
    static QList<ScheduleCLinea> soloGastos();
    static QList<ScheduleCLinea> todas();

    // Not a line: the key of the expense sums whose category has no line.
    static constexpr const char *kSinClasificar = "_sin_clasificar";

    constexpr bool operator==(const ScheduleCLinea &) const = default;

private:
    Valor _valor;
};
