#pragma once

#include <QString>
#include <SQLiteCpp/Database.h>
#include <optional>

// Before an older file is upgraded, a copy of it is kept beside it.
//
// `db` is the ledger's connection, open and not in a transaction. For a file
// of version 1 to 7 it yields the copy's path: one already there when it is
// a regular file holding this version and the same rows, otherwise a new one
// under the standard name or, when that is taken, the next free "_n" name.
// For any other version nothing. The copy is taken through SQLite, so it is a
// whole database even if it is taken while the file is in use, under a
// temporary name renamed at the end, readable by its owner only. When it
// cannot be made it throws ErrorApertura: an upgrade never runs without it.
std::optional<QString> respaldarAntesDeMigrar(SQLite::Database &db, const QString &ruta);
QString rutaRespaldoMigracion(const QString &ruta, int version);

// Copies the database behind `origen` to `destino` with SQLite's backup
// interface: a temporary file beside it (mode 0600), flushed to disk, then
// renamed over the name. Throws SQLite::Exception or ErrorOrdavi on failure,
// leaving nothing under either name.
void copiarBaseDatos(SQLite::Database &origen, const QString &destino);
