#include "features/transacciones/datos_mes.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "utilidades/fechas.h"

#include <SQLiteCpp/Statement.h>

bool FiltrosTransacciones::activos() const
{
    return !busqueda.isEmpty() || algunFiltro();
}

bool FiltrosTransacciones::algunFiltro() const
{
    return tipo.has_value() || cuentaId.has_value() || categoriaId.has_value();
}

namespace {

QString texto(const SQLite::Column &c)
{
    return QString::fromUtf8(static_cast<const char *>(c.getBlob()), c.getBytes());
}

[[noreturn]] void nulo(const char *columna)
{
    throw ErrorTipo(QStringLiteral("Valor nulo o ausente en la columna obligatoria %1").arg(QString::fromLatin1(columna)));
}

// The rows of TransaccionRepositorio::obtenerPorRango (same filter, same
// order), read by column straight into records. A month of thousands of
// rows costs several times more through a name-keyed map per row than the
// query itself, and the list must open at once.
QList<Transaccion> transaccionesDelRango(const QDate &desde, const QDate &hasta)
{
    SQLite::Database &db = BaseDatos::instancia().db();
    SQLite::Statement st(db, "SELECT id, fecha, descripcion, monto, tipo, cuenta_id, cuenta_destino_id, categoria_id, ambito_id,"
                             " tipo_fiscal, meta_id, notas, creado_en, actualizado_en FROM transacciones"
                             " WHERE fecha >= ? AND fecha <= ? ORDER BY fecha DESC, id DESC");
    st.bind(1, fechas::textoFecha(desde).toStdString());
    st.bind(2, fechas::textoFecha(hasta).toStdString());
    QList<Transaccion> r;
    while (st.executeStep()) {
        const auto requerido = [&st](int i, const char *nombre) {
            SQLite::Column c = st.getColumn(i);
            if (c.isNull())
                nulo(nombre);
            return c;
        };
        const auto opcionalEntero = [&st](int i) -> std::optional<qint64> {
            SQLite::Column c = st.getColumn(i);
            return c.isNull() ? std::nullopt : std::optional<qint64>(c.getInt64());
        };
        const auto opcionalTexto = [&st](int i) -> std::optional<QString> {
            SQLite::Column c = st.getColumn(i);
            return c.isNull() ? std::nullopt : std::optional<QString>(texto(c));
        };
        Transaccion t;
        t.id = requerido(0, "id").getInt64();
        t.fecha = texto(requerido(1, "fecha"));
        t.descripcion = texto(requerido(2, "descripcion"));
        t.monto = requerido(3, "monto").getDouble();
        t.tipo = texto(requerido(4, "tipo"));
        t.cuentaId = requerido(5, "cuenta_id").getInt64();
        t.cuentaDestinoId = opcionalEntero(6);
        t.categoriaId = opcionalEntero(7);
        t.ambitoId = opcionalEntero(8);
        t.tipoFiscal = opcionalTexto(9);
        t.metaId = opcionalEntero(10);
        t.notas = opcionalTexto(11);
        t.creadoEn = texto(requerido(12, "creado_en"));
        t.actualizadoEn = opcionalTexto(13);
        r.append(std::move(t));
    }
    return r;
}

bool pasaCon(const FiltrosTransacciones &f, const QString &busquedaMinuscula, const Transaccion &t)
{
    if (!busquedaMinuscula.isEmpty() && !t.descripcion.toLower().contains(busquedaMinuscula))
        return false;
    if (f.tipo && t.tipo != *f.tipo)
        return false;
    if (f.cuentaId && t.cuentaId != *f.cuentaId)
        return false;
    if (f.categoriaId && t.categoriaId != f.categoriaId)
        return false;
    return true;
}

} // namespace

bool FiltrosTransacciones::pasa(const Transaccion &t) const
{
    return pasaCon(*this, busqueda.toLower(), t);
}

QList<Transaccion> FiltrosTransacciones::aplicar(const QList<Transaccion> &transacciones) const
{
    if (!activos())
        return transacciones;
    const QString minuscula = busqueda.toLower();
    QList<Transaccion> r;
    for (const Transaccion &t : transacciones)
        if (pasaCon(*this, minuscula, t))
            r << t;
    return r;
}

DatosMes DatosMes::cargar(const QDate &mes)
{
    const QDate desde(mes.year(), mes.month(), 1);
    const QDate hasta = desde.addMonths(1).addDays(-1);

    DatosMes d;
    d.transacciones = transaccionesDelRango(desde, hasta);
    const QList<Cuenta> cuentas = CuentaRepositorio().obtenerTodos(false);
    const QList<Ambito> ambitos = AmbitoRepositorio().obtenerTodos(false);

    d.nombresCuentas.reserve(cuentas.size());
    for (const Cuenta &c : cuentas) {
        if (c.id)
            d.nombresCuentas.insert(*c.id, c.nombre);
        d.hayCuentaActiva = d.hayCuentaActiva || c.activa;
    }
    const CategoriaRepositorio categorias;
    for (const Ambito &a : ambitos) {
        if (!a.id)
            continue;
        for (const Categoria &c : categorias.obtenerPorAmbito(*a.id, false))
            if (c.id)
                d.nombresCategorias.insert(*c.id, c.nombre);
    }
    const ResumenMes r = resumir(d.transacciones);
    d.ingresos = r.ingresos;
    d.gastos = r.gastos;
    return d;
}

QList<GrupoDia> DatosMes::porDia(const QList<Transaccion> &transacciones)
{
    QList<GrupoDia> grupos;
    QHash<QString, qsizetype> indice;
    for (const Transaccion &t : transacciones) {
        auto it = indice.constFind(t.fecha);
        if (it == indice.cend()) {
            indice.insert(t.fecha, grupos.size());
            grupos.append(GrupoDia(t.fecha, {t}));
        } else {
            grupos[*it].second.append(t);
        }
    }
    return grupos;
}

ResumenMes DatosMes::resumir(const QList<Transaccion> &transacciones)
{
    ResumenMes r;
    for (const Transaccion &t : transacciones) {
        if (t.tipo == QLatin1String("ingreso"))
            r.ingresos += t.monto;
        else if (t.tipo == QLatin1String("gasto"))
            r.gastos += t.monto;
    }
    return r;
}
