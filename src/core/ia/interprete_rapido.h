#pragma once

#include "utilidades/dinero.h"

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

// Keys: "tipo" ("gasto"/"ingreso"), "monto", "categoria" (stored name),
// "descripcion" (the category as the user sees it), and "cuenta" / "fecha"
// ("yyyy-MM-dd") when found. "monto" is a double in whole cents, or the
// figure as typed when the rules of every amount refuse it ("1e12"), so the
// proposal says why.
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
// still gives the stored name. `mostrado` is the name in the interface
// language, the description of a transaction in it (empty: `nombre`).
struct CategoriaInterprete {
    QString nombre;
    QString tipo;
    QStringList alias;
    QString mostrado;
};

// The first figure of a line: as typed, and as the rules of every typed
// amount read it.
struct MontoEnTexto {
    QString escrito;
    dinero::LecturaMonto lectura;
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
    // The first figure that is not an ordinal ("5th"); none when there is
    // none, or it is 0.
    static std::optional<MontoEnTexto> _extraerMonto(const QString &textoNormalizado);
    static bool _esIngreso(const QString &textoNormalizado);
};
