#pragma once

#include "database/modelos/ambito.h"

#include <QList>
#include <QString>
#include <optional>

// What the spaces screen shows: the active spaces by order, then name.
struct DatosAmbitos {
    QList<Ambito> ambitos;

    // Throws what the repository throws.
    static DatosAmbitos cargar();
};

// What the space dialog checks and writes, without the dialog.
namespace reglas_ambito {

inline const QString kPersonal = QStringLiteral("personal");
inline const QString kNegocio = QStringLiteral("negocio");

// "Personal" for "personal", "Business" for any other type.
QString etiquetaTipo(const QString &tipo);
bool esNegocio(const QString &tipo);

// Under a name longer than the limit, from the moment the dialog opens.
QString pedirAcortar();

// The message under the name field, or empty: another loaded space of the
// chosen type with the same name, trimmed and case-folded, is a duplicate.
QString validarNombre(const QString &nombre, const QString &tipo, const QList<Ambito> &cargados,
                      std::optional<qint64> editado);

struct Entrada {
    QString nombre;
    QString tipo;
    QString descripcion;
};

// A new active space at order 0, or the edited one with only its name, type
// and description replaced (an emptied description is removed).
Ambito construir(const Entrada &entrada, const std::optional<Ambito> &editado, const QString &ahora);

} // namespace reglas_ambito
