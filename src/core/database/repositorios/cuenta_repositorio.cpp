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

double CuentaRepositorio::calcularSaldoActual(qint64 id) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const auto cuenta = sql::consultarUna(db, QStringLiteral("SELECT saldo_inicial FROM cuentas WHERE id = ? LIMIT 1"), {id});
    if (!cuenta)
        throw ErrorArgumentoInvalido(QStringLiteral("Cuenta no encontrada: id %1").arg(id));
    const double saldoInicial = campo::real(*cuenta, "saldo_inicial");
    const double neto = sql::escalar(db, QStringLiteral(
        "SELECT COALESCE(SUM(CASE tipo WHEN 'ingreso' THEN monto WHEN 'gasto' THEN -monto"
        " WHEN 'transferencia' THEN -monto ELSE 0 END), 0) AS neto"
        " FROM transacciones WHERE cuenta_id = ?"), {id}).toDouble();
    const double entrada = sql::escalar(db, QStringLiteral(
        "SELECT COALESCE(SUM(monto), 0) AS entrada FROM transacciones"
        " WHERE cuenta_destino_id = ? AND tipo = 'transferencia'"), {id}).toDouble();
    return saldoInicial + neto + entrada;
}

double CuentaRepositorio::calcularSaldoTotalEnFecha(const QDateTime &fecha) const
{
    const QString dia = TransaccionRepositorio::_formatearFecha(fecha);
    SQLite::Database &db = BaseDatos::instancia().db();
    const double total = sql::escalar(db, QStringLiteral("SELECT COALESCE(SUM(saldo_inicial), 0) AS total FROM cuentas")).toDouble();
    const double neto = sql::escalar(db, QStringLiteral(
        "SELECT COALESCE(SUM(CASE tipo WHEN 'ingreso' THEN monto WHEN 'gasto' THEN -monto ELSE 0 END), 0) AS neto"
        " FROM transacciones WHERE fecha <= ?"), {dia}).toDouble();
    return total + neto;
}

double CuentaRepositorio::calcularSaldoTotalEnFecha(const QDate &fecha) const
{
    return calcularSaldoTotalEnFecha(fecha.startOfDay(Qt::UTC));
}
