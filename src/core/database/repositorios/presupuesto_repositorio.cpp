#include "database/repositorios/presupuesto_repositorio.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/sql.h"
#include "database/sync_esquema.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

#include <QHash>
#include <QStringList>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <utility>

namespace {

const QString kTablaCategoria = QStringLiteral("presupuesto_categoria");
const QString kTablaConfig = QStringLiteral("presupuesto_config");

// Money is held in binary doubles, so a sum of cents can land a hair off its
// exact value. A millionth of a dollar decides nothing real, and this margin
// keeps an amount that is exactly spent, exactly assigned or exactly at the
// alert threshold from reading as past it (or short of it).
constexpr double kHolgura = 1e-6;

constexpr double kUmbralAlerta = 0.8;
constexpr double kTopePorcentajeAlerta = 9.99;

std::pair<int, int> partirMes(const QString &mes)
{
    const QStringList partes = mes.split(QLatin1Char('-'));
    bool anioOk = false;
    bool mesOk = false;
    int anio = 0;
    int numero = 0;
    if (partes.size() == 2) {
        anio = partes[0].toInt(&anioOk);
        numero = partes[1].toInt(&mesOk);
    }
    if (!anioOk || !mesOk)
        throw ErrorArgumentoInvalido(QStringLiteral("Clave de mes inválida: \"%1\"").arg(mes));
    return {anio, numero};
}

QString claveDe(int anio, int mes)
{
    return QStringLiteral("%1-%2").arg(anio, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
}

// The carry-over compares keys as text and turns the month into date
// bounds, so it only accepts the canonical form.
void exigirClaveCanonica(const QString &mes)
{
    static const QRegularExpression patron(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$"));
    if (!patron.match(mes).hasMatch())
        throw ErrorArgumentoInvalido(QStringLiteral("Clave de mes inválida: \"%1\"").arg(mes));
}

QString marcas(qsizetype n)
{
    QStringList r;
    for (qsizetype i = 0; i < n; ++i)
        r << QStringLiteral("?");
    return r.join(QStringLiteral(", "));
}

// What the carry-over of one category needs up to a month: its budget rows
// before the month, summed, and its expenses since its first budgeted month.
struct Historial {
    bool conFilasPrevias = false;
    double saldoInicial = 0;     // of the earliest row before the month
    double asignadoPrevio = 0;   // every row before the month
    double gastosPrevios = 0;    // from the earliest row's month to the month
    double gastosDelMes = 0;
    std::optional<PresupuestoCategoria> delMes;

    // The opening balance of the earliest row, plus every earlier month's
    // assignment, minus every expense from that row's month on. A month
    // without a row still loses its expenses; expenses before the earliest
    // row never count. In its first month a category carries exactly its
    // opening balance.
    double saldoAnterior() const
    {
        if (!conFilasPrevias)
            return delMes ? delMes->saldoInicial : 0.0;
        return saldoInicial + asignadoPrevio - gastosPrevios;
    }
};

// Two statements whatever the number of categories and months: the budget
// rows up to the month, then for each category two sums over its expenses
// (the months it carries from, and the month itself), each a range of the
// (categoria_id, tipo, fecha, monto) index. A long history costs one pass
// over its own expenses and nothing per month.
QHash<qint64, Historial> leerHistorial(SQLite::Database &db, const QList<qint64> &ids, const QString &mes)
{
    QHash<qint64, Historial> h;
    if (ids.isEmpty())
        return h;
    QHash<qint64, QString> primerMes;
    {
        SQLite::Statement st(db, QStringLiteral("SELECT categoria_id, mes, asignado, saldo_inicial, porcentaje FROM presupuesto_categoria "
                                                "WHERE categoria_id IN (%1) AND mes <= ? ORDER BY categoria_id, mes ASC")
                                     .arg(marcas(ids.size()))
                                     .toStdString());
        QVariantList parametros;
        for (qint64 id : ids)
            parametros << id;
        parametros << mes;
        sql::enlazar(st, parametros);
        while (st.executeStep()) {
            PresupuestoCategoria pc;
            pc.categoriaId = st.getColumn(0).getInt64();
            pc.mes = QString::fromUtf8(st.getColumn(1).getText());
            pc.asignado = st.getColumn(2).getDouble();
            pc.saldoInicial = st.getColumn(3).getDouble();
            if (!st.getColumn(4).isNull())
                pc.porcentaje = st.getColumn(4).getDouble();
            Historial &hc = h[pc.categoriaId];
            if (pc.mes < mes) {
                if (!hc.conFilasPrevias) {
                    hc.conFilasPrevias = true;
                    hc.saldoInicial = pc.saldoInicial;
                    primerMes.insert(pc.categoriaId, pc.mes);
                }
                hc.asignadoPrevio += pc.asignado;
            } else if (pc.mes == mes) {
                hc.delMes = pc;
            }
        }
    }

    // Dates are "yyyy-MM-dd" text, so a month is the range from its first
    // day up to the next month's first day.
    const QString inicioMes = mes + QStringLiteral("-01");
    const QString inicioSiguiente = PresupuestoRepositorio::mesSiguiente(mes) + QStringLiteral("-01");
    QStringList valores;
    QVariantList parametros;
    for (qint64 id : ids) {
        valores << QStringLiteral("(?, ?)");
        parametros << id << (primerMes.contains(id) ? primerMes.value(id) + QStringLiteral("-01") : inicioMes);
    }
    parametros << inicioMes << inicioMes << inicioSiguiente;
    SQLite::Statement st(db, QStringLiteral("WITH c(id, desde) AS (VALUES %1) SELECT c.id, "
                                            "(SELECT TOTAL(t.monto) FROM transacciones t WHERE t.categoria_id = c.id AND t.tipo = 'gasto' "
                                            "AND t.fecha >= c.desde AND t.fecha < ?), "
                                            "(SELECT TOTAL(t.monto) FROM transacciones t WHERE t.categoria_id = c.id AND t.tipo = 'gasto' "
                                            "AND t.fecha >= ? AND t.fecha < ?) FROM c")
                                 .arg(valores.join(QStringLiteral(", ")))
                                 .toStdString());
    sql::enlazar(st, parametros);
    while (st.executeStep()) {
        Historial &hc = h[st.getColumn(0).getInt64()];
        hc.gastosPrevios = st.getColumn(1).getDouble();
        hc.gastosDelMes = st.getColumn(2).getDouble();
    }
    return h;
}

} // namespace

bool FilaPresupuesto::enRojo() const
{
    return saldoAnterior + asignado - gastado < -kHolgura;
}

double VistaPresupuestoMes::ingresosEfectivos() const
{
    return ingresosOverride.value_or(ingresosTransacciones);
}

double VistaPresupuestoMes::totalAsignado() const
{
    double total = 0;
    for (const FilaPresupuesto &f : filas)
        total += f.asignado;
    return total;
}

double VistaPresupuestoMes::sinAsignar() const
{
    return ingresosEfectivos() - totalAsignado();
}

double VistaPresupuestoMes::porcentajeAsignado() const
{
    const double ingresos = ingresosEfectivos();
    if (!(ingresos > 0))
        return 0;
    return std::clamp(totalAsignado() / ingresos, 0.0, 1.0);
}

bool VistaPresupuestoMes::sobrePasado() const
{
    return sinAsignar() < -kHolgura;
}

double AlertaPresupuesto::porcentaje() const
{
    if (!(asignado > 0))
        return 0;
    return std::clamp(gastado / asignado, 0.0, kTopePorcentajeAlerta);
}

VistaPresupuestoMes PresupuestoRepositorio::obtenerVistaCompleta(qint64 ambitoId, const QString &mes, const QList<Categoria> &categorias) const
{
    exigirClaveCanonica(mes);
    SQLite::Database &db = BaseDatos::instancia().db();

    VistaPresupuestoMes vista;
    vista.ingresosTransacciones = obtenerIngresosTransacciones(ambitoId, mes);
    const std::optional<PresupuestoConfig> config = obtenerConfig(ambitoId, mes);
    if (config) {
        vista.ingresosOverride = config->ingresosOverride;
        vista.modo = config->modo;
    }
    const bool enPorcentaje = config && config->modo == QStringLiteral("porcentaje");
    const double ingresosEfectivos = config && config->ingresosOverride ? *config->ingresosOverride : vista.ingresosTransacciones;

    QList<qint64> ids;
    QSet<qint64> vistos;
    for (const Categoria &c : categorias) {
        if (c.id && !vistos.contains(*c.id)) {
            vistos.insert(*c.id);
            ids << *c.id;
        }
    }
    const QHash<qint64, Historial> historial = leerHistorial(db, ids, mes);

    for (const Categoria &c : categorias) {
        FilaPresupuesto fila;
        fila.categoria = c;
        if (c.id) {
            const Historial h = historial.value(*c.id);
            fila.saldoAnterior = h.saldoAnterior();
            fila.gastado = h.gastosDelMes;
            if (h.delMes) {
                fila.asignado = h.delMes->asignado;
                fila.porcentaje = h.delMes->porcentaje;
                if (enPorcentaje && h.delMes->porcentaje)
                    fila.asignado = ingresosEfectivos * *h.delMes->porcentaje / 100.0;
            }
        }
        vista.filas << fila;
    }
    return vista;
}

double PresupuestoRepositorio::obtenerIngresosTransacciones(qint64 ambitoId, const QString &mes) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    return sql::escalar(db,
                        QStringLiteral("SELECT COALESCE(SUM(monto), 0) AS total FROM transacciones "
                                       "WHERE ambito_id = ? AND tipo = 'ingreso' AND strftime('%Y-%m', fecha) = ?"),
                        {ambitoId, mes})
        .toDouble();
}

double PresupuestoRepositorio::obtenerGastadoCategoria(qint64 categoriaId, const QString &mes) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    return sql::escalar(db,
                        QStringLiteral("SELECT COALESCE(SUM(monto), 0) AS total FROM transacciones "
                                       "WHERE categoria_id = ? AND tipo = 'gasto' AND strftime('%Y-%m', fecha) = ?"),
                        {categoriaId, mes})
        .toDouble();
}

