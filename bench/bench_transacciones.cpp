// The transaction list's month and its exports over the large ledger, with a
// month of 2,000 transactions: a real month topped up with copies of its own
// rows inside a transaction that is rolled back after the case, so the
// shared ledger on disk never changes.
#include "libro_grande.h"
#include "medicion.h"

#include "database/base_datos.h"
#include "database/sql.h"
#include "features/transacciones/datos_mes.h"
#include "utilidades/exportador.h"
#include "utilidades/fechas.h"

#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

namespace {

// The month under measurement, given by its first day; the constructor below takes its range from
// that day to the day before the next month's first day.
const QDate kMes(2026, 2, 1);
// Row count the month is topped up to. A month that already holds more keeps all its rows, because
// the loop below only adds rows.
constexpr int kFilasMes = 2000;

// While an instance lives, the month holds at least kFilasMes rows, unless it had none. The copies
// sit inside a transaction on the shared connection, and that transaction ends with the instance.
class MesDeDosMil {
public:
    // The transaction member is built before the body runs, so every copy below is made inside it
    // and goes away with it.
    MesDeDosMil() : _transaccion(BaseDatos::instancia().db())
    {
        SQLite::Database &db = BaseDatos::instancia().db();
        const QVariantList rango{fechas::textoFecha(kMes), fechas::textoFecha(kMes.addMonths(1).addDays(-1))};
        // Both ends of the range are inclusive, the same as in the copying query below.
        const int hay = sql::escalar(db, QStringLiteral("SELECT COUNT(*) FROM transacciones WHERE fecha >= ? AND fecha <= ?"), rango).toInt();
        const QString columnas = QStringLiteral("fecha, descripcion, monto, tipo, cuenta_id, cuenta_destino_id, categoria_id,"
                                                " ambito_id, tipo_fiscal, meta_id, notas, creado_en");
        // Each pass copies up to `faltan` of the month's rows in id order, so one pass can at most
        // double the month. Example: 600 rows leave 1,400 missing; the first pass copies 600, and
        // the second, with 1,200 rows on hand, copies the last 800.
        for (int faltan = kFilasMes - hay; faltan > 0;) {
            const int copiadas = sql::ejecutar(db,
                                               QStringLiteral("INSERT INTO transacciones (%1) SELECT %1 FROM transacciones"
                                                              " WHERE fecha >= ? AND fecha <= ? ORDER BY id LIMIT ?")
                                                   .arg(columnas),
                                               rango + QVariantList{faltan});
            // A month with no rows copies nothing. Stopping here keeps the loop from spinning
            // forever, and the month stays empty.
            if (copiadas == 0)
                break;
            faltan -= copiadas;
        }
    }
    // The destructor of the transaction rolls it back.

private:
    SQLite::Transaction _transaccion;
};

// Times loading the whole month, the copies included, after the ledger has been set up.
void BM_DatosMes(benchmark::State &state)
{
    libro_grande::datos();
    const MesDeDosMil mes;
    qsizetype filas = 0;
    for (auto _ : state) {
        DatosMes datos = DatosMes::cargar(kMes);
        // Only the last pass's count is kept, for the label.
        filas = datos.transacciones.size();
        benchmark::DoNotOptimize(datos);
    }
    // The label shows the rows actually loaded. This is not 2,000 when the month already had more
    // rows or had none.
    state.SetLabel(std::to_string(filas) + " transacciones");
    medicion::objetivo(state, 20);
}
ORDAVI_BENCHMARK(BM_DatosMes);

void BM_ExportarCsv(benchmark::State &state)
{
    libro_grande::datos();
    const MesDeDosMil mes;
    // Loaded once, before timing, so each pass measures only the CSV writing of the same rows.
    const QList<Transaccion> filas = DatosMes::cargar(kMes).transacciones;
    const QStringList encabezados{QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Category"),
                                  QStringLiteral("Account"), QStringLiteral("Type"), QStringLiteral("Amount")};
    for (auto _ : state)
        benchmark::DoNotOptimize(Exportador::generarCsv(encabezados, {}, {}, filas));
    state.SetLabel(std::to_string(filas.size()) + " filas");
    medicion::objetivo(state, 50);
}
ORDAVI_BENCHMARK(BM_ExportarCsv);

void BM_ExportarPdf(benchmark::State &state)
{
    libro_grande::datos();
    const MesDeDosMil mes;
    const QList<Transaccion> filas = DatosMes::cargar(kMes).transacciones;
    // The same rows are used in each pass, and only the PDF generation is timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(Exportador::generarPdf({}, {}, {}, QStringLiteral("February 2026"), filas));
    state.SetLabel(std::to_string(filas.size()) + " filas");
    medicion::objetivo(state, 1500);
}
ORDAVI_BENCHMARK(BM_ExportarPdf);

} // namespace
