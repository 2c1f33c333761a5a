#pragma once

#include "database/errores.h"

#include <QString>
#include <SQLiteCpp/Database.h>
#include <memory>

// Why the ledger could not be opened, so that start-up can say what happened
// and what the user can do about it.
enum class MotivoFalloApertura {
    desconocido,
    bloqueada,       // another program holds it locked
    esCarpeta,       // a folder stands where the file should be
    sinPermiso,      // the file or its folder may not be read or written
    carpetaSinEscritura, // the file may be written, but no journal beside it
    errorDisco,      // the disk reported an input/output error
    discoLleno,      // no space left to write
    danada,          // an SQLite file whose contents are damaged
    versionMasNueva, // written by a newer version; left as it is
    noEsBaseDatos,   // not an SQLite file at all; left as it is
    copiaSinEspacio, // an upgrade was due but its safety copy did not fit
    copiaFallida,    // an upgrade was due but its safety copy failed
};

class ErrorApertura : public ErrorBaseDatos {
public:
    ErrorApertura(MotivoFalloApertura motivo, const QString &mensaje) : ErrorBaseDatos(mensaje), _motivo(motivo) {}
    MotivoFalloApertura motivo() const { return _motivo; }

private:
    MotivoFalloApertura _motivo;
};

// A connection of a worker's own to the ledger file, with the busy wait,
// whose commits the change notifier hears. A worker never uses the interface
// thread's connection: a transaction it opened there would swallow whatever
// the interface wrote meanwhile, and roll it back with its own failure.
class ConexionPropia {
public:
    enum class Modo { lectura, escritura };

    ConexionPropia(const QString &ruta, Modo modo);
    ~ConexionPropia();
    ConexionPropia(const ConexionPropia &) = delete;
    ConexionPropia &operator=(const ConexionPropia &) = delete;

    SQLite::Database &db() { return _db; }

private:
    SQLite::Database _db;
};

// Holds the interface thread's connection to the ledger file. The first call
// to db() opens the file: creation of a new one (owner-only), or a check of
// the existing one, then the safety copy and upgrade of an older one in one
// transaction, then the preparation every opening needs.
class BaseDatos {
public:
    static constexpr const char *kNombreArchivo = "radorede.db";
    // A ledger another program holds locked is waited for this long before
    // the opening, or a save, counts as failed.
    static constexpr int kEsperaBloqueoMs = 5000;

    static BaseDatos &instancia();

    // The shared connection, opened on first use (which may be on a worker,
    // at start-up). Once open it belongs to the interface thread: a call
    // from any other thread fails instead of sharing its transaction.
    SQLite::Database &db();
    void cerrar();
    // While a restore replaces the file, the connection stays closed and
    // db() refuses, so nothing reopens the old file under the new one.
    void suspender();
    void reanudar();
    bool suspendida() const { return _suspendida; }
    bool abierta() const { return _db != nullptr; }
    QString rutaArchivo() const;

    // The folder that holds the file; the user's documents folder unless a
    // test or the benchmark generator points it elsewhere.
    QString carpetaDatos() const;
    void establecerCarpetaDatos(const QString &carpeta);
    // Tests shorten the wait for a locked ledger.
    void establecerEsperaBloqueo(int milisegundos) { _esperaBloqueoMs = milisegundos; }
    int esperaBloqueo() const { return _esperaBloqueoMs; }

    // SQLite's quick check of the file at `ruta` on a read-only connection of
    // its own, so it can run on a worker while the ledger is in use. Empty
    // when the file is sound, otherwise what SQLite found.
    static QString comprobarIntegridad(const QString &ruta);

    // The kind of failure behind an SQLite result code (extended or primary)
    // and the system error beside it.
    static MotivoFalloApertura motivoDeSqlite(int codigo, int errnoSistema = 0);

    // A new file's tables, indexes and seed rows; inside the caller's
    // transaction.
    static void crearEsquema(SQLite::Database &db);
    // What every opening rewrites, on a file already at the current version:
    // the tracking foundation with the program's own triggers, and the query
    // indexes. Inside the caller's transaction.
    static void prepararEsquema(SQLite::Database &db);

private:
    BaseDatos() = default;
    void abrir();
    static void alAbrir(SQLite::Database &db);

    std::unique_ptr<SQLite::Database> _db;
    QString _carpeta;
    bool _suspendida = false;
    int _esperaBloqueoMs = kEsperaBloqueoMs;
};
