/*
 * Loads what the recurring screen needs and holds the dialog's rules as free functions over plain
 * values, so they work without widgets. Loading reads templates, accounts and spaces through their
 * repositories in that order. The rules pick the initial account, space, category and date from an
 * edited template or the first offered item, check the typed amount and description, and turn a
 * filled-in Entrada into the TransaccionRecurrente to write.
 */
#include "features/recurrentes/datos_recurrentes.h"

#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/transaccion_recurrente_repositorio.h"
#include "utilidades/dinero.h"
#include "utilidades/fechas.h"
#include "utilidades/nombres.h"
#include "utilidades/numero_campo.h"

#include <QCoreApplication>

namespace {

// Matches by id; an absent id is never found, so a template without a space or category falls
// through to the caller's default.
template <typename T>
bool contiene(const QList<T> &lista, std::optional<qint64> id)
{
    if (!id)
        return false;
    for (const T &e : lista)
        if (e.id == id)
            return true;
    return false;
}

} // namespace

// Linear search over the loaded accounts; any id not among them yields "?".
QString DatosRecurrentes::nombreCuenta(qint64 cuentaId) const
{
    for (const Cuenta &c : cuentas)
        if (c.id == cuentaId)
            return c.nombre;
    return QStringLiteral("?");
}

DatosRecurrentes DatosRecurrentes::cargar()
{
    DatosRecurrentes d;
    d.plantillas = TransaccionRecurrenteRepositorio().obtenerTodos();
    d.cuentas = CuentaRepositorio().obtenerTodos();
    d.ambitos = AmbitoRepositorio().obtenerTodos();
    return d;
}

namespace reglas_recurrente {

std::optional<double> leerMonto(const QString &texto)
{
    return dinero::leerMonto(texto).monto;
}

QString validarMonto(const QString &texto)
{
    const dinero::LecturaMonto l = dinero::leerMonto(texto);
    if (!l.error)
        return QString();
    // Unreadable and non-positive amounts share one message; any other error keeps the wording
    // dinero::mensaje gives it.
    if (*l.error == dinero::ErrorMonto::ilegible || *l.error == dinero::ErrorMonto::noPositivo)
        return QCoreApplication::translate("DialogoRecurrente", "Enter a valid amount greater than 0");
    return dinero::mensaje(*l.error);
}

QString pedirAcortar()
{
    return QCoreApplication::translate("DialogoRecurrente", "Shorten the description to %1 characters or fewer.")
        .arg(nombres::kLongitudMaxima);
}

QString validarDescripcion(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return QCoreApplication::translate("DialogoRecurrente", "Enter a description");
    return nombres::excede(texto) ? pedirAcortar() : QString();
}

QString montoParaCampo(double monto)
{
    return numero_campo::escribir(monto);
}

std::optional<qint64> cuentaInicial(const std::optional<TransaccionRecurrente> &plantilla, const QList<Cuenta> &cuentas)
{
    if (cuentas.isEmpty())
        return std::nullopt;
    // Example: accounts 4 and 7 with a template on account 9 gives 4, the first listed, because 9
    // is not offered.
    if (plantilla && contiene(cuentas, std::optional<qint64>(plantilla->cuentaId)))
        return plantilla->cuentaId;
    return cuentas.first().id;
}

std::optional<qint64> ambitoInicial(const std::optional<TransaccionRecurrente> &plantilla, const QList<Ambito> &ambitos)
{
    if (ambitos.isEmpty())
        return std::nullopt;
    if (plantilla && contiene(ambitos, plantilla->ambitoId))
        return plantilla->ambitoId;
    return ambitos.first().id;
}

std::optional<qint64> categoriaTrasCargar(std::optional<qint64> elegida, const QList<Categoria> &ofrecidas,
                                          const std::optional<TransaccionRecurrente> &plantilla)
{
    // Runs after every category reload, so a choice no longer offered is cleared first and the
    // template's category can fill in again below.
    if (elegida && !contiene(ofrecidas, elegida))
        elegida.reset();
    // Only an edited template that has a category gets a fallback to the first offered one.
    if (!elegida && plantilla && plantilla->categoriaId) {
        if (contiene(ofrecidas, plantilla->categoriaId))
            return plantilla->categoriaId;
        if (!ofrecidas.isEmpty())
            return ofrecidas.first().id;
    }
    return elegida;
}

QDate fechaInicial(const std::optional<TransaccionRecurrente> &plantilla, const QDate &hoy)
{
    if (plantilla) {
        const QDate d = fechas::desdeTexto(plantilla->proximaFecha);
        if (d.isValid())
            return d;
    }
    return hoy;
}

TransaccionRecurrente construir(const Entrada &entrada, const std::optional<TransaccionRecurrente> &editada,
                                const QString &ahora)
{
    TransaccionRecurrente r;
    // Editing starts from a copy of the stored template, so fields not set below keep their stored
    // values; a new template starts active, created at ahora.
    if (editada)
        r = *editada;
    else {
        r.activa = true;
        r.creadoEn = ahora;
    }
    r.descripcion = entrada.descripcion.trimmed();
    // An unreadable amount would be stored as 0, and a missing account as id 0.
    r.monto = leerMonto(entrada.monto).value_or(0);
    r.tipo = entrada.tipo;
    r.cuentaId = entrada.cuentaId.value_or(0);
    r.categoriaId = entrada.categoriaId;
    r.ambitoId = entrada.ambitoId;
    r.frecuencia = entrada.frecuencia;
    r.proximaFecha = fechas::textoFecha(entrada.fecha);
    const QString notas = entrada.notas.trimmed();
    // Blank or whitespace-only notes are stored as absent, not as an empty string.
    r.notas = notas.isEmpty() ? std::nullopt : std::optional<QString>(notas);
    return r;
}

TransaccionRecurrente alternarActiva(const TransaccionRecurrente &plantilla)
{
    return plantilla.copyWith(std::nullopt, !plantilla.activa);
}

} // namespace reglas_recurrente
