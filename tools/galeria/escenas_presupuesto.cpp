// The monthly budget and the savings goals. Each scene adds what it shows
// to the demo ledger inside a transaction that is rolled back when the
// scene's screen goes, so no other picture changes.
#include "database/base_datos.h"
#include "database/sql.h"
#include "features/presupuesto/pantalla_metas.h"
#include "features/presupuesto/pantalla_presupuesto.h"
#include "galeria.h"
#include "preferencias/almacen_preferencias.h"
#include "preferencias/preferencias_presupuesto.h"
#include "ui/widgets/campo_texto.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>

namespace {

// Every helper here goes through this one connection, so the BEGIN in conDatos, the scene's
// inserts and the ROLLBACK in Reversion all act on the same transaction.
SQLite::Database &db()
{
    return BaseDatos::instancia().db();
}

void ejecutar(const QString &sentencia)
{
    sql::ejecutar(db(), sentencia);
}

// Undoes the scene's rows when the screen that shows them is deleted.
class Reversion : public QObject {
public:
    // Parenting to the screen makes Qt delete this object along with the screen, and that deletion
    // is what runs the destructor's ROLLBACK.
    explicit Reversion(QObject *dueno) : QObject(dueno) {}
    // Discards everything written through the connection since conDatos' BEGIN: the rows preparar
    // added and anything else saved there while the screen was shown.
    ~Reversion() override { sql::ejecutar(db(), QStringLiteral("ROLLBACK")); }
};

// Builds one scene's screen over data only that scene sees. BEGIN comes first so every row
// preparar writes falls inside the transaction. The screen is built after preparar so it reads
// those rows. The Reversion child then ties the ROLLBACK to the screen's lifetime. An empty
// preparar, passed as {}, leaves the demo ledger unchanged.
template <typename Pantalla>
QWidget *conDatos(const std::function<void()> &preparar)
{
    sql::ejecutar(db(), QStringLiteral("BEGIN"));
    if (preparar)
        preparar();
    auto *p = new Pantalla;
    new Reversion(p);
    return p;
}

// The demo's categories: 3 Food, 4 Transport, 5 Housing, 6 Health,
// 7 Entertainment, 8 Clothing, 9 Other expenses; March holds the demo's
// spending and its three budgets.
void historiaDeFebrero()
{
    // All seven expense categories get a February allocation. The only nonzero starting balances
    // are +20 on category 3 and -30 on category 8.
    ejecutar(QStringLiteral("INSERT INTO presupuesto_categoria (categoria_id, mes, asignado, saldo_inicial) VALUES"
                            " (3, '2026-02', 150, 20), (4, '2026-02', 60, 0), (5, '2026-02', 1100, 0), (6, '2026-02', 50, 0),"
                            " (7, '2026-02', 100, 0), (8, '2026-02', 50, -30), (9, '2026-02', 40, 0)"));
}

void mesManual()
{
    // February first, then March allocations of 60, 40 and 60 for categories 4, 6 and 8, next to
    // the demo's own March budgets.
    historiaDeFebrero();
    ejecutar(QStringLiteral("INSERT INTO presupuesto_categoria (categoria_id, mes, asignado, saldo_inicial) VALUES"
                            " (4, '2026-03', 60, 0), (6, '2026-03', 40, 0), (8, '2026-03', 60, 0)"));
}

void mesPorcentaje()
{
    historiaDeFebrero();
    // The income override of 3000 for space 1 in March, in 'porcentaje' mode, is the base the
    // percentages below are taken of.
    ejecutar(QStringLiteral("INSERT INTO presupuesto_config (ambito_id, mes, ingresos_override, modo) VALUES (1, '2026-03', 3000, 'porcentaje')"));
    // Clears every March row, including the demo's own budgets, so only the six percentage rows
    // below remain for that month.
    ejecutar(QStringLiteral("DELETE FROM presupuesto_categoria WHERE mes = '2026-03'"));
    // Each asignado is its percentage of the 3000 override: 5% is 150, 2% is 60, 35% is 1050, 1.5%
    // is 45, 4% is 120 and 2.5% is 75. Category 9 gets no March row.
    ejecutar(QStringLiteral("INSERT INTO presupuesto_categoria (categoria_id, mes, asignado, saldo_inicial, porcentaje) VALUES"
                            " (3, '2026-03', 150, 0, 5), (4, '2026-03', 60, 0, 2), (5, '2026-03', 1050, 0, 35),"
                            " (6, '2026-03', 45, 0, 1.5), (7, '2026-03', 120, 0, 4), (8, '2026-03', 75, 0, 2.5)"));
}

void mesExcedido()
{
    // No February history here. A manual-mode March with income overridden to 1500, plus 300 for
    // category 4 and 200 for category 8 on top of the demo's March budgets.
    ejecutar(QStringLiteral("INSERT INTO presupuesto_config (ambito_id, mes, ingresos_override, modo) VALUES (1, '2026-03', 1500, 'manual')"));
    ejecutar(QStringLiteral("INSERT INTO presupuesto_categoria (categoria_id, mes, asignado, saldo_inicial) VALUES"
                            " (4, '2026-03', 300, 0), (8, '2026-03', 200, 0)"));
}

// The demo's business space with a budget of its own: income, two expense
// categories, one carrying over from February.
void mesNegocio()
{
    // The quotes are part of the value, so %1 drops straight into the SQL as a literal.
    const QString t = QStringLiteral("'2026-01-05T09:00:00.000'");
    ejecutar(QStringLiteral("INSERT INTO categorias (ambito_id, nombre, tipo, creado_en) VALUES"
                            " (2, 'Software', 'gasto', %1), (2, 'Office supplies', 'gasto', %1), (2, 'Clients', 'ingreso', %1)")
                 .arg(t));
    // INSERT ... SELECT finds by name the ids the previous statement generated, so no id is
    // hard-coded: 1800 of income on Clients and 54.99 spent on Software, both in March on account
    // 1.
    ejecutar(QStringLiteral("INSERT INTO transacciones (fecha, descripcion, monto, tipo, cuenta_id, categoria_id, ambito_id, creado_en)"
                            " SELECT '2026-03-03', 'Invoice 12', 1800, 'ingreso', 1, id, 2, %1 FROM categorias WHERE nombre = 'Clients'"
                            " UNION ALL SELECT '2026-03-08', 'Design suite', 54.99, 'gasto', 1, id, 2, %1 FROM categorias WHERE nombre = 'Software'")
                 .arg(t));
    // Software is budgeted 40 in February and 60 in March, against the 54.99 spent. Office
    // supplies has only a March budget of 25 and no spending.
    ejecutar(QStringLiteral("INSERT INTO presupuesto_categoria (categoria_id, mes, asignado, saldo_inicial)"
                            " SELECT id, '2026-02', 40, 0 FROM categorias WHERE nombre = 'Software'"
                            " UNION ALL SELECT id, '2026-03', 60, 0 FROM categorias WHERE nombre = 'Software'"
                            " UNION ALL SELECT id, '2026-03', 25, 0 FROM categorias WHERE nombre = 'Office supplies'"));
}

void elegirNegocio(QWidget *w)
{
    // The id is read from the database rather than fixed; ORDER BY id LIMIT 1 takes the lowest if
    // there are several business spaces.
    static_cast<PantallaPresupuesto *>(w)->cambiarAmbito(
        sql::escalar(db(), QStringLiteral("SELECT id FROM ambitos WHERE tipo = 'negocio' ORDER BY id LIMIT 1")).toLongLong());
}

// The choice is remembered: the scenes after this one open on the first
// personal space again.
void olvidarAmbito(QWidget *)
{
    AlmacenPreferencias::instancia().eliminar(QString::fromLatin1(PreferenciasPresupuesto::kClaveAmbito));
}

// Unchecked cast, valid only on widgets built by conDatos<PantallaPresupuesto>; metas below has
// the same rule for PantallaMetas.
PantallaPresupuesto *presupuesto(QWidget *w)
{
    return static_cast<PantallaPresupuesto *>(w);
}

PantallaMetas *metas(QWidget *w)
{
    return static_cast<PantallaMetas *>(w);
}

void alFinal(QWidget *w)
{
    // Finds the page's scroll area by object name and moves it to its maximum, so the bottom of
    // the page shows. A page without that area is left as it is.
    if (auto *s = w->findChild<QScrollArea *>(QStringLiteral("desplazamientoPagina")))
        s->verticalScrollBar()->setValue(s->verticalScrollBar()->maximum());
}

void teclear(QWidget *raiz, const char *campo, const QString &texto)
{
    // A field that isn't found is skipped silently. selectAll makes insert replace the current
    // text instead of adding to it.
    if (auto *c = raiz->findChild<CampoTexto *>(QString::fromLatin1(campo))) {
        // Through the field's validator, as typed or pasted.
        c->editor()->selectAll();
        c->editor()->insert(texto);
    }
}

void pulsar(QWidget *raiz, const char *nombre)
{
    // click() emits clicked as a user's press would. A button that isn't found is skipped.
    if (auto *b = raiz->findChild<QAbstractButton *>(QString::fromLatin1(nombre)))
        b->click();
}

// Goals of every kind in the personal space: one on its way with a date,
// one past its date, one reached by its progress, one marked completed and
// the demo's undated emergency fund.
void variasMetas()
{
    // Unquoted, unlike mesNegocio's, because it is bound to the ? placeholders below.
    const QString t = QStringLiteral("2026-01-05T09:00:00.000");
    // Trip and phone take the bound creation time, while Bike and Wedding gift carry their own.
    // Wedding gift is the only one stored with completada = 1 and no target date.
    sql::ejecutar(db(),
                  QStringLiteral("INSERT INTO metas_ahorro (ambito_id, nombre, monto_objetivo, fecha_objetivo, completada, activa, creado_en) VALUES"
                                 " (1, 'Summer trip to the coast with the whole family', 1000, '2026-05-02', 0, 1, ?),"
                                 " (1, 'New phone', 800, '2026-03-01', 0, 1, ?),"
                                 " (1, 'Bike', 600, '2026-08-01', 0, 1, '2026-02-10T09:00:00.000'),"
                                 " (1, 'Wedding gift', 300, NULL, 1, 1, '2025-11-20T09:00:00.000')"),
                  {t, t});
    // The inline table v gives each goal its saving, joined by name to the goal's id: 250 of 1000
    // for the trip, 120 of 800 for the phone and 600 of 600 for the bike. All are dated
    // 2026-03-05, after the phone's 2026-03-01 target.
    ejecutar(QStringLiteral("INSERT INTO transacciones (fecha, descripcion, monto, tipo, cuenta_id, categoria_id, ambito_id, meta_id, creado_en)"
                            " SELECT '2026-03-05', 'Savings', v.monto, 'ingreso', 1, 2, 1, m.id, '2026-03-05T09:00:00.000'"
                            " FROM metas_ahorro m JOIN (SELECT 'Summer trip to the coast with the whole family' AS nombre, 250 AS monto"
                            " UNION ALL SELECT 'New phone', 120 UNION ALL SELECT 'Bike', 600) v ON v.nombre = m.nombre"));
}

QDialog *abrir(QDialog *d)
{
    // open() shows the dialog window-modal and returns at once, unlike exec(), so the scene's step
    // can finish with the dialog still up.
    d->open();
    return d;
}

QDialog *abrirSobre(QWidget *w, const QString &nombre, const std::function<QDialog *(PantallaMetas *, const ProgresoMeta &)> &accion)
{
    // Returns nullptr when the screen has no goal list or no goal's name matches exactly; QString
    // comparison is case-sensitive. Otherwise it returns what accion returns for the first match.
    PantallaMetas *p = metas(w);
    if (!p->metas())
        return nullptr;
    for (const ProgresoMeta &m : p->metas()->metas)
        if (m.meta.nombre == nombre)
            return accion(p, m);
    return nullptr;
}

} // namespace

