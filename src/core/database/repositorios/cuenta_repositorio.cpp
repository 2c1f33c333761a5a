#include "database/repositorios/cuenta_repositorio.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "database/sql.h"
#include "database/sync_esquema.h"

namespace {
const QString kTabla = QStringLiteral("cuentas");
}

QList<Cuenta> CuentaRepositorio::obtenerTodos(bool soloActivas) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    QString consulta = QStringLiteral("SELECT * FROM cuentas");
    if (soloActivas)
        consulta += QStringLiteral(" WHERE activa = 1");
    consulta += QStringLiteral(" ORDER BY nombre ASC");
    QList<Cuenta> r;
    for (const Fila &f : sql::consultar(db, consulta))
        r << Cuenta::fromMap(f);
    return r;
}

qint64 CuentaRepositorio::crear(const Cuenta &cuenta) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const qint64 id = sql::insertar(db, kTabla, cuenta.toMap());
    marcarFilaPendienteSync(db, kTabla, id);
    return id;
}

void CuentaRepositorio::actualizar(const Cuenta &cuenta) const
{
    if (!cuenta.id)
        throw ErrorArgumentoInvalido(QStringLiteral("No se puede actualizar una cuenta sin id."));
    SQLite::Database &db = BaseDatos::instancia().db();
    sql::actualizarPorId(db, kTabla, cuenta.toMap(), *cuenta.id);
    marcarFilaPendienteSync(db, kTabla, *cuenta.id);
}

void CuentaRepositorio::archivar(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    sql::ejecutar(db, QStringLiteral("UPDATE cuentas SET activa = 0 WHERE id = ?"), {id});
    marcarFilaPendienteSync(db, kTabla, id);
}

void CuentaRepositorio::eliminar(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    if (sql::consultarUna(db, QStringLiteral("SELECT id FROM transacciones WHERE cuenta_id = ? LIMIT 1"), {id}))
        throw ErrorOperacion(QStringLiteral("No se puede eliminar la cuenta: tiene transacciones asociadas. "
                                            "Usa archivar() en su lugar para conservar el historial."));
    if (sql::consultarUna(db, QStringLiteral("SELECT id FROM transacciones WHERE cuenta_destino_id = ? LIMIT 1"), {id}))
        throw ErrorOperacion(QStringLiteral("No se puede eliminar la cuenta: es destino de transferencias. "
                                            "Usa archivar() en su lugar para conservar el historial."));
    sql::ejecutar(db, QStringLiteral("DELETE FROM cuentas WHERE id = ?"), {id});
}

// Opening balance + income − expenses − transfers out + transfers in. The
// table allows only those three kinds, so income − expenses − transfers out
// is 2 × income − every movement of the account: one pass over the account's
// range of the (account, type, amount) index with nothing to test per row
// but where the range ends, instead of one range per kind.
double CuentaRepositorio::calcularSaldoActual(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const auto fila = sql::consultarUna(
        db, QStringLiteral("SELECT saldo_inicial"
                           " + 2 * (SELECT TOTAL(monto) FROM transacciones WHERE cuenta_id = ?1 AND tipo = 'ingreso')"
                           " - (SELECT TOTAL(monto) FROM transacciones WHERE cuenta_id = ?1)"
                           " + (SELECT TOTAL(monto) FROM transacciones WHERE cuenta_destino_id = ?1 AND tipo = 'transferencia')"
                           " AS saldo FROM cuentas WHERE id = ?1"),
        {id});
    if (!fila)
        throw ErrorArgumentoInvalido(QStringLiteral("Cuenta no encontrada: id %1").arg(id));
    return campo::real(*fila, "saldo");
}

// Income minus expenses up to the day. Expenses are nearly every row of a
// ledger, and one bare pass over every movement costs about half of a range
// scan of the expenses, so they are taken as every movement less income and
// transfers (the table allows only those three kinds) less the expenses after
// the day, which are few: 2 × income up to the day + income after it −
// everything + transfers + expenses after the day.
double CuentaRepositorio::calcularSaldoTotalEnFecha(const QDateTime &fecha) const
{
    const QString dia = TransaccionRepositorio::_formatearFecha(fecha);
    SQLite::Database &db = BaseDatos::instancia().db();
    return sql::escalar(db, QStringLiteral("SELECT (SELECT TOTAL(saldo_inicial) FROM cuentas)"
                                           " + 2 * (SELECT TOTAL(monto) FROM transacciones WHERE tipo = 'ingreso' AND fecha <= ?1)"
                                           " + (SELECT TOTAL(monto) FROM transacciones WHERE tipo = 'ingreso' AND fecha > ?1)"
                                           " - (SELECT TOTAL(monto) FROM transacciones)"
                                           " + (SELECT TOTAL(monto) FROM transacciones WHERE tipo = 'transferencia')"
                                           " + (SELECT TOTAL(monto) FROM transacciones WHERE tipo = 'gasto' AND fecha > ?1)"
                                           " AS total"),
                        {dia})
        .toDouble();
}

double CuentaRepositorio::calcularSaldoTotalEnFecha(const QDate &fecha) const
{
    return calcularSaldoTotalEnFecha(fecha.startOfDay(Qt::UTC));
}
