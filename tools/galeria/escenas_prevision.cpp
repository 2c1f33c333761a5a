/*
 * Registers gallery scenes for the forecast screen and for the forecast card on the main
 * dashboard. Scenes that need other data change the shared database inside a SQLiteCpp transaction
 * that is never committed, so it rolls back once the builder returns. For that reason each builder
 * creates its screen last, while the changes are still visible. agregarParking supplies the weekly
 * expense behind the scenes in the red. The steps run on each built widget choose an account, a
 * horizon, a size or a scroll position.
 */
#include "database/base_datos.h"
#include "database/sql.h"
#include "features/presupuesto/panel_principal.h"
#include "features/prevision/pantalla_prevision.h"
#include "galeria.h"
#include "preferencias/notificadores.h"
#include "ui/theme/app_theme.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

// A weekly recurring expense of 45 on account 2 from 2026-03-20. It takes the connection so that
// it writes inside the caller's transaction.
void agregarParking(SQLite::Database &db)
{
    sql::ejecutar(
        db, QStringLiteral("INSERT INTO transacciones_recurrentes (descripcion, monto, tipo, cuenta_id, frecuencia, proxima_fecha, activa, creado_en)"
                           " VALUES ('Parking', 45, 'gasto', 2, 'semanal', '2026-03-20', 1, '2026-01-05T09:00:00.000')"));
}

// The dashboard scrolled so its forecast card shows.
PanelPrincipal *panel()
{
    // The theme notifier matches the app's current theme. Both notifiers are reparented to the
    // panel after construction, so they are deleted with it.
    auto *tema = new NotificadorTema;
    tema->establecer(AppTheme::actual().oscuro ? ModoTema::dark : ModoTema::light);
    auto *idioma = new NotificadorIdioma;
    auto *p = new PanelPrincipal(idioma, tema, [] {});
    tema->setParent(p);
    idioma->setParent(p);
    return p;
}

void hastaLaTarjeta(QWidget *w)
{
    auto *s = w->findChild<QScrollArea *>(QStringLiteral("desplazamientoPanel"));
    auto *tarjeta = w->findChild<QWidget *>(QStringLiteral("tarjetaPrevision"));
    // Nothing moves if either widget is missing. The value puts the card's top 200 px below the
    // viewport top: a card at y = 900 in the content gives 700, and the scroll bar clamps values
    // outside its range.
    if (s && tarjeta)
        s->verticalScrollBar()->setValue(tarjeta->mapTo(s->widget(), QPoint()).y() - 200);
}

QWidget *panelEnRojo()
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // Never committed, so the parking row exists only while panel() builds the dashboard.
    SQLite::Transaction t(db);
    agregarParking(db);
    return panel();
}

// Changes to the demo ledger live in a transaction rolled back once the
// screen has read them, so every other scene sees the demo as it is.
template <typename F>
QWidget *conCambios(F cambios)
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // SQLiteCpp's Transaction rolls back in its destructor unless committed, so PantallaPrevision
    // has to read the changes while it is being constructed.
    SQLite::Transaction t(db);
    cambios(db);
    return new PantallaPrevision; // t rolls back here
}

// The wallet pays a weekly bill it cannot keep up with.
QWidget *carteraEnRojo()
{
    return conCambios(&agregarParking);
}

QWidget *sinCuentas()
{
    return conCambios([](SQLite::Database &db) { sql::ejecutar(db, QStringLiteral("UPDATE cuentas SET activa = 0")); });
}

void elegirCartera(QWidget *w)
{
    // Account 2 is the one agregarParking charges. Widgets of another type are ignored.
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
        {QStringLiteral("prevision_tarjeta_panel"), [] { return panel(); }, &hastaLaTarjeta},
        {QStringLiteral("prevision_tarjeta_panel_en_rojo"), &panelEnRojo, &hastaLaTarjeta},
    };
}

static RegistroEscenas registro(&escenasPrevision);
