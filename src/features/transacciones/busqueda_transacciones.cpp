#include "features/transacciones/busqueda_transacciones.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/sql.h"
#include "utilidades/fechas.h"

#include <QFile>
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>

PeriodoBusqueda PeriodoBusqueda::de(RangoBusqueda rango, const QDate &mes, const QDate &hoy, const QDate &desde, const QDate &hasta)
{
    const auto valida = [](const QDate &d) {
        if (!d.isValid())
            throw ErrorArgumentoInvalido(QStringLiteral("Fecha inválida en el período de búsqueda."));
        return d;
    };
    switch (rango) {
    case RangoBusqueda::esteMes: {
        const QDate primero(valida(mes).year(), mes.month(), 1);
        return {primero, primero.addMonths(1).addDays(-1)};
    }
    case RangoBusqueda::ultimos3Meses: {
        const QDate primero(valida(hoy).year(), hoy.month(), 1);
        return {primero.addMonths(-2), primero.addMonths(1).addDays(-1)};
    }
    case RangoBusqueda::esteAnio:
        return {QDate(valida(hoy).year(), 1, 1), QDate(hoy.year(), 12, 31)};
    case RangoBusqueda::todo:
        return {};
    case RangoBusqueda::entreFechas:
        return {std::min(valida(desde), valida(hasta)), std::max(desde, hasta)};
    }
    return {};
}

std::optional<PosicionBusqueda> PaginaBusqueda::siguiente() const
{
    if (!hayMas || transacciones.isEmpty() || !transacciones.last().id)
        return std::nullopt;
    return PosicionBusqueda{transacciones.last().fecha, *transacciones.last().id};
}

namespace busqueda_transacciones {

namespace {

// The statements name their index (idx_tx_busqueda, made at every opening):
// the planner would rather read the date index, whose order needs no sort,
// and fetch every row from the table to look at its description.
const char *const kFuncionCoincide = "ordavi_coincide";

// The exact rule, as SQL can call it: the same function the month's list
// filters with, so a row is found or not found the same way everywhere.
void coincideSql(sqlite3_context *contexto, int, sqlite3_value **valores)
{
    const auto texto = [](sqlite3_value *v) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    };
    sqlite3_result_int(contexto, FiltrosTransacciones::coincide(texto(valores[0]), texto(valores[1])) ? 1 : 0);
}

void registrarFuncion(SQLite::Database &db)
{
    const int r = sqlite3_create_function_v2(db.getHandle(), kFuncionCoincide, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                             nullptr, &coincideSql, nullptr, nullptr, nullptr);
    if (r != SQLITE_OK)
        throw SQLite::Exception(db.getHandle(), r);
}

// Asks `cancelada` every few thousand steps of the statements run while it
// lives; a true answer interrupts them.
class Vigilancia {
public:
    Vigilancia(SQLite::Database &db, const Cancelada &cancelada) : _db(db.getHandle()), _cancelada(cancelada)
    {
        if (_cancelada)
            sqlite3_progress_handler(_db, 4000, &Vigilancia::preguntar, this);
    }
    ~Vigilancia()
    {
        if (_cancelada)
            sqlite3_progress_handler(_db, 0, nullptr, nullptr);
    }
    Vigilancia(const Vigilancia &) = delete;
    Vigilancia &operator=(const Vigilancia &) = delete;

private:
    static int preguntar(void *yo) { return static_cast<Vigilancia *>(yo)->_cancelada() ? 1 : 0; }

    sqlite3 *_db;
    const Cancelada &_cancelada;
};

struct Condiciones {
    QString sql;
    QVariantList valores;
};

// Only conditions written here, each with its value bound.
Condiciones condiciones(const ConsultaBusqueda &c)
{
    QStringList partes;
    QVariantList valores;
    if (c.periodo.desde) {
        partes << QStringLiteral("fecha >= ?");
        valores << fechas::textoFecha(*c.periodo.desde);
    }
    if (c.periodo.hasta) {
        partes << QStringLiteral("fecha <= ?");
        valores << fechas::textoFecha(*c.periodo.hasta);
    }
    if (!c.filtros.busqueda.isEmpty()) {
        // LIKE first: it is cheap and turns away nearly every row before the
        // exact rule has to read one.
        partes << QStringLiteral("descripcion LIKE ? ESCAPE '\\'") << QStringLiteral("%1(descripcion, ?)").arg(QLatin1String(kFuncionCoincide));
        valores << patronLike(c.filtros.busqueda) << c.filtros.busqueda.toLower();
    }
    if (c.filtros.tipo) {
        partes << QStringLiteral("tipo = ?");
        valores << *c.filtros.tipo;
    }
    // A transfer belongs to its origin account only, as in the month.
    if (c.filtros.cuentaId) {
        partes << QStringLiteral("cuenta_id = ?");
        valores << *c.filtros.cuentaId;
    }
    if (c.filtros.categoriaId) {
        partes << QStringLiteral("categoria_id = ?");
        valores << *c.filtros.categoriaId;
    }
    return {partes.isEmpty() ? QStringLiteral("1") : partes.join(QStringLiteral(" AND ")), valores};
}

} // namespace

QString patronLike(const QString &busqueda)
{
    // LIKE folds ASCII letters only. Each other character of the lower-cased
    // search becomes "any run", and so do i and k: outside ASCII, İ and the
    // Kelvin sign lower-case to them. What is left is a pattern no row the
    // rule matches can miss.
    QString patron = QStringLiteral("%");
    for (const QChar c : busqueda.toLower()) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || u == u'i' || u == u'k') {
            if (!patron.endsWith(QLatin1Char('%')) || patron.endsWith(QLatin1String("\\%")))
                patron += QLatin1Char('%');
            continue;
        }
        if (u == u'%' || u == u'_' || u == u'\\')
            patron += QLatin1Char('\\');
        patron += c;
    }
    if (!patron.endsWith(QLatin1Char('%')) || patron.endsWith(QLatin1String("\\%")))
        patron += QLatin1Char('%');
    return patron;
}

