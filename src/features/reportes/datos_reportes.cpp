#include "features/reportes/datos_reportes.h"

#include "database/base_datos.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/sql.h"
#include "ui/theme/estilo_categoria.h"
#include "utilidades/dinero.h"
#include "utilidades/fechas.h"

#include <SQLiteCpp/Statement.h>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>

namespace {

QDate ultimoDia(const QDate &primero)
{
    return primero.addMonths(1).addDays(-1);
}

// What was spent in each category in the range, in one grouped read. Only
// expenses count: an income or transfer filed under an expense category (a
// refund, an import) is not spending, and would inflate it.
QHash<qint64, double> totalesPorCategoria(SQLite::Database &db, const QDate &desde, const QDate &hasta)
{
    QHash<qint64, double> r;
    SQLite::Statement st(db, "SELECT categoria_id, TOTAL(monto) FROM transacciones"
                             " WHERE tipo = 'gasto' AND fecha >= ? AND fecha <= ? AND categoria_id IS NOT NULL GROUP BY categoria_id");
    sql::enlazar(st, {fechas::textoFecha(desde), fechas::textoFecha(hasta)});
    while (st.executeStep())
        r.insert(st.getColumn(0).getInt64(), st.getColumn(1).getDouble());
    return r;
}

} // namespace

QList<PorcionReporte> DatosReportes::porciones() const
{
    return datos_reportes::porciones(categorias);
}

DatosReportes DatosReportes::cargar(const QDate &mes, const QDate &hoy, int numeroMeses, const QLocale &locale)
{
    DatosReportes d;
    d.mes = datos_reportes::primerDia(mes);
    SQLite::Database &db = BaseDatos::instancia().db();
    const QHash<qint64, double> totales = totalesPorCategoria(db, d.mes, ultimoDia(d.mes));

    const CategoriaRepositorio repoCategorias;
    int k = 0;
    for (const Ambito &a : AmbitoRepositorio().obtenerTodos()) {
        if (!a.id)
            continue;
        QList<Categoria> categorias = repoCategorias.obtenerPorAmbito(*a.id, true, QStringLiteral("gasto"));
        // Equal totals keep the shown names' order in the legend.
        EstiloCategoria::ordenar(categorias);
        for (const Categoria &c : std::as_const(categorias)) {
            const double total = dinero::redondear(totales.value(c.id.value_or(0), 0.0));
            if (!(total > 0))
                continue;
            // The palette position counts the kept categories in reading
            // order, before they are sorted by size.
            d.categorias << DatoCategoriaReporte{c.id.value_or(0), EstiloCategoria::nombreLocalizado(c), total,
                                                 datos_reportes::colorDeCategoria(c.color, k)};
            ++k;
            d.totalMes += total;
        }
    }
    d.totalMes = dinero::redondear(d.totalMes);
    std::stable_sort(d.categorias.begin(), d.categorias.end(),
                     [](const DatoCategoriaReporte &a, const DatoCategoriaReporte &b) { return a.total > b.total; });
    d.meses = datos_reportes::mesesHasta(hoy, numeroMeses, locale);
    return d;
}

