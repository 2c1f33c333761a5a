#pragma once

#include "database/modelos/categoria.h"

#include <QDate>
#include <QList>
#include <QString>

// The large ledger every benchmark shares. It is generated once per build
// folder and reused while the generator version, the schema version and the
// fixed day stay the same. Benchmarks only read it: one that needs to write
// works on a copy, so that every case of every run sees the same rows.
namespace libro_grande {

// The benchmarks' "today", so that their figures repeat from run to run.
QDate hoy();

// Where the cached ledger lives unless a folder is given.
QString carpetaPorDefecto();

// True when `carpeta` holds a complete ledger of the current generator
// version for hoy().
bool vigente(const QString &carpeta);

// Sets the clock to hoy(), generates the ledger into `carpeta` unless it is
// already there (or `regenerar` asks for a new one), and points BaseDatos at
// it, open. Returns true when it generated. Cheap after the first call of a
// process.
bool abrir(const QString &carpeta = carpetaPorDefecto(), bool regenerar = false);

// What the benchmarks look up in the ledger, read once after opening.
struct Datos {
    // The space whose budget has the long history, and its active expense
    // categories in the order the budget screen passes them.
    qint64 ambitoPresupuesto = 0;
    QList<Categoria> categoriasPresupuesto;
    QString primerMesPresupuesto;
    QList<qint64> ambitosNegocio;
    QList<qint64> cuentas; // every account, archived ones included
};
const Datos &datos();

} // namespace libro_grande
