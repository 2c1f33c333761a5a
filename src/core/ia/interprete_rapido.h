#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <variant>

// What the quick assistant's command bar understands of one typed line, by
// local rules only: a question, a transaction to propose, a request to delete
// the last transaction, or nothing.

enum class TipoConsulta {
    saldoCuenta,
    saldoTotal,
    gastoCategoriaMes,
    gastosMes,
    ingresosMes,
    topGastosMes,
    balanceAnio,
};

enum class Periodo { esteMes, mesPasado };

struct IntencionConsulta {
    TipoConsulta tipo = TipoConsulta::saldoTotal;
    // The matched account or category name as stored.
    std::optional<QString> nombre;
    Periodo periodo = Periodo::esteMes;
    bool operator==(const IntencionConsulta &) const = default;
};

// Keys: "tipo" ("gasto"/"ingreso"), "monto" (double), "categoria" (stored
// name), "descripcion", and "cuenta" / "fecha" ("yyyy-MM-dd") when found.
struct IntencionTransaccion {
    QVariantMap argumentos;
    bool operator==(const IntencionTransaccion &) const = default;
};

struct IntencionBorrarUltima {
    bool operator==(const IntencionBorrarUltima &) const = default;
};

struct NoEntendido {
    bool operator==(const NoEntendido &) const = default;
};

using Interpretacion = std::variant<NoEntendido, IntencionConsulta, IntencionTransaccion, IntencionBorrarUltima>;

// A category the interpreter may name. `alias` are other names the user sees
// it by (a seeded category's name in the interface language); a match on one
// still gives the stored name.
struct CategoriaInterprete {
    QString nombre;
    QString tipo;
    QStringList alias;
};

// Stateless and synchronous; reads no database. Spanish rules first, then the
// same rules with English words, so a Spanish sentence means what it always
// meant.
class InterpreteRapido {
public:
    // Takes "now" once from the clock. Never throws on any text: a day count
    // too large for a date ends as NoEntendido.
    static Interpretacion interpretar(const QString &texto, const QList<CategoriaInterprete> &categorias,
                                      const QStringList &cuentas);
    static Interpretacion interpretar(const QString &texto, const QList<CategoriaInterprete> &categorias,
                                      const QStringList &cuentas, const QDate &hoy);

    // Lower case, trimmed, accents dropped; nothing else changes.
    static QString _normalizar(const QString &texto);
    // The word occurs with no a-z / 0-9 character right before or after it.
    static bool _contienePalabra(const QString &texto, const QString &palabra);
    // The longest name contained as a whole word; the first on equal length.
    static std::optional<QString> _mejorCoincidencia(const QString &texto, const QStringList &candidatos);
    // Rounded to cents; none when there is no number above 0.
    static std::optional<double> _extraerMonto(const QString &textoNormalizado);
    static bool _esIngreso(const QString &textoNormalizado);
};
