/*
 * Implements the form state behind the transaction screen. `cargar` reads spaces and accounts and
 * preselects the first of each. It then overlays the given transaction's type, date and ids only
 * where they still appear in the loaded lists, and loads categories and goals once a space is
 * chosen. The change methods empty the dependent lists and ids before reloading. Both reloads read
 * `ambitoId` and `tipo`, so those must be set before `cargarCategorias` or `cargarMetas` runs.
 */
#include "features/transacciones/estado_form_transaccion.h"
#include "ui/theme/estilo_categoria.h"

#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/meta_ahorro_repositorio.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

#include <cmath>

namespace {

template <typename T>
bool contiene(const QList<T> &lista, const std::optional<qint64> &id)
{
    if (!id)
        return false;
    for (const T &e : lista)
        if (e.id == id)
            return true;
    return false;
}

template <typename T>
std::optional<qint64> primero(const QList<T> &lista)
{
    return lista.isEmpty() ? std::nullopt : lista.first().id;
}

} // namespace

EstadoFormTransaccion EstadoFormTransaccion::cargar(const std::optional<Transaccion> &transaccion, bool duplicar)
{
    EstadoFormTransaccion e;
    e.transaccion = transaccion;
    e.duplicar = duplicar;
    e.ambitos = AmbitoRepositorio().obtenerTodos();
    e.cuentas = CuentaRepositorio().obtenerTodos();
    e.fecha = Reloj::hoy();
    e.ambitoId = primero(e.ambitos);
    e.cuentaId = primero(e.cuentas);

    if (transaccion) {
        const Transaccion &t = *transaccion;
        e.tipo = t.tipo;
        // A copy keeps today's date; an edit takes the stored date, and a stored text that does
        // not parse also leaves today.
        if (!duplicar) {
            const QDate guardada = fechas::desdeTexto(t.fecha);
            if (guardada.isValid())
                e.fecha = guardada;
        }
        // A stored space that is no longer listed clears the choice rather than falling back to
        // the first, so no categories or goals load; a transaction without a space keeps the first
        // one.
        if (t.ambitoId)
            e.ambitoId = contiene(e.ambitos, t.ambitoId) ? t.ambitoId : std::nullopt;
        // An archived account gives way to the first active one.
        if (contiene(e.cuentas, std::optional<qint64>(t.cuentaId)))
            e.cuentaId = t.cuentaId;
        if (t.cuentaDestinoId && contiene(e.cuentas, t.cuentaDestinoId))
            e.cuentaDestinoId = t.cuentaDestinoId;
    }

    if (e.ambitoId) {
        // Seeding `categoriaId` first lets `cargarCategorias` keep the stored category when the
        // space still has it.
        if (transaccion && transaccion->categoriaId)
            e.categoriaId = transaccion->categoriaId;
        e.cargarCategorias();
        e.cargarMetas();
        if (transaccion && transaccion->metaId && contiene(e.metas, transaccion->metaId))
            e.metaId = transaccion->metaId;
    }
    return e;
}

void EstadoFormTransaccion::cargarCategorias()
{
    const std::optional<qint64> elegida = categoriaId;
    categorias.clear();
    categoriaId.reset();
    if (!ambitoId)
        return;
    // A transfer asks for categories of every type; any other type passes its own name as the
    // filter.
    const std::optional<QString> tipoCategorias =
        tipo == TipoTransaccion::transferencia ? std::nullopt : std::optional<QString>(tipo);
    categorias = CategoriaRepositorio().obtenerPorAmbito(*ambitoId, true, tipoCategorias);
    EstiloCategoria::ordenar(categorias);
    // With the earlier choice 7: loaded ids {3, 7} keep 7, {3, 5} take 3, and an empty list leaves
    // nothing chosen. Sorting comes first so the fallback is the first in display order.
    categoriaId = contiene(categorias, elegida) ? elegida : primero(categorias);
}

void EstadoFormTransaccion::cargarMetas()
{
    const std::optional<qint64> elegida = metaId;
    metas.clear();
    metaId.reset();
    if (!ambitoId)
        return;
    metas = MetaAhorroRepositorio().obtenerPorAmbito(*ambitoId);
    if (contiene(metas, elegida))
        metaId = elegida;
}

