/*
 * Gallery scenes for the smart summary screen: the plain summary, a narrow one, one over an empty
 * ledger, answers to typed commands, and the proposal and delete dialogs. Commands go through the
 * screen's own command field and ejecutarComando. Dialogs come from the screen's factory methods
 * and are shown through mostrar, so each frees itself when closed.
 */
#include "database/base_datos.h"
#include "database/sql.h"
#include "features/ia/pantalla_resumen_inteligente.h"
#include "galeria.h"
#include "ia/herramientas_ia.h"
#include "ui/navegacion/dialogos.h"

#include <QLineEdit>

namespace {

// Runs a line typed into the command bar, as Enter does.
void escribir(QWidget *w, const QString &texto)
{
    auto *p = static_cast<PantallaResumenInteligente *>(w);
    p->campoComando()->setText(texto);
    p->ejecutarComando();
}

// The summary of a ledger with nothing recorded yet: the demo ledger's rows
// are set aside in a transaction that is rolled back once the screen has read them.
QWidget *resumenVacio()
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // A SQLiteCpp Transaction rolls back on destruction unless committed, so the deletes and the
    // account update last only until this function returns.
    SQLite::Transaction t(db);
    sql::ejecutar(db, QStringLiteral("DELETE FROM recibos"));
    sql::ejecutar(db, QStringLiteral("DELETE FROM transacciones"));
    sql::ejecutar(db, QStringLiteral("UPDATE cuentas SET activa = 0"));
    auto *p = new PantallaResumenInteligente;
    return p; // t rolls back here
}

void mostrar(dialogos::DialogoApp *d)
{
    // The dialog deletes itself on close, so no scene keeps a pointer to it.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
}

} // namespace

static QList<Escena> escenasIa()
{
    return {
        {QStringLiteral("ia_resumen"), [] { return new PantallaResumenInteligente; }},
        {QStringLiteral("ia_resumen_vacio"), &resumenVacio},
        {QStringLiteral("ia_resumen_estrecho"), [] { return new PantallaResumenInteligente; },
         [](QWidget *w) { w->resize(400, 600); }},
        {QStringLiteral("ia_respuesta"), [] { return new PantallaResumenInteligente; },
         [](QWidget *w) { escribir(w, QStringLiteral("¿cómo voy?")); }},
        {QStringLiteral("ia_no_entendido"), [] { return new PantallaResumenInteligente; },
         [](QWidget *w) { escribir(w, QStringLiteral("pon 25 en unicornios")); }},
        {QStringLiteral("ia_dialogo_propuesta"), [] { return new PantallaResumenInteligente; },
         [](QWidget *w) {
             auto *p = static_cast<PantallaResumenInteligente *>(w);
             // The typed text and the validated fields describe the same expense, 1,250.50 written
             // as 1250.5, so the dialog appears over a command field that matches it.
             p->campoComando()->setText(QStringLiteral("spent 1,250.50 on food yesterday"));
             const auto r = HerramientasIA(&PantallaResumenInteligente::nombreMostrado)
                                .validarCrearTransaccion({{QStringLiteral("monto"), 1250.5},
                                                          {QStringLiteral("categoria"), QStringLiteral("Comida")},
                                                          {QStringLiteral("fecha"), QStringLiteral("2026-03-17")}});
             // The dialog is shown only when validation returned a proposal.
             if (r.propuesta)
                 mostrar(p->crearDialogoPropuesta(*r.propuesta));
         }},
        {QStringLiteral("ia_dialogo_borrar"), [] { return new PantallaResumenInteligente; },
         [](QWidget *w) {
             auto *p = static_cast<PantallaResumenInteligente *>(w);
             // With no last transaction, no dialog is shown.
             if (auto ultima = AsistenteRapido().ultimaTransaccion())
                 mostrar(p->crearDialogoBorrado(*ultima));
         }},
    };
}

// Constructing this object hands escenasIa to RegistroEscenas during static initialization.
static RegistroEscenas registro(&escenasIa);