// Each entry is a scene name, a function that builds its screen and, where given, functions that
// take the built widget and act on it. Every builder here goes through conDatos, so each scene has
// its own transaction.
static QList<Escena> escenasPresupuesto()
{
    return {
        {QStringLiteral("presupuesto_mes_manual"), [] { return conDatos<PantallaPresupuesto>(&mesManual); }},
        {QStringLiteral("presupuesto_mes_manual_abajo"), [] { return conDatos<PantallaPresupuesto>(&mesManual); }, &alFinal},
        {QStringLiteral("presupuesto_mes_porcentaje"), [] { return conDatos<PantallaPresupuesto>(&mesPorcentaje); }},
        {QStringLiteral("presupuesto_mes_excedido"), [] { return conDatos<PantallaPresupuesto>(&mesExcedido); }},
        {QStringLiteral("presupuesto_mes_futuro"), [] { return conDatos<PantallaPresupuesto>(&mesManual); },
         [](QWidget *w) {
             for (int i = 0; i < 4; ++i)
                 presupuesto(w)->irMesSiguiente();
         }},
        {QStringLiteral("presupuesto_ambito_negocio"), [] { return conDatos<PantallaPresupuesto>(&mesNegocio); }, &elegirNegocio,
         &olvidarAmbito},
        {QStringLiteral("presupuesto_ambito_negocio_sin_categorias"), [] { return conDatos<PantallaPresupuesto>({}); }, &elegirNegocio,
         &olvidarAmbito},
        {QStringLiteral("presupuesto_sin_categorias"),
         [] { return conDatos<PantallaPresupuesto>([] { ejecutar(QStringLiteral("UPDATE categorias SET activa = 0 WHERE tipo = 'gasto'")); }); }},
        {QStringLiteral("presupuesto_sin_ambito_personal"),
         [] { return conDatos<PantallaPresupuesto>([] { ejecutar(QStringLiteral("UPDATE ambitos SET activo = 0 WHERE tipo = 'personal'")); }); }},
        {QStringLiteral("presupuesto_ingreso_manual"), [] { return conDatos<PantallaPresupuesto>(&mesManual); },
         [](QWidget *w) {
             // The button is pressed before anything is typed. The amount carries a thousands
             // separator and goes through the field's validator via teclear.
             pulsar(w, "botonIngresoManual");
             teclear(w, "campoIngresoManual", QStringLiteral("3,450.00"));
         }},
        {QStringLiteral("presupuesto_dialogo_modo"), [] { return conDatos<PantallaPresupuesto>(&mesManual); },
         [](QWidget *w) { presupuesto(w)->mostrarDialogoModo(); }},
        {QStringLiteral("presupuesto_dialogo_primer_mes"), [] { return conDatos<PantallaPresupuesto>({}); },
         [](QWidget *w) {
             // This scene adds no rows. In category 3's dialog the sign button is pressed before
             // 25 is typed as the starting balance.
             if (QDialog *d = presupuesto(w)->mostrarDialogoEdicion(3)) {
                 pulsar(d, "botonSigno");
                 teclear(d, "campoSaldoInicial", QStringLiteral("25"));
             }
         }},
        {QStringLiteral("presupuesto_dialogo_porcentaje"), [] { return conDatos<PantallaPresupuesto>(&mesPorcentaje); },
         [](QWidget *w) {
             // mesPorcentaje gives category 3 5%; 12 is typed over it, and 12% of the 3000
             // override is 360.
             if (QDialog *d = presupuesto(w)->mostrarDialogoEdicion(3))
                 teclear(d, "campoPorcentaje", QStringLiteral("12"));
         }},
        {QStringLiteral("presupuesto_dialogo_monto_ilegible"), [] { return conDatos<PantallaPresupuesto>(&mesManual); },
         [](QWidget *w) {
             if (QDialog *d = presupuesto(w)->mostrarDialogoEdicion(4)) {
                 // A lone '.' holds no digits. It is typed and save is pressed, so the dialog
                 // shows its answer to that amount.
                 teclear(d, "campoMonto", QStringLiteral("."));
                 pulsar(d, "botonGuardar");
             }
         }},

        {QStringLiteral("metas_lista"), [] { return conDatos<PantallaMetas>(&variasMetas); }},
        {QStringLiteral("metas_lista_abajo"), [] { return conDatos<PantallaMetas>(&variasMetas); }, &alFinal},
        {QStringLiteral("metas_ambito_vacio"),
         [] {
             // The new personal space has no goals. It is inserted before the screen is built so
             // that the screen's list of spaces holds it.
             return conDatos<PantallaMetas>([] {
                 ejecutar(QStringLiteral("INSERT INTO ambitos (nombre, tipo, orden, creado_en) VALUES ('Travel', 'personal', 2, '2026-01-05T09:00:00.000')"));
             });
         },
         [](QWidget *w) {
             PantallaMetas *p = metas(w);
             // The space is found by name. A missing id becomes 0 through value_or, and no match
             // leaves the screen as it was built.
             for (const Ambito &a : p->ambitos()->ambitos)
                 if (a.nombre == QLatin1String("Travel"))
                     p->cambiarAmbito(a.id.value_or(0));
         }},
        {QStringLiteral("metas_sin_ambitos"), [] { return conDatos<PantallaMetas>([] { ejecutar(QStringLiteral("UPDATE ambitos SET activo = 0")); }); }},
        {QStringLiteral("metas_dialogo_nueva"), [] { return conDatos<PantallaMetas>(&variasMetas); },
         [](QWidget *w) { metas(w)->abrirDialogo(); }},
        {QStringLiteral("metas_dialogo_nueva_errores"), [] { return conDatos<PantallaMetas>(&variasMetas); },
         [](QWidget *w) {
             if (QDialog *d = metas(w)->abrirDialogo()) {
                 // The name differs from the existing 'New phone' only in case and surrounding
                 // spaces, and the target is 0. Save is pressed with both.
                 teclear(d, "campoNombre", QStringLiteral(" new PHONE "));
                 teclear(d, "campoMonto", QStringLiteral("0"));
                 pulsar(d, "botonGuardar");
             }
         }},
        {QStringLiteral("metas_dialogo_editar"), [] { return conDatos<PantallaMetas>(&variasMetas); },
         [](QWidget *w) {
             abrirSobre(w, QStringLiteral("Summer trip to the coast with the whole family"),
                        [](PantallaMetas *p, const ProgresoMeta &m) { return p->abrirDialogo(m); });
         }},
        {QStringLiteral("metas_dialogo_sin_fecha"), [] { return conDatos<PantallaMetas>(&variasMetas); },
         [](QWidget *w) {
             // If no goal is named 'Emergency fund', abrirSobre returns nullptr and nothing opens.
             abrirSobre(w, QStringLiteral("Emergency fund"), [](PantallaMetas *p, const ProgresoMeta &m) { return p->abrirDialogo(m); });
         }},
        {QStringLiteral("metas_dialogo_info"), [] { return conDatos<PantallaMetas>(&variasMetas); },
         [](QWidget *w) { metas(w)->mostrarInfo(); }},
        {QStringLiteral("metas_dialogo_archivar"), [] { return conDatos<PantallaMetas>(&variasMetas); },
         [](QWidget *w) {
             abrirSobre(w, QStringLiteral("New phone"), [](PantallaMetas *p, const ProgresoMeta &m) { return abrir(p->crearDialogoArchivar(m)); });
         }},
        {QStringLiteral("metas_dialogo_eliminar"), [] { return conDatos<PantallaMetas>(&variasMetas); },
         [](QWidget *w) {
             abrirSobre(w, QStringLiteral("New phone"), [](PantallaMetas *p, const ProgresoMeta &m) { return abrir(p->crearDialogoEliminar(m)); });
         }},
        {QStringLiteral("metas_dialogo_no_se_puede_eliminar"), [] { return conDatos<PantallaMetas>(&variasMetas); },
         [](QWidget *w) { abrir(metas(w)->crearDialogoNoSePuedeEliminar()); }},
    };
}

// Constructed during static initialisation; it hands the gallery the function that builds this
// list.
static RegistroEscenas registro(&escenasPresupuesto);
