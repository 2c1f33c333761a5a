/*
 * Answers the quick assistant's questions from the ledger. It gathers account names and category
 * names for the interpreter, then turns each parsed query into one figure by reading accounts and
 * transactions through the repositories. Category names pass through the optional display
 * function, so the interpreter can match what the user sees while answers keep the stored names.
 * Periods resolve to whole calendar months relative to the clock's date, and the year balance
 * spans January 1 to December 31 of the current year.
 */
#include "ia/asistente_rapido.h"

#include "database/base_datos.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "database/sql.h"
#include "utilidades/reloj.h"

#include <QHash>
#include <QSet>

AsistenteRapido::AsistenteRapido(NombreMostrado nombreMostrado) : _nombreMostrado(std::move(nombreMostrado)) {}

// Spaces without an id are skipped. Categories are appended space by space, so the same name can
// appear more than once when two spaces use it.
QList<Categoria> AsistenteRapido::_categoriasActivas()
{
    const CategoriaRepositorio repo;
    QList<Categoria> r;
    for (const Ambito &a : AmbitoRepositorio().obtenerTodos())
        if (a.id)
            r << repo.obtenerPorAmbito(*a.id);
    return r;
}

QString AsistenteRapido::_mostrado(const Categoria &c) const
{
    // With no display function the stored name is the one shown.
    return _nombreMostrado ? _nombreMostrado(c) : c.nombre;
}

Interpretacion AsistenteRapido::interpretar(const QString &texto) const
{
    QStringList cuentas;
    for (const Cuenta &c : CuentaRepositorio().obtenerTodos())
        cuentas << c.nombre;
    QList<CategoriaInterprete> categorias;
    // When the shown name differs it is added as an alias, so the interpreter matches either the
    // stored or the shown name while still resolving to c.nombre.
    for (const Categoria &c : _categoriasActivas()) {
        CategoriaInterprete ci{c.nombre, c.tipo, {}, _mostrado(c)};
        if (ci.mostrado != c.nombre)
            ci.alias << ci.mostrado;
        categorias << ci;
    }
    return InterpreteRapido::interpretar(texto, categorias, cuentas);
}

// Works from the first of today's month. For hoy 2024-03-15, mesPasado gives 2024-02-01 to
// 2024-02-29 and esteMes gives 2024-03-01 to 2024-03-31. Any value other than mesPasado is treated
// as this month.
QPair<QDate, QDate> AsistenteRapido::rangoPeriodo(Periodo periodo, const QDate &hoy)
{
    QDate inicio(hoy.year(), hoy.month(), 1);
    if (periodo == Periodo::mesPasado)
        inicio = inicio.addMonths(-1);
    return {inicio, inicio.addMonths(1).addDays(-1)};
}

// Returns the first category with that id; none when the id is absent or matches no category in
// the list.
std::optional<QString> AsistenteRapido::_nombreCategoria(const QList<Categoria> &categorias, std::optional<qint64> id) const
{
    if (!id)
        return std::nullopt;
    for (const Categoria &c : categorias)
        if (c.id == id)
            return c.nombre;
    return std::nullopt;
}

