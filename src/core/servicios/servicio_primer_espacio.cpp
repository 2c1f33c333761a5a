#include "servicios/servicio_primer_espacio.h"

#include "database/base_datos.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/sql.h"
#include "utilidades/fechas.h"

#include <stdexcept>

qint64 ServicioPrimerEspacio::crear(const PrimerEspacio &datos) const
{
    const QString nombreEspacio = datos.nombreEspacio.trimmed();
    if (nombreEspacio.isEmpty())
        throw std::invalid_argument("a space needs a name");
    const QString ahora = fechas::ahoraIso();
    const QString nombreCuenta = datos.nombreCuenta.trimmed();
    qint64 ambitoId = 0;
    sql::enTransaccion(BaseDatos::instancia().db(), [&] {
        Ambito ambito;
        ambito.nombre = nombreEspacio;
        ambito.tipo = QStringLiteral("personal");
        ambito.activo = true;
        ambito.orden = 0;
        ambito.creadoEn = ahora;
        ambitoId = AmbitoRepositorio().crear(ambito);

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

        CategoriaRepositorio categorias;
        qint64 orden = 0;
        auto crearCategoria = [&](const QString &nombre, const QString &tipo) {
            Categoria c;
            c.ambitoId = ambitoId;
            c.nombre = nombre;
            c.tipo = tipo;
            c.activa = true;
            c.orden = orden++;
            c.creadoEn = ahora;
            categorias.crear(c);
        };
        for (const QString &nombre : datos.gastos)
            crearCategoria(nombre, QStringLiteral("gasto"));
        for (const QString &nombre : datos.ingresos)
            crearCategoria(nombre, QStringLiteral("ingreso"));
    });
    return ambitoId;
}
