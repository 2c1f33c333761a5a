/*
 * Registers the report-screen scenes. Most build a plain PantallaReportes over the demo ledger.
 * The rest use conCambios to add or delete rows inside a transaction that is undone once the
 * screen exists. Their preparar steps scroll to the foot, toggle a pie slice or step back three
 * months.
 */
#include "database/base_datos.h"
#include "database/sql.h"
#include "features/reportes/pantalla_reportes.h"
#include "galeria.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

// Changes to the demo ledger live in a transaction rolled back once the
// screen has read them, so every other scene sees the demo as it is.
template <typename F>
QWidget *conCambios(F cambios)
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // The screen is built while the transaction is open, so it reads the changed rows. The
    // transaction is never committed, so they are gone once t leaves scope.
    SQLite::Transaction t(db);
    cambios(db);
    return new PantallaReportes; // t rolls back here
}

// Ten expense categories with spending this month: seven slices and "Other".
QWidget *diezCategorias()
{
    return conCambios([](SQLite::Database &db) {
        const QString t = QStringLiteral("2026-01-05T09:00:00.000");
        const QStringList nombres{QStringLiteral("Groceries"), QStringLiteral("Dining out"), QStringLiteral("Fuel"),
                                  QStringLiteral("Insurance"), QStringLiteral("Gym"),        QStringLiteral("Books"),
                                  QStringLiteral("Streaming"), QStringLiteral("Gifts"),      QStringLiteral("Pets"),
                                  QStringLiteral("Home repairs and garden tools")};
        // Category i gets one expense on day i+1 of amount 35 × (i+1). For example, i = 0 gives
        // day "01" and 35.0, and i = 9 gives day "10" and 350.0, so the slices grow with the
        // index.
        for (int i = 0; i < nombres.size(); ++i) {
            sql::ejecutar(db, QStringLiteral("INSERT INTO categorias (ambito_id, nombre, tipo, activa, creado_en) VALUES (2, ?, 'gasto', 1, ?)"),
                          {nombres[i], t});
            // The new category's rowid ties the transaction inserted next to it.
            const qint64 id = db.getLastInsertRowid();
            sql::ejecutar(db, QStringLiteral("INSERT INTO transacciones (fecha, descripcion, monto, tipo, cuenta_id, categoria_id, ambito_id, creado_en)"
                                             " VALUES (?, ?, ?, 'gasto', 1, ?, 2, ?)"),
                          {QStringLiteral("2026-03-%1").arg(i + 1, 2, 10, QLatin1Char('0')), nombres[i], 35.0 * (i + 1), id, t});
        }
    });
}

// Nothing recorded anywhere: the bars stand against 100 and the line of the
// opening balances is flat.
QWidget *sinMovimientos()
{
    return conCambios([](SQLite::Database &db) {
        // Only receipts and transactions are cleared; accounts and categories stay.
        sql::ejecutar(db, QStringLiteral("DELETE FROM recibos"));
        sql::ejecutar(db, QStringLiteral("DELETE FROM transacciones"));
    });
}

void alFinal(QWidget *w)
{
    // Only a Pagina that has a scroll area is moved, and any other widget is left as shown.
    // Setting the bar to its maximum brings the screen's foot into view.
    if (auto *p = qobject_cast<Pagina *>(w); p && p->desplazamiento())
        p->desplazamiento()->verticalScrollBar()->setValue(p->desplazamiento()->verticalScrollBar()->maximum());
}

void resaltar(QWidget *w, int indice)
{
    // Widgets that are not PantallaReportes are ignored. The index chooses which slice
    // alternarPorcion toggles.
    if (auto *p = qobject_cast<PantallaReportes *>(w))
        p->alternarPorcion(indice);
}

} // namespace

static QList<Escena> escenasReportes()
{
    return {
        {QStringLiteral("reportes_mes"), [] { return new PantallaReportes; }},
        {QStringLiteral("reportes_mes_tendencias"), [] { return new PantallaReportes; }, &alFinal},
        {QStringLiteral("reportes_diez_categorias"), &diezCategorias},
        {QStringLiteral("reportes_porcion_resaltada"), &diezCategorias, [](QWidget *w) { resaltar(w, 7); }},
        {QStringLiteral("reportes_nombre_largo_resaltado"), &diezCategorias, [](QWidget *w) { resaltar(w, 1); }},
        {QStringLiteral("reportes_mes_vacio"), [] { return new PantallaReportes; },
         [](QWidget *w) {
             auto *p = static_cast<PantallaReportes *>(w);
             for (int i = 0; i < 3; ++i)
                 p->irMesAnterior();
         }},
        {QStringLiteral("reportes_sin_movimientos"), &sinMovimientos, &alFinal},
        {QStringLiteral("reportes_estrecho"), [] { return new PantallaReportes; }, [](QWidget *w) { w->resize(400, 600); }},
    };
}

static RegistroEscenas registro(&escenasReportes);
