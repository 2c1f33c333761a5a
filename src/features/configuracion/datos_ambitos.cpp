/*
 * Loads the spaces for the screen and holds the space dialog's rules apart from any widget. These
 * are the type labels, checking a name against the other loaded spaces, and building the space to
 * save from the typed fields.
 */
#include "features/configuracion/datos_ambitos.h"

#include "database/repositorios/ambito_repositorio.h"
#include "utilidades/nombres.h"

#include <QCoreApplication>

namespace {

} // namespace

DatosAmbitos DatosAmbitos::cargar()
{
    return {AmbitoRepositorio().obtenerTodos()};
}

namespace reglas_ambito {

bool esNegocio(const QString &tipo)
{
    // Any type other than kPersonal counts as business, including an empty or unknown one.
    return tipo != kPersonal;
}

QString etiquetaTipo(const QString &tipo)
{
    return esNegocio(tipo) ? QCoreApplication::translate("DialogoAmbito", "Business")
                           : QCoreApplication::translate("DialogoAmbito", "Personal");
}

QString pedirAcortar()
{
    return QCoreApplication::translate("DialogoAmbito", "Shorten the name to %1 characters or fewer.").arg(nombres::kLongitudMaxima);
}

QString validarNombre(const QString &nombre, const QString &tipo, const QList<Ambito> &cargados, std::optional<qint64> editado)
{
    // Only active spaces of the same type compete, and the edited one is left out by id. Keeping
    // its own name therefore passes, and a personal space and a business space may share a name.
    QStringList otros;
    for (const Ambito &a : cargados)
        if (a.activo && a.id != editado && a.tipo == tipo)
            otros << a.nombre;
    switch (nombres::revisar(nombre, otros)) {
    case nombres::Problema::vacio:
        return QCoreApplication::translate("DialogoAmbito", "Name is required.");
    case nombres::Problema::corto:
        // The number in this message is written out in the text and is not read from
        // nombres::kLongitudMinima.
        return QCoreApplication::translate("DialogoAmbito", "Name must be at least 2 characters.");
    case nombres::Problema::largo:
        return pedirAcortar();
    case nombres::Problema::repetido:
        return QCoreApplication::translate("DialogoAmbito", "A space with that name and type already exists.");
    case nombres::Problema::ninguno:
        break;
    }
    // An empty text means the name is accepted.
    return {};
}

Ambito construir(const Entrada &entrada, const std::optional<Ambito> &editado, const QString &ahora)
{
    const QString descripcionLimpia = entrada.descripcion.trimmed();
    const std::optional<QString> descripcion =
        descripcionLimpia.isEmpty() ? std::nullopt : std::optional<QString>(descripcionLimpia);
    const QString nombre = entrada.nombre.trimmed();
    if (editado)
        return editado->copyWith(nombre, entrada.tipo, descripcion);
    Ambito a;
    a.nombre = nombre;
    a.tipo = entrada.tipo;
    a.descripcion = descripcion;
    a.activo = true;
    a.orden = 0;
    a.creadoEn = ahora;
    return a;
}

} // namespace reglas_ambito