double PresupuestoRepositorio::calcularSaldoAnterior(qint64 categoriaId, const QString &mes) const
{
    exigirClaveCanonica(mes);
    SQLite::Database &db = BaseDatos::instancia().db();
    return leerHistorial(db, {categoriaId}, mes).value(categoriaId).saldoAnterior();
}

std::optional<PresupuestoCategoria> PresupuestoRepositorio::obtenerAsignacion(qint64 categoriaId, const QString &mes) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const auto f = sql::consultarUna(db, QStringLiteral("SELECT * FROM presupuesto_categoria WHERE categoria_id = ? AND mes = ? LIMIT 1"),
                                     {categoriaId, mes});
    if (!f)
        return std::nullopt;
    return PresupuestoCategoria::fromMap(*f);
}

void PresupuestoRepositorio::guardarAsignacion(const PresupuestoCategoria &asignacion) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const qint64 id = sql::insertar(db, kTablaCategoria, asignacion.toMap(), QStringLiteral("REPLACE"));
    marcarFilaPendienteSync(db, kTablaCategoria, id);
}

std::optional<PresupuestoConfig> PresupuestoRepositorio::obtenerConfig(qint64 ambitoId, const QString &mes) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const auto f = sql::consultarUna(db, QStringLiteral("SELECT * FROM presupuesto_config WHERE ambito_id = ? AND mes = ? LIMIT 1"),
                                     {ambitoId, mes});
    if (!f)
        return std::nullopt;
    return PresupuestoConfig::fromMap(*f);
}

