#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

// One expense category with spending in the chosen month.
struct DatoCategoriaReporte {
    qint64 categoriaId = 0;
    QString nombre;
    double total = 0;
    QColor color;
};

// A slice of the donut: a category, or the others grouped together.
struct PorcionReporte {
    QString nombre; // empty for the others group, which the screen names
    double total = 0;
    QColor color;
    bool esOtros = false;
};

// One month of the trend charts.
struct DatoMesReporte {
    QDate mes; // its first day
    QString etiqueta;
    double ingresos = 0;
    double gastos = 0;
    double saldoFinal = 0; // the total balance at the end of its last day
};

// Everything the reports screen shows, read in one load.
struct DatosReportes {
    QDate mes; // first day of the chosen month
    // Active expense categories of active spaces with spending, largest first.
    QList<DatoCategoriaReporte> categorias;
    double totalMes = 0; // sum of the listed categories
    // The months up to the current one, oldest first; they never follow the
    // chosen month.
    QList<DatoMesReporte> meses;

    QList<PorcionReporte> porciones() const;

    // `mes` is any day of the chosen month, `hoy` the clock's day; month
    // labels in `locale`'s language. Throws what the database throws.
    static DatosReportes cargar(const QDate &mes, const QDate &hoy, int numeroMeses = 6, const QLocale &locale = QLocale());
};

namespace datos_reportes {

inline constexpr int kPorcionesMaximas = 8;

// The ten colours of categories without a valid stored colour, by position.
const QList<QColor> &paleta();
QColor colorOtros();
// The stored "#RRGGBB" colour, or entry k mod 10 of the palette for any
// other text or none.
QColor colorDeCategoria(const std::optional<QString> &texto, int k);

// At most eight slices: all categories when they fit, else the seven largest
// and one more with the sum of the rest. The list must be sorted.
QList<PorcionReporte> porciones(const QList<DatoCategoriaReporte> &ordenadas);

// The months from `numero - 1` months before `hoy`'s month to `hoy`'s month,
// with their income, expenses and month-end balance, read in one pass over
// the ledger.
QList<DatoMesReporte> mesesHasta(const QDate &hoy, int numero, const QLocale &locale = QLocale());

// Month navigation: one month back is always possible; forward only while the
// chosen month is before the current one.
QDate primerDia(const QDate &fecha);
bool haySiguiente(const QDate &mes, const QDate &hoy);
// "Mar" / "Mar" (Spanish "mar" upper-cased), "March 2025" / "Marzo 2025".
QString etiquetaMes(const QDate &mes, const QLocale &locale = QLocale());
QString tituloMes(const QDate &mes, const QLocale &locale = QLocale());

} // namespace datos_reportes
