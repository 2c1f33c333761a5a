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
    QApplication::setDesktopFileName(QStringLiteral("ordavi-finance"));

    // The SQLite engine must answer before anything opens the ledger.
    {
        SQLite::Database prueba(":memory:", SQLite::OPEN_READWRITE);
    }

    RadoredeApp raiz;
    raiz.mostrar();
    return app.exec();
}
