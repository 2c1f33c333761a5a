#pragma once

#include <QString>
#include <QStringList>

// What the first start asks for: one space, optionally an account, and the
// categories the user ticked.
struct PrimerEspacio {
    QString nombreEspacio;
    QString nombreCuenta; // empty: no account yet
    QString tipoCuenta;
    double saldoInicial = 0;
    QStringList gastos;
    QStringList ingresos;
};

// Writes the ledger's first space.
class ServicioPrimerEspacio {
public:
    // The space, its account and categories in one transaction: a failure
    // leaves nothing behind, so trying again cannot make a second space.
    // Names are trimmed; an empty space name is refused (std::invalid_argument)
    // before anything is written. Returns the space's id.
    qint64 crear(const PrimerEspacio &datos) const;
};
