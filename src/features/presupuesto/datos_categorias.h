#pragma once

#include "database/modelos/ambito.h"
#include "database/modelos/categoria.h"
#include "fiscal/schedule_c_linea.h"

#include <QList>
#include <QString>
#include <optional>

// The spaces the categories screen chooses among, and the one chosen.
struct AmbitosCategorias {
    QList<Ambito> ambitos;
    std::optional<Ambito> elegido;

    // The active spaces; keeps `preferido` when it is still active, else
    // chooses the first (none when there is no space). Throws what the
    // repository throws.
    static AmbitosCategorias cargar(std::optional<qint64> preferido = std::nullopt);
};

// One space's active categories: income first, then expenses, each by name.
struct DatosCategorias {
    QList<Categoria> categorias;

    static DatosCategorias cargar(qint64 ambitoId);
};

// What the category dialog checks and writes, without the dialog.
namespace reglas_categoria {

inline const QString kIngreso = QStringLiteral("ingreso");
inline const QString kGasto = QStringLiteral("gasto");

// "Income" for "ingreso", "Expense" for anything else.
QString etiquetaTipo(const QString &tipo);

// Only business spaces offer the tax line.
bool ofreceLineaFiscal(const Ambito &ambito);
// The lines the drop-down offers after "Unclassified": the income line, then
// every expense line, whatever the category's type.
QList<ScheduleCLinea> lineasOfrecidas();
// What the card's tag says for a stored code: none without a code, the
// other-expenses line for a code that names no line.
std::optional<QString> etiquetaLinea(const std::optional<QString> &codigo);

// Under a name longer than the limit, from the moment the dialog opens.
QString pedirAcortar();

// The message under the name field, or empty. Another active category of
// the same space and of the type chosen now, compared by stored name,
// trimmed and case-folded.
QString validarNombre(const QString &nombre, const QString &tipo, qint64 ambitoId, const QList<Categoria> &cargadas,
                      std::optional<qint64> editada);

// The name the dialog starts with: an edited category's name as shown in the
// interface language (a seeded one's fixed name), else empty.
QString nombreInicial(const std::optional<Categoria> &categoria);

struct Entrada {
    QString nombre;
    QString tipo;
    std::optional<ScheduleCLinea> linea;
    // Whether the dialog offered the line; a personal space keeps the line
    // the category had.
    bool lineaOfrecida = false;
};

// A new category (no icon, colour or seed code), or the edited one with its
// name, type and line replaced. Renaming drops the seed code: from then on
// the stored name shows in every language.
Categoria construir(const Entrada &entrada, qint64 ambitoId, const std::optional<Categoria> &editada,
                    const QString &nombreInicial, const QString &ahora);

} // namespace reglas_categoria