void PresupuestoRepositorio::guardarConfig(const PresupuestoConfig &config) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const qint64 id = sql::insertar(db, kTablaConfig, config.toMap(), QStringLiteral("REPLACE"));
    marcarFilaPendienteSync(db, kTablaConfig, id);
}

QList<AlertaPresupuesto> PresupuestoRepositorio::obtenerAlertas(const QString &mes) const
{
    SQLite::Database &db = BaseDatos::instancia().db();
    const QList<Fila> filas = sql::consultar(
        db,
        QStringLiteral("SELECT pc.categoria_id, c.nombre AS cat_nombre, c.codigo_semilla AS cat_codigo, a.nombre AS amb_nombre, pc.asignado, "
                       "COALESCE((SELECT SUM(t.monto) FROM transacciones t WHERE t.categoria_id = pc.categoria_id "
                       "AND t.tipo = 'gasto' AND t.fecha >= ? || '-01' AND t.fecha <= ? || '-31'), 0.0) AS gastado "
                       "FROM presupuesto_categoria pc "
                       "JOIN categorias c ON c.id = pc.categoria_id "
                       "JOIN ambitos a ON a.id = c.ambito_id "
                       "WHERE pc.mes = ? AND pc.asignado > 0 "
                       "ORDER BY (gastado / pc.asignado) DESC"),
        {mes, mes, mes});
    QList<AlertaPresupuesto> alertas;
    for (const Fila &f : filas) {
        AlertaPresupuesto a;
        a.nombreCategoria = campo::texto(f, "cat_nombre");
        a.codigoSemilla = campo::textoOpc(f, "cat_codigo");
        a.nombreAmbito = campo::texto(f, "amb_nombre");
        a.asignado = campo::real(f, "asignado");
        a.gastado = campo::real(f, "gastado");
        if (a.asignado > 0 && a.gastado >= a.asignado * kUmbralAlerta - kHolgura)
            alertas << a;
    }
    return alertas;
}

QString PresupuestoRepositorio::mesActual()
{
    return fechas::claveMes(Reloj::hoy());
}

QString PresupuestoRepositorio::mesSiguiente(const QString &mes)
{
    auto [anio, numero] = partirMes(mes);
    if (++numero > 12) {
        numero = 1;
        ++anio;
    }
    return claveDe(anio, numero);
}

QString PresupuestoRepositorio::mesAnteriorDe(const QString &mes)
{
    auto [anio, numero] = partirMes(mes);
    if (--numero < 1) {
        numero = 12;
        --anio;
    }
    return claveDe(anio, numero);
}
