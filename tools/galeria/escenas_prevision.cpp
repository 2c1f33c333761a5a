#include "database/base_datos.h"
#include "database/sql.h"
#include "features/prevision/pantalla_prevision.h"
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
    SQLite::Transaction t(db);
    cambios(db);
    return new PantallaPrevision; // t rolls back here
}

// The wallet pays a weekly bill it cannot keep up with.
QWidget *carteraEnRojo()
{
    return conCambios([](SQLite::Database &db) {
        sql::ejecutar(
            db,
            QStringLiteral("INSERT INTO transacciones_recurrentes (descripcion, monto, tipo, cuenta_id, frecuencia, proxima_fecha, activa, creado_en)"
                           " VALUES ('Parking', 45, 'gasto', 2, 'semanal', '2026-03-20', 1, '2026-01-05T09:00:00.000')"));
    });
}

QWidget *sinCuentas()
{
    return conCambios([](SQLite::Database &db) { sql::ejecutar(db, QStringLiteral("UPDATE cuentas SET activa = 0")); });
}

void elegirCartera(QWidget *w)
{
    if (auto *p = qobject_cast<PantallaPrevision *>(w))
        p->elegirCuenta(2);
}

void alFinal(QWidget *w)
{
    if (auto *p = qobject_cast<Pagina *>(w); p && p->desplazamiento())
        p->desplazamiento()->verticalScrollBar()->setValue(p->desplazamiento()->verticalScrollBar()->maximum());
}

} // namespace

static QList<Escena> escenasPrevision()
{
    return {
        {QStringLiteral("prevision_30_dias"), [] { return new PantallaPrevision; }},
        {QStringLiteral("prevision_lista"), [] { return new PantallaPrevision; }, &alFinal},
        {QStringLiteral("prevision_cuenta_en_rojo"), &carteraEnRojo, &elegirCartera},
        {QStringLiteral("prevision_90_dias"), [] { return new PantallaPrevision; },
         [](QWidget *w) { static_cast<PantallaPrevision *>(w)->elegirDias(90); },
         [](QWidget *w) { static_cast<PantallaPrevision *>(w)->elegirDias(30); }},
        {QStringLiteral("prevision_sin_cuentas"), &sinCuentas},
        {QStringLiteral("prevision_estrecha"), &carteraEnRojo, [](QWidget *w) { w->resize(400, 600); }},
    };
}

static RegistroEscenas registro(&escenasPrevision);
