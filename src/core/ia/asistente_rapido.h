#pragma once

#include "database/modelos/categoria.h"
#include "database/modelos/transaccion.h"
#include "ia/interprete_rapido.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

struct RespuestaConsulta {
    TipoConsulta tipo = TipoConsulta::saldoTotal;
    double valor = 0;
    // The account or category the answer is about, as stored.
    std::optional<QString> nombre;
    // False when the named account or category does not exist, or when there
    // was nothing to rank.
    bool hayDatos = false;
    Periodo periodo = Periodo::esteMes;
    // `nombre` as the user sees it (a seeded category in the interface
    // language); the same as `nombre` otherwise.
    std::optional<QString> nombreMostrado;
    bool operator==(const RespuestaConsulta &) const = default;
};

// The database side of the quick assistant, across every space. No state
// between calls: each reads the ledger afresh. Repository errors propagate.
class AsistenteRapido {
public:
    // How a category is shown (a seeded one by its name in the interface
    // language). The interpreter also matches that name; answers and
    // proposals keep the stored one.
    using NombreMostrado = std::function<QString(const Categoria &)>;
    explicit AsistenteRapido(NombreMostrado nombreMostrado = {});

    // The user's active account names and active categories of active
    // spaces, handed to the interpreter.
    Interpretacion interpretar(const QString &texto) const;
    RespuestaConsulta calcular(const IntencionConsulta &consulta) const;
    // The most recently recorded transaction of any kind, whatever its date.
    std::optional<Transaccion> ultimaTransaccion() const;
    // As the transaction list deletes: its receipts go with it.
    void borrar(qint64 id) const;

    // First and last day of the period's month.
    static QPair<QDate, QDate> rangoPeriodo(Periodo periodo, const QDate &hoy);

    // Active categories of active spaces: spaces by order then name,
    // categories income first then by name.
    static QList<Categoria> _categoriasActivas();

private:
    QString _mostrado(const Categoria &c) const;
    std::optional<QString> _nombreCategoria(const QList<Categoria> &categorias, std::optional<qint64> id) const;

    NombreMostrado _nombreMostrado;
};
