// The screens that manage the ledger's structure: spaces, accounts,
// categories and recurring items, full, empty, their dialogs and the offer
// to archive what cannot be deleted.
#include "database/base_datos.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/categoria_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/transaccion_recurrente_repositorio.h"
#include "database/sql.h"
#include "features/configuracion/pantalla_ambitos.h"
#include "features/cuentas/pantalla_cuentas.h"
#include "features/presupuesto/pantalla_categorias.h"
#include "features/recurrentes/pantalla_recurrentes.h"
#include "galeria.h"
#include "ui/navegacion/dialogos.h"
#include "ui/widgets/campo_texto.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>

namespace {

// Shorthand for the singleton's database, used by every statement here; it must already be open.
SQLite::Database &db()
{
    return BaseDatos::instancia().db();
}

// Builds a screen over extra demo rows, or over none of some table, and puts
// the ledger back: the other scenes see the demo unchanged.
template <typename F>
QWidget *conCambios(const QStringList &sentencias, F crear)
{
    // A savepoint nests inside any transaction already open, unlike BEGIN. crear runs before the
    // rollback, so the screen reads its data while the extra rows or changes are visible.
    sql::ejecutar(db(), QStringLiteral("SAVEPOINT galeria_estructura"));
    for (const QString &s : sentencias)
        sql::ejecutar(db(), s);
    QWidget *w = crear();
    // ROLLBACK TO undoes every change since the savepoint but keeps it on the stack, so the demo
    // is left as it was.
    sql::ejecutar(db(), QStringLiteral("ROLLBACK TO galeria_estructura"));
    // RELEASE then pops the savepoint; without it, the next call would stack another savepoint of
    // the same name.
    sql::ejecutar(db(), QStringLiteral("RELEASE galeria_estructura"));
    return w;
}

// Extra rows for the full scenes: three more accounts, one with a negative balance; a description
// for Studio and a second business space; four Studio categories, three with a schedule_c_linea;
// and two recurring items, one inactive.
const QStringList &masCuentas()
{
    // The list is built once on first use. Categories find Studio by name through SELECT, so they
    // do not rely on its row id.
    static const QStringList s{
        QStringLiteral("INSERT INTO cuentas (nombre, tipo, saldo_inicial, notas, creado_en) VALUES"
                       " ('Visa Platinum', 'tarjeta_credito', -250.75, 'Due on the 5th', '2026-01-05T09:00:00.000'),"
                       " ('PayPal', 'paypal', 85.3, NULL, '2026-01-05T09:00:00.000'),"
                       " ('Emergency savings', 'banco', 5200, NULL, '2026-01-05T09:00:00.000')"),
        QStringLiteral("UPDATE ambitos SET descripcion = 'Wedding and portrait photography' WHERE nombre = 'Studio'"),
        QStringLiteral("INSERT INTO ambitos (nombre, tipo, orden, descripcion, creado_en) VALUES"
                       " ('Church treasury', 'negocio', 2, 'Volunteer bookkeeping for the parish hall', '2026-01-05T09:00:00.000')"),
        QStringLiteral("INSERT INTO categorias (ambito_id, nombre, tipo, activa, orden, schedule_c_linea, creado_en)"
                       " SELECT id, 'Client sessions', 'ingreso', 1, 0, 'ingresos', '2026-01-05T09:00:00.000' FROM ambitos WHERE nombre = 'Studio'"),
        QStringLiteral("INSERT INTO categorias (ambito_id, nombre, tipo, activa, orden, schedule_c_linea, creado_en)"
                       " SELECT id, 'Camera gear', 'gasto', 1, 0, 'supplies', '2026-01-05T09:00:00.000' FROM ambitos WHERE nombre = 'Studio'"),
        QStringLiteral("INSERT INTO categorias (ambito_id, nombre, tipo, activa, orden, schedule_c_linea, creado_en)"
                       " SELECT id, 'Studio rent and lease of the warehouse space', 'gasto', 1, 0, 'rentLeaseProperty', '2026-01-05T09:00:00.000'"
                       " FROM ambitos WHERE nombre = 'Studio'"),
        QStringLiteral("INSERT INTO categorias (ambito_id, nombre, tipo, activa, orden, creado_en)"
                       " SELECT id, 'Printing', 'gasto', 1, 0, '2026-01-05T09:00:00.000' FROM ambitos WHERE nombre = 'Studio'"),
        QStringLiteral("INSERT INTO transacciones_recurrentes (descripcion, monto, tipo, cuenta_id, ambito_id, frecuencia, proxima_fecha, activa, creado_en)"
                       " VALUES ('Gym membership', 29.5, 'gasto', 2, 1, 'semanal', '2026-03-20', 0, '2026-01-05T09:00:00.000'),"
                       " ('Photo editing suite', 239.88, 'gasto', 1, 2, 'anual', '2026-07-01', 1, '2026-01-05T09:00:00.000')"),
    };
    // The same list is returned by reference to every caller.
    return s;
}

// Looks a space up by exact, case-sensitive name among everything AmbitoRepositorio returns.
qint64 idAmbito(const QString &nombre)
{
    // A match without an id also yields 0.
    for (const Ambito &a : AmbitoRepositorio().obtenerTodos())
        if (a.nombre == nombre)
            return a.id.value_or(0);
    // 0 when no space has that name.
    return 0;
}

// Finds a CampoTexto child by object name and sets its editor's text; a missing field is skipped.
void escribir(QWidget *d, const char *campo, const QString &texto)
{
    if (auto *c = d->findChild<CampoTexto *>(QString::fromLatin1(campo)))
        c->editor()->setText(texto);
}

// Clicking the real save button runs the dialog's own handling, as if the user had pressed it.
void guardar(QWidget *d)
{
    if (auto *b = d->findChild<QAbstractButton *>(QStringLiteral("botonGuardar")))
        b->click();
}

// Unchecked downcast, valid only because each step receives the widget that its own scene's
// factory built.
template <typename P>
P *como(QWidget *w)
{
    return static_cast<P *>(w);
}

} // namespace