namespace datos_reportes {

const QList<QColor> &paleta()
{
    static const QList<QColor> p{QColor(0x2D6A4F), QColor(0x1565C0), QColor(0xEF6C00), QColor(0xAD1457), QColor(0x6A1B9A),
                                 QColor(0x00838F), QColor(0xBF360C), QColor(0x37474F), QColor(0xF9A825), QColor(0x4E342E)};
    return p;
}

QColor colorOtros()
{
    return QColor(0x9E9E9E);
}

QColor colorDeCategoria(const std::optional<QString> &texto, int k)
{
    static const QRegularExpression kHex(QRegularExpression::anchoredPattern(QStringLiteral("#[0-9A-Fa-f]{6}")));
    if (texto && kHex.match(*texto).hasMatch())
        return QColor::fromRgb(QRgb(0xFF000000u | texto->mid(1).toUInt(nullptr, 16)));
    const qsizetype n = paleta().size();
    return paleta().at(((k % n) + n) % n);
}

QList<PorcionReporte> porciones(const QList<DatoCategoriaReporte> &ordenadas)
{
    QList<PorcionReporte> r;
    const bool agrupar = ordenadas.size() > kPorcionesMaximas;
    const qsizetype propias = agrupar ? kPorcionesMaximas - 1 : ordenadas.size();
    for (qsizetype i = 0; i < propias; ++i)
        r << PorcionReporte{ordenadas[i].nombre, ordenadas[i].total, ordenadas[i].color, false};
    if (agrupar) {
        double resto = 0;
        for (qsizetype i = propias; i < ordenadas.size(); ++i)
            resto += ordenadas[i].total;
        r << PorcionReporte{QString(), dinero::redondear(resto), colorOtros(), true};
    }
    return r;
}

QList<DatoMesReporte> mesesHasta(const QDate &hoy, int numero, const QLocale &locale)
{
    QList<DatoMesReporte> meses;
    if (numero <= 0)
        return meses;
    const QDate actual = primerDia(hoy);
    QList<std::pair<QString, QString>> limites;
    for (int n = numero - 1; n >= 0; --n) {
        DatoMesReporte m;
        m.mes = actual.addMonths(-n);
        m.etiqueta = etiquetaMes(m.mes, locale);
        meses << m;
        limites << std::pair{fechas::textoFecha(m.mes), fechas::textoFecha(ultimoDia(m.mes))};
    }

    SQLite::Database &db = BaseDatos::instancia().db();
    const double inicial = sql::escalar(db, QStringLiteral("SELECT TOTAL(saldo_inicial) FROM cuentas")).toDouble();
    // Every movement is read once, from the (tipo, fecha) index in its own
    // order: those before the first month as two plain sums, those of the
    // months by kind and day. Each day counts in the first month whose last
    // day it does not pass, so the balances compare dates as text exactly as
    // the balance at a date does; the month figures count only days inside
    // their month, as the per-month sums do.
    const QString primero = limites.first().first;
    const double antes = sql::escalar(db, QStringLiteral("SELECT (SELECT TOTAL(monto) FROM transacciones WHERE tipo = 'ingreso' AND fecha < ?1)"
                                                         " - (SELECT TOTAL(monto) FROM transacciones WHERE tipo = 'gasto' AND fecha < ?1)"),
                                      {primero})
                             .toDouble();
    SQLite::Statement st(db, "SELECT tipo, fecha, TOTAL(monto) FROM transacciones"
                             " WHERE tipo IN ('ingreso', 'gasto') AND fecha >= ? AND fecha <= ? GROUP BY tipo, fecha");
    sql::enlazar(st, {primero, limites.last().second});
    QList<double> netos(limites.size(), 0.0);
    qsizetype i = 0;
    QString anterior;
    while (st.executeStep()) {
        const QString dia = QString::fromUtf8(st.getColumn(1).getText());
        // The second kind starts again from the first day.
        if (dia < anterior)
            i = 0;
        anterior = dia;
        while (i < limites.size() - 1 && dia > limites[i].second)
            ++i;
        const double total = st.getColumn(2).getDouble();
        const bool esIngreso = std::strcmp(st.getColumn(0).getText(), "ingreso") == 0;
        if (dia >= limites[i].first)
            (esIngreso ? meses[i].ingresos : meses[i].gastos) += total;
        netos[i] += esIngreso ? total : -total;
    }
    double acumulado = antes;
    for (qsizetype k = 0; k < limites.size(); ++k) {
        acumulado += netos[k];
        meses[k].saldoFinal = dinero::redondear(inicial + acumulado);
    }
    for (DatoMesReporte &m : meses) {
        m.ingresos = dinero::redondear(m.ingresos);
        m.gastos = dinero::redondear(m.gastos);
    }
    return meses;
}

QDate primerDia(const QDate &fecha)
{
    return QDate(fecha.year(), fecha.month(), 1);
}

bool haySiguiente(const QDate &mes, const QDate &hoy)
{
    return primerDia(mes) < primerDia(hoy);
}

QString etiquetaMes(const QDate &mes, const QLocale &locale)
{
    return fechas::capitalizarPrimera(fechas::formatear(mes, QStringLiteral("MMM"), locale));
}

QString tituloMes(const QDate &mes, const QLocale &locale)
{
    return fechas::capitalizarPrimera(fechas::formatear(primerDia(mes), QStringLiteral("MMMM yyyy"), locale));
}

} // namespace datos_reportes
