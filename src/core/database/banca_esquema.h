#pragma once

#include <SQLiteCpp/Database.h>

// Columns reserved for imported bank data; every row keeps their defaults.
void aplicarColumnasBanca(SQLite::Database &db);
