#pragma once

#include "features/transacciones/datos_mes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <SQLiteCpp/Database.h>
#include <functional>
#include <optional>

// The transaction list's search over more than the month in view: which days
// a range covers, and the query that pages through the ledger and sums the
// whole result. No widgets, so the benchmark times it as the screen runs it.

enum class RangoBusqueda { esteMes, ultimos3Meses, esteAnio, todo, entreFechas };

// Both ends included; an end left open reaches that end of the ledger.
struct PeriodoBusqueda {
    std::optional<QDate> desde;
    std::optional<QDate> hasta;

    // `mes` is the month in view ("This month" keeps to it), `hoy` today;
    // `desde` and `hasta` are the two chosen dates, in either order.
    static PeriodoBusqueda de(RangoBusqueda rango, const QDate &mes, const QDate &hoy, const QDate &desde = {},
                              const QDate &hasta = {});
};

struct ConsultaBusqueda {
    FiltrosTransacciones filtros;
    PeriodoBusqueda periodo;
};

// Where a page ended: the next page starts after this row.
struct PosicionBusqueda {
    QString fecha;
    qint64 id = 0;
};

struct PaginaBusqueda {
    // Newest day first, then the last recorded first, as in the month.
    QList<Transaccion> transacciones;
    bool hayMas = false;
    std::optional<PosicionBusqueda> siguiente() const;
};

struct TotalesBusqueda {
    ResumenMes resumen;
    qint64 cantidad = 0;
};

namespace busqueda_transacciones {

inline constexpr int kPagina = 200;

// The LIKE pattern (escape character '\') that keeps every row the search
// rule can match and drops most others, so that the exact rule only runs on
// the few left. The user's % and _ are literal.
QString patronLike(const QString &busqueda);

// `cancelada` is asked now and then while the query runs; once it answers
// true the query stops with an error, which the caller drops.
using Cancelada = std::function<bool()>;

PaginaBusqueda pagina(SQLite::Database &db, const ConsultaBusqueda &consulta, int limite = kPagina,
                      const std::optional<PosicionBusqueda> &despues = std::nullopt, const Cancelada &cancelada = {});
// Income and expenses of the whole result, in whole cents as the list adds
// them; transfers count in neither. One aggregate statement.
TotalesBusqueda totales(SQLite::Database &db, const ConsultaBusqueda &consulta, const Cancelada &cancelada = {});

// The same on a read-only connection of its own to the ledger at `ruta`, for
// a worker.
PaginaBusqueda paginaEnLibro(const QString &ruta, const ConsultaBusqueda &consulta, int limite = kPagina,
                             const std::optional<PosicionBusqueda> &despues = std::nullopt, const Cancelada &cancelada = {});
TotalesBusqueda totalesEnLibro(const QString &ruta, const ConsultaBusqueda &consulta, const Cancelada &cancelada = {});

} // namespace busqueda_transacciones
