#include "database/repositorios/cuenta_repositorio.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "database/sql.h"
#include "database/sync_esquema.h"

#include <QDate>

namespace {
const QString kTabla = QStringLiteral("cuentas");

// calcularSaldoActual's rule for one row and the account ?1, in cents: what
// the account's movements add up to with it, row by row.
const QString kEfectoCentavos = QStringLiteral(
    "CAST(ROUND(monto * 100) AS INTEGER) * ("
    "(CASE WHEN cuenta_id = ?1 THEN (CASE tipo WHEN 'ingreso' THEN 1 WHEN 'gasto' THEN -1 WHEN 'transferencia' THEN -1 ELSE 0 END)"
    " ELSE 0 END)"
    " + (CASE WHEN cuenta_destino_id = ?1 AND tipo = 'transferencia' THEN 1 ELSE 0 END))");

const QString kColumnasTransaccion = QStringLiteral(
    "id, fecha, descripcion, monto, tipo, cuenta_id, cuenta_destino_id, categoria_id, ambito_id,"
    " tipo_fiscal, meta_id, notas, creado_en, actualizado_en");
} // namespace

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

// Two arms, each read in order from its own index and merged, so a page
// costs its own rows however long the account's history is. A transfer to
// the same account comes once, from the first arm.
QList<MovimientoCuenta> CuentaRepositorio::obtenerMovimientos(qint64 id, int limite, const std::optional<PosicionRegistro> &despues) const
{
    if (limite < 0)
        throw ErrorArgumentoInvalido(QStringLiteral("Límite negativo: %1").arg(limite));
    const QString posicion = despues ? QStringLiteral(" AND (fecha, id) < (?2, ?3)") : QString();
    const QString consulta = QStringLiteral("SELECT %1, %2 AS efecto FROM transacciones WHERE cuenta_id = ?1%3"
                                            " UNION ALL"
                                            " SELECT %1, %2 AS efecto FROM transacciones"
                                            " WHERE cuenta_destino_id = ?1 AND tipo = 'transferencia' AND cuenta_id <> ?1%3"
                                            " ORDER BY fecha DESC, id DESC LIMIT ?4")
                                 .arg(kColumnasTransaccion, kEfectoCentavos, posicion);
    SQLite::Database &db = BaseDatos::instancia().db();
    SQLite::Statement st(db, consulta.toStdString());
    st.bind(1, static_cast<int64_t>(id));
    if (despues) {
        st.bind(2, despues->fecha.toStdString());
        st.bind(3, static_cast<int64_t>(despues->id));
    }
    st.bind(4, limite);
    QList<MovimientoCuenta> r;
    while (st.executeStep()) {
        const Fila f = sql::filaActual(st);
        r << MovimientoCuenta{Transaccion::fromMap(f), campo::entero(f, "efecto")};
    }
    return r;
}

qint64 CuentaRepositorio::sumarEfectosDespuesDe(qint64 id, const QDate &dia) const
{
    if (!dia.isValid())
        throw ErrorArgumentoInvalido(QStringLiteral("Fecha inválida en el saldo de la cuenta."));
    SQLite::Database &db = BaseDatos::instancia().db();
    return sql::escalar(db,
                        QStringLiteral("SELECT (SELECT COALESCE(SUM(%1), 0) FROM transacciones WHERE cuenta_id = ?1 AND fecha > ?2)"
                                       " + (SELECT COALESCE(SUM(%1), 0) FROM transacciones"
                                       " WHERE cuenta_destino_id = ?1 AND tipo = 'transferencia' AND cuenta_id <> ?1 AND fecha > ?2)")
                            .arg(kEfectoCentavos),
                        {id, TransaccionRepositorio::_formatearFecha(dia.startOfDay(Qt::UTC))})
        .toLongLong();
}