PaginaBusqueda pagina(SQLite::Database &db, const ConsultaBusqueda &consulta, int limite, const std::optional<PosicionBusqueda> &despues,
                      const Cancelada &cancelada)
{
    if (limite <= 0)
        throw ErrorArgumentoInvalido(QStringLiteral("Límite de página no positivo: %1").arg(limite));
    registrarFuncion(db);
    Condiciones w = condiciones(consulta);
    if (despues) {
        // Spelled out so that the day bounds the index range.
        w.sql += QStringLiteral(" AND fecha <= ? AND (fecha < ? OR id < ?)");
        w.valores << despues->fecha << despues->fecha << despues->id;
    }
    // One row past the page says whether another page follows.
    w.valores << limite + 1;
    // The page's ids come from the index alone, then only its own rows are
    // read from the table: as one plain statement the same scan of the large
    // ledger took a third longer.
    SQLite::Statement st(db, QStringLiteral("SELECT id, fecha, descripcion, monto, tipo, cuenta_id, cuenta_destino_id, categoria_id,"
                                            " ambito_id, tipo_fiscal, meta_id, notas, creado_en, actualizado_en FROM transacciones"
                                            " WHERE id IN (SELECT id FROM transacciones INDEXED BY idx_tx_busqueda WHERE %1"
                                            " ORDER BY fecha DESC, id DESC LIMIT ?)"
                                            " ORDER BY fecha DESC, id DESC")
                                 .arg(w.sql)
                                 .toStdString());
    sql::enlazar(st, w.valores);
    const Vigilancia vigilancia(db, cancelada);
    PaginaBusqueda r;
    while (st.executeStep()) {
        if (r.transacciones.size() == limite) {
            r.hayMas = true;
            break;
        }
        r.transacciones << Transaccion::fromMap(sql::filaActual(st));
    }
    return r;
}

TotalesBusqueda totales(SQLite::Database &db, const ConsultaBusqueda &consulta, const Cancelada &cancelada)
{
    registrarFuncion(db);
    const Condiciones w = condiciones(consulta);
    SQLite::Statement st(db, QStringLiteral("SELECT"
                                            " COALESCE(SUM(CASE WHEN tipo = 'ingreso' THEN CAST(ROUND(monto * 100) AS INTEGER) END), 0),"
                                            " COALESCE(SUM(CASE WHEN tipo = 'gasto' THEN CAST(ROUND(monto * 100) AS INTEGER) END), 0),"
                                            " COUNT(*) FROM transacciones INDEXED BY idx_tx_busqueda WHERE %1")
                                 .arg(w.sql)
                                 .toStdString());
    sql::enlazar(st, w.valores);
    const Vigilancia vigilancia(db, cancelada);
    TotalesBusqueda r;
    if (st.executeStep()) {
        r.resumen.ingresos = double(st.getColumn(0).getInt64()) / 100.0;
        r.resumen.gastos = double(st.getColumn(1).getInt64()) / 100.0;
        r.cantidad = st.getColumn(2).getInt64();
    }
    return r;
}

namespace {

// One reader per worker thread, kept while the path names the same file: a
// new connection starts with an empty page cache and would load and decode
// every page of the index again, which costs as much as the search itself.
// It sees every commit made since (SQLite checks at each read); a file put in
// the ledger's place (a restore) is another file, and gets a new reader.
struct LectorDelHilo {
    QString ruta;
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    // Not a ConexionPropia: a pool thread may end after the change notifier
    // is gone at exit, and a reader has nothing to tell it.
    std::unique_ptr<SQLite::Database> conexion;
};

SQLite::Database &lectorDelHilo(const QString &ruta)
{
    thread_local LectorDelHilo lector;
    struct stat datos {};
    const bool existe = ::stat(QFile::encodeName(ruta).constData(), &datos) == 0;
    if (!lector.conexion || !existe || lector.ruta != ruta || lector.dispositivo != datos.st_dev || lector.nodo != datos.st_ino) {
        lector.conexion.reset();
        lector.conexion = std::make_unique<SQLite::Database>(QFile::encodeName(ruta).toStdString(), SQLite::OPEN_READONLY);
        lector.conexion->setBusyTimeout(BaseDatos::instancia().esperaBloqueo());
        // As the interface's connection: a large ledger's index fits.
        sql::ejecutar(*lector.conexion, QStringLiteral("PRAGMA cache_size = -65536"));
        lector.ruta = ruta;
        lector.dispositivo = existe ? datos.st_dev : 0;
        lector.nodo = existe ? datos.st_ino : 0;
    }
    return *lector.conexion;
}

} // namespace

PaginaBusqueda paginaEnLibro(const QString &ruta, const ConsultaBusqueda &consulta, int limite, const std::optional<PosicionBusqueda> &despues,
                             const Cancelada &cancelada)
{
    return pagina(lectorDelHilo(ruta), consulta, limite, despues, cancelada);
}

TotalesBusqueda totalesEnLibro(const QString &ruta, const ConsultaBusqueda &consulta, const Cancelada &cancelada)
{
    return totales(lectorDelHilo(ruta), consulta, cancelada);
}

} // namespace busqueda_transacciones
