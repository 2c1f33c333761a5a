#pragma once

#include <SQLiteCpp/Database.h>

// Brings a file of an earlier schema version up to the current one. Runs
// inside the opening transaction; every step is guarded by the old version.
void migrarEsquema(SQLite::Database &db, int versionAnterior);
