#include "app/instancia_unica.h"
#include "app/radorede_app.h"

#include <QApplication>
#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordavi Finance"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ordavi Finance"));
    QApplication::setOrganizationName(QStringLiteral("Ordavi"));
    QApplication::setDesktopFileName(QStringLiteral("com.brenviksoftware.OrdaviFinance"));

    // The SQLite engine must answer before anything opens the ledger.
    {
        SQLite::Database prueba(":memory:", SQLite::OPEN_READWRITE);
    }

    InstanciaUnica instancia;
    if (!instancia.reclamar())
        return 0;

    RadoredeApp raiz;
    QObject::connect(&instancia, &InstanciaUnica::activacionPedida, &raiz, &RadoredeApp::traerAlFrente);
    raiz.mostrar();
    return app.exec();
}