// Scenes without conCambios build over the plain demo; the rest see their extra rows only while
// the screen is constructed.
static QList<Escena> escenasEstructura()
{
    return {
        // ---- Accounts ----
        {QStringLiteral("estructura_cuentas"), [] { return conCambios(masCuentas(), [] { return new PantallaCuentas; }); }},
        {QStringLiteral("estructura_cuentas_vacia"),
         [] { return conCambios({QStringLiteral("UPDATE cuentas SET activa = 0")}, [] { return new PantallaCuentas; }); }},
        {QStringLiteral("estructura_cuentas_dialogo_nueva"), [] { return new PantallaCuentas; },
         [](QWidget *w) { como<PantallaCuentas>(w)->abrirDialogo(); }},
        {QStringLiteral("estructura_cuentas_dialogo_edicion"), [] { return conCambios(masCuentas(), [] { return new PantallaCuentas; }); },
         [](QWidget *w) {
             // The step reads the screen's loaded data, which still holds the rows added inside
             // the savepoint.
             auto *p = como<PantallaCuentas>(w);
             // Among the accounts here, only Visa Platinum at -250.75 has a negative opening
             // balance; the demo's accounts start at 2450 and 120.
             for (const DatosCuenta &d : p->datos().cuentas)
                 if (d.cuenta.saldoInicial < 0)
                     p->abrirDialogo(d.cuenta);
         }},
        {QStringLiteral("estructura_cuentas_dialogo_errores"), [] { return new PantallaCuentas; },
         [](QWidget *w) {
             // abrirDialogo with no account opens the new-account dialog and returns it, so the
             // step can fill its fields.
             QDialog *d = como<PantallaCuentas>(w)->abrirDialogo();
             // "checking" differs from the demo's "Checking" only in case.
             escribir(d, "campoNombre", QStringLiteral("checking"));
             // "1,5" uses a comma as the decimal separator.
             escribir(d, "campoSaldo", QStringLiteral("1,5"));
             // Pressing save makes the dialog respond to both values in the capture.
             guardar(d);
         }},
        {QStringLiteral("estructura_cuentas_oferta_archivo"), [] { return new PantallaCuentas; },
         [](QWidget *w) {
             auto *p = como<PantallaCuentas>(w);
             // Builds the archive offer from the first account's deletion texts and shows it;
             // first() needs a non-empty list, which the demo accounts supply.
             eliminacion_archivo::crearOferta(p, p->textosEliminacion(p->datos().cuentas.first().cuenta))->show();
         }},

        // ---- Spaces ----
        {QStringLiteral("estructura_ambitos"), [] { return conCambios(masCuentas(), [] { return new PantallaAmbitos; }); }},
        {QStringLiteral("estructura_ambitos_vacia"),
         [] { return conCambios({QStringLiteral("UPDATE ambitos SET activo = 0")}, [] { return new PantallaAmbitos; }); }},
        {QStringLiteral("estructura_ambitos_dialogo_nuevo"), [] { return new PantallaAmbitos; },
         [](QWidget *w) { como<PantallaAmbitos>(w)->abrirDialogo(); }},
        {QStringLiteral("estructura_ambitos_dialogo_edicion"), [] { return conCambios(masCuentas(), [] { return new PantallaAmbitos; }); },
         [](QWidget *w) {
             auto *p = como<PantallaAmbitos>(w);
             // value(1) is the second space in the screen's list, or a default Ambito if there are
             // fewer than two.
             p->abrirDialogo(p->datos().ambitos.value(1));
         }},
        {QStringLiteral("estructura_ambitos_dialogo_errores"), [] { return new PantallaAmbitos; },
         [](QWidget *w) {
             QDialog *d = como<PantallaAmbitos>(w)->abrirDialogo();
             // Leading and trailing spaces around a lowercase name, then save, so the capture
             // shows how the dialog treats them.
             escribir(d, "campoNombre", QStringLiteral("  personal "));
             guardar(d);
         }},
        {QStringLiteral("estructura_ambitos_oferta_archivo"), [] { return new PantallaAmbitos; },
         [](QWidget *w) {
             auto *p = como<PantallaAmbitos>(w);
             // Same offer as for accounts, built from the first space.
             eliminacion_archivo::crearOferta(p, p->textosEliminacion(p->datos().ambitos.first()))->show();
         }},
        {QStringLiteral("estructura_ambitos_informacion"), [] { return new PantallaAmbitos; },
         [](QWidget *w) { como<PantallaAmbitos>(w)->mostrarInformacion(); }},

        // ---- Categories ----
        {QStringLiteral("estructura_categorias"), [] { return new PantallaCategorias; }},
        {QStringLiteral("estructura_categorias_negocio"),
         [] {
             // cambiarAmbito runs inside the savepoint, while Studio's four extra categories
             // exist.
             return conCambios(masCuentas(), [] {
                 auto *p = new PantallaCategorias;
                 // An unknown name would pass 0 to cambiarAmbito.
                 p->cambiarAmbito(idAmbito(QStringLiteral("Studio")));
                 return p;
             });
         }},
        {QStringLiteral("estructura_categorias_vacia"),
         [] {
             // Studio without the extra rows, for the empty-list scene.
             auto *p = new PantallaCategorias;
             p->cambiarAmbito(idAmbito(QStringLiteral("Studio")));
             return p;
         }},
        {QStringLiteral("estructura_categorias_sin_ambitos"),
         [] { return conCambios({QStringLiteral("UPDATE ambitos SET activo = 0")}, [] { return new PantallaCategorias; }); }},
        {QStringLiteral("estructura_categorias_dialogo_nueva"),
         [] {
             auto *p = new PantallaCategorias;
             p->cambiarAmbito(idAmbito(QStringLiteral("Studio")));
             return p;
         },
         [](QWidget *w) { como<PantallaCategorias>(w)->abrirDialogo(); }},
        {QStringLiteral("estructura_categorias_dialogo_edicion"), [] { return new PantallaCategorias; },
         [](QWidget *w) {
             auto *p = como<PantallaCategorias>(w);
             // value(2) is the third category shown, or a default one if the list is shorter.
             p->abrirDialogo(p->categorias()->categorias.value(2));
         }},
        {QStringLiteral("estructura_categorias_dialogo_errores"), [] { return new PantallaCategorias; },
         [](QWidget *w) {
             QDialog *d = como<PantallaCategorias>(w)->abrirDialogo();
             escribir(d, "campoNombre", QStringLiteral("comida"));
             guardar(d);
         }},
        {QStringLiteral("estructura_categorias_oferta_archivo"), [] { return new PantallaCategorias; },
         [](QWidget *w) {
             auto *p = como<PantallaCategorias>(w);
             // The offer uses the same third category as the edit scene.
             eliminacion_archivo::crearOferta(p, p->textosEliminacion(p->categorias()->categorias.value(2)))->show();
         }},

        // ---- Recurring ----
        {QStringLiteral("estructura_recurrentes"), [] { return conCambios(masCuentas(), [] { return new PantallaRecurrentes; }); }},
        {QStringLiteral("estructura_recurrentes_vacia"),
         [] { return conCambios({QStringLiteral("DELETE FROM transacciones_recurrentes")}, [] { return new PantallaRecurrentes; }); }},
        {QStringLiteral("estructura_recurrentes_dialogo_nueva"), [] { return new PantallaRecurrentes; },
         [](QWidget *w) { como<PantallaRecurrentes>(w)->abrirDialogo(); }},
        {QStringLiteral("estructura_recurrentes_dialogo_edicion"), [] { return new PantallaRecurrentes; },
         [](QWidget *w) {
             auto *p = como<PantallaRecurrentes>(w);
             // first() relies on the demo's two recurring items being loaded.
             p->abrirDialogo(p->datos().plantillas.first());
         }},
        {QStringLiteral("estructura_recurrentes_dialogo_errores"), [] { return new PantallaRecurrentes; },
         [](QWidget *w) {
             QDialog *d = como<PantallaRecurrentes>(w)->abrirDialogo();
             // "12,50" puts a comma decimal separator in the amount field before saving.
             escribir(d, "campoMonto", QStringLiteral("12,50"));
             guardar(d);
         }},
        {QStringLiteral("estructura_recurrentes_eliminar"), [] { return new PantallaRecurrentes; },
         [](QWidget *w) { como<PantallaRecurrentes>(w)->crearPreguntaEliminar()->show(); }},
    };
}

// Constructing registro hands escenasEstructura to RegistroEscenas; the list is built only when
// that function is called.
static RegistroEscenas registro(&escenasEstructura);
