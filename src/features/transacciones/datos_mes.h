#pragma once

#include "database/modelos/transaccion.h"
#include "utilidades/dinero.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// One day of the list: the stored date text and that day's transactions.
using GrupoDia = QPair<QString, QList<Transaccion>>;

// What the month's list filters by. Filters survive month changes.
struct FiltrosTransacciones {
    QString busqueda;
    std::optional<QString> tipo;
    std::optional<qint64> cuentaId;
    std::optional<qint64> categoriaId;

    // Search text or any of the three filters.
    bool activos() const;
    // Type, account or category (the search alone does not count).
    bool algunFiltro() const;
    // Plain lower-case substring search (accents count, nothing trimmed); a
    // transfer belongs to its origin account only.
    bool pasa(const Transaccion &t) const;
    // The search's part of pasa(), with the search text already lower-cased:
    // every search, in a month or across the ledger, matches by this rule.
    static bool coincide(const QString &descripcion, const QString &busquedaMinuscula);
    QList<Transaccion> aplicar(const QList<Transaccion> &transacciones) const;
};

// Income and expenses are sums of whole cents, so the net is too.
struct ResumenMes {
    double ingresos = 0;
    double gastos = 0;
    double neto() const { return dinero::redondear(ingresos - gastos); }
};

// One loaded month of the transaction list. Loading needs no widgets, so the
// benchmark can time it.
struct DatosMes {
    // fecha descending, then id descending.
    QList<Transaccion> transacciones;
    double ingresos = 0;
    double gastos = 0;
    // Every account and every category of every space, archived ones too;
    // seeded categories under their name in the interface language.
    QHash<qint64, QString> nombresCuentas;
    QHash<qint64, QString> nombresCategorias;
    bool hayCuentaActiva = false;

    // From the first to the last day of `mes`'s month. Throws what the
    // repositories throw.
    static DatosMes cargar(const QDate &mes);

    QList<GrupoDia> porDia() const { return porDia(transacciones); }
    // Grouped by date text in order of first appearance; each day keeps the
    // order of its transactions.
    static QList<GrupoDia> porDia(const QList<Transaccion> &transacciones);
    // Transfers count in neither figure.
    static ResumenMes resumir(const QList<Transaccion> &transacciones);
};
