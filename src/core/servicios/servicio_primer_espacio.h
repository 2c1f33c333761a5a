#pragma once

#include <QHash>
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
    // The seeded category a ticked name stands for ("Food": "seed_food"),
    // so a space that already holds it does not get it twice.
    QHash<QString, QString> codigosSemilla;
};

// Writes the ledger's first space.
class ServicioPrimerEspacio {
public:
    // The space, its account and categories in one transaction: a failure
    // leaves nothing behind, so trying again cannot make a second space.
    // Names are trimmed; an empty space name, or a space or account name
    // over nombres::kLongitudMaxima, is refused (std::invalid_argument)
    // before anything is written.
    //
    // An active personal space of the same name (trimmed, case-folded) is
    // used instead of a new one: keeping the suggested "Personal" fills the
    // seeded space. Returns the id of the space written to.
    qint64 crear(const PrimerEspacio &datos) const;
};
