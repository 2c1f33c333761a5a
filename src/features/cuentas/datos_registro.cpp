/*
 * Builds an account's register page by page, latest row first, with each row's balance after it.
 * cargar reads the current balance, the account and category names, and the first page. cargarMas
 * reads the next page with leerSiguiente and appends it with agregar, which continues the running
 * balance from the balance before the last loaded row. Amounts are kept in whole cents, so the
 * repeated subtraction adds no floating-point drift.
 */
#include "features/cuentas/datos_registro.h"

#include "database/errores.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "ui/theme/estilo_categoria.h"
#include "utilidades/formato_moneda.h"

#include <cmath>

namespace reglas_registro {

qint64 centavos(double monto)
{
    // Rounds rather than truncating: 19.99 * 100 is slightly under 1999 in floating point, and
    // llround still gives 1999.
    return std::llround(monto * 100.0);
}

double dolares(qint64 centavos)
{
    return static_cast<double>(centavos) / 100.0;
}

// Walks back from the balance after the first movement: each row gets the balance after it, then
// that row's effect is removed. Example: 1000 with effects [200, -50] gives [1000, 800].
QList<qint64> saldosCorridos(qint64 saldoDespues, const QList<qint64> &efectos)
{
    QList<qint64> r;
    r.reserve(efectos.size());
    qint64 saldo = saldoDespues;
    for (qint64 efecto : efectos) {
        r << saldo;
        saldo -= efecto;
    }
    return r;
}

qint64 saldoAlFinalDe(qint64 saldoActual, qint64 efectosDespues)
{
    // Example: a current balance of 5000 with 1200 of effects after the day gives 5000 - 1200 =
    // 3800 at the end of that day.
    return saldoActual - efectosDespues;
}

QString textoEfecto(qint64 efectoCentavos)
{
    // The magnitude is formatted once and the sign is added by hand: '+' for money in, a separate
    // minus character for money out, and no sign for zero.
    const QString monto = formatearMoneda(dolares(std::llabs(efectoCentavos)));
    if (efectoCentavos > 0)
        return QLatin1Char('+') + monto;
    if (efectoCentavos < 0)
        return QChar(0x2212) + monto;
    return monto;
}

} // namespace reglas_registro

RegistroCuenta RegistroCuenta::cargar(qint64 cuentaId, int tamanoPagina)
{
    // A page of fewer than one row would never advance, so it is refused.
    if (tamanoPagina < 1)
        throw ErrorArgumentoInvalido(QStringLiteral("Página vacía: %1").arg(tamanoPagina));
    const CuentaRepositorio repo;
    RegistroCuenta r;
    r._tamanoPagina = tamanoPagina;
    // The one rule of the balance; it also refuses an account that does not exist.
    r._saldoActual = repo.calcularSaldoActual(cuentaId);
    // Fills the id-to-name map used by transfer subtitles and finds this account among the same
    // records. Records without an id are skipped.
    for (const Cuenta &c : repo.obtenerTodos(false)) {
        if (!c.id)
            continue;
        r._cuentas.insert(*c.id, c.nombre);
        if (*c.id == cuentaId)
            r._cuenta = c;
    }
    if (!r._cuenta.id)
        throw ErrorArgumentoInvalido(QStringLiteral("Cuenta no encontrada: id %1").arg(cuentaId));
    const CategoriaRepositorio categorias;
    // Category names are gathered across every scope the repository returns, localized and keyed
    // by id.
    for (const Ambito &a : AmbitoRepositorio().obtenerTodos(false)) {
        if (!a.id)
            continue;
        for (const Categoria &c : categorias.obtenerPorAmbito(*a.id, false))
            if (c.id)
                r._categorias.insert(*c.id, EstiloCategoria::nombreLocalizado(c));
    }
    // Set so that the first cargarMas is not stopped by the `_hayMas` checks in leerSiguiente and
    // agregar.
    r._hayMas = true;
    r.cargarMas();
    return r;
}

int RegistroCuenta::cargarMas()
{
    const PaginaMovimientos p = leerSiguiente();
    agregar(p);
    return int(p.movimientos.size());
}

RegistroCuenta::PaginaMovimientos RegistroCuenta::leerSiguiente() const
{
    if (!_hayMas)
        return {};
    std::optional<PosicionRegistro> despues;
    // The next page starts after the date and id of the last loaded row; with no rows, `despues`
    // stays empty.
    if (!_filas.isEmpty())
        despues = PosicionRegistro{_filas.last().transaccion.fecha, _filas.last().transaccion.id.value_or(0)};
    // One row more than the page says whether another page follows.
    PaginaMovimientos p;
    p.movimientos = CuentaRepositorio().obtenerMovimientos(cuentaId(), _tamanoPagina + 1, despues);
    // Example: a page size of 20 asks for 21 rows. If 21 come back, more remain and the extra row
    // is dropped.
    p.hayMas = p.movimientos.size() > _tamanoPagina;
    if (p.hayMas)
        p.movimientos.removeLast();
    return p;
}

void RegistroCuenta::agregar(const PaginaMovimientos &pagina)
{
    // Once the end has been reached, later pages are ignored.
    if (!_hayMas)
        return;
    QList<qint64> efectos;
    efectos.reserve(pagina.movimientos.size());
    for (const MovimientoCuenta &m : pagina.movimientos)
        efectos << m.efectoCentavos;
    const QList<qint64> saldos = reglas_registro::saldosCorridos(saldoAntesDeLaUltima(), efectos);
    _filas.reserve(_filas.size() + pagina.movimientos.size());
    for (qsizetype i = 0; i < pagina.movimientos.size(); ++i)
        _filas << FilaRegistro{pagina.movimientos[i].transaccion, pagina.movimientos[i].efectoCentavos, saldos[i]};
    _hayMas = pagina.hayMas;
}

qint64 RegistroCuenta::saldoAntesDeLaUltima() const
{
    if (_filas.isEmpty())
        return saldoActualCentavos();
    // The last row's balance minus its effect is the balance before that row, which is where the
    // next page's first row ends.
    return _filas.last().saldoCentavos - _filas.last().efectoCentavos;
}

qint64 RegistroCuenta::saldoEnFechaCentavos(const QDate &dia) const
{
    return reglas_registro::saldoAlFinalDe(saldoActualCentavos(), CuentaRepositorio().sumarEfectosDespuesDe(cuentaId(), dia));
}

QString RegistroCuenta::nombreCuenta(std::optional<qint64> id) const
{
    // No id, or an id missing from the map, gives an empty name.
    return id ? _cuentas.value(*id) : QString();
}

QString RegistroCuenta::nombreCategoria(std::optional<qint64> id) const
{
    return id ? _categorias.value(*id) : QString();
}

QString RegistroCuenta::subtitulo(const Transaccion &t) const
{
    if (t.tipo == TipoTransaccion::transferencia) {
        const auto nombre = [this](std::optional<qint64> id) {
            const QString n = nombreCuenta(id);
            return n.isEmpty() ? QStringLiteral("?") : n;
        };
        // A missing account name shows as "?", so the arrow always has something on both sides.
        return QStringLiteral("%1 → %2").arg(nombre(t.cuentaId), nombre(t.cuentaDestinoId));
    }
    // Every row is of this account, so the category says what it was.
    return nombreCategoria(t.categoriaId);
}
