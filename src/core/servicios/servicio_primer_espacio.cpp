/*
 * Writes the first-start setup in one database transaction: a space, an optional account, and the
 * ticked expense and income categories. Names are validated before the transaction opens. A
 * personal space with the same name is reused, and a category is skipped when that space already
 * holds it, matched by seed code or name. New categories take order numbers after the existing
 * ones.
 */
#include "servicios/servicio_primer_espacio.h"

#include "database/base_datos.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/sql.h"
#include "utilidades/fechas.h"
#include "utilidades/nombres.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

const QString kPersonal = QStringLiteral("personal");

// The first in the spaces' own order, so the onboarding fills the space
// every screen opens on.
std::optional<qint64> espacioExistente(const QString &nombre)
{
    // The first space of type personal whose name matches under nombres::iguales wins.
    for (const Ambito &a : AmbitoRepositorio().obtenerTodos())
        if (a.tipo == kPersonal && nombres::iguales(a.nombre, nombre))
            return a.id;
    return std::nullopt;
}

} // namespace

qint64 ServicioPrimerEspacio::crear(const PrimerEspacio &datos) const
{
    const QString nombreEspacio = datos.nombreEspacio.trimmed();
    // Only the space name is required; an empty account name just means no account is created.
    if (nombreEspacio.isEmpty())
        throw std::invalid_argument("a space needs a name");
    const QString nombreCuenta = datos.nombreCuenta.trimmed();
    // The limits apply to the trimmed names, checked before any write.
    if (nombres::excede(nombreEspacio) || nombres::excede(nombreCuenta))
        throw std::invalid_argument("a name is longer than the limit");
    // One timestamp is shared by every row written here.
    const QString ahora = fechas::ahoraIso();
    qint64 ambitoId = 0;
    sql::enTransaccion(BaseDatos::instancia().db(), [&] {
        CategoriaRepositorio categorias;
        QList<Categoria> existentes;
        // A reused space brings its categories, for de-duplication and ordering. A new space
        // leaves existentes empty, so every ticked name is created from order 0.
        if (const std::optional<qint64> id = espacioExistente(nombreEspacio)) {
            ambitoId = *id;
            existentes = categorias.obtenerPorAmbito(ambitoId);
        } else {
            Ambito ambito;
            ambito.nombre = nombreEspacio;
            ambito.tipo = kPersonal;
            ambito.activo = true;
            ambito.orden = 0;
            ambito.creadoEn = ahora;
            ambitoId = AmbitoRepositorio().crear(ambito);
        }

        if (!nombreCuenta.isEmpty()) {
            Cuenta cuenta;
            cuenta.nombre = nombreCuenta;
            cuenta.tipo = datos.tipoCuenta;
            cuenta.saldoInicial = datos.saldoInicial;
            cuenta.moneda = QStringLiteral("USD");
            cuenta.activa = true;
            cuenta.creadoEn = ahora;
            CuentaRepositorio().crear(cuenta);
        }

        // In a space that has categories the new ones follow them.
        qint64 orden = 0;
        // For example, existing orders 0, 3 and 1 make the first new category order 4.
        for (const Categoria &c : existentes)
            orden = std::max(orden, c.orden + 1);
        // A ticked name is already present when an existing category of the same type carries its
        // mapped seed code, or has the same name under nombres::iguales.
        auto yaEsta = [&](const QString &nombre, const QString &tipo) {
            const QString codigo = datos.codigosSemilla.value(nombre);
            return std::any_of(existentes.cbegin(), existentes.cend(), [&](const Categoria &c) {
                return c.tipo == tipo && ((!codigo.isEmpty() && c.codigoSemilla == codigo) || nombres::iguales(c.nombre, nombre));
            });
        };
        auto crearCategoria = [&](const QString &nombre, const QString &tipo) {
            if (yaEsta(nombre, tipo))
                return;
            Categoria c;
            c.ambitoId = ambitoId;
            c.nombre = nombre;
            c.tipo = tipo;
            c.activa = true;
            // The counter only advances for categories actually created, so skipped names leave no
            // gaps.
            c.orden = orden++;
            c.creadoEn = ahora;
            categorias.crear(c);
        };
        // Expenses are created before incomes, so incomes get the higher order numbers.
        for (const QString &nombre : datos.gastos)
            crearCategoria(nombre, QStringLiteral("gasto"));
        for (const QString &nombre : datos.ingresos)
            crearCategoria(nombre, QStringLiteral("ingreso"));
    });
    // ambitoId was set inside the lambda; it is returned only after the transaction committed.
    return ambitoId;
}