void EstadoFormTransaccion::cambiarTipo(const QString &nuevo)
{
    tipo = nuevo;
    categorias.clear();
    // Resetting before `cargarCategorias` leaves it no earlier choice to keep, so the new type
    // always starts at its first category.
    categoriaId.reset();
    // Goals only belong to income, so any other type drops the chosen goal while keeping the list.
    if (tipo != TipoTransaccion::ingreso)
        metaId.reset();
    if (tipo != TipoTransaccion::transferencia)
        cargarCategorias();
}

// Same order as `cambiarTipo`: ids are reset first, so the new space gets its first category and
// no goal; goals reload even for transfers.
void EstadoFormTransaccion::cambiarAmbito(std::optional<qint64> id)
{
    ambitoId = id;
    categorias.clear();
    metas.clear();
    categoriaId.reset();
    metaId.reset();
    if (tipo != TipoTransaccion::transferencia)
        cargarCategorias();
    cargarMetas();
}

void EstadoFormTransaccion::cambiarCuentaOrigen(std::optional<qint64> id)
{
    cuentaId = id;
    // Only a clash moves the destination: with accounts 1, 2, 3, destination 2 and a new origin 2,
    // it becomes 1; if no other account exists it stays unset.
    if (cuentaDestinoId && cuentaDestinoId == cuentaId) {
        cuentaDestinoId.reset();
        for (const Cuenta &c : cuentas)
            if (c.id != cuentaId) {
                cuentaDestinoId = c.id;
                break;
            }
    }
}

QList<Cuenta> EstadoFormTransaccion::cuentasDestino() const
{
    QList<Cuenta> r;
    for (const Cuenta &c : cuentas)
        if (c.id != cuentaId)
            r << c;
    return r;
}

EstadoFormTransaccion::Validacion EstadoFormTransaccion::validar(const Entrada &entrada) const
{
    Validacion v;
    v.monto = dinero::leerMonto(entrada.monto).error;
    const QString descripcion = entrada.descripcion.trimmed();
    v.descripcionVacia = descripcion.isEmpty();
    v.descripcionLarga = descripcion.size() > kMaxDescripcion;
    v.notasLargas = entrada.notas.trimmed().size() > kMaxNotas;
    v.sinCuenta = !cuentaId;
    v.cuentasIguales = tipo == TipoTransaccion::transferencia && (!cuentaDestinoId || cuentaDestinoId == cuentaId);
    return v;
}

Transaccion EstadoFormTransaccion::construir(const Entrada &entrada) const
{
    Transaccion t;
    if (esEdicion())
        t.id = transaccion->id;
    t.fecha = fechas::textoFecha(fecha);
    t.descripcion = entrada.descripcion.trimmed();
    t.monto = dinero::leerMonto(entrada.monto).monto.value_or(0);
    t.tipo = tipo;
    t.cuentaId = cuentaId.value_or(0);
    if (tipo == TipoTransaccion::transferencia)
        t.cuentaDestinoId = cuentaDestinoId;
    else
        t.categoriaId = categoriaId;
    t.ambitoId = ambitoId;
    if (tipo == TipoTransaccion::ingreso)
        t.metaId = metaId;
    const QString notas = entrada.notas.trimmed();
    if (!notas.isEmpty())
        t.notas = notas;
    // An edit keeps its creation stamp and adds an update stamp; new entries and copies get a
    // fresh creation stamp only.
    if (esEdicion()) {
        t.creadoEn = transaccion->creadoEn;
        t.actualizadoEn = fechas::ahoraIso();
    } else {
        t.creadoEn = fechas::ahoraIso();
    }
    return t;
}

QString EstadoFormTransaccion::montoParaCampo(double monto)
{
    return dinero::paraCampo(monto);
}

QDate EstadoFormTransaccion::fechaMaxima(const QDate &hoy)
{
    // Year, month + 1 and day, as a calendar that rolls an overflowing day
    // into the following month (31 January -> 3 March).
    const QDate inicioMes = QDate(hoy.year(), hoy.month(), 1).addMonths(1);
    // The 15th gives the 15th of the next month; the 31st before a 30-day month gives the 1st of
    // the month after.
    return inicioMes.addDays(hoy.day() - 1);
}
