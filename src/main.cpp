/*
 * Starts the application: sets its identity, checks that the SQLite engine can open a database,
 * then claims the single-instance guard before any window exists. If the claim reports another
 * instance that was notified, it exits with 0. If no guard can be held, it warns in the user's
 * chosen language and exits with 1. Otherwise it builds and shows the main window, and the guard's
 * activation requests bring that window to the front.
 */
#include "app/instancia_unica.h"
#include "app/radorede_app.h"
#include "preferencias/idioma.h"
#include "preferencias/preferencias_idioma.h"

#include <QApplication>
#include <QMessageBox>
#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Qt derives default QSettings locations from these names, so they are set before anything
    // else runs.
    QApplication::setApplicationName(QStringLiteral("Ordavi Finance"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ordavi Finance"));
    QApplication::setOrganizationName(QStringLiteral("Ordavi"));
    QApplication::setDesktopFileName(QStringLiteral("com.brenviksoftware.OrdaviFinance"));

    // The SQLite engine must answer before anything opens the ledger.
    {
        // SQLiteCpp reports a failed open by throwing; uncaught here, that ends the program before
        // any window is built.
        SQLite::Database prueba(":memory:", SQLite::OPEN_READWRITE);
    }

    // Kept on the stack until main returns, so its claim and its activation signal last through
    // the whole event loop.
    InstanciaUnica instancia;
    switch (instancia.reclamar()) {
    case InstanciaUnica::Reclamo::ejecutar:
        break;
    case InstanciaUnica::Reclamo::otraAvisada:
        return 0;
    case InstanciaUnica::Reclamo::sinGuardia:
        // Said in the chosen language; the ledger is never opened.
        idioma::aplicar(PreferenciasIdioma().obtenerIdioma());
        QMessageBox::warning(nullptr, QStringLiteral("Ordavi Finance"),
                             QCoreApplication::translate("InstanciaUnica",
                                                         "Ordavi Finance seems to be running already, and it cannot make sure "
                                                         "it is the only window using your ledger, so this one will not open it.\n\n"
                                                         "Close the other Ordavi Finance window. If none is open, remove %1 "
                                                         "and start the app again.")
                                 .arg(InstanciaUnica::nombreSocket()));
        return 1;
    }

    RadoredeApp raiz;
    QObject::connect(&instancia, &InstanciaUnica::activacionPedida, &raiz, &RadoredeApp::traerAlFrente);
    raiz.mostrar();
    return app.exec();
}
