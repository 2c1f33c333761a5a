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

// Holds the process's single connection to the ledger file. The first call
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

    SQLite::Database &db();
    void cerrar();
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

private:
    BaseDatos() = default;
    void abrir();
    static void alCrear(SQLite::Database &db);
    static void alAbrir(SQLite::Database &db);

    std::unique_ptr<SQLite::Database> _db;
    QString _carpeta;
    int _esperaBloqueoMs = kEsperaBloqueoMs;
};