RespuestaConsulta AsistenteRapido::calcular(const IntencionConsulta &consulta) const
{
    const QDate hoy = Reloj::hoy();
    const CuentaRepositorio cuentas;
    const TransaccionRepositorio transacciones;
    RespuestaConsulta r;
    r.tipo = consulta.tipo;
    r.periodo = consulta.periodo;
    // Computed for every kind, though only the month-based kinds read it.
    const auto [desde, hasta] = rangoPeriodo(consulta.periodo, hoy);

    switch (consulta.tipo) {
    case TipoConsulta::saldoCuenta: {
        // A balance is current rather than per period, so the reported period is set to this month
        // whatever was asked.
        r.periodo = Periodo::esteMes;
        r.nombre = consulta.nombre;
        // The name is matched exactly but case-insensitively. The first matching account with an
        // id wins, and its stored spelling replaces the asked name. With no match, hayDatos stays
        // false and valor stays 0.
        const QString buscado = consulta.nombre.value_or(QString()).toLower();
        for (const Cuenta &c : cuentas.obtenerTodos()) {
            if (c.id && c.nombre.toLower() == buscado) {
                r.valor = cuentas.calcularSaldoActual(*c.id);
                r.nombre = c.nombre;
                r.hayDatos = true;
                break;
            }
        }
        break;
    }
    case TipoConsulta::saldoTotal:
        r.periodo = Periodo::esteMes;
        // This kind always counts as having data, even with no accounts, in which case the total
        // stays 0.
        r.hayDatos = true;
        for (const Cuenta &c : cuentas.obtenerTodos())
            if (c.id)
                r.valor += cuentas.calcularSaldoActual(*c.id);
        break;
    case TipoConsulta::gastoCategoriaMes: {
        r.nombre = consulta.nombre;
        const QString buscado = consulta.nombre.value_or(QString()).toLower();
        // Every active category with the name contributes its id, so a name shared by two spaces
        // sums both. The shown name comes from the first match.
        QSet<qint64> ids;
        for (const Categoria &c : _categoriasActivas()) {
            if (c.id && c.nombre.toLower() == buscado) {
                if (ids.isEmpty())
                    r.nombreMostrado = _mostrado(c);
                ids.insert(*c.id);
            }
        }
        r.hayDatos = !ids.isEmpty();
        if (r.hayDatos)
            for (const Transaccion &t : transacciones.obtenerPorRango(desde, hasta))
                if (t.tipo == QLatin1String("gasto") && t.categoriaId && ids.contains(*t.categoriaId))
                    r.valor += t.monto;
        break;
    }
    case TipoConsulta::gastosMes:
        r.hayDatos = true;
        r.valor = transacciones.totalGastosPorRango(desde, hasta);
        break;
    case TipoConsulta::ingresosMes:
        r.hayDatos = true;
        r.valor = transacciones.totalIngresosPorRango(desde, hasta);
        break;
    case TipoConsulta::topGastosMes: {
        // Groups in order of first appearance (newest first), so on equal
        // totals the most recently used category wins.
        QList<std::optional<qint64>> orden;
        QHash<qint64, double> porCategoria;
        double sinCategoria = 0;
        bool haySinCategoria = false;
        for (const Transaccion &t : transacciones.obtenerPorRango(desde, hasta)) {
            if (t.tipo != QLatin1String("gasto"))
                continue;
            // Uncategorised expenses form a single group keyed by nullopt, placed in orden where
            // it first appears.
            if (!t.categoriaId) {
                if (!haySinCategoria)
                    orden << std::nullopt;
                haySinCategoria = true;
                sinCategoria += t.monto;
            } else {
                if (!porCategoria.contains(*t.categoriaId))
                    orden << t.categoriaId;
                porCategoria[*t.categoriaId] += t.monto;
            }
        }
        // With no expenses in the period, hayDatos stays false.
        if (orden.isEmpty())
            break;
        // The strict > keeps the earlier group on ties: with groups A=50 and B=50 in that order, A
        // wins.
        std::optional<qint64> ganador = orden.first();
        double maximo = ganador ? porCategoria.value(*ganador) : sinCategoria;
        for (const std::optional<qint64> &g : orden) {
            const double total = g ? porCategoria.value(*g) : sinCategoria;
            if (total > maximo) {
                maximo = total;
                ganador = g;
            }
        }
        r.hayDatos = true;
        r.valor = maximo;
        const QList<Categoria> categorias = _categoriasActivas();
        // For the uncategorised group, or a category not among the active ones, nombre stays
        // empty, and nombreMostrado is then copied from it at the end.
        r.nombre = _nombreCategoria(categorias, ganador);
        if (r.nombre)
            for (const Categoria &c : categorias)
                if (c.id == ganador) {
                    r.nombreMostrado = _mostrado(c);
                    break;
                }
        break;
    }
    case TipoConsulta::balanceAnio: {
        r.periodo = Periodo::esteMes;
        r.hayDatos = true;
        const QDate enero(hoy.year(), 1, 1);
        const QDate diciembre(hoy.year(), 12, 31);
        // Income minus expenses from January 1 to December 31 of today's year; as with balances,
        // the reported period is set to this month.
        r.valor = transacciones.totalIngresosPorRango(enero, diciembre) - transacciones.totalGastosPorRango(enero, diciembre);
        break;
    }
    }
    // Kinds that set no shown name fall back to the stored one, which may itself be empty.
    if (!r.nombreMostrado)
        r.nombreMostrado = r.nombre;
    return r;
}

std::optional<Transaccion> AsistenteRapido::ultimaTransaccion() const
{
    // The highest id, not the latest date, decides which transaction is last. It reads the shared
    // database directly instead of going through a repository.
    const auto fila = sql::consultarUna(BaseDatos::instancia().db(),
                                        QStringLiteral("SELECT * FROM transacciones ORDER BY id DESC LIMIT 1"));
    if (!fila)
        return std::nullopt;
    return Transaccion::fromMap(*fila);
}

void AsistenteRapido::borrar(qint64 id) const
{
    TransaccionRepositorio().eliminar(id);
}
