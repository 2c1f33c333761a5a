#pragma once

#include <QString>
#include <SQLiteCpp/Database.h>
#include <memory>

// Holds the process's single connection to the ledger file. The first call
// to db() opens the file: safety copy of an older one, creation or upgrade in
// one transaction, then the preparation every opening needs.
class BaseDatos {
public:
    static constexpr const char *kNombreArchivo = "radorede.db";

    static BaseDatos &instancia();

    SQLite::Database &db();
    void cerrar();
    bool abierta() const { return _db != nullptr; }
    QString rutaArchivo() const;

    // The folder that holds the file; the user's documents folder unless a
    // test or the benchmark generator points it elsewhere.
    QString carpetaDatos() const;
    void establecerCarpetaDatos(const QString &carpeta);

private:
    BaseDatos() = default;
    void abrir();
    static void alCrear(SQLite::Database &db);
    static void alAbrir(SQLite::Database &db);

    std::unique_ptr<SQLite::Database> _db;
    QString _carpeta;
};
