#pragma once

#include "database/modelos/categoria.h"
#include "utilidades/dinero.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// A typed transaction checked against the user's data: a real category,
// space and account, ready to be recorded once the user confirms.
struct PropuestaTransaccion {
    QString tipo;
    double monto = 0;
    // At most 200 code units.
    QString descripcion;
    QString fecha;
    qint64 categoriaId = 0;
    QString categoriaNombre;
    qint64 ambitoId = 0;
    qint64 cuentaId = 0;
    QString cuentaNombre;
    // The category as the user sees it (a seeded one in the interface
    // language); the stored name otherwise.
    QString categoriaMostrada;
    bool operator==(const PropuestaTransaccion &) const = default;
};

struct ResultadoValidacion {
    std::optional<PropuestaTransaccion> propuesta;
    // Why the map was refused, as JSON {"error": …} in Spanish; empty when
    // there is a proposal.
    QString motivo;
    // Set when the amount broke the rules of every typed amount, so the
    // screen can say which (dinero::mensaje).
    std::optional<dinero::ErrorMonto> errorMonto;
};

// Checks the argument map of a typed transaction and records an accepted
// proposal. Reads through the repositories on each call; their errors
// propagate.
class HerramientasIA {
public:
    using NombreMostrado = std::function<QString(const Categoria &)>;
    explicit HerramientasIA(NombreMostrado nombreMostrado = {});

    // Never throws on bad arguments: a refusal is a result without proposal
    // (and its reason, also logged).
    ResultadoValidacion validarCrearTransaccion(const QVariantMap &argumentos) const;
    // Records the proposal as it stands, its date included; the new id.
    qint64 ejecutarPropuesta(const PropuestaTransaccion &propuesta) const;

    // Distinct names of the active categories of the type, first seen first.
    QStringList _nombresCategorias(const QString &tipo) const;

private:
    NombreMostrado _nombreMostrado;
};
